#pragma once
// A coloured vertex: a space vector with the colour word of the drawing kernel.
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/geometria/vectores.h"

// One vertex of a coloured 3D polyline; t grows along the polyline.
class vector3Dex : public vector3D {
 public:
  TColorIG color;
  double t;

  vector3Dex() : color(0), t(0) {}
  vector3Dex(const vector3D& v, TColorIG c, double t_) : vector3D(v), color(c), t(t_) {}
};
