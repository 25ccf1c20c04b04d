/*
 * Appends heap copies of points to an owning list and finds where the edges between consecutive
 * points meet a segment. The last edge starts at point Numero() - 2, so fewer than two points give
 * no crossing.
 */
#include "ModulosComunes/geometria/polilinea2D.h"

void TPoliLinea2D::Anyade(const vector2D& p) {
  vector2D* e = new vector2D(p);
  try {
    // The container owns the point only once the append succeeds; after an exception it must be
    // deleted here.
    VectorP<vector2D>::Anyade(*e, -1);
  } catch (...) {
    delete e;
    throw;
  }
}

void TPoliLinea2D::Cierrate() {
  if (Numero() > 0) Anyade(vector2D((*this)[0]));
}

TPoliLinea2D& TPoliLinea2D::operator<<(const TPoliLinea2D& otra) {
  // Counted first so that appending a polyline to itself doubles it once.
  int n = otra.Numero();
  for (int i = 0; i < n; i++)
    if (otra.Existe(i)) Anyade(vector2D(otra[i]));
  return *this;
}

segmento2D TPoliLinea2D::Lado(int i) const {
  segmento2D s;
  s.SetExtremos((*this)[i], (*this)[i + 1]);
  return s;
}

int TPoliLinea2D::Interseccion2(const segmento2D& s, vector2D& p1, vector2D& p2) const {
  int encontrados = 0;
  for (int i = 0; i + 1 < Numero(); i++) {
    vector2D x;
    if (::Interseccion(Lado(i), s, x, -1) != 1) continue;
    if (encontrados == 0) {
      p1 = x;
      encontrados = 1;
    } else {
      p2 = x;
      return 2;
    }
  }
  return encontrados;
}

bool Interseccion(const TPoliLinea2D& pol, const segmento2D& s, vector2D& out) {
  for (int i = 0; i + 1 < pol.Numero(); i++) {
    vector2D x;
    int k = Interseccion(pol.Lado(i), s, x, -1);
    // Code 3 is accepted here, whereas Interseccion2 skips it.
    if (k == 1 || k == 3) {
      out = x;
      return true;
    }
  }
  return false;
}
