#pragma once
// One run of the shortest or fastest path search between two node ids of the network view: a
// label-setting search without heuristic (candidates leave the open set by accumulated cost
// alone, the first added first among equal costs). The open set holds at most 10,000
// candidates; settled elements live in pages of 1000, at most 39, and dead branches (elements
// with no pending candidate and no living child) go back to the pool at once, so memory
// follows the live frontier. Costs follow the user's routing profile; pruning: a distance
// ellipse for long searches, the corridor of a coarse route, a road-category filter far from
// both ends, turn bans and the start heading.
#include <cstdint>
#include <memory>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa.h"

class TArbolCamino2;
class TPolilineaCoordsCajas;
class TRedMapaBitsGuia;
class TRedMapaRedes;
class TRutaOnRoad;
struct TElemArbolCamino2;
struct TNodoMapa3;

// One open-set candidate.
struct TElemArbolCanditatos {
  TElemArbolCamino2* padre = nullptr;
  int32_t nodo = -1;
  uint32_t tramo = 0;
  float coste = 0;
  int32_t longitud = 0;
  int16_t corredor = -1;
  int8_t enlace = -1;
  int8_t cat_red = 0;
  int8_t marca = 0;
  uint8_t velocidad = 0;  // km/h
  int32_t celda = -1;     // the node's cell in its network, -1 not known
  TMarcasNodo marcas;     // the node's marks, found by the light search (else none)
};

// The open set: candidates in a fixed array of 10,000 slots, reused last freed first, ordered
// by cost and, among equal costs, by the order they came in (a binary heap over the slots).
class TArbolCandidatos {
 public:
  static const int kMax = 10000;
  TArbolCandidatos();
  ~TArbolCandidatos();
  TArbolCandidatos(const TArbolCandidatos&) = delete;
  TArbolCandidatos& operator=(const TArbolCandidatos&) = delete;

  // A new candidate of that cost; the 10,001st throws TXErrorLimitesCaminoCorto.
  TElemArbolCanditatos* Anyade(float coste);
  // A new candidate of that cost kept out of the order, its place in it taken now as Anyade
  // would; Reinserta puts it where it would have been.
  TElemArbolCanditatos* Aparca(float coste);
  void Reinserta(TElemArbolCanditatos* c);
  // The next of a chain of held candidates (a slot, -1 none).
  int32_t& Siguiente(TElemArbolCanditatos* c) { return siguientes[c - elems.get()]; }
  TElemArbolCanditatos* Slot(int i) { return &elems[i]; }
  // Takes the cheapest out of the order (the slot stays taken until Deletea); null when empty.
  TElemArbolCanditatos* Saca_Menor();
  // Anyade, Saca_Menor and Deletea inline, for the search's loop (the slot handed out unset:
  // the caller writes every field).
  inline TElemArbolCanditatos* Anyade_Sin_Iniciar(float coste);
  inline TElemArbolCanditatos* Aparca_Sin_Iniciar(float coste);
  inline TElemArbolCanditatos* Saca_Menor_En_Linea();
  inline void Deletea_En_Linea(TElemArbolCanditatos* c);
  // The cheapest, left in the order; null when empty.
  const TElemArbolCanditatos* Menor() const { return en_monton > 0 && elems ? &elems[monton[0].slot] : nullptr; }
  // Frees a candidate's slot; answers it.
  int Deletea(TElemArbolCanditatos* c);
  void Vacia();
  // Gives the arrays back (before a path is read out): the thread's next search takes them.
  void Deletea();
  int Numero() const { return alto - libres_n; }
  int Memoria_Usada() const { return alto * 36 + 40020; }

 private:
  // One heap entry: the key (the cost's bits made to sort as unsigned, then the order it came
  // in: one compare orders both) beside its slot. Four children a level: half the depth of a
  // binary heap, and the children of a node share a cache line.
  struct TClave {
    uint64_t clave;
    int32_t slot;
    bool operator<(const TClave& o) const { return clave < o.clave; }
  };
  static uint64_t Clave(float coste, uint32_t orden);
  inline int AnyadeIndex();
  inline void Sube(const TClave& nueva);
  inline void SacaIndex(int i);
  // The heap's three entries past its last: keys above any other, so that a node's four children
  // are always there to compare.
  void Centinelas();
  // Raw slots: a candidate is built when its slot is handed out, so that a search does not pay
  // for 10,000 of them up front.
  struct TLibera {
    void operator()(TElemArbolCanditatos* p) const { ::operator delete[](p, std::nothrow); }
  };
  struct TArrays {
    std::unique_ptr<TElemArbolCanditatos[], TLibera> elems;
    std::unique_ptr<int32_t[]> libres;
    std::unique_ptr<TClave[]> monton;
    // Per slot, for the candidates held out of the order: their key and the chain.
    std::unique_ptr<uint64_t[]> claves;
    std::unique_ptr<int32_t[]> siguientes;
  };
  // The arrays a search of this thread gave back, for its next one.
  static TArrays& Reserva();
  void Devuelve();
  std::unique_ptr<TElemArbolCanditatos[], TLibera> elems;
  std::unique_ptr<int32_t[]> libres;
  std::unique_ptr<TClave[]> monton;
  std::unique_ptr<uint64_t[]> claves;
  std::unique_ptr<int32_t[]> siguientes;
  int en_monton = 0;
  int alto = 0;
  int libres_n = 0;
  uint32_t contador = 0;
};

// One settled element.
struct TElemArbolCamino2 {
  // The fields a candidate carries lie where they lie in it, so that settling one copies runs of
  // them.
  TElemArbolCamino2* padre = nullptr;
  int32_t nodo = -1;  // -1 a free slot
  uint32_t tramo = 0;
  float coste = 0;
  int32_t longitud = 0;
  int16_t corredor = -1;
  int8_t hijos = 0;  // settled children that produced candidates, or the destination
  int8_t cat_red = 0;
  int8_t marca = 0;
  uint8_t velocidad = 0;
  int8_t pendientes = 0;   // candidates in the open set reached from it
  uint8_t desbloqueo = 0;  // a node on its way back to the origin may open a turn (bans, the start heading)
  int32_t celda = -1;      // the node's cell in its network, -1 not known yet
  TMarcasNodo marcas;

  void SetNodoOrigen(int n);
  // Every field written (the pool hands out slots unset).
  void SetNodoIntermedio(const TElemArbolCanditatos& c);
  // Expands the element; its pending-candidate count.
  // progreso: the element is being settled; its distance to the destination updates the tree's
  // best, before any link is looked at.
  int Anyade_Candidatos_Vecinos(TArbolCamino2& arbol, float rumbo, int en_uso, bool progreso = false);
  // Some turn at the node is banned.
  static bool Gira_Restringido(const TNodoMapa3& v);

 private:
  // What an expansion's slots share, for the slots that go through every test.
  struct TExpansion {
    float rumbo;
    int en_uso;
    uint16_t* ex;
    int celda_n;
    int version;
    double factor_v;
    bool restringido;
    int entrada;  // the way in's slot, -2 not looked for yet
    unsigned generados, vuelta;
  };
  // Any slot, with every test the search may need.
  void Slot_General(TArbolCamino2& t, const TNodoMapa3& v, int i, TExpansion& x);
  // A candidate into m no cheaper than one given to the open set before it, m not expanded
  // yet: held back until m's first expansion. True when held.
  static TElemArbolCanditatos* Aparca(TArbolCamino2& t, const TMarcasNodo& m, float coste_nuevo);
};

// The paged element pool: pages of 1000 elements, at most 39.
class TListaNodosA {
 public:
  static const int kPagina = 1000;
  static const int kMaxPaginas = 39;
  static const int kMaxLibres = 20000;
  TListaNodosA();
  ~TListaNodosA();
  TListaNodosA(const TListaNodosA&) = delete;
  TListaNodosA& operator=(const TListaNodosA&) = delete;

  TElemArbolCamino2* AnyadeObj();
  // A slot handed out unset, inline (the search's loop writes every field).
  inline TElemArbolCamino2* Anyade_Sin_Iniciar();
  TElemArbolCamino2& operator[](int i) { return paginas[(size_t)(i / kPagina)][i % kPagina]; }
  bool Existe(int i) { return i >= 0 && i < alto && (*this)[i].nodo != -1; }
  void EliminaN(int i);
  void EliminaP(TElemArbolCamino2* e);
  // EliminaP, an element of the first page inline.
  inline void Libera(TElemArbolCamino2* e);
  // Frees every page but the first.
  void Vacia();
  int Alto() const { return alto; }
  int Libres() const { return libres_n; }
  int Memoria_Usada() const { return alto * 27 + 80176; }

 private:
  inline int AnyadeIndex();
  // The free list and first page a search of this thread gave back, for its next one.
  struct TReserva {
    std::unique_ptr<int32_t[]> libres;
    std::unique_ptr<TElemArbolCamino2[]> pagina;
  };
  static TReserva& Reserva();
  std::vector<std::unique_ptr<TElemArbolCamino2[]>> paginas;
  std::unique_ptr<int32_t[]> libres;
  int alto = 0;
  int libres_n = 0;
};

class TArbolCamino2 {
 public:
  // Builds the pools (out of memory: TXErrorRouting) and reads the profile's settings.
  TArbolCamino2(TRedMapaRedes& redes, int vmax_clase);

  // Prepares one run and expands the origin; the candidates made. A heading below -0.1 is
  // none.
  int SetOrigen(int origen, int destino, float rumbo, TPolilineaCoordsCajas* cajas, TRedMapaBitsGuia* guia,
                float factor, int corredor_inicio);
  // Settles the cheapest usable candidate and expands it; its node, -1 when none is left.
  int Obten_Siguiente_Nodo();
  // The path to the destination into camino; the path's restriction mark (0 or negative).
  int Retorna_Camino_A(int destino, float& coste, TRutaOnRoad& camino, float vmax);
  int Retorna_Camino_A_Retry(float& coste, TRutaOnRoad& camino, float vmax, int& corredor);

  // The cost model.
  int Permiso_Via_Actual_Config(int& velocidad, int categoria, int cat_red_previa, bool peaje);
  int Distancia_Via_Actual_Config(int longitud, int velocidad, int codigo, bool cerca);

  TElemArbolCamino2* Busca_Nodo(int nodo);
  // After each expansion of a node: the candidates held back for it are dropped when the node
  // has nothing left to expand (as they would have been when they came out of the open set),
  // and go into the open set otherwise.
  void Suelta_Aparcados(const TMarcasNodo& m);
  // The node was expanded already and its record leaves no slot to look at again.
  bool Nada_Que_Expandir(int nodo, int celda);
  void Purga_Elemento(TElemArbolCamino2* e) { Purga_Elemento_2(e); }
  int Memoria_Usada() const { return candidatos.Memoria_Usada() + lista.Alto() * 27 + 80596; }
  // Approximate metres between two points in integer units (the longitude difference x 11/16).
  static int DistanciaAprox(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2);
  // A settled node at (x, y): the best distance to the destination and the proximity limit.
  inline void Acerca(int32_t x, int32_t y);

  // Members the expansion reads.
  TRedMapaRedes& redes;
  TArbolCandidatos candidatos;
  TListaNodosA lista;
  int32_t origen = -1, destino = -1;
  int32_t lon_o = 0, lat_o = 0, lon_d = 0, lat_d = 0;
  int32_t recta = 0;
  int32_t limite_elipse = 0;
  bool elipse = false;
  bool estrecho = false;
  bool limite_proximidad = false;
  TPolilineaCoordsCajas* cajas = nullptr;
  TRedMapaBitsGuia* guia = nullptr;
  float medio_inicio = 0, medio_fin = 0;
  int32_t caja_ini[4] = {0, 0, 0, 0}, caja_fin[4] = {0, 0, 0, 0};
  int32_t caja_ini_g[4] = {0, 0, 0, 0}, caja_fin_g[4] = {0, 0, 0, 0};
  int32_t mejor = 0, mejor_copia = 0, proximidad = 0;
  float ultimo_coste = 0;
  int32_t ramas = 0;
  int32_t contador2 = 0;
  bool purgar = true;
  bool relajado = false;
  bool jerarquia = true;
  int32_t vmax_clase;
  int32_t flags_perfil = 0;
  int32_t algoritmo = 0;
  int32_t tipo_vehiculo = 2;
  int32_t corredor_inicio = 0;
  int32_t max_corredor = 0;
  int32_t levelups = 0;
  int32_t pasos = 0;  // settled elements
  // Shortest mode with no corridor, ellipse or category pruning: a link's cost and the tests
  // on it do not depend on the way into its node, so a node reached again expands only the
  // slots its earlier expansions refused (copies of the others would come out of the open set
  // after the earlier ones and be dropped), and goes back to where it was first reached from
  // only when a turn may open on the way (the same links are settled, in the same order).
  bool ligero = false;
  bool desbloqueo_origen = false;

  // A node's record as the view gives it, through the cells of one network this search has read,
  // held for its run and found by their index (no layers of the view, no search of the thread's
  // held cells); other nodes through the view.
  void Lee_Nodo(int id, TNodoMapa3& v, int celda);
  // Asks the cache for the links of a node of a held cell, which its expansion reads.
  inline void Anticipa_Enlaces(int id, int celda) const;

  struct TLeida {
    std::shared_ptr<TDataCeldaNodos> datos;
    TNodoMapa2* const* nodos = nullptr;  // the content's records
    TUnion2* links = nullptr;
    int32_t primero = 0;  // the cell's first node id
    int32_t tam = 0;      // records in the content
    int32_t cuantos = 0;  // nodes of the cell
    bool copia = true;    // an end's copy may be one of its nodes
  };
  // The held cell of a network's own node that is no copy (its place in it into i), null when
  // the node is not read through one: Lee_Nodo's first test, inline.
  inline const TLeida* Leida(int id, int celda, int& i);
  // Lee_Nodo, the held cell's record inline; that cell, null when the record came another way.
  inline const TLeida* Lee_Nodo_Rapido(int id, TNodoMapa3& v, int celda);

 private:
  void Purga_Elemento_2(TElemArbolCamino2* e);
  TElemArbolCamino2* ultimo = nullptr;
  static const int kLeidas = 64;
  TRedMapa* red_leida = nullptr;
  std::vector<TLeida> leidas;
  int32_t num_leidas = 0;
};
