#pragma once
// An open 2D polyline that owns its points; closed only by repeating its first point.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/geometria/segmentos.h"

class TPoliLinea2D : public VectorP<vector2D> {
 public:
  TPoliLinea2D() : VectorP<vector2D>(10, 10, true) {}

  // Appends a copy of p.
  void Anyade(const vector2D& p);
  // Appends a copy of the first point, when there is one.
  void Cierrate();
  // Appends copies of the other polyline's points, in order.
  TPoliLinea2D& operator<<(const TPoliLinea2D& otra);
  // The first two crossings (code 1) of the edges with s, in edge order: 0, 1 or 2.
  int Interseccion2(const segmento2D& s, vector2D& p1, vector2D& p2) const;

  // Edge i: from point i to point i + 1.
  segmento2D Lado(int i) const;
};

// The crossing (code 1 or 3) of the first edge, in order, that meets s.
bool Interseccion(const TPoliLinea2D& pol, const segmento2D& s, vector2D& out);
