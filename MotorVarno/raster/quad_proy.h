#pragma once
// A quad of four projected corners, each with its normal and colour, and the quad's central
// normal: the unit of the 3D walls that are built once per projection and shaded each frame.
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/geometria/vectores.h"

class TQuadProy {
 public:
  vector3D v[4];      // projected positions
  vector3D normal[4];
  TColorIG color[4];
  vector3D normal_central{0, 0, 0};

  TQuadProy();
  // The unit normal of the quad's plane from its diagonals; zero for a degenerate quad.
  void Calcula_Normal_Central();
  // The normalised component sum of four vectors (zero when they cancel).
  static void Calcula_Normal(vector3D& salida, const vector3D& a, const vector3D& b, const vector3D& c,
                             const vector3D& d);
};
