#pragma once
// The form in which the rest of the program hands polygons to the clipper: one owned
// clipper polygon (and, on request, its triangle strips) with index access to contours and
// vertices as plane points.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/geometria/vectores.h"
#include "gpc/gpc.h"

struct TRectIGd;

class Tgpc_polygon {
 public:
  gpc_polygon* polygon;  // always present
  gpc_tristrip* strips;  // absent until ConvertToTristrip

  Tgpc_polygon();
  ~Tgpc_polygon();
  Tgpc_polygon(const Tgpc_polygon&) = delete;
  Tgpc_polygon& operator=(const Tgpc_polygon&) = delete;

  // n contours, contour i with counts[i] vertices to be set afterwards; no hole table.
  void Crea(int n, const int* counts);
  // One contour: (left, bottom), (right, bottom), (right, top), (left, top).
  void CreaRect(const TRectIGd& r);
  void Anyade(int c, int n, const vector2D& p) { SetPoint(c, n, p); }
  void SetPoint(int c, int n, const vector2D& p);

  int Num_Contours() const;
  int Num_Points(int c) const;
  // False once strips exist; otherwise the contour's hole flag (false without a hole table).
  bool EsHole(int c) const;
  // Vertex n of strip c when strips exist, else of contour c.
  void GetPoint(int c, int n, vector2D& p) const;
  // The smallest rectangle holding every vertex; r is left as it was when there is none.
  void GetRectExterior(TRectIGd& r) const;
  // Moves every vertex by d along the outward bisector of its corner.
  void Inflate(double d);

  void ConvertToTristrip();
  void Free_TT();
  void Swap(Tgpc_polygon& o);
};

// result = a op b. result may be a or b itself; whatever else it held is released first.
bool gpc_polygon_clip(gpc_op op, Tgpc_polygon& a, Tgpc_polygon& b, Tgpc_polygon& result);

// Splits every polygon of the list that has a hole, by a horizontal line through the hole,
// until no piece has one; the pieces are appended and the split polygon removed. Throws the
// text "Error !!!!" when a hole does not lie within its polygon's extent, or when splitting
// does not remove the holes.
void Elimina_Holes(VectorP<Tgpc_polygon>& list);
