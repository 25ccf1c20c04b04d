// Polylines of a compiled map as entities: the polyline under a point (picking, snapping),
// a road's pieces gathered over the cells it crosses, the piece between two places and the
// network category under a point. Routing names roads by their 24-bit polyline id.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace {

// The vertices strictly between the places of a line nearest a and b (the places found by
// projection on its segments, in a local plane around its first vertex); invertida when b
// comes first along the line.
struct TPlanoLinea {
  // lon0 and lat0 stay in the integer units of TPuntoCoord, held as doubles. k shrinks differences
  // of longitude by the cosine of the origin's latitude so that both axes have the same scale; at
  // 60 degrees north it is 0.5.
  double lon0 = 0, lat0 = 0, k = 1;
  explicit TPlanoLinea(const TPuntoCoord& origen)
      : lon0(origen.lon), lat0(origen.lat), k(std::cos(origen.Lat() * M_PI / 180)) {}
  // Subtracts in double, so points far apart cannot overflow the integer coordinates. The result
  // is in coordinate units and not metres, which is enough to compare distances and take ratios.
  void A_Plano(const TPuntoCoord& p, double& x, double& y) const {
    x = ((double)p.lon - lon0) * k;
    y = (double)p.lat - lat0;
  }
};

// Gives a place on the line as a vertex index plus the fraction of the segment after it: 2.25 is a
// quarter of the way from vertex 2 to vertex 3. A line of one point has no segments and gives 0.
double Posicion_En_Linea(const TPlanoLinea& pl, const TPolilineaCoords& l, const TPuntoCoord& p) {
  const int n = l.Numero_Puntos();
  double mejor = 0, d2 = -1, px, py;
  pl.A_Plano(p, px, py);
  for (int i = 0; i + 1 < n; i++) {
    double ax, ay, bx, by;
    pl.A_Plano(l.Punto(i), ax, ay);
    pl.A_Plano(l.Punto(i + 1), bx, by);
    const double dx = bx - ax, dy = by - ay, L = dx * dx + dy * dy;
    // Two equal vertices in a row give L = 0; t is then 0, which avoids the division and measures
    // to the vertex itself.
    double t = L > 0 ? ((px - ax) * dx + (py - ay) * dy) / L : 0;
    // Without the clamp the projection could fall on the segment's extension, outside the line.
    t = std::max(0.0, std::min(1.0, t));
    const double fx = ax + t * dx - px, fy = ay + t * dy - py, d = fx * fx + fy * fy;
    // A negative d2 means that nothing has been measured yet. The comparison is strict, so the
    // earlier place wins a tie.
    if (d2 < 0 || d < d2) d2 = d, mejor = i + t;
  }
  return mejor;
}

// Turns the two places into a range of vertex indices. Places 3.4 and 1.2 are swapped, invertida
// is set and the range is 2 to 3. Two places on one segment, such as 1.2 and 1.6, give 2 to 1, an
// empty range that still returns true. A place exactly on a vertex takes that vertex into the
// range.
bool Rango_Entre_Lugares(const TPolilineaCoords& l, const TPuntoCoord& a, const TPuntoCoord& b, int& primero,
                         int& ultimo, bool& invertida) {
  // Punto(0) is the origin of the plane, so the line needs at least one point.
  if (l.Numero_Puntos() < 1 || !a.Rellenado() || !b.Rellenado()) return false;
  TPlanoLinea pl(l.Punto(0));
  double pa = Posicion_En_Linea(pl, l, a), pb = Posicion_En_Linea(pl, l, b);
  invertida = pa > pb;
  if (invertida) std::swap(pa, pb);
  primero = (int)std::ceil(pa);
  ultimo = (int)std::floor(pb);
  return true;
}

// Celda_Cache asks for a level by its position in the map, while a level's own method only has its
// pointer. Gives -1 when the level is not one of this map's.
int Posicion_Nivel(TMapaVectorialFast& m, const TLevelVectorialFast* nivel) {
  for (int i = 0; i < m.GetNiveles(); i++)
    if (m.Nivel(i) == nivel) return i;
  return -1;
}

// Joins the pieces of one road into the first: each time the piece whose end lies nearest
// an end of the chain goes on there (turned round when needed); an end repeated within a
// metre is kept once.
void Une_Piezas(std::vector<std::unique_ptr<TPolilineaCoords>>& piezas) {
  if (piezas.empty()) return;
  // The chain grows inside the first piece, so the result keeps that piece's direction, name,
  // layer and flags.
  TPolilineaCoords& cadena = *piezas[0];
  std::vector<bool> usada(piezas.size(), false);
  usada[0] = true;
  // Each turn joins one piece, so size - 1 turns are enough. There is no limit to the gap: a
  // distant piece is still joined, by a straight stretch.
  for (size_t vuelta = 1; vuelta < piezas.size(); vuelta++) {
    if (cadena.Numero_Puntos() == 0) break;
    double mejor = 1e300;
    // 0 can stand for "none found" because piece 0 is the chain itself and is never a candidate.
    size_t elegida = 0;
    int caso = 0;  // bit 0: at the start of the chain; bit 1: the piece turned round
    for (size_t i = 1; i < piezas.size(); i++) {
      const TPolilineaCoords& p = *piezas[i];
      if (usada[i] || p.Numero_Puntos() == 0) continue;
      const TPuntoCoord& ini = cadena.Punto(0);
      const TPuntoCoord& fin = cadena.Punto(cadena.Numero_Puntos() - 1);
      const TPuntoCoord& pi = p.Punto(0);
      const TPuntoCoord& pf = p.Punto(p.Numero_Puntos() - 1);
      // The order of the four distances is the code kept in caso: 0 appends the piece, 1 puts it
      // before the chain, 2 appends it turned round and 3 puts it before turned round. They are
      // measured again each turn, as the ends of the chain move.
      const double d[4] = {Distancia(fin, pi, DIST_CIRCULO_MAXIMO), Distancia(ini, pf, DIST_CIRCULO_MAXIMO),
                           Distancia(fin, pf, DIST_CIRCULO_MAXIMO), Distancia(ini, pi, DIST_CIRCULO_MAXIMO)};
      for (int c = 0; c < 4; c++)
        if (d[c] < mejor) mejor = d[c], elegida = i, caso = c;
    }
    if (elegida == 0) break;
    usada[elegida] = true;
    TPolilineaCoords& p = *piezas[elegida];
    if (caso >= 2) p.Invertir();
    const bool al_inicio = (caso & 1) != 0;
    // When the ends meet, one of the two equal points is left out: a chain of 5 points and a piece
    // of 4 give 8.
    const bool repetido = mejor < 1;
    if (!al_inicio) {
      for (int i = repetido ? 1 : 0; i < p.Numero_Puntos(); i++) cadena.Anyade_Punto(p.Punto(i));
    } else {
      // To put a piece in front, a new list is built with the piece first, and only the points are
      // then taken over, so the chain keeps its other data.
      TPolilineaCoords nueva(nullptr);
      for (int i = 0; i < p.Numero_Puntos(); i++) nueva.Anyade_Punto(p.Punto(i));
      for (int i = repetido ? 1 : 0; i < cadena.Numero_Puntos(); i++) nueva.Anyade_Punto(cadena.Punto(i));
      cadena.puntos = nueva.puntos;
    }
  }
  // Pieces that could not join (no points) are dropped with the others.
  piezas.resize(1);
}

}  // namespace

// Gives the index of the first polyline with this id at or after desde, or -1. The bits above the
// 24th are ignored. A road can have several polylines in a cell; callers go on from the last index
// plus one.
int TCeldaMapaVectFast::Busca_Polyline(int id, int desde) {
  id &= 0xffffff;
  if (id == ID_POLI_NINGUNO) return -1;
  for (int k = std::max(0, desde); k < dib.NumPolilineas(); k++)
    if (dib.Poli(k).GetId() == id) return k;
  return -1;
}

// Converts polyline k of a cell to geographic coordinates with its name, layer, type and flags. A
// bad index or point range returns false before salida is touched. Points that cannot be converted
// are skipped, so a true result may come with fewer points than the cell holds, or none.
bool TLevelVectorialFast::PolilineaFast_to_PolilineaCoord(TCeldaMapaVectFast* celda, int k, TPolilineaCoords& salida) {
  if (!celda || k < 0 || k >= celda->dib.NumPolilineas()) return false;
  const TDibVect& d = celda->dib;
  const TPolilineaFast& p = d.Poli(k);
  const int n = p.GetNumPunts();
  // The polyline's points must lie inside the cell's point array, or GetPoint would be asked for
  // points past its end.
  if (p.punto_inicial < 0 || p.punto_inicial + n > d.num_punts) return false;
  salida.puntos.Vacia(true);
  for (int i = 0; i < n; i++) {
    vector2D v;
    d.GetPoint(p.punto_inicial + i, v);
    TPuntoCoord c;
    if (!mapa->proyeccion.Proyeccion_a_Coords(v, c, mapa->datum)) continue;
    c.altura = 0;
    salida.Anyade_Punto(c);
  }
  const char* nombre = d.NombrePolilinea(k);
  DString t(nombre ? nombre : "");
  t.SetCodepage(mapa->codepage, 0);
  salida.nombre = t.c_str();
  salida.capa_id = p.GetIdCapa();
  // The number of points is tested before the type: a single point becomes a point object even if
  // the cell calls it a line.
  if (n == 1) salida.tipo_linea = TIPO_LINEA_PUNTO;
  else if (p.GetTipo() == TPolilineaFast::POLIGONO) salida.tipo_linea = TIPO_LINEA_POLIGONO;
  else if (p.GetTipo() == TPolilineaFast::PUNTO) salida.tipo_linea = TIPO_LINEA_PUNTO;
  else salida.tipo_linea = TIPO_LINEA_LINEA;
  // The one-way byte: bit 0 one way along the points.
  salida.byte1 = (uint8_t)((salida.byte1 & ~1u) | (p.GetSentidoUnico() ? 1u : 0u));
  TExtRoutingInfo& r = salida.Act_Routing();
  // Only the tunnel bit is replaced; the other routing flags stay as they were.
  r.flags = (uint8_t)((r.flags & ~0x08u) | (p.GetTunel() ? 0x08u : 0u));
  return true;
}

// Gathers a road by walking from cell to cell along the continuity flags of its pieces. The walk
// starts at a's cell, or with modo 2 at every cell of the rectangle between a and b. Outside modo
// 2 the starting cell must exist and hold the road. A non-null primero only makes the search give
// up at a cell without the road while none has been found. After the first checks salida is
// emptied, so a failure can leave it without points.
bool TLevelVectorialFast::Extract_PolylineId(const TPuntoCoord& a, const TPuntoCoord& b, int id,
                                             TPolilineaCoords& salida, const TPuntoCoord* primero, int modo) {
  id &= 0xffffff;
  int ca, fa;
  if (!Lee() || !Obten_Celda_Coord(a, ca, fa)) return false;
  salida.puntos.Vacia(true);
  const int pos = Posicion_Nivel(*mapa, this);
  if (pos < 0) return false;

  std::vector<std::pair<int, int>> pendientes;  // (row, column)
  bool requerida = modo != 2;
  if (modo == 2) {
    int cb, fb;
    // If b lies outside the grid nothing is queued, and the method ends with no pieces and returns
    // false.
    if (Obten_Celda_Coord(b, cb, fb)) {
      // A rectangle wider than the level cannot be: the grid bounds it.
      for (int f = std::min(fa, fb); f <= std::max(fa, fb); f++)
        for (int c = std::min(ca, cb); c <= std::max(ca, cb); c++) pendientes.emplace_back(f, c);
    }
  } else {
    pendientes.emplace_back(fa, ca);
  }
  // Visited cells by row and column; a set, as a road meets few cells of a large grid.
  std::unordered_set<int64_t> visitadas;
  // The key has the row in the upper 32 bits and the column in the lower: row 2, column 5 is 2 *
  // 4294967296 + 5 = 8589934597.
  auto visitada = [&](int f, int c) { return visitadas.count((int64_t)f << 32 | (uint32_t)c) > 0; };
  std::vector<std::unique_ptr<TPolilineaCoords>> piezas;
  bool encontrada = false;
  while (!pendientes.empty()) {
    const int f = pendientes.back().first, c = pendientes.back().second;
    pendientes.pop_back();
    // A cell queued twice before its turn is searched once.
    if (visitada(f, c)) continue;
    visitadas.insert((int64_t)f << 32 | (uint32_t)c);
    // The demand applies to the first cell taken only; it is cleared at once, so later cells may
    // lack the road without failing the search.
    const bool exigida = requerida;
    requerida = false;
    TBlockerCelda blocker;
    TCeldaMapaVectFast* celda = mapa->Celda_Cache(pos, f, c, blocker);
    if (!celda) {
      if (exigida) return false;
      continue;
    }
    int continuidades = 0, halladas = 0;
    // A road that leaves the cell and comes back has several polylines here; each becomes a piece
    // of its own.
    for (int k = celda->Busca_Polyline(id, 0); k >= 0; k = celda->Busca_Polyline(id, k + 1)) {
      std::unique_ptr<TPolilineaCoords> l(new TPolilineaCoords(nullptr));
      if (!PolilineaFast_to_PolilineaCoord(celda, k, *l)) continue;
      piezas.push_back(std::move(l));
      // The flags of all the pieces are put together, so the walk follows the road out of each
      // side that one of them reaches.
      continuidades |= celda->dib.GetContinuidadesPolilinea(k);
      halladas++;
    }
    if (halladas == 0) {
      if (exigida || (primero && !encontrada)) return false;
      continue;
    }
    encontrada = true;
    // Flags 5 (4 + 1) in row 3, column 7 lead to row 3, column 8 and row 2, column 7.
    const int vecinas[4][3] = {{8, 0, -1}, {4, 0, 1}, {1, -1, 0}, {2, 1, 0}};  // flag, row step, column step
    for (auto& v : vecinas) {
      if (!(continuidades & v[0])) continue;
      const int nf = f + v[1], nc = c + v[2];
      if (nf < 0 || nc < 0 || nf >= celdas_y || nc >= celdas_x) continue;
      if (!visitada(nf, nc)) pendientes.emplace_back(nf, nc);
    }
  }
  if (piezas.empty()) return false;
  if (piezas.size() > 1) Une_Piezas(piezas);
  salida = *piezas[0];
  // The rectangles and the length must be worked out again, as joining changed the points.
  salida.Crea_Rects();
  salida.Calcula_Longitud();
  return true;
}

// Packs what it finds into two integers: polyline 5 of level 2 gives 5 * 256 + 2 = 1282, and row
// 3, column 7 gives 3 * 65536 + 7 = 196615. Busca_Objetos_en unpacks them. When nothing is found
// both stay at -1.
bool TMapaVectorialFast::Localiza_Polilinea(const TPuntoCoord& punto, TDatosBuscarPunto& datos, double tolerancia,
                                            double mpix) {
  datos.id_polilinea[0] = datos.id_polilinea[1] = -1;
  if (!punto.Rellenado() || !CacheCeldasMPVF) return false;
  vector2D v;
  if (!proyeccion.Coords_a_Proyeccion(punto, v, datum)) return false;
  int n = -1;
  for (int i = 0; i < GetNiveles(); i++) {
    TLevelVectorialFast* l = Nivel(i);
    if (!l || !l->Lee()) continue;
    n = i;
    // Stops at the first readable level whose scale exceeds mpix or is practically zero; otherwise
    // the last readable level is used. With scales 2, 8 and 30 and mpix 5 it takes the second.
    if (l->escala < 0.00001 || l->escala > mpix) break;
  }
  if (n < 0) return false;
  TLevelVectorialFast& nivel = *Nivel(n);
  int columna, fila;
  if (!nivel.Obten_Celda_Coord(punto, columna, fila)) return false;
  // Only what is already read: picking never waits for the disk.
  TBlockerCelda blocker;
  TCeldaMapaVectFast* celda = CacheCeldasMPVF->Busca(&nivel, fila, columna, blocker);
  if (!celda) return false;
  int k = -1;
  float posicion = 0;
  if (!celda->dib.Localiza_Polilinea(v, k, posicion, (float)tolerancia, (float)mpix, datos.reservado2 != 0, false, 0,
                                     nullptr, datos.reservado3 != 0))
    return false;
  datos.id_polilinea[0] = (k << 8) | (n & 0xff);
  datos.id_polilinea[1] = (fila << 16) | (columna & 0xffff);
  // The fraction is cut off: position 4.7 gives vertex 4, the start of the segment.
  datos.vertice = (int)posicion;
  return true;
}

// Offers the picked polyline as a converted copy, and falls back on the base class when no
// polyline is found or its cell cannot be had.
bool TMapaVectorialFast::Busca_Objetos_en(const TPuntoCoord& p, float radio, VectorP<TElementoGPS>& encontrados) {
  TDatosBuscarPunto d;
  d.reservado2 = 0;
  d.reservado3 = 1;  // points of interest too
  float factor = Config.ToleranciaClick;
  // The negated test also catches a NaN setting. With a window scale of 1 the factor is 15, so a
  // radio of 2 searches within 30.
  if (!(factor > 0)) factor = 5 * Config.windows.UIWindowsScale.Get() + 10;
  if (!Localiza_Polilinea(p, d, factor * radio, radio)) return TElementoGPS::Busca_Objetos_en(p, radio, encontrados);
  // The shift is done unsigned so that a large index does not come out negative.
  const int n = d.id_polilinea[0] & 0xff, k = (int)((uint32_t)d.id_polilinea[0] >> 8);
  const int fila = (int)((uint32_t)d.id_polilinea[1] >> 16), columna = d.id_polilinea[1] & 0xffff;
  TLevelVectorialFast* nivel = Nivel(n);
  TBlockerCelda blocker;
  TCeldaMapaVectFast* celda = nivel ? Celda_Cache(n, fila, columna, blocker) : nullptr;
  std::unique_ptr<TPolilineaCoords> l(new TPolilineaCoords(this));
  if (!celda || !nivel->PolilineaFast_to_PolilineaCoord(celda, k, *l))
    return TElementoGPS::Busca_Objetos_en(p, radio, encontrados);
  l->flags |= FLAG_ELEM_SOLO_LECTURA;
  // The conversion fills only the layer's id; the pointer to the layer has to be looked up here.
  l->capa = capas.Busca(l->capa_id);
  // Until here a failure frees the object; from now on this method no longer owns it.
  TPolilineaCoords* nuevo = l.release();
  Pon_Picado(nuevo);
  encontrados.Anyade(*nuevo);
  return true;
}

// Finds the line at the point on level 0 and asks the first road network for the category of its
// id. Without that network the answer is false.
bool TMapaVectorialFast::GetNetCategory(const TPuntoCoord& punto, int& categoria) {
  TLevelVectorialFast* nivel = Nivel(0);
  int columna, fila;
  if (!nivel || !nivel->Lee() || !nivel->Obten_Celda_Coord(punto, columna, fila)) return false;
  TBlockerCelda blocker;
  TCeldaMapaVectFast* celda = Celda_Cache(0, fila, columna, blocker);
  vector2D v, cercano;
  if (!celda || !proyeccion.Coords_a_Proyeccion(punto, v, datum)) return false;
  int k = -1;
  float posicion = 0;
  if (!celda->dib.Localiza_Polilinea(v, k, posicion, 0.1f, 1, false, true, 0, &cercano, false)) return false;
  TRedMapa* red = redes_mpvf ? redes_mpvf->redes[0] : nullptr;
  return red && red->GetNetCategory(celda->dib.Poli(k).GetId(), punto, categoria);
}

// ---- the road network's view of the map's lines

bool TRedMapaMPVF::GetPolilineaMapaId(int carretera, int nivel, float, const TPuntoCoord& a, const TPuntoCoord& b,
                                      TPolilineaCoords& salida, int modo) {
  TLevelVectorialFast* l = mapa ? mapa->Nivel(nivel) : nullptr;
  if (!l) return false;
  const int id = carretera & 0xffffff;
  // Modes 1 and 2 give the road as gathered, without cutting it at a and b.
  if (modo == 1 || modo == 2) return l->Extract_PolylineId(a, b, id, salida, nullptr, modo);
  TPolilineaCoords via(nullptr);
  if (!l->Extract_PolylineId(a, b, id, via, nullptr, 0)) return false;
  // Copies the whole road for its name, layer and flags, then empties the vertices to fill in only
  // those between the places.
  salida = via;
  salida.Vacia_Vertices();
  int primero, ultimo;
  bool invertida;
  if (!Rango_Entre_Lugares(via, a, b, primero, ultimo, invertida)) return false;
  for (int i = primero; i <= ultimo && i < via.Numero_Puntos(); i++) salida.Anyade_Punto(via.Punto(i));
  // The output must run from a to b, whichever way the map stores the road.
  if (invertida) salida.Invertir();
  // a and b become the ends unless a vertex is already within a metre. Places 1.2 and 3.4 give a,
  // vertex 2, vertex 3, b. As a is added to an empty line, the last point read for b exists.
  if (salida.Numero_Puntos() == 0 || Distancia(a, salida.Punto(0), DIST_CIRCULO_MAXIMO) > 1)
    salida.Inserta_Vertice(0, a);
  if (Distancia(b, salida.Punto(salida.Numero_Puntos() - 1), DIST_CIRCULO_MAXIMO) > 1) salida.Anyade_Punto(b);
  salida.Crea_Rects();
  salida.Calcula_Longitud();
  return true;
}

bool TRedMapaMPVF::GetPolilineaMapa(int& carretera, float f, const TPuntoCoord& a, const TPuntoCoord& b,
                                    TPolilineaCoords& salida, int modo) {
  if (!mapa) return false;
  // An id with one of its top four bits set is looked for on level 1: 0x10000005 is road 5 of
  // level 1, and 5 is road 5 of level 0.
  if (carretera != ID_POLI_NINGUNO) return GetPolilineaMapaId(carretera, (uint32_t)carretera > 0x0FFFFFFFu ? 1 : 0, f,
                                                              a, b, salida, modo);
  TLevelVectorialFast* nivel = mapa->Nivel(0);
  int columna, fila;
  vector2D v;
  if (!nivel || !nivel->Lee() || !mapa->proyeccion.Coords_a_Proyeccion(a, v, mapa->datum) ||
      !nivel->Obten_Celda_Coord(a, columna, fila))
    return false;
  TBlockerCelda blocker;
  TCeldaMapaVectFast* celda = mapa->Celda_Cache(0, fila, columna, blocker);
  if (!celda) return false;
  int k = -1;
  float posicion = 0;
  if (!celda->dib.Localiza_Polilinea(v, k, posicion, -1, -1, false, true, 0, nullptr, false)) return false;
  // The id found is handed back through carretera, so the caller can name the road in later calls.
  carretera = celda->dib.Poli(k).GetId();
  return GetPolilineaMapaId(carretera, 0, f, a, b, salida, modo);
}

bool TRedMapaMPVF::LocalizaPuntoPolilinea(int& carretera, const TPuntoCoord& a, const TPuntoCoord& b,
                                          const TPuntoCoord& p, double& mejor, float& posicion,
                                          TPuntoCoord& cercano) {
  if (!mapa) return false;
  // The piece of the road between the two places, and the point against it.
  TPolilineaCoords pieza(nullptr);
  // An unnamed road is looked for at a, and its id is left in carretera. The distance is then
  // taken to the cut piece, not to the whole road.
  if (!GetPolilineaMapa(carretera, 0, a, b, pieza, 0)) return false;
  return DistanciaPolyGr(pieza, 0, pieza.Numero_Puntos() - 1, p, mejor, cercano, posicion);
}
