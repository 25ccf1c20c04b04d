#pragma once
// A quadrilateral of four corners, as a rectangle becomes after a rotation or a projection.
#include "ModulosComunes/geometria/vectores.h"

// Members taking screen types are defined beside them, in ModulosComunes/dibujo/geometria_idc.cpp.
struct TRectIG;
struct TRectIGd;

class TRect4d {
 public:
  vector2D esquina[4];  // in order around the shape; not required to form a rectangle

  // (left, top), (right, top), (right, bottom), (left, bottom) of a screen rectangle.
  void Importa(const TRectIG& r);
  // Upright rectangle with opposite corners a and b: a, (a.x, b.y), b, (b.x, a.y).
  void Set_Extremos(const vector2D& a, const vector2D& b);
  // Signed: negative anticlockwise with y upwards, positive clockwise.
  double Area() const;
  // Enclosing rectangle.
  void Rect_Excrito(TRectIGd& out) const;
  // Enclosing rectangle of the corners rounded to whole pixels.
  void Rect_Excrito(TRectIG& out) const;
  // Upright rectangle with the quadrilateral's area and the enclosing rectangle's
  // proportions, centred on the enclosing rectangle.
  void Rect_Medio(TRectIG& out) const;
  void Rect_Inscrito(TRectIG& out) const { Rect_Excrito(out); }
};
