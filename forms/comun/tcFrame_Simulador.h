#pragma once
// The simulator panel of developer mode: drives a simulated mobile along roads towards a
// waypoint. The panel keeps the viewer and the target it was given.
#include "forms/comun/frame_flotante.h"

class TBaliza;
class TVisor_Varnoxis;

class TCFrame_Simulador : public TFrameFlotante {
 public:
  TCFrame_Simulador() = default;

  void Activate(TVisor_Varnoxis* visor);
  // The target waypoint; flag: the route starts at the current position rather than ends.
  void SetWpt(bool flag, TBaliza* baliza);
  TVisor_Varnoxis* Visor() const { return visor; }
  TBaliza* Wpt() const { return baliza; }
  bool Flag() const { return flag; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameDerecha; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  void Datos_Modificados(TElementoGPS* e) override;

 private:
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TBaliza* baliza = nullptr;         // not owned
  bool flag = false;
};
