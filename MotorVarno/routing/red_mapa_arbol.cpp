// The route search tree: open set, element pool, cost model, pruning and path read-out.
#include "MotorVarno/routing/red_mapa_arbol.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

// 60 km/h in m/s. The path read-out uses it for the origin and for elements whose stored speed
// comes to less than 1 m/s.
const float kVelocidadOrigen = 16.666668f;

// The box is half open: a point on its lower edges is inside, one on its upper edges is not.
inline bool En_Caja(const int32_t c[4], int32_t x, int32_t y) { return x >= c[0] && y >= c[1] && x < c[2] && y < c[3]; }

// Clamped while still a double, since converting a double beyond the range of int32_t is
// undefined.
inline int32_t Arbol_Unidades(double grados) {
  const double v = grados * TPuntoCoord::unidades_por_grado;
  return (int32_t)std::max(-2147483647.0, std::min(2147483647.0, v));
}

}  // namespace

// ---- the open set

TArbolCandidatos::TArrays& TArbolCandidatos::Reserva() {
  // One set of arrays per thread: an open set that ends leaves them here and the next one on the
  // thread takes them over instead of allocating.
  thread_local TArrays r;
  return r;
}

TArbolCandidatos::TArbolCandidatos() {
  static_assert(std::is_trivially_destructible<TElemArbolCanditatos>::value, "slots are never destroyed");
  TArrays& r = Reserva();
  if (r.elems) {
    // No slot is read before it is handed out, so the arrays need no clearing.
    elems = std::move(r.elems);
    libres = std::move(r.libres);
    monton = std::move(r.monton);
    claves = std::move(r.claves);
    siguientes = std::move(r.siguientes);
    Centinelas();
    return;
  }
  // Raw memory: Anyade and Aparca build an element in its slot when they hand it out. All five
  // allocations give null on failure, so the one test below covers them.
  elems.reset(static_cast<TElemArbolCanditatos*>(::operator new[](sizeof(TElemArbolCanditatos) * kMax, std::nothrow)));
  libres.reset(new (std::nothrow) int32_t[kMax]);
  monton.reset(new (std::nothrow) TClave[kMax + 3]);
  claves.reset(new (std::nothrow) uint64_t[kMax]);
  siguientes.reset(new (std::nothrow) int32_t[kMax]);
  if (!elems || !libres || !monton || !claves || !siguientes) throw TXErrorRouting(2);
  Centinelas();
}

// Puts three greatest keys right behind the heap's last entry. Saca_Menor_En_Linea compares four
// children without checking how many exist and relies on them.
void TArbolCandidatos::Centinelas() {
  for (int j = en_monton; j < en_monton + 3; j++) monton[j] = TClave{UINT64_MAX, -1};
}

TArbolCandidatos::~TArbolCandidatos() { Devuelve(); }

// Gives the arrays to the thread's reserve as a whole set or not at all. If the reserve is already
// filled, they stay with this object.
void TArbolCandidatos::Devuelve() {
  TArrays& r = Reserva();
  if (r.elems || !elems || !libres || !monton || !claves || !siguientes) return;
  r.elems = std::move(elems);
  r.libres = std::move(libres);
  r.monton = std::move(monton);
  r.claves = std::move(claves);
  r.siguientes = std::move(siguientes);
}

// Only the counters are reset; slots keep their old contents, so candidates handed out before must
// no longer be used.
void TArbolCandidatos::Vacia() {
  en_monton = alto = libres_n = 0;
  contador = 0;
  if (monton) Centinelas();
}

void TArbolCandidatos::Deletea() {
  Vacia();
  Devuelve();
  elems.reset();
  libres.reset();
  monton.reset();
  claves.reset();
  siguientes.reset();
}

namespace {

// The limits' throws out of line, so that the slot's hand-out and return stay inline.
[[noreturn]] __attribute__((noinline, cold)) void Lanza_Limites_Arbol() { throw TXErrorLimitesCaminoCorto(); }
[[noreturn]] __attribute__((noinline, cold)) void Lanza_Memoria_Arbol() { throw TXErrorRouting(2); }

}  // namespace

// Freed slots go out first, the last freed before the others, then slots not used yet.
inline int TArbolCandidatos::AnyadeIndex() {
  if (!elems) Lanza_Memoria_Arbol();
  if (libres_n > 0) return libres[--libres_n];
  if (alto >= kMax) Lanza_Limites_Arbol();
  return alto++;
}

inline void TArbolCandidatos::SacaIndex(int i) {
  // The topmost slot just lowers alto: with alto at 10, slot 9 brings it to 9, while slot 5 goes
  // to the free list.
  if (i == alto - 1) {
    alto--;
    return;
  }
  if (libres_n >= kMax) Lanza_Limites_Arbol();
  libres[libres_n++] = i;
}

// Packs cost and insertion order into one integer, so one comparison sorts by cost and then by
// age. 1.0f has the bits 0x3F800000 and becomes 0xBF800000; -1.0f has 0xBF800000 and becomes
// 0x407FFFFF, which sorts below it.
inline uint64_t TArbolCandidatos::Clave(float coste, uint32_t orden) {
  coste += 0.0f;  // -0 sorts with 0
  uint32_t b;
  std::memcpy(&b, &coste, 4);
  // Negative costs flip every bit, positive ones the sign: the unsigned order is the float order.
  b ^= (b >> 31) ? 0xFFFFFFFFu : 0x80000000u;
  return ((uint64_t)b << 32) | orden;
}

inline void TArbolCandidatos::Sube(const TClave& nueva) {
  // Each heap entry stands for a slot in use, so k is at most kMax - 1 and k + 3 is still inside
  // the array.
  int k = en_monton++;
  // The three entries past the last stay sentinels.
  monton[k + 3] = TClave{UINT64_MAX, -1};
  while (k > 0) {
    // Four children per entry: entries 1 to 4 have parent 0, entries 5 to 8 have parent 1. Parents
    // move down into the hole and the new entry is written once, at the end.
    const int p = (k - 1) >> 2;
    if (!(nueva < monton[p])) break;
    monton[k] = monton[p];
    k = p;
  }
  monton[k] = nueva;
}

// Writes just the cost. The other fields hold what the slot's last user left, so the caller must
// fill in whatever is read later.
inline TElemArbolCanditatos* TArbolCandidatos::Anyade_Sin_Iniciar(float coste) {
  const int i = AnyadeIndex();
  TElemArbolCanditatos* c = &elems[i];
  c->coste = coste;
  Sube(TClave{Clave(coste, contador++), i});
  return c;
}

TElemArbolCanditatos* TArbolCandidatos::Anyade(float coste) {
  TElemArbolCanditatos* c = Anyade_Sin_Iniciar(coste);
  new (c) TElemArbolCanditatos();
  c->coste = coste;
  return c;
}

// Takes a slot and a key but leaves the heap alone. The order number is drawn now, so when
// Reinserta queues the candidate it sorts among equal costs as if it had been in the heap since
// this moment.
inline TElemArbolCanditatos* TArbolCandidatos::Aparca_Sin_Iniciar(float coste) {
  const int i = AnyadeIndex();
  TElemArbolCanditatos* c = &elems[i];
  c->coste = coste;
  claves[i] = Clave(coste, contador++);
  siguientes[i] = -1;
  return c;
}

TElemArbolCanditatos* TArbolCandidatos::Aparca(float coste) {
  TElemArbolCanditatos* c = Aparca_Sin_Iniciar(coste);
  new (c) TElemArbolCanditatos();
  c->coste = coste;
  return c;
}

// The candidate must come from one of the Aparca calls: a slot filled by Anyade has no key of its
// own in claves.
void TArbolCandidatos::Reinserta(TElemArbolCanditatos* c) {
  const int i = (int)(c - elems.get());
  Sube(TClave{claves[i], i});
}

// Takes out the root, then lets the hole sink along the least child until the last entry fits. The
// slot stays in use, so the candidate can be read until the caller returns it with Deletea.
inline TElemArbolCanditatos* TArbolCandidatos::Saca_Menor_En_Linea() {
  if (en_monton == 0 || !elems) return nullptr;
  const int menor = monton[0].slot;
  TClave* const a = monton.get();
  const TClave ultimo = a[--en_monton];
  const int n = en_monton;
  a[n] = TClave{UINT64_MAX, -1};
  int k = 0;
  for (;;) {
    // With n = 6 and k = 1 the children are 5 to 8: 5 is real, 6 to 8 are the three sentinels.
    const int h = 4 * k + 1;
    if (h >= n) break;
    // Four children, the sentinels past the last never the least (the first child is a real one):
    // the least of two pairs, then of the two.
    const TClave* c = a + h;
    const uint64_t c0 = c[0].clave, c1 = c[1].clave, c2 = c[2].clave, c3 = c[3].clave;
    const int ab = c1 < c0 ? h + 1 : h, cd = c3 < c2 ? h + 3 : h + 2;
    const uint64_t vab = c1 < c0 ? c1 : c0, vcd = c3 < c2 ? c3 : c2;
    const int m = vcd < vab ? cd : ab;
    const uint64_t v = vcd < vab ? vcd : vab;
    if (!(v < ultimo.clave)) break;
    a[k] = a[m];
    k = m;
  }
  // If the root was the last entry, the heap is now empty and place 0 must stay a sentinel.
  if (n > 0) a[k] = ultimo;
  return &elems[menor];
}

TElemArbolCanditatos* TArbolCandidatos::Saca_Menor() { return Saca_Menor_En_Linea(); }

// The candidate must be out of the heap already: its key is not looked for, and one left behind
// would later bring out a slot that has a new user.
inline void TArbolCandidatos::Deletea_En_Linea(TElemArbolCanditatos* c) { SacaIndex((int)(c - elems.get())); }

int TArbolCandidatos::Deletea(TElemArbolCanditatos* c) {
  const int i = (int)(c - elems.get());
  SacaIndex(i);
  return i;
}

// ---- the element pool

void TElemArbolCamino2::SetNodoOrigen(int n) {
  *this = TElemArbolCamino2();
  nodo = n;
  coste = 0;
}

// The candidate's fields up to its speed lie as the element's (checked here): copied as one run.
static_assert(offsetof(TElemArbolCanditatos, padre) == offsetof(TElemArbolCamino2, padre) &&
                  offsetof(TElemArbolCanditatos, nodo) == offsetof(TElemArbolCamino2, nodo) &&
                  offsetof(TElemArbolCanditatos, tramo) == offsetof(TElemArbolCamino2, tramo) &&
                  offsetof(TElemArbolCanditatos, coste) == offsetof(TElemArbolCamino2, coste) &&
                  offsetof(TElemArbolCanditatos, longitud) == offsetof(TElemArbolCamino2, longitud) &&
                  offsetof(TElemArbolCanditatos, corredor) == offsetof(TElemArbolCamino2, corredor) &&
                  offsetof(TElemArbolCanditatos, cat_red) == offsetof(TElemArbolCamino2, cat_red) &&
                  offsetof(TElemArbolCanditatos, marca) == offsetof(TElemArbolCamino2, marca) &&
                  offsetof(TElemArbolCanditatos, velocidad) == offsetof(TElemArbolCamino2, velocidad) &&
                  offsetof(TElemArbolCamino2, desbloqueo) == offsetof(TElemArbolCamino2, celda) - 1 &&
                  offsetof(TElemArbolCanditatos, celda) == offsetof(TElemArbolCamino2, celda),
              "the element's first fields lie as the candidate's");

// Writes over an element that was not reset. The candidate's enlace is not kept, so a caller that
// needs it must read it from the candidate.
inline void TElemArbolCamino2::SetNodoIntermedio(const TElemArbolCanditatos& c) {
  std::memcpy(static_cast<void*>(this), &c, offsetof(TElemArbolCamino2, celda));
  // Over the candidate's slot and padding.
  hijos = 0;
  pendientes = 0;
  desbloqueo = 0;
  celda = c.celda;
  marcas = c.marcas;
}

TListaNodosA::TReserva& TListaNodosA::Reserva() {
  thread_local TReserva r;
  return r;
}

// Leaves the free list and the first page to the thread's next search, unless the reserve is
// already filled.
TListaNodosA::~TListaNodosA() {
  TReserva& r = Reserva();
  if (r.libres || !libres || paginas.empty() || !paginas[0]) return;
  r.libres = std::move(libres);
  r.pagina = std::move(paginas[0]);
}

TListaNodosA::TListaNodosA() {
  TReserva& r = Reserva();
  if (r.libres && r.pagina) {
    // Elements are built again as they are handed out (AnyadeObj).
    libres = std::move(r.libres);
    paginas.push_back(std::move(r.pagina));
    return;
  }
  libres.reset(new (std::nothrow) int32_t[kMaxLibres]);
  TElemArbolCamino2* p = new (std::nothrow) TElemArbolCamino2[kPagina];
  if (!libres || !p) {
    delete[] p;
    throw TXErrorRouting(2);
  }
  paginas.emplace_back(p);
}

// Growth adds a page and leaves the existing ones where they are, which keeps the padre pointers
// between elements valid.
inline int TListaNodosA::AnyadeIndex() {
  if (libres_n > 0) return libres[--libres_n];
  if (alto >= (int)paginas.size() * kPagina) {
    if ((int)paginas.size() >= kMaxPaginas) throw TXErrorLimitesCaminoCorto();
    TElemArbolCamino2* p = new (std::nothrow) TElemArbolCamino2[kPagina];
    if (!p) throw TXErrorRouting(2);
    paginas.emplace_back(p);
  }
  return alto++;
}

TElemArbolCamino2* TListaNodosA::AnyadeObj() {
  TElemArbolCamino2& e = (*this)[AnyadeIndex()];
  e = TElemArbolCamino2();
  return &e;
}

inline TElemArbolCamino2* TListaNodosA::Anyade_Sin_Iniciar() { return &(*this)[AnyadeIndex()]; }

// nodo = -1 keeps Busca_Nodo from matching a freed element. The memory remains, so a stale pointer
// would read its next user's data.
void TListaNodosA::EliminaN(int i) {
  if (libres_n >= kMaxLibres) throw TXErrorLimitesCaminoCorto();
  (*this)[i].nodo = -1;
  libres[libres_n++] = i;
}

// Finds the index behind a pointer by trying each page: offset 5 in the second page is index
// kPagina + 5. A pointer into no page is ignored.
void TListaNodosA::EliminaP(TElemArbolCamino2* e) {
  for (size_t p = 0; p < paginas.size(); p++) {
    TElemArbolCamino2* b = paginas[p].get();
    if (e >= b && e < b + kPagina) {
      EliminaN((int)(p * kPagina + (size_t)(e - b)));
      return;
    }
  }
}

// In the first page the offset is the index. Other pages and a full free list go through EliminaP,
// and EliminaN throws when the list is full.
inline void TListaNodosA::Libera(TElemArbolCamino2* e) {
  TElemArbolCamino2* b = paginas[0].get();
  if (e >= b && e < b + kPagina && libres_n < kMaxLibres) {
    e->nodo = -1;
    libres[libres_n++] = (int)(e - b);
    return;
  }
  EliminaP(e);
}

// Restarts the numbering, so the next element has index 0. Element pointers from the earlier
// search are no longer valid.
void TListaNodosA::Vacia() {
  if (paginas.size() > 1) paginas.resize(1);
  alto = 0;
  libres_n = 0;
}

// ---- the tree

TArbolCamino2::TArbolCamino2(TRedMapaRedes& r, int vmax) : redes(r), vmax_clase(vmax) {
  flags_perfil = Config.rutas.Params_Shortest_Route.GetValor();
  algoritmo = Config.rutas.Algorithm_Shortest_Route.GetValor();
  tipo_vehiculo = Config.tiempo_real.Vehicle_Type.GetValor();
}

namespace {

// Adds the north-south and east-west parts in metres, so on a diagonal it exceeds the straight
// line. East-west differences are scaled by 11/16 at every latitude instead of by a cosine. 100000
// units of latitude come to about 1864 m.
inline int Distancia_Aprox(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2) {
  const int64_t dlon = (((int64_t)lon1 - lon2) >> 4) * 11;
  const int64_t dlat = (int64_t)lat1 - lat2;
  const double d = (double)(std::llabs(dlon) + std::llabs(dlat)) * 1.6763806e-7 * 0.017453292 * 6371000.0;
  return d >= 2147483647.0 ? INT_MAX : (int)d;
}

}  // namespace

int TArbolCamino2::DistanciaAprox(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2) {
  return Distancia_Aprox(lon1, lat1, lon2, lat2);
}

// Keeps the least distance to the destination so far, with proximidad 200000 m above it.
// Slot_General closes nodes beyond proximidad in an elliptical search when limite_proximidad is
// set.
inline void TArbolCamino2::Acerca(int32_t x, int32_t y) {
  const int d = Distancia_Aprox(x, y, lon_d, lat_d);
  if (d < mejor) {
    mejor = mejor_copia = d;
    proximidad = (int32_t)std::min<int64_t>(INT_MAX, (int64_t)d + 200000);
  }
}

// Judges a link and adjusts its speed v in place. 0 refuses it and 4 - previa is the plain
// acceptance; the refusals -1 to -3 and the special codes let it through at a weighed cost.
inline int TArbolCamino2::Permiso_Via_Actual_Config(int& v, int categoria, int previa, bool peaje) {
  if (v < 0) {
    if (v == -7) {
      v = 0;
      return 0;
    }
    // A negative speed moves into the code and v becomes 1: -1 gives code -4, -6 gives -9. These
    // links skip the profile tests below.
    const int s = v;
    v = 1;
    return s - 3;
  }
  if (v > vmax_clase) v = vmax_clase;
  // A link without speed is refused unless flag 0x20 lets it through at speed 1.
  if (v <= 0) {
    if (!(flags_perfil & 0x20)) return 0;
    v = 1;
  }
  if (relajado) return 4 - previa;
  if (peaje && !(flags_perfil & 1)) {
    TRedMapa* inicio = redes.RedInicio();
    if (inicio && inicio->restricciones) return -2;
  }
  // Category 2 needs flag 0x02, 4 needs 0x04, 5 needs 0x08, 6 needs 0x01 and 7 needs 0x10. Flag
  // 0x01 thus decides both tolls and category 6.
  int bit = -1;
  switch (categoria) {
    case 2: bit = 1; break;
    case 4: bit = 2; break;
    case 5: bit = 3; break;
    case 6: bit = 0; break;
    case 7: bit = 4; break;
    default: break;
  }
  if (bit >= 0 && !(flags_perfil & (1 << bit))) return -3;
  if ((tipo_vehiculo == 0 || tipo_vehiculo == 1) && (categoria == 0 || categoria == 2 || categoria == 6)) return -1;
  return 4 - previa;
}

namespace {

// The shortest mode's cost of a link: its length, weighed by a refusal's code.
inline int Distancia_Via_Corta(int l, int codigo) {
  switch (codigo) {
    case -3: return l * 32;
    case -2: return l * 8;
    case -1: return l * 2;
    default: return l;
  }
}

}  // namespace

// With algorithm 1 an accepted link costs its length over speed plus b, in whole numbers: length
// 100 at speed 20 with code 3, away from the destination, gives 100 / 30 = 3.
inline int TArbolCamino2::Distancia_Via_Actual_Config(int l, int v, int codigo, bool cerca) {
  if (algoritmo != 1) return Distancia_Via_Corta(l, codigo);
  double c;
  if (codigo >= 0) {
    int b;
    switch (codigo) {
      case 3: b = cerca ? 8 : 10; break;
      case 2: b = cerca ? 6 : 8; break;
      case 1: b = cerca ? 1 : -1; break;
      default: b = cerca ? 10 : 18; break;
    }
    // Speed 1 with b = -1 would divide by 0; the whole length is charged instead.
    c = v + b > 0 ? (double)(l / (v + b)) : (double)l;
  } else {
    // Negative codes ignore the speed: length 100 costs 1000 with -9, 400 with -3 and 40 with -4.
    switch (codigo) {
      case -9: c = l / 0.1; break;
      case -8: c = l * 2.0; break;
      case -7: c = l; break;
      case -6: c = l / 1.5; break;
      case -5: c = l * 0.5; break;
      case -4: c = l / 2.5; break;
      case -3: c = l * 4.0; break;
      case -2: c = (double)(l >> 1); break;
      case -1: c = l * 2.0; break;
      default: c = l; break;
    }
  }
  const int r = c >= 2147483647.0 ? INT_MAX : (int)c;
  // Whole division turns short links into 0, as 10 / 30 does; they are charged 2 so that no link
  // is free.
  return r == 0 ? 2 : r;
}

// Reads a record from a cell held in leidas if possible, otherwise through redes. In the second
// case the cell may then be held, so that later nodes in it take the short way.
void TArbolCamino2::Lee_Nodo(int id, TNodoMapa3& v, int celda) {
  const bool propio = id >= 0 && celda >= 0 && !redes.PseudoRed().EsCopia(id);
  int local = id;
  TRedMapa* red = propio ? redes.MaskRedNodo(local) : nullptr;
  if (red && red == red_leida && celda < (int)leidas.size()) {
    const TDataCeldaNodos* d = leidas[(size_t)celda].datos.get();
    const int i = local - leidas[(size_t)celda].primero;
    if (d && i >= 0 && i < (int)d->ptr_nodos.size()) {
      v.nodo = d->ptr_nodos[(size_t)i];
      v.id = id;
      v.links = d->links;
      v.bytes = d->bytes_link.get();
      v.red = red;
      v.num_vecinos = v.nodo->NumVecinos();
      v.datos_celda = d;
      v.local = i;
      return;
    }
  }
  redes.GetNodo3(id, v, celda);
  // Kept when the record came from that very cell's content.
  if (!red || !v.nodo || !v.datos_celda || v.red != red || red->Celda_n1(celda) + v.local != local) return;
  // leidas is indexed by cell number alone, so it serves a single network, the first one whose
  // cell gets this far.
  if (!red_leida) red_leida = red;
  if (red != red_leida || celda >= red->NumCeldas()) return;
  if (leidas.size() < (size_t)red->NumCeldas()) leidas.resize((size_t)red->NumCeldas());
  // At most kLeidas held, so that a long search does not keep every cell it crossed beyond the
  // cache's budget: past them, nodes come through the view.
  if (leidas[(size_t)celda].datos || num_leidas >= kLeidas) return;
  std::shared_ptr<TDataCeldaNodos> d = red->Contenido(celda);
  if (d.get() != v.datos_celda) return;
  TLeida& l = leidas[(size_t)celda];
  l.nodos = d->ptr_nodos.data();
  l.links = d->links;
  l.tam = (int32_t)d->ptr_nodos.size();
  l.cuantos = red->Numero_Nodos_Celda(celda);
  // This shared pointer keeps alive the data that nodos and links point into.
  l.datos = std::move(d);
  l.primero = red->Celda_n1(celda);
  // The copies stay the same for the search's run; any network's id in the cell's range counts.
  const TPseudoRed& pseudo = redes.PseudoRed();
  l.copia = false;
  // With primero 100 and cuantos 50, a copied node numbered 100 to 149 sets copia; the unsigned
  // comparison also rejects numbers below primero. Where copia is clear, the expansion skips its
  // copy test.
  for (const int32_t c : pseudo.id_copia)
    if (c >= 0 && (unsigned)((c & 0x1FFFFFF) - l.primero) < (unsigned)l.cuantos) l.copia = true;
  num_leidas++;
}

// Finds a node's held cell and its place i there, or null. The low 25 bits of an id are the number
// within a network and the higher ones tell the network; two networks can share a number, hence
// the last test.
inline const TArbolCamino2::TLeida* TArbolCamino2::Leida(int id, int celda, int& i) {
  // leidas is empty until red_leida is set.
  if (id < 0 || celda < 0 || celda >= (int)leidas.size()) return nullptr;
  const TLeida& l = leidas[(size_t)celda];
  i = (id & 0x1FFFFFF) - l.primero;
  if (!l.datos || (unsigned)i >= (unsigned)l.tam || redes.PseudoRed().EsCopia(id)) return nullptr;
  int local = id;
  return redes.MaskRedNodo(local) == red_leida ? &l : nullptr;
}

inline void TArbolCamino2::Anticipa_Enlaces(int id, int celda) const {
  // Only a hint to the cache: no test of the node's network.
  if (id < 0 || celda < 0 || celda >= (int)leidas.size()) return;
  const TLeida& l = leidas[(size_t)celda];
  const int i = (id & 0x1FFFFFF) - l.primero;
  if (!l.links || (unsigned)i >= (unsigned)l.tam) return;
  const TNodoMapa2* p = l.nodos[i];
  if (!p->Compacto()) return;
  const uint32_t* w = p->W();
  for (int j = 0, n = p->NumVecinos(); j < n; j++) __builtin_prefetch(&l.links[(w[j] >> 18) & 0xFFF]);
}

namespace {

// A candidate into a node not expanded yet, no cheaper than one given to the open set before it:
// held back (see TElemArbolCamino2::Aparca); null when it goes into the open set. The slot's
// fields are the caller's to write.
inline TElemArbolCanditatos* Aparca_En_Espera(TArbolCandidatos& candidatos, TUsadosCelda::TEspera& w, float coste_nuevo) {
  // cabeza is the first slot of the held list, or -2 once the node has been expanded and nothing
  // more is held for it.
  if (w.cabeza == -2) return nullptr;
  // With 500 as the least cost so far, 620 is held back, while 450 goes to the open set and
  // becomes the new least.
  if (coste_nuevo < w.coste) {
    w.coste = coste_nuevo;
    return nullptr;
  }
  // A candidate before it reaches m first, however the costs tie: this one comes out after m's
  // first expansion, which decides what becomes of it.
  TElemArbolCanditatos* k = candidatos.Aparca_Sin_Iniciar(coste_nuevo);
  candidatos.Siguiente(k) = w.cabeza;
  w.cabeza = (int32_t)(k - candidatos.Slot(0));
  return k;
}

}  // namespace

inline TElemArbolCanditatos* TElemArbolCamino2::Aparca(TArbolCamino2& t, const TMarcasNodo& m, float coste_nuevo) {
  return Aparca_En_Espera(t.candidatos, m.Espera(), coste_nuevo);
}

// Returns the held cell the record came from. Null means Lee_Nodo was used, even if that call has
// just begun to hold the cell.
inline const TArbolCamino2::TLeida* TArbolCamino2::Lee_Nodo_Rapido(int id, TNodoMapa3& v, int celda) {
  int i = -1;
  const TLeida* l = Leida(id, celda, i);
  if (!l) {
    Lee_Nodo(id, v, celda);
    return nullptr;
  }
  const TDataCeldaNodos* d = l->datos.get();
  v.nodo = l->nodos[i];
  v.id = id;
  v.links = d->links;
  v.bytes = d->bytes_link.get();
  v.red = red_leida;
  v.num_vecinos = v.nodo->NumVecinos();
  v.datos_celda = d;
  v.local = i;
  return l;
}

// Handles one slot with all the tests: crossings, turn bans, boxes, ellipse, heading. Settled
// slots go into xp.generados and the way back into xp.vuelta; a slot in neither stays open in the
// node's record for a later expansion.
void TElemArbolCamino2::Slot_General(TArbolCamino2& t, const TNodoMapa3& v, int i, TExpansion& xp) {
  TRedMapaRedes& R = t.redes;
  uint16_t* const ex = xp.ex;
  const int celda_n = xp.celda_n;
  const float rumbo = xp.rumbo;
  const int n = v.num_vecinos;
  const int m = R.vecinos_nodeEx(v, i);
  if (m == kNodoInalcanzable) return;
  // The way back gives no candidate but is noted, since a later expansion may take it once
  // desbloqueo is set.
  if (padre && m == padre->nodo) {
    xp.vuelta |= 1u << i;
    return;
  }
  const int celda_m = R.BuscaCeldaNodo(m);
  TMarcasNodo mm;
  if (ex && marcas.u && m >= 0 && (m >> 25) == (nodo >> 25)) {
    // In the node's own cell the neighbour's marks sit beside the node's: no look-up.
    if (celda_m == celda_n && nodo >= 0 && !R.PseudoRed().EsCopia(m)) {
      mm = marcas;
      mm.i = marcas.i + (m - nodo);
    } else {
      mm = R.Marcas(m, celda_m);
    }
  }
  if (mm.u) {
    if (marcas.Enlace_Usado(i) || mm.Nodo_Usado()) return;
  } else if (R.NodoUsado(m, nodo, i, celda_m, celda_n)) {
    return;
  }
  // The destination is exempt: its candidate has to come out of the open set for the search to
  // arrive.
  if (ex && m != t.destino && (mm.u ? mm.Nada_Que_Expandir() : t.Nada_Que_Expandir(m, celda_m))) {
    // Its candidate would only come out of the open set to be dropped: the slot is done.
    xp.generados |= 1u << i;
    return;
  }
  int g = t.corredor_inicio - 1;
  const TUnion2& u = v.links[v.nodo->Enlace(i)];
  // Into another network: a crossing.
  const bool cruce = nodo > 0 && m > 0 && ((nodo >> 25) != (m >> 25));
  // A crossing does not use the link's data: it counts as c = 0, category 2, speed 1 and no toll.
  const int c = cruce ? 0 : u.CatRed();
  const int categoria = cruce ? 2 : u.Categoria();
  const bool internacional = v.nodo->Internacional(i);
  // Below version 55 the speed decides: with a factor of 25/18, Velocidad 8 gives 40 and passes, 6
  // gives 30 and does not.
  const bool levelup = xp.version < 55 ? u.Velocidad() * 3.6 * xp.factor_v >= 35 : (internacional || u.LevelUp());
  bool dentro = false, cerca = false;
  int32_t x = 0, y = 0;
  if (t.cajas || t.elipse) R.GetNodoCoordsI(m, x, y, celda_m);
  if (t.cajas) {
    const bool en_inicio = En_Caja(t.caja_ini, x, y);
    bool en_fin = En_Caja(t.caja_fin, x, y);
    dentro = en_inicio || en_fin;
    if (!dentro && levelup && !t.estrecho) {
      dentro = En_Caja(t.caja_ini_g, x, y) || En_Caja(t.caja_fin_g, x, y);
      en_fin = En_Caja(t.caja_fin_g, x, y);
    }
    if (en_fin && corredor < 0) g = 9999999;
    if (!dentro) {
      // The guide applies once the list has reached 100 elements and 50 levelup links were queued;
      // until then nodes outside the boxes count as inside.
      if (t.lista.Alto() <= 99 || t.levelups < 50) {
        dentro = true;
      } else {
        if (!levelup) return;
        int cat_fuera = 8, distancia = -1;
        if (!t.guia || !t.guia->Dentro(TPointIG(x, y), cat_fuera, distancia))
          g = -1;
        else
          g = distancia;
        if (g < 0) {
          // Outside the guide the node is marked used, which closes it to other ways in as well.
          // With fewer than 100 elements in use it passes with g = 0.
          if (xp.en_uso > 99) {
            R.SetNodoUsado(m, -1, -1, celda_m, -1);
            return;
          }
          g = 0;
        }
        if (t.jerarquia && t.estrecho) {
          bool queda = cat_fuera >= c || categoria == 4;
          if (cat_fuera == 6) queda = c == 3 && categoria == 4;
          if (!queda) return;
        }
      }
    }
  } else if (t.elipse) {
    const int d_fin = Distancia_Aprox(x, y, t.lon_d, t.lat_d);
    const int d_ini = Distancia_Aprox(t.lon_o, t.lat_o, x, y);
    cerca = d_fin < 4000;
    // Origin to node plus node to destination, added in 64 bits. Past the limit the node is marked
    // used, so other neighbours do not weigh it again.
    if ((int64_t)d_ini + d_fin > t.limite_elipse || (t.limite_proximidad && d_fin > t.proximidad)) {
      R.SetNodoUsado(m, -1, -1, celda_m, -1);
      return;
    }
    // Applies more than 50 km from both ends. With L = 2, c up to 2 passes, and c = 3 passes if
    // the link into this node had 2 or less. The neighbour is not marked, so another link may
    // still reach it.
    if (t.estrecho && t.jerarquia && d_ini > 50000 && d_fin > 50000) {
      const int L = (t.flags_perfil & 3) == 3 ? 1 : 2;
      if (!(categoria == 4 || c <= L || (cat_red <= L && c - 1 <= L))) return;
    }
  }
  int velocidad = cruce ? 1 : v.vecinos_speed(i);
  const bool especial = velocidad < 0;
  int codigo = t.Permiso_Via_Actual_Config(velocidad, categoria, cat_red, cruce ? false : u.Peaje());
  // Algorithm 1 rewards the higher code: 3 becomes 4, b goes from 10 to 18, and length 100 at
  // speed 20 costs 2 instead of 3.
  if (codigo > 0 && levelup && dentro) codigo++;
  bool permitido = codigo != 0;
  const uint32_t mascara = !xp.restringido ? 0 : cruce ? 0xFFFFu : v.nodo->Mascara(i);
  if (mascara != 0 && permitido && padre) {
    // The slot the search came in by is looked up when a mask first needs it and kept for the
    // node's other slots; -2 means not looked up yet.
    if (xp.entrada == -2) xp.entrada = v.nodo->BuscaEnlaceAi_tramo(padre->nodo, nodo, n, (int)tramo, v.links);
    // Two bits per way in: entry 2 is tested with 3 << 4 = 0x30, and the turn is banned if both
    // are clear. An entry outside 0 to 7 bans nothing.
    if (xp.entrada >= 0 && xp.entrada < 8 && n <= 8) permitido = (mascara & (3u << (2 * xp.entrada))) != 0;
  }
  if (codigo == -3 && !cerca && t.ramas >= 51) return;
  // A heading of -0.1 or less means none. Otherwise links more than a quarter turn off it are
  // dropped; this concerns the origin, as later expansions pass -1.
  if (permitido && rumbo > -0.1f) {
    float r = 0;
    DString nombre;
    int tipo = 0;
    R.vecinos_rumbo_nom(v, i, r, nombre, tipo);
    permitido = std::fabs(Diferencia_Rumbos(rumbo, r)) <= 1.5707964f;
  }
  if (!permitido) return;
  const int L = (int)v.vecinos_dist(i);
  const float coste_nuevo = coste + (float)t.Distancia_Via_Actual_Config(L, velocidad, codigo, cerca);
  TElemArbolCanditatos* k = mm.u && m != t.destino ? Aparca(t, mm, coste_nuevo) : nullptr;
  if (!k) k = t.candidatos.Anyade_Sin_Iniciar(coste_nuevo);
  k->marcas = mm;
  k->padre = this;
  k->nodo = m;
  k->corredor = (int16_t)std::max(-32768, std::min(32767, g));
  k->enlace = (int8_t)i;
  k->tramo = (uint32_t)u.IdTramo();
  k->longitud = L;
  k->cat_red = (int8_t)c;
  // Speed times 5, capped to a byte: 12 is stored as 60, and 51 or more as 255. Special speeds
  // store 1, which the read-out replaces by kVelocidadOrigen.
  k->velocidad = especial ? 1 : (uint8_t)std::min(255, velocidad * 5);
  // Near the destination, codes -1 to -3 leave -2 to -4 here; Retorna_Camino_A returns the lowest
  // on the path.
  k->marca = (int8_t)(cerca && codigo >= -3 && codigo <= -1 ? codigo - 1 : 0);
  k->celda = celda_m;
  if (levelup) {
    t.levelups++;
    t.max_corredor = std::max(t.max_corredor, g);
  }
  // Counts the candidates whose padre is this element; while any remain it must not be freed.
  pendientes++;
  xp.generados |= 1u << i;
}

// Creates candidates for the neighbours and returns pendientes. The light search may expand a node
// more than once, and its record tells which slots are left. Simple slots are handled in place,
// the others by Slot_General, and the record is updated at the end.
int TElemArbolCamino2::Anyade_Candidatos_Vecinos(TArbolCamino2& t, float rumbo, int en_uso, bool progreso) {
  TRedMapaRedes& R = t.redes;
  TNodoMapa3 v;
  // Mostly through a cell the search holds: then the node is a network's own and no copy.
  const TArbolCamino2::TLeida* leida = t.Lee_Nodo_Rapido(nodo, v, celda);
  if (progreso) {
    // From the record just read when it came from a cell.
    int32_t x, y;
    if (v.nodo && v.datos_celda)
      v.datos_celda->GetNodoCoordsI(v.local, x, y);
    else
      R.GetNodoCoordsI(nodo, x, y, celda);
    t.Acerca(x, y);
  }
  if (!v.nodo) return pendientes;
  if (celda < 0) celda = R.BuscaCeldaNodo(nodo);
  const int celda_n = celda;
  // The node's cell stays readable while its neighbours' cells are read: the thread keeps the
  // last eight cells it read, and seven neighbours reach seven cells at most.
  const int n = v.num_vecinos;
  const int version = v.red ? v.red->version : 59;
  const double factor_v = v.red ? v.red->factor_velocidad : 25.0 / 18.0;
  // The record of the node's earlier expansions, and the slots to look at now.
  // The light search finds each node's marks once and carries them (here this node's, and
  // its neighbours' in the same network).
  uint16_t* ex = nullptr;
  // The record has 16 bits: 0 to 6 are the slots left, 7 opens the ways back, 8 to 14 are those
  // ways, 15 says expanded. Nodes with more than seven slots do not fit and get none.
  if (t.ligero && n <= 7) {
    if (!marcas.u) marcas = R.Marcas(nodo, celda_n);
    ex = marcas.u ? &marcas.Expansion() : R.Expansion(nodo, celda_n);
  }
  const bool primera = !ex || !(*ex & 0x8000);
  unsigned examinar = 0x7F;
  // 0x8284 gives 0x04 for the slot left and, as bit 7 is set, 0x02 for the way back: slots 1 and 2
  // are examined.
  if (!primera) examinar = (*ex & 0x7F) | ((*ex & 0x80) ? (*ex >> 8) & 0x7F : 0);
  // Without a banned turn at the node the way in decides nothing.
  const bool compacto = v.nodo->Compacto();
  const bool restringido = !compacto && Gira_Restringido(v);
  // Kept also where the node has no record (the copies of the ends' road nodes, the pseudo
  // ends): a ban there must still let the nodes beyond go back the way they were first reached.
  desbloqueo = (padre && padre->desbloqueo) || (!padre && t.desbloqueo_origen) || (ex && !primera && (*ex & 0x80)) ||
               restringido;
  unsigned generados = 0, vuelta = 0;
  // The light search's common case: a compact record of a network's own node, no heading at the
  // start, a neighbour in the node's cell and network that is no copy. The same tests and costs
  // as Slot_General, without those that cannot apply there (a crossing, a turn ban, boxes).
  const bool rapido = ex && marcas.u && compacto && !(rumbo > -0.1f) && !t.cajas && !t.elipse &&
                      (leida || (v.red && nodo >= 0 && celda_n >= 0 && !R.PseudoRed().EsCopia(nodo)));
  if (!rapido) {
    TExpansion xp{rumbo, en_uso, ex, celda_n, version, factor_v, restringido, -2, 0, 0};
    for (int i = 0; i < n; i++)
      if ((examinar >> i) & 1) Slot_General(t, v, i, xp);
    generados = xp.generados;
    vuelta = xp.vuelta;
  } else {
    const int propio = nodo & 0x1FFFFFF;
    const int primero = leida ? leida->primero : v.red->Celda_n1(celda_n);
    const int cuantos = leida ? leida->cuantos : v.red->Numero_Nodos_Celda(celda_n);
    const int alto = nodo & ~0x1FFFFFF;
    const int slot_red = TRedMapaRedes::Slot(v.red) << 25;
    const int padre_nodo = padre ? padre->nodo : INT_MIN;
    const int g = t.corredor_inicio - 1;
    const int16_t corredor_k = (int16_t)std::max(-32768, std::min(32767, g));
    const TPseudoRed& pseudo = R.PseudoRed();
    const uint32_t* w = v.nodo->W();
    // Serves the prefetch alone, and is set just when the record count equals the cell's node
    // count, which keeps the index below in range.
    const TDataCeldaNodos* d_celda = !v.datos_celda                                ? nullptr
                                     : leida                                       ? (leida->tam == cuantos ? v.datos_celda : nullptr)
                                     : (int)v.datos_celda->ptr_nodos.size() == cuantos ? v.datos_celda
                                                                                   : nullptr;
    // The node's and its neighbours' marks are in its cell's records, read in place: none of
    // them moves while the node is expanded, and only the open set's records are written.
    const uint8_t* const bits = marcas.u->nodos.bits.get();
    const uint16_t* const expansion = marcas.u->expansion.get();
    TUsadosCelda::TEspera* const espera = marcas.u->espera.get();
    const unsigned enlaces_usados = marcas.por_enlace ? marcas.u->vecinos[marcas.i] : 0;
    // Marks lie in node order: with the node at 120 and its mark at 20 the base is -100, and
    // neighbour 125 has mark 25.
    const int base_marcas = marcas.i - propio;
    // Every neighbour into another network, and a cell held without an end's copy.
    const bool otra_red = slot_red != alto;
    const bool copias = !leida || leida->copia;
    // The slots to look at, lowest first.
    for (unsigned quedan = examinar & ((1u << n) - 1); quedan; quedan &= quedan - 1) {
      const int i = __builtin_ctz(quedan);
      const uint32_t wi = w[i];
      // The low 18 bits are a signed step in node numbers: shifting up and back by 14 extends the
      // sign, so 0x3FFFF is -1, the node just before.
      const int local = propio + (int)((int32_t)(wi << 14) >> 14);
      const int m = slot_red | (local & 0x1FFFFFF);
      if (local < 0 || otra_red || (unsigned)(local - primero) >= (unsigned)cuantos || (copias && pseudo.EsCopia(m))) {
        TExpansion xp{rumbo, en_uso, ex, celda_n, version, factor_v, false, -2, generados, vuelta};
        Slot_General(t, v, i, xp);
        generados = xp.generados;
        vuelta = xp.vuelta;
        continue;
      }
      if (m == padre_nodo) {
        vuelta |= 1u << i;
        continue;
      }
      const int mi = base_marcas + local;
      if (((enlaces_usados >> i) & 1) || (bits && ((bits[(unsigned)mi >> 3] >> ((unsigned)mi & 7)) & 1))) continue;
      if (m != t.destino) {
        // Nothing left to expand at the neighbour (TMarcasNodo::Nada_Que_Expandir).
        const unsigned e = expansion[mi];
        if ((e & 0x8000) && ((e & 0x7F) | ((e & 0x80) ? (e >> 8) & 0x7F : 0)) == 0) {
          generados |= 1u << i;
          continue;
        }
      }
      // The neighbour's record is read when its candidate comes out of the open set, mostly some
      // expansions later: asked for now, it is in the cache by then.
      if (d_celda) {
        __builtin_prefetch(d_celda->ptr_nodos[(size_t)(local - primero)]);
        if (d_celda->posiciones) __builtin_prefetch(&d_celda->posiciones[2 * (size_t)(local - primero)]);
      }
      const int l = (int)((wi >> 18) & 0xFFF);
      const TUnion2& u = v.links[l];
      const int c = u.CatRed();
      const bool levelup = version < 55 ? u.Velocidad() * 3.6 * factor_v >= 35 : u.LevelUp();
      // With bit 30 clear the speed is 0. A nonzero byte replaces the link's speed by its
      // negative: 3 becomes -3, which Permiso_Via_Actual_Config turns into code -6.
      int velocidad = !((wi >> 30) & 1) ? 0 : v.bytes && v.bytes[l] != 0 ? -(int)(signed char)v.bytes[l] : u.Velocidad();
      const bool especial = velocidad < 0;
      const int codigo = t.Permiso_Via_Actual_Config(velocidad, u.Categoria(), cat_red, u.Peaje());
      if (codigo == -3 && t.ramas >= 51) continue;
      if (codigo == 0) continue;
      const int L = (int)u.Distancia();
      // The light search is the shortest mode's (never algorithm 1).
      const float coste_nuevo = coste + (float)Distancia_Via_Corta(L, codigo);
      TElemArbolCanditatos* k = m != t.destino ? Aparca_En_Espera(t.candidatos, espera[mi], coste_nuevo) : nullptr;
      if (!k) k = t.candidatos.Anyade_Sin_Iniciar(coste_nuevo);
      k->marcas.u = marcas.u;
      k->marcas.i = mi;
      k->marcas.por_enlace = marcas.por_enlace;
      k->padre = this;
      k->nodo = m;
      k->corredor = corredor_k;
      k->enlace = (int8_t)i;
      k->tramo = (uint32_t)u.IdTramo();
      k->longitud = L;
      k->cat_red = (int8_t)c;
      k->velocidad = especial ? 1 : (uint8_t)std::min(255, velocidad * 5);
      // cerca is set in the ellipse search alone, so there is nothing to mark here.
      k->marca = 0;
      k->celda = celda_n;
      if (levelup) {
        t.levelups++;
        t.max_corredor = std::max(t.max_corredor, g);
      }
      pendientes++;
      generados |= 1u << i;
    }
  }
  if (ex) {
    // With three slots, slot 0 settled and slot 1 the way back, the first expansion writes 0x8000
    // | 0x0200 | 0x04 = 0x8204, slot 2 being left. Later expansions clear the slots they settle in
    // both groups of bits.
    if (primera)
      *ex = (uint16_t)(0x8000 | (desbloqueo ? 0x80 : 0) | (vuelta << 8) | (0x7Fu & ((1u << n) - 1) & ~generados & ~vuelta));
    else
      *ex = (uint16_t)(*ex & ~(generados | (generados << 8)));
  }
  return pendientes;
}

// Decides on the candidates held for a node just expanded. If the node has slots left, they join
// the open set with their saved keys; if not, their links are marked used, their slots freed and
// parents left without ties purged.
void TArbolCamino2::Suelta_Aparcados(const TMarcasNodo& m) {
  TUsadosCelda::TEspera& w = m.Espera();
  int i = w.cabeza;
  w.cabeza = -2;
  if (i < 0) return;
  const bool nada = m.Nada_Que_Expandir();
  while (i >= 0) {
    TElemArbolCanditatos* c = candidatos.Slot(i);
    i = candidatos.Siguiente(c);
    if (!nada) {
      candidatos.Reinserta(c);
      continue;
    }
    // Held candidates come from nodes of the same network, with their marks.
    TElemArbolCamino2* p = c->padre;
    c->marcas.Usa(p->marcas, c->enlace);
    candidatos.Deletea_En_Linea(c);
    p->pendientes--;
    if (p->pendientes <= 0 && p->hijos <= 0) Purga_Elemento_2(p);
  }
}

// Tells whether some mask bans a way in. A mask of 0 restricts nothing; in 0xFFF3 the pair for
// entry 1 is clear, so that entry is banned. More than eight slots count as restricted.
bool TElemArbolCamino2::Gira_Restringido(const TNodoMapa3& v) {
  if (!v.nodo || v.nodo->Compacto()) return false;
  const int n = v.num_vecinos;
  if (n > 8) return true;
  for (int i = 0; i < n; i++) {
    const uint32_t m = v.nodo->Mascara(i);
    if (m == 0) continue;
    for (int e = 0; e < n; e++)
      if (((m >> (2 * e)) & 3) == 0) return true;
  }
  return false;
}

bool TArbolCamino2::Nada_Que_Expandir(int nodo, int celda) {
  if (!ligero) return false;
  const uint16_t* ex = redes.Expansion(nodo, celda);
  if (!ex || !(*ex & 0x8000)) return false;
  const unsigned queda = (*ex & 0x7F) | ((*ex & 0x80) ? (*ex >> 8) & 0x7F : 0);
  return queda == 0;
}

// Sets the limits, empties tree and open set, and expands the origin. Returns the origin's pending
// candidates: 0 means there is nowhere to go. Obten_Siguiente_Nodo then advances the search by one
// node per call.
int TArbolCamino2::SetOrigen(int o, int d, float rumbo, TPolilineaCoordsCajas* cj, TRedMapaBitsGuia* gb, float factor,
                             int ci) {
  corredor_inicio = ci;
  origen = o;
  destino = d;
  cajas = cj;
  guia = gb;
  const vector2Df po = redes.GetNodoCoordsF(o), pd = redes.GetNodoCoordsF(d);
  lon_o = Arbol_Unidades(po.x);
  lat_o = Arbol_Unidades(po.y);
  lon_d = Arbol_Unidades(pd.x);
  lat_d = Arbol_Unidades(pd.y);
  recta = DistanciaAprox(lon_o, lat_o, lon_d, lat_d);
  estrecho = factor < 1.9f;
  limite_proximidad = false;
  mejor = mejor_copia = recta;
  proximidad = (int32_t)std::min<int64_t>(INT_MAX, 2LL * recta);
  ultimo_coste = 0;
  levelups = 0;
  max_corredor = 0;
  pasos = 0;
  if (cajas) {
    double medio_i = estrecho ? 2000 : 4000, medio_f = medio_i;
    const double base = medio_i;
    const int np = cajas->Numero_Puntos();
    TPuntoCoord a, b;
    a.lon = lon_o, a.lat = lat_o;
    b.lon = lon_d, b.lat = lat_d;
    // Twice the gap between an end and the line widens its box: 300 m in a narrow search gives 2 *
    // 300 + 2000 = 2600 m.
    if (np > 3) {
      const int k = std::max(0, std::min(np - 1, corredor_inicio));
      medio_i = 2 * Distancia(a, cajas->Punto(k), DIST_CIRCULO_MAXIMO2) + base;
      medio_f = 2 * Distancia(b, cajas->Punto(np - 1), DIST_CIRCULO_MAXIMO2) + base;
    }
    medio_inicio = (float)medio_i;
    medio_fin = (float)medio_f;
    // Metres to degrees, 20015088 m being half the Earth's circumference: 2000 m are about 0.018
    // degrees.
    const double gi = medio_i * 180.0 / 20015088.0, gf = medio_f * 180.0 / 20015088.0;
    auto Caja = [](int32_t c[4], double lon, double lat, double m) {
      c[0] = Arbol_Unidades(lon - m);
      c[1] = Arbol_Unidades(lat - m);
      c[2] = Arbol_Unidades(lon + m);
      c[3] = Arbol_Unidades(lat + m);
    };
    Caja(caja_ini, po.x, po.y, gi);
    Caja(caja_fin, pd.x, pd.y, gf);
    if (estrecho) {
      std::copy(caja_ini, caja_ini + 4, caja_ini_g);
      std::copy(caja_fin, caja_fin + 4, caja_fin_g);
    } else {
      Caja(caja_ini_g, po.x, po.y, 2 * gi + 0.08993216);
      Caja(caja_fin_g, pd.x, pd.y, 2 * gf + 0.08993216);
    }
  }
  // A recta of 200000 with factor 1.5 gives 310000 m.
  limite_elipse = (int32_t)std::min(2147483647.0, recta * (double)factor + 10000);
  elipse = recta > 110000;
  // With the five low flags set, the toll and category tests in Permiso_Via_Actual_Config refuse
  // nothing.
  ligero = !cajas && !elipse && algoritmo != 1 && (flags_perfil & 0x1F) == 0x1F;
  desbloqueo_origen = rumbo > -0.1f;
  lista.Vacia();
  candidatos.Vacia();
  ultimo = nullptr;
  // The first element after Vacia has index 0, where the path read-out expects the origin.
  TElemArbolCamino2* e = lista.AnyadeObj();
  e->SetNodoOrigen(o);
  e->corredor = (int16_t)std::max(-32768, std::min(32767, corredor_inicio));
  int n = e->Anyade_Candidatos_Vecinos(*this, rumbo, 1);
  // If the heading leaves no link, the origin is expanded again without it; in the light search
  // the slots it rejected are still open in the record.
  if (n == 0 && rumbo > -0.1f) n = e->Anyade_Candidatos_Vecinos(*this, -1, 1);
  // Expanded already: a candidate into the origin is never held back.
  if (ligero) {
    const TMarcasNodo m = redes.Marcas(o, -1);
    if (m.u) m.Espera().cabeza = -2;
  }
  ramas = 1;
  contador2 = 1;
  return n;
}

// e must have no children and no pending candidates, or their padre would point to a freed
// element.
void TArbolCamino2::Purga_Elemento_2(TElemArbolCamino2* e) {
  // Up the tree while parents are left without candidates and children.
  while (e) {
    TElemArbolCamino2* p = e->padre;
    if (e == ultimo) ultimo = nullptr;
    lista.Libera(e);
    e = nullptr;
    if (!p) break;
    // Undoes the ramas++ that a parent's second and later children brought.
    if (p->hijos > 1) ramas--;
    p->hijos--;
    if (p->hijos <= 0 && p->pendientes <= 0) e = p;
  }
}

// Expands the cheapest candidate's node and returns its id, or -1 when the open set is empty.
// Candidates no longer of use are dropped on the way, each lowering its parent's pendientes.
int TArbolCamino2::Obten_Siguiente_Nodo() {
  for (;;) {
    TElemArbolCanditatos* c = candidatos.Saca_Menor_En_Linea();
    if (!c) return -1;
    TElemArbolCamino2* p = c->padre;
    const int celda_p = p ? p->celda : -1;
    // Marks carried: the candidate's node and its parent in the same network, both found.
    const bool marcado = c->marcas.u && p && p->marcas.u;
    // Tested again, because the node or the link may have been used since the candidate was
    // queued.
    if (marcado ? p->marcas.Enlace_Usado(c->enlace) || c->marcas.Nodo_Usado()
                : redes.NodoUsado(c->nodo, p ? p->nodo : -1, c->enlace, c->celda, celda_p)) {
      candidatos.Deletea_En_Linea(c);
      if (p) {
        p->pendientes--;
        if (p->pendientes <= 0 && p->hijos <= 0) Purga_Elemento_2(p);
      }
      continue;
    }
    if (c->nodo != destino && (marcado ? c->marcas.Nada_Que_Expandir() : Nada_Que_Expandir(c->nodo, c->celda))) {
      // Reached again with nothing left to expand: the link is settled, nothing else.
      if (marcado)
        c->marcas.Usa(p->marcas, c->enlace);
      else
        redes.SetNodoUsado(c->nodo, p ? p->nodo : -1, c->enlace, c->celda, celda_p);
      candidatos.Deletea_En_Linea(c);
      if (p) {
        p->pendientes--;
        if (p->pendientes <= 0 && p->hijos <= 0) Purga_Elemento_2(p);
      }
      continue;
    }
    TElemArbolCamino2* e = lista.Anyade_Sin_Iniciar();
    e->SetNodoIntermedio(*c);
    // Read before the slot goes back: the element does not keep it, and the expansion may reuse
    // the slot.
    const int enlace = c->enlace;
    candidatos.Deletea_En_Linea(c);
    ultimo_coste = e->coste;
    pasos++;
    // The next to come out is mostly the cheapest left: its links are asked for while this one is
    // expanded.
    if (const TElemArbolCanditatos* s = candidatos.Menor()) Anticipa_Enlaces(s->nodo, s->celda);
    const int hechos = e->Anyade_Candidatos_Vecinos(*this, -1, lista.Alto() - lista.Libres(), true);
    if (marcado)
      e->marcas.Usa(p->marcas, enlace);
    else
      redes.SetNodoUsado(e->nodo, p ? p->nodo : -1, enlace, e->celda, celda_p);
    if (p) p->pendientes--;
    // Copied now, because e may be freed just below.
    const int nodo = e->nodo, celda = e->celda;
    const TMarcasNodo marcas = e->marcas.u || !ligero ? e->marcas : redes.Marcas(nodo, celda);
    if (hechos > 0 || nodo == destino) {
      if (p && ++p->hijos > 1) ramas++;
      ultimo = e;
    } else if (purgar) {
      // e was not counted as a child, so p->hijos stays as it is; p goes too if nothing else hangs
      // from it.
      lista.Libera(e);
      if (p && p->hijos <= 0 && p->pendientes <= 0) Purga_Elemento_2(p);
    }
    if (ligero && marcas.u) {
      // Mostly nothing held back for the node.
      TUsadosCelda::TEspera& w = marcas.Espera();
      if (w.cabeza < 0)
        w.cabeza = -2;
      else
        Suelta_Aparcados(marcas);
    }
    return nodo;
  }
}

// Linear search for the first match; in the light search a node can have several elements.
TElemArbolCamino2* TArbolCamino2::Busca_Nodo(int nodo) {
  for (int i = 0; i < lista.Alto(); i++)
    if (lista[i].nodo == nodo) return &lista[i];
  return nullptr;
}

// Writes the path from the origin to d and returns its lowest marca. 0 can also mean no path:
// camino is left as it was if d has no element, and emptied if the parents end before the origin.
int TArbolCamino2::Retorna_Camino_A(int d, float& coste, TRutaOnRoad& camino, float vmax) {
  coste = 0;
  TElemArbolCamino2* e = ultimo && ultimo->nodo == d ? ultimo : Busca_Nodo(d);
  if (!e) return 0;
  coste = e->coste;
  TElemArbolCamino2* raiz = lista.Alto() > 0 ? &lista[0] : nullptr;
  int n = 0;
  for (TElemArbolCamino2* q = e; q && q != raiz && n < 100000000; q = q->padre) n++;
  camino.Num_Maximo(n + 10, true);
  int marca = 0;
  while (e != raiz) {
    if (!e) {
      camino.Vacia();
      return 0;
    }
    float v = e->velocidad / 3.6f;
    if (v < 1) v = kVelocidadOrigen;
    v = std::min(vmax, v);
    // Entries go in from d backwards; Invierte turns them round once the origin is added.
    camino.Anyade(e->nodo, (int)e->tramo, (float)e->longitud, v, e->cat_red, -1);
    marca = std::min(marca, (int)e->marca);
    e = e->padre;
  }
  if (!raiz) return 0;
  camino.Anyade(raiz->nodo, -1, -1, kVelocidadOrigen, 0, -1);
  camino.Invierte();
  return marca;
}

// For a tree narrowed to a single line of at least 40 elements in use: gives the path to the tenth
// ancestor of its one leaf, with that ancestor's corredor, and returns 1. Otherwise it returns 0
// and leaves corredor alone.
int TArbolCamino2::Retorna_Camino_A_Retry(float& coste, TRutaOnRoad& camino, float vmax, int& corredor) {
  if (lista.Alto() - lista.Libres() < 40 || ramas != 1) return 0;
  TElemArbolCamino2* hoja = nullptr;
  int hojas = 0;
  std::vector<char> con_hijos((size_t)lista.Alto(), 0);
  for (int i = 0; i < lista.Alto(); i++)
    if (lista.Existe(i) && lista[i].hijos > 0) con_hijos[(size_t)i] = 1;
  for (int i = 0; i < lista.Alto(); i++)
    if (lista.Existe(i) && !con_hijos[(size_t)i]) {
      hoja = &lista[i];
      hojas++;
    }
  if (hojas != 1) return 0;
  TElemArbolCamino2* e = hoja;
  for (int k = 0; k < 10; k++) {
    if (!e->padre) return 0;
    e = e->padre;
  }
  if (e->corredor < 0) return 0;
  corredor = e->corredor;
  Retorna_Camino_A(e->nodo, coste, camino, vmax);
  return 1;
}
