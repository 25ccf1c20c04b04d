/*
 * Holds a map's layers and entities in one polyline set, cjto, and moves them between memory, MPV
 * files and loaders. A read of entities starts from Nuevo, which closes any held loader and
 * empties the set; layers come in before entities, and Crea_Rects then computes the extents, links
 * entities to layers and counts them. An entity's capa_id is the lasting link to its layer, while
 * its capa pointer has to be found again when the layer tree changes. A random-access loader stays
 * open after a read for single writes and deletions, and GuardaTodo refuses to run while one is
 * held.
 */
#include "MotorVarno/vectorial/mapa_vectorial.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "Proyecciones/proyeccion_virtual.h"

namespace {

const char kMagia[4] = {'M', 'P', 'V', '1'};
// Version 2 adds the map's extent, so a map without entities keeps its place.
const int32_t kVersion = 2;
// Smallest records: a layer with an empty name, an entity with no name, rings or points.
const size_t kMinCapa = 36, kMinEntidad = 28;

// Bits of an entity's flags word; each says that an optional block follows the name, so writer and
// reader must test them in the same order.
enum : int32_t { ENT_ATTR = 1, ENT_RUTA = 2 };

// Little-endian writers of fixed widths.
struct TEscritor {
  // Bytes are appended to the caller's string, which must outlive the writer.
  std::string& s;
  void U8(uint8_t v) { s.push_back((char)v); }
  void U16(uint16_t v) {
    U8((uint8_t)v);
    U8((uint8_t)(v >> 8));
  }
  void U32(uint32_t v) {
    // Shifting the value, not copying its memory, fixes the byte order on any machine: 0x01020304
    // is stored as 04 03 02 01.
    for (int i = 0; i < 4; i++) U8((uint8_t)(v >> (8 * i)));
  }
  void I32(int32_t v) { U32((uint32_t)v); }
  void F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
  }
  void F64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; i++) U8((uint8_t)(u >> (8 * i)));
  }
  void Texto(const char* t) {
    // A null text is written as length 0 with no bytes, the same as an empty one.
    const size_t n = t ? std::strlen(t) : 0;
    I32((int32_t)n);
    s.append(t ? t : "", n);
  }
};

// Readers that fail, instead of reading past the end, on a short buffer.
struct TLector {
  const uint8_t* p;
  size_t n;
  bool ok = true;
  // Nothing counts as left after a failure, so later count checks cannot pass on stale bytes.
  size_t Quedan() const { return ok ? n : 0; }
  bool Toma(void* d, size_t k) {
    // The first failure sticks: later reads take nothing and give zeros, so a caller may read a
    // run of fields and test ok once at the end.
    if (!ok || n < k) return ok = false;
    std::memcpy(d, p, k);
    p += k;
    n -= k;
    return true;
  }
  uint8_t U8() {
    uint8_t v = 0;
    Toma(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2] = {0, 0};
    Toma(b, 2);
    return (uint16_t)(b[0] | (b[1] << 8));
  }
  uint32_t U32() {
    uint8_t b[4] = {0, 0, 0, 0};
    Toma(b, 4);
    return (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
  }
  int32_t I32() { return (int32_t)U32(); }
  float F32() {
    uint32_t u = U32();
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  double F64() {
    // The two declarators are evaluated left to right, so the low half is read first, as F64 of
    // the writer stores it.
    uint64_t lo = U32(), hi = U32();
    uint64_t u = lo | (hi << 32);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  // A count of records of at least `tam` bytes each that the buffer can hold.
  bool Cuenta(int32_t c, size_t tam) {
    // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 100
    // bytes left and records of 16, a count of 6 passes and 7 fails.
    if (c < 0 || (size_t)c > Quedan() / tam) ok = false;
    return ok;
  }
  bool Texto(DString& t) {
    const int32_t k = I32();
    if (!Cuenta(k, 1)) return false;
    std::string b((const char*)p, (size_t)k);
    // The position moves by the whole stored length even when a zero cuts the text, so the next
    // field is still read from its place.
    p += k;
    n -= (size_t)k;
    t = b.c_str();  // a zero inside cuts the text, as a C text would
    return true;
  }
};

// Removes the first occupied slot until none is left. The inner search is needed because slots can
// be empty, and the break ends the loop when only empty ones remain.
void Vacia_Capas(TCapasPolilineas& capas) {
  while (capas.Numero() > 0) {
    int i = 0;
    while (i < capas.Numero() && !capas.Existe(i)) i++;
    if (i >= capas.Numero()) break;
    capas.Elimina(&capas[i]);
  }
}

// Finds each entity's layer from its id. The main set is asked first, so an id present in both
// sets resolves to the main layer.
void Enlaza_Capas(TCjtoPolilineasCoords& cjto) {
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    l.capa = cjto.capas.Busca(l.capa_id);
    if (!l.capa) l.capa = cjto.subcapas.Busca(l.capa_id);
  }
}

// The field order is the file format: Lee_MPV_Datos reads the same eight integers and the name.
// Zoom limits, styles, width in metres and icon are not part of the record.
void Escribe_Capa(TEscritor& w, const TCapaPolilineas& c) {
  w.I32(c.id);
  w.I32(c.tipo_id);
  w.I32(c.color1);
  w.I32(c.color2);
  w.I32(c.ancho);
  w.I32(c.transparencia);
  w.I32(c.visible ? 1 : 0);
  w.I32(c.padre);
  w.Texto(c.nombre.c_str());
}

}  // namespace

TMapaVectorial::TMapaVectorial(TElementoGPS* padre) : TZonaMapa(padre) { Nuevo(); }

TMapaVectorial::~TMapaVectorial() {
  // The text is dropped, as a destructor has nobody to give it to.
  DString e;
  Cierra_Loader(e);
}

// Brings the contents back to a blank map; the name, projection and datum are left for the caller
// to set. Entities go before the layers because they hold pointers to them. Callers whose source
// brings its own layers empty the main set again afterwards.
void TMapaVectorial::Nuevo() {
  DString e;
  Cierra_Loader(e);
  cjto.lineas.Vacia();
  cjto.linea_select = cjto.vertice_select = cjto.vertice_select_fin = -1;
  Vacia_Capas(cjto.subcapas);
  Vacia_Capas(cjto.capas);
  TCapaPolilineas& c = cjto.capas.Anyade_Capa(0, "0");
  c.color1 = 0x000000;
  c.color2 = 0xFFFFFF;
  c.ancho = 1;
  extremos.Vacia();
  cjto.extremos.Vacia();
  modificado = false;
}

// Counts the entities and their points only; layers, network and attribute table are not included.
int64_t TMapaVectorial::Memoria_Estimada(bool) {
  int64_t total = (int64_t)sizeof(*this);
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i))
      total += (int64_t)sizeof(TPolilineaCoords) + (int64_t)cjto.lineas[i].Numero_Puntos() * (int64_t)sizeof(TPuntoCoord);
  return total;
}

// Has to run after entities or layers are loaded, since the entity rectangles, the map's extent,
// the layer pointers and the per-layer counts are all renewed here.
void TMapaVectorial::Crea_Rects(TMonitorProc* monitor) {
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].Crea_Rects();
  // Kept because the set works out its extent afresh from the entities, which gives nothing for a
  // map that has none.
  const TRectCoord antes = extremos;
  cjto.Crea_Rects(monitor);
  // A map without entities keeps the extent it was made with.
  if (!cjto.extremos.lleno && antes.lleno) cjto.extremos = antes;
  extremos = cjto.extremos;
  // Entities per layer.
  for (TCapasPolilineas* s : {(TCapasPolilineas*)&cjto.capas, &cjto.subcapas})
    for (int i = 0; i < s->Numero(); i++)
      if (s->Existe(i)) (*s)[i].num_entidades = 0;
  // The pointers must be current before the count below goes through them; an entity without a
  // layer is counted nowhere.
  Enlaza_Capas(cjto);
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i) && cjto.lineas[i].capa) cjto.lineas[i].capa->num_entidades++;
}

// Only a shapefile is read by its header alone. An MPV or MP file is loaded with all its entities.
bool TMapaVectorial::Lee_Cabecera(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                  TPolilineaCoords*, bool) {
  if (fichero.es_extension("SHP")) return Lee_Cabecera_SHP(fichero, error);
  if (fichero.es_extension("MP")) {
    // An MP file states no extent: it is read whole, in degrees.
    TProyeccion p;
    p.Set_Proyeccion(PROY_LATLON);
    if (!Lee_Vectores(fichero, p, datum, error, monitor, "")) return false;
    Crea_Rects(monitor);
    nombre = fichero;
    return true;
  }
  if (!fichero.es_extension("MPV")) {
    error = "This map cannot be read";
    return false;
  }
  return Lee_MPV(fichero, error, monitor);
}

bool TMapaVectorial::Lee_Vectores(const TStringNomFitx& fichero, const TProyeccion& p, int dat, DString& error,
                                  TMonitorProc* monitor, const char* opciones) {
  // An MPV file carries its own datum, so dat and opciones play no part here; only the projection
  // can be overridden.
  if (fichero.es_extension("MPV")) {
    if (!Lee_MPV(fichero, error, monitor)) return false;
    if (!p.Es_NULL()) proyeccion = p;  // shown in the projection asked for
    return true;
  }
  std::unique_ptr<TVectorMapLoader> l = Crea_VectorMapLoader(fichero);
  if (!l) {
    error = "There is No plugIn for this...";
    return false;
  }
  return Lee_Loader(std::move(l), fichero, p, dat, error, monitor, opciones);
}

// Takes ownership of the loader whatever the result. Nuevo closes the loader of the previous map
// before this one starts reading.
bool TMapaVectorial::Lee_Loader(std::unique_ptr<TVectorMapLoader> l, const TStringNomFitx& fichero,
                                const TProyeccion& p, int dat, DString& error, TMonitorProc* monitor,
                                const char* opciones) {
  Nuevo();
  Vacia_Capas(cjto.capas);  // the file brings its layers
  proyeccion = p;
  datum = dat;
  const bool ok = l->Lee_Vectorial(fichero, p, dat, error, monitor, cjto, opciones);
  // The map keeps at least one main layer, also after a failed read or when the format brought
  // none.
  if (cjto.capas.Numero() == 0) {
    TCapaPolilineas& c = cjto.capas.Anyade_Capa(0, "0");
    c.color1 = 0x000000;
    c.color2 = 0xFFFFFF;
    c.ancho = 1;
  }
  if (ok && l->SavingRandomAccess()) {
    loader = std::move(l);  // kept open for the edits that follow
  } else {
    // A separate text, so that closing cannot overwrite the reason the read failed.
    DString e;
    l->Close(e);
    l.reset();
  }
  if (!ok) return false;
  nombre = fichero;
  Crea_Rects(monitor);
  modificado = false;
  return true;
}

// With no loader held this succeeds. The loader is destroyed even when Close fails, so the call
// cannot be repeated to retry.
bool TMapaVectorial::Cierra_Loader(DString& error) {
  if (!loader) return true;
  const bool ok = loader->Close(error);
  loader.reset();
  return ok;
}

void TMapaVectorial::TeModifique(TeModifiqueParam* param) {
  modificado = true;
  TElementoGPS::TeModifique(param);
}

bool TMapaVectorial::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  // The kind is compared first, and the cast then confirms it; anything else leaves l null and is
  // refused without a text.
  auto* l = hijo.Tipo() == TPolilineaCoords::TIPO ? dynamic_cast<TPolilineaCoords*>(&hijo) : nullptr;
  if (!l || pos.rechazable) return false;
  if (l->Numero_Puntos() == 0) {
    error = "The line has no points";
    return false;
  }
  // A line from elsewhere keeps its layer only when this map has one of that id.
  if (!l->capa || (!cjto.capas.Busca(l->capa_id) && !cjto.subcapas.Busca(l->capa_id))) {
    l->capa = nullptr;
    // The line moves to the active layer, or to layer 0 when that number is negative. For example,
    // a line of layer 7 put in a map without a layer 7 changes its id here.
    l->capa_id = cjto.capas.GetNumCapaActiva(true, true);
    if (l->capa_id < 0) l->capa_id = 0;
  }
  // The line's own rectangle is made before it joins the set.
  l->Crea_Rects();
  cjto.Anyade_Linea(*l);
  cjto.TeModifique();
  TeModifique();
  return true;
}

// ---- the own file

void TMapaVectorial::Guarda_MPV_Datos(std::string& datos) const {
  datos.clear();
  // The writer refers to datos, so the magic appended directly and the fields written through w
  // land in one sequence.
  TEscritor w{datos};
  datos.append(kMagia, 4);
  w.I32(kVersion);
  w.I32(datum);
  // The set is only read through this reference, which keeps the method const for its callers.
  TCjtoPolilineasCoords& c = const_cast<TCjtoPolilineasCoords&>(cjto);
  // Slots may be empty, so the occupied ones are counted beforehand. These counts and the loops
  // below must use the same test, or the reader would take one record for another.
  int ncapas = 0, nlineas = 0;
  for (int i = 0; i < c.capas.Numero(); i++) ncapas += c.capas.Existe(i) ? 1 : 0;
  for (int i = 0; i < c.subcapas.Numero(); i++) ncapas += c.subcapas.Existe(i) ? 1 : 0;
  for (int i = 0; i < c.lineas.Numero(); i++) nlineas += c.lineas.Existe(i) ? 1 : 0;
  w.I32(ncapas);
  w.I32(nlineas);
  w.I32(extremos.lleno ? 1 : 0);
  // The corners are written even without an extent, since the header has a fixed size; the flag
  // before them tells the reader whether to use them.
  const TPuntoCoord sw = extremos.lleno ? extremos.ExtremoSW() : TPuntoCoord();
  const TPuntoCoord ne = extremos.lleno ? extremos.ExtremoNE() : TPuntoCoord();
  w.I32(sw.lon);
  w.I32(sw.lat);
  w.I32(ne.lon);
  w.I32(ne.lat);
  for (int i = 0; i < c.capas.Numero(); i++)
    if (c.capas.Existe(i)) Escribe_Capa(w, c.capas[i]);
  for (int i = 0; i < c.subcapas.Numero(); i++)
    if (c.subcapas.Existe(i)) Escribe_Capa(w, c.subcapas[i]);
  for (int i = 0; i < c.lineas.Numero(); i++) {
    if (!c.lineas.Existe(i)) continue;
    const TPolilineaCoords& l = c.lineas[i];
    w.U8(l.tipo_linea);
    w.U8(l.tipo_aux);
    w.U8(l.byte1);
    w.U8(l.byte2);
    w.I32(l.capa_id);
    w.I32(l.id_entidad);
    // The flags are derived from the same two conditions that guard the blocks below; changing one
    // side alone would shift every later field.
    w.I32((l.hay_attr ? ENT_ATTR : 0) | (l.ruta ? ENT_RUTA : 0));
    w.Texto(l.nombre.c_str());
    if (l.hay_attr) {
      w.U32(l.attr.color);
      w.U32(l.attr.color2);
      w.I32(l.attr.ancho_pix);
      w.F32(l.attr.ancho_metros);
      w.I32(l.attr.estilo16);
      w.I32(l.attr.estilo8);
      w.I32(l.attr.transparencia);
      w.F32(l.attr.limite1);
      w.F32(l.attr.limite2);
    }
    if (l.ruta) {
      w.I32(l.ruta->id);
      for (uint16_t n : l.ruta->numeros) w.U16(n);
      w.F64(l.ruta->extremos[0]);
      w.F64(l.ruta->extremos[1]);
      w.U8(l.ruta->flags);
      w.U8(l.ruta->byte1);
      w.U8(l.ruta->byte2);
    }
    w.I32((int32_t)l.anillos.size());
    for (int32_t a : l.anillos) w.I32(a);
    // Empty point slots are left out of both the count and the records.
    int n = 0;
    for (int j = 0; j < l.puntos.Numero(); j++) n += l.puntos.Existe(j) ? 1 : 0;
    w.I32(n);
    for (int j = 0; j < l.puntos.Numero(); j++) {
      if (!l.puntos.Existe(j)) continue;
      const TPuntoCoord& p = l.puntos[j];
      w.I32(p.lon);
      w.I32(p.lat);
      w.F32(p.altura);
      w.F32(p.dato_aux);
    }
  }
}

// Fills the map from a memory image of a file. Every count is tested against the bytes left before
// it sizes anything, and a fault in a layer or entity empties the map again. Bytes after the last
// entity are ignored.
bool TMapaVectorial::Lee_MPV_Datos(const void* datos, size_t n, DString& error) {
  // Whatever the file holds, what was in the map goes: a file that fails leaves a new map.
  Nuevo();
  TLector r{static_cast<const uint8_t*>(datos), n};
  char magia[4] = {0, 0, 0, 0};
  r.Toma(magia, 4);
  if (!r.ok || std::memcmp(magia, kMagia, 4) != 0) {
    error = "This is not a vector map (MPV) file";
    return false;
  }
  const int32_t version = r.I32();
  // Tested only when the number could be read; a file cut short here falls through to the
  // "damaged" message below.
  if (r.ok && version != 1 && version != kVersion) {
    error = "Unknown version of the vector map (MPV) file";
    return false;
  }
  const int32_t dat = r.I32();
  const int32_t ncapas = r.I32();
  const int32_t nlineas = r.I32();
  bool hay_extension = false;
  TPuntoCoord ext_sw, ext_ne;
  // Version 1 has no extent, so its first layer follows the counts directly.
  if (version >= 2) {
    hay_extension = r.I32() != 0;
    ext_sw.lon = r.I32();
    ext_sw.lat = r.I32();
    ext_ne.lon = r.I32();
    ext_ne.lat = r.I32();
    // An extent that is announced must have two usable corners; otherwise the file fails at the
    // check below.
    if (hay_extension && (!ext_sw.Rellenado() || !ext_ne.Rellenado())) r.ok = false;
  }
  // The minimum sizes give an upper bound: with 360 bytes left at most 10 layers (36 each) and 12
  // entities (28 each) are accepted. Each record is still checked as it is read.
  if (!r.Cuenta(ncapas, kMinCapa) || !r.Cuenta(nlineas, kMinEntidad)) {
    error = "The vector map (MPV) file is damaged";
    return false;
  }
  // Layer "0" made by Nuevo goes only once the header has passed, so that it does not mix with the
  // file's layers.
  Vacia_Capas(cjto.capas);
  datum = dat;
  bool ok = true;
  for (int i = 0; ok && i < ncapas; i++) {
    // Each declarator is evaluated in turn, so this order has to match Escribe_Capa.
    const int32_t id = r.I32(), tipo = r.I32(), c1 = r.I32(), c2 = r.I32(), ancho = r.I32(), transp = r.I32(),
                  visible = r.I32(), padre = r.I32();
    DString nom;
    r.Texto(nom);
    // Tested before the layer is added, so a record cut short never enters the set.
    if (!(ok = r.ok)) break;
    // The parent decides the set: any negative value means a main layer and is stored as -1, so -5
    // in a file becomes -1.
    TCapaPolilineas& c = padre < 0 ? cjto.capas.Anyade_Capa(id, nom.c_str()) : cjto.subcapas.Anyade_Capa(id, nom.c_str());
    c.tipo_id = tipo;
    c.color1 = c1;
    c.color2 = c2;
    c.ancho = ancho;
    c.transparencia = transp;
    c.visible = c.visible_defecto = visible != 0;
    c.padre = padre < 0 ? -1 : padre;
  }
  for (int i = 0; ok && i < nlineas; i++) {
    // Owned here until it is complete; leaving the loop early destroys the half-read entity.
    std::unique_ptr<TPolilineaCoords> l(new TPolilineaCoords(&cjto));
    l->tipo_linea = r.U8();
    l->tipo_aux = r.U8();
    l->byte1 = r.U8();
    l->byte2 = r.U8();
    l->capa_id = r.I32();
    l->id_entidad = r.I32();
    const int32_t flags = r.I32();
    DString nom;
    r.Texto(nom);
    l->nombre = nom;
    if (flags & ENT_ATTR) {
      TAttrLines& a = l->Act_AttrLines();
      a.color = r.U32();
      a.color2 = r.U32();
      a.ancho_pix = r.I32();
      a.ancho_metros = r.F32();
      a.estilo16 = r.I32();
      a.estilo8 = r.I32();
      a.transparencia = r.I32();
      a.limite1 = r.F32();
      a.limite2 = r.F32();
    }
    if (flags & ENT_RUTA) {
      TExtRoutingInfo& ri = l->Act_Routing();
      ri.id = r.I32();
      for (uint16_t& v : ri.numeros) v = r.U16();
      ri.extremos[0] = r.F64();
      ri.extremos[1] = r.F64();
      ri.flags = r.U8();
      ri.byte1 = r.U8();
      ri.byte2 = r.U8();
    }
    const int32_t nanillos = r.I32();
    // A ring count takes 4 bytes. A bad count fails the reader but leaves ok true, which is why
    // the test after the loop looks at both.
    if (!r.Cuenta(nanillos, 4)) break;
    // Summed in 64 bits because the 32-bit counts could wrap: two rings of 2,000,000,000 make
    // 4,000,000,000 and are seen not to match.
    int64_t suma = 0;
    for (int j = 0; j < nanillos; j++) {
      const int32_t a = r.I32();
      // A negative count could hide in a correct total: rings of 8 and -3 add up to 5 and would
      // agree with 5 points.
      if (a < 0) r.ok = false;
      suma += a;
      l->anillos.push_back(a);
    }
    const int32_t npuntos = r.I32();
    // A point is four fields of 4 bytes, so the room reserved below is bounded by what the file
    // really holds.
    if (!r.Cuenta(npuntos, 16)) break;
    // Rings must divide the points exactly; an entity without rings may have any number of points.
    if (nanillos > 0 && suma != npuntos) r.ok = false;
    if (npuntos > 0) l->puntos.Num_Maximo(npuntos);
    for (int j = 0; r.ok && j < npuntos; j++) {
      TPuntoCoord p;
      p.lon = r.I32();
      p.lat = r.I32();
      p.altura = r.F32();
      p.dato_aux = r.F32();
      // The failure ends this loop, and the entity is dropped with its invalid point.
      if (!p.Rellenado()) r.ok = false;
      l->Anyade_Punto(p);
    }
    if (!(ok = r.ok)) break;
    // The set takes ownership from here on.
    cjto.Anyade(l.release());
  }
  if (!r.ok || !ok) {
    Nuevo();
    error = "The vector map (MPV) file is damaged";
    return false;
  }
  if (cjto.capas.Numero() == 0) {
    TCapaPolilineas& c = cjto.capas.Anyade_Capa(0, "0");
    c.color1 = 0x000000;
    c.color2 = 0xFFFFFF;
    c.ancho = 1;
  }
  Crea_Rects(nullptr);
  // After Crea_Rects, so the extent of the entities wins and the stored one serves only a map
  // without any.
  if (!extremos.lleno && hay_extension) extremos = cjto.extremos = TRectCoord(ext_sw, ext_ne);
  return true;
}

// A file that cannot be opened or read leaves the map as it was; one that is read but turns out
// bad leaves it empty, because Lee_MPV_Datos clears it first.
bool TMapaVectorial::Lee_MPV(const TStringNomFitx& fichero, DString& error, TMonitorProc*) {
  TFicheroQRB f;
  std::string datos;
  if (!f.Abre(fichero, mfLectura | mfBinario, &error) || !f.LeeTokenBinCreciendo(datos, f.FileSize64())) {
    error = "Error reading the file ";
    error << fichero.c_str();
    return false;
  }
  f.Cierra();
  if (!Lee_MPV_Datos(datos.data(), datos.size(), error)) {
    error << " (" << fichero.c_str() << ")";
    return false;
  }
  nombre = fichero;
  modificado = false;
  return true;
}

bool TMapaVectorial::Guarda_MPV(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  std::string datos;
  Guarda_MPV_Datos(datos);
  // Written as "name.$$$" and moved over the name only when whole.
  TFicheroQRB f;
  DString e;
  bool ok = f.Abre(fichero, mfEscritura | mfBinario | mfTemporal, &e);
  if (ok) {
    // The writer takes an int length, so larger data is refused before the cast could cut it.
    ok = datos.size() < (size_t)INT32_MAX && f.PonTokenBin(datos.data(), (int)datos.size(), monitor);
    // CierraEx stands first in the condition so that it runs after a failed write too; it receives
    // ok, and its own result counts as well.
    ok = f.CierraEx(ok, &e) && ok;
  }
  if (!ok) {
    error = "Error writing the file ";
    error << fichero.c_str();
    return false;
  }
  return true;
}

// ---- saving

bool TMapaVectorial::GuardaTodo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  // Such a loader holds its file open and takes entities one at a time, so a whole save is
  // refused.
  if (TieneLoaderAleatorio()) {
    error = "Error saving all on a random save map";
    return false;
  }
  // MPV is written directly and any other extension needs a loader made for this save alone, which
  // goes when the block ends. The map keeps its name in both cases.
  bool ok;
  if (fichero.es_extension("MPV")) {
    ok = Guarda_MPV(fichero, error, monitor);
  } else {
    std::unique_ptr<TVectorMapLoader> l = Crea_VectorMapLoader(fichero);
    if (!l) {
      error = "This map cannot be saved";
      return false;
    }
    // A map made here has no projection of its own: it is written in degrees.
    TProyeccion p(proyeccion);
    if (p.Es_NULL()) p.Set_Proyeccion(PROY_LATLON);
    l->Set_Proyeccion(p, datum);
    ok = l->GravateComo(fichero, error, monitor, cjto);
  }
  // A failed save leaves the mark as it was, so the changes still count as unsaved.
  if (ok) modificado = false;
  return ok;
}

bool TMapaVectorial::Guarda_Entidad(TPolilineaCoords& entidad, DString& error) {
  if (!TieneLoaderAleatorio()) {
    error = "The map does not write single entities";
    return false;
  }
  return loader->SavePolyline(entidad, error);
}

bool TMapaVectorial::Elimina_Entidad(int i, DString& error) {
  if (!cjto.lineas.Existe(i)) {
    error = "No such entity";
    return false;
  }
  // The file comes first: if the loader refuses the deletion, the entity stays in memory and both
  // sides still agree. Without such a loader only memory changes.
  if (TieneLoaderAleatorio() && !loader->DeletePolyline(cjto.lineas[i], error)) return false;
  cjto.Elimina(i);
  TeModifique();
  return true;
}

// ---- pieces

bool TMapaVectorial::CreaTrozo(TMapaVectorialBase& origen, const TRectCoord& rect, bool solo_dentro, DString& error,
                               TMonitorProc* monitor) {
  TMapaVectorial* o = dynamic_cast<TMapaVectorial*>(&origen);
  // Cutting a map from itself is refused because Nuevo below would empty the source. These checks
  // come before it, so a refused call leaves this map untouched.
  if (!o || o == this) {
    error = "This map cannot be cut";
    return false;
  }
  if (!rect.lleno) {
    error = "The piece has no extent";
    return false;
  }
  Nuevo();
  Vacia_Capas(cjto.capas);
  proyeccion = o->proyeccion;
  datum = o->datum;
  // Every layer of both sets is copied with its style, whether or not an entity of it ends up in
  // the piece.
  for (TCapasPolilineas* s : {(TCapasPolilineas*)&o->cjto.capas, &o->cjto.subcapas}) {
    const bool principal = s == &o->cjto.capas;
    for (int i = 0; i < s->Numero(); i++) {
      if (!s->Existe(i)) continue;
      const TCapaPolilineas& c = (*s)[i];
      TCapaPolilineas& d = principal ? cjto.capas.Anyade_Capa(c.id, c.nombre.c_str())
                                     : cjto.subcapas.Anyade_Capa(c.id, c.nombre.c_str());
      d.tipo_id = c.tipo_id;
      d.color1 = c.color1;
      d.color2 = c.color2;
      d.ancho = c.ancho;
      d.transparencia = c.transparencia;
      d.visible = c.visible;
      d.visible_defecto = c.visible_defecto;
      d.padre = c.padre;
      d.zoom_prox = c.zoom_prox;
      d.zoom_dist = c.zoom_dist;
      d.estilo16 = c.estilo16;
      d.estilo8 = c.estilo8;
      d.ancho_metros = c.ancho_metros;
      d.nombre_icono = c.nombre_icono;
    }
  }
  if (monitor) monitor->Start(o->cjto.lineas.Numero());
  for (int i = 0; i < o->cjto.lineas.Numero(); i++) {
    if (monitor) {
      monitor->Incre(1);
      if (monitor->HayStop()) {
        // A stopped cut leaves a blank map, not a partial piece.
        Nuevo();
        error = "STOP";
        return false;
      }
    }
    if (!o->cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = o->cjto.lineas[i];
    // Renews the rectangle stored in the source's entity, which the test below relies on; an
    // entity without one is skipped.
    l.Crea_Rects();
    if (!l.rect.lleno) continue;
    // The choice is made on the entity's rectangle, and a chosen entity is taken whole: nothing is
    // clipped at the edge.
    if (solo_dentro ? !rect.Rect_Interior(l.rect) : !rect.Rect_Contacto(l.rect)) continue;
    TPolilineaCoords* c = new TPolilineaCoords(&cjto);
    *c = l;
    cjto.Anyade(c);
  }
  if (cjto.capas.Numero() == 0) cjto.capas.Anyade_Capa(0, "0");
  // Also points the copies at this map's layers by their ids, which must replace any pointer into
  // the source's layers.
  Crea_Rects(monitor);
  modificado = true;
  return true;
}

// ---- shapefiles

bool TMapaVectorial::Lee_Cabecera_SHP(const TStringNomFitx& fichero, DString& error) {
  double ext[4];
  TProyeccion p;
  int d = datum;
  if (!Lee_Cabecera_Shapefile(fichero, ext, p, d, error)) return false;
  // Only after the header was read, so a failure leaves the current map in place.
  Nuevo();
  if (p.Es_NULL()) p.Set_Proyeccion(PROY_LATLON);  // without a ".prj": degrees
  proyeccion = p;
  datum = d;
  // The header's extent until the entities are read.
  for (int i = 0; i < 4; i++) {
    TPuntoCoord g;
    // The index picks the four corners: 0 to 3 give (ext[0], ext[1]), (ext[2], ext[1]), (ext[0],
    // ext[3]) and (ext[2], ext[3]). All four are converted because a rectangle in the projection
    // need not be one in map coordinates. A corner that cannot be converted is passed over.
    if (!std::isfinite(ext[i]) || !p.Proyeccion_a_Coords(vector2D(ext[(i & 1) * 2], ext[1 + (i >> 1) * 2]), g, d))
      continue;
    extremos.Incrementa(g, 0, false);
  }
  cjto.extremos = extremos;
  nombre = fichero;
  return true;
}

// ---- network and layer editing

bool TMapaVectorial::HayInfoRed() const { return redes_m && redes_m->redes[0]; }

TRedesMapa& TMapaVectorial::Act_RedesMapa() {
  if (!redes_m) redes_m.reset(new TRedesMapa());
  return *redes_m;
}

void TMapaVectorial::Vacia_RedM() {
  redes_m.reset();
  // Clears just the network bits; the rest of the kind word stays.
  tipo &= ~kFlagsRed;
}

bool TMapaVectorial::Elimina_Capa(TCapaPolilineas* capa, bool en_uso) {
  if (!capa || !capa->conjunto) return false;
  bool nuestra = false;
  // Climbs from the layer through its parents until it meets one of this map's two sets, so a
  // layer of another map is refused before anything changes.
  for (TCapaPolilineas* c = capa; c;) {
    if (c->conjunto == &cjto.capas || c->conjunto == &cjto.subcapas) {
      nuestra = true;
      break;
    }
    c = c->conjunto->padre;
  }
  if (!nuestra) return false;
  // Gathers the ids of the layer and its whole subtree with a stack: a layer 3 holding 8, which
  // holds 9, gives 3, 8 and 9.
  std::vector<int> ids{capa->id};
  std::vector<TCapasPolilineas*> pila;
  if (capa->subcapas) pila.push_back(capa->subcapas.get());
  while (!pila.empty()) {
    TCapasPolilineas* c = pila.back();
    pila.pop_back();
    for (int i = 0; i < c->Numero(); i++) {
      if (!c->Existe(i)) continue;
      ids.push_back((*c)[i].id);
      if ((*c)[i].subcapas) pila.push_back((*c)[i].subcapas.get());
    }
  }
  // Runs backwards so that removing an entity cannot disturb the indices still to be visited.
  for (int i = cjto.lineas.Numero() - 1; i >= 0; i--) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    bool de_la_capa = false;
    for (int id : ids) de_la_capa = de_la_capa || l.capa_id == id;
    if (!de_la_capa) continue;
    // Entities left behind would point at a layer that is gone.
    if (en_uso)
      cjto.Elimina(i);
    else
      l.capa = nullptr;
  }
  if (cjto.capas.capa_activa == capa->id) cjto.capas.capa_activa = -1;
  // The last steps that use the layer; its id and subtree had to be read before its set drops it,
  // and capa must not be used afterwards.
  cjto.Olvida_Elementos_Capa(*capa);
  capa->conjunto->Elimina(capa);
  // Entities that were kept still carry their old capa_id, and their pointers are looked up again
  // in the changed tree.
  ResetPtrCapas();
  modificado = true;
  return true;
}

// Stops at the first entity in index order that has points, so rect covers that entity alone and
// not the layer. When the answer is false, rect is left unchanged.
bool TMapaVectorial::Busca_Elemento_Capa(int capa, TRectCoord& rect, bool& encontrado, TMonitorProc* monitor) {
  encontrado = false;
  // The id itself is always searched for, even when the main set has no such layer; sub-layers
  // join only when it is found.
  std::vector<int> ids{capa};
  if (TCapaPolilineas* c = cjto.capas.Busca(capa)) {
    std::vector<TCapasPolilineas*> pila;
    if (c->subcapas) pila.push_back(c->subcapas.get());
    while (!pila.empty()) {
      TCapasPolilineas* s = pila.back();
      pila.pop_back();
      for (int i = 0; i < s->Numero(); i++) {
        if (!s->Existe(i)) continue;
        ids.push_back((*s)[i].id);
        if ((*s)[i].subcapas) pila.push_back((*s)[i].subcapas.get());
      }
    }
  }
  if (monitor) monitor->Start(cjto.lineas.Numero());
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor && !monitor->Incre()) return false;
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    bool de_la_capa = false;
    for (int id : ids) de_la_capa = de_la_capa || l.capa_id == id;
    if (!de_la_capa || l.Numero_Puntos() == 0) continue;
    // Emptied first so that the caller's earlier extent does not widen the result.
    rect.Vacia();
    l.Incre_Extremos(rect);
    encontrado = true;
    return true;
  }
  return false;
}

void TMapaVectorial::ResetPtrCapas() {
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].capa = cjto.capas.Busca(cjto.lineas[i].capa_id);
}

bool TMapaVectorial::Abre_DBF(const TStringNomFitx& fichero, TMonitorProc* monitor, DString& err, bool avisar) {
  // The earlier table goes before the new one is looked for, so a failure leaves the map without a
  // table.
  Cierra_DBF();
  TStringNomFitx f(fichero);
  const DString ext = fichero.extension();
  if (!(ext == "dbf" || ext == "DBF") && !Busca_Companero_Shapefile(fichero, "dbf", f)) {
    err = "File not found ";
    err << fichero.c_str();
    return false;
  }
  std::unique_ptr<TShapesDBFParser> t(new TShapesDBFParser(this));
  // The table enters the set only once it is open; on failure the local pointer destroys it.
  if (!t->Abre(f, err, monitor, avisar)) return false;
  cjto.tabla_dbf = std::move(t);
  cjto.capas.campos_dbf.Vincula(*cjto.tabla_dbf);
  return true;
}

void TMapaVectorial::Cierra_DBF() {
  if (!cjto.tabla_dbf) return;
  // The entities' records and the field relation are released before the table they are bound to
  // is destroyed.
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].datos_dbf = TDatosShapeDBF();
  cjto.capas.campos_dbf.Desvincula();
  cjto.tabla_dbf.reset();
}

bool TMapaVectorial::Lee_CLAY(const TStringNomFitx& fichero, DString& error) {
  if (!cjto.capas.LeeX(fichero, error, nullptr)) return false;
  // Reading styles may change the layer tree, so the entities' pointers are found again from their
  // ids.
  ResetPtrCapas();
  return true;
}
