/*
 * Opens compiled vector maps and serves their cells on demand through one cache shared by the
 * program. Abre reads the header in file order, with fields that depend on the format version, and
 * fills the layers, networks, geocode index and level list. Celda_Cache then finds or loads a cell
 * through its level's directory. These reads move one shared file position, so they run under the
 * file's lock, and locks nest as file, cache list, block count. A level can also own cells itself,
 * guarded by the map's cerrojo_cache.
 */
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "pda/Linux/Linux_Utilities.h"

// ---- levels and their cells

// Only the cells read are kept, so a level of a large grid costs nothing until drawn.
TCeldaVectorialFast* TLevelVectorialFast::Celda(int i1, int i2) {
  // i1 runs along x and i2 along y, both from 0. Anything outside the grid gives null instead of a
  // new cell.
  if (i1 < 0 || i2 < 0 || i1 >= celdas_x || i2 >= celdas_y) return nullptr;
  for (auto& c : celdas)
    if (c->i1 == i1 && c->i2 == i2) return c.get();
  // The list holds smart pointers, so cells handed out earlier keep their address when it grows.
  celdas.emplace_back(new TCeldaVectorialFast(i1, i2));
  return celdas.back().get();
}

// The lock covers the search, the creation and the read, so two threads cannot create the same
// cell twice. A failed read leaves leida false and the next call tries again.
TCeldaVectorialFast* TLevelVectorialFast::Lee_Celda(int i1, int i2) {
  std::lock_guard<std::mutex> l(mapa->cerrojo_cache);
  TCeldaVectorialFast* c = Celda(i1, i2);
  if (!c) return nullptr;
  if (!c->leida) c->leida = mapa->Lee_Celda_Disk(*c, *this, i1, i2);
  return c->leida ? c : nullptr;
}

// Takes no lock of its own: Memoria_Usada_Cache calls it with cerrojo_cache held. Removed
// polylines leave gaps in the numbering, so each index is tested before its points are counted.
int64_t TLevelVectorialFast::Memoria_Usada() const {
  int64_t total = 0;
  for (const auto& c : celdas) {
    total += (int64_t)sizeof(TCeldaVectorialFast);
    for (int i = 0; i < c->cjto.lineas.Numero(); i++) {
      if (!c->cjto.lineas.Existe(i)) continue;
      total += (int64_t)sizeof(TPolilineaCoords) +
               (int64_t)c->cjto.lineas[i].Numero_Puntos() * (int64_t)sizeof(TPuntoCoord);
    }
  }
  return total;
}

// ---- the map

TMapaVectorialFast::TMapaVectorialFast(TElementoGPS* padre) : TZonaMapa(padre) {
  // The pair's TMC table is the first network's; both read their texts in the map's codepage.
  redes_mpvf.reset(new TRedesMapa());
  // Index 0 is the network the rest of the code relies on: its block position, HayInfoRed and the
  // geocode index all go through it. Both networks receive a pointer to the table inside
  // redes_mpvf, so that object must outlive them.
  redes_mpvf->redes[0] = new TRedMapaMPVF(this, true, &redes_mpvf->tmc);
  redes_mpvf->redes[1] = new TRedMapaMPVF(this, false, &redes_mpvf->tmc);
  for (TRedMapa* r : redes_mpvf->redes) r->Set_Padre(redes_mpvf.get());
  redes_mpvf->Set_Padre(this);
}

TMapaVectorialFast::~TMapaVectorialFast() {
  // The levels leave the shared cache before the file and the layers they point at go.
  niveles.clear();
  // With a release callback set the pointer is handed to it; otherwise the map owns it and deletes
  // it here.
  if (picado && libera_referencias) libera_referencias(picado);
  else delete picado;
  picado = nullptr;
}

// The new level's number is its position in the list, so the first one added is 0.
TLevelVectorialFast& TMapaVectorialFast::Anyade_Nivel() {
  niveles.emplace_back(new TLevelVectorialFast(this, (int)niveles.size()));
  return *niveles.back();
}

int64_t TMapaVectorialFast::Memoria_Usada_Cache() const {
  std::lock_guard<std::mutex> l(cerrojo_cache);
  int64_t total = 0;
  for (const auto& n : niveles) total += n->Memoria_Usada();
  // Cells of compiled files live in the shared cache, which every such map reports.
  if (version_formato > 0 && CacheCeldasMPVF) total += CacheCeldasMPVF->Memoria_Usada_Cache();
  return total;
}

// Reads nothing and only marks the map as read; the content of a compiled file comes in through
// Abre.
bool TMapaVectorialFast::Lee_Vectores(const TStringNomFitx&, const TProyeccion&, int, DString&, TMonitorProc*,
                                      const char*) {
  leido = true;
  return true;
}

// ---- compiled files

TCacheCeldas_MPVF* CacheCeldasMPVF = new TCacheCeldas_MPVF;

int Get_version_mapa_vect_fast() { return 26; }

// Turns the format version of a file into the version its cells are decoded with. The tests run
// from newest to oldest, so the first one that holds gives the range: version 24 reaches v >= 23
// and gives 13, version 16 gives 10, and version 12 falls through to 0.
int TMapaVectorialFast::VersionCelda(int v) {
  if (v >= 26) return 15;
  if (v == 25) return 14;
  if (v >= 23) return 13;
  if (v == 22) return 12;
  if (v >= 20) return 11;
  if (v >= 15) return 10;
  if (v >= 13) return 9;
  return 0;
}

// The pointer is set to null because levels destroyed later still look at it; their destructor and
// the cache users here test it before any call.
void TMapaVectorialFast::DeleteGlobals() {
  delete CacheCeldasMPVF;
  CacheCeldasMPVF = nullptr;
}

namespace {

// Layer ids fit in 14 bits, so there are at most 16384 of them, 0 to 16383. Lee_CLAY applies the
// same limit.
const int32_t kMaxCapas = 16384;
const int32_t kMaxNiveles = 100;

// Fixed-width reads that stop at the end of the file; texts with their length checked first.
struct Lector_Vectorial_fast : TLectorAcotado {
  explicit Lector_Vectorial_fast(TFicheroQRB& f) : TLectorAcotado{f} {}
  int64_t Quedan() { return Bytes_Quedan(f); }
  // Takes three doubles from the file and leaves p untouched when a read fails or a coordinate is
  // out of range.
  void Punto(TPuntoCoord& p) {
    double lon = 0, lat = 0, alt = 0;
    (*this)(lon);
    (*this)(lat);
    (*this)(alt);
    if (!ok) return;
    // Written as the negation of the valid range so that a NaN, for which every comparison is
    // false, is refused too.
    if (!(lon >= -360 && lon <= 360 && lat >= -90 && lat <= 90)) {
      ok = false;
      return;
    }
    p.lon = TPuntoCoord::Codifica(lon);
    p.lat = TPuntoCoord::Codifica(lat);
    p.altura = (float)alt;
  }
  // A negative length or one past the end clears ok without moving, and the caller finds it at its
  // next check of ok.
  bool Salta(int64_t n) {
    if (!ok) return false;
    if (n < 0 || n > Quedan()) return ok = false;
    return ok = f.Posicionate64(f.PosActual64() + n);
  }
};

// The text goes out as a 16-bit length, its bytes and a closing zero, so an empty one takes 3
// bytes.
void Pon_Texto_Vectorial_fast(TFicheroQRB& f, const DString& t) {
  const uint16_t n = (uint16_t)t.strlen();
  f << n;
  f.PonTokenBin(t.c_str(), n);
  f << (unsigned char)0;
}

// A file of the program folder.
std::string En_Programa(const char* nombre) {
  std::string d = TStringNomFitx::Ret_Path_Exe().c_str();
  // An empty program path adds no slash, which leaves the name relative instead of pointing at the
  // root folder.
  if (!d.empty() && d.back() != '/') d += '/';
  return d + nombre;
}

DString Con_Codepage(const DString& t, int codepage) {
  DString r = t;
  (void)codepage;  // texts are kept as read; the drawing converts names from the map codepage
  return r;
}

}  // namespace

// ---- the layer block

bool Lee_Bloque_Capas(TFicheroQRB& f, TCapasPolilineas& capas, int32_t& version, DString& error) {
  // Layers are merged into capas by id: a known id is overwritten, a new one is added, and layers
  // absent from the block stay. The order of reads must match the writes in Guarda_Bloque_Capas.
  // On failure the layers read so far remain changed.
  Lector_Vectorial_fast l(f);
  int32_t n = 0;
  l(version);
  l(n);
  // Each layer is counted as at least 50 bytes, so a count the rest of the file cannot hold is
  // refused before the loop: 1000 layers need 50000 bytes left.
  if (!l.ok || (version != 14 && version != 17 && version != 18) || n < 0 || n > kMaxCapas ||
      (int64_t)n * 50 > l.Quedan()) {
    error = "Wrong layer block in the map";
    return false;
  }
  for (int32_t i = 0; i < n; i++) {
    int32_t id = 0;
    DString nombre, icono;
    uint8_t visible = 1, ruta = 0;
    // The fields go to a temporary first, so an entry cut short by the end of the file never
    // leaves a layer half overwritten.
    TCapaPolilineas tmp(nullptr, 0, "");
    l(id);
    l.Texto(nombre);
    l(visible);
    l(tmp.tipo_id);
    l(tmp.color1);
    l(tmp.color2);
    l(tmp.ancho);
    l(tmp.transparencia);
    l(tmp.zoom_prox);
    l(tmp.zoom_dist);
    l(tmp.estilo16);
    l(tmp.estilo8);
    l(tmp.ancho_metros);
    l(tmp.padre);
    l(ruta);
    l(tmp.altura_edificio);
    l.Texto(icono);
    // Older blocks lack these two limits. The temporary's initial values are then copied instead,
    // also over a layer that already existed.
    if (version >= 18) {
      l(tmp.escala_mpix_min);
      l(tmp.escala_mpix_max);
    }
    if (!l.ok || id < 0 || id >= kMaxCapas) {
      error = "Wrong layer block in the map";
      return false;
    }
    TCapaPolilineas* c = capas.Busca(id);
    if (!c) c = &capas.Anyade_Capa(id, nombre.c_str());
    c->nombre = nombre;
    c->visible = c->visible_defecto = visible != 0;
    c->tipo_id = tmp.tipo_id;
    c->color1 = tmp.color1;
    c->color2 = tmp.color2;
    c->ancho = tmp.ancho;
    c->transparencia = tmp.transparencia;
    c->zoom_prox = tmp.zoom_prox;
    c->zoom_dist = tmp.zoom_dist;
    c->estilo16 = tmp.estilo16;
    c->estilo8 = tmp.estilo8;
    c->ancho_metros = tmp.ancho_metros;
    c->padre = tmp.padre;
    c->apta_routing = ruta != 0;
    c->altura_edificio = tmp.altura_edificio;
    c->nombre_icono = icono;
    c->escala_mpix_min = tmp.escala_mpix_min;
    c->escala_mpix_max = tmp.escala_mpix_max;
  }
  return true;
}

// The block carries no length, so the only way past it is to parse it into layers that are thrown
// away.
bool Salta_Bloque_Capas(TFicheroQRB& f, DString& error) {
  TCapasPolilineas nada;
  int32_t version = 0;
  return Lee_Bloque_Capas(f, nada, version, error);
}

// Mirror of Lee_Bloque_Capas, field by field; a change here needs the same change there. The
// version is written as given, and the reader accepts only 14, 17 and 18.
void Guarda_Bloque_Capas(TFicheroQRB& f, TCapasPolilineas& capas, int32_t version) {
  f << (int)version;
  f << (int)capas.Numero();
  for (int i = 0; i < capas.Numero(); i++) {
    TCapaPolilineas& c = capas[i];
    f << (int)c.id;
    Pon_Texto_Vectorial_fast(f, c.nombre);
    f << (unsigned char)(c.visible ? 1 : 0);
    f << (int)c.tipo_id << (int)c.color1 << (int)c.color2 << (int)c.ancho << (int)c.transparencia;
    f << c.zoom_prox << c.zoom_dist;
    f << (int)c.estilo16 << (int)c.estilo8;
    f << c.ancho_metros;
    f << (int)c.padre;
    f << (unsigned char)(c.apta_routing ? 1 : 0);
    f << c.altura_edificio;
    Pon_Texto_Vectorial_fast(f, c.nombre_icono);
    if (version >= 18) f << c.escala_mpix_min << c.escala_mpix_max;
  }
}

// ---- levels of compiled files

TLevelVectorialFast::~TLevelVectorialFast() {
  // Cache entries keep a bare pointer to their level, so they must go before it does. The cache
  // itself may already be gone after DeleteGlobals.
  if (CacheCeldasMPVF) CacheCeldasMPVF->VaciaCapa(this);
}

// Reads the level's header once and derives from it the position of the cell directory and the
// matrix from projected coordinates to grid units. Later calls return at once. The members are
// filled only after all checks pass, so a failed call can be repeated.
bool TLevelVectorialFast::Lee() {
  if (cabecera_leida) return true;
  std::lock_guard<std::recursive_mutex> l(mapa->fichero.cerrojo);
  TFicheroQRB& f = mapa->fichero;
  if (!f.Abierto() || pos_cabecera <= 0 || pos_cabecera >= f.FileSize64() || !f.Posicionate64(pos_cabecera))
    return false;
  Lector_Vectorial_fast r(f);
  int32_t nx = 0, ny = 0;
  double esc = 0;
  r(nx);
  r(ny);
  r(esc);
  // Files before version 20 do not store the coordinate width, and 12 bits applies to them.
  char bits = 12;
  if (mapa->version_formato >= 20) r(bits);
  // The codec packs coordinates in at most 16 bits; the sign only marks a variant.
  if (!r.ok || nx <= 0 || ny <= 0 || bits == 0 || bits > 16 || bits < -16) return false;
  // The directory must lie inside the file: 8 bytes per cell, counted in 64 bits.
  if ((int64_t)nx * (int64_t)ny > r.Quedan() / 8) return false;
  extremos = mapa->extremos_proy;
  celdas_x = nx;
  celdas_y = ny;
  escala = (float)esc;
  bits_coords = (int8_t)bits;
  pos_directorio = f.PosActual64();
  const double w = extremos.right - extremos.left, h = extremos.top - extremos.bottom;
  // Scale and offset turn the extent into 0..nx and 0..ny, with row 0 at the bottom. With left
  // 1000, right 5000 and 4 columns the scale is 0.001 and the offset -1, so x = 3500 gives 2.5,
  // which is column 2.
  matriz[0] = w != 0 ? nx / w : 0;
  matriz[2] = -extremos.left * matriz[0];
  matriz[4] = h != 0 ? ny / h : 0;
  matriz[5] = -extremos.bottom * matriz[4];
  cabecera_leida = listo = true;
  return true;
}

// Needs the matrix that Lee fills. Columna and fila are written only when the point projects and
// falls inside the grid.
bool TLevelVectorialFast::Obten_Celda_Coord(const TPuntoCoord& punto, int& columna, int& fila) {
  vector2D v;
  if (!mapa->proyeccion.Coords_a_Proyeccion(punto, v, mapa->datum)) return false;
  const double gx = matriz[0] * v.x + matriz[1] * v.y + matriz[2];
  const double gy = matriz[3] * v.x + matriz[4] * v.y + matriz[5];
  // The test comes before the casts because truncation would turn -0.5 into column 0. The right
  // and top borders are outside: x at the right edge gives celdas_x, one past the last column.
  if (!(gx >= 0 && gy >= 0 && gx < celdas_x && gy < celdas_y)) return false;
  columna = (int)gx;
  fila = (int)gy;
  return true;
}

// ---- the shared cell cache

TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca(TLevelVectorialFast* nivel, int fila, int columna,
                                             TBlockerCelda& blocker) {
  // A hit is blocked and becomes the most recently used; the caller may use the pointer for as
  // long as its blocker holds the cell. On a miss the blocker is left as it was.
  std::lock_guard<std::mutex> l(cerrojo_lista);
  for (auto& e : lista) {
    if (e->nivel != nivel || e->fila != fila || e->columna != columna) continue;
    // Blocked while the list is locked: an eviction cannot pick it in between.
    blocker.Bloquea(e->celda.get());
    e->uso = siguiente_uso++;
    return e->celda.get();
  }
  return nullptr;
}

// Looks in the cache, then takes the file's lock, looks again and only then loads. Since the lock
// is kept until the cell is in the list, two threads asking for the same cell load it once. A
// failed load is not remembered, so the next request reads the file again.
TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca_o_Crea(TFicheroThreaded& fichero, TLevelVectorialFast* nivel, int fila,
                                                    int columna, TBlockerCelda& blocker) {
  if (TCeldaMapaVectFast* c = Busca(nivel, fila, columna, blocker)) return c;
  if (!nivel || fila < 0 || columna < 0 || fila >= nivel->celdas_y || columna >= nivel->celdas_x) return nullptr;
  std::lock_guard<std::recursive_mutex> lf(fichero.cerrojo);
  // Another thread may have loaded it while this one waited for the file.
  if (TCeldaMapaVectFast* c = Busca(nivel, fila, columna, blocker)) return c;
  // Runs before cerrojo_lista is taken below, because it locks that same mutex, which is not
  // recursive.
  Descarga_Antiguo();
  cargas++;
  // This call passes the column before the row, the reverse of the calls around it.
  std::unique_ptr<TCeldaMapaVectFast> celda(new TCeldaMapaVectFast(nivel, nivel->nivel, columna, fila));
  if (!nivel->mapa->Lee_Celda_Disk(celda.get(), nivel, fila, columna)) return nullptr;
  if (!nivel->mapa->edificios && celda->dib.edificios) nivel->mapa->edificios = 1;
  TCeldaMapaVectFast* r = celda.get();
  std::unique_ptr<TElemCeldaCache_MPVF> e(new TElemCeldaCache_MPVF);
  e->celda = std::move(celda);
  e->nivel = nivel;
  e->fila = fila;
  e->columna = columna;
  // The cell is blocked before it enters the list and under the list's lock, so no eviction can
  // see it with a count of zero.
  std::lock_guard<std::mutex> l(cerrojo_lista);
  blocker.Bloquea(r);
  e->uso = siguiente_uso++;
  lista.push_back(std::move(e));
  return r;
}

// Drops at most one cell, the least recently used of those nobody holds. When all are held nothing
// goes and the list keeps growing until some are released.
void TCacheCeldas_MPVF::Descarga_Antiguo() {
  std::unique_ptr<TElemCeldaCache_MPVF> fuera;  // destroyed after the locks are left
  {
    std::lock_guard<std::mutex> l(cerrojo_lista);
    // The test is made before the new cell is added, so the list can reach kMaxCeldas + 1 before
    // anything is dropped.
    if ((int)lista.size() <= kMaxCeldas) return;
    // Taken after the list's lock, in the same order as Busca; the reverse order could deadlock.
    // The counts are read directly below because Bloqueos() would lock this mutex a second time.
    std::lock_guard<std::mutex> b(Cerrojo_Bloqueo_Celdas());
    int mejor = -1;
    for (int i = 0; i < (int)lista.size(); i++) {
      if (lista[i]->celda->bloqueos != 0) continue;
      // With uso 7, 3 and 5, and the cell of 3 held, the one with 5 goes.
      if (mejor < 0 || lista[i]->uso < lista[mejor]->uso) mejor = i;
    }
    if (mejor < 0) return;
    fuera = std::move(lista[mejor]);
    lista.erase(lista.begin() + mejor);
  }
}

// Removes the level's cells whether they are held or not. Blockers on them must be released
// before, or they would later touch a deleted cell.
void TCacheCeldas_MPVF::VaciaCapa(TLevelVectorialFast* nivel) {
  // Declared before the lock so that it is destroyed after it: the cells are freed with the list
  // already unlocked.
  std::vector<std::unique_ptr<TElemCeldaCache_MPVF>> fuera;
  std::lock_guard<std::mutex> l(cerrojo_lista);
  for (auto it = lista.begin(); it != lista.end();) {
    if ((*it)->nivel == nivel) {
      fuera.push_back(std::move(*it));
      it = lista.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops the layer pointers kept by the level's cached cells and resolves them against the map's
// current layers. It must run after the layers change; the list's lock stops the eviction of a
// cell meanwhile.
void TCacheCeldas_MPVF::ResetPtrCapas(TLevelVectorialFast* nivel) {
  std::lock_guard<std::mutex> l(cerrojo_lista);
  for (auto& e : lista) {
    if (e->nivel != nivel) continue;
    e->celda->dib.ResetPtrCapas();
    e->celda->dib.Calcula_pcapa(nivel->mapa->capas);
  }
}

int64_t TCacheCeldas_MPVF::Memoria_Usada_Cache() {
  std::lock_guard<std::mutex> l(cerrojo_lista);
  int64_t total = 0;
  for (auto& e : lista) total += e->celda->dib.Memory_Used();
  return total;
}

int TCacheCeldas_MPVF::Numero() {
  std::lock_guard<std::mutex> l(cerrojo_lista);
  return (int)lista.size();
}

// ---- the compiled map

bool TMapaVectorialFast::Lee_Cabecera(const TStringNomFitx& f, DString& error, TMonitorProc* monitor,
                                      TPolilineaCoords* borde, bool solo_cabecera) {
  return Abre(f, error, solo_cabecera, borde, monitor);
}

// An imposed scale is returned as it is. Otherwise the file's scale is raised to at least 0.45,
// and the raised value is stored: 0.3 becomes 0.45 for later readers of escala too.
double TMapaVectorialFast::Escala_Mpix() {
  if (escala_impuesta) return escala_mpix;
  if (escala < 0.45) escala = 0.45;
  return escala;
}

// The step of the open shown by the progress window, which reads the text on its own thread.
static void Paso_Monitor(TMonitorProc* monitor, int texto, bool refrescar) {
  if (!monitor) return;
  {
    // The inner block ends this guard before Actu is called, so the refresh does not run with it
    // held.
    TMonitorProcCritSect bloqueo;
    monitor->str_paso = Texto_Idioma("Mapas", texto);
  }
  if (refrescar) monitor->Actu();
}

// The field ids do not all mean what their names say here: CAMPOMAP_rotado answers whether there
// is a road network and CAMPOMAP_dibujo_suave whether the map has buildings. An unknown field or
// an exception leaves its message in v.texto and answers false.
bool TMapaVectorialFast::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  try {
    v.texto = "";
    v.numero = 0;
    switch ((int)campo) {
      case CAMPOMAP_codepage:
        v.numero = codepage;
        break;
      case CAMPOMAP_dibujo_suave:
        v.numero = edificios ? 1 : 0;
        break;
      case CAMPOMAP_prioridad:
      case CAMPOMAP_puntos:
        break;
      case CAMPOMAP_rotado:
        v.numero = HayInfoRed() ? 1 : 0;
        break;
      case CAMPOMAP_level_to_draw:
        v.numero = primer_nivel;
        break;
      case CAMPOMAP_version:
        v.numero = version_formato;
        break;
      default:
        v.texto = "Internal Error";
        return false;
    }
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    v.texto = "Undef. error in TMapaVectorialFast::Retorna_Val_Campo_Global2";
    return false;
  }
}

void TMapaVectorialFast::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOMAP_rotado);
  campos.Anyade(CAMPOMAP_level_to_draw);
}

// Has to agree with Modifica_Campo_Global2, which applies the same developer condition before it
// changes the buildings mark.
bool TMapaVectorialFast::Campo_Global_Editable(TEnumCampo campo) const {
  return campo == CAMPOMAP_level_to_draw || (campo == CAMPOMAP_dibujo_suave && Modo_Desarrollador());
}

bool TMapaVectorialFast::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  if (campo == CAMPOMAP_dibujo_suave && Modo_Desarrollador()) {
    edificios = v.AsInteger() != 0 ? 1 : 0;
    return true;
  }
  if (campo != CAMPOMAP_level_to_draw) return false;
  // The drawing starts at this level: one the map does not have is refused.
  const int32_t n = v.AsInteger();
  // The max lets level 0 through on a map that has no levels yet.
  if (n < 0 || n >= std::max(1, GetNiveles())) {
    error = "Wrong level number";
    return false;
  }
  primer_nivel = n;
  return true;
}

// Asking for the children is what makes the index read its areas. The answer is the size of the
// whole list, including elements it held on entry.
int TMapaVectorialFast::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (HayInfoRed()) lista.Anyade(*redes_mpvf);
  if (indice && indice->numero_areas > 0) {
    indice->Lee_Areas();
    if (indice->area_raiz) lista.Anyade(*indice->area_raiz);
  }
  return lista.Numero();
}

bool TMapaVectorialFast::HayInfoRed() const {
  return redes_mpvf && redes_mpvf->redes[0] && redes_mpvf->redes[0]->EsOk();
}

// Appends to two parallel lists, so callers clear both first: paises gets the first name of each
// country and paises2 the name in the map's language. With "España" first and "Spain" tagged with
// language 1, idioma_mapa 1 gives "España" and "Spain".
bool TMapaVectorialFast::Lee_Lista_Paises(TFicheroQRB& f) {
  Lector_Vectorial_fast l(f);
  int16_t n = 0;
  l(n);
  if (!l.ok || n < 0 || (int64_t)n * 3 > l.Quedan()) return false;
  for (int i = 0; i < n && l.ok; i++) {
    if (version_formato >= 26) {
      uint8_t k = 0;
      l(k);
      DString elegido, primero;
      for (int j = 0; j < k && l.ok; j++) {
        DString t;
        uint8_t idioma = 0;
        l.Texto(t);
        l(idioma);
        t = Con_Codepage(t, codepage);
        // The first name is the fallback whatever its language tag; a later one replaces it only
        // if its language matches and it is not empty.
        if (j == 0) elegido = primero = t;
        else if (idioma == idioma_mapa && t.strlen() > 0) elegido = t;
      }
      if (primero.strlen() > 0) {
        paises.push_back(primero);
        paises2.push_back(elegido);
      }
    } else {
      DString t;
      l.Texto(t);
      t = Con_Codepage(t, codepage);
      if (t.strlen() > 0) {
        paises.push_back(t);
        paises2.push_back(t);
      }
    }
  }
  return l.ok;
}

// Rereads the names from the position Abre noted, since paises2 depends on the language. A file
// without a country list simply ends with both lists empty.
void TMapaVectorialFast::Actualiza_Lista_Paises() {
  // The cell loads of other threads move the same file position under this lock.
  std::lock_guard<std::recursive_mutex> l(fichero.cerrojo);
  paises.clear();
  paises2.clear();
  if (pos_lista_paises < 0 || !fichero.Abierto()) return;
  const int64_t antes = fichero.PosActual64();
  if (fichero.Posicionate64(pos_lista_paises)) Lee_Lista_Paises(fichero);
  // The position is put back so that a read in progress on this same thread, which the recursive
  // lock lets in, continues where it was.
  fichero.Posicionate64(antes);
}

// A null or unknown language falls back to index 0, the first in the file. If the list repeats a
// language, the last match counts.
void TMapaVectorialFast::SetLanguage(const char* idioma) {
  int nuevo = 0;
  for (int i = 0; idioma && i < (int)idiomas.size(); i++)
    if (idiomas[i] == idioma) nuevo = i;
  if (nuevo == idioma_mapa) return;
  idioma_mapa = nuevo;
  Actualiza_Lista_Paises();
}

// The file begins with a number that is not used and a count, followed by pairs of map number and
// position, 8 bytes each. The first pair for num_mapa decides. Abre ignores the answer, so a map
// without a border here still opens.
bool TMapaVectorialFast::Lee_Borde_Fichero(TPolilineaCoords* borde) {
  TStringNomFitx nombre(En_Programa("borders.dat").c_str());
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfBinario)) return false;
  Lector_Vectorial_fast l(f);
  int32_t nada = 0, e = 0;
  l(nada);
  l(e);
  if (!l.ok || e < 0 || (int64_t)e * 8 > l.Quedan()) return false;
  for (int32_t i = 0; i < e && l.ok; i++) {
    int32_t num = 0, pos = 0;
    l(num);
    l(pos);
    if (!l.ok || num != num_mapa) continue;
    if (pos < 0 || pos >= f.FileSize64() || !f.Posicionate64(pos)) return false;
    TPolilineaCoords p(nullptr);
    if (!p.Lee_Fitx(f, 0) || p.Numero_Puntos() < 3) return false;
    if (borde) *borde = p;
    return true;
  }
  return false;
}

// Leaves the icon pack in the user's cache folder and the file just past its tam bytes, so Abre
// can go on with the layers. When it does not write the pack it skips over the bytes instead.
bool TMapaVectorialFast::Extrae_Iconos(uint32_t tam, DString& error) {
  Lector_Vectorial_fast l(fichero);
  if ((int64_t)tam > l.Quedan()) {
    error = "Wrong File Header, the file is corrupted. ";
    return false;
  }
  // Only the base name: the name comes from the file and must not leave the symbols folder.
  std::string nombre = nombre_iconos.c_str();
  const size_t barra = nombre.find_last_of("/\\");
  if (barra != std::string::npos) nombre = nombre.substr(barra + 1);
  if (nombre.find('.') == std::string::npos) nombre += ".zip";
  std::string carpeta;
  Mac_GetPathCache(carpeta);
  bool escribir = !carpeta.empty() && nombre != ".zip" && nombre != "." && nombre != "..";
  std::string destino;
  if (escribir) {
    carpeta += "/Varnoxis/symbols";
    escribir = Linux_CreaCarpetas(carpeta.c_str());
    destino = carpeta + "/" + nombre;
    struct stat st;
    // A pack already there with at least this size is kept, so it is not written again at every
    // open.
    if (escribir && ::stat(destino.c_str(), &st) == 0 && (int64_t)st.st_size >= (int64_t)tam) escribir = false;
  }
  if (escribir) {
    std::string datos;
    if (!fichero.LeeTokenBinCreciendo(datos, tam) || datos.size() != tam) {
      error = "Wrong File Header, the file is corrupted. ";
      return false;
    }
    // Written under a temporary name and renamed when complete, so a full disk or an interrupted
    // write does not leave a partial pack under the final name.
    const std::string tmp = destino + ".$$$";
    if (FILE* o = std::fopen(tmp.c_str(), "wb")) {
      const bool ok = std::fwrite(datos.data(), 1, datos.size(), o) == datos.size();
      if (std::fclose(o) == 0 && ok) std::rename(tmp.c_str(), destino.c_str());
      else std::remove(tmp.c_str());
    }
    ruta_iconos = TStringNomFitx(destino.c_str());
    return true;
  }
  // When no folder or usable name was found, ruta_iconos stays as it is, and Abre falls back to
  // the program's symbols folder if it is empty.
  if (!destino.empty()) ruta_iconos = TStringNomFitx(destino.c_str());
  return l.Salta(tam);
}

// Reads the fields strictly in file order; each version test stands for a field that older files
// lack, so skipping or moving one shifts all that follow. With solo_cabecera it stops after the
// map number and its text and creates no levels. A false answer may leave some members already
// changed.
bool TMapaVectorialFast::Abre(const TStringNomFitx& nombre, DString& error, bool solo_cabecera, TPolilineaCoords* borde,
                              TMonitorProc* monitor) {
  const char* corrupto = "Wrong File Header, the file is corrupted. ";
  if (fichero.Abierto()) fichero.Cierra();
  DString err_abre;
  if (!fichero.Abre(nombre, mfLectura | mfBinario | mfCache, &err_abre)) {
    if (err_abre.strlen() == 0) {
      // The dictionary's text is not trusted as a printf format: only its first %s is filled.
      std::string t = Texto_Idioma("DirizAVE", 50, "The file %s cannot be opened").c_str();
      const size_t k = t.find("%s");
      if (k != std::string::npos) t.replace(k, 2, nombre.c_str());
      error = t.c_str();
    } else {
      error = err_abre;
    }
    return false;
  }
  TElementoGPS::nombre = nombre;  // the statistics report goes beside it
  // Held until the open ends. It is recursive, so the nested locks in Lee are harmless here.
  std::lock_guard<std::recursive_mutex> cerrojo(fichero.cerrojo);
  fichero.BytesLongitudTexto = 2;
  Lector_Vectorial_fast l(fichero);
  int32_t v = 0;
  l(v);
  if (!l.ok) {
    error = corrupto;
    return false;
  }
  char b[256];
  if (v <= 3) {
    std::snprintf(b, sizeof b, "Old version mpvf file (%d)", (int)v);
    error = b;
    return false;
  }
  // Numbers this large are taken as damage, while 27 to 1000 are reported as a file for a newer
  // program.
  if (v >= 1001) {
    error = corrupto;
    return false;
  }
  if (v > Get_version_mapa_vect_fast()) {
    std::snprintf(b, sizeof b, " (%d,%d)", (int)v, Get_version_mapa_vect_fast());
    error += Texto_Idioma("DirizAVE", 49, "This file needs a newer version of the program");
    error += b;
    return false;
  }
  version_formato = v;
  DString nombre_datum;
  l.Texto(nombre_datum);
  if (!l.ok) {
    error = corrupto;
    return false;
  }
  const int d = Datums.Obten_Datum_Str(nombre_datum.c_str());
  if (d < 0) {
    error = Texto_Idioma("DirizAVE", 56, "Unknown datum:");
    error += " ";
    error += nombre_datum;
    return false;
  }
  datum = d;
  if (v >= 24) {
    DString t;
    l.Texto(t);
    // The title lies between the first two bars: "a|Title|b" gives "Title". Without a second bar
    // the rest of the text is taken, and without any bar the title is left alone.
    const char* bar = std::strchr(t.c_str(), '|');
    if (bar) {
      std::string resto = bar + 1;
      const size_t otra = resto.find('|');
      titulo = resto.substr(0, otra).c_str();
    }
  }
  TPuntoCoord sw, ne;
  l.Punto(sw);
  l.Punto(ne);
  DString texto_proy;
  l.Texto(texto_proy);
  if (!l.ok) {
    error = corrupto;
    return false;
  }
  sw.Convierte_Datum(datum, -1);
  ne.Convierte_Datum(datum, -1);
  extremos = TRectCoord(sw, ne);
  DString err_proy;
  if (!proyeccion.Lee_IMP(texto_proy, err_proy)) {
    error = err_proy.strlen() ? err_proy : DString(corrupto);
    return false;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  l(x0);
  l(y0);
  l(x1);
  l(y1);
  // The cells divide this rectangle: it must be a real one, of a size a projection gives.
  const double kMaxExtremo = 1e10;
  // The comparisons are written so that a NaN fails them. A zero width or height would leave the
  // grid matrix of the levels without a scale.
  if (!l.ok || !(x1 > x0) || !(y1 > y0) || !(std::fabs(x0) < kMaxExtremo) || !(std::fabs(x1) < kMaxExtremo) ||
      !(std::fabs(y0) < kMaxExtremo) || !(std::fabs(y1) < kMaxExtremo)) {
    error = corrupto;
    error += " (extent)";
    return false;
  }
  extremos_proy.left = x0;
  extremos_proy.bottom = y0;
  extremos_proy.right = x1;
  extremos_proy.top = y1;
  if (v >= 11) l(escala);
  flags = 1;
  if (v >= 14) l(flags);
  codepage = 0;
  if (v >= 19) {
    l(codepage);
    if (codepage == 0) codepage = 1252;
  }
  for (TRedMapa* r : redes_mpvf->redes)
    if (r) r->codepage_signpost = codepage;
  if (v >= 26) {
    int32_t n = 0;
    l(n);
    if (!l.ok || n < 0 || (int64_t)n * 3 > l.Quedan()) {
      error = corrupto;
      return false;
    }
    idiomas.clear();
    for (int i = 0; i < n && l.ok; i++) {
      DString t;
      l.Texto(t);
      idiomas.push_back(t);
    }
    idioma_mapa = 0;
  }
  paises.clear();
  paises2.clear();
  if (v >= 23) {
    uint8_t hay = 0;
    l(id_internacional);
    l(id_serie);
    l(hay);
    if (id_internacional >= 64) id_internacional = 1;
    if (l.ok && hay) {
      // Kept so that Actualiza_Lista_Paises can reread the names after a change of language.
      pos_lista_paises = fichero.PosActual64();
      if (!Lee_Lista_Paises(fichero)) l.ok = false;
    }
  }
  if (v >= 26) {
    int32_t n = 0;
    l(n);
    if (l.ok && n >= 2) {
      error = "Map border inconsistent";
      return false;
    }
    if (l.ok && n == 1) {
      TPolilineaCoords p(nullptr);
      DString e;
      if (!p.Lee_Fitx(fichero, 0, &e)) l.ok = false;
      else if (borde && p.Numero_Puntos() >= 3) *borde = p;
    }
  }
  if (!l.ok) {
    error = corrupto;
    return false;
  }

  if (solo_cabecera) {
    // The map number lies behind the icons, the layers and the network, so these are stepped over
    // in the same order as the full read below. Older versions have no map number and end here.
    if (v >= 9) {
      if (v >= 19) l.Texto(nombre_iconos);
      if (v >= 20) {
        uint32_t s = 0;
        l(s);
        l.Salta(s);
      }
      if (l.ok && v >= 6 && !Salta_Bloque_Capas(fichero, error)) return false;
      uint8_t red = 0;
      if (v >= 6) l(red);
      if (l.ok && red) {
        // The network block's length counts its own 8 bytes and lies within the file.
        long long lr = 0;
        l(lr);
        if (l.ok && (lr < 8 || lr - 8 > l.Quedan())) {
          error = corrupto;
          return false;
        }
        l.Salta(lr - 8);
      }
      if (v >= 7) l(codificacion);
      l(num_mapa);
      l.Texto(texto_mapa);
      if (!l.ok) {
        error = corrupto;
        return false;
      }
      if (v <= 25 && num_mapa > 0) Lee_Borde_Fichero(borde);
    }
    return true;
  }

  if (v >= 6) {
    Paso_Monitor(monitor, 217, false);
    capas.carpeta = nombre.Obten_Carpeta();
    // Files from version 6 to 18 do not name their icon pack and use this one.
    nombre_iconos = "poi_icons.cbmp";
    if (v >= 19) l.Texto(nombre_iconos);
    if (!l.ok) {
      error = corrupto;
      return false;
    }
    if (v >= 20) {
      uint32_t s = 0;
      l(s);
      if (!l.ok) {
        error = corrupto;
        return false;
      }
      if (s > 0 && !Extrae_Iconos(s, error)) return false;
    }
    // A pack that is not embedded ships with the program.
    if (ruta_iconos.strlen() == 0)
      ruta_iconos = TStringNomFitx(En_Programa((std::string("symbols/") + nombre_iconos.c_str()).c_str()).c_str());
    int32_t vc = 0;
    if (!Lee_Bloque_Capas(fichero, capas, vc, error)) return false;
    uint8_t red = 0;
    l(red);
    if (l.ok && red) {
      // Noted before the length is read because the length counts its own 8 bytes: a block at 5000
      // with length 300 ends at 5300.
      const int64_t pos = fichero.PosActual64();
      long long lr = 0;
      l(lr);
      if (!l.ok || lr < 8 || lr - 8 > l.Quedan()) {
        error = "Wrong road network in the map";
        return false;
      }
      Paso_Monitor(monitor, 218, true);
      auto* det = static_cast<TRedMapaMPVF*>(redes_mpvf->redes[0]);
      det->pos_bloque = pos;
      det->longitud_bloque = lr;
      // The networks are read lazily: their cells come from the file when first asked for.
      DString e;
      if (!redes_mpvf->Lee_Fitx(fichero, true, datum, monitor, e)) {
        error = e.strlen() ? e : DString("Error reading routing info");
        return false;
      }
      // Reading past the block means its content does not match its length. Stopping short is
      // normal, as the cells are left for later, and the jump below goes to the end of the block.
      if (fichero.PosActual64() > pos + lr) {
        error = "Error reading routing info";
        return false;
      }
      l.ok = fichero.Posicionate64(pos + lr);
    }
    redes_mpvf->Set_idInternacional(id_internacional, id_serie);
    if (v <= 22) static_cast<TRedMapaMPVF*>(redes_mpvf->redes[0])->restricciones = false;
  }
  codificacion = 0;
  if (v >= 7) l(codificacion);
  if (v >= 9) {
    l(num_mapa);
    l.Texto(texto_mapa);
    // The map number matters only in a full open: a header-only open of the same file still
    // succeeds.
    if (l.ok && num_mapa != 0 && v >= 21) {
      std::snprintf(b, sizeof b, "Enciphered maps cannot be read (map %d)", (int)num_mapa);
      error = b;
      return false;
    }
  }
  if (!l.ok) {
    error = corrupto;
    return false;
  }
  if (v <= 25 && num_mapa > 0) Lee_Borde_Fichero(borde);
  // An index of the file opened before goes with it.
  indice.reset();
  // Points into the index just destroyed, so it must be cleared with it.
  indice_direcciones = nullptr;
  entradas_direcciones = 0;
  if (v >= 10) {
    uint8_t hay = 0;
    l(hay);
    if (l.ok && hay) {
      const int64_t p = fichero.PosActual64();
      // A position of -1 stands for no POI table, which is also the case for files that do not
      // store the field.
      int32_t lon = 0, pos_pois = -1;
      l(lon);
      if (v >= 24 && hay == 2) l(pos_pois);
      const int64_t minimo = (v >= 24 && hay == 2) ? 8 : 4;
      // The length counts from p, its own field included, so it is at least 4 bytes, or 8 with the
      // POI position. What is left of the file is counted from p too, by adding back the bytes
      // already read.
      if (!l.ok || lon < minimo || (int64_t)lon > Bytes_Quedan(fichero) + (fichero.PosActual64() - p) ||
          (pos_pois != -1 && (pos_pois < 0 || pos_pois >= fichero.FileSize64()))) {
        error = "Error Reading the geocodes index";
        error += " (wrong length)";
        return false;
      }
      Paso_Monitor(monitor, 219, false);
      // The index keeps the file and reads its tables on demand, under the file's lock. It is
      // read whole before it is shared: its own lock is never taken under the file's.
      TRedMapa* detallada = redes_mpvf ? redes_mpvf->redes[0] : nullptr;
      // Built aside and moved into indice only when complete, so each error return leaves the map
      // without an index instead of with half of one.
      std::unique_ptr<TIndiceGeoCodesMPVF> nuevo(
          new TIndiceGeoCodesMPVF(detallada, codepage, fichero.GetNombre().nom_fitx_ext().c_str(), this));
      DString e;
      if (!nuevo->Lee_Fitx(fichero, true, datum, e) || fichero.PosActual64() > p + lon) {
        error = "Error Reading the geocodes index";
        if (e.strlen()) error << " " << e.c_str();
        return false;
      }
      nuevo->posicion = p;
      nuevo->longitud = lon;
      nuevo->pos_pois = (v >= 24 && hay == 2) ? pos_pois : -1;
      nuevo->ev_get_poi_rect = fEvGetPoiRect;
      nuevo->contexto_poi = this;
      nuevo->Mira_POIs();
      indice = std::move(nuevo);
      indice_direcciones = indice.get();
      entradas_direcciones = (int64_t)indice->numero_areas + indice->numero_calles;
      if (!fichero.Posicionate64(p + lon)) l.ok = false;
    }
  }
  if (v >= 15) {
    l(anyo);
    l(mes);
    l(dia);
    l(duracion);
    l.Texto(texto_libre);
  }
  Paso_Monitor(monitor, 220, true);
  int32_t nl = 0;
  l(nl);
  if (!l.ok || nl < 0 || nl > kMaxNiveles || (int64_t)nl * 8 > l.Quedan()) {
    error = corrupto;
    return false;
  }
  niveles.clear();
  for (int i = 0; i < nl; i++) {
    long long pos = 0;
    l(pos);
    // An empty entry marks a level the file does not have; its slot in the table is still
    // consumed.
    if (pos <= 0) continue;
    if (pos >= fichero.FileSize64()) {
      error = corrupto;
      return false;
    }
    // The level keeps its number from the file's table, which differs from its place in niveles
    // after a gap: positions 0, 500 and 900 give levels 1 and 2.
    niveles.emplace_back(new TLevelVectorialFast(this, i));
    niveles.back()->pos_cabecera = pos;
  }
  // A second pass is needed because Lee moves the file position, which would spoil the reading of
  // the position table above.
  for (auto& n : niveles) {
    if (!n->Lee()) {
      error = corrupto;
      return false;
    }
  }
  fichero.SetCache(false);
  // A companion raster that cannot be read leaves the vector map usable.
  raster.reset();
  TStringNomFitx nombre_raster(nombre);
  // The companion has the same name with another extension: region.mpvf looks for region.rmapf in
  // the same folder.
  nombre_raster.Cambia_Ext("rmapf");
  struct stat st;
  if (::stat(nombre_raster.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    raster.reset(new TDibIGformat);
    DString error_raster;
    raster->Lee(nombre_raster.c_str(), error_raster, nullptr, nullptr);
    edificios = 1;
  }
  leido = true;
  return true;
}

// Finds the cell's position in the level's directory and decodes the cell there into celda->dib.
// Any exception counts as a failed read, so a damaged cell is reported and missing instead of
// ending the drawing.
bool TMapaVectorialFast::Lee_Celda_Disk(TCeldaMapaVectFast* celda, TLevelVectorialFast* nivel, int fila, int columna) {
  std::lock_guard<std::recursive_mutex> l(fichero.cerrojo);
  const int F = VersionCelda(version_formato);
  bool ok = false;
  try {
    // The directory holds 8 bytes per cell, row after row: with 10 columns, row 2 and column 3 is
    // entry 23, 184 bytes from its start.
    const int64_t dir = nivel->pos_directorio + 8 * ((int64_t)fila * nivel->celdas_x + columna);
    int64_t pos = 0;
    if (fichero.Abierto() && dir > 0 && dir + 8 <= fichero.FileSize64() && fichero.Posicionate64(dir)) {
      long long p = 0;
      fichero >> p;
      pos = p;
      if (pos > 0 && pos < fichero.FileSize64() && fichero.Posicionate64(pos))
        ok = celda->dib.Lee(fichero, codificacion, nullptr, 0, capas, (short)F, nivel->bits_coords);
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) TDibVect::Registra_Fallo_Lectura(F, codificacion);
  return ok;
}

// The level's header must be read before the cache checks the row and column against the grid
// size, hence the call to Lee.
TCeldaMapaVectFast* TMapaVectorialFast::Celda_Cache(int n, int fila, int columna, TBlockerCelda& blocker) {
  TLevelVectorialFast* nivel = Nivel(n);
  if (!nivel || !CacheCeldasMPVF || !nivel->Lee()) return nullptr;
  return CacheCeldasMPVF->Busca_o_Crea(fichero, nivel, fila, columna, blocker);
}

// Setting the same pointer again releases nothing, since it is still in use.
void TMapaVectorialFast::Pon_Picado(TPolilineaCoords* nuevo) {
  TPolilineaCoords* viejo = picado;
  picado = nuevo;
  if (!viejo || viejo == nuevo) return;
  // Without a callback the old object is not deleted but kept in picados_retirados, so code still
  // holding the pointer can go on using it.
  if (libera_referencias) libera_referencias(viejo);
  else picados_retirados.emplace_back(viejo);
}

bool TMapaVectorialFast::Incre_Extremos(TRectCoord& r) {
  if (!extremos.lleno) return false;
  r.Incrementa(extremos.extremo_sw, 0, false);
  r.Incrementa(extremos.extremo_ne, 0, false);
  return true;
}

// The scale of the last level, cut to an integer, so 12.7 gives 12; -1 means there is none to
// report. With more than three levels, a last one of 900 or more also gives -1.
int TMapaVectorialFast::GetFarZoomLevel() const {
  if (niveles.empty()) return -1;
  double e = niveles.back()->escala;
  if (e >= 900 && niveles.size() > 3) e = -1;
  return (int)e;
}

bool TMapaVectorialFast::Lee_CLAY(const TStringNomFitx& f, DString& error) {
  if (!capas.LeeX(f, error, nullptr)) return false;
  for (int i = 0; i < capas.Numero(); i++) {
    if (capas[i].id < 0 || capas[i].id > 16383) {
      error = "Wrong CLAY file: some layer ids are bigger than 14 bits";
      return false;
    }
  }
  // Cells already cached had their layers resolved before this load, so they are resolved again.
  ResetPtrCapas();
  return true;
}

void TMapaVectorialFast::ResetPtrCapas() {
  if (!CacheCeldasMPVF) return;
  for (auto& n : niveles) CacheCeldasMPVF->ResetPtrCapas(n.get());
}

// The id packs four numbers: the low 8 bits are the level and the next 24 the polyline, and in the
// upper half come 16 bits of row and 16 of column. For example 0x0002000500000301 is level 1,
// polyline 3, row 2, column 5.
void TMapaVectorialFast::Hint_Elemento(DString& hint, long long id, TPuntoCoord*, long long) {
  hint = "";
  const uint32_t poli = (uint32_t)((unsigned long long)id & 0xffffffffu);
  const uint32_t celda = (uint32_t)((unsigned long long)id >> 32);
  TLevelVectorialFast* nivel = Nivel((int)(poli & 0xff));
  if (!nivel || !CacheCeldasMPVF) return;
  const int k = (int)(poli >> 8);
  TBlockerCelda b;
  // Only looks in the cache and never loads, so a cell not there gives an empty hint. The blocker
  // keeps the cell, and the texts read from it below, alive until the return.
  TCeldaMapaVectFast* c = CacheCeldasMPVF->Busca(nivel, (int)(celda >> 16), (int)(celda & 0xffff), b);
  if (!c || k < 0 || k >= c->dib.NumPolilineas()) return;
  if (const char* n = c->dib.NombrePolilinea(k)) hint = n;
  if (hint.strlen() > 0) {
    for (const char* t : {c->dib.TelefonoPolilinea(k), c->dib.DescripcionPolilinea(k), c->dib.UrlPolilinea(k)}) {
      if (!t) continue;
      DString s(t);
      s.Saca_Espacios_AntesDespues();
      if (s.strlen() == 0) continue;
      hint += "\r\n";
      hint += s;
    }
  }
  // The developer also sees the layer and the speed class of a named polyline.
  const bool desarrollo = Modo_Desarrollador();
  // An unnamed polyline goes on for everyone, and its layer's name becomes the hint.
  if (hint.strlen() > 0 && !desarrollo) return;
  const TPolilineaFast& p = c->dib.Poli(k);
  if (TCapaPolilineas* capa = capas.Busca(p.GetIdCapa())) {
    if (hint.strlen() > 0) hint += "\r\n";
    hint += capa->nombre;
  }
  if (desarrollo && p.GetSpeed() != 0) {
    hint += "  ";
    // Speed is stored in steps of 5 km/h, so class 10 shows 50.
    hint << 5 * p.GetSpeed();
    hint += "Km/h";
  }
}

// Answers false in every case, but first gives its layer tree to a fast map that has no layers
// yet. The check against this keeps it from copying its layers onto themselves.
bool TMapaVectorialFast::CreaTrozo(TMapaVectorialBase& otro, const TRectCoord&, bool, DString& error,
                                   TMonitorProc*) {
  if (otro.EsFast() && &otro != this) {
    TCapasPolilineas* destino = otro.GetCapas();
    if (destino && destino->Numero() == 0) Copia_Capas_Arbol(capas, *destino);
  }
  error = "Cannot create a map section of mpvf";
  return false;
}
