#pragma once
// The field viewer panel: chosen data fields of the live position in large type. Several may
// be open at once, each with its own choice.
#include "forms/comun/frame_flotante.h"

class TVisor_Varnoxis;

class TCFrame_Visor_Campos : public TFrameFlotante {
 public:
  TCFrame_Visor_Campos() = default;

  void Init(TVisor_Varnoxis* visor);
  TVisor_Varnoxis* Visor() const { return visor; }

  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  void GetRecomendedSizes(int& ancho, int& alto) override;

 private:
  TVisor_Varnoxis* visor = nullptr;  // not owned
};
