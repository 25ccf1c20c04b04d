#pragma once
// The road networks a vector map carries. A map owns one TRedesMapa, a pair of networks: the
// detailed one and, optionally, a simplified one of main roads. A compiled network
// (TRedMapa) is a table of cells, each a contiguous range of node ids whose node records,
// link table and extras are read from the map file on demand into one process-wide cell cache
// and dropped again when it is full. Networks of other kinds (the editable map's network in
// memory, tests' networks) derive from TRedMapa and answer the same snapping and position
// questions their own way.
//
// Node records (32-bit words): header bits 0..13 x, 14..27 y (the node's quantised position
// in its cell; in 22-bit cells the high 14 bits, the extra bytes holding the low 8), 28..30
// neighbour count k, 31 compact. Compact: k words, bits 0..17 neighbour id minus own id
// (signed), 18..29 link index, 30 passable. Full: k pairs, the neighbour id, then bits 0..11
// link index, 12 passable, 13 international, 16..31 turn mask (bits 16+2m and 17+2m: the turn
// between slot m and this slot, both set allowed, both clear forbidden).
// Link record (8 bytes): word 0 bits 0..4 speed class (5 km/h), 5..7 road category, 8..31
// segment id; word 1 bits 0..15 length mantissa, 16..17 exponent, 18 level-up, 19 toll,
// 20..21 junction code, 22..23 network category, 24..31 TMC index in the cell (0 none).
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/ficheros/nodo_stats.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/routing/red_mapa_tmc.h"

class IDCcoord;
class TFicheroQRB;
class TFicheroThreaded;
class TMonitorProc;
class TRectCoord;
struct TPointIG;
class TPolilineaCoords;
class TDataCeldaNodos;
class TRedMapa;
class TRedMapaRedes;
class TRutaRouting;
class TDadesCamiCurt;
class TAlternativasRuta;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "node buffers are stored as they lie in memory");

// A failed cell read (tipo 1) or memory exhausted (any other value).
class TXErrorRouting {
 public:
  explicit TXErrorRouting(int tipo) : tipo(tipo) {}
  int tipo;
};

// A point on a road of a network: the segment, the position along its geometry (a vertex
// index, or a segment's second vertex index + 0.5), the point and the two end nodes; -1 none.
struct TCarretPunt {
  int32_t id_carretera = -1;  // segment id
  float posicion = -1;
  TPuntoCoord punto;
  int32_t nodo1 = -1, nodo2 = -1;
  int32_t id_posicion = -1;  // the position's own id, for networks that number them
  double distancia = -1;     // from the point asked, in the network's unit; -1 unset
  bool Rellenada() const { return id_carretera >= 0; }
};
typedef TCarretPunt TPosCarretera;

// The link shared by the two nodes of a segment that lie in one cell.
struct TUnion2 {
  uint32_t w0 = 0, w1 = 0;
  int Velocidad() const { return (int)(w0 & 31); }
  void SetVelocidad(int v) { w0 = (w0 & ~31u) | ((uint32_t)v & 31); }
  int Categoria() const { return (int)((w0 >> 5) & 7); }
  int IdTramo() const { return (int)(w0 >> 8); }
  float Distancia() const { return (float)((w1 & 0xFFFF) << ((w1 >> 16) & 3)); }
  // Lengths too long for the field keep the largest length it holds (65535 << 3 m).
  void SetDistance(double metros);
  bool LevelUp() const { return (w1 >> 18) & 1; }
  bool Peaje() const { return (w1 >> 19) & 1; }
  int Pj() const { return (int)((w1 >> 20) & 3); }
  int CatRed() const { return (int)((w1 >> 22) & 3); }
  int IdTMC() const { return (int)(w1 >> 24); }
};
static_assert(sizeof(TUnion2) == 8, "link records are 8 bytes");

// One node record in a node buffer.
struct TNodoMapa2 {
  uint32_t cab;

  const uint32_t* W() const { return &cab + 1; }
  uint32_t* W() { return &cab + 1; }
  int X() const { return (int)(cab & 0x3FFF); }
  int Y() const { return (int)((cab >> 14) & 0x3FFF); }
  int NumVecinos() const { return (int)((cab >> 28) & 7); }
  bool Compacto() const { return (cab >> 31) != 0; }
  // Bytes of the record.
  int Tamanyo() const { return 4 + NumVecinos() * (Compacto() ? 4 : 8); }

  // The neighbour of slot i: a compact record keeps the id's difference in 18 signed bits.
  int vecinos_node(int i, int propio) const {
    if (Compacto()) return (propio & 0x1FFFFFF) + (int)((int32_t)(W()[i] << 14) >> 14);
    return (int)W()[2 * i];
  }
  int Enlace(int i) const { return (int)(Compacto() ? (W()[i] >> 18) & 0xFFF : W()[2 * i + 1] & 0xFFF); }
  bool Pasable(int i) const { return Compacto() ? (W()[i] >> 30) & 1 : (W()[2 * i + 1] >> 12) & 1; }
  bool Internacional(int i) const { return !Compacto() && ((W()[2 * i + 1] >> 13) & 1); }
  uint32_t Mascara(int i) const { return Compacto() ? 0xFFFF : W()[2 * i + 1] >> 16; }
  // 0 not passable; minus the per-link byte when one is given and not 0; else the speed class.
  int vecinos_speed(int i, const TUnion2* links, const char* bytes) const;
  float vecinos_dist(int i, const TUnion2* links) const { return links[Enlace(i)].Distancia(); }
  int Numero_Salidas(const TUnion2* links) const;
  int BuscaEnlaceAi(int destino, int propio, int k) const;
  int BuscaEnlaceAi_tramo(int destino, int propio, int k, int tramo, const TUnion2* links) const;
  int vecinos_node_tramo(int tramo, int propio, const TUnion2* links) const;
  // 3 when the turn between slots m and j is allowed, 0 when forbidden.
  int GetPermisos(int m, int j) const { return Compacto() ? 3 : (int)((Mascara(j) >> (2 * m)) & 3); }
  // The neighbour of an old 16-byte full neighbour.
  int vecinos_node_OLD(int i, int propio) const;
  bool TieneManiobrasX() const;
};

// The view through which routing reads a node.
struct TNodoMapa3 {
  TNodoMapa2* nodo = nullptr;
  int32_t id = -1;  // as asked, slot bits included
  TUnion2* links = nullptr;
  const char* bytes = nullptr;
  TRedMapa* red = nullptr;
  int32_t num_vecinos = 0;
  // The cell data holding the record and the node's place in it (null: not read from a cell);
  // valid until the thread reads other cells.
  const TDataCeldaNodos* datos_celda = nullptr;
  int32_t local = -1;

  int vecinos_node(int i) const { return nodo->vecinos_node(i, id); }
  int vecinos_speed(int i) const { return nodo->vecinos_speed(i, links, bytes); }
  float vecinos_dist(int i) const { return nodo->vecinos_dist(i, links); }
  int vecinos_cat(int i) const { return links[nodo->Enlace(i)].Categoria(); }
  bool vecinos_levelup(int i) const { return links[nodo->Enlace(i)].LevelUp(); }
  const char* vecinos_signpost(int j) const;
  TPuntoCoord GetCoords() const;
};

// A node that continues in a neighbouring map's network; the first 12 bytes are stored.
struct TNodoMapaEx {
  int32_t id = 0;
  int32_t id_mapa = 0;     // 0 not linked
  int32_t nodo_mapa = 0;   // 0 not linked
  float pos[2] = {0, 0};   // degrees, while compiling
};

// The 14-bit or 22-bit quantiser of a cell (the network's 16-bit one over its cells).
struct TCoordsTransform14 {
  TTranformacionIntervals tx, ty;
  TTranformacionIntervals_i txi, tyi;
  bool modo22 = false;

  // modo < 0: 22 bits for a cell of 10 km or more.
  void Init(const vector2D& minimo, const vector2D& maximo, int modo);
  void Init16(const vector2D& minimo, const vector2D& maximo);
  int Rango() const { return modo22 ? 4193792 : 16382; }
  double TransX(int q, int bajo) const { return tx(modo22 ? ((q << 8) | bajo) : q); }
  double TransY(int q, int bajo) const { return ty(modo22 ? ((q << 8) | bajo) : q); }
  int32_t TransXi(int q, int bajo) const { return txi(modo22 ? ((q << 8) | bajo) : q); }
  int32_t TransYi(int q, int bajo) const { return tyi(modo22 ? ((q << 8) | bajo) : q); }
  void TransXinv(double x, int& q, int& bajo) const;
  void TransYinv(double y, int& q, int& bajo) const;
};

// Per-search marks of a cell's nodes.
class TBitsUsadosNodo {
 public:
  // n / 8 + 1 zeroed bytes; throws TXErrorRouting when memory runs out.
  void AllocUsados(int n);
  bool Get(int i) const { return bits && ((bits[i / 8] >> (i % 8)) & 1); }
  void Set(int i) { bits[i / 8] |= (uint8_t)(1u << (i % 8)); }
  bool Hay() const { return bits != nullptr; }
  std::unique_ptr<uint8_t[]> bits;
};

struct TUsadosCelda {
  TBitsUsadosNodo nodos;
  std::unique_ptr<uint8_t[]> vecinos;  // per node, bit s: reached through slot s
  // Per node, what the search's expansions of it left (see TArbolCamino2): bits 0..6 the slots
  // refused, 8..14 the slots back to the node it was first reached from, 7 turns may open
  // behind it, 15 expanded.
  std::unique_ptr<uint16_t[]> expansion;
  // Per node before its first expansion: the cheapest candidate given to the open set, and the
  // first of the dearer ones held back until that expansion (-1 none; -2 expanded already).
  struct TEspera {
    float coste;
    int32_t cabeza;
  };
  std::unique_ptr<TEspera[]> espera;
  bool completo = false;  // every record above made (TRedMapa::Marcas)
  int GetSize(int n) const {
    return (nodos.Hay() ? n / 8 : 0) + (vecinos ? n : 0) + (expansion ? 2 * n : 0) + (espera ? 8 * n : 0);
  }
};

// A node's marks for one search: its cell's records and its place in them, found once and
// carried by the search's candidates and elements (u null: none, ask the network instead).
struct TMarcasNodo {
  TUsadosCelda* u = nullptr;
  int32_t i = -1;
  bool por_enlace = false;  // settled through links (the detailed network), not as nodes

  bool Enlace_Usado(int slot) const { return por_enlace && slot >= 0 && slot < 8 && ((u->vecinos[i] >> slot) & 1); }
  bool Nodo_Usado() const { return u->nodos.Get(i); }
  uint16_t& Expansion() const { return u->expansion[i]; }
  TUsadosCelda::TEspera& Espera() const { return u->espera[i]; }
  // The expansion record leaves no slot to look at again.
  bool Nada_Que_Expandir() const {
    const uint16_t ex = u->expansion[i];
    if (!(ex & 0x8000)) return false;
    return ((ex & 0x7F) | ((ex & 0x80) ? (ex >> 8) & 0x7F : 0)) == 0;
  }
  // As TRedMapa::SetNodoUsado from a node of the same network (these the node reached, desde
  // the node it was reached from).
  void Usa(const TMarcasNodo& desde, int slot) const {
    if (desde.por_enlace && slot >= 0 && slot <= 7)
      desde.u->vecinos[desde.i] |= (uint8_t)(1u << slot);
    else
      u->nodos.Set(i);
  }
};

// Node storage: records, links, extra low bytes, TMC ids, signposts. The network's own copy
// is its all-in-memory form (filled only while a builder holds it); a loaded cell has one.
class TDataRed {
 public:
  TDataRed() = default;
  virtual ~TDataRed() = default;
  TDataRed(const TDataRed&) = delete;
  TDataRed& operator=(const TDataRed&) = delete;
  void Vacia();
  // Rebuilds the pointer table over count records from the buffer start (record size
  // 4 + 4k compact, 4 + 8k full, 4 + 16k with tipo 1), stopping at limite bytes; the
  // sections at their offsets. False when the records do not fit.
  bool Calcula_ptr_nodos2_(int count, int off_links, int off_extra, int size, int num_links, int tipo);

  std::vector<TNodoMapa2*> ptr_nodos;
  std::unique_ptr<uint32_t[]> buffer;
  TUnion2* links = nullptr;
  uint8_t* extra = nullptr;
  int32_t* tmc = nullptr;
  std::unique_ptr<uint32_t[]> signposts;
  std::unique_ptr<char[]> textos_signpost;
  std::unique_ptr<char[]> bytes_link;
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(buffer.get()); }
};

// A loaded cell.
class TDataCeldaNodos : public TDataRed {
 public:
  float rect[4] = {-1, -1, -1, -1};  // min x, min y, max x, max y, degrees
  int32_t num_links = 0;
  int32_t off_links = 0, off_extra = 0, off_tmc = 0, off_spare = 0;
  int16_t num_tmc = 0;
  int16_t num_signpost = 0;
  int16_t bytes_signpost = 0;
  int32_t unpacked = 0;
  int32_t num_nodos = 0;
  int32_t uso = -1;  // the cache clock at the last use
  TCoordsTransform14 trans;
  bool registrada = false;
  int32_t longitud_textos = 0;  // bytes of the signpost texts held

  // The nodes' positions decoded once (x, y per node, TPuntoCoord units), for a cell read from
  // its file; null otherwise.
  std::unique_ptr<int32_t[]> posiciones;
  // With them, the nodes with links on a grid of lado x lado squares over their extent, row by
  // row: square k holds rejilla_nodos[rejilla_inicio[k] .. rejilla_inicio[k + 1]), rising; those
  // of an unknown position (INT32_MAX on an axis) follow the last square, and the nodes without
  // links follow them. Snapping looks at the squares its square meets.
  int32_t rejilla_x0 = 0, rejilla_y0 = 0, rejilla_x1 = 0, rejilla_y1 = 0;
  int64_t rejilla_paso_x = 1, rejilla_paso_y = 1;
  int32_t rejilla_lado = 0;
  float rejilla_enlace = 0;  // the longest link's Distancia()
  std::unique_ptr<int32_t[]> rejilla_inicio, rejilla_nodos;
  void Calcula_Posiciones();
  void Calcula_Rejilla();

  // Position of node i of the cell, in TPuntoCoord units. Inline: snapping and the search
  // ask it of every node they look at.
  void GetNodoCoordsI(int i, int32_t& x, int32_t& y) const {
    if (posiciones) {
      x = posiciones[2 * (size_t)i];
      y = posiciones[2 * (size_t)i + 1];
      return;
    }
    const TNodoMapa2* n = ptr_nodos[(size_t)i];
    int bx = 0, by = 0;
    if (extra && trans.modo22) {
      bx = extra[2 * i];
      by = extra[2 * i + 1];
    }
    x = trans.TransXi(n->X(), bx);
    y = trans.TransYi(n->Y(), by);
  }
  int64_t MemoriaUsada() const;
  // Every neighbour's link index within the link table; a cell that breaks it is refused.
  bool Enlaces_Validos() const;
};

// The writer's figures of a cell: unpacked size, packed size and payload position.
struct TCeldaNodosFixtData {
  int32_t unpacked = 0, packed = 0;
  int64_t posicion = 0;
};

// One cell of a network: its rectangle in network-quantiser units (half-open), its last node
// id, its content when loaded and the search marks.
class TCeldaNodos {
 public:
  TCeldaNodos() = default;
  virtual ~TCeldaNodos() = default;
  TCeldaNodos(const TCeldaNodos&) = delete;
  TCeldaNodos& operator=(const TCeldaNodos&) = delete;

  uint16_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int32_t ultimo = -1;
  // Read and replaced under the cell cache's lock; readers hold their own reference.
  std::shared_ptr<TDataCeldaNodos> contenido;
  std::unique_ptr<TUsadosCelda> usados;

  // The builders' cells carry their writer figures.
  virtual TCeldaNodosFixtData* DatosCreator() { return nullptr; }

  bool Carga(TRedMapa& red, int indice, bool registrar, int& error);
  void Descarga();
  void DeleteUsados() { usados.reset(); }
  // The signpost block at the file's position, into the content.
  static bool LeeAdvMan(TDataCeldaNodos& d, TFicheroQRB& f, int version, int codepage);
  // Codes the content as a bit stream; size the bytes written. Refuses (false, error) a cell
  // whose counts do not fit their fields.
  static bool GuardaPacketBits1(const TDataCeldaNodos& d, TFicheroQRB& f, int version, int& size,
                                TNodoStatsMPVF* stats, DString& error);
  // Decodes a payload into the content's buffer (allocated with its unpacked size); false
  // when the stream is damaged or would not fit.
  static bool LeePacketBits1(TDataCeldaNodos& d, const char* data, int size, int version);
  int GetSizeUsados(int n) const { return usados ? usados->GetSize(n) : 0; }
};

// The process-wide cache of loaded cells: 30 tracked cells at least, and more while all the
// tracked cells together take no more than the budget (a search across 50 km touches more than
// 30 cells; the route bench's 200,000 crossings take 11 MB in all); the least recently used
// goes first. It has its own lock; a
// thread keeps the last cells it read alive on its own, so a cell another thread dropped stays
// readable to it until it moves on.
class TCacheCeldasRedMapa {
 public:
  static const int kSlots = 400;
  static const int kMaxCargadas = 30;
  static const int64_t kPresupuesto = 64LL << 20;

  // Forgets the network's slots (nullptr: every slot).
  void Reset(const TRedMapa* red);
  // Drops the least recently used tracked cells until fewer than 30 remain or the rest fit the
  // budget.
  void Descarga_Celda_Antigua();
  // Drops the first tracked cell of that number of the network; its slot, or -1.
  int Descarga_Celda(const TRedMapa* red, int celda);
  int MemoriaUsada() const { return 0; }
  int Cargadas();
  // Bytes the tracked cells take.
  int64_t Memoria();
  // Bytes the tracked cells may take beyond the 30 always kept (kPresupuesto; 0 keeps 30).
  int64_t presupuesto = kPresupuesto;
  int Reloj();

  std::mutex cerrojo;
  // Under the lock:
  void Anyade_Sin_Cerrojo(TRedMapa* red, int celda);
  void Descarga_Antiguas_Sin_Cerrojo(int limite);
  int32_t reloj = 1;
  struct TSlot {
    TRedMapa* red = nullptr;
    int32_t celda = -1;
  } slots[kSlots];
  int32_t en_uso = 0;
};
extern TCacheCeldasRedMapa& CacheCeldasRed;
int CacheCeldasRed_MemoriaUsada();

class TRedesMapa;

// One road network.
class TRedMapa : public TElementoGPS, public TDataRed {
 public:
  explicit TRedMapa(bool primera = true, TTablaTMCGlobal* tmc = nullptr);
  ~TRedMapa() override;
  // The node count, the all-in-memory node buffer and one empty cell per cell of the other.
  TRedMapa& operator=(const TRedMapa& o);

  // ---- snapping and positions (every kind of network)
  // Snaps p to the nearest node (nodo >= 0) or road point within limite: for compiled
  // networks a squared distance in degrees, in and out (other kinds use their own unit).
  // nodo is a hint on entry. False when nothing is in reach.
  virtual bool Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float& limite, bool solo_nodos, int& nodo,
                                         TCarretPunt& carretera);
  virtual TPuntoCoord GetNodoCoords(int nodo);
  // The two ways along the road from a road point.
  virtual void GetAlternativasUnion(const TCarretPunt& carretera, TAlternativasRuta& alternativas);
  // The ways out of a node: one per neighbour in this map, its geometry up to that neighbour.
  virtual void GetAlternativasNodo(int nodo, TAlternativasRuta& alternativas);
  // More than one node, or a network waiting in its temporary file.
  virtual bool EsOk() const;
  virtual int Datum() const { return datum_leido; }
  virtual int NumNodos() const { return num_nodos; }
  virtual void DescargaCeldas();

  // A network without cells (another kind) answers a route request on its own; compiled
  // networks are searched by TRedMapaCalculos.
  virtual bool Calcula_Camino(TDadesCamiCurt& d, double tolerancia, TRutaRouting* corredor, int n, bool flag,
                              TRedMapaRedes& redes);
  virtual bool Crea_Ruta_Virtual(TRutaRouting& ruta, int& n, float rumbo, TRedMapaRedes& redes) { return false; }

  // International id and series id: networks of one region join those of another when both
  // first numbers are at least 2 and the second numbers agree.
  int32_t id_internacional[2] = {0, 0};

  // ---- road pieces: the geometry the owning map gives a segment
  // The geometry of segment carretera (0xFFFFFF: the road at a, written back) from a to b.
  virtual bool GetPolilineaMapa(int& carretera, float posicion, const TPuntoCoord& a, const TPuntoCoord& b,
                                TPolilineaCoords& salida, int modo) {
    return false;
  }
  // True when the segment's geometry between a and b passes closer to p than mejor (squared
  // degrees), which it then lowers, with the position along and the nearest point.
  virtual bool LocalizaPuntoPolilinea(int& carretera, const TPuntoCoord& a, const TPuntoCoord& b,
                                      const TPuntoCoord& p, double& mejor, float& posicion, TPuntoCoord& cercano) {
    return false;
  }
  virtual void SetRutaOnRoad(int*, int) {}
  // The network category of segment carretera in the cell at p; false when not found.
  virtual bool GetNetCategory(int carretera, const TPuntoCoord& p, int& categoria);
  // The vertices of the line nearest a and b (within twice the squared snap tolerance, the
  // other end located on the line when only one is a vertex), in order; invertida when b
  // comes first.
  bool GetExtremosCarretera(const TPolilineaCoords& linea, const TPuntoCoord& a, const TPuntoCoord& b, int& ia,
                            int& ib, bool& invertida);
  // Lowers mejor (squared degrees) to the nearest vertex from..to or foot on a segment between
  // them; true when something nearer was found.
  bool DistanciaPolyGr(const TPolilineaCoords& linea, int desde, int hasta, const TPuntoCoord& p, double& mejor,
                       TPuntoCoord& cercano, float& posicion);

  // ---- the block in the map file
  bool Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, TMonitorProc* monitor, DString& error);
  bool Guarda_Fitx(TFicheroQRB& f, int codec, TNodoStatsMPVF* stats, TMonitorProc* monitor, DString& error);
  // Guarda_Fitx, or a copy of the temporary file the network waits in.
  bool Guarda_Fitx2(TFicheroQRB& f, int codec, TNodoStatsMPVF* stats, TMonitorProc* monitor, DString& error);
  // Into a new temporary file, then emptied.
  bool Guarda_En_Temporal(int codec, TMonitorProc* monitor, DString& error);
  bool ReGuarda_NodosEx();
  void GetStatsSaving(DString& texto);
  int Get_sizeof_celda() const;

  // ---- nodes and cells
  // celda_out (when given): the cell data the record lies in and the node's place there, null
  // when the network is all in memory.
  TNodoMapa2* GetNodo(int id, TUnion2** links, char** bytes, int celda_pista, const TDataCeldaNodos** celda_out = nullptr,
                      int* local_out = nullptr);
  void GetNodo3(int id, TNodoMapa3& vista, int celda_pista);
  // The cell of the node asked for last is tried first, inline.
  int BuscaCeldaNodo(int id) {
    const int u = ultima_celda.load(std::memory_order_relaxed);
    if (u >= 0 && u < NumCeldas() && id >= Celda_n1(u) && id <= celdas[(size_t)u]->ultimo) return u;
    return BuscaCeldaNodo_Otra(id);
  }
  int BuscaCeldaNodo_Otra(int id);
  int Numero_Nodos_Celda(int c) const {
    if (c < 0 || c >= NumCeldas()) return 0;
    return celdas[(size_t)c]->ultimo - (c > 0 ? celdas[(size_t)c - 1]->ultimo : -1);
  }
  int Celda_n1(int celda) const { return celda <= 0 ? 0 : celdas[(size_t)celda - 1]->ultimo + 1; }
  int NumCeldas() const { return (int)celdas.size(); }
  void GetNodoCoordsI(int id, int32_t& x, int32_t& y, int celda_pista);
  vector2Df GetNodoCoordsF(int id, int celda_pista);
  void Carga_Todas_Celdas();
  bool SetModoSignPost(bool on);
  const char* vecinos_signpost(int id, int slot);
  void Reset_Usados();
  // Inline: asked for every link the search looks at.
  bool NodoUsado(int nodo, int desde, int slot, int celda_nodo, int celda_desde) {
    if (nodo == -262145) return false;
    if (nodo == -262144) return true;
    if (desde >= 0 && primera) {
      const int c = celda_desde >= 0 ? celda_desde : BuscaCeldaNodo(desde);
      if (c >= 0) {
        const TUsadosCelda* u = celdas[(size_t)c]->usados.get();
        if (u && u->vecinos && slot >= 0 && slot < 8 && ((u->vecinos[(size_t)(desde - Celda_n1(c))] >> slot) & 1))
          return true;
      }
    }
    if (nodo < 0) return false;
    const int c = celda_nodo >= 0 ? celda_nodo : BuscaCeldaNodo(nodo);
    if (c < 0) return false;
    const TUsadosCelda* u = celdas[(size_t)c]->usados.get();
    return u && u->nodos.Get(nodo - Celda_n1(c));
  }
  // The node's expansion record for this search (zero at first); null when none can be kept.
  uint16_t* Expansion(int nodo, int celda) {
    if (nodo < 0) return nullptr;
    const int c = celda >= 0 ? celda : BuscaCeldaNodo(nodo);
    if (c < 0) return nullptr;
    const TUsadosCelda* u = celdas[(size_t)c]->usados.get();
    if (!u || !u->expansion) return Expansion_Nueva(nodo, c);
    const int i = nodo - Celda_n1(c);
    return i >= 0 && i < Numero_Nodos_Celda(c) ? &u->expansion[(size_t)i] : nullptr;
  }
  // Expansion's first call in a cell: its records made.
  uint16_t* Expansion_Nueva(int nodo, int c);
  // The node's waiting record for this search; null when none can be kept.
  TUsadosCelda::TEspera* Espera(int nodo, int celda) {
    if (nodo < 0) return nullptr;
    const int c = celda >= 0 ? celda : BuscaCeldaNodo(nodo);
    if (c < 0) return nullptr;
    const TUsadosCelda* u = celdas[(size_t)c]->usados.get();
    if (!u || !u->espera) return Espera_Nueva(nodo, c);
    const int i = nodo - Celda_n1(c);
    return i >= 0 && i < Numero_Nodos_Celda(c) ? &u->espera[(size_t)i] : nullptr;
  }
  TUsadosCelda::TEspera* Espera_Nueva(int nodo, int c);
  // The node's marks, every record of its cell made on the first call there; none (u null)
  // when memory runs out or the node is not in a cell.
  TMarcasNodo Marcas(int nodo, int celda) {
    TMarcasNodo r;
    const int c = nodo < 0 ? -1 : celda >= 0 ? celda : BuscaCeldaNodo(nodo);
    if (c < 0) return r;
    TUsadosCelda* u = celdas[(size_t)c]->usados.get();
    if (!u || !u->completo) u = Marcas_Nuevas(c);
    const int i = nodo - Celda_n1(c);
    if (!u || i < 0 || i >= Numero_Nodos_Celda(c)) return r;
    r.u = u;
    r.i = i;
    r.por_enlace = primera;
    return r;
  }
  TUsadosCelda* Marcas_Nuevas(int c);
  // celda_nodo, celda_desde: the nodes' cells when known (else -1).
  void SetNodoUsado(int nodo, int desde, int slot, int celda_nodo = -1, int celda_desde = -1);
  void ResetTimerStats();
  int LogTimerStats();
  double GetMediaCeldaCargas() const { return 0.0; }
  int64_t Memoria_Estimada(bool estimar);
  // The content of a cell (null when not loaded), held by the caller.
  std::shared_ptr<TDataCeldaNodos> Contenido(int celda);
  // The content, loaded untracked... or tracked like a node access when registrar; throws
  // TXErrorRouting when it cannot be read.
  std::shared_ptr<TDataCeldaNodos> Carga_Contenido(int celda, bool registrar);
  bool Carga_Celda(int indice, bool registrar, int& error);
  // The content as a node access reaches it: touched, loaded tracked when missing and held
  // by the calling thread; throws TXErrorRouting when it cannot be read.
  std::shared_ptr<TDataCeldaNodos> Acceso_Celda(int celda);
  void Descarga_Celda_Antigua() { CacheCeldasRed.Descarga_Celda_Antigua(); }
  void Recarga_Celda(int celda);
  void Recarga_Todas_Celdas_TEST();
  int GetSizeUsados() const;

  // ---- queries
  int BuscaCeldaCoords(const vector2Df& p, float radio);
  int BuscaCeldaCoords(const TPuntoCoord& p);
  bool BuscaCeldaCoords2(const vector2Df& p, float radio, int* celdas_encontradas);
  int Busca_Tramo_entre_Nodos(int a, int b, float);
  bool BuscaVelocidadTramo(int nodo, unsigned tramo, float& velocidad, char& categoria);
  int GetIdTMC(int celda, int indice);
  bool GetIdTMC(const TPuntoCoord& p, int tramo, DString& texto);

  // ---- international nodes
  TNodoMapaEx& AnyadeNodoInternacionalVacio(int id, const vector2Df& posicion);
  bool GetDataNodoEx(int id, int& mapa, int& nodo) const;

  // ---- drawing, fields and menu
  void Pinta(IDCcoord& dc);
  void Pinta_Maniobras_Tramo(IDCcoord& dc, const TPuntoCoord& a, const TPuntoCoord& b, unsigned tramo);
  void Pinta_Restriccion_Nodo_Tramo(IDCcoord& dc, int link, TNodoMapa3& nodo);
  TElementoGPS* Selecciona_Elemento_Red(const TPuntoCoord& p);

  // ---- element
  void Nom__Elemento(DString& texto) override;
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override { datum_actual = hasta; }
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Visible_Modificable() override { return true; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // ---- members
  int32_t version = 59;
  uint8_t restricciones = 1;  // the network flags restricted roads
  int32_t codec = 1;
  int32_t num_nodos = 0;
  int32_t bytes_nodos = 0;
  std::vector<std::unique_ptr<TCeldaNodos>> celdas;
  int32_t datum_leido = 0;
  int32_t datum_actual = 0;
  double tolerancia = 4.5e-06;
  double tolerancia2 = 2.025e-11;
  double factor_velocidad = 25.0 / 18.0;
  bool primera;
  Vector<TNodoMapaEx> nodos_ex{0, 100};
  TTablaTMCGlobal* tmc;  // not owned
  TCoordsTransform14 trans_red;
  uint8_t mismo_mapa = 1;
  int64_t pos_nodos_ex = 0;
  TFicheroThreaded* fichero = nullptr;  // not owned; null when every cell is in memory
  std::atomic<int32_t> ultima_celda{-1};
  // Each cell's last node id, side by side, as read from the file (empty: not made); a node's
  // cell is found in it without reading every cell's record on the way.
  std::vector<int32_t> ultimos_celdas;
  int64_t pos_tabla_celdas = 0;
  uint8_t modo_signpost = 0;
  uint32_t inicio_timer = 0;
  TStringNomFitx nombre_temporal;
  DString texto_stats;
  TNodoStatsSimple stats_temp;
  int32_t codepage_signpost = 0;
  // Unique for the process, renewed whenever the cells are dropped: the cells a thread holds
  // belong to the network under this number only.
  std::atomic<uint64_t> serie;
  void Nueva_Serie();

 private:
  bool Lee_Celda_Fichero(int indice, TDataCeldaNodos& d, int& error);
  bool Guarda_Signpost(TFicheroQRB& f, const TDataCeldaNodos& d, int& bytes_texto, DString& error);
  TDataCeldaNodos* Retenido(int celda);
};

// Turns a TRedMapa's temporary files into real ones: the document's temporary file manager
// binds them at start-up. Unbound, networks cannot wait in temporary files.
struct TTemporalesRed {
  TStringNomFitx (*nuevo)(const char* nombre) = nullptr;
  void (*fin)(const TStringNomFitx& fichero) = nullptr;
};
void Enlaza_Temporales_Red(const TTemporalesRed& t);

// A map's pair of networks: the detailed network first, the fast network of main roads second
// (null when the map has none), and the pair's TMC table. The networks are owned by the pair.
class TRedesMapa : public TElementoGPS {
 public:
  static constexpr double kToleranciaNodos = 0.0000045;

  TRedesMapa();
  TRedesMapa(TRedMapa* detallada, TRedMapa* rapida);
  ~TRedesMapa() override;

  TRedMapa* GetRedFastTrack() const { return redes[0]; }
  TRedMapa* GetRedRapida() const { return redes[1]; }
  TRedMapa* GetRed(bool segunda) const { return segunda && redes[1] ? redes[1] : redes[0]; }
  void Set_idInternacional(int id, int serie);
  int64_t Memoria_Estimada(bool estimar);

  // The block: magic 0xFF894512, block version (1), network count, then the networks.
  virtual bool Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, TMonitorProc* monitor, DString& error);
  virtual bool Guarda_Fitx(TFicheroQRB& f, int codec, TNodoStatsMPVF* stats, TMonitorProc* monitor, DString& error);
  void Pinta(IDCcoord& dc);
  TElementoGPS* Selecciona_Elemento_Red(const TPuntoCoord& p);

  void Nom__Elemento(DString& texto) override { texto = "Network"; }
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override {
    return &e == this || (redes[0] && &e == redes[0]) || (redes[1] && &e == redes[1]);
  }

  TRedMapa* redes[2] = {nullptr, nullptr};
  TTablaTMCGlobal tmc;
  // Node-matching tolerance of the detailed network, kept in the network file with its square.
  double tolerancia_nodos = kToleranciaNodos;
  double tolerancia_nodos2 = kToleranciaNodos * kToleranciaNodos;
};

// The block of a pair of networks that the caller owns (segunda may be null): what
// TRedesMapa::Guarda_Fitx writes.
bool Guarda_Bloque_Redes(TFicheroQRB& f, TRedMapa* primera, TRedMapa* segunda, int codec, TNodoStatsMPVF* stats,
                         TMonitorProc* monitor, DString& error);

// Where a snap landed: the map's networks, the node (or -1), the road position, and whether the
// point was already in the network's datum.
struct TLocalizedRedNodoCarret {
  TRedesMapa* redes = nullptr;  // not owned
  int32_t nodo = -1;
  TPosCarretera pos;
  bool mismo_datum = true;

  TRedMapa* Red() const { return redes ? redes->GetRedFastTrack() : nullptr; }
  bool Rellenado() const { return redes && (nodo >= 0 || pos.Rellenada()); }
  // On a node, or on a segment with both its end nodes.
  bool IsOk() const { return nodo >= 0 || (pos.nodo1 >= 0 && pos.nodo2 >= 0 && pos.id_carretera >= 0); }
  void Reset() { *this = TLocalizedRedNodoCarret(); }
};

// The figures of one request, milliseconds unless said.
struct TDadesTempsCamiCurt {
  int32_t retrysT = 0;  // attempts that failed
  int32_t retrysP = 0;
  // Before the search, the search less the extraction, making the waypoints, detailing, the
  // extraction.
  int32_t ms[5] = {0, 0, 0, 0, 0};
  // Nodes visited (the map set's), the tree's second counter, expansion steps.
  int32_t cuentas[3] = {0, 0, 0};
};

// One route request between two points, and its answer.
class TDadesCamiCurt {
 public:
  TPuntoCoord inicio;
  float rumbo_inicio = -1;  // direction of travel at the start, radians; negative none
  float limite_inicio = -1;
  TLocalizedRedNodoCarret loc_inicio;  // used instead of snapping when IsOk
  TPuntoCoord fin;
  float limite_fin = -1;
  TLocalizedRedNodoCarret loc_fin;
  int32_t reservado = 0;
  // Metres; a request point farther than this from its road gets an off-road leg.
  float umbral_offroad = 40.0f;
  // Waypoints detailed at once (values outside 1 .. waypoints - 2 mean all).
  int32_t num_detalle = 20;
  TPuntoCoord copia_inicio, copia_fin;  // the points routed
  TMonitorProc* monitor = nullptr;
  VectorP<TPolilineaCoords>* polilineas = nullptr;  // not owned, not used by the search
  TPuntoCoord snap_inicio, snap_fin;
  TRutaRouting* ruta = nullptr;  // the route to fill, not owned
  // The destination waypoint's symbol; 0 the plain destination.
  int32_t codigo_fin = 0;
  TAlternativasRuta* alternativas = nullptr;  // not owned; the exits at the destination
  DString error;
  // Set while the off-road start waypoint is added; set when an on-road route's waypoints are
  // made; set when the route ends with an off-road leg.
  uint8_t flag_offroad_inicio = 0, flag_onroad = 0, flag_offroad_fin = 0;
  TDadesTempsCamiCurt tiempos;
  // Negative when a toll road, a road the profile does not allow or one penalised for the
  // vehicle is used near the destination.
  int32_t marca_restriccion = 0;
  // 0: only the first attempt.
  int32_t reintento = -1;

  float limite = 0;  // the map set's: -1 lifts it
  // A failed first search on the fast networks is tried again with a wider tolerance.
  bool reintentos = true;
};
