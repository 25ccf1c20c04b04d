#pragma once
// The map transparency panel: how much of the maps under it shows through one map. It works
// on the map it was opened for, which the main window brought to the front of the map set.
#include "forms/comun/frame_flotante.h"

class TMapa;
class TVisor_Varnoxis;

class TCFrame_Transparencia : public TFrameFlotante {
 public:
  TCFrame_Transparencia() = default;

  void Init(TVisor_Varnoxis* visor, TMapa* mapa);
  TMapa* Mapa() const { return mapa; }
  TVisor_Varnoxis* Visor() const { return visor; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  // A map closed meanwhile is no longer worked on.
  void Datos_Modificados(TElementoGPS* e) override;

 private:
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TMapa* mapa = nullptr;             // not owned
};
