#pragma once
// A level of the fast vector map writer in plain degrees (projection LATLON), and the
// polylines and figures the cutting and finishing tests share.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

namespace creador_test {

// A grid of across x down cells over (0, 0)-(ancho, alto) degrees.
struct Nivel {
  TMapaVectorialFastCreator mapa{nullptr};
  std::unique_ptr<TLevelVectorialFastCreator> n;
  Nivel(int across, int down, double ancho, double alto) {
    mapa.proyeccion.Set_Proyeccion(PROY_LATLON);
    n.reset(new TLevelVectorialFastCreator(&mapa, 0));
    n->InitCrea(TRectIGd(0, ancho, alto, 0), across, down, 1, 12);
  }
  TDibVect& Dib(int x, int y) { return n->CreaCelda(x, y)->dib; }
};

// tipo 4 line, 3 polygon; anillos the point counts of the rings (empty: one).
inline std::unique_ptr<TPolilineaCoords> Linea(const std::vector<std::pair<double, double>>& pts, int tipo = 4,
                                               int capa = 1, std::vector<int32_t> anillos = {}) {
  std::unique_ptr<TPolilineaCoords> l(new TPolilineaCoords(nullptr));
  l->tipo_linea = (uint8_t)tipo;
  l->capa_id = capa;
  for (auto& q : pts) {
    TPuntoCoord p;
    p.Set_xy(vector2D(q.first, q.second));
    l->Anyade_Punto(p);
  }
  l->anillos = std::move(anillos);
  return l;
}

// Absolute area of the ring of polyline k of a cell.
inline double Area(const TDibVect& d, int k) {
  const TPolilineaFast& p = d.Poli(k);
  double s = 0;
  const int n = p.GetNumPunts();
  for (int i = 0; i < n; i++) {
    const vector2Df &a = d.puntsf[p.punto_inicial + i], &b = d.puntsf[p.punto_inicial + (i + 1) % n];
    s += (double)a.x * b.y - (double)b.x * a.y;
  }
  return std::fabs(s) / 2;
}

}  // namespace creador_test
