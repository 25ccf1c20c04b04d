#pragma once
// The undo record of one relief touched by a brush stroke.
#include "MotorVarno/elementos/undo_raster.h"

class TRelieve;
class TVisor_Varnoxis;

class TRasterUndoDem : public TRasterUndo {
 public:
  // The grid's size is taken from the relief now; the unchanged marker is 32767.
  TRasterUndoDem(TRelieve& relieve, TVisor_Varnoxis* visor);
  ~TRasterUndoDem() override = default;
  // Writes back every saved cell; false when the relief is gone or nothing was saved.
  bool Undo() override;

  TRelieve* relieve;  // not owned
  TVisor_Varnoxis* visor;
};
