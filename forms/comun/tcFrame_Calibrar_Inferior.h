#pragma once
// The calibration panel, docked at the bottom while a map is calibrated (viewer state 1): the
// calibration points of the map and the commands that edit them. While it is open the main
// window hides its button bars.
#include "forms/comun/frame_flotante.h"

class TMapa;
class TVisor_Varnoxis;

class TCFrame_Calibrar_Inferior : public TFrameFlotante {
 public:
  TCFrame_Calibrar_Inferior() = default;

  void Activate(TMapa* mapa, TVisor_Varnoxis* visor);
  TMapa* Mapa() const { return mapa; }
  TVisor_Varnoxis* Visor() const { return visor; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  void GetRecomendedSizes(int& ancho, int& alto) override;

 private:
  TMapa* mapa = nullptr;             // not owned
  TVisor_Varnoxis* visor = nullptr;  // not owned
};
