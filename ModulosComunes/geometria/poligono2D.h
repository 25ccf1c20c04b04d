#pragma once
// A closed plane polygon: the last vertex joins the first, no vertex is repeated.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/geometria/vectores.h"

class TRect4d;
// Members taking screen types are defined beside them, in ModulosComunes/dibujo/geometria_idc.cpp.
struct TRectIGd;

class TPoligono2D : public Vector<vector2D> {
 public:
  TPoligono2D() : Vector<vector2D>(1000, 1000) {}
  explicit TPoligono2D(const TRect4d& r);
  TPoligono2D(const TPoligono2D& o);
  // Empties this polygon and appends copies of the other's vertices, skipping empty slots.
  TPoligono2D& operator=(const TPoligono2D& o);

  // Inside test by crossings of a ray, counting an edge through the ray's line with the
  // half-open rule so that a ray through a vertex is counted once. False for fewer than
  // three vertices.
  bool Punto_Interior(const vector2D& p) const;
  // Unit direction along the bisector of the corner at vertex i, or the edge normal where
  // the corner is nearly straight or turns the negative way; false when it has no length.
  bool CalculaBisectriz(int i, vector2D& out) const;
  // The same direction, turned to point out of the polygon; true when it had to be turned.
  bool CalculaBisectrizOut(int i, vector2D& out) const;
  // Empties out and fills it with the parts of the polygon inside r (lower and left borders
  // exclusive, upper and right inclusive); true when a part remains.
  bool Inteseccion_Rect(const TRectIGd& r, VectorP<TPoligono2D>& out) const;
  // The same with the box given by its edges (y upwards: top is the larger).
  bool Interseccion_Caja(double left, double right, double top, double bottom,
                         VectorP<TPoligono2D>& out) const;
};
