// Pieces of a road line between two places: the vertex range between them and the distance
// of a point to such a range. Measured in a local plane around the line's first vertex
// (longitudes scaled by the cosine of the latitude), which is plenty over one road.
#include <cmath>
#include <limits>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

struct TPlano {
  double lon0 = 0, lat0 = 0, k = 1;
  explicit TPlano(const TPuntoCoord& origen)
      : lon0(origen.lon), lat0(origen.lat), k(std::cos(origen.Lat() * M_PI / 180)) {}
  void A_Plano(const TPuntoCoord& p, double& x, double& y) const {
    x = ((double)p.lon - lon0) * k;
    y = (double)p.lat - lat0;
  }
};

// The foot of p on segment i of the line: squared plane distance and the fraction along it.
double Pie_Segmento(const TPlano& pl, const TPolilineaCoords& l, int i, const TPuntoCoord& p, double& t) {
  double ax, ay, bx, by, px, py;
  pl.A_Plano(l.Punto(i), ax, ay);
  pl.A_Plano(l.Punto(i + 1), bx, by);
  pl.A_Plano(p, px, py);
  const double dx = bx - ax, dy = by - ay, L = dx * dx + dy * dy;
  t = L > 0 ? ((px - ax) * dx + (py - ay) * dy) / L : 0;
  t = std::max(0.0, std::min(1.0, t));
  const double fx = ax + t * dx - px, fy = ay + t * dy - py;
  return fx * fx + fy * fy;
}

// The nearest place of segments primero..ultimo - 1 to p, as segment index plus fraction; a
// one-vertex range answers that vertex.
double Posicion_Cercana(const TPlano& pl, const TPolilineaCoords& l, int primero, int ultimo, const TPuntoCoord& p,
                        double& d2) {
  d2 = std::numeric_limits<double>::max();
  double mejor = primero;
  if (ultimo <= primero) {
    double x, y, px, py;
    pl.A_Plano(l.Punto(primero), x, y);
    pl.A_Plano(p, px, py);
    d2 = (x - px) * (x - px) + (y - py) * (y - py);
    return primero;
  }
  for (int i = primero; i < ultimo; i++) {
    double t;
    const double d = Pie_Segmento(pl, l, i, p, t);
    if (d < d2) d2 = d, mejor = i + t;
  }
  return mejor;
}

TPuntoCoord En_Posicion(const TPolilineaCoords& l, double pos) {
  const int n = l.Numero_Puntos();
  int i = (int)std::floor(pos);
  if (i >= n - 1) return l.Punto(n - 1);
  if (i < 0) return l.Punto(0);
  TPuntoCoord r = l.Punto(i);
  // InterpolaCoord weighs its first point by w.
  r.InterpolaCoord(l.Punto(i), 1 - (pos - i), l.Punto(i + 1));
  return r;
}

}  // namespace

bool TRedMapa::GetExtremosCarretera(const TPolilineaCoords& l, const TPuntoCoord& a, const TPuntoCoord& b,
                                    int& primero, int& ultimo, bool& invertida) {
  const int n = l.Numero_Puntos();
  if (n < 1 || !a.Rellenado() || !b.Rellenado()) return false;
  TPlano pl(l.Punto(0));
  double da, db;
  double pa = Posicion_Cercana(pl, l, 0, n - 1, a, da), pb = Posicion_Cercana(pl, l, 0, n - 1, b, db);
  invertida = pa > pb;
  if (invertida) std::swap(pa, pb);
  // The vertices strictly between the two places, and a vertex the place falls on.
  primero = (int)std::ceil(pa);
  ultimo = (int)std::floor(pb);
  return true;
}

bool TRedMapa::DistanciaPolyGr(const TPolilineaCoords& l, int primero, int ultimo, const TPuntoCoord& p,
                               double& distancia, TPuntoCoord& cercano, float& posicion) {
  const int n = l.Numero_Puntos();
  if (n < 1 || !p.Rellenado()) return false;
  primero = std::max(0, std::min(primero, n - 1));
  ultimo = std::max(primero, std::min(ultimo, n - 1));
  TPlano pl(l.Punto(0));
  double d2;
  const double pos = Posicion_Cercana(pl, l, primero, ultimo, p, d2);
  cercano = En_Posicion(l, pos);
  distancia = Distancia(p, cercano, DIST_CIRCULO_MAXIMO);
  posicion = (float)pos;
  return true;
}
