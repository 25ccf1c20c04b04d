#pragma once
// Vector entities in geographic coordinates: a polyline (kind 7) and a set of polylines
// (kind 9) that owns its lines and remembers the line and vertex the user selected.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/shapes_dbf.h"

class IDCcoord;
struct TPointIG;
struct TRectIG;
class TAltServer;
class TCjtoPolilineasCoords;
class TFicheroQRB;
class TMonitorProc;
class TProyeccion;
struct gpc_polygon;
typedef int32_t EProyeccion;

// Line kinds of tipo_linea.
enum : uint8_t {
  TIPO_LINEA_POLIGONO = 3,
  TIPO_LINEA_LINEA = 4,
  TIPO_LINEA_5 = 5,
  TIPO_LINEA_ZONA_UTIL = 6,  // the useful-area polygon of a map
  TIPO_LINEA_7 = 7,
  TIPO_LINEA_PUNTO = 9,
  TIPO_LINEA_10 = 10
};

// The routing record of a road entity: the values a road network needs of it.
struct TExtRoutingInfo {
  int32_t id = -1;
  uint16_t numeros[4] = {0, 0, 0, 0};  // street numbers at the two ends of each side; 0 and 65535 none
  double extremos[2] = {-1, -1};       // a value for each end of the road
  uint8_t flags = 0;                   // bit 0 and bit 1: the two routing flags; see kRouting*
  uint8_t byte1 = 0;
  uint8_t byte2 = 0;
  // What the network compiler reads: the source id of the road, the roads into which a turn
  // is forbidden arriving at the first end (A) and at the last (B), the speed (km/h, 0 none)
  // and the network category (7 none).
  int32_t polyid = 0;
  int32_t restrA1 = 0, restrA2 = 0, restrB1 = 0, restrB2 = 0;
  uint8_t speed = 0;
  uint8_t netCategory = 7;
  DString idTMC;  // the road's TMC code text, "+"-separated fields; empty none
  // The areas on the left and on the right (area maps: the area's own id and its parent's)
  // and the postcodes on either side.
  int64_t lareaId = 0, rareaId = 0;
  DString lpostcode, rpostcode;
  static const uint8_t kRoutingNoTrucks = 0x01, kRoutingRamp = 0x02, kRoutingRoundabout = 0x04,
                       kRoutingTunnel = 0x08, kRoutingToll = 0x10, kRoutingSimplificada = 0x40;
  // The street numbers by side and end: numeros holds left A, left B, right A, right B.
  uint16_t& laddrA() { return numeros[0]; }
  uint16_t& laddrB() { return numeros[1]; }
  uint16_t& raddrA() { return numeros[2]; }
  uint16_t& raddrB() { return numeros[3]; }

  bool TieneStreetNums() const {
    for (uint16_t n : numeros)
      if (n != 0 && n != 65535) return true;
    return false;
  }
  // The road seen from its other end.
  void Invierte() {
    std::swap(numeros[0], numeros[1]);
    std::swap(numeros[2], numeros[3]);
    std::swap(extremos[0], extremos[1]);
  }
};

// The label style of an entity.
struct TEstiloEtiqueta {
  DString fuente = "Arial";
  int32_t tam = 0;
  int32_t tam2 = 0;
  uint8_t flags = 0;
};

// ---- route legs (begin)
// How a line draws: colour, width in pixels and, when set (above 0), width in metres.
struct TAttrLines {
  uint32_t color = 0x00FF0000u;
  int32_t ancho_pix = 3;
  float ancho_metros = -1;
  // ---- vector map entities (begin)
  uint32_t color2 = 0xFFFFFFFFu;  // second colour; all ones: none
  int32_t estilo16 = -1;          // 16-bit style value, -1 none
  int32_t estilo8 = -1;           // style byte, -1 none
  int32_t transparencia = -1;     // 0..255, -1 none
  float limite1 = -9999, limite2 = -9999;  // -9999 none
  DString nombre_icono;
  // ---- (end)
};
// ---- (end)

// Flags of the search.
enum : int32_t {
  BUSCA_VERTICES = 0x01,
  BUSCA_SEGMENTOS = 0x02,
  BUSCA_COORD = 0x04,             // write the matched position
  BUSCA_DIST_SOBRE = 0x08,        // also the distance along the line
  BUSCA_SEGMENTOS_SIN_VERTICE = 0x10
};

// One search of Localiza_Punto_Polilinea: what the caller asks and what the search found.
struct TDatosBuscarPunto {
  int32_t reservado0 = 0;
  int32_t reservado1 = -1;
  uint16_t proyeccion = 0;  // 0: geographic coordinates
  int32_t flags = 0;
  float dist_max = -1;  // metres; negative: 10
  float derivado0 = 0;
  float derivado1 = 0;
  // Above 1: the heading that many metres ahead of the match; else the matched segment's.
  float look_ahead = 0;
  uint8_t reservado2 = 0;
  uint8_t reservado3 = 0;
  // Radians, -1 none: a candidate within 30 m heading more than a quarter turn away is skipped.
  float rumbo_pista = -1;
  int32_t primero = -1;
  int32_t ultimo = -1;
  int32_t vertice = -1;   // found vertex, -1 none
  int32_t segmento = -1;  // found segment (its first vertex), -1 none
  TPuntoCoord punto;      // the matched position
  double dist_sobre = 0;  // metres along the line up to the match
  float rumbo = -1;       // heading at the match, -1 none
  // Set to 1 by the caller; cleared when a hint was given and no candidate agreed with it.
  uint8_t pista_aceptada = 1;

  // ---- searches over vector data (begin)
  // Layers a vector map's search looks at: bit k stands for the layer of id k (0..15); 0 or
  // all bits set: every layer.
  uint16_t mascara_capas = 0;
  bool marca = false;  // the caller's flag, handed on to the vector data
  // The entity found: its index in the map's entity list, then a second id (0 for maps
  // whose entities are one list); -1 while nothing is found.
  int32_t id_polilinea[2] = {-1, -1};

  bool Capa_En_Mascara(int id) const {
    if (mascara_capas == 0 || mascara_capas == 0xFFFF) return true;
    return id >= 0 && id < 16 && (mascara_capas & (1u << id)) != 0;
  }
  // ---- (end)

  // The largest distance the search accepts.
  double CalcDistMax() const { return dist_max < 0 ? 10.0 : (double)dist_max; }
};

class TPolilineaCoords : public TElementoGPS {
 public:
  static const int TIPO = 7;

  explicit TPolilineaCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}
  // The whole content (name, flags, vertices); the parent stays.
  TPolilineaCoords& operator=(const TPolilineaCoords& o);

  int Numero_Vertices() const { return puntos.Numero(); }
  int Numero_Puntos() const { return puntos.Numero(); }
  TPuntoCoord& Punto(int i) { return puntos[i]; }
  const TPuntoCoord& Punto(int i) const { return puntos[i]; }
  void Anyade_Punto(const TPuntoCoord& p) { puntos.Anyade(p); }

  // Total length in metres (great circle), kept in longitud.
  double Calcula_Longitud();
  // The great-circle length of one segment. The last ones this thread measured are kept: a
  // route's legs are measured when inserted and again for their arrows.
  static double Largo_Tramo(const TPuntoCoord& a, const TPuntoCoord& b);
  // Cumulative lengths from the first vertex (proyeccion 0: geographic).
  void Calcula_Longitud_Tramos(unsigned short proyeccion);
  // Length from vertex a to vertex b; 0 when either is missing.
  double Longitud_Tramo(int a, int b);
  void Anyade_Puntos_Final(const TPolilineaCoords& o);
  // The other line's points before this line's.
  void Anyade_Puntos_Inicio(const TPolilineaCoords& o);
  void Invertir();
  // The point of the line nearest to p, as the record asks; false when none lies within the
  // record's distance.
  bool Localiza_Punto_Polilinea(const TPuntoCoord& p, TDatosBuscarPunto& b);

  // Drapes every vertex on the terrain; n receives the terrain parts still loading.
  void ApoyaSuelo(TAltServer& alturas, int* n) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int MemoriaUsada() override;

  // ---- route legs (begin)
  // This line keeps the points up to index i (inclusive); otra gets this line's type and
  // attributes, a copy of point i and the points after it up to hasta (-1: the end), which
  // leave this line.
  void Separate_Por(int i, TPolilineaCoords& otra, int hasta);
  // The line's own attributes, made (from the defaults) when missing.
  TAttrLines& Act_AttrLines();
  bool Tiene_AttrLines() const { return hay_attr; }
  // The bounding rectangle of the points, kept in rect.
  void Crea_Rects();
  // Draws the line with attr, or its own attributes when null. modo 25: a roundabout
  // manoeuvre (a ring at the start). modo 24: the ring filled in the attributes' colour, as a
  // map's useful area is filled into the view's stencil. Answers 0 when nothing was drawn
  // (fewer than three points on screen, or the ring outside the view), 2 when the filled
  // ring covers the whole view, 1 otherwise.
  int Pinta(IDCcoord& dc, int modo, int a, int b, const TAttrLines* attr, bool c);
  // Position and heading distancia metres along the line; antes and despues are the points
  // before and after it, which give the heading at the ends. False for an empty line.
  // The point at a proportion (0..1) of the line's length, measured along the line; the side
  // of the road a house number lies on leaves the point on the line. False for an empty line.
  bool Get_Coords_Prop_Geocoding(float proporcion, bool lado, TPuntoCoord& salida);
  bool Extrapola_Posicion(float distancia, TPuntoCoord& posicion, float& rumbo,
                          const TPuntoCoord& antes, const TPuntoCoord& despues);
  // The bearing (radians) at an end: end 1, from the last point walking back to the first
  // point metros away (0 when that is under 0.5 m, or metros is 0); end 0, of the segment that
  // ends at the first point metros away from the first (the first segment for 0). A negative
  // distance is 20 m; 0 for fewer than two points.
  float RumboPunto(int extremo, float metros) const;
  // Appends to otra the stretch between two distances along the line (metres); sin_repetir
  // leaves out each point equal to the last one otra holds.
  void CopiaTramoA(TPolilineaCoords& otra, float desde, float hasta, bool sin_repetir = false) const;
  // The same for the last metros of the line, which leaves its length in longitud (as
  // Calcula_Longitud) and walks it once.
  void CopiaFinalA(TPolilineaCoords& otra, float metros);
  // When otra exists, this line has more than n + 1 points and the rectangles touch (those
  // Crea_Rects keeps, made after the last change to either line's points): drops the last n
  // points, appends otra's, renews the rectangle and answers true.
  bool Anyade_Flecha(const TPolilineaCoords* otra, int n);
  // Drops the empty slots of the point list.
  void Compacta() {
    puntos.Compacta();
    acumuladas.clear();
  }
  // ---- (end)

  Vector<TPuntoCoord> puntos;
  double longitud = 0;  // valid after Calcula_Longitud
  uint8_t tipo_linea = 4;  // 4: line
  // ---- route legs (begin)
  TAttrLines attr;
  bool hay_attr = false;
  TRectCoord rect;  // valid after Crea_Rects
  // ---- (end)

  // ---- polyline sets (begin)
  // What each vertex stands for in the element that made the line (an edited track's point);
  // null: nothing. The vertex operations keep it beside the vertices; a vertex beyond the
  // list refers to nothing.
  const void* Referencia(int v) const;
  void Set_Referencia(int v, const void* r);
  // False when the vertex does not exist.
  bool Mueve_Vertice(int v, const TPuntoCoord& p);
  // At pos (clamped to the ends); answers the new vertex's index.
  int Inserta_Vertice(int pos, const TPuntoCoord& p, const void* ref = nullptr);
  // Vertices desde..hasta (clamped); answers how many went.
  int Elimina_Vertices(int desde, int hasta);
  void Vacia_Vertices();
  std::vector<const void*> referencias;
  // ---- (end)

  // ---- polygons and polyline files (begin)
  // Vertices, plane vertices, references and rectangle; the kind stays.
  void Vacia();
  // Inside the closed ring of the vertices (longitude and latitude in the plane; a ring of
  // fewer than three vertices holds nothing). Points on the border count as inside.
  bool Punto_Interior(const TPuntoCoord& p) const;
  // The vertices of a route become the ring of this polygon (kind 3 unless it already is a
  // polygon kind). The route's points are handed over, as the route lives above this layer.
  bool Importa_Poligono_Ruta(const Vector<TPuntoCoord>& vertices_ruta);
  // Polyline file form, little-endian: int32 vertex count, then per vertex the longitude
  // and the latitude as 64-bit doubles (degrees, internal datum). The kind argument names
  // the point kind of the record holding it; the vertices are always written in degrees.
  bool Guarda_Fitx(TFicheroQRB& f, EProyeccion tipo) const;
  // Reads that form; a count that is negative or larger than the bytes left in the file is
  // refused with a text in err (when given). The rectangle is rebuilt.
  bool Lee_Fitx(TFicheroQRB& f, EProyeccion tipo, DString* err = nullptr);
  // The older polygon form of records up to version 8: not readable, always refused.
  bool Lee_Fitx_Polig(TFicheroQRB& f, EProyeccion tipo, bool b, DString* err = nullptr);
  Vector<vector2D> puntos_planos;  // plane vertices, filled by whoever projects the line
  // The filled ring of Pinta's modo 24.
  int Pinta_Relleno(IDCcoord& dc, const TAttrLines& at);
  // ---- (end)

  // ---- vector map entities (begin)
  // The point counts of the rings of a polygon (outer ring first). Islands marked while
  // reading stand and the last ring takes the points after them; without islands a ring
  // closes where a vertex repeats the ring's first one. Without reset, counts already made
  // only grow their last ring. One ring leaves the counts empty.
  void CalculaPolyCounts(bool reset);
  // The points added from now on make a new inner ring.
  void PolyCounts_NewIsland();
  // The routing record, made when missing.
  TExtRoutingInfo& Act_Routing();
  // Name, layer, one-way code and (when some routing value has a column) the routing
  // record from the bound attribute record, through the layer set's field relation (the
  // layer pointer found in that set). False when no record is bound. Without a layer set the
  // default columns are bound into sin_capas when given, once per table, else on every call.
  bool Lee_Atributos_DBF(TCapasPolilineas* capas, TCamposDBFCapas* sin_capas = nullptr);
  // The same from any record: columna[v] >= 0 where value v has a column (as
  // TCamposDBFCapas::Columnas gives them), texto(record, column) its trimmed text.
  void Pon_Atributos(const int* columna, TCapasPolilineas* capas, DString (*texto)(const void* registro, int columna),
                     const void* registro);
  TDatosShapeDBF datos_dbf;             // the entity's attribute record; unbound: none
  int32_t capa_id = 0;                  // layer id in the set's layers
  TCapaPolilineas* capa = nullptr;      // not owned
  int32_t id_entidad = 0;               // id in the file the entity came from
  uint8_t tipo_aux = 0;                 // kind of the points' auxiliary value (0 none)
  uint8_t byte1 = 0;                    // two bytes the formats carry for the entity
  uint8_t byte2 = 0;
  uint8_t nivel_red = 255;  // the network level the entity belongs to
  uint8_t sentido = 0;      // one-way code in the low two bits (1 along, 2 or 3 against)
  std::vector<int32_t> anillos;         // point counts of the rings; empty: one ring
  std::unique_ptr<TExtRoutingInfo> ruta;
  std::unique_ptr<TEstiloEtiqueta> etiqueta;
  // ---- (end)

  // ---- editing on the map (begin)
  // Vertex indice repeats another vertex of the line (a ring that touches itself); otro gets
  // that vertex. The closing vertex of a ring does not count as a repeat of the first.
  bool Complex_Punto_Doble(int indice, int& otro) const;
  // The segment (a, b = a + 1) nearest p within dist_max metres (0 or below: any distance);
  // cercano, when given, gets the nearest position on it. False with fewer than 2 vertices.
  bool Localiza_Segmento_Polilinea(const TPuntoCoord& p, int& a, int& b, double dist_max, unsigned short proyeccion,
                                   TPuntoCoord* cercano) const;
  // ---- (end)

  // ---- polyline set operations (begin)
  // The outer ring only: the islands go.
  void Elimina_Islas();
  // The rings as clipper contours in the plane of longitude and latitude (degrees); the
  // projection handle is kept for the callers' sake. Importa replaces the vertices by the
  // contours (outer rings first, islands after) and answers false when nothing is left.
  void Exporta_GPC(gpc_polygon& poligono, unsigned short proyeccion) const;
  bool Importa_GPC(const gpc_polygon& poligono, unsigned short proyeccion);
  // The ring (first, count) of each ring of the line; one ring for a line or a polygon
  // without islands.
  std::vector<std::pair<int, int>> Anillos() const;
  // ---- (end)

  // ---- simplification (begin)
  // Douglas-Peucker in the plane of the projection (tolerance in its units), ring by ring; the
  // vertices and the plane vertices stay in step (the plane vertices are made when their count
  // differs). True when the entity is rejected: a point that does not project, or a polygon
  // whose outer ring keeps fewer than 4 points or encloses less than area.
  bool Reduccion_Douglas_Peucker(const TProyeccion& proyeccion, double tolerancia, double area);
  // ---- (end)

 private:
  friend class TCjtoPolilineasCoords;
  // The cumulative lengths, computed when missing or stale.
  const std::vector<double>& Acumuladas();
  std::vector<double> acumuladas;
};

// ---- layers as elements (begin)
// A layer (kind 18) or a layer set (kind 31) of a polyline set's tree seen as an element: the
// target of the layer commands and of the data tree's rows. The set makes them and keeps them
// while the layer lives.
class TElementoCapaPolilineas : public TElementoGPS {
 public:
  static const int TIPO = 18;
  TElementoCapaPolilineas(TCjtoPolilineasCoords* cjto, TCapaPolilineas* capa);
  // Fields 1101 (the layer id, read-only) and 1102 (its name).
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override { return campo == CAMPOCAPA_nombre; }
  void Obten_Campos_Props(TCampos& campos) override;
  TCjtoPolilineasCoords* cjto;  // not owned
  TCapaPolilineas* capa;        // not owned
};
class TElementoCapasPolilineas : public TElementoGPS {
 public:
  static const int TIPO = 31;
  TElementoCapasPolilineas(TCjtoPolilineasCoords* cjto, TCapasPolilineas* capas);
  TCjtoPolilineasCoords* cjto;  // not owned
  TCapasPolilineas* capas;      // not owned
};
// ---- (end)

// ---- divide and conquer (begin)
// A joint of a network being built, for Calcula_Extremos_Frontera: degrees, and the mark it
// sets on a joint lying on a vertex of the set.
struct TExtremoDivisible {
  double lon = 0, lat = 0;
  uint8_t frontera = 0;
};
// What Divide_y_Venceras hands each run: the box size, the layer filter (-1 every layer), the
// short-segment limit (metres) and the joints of a network being built.
struct TFuncDivisibleParams {
  int entidades = 3000;
  int capa = -1;
  double tramo_corto = 100;
  std::vector<TExtremoDivisible>* extremos = nullptr;
  int cambios = 0;    // what the runs changed, summed
  int marcados = 0;   // the joints Calcula_Extremos_Frontera marked
  // Set by the runner for each box: whether every entity with a point at p is in the box, so
  // that a run may change what meets there. Null: every point.
  std::function<bool(const TPuntoCoord& p)> propio;
  bool Propio(const TPuntoCoord& p) const { return !propio || propio(p); }
};
// One run over the entities of a box (their indexes; an entity a run takes away leaves its
// slot empty); answers how many changes it made.
typedef int (*TFuncDivisible)(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                              TFuncDivisibleParams& params);
// ---- (end)

class TCjtoPolilineasCoords : public TElementoGPS {
 public:
  static const int TIPO = 9;

  explicit TCjtoPolilineasCoords(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {}

  // Adopts the line (allocated with new) at the end; answers its index.
  int Anyade_Linea(TPolilineaCoords& l);
  // The line's index, -1 when the set does not hold it.
  int Busca_Linea(const TPolilineaCoords* l) const;
  // Takes the line at the index out of the set and deletes it.
  void Elimina_Linea(int i) { lineas.Elimina(i); }

  int Numero() const override { return lineas.Numero(); }
  TElementoGPS* ElemN(int n) override { return lineas.Existe(n) ? &lineas[n] : nullptr; }
  bool TieneHijos() const override { return lineas.Numero() > 0; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;

  VectorP<TPolilineaCoords> lineas{0, 10, true};
  int32_t linea_select = -1;
  int32_t vertice_select = -1;

  // ---- polyline sets (begin)
  // The selected vertex range of the current line runs from vertice_select to
  // vertice_select_fin (never below it); -1 or equal: one vertex.
  int32_t vertice_select_fin = -1;
  TRectCoord extremos;  // of every line, by Crea_Rects

  int Primer_Vertice_Select() const { return vertice_select; }
  int Ultimo_Vertice_Select() const;
  // The range between two vertices of a line, in either order (hasta -1: one vertex).
  void Selecciona_Vertices(int linea, int desde, int hasta = -1);
  void DeseleccionaPunto() { vertice_select = vertice_select_fin = -1; }
  // Deletes line i; the selection of a later line follows it, of that line goes.
  void Elimina(int i);
  void Crea_Rects(TMonitorProc* monitor);
  // Edits of a line's vertices; each one that changed something ends in TeModifique, which
  // reaches the owner (the track editor converts the line back at once).
  bool Mueve_Vertice(int linea, int v, const TPuntoCoord& p);
  int Inserta_Vertice(int linea, int pos, const TPuntoCoord& p);
  // The selected range of the current line; false with nothing selected.
  bool Elimina_Vertices_Select();
  bool Elimina_Vertices(int linea, int desde, int hasta);
  // ---- (end)

  // ---- vector map layers (begin)
  // Adopts the entity (allocated with new); answers its index.
  int Anyade(TPolilineaCoords* l) { return Anyade_Linea(*l); }
  // Polygons first (in the order of their layers, mode 2), then the rest; the order within
  // each layer stays. Mode 3: by the latitude of each entity's first point.
  void Reordena_Poligonos(int modo);
  TCapasPolilineasMain capas{this};  // main layers
  TCapasPolilineas subcapas;         // sub-layers of the main layers
  // The attribute table of the entities (their records bind to it); null: none. Readers
  // that find it bind each entity to the row of its record number and read its attributes.
  std::unique_ptr<TShapesDBFParser> tabla_dbf;
  // Called with each entity a reader finishes; 0 drops the entity.
  int (*manejador_entidad)(void* usuario, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad) = nullptr;
  void* usuario_entidad = nullptr;
  // A dropped entity leaves its slot empty: every entity kept has the index it would have
  // had with none dropped.
  bool huecos_rechazadas = false;
  // Asked (with usuario_entidad) before a reader builds the entities of its record number
  // registro (counted from 0 in the file's order); false passes over the record unread. Only
  // readers of files of numbered records ask.
  bool (*filtro_registro)(void* usuario, uint32_t registro) = nullptr;
  // The record whose entities the reader is handing over.
  uint32_t registro_actual = 0;
  // Hands the entity a reader has just put at index i to manejador_entidad (when set), and
  // drops it when refused; false when dropped.
  bool Entrega_Entidad(int i);
  // The index of the entity being handed over: with huecos_rechazadas, the one it has with
  // none dropped.
  int indice_entregada = -1;
  // Dropped entities after the last slot in use (with huecos_rechazadas): the list keeps no
  // empty slots at its end, so they are counted here until an entity is kept.
  int huecos_finales = 0;
  // Called with each turn restriction a reader finds; false refuses it.
  bool (*manejador_restriccion)(void* usuario, TCjtoPolilineasCoords& cjto, int a, int b, int c) = nullptr;
  void* usuario_restriccion = nullptr;
  DString pack_simbolos;  // symbol pack of the entities' icons, empty none
  // ---- (end)

  // ---- polyline set operations (begin)
  // A new entity of kind tipo in the active layer at the end; with en_punto it starts at p
  // (the height as its altitude, and a height line's value). It becomes the selected one at
  // vertex 0. Answers its index.
  int Nueva_Linea(const TPuntoCoord& p, bool en_punto, IDCcoord* vista, float altura, int tipo);
  // Entity e keeps vertices 0..v; a new entity (appended) takes v to the end. Answers its
  // index, -1 when v is not an inner vertex.
  int Parte_Linea(int e, int v);
  // Polygon e split along the chord from vertex v to w of its outer ring: the new polygon
  // (appended) is v..w, e keeps the rest with the chord and its islands. -1 when w - v < 2 or
  // either vertex is not on the outer ring.
  int Parte_Poligono(int e, int v, int w);
  // The other line whose start or end meets the end at vertex v of line e (v its first or
  // last vertex). With solo_buscar its index only; otherwise the two join into one line
  // (the other goes) and the joined line's index is answered. -1 when v is not an end or no
  // line meets it.
  int Une_Lineas(int e, int v, bool solo_buscar, bool flag, int otra);
  // Merges the entities at the indexes into the first: polygons by modo (0 union, 1 the
  // first minus each other, 2 intersection), lines end to end; the others go. False when
  // the entities are not all polygons or all lines.
  bool Unifica_Poligonos(const int* indices, int n, int modo);
  // The selected entity to the end (drawn last) or the start of the drawing order.
  bool Enviar_Select_Delante();
  bool Enviar_Select_Atras();
  // Reverses the selected entity.
  bool Invertir_Select();
  // The edit indexes cleared; the view (when given) is not touched.
  void DeseleccionaLinea(IDCcoord* vista);
  // Selects vertex v of entity e (the previous selection goes).
  void Set_Modo_Edit_Polilinea(int e, int v, IDCcoord* vista);
  // The entities of the sub-layers of the layer move into it; the sub-layers go.
  int Fusiona_Subcapas(TCapaPolilineas& capa);
  // Names the entities of capa_entidades from the named point entities of capa_etiquetas
  // (-1: every layer) that lie inside a polygon or within tolerancia metres of a line or a
  // point; with saltar_nombradas an entity that has a name keeps it. Answers how many were
  // named.
  int Vincular_Etiqutas_Entidades(int capa_etiquetas, int capa_entidades, bool saltar_nombradas, double tolerancia);
  // The entities of otro are copied to the end of this set.
  void Append(const TCjtoPolilineasCoords& otro);
  bool Puede_Nuevos_Poligonos() const { return true; }
  bool Puede_Nuevas_Lineas() const { return true; }
  bool Puede_Nuevos_Puntos() const { return true; }
  // The element standing for a layer or a layer set of this set's tree, made on first use.
  TElementoCapaPolilineas& Elemento_Capa(TCapaPolilineas& capa);
  TElementoCapasPolilineas& Elemento_Capas(TCapasPolilineas& capas);
  // The elements of a layer about to go (and of its sub-layers) are deleted.
  void Olvida_Elementos_Capa(TCapaPolilineas& capa);
  std::vector<std::unique_ptr<TElementoGPS>> elementos_capa;
  // ---- (end)

  // ---- divide and conquer (begin)
  // Runs funcion over the entities of the layer filter split into boxes of at most
  // params.entidades, halving the larger side at the median; the halves are then run
  // together, up to the whole set, so that what meets across a box edge is handled too.
  // The emptied slots close at the end. Answers the changes made.
  int Divide_y_Venceras(TFuncDivisible funcion, TFuncDivisibleParams& params, TMonitorProc& monitor,
                        const DString& titulo);
  // Lines that meet end to end at a joint of exactly two line ends, with the same layer,
  // name, kind, one-way code, network level and routing values, become one line (a one-way
  // line only joins head to tail).
  static int Fusiona_Lineas_Seguidas(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                                     TFuncDivisibleParams& params);
  // Roundabouts (the routing bit, or a layer of routing kind 3) go: the lines that end on
  // one are carried on to its centre, where they then meet.
  static int Elimina_Rotondas(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                              TFuncDivisibleParams& params);
  // Lines shorter than params.tramo_corto go, shortest first: a loop (its ends meet) or a
  // line with a free end is deleted; a line joined at both ends shrinks to its midpoint, to
  // which the lines at its ends are moved, unless an end lies on an inner vertex of another
  // line (which cannot move): then it stays.
  static int Elimina_Tramos_Cortos(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                                   TFuncDivisibleParams& params);
  // Polygons of one layer whose rectangles touch become one (their union).
  static int Unifica_Poligonos(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                               TFuncDivisibleParams& params);
  // Marks every joint of params.extremos lying on a vertex of the entities (within 2e-5
  // degrees, the precision of a joint) as a border joint, counted in params.marcados; the
  // set does not change (answers 0).
  static int Calcula_Extremos_Frontera(TCjtoPolilineasCoords& cjto, const std::vector<int>& entidades,
                                       TFuncDivisibleParams& params);
  // The same marks over every line of the set at once, for n joints that need no copy:
  // extremo(i, lon, lat) gives joint i's place and whether it is marked already, marca(i)
  // marks it. The set's vertices (few) go into the grid, each joint looks up its cell and
  // the eight around it. Answers how many it marked.
  int Marca_Extremos_Frontera(size_t n, const std::function<bool(size_t, double&, double&)>& extremo,
                              const std::function<void(size_t)>& marca) const;
  // Cuts linea into runs of segments: a segment whose ends and middle lie on the set's lines
  // (within half a metre) is on them. The runs on them go to en, the others to fuera (a line
  // wholly on or off goes whole); the pieces keep the line's attributes. proyeccion 0 only
  // (geographic).
  void Recorta_Por_Polilineas_Nuevas(const TPolilineaCoords& linea, TCjtoPolilineasCoords& fuera,
                                     TCjtoPolilineasCoords& en, unsigned short proyeccion) const;
  // ---- (end)

  // ---- editing on the map (begin)
  // Where an inserted point goes: between these two vertices of the current line; the
  // second -1: before the first vertex. Both -1: after the selected vertex.
  int32_t segmento_insercion[2] = {-1, -1};
  TPolilineaCoords* Linea_Actual() { return lineas.Existe(linea_select) ? &lineas[linea_select] : nullptr; }
  // The current line grows at its selected end (the start when vertex 0 of a longer line is
  // selected, else the end) by p, or by vertex vertice of line linea when both are given.
  // The new vertex becomes the selected one. False without a current line, or for a point
  // entity that already has its point.
  bool Click_Crecer_Linea(const TPuntoCoord& p, int linea, int vertice, IDCcoord* vista, bool marcar);
  // Inserts p into line linea (the current one) in the insertion segment, or after the
  // selected vertex; the new vertex becomes the selected one. False when there is no place.
  bool Click_Crecer_Linea_Insert(const TPuntoCoord& p, int linea, IDCcoord* vista, bool marcar);
  // The selected vertex (or the whole selected range, by the same offset) goes to the
  // ground under pixel; with iman, onto vertex vertice of line linea when that is another
  // vertex. True when something moved.
  bool Click_Mover_Linea(const TPointIG& pixel, int linea, int vertice, IDCcoord& vista, bool iman);
  void DeseleccionaPunto(IDCcoord*) { DeseleccionaPunto(); }
  // Deletes the line (the selection follows, as Elimina does); false when not in the set.
  bool EliminaP(TPolilineaCoords* linea);
  // A freehand stroke (pixel x, pixel y, height) into the current line: an empty line takes
  // it whole; a stroke that starts and ends near vertices of the line replaces the vertices
  // between them; any other stroke is added at the nearer end. False when nothing changed.
  bool Incluye_Polilinea_Dragada(const VectorP<vector3D>& puntos, IDCcoord& vista, const TPointIG& pixel, int modo);
  // Two lines of the set may be joined (a vertex of one snapped onto the other): the same
  // line, or two lines of one kind that are not point entities.
  bool Lineas_Interseccionables(int a, int b) const;
  // The nearest vertex within tolerancia pixels (Manhattan), else a line passing that near
  // (vertice -1); false when none.
  bool Localiza_Vertice_Pixel(IDCcoord& vista, const TPointIG& p, int tolerancia, int& linea, int& vertice);
  // The selected range runs from the selected vertex to vertice of line linea; false when
  // linea is not the current line or the vertex does not exist.
  bool Set_Modo_Edit_Polilinea_Shift(int linea, int vertice, IDCcoord* vista);
  // The vertices of the current line drawn inside the pixel rectangle (half-open) become the
  // selected range, from the first to the last of them; false when none lies inside.
  bool Set_Modo_Edit_Polilinea_Rect(const TRectIG& rect, IDCcoord& vista);
  // The current line with its vertices (style 1), the selected ones marked.
  void Pinta__Sels(IDCcoord& dc, int estilo);
  // The rubber band from the selected vertex to the pointer (or the magnet's vertex); a
  // grabbed vertex pulls both of its neighbours' segments.
  void Pinta_Nivel_Over(IDCcoord& dc, const TPointIG& p, bool control, int64_t iman_linea, int iman_vertice,
                        bool agarrado);
  // ---- (end)
};
