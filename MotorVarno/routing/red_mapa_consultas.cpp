// Questions asked of a compiled network: the cell at a place, snapping a point to a node or a
// road, the link between two nodes, a segment's speed and category, its TMC code, the two
// ways from a road point and the settled marks of a search. Distances are planar in degrees
// (x longitude, y latitude); squared distances are sums of squared degree differences.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

inline double Grados(int32_t v) { return TPuntoCoord::Decodifica(v); }

inline double D2(double ax, double ay, double bx, double by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// A value through the network quantiser, truncated toward zero.
int64_t Cuantiza(const TTranformacionIntervals& t, double v) {
  const double q = t.slope != 0 ? (v - t.offset) / t.slope : 0;
  if (!std::isfinite(q)) return 0;
  return (int64_t)std::max(-1e12, std::min(1e12, q));
}

// The distance from p to segment a-b with its foot; -1 when the foot falls outside it.
double Punto_Segmento(double px, double py, double ax, double ay, double bx, double by, double& fx, double& fy) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  if (!(l2 > 0)) return -1;
  const double t = ((px - ax) * dx + (py - ay) * dy) / l2;
  if (t < 0 || t > 1) return -1;
  fx = ax + t * dx;
  fy = ay + t * dy;
  return std::sqrt(D2(px, py, fx, fy));
}

// The network's extent in quantiser units: the cells are half-open inside it, but the
// extent is closed, so its largest longitude and latitude lie in the cells that end there.
// A place on the extent's edge quantises a step either way of it (the cells' bounds come from
// the crossings' single-precision positions): a step outside still belongs to the edge cell.
// The extent is only asked for a place a step from a cell's edge, so it is found then.
class TExtensionCeldas {
 public:
  explicit TExtensionCeldas(const std::vector<std::unique_ptr<TCeldaNodos>>& c) : celdas(c) {}
  bool Desde_X(int64_t x, const TCeldaNodos& c) { return x >= c.x0 || (x == c.x0 - 1 && c.x0 == Ext().x0); }
  bool Desde_Y(int64_t y, const TCeldaNodos& c) { return y >= c.y0 || (y == c.y0 - 1 && c.y0 == Ext().y0); }
  bool Antes_X(int64_t x, const TCeldaNodos& c) { return x < c.x1 || (x <= c.x1 + 1 && c.x1 == Ext().x1); }
  bool Antes_Y(int64_t y, const TCeldaNodos& c) { return y < c.y1 || (y <= c.y1 + 1 && c.y1 == Ext().y1); }

 private:
  struct TRect {
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  };
  const TRect& Ext() {
    if (!hecha) {
      for (const auto& c : celdas) {
        ext.x0 = std::min<int64_t>(ext.x0, c->x0), ext.y0 = std::min<int64_t>(ext.y0, c->y0);
        ext.x1 = std::max<int64_t>(ext.x1, c->x1), ext.y1 = std::max<int64_t>(ext.y1, c->y1);
      }
      hecha = true;
    }
    return ext;
  }
  const std::vector<std::unique_ptr<TCeldaNodos>>& celdas;
  TRect ext;
  bool hecha = false;
};

// Adds to the (up to four) candidate cells those whose closed rectangle, a quantiser step
// wider, holds the quantised point: crossings that share the coordinate a cut falls on go to
// either side of it, so a point on a cut may find its node in either cell.
void Celdas_Del_Punto(const std::vector<std::unique_ptr<TCeldaNodos>>& celdas, int64_t x, int64_t y,
                      int* candidatas) {
  int n = 0;
  while (n < 4 && candidatas[n] >= 0) n++;
  for (int i = 0; i < (int)celdas.size() && n < 4; i++) {
    const TCeldaNodos& c = *celdas[(size_t)i];
    if (x < c.x0 - 1 || x > c.x1 + 1 || y < c.y0 - 1 || y > c.y1 + 1) continue;
    if (std::find(candidatas, candidatas + n, i) == candidatas + n) candidatas[n++] = i;
  }
}

// The bounds lo..hi clamped to a position's range; none within gives lo > hi.
void Rango_Posiciones(int64_t lo, int64_t hi, int32_t& lo32, int32_t& hi32) {
  if (lo > INT32_MAX || hi < INT32_MIN) {
    lo32 = INT32_MAX;
    hi32 = INT32_MIN;
    return;
  }
  lo32 = (int32_t)std::max<int64_t>(lo, INT32_MIN);
  hi32 = (int32_t)std::min<int64_t>(hi, INT32_MAX);
}

// Calls visita(i) for the nodes with links of cell d whose position lies in [x0, x1] x [y0, y1],
// looking at the grid squares the box meets row by row, and for those of an unknown position.
template <class F>
void Nodos_En_Rejilla(const TDataCeldaNodos& d, int32_t x0, int32_t x1, int32_t y0, int32_t y1, F&& visita) {
  const int lado = d.rejilla_lado;
  const int32_t* pos = d.posiciones.get();
  const int32_t* nodos = d.rejilla_nodos.get();
  const int32_t* inicio = d.rejilla_inicio.get();
  if (x0 <= x1 && y0 <= y1 && x0 <= d.rejilla_x1 && x1 >= d.rejilla_x0 && y0 <= d.rejilla_y1 && y1 >= d.rejilla_y0) {
    auto Casilla = [lado](int32_t v, int32_t origen, int64_t paso) {
      return (int)std::min<int64_t>(lado - 1, std::max<int64_t>(0, ((int64_t)v - origen) / paso));
    };
    const int cx0 = Casilla(x0, d.rejilla_x0, d.rejilla_paso_x), cx1 = Casilla(x1, d.rejilla_x0, d.rejilla_paso_x);
    const int cy0 = Casilla(y0, d.rejilla_y0, d.rejilla_paso_y), cy1 = Casilla(y1, d.rejilla_y0, d.rejilla_paso_y);
    for (int cy = cy0; cy <= cy1; cy++) {
      const int32_t* fin = nodos + inicio[(size_t)cy * lado + cx1 + 1];
      for (const int32_t* k = nodos + inicio[(size_t)cy * lado + cx0]; k < fin; k++) {
        const int32_t x = pos[2 * (size_t)*k], y = pos[2 * (size_t)*k + 1];
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) visita(*k);
      }
    }
  }
  const size_t k = (size_t)lado * lado;
  for (int32_t j = inicio[k]; j < inicio[k + 1]; j++) visita(nodos[j]);
}

}  // namespace

// ---- cells at a place

int TRedMapa::BuscaCeldaCoords(const vector2Df& p, float r) {
  const int64_t x0 = Cuantiza(trans_red.tx, (double)p.x - r), x1 = Cuantiza(trans_red.tx, (double)p.x + r);
  const int64_t y0 = Cuantiza(trans_red.ty, (double)p.y - r), y1 = Cuantiza(trans_red.ty, (double)p.y + r);
  TExtensionCeldas ext(celdas);
  for (int i = 0; i < NumCeldas(); i++) {
    const TCeldaNodos& c = *celdas[(size_t)i];
    if (ext.Desde_X(x1, c) && ext.Antes_X(x0, c) && ext.Desde_Y(y1, c) && ext.Antes_Y(y0, c)) return i;
  }
  return -1;
}

int TRedMapa::BuscaCeldaCoords(const TPuntoCoord& p) {
  return BuscaCeldaCoords(vector2Df{(float)p.Lon(), (float)p.Lat()}, 0);
}

bool TRedMapa::BuscaCeldaCoords2(const vector2Df& p, float r, int* encontradas) {
  const int64_t x0 = Cuantiza(trans_red.tx, (double)p.x - r), x1 = Cuantiza(trans_red.tx, (double)p.x + r);
  const int64_t y0 = Cuantiza(trans_red.ty, (double)p.y - r), y1 = Cuantiza(trans_red.ty, (double)p.y + r);
  const int64_t esquinas[4][2] = {{x0, y0}, {x1, y1}, {x0, y1}, {x1, y0}};
  const int64_t xmin = std::min(x0, x1), xmax = std::max(x0, x1), ymin = std::min(y0, y1), ymax = std::max(y0, y1);
  TExtensionCeldas ext(celdas);
  int n = 0;
  for (int i = 0; i < NumCeldas() && n < 4; i++) {
    const TCeldaNodos& c = *celdas[(size_t)i];
    // A corner in the cell lies within a step of it on both axes.
    if (xmax < c.x0 - 1 || xmin > c.x1 + 1 || ymax < c.y0 - 1 || ymin > c.y1 + 1) continue;
    for (const auto& e : esquinas)
      if (ext.Desde_X(e[0], c) && ext.Antes_X(e[0], c) && ext.Desde_Y(e[1], c) && ext.Antes_Y(e[1], c)) {
        encontradas[n++] = i;
        break;
      }
  }
  return encontradas[0] >= 0;
}

// ---- snapping

bool TRedMapa::Localiza_Nodo_o_Carretera(const TPuntoCoord& punto, float& limite, bool solo_nodos, int& nodo,
                                         TCarretPunt& carretera) {
  if (num_nodos <= 1) return false;
  const double px = punto.Lon(), py = punto.Lat();
  if (nodo >= 0 && nodo < num_nodos) {
    const TPuntoCoord q = GetNodoCoords(nodo);
    const double d = D2(px, py, q.Lon(), q.Lat());
    if (d < limite * 0.001) {
      carretera.nodo1 = -1;
      limite = (float)d;
      return true;
    }
  }
  int candidatas[4] = {-1, -1, -1, -1};
  if (!ptr_nodos.empty()) return false;
  const double r = std::sqrt((double)limite);
  // The cells at the search square's corners and those that hold the point itself (a network
  // smaller than the square has no cell at its corners).
  BuscaCeldaCoords2(vector2Df{(float)px, (float)py}, (float)r, candidatas);
  Celdas_Del_Punto(celdas, Cuantiza(trans_red.tx, (double)(float)px), Cuantiza(trans_red.ty, (double)(float)py),
                   candidatas);
  if (candidatas[0] < 0) return false;
  nodo = -1;
  double lim = limite;
  // The square in units, two units wider on each side: a unit decodes to within one unit of
  // its value over unidades_por_grado, so a node outside these bounds is outside the square
  // (the last unit, which decodes to the other end of the range, is left to the exact test).
  const double upg = TPuntoCoord::unidades_por_grado;
  const double ux0 = std::floor((px - r) * upg) - 2, ux1 = std::ceil((px + r) * upg) + 2;
  const double uy0 = std::floor((py - r) * upg) - 2, uy1 = std::ceil((py + r) * upg) + 2;
  // The same bounds as integers for the cells' decoded positions (they are whole numbers; a
  // bound beyond the units' range clamps to one that every unit passes or fails alike).
  auto Entero = [](double v) { return (int64_t)std::max(-4e9, std::min(4e9, v)); };
  const bool enteros = std::isfinite(ux0) && std::isfinite(ux1) && std::isfinite(uy0) && std::isfinite(uy1);
  int32_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
  if (enteros && ux0 <= ux1 && uy0 <= uy1) {
    Rango_Posiciones(Entero(ux0), Entero(ux1), x0, x1);
    Rango_Posiciones(Entero(uy0), Entero(uy1), y0, y1);
  }
  // The cells stay held until the roads through their nodes are looked at.
  std::shared_ptr<TDataCeldaNodos> contenidos[4];
  int num_contenidos = 0;
  for (int c : candidatas) {
    if (c < 0) break;
    contenidos[num_contenidos] = Acceso_Celda(c);
    const TDataCeldaNodos& d = *contenidos[num_contenidos++];
    const int primero = Celda_n1(c);
    const int n = (int)d.ptr_nodos.size();
    auto Prueba = [&](int i, int32_t x, int32_t y) {
      const double nx = Grados(x), ny = Grados(y);
      if (nx < px - r || nx > px + r || ny < py - r || ny > py + r) return;
      const double dd = D2(px, py, nx, ny);
      // The nearest, and of those as near the cell's first: the grid does not visit them in order.
      if (!(dd < lim || (dd == lim && nodo > primero + i && nodo < primero + n))) return;
      lim = dd;
      nodo = primero + i;
    };
    const int32_t* pos = d.posiciones.get();
    if (pos && d.rejilla_lado > 0 && enteros && ux0 <= ux1 && uy0 <= uy1) {
      Nodos_En_Rejilla(d, x0, x1, y0, y1, [&](int i) { Prueba(i, pos[2 * (size_t)i], pos[2 * (size_t)i + 1]); });
      continue;
    }
    for (int i = 0; i < n; i++) {
      int32_t x, y;
      d.GetNodoCoordsI(i, x, y);
      if (x != INT32_MAX && y != INT32_MAX && (x < ux0 || x > ux1 || y < uy0 || y > uy1)) continue;
      if (d.ptr_nodos[(size_t)i]->NumVecinos() > 0) Prueba(i, x, y);
    }
  }
  carretera.nodo1 = -1;
  if (nodo >= 0 && (solo_nodos || lim < 1e-10)) {
    limite = (float)lim;
    return true;
  }
  double mejor = lim;
  std::vector<int32_t> cerca;
  for (int k = 0; k < num_contenidos; k++) {
    const std::shared_ptr<TDataCeldaNodos>& d = contenidos[k];
    const int primero = Celda_n1(candidatas[k]);
    auto Carreteras_Del_Nodo = [&](int i) {
      const TNodoMapa2* n = d->ptr_nodos[(size_t)i];
      const int kv = n->NumVecinos();
      if (kv == 0) return;
      int32_t x, y;
      d->GetNodoCoordsI(i, x, y);
      const double dn = D2(px, py, Grados(x), Grados(y));
      const int id = primero + i;
      for (int s = 0; s < kv; s++) {
        if (n->Internacional(s)) continue;
        const TUnion2& u = d->links[n->Enlace(s)];
        const double largo = u.Distancia() * 90.0 / 10000000.0;
        if (!(dn < largo * largo)) continue;
        const int vecino = n->vecinos_node(s, id);
        if (vecino < 0 || vecino >= num_nodos) continue;
        TPuntoCoord pn, pv;
        pn.lon = x;
        pn.lat = y;
        try {
          pv = GetNodoCoords(vecino);
        } catch (const TXErrorRouting&) {
          continue;
        }
        int tramo = u.IdTramo();
        float posicion = -1;
        TPuntoCoord cercano;
        if (LocalizaPuntoPolilinea(tramo, pn, pv, punto, mejor, posicion, cercano)) {
          carretera.id_carretera = tramo;
          carretera.posicion = posicion;
          carretera.punto = cercano;
          carretera.nodo1 = id;
          carretera.nodo2 = vecino;
          carretera.distancia = std::sqrt(mejor);
          nodo = -1;
        }
      }
    };
    // A node farther from the point than the cell's longest link reaches it along none of its
    // links: the grid gives the others, looked at in the cell's order as before.
    const double largo = d->rejilla_enlace * 90.0 / 10000000.0;
    const double lx0 = std::floor((px - largo) * upg) - 2, lx1 = std::ceil((px + largo) * upg) + 2;
    const double ly0 = std::floor((py - largo) * upg) - 2, ly1 = std::ceil((py + largo) * upg) + 2;
    if (d->posiciones && d->rejilla_lado > 0 && std::isfinite(lx0) && std::isfinite(lx1) && std::isfinite(ly0) &&
        std::isfinite(ly1) && lx0 <= lx1 && ly0 <= ly1) {
      int32_t bx0, bx1, by0, by1;
      Rango_Posiciones(Entero(lx0), Entero(lx1), bx0, bx1);
      Rango_Posiciones(Entero(ly0), Entero(ly1), by0, by1);
      cerca.clear();
      Nodos_En_Rejilla(*d, bx0, bx1, by0, by1, [&cerca](int i) { cerca.push_back(i); });
      std::sort(cerca.begin(), cerca.end());
      for (int32_t i : cerca) Carreteras_Del_Nodo(i);
      continue;
    }
    for (int i = 0; i < (int)d->ptr_nodos.size(); i++) Carreteras_Del_Nodo(i);
  }
  if (carretera.nodo1 >= 0) {
    limite = (float)mejor;
    return true;
  }
  if (nodo >= 0) {
    limite = (float)lim;
    return true;
  }
  return false;
}

bool TRedMapa::DistanciaPolyGr(const TPolilineaCoords& l, int desde, int hasta, const TPuntoCoord& p, double& mejor,
                               TPuntoCoord& cercano, float& posicion) {
  const double px = p.Lon(), py = p.Lat();
  posicion = -1;
  const int n = l.Numero_Puntos();
  if (hasta < desde || n == 0) return false;
  desde = std::max(0, desde);
  hasta = std::min(hasta, n - 1);
  bool hay = false;
  for (int i = desde; i <= hasta; i++) {
    const TPuntoCoord& v = l.Punto(i);
    const double d = D2(px, py, v.Lon(), v.Lat());
    if (d < mejor) {
      mejor = d;
      posicion = (float)i;
      cercano = v;
      hay = true;
    }
  }
  if (hay && mejor < 1e-8) return true;
  double r = std::sqrt(mejor);
  bool segmento = false;
  for (int i = desde; i < hasta; i++) {
    const TPuntoCoord &a = l.Punto(i), &b = l.Punto(i + 1);
    const double ax = a.Lon(), ay = a.Lat(), bx = b.Lon(), by = b.Lat();
    if (px < std::min(ax, bx) - r || px > std::max(ax, bx) + r || py < std::min(ay, by) - r ||
        py > std::max(ay, by) + r)
      continue;
    double fx, fy;
    const double s = Punto_Segmento(px, py, ax, ay, bx, by, fx, fy);
    if (s > -0.5 && s < r) {
      r = s;
      posicion = (float)(i + 1.5);
      cercano.lon = TPuntoCoord::Codifica(fx);
      cercano.lat = TPuntoCoord::Codifica(fy);
      cercano.altura = a.altura;
      segmento = true;
    }
  }
  if (segmento) mejor = r * r;
  return hay || segmento;
}

bool TRedMapa::GetExtremosCarretera(const TPolilineaCoords& l, const TPuntoCoord& a, const TPuntoCoord& b, int& ia,
                                    int& ib, bool& invertida) {
  ia = ib = -1;
  double ba = 2 * tolerancia2, bb = 2 * tolerancia2;
  const int n = l.Numero_Puntos();
  for (int i = 0; i < n; i++) {
    const TPuntoCoord& v = l.Punto(i);
    const double da = D2(v.Lon(), v.Lat(), a.Lon(), a.Lat()), db = D2(v.Lon(), v.Lat(), b.Lon(), b.Lat());
    if (da < ba) ba = da, ia = i;
    if (db < bb) bb = db, ib = i;
  }
  if ((ia < 0) != (ib < 0)) {
    // The end that is no vertex is located on the line: the segment whose foot is nearest.
    const TPuntoCoord& f = ia < 0 ? a : b;
    const double lim = 2 * tolerancia2;
    int g = -1;
    double mejor = lim;
    for (int i = 0; i + 1 < n; i++) {
      double fx, fy;
      const TPuntoCoord &p = l.Punto(i), &q = l.Punto(i + 1);
      const double s = Punto_Segmento(f.Lon(), f.Lat(), p.Lon(), p.Lat(), q.Lon(), q.Lat(), fx, fy);
      if (s > -0.5 && s * s <= mejor) mejor = s * s, g = i;
    }
    if (g >= 0) {
      if (ia < 0)
        ia = g < ib ? g + 1 : g;
      else
        ib = g < ia ? g + 1 : g;
    }
  }
  if (ia < 0 || ib < 0) return false;
  invertida = ib < ia;
  if (invertida) std::swap(ia, ib);
  return true;
}

// ---- links, speeds and categories

int TRedMapa::Busca_Tramo_entre_Nodos(int a, int b, float) {
  auto Busca = [&](int x, int y) -> int {
    TUnion2* links = nullptr;
    const TNodoMapa2* n = GetNodo(x, &links, nullptr, -1);
    int elegido = -1;
    double valor = 0;
    for (int i = 0; i < n->NumVecinos(); i++) {
      if (n->vecinos_node(i, x) != y) continue;
      const double v = n->vecinos_speed(i, links, nullptr) > 0 ? n->vecinos_dist(i, links) : 0;
      if (elegido < 0 || v < valor) elegido = i, valor = v;
    }
    return elegido < 0 ? -1 : links[n->Enlace(elegido)].IdTramo();
  };
  const int t = Busca(a, b);
  return t >= 0 ? t : Busca(b, a);
}

bool TRedMapa::BuscaVelocidadTramo(int nodo, unsigned tramo, float& velocidad, char& categoria) {
  if (nodo < 0) {
    velocidad = 16.666668f;
    categoria = 0;
    return true;
  }
  const int c = BuscaCeldaNodo(nodo);
  std::shared_ptr<TDataCeldaNodos> d = Acceso_Celda(c);
  for (int i = 0; i < d->num_links; i++)
    if ((unsigned)d->links[i].IdTramo() == tramo) {
      velocidad = (float)(d->links[i].Velocidad() * factor_velocidad);
      categoria = (char)d->links[i].CatRed();
      return true;
    }
  return false;
}

bool TRedMapa::GetNetCategory(int tramo, const TPuntoCoord& p, int& categoria) {
  categoria = -1;
  const int c = BuscaCeldaCoords(p);
  if (c < 0) return false;
  std::shared_ptr<TDataCeldaNodos> d = Acceso_Celda(c);
  bool hay = false;
  for (int i = 0; i < d->num_links; i++)
    if (d->links[i].IdTramo() == tramo) {
      categoria = d->links[i].CatRed();
      hay = true;
    }
  return hay;
}

int TRedMapa::GetIdTMC(int celda, int indice) {
  std::shared_ptr<TDataCeldaNodos> d = Contenido(celda);
  if (!d || indice <= 0 || indice >= d->num_tmc || !d->tmc) return -1;
  return d->tmc[indice];
}

bool TRedMapa::GetIdTMC(const TPuntoCoord& p, int tramo, DString& texto) {
  if (version < 55 || !tmc) return false;
  const int c = BuscaCeldaCoords(p);
  if (c < 0) return false;
  std::shared_ptr<TDataCeldaNodos> d = Acceso_Celda(c);
  for (int i = 0; i < d->num_links; i++) {
    if (d->links[i].IdTramo() != tramo) continue;
    const int k = d->links[i].IdTMC();
    if (k == 0 || k >= d->num_tmc || !d->tmc) return false;
    return tmc->GetString(d->tmc[k], texto);
  }
  return false;
}

// ---- the two ways from a road point

void TRedMapa::GetAlternativasUnion(const TCarretPunt& c, TAlternativasRuta& alternativas) {
  alternativas.Vacia();
  alternativas.posicion = c.punto;
  alternativas.num_salidas = 2;
  if (c.nodo1 < 0 || c.nodo2 < 0) return;
  const TPuntoCoord extremos[2] = {GetNodoCoords(c.nodo1), GetNodoCoords(c.nodo2)};
  const int nodos[2] = {c.nodo1, c.nodo2};
  for (int k = 0; k < 2; k++) {
    TAlternativaRuta* a = new TAlternativaRuta();
    int tramo = c.id_carretera;
    const bool ok = GetPolilineaMapa(tramo, c.posicion, c.punto, extremos[k], a->geometria, 0);
    if (ok) {
      a->geometria.Inserta_Vertice(0, c.punto);
      a->geometria.Crea_Rects();
      a->geometria.Calcula_Longitud();
    }
    char b[64];
    std::snprintf(b, sizeof b, "%d: (%.2f km) ", k + 1, a->geometria.longitud / 1000);
    a->etiqueta = b;
    a->etiqueta += a->geometria.nombre.c_str();
    a->punto_fin = extremos[k];
    a->nodo_fin = nodos[k];
    if (ok)
      alternativas.Anyade(a);
    else
      delete a;
  }
}

void TRedMapa::GetAlternativasNodo(int nodo, TAlternativasRuta& alternativas) {
  alternativas.Vacia();
  if (nodo < 0 || nodo >= num_nodos) return;
  TNodoMapa3 v;
  GetNodo3(nodo, v, -1);
  const TPuntoCoord origen = GetNodoCoords(nodo);
  alternativas.posicion = origen;
  alternativas.nodo = nodo;
  for (int k = 0; k < v.num_vecinos; k++) {
    if (v.nodo->Internacional(k)) continue;
    alternativas.num_salidas++;
    const int otro = v.vecinos_node(k);
    if (otro < 0 || otro >= num_nodos) continue;
    const TUnion2 u = v.links[v.nodo->Enlace(k)];
    const TPuntoCoord fin = GetNodoCoords(otro);
    TAlternativaRuta* a = new TAlternativaRuta();
    int tramo = u.IdTramo();
    const bool ok = GetPolilineaMapa(tramo, -1, origen, fin, a->geometria, 0);
    if (ok) {
      if (a->geometria.Numero_Puntos() == 0 || a->geometria.Punto(0) != origen) a->geometria.Inserta_Vertice(0, origen);
      a->geometria.Crea_Rects();
      a->geometria.Calcula_Longitud();
    }
    a->punto_fin = fin;
    a->nodo_fin = otro;
    a->tramo = u.IdTramo();
    a->velocidad = u.Velocidad();
    char b[64];
    std::snprintf(b, sizeof b, "%d: (%.2f km) ", alternativas.Numero() + 1, a->geometria.longitud / 1000);
    a->etiqueta = b;
    a->etiqueta += a->geometria.nombre.c_str();
    if (const char* t = v.vecinos_signpost(k)) a->signpost = t;
    if (ok)
      alternativas.Anyade(a);
    else
      delete a;
    // GetNodo3 of the neighbours may have moved this node's cell on: read it again.
    GetNodo3(nodo, v, -1);
  }
}

// ---- settled marks

namespace {

// The marks' arrays of the cells a search visited, given back when it ends and taken again by
// the next search of the same thread: a search's first visit to a cell otherwise paid for
// large allocations (which make the allocator sweep its small free blocks) and their release.
template <class T>
class TReservaArrays {
 public:
  std::unique_ptr<T[]> Toma(size_t n) {
    for (size_t k = libres.size(); k-- > 0;) {
      if (libres[k].n != n) continue;
      std::unique_ptr<T[]> a = std::move(libres[k].a);
      libres[k] = std::move(libres.back());
      libres.pop_back();
      bytes -= n * sizeof(T);
      return a;
    }
    return nullptr;
  }
  void Deja(std::unique_ptr<T[]> a, size_t n) {
    if (!a || bytes + n * sizeof(T) > kMaxBytes) return;
    try {
      libres.push_back({n, std::move(a)});
      bytes += n * sizeof(T);
    } catch (const std::bad_alloc&) {
    }
  }

 private:
  static constexpr size_t kMaxBytes = 1 << 20;
  struct TLibre {
    size_t n;
    std::unique_ptr<T[]> a;
  };
  std::vector<TLibre> libres;
  size_t bytes = 0;
};

struct TReservaMarcas {
  TReservaArrays<uint8_t> bits, vecinos;
  TReservaArrays<uint16_t> expansion;
  TReservaArrays<TUsadosCelda::TEspera> espera;
};
thread_local TReservaMarcas reserva_marcas;

// n zeroed elements, null when memory runs out.
template <class T>
std::unique_ptr<T[]> Array_Cero(TReservaArrays<T>& reserva, size_t n) {
  std::unique_ptr<T[]> a = reserva.Toma(n);
  if (!a) return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
  std::memset(static_cast<void*>(a.get()), 0, n * sizeof(T));
  return a;
}

size_t Bytes_Bits(int n) { return (size_t)std::max(n, 0) / 8 + 1; }

}  // namespace

void TRedMapa::Reset_Usados() {
  for (int c = 0; c < NumCeldas(); c++) {
    std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
    if (!u) continue;
    const int n = Numero_Nodos_Celda(c);
    reserva_marcas.bits.Deja(std::move(u->nodos.bits), Bytes_Bits(n));
    reserva_marcas.vecinos.Deja(std::move(u->vecinos), (size_t)n);
    reserva_marcas.expansion.Deja(std::move(u->expansion), (size_t)n);
    reserva_marcas.espera.Deja(std::move(u->espera), (size_t)n);
    u.reset();
  }
}

uint16_t* TRedMapa::Expansion_Nueva(int nodo, int c) {
  std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
  if (!u) u.reset(new (std::nothrow) TUsadosCelda());
  if (!u) return nullptr;
  const int n = Numero_Nodos_Celda(c);
  if (!u->expansion) u->expansion = Array_Cero(reserva_marcas.expansion, (size_t)n);
  if (!u->expansion) return nullptr;
  const int i = nodo - Celda_n1(c);
  return i >= 0 && i < n ? &u->expansion[(size_t)i] : nullptr;
}

TUsadosCelda::TEspera* TRedMapa::Espera_Nueva(int nodo, int c) {
  std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
  if (!u) u.reset(new (std::nothrow) TUsadosCelda());
  if (!u) return nullptr;
  const int n = Numero_Nodos_Celda(c);
  if (!u->espera) {
    u->espera = reserva_marcas.espera.Toma((size_t)n);
    if (!u->espera) u->espera.reset(new (std::nothrow) TUsadosCelda::TEspera[(size_t)n]);
    if (!u->espera) return nullptr;
    // Filled by doubling copies of the first record.
    TUsadosCelda::TEspera* e = u->espera.get();
    if (n > 0) e[0] = TUsadosCelda::TEspera{HUGE_VALF, -1};
    for (size_t k = 1; k < (size_t)n; k *= 2) std::memcpy(e + k, e, std::min(k, (size_t)n - k) * sizeof(*e));
  }
  const int i = nodo - Celda_n1(c);
  return i >= 0 && i < n ? &u->espera[(size_t)i] : nullptr;
}

TUsadosCelda* TRedMapa::Marcas_Nuevas(int c) {
  std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
  if (!u) u.reset(new (std::nothrow) TUsadosCelda());
  if (!u) return nullptr;
  const int n = Numero_Nodos_Celda(c);
  if (!u->nodos.Hay()) u->nodos.bits = Array_Cero(reserva_marcas.bits, Bytes_Bits(n));
  if (!u->vecinos) u->vecinos = Array_Cero(reserva_marcas.vecinos, (size_t)n);
  if (!u->expansion) u->expansion = Array_Cero(reserva_marcas.expansion, (size_t)n);
  Espera_Nueva(Celda_n1(c), c);
  if (!u->nodos.Hay() || !u->vecinos || !u->expansion || !u->espera) return nullptr;
  u->completo = true;
  return u.get();
}

namespace {
bool falta_memoria_usados = false;
}

void TRedMapa::SetNodoUsado(int nodo, int desde, int slot, int celda_nodo, int celda_desde) {
  if (nodo < 0) return;
  if (desde >= 0 && primera) {
    const int c = celda_desde >= 0 ? celda_desde : BuscaCeldaNodo(desde);
    if (c >= 0) {
      std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
      if (!u) u.reset(new TUsadosCelda());
      const int n = Numero_Nodos_Celda(c);
      if (!u->vecinos) u->vecinos = Array_Cero(reserva_marcas.vecinos, (size_t)n);
      if (!u->vecinos) {
        falta_memoria_usados = true;
      } else if (slot >= 0 && slot <= 7) {
        u->vecinos[(size_t)(desde - Celda_n1(c))] |= (uint8_t)(1u << slot);
        return;
      }
    }
  }
  const int c = celda_nodo >= 0 ? celda_nodo : BuscaCeldaNodo(nodo);
  if (c < 0) return;
  std::unique_ptr<TUsadosCelda>& u = celdas[(size_t)c]->usados;
  if (!u) u.reset(new TUsadosCelda());
  if (!u->nodos.Hay()) {
    u->nodos.bits = Array_Cero(reserva_marcas.bits, Bytes_Bits(Numero_Nodos_Celda(c)));
    if (!u->nodos.Hay()) throw TXErrorRouting(2);
  }
  u->nodos.Set(nodo - Celda_n1(c));
}
