/*
 * Traces contour lines through a height grid and adds them to a vector map as polylines. Each
 * level is handled on its own: every square of four neighbouring cell centres yields up to two
 * segments, whose ends are identified by the grid edge they cross. Segments that share an edge are
 * then chained into open lines or closed rings, and only then are the crossings turned into
 * coordinates.
 */
#include "MotorVarno/raster/curvas_nivel.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

// A crossing lies on an edge between two cell centres: 2 * (row * columns + column), plus 1
// for the edge going down from that centre rather than right.
typedef int64_t TArista;

// One piece of contour inside a square, from edge a to edge b; usado keeps it from entering a
// second line.
struct TTrazo {
  TArista a, b;
  bool usado = false;
};

}  // namespace

bool Crea_Curvas_Nivel_Vectorial(const Tdem& dem, TMapaVectorial& mapa, double intervalo, DString& error,
                                 TMonitorProc* monitor) {
  if (!(intervalo > 0)) {
    error = "The interval between contours must be above 0";
    return false;
  }
  if (!dem.Con_Alturas() || dem.columnas < 2 || dem.filas < 2) {
    error = "The DEM has no heights";
    return false;
  }
  const int nc = dem.columnas, nf = dem.filas;
  float minimo = 1e30f, maximo = -1e30f;
  for (int f = 0; f < nf; f++)
    for (int c = 0; c < nc; c++) {
      const float v = dem.Celda(c, f);
      if (v > Tdem::SinAltura) minimo = std::min(minimo, v), maximo = std::max(maximo, v);
    }
  // A grid without a single valid height succeeds and leaves the map as it was.
  if (minimo > maximo) return true;
  // Levels are multiples of the interval: heights 12 to 47 with interval 10 start at 20 and give
  // floor(27 / 10) + 1 = 3 levels, 20, 30 and 40.
  const double primero = std::ceil(minimo / intervalo) * intervalo;
  const int niveles = (int)std::floor((maximo - primero) / intervalo) + 1;
  if (niveles > 100000) {
    error = "Too many contours for the interval";
    return false;
  }
  if (monitor) monitor->Start(std::max(niveles, 1));
  for (int n = 0; n < niveles; n++) {
    // Just above the level, so that no centre lies on it.
    const double nivel = primero + n * intervalo;
    const double corte = nivel + 1e-3;
    std::vector<TTrazo> trazos;
    for (int f = 0; f + 1 < nf; f++)
      for (int c = 0; c + 1 < nc; c++) {
        const float v[4] = {dem.Celda(c, f), dem.Celda(c + 1, f), dem.Celda(c + 1, f + 1), dem.Celda(c, f + 1)};
        // One missing corner discards the square, so lines end open at the border of a gap.
        if (v[0] <= Tdem::SinAltura || v[1] <= Tdem::SinAltura || v[2] <= Tdem::SinAltura ||
            v[3] <= Tdem::SinAltura)
          continue;
        int caso = 0;
        // Corners run clockwise from the top left, so side i lies between corners i and i + 1.
        for (int i = 0; i < 4; i++) caso |= (v[i] > corte ? 1 : 0) << i;
        if (caso == 0 || caso == 15) continue;
        // Sides: 0 top, 1 right, 2 bottom, 3 left.
        const TArista lado[4] = {2 * ((int64_t)f * nc + c), 2 * ((int64_t)f * nc + c + 1) + 1,
                                 2 * ((int64_t)(f + 1) * nc + c), 2 * ((int64_t)f * nc + c) + 1};
        std::vector<int> cortados;
        for (int i = 0; i < 4; i++)
          if (((caso >> i) & 1) != ((caso >> ((i + 1) & 3)) & 1)) cortados.push_back(i);
        if (cortados.size() == 2) {
          trazos.push_back({lado[cortados[0]], lado[cortados[1]]});
        } else if (cortados.size() == 4) {
          // A saddle: the centre's mean decides which corners join.
          const bool alto = (v[0] + v[1] + v[2] + v[3]) / 4 > corte;
          // When corners 0 and 2 are on the same side of the cut as the mean, the segments cut off
          // corners 1 and 3; otherwise they cut off 0 and 2.
          if (((caso & 1) != 0) == alto) {
            trazos.push_back({lado[0], lado[1]}), trazos.push_back({lado[2], lado[3]});
          } else {
            trazos.push_back({lado[3], lado[0]}), trazos.push_back({lado[1], lado[2]});
          }
        }
      }
    // An edge holds at most two segment ends, one from each square beside it, so a chain never has
    // to choose between branches.
    std::unordered_multimap<TArista, size_t> por_arista;
    for (size_t i = 0; i < trazos.size(); i++) {
      por_arista.emplace(trazos[i].a, i);
      por_arista.emplace(trazos[i].b, i);
    }
    auto punto = [&](TArista a, TPuntoCoord& p) {
      const int64_t celda = a / 2;
      const int f = (int)(celda / nc), c = (int)(celda % nc);
      const int f2 = (a & 1) ? f + 1 : f, c2 = (a & 1) ? c : c + 1;
      const double h1 = dem.Celda(c, f), h2 = dem.Celda(c2, f2);
      // Linear interpolation between both centres: heights 12 and 32 cut at 20.001 give t =
      // 0.40005.
      const double t = h2 != h1 ? (corte - h1) / (h2 - h1) : 0.5;
      const double col = c + 0.5 + (c2 - c) * t, fil = f + 0.5 + (f2 - f) * t;
      if (!dem.Plano_a_Coords(dem.x0 + col * dem.celda_x, dem.y0 - fil * dem.celda_y, p)) return false;
      p.altura = (float)nivel;
      return true;
    };
    auto siguiente = [&](TArista a, size_t desde) -> long long {
      auto r = por_arista.equal_range(a);
      for (auto it = r.first; it != r.second; ++it)
        if (it->second != desde && !trazos[it->second].usado) return (long long)it->second;
      return -1;
    };
    for (size_t i = 0; i < trazos.size(); i++) {
      if (trazos[i].usado) continue;
      trazos[i].usado = true;
      // Back from a first, then on from b.
      std::vector<TArista> cadena{trazos[i].a, trazos[i].b};
      // The first pass appends beyond b, the second inserts before a. After a closed ring the
      // second finds nothing unused at a.
      for (int sentido = 0; sentido < 2; sentido++) {
        size_t actual = i;
        TArista extremo = sentido == 0 ? trazos[i].b : trazos[i].a;
        for (long long s; (s = siguiente(extremo, actual)) >= 0;) {
          TTrazo& t = trazos[(size_t)s];
          t.usado = true;
          extremo = t.a == extremo ? t.b : t.a;
          actual = (size_t)s;
          if (sentido == 0) cadena.push_back(extremo);
          else cadena.insert(cadena.begin(), extremo);
          if (extremo == cadena.front() && sentido == 0) break;  // a closed ring
        }
      }
      TPolilineaCoords* l = new TPolilineaCoords(&mapa.cjto);
      for (TArista a : cadena) {
        TPuntoCoord p;
        if (punto(a, p)) l->Anyade_Punto(p);
      }
      if (l->Numero_Puntos() < 2) {
        delete l;
        continue;
      }
      l->nombre = "";
      l->nombre << (int)nivel;
      mapa.cjto.Anyade_Linea(*l);
    }
    // Cancelling leaves the contours of the levels already traced in the map.
    if (monitor && !monitor->Incre()) {
      error = "Cancelled";
      return false;
    }
  }
  mapa.TeModifique();
  return true;
}
