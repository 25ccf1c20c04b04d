// The roads of a compiled map near a point: the nearest vertex of a road line and the road
// lines through it, which the track drawing offers to follow.
#include <algorithm>
#include <cmath>
#include <memory>

#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

// One layer fit for routing is enough. Only the layers are asked, so the answer can be true where
// no road line is near. Existe comes first because a number may have no layer.
bool TMapaVectorialFast::HayCarreteras() {
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && capas[i].apta_routing) return true;
  return false;
}

namespace {

// Keeps a cell together with its blocker while both passes use it. The objects are allocated one
// by one, so a growing vector moves only pointers and never a blocker.
struct TCeldaRetenida {
  TBlockerCelda blocker;
  TCeldaMapaVectFast* celda = nullptr;
};

// Takes lines of at least two points on a layer fit for routing; a negative capa accepts any such
// layer.
bool Es_Carretera(const TPolilineaFast& p, int capa) {
  if (p.GetTipo() != TPolilineaFast::LINEA || p.GetNumPunts() < 2) return false;
  if (!p.pcapa || !p.pcapa->apta_routing) return false;
  return capa < 0 || p.GetIdCapa() == capa;
}

}  // namespace

// Looks for the nearest vertex, not the nearest place on a segment. radio2 and dist2 are squared
// degrees, while the search itself works in map units. With alternativas, a second pass collects
// the ways out of that vertex.
bool TMapaVectorialFast::Busca_Vertice_Carretera(const TPuntoCoord& p, int capa, double radio2,
                                                TPuntoCoord& encontrado, double& dist2,
                                                TAlternativasRuta* alternativas) {
  if (!p.Rellenado() || !(radio2 > 0) || !CacheCeldasMPVF) return false;
  // The most detailed level holds every road.
  int n_nivel = -1;
  for (int i = 0; i < GetNiveles(); i++) {
    TLevelVectorialFast* l = Nivel(i);
    if (!l || !l->Lee()) continue;
    if (n_nivel < 0 || l->escala < Nivel(n_nivel)->escala) n_nivel = i;
  }
  if (n_nivel < 0) return false;
  TLevelVectorialFast& nivel = *Nivel(n_nivel);

  // The radius in map units: the projected length of radio degrees northwards.
  const double radio = std::sqrt(radio2);
  vector2D v, v2;
  TPuntoCoord norte = p;
  // The limit is applied in double before the cast, so a large radius cannot overflow the 32-bit
  // latitude.
  norte.lat = (int32_t)std::min<double>((1 << 30) - 1, p.lat + radio * TPuntoCoord::unidades_por_grado);
  if (!proyeccion.Coords_a_Proyeccion(p, v, datum) || !proyeccion.Coords_a_Proyeccion(norte, v2, datum)) return false;
  const double rm = std::hypot(v2.x - v.x, v2.y - v.y);
  if (!(rm > 0)) return false;

  // Cells the circle touches.
  const double* m = nivel.matriz;
  double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
  for (int k = 0; k < 4; k++) {
    const double x = v.x + ((k & 1) ? rm : -rm), y = v.y + ((k & 2) ? rm : -rm);
    // The matrix turns map units into columns and rows. All four corners of the square are
    // converted because the matrix may turn or mirror it.
    const double gx = m[0] * x + m[1] * y + m[2], gy = m[3] * x + m[4] * y + m[5];
    gx0 = std::min(gx0, gx), gx1 = std::max(gx1, gx);
    gy0 = std::min(gy0, gy), gy1 = std::max(gy1, gy);
  }
  // Clamped in doubles, so a circle far outside the grid (or a NaN) casts no wild value.
  if (!(gx0 <= gx1) || !(gy0 <= gy1)) return false;
  // The range -1 to n keeps an outside circle recognisable. In a grid of 10 columns, one to the
  // left gives c0 = 0 and c1 = -1, one to the right c0 = 10 and c1 = 9; both are refused below.
  auto celda = [](double g, int n) { return (int)std::floor(std::min<double>(std::max<double>(g, -1), n)); };
  const int c0 = std::max(0, celda(gx0, nivel.celdas_x)), c1 = std::min(nivel.celdas_x - 1, celda(gx1, nivel.celdas_x));
  const int f0 = std::max(0, celda(gy0, nivel.celdas_y)), f1 = std::min(nivel.celdas_y - 1, celda(gy1, nivel.celdas_y));
  // At most 64 cells are searched: 8 by 8 passes, 9 by 8 does not.
  if (c0 > c1 || f0 > f1 || (int64_t)(c1 - c0 + 1) * (f1 - f0 + 1) > 64) return false;
  std::vector<std::unique_ptr<TCeldaRetenida>> celdas;
  for (int f = f0; f <= f1; f++)
    for (int c = c0; c <= c1; c++) {
      std::unique_ptr<TCeldaRetenida> r(new TCeldaRetenida);
      r->celda = Celda_Cache(n_nivel, f, c, r->blocker);
      if (r->celda) celdas.push_back(std::move(r));
    }

  // Starting from the squared radius keeps out vertices beyond the circle; one exactly on it still
  // counts.
  double mejor = rm * rm;
  bool hay = false;
  vector2D w_mejor;
  for (auto& r : celdas) {
    const TDibVect& d = r->celda->dib;
    for (int k = 0; k < d.NumPolilineas(); k++) {
      const TPolilineaFast& pl = d.Poli(k);
      if (!Es_Carretera(pl, capa)) continue;
      for (int i = 0; i < pl.GetNumPunts(); i++) {
        vector2D w;
        d.GetPoint(pl.punto_inicial + i, w);
        const double d2 = (w.x - v.x) * (w.x - v.x) + (w.y - v.y) * (w.y - v.y);
        if (d2 <= mejor) mejor = d2, w_mejor = w, hay = true;
      }
    }
  }
  if (!hay || !proyeccion.Proyeccion_a_Coords(w_mejor, encontrado, datum)) return false;
  // Scales back to squared degrees: a vertex at half the radius gives 0.25 * radio2.
  dist2 = mejor / (rm * rm) * radio2;
  if (!alternativas) return true;

  alternativas->Vacia();
  alternativas->posicion = encontrado;
  // Every road line through the vertex, cut there: one piece each way it goes on.
  const double tolerancia = rm * 1e-6;
  for (auto& r : celdas) {
    const TDibVect& d = r->celda->dib;
    for (int k = 0; k < d.NumPolilineas(); k++) {
      const TPolilineaFast& pl = d.Poli(k);
      if (!Es_Carretera(pl, capa)) continue;
      const int n = pl.GetNumPunts();
      for (int i = 0; i < n; i++) {
        vector2D w;
        d.GetPoint(pl.punto_inicial + i, w);
        if (std::fabs(w.x - w_mejor.x) > tolerancia || std::fabs(w.y - w_mejor.y) > tolerancia) continue;
        for (int sentido : {-1, 1}) {
          // An end vertex gives one way out and an inner vertex two.
          if ((sentido < 0 && i == 0) || (sentido > 0 && i == n - 1)) continue;
          std::unique_ptr<TAlternativaRuta> camino(new TAlternativaRuta());
          const char* nombre = d.NombrePolilinea(k);
          camino->geometria.nombre = nombre ? nombre : "";
          camino->capa = pl.GetIdCapa();
          camino->geometria.Anyade_Punto(encontrado);
          // Follows the line to its end in this cell; it is not continued into the neighbouring
          // cells.
          for (int j = i + sentido; j >= 0 && j < n; j += sentido) {
            vector2D u;
            d.GetPoint(pl.punto_inicial + j, u);
            TPuntoCoord c;
            if (proyeccion.Proyeccion_a_Coords(u, c, datum)) {
              c.altura = 0;
              camino->geometria.Anyade_Punto(c);
            }
          }
          const int np = camino->geometria.Numero_Puntos();
          // Only the vertex itself is left when no further point could be converted.
          if (np < 2) continue;
          camino->punto_fin = camino->geometria.Punto(np - 1);
          camino->geometria.Crea_Rects();
          camino->geometria.Calcula_Longitud();
          alternativas->Anyade(camino.release());
        }
      }
    }
  }
  alternativas->num_salidas = alternativas->Numero();
  return true;
}
