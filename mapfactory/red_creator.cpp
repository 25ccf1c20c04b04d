#include "mapfactory/red_creator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

const double kMetrosGrado = 111319.49;

struct TCorte {
  double s;  // segment index plus the fraction along it
  double x, y;
  TPuntoCoord p;
  int nodo = -1;
};

struct TLineaRed {
  int entidad;
  std::vector<double> x, y;
  std::vector<TCorte> cortes;
  double minx, miny, maxx, maxy;
};

bool Es_Via(const TPolilineaCoords& l) {
  return l.tipo_linea != TIPO_LINEA_POLIGONO && l.tipo_linea != TIPO_LINEA_PUNTO &&
         l.tipo_linea != TIPO_LINEA_ZONA_UTIL;
}

// Nodes within the tolerance of each other are one: a grid of cells of the tolerance's size
// finds the candidates.
class TFusionNodos {
 public:
  TFusionNodos(double tolerancia, std::vector<TPuntoCoord>& nodos) : tol(std::max(tolerancia, 0.001)), nodos(nodos) {}
  int Nodo(double x, double y, const TPuntoCoord& p) {
    const int64_t cx = (int64_t)std::floor(x / tol), cy = (int64_t)std::floor(y / tol);
    int mejor = -1;
    double dmejor = tol * tol;
    for (int64_t i = cx - 1; i <= cx + 1; i++)
      for (int64_t j = cy - 1; j <= cy + 1; j++) {
        auto it = celdas.find(Clave(i, j));
        if (it == celdas.end()) continue;
        for (int n : it->second) {
          const double dx = xs[n] - x, dy = ys[n] - y, d = dx * dx + dy * dy;
          if (d <= dmejor) {
            dmejor = d;
            mejor = n;
          }
        }
      }
    if (mejor >= 0) return mejor;
    const int n = (int)nodos.size();
    nodos.push_back(p);
    xs.push_back(x);
    ys.push_back(y);
    celdas[Clave(cx, cy)].push_back(n);
    return n;
  }

 private:
  static uint64_t Clave(int64_t i, int64_t j) { return ((uint64_t)(uint32_t)i << 32) | (uint32_t)j; }
  double tol;
  std::vector<TPuntoCoord>& nodos;
  std::vector<double> xs, ys;
  std::unordered_map<uint64_t, std::vector<int>> celdas;
};

// Where segment a-b meets segment c-d (touching within eps metres included): the fractions
// along each. False for parallel segments.
bool Cruce(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, double eps,
           double& t, double& u) {
  const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  const double den = rx * sy - ry * sx;
  const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
  if (lr <= 0 || ls <= 0 || std::fabs(den) <= 1e-12 * lr * ls) return false;
  t = ((cx - ax) * sy - (cy - ay) * sx) / den;
  u = ((cx - ax) * ry - (cy - ay) * rx) / den;
  const double et = eps / lr, eu = eps / ls;
  if (t < -et || t > 1 + et || u < -eu || u > 1 + eu) return false;
  t = std::min(1.0, std::max(0.0, t));
  u = std::min(1.0, std::max(0.0, u));
  return true;
}

}  // namespace

bool TRedCreator::Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                                      const TPuntoCoord*, DString& error, int nivel, double tolerancia,
                                      DString& avisos, bool intersecciones, bool, int max_nodos, bool crear_tmc) {
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  red.nodos.clear();
  red.aristas.clear();
  red.celda_nodo.clear();
  red.nivel = nivel;
  red.datum = mapa.datum;
  red.tolerancia = tolerancia;
  red.max_nodos_celda = max_nodos > 0 ? max_nodos : 1000;
  if (tolerancia < 0) tolerancia = 0;

  // A plane in metres about the map's middle latitude.
  double lat0 = 0;
  int n_lat = 0;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i) && cjto.lineas[i].Numero_Puntos() > 0) {
      lat0 += cjto.lineas[i].Punto(0).Lat();
      n_lat++;
    }
  if (n_lat) lat0 /= n_lat;
  const double kx = kMetrosGrado * std::cos(lat0 * M_PI / 180), ky = kMetrosGrado;

  std::vector<TLineaRed> lineas;
  int cortas = 0;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i) || !Es_Via(cjto.lineas[i])) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    if (l.Numero_Puntos() < 2) {
      cortas++;
      continue;
    }
    TLineaRed r;
    r.entidad = i;
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      r.x.push_back(l.Punto(k).Lon() * kx);
      r.y.push_back(l.Punto(k).Lat() * ky);
    }
    r.minx = *std::min_element(r.x.begin(), r.x.end());
    r.maxx = *std::max_element(r.x.begin(), r.x.end());
    r.miny = *std::min_element(r.y.begin(), r.y.end());
    r.maxy = *std::max_element(r.y.begin(), r.y.end());
    const int n = l.Numero_Puntos();
    r.cortes.push_back({0.0, r.x[0], r.y[0], l.Punto(0)});
    r.cortes.push_back({(double)(n - 1), r.x[n - 1], r.y[n - 1], l.Punto(n - 1)});
    lineas.push_back(std::move(r));
  }
  if (cortas > 0) {
    avisos << cortas;
    avisos += " lines with fewer than two points were left out\r\n";
  }
  if (lineas.empty()) {
    error = "The vector map has no lines to build a road network from";
    return false;
  }
  if (monitor) monitor->Start((int)lineas.size() * (intersecciones ? 2 : 1));

  if (intersecciones) {
    const double eps = std::max(tolerancia, 0.001);
    for (size_t i = 0; i < lineas.size(); i++) {
      if (monitor && !monitor->Incre()) {
        error = "Cancelled";
        return false;
      }
      TLineaRed& a = lineas[i];
      for (size_t j = i; j < lineas.size(); j++) {
        TLineaRed& b = lineas[j];
        if (a.maxx + eps < b.minx || b.maxx + eps < a.minx || a.maxy + eps < b.miny || b.maxy + eps < a.miny)
          continue;
        for (size_t p = 0; p + 1 < a.x.size(); p++)
          for (size_t q = (i == j ? p + 2 : 0); q + 1 < b.x.size(); q++) {
            double t, u;
            if (!Cruce(a.x[p], a.y[p], a.x[p + 1], a.y[p + 1], b.x[q], b.y[q], b.x[q + 1], b.y[q + 1], eps, t, u))
              continue;
            const double x = a.x[p] + t * (a.x[p + 1] - a.x[p]), y = a.y[p] + t * (a.y[p + 1] - a.y[p]);
            TPuntoCoord c;
            c = TPuntoGrados(x / kx, y / ky);
            a.cortes.push_back({p + t, x, y, c});
            b.cortes.push_back({q + u, x, y, c});
          }
      }
    }
  }

  TFusionNodos fusion(tolerancia, red.nodos);
  for (TLineaRed& l : lineas) {
    if (monitor && !monitor->Incre()) {
      error = "Cancelled";
      return false;
    }
    std::sort(l.cortes.begin(), l.cortes.end(), [](const TCorte& a, const TCorte& b) { return a.s < b.s; });
    for (TCorte& c : l.cortes) c.nodo = fusion.Nodo(c.x, c.y, c.p);
    // The length between two places of the line, along it.
    auto Longitud = [&](double s0, double s1) {
      auto Pos = [&](double s, double& x, double& y) {
        size_t k = std::min((size_t)std::floor(s), l.x.size() - 2);
        const double f = s - k;
        x = l.x[k] + f * (l.x[k + 1] - l.x[k]);
        y = l.y[k] + f * (l.y[k + 1] - l.y[k]);
      };
      double x, y, px, py, d = 0;
      Pos(s0, px, py);
      for (size_t k = (size_t)std::floor(s0) + 1; (double)k < s1; k++) {
        d += std::hypot(l.x[k] - px, l.y[k] - py);
        px = l.x[k];
        py = l.y[k];
      }
      Pos(s1, x, y);
      return d + std::hypot(x - px, y - py);
    };
    size_t ini = 0;
    for (size_t k = 1; k < l.cortes.size(); k++) {
      const bool ultimo = k + 1 == l.cortes.size();
      if (l.cortes[k].nodo == l.cortes[ini].nodo && !(ultimo && ini == 0)) continue;
      TAristaRed e;
      e.nodo_a = l.cortes[ini].nodo;
      e.nodo_b = l.cortes[k].nodo;
      e.entidad = l.entidad;
      e.desde = (int)std::floor(l.cortes[ini].s);
      e.hasta = (int)std::ceil(l.cortes[k].s);
      e.longitud = Longitud(l.cortes[ini].s, l.cortes[k].s);
      red.aristas.push_back(e);
      ini = k;
    }
  }
  if (crear_tmc)
    for (size_t i = 0; i < red.aristas.size(); i++) red.aristas[i].tmc = (int32_t)i + 1;

  // Cells of at most max_nodos nodes, in strips west to east.
  std::vector<int> orden(red.nodos.size());
  for (size_t i = 0; i < orden.size(); i++) orden[i] = (int)i;
  std::sort(orden.begin(), orden.end(), [&](int a, int b) {
    const TPuntoCoord &p = red.nodos[a], &q = red.nodos[b];
    return p.lon != q.lon ? p.lon < q.lon : p.lat < q.lat;
  });
  red.celda_nodo.assign(red.nodos.size(), 0);
  for (size_t i = 0; i < orden.size(); i++) red.celda_nodo[orden[i]] = (int32_t)(i / red.max_nodos_celda);
  red.num_celdas = (int32_t)((orden.size() + red.max_nodos_celda - 1) / red.max_nodos_celda);
  return true;
}
