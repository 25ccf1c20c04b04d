#pragma once
// The core of the road-network compiler: the working roads and joints it passes between its
// steps, the split of the joints into cells, the node and link records of a compiled network
// (TRedMapa) and the turn data attached to them. Coordinates are longitude and latitude in
// degrees as floats; a joint's place in the joint list is its node id.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"

class TMapaVectorial;
class TMapaVectorialBase;
class TMonitorProc;
class TPuntoCoord;
class TRedMapaMemoria;

// Roads and joints on the heap come from blocks of their own, without the allocator's
// header and rounding on each: a network holds millions of them.
void* Reserva_Objeto_Red(std::size_t n);
void Libera_Objeto_Red(void* p, std::size_t n);
// A block of n bytes (zeros) from the system, given back whole when let go: the allocator
// would keep its room for objects of other sizes.
void* Reserva_Bloque_Red(std::size_t n);
void Libera_Bloque_Red(void* p, std::size_t n);

// One road between two joints.
class TCarretera2 {
 public:
  TCarretera2() = default;
  virtual ~TCarretera2() = default;
  static void* operator new(std::size_t n) { return Reserva_Objeto_Red(n); }
  static void operator delete(void* p, std::size_t n) { Libera_Objeto_Red(p, n); }
  // The common fill from an entity: one-way code, length, network category, and from the
  // routing record speed, roundabout, ramp and toll.
  virtual void Rellena_cx(TPolilineaCoords* entidad);
  // The polyid and the restriction pair at the joint; true when the pair's first id is set.
  virtual bool Get_Restrictions(int extremo, int& polyid, int& r1, int& r2) const {
    polyid = r1 = r2 = 0;
    return false;
  }
  virtual TCarretera2* Clonate() const { return new TCarretera2(*this); }

  int Sentido() const { return bits & 3; }
  void SetSentido(int s) { bits = (uint16_t)((bits & ~3u) | ((unsigned)s & 3)); }
  int Tipo() const { return (bits >> 2) & 15; }
  void SetTipo(int t) { bits = (uint16_t)((bits & ~(15u << 2)) | (((unsigned)t & 15) << 2)); }
  bool Peaje() const { return (bits >> 6) & 1; }
  void SetPeaje(bool b) { bits = (uint16_t)((bits & ~(1u << 6)) | ((unsigned)b << 6)); }
  bool Simplificada() const { return (bits >> 7) & 1; }
  void SetSimplificada(bool b) { bits = (uint16_t)((bits & ~(1u << 7)) | ((unsigned)b << 7)); }
  int CodigoPj() const { return (bits >> 9) & 3; }
  void SetCodigoPj(int v) { bits = (uint16_t)((bits & ~(3u << 9)) | (((unsigned)v & 3) << 9)); }
  int Velocidad() const { return bits >> 11; }
  void SetVelocidad(int v) { bits = (uint16_t)((bits & 0x7FFu) | (((unsigned)v & 31) << 11)); }
  int CategoriaRed() const { return categoria & 15; }
  void SetCategoriaRed(int c) { categoria = (uint8_t)((categoria & 0xF0) | ((unsigned)c & 15)); }

  // Whether the road may be travelled leaving the joint.
  bool SentidoOk(int extremo) const {
    const int s = Sentido();
    return s == 0 || (s == 1 ? extremo == extremo1 : extremo == extremo2);
  }
  int Nodo_Contrario(int extremo) const { return extremo == extremo1 ? extremo2 : extremo1; }
  // Records a joint at one end; a third call overwrites the second joint.
  void AnyadeExtremo(int extremo, bool cerca_inicio);

  int32_t id = 0xFFFFFF;
  float longitud = 0;
  int32_t extremo1 = -1, extremo2 = -1;
  uint16_t bits = 0x100;
  uint8_t categoria = 0;
  uint8_t libre = 0;
  int32_t tmc = 0;  // 0 none; else the code's place in the network's TMC list
  // The vendor's 64-bit id of the road: 0 but in TCarreteraVendor.
  virtual int64_t IdVendor() const { return 0; }
};

// What few roads carry: the turn restrictions of an entity's routing record, the routing
// node numbers of an MP source's ends, the levels of its ends when not 0 and, until the road
// is cut, its copy of the geometry, its cut vertices and the entity's vertex of each vertex. A network has millions of roads: each
// holds a pointer to these, most of them none.
struct TExtraCarretera {
  int32_t polyid = 0;
  int32_t restr_a[2] = {0, 0}, restr_b[2] = {0, 0};
  // The routing node numbers the entity's first and last points carry in their auxiliary
  // values (-1 none, 0 a node like any other).
  int32_t nodo_inicio = -1, nodo_fin = -1;
  uint8_t nivel_z1 = 0, nivel_z2 = 0;  // 255: never cut or joined with other levels
  std::vector<int32_t> cortes;  // ascending
  std::vector<int32_t> origen;
  // The private copy of the geometry until the road is cut.
  std::unique_ptr<TPolilineaCoords> geometria;
  bool Vacio() const {
    return polyid == 0 && restr_a[0] == 0 && restr_a[1] == 0 && restr_b[0] == 0 && restr_b[1] == 0 &&
           nodo_inicio == -1 && nodo_fin == -1 && nivel_z1 == 0 && nivel_z2 == 0 && cortes.empty() &&
           origen.empty() && !geometria;
  }
};

// A road as collected from one entity, with a private copy of its geometry until it is cut.
class TCarretera3 : public TCarretera2 {
 public:
  TCarretera3() = default;
  TCarretera3(const TCarretera3& o) : TCarretera2(o) { Copia(o); }
  TCarretera3& operator=(const TCarretera3& o) {
    if (this != &o) {
      TCarretera2::operator=(o);
      Copia(o);
    }
    return *this;
  }
  ~TCarretera3() override;
  void Rellena_cx(TPolilineaCoords* entidad) override;
  bool Get_Restrictions(int extremo, int& polyid, int& r1, int& r2) const override;
  TCarretera2* Clonate() const override { return new TCarretera3(*this); }

  float Rumbo_Desde(int extremo) const { return extremo == extremo1 ? rumbo_inicio : rumbo_fin; }
  // A cut at a vertex of the geometry; the ends are ignored, each vertex is recorded once.
  void Anyade_Corte(int vertice);
  // Splits the geometry at the recorded cuts, from the highest down: each piece after a cut
  // becomes a new road appended to the list; then the geometry is dropped.
  void Efectua_Cortes(std::vector<std::unique_ptr<TCarretera2>>& carreteras);
  // Drops vertices nearer than the tolerance to the last kept one; the ends never move.
  void Elimina_Puntos_Repetidos(double tol2);
  // The entity's vertex of each of the n vertices of the geometry copied whole.
  void Pon_Origen(int n);
  // Lets the geometry and what the cuts used go.
  void Suelta_Copia();

  TPolilineaCoords* Geometria() const { return extra ? extra->geometria.get() : nullptr; }
  // A private copy of e for the cuts.
  void Copia_Geometria(const TPolilineaCoords& e) {
    TExtraCarretera& x = Extra();
    x.geometria.reset(new TPolilineaCoords(nullptr));
    *x.geometria = e;
  }
  int NivelZ1() const { return extra ? extra->nivel_z1 : 0; }
  int NivelZ2() const { return extra ? extra->nivel_z2 : 0; }
  void SetNivelesZ(uint8_t z1, uint8_t z2) {
    if (!extra && z1 == 0 && z2 == 0) return;
    TExtraCarretera& x = Extra();
    x.nivel_z1 = z1, x.nivel_z2 = z2;
  }
  int32_t Polyid() const { return extra ? extra->polyid : 0; }
  int32_t NodoInicio() const { return extra ? extra->nodo_inicio : -1; }
  int32_t NodoFin() const { return extra ? extra->nodo_fin : -1; }
  // The road's extra record, made when it has none.
  TExtraCarretera& Extra() {
    if (!extra) extra.reset(new TExtraCarretera());
    return *extra;
  }

  float inicio[2] = {-1, -1}, fin[2] = {-1, -1};
  float rumbo_inicio = 0, rumbo_fin = 0;
  // The entity the road was made of and the vertices of it the road runs between.
  int32_t entidad = -1;
  int32_t vertice_desde = 0, vertice_hasta = 0;
  // The entity's own id (a source's road id).
  int32_t id_fuente = 0;
  std::unique_ptr<TExtraCarretera> extra;

 private:
  void Copia(const TCarretera3& o);
};

// A road of a vendor's compiler (TeleAtlas, Navteq), with the vendor's 64-bit id of it: the
// other compilers' roads, millions of them, need no room for one.
template <class Base>
class TConIdVendor : public Base {
 public:
  TCarretera2* Clonate() const override { return new TConIdVendor(*this); }
  int64_t IdVendor() const override { return id_vendor; }
  int64_t id_vendor = 0;
};
typedef TConIdVendor<TCarretera2> TCarreteraVendor;
typedef TConIdVendor<TCarretera3> TCarreteraVendor3;

// The roads of a joint, by their place in the road list: two in place, more on the heap.
// Most joints end one or two roads, and a network has millions of joints: a vector's heap
// block for each would cost more than the joint. 12 bytes aligned to 4 (the heap pointer is
// kept in two words), so that a joint with its place and flags takes 24. It holds at most
// 65,535 roads; more are not taken.
class TCarreterasExtremo {
 public:
  TCarreterasExtremo() = default;
  TCarreterasExtremo(std::initializer_list<int32_t> l) { assign(l.begin(), l.end()); }
  TCarreterasExtremo(const TCarreterasExtremo& o) { assign(o.begin(), o.end()); }
  TCarreterasExtremo(TCarreterasExtremo&& o) noexcept { Toma(o); }
  TCarreterasExtremo& operator=(const TCarreterasExtremo& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  TCarreterasExtremo& operator=(TCarreterasExtremo&& o) noexcept {
    if (this != &o) {
      Libera();
      Toma(o);
    }
    return *this;
  }
  TCarreterasExtremo& operator=(const std::vector<int32_t>& v) {
    assign(v.data(), v.data() + v.size());
    return *this;
  }
  ~TCarreterasExtremo() { Libera(); }
  operator std::vector<int32_t>() const { return std::vector<int32_t>(begin(), end()); }
  using value_type = int32_t;
  using iterator = int32_t*;
  using const_iterator = const int32_t*;
  friend bool operator==(const TCarreterasExtremo& a, const TCarreterasExtremo& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const TCarreterasExtremo& a, const std::vector<int32_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const std::vector<int32_t>& a, const TCarreterasExtremo& b) { return b == a; }

  static constexpr size_t kMaximo = 65535;
  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  int32_t* data() { return EnHeap() ? Heap() : d; }
  const int32_t* data() const { return EnHeap() ? Heap() : d; }
  int32_t* begin() { return data(); }
  int32_t* end() { return data() + n; }
  const int32_t* begin() const { return data(); }
  const int32_t* end() const { return data() + n; }
  int32_t& operator[](size_t i) { return data()[i]; }
  int32_t operator[](size_t i) const { return data()[i]; }
  int32_t& front() { return data()[0]; }
  int32_t& back() { return data()[n - 1]; }
  void clear() { n = 0; }
  void push_back(int32_t v) {
    if (n >= kMaximo) return;
    if (n == Capacidad()) Crece((size_t)n + 1);
    data()[n++] = v;
  }
  // Shorter keeps the first k; longer adds zeros.
  void resize(size_t k) {
    k = std::min(k, kMaximo);
    if (k > Capacidad()) Crece(k);
    for (size_t i = n; i < k; i++) data()[i] = 0;
    n = (uint16_t)k;
  }
  int32_t* erase(int32_t* a) { return erase(a, a + 1); }
  int32_t* erase(int32_t* a, int32_t* b) {
    int32_t* f = end();
    std::copy(b, f, a);
    n = (uint16_t)(n - (b - a));
    return a;
  }
  template <class It>
  void insert(int32_t* donde, It a, It b) {
    const size_t i = (size_t)(donde - begin());
    const size_t k = std::min((size_t)std::distance(a, b), kMaximo - n);
    if (n + k > Capacidad()) Crece(n + k);
    int32_t* p = data();
    std::copy_backward(p + i, p + n, p + n + k);
    std::copy(a, std::next(a, (long)k), p + i);
    n = (uint16_t)(n + k);
  }
  template <class It>
  void assign(It a, It b) {
    n = 0;
    insert(begin(), a, b);
  }

 private:
  // Capacities are powers of two: 2 in place, then 4, 8...
  static constexpr uint8_t kDentro = 1;
  size_t Capacidad() const { return (size_t)1 << log_cap; }
  bool EnHeap() const { return log_cap > kDentro; }
  int32_t* Heap() const {
    int32_t* p;
    std::memcpy(&p, d, sizeof p);
    return p;
  }
  void Crece(size_t minimo) {
    uint8_t l = log_cap;
    while (((size_t)1 << l) < minimo) l++;
    if (l == log_cap) return;
    int32_t* p = new int32_t[(size_t)1 << l];
    std::copy(begin(), end(), p);
    Libera();
    std::memcpy(d, &p, sizeof p);
    log_cap = l;
  }
  void Libera() {
    if (EnHeap()) delete[] Heap();
    log_cap = kDentro;
  }
  void Toma(TCarreterasExtremo& o) {
    std::memcpy(d, o.d, sizeof d);
    n = o.n, log_cap = o.log_cap;
    o.n = 0, o.log_cap = kDentro;
  }
  static_assert(sizeof(int32_t*) <= 2 * sizeof(int32_t), "the heap pointer fits in the two words");
  int32_t d[2] = {0, 0};  // the roads in place, or the heap block's address
  uint16_t n = 0;
  uint8_t log_cap = kDentro;
};

// One joint: where road ends meet. A plain record without a virtual table: a network has
// millions of them.
class TExtremoLinea {
 public:
  static void* operator new(std::size_t n) { return Reserva_Objeto_Red(n); }
  static void operator delete(void* p, std::size_t n) { Libera_Objeto_Red(p, n); }
  // A joint of more than 120 roads takes no more.
  void AnyadeVecino(int carretera) {
    if (carreteras.size() <= 120) carreteras.push_back(carretera);
  }
  void EliminaVecino(int i) { carreteras.erase(carreteras.begin() + i); }
  int BuscaCarret(int carretera) const;
  void SusituyeCarretera(int carretera, int otra);
  int NumCarreteras() const { return (int)carreteras.size(); }

  float pos[2] = {-1, -1};
  TCarreterasExtremo carreteras;
  uint8_t frontera = 0;
  uint8_t borrado = 0;  // in a list: deleted, its slot empty until the list is compacted

  // The process-wide order of joints: by y when set, else by x.
  static bool orden_por_y;
  bool operator<(const TExtremoLinea& o) const { return orden_por_y ? pos[1] < o.pos[1] : pos[0] < o.pos[0]; }
  bool operator>(const TExtremoLinea& o) const { return orden_por_y ? pos[1] > o.pos[1] : pos[0] > o.pos[0]; }
};
static_assert(sizeof(TExtremoLinea) == 24, "a joint takes 24 bytes");

// Quicksort with the middle element as pivot: the order of equal keys is the one the stored
// networks have always had, so it stays. Any list with operator[] and std::swap of elements.
template <class V, class K>
inline void Ordena_Pivote_Medio(V& v, int l, int r, K clave) {
  while (l < r) {
    int i = l, j = r;
    const float p = clave(v[(size_t)(l + r) / 2]);
    while (i <= j) {
      while (clave(v[(size_t)i]) < p) i++;
      while (clave(v[(size_t)j]) > p) j--;
      if (i <= j) {
        std::swap(v[(size_t)i], v[(size_t)j]);
        i++;
        j--;
      }
    }
    // The smaller side by recursion keeps the depth logarithmic.
    if (j - l < r - i) {
      if (l < j) Ordena_Pivote_Medio(v, l, j, clave);
      l = i;
    } else {
      if (i < r) Ordena_Pivote_Medio(v, i, r, clave);
      r = j;
    }
  }
}

typedef std::vector<std::unique_ptr<TCarretera2>> TListaCarreteras;

// A joint of a list by its place, used as a pointer to it: false once deleted.
template <class J>
class TRefExtremo {
 public:
  TRefExtremo(J* j = nullptr) : j(j) {}
  J* operator->() const { return j; }
  J& operator*() const { return *j; }
  J* get() const { return j; }
  explicit operator bool() const { return j && !j->borrado; }
  // Deletes the joint: its roads go, its slot stays until the list is compacted.
  void reset() const {
    j->carreteras = TCarreterasExtremo();
    j->borrado = 1;
  }

 private:
  J* j;
};

// The joints of a network in place, in blocks of 65,536 records from the system: no heap
// block and no pointer for each of millions of joints, and the blocks already written can go
// back (Suelta_Antes). Each joint may carry a source id (a vendor's junction id, a node's
// place), kept beside the records only once one is set.
class TListaExtremos {
 public:
  TListaExtremos() = default;
  TListaExtremos(const TListaExtremos&) = delete;
  TListaExtremos& operator=(const TListaExtremos&) = delete;
  TListaExtremos(TListaExtremos&& o) noexcept { swap(o); }
  TListaExtremos& operator=(TListaExtremos&& o) noexcept {
    if (this != &o) {
      clear();
      swap(o);
    }
    return *this;
  }
  ~TListaExtremos() { clear(); }

  template <class J, class L>
  class TIterador {
   public:
    TIterador(L* l, size_t i) : l(l), i(i) {}
    TRefExtremo<J>& operator*() {
      ref = (*l)[i];
      return ref;
    }
    TIterador& operator++() {
      i++;
      return *this;
    }
    bool operator!=(const TIterador& o) const { return i != o.i; }

   private:
    L* l;
    size_t i;
    TRefExtremo<J> ref;
  };

  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  void reserve(size_t) {}
  TRefExtremo<TExtremoLinea> operator[](size_t i) { return &Registro(i); }
  TRefExtremo<const TExtremoLinea> operator[](size_t i) const { return &Registro(i); }
  TRefExtremo<TExtremoLinea> back() { return &Registro(n - 1); }
  TIterador<TExtremoLinea, TListaExtremos> begin() { return {this, 0}; }
  TIterador<TExtremoLinea, TListaExtremos> end() { return {this, n}; }
  TIterador<const TExtremoLinea, const TListaExtremos> begin() const { return {this, 0}; }
  TIterador<const TExtremoLinea, const TListaExtremos> end() const { return {this, n}; }

  void push_back(TExtremoLinea&& j, int64_t id = 0);
  // A joint made on its own goes into the list.
  void push_back(std::unique_ptr<TExtremoLinea>&& j, int64_t id = 0) { push_back(std::move(*j), id); }
  void emplace_back(TExtremoLinea* j) { push_back(std::unique_ptr<TExtremoLinea>(j)); }
  // j before the joint at i, which moves up one place with those after it.
  void Inserta(size_t i, TExtremoLinea&& j, int64_t id);
  // The joint at origen to destino, whose joint goes; origen is left empty.
  void Mueve(size_t destino, size_t origen);
  // Shorter only: the joints from k on go.
  void resize(size_t k);
  void clear();
  void swap(TListaExtremos& o) noexcept {
    bloques.swap(o.bloques);
    ids.swap(o.ids);
    std::swap(n, o.n);
    std::swap(sueltos, o.sueltos);
  }
  // The blocks wholly before joint i go back to the system; their joints are not read again.
  void Suelta_Antes(size_t i);
  // The joints from primero on, as many as orden holds, in its order: orden[k] is the place
  // now of the joint that goes to primero + k. orden is used up.
  void Reordena(size_t primero, std::vector<int32_t> orden);

  int64_t IdFuente(size_t i) const { return i < ids.size() ? ids[i] : 0; }
  void PonIdFuente(size_t i, int64_t id);

 private:
  static constexpr size_t kBits = 16, kMascara = ((size_t)1 << kBits) - 1;
  static constexpr size_t kBytes = (kMascara + 1) * sizeof(TExtremoLinea);
  TExtremoLinea& Registro(size_t i) { return bloques[i >> kBits][i & kMascara]; }
  const TExtremoLinea& Registro(size_t i) const { return bloques[i >> kBits][i & kMascara]; }
  std::vector<TExtremoLinea*> bloques;
  std::vector<int64_t> ids;  // empty while no joint has one, else one for each joint
  size_t n = 0, sueltos = 0;
};

// A cell under construction: a range of joints, its rectangle and, while the records are
// written, the node records in their building form (per neighbour: node id, link index,
// length, flags), the links, the fine coordinate bytes and the TMC references.
class TCeldaNodosCreator : public TCeldaNodos {
 public:
  TCeldaNodosCreator() : contenido_crt(std::make_shared<TDataCeldaNodos>()) { contenido = contenido_crt; }
  TCeldaNodosFixtData* DatosCreator() override { return &datos; }
  int32_t primero = 0;  // first node id
  bool por_y = true;    // the joints of the range are in y order, else in x order
  int32_t buffsize = 0;
  TCeldaNodosFixtData datos;
  std::shared_ptr<TDataCeldaNodos> contenido_crt;
  // building form
  std::vector<uint32_t> registros;
  std::vector<int32_t> pos_nodo;  // word offset of each node's record
  std::vector<TUnion2> uniones;
  int32_t capacidad_uniones = 0;
  std::vector<uint8_t> finas;
  std::vector<int32_t> tmcs;  // entry 0 unused: a link's TMC byte 0 means none
  bool comprimida = false;    // packed: the building form is gone
  TCoordsTransform14 trans;
  float* Rect() { return contenido->rect; }
};

// Building-form neighbour flags: bits 0-4 passage (0 no, 1 yes, 2-31 speed class), 5-7 road
// kind, 8-23 turn permissions from each other neighbour (two bits each: 3 allowed, 2 priority,
// 1 secondary branch, 0 forbidden), 24 international link, 28 toll.
enum : uint32_t { kVecinoInternacional = 1u << 24, kVecinoPeaje = 1u << 28 };

// One text at one turn: bits 0-15 the node's offset in its cell, 16-18 the from-neighbour,
// 19-21 the to-neighbour (7 none).
struct TAdvManData_CRT {
  DString texto;
  uint32_t clave = 0;
  int Offset() const { return (int)(clave & 0xFFFF); }
};
class TAdvManDataCelda_CRT {
 public:
  void Anyade_LaneInfo_Nodo(int offset, int desde, int hacia, const char* texto);
  void Anyade_Info_Signpost_Nodo(int offset, int desde, int hacia, const char* texto);
  // Into the cell's signpost tables; false with a text when they overflow their fields.
  bool CompilaCelda(TDataCeldaNodos& celda, DString& error) const;
  std::vector<TAdvManData_CRT> lista;  // ordered by node offset; new entries go first

 private:
  size_t Donde(int offset) const;
};
class TAdvManDataCeldas_CRT {
 public:
  TAdvManDataCelda_CRT& Celda(int celda);
  const TAdvManDataCelda_CRT* Busca(int celda) const {
    return celda >= 0 && celda < (int)celdas.size() ? celdas[(size_t)celda].get() : nullptr;
  }
  void Anyade_LaneInfo_Nodo(int celda, int offset, int desde, int hacia, const char* texto) {
    Celda(celda).Anyade_LaneInfo_Nodo(offset, desde, hacia, texto);
  }
  void Anyade_Info_Signpost_Nodo(int celda, int offset, int desde, int hacia, const char* texto) {
    Celda(celda).Anyade_Info_Signpost_Nodo(offset, desde, hacia, texto);
  }
  std::vector<std::unique_ptr<TAdvManDataCelda_CRT>> celdas;
};

// What the network compiler drives of the address-index builder, which the map factory
// makes: the administrative tree, the street segments of the compiled roads, the points of
// interest, then the compilation into the index tables.
class TEntradaIndiceDirecciones {
 public:
  virtual ~TEntradaIndiceDirecciones() = default;
  // The compiler's data folder (ending in the folder separator), map rectangle and restrict flag.
  virtual void Pon_Datos_Red(const DString& carpeta, const TRectCoord& rect, bool restringe) = 0;
  virtual bool HasGeocoginfInformation(const TMapaVectorialBase& mapa) = 0;
  // fichero_mapa: the file of the vector map the network is compiled from.
  virtual bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa,
                                        DString& error) = 0;
  // One segment of a named street by the ids of the areas on its sides (64-bit ids).
  virtual bool Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo, int64_t area_izq,
                            int64_t area_der, int carretera, int nodo, int izq_desde, int izq_hasta, int der_desde,
                            int der_hasta, const DString& zip_izq, const DString& zip_der) = 0;
  virtual void Borra_Barrios(bool todos, int nivel) = 0;
  virtual void CleanAdministrativeTree() = 0;
  virtual void UnificaEstructura() = 0;
  virtual bool AddPOIs(TMapaVectorial& mapa, TMonitorProc* monitor, bool por_categoria) = 0;
  // False with the reason when the tables cannot hold the tree.
  virtual bool Crea_Estructura_Compilada(DString& error, int version_indice) = 0;
};

// A road-network compiler. The steps throw a DString when the network cannot be built.
class TRedCreatorBase {
 public:
  TRedCreatorBase() = default;
  virtual ~TRedCreatorBase() = default;

  // The viewer's network of an editable map, in memory: nodes at the road ends merged within
  // tolerancia metres (and with intersecciones the roads cut at shared vertices), an edge per
  // road or piece of road; at most max_nodos nodes to a cell; TMC codes with crear_tmc.
  // nivel -1: every entity. False with a text in error; notes go to avisos.
  virtual bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                                   const TPuntoCoord* punto, DString& error, int nivel, double tolerancia,
                                   DString& avisos, bool intersecciones, bool flag, int max_nodos,
                                   bool crear_tmc) = 0;
  // The compiled form of a network in memory, ready to be written into a map (version 55 to
  // 59). False with a text in error.
  virtual bool Compila_Red(const TRedMapaMemoria& red, TRedMapa& salida, int version, DString& error) {
    error = "No road network compiler";
    return false;
  }

  // ---- roads
  // The place of the road with that id in a list ordered by id; -1 when absent.
  static int IdTramo_to_IdVec2(const TListaCarreteras& carreteras, int id);
  // True when a list is given and holds the layer id (layers) or the functional class.
  static bool UsarEndRedSimplificada(int clase, const TPolilineaCoords& entidad, const std::vector<int>* capas,
                                     const std::vector<int>* clases);

  // ---- cells
  // One cell over all joints (in y order), split while a cell holds more than max_nodos.
  void Separa_Por_Celdas(TRedMapa& red, TListaExtremos& extremos, bool dividir, TMonitorProc* monitor,
                         int max_nodos);
  void Divide_Celdas(TCeldaNodosCreator& celda, TCeldaNodosCreator& nueva, TListaExtremos& extremos, bool primera);
  static void Reordena_Nodos_Por_XoY(TListaExtremos& extremos, int primero, int ultimo, bool por_y);
  static void Calcula_Coords_Celdas(TRedMapa& red);
  // Joints of more roads than a node record holds (7; 6 on the border) are split in two
  // joined by a connecting road of length 0.
  void Separa_Nodos_8(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras);
  void CalculaNodos8(TListaExtremos&, int) {}

  // ---- records
  // Every joint a node record, every road end a neighbour entry with one link per road and
  // cell. The joints are taken out of the list.
  void Crea_RedDefinitiva(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras,
                          TMonitorProc* monitor, bool tipo_red);
  // Packs every cell into the stored layout; compact records where they qualify.
  void Comprime_vecinos2(TRedMapa& red);
  // With it set, Crea_RedDefinitiva packs each cell as soon as written, so that the building
  // form of one cell is held at a time: for compilers that change no record afterwards (no
  // turn data), whose Comprime_vecinos2 then only sets the total.
  bool comprime_al_escribir = false;

  // ---- turn data, between Crea_RedDefinitiva and Comprime_vecinos2; roads by road id
  void Anyade_Maniobra_Prohibida(TRedMapa& red, int desde, int nodo, int hacia);
  void Anyade_Maniobra_Prioritaria(TRedMapa& red, int desde, int nodo, int hacia);
  void Anyade_Maniobra_Obligada(TRedMapa& red, int desde, int nodo, int hacia);
  void Anyade_Info_Carriles_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char* texto);
  void Anyade_Bifurcacion_SalidaAutopista(TRedMapa& red, int desde, int nodo, int principal, int salida);
  void Anyade_Bifurcacion_MultiLane(TRedMapa& red, int desde, int nodo, int a, int b);
  void Anyade_LaneInfo_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char* texto);
  void Anyade_Info_Signpost_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char* texto);
  // The permission of the turn from neighbour desde into neighbour hacia of a node being built.
  int Permiso(TRedMapa& red, int nodo, int desde, int hacia);
  // The neighbour count of a node being built and the node id and road id of neighbour i.
  int Vecinos(TRedMapa& red, int nodo);
  int Vecino(TRedMapa& red, int nodo, int i, int* id_carretera = nullptr);

  // ---- settings
  int32_t base_id = 0;
  TRectCoord rect_mapa;
  bool restringe_rect = false;
  TRedMapa* red_referencia = nullptr;
  TRedMapa* red_destino = nullptr;
  bool usa_ids_entidad = false;
  int32_t id_internacional = 0;
  int32_t version_mapa = 0;
  int32_t version_indice = 0;
  DString carpeta_datos;
  DString texto2;
  int32_t param_indice = 0;
  TAdvManDataCeldas_CRT adv_man;
  uint8_t tipo_red = 0;
  // The address index the detailed network's compilation fills (not owned; none: no index),
  // the POI maps whose points it also takes and whether their keys start with the layer.
  TEntradaIndiceDirecciones* indice = nullptr;
  TMapaVectorial* mapas_pois[2] = {nullptr, nullptr};
  bool pois_por_categoria = false;
  // The folder of the map's file, for maps whose file name is relative.
  TStringNomFitx carpeta;
  // Warnings of the last run (numbered warnings of level 1), one a line.
  DString avisos;

 private:
  // The building-form record of a node: its cell and the words of its record.
  TCeldaNodosCreator* Celda_Crt(TRedMapa& red, int nodo, uint32_t*& registro);
  bool Indices(TRedMapa& red, int desde, int nodo, int hacia, int& i_desde, int& i_hacia, uint32_t*& registro);
  void Pon_Permiso(uint32_t* registro, int desde, int hacia, int valor);
  // The cell of a node being built, -1 none; its record is at the word its cell's pos_nodo
  // gives. By the cells' first nodes when the cells hold the nodes in order, each once (the
  // usual case), else node by node.
  int Celda_Nodo(const TRedMapa& red, int nodo) const;
  // One cell packed and its building form let go; the bytes of its records.
  int64_t Comprime_Celda(TRedMapa& red, size_t celda);
  int64_t bytes_comprimidos = 0;
  std::vector<std::pair<int32_t, int32_t>> primeros_celdas;  // (first node, cell), ascending
  std::vector<int32_t> celda_nodo;
  int32_t nodos_crt = 0;
};

// A vendor's 64-bit ids to 32-bit indices of the network being built. Entries are appended
// unsorted, then Ordena sorts them once (equal ids keep the order they were added in); every
// lookup is a binary search. Id 0 is an id like any other; -1 answers "absent".
struct TItemEq {
  int64_t id = 0;
  int32_t valor = 0;
};
class TTablaTeleAtlasVarno {
 public:
  explicit TTablaTeleAtlasVarno(int n = 1000) { items.reserve((size_t)std::max(n, 0)); }
  int AnyadeEq(long long id, int valor) {
    items.push_back({id, valor});
    return (int)items.size() - 1;
  }
  void Ordena();
  // A position holding the id, -1 when absent.
  int BuscaInt64(long long id) const;
  bool SetValor32(long long id, int valor);
  int Teleatlas64_a_Varno32(long long id) const {
    const int i = BuscaInt64(id);
    return i < 0 ? -1 : items[(size_t)i].valor;
  }
  // Found is a flag apart from the value, which may be any number, -1 included.
  bool Busca(long long id, int& valor) const {
    const int i = BuscaInt64(id);
    if (i >= 0) valor = items[(size_t)i].valor;
    return i >= 0;
  }
  int Varno32_a_Teleatlas64(int) const { return -1; }
  int NumIds64Repetidos() const;
  // Of each run of equal ids the first stays.
  void EliminaRepetidos();
  // One line a entry: the id as "%06d%06d" (millions, then the rest), a tab, the value, CR LF.
  // False when the file cannot be written.
  bool Guarda(const TStringNomFitx& nombre) const;
  int Numero() const { return (int)items.size(); }
  std::vector<TItemEq> items;
};

// Degrees of a tolerance in metres.
inline double Tolerancia_Grados(double metros) { return metros * 90.0 / 10000000.0; }
