// Whole-set passes over the entities of a polyline set, run box by box: joining lines that
// continue each other, removing roundabouts and short pieces of a road network, uniting
// polygons, marking the border joints of a network, and cutting a line against the set.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

// Line ends closer than this (coordinate units, about half a metre at the equator) meet.
const int32_t kTolExtremos = 27;
// A point lies on a line within this many metres.
const double kTolSobre = 0.5;
// A joint is held in float degrees: its precision near 180 degrees.
const double kTolFrontera = 2e-5;

bool Es_Linea_Red(const TPolilineaCoords& l) {
  return l.tipo_linea != TIPO_LINEA_POLIGONO && l.tipo_linea != TIPO_LINEA_PUNTO &&
         l.tipo_linea != TIPO_LINEA_ZONA_UTIL && l.tipo_linea != TIPO_LINEA_10 && l.Numero_Puntos() >= 2;
}

bool Cerca(const TPuntoCoord& a, const TPuntoCoord& b) {
  return std::llabs((long long)a.lon - b.lon) <= kTolExtremos && std::llabs((long long)a.lat - b.lat) <= kTolExtremos;
}

// Items at points, found by their neighbourhood: cells of a fixed size in coordinate units.
class TRejillaPuntos {
 public:
  explicit TRejillaPuntos(int64_t celda) : celda(celda) {}
  void Anyade(int64_t x, int64_t y, int32_t item) { celdas[Clave(Div(x), Div(y))].push_back(item); }
  void Quita(int64_t x, int64_t y, int32_t item) {
    auto it = celdas.find(Clave(Div(x), Div(y)));
    if (it == celdas.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
  }
  // The items of the cells around (x, y), which hold every item within one cell size.
  template <class F>
  void Vecinos(int64_t x, int64_t y, F&& f) const {
    const int64_t cx = Div(x), cy = Div(y);
    for (int64_t i = cx - 1; i <= cx + 1; i++)
      for (int64_t j = cy - 1; j <= cy + 1; j++) {
        auto it = celdas.find(Clave(i, j));
        if (it == celdas.end()) continue;
        for (int32_t k : it->second) f(k);
      }
  }

 private:
  int64_t Div(int64_t v) const { return v >= 0 ? v / celda : -((-v + celda - 1) / celda); }
  static int64_t Clave(int64_t i, int64_t j) { return (int64_t)((uint64_t)i << 32) ^ (j & 0xFFFFFFFFll); }
  int64_t celda;
  std::unordered_map<int64_t, std::vector<int32_t>> celdas;
};

// An end of a line: entity index * 2 + (0 first point, 1 last).
inline int Ent(int extremo) { return extremo >> 1; }
inline int Lado(int extremo) { return extremo & 1; }

const TPuntoCoord& Punto_Extremo(TCjtoPolilineasCoords& c, int extremo) {
  TPolilineaCoords& l = c.lineas[Ent(extremo)];
  return l.Punto(Lado(extremo) ? l.Numero_Puntos() - 1 : 0);
}

// The ends of the lines among the entities, by place.
struct TExtremosRed {
  TRejillaPuntos rejilla{4 * kTolExtremos};
  TCjtoPolilineasCoords& c;
  explicit TExtremosRed(TCjtoPolilineasCoords& c) : c(c) {}
  void Anyade(int e) {
    for (int lado = 0; lado < 2; lado++) {
      const TPuntoCoord& p = Punto_Extremo(c, 2 * e + lado);
      rejilla.Anyade(p.lon, p.lat, 2 * e + lado);
    }
  }
  void Quita(int e) {
    for (int lado = 0; lado < 2; lado++) {
      const TPuntoCoord& p = Punto_Extremo(c, 2 * e + lado);
      rejilla.Quita(p.lon, p.lat, 2 * e + lado);
    }
  }
  // Every end (of a line still there) within the tolerance of p.
  std::vector<int> En(const TPuntoCoord& p) const {
    std::vector<int> r;
    rejilla.Vecinos(p.lon, p.lat, [&](int32_t x) {
      if (c.lineas.Existe(Ent(x)) && Cerca(Punto_Extremo(c, x), p)) r.push_back(x);
    });
    std::sort(r.begin(), r.end());
    return r;
  }
};

bool Mismos_Valores(const TPolilineaCoords& a, const TPolilineaCoords& b) {
  if (a.capa_id != b.capa_id || a.tipo_linea != b.tipo_linea || a.sentido != b.sentido ||
      a.nivel_red != b.nivel_red || !(a.nombre == b.nombre))
    return false;
  if (!a.ruta || !b.ruta) return !a.ruta && !b.ruta;
  return a.ruta->speed == b.ruta->speed && a.ruta->netCategory == b.ruta->netCategory &&
         a.ruta->flags == b.ruta->flags;
}

std::vector<int> Lineas_De(TCjtoPolilineasCoords& c, const std::vector<int>& entidades) {
  std::vector<int> r;
  for (int e : entidades)
    if (c.lineas.Existe(e) && Es_Linea_Red(c.lineas[e])) r.push_back(e);
  return r;
}

// Metres east and north of an origin, on a local plane.
struct TPlanoLocal {
  double lon0, lat0, kx, ky;
  explicit TPlanoLocal(const TPuntoCoord& o) : lon0(o.Lon()), lat0(o.Lat()) {
    ky = 6371008.8 * M_PI / 180;
    kx = ky * std::cos(lat0 * M_PI / 180);
  }
  void A(const TPuntoCoord& p, double& x, double& y) const {
    double dl = p.Lon() - lon0;
    if (dl > 180) dl -= 360;
    if (dl < -180) dl += 360;
    x = dl * kx;
    y = (p.Lat() - lat0) * ky;
  }
};

// The box of a line's points, in coordinate units.
struct TCajaUnidades {
  int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
  explicit TCajaUnidades(const TPolilineaCoords& l) {
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      const TPuntoCoord& p = l.Punto(k);
      x0 = std::min<int64_t>(x0, p.lon), x1 = std::max<int64_t>(x1, p.lon);
      y0 = std::min<int64_t>(y0, p.lat), y1 = std::max<int64_t>(y1, p.lat);
    }
  }
  bool Toca(const TCajaUnidades& o, int64_t margen) const {
    return !(o.x0 - margen > x1 || o.x1 + margen < x0 || o.y0 - margen > y1 || o.y1 + margen < y0);
  }
};

double Dist_Segmento(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  const double ex = ax + t * dx - px, ey = ay + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// ---------------------------------------------------------------- the runner

int TCjtoPolilineasCoords::Divide_y_Venceras(TFuncDivisible funcion, TFuncDivisibleParams& params,
                                             TMonitorProc& monitor, const DString& titulo) {
  std::vector<int> todas;
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i) && (params.capa < 0 || lineas[i].capa_id == params.capa)) todas.push_back(i);
  const int por_caja = std::max(params.entidades, 2);
  monitor.str_paso = titulo;
  monitor.Start((int)todas.size());
  // Boxes are cut on the middle of each entity's ends.
  std::vector<double> cx((size_t)std::max(lineas.Numero(), 0)), cy(cx.size());
  for (int i : todas) {
    TPolilineaCoords& l = lineas[i];
    const int n = l.Numero_Puntos();
    if (n == 0) continue;
    const TPuntoCoord &a = l.Punto(0), &b = l.Punto(n - 1);
    cx[(size_t)i] = ((double)a.lon + b.lon) / 2, cy[(size_t)i] = ((double)a.lat + b.lat) / 2;
  }
  // The tree of boxes; the leaves are numbered west to east (or south to north) so that a
  // node holds the leaves lo..hi.
  struct TNodo {
    int lo = 0, hi = 0, a = -1, b = -1;
    std::vector<int> ents;
  };
  std::vector<TNodo> nodos;
  std::vector<int> hoja(cx.size(), -1);
  int hojas = 0;
  // Recursion depth is logarithmic: every split halves the box.
  std::function<int(std::vector<int>&)> Construye = [&](std::vector<int>& v) -> int {
    const int id = (int)nodos.size();
    nodos.emplace_back();
    if ((int)v.size() <= por_caja) {
      const int h = hojas++;
      for (int i : v) hoja[(size_t)i] = h;
      nodos[(size_t)id].lo = nodos[(size_t)id].hi = h;
      nodos[(size_t)id].ents = v;
      return id;
    }
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i : v) {
      x0 = std::min(x0, cx[(size_t)i]), x1 = std::max(x1, cx[(size_t)i]);
      y0 = std::min(y0, cy[(size_t)i]), y1 = std::max(y1, cy[(size_t)i]);
    }
    const std::vector<double>& eje = (x1 - x0 >= y1 - y0) ? cx : cy;
    const size_t m = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + (long)m, v.end(), [&](int a, int b) {
      return eje[(size_t)a] < eje[(size_t)b] || (eje[(size_t)a] == eje[(size_t)b] && a < b);
    });
    std::vector<int> izq(v.begin(), v.begin() + (long)m), der(v.begin() + (long)m, v.end());
    const int a = Construye(izq);
    const int b = Construye(der);
    nodos[(size_t)id].a = a, nodos[(size_t)id].b = b;
    nodos[(size_t)id].lo = nodos[(size_t)a].lo, nodos[(size_t)id].hi = nodos[(size_t)b].hi;
    return id;
  };
  Construye(todas);
  // Which leaves hold a point at each vertex: a box may change only what meets at a point
  // whose entities all lie in it.
  struct TDueno {
    TPuntoCoord p;
    int lo, hi;
  };
  std::vector<TDueno> duenos;
  TRejillaPuntos rejilla(4 * kTolExtremos);
  if (hojas > 1)
    for (int i : todas) {
      const TPolilineaCoords& l = lineas[i];
      const int h = hoja[(size_t)i];
      for (int k = 0; k < l.Numero_Puntos(); k++) {
        const TPuntoCoord& p = l.Punto(k);
        int igual = -1;
        rejilla.Vecinos(p.lon, p.lat, [&](int32_t q) {
          if (duenos[(size_t)q].p == p) igual = q;
        });
        if (igual >= 0) {
          duenos[(size_t)igual].lo = std::min(duenos[(size_t)igual].lo, h);
          duenos[(size_t)igual].hi = std::max(duenos[(size_t)igual].hi, h);
        } else {
          rejilla.Anyade(p.lon, p.lat, (int32_t)duenos.size());
          duenos.push_back({p, h, h});
        }
      }
    }
  int cambios = 0;
  auto Vivas = [&](std::vector<int>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](int i) { return !lineas.Existe(i); }), v.end());
  };
  std::function<std::vector<int>(int)> Corre = [&](int id) -> std::vector<int> {
    std::vector<int> v;
    const TNodo n = nodos[(size_t)id];
    if (monitor.HayStop()) return v;
    if (n.a < 0) {
      v = n.ents;
      monitor.Incre((int)v.size());
    } else {
      v = Corre(n.a);
      std::vector<int> b = Corre(n.b);
      v.insert(v.end(), b.begin(), b.end());
    }
    Vivas(v);
    std::sort(v.begin(), v.end());
    // Marking looks at each vertex alone: the leaves did it all.
    if (n.a >= 0 && funcion == &TCjtoPolilineasCoords::Calcula_Extremos_Frontera) return v;
    if (id == 0) {
      params.propio = nullptr;
    } else {
      // A point no entity had at the start was made by a run: it waits for the whole set.
      params.propio = [&, n](const TPuntoCoord& p) {
        bool visto = false, dentro = true;
        rejilla.Vecinos(p.lon, p.lat, [&](int32_t q) {
          const TDueno& d = duenos[(size_t)q];
          if (!Cerca(d.p, p)) return;
          visto = true;
          dentro = dentro && d.lo >= n.lo && d.hi <= n.hi;
        });
        return visto && dentro;
      };
    }
    cambios += funcion(*this, v, params);
    params.propio = nullptr;
    Vivas(v);
    return v;
  };
  Corre(0);
  params.cambios += cambios;
  bool huecos = false;
  for (int i = 0; i < lineas.Numero() && !huecos; i++) huecos = !lineas.Existe(i);
  if (huecos) {
    lineas.Compacta(true);
    linea_select = -1;
    DeseleccionaPunto();
  }
  if (cambios) TeModifique();
  return cambios;
}

// ---------------------------------------------------------------- the runs

int TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas(TCjtoPolilineasCoords& c, const std::vector<int>& entidades,
                                                   TFuncDivisibleParams& params) {
  const std::vector<int> ls = Lineas_De(c, entidades);
  TExtremosRed ext(c);
  for (int e : ls) ext.Anyade(e);
  std::vector<char> hecho((size_t)c.lineas.Numero(), 0);
  int cambios = 0;
  // The end that continues the end x: the one other line end at that joint, when it may join.
  auto Sigue = [&](int x, bool un_sentido_delante) -> int {
    const TPuntoCoord& junta = Punto_Extremo(c, x);
    if (!params.Propio(junta)) return -1;
    const std::vector<int> en = ext.En(junta);
    if (en.size() != 2) return -1;
    const int y = en[0] == x ? en[1] : en[0];
    if (Ent(y) == Ent(x) || hecho[(size_t)Ent(y)]) return -1;
    if (!Mismos_Valores(c.lineas[Ent(x)], c.lineas[Ent(y)])) return -1;
    // A one-way line goes on only from its head to the next one's tail.
    if (c.lineas[Ent(x)].sentido & 3) {
      if (un_sentido_delante ? Lado(y) != 0 : Lado(y) != 1) return -1;
    }
    return y;
  };
  for (int e : ls) {
    if (hecho[(size_t)e] || !c.lineas.Existe(e)) continue;
    hecho[(size_t)e] = 1;
    TPolilineaCoords& base = c.lineas[e];
    const TPuntoCoord ini0 = base.Punto(0), fin0 = base.Punto(base.Numero_Puntos() - 1);
    std::vector<int> quitar;
    // Forward from the last point, then backward from the first.
    for (int lado = 1; lado >= 0; lado--) {
      int x = 2 * e + lado;
      for (;;) {
        // The current far end of the growing line is x's place.
        const int y = Sigue(x, lado == 1);
        if (y < 0) break;
        TPolilineaCoords& o = c.lineas[Ent(y)];
        hecho[(size_t)Ent(y)] = 1;
        const int n = o.Numero_Puntos();
        if (lado == 1) {
          for (int k = 1; k < n; k++) base.Anyade_Punto(o.Punto(Lado(y) == 0 ? k : n - 1 - k));
        } else {
          Vector<TPuntoCoord> p;
          for (int k = 0; k < n - 1; k++) p.Anyade(o.Punto(Lado(y) == 1 ? k : n - 1 - k));
          for (int k = 0; k < base.Numero_Puntos(); k++) p.Anyade(base.Punto(k));
          base.puntos = p;
        }
        quitar.push_back(Ent(y));
        // The far end of o is the new end of the line.
        const int lejos = Ent(y) * 2 + (1 - Lado(y));
        // Keep looking from o's far end, which is where the grid finds it.
        x = lejos;
        // o's far end stays in the grid until o goes; base's ends are re-registered below.
        if (Cerca(Punto_Extremo(c, lejos), Punto_Extremo(c, 2 * e + (1 - lado)))) break;  // a closed ring
      }
    }
    if (quitar.empty()) continue;
    // The grid learns the line's new ends before the pieces leave it.
    for (int q : quitar) {
      ext.Quita(q);
      c.lineas.Elimina_sinDesp(q);
      cambios++;
    }
    ext.rejilla.Quita(ini0.lon, ini0.lat, 2 * e);
    ext.rejilla.Quita(fin0.lon, fin0.lat, 2 * e + 1);
    ext.Anyade(e);
    base.Compacta();
    base.longitud = 0;
    base.Crea_Rects();
  }
  return cambios;
}

int TCjtoPolilineasCoords::Elimina_Rotondas(TCjtoPolilineasCoords& c, const std::vector<int>& entidades,
                                            TFuncDivisibleParams& params) {
  const std::vector<int> ls = Lineas_De(c, entidades);
  auto Es_Rotonda = [&](const TPolilineaCoords& l) {
    if (l.ruta && (l.ruta->flags & TExtRoutingInfo::kRoutingRoundabout)) return true;
    return l.capa && l.capa->Tipo_Routing() == 3;
  };
  std::vector<int> rot, otras;
  for (int e : ls) (Es_Rotonda(c.lineas[e]) ? rot : otras).push_back(e);
  if (rot.empty()) return 0;
  // Roundabout pieces that share a vertex form one roundabout.
  std::vector<int> padre(rot.size());
  std::iota(padre.begin(), padre.end(), 0);
  std::function<int(int)> Raiz = [&](int i) { return padre[(size_t)i] == i ? i : padre[(size_t)i] = Raiz(padre[(size_t)i]); };
  TRejillaPuntos vert(4 * kTolExtremos);
  std::vector<std::pair<TPuntoCoord, int>> puntos;  // vertex, roundabout piece
  std::vector<char> unico;                          // the first vertex at its place
  for (size_t k = 0; k < rot.size(); k++) {
    const TPolilineaCoords& l = c.lineas[rot[k]];
    for (int i = 0; i < l.Numero_Puntos(); i++) {
      const TPuntoCoord& p = l.Punto(i);
      bool visto = false;
      vert.Vecinos(p.lon, p.lat, [&](int32_t q) {
        if (!Cerca(puntos[(size_t)q].first, p)) return;
        visto = true;
        padre[(size_t)Raiz((int)k)] = Raiz(puntos[(size_t)q].second);
      });
      vert.Anyade(p.lon, p.lat, (int32_t)puntos.size());
      puntos.push_back({p, (int)k});
      unico.push_back(!visto);
    }
  }
  // Each roundabout's centre: the mean of its vertices, each place once. One that reaches a
  // point shared with another box waits for the larger box.
  std::vector<double> sx(rot.size(), 0), sy(rot.size(), 0), n(rot.size(), 0);
  std::vector<char> quieta(rot.size(), 0);
  for (size_t q = 0; q < puntos.size(); q++) {
    const int r = Raiz(puntos[q].second);
    if (!params.Propio(puntos[q].first)) quieta[(size_t)r] = 1;
    if (!unico[q]) continue;
    sx[(size_t)r] += puntos[q].first.lon, sy[(size_t)r] += puntos[q].first.lat, n[(size_t)r]++;
  }
  for (int e : otras) {
    TPolilineaCoords& l = c.lineas[e];
    for (int lado = 1; lado >= 0; lado--) {
      const TPuntoCoord p = l.Punto(lado ? l.Numero_Puntos() - 1 : 0);
      int r = -1;
      vert.Vecinos(p.lon, p.lat, [&](int32_t q) {
        if (r < 0 && Cerca(puntos[(size_t)q].first, p)) r = Raiz(puntos[(size_t)q].second);
      });
      if (r < 0 || n[(size_t)r] == 0 || quieta[(size_t)r]) continue;
      TPuntoCoord centro = p;
      centro.lon = (int32_t)std::llround(sx[(size_t)r] / n[(size_t)r]);
      centro.lat = (int32_t)std::llround(sy[(size_t)r] / n[(size_t)r]);
      if (centro == p) continue;
      if (lado)
        l.Anyade_Punto(centro);
      else
        l.Inserta_Vertice(0, centro);
      l.longitud = 0;
      l.Crea_Rects();
    }
  }
  int cambios = 0;
  for (size_t k = 0; k < rot.size(); k++)
    if (!quieta[(size_t)Raiz((int)k)]) {
      c.lineas.Elimina_sinDesp(rot[k]);
      cambios++;
    }
  return cambios;
}

int TCjtoPolilineasCoords::Elimina_Tramos_Cortos(TCjtoPolilineasCoords& c, const std::vector<int>& entidades,
                                                 TFuncDivisibleParams& params) {
  std::vector<int> ls = Lineas_De(c, entidades);
  if (params.tramo_corto <= 0) return 0;
  for (int e : ls) c.lineas[e].Calcula_Longitud();
  std::stable_sort(ls.begin(), ls.end(), [&](int a, int b) { return c.lineas[a].longitud < c.lineas[b].longitud; });
  TExtremosRed ext(c);
  for (int e : ls) ext.Anyade(e);
  // Inner vertices, which never move here: a line ending on one is joined to a line that
  // must not be pulled away from it.
  TRejillaPuntos interiores(4 * kTolExtremos);
  std::vector<std::pair<TPuntoCoord, int>> vi;
  for (int e : ls) {
    const TPolilineaCoords& l = c.lineas[e];
    for (int k = 1; k + 1 < l.Numero_Puntos(); k++) {
      interiores.Anyade(l.Punto(k).lon, l.Punto(k).lat, (int32_t)vi.size());
      vi.push_back({l.Punto(k), e});
    }
  }
  auto Interior = [&](const TPuntoCoord& p, int e) {
    bool si = false;
    interiores.Vecinos(p.lon, p.lat, [&](int32_t q) {
      si = si || (vi[(size_t)q].second != e && c.lineas.Existe(vi[(size_t)q].second) && Cerca(vi[(size_t)q].first, p));
    });
    return si;
  };
  int cambios = 0;
  for (int e : ls) {
    if (!c.lineas.Existe(e)) continue;
    TPolilineaCoords& l = c.lineas[e];
    // Moved ends change a length.
    if (l.Calcula_Longitud() >= params.tramo_corto) continue;
    const TPuntoCoord a = l.Punto(0), b = l.Punto(l.Numero_Puntos() - 1);
    if (!params.Propio(a) || !params.Propio(b)) continue;
    std::vector<int> en_a = ext.En(a), en_b = ext.En(b);
    auto Otros = [&](std::vector<int>& v) {
      v.erase(std::remove_if(v.begin(), v.end(), [&](int x) { return Ent(x) == e; }), v.end());
    };
    Otros(en_a);
    Otros(en_b);
    const bool bucle = Cerca(a, b);
    const bool ia = !bucle && Interior(a, e), ib = !bucle && Interior(b, e);
    const bool unida_a = ia || !en_a.empty(), unida_b = ib || !en_b.empty();
    if (unida_a && unida_b && (ia || ib)) continue;
    ext.Quita(e);
    if (!bucle && unida_a && unida_b) {
      // The joints at both ends become one, at the line's middle.
      TPuntoCoord m = a;
      m.lon = (int32_t)(((int64_t)a.lon + b.lon) / 2);
      m.lat = (int32_t)(((int64_t)a.lat + b.lat) / 2);
      std::vector<int> mover = en_a;
      mover.insert(mover.end(), en_b.begin(), en_b.end());
      std::sort(mover.begin(), mover.end());
      mover.erase(std::unique(mover.begin(), mover.end()), mover.end());
      for (int x : mover) {
        TPolilineaCoords& o = c.lineas[Ent(x)];
        const TPuntoCoord p = Punto_Extremo(c, x);
        ext.rejilla.Quita(p.lon, p.lat, x);
        o.Mueve_Vertice(Lado(x) ? o.Numero_Puntos() - 1 : 0, m);
        o.longitud = 0;
        o.Crea_Rects();
        ext.rejilla.Anyade(m.lon, m.lat, x);
      }
    }
    c.lineas.Elimina_sinDesp(e);
    cambios++;
  }
  return cambios;
}

int TCjtoPolilineasCoords::Unifica_Poligonos(TCjtoPolilineasCoords& c, const std::vector<int>& entidades,
                                             TFuncDivisibleParams&) {
  std::vector<int> ps;
  std::unordered_map<int, TCajaUnidades> cajas;
  for (int e : entidades)
    if (c.lineas.Existe(e) && c.lineas[e].tipo_linea == TIPO_LINEA_POLIGONO && c.lineas[e].Numero_Puntos() >= 3) {
      cajas.emplace(e, TCajaUnidades(c.lineas[e]));
      ps.push_back(e);
    }
  // Touching boxes of one layer, found by a sweep from west to east.
  std::sort(ps.begin(), ps.end(), [&](int a, int b) {
    const int64_t xa = cajas.at(a).x0, xb = cajas.at(b).x0;
    return xa < xb || (xa == xb && a < b);
  });
  std::vector<int> padre(ps.size());
  std::iota(padre.begin(), padre.end(), 0);
  std::function<int(int)> Raiz = [&](int i) { return padre[(size_t)i] == i ? i : padre[(size_t)i] = Raiz(padre[(size_t)i]); };
  for (size_t i = 0; i < ps.size(); i++) {
    const TCajaUnidades& a = cajas.at(ps[i]);
    for (size_t j = i + 1; j < ps.size(); j++) {
      const TCajaUnidades& b = cajas.at(ps[j]);
      if (b.x0 > a.x1) break;
      if (c.lineas[ps[i]].capa_id == c.lineas[ps[j]].capa_id && a.Toca(b, 0)) padre[(size_t)Raiz((int)j)] = Raiz((int)i);
    }
  }
  std::unordered_map<int, std::vector<int>> grupos;
  for (size_t i = 0; i < ps.size(); i++) grupos[Raiz((int)i)].push_back(ps[i]);
  int cambios = 0;
  std::vector<int> raices;
  for (auto& g : grupos) raices.push_back(g.first);
  std::sort(raices.begin(), raices.end());
  for (int r : raices) {
    std::vector<int>& g = grupos[r];
    if (g.size() < 2) continue;
    std::sort(g.begin(), g.end());
    // The member form deletes with shifting; here the slots must stay.
    TPolilineaCoords& primera = c.lineas[g[0]];
    TCjtoPolilineasCoords tmp(nullptr);
    tmp.lineas.Anyade(primera);
    for (size_t k = 1; k < g.size(); k++) tmp.lineas.Anyade(c.lineas[g[k]]);
    std::vector<int> idx(g.size());
    std::iota(idx.begin(), idx.end(), 0);
    const bool ok = tmp.Unifica_Poligonos(idx.data(), (int)idx.size(), 0);
    // tmp deleted the united ones it held; what it holds still is not its own.
    for (int k = tmp.lineas.Numero() - 1; k >= 0; k--) tmp.lineas.Eliminado_Objeto(k);
    if (!ok) continue;
    for (size_t k = 1; k < g.size(); k++) {
      c.lineas.Elimina_sinDesp_sinDelete(g[k]);
      cambios++;
    }
  }
  return cambios;
}

int TCjtoPolilineasCoords::Calcula_Extremos_Frontera(TCjtoPolilineasCoords& c, const std::vector<int>& entidades,
                                                     TFuncDivisibleParams& params) {
  if (!params.extremos || params.extremos->empty()) return 0;
  std::vector<TExtremoDivisible>& ex = *params.extremos;
  // Grid in units of the tolerance itself.
  const double escala = 1 / kTolFrontera;
  TRejillaPuntos r(1);
  for (size_t i = 0; i < ex.size(); i++)
    r.Anyade((int64_t)std::floor(ex[i].lon * escala), (int64_t)std::floor(ex[i].lat * escala), (int32_t)i);
  for (int e : entidades) {
    if (!c.lineas.Existe(e)) continue;
    const TPolilineaCoords& l = c.lineas[e];
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      const double lon = l.Punto(k).Lon(), lat = l.Punto(k).Lat();
      r.Vecinos((int64_t)std::floor(lon * escala), (int64_t)std::floor(lat * escala), [&](int32_t i) {
        TExtremoDivisible& j = ex[(size_t)i];
        if (!j.frontera && std::fabs(j.lon - lon) <= kTolFrontera && std::fabs(j.lat - lat) <= kTolFrontera) {
          j.frontera = 1;
          params.marcados++;
        }
      });
    }
  }
  return 0;
}

int TCjtoPolilineasCoords::Marca_Extremos_Frontera(size_t n,
                                                   const std::function<bool(size_t, double&, double&)>& extremo,
                                                   const std::function<void(size_t)>& marca) const {
  // The cells and the test of the run above: a joint and a vertex are compared when their
  // cells are neighbours, whichever of the two is in the grid.
  const double escala = 1 / kTolFrontera;
  struct TVertice {
    int64_t clave;
    double lon, lat;
    bool operator<(const TVertice& o) const { return clave < o.clave; }
  };
  auto Clave = [](int64_t i, int64_t j) { return (int64_t)((uint64_t)i << 32) ^ (j & 0xFFFFFFFFll); };
  std::vector<TVertice> v;
  for (int e = 0; e < lineas.Numero(); e++) {
    if (!lineas.Existe(e)) continue;
    const TPolilineaCoords& l = lineas[e];
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      const double lon = l.Punto(k).Lon(), lat = l.Punto(k).Lat();
      v.push_back({Clave((int64_t)std::floor(lon * escala), (int64_t)std::floor(lat * escala)), lon, lat});
    }
  }
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  int marcados = 0;
  for (size_t i = 0; i < n; i++) {
    double lon = 0, lat = 0;
    if (extremo(i, lon, lat)) continue;
    const int64_t cx = (int64_t)std::floor(lon * escala), cy = (int64_t)std::floor(lat * escala);
    bool en = false;
    for (int64_t a = cx - 1; a <= cx + 1 && !en; a++)
      for (int64_t b = cy - 1; b <= cy + 1 && !en; b++) {
        const TVertice k{Clave(a, b), 0, 0};
        for (auto it = std::lower_bound(v.begin(), v.end(), k); it != v.end() && it->clave == k.clave && !en; ++it)
          en = std::fabs(lon - it->lon) <= kTolFrontera && std::fabs(lat - it->lat) <= kTolFrontera;
      }
    if (!en) continue;
    marca(i);
    marcados++;
  }
  return marcados;
}

// ---------------------------------------------------------------- cutting against the set

void TCjtoPolilineasCoords::Recorta_Por_Polilineas_Nuevas(const TPolilineaCoords& linea, TCjtoPolilineasCoords& fuera,
                                                          TCjtoPolilineasCoords& en, unsigned short) const {
  const int n = linea.Numero_Puntos();
  if (n == 0) return;
  auto Pieza = [&](TCjtoPolilineasCoords& destino, int desde, int hasta) {
    TPolilineaCoords* p = new TPolilineaCoords(&destino);
    *p = linea;
    p->anillos.clear();
    p->referencias.clear();
    p->puntos_planos.Vacia(true);
    if (desde != 0 || hasta != n - 1) {
      Vector<TPuntoCoord> v;
      for (int k = desde; k <= hasta; k++) v.Anyade(linea.Punto(k));
      p->puntos = v;
    }
    p->longitud = 0;
    p->Crea_Rects();
    destino.Anyade(p);
  };
  // The set's segments near the line, on a plane around its first point.
  const TCajaUnidades r(linea);
  const TPlanoLocal plano(linea.Punto(0));
  // Half a metre of margin in units, taken wide (the units of longitude shrink to the pole).
  const int32_t margen = 30 + (int32_t)(kTolExtremos / std::max(0.01, std::cos(linea.Punto(0).Lat() * M_PI / 180)));
  std::vector<double> sx, sy;  // segment ends, in pairs
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    const TPolilineaCoords& o = lineas[i];
    const int m = o.Numero_Puntos();
    if (m < 1) continue;
    if (!r.Toca(TCajaUnidades(o), margen)) continue;
    for (int k = 0; k < m; k++) {
      const TPuntoCoord& a = o.Punto(k);
      const TPuntoCoord& b = o.Punto(k + 1 < m ? k + 1 : k);
      if ((int64_t)std::max(a.lon, b.lon) + margen < r.x0 || (int64_t)std::min(a.lon, b.lon) - margen > r.x1 ||
          (int64_t)std::max(a.lat, b.lat) + margen < r.y0 || (int64_t)std::min(a.lat, b.lat) - margen > r.y1)
        continue;
      double x, y;
      plano.A(a, x, y);
      sx.push_back(x), sy.push_back(y);
      plano.A(b, x, y);
      sx.push_back(x), sy.push_back(y);
    }
  }
  // Segments go into a grid of 50 m cells; a point looks in its own cell and the next ones.
  const double celda = 50;
  std::unordered_map<int64_t, std::vector<int32_t>> rej;
  auto Clave = [](int64_t i, int64_t j) { return (int64_t)((uint64_t)i << 32) ^ (j & 0xFFFFFFFFll); };
  for (size_t s = 0; s + 1 < sx.size(); s += 2) {
    const int64_t i0 = (int64_t)std::floor(std::min(sx[s], sx[s + 1]) / celda),
                  i1 = (int64_t)std::floor(std::max(sx[s], sx[s + 1]) / celda);
    const int64_t j0 = (int64_t)std::floor(std::min(sy[s], sy[s + 1]) / celda),
                  j1 = (int64_t)std::floor(std::max(sy[s], sy[s + 1]) / celda);
    // A segment crossing very many cells is kept in a coarse list instead.
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) {
      rej[Clave(INT32_MIN, INT32_MIN)].push_back((int32_t)s);
      continue;
    }
    for (int64_t i = i0; i <= i1; i++)
      for (int64_t j = j0; j <= j1; j++) rej[Clave(i, j)].push_back((int32_t)s);
  }
  auto Sobre = [&](double x, double y) {
    const int64_t ci = (int64_t)std::floor(x / celda), cj = (int64_t)std::floor(y / celda);
    auto Mira = [&](const std::vector<int32_t>& v) {
      for (int32_t s : v)
        if (Dist_Segmento(x, y, sx[(size_t)s], sy[(size_t)s], sx[(size_t)s + 1], sy[(size_t)s + 1]) <= kTolSobre)
          return true;
      return false;
    };
    for (int64_t i = ci - 1; i <= ci + 1; i++)
      for (int64_t j = cj - 1; j <= cj + 1; j++) {
        auto it = rej.find(Clave(i, j));
        if (it != rej.end() && Mira(it->second)) return true;
      }
    auto it = rej.find(Clave(INT32_MIN, INT32_MIN));
    return it != rej.end() && Mira(it->second);
  };
  if (n == 1) {
    double x, y;
    plano.A(linea.Punto(0), x, y);
    Pieza(Sobre(x, y) ? en : fuera, 0, 0);
    return;
  }
  std::vector<double> px((size_t)n), py((size_t)n);
  std::vector<char> p_sobre((size_t)n);
  for (int k = 0; k < n; k++) {
    plano.A(linea.Punto(k), px[(size_t)k], py[(size_t)k]);
    p_sobre[(size_t)k] = Sobre(px[(size_t)k], py[(size_t)k]);
  }
  std::vector<char> seg((size_t)n - 1);
  for (int k = 0; k + 1 < n; k++)
    seg[(size_t)k] = p_sobre[(size_t)k] && p_sobre[(size_t)k + 1] &&
                     Sobre((px[(size_t)k] + px[(size_t)k + 1]) / 2, (py[(size_t)k] + py[(size_t)k + 1]) / 2);
  int ini = 0;
  for (int k = 1; k <= n - 1; k++)
    if (k == n - 1 || seg[(size_t)k] != seg[(size_t)ini]) {
      Pieza(seg[(size_t)ini] ? en : fuera, ini, k);
      ini = k;
    }
}
