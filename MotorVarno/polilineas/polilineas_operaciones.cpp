// Structural edits of a polyline set: new entities, cutting, joining lines end to end,
// polygon boolean operations through the clipper, islands, drawing order, direction, layers
// and labels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "gpc/gpc.h"

namespace {

// Line ends closer than this (metres) meet.
const double kExtremosUnidos = 0.5;

// Equal points meet without a distance being computed. Otherwise the limit is strict: ends 0.4 m
// apart meet, ends exactly 0.5 m apart do not.
bool Se_Tocan(const TPuntoCoord& a, const TPuntoCoord& b) {
  return a == b || Distancia(a, b, DIST_CIRCULO_MAXIMO) < kExtremosUnidos;
}

// The types left over count as open lines. Une_Lineas and Unifica_Poligonos join end to end just
// the entities that pass this test.
bool Es_Linea(const TPolilineaCoords& l) {
  return l.tipo_linea != TIPO_LINEA_POLIGONO && l.tipo_linea != TIPO_LINEA_PUNTO &&
         l.tipo_linea != TIPO_LINEA_ZONA_UTIL;
}

// Resets the fields after the release, so the struct is an empty polygon again and keeps no
// pointer to freed contours.
void Libera(gpc_polygon& p) {
  gpc_free_polygon(&p);
  p.num_contours = 0;
  p.hole = nullptr;
  p.contour = nullptr;
}

// The points of l in reverse order, without its first (the joint).
void Anyade_Final(TPolilineaCoords& a, const TPolilineaCoords& b, bool invertida) {
  const int n = b.Numero_Puntos();
  // With 4 points in b, the direct order adds 1, 2, 3 and the inverted one 2, 1, 0. The point left
  // out is the end of b that touches a, so the joint is not doubled.
  for (int k = 1; k < n; k++) a.Anyade_Punto(b.Punto(invertida ? n - 1 - k : k));
}

void Anyade_Inicio(TPolilineaCoords& a, const TPolilineaCoords& b, bool invertida) {
  // b ends where a starts (or starts there when invertida): its other points go before.
  const int n = b.Numero_Puntos();
  // Insertion at position 0 pushes earlier ones back, hence the walk from the joint outwards. With
  // 4 points, the direct case inserts 2, 1, 0 and a then begins 0, 1, 2; the inverted case inserts
  // 1, 2, 3 and a begins 3, 2, 1.
  for (int k = n - 2; k >= 0; k--) a.Inserta_Vertice(0, b.Punto(invertida ? n - 1 - k : k));
}

}  // namespace

// ---------------------------------------------------------------- one entity

std::vector<std::pair<int, int>> TPolilineaCoords::Anillos() const {
  // Gives pairs of first vertex and number of vertices, worked out from the counts in anillos. An
  // entity without counts is one ring, and an empty one gives no pairs.
  std::vector<std::pair<int, int>> r;
  const int n = puntos.Numero();
  int ini = 0;
  for (int32_t a : anillos) {
    // Counts of zero or less are skipped, and a count that runs past the end is cut to the
    // vertices that exist.
    if (a <= 0 || ini >= n) continue;
    r.emplace_back(ini, std::min(a, n - ini));
    ini += a;
  }
  // Vertices beyond the counts go to the last ring: 10 points with counts 4 and 3 give (0, 4) and
  // (4, 6).
  if (ini < n) {
    if (r.empty())
      r.emplace_back(ini, n - ini);
    else
      r.back().second += n - ini;
  }
  return r;
}

void TPolilineaCoords::Elimina_Islas() {
  auto r = Anillos();
  // The first ring starts at vertex 0, so its size is also the index of the first island vertex:
  // with counts 5 and 4, vertices 5 to 8 go.
  if (r.size() > 1) Elimina_Vertices(r[0].second, puntos.Numero() - 1);
  anillos.clear();
  Crea_Rects();
  TeModifique();
}

// The destination is overwritten without being released, so it must not own contours on entry. The
// caller frees the result, as Unifica_Poligonos does with Libera.
void TPolilineaCoords::Exporta_GPC(gpc_polygon& poligono, unsigned short) const {
  poligono.num_contours = 0;
  poligono.hole = nullptr;
  poligono.contour = nullptr;
  for (auto& a : Anillos()) {
    int n = a.second;
    // A closing vertex that repeats the first is not a vertex of the clipper's ring.
    if (n > 1 && puntos[a.first] == puntos[a.first + n - 1]) n--;
    // Fewer than three distinct positions in the list enclose nothing, so a closed ring of 3
    // stored vertices is left out too.
    if (n < 3) continue;
    gpc_vertex_list c;
    c.num_vertices = n;
    c.vertex = (gpc_vertex*)std::malloc(sizeof(gpc_vertex) * (size_t)n);
    if (!c.vertex) continue;
    for (int k = 0; k < n; k++) {
      c.vertex[k].x = puntos[a.first + k].Lon();
      c.vertex[k].y = puntos[a.first + k].Lat();
    }
    // The hole flag follows the contours added so far: the first one accepted is the outer ring
    // and later ones are holes. The clipper copies the vertices, so the temporary array can be
    // freed right after.
    gpc_add_contour(&poligono, &c, poligono.num_contours > 0 ? 1 : 0);
    std::free(c.vertex);
  }
}

// Replaces the vertices and ring counts with the clipper's contours, x being longitude and y
// latitude as in Exporta_GPC. The result is false when fewer than 3 points remain, but the old
// vertices are gone by then.
bool TPolilineaCoords::Importa_GPC(const gpc_polygon& poligono, unsigned short) {
  Vacia_Vertices();
  anillos.clear();
  // Outer rings first, then the islands.
  for (int pasada = 0; pasada < 2; pasada++) {
    for (int c = 0; c < poligono.num_contours; c++) {
      // Without a hole array the contours count as outer rings.
      const bool hueco = poligono.hole && poligono.hole[c];
      if (hueco != (pasada == 1)) continue;
      const gpc_vertex_list& v = poligono.contour[c];
      if (v.num_vertices < 3) continue;
      for (int k = 0; k < v.num_vertices; k++) {
        TPuntoCoord p;
        p = TPuntoGrados(v.vertex[k].x, v.vertex[k].y);
        puntos.Anyade(p);
      }
      anillos.push_back(v.num_vertices);
    }
  }
  // A single ring is stored without counts, which Anillos reads as one range over the whole list.
  if (anillos.size() <= 1) anillos.clear();
  Crea_Rects();
  return puntos.Numero() >= 3;
}

// ---------------------------------------------------------------- the set

void TCjtoPolilineasCoords::DeseleccionaLinea(IDCcoord*) {
  // -1 means no selection, here for the line and for both ends of the insertion segment.
  linea_select = -1;
  DeseleccionaPunto();
  segmento_insercion[0] = segmento_insercion[1] = -1;
}

void TCjtoPolilineasCoords::Set_Modo_Edit_Polilinea(int e, int v, IDCcoord* vista) {
  // Clearing has to come first; done afterwards it would wipe the selection just made.
  DeseleccionaLinea(vista);
  Selecciona_Vertices(e, v);
}

int TCjtoPolilineasCoords::Nueva_Linea(const TPuntoCoord& p, bool en_punto, IDCcoord* vista, float altura, int tipo) {
  DeseleccionaLinea(vista);
  TPolilineaCoords* l = new TPolilineaCoords(this);
  l->tipo_linea = (uint8_t)tipo;
  l->capa_id = capas.GetNumCapaActiva(true, true);
  // The layer is looked up with the id as returned, before a negative id is turned into 0.
  l->capa = capas.Busca(l->capa_id);
  if (l->capa_id < 0) l->capa_id = 0;
  if (en_punto) {
    TPuntoCoord q = p;
    // An altitude of -9990 or lower means none was given, and the point keeps the one it came
    // with.
    if (altura > -9990) q.altura = altura;
    l->Anyade_Punto(q);
  }
  if (tipo == 0) l->Act_AttrLines().limite1 = altura;
  l->Crea_Rects();
  const int i = Anyade_Linea(*l);
  Selecciona_Vertices(i, 0);
  TeModifique();
  return i;
}

// Both halves keep vertex v, so they still meet there: with 5 points and v = 2, the old line keeps
// 0, 1, 2 and the new one gets 2, 3, 4. Returns the index of the new line, or -1 with nothing
// changed.
int TCjtoPolilineasCoords::Parte_Linea(int e, int v) {
  if (!lineas.Existe(e)) return -1;
  TPolilineaCoords& l = lineas[e];
  // An end vertex is refused, since one of the halves would be a single point.
  if (v < 1 || v >= l.Numero_Puntos() - 1) return -1;
  TPolilineaCoords* nueva = new TPolilineaCoords(this);
  *nueva = l;
  nueva->Elimina_Vertices(0, v - 1);
  l.Elimina_Vertices(v + 1, l.Numero_Puntos() - 1);
  l.Crea_Rects();
  nueva->Crea_Rects();
  const int i = Anyade_Linea(*nueva);
  TeModifique();
  return i;
}

// Cuts along the chord from v to w, and both parts keep the two vertices. In a ring of 6 with v =
// 1 and w = 4, the new polygon gets 1, 2, 3, 4 and the old one keeps 0, 1, 4, 5.
int TCjtoPolilineasCoords::Parte_Poligono(int e, int v, int w) {
  if (!lineas.Existe(e)) return -1;
  TPolilineaCoords& l = lineas[e];
  if (v > w) std::swap(v, w);
  // The chord runs across the outer ring; the islands stay with the rest of the polygon.
  const auto anillos_l = l.Anillos();
  const int exterior = anillos_l.empty() ? l.Numero_Puntos() : anillos_l[0].second;
  // Neighbouring vertices are refused because no vertex lies between them, and a w beyond the
  // outer ring because it would belong to an island.
  if (v < 0 || w - v < 2 || w >= exterior) return -1;
  TPolilineaCoords* nueva = new TPolilineaCoords(this);
  *nueva = l;
  nueva->anillos.clear();
  // The tail goes before the head: removing the head first would shift the vertices and w would
  // point elsewhere. This cut also takes the islands out of the new polygon, whose counts were
  // cleared above.
  nueva->Elimina_Vertices(w + 1, nueva->Numero_Puntos() - 1);
  nueva->Elimina_Vertices(0, v - 1);
  l.Elimina_Vertices(v + 1, w - 1);
  // The outer count drops by the vertices removed, 2 in the example of v = 1 and w = 4. Otherwise
  // Anillos would place the start of the islands too far on.
  if (!l.anillos.empty()) l.anillos[0] -= w - v - 1;
  l.Crea_Rects();
  nueva->Crea_Rects();
  const int i = Anyade_Linea(*nueva);
  TeModifique();
  return i;
}

// Joins line e, at its end v, with another line of the same type that touches it there. With
// solo_buscar nothing changes and the index of the other line is returned; otherwise it is the
// index of the joined line. -1 means no join was possible.
int TCjtoPolilineasCoords::Une_Lineas(int e, int v, bool solo_buscar, bool, int otra) {
  if (!lineas.Existe(e)) return -1;
  TPolilineaCoords& a = lineas[e];
  const int n = a.Numero_Puntos();
  if (!Es_Linea(a) || n < 1 || (v != 0 && v != n - 1)) return -1;
  const TPuntoCoord extremo = a.Punto(v);
  int b = -1;
  bool b_inicio = false;
  // The first line that touches wins, in index order and not by distance. A non-negative otra
  // limits the search to that one line.
  for (int i = 0; i < lineas.Numero() && b < 0; i++) {
    if (i == e || !lineas.Existe(i) || (otra >= 0 && i != otra)) continue;
    TPolilineaCoords& c = lineas[i];
    if (c.tipo_linea != a.tipo_linea || c.Numero_Puntos() < 1) continue;
    if (Se_Tocan(c.Punto(0), extremo)) {
      b = i;
      b_inicio = true;
    } else if (Se_Tocan(c.Punto(c.Numero_Puntos() - 1), extremo)) {
      b = i;
    }
  }
  if (b < 0 || solo_buscar) return b;
  const TPolilineaCoords& c = lineas[b];
  // Appending needs the other line to start at the joint and prepending needs it to end there, so
  // the inversion flag is opposite in the two calls.
  if (v == n - 1 || n == 1)
    Anyade_Final(a, c, !b_inicio);
  else
    Anyade_Inicio(a, c, b_inicio);
  a.Crea_Rects();
  a.TeModifique();
  // Comes after the points are copied, because c refers to the line being removed.
  Elimina(b);
  TeModifique();
  // Allows for the index that went: with e = 5, removing b = 2 gives 4, while removing b = 7
  // leaves 5.
  return b < e ? e - 1 : e;
}

// The entity of the first index receives the result and the others are removed. The list must be
// made up wholly of polygons or wholly of open lines; a bad index or a mixture returns false
// before anything changes.
bool TCjtoPolilineasCoords::Unifica_Poligonos(const int* indices, int n, int modo) {
  if (!indices || n < 2) return false;
  std::vector<TPolilineaCoords*> ents;
  int poligonos = 0, lineas_n = 0;
  for (int k = 0; k < n; k++) {
    if (!lineas.Existe(indices[k])) return false;
    TPolilineaCoords* l = &lineas[indices[k]];
    // A repeated index counts once: 3, 3, 5 is a list of two entities, and 3, 3 alone is refused
    // below. Pointers are kept because the indexes shift during the removals.
    if (std::find(ents.begin(), ents.end(), l) != ents.end()) continue;
    ents.push_back(l);
    if (l->tipo_linea == TIPO_LINEA_POLIGONO) poligonos++;
    else if (Es_Linea(*l)) lineas_n++;
  }
  if (ents.size() < 2 || (poligonos != (int)ents.size() && lineas_n != (int)ents.size())) return false;
  TPolilineaCoords& primera = *ents[0];
  if (poligonos > 0) {
    const gpc_op op = modo == 1 ? GPC_DIFF : modo == 2 ? GPC_INT : GPC_UNION;
    gpc_polygon acum, otro, res;
    primera.Exporta_GPC(acum, 0);
    // The operation is applied from left to right, so with modo 1 and three polygons the result is
    // (first - second) - third.
    for (size_t k = 1; k < ents.size(); k++) {
      ents[k]->Exporta_GPC(otro, 0);
      res.num_contours = 0;
      res.hole = nullptr;
      res.contour = nullptr;
      gpc_polygon_clip(op, &acum, &otro, &res);
      Libera(acum);
      Libera(otro);
      // The struct copy hands the contours of res over to acum. That is why acum is freed before
      // it and res is not freed after it.
      acum = res;
    }
    primera.Importa_GPC(acum, 0);
    Libera(acum);
  } else {
    for (size_t k = 1; k < ents.size(); k++) {
      TPolilineaCoords& b = *ents[k];
      const int nb = b.Numero_Puntos();
      if (nb == 0) continue;
      if (primera.Numero_Puntos() == 0) {
        primera.puntos = b.puntos;
        continue;
      }
      // Read again in each round, since the previous joint may have moved either end.
      const TPuntoCoord ini = primera.Punto(0), fin = primera.Punto(primera.Numero_Puntos() - 1);
      // Touching the start of primera puts b in front, touching the end puts it behind. b is
      // inverted when the ends that meet are both starts or both ends.
      if (Se_Tocan(b.Punto(nb - 1), ini))
        Anyade_Inicio(primera, b, false);
      else if (Se_Tocan(b.Punto(0), ini))
        Anyade_Inicio(primera, b, true);
      else if (Se_Tocan(b.Punto(0), fin))
        Anyade_Final(primera, b, false);
      else if (Se_Tocan(b.Punto(nb - 1), fin))
        Anyade_Final(primera, b, true);
      else
        for (int p = 0; p < nb; p++) primera.Anyade_Punto(b.Punto(p));  // no joint: one more leg
    }
    primera.Crea_Rects();
  }
  primera.TeModifique();
  // Held as a pointer because the removals below change the indexes; its index is searched for
  // again once they are done.
  TPolilineaCoords* sel = Linea_Actual();
  for (size_t k = 1; k < ents.size(); k++) {
    const int i = Busca_Linea(ents[k]);
    if (i >= 0) Elimina(i);
  }
  linea_select = sel ? Busca_Linea(sel) : -1;
  if (linea_select < 0) DeseleccionaPunto();
  lineas.Compacta();
  TeModifique();
  return true;
}

// The position in the list is the drawing order, so the end of the list is the front.
bool TCjtoPolilineasCoords::Enviar_Select_Delante() {
  if (!lineas.Existe(linea_select)) return false;
  TPolilineaCoords& l = lineas[linea_select];
  // Taken out without being deleted, so the reference stays valid for adding the same object
  // again.
  lineas.EliminaP_sinDelete(&l);
  linea_select = lineas.Anyade(l);
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Enviar_Select_Atras() {
  if (!lineas.Existe(linea_select)) return false;
  TPolilineaCoords& l = lineas[linea_select];
  lineas.EliminaP_sinDelete(&l);
  linea_select = lineas.Anyade(l, 0);
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Invertir_Select() {
  TPolilineaCoords* l = Linea_Actual();
  if (!l) return false;
  l->Invertir();
  l->TeModifique();
  TeModifique();
  return true;
}

// Moves the lines of the sublayers, at whatever depth, into capa and then drops the sublayers.
// Returns the number of lines moved.
int TCjtoPolilineasCoords::Fusiona_Subcapas(TCapaPolilineas& capa) {
  if (!capa.subcapas) return 0;
  std::vector<int> ids;
  // A stack of pending groups takes the place of recursion; ids gathers the layer ids found on the
  // way.
  std::vector<TCapasPolilineas*> pila{capa.subcapas.get()};
  while (!pila.empty()) {
    TCapasPolilineas* c = pila.back();
    pila.pop_back();
    for (int i = 0; i < c->Numero(); i++) {
      if (!c->Existe(i)) continue;
      ids.push_back((*c)[i].id);
      if ((*c)[i].subcapas) pila.push_back((*c)[i].subcapas.get());
    }
  }
  int n = 0;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    TPolilineaCoords& l = lineas[i];
    if (std::find(ids.begin(), ids.end(), l.capa_id) == ids.end()) continue;
    // The id and the pointer change together, and before the reset below destroys the layer the
    // old pointer refers to.
    l.capa_id = capa.id;
    l.capa = &capa;
    n++;
  }
  capa.subcapas.reset();
  TeModifique();
  return n;
}

// Gives entities the name of a label, which is a named point inside the polygon or within the
// tolerance of its line. A negative layer number admits any layer. Returns how many entities were
// named.
int TCjtoPolilineasCoords::Vincular_Etiqutas_Entidades(int capa_etiquetas, int capa_entidades, bool saltar_nombradas,
                                                     double tolerancia) {
  int n = 0;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    TPolilineaCoords& e = lineas[i];
    if (capa_entidades >= 0 && e.capa_id != capa_entidades) continue;
    if (saltar_nombradas && e.nombre.strlen() > 0) continue;
    for (int j = 0; j < lineas.Numero(); j++) {
      if (j == i || !lineas.Existe(j)) continue;
      TPolilineaCoords& et = lineas[j];
      if (et.tipo_linea != TIPO_LINEA_PUNTO || et.Numero_Puntos() < 1 || et.nombre.strlen() == 0) continue;
      if (capa_etiquetas >= 0 && et.capa_id != capa_etiquetas) continue;
      // With no layer filter on either side, points would take names from one another, so they are
      // not treated as entities to be named.
      if (e.tipo_linea == TIPO_LINEA_PUNTO && capa_etiquetas < 0 && capa_entidades < 0) continue;
      const TPuntoCoord& p = et.Punto(0);
      bool vale = e.tipo_linea == TIPO_LINEA_POLIGONO && e.Punto_Interior(p);
      if (!vale) {
        TDatosBuscarPunto b;
        b.flags = BUSCA_VERTICES | BUSCA_SEGMENTOS;
        // The floor keeps a search distance above zero even when the tolerance is zero or
        // negative.
        b.dist_max = (float)std::max(tolerancia, 0.001);
        vale = e.Localiza_Punto_Polilinea(p, b);
      }
      if (!vale) continue;
      e.nombre = et.nombre;
      e.TeModifique();
      n++;
      // The first label that fits, in index order, settles this entity. The same label can still
      // name others.
      break;
    }
  }
  if (n > 0) TeModifique();
  return n;
}

void TCjtoPolilineasCoords::Append(const TCjtoPolilineasCoords& otro) {
  for (int i = 0; i < otro.lineas.Numero(); i++) {
    if (!otro.lineas.Existe(i)) continue;
    TPolilineaCoords* l = new TPolilineaCoords(this);
    *l = otro.lineas[i];
    // The copied pointer refers to a layer of the other set, so the layer is looked up by id among
    // the ones here.
    l->capa = capas.Busca(l->capa_id);
    Anyade_Linea(*l);
  }
  TeModifique();
}

// ---------------------------------------------------------------- layers as elements

TElementoCapaPolilineas::TElementoCapaPolilineas(TCjtoPolilineasCoords* cjto, TCapaPolilineas* capa)
    : TElementoGPS(TIPO, cjto), cjto(cjto), capa(capa) {
  if (capa) nombre = capa->nombre.c_str();
}

// Answers just the id and the name and returns false for other fields. The name is returned as
// text directly, while the id goes through the number formatting.
bool TElementoCapaPolilineas::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (!capa || (campo != CAMPOCAPA_id && campo != CAMPOCAPA_nombre)) return false;
  v.numero = campo == CAMPOCAPA_id ? capa->id : 0;
  if (campo == CAMPOCAPA_nombre) {
    v.texto = capa->nombre;
    return true;
  }
  Prepara_String_Campo(campo, v, p);
  return true;
}

// The id cannot be changed. The name is kept twice, in the layer and in this element, so both are
// written.
bool TElementoCapaPolilineas::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString&) {
  if (!capa || campo != CAMPOCAPA_nombre) return false;
  capa->nombre = v.texto;
  nombre = v.texto.c_str();
  if (cjto) cjto->TeModifique();
  return true;
}

void TElementoCapaPolilineas::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOCAPA_id);
  campos.Anyade(CAMPOCAPA_nombre);
}

TElementoCapasPolilineas::TElementoCapasPolilineas(TCjtoPolilineasCoords* cjto, TCapasPolilineas* capas)
    : TElementoGPS(TIPO, cjto), cjto(cjto), capas(capas) {}

// Returns the element already made for this layer, recognised by its address, or creates it. The
// list holds pointers, so references given out survive its growth.
TElementoCapaPolilineas& TCjtoPolilineasCoords::Elemento_Capa(TCapaPolilineas& capa) {
  for (auto& e : elementos_capa)
    if (e->Tipo() == TElementoCapaPolilineas::TIPO && static_cast<TElementoCapaPolilineas*>(e.get())->capa == &capa)
      return *static_cast<TElementoCapaPolilineas*>(e.get());
  elementos_capa.emplace_back(new TElementoCapaPolilineas(this, &capa));
  return *static_cast<TElementoCapaPolilineas*>(elementos_capa.back().get());
}

// Layers and groups of layers share one list, so the type has to be checked before the cast.
TElementoCapasPolilineas& TCjtoPolilineasCoords::Elemento_Capas(TCapasPolilineas& capas) {
  for (auto& e : elementos_capa)
    if (e->Tipo() == TElementoCapasPolilineas::TIPO && static_cast<TElementoCapasPolilineas*>(e.get())->capas == &capas)
      return *static_cast<TElementoCapasPolilineas*>(e.get());
  elementos_capa.emplace_back(new TElementoCapasPolilineas(this, &capas));
  return *static_cast<TElementoCapasPolilineas*>(elementos_capa.back().get());
}

// Works by comparing addresses and walks the sublayers first, so it has to run while the layer and
// its sublayers still exist.
void TCjtoPolilineasCoords::Olvida_Elementos_Capa(TCapaPolilineas& capa) {
  if (capa.subcapas) {
    TCapasPolilineas& s = *capa.subcapas;
    for (int i = 0; i < s.Numero(); i++)
      if (s.Existe(i)) Olvida_Elementos_Capa(s[i]);
  }
  elementos_capa.erase(std::remove_if(elementos_capa.begin(), elementos_capa.end(),
                                      [&](const std::unique_ptr<TElementoGPS>& e) {
                                        if (e->Tipo() == TElementoCapaPolilineas::TIPO)
                                          return static_cast<TElementoCapaPolilineas*>(e.get())->capa == &capa;
                                        // An element that is not a layer is taken as a group, the
                                        // other kind the list holds. Groups are registered from
                                        // references, so a layer without sublayers, with its null
                                        // pointer here, matches none.
                                        return static_cast<TElementoCapasPolilineas*>(e.get())->capas ==
                                               capa.subcapas.get();
                                      }),
                       elementos_capa.end());
}
