#pragma once
// The compass of the 3D view: a 3D model drawn in the lower left corner, turned with the
// camera's heading and tilt.
#include "MotorVarno/visor/objetos_3D.h"

class IDC_Varnoxis;

class TBrujula3D : public TObjeto3D {
 public:
  // Reads "brujula.3di" of the 3D symbols folder (found ignoring case); once.
  void Init();
  // Nothing with "Mapa"/"PintarBrujula" 0, nor with 1 while the view looks within 0.1 rad
  // of north, nor without an active OpenGL back end or a model.
  void Pinta(IDC_Varnoxis& vista);

  bool iniciada = false;
};
