/*
 * Turns a list of joints and the roads between them into the stored road network. Joints are
 * halved into cells, crowded joints are split, and Crea_RedDefinitiva writes each cell as plain
 * words that the turn methods can still edit. Comprime_Celda then packs those words into the final
 * buffer and frees them. Turn data therefore has to arrive after the writing and before the
 * packing, and it finds its cell through the index that Crea_RedDefinitiva leaves behind. The
 * memory helpers at the top and the block-wise joint list let finished parts go back to the system
 * while the rest is still being built.
 */
#include "MotorVarno/routing/red_creator_base.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

// One flag for the whole program, overwritten by each reordering, so it tells the axis of the last
// one only.
bool TExtremoLinea::orden_por_y = true;

namespace {

void Titulo_Crt(TMonitorProc* m, const DString& t) {
  if (m) m->str_proceso = t;
}

// Records are plain 32-bit words, so a length travels in them as its bit pattern. Copying the
// bytes avoids the undefined behaviour of reading a float through an integer pointer, and F_Bits
// gets the same value back.
uint32_t Bits_F(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float F_Bits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Neighbour i starts at word 1 + 4 * i, after the header word: the flags of neighbour 2 are word
// 12. In the flags, bits 0 to 4 hold the speed, 5 to 7 the type, and 8 to 23 a two-bit turn
// permission for each road one may arrive by.
const int kWordsVecino = 4;  // building form: node id, link index, length, flags

}  // namespace

// ---------------------------------------------------------------- blocks of roads and joints

namespace {

// Each thread fills a block of its own; a block goes back to the system once every object
// in it has gone and no thread fills it any more. Larger objects go to the allocator.
constexpr size_t kBloqueObjetos = 256 * 1024, kCabeceraBloque = 64, kMayorObjeto = 512;

struct TCabeceraBloque {
  explicit TCabeceraBloque(int64_t n) : vivos(n) {}
  std::atomic<int64_t> vivos;  // its objects, and one while a thread fills it
};

void Suelta_Bloque(TCabeceraBloque* b) {
  // Whoever takes the count from 1 to 0 unmaps the block. Acquire-release ordering puts the other
  // threads' last use of their objects before that.
  if (b->vivos.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
#ifdef __linux__
  b->~TCabeceraBloque();
  munmap(b, kBloqueObjetos);
#endif
}

struct TBloqueHilo {
  TCabeceraBloque* bloque = nullptr;
  size_t usado = 0;
  // A thread that ends gives up only its own count; objects still alive keep the block mapped
  // until the last of them is freed, by whichever thread.
  ~TBloqueHilo() {
    if (bloque) Suelta_Bloque(bloque);
  }
};

#ifdef __linux__
// Aligned to its size, so that an object finds its block by its address: twice the size is
// mapped and the parts around the aligned one given back.
TCabeceraBloque* Nuevo_Bloque() {
  void* m = mmap(nullptr, 2 * kBloqueObjetos, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  // Rounds up to the next multiple of the block size. A mapping at 0x10000 gives a block at
  // 0x40000: the 0x30000 bytes before it and the 0x10000 bytes from 0x80000 on are unmapped.
  const uintptr_t a = (uintptr_t)m, b = (a + kBloqueObjetos - 1) & ~(uintptr_t)(kBloqueObjetos - 1);
  if (b > a) munmap(m, b - a);
  const uintptr_t fin = b + kBloqueObjetos, fin_mapa = a + 2 * kBloqueObjetos;
  if (fin_mapa > fin) munmap(reinterpret_cast<void*>(fin), fin_mapa - fin);
  return new (reinterpret_cast<void*>(b)) TCabeceraBloque(1);
}
#endif

}  // namespace

// Hands out space by moving a mark forward in the thread's own block, so no lock is needed. Space
// of freed objects is not used again; a block returns only as a whole.
void* Reserva_Objeto_Red(size_t n) {
  n = (n + 7) & ~(size_t)7;
#ifdef __linux__
  if (n <= kMayorObjeto) {
    thread_local TBloqueHilo h;
    if (!h.bloque || h.usado + n > kBloqueObjetos) {
      // The new block is obtained before the old one is let go: if the mapping fails and throws,
      // the thread's state is unchanged.
      TCabeceraBloque* b = Nuevo_Bloque();
      if (h.bloque) Suelta_Bloque(h.bloque);
      h.bloque = b;
      h.usado = kCabeceraBloque;
    }
    // Relaxed order is enough, because the filling thread holds a count of its own and the total
    // cannot reach zero meanwhile.
    h.bloque->vivos.fetch_add(1, std::memory_order_relaxed);
    void* r = reinterpret_cast<char*>(h.bloque) + h.usado;
    h.usado += n;
    return r;
  }
#endif
  return ::operator new(n);
}

// The size chooses between block and allocator, so n has to be the size given to
// Reserva_Objeto_Red. A wrong one could send an allocator pointer to the block branch, which would
// take unrelated memory for a block header.
void Libera_Objeto_Red(void* p, size_t n) {
  if (!p) return;
  n = (n + 7) & ~(size_t)7;
#ifdef __linux__
  if (n <= kMayorObjeto) {
    // Blocks are aligned to their size of 2^18 bytes, so clearing the low 18 bits of an object's
    // address gives its header.
    Suelta_Bloque(reinterpret_cast<TCabeceraBloque*>((uintptr_t)p & ~(uintptr_t)(kBloqueObjetos - 1)));
    return;
  }
#endif
  ::operator delete(p);
}

// A mapping of its own for each block, so that freeing it returns the pages at once. The memory is
// raw: the caller builds and destroys the objects in it, and gives the same n to
// Libera_Bloque_Red.
void* Reserva_Bloque_Red(size_t n) {
#ifdef __linux__
  void* m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  return m;
#else
  return ::operator new(n);
#endif
}

void Libera_Bloque_Red(void* p, size_t n) {
  if (!p) return;
#ifdef __linux__
  munmap(p, n);
#else
  ::operator delete(p);
#endif
}

// ---------------------------------------------------------------- the joint list

void TListaExtremos::push_back(TExtremoLinea&& j, int64_t id) {
  // A count that is a multiple of the block size means that the last block is full, or that there
  // is none yet.
  if ((n & kMascara) == 0) bloques.push_back(static_cast<TExtremoLinea*>(Reserva_Bloque_Red(kBytes)));
  ::new (&bloques.back()[n & kMascara]) TExtremoLinea(std::move(j));
  n++;
  // The vector of ids is either empty or as long as the list, so it grows here before PonIdFuente
  // writes into it.
  if (!ids.empty()) ids.push_back(id);
  PonIdFuente(n - 1, id);
}

void TListaExtremos::PonIdFuente(size_t i, int64_t id) {
  // While every source id is 0 the vector stays empty and costs nothing. The first other id
  // creates it with a zero for each joint already in the list; a place beyond the end is ignored.
  if (i >= n || (id == 0 && ids.empty())) return;
  if (ids.empty()) ids.assign(n, 0);
  ids[i] = id;
}

void TListaExtremos::Inserta(size_t i, TExtremoLinea&& j, int64_t id) {
  if (i >= n) {
    push_back(std::move(j), id);
    return;
  }
  // Growing the list adds a block and moves no joint, so the reference to the last joint stays
  // good during the call. Inserting at 2 in a list of 5 moves joint 4 to place 5 here, then 3 to 4
  // and 2 to 3 in the loop.
  push_back(std::move(Registro(n - 1)), IdFuente(n - 1));
  for (size_t k = n - 2; k > i; k--) Registro(k) = std::move(Registro(k - 1));
  Registro(i) = std::move(j);
  if (!ids.empty()) {
    for (size_t k = n - 2; k > i; k--) ids[k] = ids[k - 1];
    ids[i] = 0;
  }
  PonIdFuente(i, id);
}

// The list keeps its length: the source place remains, marked as deleted, until the caller fills
// or trims it.
void TListaExtremos::Mueve(size_t destino, size_t origen) {
  if (destino == origen) return;
  Registro(destino) = std::move(Registro(origen));
  Registro(origen).borrado = 1;
  if (!ids.empty()) ids[destino] = ids[origen];
}

// Only shrinks; a larger k changes nothing. Blocks already let go by Suelta_Antes hold no live
// joints and have null pointers, so both loops start after them, or their joints would be
// destroyed twice.
void TListaExtremos::resize(size_t k) {
  if (k >= n) return;
  for (size_t i = std::max(k, sueltos << kBits); i < n; i++) Registro(i).~TExtremoLinea();
  const size_t quedan = (k + kMascara) >> kBits;
  for (size_t b = std::max(quedan, sueltos); b < bloques.size(); b++) Libera_Bloque_Red(bloques[b], kBytes);
  bloques.resize(std::max(quedan, sueltos));
  n = k;
  if (!ids.empty()) ids.resize(k);
}

void TListaExtremos::clear() {
  resize(0);
  // After resize(0) only the places of blocks let go earlier can remain, and their null pointers
  // are ignored by Libera_Bloque_Red.
  for (size_t b = 0; b < bloques.size(); b++) Libera_Bloque_Red(bloques[b], kBytes);
  bloques.clear();
  std::vector<int64_t>().swap(ids);
  n = sueltos = 0;
}

// Frees the blocks that lie wholly before joint i and leaves the count and the numbering alone.
// Joints in those blocks may not be touched afterwards; a block that i falls inside stays.
void TListaExtremos::Suelta_Antes(size_t i) {
  for (; sueltos < (std::min(i, n) >> kBits); sueltos++) {
    for (size_t k = 0; k <= kMascara; k++) bloques[sueltos][k].~TExtremoLinea();
    Libera_Bloque_Red(bloques[sueltos], kBytes);
    bloques[sueltos] = nullptr;
  }
}

void TListaExtremos::Reordena(size_t primero, std::vector<int32_t> orden) {
  // The permutation in place, cycle by cycle: no copy of the range.
  for (size_t a = 0; a < orden.size(); a++) {
    // orden[k] is the list index of the joint that belongs at primero + k, and -1 marks a place
    // already served. It has to be a permutation of the range, or a cycle would not close.
    if (orden[a] < 0 || (size_t)orden[a] - primero == a) continue;
    TExtremoLinea t(std::move(Registro(primero + a)));
    const int64_t id_t = IdFuente(primero + a);
    size_t k = a;
    // With primero 10 and orden {12, 10, 11}, joint 10 is set aside, 12 moves to 10, 11 moves to
    // 12, and the one set aside goes to 11. Ids follow their joints.
    for (;;) {
      const size_t o = (size_t)orden[k] - primero;
      orden[k] = -1;
      if (o == a) {
        Registro(primero + k) = std::move(t);
        if (!ids.empty()) ids[primero + k] = id_t;
        break;
      }
      Registro(primero + k) = std::move(Registro(primero + o));
      if (!ids.empty()) ids[primero + k] = ids[primero + o];
      k = o;
    }
  }
}

// ---------------------------------------------------------------- roads

void TCarretera2::Rellena_cx(TPolilineaCoords* e) {
  if (!e) return;
  SetSentido(e->sentido & 3);
  longitud = (float)e->Calcula_Longitud();
  // Layers 0 to 3 serve directly as network category and any other layer counts as 3. Routing data
  // can only lower the value, since the smaller of the two is kept below.
  SetCategoriaRed(e->capa_id >= 0 && e->capa_id <= 3 ? e->capa_id : 3);
  if (e->ruta) {
    const TExtRoutingInfo& r = *e->ruta;
    // Stored in steps of 5 in a field that ends at 31: 90 becomes 18, and 200 would be 40 and is
    // cut to 31. A speed of 0 leaves the present value.
    if (r.speed != 0) SetVelocidad(std::min(31, r.speed / 5));
    if (r.flags & TExtRoutingInfo::kRoutingRoundabout) SetTipo(3);
    // Comes after the roundabout test, so a road with both flags ends as type 0.
    if (r.flags & TExtRoutingInfo::kRoutingRamp) SetTipo(0);
    if (r.flags & TExtRoutingInfo::kRoutingToll) SetPeaje(true);
    SetCategoriaRed(std::min(CategoriaRed(), (int)r.netCategory));
  }
}

void TCarretera2::AnyadeExtremo(int extremo, bool cerca_inicio) {
  // The second end to be found takes whichever side is still free; cerca_inicio decides only while
  // neither is set. With extremo1 set, a further call overwrites extremo2.
  if (extremo1 >= 0)
    extremo2 = extremo;
  else if (extremo2 >= 0)
    extremo1 = extremo;
  else if (cerca_inicio)
    extremo1 = extremo;
  else
    extremo2 = extremo;
}

TCarretera3::~TCarretera3() = default;

void TCarretera3::Copia(const TCarretera3& o) {
  inicio[0] = o.inicio[0], inicio[1] = o.inicio[1];
  fin[0] = o.fin[0], fin[1] = o.fin[1];
  rumbo_inicio = o.rumbo_inicio, rumbo_fin = o.rumbo_fin;
  entidad = o.entidad;
  vertice_desde = o.vertice_desde, vertice_hasta = o.vertice_hasta;
  id_fuente = o.id_fuente;
  // A copy takes the restrictions and node numbers, not the cuts of the original.
  extra.reset();
  if (o.extra) {
    TExtraCarretera& x = Extra();
    x.polyid = o.extra->polyid;
    for (int k = 0; k < 2; k++) x.restr_a[k] = o.extra->restr_a[k], x.restr_b[k] = o.extra->restr_b[k];
    x.nodo_inicio = o.extra->nodo_inicio, x.nodo_fin = o.extra->nodo_fin;
    x.nivel_z1 = o.extra->nivel_z1, x.nivel_z2 = o.extra->nivel_z2;
    if (x.Vacio()) extra.reset();
  }
}

void TCarretera3::Rellena_cx(TPolilineaCoords* e) {
  // The base part is filled even for a line without points; ends, headings and node numbers need
  // at least one.
  TCarretera2::Rellena_cx(e);
  if (!e || e->Numero_Puntos() < 1) return;
  const int n = e->Numero_Puntos();
  inicio[0] = (float)e->Punto(0).Lon(), inicio[1] = (float)e->Punto(0).Lat();
  fin[0] = (float)e->Punto(n - 1).Lon(), fin[1] = (float)e->Punto(n - 1).Lat();
  rumbo_inicio = e->RumboPunto(0, 3.0f);
  rumbo_fin = (float)(e->RumboPunto(1, 3.0f) + M_PI);
  id_fuente = e->id_entidad;
  // The auxiliary value holds the node number's bits, not a float value.
  int32_t nodos[2];
  std::memcpy(&nodos[0], &e->Punto(0).dato_aux, 4);
  std::memcpy(&nodos[1], &e->Punto(n - 1).dato_aux, 4);
  const TExtRoutingInfo* r = e->ruta.get();
  const bool restr = r && (r->polyid != 0 || r->restrA1 != 0 || r->restrA2 != 0 || r->restrB1 != 0 || r->restrB2 != 0);
  // Absent values read as those defaults: the record is made only for others.
  if (!extra && !restr && nodos[0] == -1 && nodos[1] == -1) return;
  TExtraCarretera& x = Extra();
  x.nodo_inicio = nodos[0], x.nodo_fin = nodos[1];
  if (r) {
    x.polyid = r->polyid;
    x.restr_a[0] = r->restrA1, x.restr_a[1] = r->restrA2;
    x.restr_b[0] = r->restrB1, x.restr_b[1] = r->restrB2;
  }
}

// Any joint other than extremo1 is taken for the far end, so the caller should pass one of the
// road's own joints. p is filled in even when the result is false, and Crea_RedDefinitiva uses it
// to recognise the target of another road's restriction.
bool TCarretera3::Get_Restrictions(int extremo, int& p, int& r1, int& r2) const {
  p = Polyid();
  r1 = r2 = 0;
  if (p == 0) return false;
  const int32_t* par = extremo == extremo1 ? extra->restr_a : extra->restr_b;
  r1 = par[0], r2 = par[1];
  return r1 != 0;
}

// Starts as the identity, vertex k coming from vertex k. Elimina_Puntos_Repetidos thins it
// together with the line, so a later cut can still be traced to its vertex in the source.
void TCarretera3::Pon_Origen(int n) {
  std::vector<int32_t>& o = Extra().origen;
  o.resize((size_t)std::max(n, 0));
  for (int k = 0; k < n; k++) o[(size_t)k] = k;
}

void TCarretera3::Anyade_Corte(int v) {
  const TPolilineaCoords* geometria = Geometria();
  // A cut at either end would split nothing off, so only inner vertices are taken. The list is
  // kept ascending because Efectua_Cortes works through it backwards.
  if (!geometria || v <= 0 || v >= geometria->Numero_Puntos() - 1) return;
  std::vector<int32_t>& cortes = Extra().cortes;
  if (cortes.empty()) cortes.reserve(20);
  // A vertex near two other roads is recorded twice: cutting it twice would leave a road of
  // one point.
  auto it = std::lower_bound(cortes.begin(), cortes.end(), v);
  if (it == cortes.end() || *it != v) cortes.insert(it, v);
}

void TCarretera3::Efectua_Cortes(TListaCarreteras& lista) {
  TPolilineaCoords* geometria = Geometria();
  if (geometria && !extra->cortes.empty()) {
    const std::vector<int32_t> cortes = std::move(extra->cortes);
    extra->cortes.clear();
    const std::vector<int32_t>& origen = extra->origen;
    // Goes from the last cut to the first, as each split takes the tail away and leaves lower
    // vertex numbers valid. Ten points with cuts 3 and 6 give a piece 6 to 9, then a piece 3 to 6,
    // and this road keeps 0 to 3; neighbouring pieces share the cut vertex.
    for (size_t k = cortes.size(); k-- > 0;) {
      const int v = cortes[k];
      if (v <= 0 || v >= geometria->Numero_Puntos() - 1) continue;
      std::unique_ptr<TPolilineaCoords> pieza(new TPolilineaCoords(nullptr));
      geometria->Separate_Por(v, *pieza, -1);
      std::unique_ptr<TCarretera3> nueva(new TCarretera3());
      nueva->id = id;
      nueva->bits = bits;
      nueva->categoria = categoria;
      nueva->libre = libre;
      nueva->tmc = tmc;
      nueva->SetNivelesZ(extra->nivel_z1, extra->nivel_z2);
      nueva->entidad = entidad;
      // Translates the cut into the numbering of the source line, through origen when it covers v
      // and otherwise by counting on from the road's first vertex.
      const int vo = v < (int)origen.size() ? origen[(size_t)v] : vertice_desde + v;
      nueva->vertice_desde = vo;
      // The piece takes the current end before the next line moves this road's end back to the
      // cut; the other order would leave the piece empty.
      nueva->vertice_hasta = vertice_hasta;
      vertice_hasta = vo;
      nueva->Rellena_cx(pieza.get());
      // Rellena_cx has just set the id from the cut line, so the road's own is put back. The same
      // is done for this road after the loop.
      nueva->id_fuente = id_fuente;
      // A restriction belongs to the end of the entity it was given at, not to a cut.
      if (nueva->extra) {
        TExtraCarretera& x = *nueva->extra;
        // A piece starts at a cut, so it never has the restrictions of the first end. Those of the
        // far end stay only with the piece from the last cut: with cuts 3 and 6, the one that
        // starts at 6.
        x.restr_a[0] = x.restr_a[1] = 0;
        if (k + 1 < cortes.size()) x.restr_b[0] = x.restr_b[1] = 0;
        if (x.Vacio()) nueva->extra.reset();
      }
      lista.push_back(std::move(nueva));
    }
    const int32_t fuente = id_fuente;
    // The line is now shorter, so length, far end and heading have to be read again. Its far end
    // is a cut, hence the clearing of the second pair of restrictions.
    Rellena_cx(geometria);
    id_fuente = fuente;
    extra->restr_b[0] = extra->restr_b[1] = 0;
  }
  Suelta_Copia();
}

void TCarretera3::Suelta_Copia() {
  if (!extra) return;
  extra->geometria.reset();
  // Swapping with an empty vector gives the memory back, which clear() would not. The record
  // itself goes too once nothing else is held in it.
  std::vector<int32_t>().swap(extra->cortes);
  std::vector<int32_t>().swap(extra->origen);
  if (extra->Vacio()) extra.reset();
}

// tol2 is a squared distance in coordinate units. Each point is measured against the last one
// kept, not its predecessor, so a run of tiny steps still leaves points. Cuts already recorded are
// not renumbered here.
void TCarretera3::Elimina_Puntos_Repetidos(double tol2) {
  TPolilineaCoords* geometria = Geometria();
  if (!geometria) return;
  Vector<TPuntoCoord>& p = geometria->puntos;
  const int n = p.Numero();
  if (n <= 2) return;
  auto D2 = [&](int a, int b) {
    const double dx = p[a].Lon() - p[b].Lon(), dy = p[a].Lat() - p[b].Lat();
    return dx * dx + dy * dy;
  };
  std::vector<int> quedan{0};
  // Counts the points that would remain, so that thinning stops at two. With points at 0, 1, 2 and
  // 3 on a line and tol2 2.25, point 1 goes, 2 stays for the moment, and the last point then
  // displaces it: 0 and 3 remain.
  int cuantos = n;
  for (int i = 1; i < n; i++) {
    const bool cerca = cuantos > 2 && D2(i, quedan.back()) < tol2;
    if (i == n - 1) {
      // The last point never moves: the one before it goes instead.
      if (cerca && quedan.back() != 0) quedan.pop_back();
      quedan.push_back(i);
    } else if (cerca) {
      cuantos--;
    } else {
      quedan.push_back(i);
    }
  }
  if ((int)quedan.size() == n) return;
  Vector<TPuntoCoord> nuevos;
  for (int i : quedan) nuevos.Anyade(p[i]);
  if (extra && extra->origen.size() == (size_t)n) {
    std::vector<int32_t> o;
    for (int i : quedan) o.push_back(extra->origen[(size_t)i]);
    extra->origen.swap(o);
  }
  p.Vacia();
  for (int i = 0; i < nuevos.Numero(); i++) p.Anyade(nuevos[i]);
  geometria->Compacta();
}

// ---------------------------------------------------------------- joints

int TExtremoLinea::BuscaCarret(int c) const {
  for (size_t i = 0; i < carreteras.size(); i++)
    if (carreteras[i] == c) return (int)i;
  return -1;
}

void TExtremoLinea::SusituyeCarretera(int c, int otra) {
  // Changes the first match only; a road that is listed twice at this joint needs two calls. An
  // absent road changes nothing.
  const int i = BuscaCarret(c);
  if (i >= 0) carreteras[(size_t)i] = otra;
}

// ---------------------------------------------------------------- roads by id

int TRedCreatorBase::IdTramo_to_IdVec2(const TListaCarreteras& c, int id) {
  // Binary search, so the list has to be in ascending order of id. Returns the place in the list,
  // or -1, also for an empty list.
  int a = 0, b = (int)c.size() - 1;
  while (a <= b) {
    const int m = (a + b) / 2;
    const int v = c[(size_t)m]->id;
    if (v == id) return m;
    if (v < id)
      a = m + 1;
    else
      b = m - 1;
  }
  return -1;
}

bool TRedCreatorBase::UsarEndRedSimplificada(int clase, const TPolilineaCoords& e, const std::vector<int>* capas,
                                             const std::vector<int>* clases) {
  // A list of layers takes precedence: when it is given, the classes are not looked at. With
  // neither list no road is used.
  if (capas) return std::find(capas->begin(), capas->end(), e.capa_id) != capas->end();
  if (clases) return std::find(clases->begin(), clases->end(), clase) != clases->end();
  return false;
}

// ---------------------------------------------------------------- cells

void TRedCreatorBase::Reordena_Nodos_Por_XoY(TListaExtremos& e, int primero, int ultimo, bool por_y) {
  TExtremoLinea::orden_por_y = por_y;
  if (ultimo <= primero) return;
  const int eje = por_y ? 1 : 0;
  // The same quicksort on (key, place) pairs: the same order, without reaching into every
  // joint at every comparison; then the joints move once.
  std::vector<std::pair<float, int32_t>> v;
  v.reserve((size_t)(ultimo - primero + 1));
  // The places are indices in the whole list, as Reordena expects, not offsets in the range.
  for (int i = primero; i <= ultimo; i++) v.push_back({e[(size_t)i]->pos[eje], i});
  Ordena_Pivote_Medio(v, 0, (int)v.size() - 1, [](const std::pair<float, int32_t>& x) { return x.first; });
  std::vector<int32_t> orden(v.size());
  for (size_t k = 0; k < v.size(); k++) orden[k] = v[k].second;
  // Freed before the joints move, so that the keys do not add to the memory in use.
  std::vector<std::pair<float, int32_t>>().swap(v);
  e.Reordena((size_t)primero, std::move(orden));
}

void TRedCreatorBase::Divide_Celdas(TCeldaNodosCreator& c, TCeldaNodosCreator& n, TListaExtremos& e, bool primera) {
  float* r = c.Rect();
  // The first cut always goes by y; later ones go across the longer side of the rectangle, and by
  // x when both are equal.
  const bool por_y = primera || (r[3] - r[1]) > (r[2] - r[0]);
  const int primero = c.primero, ultimo = c.ultimo;
  // Half of a sorted range is still sorted, so joints are reordered only when the axis changes.
  if (c.por_y != por_y) Reordena_Nodos_Por_XoY(e, primero, ultimo, por_y);
  // Joints 0 to 9 give m = 4: the old cell keeps 0 to 3 and the new one gets 4 to 9. The border
  // lies midway between joints 3 and 4 and is written into both rectangles, so they meet without a
  // gap.
  const int m = (primero + ultimo) / 2;
  c.ultimo = m - 1;
  n.primero = m;
  n.ultimo = ultimo;
  c.por_y = n.por_y = por_y;
  float* q = n.Rect();
  for (int k = 0; k < 4; k++) q[k] = r[k];
  const int eje = por_y ? 1 : 0;
  const float corte = (e[(size_t)m - 1]->pos[eje] + e[(size_t)m]->pos[eje]) / 2;
  if (por_y)
    r[3] = q[1] = corte;
  else
    r[2] = q[0] = corte;
}

void TRedCreatorBase::Separa_Por_Celdas(TRedMapa& red, TListaExtremos& e, bool dividir, TMonitorProc* monitor,
                                        int max_nodos) {
  std::unique_ptr<TCeldaNodosCreator> raiz(new TCeldaNodosCreator());
  const int n = (int)e.size();
  raiz->primero = 0;
  raiz->ultimo = n - 1;
  float* r = raiz->Rect();
  // Start values outside the range of degrees, so the first joint replaces both. The y limits come
  // from the first and last joints, which requires the list to arrive sorted by y.
  r[0] = 1000, r[2] = -1000;
  r[1] = n ? e[0]->pos[1] : 0;
  r[3] = n ? e[(size_t)n - 1]->pos[1] : 0;
  for (const auto& j : e) r[0] = std::min(r[0], j->pos[0]), r[2] = std::max(r[2], j->pos[0]);
  red.celdas.clear();
  red.celdas.push_back(std::move(raiz));
  if (!dividir || n < 2) return;
  max_nodos = std::max(max_nodos, 1);
  int mayor = n;
  bool primera = true;
  // Each pass halves the cells that are still too large. 1000 joints with a limit of 300 give 499
  // and 501, then 249, 250, 250 and 251, and the loop ends.
  while (mayor > max_nodos) {
    mayor = 0;
    const size_t pasada = red.celdas.size();
    for (size_t i = 0, hechas = 0; hechas < pasada; i++, hechas++) {
      TCeldaNodosCreator& c = static_cast<TCeldaNodosCreator&>(*red.celdas[i]);
      const int np = c.ultimo - c.primero + 1;
      if (np <= max_nodos) {
        mayor = std::max(mayor, np);
        continue;
      }
      if (monitor) {
        DString t("recortando np=");
        t << np;
        monitor->str_paso = t;
      }
      std::unique_ptr<TCeldaNodosCreator> nueva(new TCeldaNodosCreator());
      Divide_Celdas(c, *nueva, e, primera);
      primera = false;
      mayor = std::max(mayor, std::max(c.ultimo - c.primero + 1, nueva->ultimo - nueva->primero + 1));
      // Placed right after its other half, so the cells stay in ascending order of joints.
      // Crea_RedDefinitiva needs that order to free joints early and to use the short index.
      red.celdas.insert(red.celdas.begin() + (long)i + 1, std::move(nueva));
      i++;  // the new cell waits for the next pass
    }
    if (monitor) monitor->str_paso = "";
  }
}

// Reduces the cell rectangles to 16-bit coordinates within the box around all of them, so it has
// to run once every rectangle is final.
void TRedCreatorBase::Calcula_Coords_Celdas(TRedMapa& red) {
  if (red.celdas.empty()) return;
  const float* q0 = red.celdas[0]->contenido->rect;
  vector2D mn(q0[0], q0[1]), mx(q0[2], q0[3]);
  for (auto& c : red.celdas) {
    const float* q = c->contenido->rect;
    mn.x = std::min(mn.x, (double)q[0]), mn.y = std::min(mn.y, (double)q[1]);
    mx.x = std::max(mx.x, (double)q[2]), mx.y = std::max(mx.y, (double)q[3]);
  }
  red.trans_red.Init16(mn, mx);
  auto Q = [](const TTranformacionIntervals& t, double v) {
    // A slope of 0 is replaced by 1 to avoid dividing by zero. Results are held within 0 to 65535
    // before the cast, which drops the decimals.
    const double r = (v - t.offset) / (t.slope != 0 ? t.slope : 1);
    return (uint16_t)std::max(0.0, std::min(65535.0, r));
  };
  for (auto& c : red.celdas) {
    const float* q = c->contenido->rect;
    c->x0 = Q(red.trans_red.tx, q[0]), c->y0 = Q(red.trans_red.ty, q[1]);
    c->x1 = Q(red.trans_red.tx, q[2]), c->y1 = Q(red.trans_red.ty, q[3]);
  }
}

void TRedCreatorBase::Separa_Nodos_8(TRedMapa& red, TListaExtremos& e, TListaCarreteras& carreteras) {
  for (size_t i = 0; i < e.size(); i++) {
    TExtremoLinea& j = *e[i];
    // A record counts its neighbours in three bits, at most 7, and a border joint leaves one place
    // for the international link. Joints are thus split from 8 roads on, or from 7 at a border.
    const int k = j.frontera ? 0 : 1;
    if (j.NumCarreteras() < k + 7) continue;
    TExtremoLinea otra;
    otra.pos[0] = j.pos[0], otra.pos[1] = j.pos[1];
    std::unique_ptr<TCarretera2> c(new TCarretera2());
    c->longitud = 0;
    c->extremo1 = (int)i;
    c->extremo2 = (int)i + 1;
    // The connecting road takes the lowest type and category among the joint's roads, and counts
    // as simplified if any of them does.
    int tipo = 15, cat = 15;
    bool simpl = false;
    for (int r : j.carreteras) {
      if (r < 0 || r >= (int)carreteras.size()) continue;
      const TCarretera2& x = *carreteras[(size_t)r];
      tipo = std::min(tipo, x.Tipo());
      cat = std::min(cat, x.CategoriaRed());
      simpl = simpl || x.Simplificada();
    }
    c->SetTipo(tipo);
    c->SetCategoriaRed(cat);
    c->SetSimplificada(simpl);
    const int num_c = (int)carreteras.size();
    // An ordinary joint with 9 roads keeps 6 plus the connecting road, and the new joint gets the
    // connecting road plus 3. The new joint comes next in the loop, so one that is still too
    // crowded is split again.
    std::vector<int32_t> quedan(j.carreteras.begin(), j.carreteras.begin() + (k + 5));
    std::vector<int32_t> pasan(j.carreteras.begin() + (k + 5), j.carreteras.end());
    quedan.push_back(num_c);
    otra.carreteras.push_back(num_c);
    otra.carreteras.insert(otra.carreteras.end(), pasan.begin(), pasan.end());
    j.carreteras = quedan;
    // Joints after i move up by one, and road ends have to follow. The connecting road is not in
    // the list yet, since its ends already use the new numbering and would be shifted wrongly.
    for (auto& r : carreteras) {
      if (r->extremo1 > (int)i) r->extremo1++;
      if (r->extremo2 > (int)i) r->extremo2++;
    }
    for (int r : pasan) {
      if (r < 0 || r >= num_c) continue;
      TCarretera2& x = *carreteras[(size_t)r];
      // A road with both ends at this joint can appear twice among those that move: the first time
      // changes extremo1, the second extremo2.
      if (x.extremo1 == (int)i)
        x.extremo1 = (int)i + 1;
      else
        x.extremo2 = (int)i + 1;
    }
    carreteras.push_back(std::move(c));
    e.Inserta(i + 1, std::move(otra), e.IdFuente(i));
    for (size_t n = 0; n < red.celdas.size(); n++) {
      TCeldaNodosCreator* cc = dynamic_cast<TCeldaNodosCreator*>(red.celdas[n].get());
      if (!cc) continue;
      // With i = 4, cells 0 to 4 and 5 to 9 become 0 to 5 and 6 to 10: the new joint joins the
      // cell of the one it came from.
      if (cc->primero > (int)i) cc->primero++;
      if (cc->ultimo >= (int)i) cc->ultimo++;
    }
  }
}

// ---------------------------------------------------------------- records

void TRedCreatorBase::Crea_RedDefinitiva(TRedMapa& red, TListaExtremos& e, TListaCarreteras& carreteras,
                                         TMonitorProc* monitor, bool) {
  const int n = (int)e.size();
  int64_t entradas = 0;
  for (auto& j : e) {
    // Three bits hold the count in the record, so roads beyond the seventh are dropped here;
    // Separa_Nodos_8 is what keeps them by splitting the joint.
    if (j->carreteras.size() > 7) j->carreteras.resize(7);
    entradas += (int64_t)j->carreteras.size();
  }
  red.num_nodos = n;
  red.bytes_nodos = (int32_t)std::min<int64_t>(INT32_MAX, 16 * entradas + 4 * (int64_t)n);
  bytes_comprimidos = 0;
  for (auto& cb : red.celdas) {
    TCeldaNodosCreator& c = static_cast<TCeldaNodosCreator&>(*cb);
    int64_t g = 0;
    for (int i = c.primero; i <= c.ultimo && i < n; i++) g += (int64_t)e[(size_t)i]->carreteras.size() + 1;
    // Limits for the checks after writing. Two joints of 3 roads give g = 8, room for 9 links and
    // 9 * 16 + 2 * 4 + 9 * 8 = 224 bytes; the extra one per joint leaves space for the
    // international link.
    c.capacidad_uniones = (int32_t)std::min<int64_t>(INT32_MAX / 64, g + 1);
    const int64_t nc = (int64_t)c.ultimo - c.primero + 1;
    c.buffsize = (int32_t)std::min<int64_t>(INT32_MAX, (g + 1) * 16 + nc * 4 + (g + 1) * 8);
  }
  DString t("Step 9: Saving the joints. (");
  t << n << ")";
  Titulo_Crt(monitor, t);
  if (monitor) monitor->Start(n);
  const int datum = Config.coordenadas.Datum.Get();
  // The joints are let go as written, block by block, when no later cell takes them again.
  bool libera = true;
  for (int k = 0, previo = -1; k < (int)red.celdas.size() && libera; k++) {
    const TCeldaNodosCreator& c = static_cast<const TCeldaNodosCreator&>(*red.celdas[(size_t)k]);
    if (c.primero > c.ultimo) continue;
    // Joints can be freed while writing only if the cells are disjoint, ascending and within the
    // list. Otherwise a later cell might read a joint that is already gone.
    libera = c.primero > previo && c.ultimo < n;
    previo = c.ultimo;
  }
  nodos_crt = n;
  primeros_celdas.clear();
  celda_nodo.clear();
  if (libera) {
    for (size_t k = 0; k < red.celdas.size(); k++) {
      const TCeldaNodosCreator& c = static_cast<const TCeldaNodosCreator&>(*red.celdas[k]);
      // For ordered cells the first joint of each is enough to find a joint's cell by search; the
      // other branch needs one entry per joint, where a later cell overrides an earlier one.
      if (c.primero <= c.ultimo) primeros_celdas.push_back({c.primero, (int32_t)k});
    }
  } else {
    celda_nodo.assign((size_t)n, -1);
    for (size_t k = 0; k < red.celdas.size(); k++) {
      const TCeldaNodosCreator& c = static_cast<const TCeldaNodosCreator&>(*red.celdas[k]);
      for (int i = std::max(c.primero, 0); i <= c.ultimo && i < n; i++) celda_nodo[(size_t)i] = (int32_t)k;
    }
  }
  // A failure half-way leaves no list with joints let go in it: the list goes whole.
  struct TVacia {
    TListaExtremos& e;
    ~TVacia() { e.clear(); }
  } vacia{e};

  for (size_t ci = 0; ci < red.celdas.size(); ci++) {
    TCeldaNodosCreator& c = static_cast<TCeldaNodosCreator&>(*red.celdas[ci]);
    const float* r = c.Rect();
    c.trans.Init(vector2D(r[0], r[1]), vector2D(r[2], r[3]), -1);
    // In this mode each joint also stores one byte per axis, next to the 14 bits per axis in its
    // header.
    const bool fino = c.trans.modo22;
    const int nc = c.ultimo - c.primero + 1;
    // Room for the words the records take, a header and four words a neighbour (the
    // international link's too): the cells of a network hold every record until packed.
    int64_t palabras = 0;
    for (int i = c.primero; i <= c.ultimo; i++) {
      const TExtremoLinea& j = *e[(size_t)i];
      const bool internacional = j.frontera && !j.carreteras.empty() && red.version >= 56 && j.carreteras[0] >= 0;
      palabras += 1 + kWordsVecino * ((int64_t)j.carreteras.size() + internacional);
    }
    c.registros.clear();
    c.registros.reserve((size_t)std::min<int64_t>(palabras, c.buffsize / 4));
    c.comprimida = false;
    c.pos_nodo.assign((size_t)std::max(nc, 0), 0);
    c.uniones.clear();
    c.finas.assign(fino ? (size_t)std::max(nc, 0) * 2 : 0, 0);
    c.tmcs.assign(1, 0);
    for (int i = c.primero; i <= c.ultimo; i++) {
      if (monitor) monitor->Incre();
      TExtremoLinea& j = *e[(size_t)i];
      const size_t pos = c.registros.size();
      c.pos_nodo[(size_t)(i - c.primero)] = (int32_t)pos;
      int qx, qy, bx, by;
      c.trans.TransXinv(j.pos[0], qx, bx);
      c.trans.TransYinv(j.pos[1], qy, by);
      if (fino) {
        c.finas[2 * (size_t)(i - c.primero)] = (uint8_t)bx;
        c.finas[2 * (size_t)(i - c.primero) + 1] = (uint8_t)by;
      }
      // Header word: x in bits 0 to 13, y in 14 to 27. The number of neighbours goes to bits 28 to
      // 30 once they are written, as some roads may be skipped; bit 31 is left for the packing.
      c.registros.push_back(((uint32_t)qx & 0x3FFF) | (((uint32_t)qy & 0x3FFF) << 14));
      std::unique_ptr<TCarretera2> internacional;
      if (j.frontera && !j.carreteras.empty() && red.version >= 56 && j.carreteras[0] >= 0) {
        if (j.carreteras.size() > 6) {
          DString x(" nv >= 7 ");
          x << "X=" << (unsigned)qx << " Y" << (unsigned)qy;
          throw x;
        }
        // The marker -9999 stands for a link across the border, described by a copy of the first
        // road with id 0 and length 0. It takes a neighbour place, which is why a joint with 7
        // roads stops the compilation above.
        j.carreteras.push_back(-9999);
        red.AnyadeNodoInternacionalVacio(i, vector2Df{j.pos[0], j.pos[1]});
        internacional.reset(carreteras[(size_t)j.carreteras[0]]->Clonate());
        internacional->id = 0;
        internacional->longitud = 0;
        internacional->extremo1 = i;
        internacional->extremo2 = -9998;
      }
      struct TRestr {
        bool hay;
        int polyid, r1, r2;
      };
      std::vector<TRestr> restr;
      bool alguna = false;
      int escritas = 0;
      for (int rc : j.carreteras) {
        const bool es_int = rc == -9999;
        if (!es_int && (rc < 0 || rc >= (int)carreteras.size())) continue;
        const TCarretera2& x = es_int ? *internacional : *carreteras[(size_t)rc];
        int otro = x.extremo1 == i ? x.extremo2 : x.extremo1;
        if (es_int)
          otro = 0;
        else if (otro < 0)
          continue;
        uint32_t flags = 0;
        // A speed of 0 means that the road cannot be taken from this joint, and the packing reads
        // it so. An open road with speed 0 is therefore written as 1.
        if (x.SentidoOk(i)) flags = x.Velocidad() > 1 ? (uint32_t)x.Velocidad() : 1u;
        flags |= ((uint32_t)x.Tipo() & 7) << 5;
        // Sets the permission to 3 for all eight possible arrival places; restrictions and turn
        // data lower it afterwards.
        flags |= 0xFFFFu << 8;
        if (es_int) flags |= kVecinoInternacional;
        if (x.Peaje()) flags |= kVecinoPeaje;
        TRestr rs{false, 0, 0, 0};
        rs.hay = x.Get_Restrictions(i, rs.polyid, rs.r1, rs.r2);
        alguna = alguna || rs.hay;
        // Pushed only for roads that are really written, so restr[a] always describes neighbour a
        // of the record.
        restr.push_back(rs);
        // One link per road and cell: the other end finds the one this end made.
        int enlace = -1;
        const int largo = (int)x.longitud;
        for (size_t u = 0; u < c.uniones.size(); u++)
          if (c.uniones[u].IdTramo() == (x.id & 0xFFFFFF) && (int)c.uniones[u].Distancia() == largo) {
            enlace = (int)u;
            break;
          }
        if (enlace < 0) {
          TUnion2 u;
          // First word: speed in bits 0 to 4, type in 5 to 7 and the low 24 bits of the id above
          // them. Speed 18, type 3 and id 5 give 18 + 96 + 1280 = 1394. The second word is zeroed
          // before the distance goes in, and the other fields are then added from bit 18 up.
          u.w0 = ((uint32_t)x.Velocidad() & 31) | (((uint32_t)x.Tipo() & 7) << 5) | (((uint32_t)x.id & 0xFFFFFF) << 8);
          u.w1 = 0;
          u.SetDistance(x.longitud);
          u.w1 |= ((uint32_t)x.Simplificada() << 18) | ((uint32_t)x.Peaje() << 19) | (((uint32_t)x.CodigoPj() & 3) << 20) |
                  (((uint32_t)x.CategoriaRed() & 3) << 22);
          if (x.tmc != 0) {
            // The byte names the code's place in the cell's table, whose entry 0 means none.
            int lugar = -1;
            for (size_t k = 1; k < c.tmcs.size(); k++)
              if (c.tmcs[k] == x.tmc) {
                lugar = (int)k;
                break;
              }
            // The place has to fit in a byte, so 255 codes are the most a cell can take. Beyond
            // that the road is written without its code and a warning is recorded.
            if (lugar < 0 && c.tmcs.size() <= 255) {
              lugar = (int)c.tmcs.size();
              c.tmcs.push_back(x.tmc);
            }
            if (lugar < 0) {
              char b[160];
              std::snprintf(b, sizeof b, "Problema TMC: faltan bits!! x: %f y: %f celda: %d", j.pos[0], j.pos[1],
                            (int)ci);
              Warning_Varnoxis(30001, b, 1);
              avisos << "30001 " << b << "\r\n";
            } else {
              u.w1 |= (uint32_t)lugar << 24;
            }
          }
          enlace = (int)c.uniones.size();
          c.uniones.push_back(u);
        }
        c.registros.push_back((uint32_t)otro);
        c.registros.push_back((uint32_t)enlace);
        c.registros.push_back(Bits_F(x.longitud));
        c.registros.push_back(flags);
        escritas++;
      }
      c.registros[pos] |= (uint32_t)escritas << 28;
      // Waits until all neighbours are written, since a restriction may name a road that comes
      // later in the list. If road 1 forbids going on to road 2, bits 10 and 11 of road 2's flags
      // are cleared.
      if (alguna) {
        uint32_t* w = &c.registros[pos + 1];
        for (int a = 0; a < escritas; a++) {
          const TRestr& ra = restr[(size_t)a];
          if (ra.polyid == 0 || ra.r1 == 0) continue;
          for (int id : {ra.r1, ra.r2}) {
            if (id == 0) continue;
            int hallado = -1;
            for (int b = 0; b < escritas; b++)
              if (restr[(size_t)b].polyid == id) hallado = b;
            if (hallado >= 0) w[hallado * kWordsVecino + 3] &= ~(3u << (8 + 2 * a));
          }
        }
      }
      // Written: the blocks of joints wholly written go to the cells still to come.
      if (libera) e.Suelta_Antes((size_t)i + 1);
    }
    // The limits were worked out before writing, and going over them ends the compilation. These
    // errors are thrown as DString values, so a handler for std::exception does not catch them.
    if ((int)c.uniones.size() >= c.capacidad_uniones) {
      DString x("ni>=red.celdas[celda_acual].num_uniones ");
      x << "ni=" << (int)c.uniones.size() << " red...num_uniones=" << c.capacidad_uniones;
      throw x;
    }
    if ((int64_t)c.registros.size() * 4 >= c.buffsize) throw DString("Error grave 'size2>= celda.buffsize'");
    // The stored records index links in 12 bits.
    if (c.uniones.size() > 4096) {
      DString x("Too many roads in one cell of the road network: ");
      x << (int)c.uniones.size() << " (at most 4096); use fewer nodes per cell";
      throw x;
    }
    // Packing at once keeps the building form of only one cell in memory, at the price that turn
    // data can no longer be added: Celda_Crt throws.
    if (comprime_al_escribir) bytes_comprimidos += Comprime_Celda(red, ci);
  }
  e.clear();
  red.datum_leido = red.datum_actual = datum;
  Calcula_Coords_Celdas(red);
  Titulo_Crt(monitor, "");
}

void TRedCreatorBase::Comprime_vecinos2(TRedMapa& red) {
  int64_t bytes = bytes_comprimidos;
  for (size_t ci = 0; ci < red.celdas.size(); ci++) {
    TCeldaNodosCreator& c = static_cast<TCeldaNodosCreator&>(*red.celdas[ci]);
    // Cells packed while being written are skipped, as their bytes are already in the starting
    // sum.
    if (!c.comprimida) bytes += Comprime_Celda(red, ci);
  }
  bytes_comprimidos = 0;
  red.bytes_nodos = (int32_t)std::min<int64_t>(bytes, INT32_MAX);
  // Without this index Celda_Nodo answers -1 for any joint, so later turn calls change nothing.
  primeros_celdas.clear();
  celda_nodo.clear();
  nodos_crt = 0;
}

int64_t TRedCreatorBase::Comprime_Celda(TRedMapa& red, size_t ci) {
  {
    TCeldaNodosCreator& c = static_cast<TCeldaNodosCreator&>(*red.celdas[ci]);
    TDataCeldaNodos& d = *c.contenido;
    const int nc = std::max(0, c.ultimo - c.primero + 1);
    // Record sizes first: compact where every neighbour is near in id, not too long, with
    // every turn allowed and no international link.
    std::vector<uint8_t> compacto((size_t)nc);
    int registros = 0;
    for (int i = 0; i < nc; i++) {
      const uint32_t* p = &c.registros[(size_t)c.pos_nodo[(size_t)i]];
      const int k = (int)((p[0] >> 28) & 7);
      bool cp = true;
      for (int s = 0; s < k && cp; s++) {
        const uint32_t* v = p + 1 + kWordsVecino * s;
        const int64_t dif = (int64_t)(int32_t)v[0] - (c.primero + i);
        // The id difference has to fit in 18 signed bits, which reach from -131072 to 131071; the
        // limit stays just inside.
        if (dif < -131000 || dif > 131000 || F_Bits(v[2]) > 512000.0f || ((v[3] >> 8) & 0xFFFF) != 0xFFFF ||
            ((v[3] >> 24) & 15) != 0)
          cp = false;
      }
      compacto[(size_t)i] = cp;
      // A header of 4 bytes plus 4 or 8 per neighbour: a joint with 3 takes 16 bytes when compact
      // and 28 otherwise.
      registros += 4 + k * (cp ? 4 : 8);
    }
    const bool fino = c.trans.modo22;
    // Two bytes per joint, rounded up to a multiple of 4 so that the links behind them stay
    // aligned: 5 joints take 12 bytes.
    const int tam_fino = fino ? (2 * nc + 3) / 4 * 4 : 0;
    const bool con_tmc = c.tmcs.size() > 1 && red.version >= 57;
    d.num_nodos = nc;
    d.trans = c.trans;
    d.num_links = (int)c.uniones.size();
    d.off_extra = fino ? registros : 0;
    // The buffer holds the joint records, the fine bytes, the links at 8 bytes each and the code
    // table, in this order. An absent part takes no room and has a null pointer.
    d.off_links = registros + tam_fino;
    d.off_tmc = con_tmc ? d.off_links + 8 * d.num_links : 0;
    d.num_tmc = (int16_t)(con_tmc ? c.tmcs.size() : 0);
    d.unpacked = d.off_links + 8 * d.num_links + (con_tmc ? 4 * (int)c.tmcs.size() : 0);
    // Allocated as words for alignment and set to zero, so padding bytes have a fixed value.
    d.buffer.reset(new uint32_t[(size_t)(d.unpacked + 3) / 4 + 1]());
    uint8_t* b = d.Bytes();
    d.ptr_nodos.assign((size_t)nc, nullptr);
    d.extra = fino ? b + d.off_extra : nullptr;
    d.links = reinterpret_cast<TUnion2*>(b + d.off_links);
    d.tmc = con_tmc ? reinterpret_cast<int32_t*>(b + d.off_tmc) : nullptr;
    int pos = 0;
    for (int i = 0; i < nc; i++) {
      const uint32_t* p = &c.registros[(size_t)c.pos_nodo[(size_t)i]];
      const int k = (int)((p[0] >> 28) & 7);
      const int id = c.primero + i;
      TNodoMapa2* nodo = reinterpret_cast<TNodoMapa2*>(b + pos);
      d.ptr_nodos[(size_t)i] = nodo;
      const bool cp = compacto[(size_t)i];
      // Bit 31 tells a reader which of the two forms follows. It has to match the choice made in
      // the first pass, or the records would not fill exactly the space counted there.
      nodo->cab = (p[0] & 0x7FFFFFFFu) | (cp ? 0x80000000u : 0);
      uint32_t* w = nodo->W();
      for (int s = 0; s < k; s++) {
        const uint32_t* v = p + 1 + kWordsVecino * s;
        const uint32_t pasable = (v[3] & 31) != 0;
        if (cp) {
          // Difference in bits 0 to 17, link in 18 to 29, passable in bit 30. Joint 1000 with
          // neighbour 998 over link 5 gives 0x4017FFFE. Speed and length are left out, as the link
          // has them.
          w[s] = ((uint32_t)((int32_t)v[0] - id) & 0x3FFFF) | ((v[1] & 0xFFF) << 18) | (pasable << 30);
        } else {
          w[2 * s] = v[0];
          // The full form keeps the whole joint number in one word; the second has the link in
          // bits 0 to 11, passable in 12, the lowest mark in 13 and the turn permissions in 16 to
          // 31.
          w[2 * s + 1] = (v[1] & 0xFFF) | (pasable << 12) | ((uint32_t)((v[3] >> 24) & 1) << 13) |
                         (((v[3] >> 8) & 0xFFFF) << 16);
        }
      }
      pos += nodo->Tamanyo();
    }
    for (size_t u = 0; u < c.uniones.size(); u++) d.links[u] = c.uniones[u];
    if (fino) std::memcpy(d.extra, c.finas.data(), c.finas.size());
    for (size_t t = 0; t < c.tmcs.size() && con_tmc; t++) d.tmc[t] = c.tmcs[t];
    // Signposts are joined to the cell here, so texts added after its packing would not reach it.
    if (const TAdvManDataCelda_CRT* a = adv_man.Busca((int)ci)) {
      DString error;
      if (!a->CompilaCelda(d, error)) throw error;
    }
    // The building form goes whole: the packed cell is all that stays.
    std::vector<uint32_t>().swap(c.registros);
    std::vector<int32_t>().swap(c.pos_nodo);
    std::vector<TUnion2>().swap(c.uniones);
    std::vector<uint8_t>().swap(c.finas);
    c.comprimida = true;
    // Counts the joint records only, without fine bytes, links or codes; bytes_nodos is the sum of
    // these.
    return registros;
  }
}

// ---------------------------------------------------------------- turn data

int TRedCreatorBase::Celda_Nodo(const TRedMapa& red, int nodo) const {
  if (nodo < 0 || nodo >= nodos_crt) return -1;
  if (!celda_nodo.empty()) return celda_nodo[(size_t)nodo];
  // Finds the first cell that starts after the joint and steps back one: with starts 0, 250 and
  // 499, joint 300 lands on the cell that starts at 250. The check against its last joint rejects
  // numbers in a gap.
  auto it = std::upper_bound(primeros_celdas.begin(), primeros_celdas.end(), std::make_pair(nodo, INT32_MAX));
  if (it == primeros_celdas.begin()) return -1;
  --it;
  const TCeldaNodos& c = *red.celdas[(size_t)it->second];
  return nodo <= c.ultimo ? it->second : -1;
}

// The pointer it hands out leads into the cell's own vector, so edits take effect directly, and it
// is good only until the cell is packed. Null means that the joint has no editable record.
TCeldaNodosCreator* TRedCreatorBase::Celda_Crt(TRedMapa& red, int nodo, uint32_t*& registro) {
  registro = nullptr;
  const int k = Celda_Nodo(red, nodo);
  if (k < 0) return nullptr;
  TCeldaNodosCreator* c = dynamic_cast<TCeldaNodosCreator*>(red.celdas[(size_t)k].get());
  // Turn data on cells packed as written: the compiler did not say it edits its records.
  if (c && c->comprimida && comprime_al_escribir) throw DString("Turn data after the road network's cells were packed");
  if (!c || c->registros.empty()) return nullptr;
  const size_t i = (size_t)(nodo - c->primero);
  if (i >= c->pos_nodo.size()) return nullptr;
  registro = &c->registros[(size_t)c->pos_nodo[i]];
  return c;
}

int TRedCreatorBase::Vecinos(TRedMapa& red, int nodo) {
  uint32_t* r;
  return Celda_Crt(red, nodo, r) ? (int)((r[0] >> 28) & 7) : 0;
}

int TRedCreatorBase::Vecino(TRedMapa& red, int nodo, int i, int* id_carretera) {
  uint32_t* r;
  TCeldaNodosCreator* c = Celda_Crt(red, nodo, r);
  // Returns -1 for an unknown joint or place. The result is the joint at the other end, and the
  // road id comes from the cell's link.
  if (!c || i < 0 || i >= (int)((r[0] >> 28) & 7)) return -1;
  const uint32_t* v = r + 1 + kWordsVecino * i;
  if (id_carretera) *id_carretera = c->uniones[v[1]].IdTramo();
  return (int)v[0];
}

int TRedCreatorBase::Permiso(TRedMapa& red, int nodo, int desde, int hacia) {
  uint32_t* r;
  if (!Celda_Crt(red, nodo, r) || desde < 0 || hacia < 0 || hacia >= (int)((r[0] >> 28) & 7)) return -1;
  // The pair belongs to the road one leaves by and is chosen by the road one arrives by: from 1 to
  // 2 it is bits 10 and 11 of neighbour 2's flags. Writing starts it at 3, and 0 forbids the turn.
  return (int)((r[1 + kWordsVecino * hacia + 3] >> (8 + 2 * desde)) & 3);
}

// Checks no range: callers first make sure that both places were found. Other arrivals keep their
// bits.
void TRedCreatorBase::Pon_Permiso(uint32_t* r, int desde, int hacia, int valor) {
  uint32_t& f = r[1 + kWordsVecino * hacia + 3];
  f = (f & ~(3u << (8 + 2 * desde))) | ((uint32_t)(valor & 3) << (8 + 2 * desde));
}

// True says only that the joint has a record with neighbours; either place may still be -1, so
// callers test both. If two neighbours have the same road id, the later one is taken.
bool TRedCreatorBase::Indices(TRedMapa& red, int desde, int nodo, int hacia, int& i_desde, int& i_hacia,
                              uint32_t*& r) {
  i_desde = i_hacia = -1;
  TCeldaNodosCreator* c = Celda_Crt(red, nodo, r);
  if (!c) return false;
  const int k = (int)((r[0] >> 28) & 7);
  if (k < 1) return false;
  for (int i = 0; i < k; i++) {
    const int t = c->uniones[r[1 + kWordsVecino * i + 1]].IdTramo();
    if (t == desde) i_desde = i;
    if (t == hacia) i_hacia = i;
  }
  return true;
}

void TRedCreatorBase::Anyade_Maniobra_Prohibida(TRedMapa& red, int desde, int nodo, int hacia) {
  int a, b;
  uint32_t* r;
  if (Indices(red, desde, nodo, hacia, a, b, r) && a >= 0 && b >= 0) Pon_Permiso(r, a, b, 0);
}

void TRedCreatorBase::Anyade_Maniobra_Prioritaria(TRedMapa& red, int desde, int nodo, int hacia) {
  int a, b;
  uint32_t* r;
  if (Indices(red, desde, nodo, hacia, a, b, r) && a >= 0 && b >= 0) Pon_Permiso(r, a, b, 2);
}

void TRedCreatorBase::Anyade_Maniobra_Obligada(TRedMapa& red, int desde, int nodo, int hacia) {
  int a, b;
  uint32_t* r;
  if (!Indices(red, desde, nodo, hacia, a, b, r) || a < 0 || b < 0) return;
  const int k = (int)((r[0] >> 28) & 7);
  // The first mandatory turn from a road forbids every other exit; later ones only allow
  // their own again.
  bool todas = true;
  // Of roads 0 to 3, a first mandatory turn from 0 to 2 sets 1, 2 and 3 to 0 and then 2 back to 3.
  // A second one to 3 finds a 0 and just reopens 3. Turning back into the same road is left as it
  // was.
  for (int t = 0; t < k; t++)
    if (t != a && ((r[1 + kWordsVecino * t + 3] >> (8 + 2 * a)) & 3) == 0) todas = false;
  if (todas)
    for (int t = 0; t < k; t++)
      if (t != a) Pon_Permiso(r, a, t, 0);
  Pon_Permiso(r, a, b, 3);
}

void TRedCreatorBase::Anyade_Info_Carriles_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char*) {
  int a, b;
  uint32_t* r;
  // Lowers only a turn that still has the initial 3; forbidden and priority turns keep their
  // value. The text is not used.
  if (Indices(red, desde, nodo, hacia, a, b, r) && a >= 0 && b >= 0 && Permiso(red, nodo, a, b) == 3)
    Pon_Permiso(r, a, b, 1);
}

void TRedCreatorBase::Anyade_Bifurcacion_SalidaAutopista(TRedMapa& red, int desde, int nodo, int principal,
                                                         int salida) {
  if (principal < 0 || salida < 0) return;
  int a, b, a2, s;
  uint32_t* r;
  if (!Indices(red, desde, nodo, principal, a, b, r)) return;
  Indices(red, desde, nodo, salida, a2, s, r);
  if (a >= 0 && b >= 0) Pon_Permiso(r, a, b, 2);
  // The exit gets 1 unless it already has priority, so naming one road as both leaves it at 2.
  if (a >= 0 && s >= 0 && Permiso(red, nodo, a, s) != 2) Pon_Permiso(r, a, s, 1);
}

void TRedCreatorBase::Anyade_Bifurcacion_MultiLane(TRedMapa& red, int desde, int nodo, int x, int y) {
  if (x < 0 || y < 0) return;
  for (int hacia : {x, y}) {
    int a, b;
    uint32_t* r;
    // no
    if (Indices(red, desde, nodo, hacia, a, b, r) && a >= 0 && b >= 0 && Permiso(red, nodo, a, b) != 2)
      Pon_Permiso(r, a, b, 1);
  }
}

void TRedCreatorBase::Anyade_LaneInfo_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char* texto) {
  if (version_mapa < 26) return;
  int a, b;
  uint32_t* r;
  if (!Indices(red, desde, nodo, hacia, a, b, r) || (a < 0 && b < 0)) return;
  const int celda = Celda_Nodo(red, nodo);
  const int offset = nodo - static_cast<TCeldaNodosCreator&>(*red.celdas[(size_t)celda]).primero;
  // Neighbour places go from 0 to 6, which leaves 7 free to mean that the road was not found at
  // this joint. One of the two has to be found, or the text is dropped. The joint is given by its
  // offset in the cell.
  adv_man.Anyade_LaneInfo_Nodo(celda, offset, a < 0 ? 7 : a, b < 0 ? 7 : b, texto);
}

void TRedCreatorBase::Anyade_Info_Signpost_Nodo(TRedMapa& red, int desde, int nodo, int hacia, const char* texto) {
  int a, b;
  uint32_t* r;
  if (!Indices(red, desde, nodo, hacia, a, b, r) || (a < 0 && b < 0)) return;
  const int celda = Celda_Nodo(red, nodo);
  const int offset = nodo - static_cast<TCeldaNodosCreator&>(*red.celdas[(size_t)celda]).primero;
  adv_man.Anyade_Info_Signpost_Nodo(celda, offset, a < 0 ? 7 : a, b < 0 ? 7 : b, texto);
}

// ---- texts at turns

size_t TAdvManDataCelda_CRT::Donde(int offset) const {
  // Keeps the list in order of offset. An equal offset stops the search too, so a new entry goes
  // before the older ones of the same joint.
  size_t i = 0;
  while (i < lista.size() && lista[i].Offset() < offset) i++;
  return i;
}

void TAdvManDataCelda_CRT::Anyade_LaneInfo_Nodo(int offset, int desde, int hacia, const char* texto) {
  // Offset in bits 0 to 15, arrival place in 16 to 18, exit place in 19 to 21: offset 5 from 1 to
  // 2 gives 1114117. A second text for the same turn is added to the first without a separator.
  const uint32_t clave =
      ((uint32_t)offset & 0xFFFF) | (((uint32_t)desde & 7) << 16) | (((uint32_t)hacia & 7) << 19);
  for (TAdvManData_CRT& d : lista)
    if (d.clave == clave) {
      d.texto += texto ? texto : "";
      return;
    }
  Anyade_Info_Signpost_Nodo(offset, desde, hacia, texto);
}

// Always makes a new entry, even when the turn has one already; only the lane call above joins
// texts.
void TAdvManDataCelda_CRT::Anyade_Info_Signpost_Nodo(int offset, int desde, int hacia, const char* texto) {
  TAdvManData_CRT d;
  d.texto = texto ? texto : "";
  d.clave = ((uint32_t)offset & 0xFFFF) | (((uint32_t)desde & 7) << 16) | (((uint32_t)hacia & 7) << 19);
  lista.insert(lista.begin() + (long)Donde(offset), d);
}

bool TAdvManDataCelda_CRT::CompilaCelda(TDataCeldaNodos& c, DString& error) const {
  if (lista.empty()) return true;
  size_t bytes = 0;
  for (const TAdvManData_CRT& d : lista) bytes += d.texto.strlen() + 1;
  // Both counts are 16-bit fields of the stored cell.
  if (lista.size() > 32767 || bytes > 32767) {
    error = "A cell of the road network has too many signposts";
    return false;
  }
  c.num_signpost = (int16_t)lista.size();
  c.bytes_signpost = (int16_t)bytes;
  c.longitud_textos = (int32_t)bytes;
  c.signposts.reset(new uint32_t[lista.size()]);
  // The zeroed buffer supplies the terminators, since only the characters are copied. Texts follow
  // the order of the keys: "A1" and "B" take 5 bytes and start at 0 and 3.
  c.textos_signpost.reset(new char[bytes + 1]());
  size_t p = 0;
  for (size_t i = 0; i < lista.size(); i++) {
    c.signposts[i] = lista[i].clave;
    const size_t n = lista[i].texto.strlen();
    std::memcpy(c.textos_signpost.get() + p, lista[i].texto.c_str(), n);
    p += n + 1;
  }
  return true;
}

// Creates the table up to this cell and its entry on first use. Entries are held by pointer, so a
// reference stays good when the table grows; cells without texts stay null.
TAdvManDataCelda_CRT& TAdvManDataCeldas_CRT::Celda(int celda) {
  if (celda >= (int)celdas.size()) celdas.resize((size_t)celda + 1);
  if (!celdas[(size_t)celda]) celdas[(size_t)celda].reset(new TAdvManDataCelda_CRT());
  return *celdas[(size_t)celda];
}

// ---------------------------------------------------------------- vendor ids

void TTablaTeleAtlasVarno::Ordena() {
  // Equal ids keep the order in which they were added, and EliminaRepetidos keeps the first of
  // them. The searches and the counting below all need this order.
  std::stable_sort(items.begin(), items.end(), [](const TItemEq& a, const TItemEq& b) { return a.id < b.id; });
}

int TTablaTeleAtlasVarno::BuscaInt64(long long id) const {
  if (items.empty()) return -1;
  int bajo = 0, alto = (int)items.size() - 1;
  // Stops when the two bounds are neighbours and then tests both, so the middle always lies
  // strictly between them and the range shrinks each time. Among equal ids any one may be
  // returned.
  while (bajo + 1 < alto) {
    const int m = (bajo + alto) / 2;
    if (items[(size_t)m].id == id) return m;
    if (items[(size_t)m].id < id)
      bajo = m;
    else
      alto = m;
  }
  if (items[(size_t)bajo].id == id) return bajo;
  if (items[(size_t)alto].id == id) return alto;
  return -1;
}

bool TTablaTeleAtlasVarno::SetValor32(long long id, int valor) {
  // Changes one entry only, so repeated ids should be removed before values are set.
  const int i = BuscaInt64(id);
  if (i < 0) return false;
  items[(size_t)i].valor = valor;
  return true;
}

int TTablaTeleAtlasVarno::NumIds64Repetidos() const {
  int n = 0;
  // Counts the surplus entries, not the ids concerned: 5, 5, 5, 7 gives 2.
  for (size_t i = 1; i < items.size(); i++)
    if (items[i].id == items[i - 1].id) n++;
  return n;
}

void TTablaTeleAtlasVarno::EliminaRepetidos() {
  size_t w = 0;
  for (size_t i = 0; i < items.size(); i++)
    if (w == 0 || items[i].id != items[w - 1].id) items[w++] = items[i];
  items.resize(w);
}

bool TTablaTeleAtlasVarno::Guarda(const TStringNomFitx& nombre) const {
  TFicheroQRB f;
  DString error;
  if (!f.Abre(nombre, mfEscritura | mfBinario, &error)) return false;
  std::string t;
  char b[64];
  for (const TItemEq& x : items) {
    // The id is written in two parts, the second padded to six digits: 42 becomes 000000000042,
    // and 1234567890123 is split into 1234567 and 890123 and reads the same as before.
    std::snprintf(b, sizeof b, "%06lld%06lld\t%d\r\n", (long long)(x.id / 1000000), (long long)(x.id % 1000000),
                  (int)x.valor);
    t += b;
  }
  const bool ok = t.empty() || f.PonTokenBin(t.data(), (int)t.size());
  // The file is closed before the write result is looked at, so a failed write does not leave it
  // open. An empty table gives an empty file and counts as success.
  return f.Cierra(&error) && ok;
}
