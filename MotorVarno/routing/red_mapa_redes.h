#pragma once
// The one view through which route searches and route detailing see the road networks of the
// loaded maps. It joins several maps' networks into one node-id space (bits 0..24 the node in
// its network, bits 25..30 the network's slot, its international id 2..63; slots 0 and 1 are
// the start network), answers nodes, neighbours and positions in that space, keeps the
// per-search used marks, unloads cells, and holds the pseudo-network: the temporary nodes that
// put a request's start and destination onto the middle of a road, and one that stands for a
// whole junction of several nodes.
//
// Searches hold the view's lock for their whole run (the thread holding it may enter again);
// detailing only tries it, so that a running search is never waited for.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa.h"

class TAlternativasRuta;
class TElementoGPS;
class TPolilineaCoords;

// Pseudo node ids.
const int32_t kIdPseudoInicio = -262144;
const int32_t kIdPseudoFin = -262145;
const int32_t kIdPseudoPJ = -262146;
// A neighbour that cannot be reached (a map not available). Not 0: node 0 is a real node.
const int32_t kNodoInalcanzable = -1;

// The maps the view joins: the map set fills it (it lives above this layer).
class TMapasRedes {
 public:
  virtual ~TMapasRedes() = default;
  // The networks of the loaded maps, in the set's order (null for a map without any).
  virtual int NumMapas() = 0;
  virtual TRedesMapa* RedesMapa(int i) = 0;
  // Opens the catalogued map of that international id and group; its networks, or null.
  virtual TRedesMapa* CargaMapa_idInternacional(int id, int grupo) = 0;
  // The fast network of the loaded map whose network carries that id and group, or null.
  virtual TRedMapa* GetRedIdInternacional(int id, int grupo) = 0;
};

// The temporary nodes of one request, and the junction node of route detailing.
class TPseudoRed {
 public:
  static const int kLinks = 30;
  static const int kLinksPJ = 16;

  TPseudoRed();
  ~TPseudoRed();
  TPseudoRed(const TPseudoRed&) = delete;
  TPseudoRed& operator=(const TPseudoRed&) = delete;

  // start and end: node ids, or negative when the end lies on its road (they become the
  // pseudo ids). The road pieces are cut from the networks' geometry.
  void Crea(int& inicio, const TCarretPunt& carr_inicio, double rumbo, int& fin, const TCarretPunt& carr_fin,
            TRedMapa* red_inicio, TRedMapa* red_fin);
  void Reset();
  // The record of a pseudo id or of a copied end node (view id); null for any other id.
  TNodoMapa2* GetNodo(int id);
  // False for an id that is no pseudo node.
  bool GetNodo3(int id, TNodoMapa3& vista);
  bool GetCoords(int id, vector2Df& p) const;
  // The junction: cleared, the origin remembered, its midpoint between node and otro.
  void ResetPsendoNodoPJ(int origen);
  void SetCoordsPJ(const vector2Df& a, const vector2Df* b);
  // False when the node is already in the junction or is its origin.
  bool AnyadeNodoPj(int nodo);
  void AnyadeNodoPj_Enlace(int vecino, const TUnion2& link, bool pasable);
  bool EsNodoPJ(int nodo) const;
  // Asked for nearly every node a search touches: four compares, no loop.
  bool EsCopia(int id) const {
    return id >= 0 && (id == id_copia[0] || id == id_copia[1] || id == id_copia[2] || id == id_copia[3]);
  }

  // The copies' view ids, written by the view after Crea.
  int32_t id_copia[4] = {-1, -1, -1, -1};  // start road's two ends, destination road's two ends
  TRedMapa* red_inicio = nullptr;
  TRedMapa* red_fin = nullptr;
  TRedMapa* red_pj = nullptr;
  int32_t tramo_inicio = -1, tramo_fin = -1;
  int32_t origen_pj = -1;
  std::vector<int> nodos_pj;
  // The pieces of road from each end point to each end of its road.
  TPolilineaCoords* piezas[4] = {nullptr, nullptr, nullptr, nullptr};

 private:
  void CopiaNodo(int k, int id, TRedMapa& red);
  void SustituyeVecino(int k, int vecino, int nuevo, float metros);
  int NuevoLink(const TUnion2& u);

  bool hay_inicio = false, hay_fin = false;
  uint32_t inicio[1 + 2 * 2] = {};
  uint32_t copias[4][1 + 2 * 7] = {};
  uint32_t fin[1] = {};
  uint32_t pj[1 + 2 * kLinksPJ] = {};
  int32_t num_vecinos_pj = 0;
  vector2Df pos_inicio{-1, -1}, pos_fin{-1, -1}, pos_copia[4];
  vector2Df suma_pj{-1, -1}, pos_pj{-1, -1};
  TUnion2 links[kLinks];
  int32_t num_links = 0;
  TUnion2 links_pj[kLinks];
  int32_t num_links_pj = 0;
};

class TRedMapaRedes {
 public:
  TRedMapaRedes();
  // The maps whose networks the view joins (owned; null: none).
  explicit TRedMapaRedes(TMapasRedes* mapas);
  ~TRedMapaRedes();
  TRedMapaRedes(const TRedMapaRedes&) = delete;
  TRedMapaRedes& operator=(const TRedMapaRedes&) = delete;

  // ---- the lock
  // Enters without waiting when nobody else holds it (the holder enters again); true when
  // entered, and then left with Sale.
  bool TryEntra() {
    if (Mio()) {
      vueltas++;
      return true;
    }
    if (!cerrojo.try_lock()) return false;
    dueno.store(std::this_thread::get_id());
    vueltas = 1;
    return true;
  }
  // Enters, waiting for other threads; the thread that holds it enters again at once.
  void Entra() {
    if (dueno.load() == std::this_thread::get_id()) {
      vueltas++;
      return;
    }
    cerrojo.lock();
    dueno.store(std::this_thread::get_id());
    vueltas = 1;
  }
  // This thread holds the lock.
  bool Mio() const { return dueno.load() == std::this_thread::get_id(); }
  void Sale() {
    if (--vueltas > 0) return;
    dueno.store(std::thread::id());
    cerrojo.unlock();
  }

  // ---- preparation
  // Before a search on one level (0 detailed, 1 fast) between the networks of its two ends:
  // every loaded map's network of that level with a slot 2..63 joins the table.
  void InitPreCalc(int nivel, TRedMapa* inicio, TRedMapa* fin);
  // Before detailing a stored route: the last map's valid detailed network starts; false
  // when no loaded map has one.
  bool InitPreDetallar();
  TRedMapa* RedInicio() const { return red_inicio; }
  TRedMapa* RedFin() const { return red_fin; }
  int Nivel() const { return nivel; }
  TMapasRedes* Mapas() const { return mapas.get(); }

  // ---- node ids
  // The network of a view id (null when not available), the id stripped to its local part.
  TRedMapa* MaskRedNodo(int& id) {
    if (id < 0) return nullptr;
    const int slot = (id >> 25) & 63;
    id &= 0x1FFFFFF;
    if (!multired || slot <= 1) return red_inicio;
    return Tabla(slot);
  }
  static int Slot(const TRedMapa* red) {
    const int s = red ? red->id_internacional[0] : 0;
    return s >= 2 && s <= 63 ? s : 0;
  }
  void SetMaskNodos(int& id, TRedMapa* red);
  void SetMaskNodosStartEnd(int& inicio, const TCarretPunt& c_inicio, int& fin, const TCarretPunt& c_fin);
  bool CargaMapa_idInternacional(int slot);

  // ---- nodes
  // celda: the node's cell when known (else -1).
  void GetNodo3(int id, TNodoMapa3& vista, int celda = -1);
  // The view id of neighbour i; kNodoInalcanzable when it cannot be reached. Inline for a
  // compact record of a network's own node, the search's common case.
  int vecinos_nodeEx(const TNodoMapa3& vista, int i) {
    if (vista.nodo && vista.red && vista.id >= 0 && i >= 0 && i < vista.num_vecinos && vista.nodo->Compacto()) {
      const int local = vista.nodo->vecinos_node(i, vista.id);
      if (local >= 0) return (Slot(vista.red) << 25) | (local & 0x1FFFFFF);
    }
    return vecinos_nodeEx_Otro(vista, i);
  }
  int vecinos_nodeEx_Otro(const TNodoMapa3& vista, int i);
  // Bearing (radians) at the start of link i over its first 5 m, the road's name and type.
  void vecinos_rumbo_nom(const TNodoMapa3& vista, int i, float& rumbo, DString& nombre, int& tipo);
  // The same, the way read into linea (a line kept by the caller from one call to the next);
  // desde, when given, is the node's position; hasta, given with it, the neighbour's (which
  // the caller found reachable).
  void vecinos_rumbo_nom(const TNodoMapa3& vista, int i, float& rumbo, DString& nombre, int& tipo,
                         TPolilineaCoords& linea, const TPuntoCoord* desde = nullptr,
                         const TPuntoCoord* hasta = nullptr);
  // The geometry of link i from the node to its neighbour (a straight line when none).
  void Geometria_Enlace(const TNodoMapa3& vista, int i, TPolilineaCoords& linea);
  void GetNodoCoordsI(int id, int32_t& x, int32_t& y, int celda = -1);
  vector2Df GetNodoCoordsF(int id);
  TPuntoCoord GetNodoCoords(int id);
  int BuscaCeldaNodo(int id) {
    if (id < 0) return -1;
    int local = id;
    TRedMapa* red = MaskRedNodo(local);
    return red ? red->BuscaCeldaNodo(local) : -1;
  }

  // ---- the search's marks
  bool NodoUsado(int id, int desde, int enlace, int celda, int celda_desde) {
    if (id < 0) return false;
    int a = id;
    TRedMapa* ra = MaskRedNodo(a);
    if (!ra) return false;
    int d = desde;
    TRedMapa* rd = d >= 0 ? MaskRedNodo(d) : nullptr;
    if (rd != ra) d = -1;
    return ra->NodoUsado(a, d, enlace, celda, d < 0 ? -1 : celda_desde);
  }
  void SetNodoUsado(int id, int desde, int enlace, int celda, int celda_desde) {
    if (id < 0 || desde == kIdPseudoInicio) return;
    int a = id;
    TRedMapa* ra = MaskRedNodo(a);
    if (!ra) return;
    int d = desde;
    TRedMapa* rd = d >= 0 ? MaskRedNodo(d) : nullptr;
    if (rd != ra) d = -1;
    ra->SetNodoUsado(a, d, d < 0 ? -1 : enlace, celda, d < 0 ? -1 : celda_desde);
  }
  // The node's expansion record (TRedMapa::Expansion); null for pseudo nodes and copies.
  uint16_t* Expansion(int id, int celda) {
    if (id < 0 || pseudo.EsCopia(id)) return nullptr;
    int a = id;
    TRedMapa* ra = MaskRedNodo(a);
    return ra ? ra->Expansion(a, celda) : nullptr;
  }
  // The node's waiting record (TRedMapa::Espera); null for pseudo nodes and copies.
  TUsadosCelda::TEspera* Espera(int id, int celda) {
    if (id < 0 || pseudo.EsCopia(id)) return nullptr;
    int a = id;
    TRedMapa* ra = MaskRedNodo(a);
    return ra ? ra->Espera(a, celda) : nullptr;
  }
  // The node's marks (TRedMapa::Marcas); none for pseudo nodes and copies.
  TMarcasNodo Marcas(int id, int celda) {
    if (id < 0 || pseudo.EsCopia(id)) return TMarcasNodo();
    int a = id;
    TRedMapa* ra = MaskRedNodo(a);
    return ra ? ra->Marcas(a, celda) : TMarcasNodo();
  }
  void Reset_Usados();
  void DescargaCeldas();
  void SetModoSignPost(bool on);
  int LogTimerStats();
  void ResetTimerStats();
  void Suma_Tiempo(int ms) { ms_redes.fetch_add(ms); }

  // ---- queries
  int Busca_Tramo_entre_Nodos(int a, int b, float largo);
  int GetIdTMC(int id, int celda, int indice);
  bool GetIdTMC(int id, const TPuntoCoord& p, int tramo, DString& texto);
  bool BuscaVelocidadTramo(int id, unsigned tramo, float& velocidad, char& categoria);
  int64_t MemoriaUsada() const;
  double GetMediaCeldaCargas();
  TRedMapa* GetRedIdInternacional(int slot);

  // ---- pseudo nodes
  void Crea_PseudoRed(int& inicio, const TCarretPunt& c_inicio, double rumbo, int& fin, const TCarretPunt& c_fin);
  void Reset_PseudoRed() { pseudo.Reset(); }
  int CreaPseudoNodoPJ(int nodo, int origen, int otro);
  void AnyadeNodoPj(int nodo);
  TPseudoRed& PseudoRed() { return pseudo; }

  // The ways out of a node of a network (its neighbours), for the junction arrows; with todas
  // also the ones the entry forbids.
  void GetAlternativasNodo(TRedMapa* red, int nodo, TAlternativasRuta& alternativas, bool todas);

 private:
  TRedMapa* Tabla(int slot);
  template <class F>
  void Cada_Red(F f);

  std::mutex cerrojo;
  std::atomic<std::thread::id> dueno{};
  int vueltas = 0;
  std::unique_ptr<TMapasRedes> mapas;

  TRedMapa* red_inicio = nullptr;
  TRedMapa* red_fin = nullptr;
  TPseudoRed pseudo;
  bool multired = false;
  // Per slot: 0 not asked yet, 1 not available, 2 the network in redes_tabla.
  std::unique_ptr<uint8_t[]> estado_tabla;
  std::unique_ptr<TRedMapa*[]> redes_tabla;
  int nivel = -1;
  int grupo = 0;
  std::atomic<int> ms_redes{0};
};

// Leaves the view's lock, entered already, at the end of a scope.
class TBloqueoSale {
 public:
  explicit TBloqueoSale(TRedMapaRedes& redes) : redes(redes) {}
  ~TBloqueoSale() { redes.Sale(); }
  TBloqueoSale(const TBloqueoSale&) = delete;
  TBloqueoSale& operator=(const TBloqueoSale&) = delete;

 private:
  TRedMapaRedes& redes;
};

// Holds the view's lock for a scope.
class TBloqueoRedes {
 public:
  explicit TBloqueoRedes(TRedMapaRedes& redes) : redes(redes) { redes.Entra(); }
  ~TBloqueoRedes() { redes.Sale(); }
  TBloqueoRedes(const TBloqueoRedes&) = delete;
  TBloqueoRedes& operator=(const TBloqueoRedes&) = delete;

 private:
  TRedMapaRedes& redes;
};
