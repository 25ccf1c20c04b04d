// Track points: construction and copy, altitude rules, data fields and drawing of one point.
#include "MotorVarno/tracks/punt_vol.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/adjuntos/manager_contenedor.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"

// ------------------------------------------------------------------------------ flags

char TFlagsPunt::Pon_Caracter_IGC(float altura) const {
  // A stored letter wins over the flags, so a record read with its own letter gives it back
  // unchanged. Only when caracter_igc is 0 is the letter worked out below.
  if (caracter_igc) return caracter_igc;
  // Besides VALIDO, FIX2 and FIX3, some proof of an altitude is needed: one of its two flags, or a
  // value above -100. With those three flags set and neither altitude flag, altura 350 gives 'A'
  // and altura -9999 gives 'V'.
  bool ok = (flags & VALIDO) && ((flags & (ALTURA_VALIDA | FIX1)) || altura > -100) && (flags & FIX2) &&
            (flags & FIX3);
  return ok ? 'A' : 'V';
}

// Keeps the letter for Pon_Caracter_IGC and brings the flags into line with it, so code that tests
// the flags agrees with the letter. Any letter but 'A' takes the second branch: it loses validity
// and altitude flags, while FIX2 and FIX3 are set in both.
void TFlagsPunt::Set_Caracter_IGC(char c) {
  caracter_igc = c;
  if (c == 'A') {
    flags |= VALIDO | ALTURA_VALIDA | FIX1 | FIX2 | FIX3;
  } else {
    flags &= (uint16_t)~(VALIDO | ALTURA_VALIDA | FIX1);
    flags |= FIX2 | FIX3;
  }
}

// ------------------------------------------------------------------------------ segment data

TDatosTramoTrack::~TDatosTramoTrack() {
  delete extension;
  delete contenedor;
}

// An estimate for the memory figures, not an exact size: a name of 10 characters with an extent
// counts 10 + 32 + 60 = 102.
int TDatosTramoTrack::MemoriaUsada() const { return nombre.strlen() + 32 + (extension ? 60 : 0); }

// Keeps a copy of r that belongs to this object; the extent held before is freed, and the
// destructor frees the last one.
void TDatosTramoTrack::Set_Extension(const TRectCoord& r) {
  delete extension;
  extension = new TRectCoord(r);
}

// ------------------------------------------------------------------------------ values beside points

namespace {

// The values beside the points, in tables chosen by the point's address (neighbours in a
// track land in different tables, so threads working on different tracks seldom meet).
struct TTablaValores {
  // Guards the map's structure only. The values themselves are read and written after the lock is
  // released, through pointers to them.
  std::mutex cerrojo;
  // An unordered_map keeps its elements where they are when it grows, so a pointer to a point's
  // values stays good until that entry is erased. Busca_Valores and Valores_Propios depend on
  // this; a container that moves its elements would break them.
  std::unordered_map<const TPuntVol*, TValoresPuntVol> valores;
};
// Must stay a power of two: the table is picked with the mask kTablas - 1.
const int kTablas = 64;
// The tables are built on the first call, so a point created while other globals are being
// initialised already finds them.
TTablaValores* Tablas() {
  static TTablaValores t[kTablas];
  return t;
}
// Dropping six bits groups addresses by 64 bytes, and points are 72 bytes long, so neighbours in a
// block differ: address 0x1000 gives table 0 and 0x1048 gives table 1. Suelta_Valores_Todos
// repeats this formula and must change with it.
TTablaValores& Tabla(const TPuntVol* p) { return Tablas()[(reinterpret_cast<uintptr_t>(p) >> 6) & (kTablas - 1)]; }

// A thread reads the values of one point field after field: the last point found is kept,
// valid while no point lost its values since.
std::atomic<uint32_t> bajas{0};
// A null valores is an answer too: the point was looked up and had no entry.
struct TUltimoValor {
  const TPuntVol* punto = nullptr;
  TValoresPuntVol* valores = nullptr;
  uint32_t bajas = 0;
};
// One per thread, so it is read and written without a lock; only the counter bajas is shared.
thread_local TUltimoValor ultimo;

}  // namespace

// Read in place of the values a point does not have, so that reading a field creates no table
// entry.
const TValoresPuntVol kValoresPuntVolDefecto;

const TValoresPuntVol& TValoresPuntVol::Defecto() { return kValoresPuntVolDefecto; }

// Finds the entry of this point, or null. The thread's last answer serves again only if it was for
// this address and no values have been dropped anywhere since; otherwise the table is searched
// under its lock.
const TValoresPuntVol* TPuntVol::Busca_Valores() const {
  // The counter is read before the search. If values are dropped meanwhile, the answer is kept
  // with the older count and the next call searches again.
  const uint32_t b = bajas.load(std::memory_order_acquire);
  if (ultimo.punto == this && ultimo.bajas == b) return ultimo.valores;
  TTablaValores& t = Tabla(this);
  TValoresPuntVol* v = nullptr;
  {
    std::lock_guard<std::mutex> g(t.cerrojo);
    auto it = t.valores.find(this);
    if (it != t.valores.end()) v = &it->second;
  }
  ultimo.punto = this;
  ultimo.valores = v;
  ultimo.bajas = b;
  return v;
}

// Gives the point's values for writing, creating an entry with the defaults the first time. Use it
// only to write: a mere read through it would leave an entry in the table for a point that needs
// none.
TValoresPuntVol& TPuntVol::Valores_Propios() {
  if (const TValoresPuntVol* v = Valores()) return *const_cast<TValoresPuntVol*>(v);
  TTablaValores& t = Tabla(this);
  TValoresPuntVol* v;
  {
    std::lock_guard<std::mutex> g(t.cerrojo);
    // Without the flag, anything found is what a point at this address left behind.
    v = &t.valores[this];
    *v = TValoresPuntVol();
  }
  flags |= FLAG_PUNTO_VALORES;
  // This thread may have remembered that the address has no values, and creating an entry does not
  // raise bajas. Without this update the next lookup could still answer null.
  ultimo.punto = this;
  ultimo.valores = v;
  ultimo.bajas = bajas.load(std::memory_order_acquire);
  return *v;
}

// Frees what the values own, then erases the entry, raises the counter and clears the flag. The
// deletes run before the lock is taken, because a container may hold points whose destructors need
// a table lock themselves, and std::mutex cannot be locked twice by one thread.
void TPuntVol::Suelta_Valores() {
  if (!(flags & FLAG_PUNTO_VALORES)) return;
  if (const TValoresPuntVol* v = Valores()) {
    // The attachments editor may point into the values.
    TContenedorManager::Suelta(this);
    delete v->contenedor;
    delete v->tramo;
    delete v->extra;
  }
  TTablaValores& t = Tabla(this);
  {
    std::lock_guard<std::mutex> g(t.cerrojo);
    t.valores.erase(this);
  }
  // Makes each thread's remembered pointer stale, since it may point to the entry just erased. It
  // also covers a new point that later gets the same address.
  bajas.fetch_add(1, std::memory_order_acq_rel);
  flags &= (uint8_t)~FLAG_PUNTO_VALORES;
}

// Drops the values of a whole track at once. It counts how many entries the track has in each
// table, sweeps the tables where it holds a good share, leaves the rest to Suelta_Valores, and
// deletes the owned objects last, with no lock held.
void TPuntVol::Suelta_Valores_Todos(VectorQ<TPuntVol>& puntos) {
  // Only inline blocks are told by address; points kept one by one drop their own values.
  const int nb = puntos.Num_Bloques();
  if (nb == 0) return;
  size_t cuantos[kTablas] = {};
  bool alguno = false;
  for (int i = 0; i < puntos.Numero(); i++) {
    const TPuntVol& p = puntos[i];
    if (!(p.flags & FLAG_PUNTO_VALORES)) continue;
    // The same table choice as Tabla. If the two differed, a table holding entries of this track
    // could be skipped with a count of 0.
    cuantos[(reinterpret_cast<uintptr_t>(&p) >> 6) & (kTablas - 1)]++;
    alguno = true;
  }
  if (!alguno) return;
  // The blocks' address ranges, in address order.
  std::vector<std::pair<uintptr_t, uintptr_t>> rangos;
  for (int k = 0; k < nb; k++) {
    int n = 0;
    const TPuntVol* b = puntos.Bloque(k, n);
    // The range runs from the first point to one past the last, so the end address is not part of
    // it.
    rangos.push_back({reinterpret_cast<uintptr_t>(b), reinterpret_cast<uintptr_t>(b + n)});
  }
  std::sort(rangos.begin(), rangos.end());
  // Tells whether an address lies in one of the blocks. The search finds the first range starting
  // after it, so the one before is the only candidate. With ranges 100-200 and 300-400, address
  // 250 is tested against 100-200 and fails; 300 is tested against 300-400 and passes, thanks to
  // UINTPTR_MAX in the search key.
  auto Mio = [&rangos](const TPuntVol* p) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    auto r = std::upper_bound(rangos.begin(), rangos.end(), std::make_pair(a, UINTPTR_MAX));
    return r != rangos.begin() && a < (r - 1)->second;
  };
  // What the values own is deleted outside the locks: a container may hold points itself.
  struct TPropios {
    TPuntVol* punto;
    TContenedor* contenedor;
    TDatosTramoTrack* tramo;
    TDatosExtraCampos* extra;
  };
  std::vector<TPropios> propios;
  auto Aparta = [&propios](TPuntVol* p, TValoresPuntVol& v) {
    if (v.contenedor || v.tramo || v.extra) propios.push_back({p, v.contenedor, v.tramo, v.extra});
  };
  bool por_punto[kTablas] = {};
  for (int k = 0; k < kTablas; k++) {
    if (!cuantos[k]) continue;
    TTablaValores& t = Tablas()[k];
    std::lock_guard<std::mutex> g(t.cerrojo);
    auto& m = t.valores;
    // A table this track holds little of is cheaper point by point.
    if (cuantos[k] * 4 < m.size()) {
      por_punto[k] = true;
      continue;
    }
    for (auto it = m.begin(); it != m.end();) {
      TPuntVol* p = const_cast<TPuntVol*>(it->first);
      if (!Mio(p)) {
        ++it;
        continue;
      }
      Aparta(p, it->second);
      it = m.erase(it);
    }
  }
  // One increase covers all the entries erased by the sweep. It comes before the owned objects are
  // deleted, so that no remembered pointer to an erased entry is used from here on.
  bajas.fetch_add(1, std::memory_order_acq_rel);
  // Runs after the sweep because Suelta_Valores locks the table itself, which must not be held
  // then. Points of swept tables only need their flag cleared: their entries are gone and their
  // objects wait in propios.
  for (int i = 0; i < puntos.Numero(); i++) {
    TPuntVol& p = puntos[i];
    if (!(p.flags & FLAG_PUNTO_VALORES)) continue;
    if (por_punto[(reinterpret_cast<uintptr_t>(&p) >> 6) & (kTablas - 1)])
      p.Suelta_Valores();
    else
      p.flags &= (uint8_t)~FLAG_PUNTO_VALORES;
  }
  for (const TPropios& x : propios) {
    // The attachments editor may point into the values.
    TContenedorManager::Suelta(x.punto);
    delete x.contenedor;
    delete x.tramo;
    delete x.extra;
  }
}

// Moves the values of o here by handing over the map node, so nothing is copied and the objects
// they own keep their addresses. The values this point had are dropped first, so o must be another
// point.
void TPuntVol::Toma_Valores(TPuntVol& o) {
  Suelta_Valores();
  if (!(o.flags & FLAG_PUNTO_VALORES)) return;
  TTablaValores& a = Tabla(&o);
  std::unordered_map<const TPuntVol*, TValoresPuntVol>::node_type nodo;
  {
    // The two tables are locked one after the other, never together, so two threads moving points
    // in opposite directions cannot block each other.
    std::lock_guard<std::mutex> g(a.cerrojo);
    nodo = a.valores.extract(&o);
  }
  bajas.fetch_add(1, std::memory_order_acq_rel);
  o.flags &= (uint8_t)~FLAG_PUNTO_VALORES;
  if (nodo.empty()) return;
  TValoresPuntVol& v = nodo.mapped();
  // The objects that hung from o must now hang from this point, or their parent pointer would lead
  // to a point that no longer owns them. Those with some other parent keep it.
  for (TElementoGPS* e : {static_cast<TElementoGPS*>(v.contenedor), static_cast<TElementoGPS*>(v.extra)})
    if (e && e->Padre() == &o) e->Set_Padre(this);
  if (v.tramo && v.tramo->contenedor && v.tramo->contenedor->Padre() == &o) v.tramo->contenedor->Set_Padre(this);
  // A key can be changed only while its node is outside the map.
  nodo.key() = this;
  TTablaValores& b = Tabla(this);
  {
    std::lock_guard<std::mutex> g(b.cerrojo);
    // Inserting a node does nothing when the key is already there, so an entry left behind at this
    // address has to go first.
    b.valores.erase(this);
    b.valores.insert(std::move(nodo));
  }
  flags |= FLAG_PUNTO_VALORES;
}

// The parent as a track, or null when there is no parent or it is of another type; callers must
// allow for null.
TVolGPS* TPuntVol::Track() const {
  TElementoGPS* t = Padre();
  return t && t->Tipo() == TVolGPS::TIPO ? static_cast<TVolGPS*>(t) : nullptr;
}

namespace {
// The drawing values: the track's, by the point's place in it; a point outside a track keeps
// its own.
template <class T>
T Lee_Valor_Dibujo(const TPuntVol& p, T (TVolGPS::*del_track)(int) const, T TValoresPuntVol::*propio) {
  TVolGPS* t = p.Track();
  // The place is looked up by the point itself, so a point that names a track as parent but is not
  // in its list, such as a loose copy, gives -1 and uses its own values.
  const int i = t ? t->puntos.Busca_Numero(p) : -1;
  if (i >= 0) return (t->*del_track)(i);
  const TValoresPuntVol* v = p.Valores();
  return (v ? *v : TValoresPuntVol::Defecto()).*propio;
}

// The type the track's setter takes is deduced apart from T, because it may be a value or a
// reference. Writing to a point outside a track creates its entry in the tables if it has none.
template <class T, class A>
void Escribe_Valor_Dibujo(TPuntVol& p, void (TVolGPS::*al_track)(int, A), T TValoresPuntVol::*propio,
                          const T& x) {
  TVolGPS* t = p.Track();
  const int i = t ? t->puntos.Busca_Numero(p) : -1;
  if (i >= 0) return (t->*al_track)(i, x);
  p.Valores_Propios().*propio = x;
}
}  // namespace

TPointIG TPuntVol::pos_pantalla_Lee() const {
  return Lee_Valor_Dibujo(*this, &TVolGPS::Pos_Pantalla, &TValoresPuntVol::pos_pantalla);
}

void TPuntVol::pos_pantalla_Escribe(const TPointIG& p) {
  Escribe_Valor_Dibujo(*this, &TVolGPS::Set_Pos_Pantalla, &TValoresPuntVol::pos_pantalla, p);
}

vector2D TPuntVol::pos_proy_Lee() const {
  return Lee_Valor_Dibujo(*this, &TVolGPS::Pos_Proy, &TValoresPuntVol::pos_proy);
}

void TPuntVol::pos_proy_Escribe(const vector2D& p) {
  Escribe_Valor_Dibujo(*this, &TVolGPS::Set_Pos_Proy, &TValoresPuntVol::pos_proy, p);
}

TColorIG TPuntVol::color_valor_Lee() const {
  return Lee_Valor_Dibujo(*this, &TVolGPS::Color_Valor, &TValoresPuntVol::color_valor);
}

void TPuntVol::color_valor_Escribe(const TColorIG& c) {
  Escribe_Valor_Dibujo(*this, &TVolGPS::Set_Color_Valor, &TValoresPuntVol::color_valor, c);
}

// ------------------------------------------------------------------------------ point

static_assert(sizeof(TPuntVol) == 72, "a track point is 72 bytes");

// The position starts with altitude -1, which is above the -999 limit and so counts as an altitude
// in Altura, unlike -9999.
TPuntVol::TPuntVol(TElementoGPS* padre) : TElementoGPS(TIPO, padre) { coord.altura = -1; }

// The assignment leaves the parent alone when there is one, so the copy hangs from padre and not
// from the parent of otro; with a null padre it takes that of otro.
TPuntVol::TPuntVol(TElementoGPS* padre, const TPuntVol& otro) : TPuntVol(padre) { *this = otro; }

TPuntVol::TPuntVol(const TPuntVol& o) : TPuntVol(o.Padre()) { Copia(o); }

TPuntVol::TPuntVol(TPuntVol&& o) noexcept : TPuntVol(o.Padre()) { Mueve(o); }

// The table entry has to go with the point: it is kept by address, and a new point may be created
// at the same one. Suelta_Valores returns at once without values, so the editor is released here
// in any case.
TPuntVol::~TPuntVol() {
  TContenedorManager::Suelta(this);
  Suelta_Valores();
}

TPuntVol& TPuntVol::operator=(const TPuntVol& o) {
  if (this == &o) return *this;
  if (!Padre()) Set_Padre(o.Padre());
  Copia(o);
  return *this;
}

TPuntVol& TPuntVol::operator=(TPuntVol&& o) noexcept {
  // Without this test a self-move would drop the point's own values in Toma_Valores before trying
  // to take them.
  if (this == &o) return *this;
  if (!Padre()) Set_Padre(o.Padre());
  Mueve(o);
  return *this;
}

// The plain fields are copied and stay in o as well; only the values change hands, which leaves o
// without any. The parent is left to the callers.
void TPuntVol::Mueve(TPuntVol& o) {
  coord = o.coord;
  tiempo = o.tiempo;
  flags_punt = o.flags_punt;
  distancia = o.distancia;
  altura_gps = o.altura_gps;
  altura_baro = o.altura_baro;
  velocidad = o.velocidad;
  Toma_Valores(o);
}

// Makes this point a deep copy of o, each point owning its attachments, extra fields and segment
// data. The fields are listed by hand, so a new one in TPuntVol or TValoresPuntVol has to be added
// here, and the plain ones in Mueve too.
void TPuntVol::Copia(const TPuntVol& o) {
  coord = o.coord;
  tiempo = o.tiempo;
  flags_punt = o.flags_punt;
  distancia = o.distancia;
  altura_gps = o.altura_gps;
  altura_baro = o.altura_baro;
  velocidad = o.velocidad;
  const TValoresPuntVol* ov = o.Valores();
  if (!ov) {
    Suelta_Valores();
    return;
  }
  // This may add an entry to the very table that holds ov. The pointer stays good, because adding
  // to an unordered_map does not move its elements.
  TValoresPuntVol& v = Valores_Propios();
  v.dist_navegacion = ov->dist_navegacion;
  v.altura_terreno = ov->altura_terreno;
  v.aceleracion = ov->aceleracion;
  v.pulso = ov->pulso;
  v.cadencia = ov->cadencia;
  v.velocidad_sensor = ov->velocidad_sensor;
  v.velocidad_aire = ov->velocidad_aire;
  v.viento_vel = ov->viento_vel;
  v.viento_dir = ov->viento_dir;
  v.vario = ov->vario;
  v.temperatura = ov->temperatura;
  if (ov->extra) {
    // Created with this point as parent and then filled. When the point already has the object it
    // is reused, so its address does not change.
    if (!v.extra) v.extra = new TDatosExtraCampos(this);
    *v.extra = *ov->extra;
  } else {
    delete v.extra;
    v.extra = nullptr;
  }
  if (ov->contenedor) {
    *CreateContenedor() = *ov->contenedor;
  } else {
    delete v.contenedor;
    // The pointer must be cleared along with the delete, or Suelta_Valores would delete the object
    // a second time.
    v.contenedor = nullptr;
  }
  // The extent belongs to the segment computation of the point's own track: not copied.
  if (ov->tramo) {
    TDatosTramoTrack& t = Tramo();
    t.color = ov->tramo->color;
    t.nombre = ov->tramo->nombre;
    t.ancho_pixels = ov->tramo->ancho_pixels;
    t.ancho_metros = ov->tramo->ancho_metros;
    t.estilo = ov->tramo->estilo;
    if (ov->tramo->contenedor) {
      if (!t.contenedor) t.contenedor = new TContenedor(this);
      *t.contenedor = *ov->tramo->contenedor;
    } else {
      delete t.contenedor;
      t.contenedor = nullptr;
    }
  } else {
    delete v.tramo;
    v.tramo = nullptr;
  }
}

TDatosTramoTrack& TPuntVol::Tramo() {
  if (!tramo) tramo = new TDatosTramoTrack;
  return *tramo;
}

// The segment's container hangs from the point, not from the segment data, which is why
// Toma_Valores has to give it a new parent on a move.
TContenedor* TPuntVol::CreateContenedorTramo() {
  TDatosTramoTrack& t = Tramo();
  if (!t.contenedor) t.contenedor = new TContenedor(this);
  return t.contenedor;
}

// destino must be a point already constructed, not raw memory: it is assigned to, which frees what
// it held and keeps its parent if it has one.
bool TPuntVol::Clonate(TTipoObjetoGPS tipo, void* destino) const {
  if (tipo != TIPO_OBJ_PUNTO_TRACK || !destino) return false;
  *static_cast<TPuntVol*>(destino) = *this;
  return true;
}

// ------------------------------------------------------------------------------ altitudes

void TPuntVol::SetAltura(float a) { altura_gps = altura_baro = coord.altura = a; }

// The barometric altitude is left as it was, so Altura may afterwards still answer with that one,
// depending on the rule.
void TPuntVol::SetAlturaGPS(float a) { altura_gps = coord.altura = a; }

void TPuntVol::SetAlturaGPSBaro(float gps, float baro) {
  altura_gps = gps;
  altura_baro = baro;
  // Clears the position's old altitude first, because Altura returns it when both new ones are
  // missing. With gps 500 and baro -9999 the position ends at 500; with both at -9999 it ends at
  // -9999.
  coord.altura = -9999;
  coord.altura = Altura();
}

namespace {
// -1: read the rule from the settings; 0 / 1: barometric altitude not used / used.
thread_local int usa_baro_fijo = -1;

// Mode 0 takes the barometric altitude, mode 2 (the default) takes it only in air use, and any
// other takes the GPS one. Inside a TPasadaPuntos the fixed answer spares reading the settings for
// each point.
bool Usa_Altura_Baro() {
  if (usa_baro_fijo >= 0) return usa_baro_fijo != 0;
  int modo = Ajuste_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 2);
  return modo == 0 || (modo == 2 && Modo_Uso_Aire());
}
}  // namespace

// -2: look the datum up; else the fixed answer of Datum_WGS84.
thread_local int datum_wgs84_fijo = -2;

// Fixes the altitude rule and the datum for this thread while the object lives. Each is first
// reset to its "not fixed" mark, so that a pass opened inside another reads the settings afresh
// instead of taking the outer answer.
TPasadaPuntos::TPasadaPuntos() : antes(usa_baro_fijo), datum_antes(datum_wgs84_fijo) {
  usa_baro_fijo = -1;
  usa_baro_fijo = Usa_Altura_Baro() ? 1 : 0;
  datum_wgs84_fijo = -2;
  datum_wgs84_fijo = Datum_WGS84();
}

// Puts back what was there before, so passes may be nested. The variables belong to the thread, so
// the object must end in the thread that made it.
TPasadaPuntos::~TPasadaPuntos() {
  usa_baro_fijo = antes;
  datum_wgs84_fijo = datum_antes;
}

// Answers -1 when there are no datums, when WGS 84 is not among them, or when it is already the
// internal one. Since -1 is a real answer, the "not fixed" mark has to be another number, -2.
int TPasadaPuntos::Datum_WGS84() {
  if (datum_wgs84_fijo != -2) return datum_wgs84_fijo;
  if (!Datums.Numero()) return -1;
  const int w = Datums.Obten_Datum_Str("WGS 84");
  return w < 0 || w == Datums.Indice_Interno() ? -1 : w;
}

// An altitude counts as present above -999. With only one of the two, that one is returned: gps
// 820 and baro -9999 give 820. With both, the rule decides; with neither, the position's own
// altitude is used if it has one, else a "none" mark comes back.
float TPuntVol::Altura() const {
  bool gps = altura_gps > -999, baro = altura_baro > -999;
  if (!gps && !baro && coord.altura >= -999) return coord.altura;
  if (baro && !gps) return altura_baro;
  if (gps && !baro) return altura_gps;
  return Usa_Altura_Baro() ? altura_baro : altura_gps;
}

// ------------------------------------------------------------------------------ position

bool TPuntVol::Incre_Extremos(TRectCoord& r) {
  r.Incrementa(coord, 0, false);
  return true;
}

void TPuntVol::Cambia_Datums_Todo(int desde, int hasta) { coord.Convierte_Datum(desde, hasta); }

void TPuntVol::Set_Coord_PorDefecto() {
  coord.Set_UTM("31T", 500000, 4500000);
  coord.altura = -9999;
}

// Only ever takes validity away: a good position does not set VALIDO again on a point already
// marked invalid.
bool TPuntVol::VerificaValores() {
  bool ok = coord.Verifica_NoAberrante();
  if (!ok) flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
  return ok;
}

// The move goes through the parent with the point's place in it, so a point without a parent, or
// not found in it, stays where it is.
void TPuntVol::Desplaza_a(TPuntoCoord& p, int) {
  if (!Padre()) return;
  int i = Padre()->Indice_Subobjeto(this);
  if (i >= 0) Padre()->Desplaza_a(p, i);
}

bool TPuntVol::Desplaza_Todo(const vector2D& d, float d_gps, float d_baro, const TDifTemps& dt) {
  const float altura = coord.altura;
  coord.Efectua_Offset(vector3D(d.x, d.y, 0));
  // An altitude the point does not have stays missing: a large offset must not turn the
  // "none" mark into a real value. A point with only its position's altitude moves that one.
  const bool gps = altura_gps > -999, baro = altura_baro > -999;
  if (gps) altura_gps += d_gps;
  if (baro) altura_baro += d_baro;
  tiempo.segs += dt.segs;
  // With either measured altitude the position follows the rule of Altura. With neither, a
  // position at 300 and d_gps 20 gives 320, while -9999 stays -9999.
  coord.altura = gps || baro ? Altura() : (altura >= -999 ? altura + d_gps : altura);
  return true;
}

// ------------------------------------------------------------------------------ element

void TPuntVol::Nom__Elemento(DString& texto) {
  if (contenedor) {
    DString n;
    contenedor->Nom__Elemento(n);
    if (n.strlen() > 0) {
      texto = n;
      return;
    }
  }
  texto = Texto_Idioma("Vuelos", 301);
}

bool TPuntVol::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 19;
  return contenedor ? contenedor->GetIcon(icono, fichero) : false;
}

TContenedor* TPuntVol::CreateContenedor() {
  if (!contenedor) contenedor = new TContenedor(this);
  return contenedor;
}

bool TPuntVol::TieneHijos() const {
  if (!contenedor) return false;
  VectorP<TElementoGPS> l(4, 4, false);
  return contenedor->Anyade_Hijos(l, false) > 0;
}

int TPuntVol::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (contenedor) contenedor->Anyade_Hijos(lista, false);
  return lista.Numero();
}

// On success the point owns hijo, which must come from new, and the container it had is deleted.
// When it returns false the object stays with the caller.
bool TPuntVol::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (hijo.Tipo() != TIPO_OBJ_ADJUNTOS || pos.rechazable) return false;
  // Inserting the container the point already has is accepted as done; going on would delete the
  // very object being inserted.
  if (&hijo == contenedor) return true;
  delete contenedor;
  contenedor = static_cast<TContenedor*>(&hijo);
  contenedor->Set_Padre(this);
  return true;
}

// Sets the logo's file and comment together: if either has text both are written, so an empty one
// clears its half. With both empty the logo is removed, and the container too once nothing is left
// in it.
void TPuntVol::Asocia_Icono_Descr(const char* fichero, const char* texto) {
  if ((fichero && *fichero) || (texto && *texto)) {
    TFitxCont& logo = CreateContenedor()->Archivo_Tipo(TipoCont_Logo);
    logo.nombre = fichero ? fichero : "";
    logo.comentario = texto ? texto : "";
    return;
  }
  if (!contenedor) return;
  if (TFitxCont* logo = contenedor->F_Busca_Tipo(TipoCont_Logo)) contenedor->Elimina_Archivo(logo);
  if (contenedor->Vacio()) {
    delete contenedor;
    contenedor = nullptr;
  }
}

// Builds the path under the symbols folder: carpeta "a" and icon "b" give "/a/b.bmp" after it.
// Without an icon name the path stays empty and just the text is set.
void TPuntVol::Asocia_Icono_Descr(const char* carpeta, const char* nombre_icono, const char* texto) {
  TStringNomFitx f;
  if (nombre_icono && *nombre_icono) {
    f = TCacheBMP::Carpeta_Simbolos();
    if (carpeta && *carpeta) f << "/" << carpeta;
    f << "/" << nombre_icono << ".bmp";
  }
  Asocia_Icono_Descr(f.c_str(), texto);
}

bool TPuntVol::Asocia_Icono(const TDibIGyMask& icono, long long, const TPuntoCoord&) {
  // The comment is read first because the next call rewrites both file and comment; otherwise
  // changing the icon would lose the description.
  DString comentario = contenedor ? contenedor->ComentarioF() : DString();
  Asocia_Icono_Descr(icono.nom_fitx.c_str(), comentario.c_str());
  TeModifique();
  return true;
}

bool TPuntVol::Aceptas_Drag(TElementoGPS& e, bool soltar) {
  return soltar && (e.tipo == TIPO_OBJ_FOTO || e.tipo == TIPO_OBJ_BIBLIOTECA_IMAGENES);
}

int TPuntVol::Dragable(int a, int) const {
  if (EsSoloLectura()) return 0;
  if (a != 1) return 3;
  return contenedor ? 3 : 0;
}

bool TPuntVol::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Vistas_Zoom_To_it);
  return true;
}

int TPuntVol::MemoriaUsada() {
  return 184 + (extra ? extra->MemoriaUsada() : 0) + (contenedor ? contenedor->MemoriaUsada() : 0) +
         (tramo ? tramo->MemoriaUsada() : 0);
}

// ------------------------------------------------------------------------------ data fields

bool TPuntVol::Campo_Del_Track(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (!Padre()) return false;
  return Padre()->Retorna_Val_Campo_Punto(campo, Padre()->Indice_Subobjeto(this), v, p);
}

bool TPuntVol::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // Three ways to fill the answer: numero formats by the field's settings, con_guion shows "-"
  // with the number 0 when the datum is missing, and entero writes the number cut to a whole one.
  auto numero = [&](double x) {
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  };
  auto con_guion = [&](double x, bool falta) {
    if (falta) {
      v.numero = 0;
      v.texto = "-";
      return true;
    }
    return numero(x);
  };
  auto entero = [&](double x) {
    v.numero = x;
    v.texto = "";
    v.texto << (int)x;
    return true;
  };
  switch (campo) {
    case CAMPOGPS_fecha_utc:
    case CAMPOGPS_hora_utc:
    case CAMPOGPS_velocidad:
    case CAMPOGPS_viento_velocidad:
    case CAMPOGPS_viento_direccion:
    case CAMPOGPS_vario:
    case CAMPOGPS_numero_punto:
    case CAMPOGPS_rumbo:
    case CAMPOGPS_fecha:
    case CAMPOGPS_altura_track:
    case CAMPOGPS_road_book: return Campo_Del_Track(campo, v, p);
    case CAMPOGPS_velocidad_aire: return numero(velocidad_aire);
    case CAMPOGPS_fix_valido: return numero((flags_punt.flags & TFlagsPunt::UNIDO) ? 1 : 0);
    case CAMPOGPS_altura: {
      double a = Altura();
      // Without an altitude the ground's is shown if known: Altura -9999 over terrain at 640 gives
      // 640, and 0 when the terrain is not above 0.
      if (a < -1000) a = altura_terreno > 0 ? altura_terreno : 0;
      return numero(a);
    }
    case CAMPOGPS_temperatura: return con_guion(temperatura, !(temperatura > -1));
    case CAMPOGPS_altura_suelo: return numero(altura_terreno);
    case CAMPOGPS_satelites: return con_guion(flags_punt.Satelites(), flags_punt.Satelites() < 0);
    case CAMPOGPS_distancia_salida: return numero(distancia);
    case CAMPOGPS_posicion:
      v.objeto = &coord;
      coord.Coord_a_String(v.texto, false, -1);
      return true;
    case CAMPOGPS_altura_sobre_suelo: return numero(Altura() < -1000 ? 0 : Altura() - altura_terreno);
    case CAMPOGPS_punto_xy_valido: {
      bool valido = (flags_punt.flags & TFlagsPunt::VALIDO) != 0;
      v.numero = valido ? 1 : 0;
      v.texto = valido ? "1" : "0";
      return true;
    }
    case CAMPOGPS_altura_gps: case CAMPOGPS_altura_baro: {
      // The raw value is used only if the point has a GPS altitude; otherwise both fields show
      // Altura. The floor keeps "none" marks out of sight: gps 500 and baro -9999 show the
      // barometric field as -1000.
      double a = altura_gps > -8000 ? (campo == CAMPOGPS_altura_gps ? altura_gps : altura_baro) : Altura();
      return numero(a < -1000 ? -1000 : a);
    }
    case CAMPOGPS_acx: return numero(((vector3D)aceleracion).x);
    case CAMPOGPS_acy: return numero(((vector3D)aceleracion).y);
    case CAMPOGPS_acz: return numero(((vector3D)aceleracion).z);
    case CAMPOGPS_pulso: return entero(pulso);
    case CAMPOGPS_rpm: return con_guion(cadencia, cadencia < -0.5);
    case CAMPOTRAMO_velocidad_sensor: return con_guion(velocidad_sensor, velocidad_sensor < -0.5);
    case CAMPOELEM_memoria: return entero(MemoriaUsada());
    // The attachments' fields: a point without attachments has nothing to show.
    case CAMPOGPS_descripcion:
      if (contenedor) v.texto = contenedor->ComentarioF();
      return true;
    case CAMPOGPS_icono_punto: case CAMPOGPS_icono_siguiente_punto: {
      TFitxCont* f =
          contenedor ? contenedor->F_Busca_Tipo(campo == CAMPOGPS_icono_punto ? TipoCont_Logo : TipoCont_Logo_Grande)
                     : nullptr;
      if (!f) return true;
      v.icono = CacheBMP.Carga_DIB_nomfitx(f->nombre, false);
      v.texto = campo == CAMPOGPS_icono_punto ? f->nombre.nom_fitx_sinext() : DString(f->nombre);
      return true;
    }
    case CAMPO_ADJUNTOS_BALIZAS:
      v.objeto = contenedor;
      if (contenedor) v.texto = contenedor->Descripcion();
      return true;
    default:
      // The point's extra fields come before the track, so a value stored with the point hides one
      // the track would give for the same field.
      if (extra && extra->Busca(campo) >= 0) return extra->Retorna_Val_Campo_Global2(campo, v, p);
      return Campo_Del_Track(campo, v, p);
  }
}

namespace {
// Values from files may be anything: whole numbers are kept within their type's range.
int32_t Entero32(double x) {
  // NaN is the one value not equal to itself. It and numbers out of range must be caught before
  // the cast, whose result would be undefined: 5e9 becomes INT32_MAX.
  if (!(x == x)) return 0;
  return x <= INT32_MIN ? INT32_MIN : x >= INT32_MAX ? INT32_MAX : (int32_t)x;
}
}  // namespace

// Writes one field. A case that breaks reaches the end, where the point is marked as changed and
// the flight's signature cancelled; a case that returns early skips both.
bool TPuntVol::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  const int bajo = Entero32(v.numero) & 0xFF;
  switch (campo) {
    case CAMPOGPS_fecha_utc: case CAMPOGPS_hora_utc: {
      // Starts from the present time, so a new date keeps the time of day and a new time keeps the
      // date.
      TTempsUTC t(tiempo);
      if (v.texto.strlen() == 0) {
        // A number of seconds gives the date; nothing else changes anything.
        if (campo == CAMPOGPS_hora_utc || !(v.numero > 1)) return true;
        TTempsUTC d(TTemps64_UTC(v.numero));
        t.dia = d.dia, t.mes = d.mes, t.anyo = d.anyo;
      } else {
        TTemps leido;
        // A text that does not read is refused: the time stays and the caller learns it.
        if (campo == CAMPOGPS_fecha_utc) {
          if (!leido.Lee_Fecha_X(v.texto.c_str()) || !leido.Es_Valido()) return false;
          t.dia = leido.dia, t.mes = leido.mes, t.anyo = leido.anyo;
        } else {
          if (!leido.Lee_Hora(v.texto.c_str())) return false;
          t.hora = leido.hora, t.minuto = leido.minuto, t.segundos = leido.segundos;
        }
      }
      tiempo.segs = t.Segs1970();
      break;
    }
    case CAMPOGPS_velocidad: velocidad = (float)v.numero; break;
    case CAMPOGPS_velocidad_aire: velocidad_aire = (float)v.numero; break;
    case CAMPOGPS_fix_valido:
      // Replaces a single flag: the number 1 shifted by six is 64, the mask keeps what falls on
      // UNIDO, and the other flags stay as they were.
      flags_punt.flags = (uint16_t)((flags_punt.flags & ~TFlagsPunt::UNIDO) | ((bajo << 6) & TFlagsPunt::UNIDO));
      break;
    case CAMPOGPS_altura: case CAMPOGPS_altura_gps: case CAMPOGPS_altura_track: SetAlturaGPS((float)v.numero); break;
    case CAMPOGPS_viento_velocidad: viento_vel = (float)v.numero; break;
    case CAMPOGPS_viento_direccion: viento_dir = Entero32(v.numero); break;
    case CAMPOGPS_vario: vario = (float)v.numero; break;
    case CAMPOGPS_temperatura: temperatura = (float)v.numero; break;
    case CAMPOGPS_altura_suelo:
    case CAMPOGPS_distancia_salida:
    case CAMPOGPS_numero_punto:
    case CAMPOGPS_posicion:
    case CAMPOGPS_fecha:
    case CAMPOGPS_road_book: break;
    case CAMPOGPS_satelites: flags_punt.Set_Satelites(bajo); break;
    // Stored halved so that a heading fits in one byte: 350 is kept as 175, and 359 as 179, its
    // last unit lost.
    case CAMPOGPS_rumbo: flags_punt.rumbo = (uint8_t)Entero32(v.numero * 0.5); break;
    case CAMPOGPS_punto_xy_valido:
      flags_punt.flags = (uint16_t)((flags_punt.flags & ~TFlagsPunt::VALIDO) | (bajo & TFlagsPunt::VALIDO));
      break;
    case CAMPOGPS_altura_baro: SetAlturaBaro((float)v.numero); break;
    case CAMPOGPS_acx: case CAMPOGPS_acy: case CAMPOGPS_acz: {
      // The stored type is not vector3D, so the acceleration is converted, one component is
      // changed and the whole is stored back.
      vector3D a = aceleracion;
      (campo == CAMPOGPS_acx ? a.x : campo == CAMPOGPS_acy ? a.y : a.z) = v.numero;
      aceleracion = a;
      break;
    }
    case CAMPOGPS_pulso: pulso = (int16_t)std::max(-32768, std::min(32767, Entero32(v.numero))); break;
    case CAMPOGPS_rpm: cadencia = (float)v.numero; break;
    case CAMPOTRAMO_velocidad_sensor: velocidad_sensor = (float)v.numero; break;
    case CAMPOGPS_descripcion: {
      TFitxCont* logo = contenedor ? contenedor->F_Busca_Tipo(TipoCont_Logo) : nullptr;
      // Asocia_Icono_Descr writes file and text together, so the present file is passed again to
      // keep the icon while the text changes.
      DString fichero = logo ? DString(logo->nombre) : DString();
      Asocia_Icono_Descr(fichero.c_str(), v.texto.c_str());
      break;
    }
    case CAMPOGPS_icono_punto: case CAMPOGPS_icono_siguiente_punto:
      CreateContenedor()->Archivo_Tipo(campo == CAMPOGPS_icono_punto ? TipoCont_Logo : TipoCont_Logo_Grande).nombre =
          v.texto;
      break;
    case CAMPO_ADJUNTOS_BALIZAS: {
      // The editor keeps its own container: the point takes a copy, never the caller's object.
      auto* otro = static_cast<TElementoGPS*>(v.objeto);
      // The same container, or none on both sides, needs no copy. Without this test the container
      // would be assigned to itself.
      if (otro == contenedor) break;
      if (otro && otro->Tipo() == TIPO_OBJ_ADJUNTOS) {
        *CreateContenedor() = *static_cast<TContenedor*>(otro);
      } else {
        delete contenedor;
        contenedor = nullptr;
      }
      break;
    }
    default:
      if (!extra) extra = new TDatosExtraCampos(this);
      // A refused value returns here, before the point is marked as changed.
      if (!extra->Modifica_Campo_Global2(campo, v, error)) return false;
  }
  TeModifique(nullptr);
  // A changed point voids a signature of its flight.
  if (Padre()) Padre()->Cancela_Firma(2);
  return true;
}

bool TPuntVol::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    // Only a point that has a time can have it edited; 0 and 1 second count as none, the same
    // limit that Modifica_Campo_Global2 uses for a date given as a number.
    case CAMPOGPS_fecha_utc: case CAMPOGPS_hora_utc: return tiempo.segs > 1;
    case CAMPOGPS_velocidad_aire:
    case CAMPOGPS_fix_valido:
    case CAMPOGPS_viento_velocidad:
    case CAMPOGPS_viento_direccion:
    case CAMPOGPS_vario:
    case CAMPOGPS_temperatura:
    case CAMPOGPS_posicion:
    case CAMPOGPS_punto_xy_valido:
    case CAMPOGPS_altura_gps:
    case CAMPOGPS_altura_baro:
    case CAMPOGPS_pulso:
    case CAMPOGPS_rpm:
    case CAMPOGPS_descripcion:
    case CAMPOTRAMO_velocidad_sensor:
    case CAMPOGPS_icono_punto:
    case CAMPOGPS_icono_siguiente_punto:
    case CAMPO_ADJUNTOS_BALIZAS: return true;
    // Not being editable here does not stop code from writing: Modifica_Campo_Global2 also takes
    // the speed and the satellites, for example.
    default: return false;
  }
}

// Adds the fields of one group, some of them only in air, sea or developer mode. False means grupo
// has no fields beneath it.
bool TPuntVol::AnyadeSubCampos(TCampos& campos, TEnumCampo grupo) {
  auto pon = [&](std::initializer_list<int> l) {
    for (int c : l) campos.Anyade(c);
  };
  bool aire = Modo_Uso_Aire();
  switch (grupo) {
    case CAMPOVOL_grupo_punto:
      pon({CAMPOGPS_numero_punto, CAMPOGPS_descripcion, CAMPOGPS_fecha, CAMPOGPS_hora, CAMPOGPS_fecha_utc,
           CAMPOGPS_hora_utc, CAMPOGPS_fix_valido, CAMPOGPS_icono_punto});
      if (Modo_Desarrollador()) pon({CAMPOGPS_punto_xy_valido, CAMPOGPS_road_book, CAMPOGPS_icono_siguiente_punto});
      return true;
    case CAMPOVOL_grupo_velocidades:
      pon({CAMPOGPS_velocidad, CAMPOGPS_velocidad_aire, CAMPOGPS_vario});
      if (aire)
        pon({CAMPOGPS_delta_speed_to_fly, CAMPOGPS_viento_velocidad, CAMPOGPS_viento_direccion, CAMPOGPS_speed_to_fly});
      return true;
    case CAMPOVOL_grupo_alturas:
      pon({CAMPOGPS_altura, CAMPOGPS_altura_gps, CAMPOGPS_altura_baro, CAMPOGPS_altura_suelo,
           CAMPOGPS_altura_sobre_suelo});
      return true;
    case CAMPOTRAMO_grupo_sensores:
      pon({CAMPOGPS_temperatura, CAMPOGPS_pulso, CAMPOGPS_rpm, CAMPOTRAMO_velocidad_sensor});
      return true;
    case CAMPOBALIZA_grupo_posicion:
      pon({CAMPOGPS_distancia_salida, CAMPOGPS_rumbo});
      if (!aire && !Modo_Uso_Mar()) pon({CAMPOGPS_pendiente});
      pon({CAMPOGPS_satelites});
      return true;
    default: return false;
  }
}

void TPuntVol::Obten_Campos_Props(TCampos& campos) {
  for (int grupo : {CAMPOVOL_grupo_punto, CAMPOGPS_posicion, CAMPOBALIZA_grupo_posicion, CAMPOVOL_grupo_alturas,
                    CAMPOVOL_grupo_velocidades, CAMPOTRAMO_grupo_sensores, CAMPO_ADJUNTOS_BALIZAS}) {
    TDatosCampo& d = campos.Anyade(grupo);
    // The group's fields are gathered in a separate list, so campos does not grow while d refers
    // to one of its entries. Position and attachments are not groups: they stay as single entries.
    TCampos sub;
    if (!AnyadeSubCampos(sub, grupo)) continue;
    for (int i = 0; i < sub.Numero(); i++) d.Anyade(sub[i].campo);
  }
}

// ------------------------------------------------------------------------------ drawing

void TPuntVol::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (!sels || sels->flags == 0) return;
  TPointIG p;
  if (!dc.cvar(coord, p)) return;
  // The disc is drawn first so that the rings or the square of flag 1 lie on top when both flags
  // are set.
  if (sels->flags & 2) {
    dc.SetPen(TColorIG(0x8080FF), 1, 0);
    dc.SetBrush(TColorIG(0x8080FF));
    dc.CircleSolid(p, 5);
  }
  if ((sels->flags & 1) && contenedor) {
    // The rings keep their size on paper: the view's pixel factor scales them.
    const float k = (float)(dc.fontScale > 0 ? dc.fontScale : 1);
    // Black and white alternate so that the rings show on any background. With a factor of 2 their
    // radii are 20, 24, 28 and 32.
    const struct { float r; uint32_t c; } aros[] = {{10, 0}, {12, 0xFFFFFF}, {14, 0}, {16, 0xFFFFFF}};
    for (const auto& a : aros) {
      dc.SetPen(TColorIG(a.c), 1, 0);
      dc.Circle(p, a.r * k);
    }
  } else if (sels->flags & 1) {
    TRectIG r(p.x, p.y, p.x, p.y);
    r.Inflate(5, 5);
    dc.SetPen(TColorIG(0), 1, 0);
    dc.SetBrush(TColorIG(0));
    dc.Rectangle(r);
    // The smaller white square goes over the black one, which leaves a black frame around a white
    // centre.
    r = TRectIG(p.x, p.y, p.x, p.y);
    r.Inflate(2, 2);
    dc.SetPen(TColorIG(0xFFFFFF), 1, 0);
    dc.SetBrush(TColorIG(0xFFFFFF));
    dc.Rectangle(r);
  }
}

TElementoGPS* TPuntVol::Retorna_Val_Campo_Elemento(TEnumCampo campo) {
  // The manager gets the address of the container pointer, not the container, so the point's entry
  // must exist even with no attachments. Since that address lies inside the entry, the manager is
  // told through Suelta before the values go.
  if (campo == CAMPO_ADJUNTOS_BALIZAS)
    return TContenedorManager::GetGlobalContenedorManager(&Valores_Propios().contenedor, this,
                                                          (flags & FLAG_ELEM_SOLO_LECTURA) == 0);
  if (campo != CAMPOGPS_posicion) return nullptr;
  const bool editable = (flags & (FLAG_ELEM_SOLO_LECTURA | 0x80)) == 0;
  // The last argument tells whether the position has an altitude of its own, -9999 being the
  // "none" mark.
  return TCoordsManager::GetGlobalCoordsManager(coord, this, editable, coord.altura > -9999);
}
