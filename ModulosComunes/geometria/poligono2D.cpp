#include "ModulosComunes/geometria/poligono2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ModulosComunes/geometria/rect4d.h"

TPoligono2D::TPoligono2D(const TRect4d& r) : Vector<vector2D>(5, 100) {
  for (const vector2D& v : r.esquina) Anyade(v);
}

TPoligono2D::TPoligono2D(const TPoligono2D& o) : Vector<vector2D>(1000, 1000) { *this = o; }

TPoligono2D& TPoligono2D::operator=(const TPoligono2D& o) {
  if (this == &o) return *this;
  Vacia(true);
  for (int i = 0; i < o.Numero(); i++)
    if (o.Existe(i)) Anyade(o[i]);
  return *this;
}

bool TPoligono2D::Punto_Interior(const vector2D& p) const {
  int n = Numero();
  if (n < 3) return false;
  // Horizontal ray towards +x. An edge counts when exactly one of its ends lies above the
  // ray's line (strictly), so a vertex on the line belongs to one of its two edges only.
  bool dentro = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const vector2D& a = (*this)[i];
    const vector2D& b = (*this)[j];
    if ((a.y > p.y) == (b.y > p.y)) continue;
    double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < x) dentro = !dentro;
  }
  return dentro;
}

bool TPoligono2D::CalculaBisectriz(int i, vector2D& out) const {
  int n = Numero();
  const vector2D& prev = (*this)[i == 0 ? n - 1 : i - 1];
  const vector2D& next = (*this)[i == n - 1 ? 0 : i + 1];
  const vector2D& cur = (*this)[i];
  vector2D a = cur - prev, b = cur - next;
  a.Normalizate();
  b.Normalizate();
  out = a + b;
  // Rounding can push the cross product of two unit vectors just past +-1.
  double s = std::max(-1.0, std::min(1.0, Producto_Vectorial(a, b)));
  if (s < 0.99999999999 && std::asin(s) < 1e-4) out = a.perpendicular();
  return out.Normalizate();
}

bool TPoligono2D::CalculaBisectrizOut(int i, vector2D& out) const {
  CalculaBisectriz(i, out);
  vector2D prueba = (*this)[i] + out * 1e-4;
  if (Punto_Interior(prueba)) {
    out = -out;
    return true;
  }
  return false;
}

// Where the edge a-b crosses the axis-parallel line; none when the edge nearly runs along it.
static bool Interseccion_HorizVert(const vector2D& a, const vector2D& b, bool horizontal, double valor,
                                   vector2D& out) {
  if (horizontal) {
    double dy = b.y - a.y;
    if (std::fabs(dy) < 1e-6) return false;
    out = vector2D(a.x + (valor - a.y) / dy * (b.x - a.x), valor);
  } else {
    double dx = b.x - a.x;
    if (std::fabs(dx) < 1e-6) return false;
    out = vector2D(valor, a.y + (valor - a.x) / dx * (b.y - a.y));
  }
  return true;
}

// One Sutherland-Hodgman pass of every polygon against the line y = valor (horizontal) or
// x = valor, keeping coordinate > valor for lado >= 0 and coordinate <= valor otherwise.
// The list's polygons are replaced by their clipped parts.
static void Corta_HorizVert(bool horizontal, double valor, std::vector<TPoligono2D*>& lista, int lado) {
  std::vector<TPoligono2D*> nueva;
  auto dentro = [&](const vector2D& v) {
    double c = horizontal ? v.y : v.x;
    return lado >= 0 ? c > valor : c <= valor;
  };
  for (TPoligono2D* pol : lista) {
    const int n = pol->Numero();
    if (n >= 2) {
      TPoligono2D* r = new TPoligono2D();
      vector2D prev = (*pol)[n - 1];
      for (int i = 0; i < n; i++) {
        const vector2D& cur = (*pol)[i];
        bool dp = dentro(prev), dc = dentro(cur);
        vector2D x;
        if (dp != dc && Interseccion_HorizVert(prev, cur, horizontal, valor, x)) r->Anyade(x);
        if (dc) r->Anyade(cur);
        prev = cur;
      }
      if (r->Numero() > 0)
        nueva.push_back(r);
      else
        delete r;
    }
    delete pol;
  }
  lista.swap(nueva);
}

bool TPoligono2D::Interseccion_Caja(double left, double right, double top, double bottom,
                                    VectorP<TPoligono2D>& out) const {
  out.Vacia(out.Borrar());
  std::vector<TPoligono2D*> lista{new TPoligono2D(*this)};
  Corta_HorizVert(true, bottom, lista, 1);
  Corta_HorizVert(true, top, lista, -1);
  Corta_HorizVert(false, left, lista, 1);
  Corta_HorizVert(false, right, lista, -1);
  for (TPoligono2D* p : lista) out.Anyade(*p, -1);
  return out.Numero() > 0;
}
