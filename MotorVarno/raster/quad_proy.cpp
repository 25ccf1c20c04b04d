#include "MotorVarno/raster/quad_proy.h"

TQuadProy::TQuadProy() {
  for (int i = 0; i < 4; i++) {
    v[i] = vector3D(0, 0, 0);
    normal[i] = vector3D(0, 0, 0);
    color[i] = TColorIG(0);
  }
}

void TQuadProy::Calcula_Normal_Central() {
  // The diagonals' cross product also holds for a quad whose corners are not coplanar.
  vector3D n = Producto_Vectorial(v[2] - v[0], v[3] - v[1]);
  if (!n.Normalizate()) n = vector3D(0, 0, 0);
  normal_central = n;
}

void TQuadProy::Calcula_Normal(vector3D& salida, const vector3D& a, const vector3D& b, const vector3D& c,
                               const vector3D& d) {
  salida = a + b + c + d;
  if (!salida.Normalizate()) salida = vector3D(0, 0, 0);
}
