/*
 * Keeps the set of loaded maps in two lists: VecCharts owns the maps and settles which one is
 * primary, and VecOrden holds unowned references, front map first, including reliefs loaded on
 * their own. Opening and closing methods change both lists under the write lock, taking references
 * out before a map is deleted, and then have Actu_Relieves rebuild the relief entries. Painting
 * flattens VecOrden into a draw list and runs through it from back to front. The rest answers
 * queries, fields, menus and progress reports from the same lists, mostly under the read lock.
 */
#include "MotorVarno/mapas/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {
// The lock of the set while it is read or changed.
struct Lectura : TThreadBlockElem {
  explicit Lectura(const TCjtoCharts& c) : TThreadBlockElem(c, false, "TCjtoCharts") {}
};
// Methods holding this lock call others that lock the set again, as Anyade_Chart does with
// Primario and Verifica_Primario, so one thread must be able to nest both kinds of lock on the
// same set.
struct Escritura : TThreadBlockElem {
  explicit Escritura(const TCjtoCharts& c) : TThreadBlockElem(c, true, "TCjtoCharts") {}
};

bool Es_Relieve(const TMapa& m) { return m.Tipo() == TIPO_OBJ_RELIEVE; }

// Slow maps written to the log in developer mode, at most this many times a run.
std::atomic<int> repintados_lentos{0};
}  // namespace

TCjtoCharts::TCjtoCharts(TElementoGPS* padre) : TElementoGPS(TIPO, padre), ChartUnion(this) {
  nombre = "Charts";
  Redes = new TRedMapaRedes(Nuevo_Mapas_Redes(*this));
}

// The two threads go first, while the maps and the networks still exist. VecOrden is emptied
// without deleting before VecCharts deletes its maps, so no reference in the order outlives its
// map.
TCjtoCharts::~TCjtoCharts() {
  delete ThreadRouting;
  ThreadRouting = nullptr;
  delete ThreadDetallado;
  ThreadDetallado = nullptr;
  delete MapaMundial;
  MapaMundial = nullptr;
  delete Redes;
  Redes = nullptr;
  VecOrden.Vacia(false);
  VecCharts.Vacia(true);
}

// ---- membership

bool TCjtoCharts::Es_Cargado(const TMapa* m) const { return Indice_Carga(m) >= 0; }

// Compares addresses and never reads through the pointer, so null or a pointer to a map already
// closed just gives -1. It takes no lock: callers that change the lists already hold the write
// lock.
int TCjtoCharts::Indice_Carga(const TMapa* m) const {
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && &VecCharts[i] == m) return i;
  return -1;
}

// Deletes the map, so the caller's reference is dead afterwards. The order entry and MapaDrawing
// are cleared before that, because Elimina destroys the object. The loop runs backwards since
// taking an entry out shifts those behind it. Unsaved changes are not asked about here;
// Cierra_Chart does that.
void TCjtoCharts::Borra_Mapa(TMapa& m) {
  for (int i = VecOrden.Numero() - 1; i >= 0; i--)
    if (VecOrden.Existe(i) && &VecOrden[i] == &m) VecOrden.Eliminado_Objeto(i);
  if (MapaDrawing == &m) MapaDrawing = nullptr;
  int i = Indice_Carga(&m);
  if (i >= 0) VecCharts.Elimina(i);
}

int TCjtoCharts::Numero() const {
  Lectura l(*this);
  return VecCharts.Numero();
}

TElementoGPS* TCjtoCharts::ElemN(int n) {
  Lectura l(*this);
  return VecCharts.Existe(n) ? &VecCharts[n] : nullptr;
}

bool TCjtoCharts::Busca_Elemento_GPS(const TElementoGPS& e) const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && (&VecCharts[i] == &e || VecCharts[i].Busca_Elemento_GPS(e))) return true;
  return false;
}

// ---- adding and closing

bool TCjtoCharts::Anyade_Chart(TMapa& mapa, DString& error, TMonitorProc* monitor, const char* texto) {
  Escritura w(*this);
  // A map already loaded keeps its place: nothing is closed to make room for it.
  if (Es_Cargado(&mapa)) {
    // Calling again for a loaded map still matters, because whether it can be primary may have
    // changed since it was added.
    Verifica_Primario();
    return true;
  }
  // From here to the insertion a false return leaves the map out of both lists, so the set has not
  // taken ownership of it. Other maps may already have been closed to make room.
  if (!Elimina_Mapas_Extra_Excepto(mapa.GetTipoMapa(), &mapa, &error)) return false;
  // Data is read just when a file is named and nothing is in memory yet, so a map that arrives
  // with its picture or vector data already loaded is not read twice.
  const bool falta_vector = mapa.VectorMap.strlen() > 0 && !mapa.MapaVectorial;
  const bool falta_dib = !mapa.Es_Vectorial() && mapa.Bitmap.strlen() > 0 && !mapa.Dib;
  if ((falta_vector || falta_dib) && !mapa.Crea__TDib(error, true, monitor, texto)) return false;
  if (mapa.Dib) {
    mapa.BitmapWidth = mapa.Dib->Width();
    // The height of a bitmap can be negative, the sign giving the row order, while BitmapHeight
    // has to be a plain size.
    mapa.BitmapHeight = std::abs(mapa.Dib->Height());
  }
  // The placeholder gives way to the first real map, and so does an empty primary map. Maps
  // with content stay: dropping them would lose their unsaved changes.
  if (VecCharts.Numero() > 0) {
    // The primary map is judged once before the loop, since deleting maps changes which one
    // Primario returns. The loop goes backwards so that Borra_Mapa does not shift entries still to
    // be visited.
    TMapa* p = Primario();
    const bool primario_vacio = p && p->Es_Vacio();
    for (int i = VecCharts.Numero() - 1; i >= 0; i--) {
      if (!VecCharts.Existe(i)) continue;
      TMapa& m = VecCharts[i];
      if (m.MapaVacio || (primario_vacio && m.Es_Vacio())) Borra_Mapa(m);
    }
  }
  mapa.Set_Padre(this);
  VecCharts.Anyade(mapa);
  Verifica_Primario();
  // Most detailed first; an equal one goes behind those already there.
  const float s = (float)mapa.Escala_pixM(nullptr);
  // Looks for the first entry with fewer pixels per metre. With 2, 1 and 0.5 in the order and a
  // new map of 1, the test fails for 2 and 1 and holds for 0.5, so pos is 2, behind its equal.
  // When no entry is less detailed pos stays -1 and the map goes to the end.
  int pos = -1;
  for (int i = 0; i < VecOrden.Numero() && pos < 0; i++)
    if (VecOrden.Existe(i) && (float)VecOrden[i].Escala_pixM(nullptr) < s) pos = i;
  VecOrden.Anyade(mapa, pos);
  Actu_Relieves();
  Reglas.Update(VecOrden, &mapa);
  return true;
}

int TCjtoCharts::Busca_Chart_Tipo(int bits) const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && (VecCharts[i].GetTipoMapa() & bits)) return i;
  return -1;
}

bool TCjtoCharts::Elimina_Mapas_Extra(int, int tipo) {
  Escritura w(*this);
  return Elimina_Mapas_Extra_Excepto(tipo, nullptr, nullptr);
}

// Makes room for one more map by closing maps until the count is below the limit. With a limit of
// 4 and 4 loaded, one is closed; if the limit was lowered from 6 to 4 with 6 loaded, three are. A
// limit of 0 or less means no limit. CargaMapa raises CargandoChart to skip all of this.
bool TCjtoCharts::Elimina_Mapas_Extra_Excepto(int tipo, const TMapa* nuevo, DString* error) {
  if (CargandoChart) return true;
  // Only the main thread may ask the user; elsewhere maps with unsaved changes stay.
  const bool principal = TThreadQRB::InMainThreadNow();
  for (;;) {
    // Read again on each turn, as is the count. A turn either closes one map or returns, so the
    // loop ends.
    const int maximo = Config.mapa.MapsMaxNumber.Get();
    if (maximo <= 0 || VecCharts.Numero() < maximo) return true;
    TMapa* mismo_tipo = nullptr;
    TMapa* cualquiera = nullptr;
    for (int i = 0; i < VecCharts.Numero() && !mismo_tipo; i++) {
      if (!VecCharts.Existe(i) || &VecCharts[i] == nuevo) continue;
      TMapa& m = VecCharts[i];
      if (!principal && m.Modificado()) continue;
      // A map sharing a type bit with the new one is preferred; failing that, the first closable
      // map in the list is taken. The search starts at index 0, so unless PrimaryMapMode is 2 the
      // primary map, at the other end, comes last.
      if (m.GetTipoMapa() & tipo) mismo_tipo = &m;
      if (!cualquiera) cualquiera = &m;
    }
    TMapa* cerrar = mismo_tipo ? mismo_tipo : cualquiera;
    if (!cerrar) {
      if (error) *error = "No map can be closed to open another: the loaded maps have unsaved changes.";
      return false;
    }
    if (!Cierra_Chart(*cerrar, true)) {
      // An empty text tells a map that was not closed after all apart from the case above, where
      // there was nothing to close.
      if (error) *error = "";
      return false;
    }
  }
}

// Returns false with the map still loaded when it is not in the set, when its changes cannot be
// asked about on this thread, or when the saving service returns false. After true the map has
// been deleted. With preguntar false, unsaved changes are dropped.
bool TCjtoCharts::Cierra_Chart(TMapa& mapa, bool preguntar) {
  Escritura w(*this);
  if (!Es_Cargado(&mapa)) return false;
  if (preguntar && mapa.Modificado()) {
    // A question cannot be shown away from the main thread: the map stays.
    if (!TThreadQRB::InMainThreadNow()) return false;
    if (!Servicio_Guarda_Elemento_Preguntando(mapa, true)) return false;
  }
  Borra_Mapa(mapa);
  Actu_Relieves();
  Reglas.Update(VecOrden, nullptr);
  return true;
}

// Empties the set down to one placeholder without asking about changes. The map at index 0 is
// reused instead of creating a new one, so a set that was already empty stays empty. VecOrden is
// cleared first because the maps it refers to are about to be deleted.
void TCjtoCharts::Cierra_Todos_Nuevo() {
  Escritura w(*this);
  VecOrden.Vacia(false);
  while (VecCharts.Numero() > 1) VecCharts.Elimina(VecCharts.Numero() - 1);
  MapaDrawing = nullptr;
  if (VecCharts.Numero() == 1 && VecCharts.Existe(0)) {
    TMapa& m = VecCharts[0];
    VecOrden.Anyade(m);
    m.Nuevo();
    m.nombre = chart_formatos::Texto("Mapas", 143, "Untitled map").c_str();
    // This mark makes Anyade_Chart drop the map when a real one is added, and keeps it out of the
    // data tree and the drawing.
    m.MapaVacio = 1;
  }
  Actu_Relieves();
}

// A map matches by the extension of its own name or of its picture. The last map in the set is
// emptied, not deleted, and is not counted: with three maps that all match, two are deleted, the
// third becomes empty and the result is 2.
int TCjtoCharts::Cierra_Todos_Ext(const char* ext) {
  Escritura w(*this);
  int cerrados = 0;
  TMapa* ultimo = nullptr;  // a matching map kept because it was the only one left
  for (int i = VecCharts.Numero() - 1; i >= 0; i--) {
    if (!VecCharts.Existe(i)) continue;
    TMapa& m = VecCharts[i];
    if (!m.nombre.es_extension(ext) && !m.Bitmap.es_extension(ext)) continue;
    if (VecCharts.Numero() < 2) {
      ultimo = &m;
      continue;
    }
    Borra_Mapa(m);
    cerrados++;
  }
  // That one becomes an empty map; a map of another kind that remains is left alone.
  if (ultimo && Es_Cargado(ultimo)) ultimo->Nuevo();
  Actu_Relieves();
  return cerrados;
}

// Closes the maps whose type has bit 0x001, and Cierra_Todos_NoRutables those without it. Neither
// asks about unsaved changes, and both can leave the set with no map at all.
void TCjtoCharts::Cierra_Todos_Rutables() {
  Escritura w(*this);
  for (int i = VecCharts.Numero() - 1; i >= 0; i--)
    if (VecCharts.Existe(i) && (VecCharts[i].GetTipoMapa() & 0x001)) Borra_Mapa(VecCharts[i]);
  Actu_Relieves();
}

void TCjtoCharts::Cierra_Todos_NoRutables() {
  Escritura w(*this);
  for (int i = VecCharts.Numero() - 1; i >= 0; i--)
    if (VecCharts.Existe(i) && !(VecCharts[i].GetTipoMapa() & 0x001)) Borra_Mapa(VecCharts[i]);
  Actu_Relieves();
}

void TCjtoCharts::Vacia() {
  Escritura w(*this);
  VecOrden.Vacia(false);
  VecCharts.Vacia(true);
  MapaDrawing = nullptr;
  Actu_Relieves();
}

// Has to run after a change of the loaded maps. It drops the order entries that are not in
// VecCharts and then appends the reliefs loaded on their own, so A, R, B becomes A, B, R: those
// reliefs return to the back even if the user had moved them forward.
void TCjtoCharts::Actu_Relieves() {
  Escritura w(*this);
  if (ChartUnion.Dib) CloseChartUnion();
  if (!Relieves) return;
  for (int i = VecOrden.Numero() - 1; i >= 0; i--)
    if (!VecOrden.Existe(i) || !Es_Cargado(&VecOrden[i])) VecOrden.Eliminado_Objeto(i);
  // Reliefs that belong to a map's submaps are handed over as references, rebuilt from nothing
  // each time so that none from a closed map remains. Actu_Lista_Refs comes after all of them have
  // been added.
  Relieves->Vacia_Refs();
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i) || !VecOrden[i].SubMapas) continue;
    VectorP<TMapa>& subs = VecOrden[i].SubMapas->mapas;
    for (int j = 0; j < subs.Numero(); j++)
      if (subs.Existe(j) && Es_Relieve(subs[j])) Relieves->Anyade_Ref(subs[j]);
  }
  Relieves->Actu_Lista_Refs();
  for (int i = 0; i < Relieves->Numero_Propios(); i++)
    if (TMapa* r = Relieves->Relieve_Propio(i)) VecOrden.Anyade(*r);
}

// Takes a map or relief out of the set without deleting it: Eliminado_Objeto drops the entry where
// Elimina would destroy the object, so the caller becomes responsible for it. The type check comes
// first because the cast to TMapa below relies on it.
bool TCjtoCharts::Saca_Hijo(TElementoGPS& hijo) {
  if (hijo.Tipo() != TIPO_OBJ_MAPA && hijo.Tipo() != TIPO_OBJ_RELIEVE) return false;
  Escritura w(*this);
  bool sacado = Relieves && Relieves->Saca_Hijo(hijo);
  for (int i = VecOrden.Numero() - 1; i >= 0; i--)
    if (VecOrden.Existe(i) && &VecOrden[i] == &hijo) VecOrden.Eliminado_Objeto(i);
  if (MapaDrawing == &hijo) MapaDrawing = nullptr;
  int i = Indice_Carga(static_cast<TMapa*>(&hijo));
  if (i >= 0) {
    VecCharts.Eliminado_Objeto(i);
    return true;
  }
  return sacado;
}

// Opens a file through the registered callback, or gives null if none is set. While CargandoChart
// is up the limit on loaded maps is not applied, so opening one map this way closes no other.
TMapa* TCjtoCharts::CargaMapa(const TStringNomFitx& nom) {
  if (!FuncAbrirChart) return nullptr;
  CargandoChart = true;
  TMapa* m = FuncAbrirChart(DatosAbrirChart, nom);
  CargandoChart = false;
  return m;
}

void TCjtoCharts::CargaTodosMapas() {
  // The setting is switched off and saved before any map is opened, so a run that ends halfway
  // through the loading does not start it again next time.
  Config.mapa.LoadAllMaps = false;
  Config.Flush();
  Cierra_Todos_Nuevo();
  if (!IndiceMapas) return;
  const int maximo = Config.mapa.MapsMaxNumber.Get();
  int abiertos = 0;
  for (int i = 0; i < IndiceMapas->Numero_Mapas(); i++) {
    TStringNomFitx f;
    if (!IndiceMapas->Fichero_Mapa(i, f) || Busca_Mapa(f)) continue;
    if (CargaMapa(f)) abiertos++;
    // The limit is kept by this count because CargaMapa switches off the usual one. Files that are
    // already loaded or fail to open do not add to it.
    if (abiertos >= maximo) break;
  }
}

// Replaces the world picture used in 3D. The old one is deleted first, so a failed read leaves
// MapaMundial null. The map belongs to neither list and therefore never takes part in the order or
// the choice of primary.
void TCjtoCharts::Carga_Mapa_Mundial() {
  if (!Config.vista3d.Space_3D_Enabled.Get()) return;
  delete MapaMundial;
  MapaMundial = nullptr;
  TStringNomFitx fichero(Config.vista3d.Globe_3D_Map.Get().c_str());
  if (fichero.strlen() == 0) {
    fichero = "world.jpg";
    fichero.Set_Path_ExeF();
    fichero.cd("symbols", true);
    fichero.cd("internal", true);
  }
  TMapa* m = new TMapa(nullptr);
  m->Dib = new TDibIGformat;
  DString error;
  TProyeccion latlon;
  latlon.Set_Proyeccion(PROY_LATLON);
  TRectCoord mundo;
  TPuntoCoord sw, ne;
  // Longitude comes first. The two corners stretch the rectangle over the whole globe, and
  // Set_Vacia then fits the picture to it in plain latitude and longitude.
  sw = TPuntoGrados(-180, -90);
  ne = TPuntoGrados(180, 90);
  mundo.Incrementa(sw, 0, false);
  mundo.Incrementa(ne, 0, false);
  if (!m->Dib->Lee(fichero.c_str(), error, nullptr, nullptr) ||
      !m->Set_Vacia(mundo, m->Dib->Width(), std::abs(m->Dib->Height()), &latlon)) {
    delete m;
    return;
  }
  m->Mapa_Mundial = 1;
  MapaMundial = m;
}

TMapa* TCjtoCharts::Crea_Veltaroa() {
  Escritura w(*this);
  TMapa* m = new TMapa(this);
  m->nombre = "New Veltaro.imp";
  m->SubMapas = new TVecSubMapas;
  VecCharts.Anyade(*m);
  VecOrden.Anyade(*m);
  return m;
}

// ---- display order

void TCjtoCharts::Pon_Delante(const TMapa& mapa) {
  Escritura w(*this);
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && &VecOrden[i] == &mapa) {
      TMapa& m = VecOrden[i];
      // Eliminado_Objeto takes out the entry and leaves the map alive, so the reference taken
      // above is still good for inserting it again. The loop must stop here, as the indices have
      // changed.
      VecOrden.Eliminado_Objeto(i);
      VecOrden.Anyade(m, 0);
      return;
    }
}

void TCjtoCharts::Pon_Detras(const TMapa& mapa) {
  Escritura w(*this);
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && &VecOrden[i] == &mapa) {
      TMapa& m = VecOrden[i];
      VecOrden.Eliminado_Objeto(i);
      VecOrden.Anyade(m);
      return;
    }
}

// Zero steps is a question: it tells whether there is another entry to change places with.
// Otherwise positive steps move towards the back. With four entries, the one at 1 moved by 2 goes
// to 3, which after its removal is the end of the remaining three; a target outside the list
// changes nothing.
bool TCjtoCharts::Desplaza_Orden_hijo(TElementoGPS* hijo, int pasos) {
  Escritura w(*this);
  if (pasos == 0) return VecOrden.Numero() > 1;
  int i = -1;
  for (int k = 0; k < VecOrden.Numero() && i < 0; k++)
    if (VecOrden.Existe(k) && &VecOrden[k] == hijo) i = k;
  if (i < 0) return false;
  const int destino = i + pasos;
  if (destino < 0 || destino >= VecOrden.Numero()) return false;
  TMapa& m = VecOrden[i];
  VecOrden.Eliminado_Objeto(i);
  VecOrden.Anyade(m, destino);
  return true;
}

// Sends the front map to the back, so A, B, C becomes B, C, A, and as many calls as there are
// entries bring the first order back.
bool TCjtoCharts::Alternar_Mapas() {
  Escritura w(*this);
  if (VecOrden.Numero() < 2 || !VecOrden.Existe(0)) return false;
  TMapa& m = VecOrden[0];
  VecOrden.Eliminado_Objeto(0);
  VecOrden.Anyade(m);
  return true;
}

TMapa* TCjtoCharts::MapaDelantero() {
  Lectura l(*this);
  if (VecCharts.Numero() == 0 || !VecOrden.Existe(0)) return nullptr;
  return &VecOrden[0];
}

// ---- primary map

TMapa* TCjtoCharts::Primario() {
  // The lock ends with this method, so callers here take their own before using the pointer, to
  // keep the map from being closed meanwhile.
  Lectura l(*this);
  const int n = VecCharts.Numero();
  if (n == 0) return nullptr;
  // The placeholder alone with reliefs: the relief at the back shows the way.
  if (n == 1 && VecCharts.Existe(0) && VecCharts[0].MapaVacio && VecOrden.Numero() > 1 &&
      VecOrden.Existe(VecOrden.Numero() - 1))
    return &VecOrden[VecOrden.Numero() - 1];
  const int i = Config.mapa.PrimaryMapMode.Get() == 2 ? 0 : n - 1;
  return VecCharts.Existe(i) ? &VecCharts[i] : nullptr;
}

// Being primary is a matter of position, so the map is moved to the end of VecCharts that Primario
// reads. Null or a map that is not loaded is ignored. The Primario flags of the maps are not
// touched; Actu_Primario sets them.
void TCjtoCharts::Set_Primario(TMapa* mapa) {
  Escritura w(*this);
  int i = Indice_Carga(mapa);
  if (i < 0) return;
  VecCharts.Eliminado_Objeto(i);
  if (Config.mapa.PrimaryMapMode.Get() == 2)
    VecCharts.Anyade(*mapa, 0);
  else
    VecCharts.Anyade(*mapa);
}

// Makes sure the primary position holds a map that can be primary, if there is one. Nothing moves
// when that is already so or when no map qualifies; otherwise the qualifying maps are gathered at
// the primary end and the others are left at the far one.
void TCjtoCharts::Verifica_Primario() {
  Escritura w(*this);
  const int n = VecCharts.Numero();
  if (n == 0) return;
  auto puede = [this](int i) { return VecCharts.Existe(i) && VecCharts[i].PuedeSerPrimario(); };
  if (Config.mapa.PrimaryMapMode.Get() == 2) {
    int primero = -1;
    for (int i = 0; i < n && primero < 0; i++)
      if (puede(i)) primero = i;
    if (primero <= 0) return;
    // Moving entry i to the front shifts just the entries before it, so the indices still to be
    // visited stay valid. With X unable and A, B able, X, A, B becomes A, X, B and then B, A, X.
    for (int i = 0; i < n; i++) {
      if (!puede(i)) continue;
      TMapa& m = VecCharts[i];
      VecCharts.Eliminado_Objeto(i);
      VecCharts.Anyade(m, 0);
    }
  } else {
    if (puede(n - 1)) return;
    // The same in mirror image: going down from the end, a move to the back leaves the lower
    // indices as they were.
    for (int i = n - 1; i >= 0; i--) {
      if (!puede(i)) continue;
      TMapa& m = VecCharts[i];
      VecCharts.Eliminado_Objeto(i);
      VecCharts.Anyade(m);
    }
  }
}

void TCjtoCharts::Actu_Primario() {
  Lectura l(*this);
  TMapa* p = Primario();
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i)) VecCharts[i].Primario = &VecCharts[i] == p;
}

void TCjtoCharts::Nom_Primario(DString& nom) {
  Lectura l(*this);
  nom = "";
  if (TMapa* p = Primario()) p->Nom__Elemento(nom);
}

double TCjtoCharts::Escala_Dib() {
  Lectura l(*this);
  TMapa* p = Primario();
  return p ? p->Escala_Dib_pixM(0) : 1;
}

// The largest scale among the loaded maps. The -1 start marks that none has given a value, and
// then 1 is returned, as Escala_Dib does with no primary, so callers do not get a negative scale.
double TCjtoCharts::Escala_Dib_Mejor(int nivel) {
  Lectura l(*this);
  double mejor = -1;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i)) mejor = std::max(mejor, VecCharts[i].Escala_Dib_pixM(nivel));
  return mejor < 0 ? 1 : mejor;
}

// ---- queries

bool TCjtoCharts::EsVacio() const {
  // An empty set and a single empty map both count as empty; two maps do not, whatever they
  // contain.
  Lectura l(*this);
  if (VecCharts.Numero() == 0) return true;
  if (VecCharts.Numero() > 1) return false;
  return VecCharts.Existe(0) && VecCharts[0].Es_Vacio();
}

TMapa* TCjtoCharts::Busca_Mapa(const TStringNomFitx& fichero) const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].nombre.Strcmpi(fichero.c_str()) == 0)
      return const_cast<TMapa*>(&VecCharts[i]);
  return nullptr;
}

int TCjtoCharts::NumeroVectoriales() const {
  Lectura l(*this);
  int n = 0;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].Es_Vectorial()) n++;
  return n;
}

bool TCjtoCharts::HayRasters() const {
  Lectura l(*this);
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && VecOrden[i].Es_Raster()) return true;
  return false;
}

// Looks through VecCharts, where HayRasters looks through VecOrden, so reliefs loaded on their own
// do not count here.
bool TCjtoCharts::HayRastersNoDems() const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].Es_Raster()) return true;
  return false;
}

bool TCjtoCharts::HayVectorialesPintables3D() const { return NumeroVectoriales() > 0; }

TMapa* TCjtoCharts::GetVectorialEditable() const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].VectorialEditable()) return const_cast<TMapa*>(&VecCharts[i]);
  return nullptr;
}

int TCjtoCharts::NumeroVectorialesEditables() const {
  Lectura l(*this);
  int n = 0;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].VectorialEditable()) n++;
  return n;
}

void TCjtoCharts::GetChartsRemote(VectorP<TMapa>& lista) const {
  Lectura l(*this);
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && VecOrden[i].ModoChartRemoto() == 2) lista.Anyade(const_cast<TMapa&>(VecOrden[i]));
}

bool TCjtoCharts::Incre_Extremos(TRectCoord& r) {
  Lectura l(*this);
  bool algo = false;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].IsVisible() && VecCharts[i].Incre_Extremos(r)) algo = true;
  return algo;
}

// In bytes, for the maps in VecCharts plus the networks. Reliefs loaded on their own and the world
// map are not added.
int64_t TCjtoCharts::Memoria_Total_Usada() {
  Lectura l(*this);
  int64_t total = 0;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i)) total += VecCharts[i].Memoria_Total_Usada(false);
  return total + (Redes ? Redes->MemoriaUsada() : 0);
}

void TCjtoCharts::Cambia_Datums_Todo(int desde, int hasta) {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i)) VecCharts[i].Cambia_Datums_Todo(desde, hasta);
}

void TCjtoCharts::Anula_MultiMapas() { Config.mapa.MapsMaxNumber = 1; }

void TCjtoCharts::Propiedades_Charts(DString& texto) {
  // Declared outside the try so that the handler can report them: paso holds the last step
  // completed, so 2 in the message means that the memory count was what failed.
  int paso = 0;
  double megas = 0;
  try {
    Lectura l(*this);
    paso = 1;
    const int n = VecCharts.Numero();
    paso = 2;
    megas = (double)Memoria_Total_Usada() / 1000000.0;
    paso = 3;
    DString proyeccion("");
    if (TMapa* p = Primario()) proyeccion = p->Proyeccion.Descripcion();
    paso = 4;
    // The wording comes from the language file: its conversions must be an int, a real and a text.
    texto = "";
    texto.Dsprintf_Verificado("ifs", "Maps: %d, memory: %.1f MB, projection: %s",
                              chart_formatos::Texto("Mapas", 77, "Maps: %d, memory: %.1f MB, projection: %s").c_str(),
                              n, megas, proyeccion.c_str());
  } catch (...) {
    texto = "Undef. Exception in TCjtoCharts::Propiedades_Charts ";
    texto << paso << " by= " << megas;
  }
}

void TCjtoCharts::Visible_Modificado() {
  Escritura w(*this);
  Reglas.Update(VecOrden, nullptr);
}

// ---- data tree, fields and menu

int TCjtoCharts::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  Lectura l(*this);
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden.Existe(i) && !VecOrden[i].MapaVacio) lista.Anyade(VecOrden[i]);
  return lista.Numero();
}

int TCjtoCharts::ObtenHijos_sinIndex(VectorP<TElementoGPS>& lista) { return ObtenHijos_Adv(lista, nullptr); }

int TCjtoCharts::ObtenHijos_y_Index(VectorP<TElementoGPS>& lista, const TPuntoCoord& p) {
  {
    // The lock covers just the loaded maps; the index search below runs without it, and its
    // Cargado check locks for each file. Flag 0x40 marks the entries that are loaded, and is
    // cleared on index reliefs.
    Lectura l(*this);
    for (int i = 0; i < VecOrden.Numero(); i++)
      if (VecOrden.Existe(i) && !VecOrden[i].MapaVacio) {
        VecOrden[i].flags |= 0x40;
        lista.Anyade(VecOrden[i]);
      }
  }
  ObtenHijos_y_Index_Lineal(lista, p);
  return lista.Numero();
}

// Appends what the index knows at the point and is not loaded yet, comparing names without regard
// to case. A point that is not filled in asks for the whole index. The vectors used here are
// created as non-owning, so they do not delete the index's entries.
void TCjtoCharts::ObtenHijos_y_Index_Lineal(VectorP<TElementoGPS>& lista, const TPuntoCoord& p) {
  if (!IndiceMapas) return;
  auto Cargado = [&](const TStringNomFitx& f) {
    Lectura l(*this);
    for (int i = 0; i < VecCharts.Numero(); i++)
      if (VecCharts.Existe(i) && strcasecmp(VecCharts[i].nombre.c_str(), f.c_str()) == 0) return true;
    return false;
  };
  const bool todos = !p.Rellenado();
  VectorP<TMapa> mapas(10, 10, false);
  IndiceMapas->Busca_Lista_Mapas_En(p, mapas, true, nullptr, todos, 0xffffffffu);
  VectorP<TElementoGPS> grupos[3] = {{10, 10, false}, {10, 10, false}, {10, 10, false}};
  for (int i = 0; i < mapas.Numero(); i++) {
    if (!mapas.Existe(i) || Cargado(mapas[i].nombre)) continue;
    TStringNomFitx imagen;
    // Maps with a picture file come first, then those without, then remote ones. Sorting by name
    // is done inside each group, so the groups do not mix.
    const int g = mapas[i].Remote ? 2 : (mapas[i].Obten_Path_Dib(imagen) && imagen.strlen() > 0 ? 0 : 1);
    grupos[g].Anyade(mapas[i]);
  }
  for (VectorP<TElementoGPS>& g : grupos) {
    if (g.Numero() > 1) TElementoGPS::Ordena_Por_Nombre(g, 0, g.Numero() - 1);
    for (int i = 0; i < g.Numero(); i++) lista.Anyade(g[i]);
  }
  VectorP<TDemIndex> dems(10, 10, false);
  IndiceMapas->Busca_Lista_Dems_En(p, dems, "", todos);
  VectorP<TElementoGPS> nuevos(10, 10, false);
  for (int i = 0; i < dems.Numero(); i++) {
    if (!dems.Existe(i)) continue;
    bool tenido = false;
    for (int j = 0; Relieves && j < Relieves->Numero_Propios() && !tenido; j++) {
      TMapa* r = Relieves->Relieve_Propio(j);
      tenido = r && strcasecmp(r->nombre.c_str(), dems[i].nombre.c_str()) == 0;
    }
    if (tenido) continue;
    dems[i].flags &= ~0x40;
    nuevos.Anyade(dems[i]);
  }
  if (nuevos.Numero() > 1) TElementoGPS::Ordena_Por_Nombre(nuevos, 0, nuevos.Numero() - 1);
  for (int i = 0; i < nuevos.Numero(); i++) lista.Anyade(nuevos[i]);
}

bool TCjtoCharts::TieneHijos() const {
  Lectura l(*this);
  if (VecOrden.Numero() == 1 && VecOrden.Existe(0) && VecOrden[0].MapaVacio) return false;
  return VecOrden.Numero() > 0;
}

TCachesRaster& Caches_Raster() {
  // Created on first use, which avoids depending on the start-up order of other files. Its members
  // are callables that may be unset, so they are tested before each call.
  static TCachesRaster c;
  return c;
}

bool TCjtoCharts::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 25;
  fichero = "";
  return true;
}

void TCjtoCharts::Obten_Campos_Props(TCampos& campos) {
  for (int c : {2101, 812, 807, 831, 824, 838}) campos.Anyade((TEnumCampo)c);
  if (Modo_Desarrollador())
    for (int c : {850, 853}) campos.Anyade((TEnumCampo)c);
  for (int c : {829, 832}) campos.Anyade((TEnumCampo)c);
}

// Gives a field both as number and as text, and the two may differ: 3,500,000 bytes in
// CAMPOMAP_memoria is 3.5 as a number and "3 MB" as text. That field divides by 1,000,000, while
// the cache fields shift by 20 or 10 bits. A cache that is absent reports 0.
bool TCjtoCharts::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch ((int)campo) {
    case CAMPOMAP_memoria:
      v.numero = (double)Memoria_Total_Usada() / 1000000.0;
      v.texto = "";
      v.texto << (int64_t)(Memoria_Total_Usada() / 1000000) << " MB";
      return true;
    case CAMPOMAP_memoria_rmap: {
      const int64_t b = Caches_Raster().celdas_propias ? Caches_Raster().celdas_propias() : 0;
      v.numero = (double)(b >> 20);
      v.texto = "";
      v.texto << (int64_t)(b >> 20) << " MB";
      return true;
    }
    case CAMPOMAP_memoria_cache:
    case CAMPOMAP_memoria_cache_mpvf:
    case CAMPOMAP_memoria_red: {
      int64_t b = 0;
      if (campo == CAMPOMAP_memoria_cache && Caches_Raster().lectores_cache)
        b = Caches_Raster().lectores_cache();
      if (campo == CAMPOMAP_memoria_cache_mpvf && CacheCeldasMPVF) b = CacheCeldasMPVF->Memoria_Usada_Cache();
      if (campo == CAMPOMAP_memoria_red && Redes) b = Redes->MemoriaUsada();
      v.numero = (double)(b >> 10);
      v.texto = "";
      v.texto << (int64_t)(b >> 10) << " kB";
      return true;
    }
    case CAMPOMAP_proyeccion: {
      v.texto = "";
      Lectura l(*this);
      if (TMapa* m = Primario()) v.texto = m->Proyeccion.Descripcion();
      return true;
    }
    case CAMPOMAP_memoria_ecw:
      v.texto = "";
      return true;
    case CAMPOMAP_memoria_lista:
      return padre && padre->Retorna_Val_Campo_Global2(campo, v, p);
    case CAMPOMAP_cache_maxima:
      v.numero = Config.mapa.Maximum_MegaRAM_Cache_Maps_v25.Get();
      v.texto = "";
      v.texto << Config.mapa.Maximum_MegaRAM_Cache_Maps_v25.Get() << " MB";
      return true;
    case CAMPOMAP_tiempo_ultima_celda: {
      const double t = Caches_Raster().tiempo_celda ? Caches_Raster().tiempo_celda() : 0;
      v.numero = t;
      v.texto = "";
      v.texto << t << "ms";
      return true;
    }
    case CAMPOMAPAS_numero:
      v.numero = Numero();
      v.texto = "";
      v.texto << Numero();
      return true;
    case CAMPOELEM_memoria:
      v.numero = (double)Memoria_Total_Usada();
      v.texto = "";
      v.texto << Memoria_Total_Usada();
      return true;
    default:
      return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  }
}

// CAMPOMAP_memoria_ecw is accepted and ignored, to match its empty value when read. The cache
// maximum loses its decimals. Other fields are refused without asking the base class.
bool TCjtoCharts::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString&) {
  if (campo == CAMPOMAP_memoria_ecw) return true;
  if (campo == CAMPOMAP_cache_maxima) {
    Config.mapa.Maximum_MegaRAM_Cache_Maps_v25 = (int)v.numero;
    return true;
  }
  return false;
}

bool TCjtoCharts::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int) {
  if ((int)flags_menu & 0x40) {
    menu.Anyade_Comanda(Command_Mapas_Show_All_Maps);
    return true;
  }
  if (!HayChart()) return false;
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Mapas_Abrir, Command_Mapas_Cerrar_Todos_Mapas,
                Command_Mapas_Abrir_Index, Command_Mapas_Muestra_Lista, Command_Mapas_Descargar_Mapas,
                Command_Mapas_Crea_Veltaroa})
    menu.Anyade_Comanda(c);
  return true;
}

// ---- drawing

void TCjtoCharts::GetChartsPintar(VectorP<TMapa>& lista, float) const {
  Lectura l(*this);
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i)) continue;
    TMapa& m = const_cast<TMapa&>(VecOrden[i]);
    if (!m.IsVisible()) continue;
    if (m.SubMapas && m.SubMapas->mapas.Numero() > 0) {
      VectorP<TMapa>& subs = m.SubMapas->mapas;
      for (int j = 0; j < subs.Numero(); j++)
        if (subs.Existe(j) && subs[j].IsVisible()) lista.Anyade(subs[j]);
    } else {
      lista.Anyade(m);
    }
  }
}

int TCjtoCharts::Numero2() const {
  VectorP<TMapa> lista(10, 10, false);
  GetChartsPintar(lista, 0);
  return lista.Numero();
}

// False means that the lock was not free and nothing was drawn; all other ways out return true,
// even with no map to show.
bool TCjtoCharts::Pinta(IDCcoord& dc, TParamsPintarCharts& params, TParamsSubTDib* sub) {
  // A writer is adding or closing maps: this frame is not drawn rather than waited for.
  TThreadBlockElem bloqueo(*this, false, "TCjtoCharts::Pinta", TThreadBlockElem::SinEspera());
  if (!bloqueo.Tomado()) return false;
  if (params.Borrar)
    dc.Clear(Config.windows.Vision_Nocturna.Get() != 0 ? TColorIG(0u) : Config.colores.Color_Fondo_Mapa.GetColor());
  // The order holds the loaded maps and the reliefs loaded on their own.
  if (VecOrden.Numero() == 0 || !(flags & FLAG_ELEM_VISIBLE)) return true;

  VectorP<TMapa> L(10, 10, false);
  GetChartsPintar(L, dc.EscalaMpix());
  int nVect = 0, nRast = 0, nRelieve = 0;
  for (int i = 0; i < L.Numero(); i++) {
    if (L[i].MapaVacio) continue;
    if (L[i].Es_Vectorial()) {
      nVect++;
    } else {
      nRast++;
      if (Es_Relieve(L[i])) nRelieve++;
    }
  }
  dc.etapaPintado = 0;
  dc.flagsPintado = 0;
  if (!dc.AdvRenderizer_Enabled()) return true;

  // The index of the rearmost map to draw. It is -1 for an empty list, and then the loops below do
  // not run.
  int ultimo = L.Numero() - 1;
  // In 3D the reliefs behind raster maps only shape the ground.
  if (dc.modo3D == 2 && Config.vista3d.ForceDrawDEM_3D.Get() == 0 && nRast - nRelieve > 0)
    while (ultimo > 0 && Es_Relieve(L[ultimo])) ultimo--;
  // Nothing behind a raster that covers the whole view can be seen.
  for (int i = 0; i < ultimo; i++) {
    L[i].Progreso_Lectura = 1.0f;
    if (!L[i].Es_Vectorial() && L[i].Pintaria_Toda_Pantalla(dc)) {
      // With four maps where the one at index 1 covers the view, ultimo becomes 1 and the maps at
      // 2 and 3 are not drawn at all.
      ultimo = i;
      break;
    }
  }

  int pintados = 0, k = 0;
  // Back to front, so that nearer maps cover those behind. pintados counts rasters that were
  // really drawn and tells Pinta_Mapa_Raster_pda whether the next map lies over something.
  for (int i = ultimo; i >= 0; i--, k++) {
    TMapa& m = L[i];
    if (m.MapaVacio) continue;
    if (Pinta_Mapa_Raster_pda(dc, m, params, sub, k, pintados, nRelieve, L.Numero()) && !m.Es_Vectorial())
      pintados++;
  }

  // The reliefs shade what was drawn over them.
  if (Config.mapa.DrawMapsShadingRelief.Get() && nRelieve > 0 && pintados > 0) {
    for (int i = 0; i < L.Numero(); i++) {
      TMapa& r = L[i];
      if (!Es_Relieve(r) || r.MapaVacio) continue;
      TParamsSubTDib propio;
      TParamsSubTDib* b = sub ? sub : &propio;
      if (dc.flagPintado1) b->MultiThread = false;
      b->colorTransparente = nullptr;
      b->transparencia = 257;
      b->ModoFiltro = 2;
      // The opacity is a setting of the map itself, so it is changed for this pass and put back
      // straight after.
      const int32_t opacidad = r.Opacidad;
      r.Opacidad = 257;
      DString error;
      r.Pinta(dc, error, params.FlagPintaMapa, params.Halftone, nullptr, false, b, 2, 255);
      r.Opacidad = opacidad;
    }
  }
  // Value 1 stands for rasters other than reliefs and 2 for reliefs. Three drawn with one relief
  // among them give 3; one relief alone gives 2.
  dc.flagsPintado = (pintados - nRelieve > 0 ? 1 : 0) + (nRelieve > 0 ? 2 : 0);
  return true;
}

bool TCjtoCharts::Pinta_Mapa_Raster_pda(IDCcoord& dc, TMapa& m, TParamsPintarCharts& params, TParamsSubTDib* sub,
                                        int k, int pintados, int nRelieve, int nEntradas) {
  const bool vectorial = m.Es_Vectorial();
  // A vector map over rasters tells the drawing context what lies beneath it. If it is drawn with
  // alpha, both marks go back to 0; otherwise they carry the raster and relief bits and the stage,
  // which is params.ModoVectorial, or 2 when that is negative.
  if (vectorial && pintados > 0) {
    bool transparente, vect, alfa;
    int opacidad;
    m.GetTransparencia(&dc, transparente, vect, alfa, opacidad);
    if (alfa) {
      dc.etapaPintado = 0;
      dc.flagsPintado = 0;
    } else {
      dc.flagsPintado = (pintados - nRelieve > 0 ? 1 : 0) | (nRelieve > 0 ? 2 : 0);
      dc.etapaPintado = params.ModoVectorial >= 0 ? params.ModoVectorial : 2;
    }
  }
  const uint32_t inicio = GetTickCount();

  // A raster over other rasters leaves them showing outside its useful area.
  bool recortado = false;
  TPolilineaCoords* zona = m.GetZonaUtil(false);
  // Mode 1 records the useful area as a mask, mode 2 limits drawing to it and mode 0 switches it
  // off. This is skipped for the rearmost map and when no raster has been drawn yet, since there
  // is then nothing beneath to keep visible.
  if (zona && k > 0 && pintados > 0 && !vectorial && dc.SetStencilMode(1)) {
    TAttrLines& at = zona->Act_AttrLines();
    at.color = 0x00FFFFFFu;
    const int r = zona->Pinta(dc, 24, -1, -1, nullptr, true);
    if (r == 1) {
      dc.SetStencilMode(2);
      recortado = true;
    } else {
      dc.SetStencilMode(0);
    }
    // A result of 0 for the area means the map is not drawn in this frame. Results other than 0
    // and 1 draw it without the mask.
    if (r == 0) return false;
  }

  TParamsSubTDib propio;
  TParamsSubTDib* b = sub ? sub : &propio;
  if (dc.flagPintado1) b->MultiThread = false;
  TColorIG clave(0u);
  // A transparent colour matters just when there is another map to show through. The three values
  // tested below mean that the map has none.
  if (nEntradas >= 2) {
    b->colorTransparente = nullptr;
    const uint32_t c = (uint32_t)m.TransparentColor;
    if (c != 0xFF000000u && c != 0xFFFFFFFFu && c != 0) {
      clave = TColorIG(c);
      b->colorTransparente = &clave;
    }
  }
  DString error;
  const bool ok = m.Pinta(dc, error, params.FlagPintaMapa, params.Halftone, nullptr, false, b, 2, params.Capas);
  // clave lives on this stack frame while b may belong to the caller, so the pointer must be
  // cleared before returning or the caller would keep a dangling address.
  if (b == &propio || b->colorTransparente == &clave) b->colorTransparente = nullptr;
  // The mask has to be off before the next map, which would otherwise be cut to this one's area.
  if (recortado) dc.SetStencilMode(0);
  params.Resultado = b->ModoResultado;

  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // gives 512 ms.
  const uint32_t ms = GetTickCount() - inicio;
  // The counter comes last in the condition, so it advances for slow maps in developer mode alone
  // and the ten entries are not used up by others.
  if (ms >= 3001 && Modo_Desarrollador() && repintados_lentos.fetch_add(1) < 10) {
    DString t("SlowRepaint Pinta_Mapa_Raster_pda : ");
    t << (int)ms << " " << m.nombre.c_str() << "\n";
    RegistraComun(t.c_str(), true);
  }
  return ok;
}

bool TCjtoCharts::GetRectIGd_Mapas(TRectIGd& rect, IDCcoord& dc, int modo) {
  Lectura l(*this);
  bool alguno = false;
  for (int i = 0; i < VecOrden.Numero(); i++) {
    if (!VecOrden.Existe(i) || !VecOrden[i].IsVisible()) continue;
    TRectIGd r;
    // One visible map without an extent makes the whole answer false, and rect may then hold a
    // partial result. When no map is visible rect is left as it came.
    if (!VecOrden[i].Incre_Extremos(r, dc, modo)) return false;
    if (alguno)
      rect.Crece_Incluyendo(r);
    else
      rect = r;
    alguno = true;
  }
  return alguno;
}

void TCjtoCharts::CloseChartUnion() {
  if (ChartUnion.Dib) ChartUnion.Nuevo();
}

// Returns true while the average progress is still below 100. The names of maps being read are
// added to nombres, which is not cleared here, and refresh is set but never reset, so the caller
// has to initialise both.
bool TCjtoCharts::EstadoProcesos(float& porcentaje, DString& nombres, float& porcentaje2, bool& refresh,
                                 IDCcoord& dc) {
  porcentaje = porcentaje2 = 0;
  VectorP<TMapa> L(10, 10, false);
  GetChartsPintar(L, dc.EscalaMpix());
  Lectura l(*this);
  double suma = 0, suma2 = 0;
  int n = 0, n2 = 0;
  const uint32_t ahora = GetTickCount();
  for (int i = 0; i < L.Numero(); i++) {
    TMapa& m = L[i];
    if ((double)m.ReloadTime > 0) {
      // A picture refreshed every so often is read again once its period has passed.
      refresh = true;
      TTempsUTC ahora_utc;
      ahora_utc.Set_Ahora();
      if (!m.Hora_Carga.Es_NULL() && m.Hora_Carga.Segs1970() + (double)m.ReloadTime < ahora_utc.Segs1970()) {
        // Only when no other thread reads the set: the next report tries again.
        TThreadBlockElem w(*this, true, "TCjtoCharts::EstadoProcesos", TThreadBlockElem::SinEspera());
        DString error;
        if (w.Tomado()) m.Crea__TDib(error, false, nullptr, nullptr);
      }
    }
    // -1 means no figure, and a map that keeps it stays out of the average. Reader progress counts
    // only if the map was painted within the last 10 seconds, so one out of view does not hold the
    // report back.
    double A = -1, B = -1;
    if (m.Dib && m.Dib->pVisorGrandesBitmaps && ahora - (uint32_t)m.Tick_Ultimo_Pintado < 10000) {
      A = m.Progreso_Lectura * 100.0;
      B = m.Progreso_Lectura2 * 100.0;
      if (A > 0.01 && A < 99) nombres << m.nombre.c_str() << " ";
      if (B >= 0 && nombres.strlen() == 0) nombres = m.nombre.c_str();
    }
    if (A < 0.5) {
      if (m.Bitmap.strlen() > 0)
        A = m.Dib ? 100 : 0;
      else if (A < 0.1 && nombres.strlen() == 0)
        A = (m.MapaVectorial && m.MapaVectorial->EsVacia()) ? 0 : 100;
    }
    if (A > -0.5) {
      suma += A;
      n++;
    }
    if (B > -0.5) {
      suma2 += B;
      n2++;
    }
  }
  // -1 tells the caller that no map had a second figure, as 0 would look like a reading just
  // begun. For the main figure, one picture at 100 and one at 40 give 70, and the method returns
  // true.
  porcentaje2 = n2 > 0 ? (float)(suma2 / n2) : -1.0f;
  if (n == 0 || L.Numero() == 0) return false;
  porcentaje = (float)(suma / n);
  return porcentaje <= 99.9999f;
}

void TCjtoCharts::CancelaFiltros() {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts.Existe(i) && VecCharts[i].Dib) VecCharts[i].Dib->ResetFiltro();
}

// One vector map or one picture with colour is enough for false. Raster maps without a picture in
// memory are passed over, so a set with no maps counts as grey.
bool TCjtoCharts::EsSoloGrises() const {
  Lectura l(*this);
  for (int i = 0; i < VecCharts.Numero(); i++) {
    if (!VecCharts.Existe(i)) continue;
    const TMapa& m = VecCharts[i];
    if (m.Es_Vectorial()) return false;
    if (m.Dib && !m.Dib->EsSoloGrises()) return false;
  }
  return true;
}

// Finds one palette that serves all the loaded maps; paleta must have room for 256 entries. False
// with 24 bits means there is no common palette, because of a vector map or a picture without one.
bool TCjtoCharts::GetBitsPaletas(int& bits, int& ncolores, uint32_t* paleta) {
  Lectura l(*this);
  if (EsSoloGrises()) {
    // Repeats the level in the three colour bytes, so 128 gives 0x808080.
    for (int i = 0; i < 256; i++) paleta[i] = (uint32_t)i * 0x010101u;
    bits = 8;
    ncolores = 256;
    return true;
  }
  for (int i = 0; i < 256; i++) paleta[i] = 0;
  ncolores = 0;
  bits = 24;
  for (int i = 0; i < VecCharts.Numero(); i++) {
    if (!VecCharts.Existe(i)) continue;
    TMapa& m = VecCharts[i];
    if (m.Es_Vectorial()) {
      ncolores = 0;
      bits = 24;
      return false;
    }
    if (!m.Dib) continue;
    const uint32_t* colores = m.Dib->GetPallete();
    const int n = std::min(m.Dib->GetNumColorsPallete(), 256);
    if (!colores || n <= 0) {
      ncolores = 0;
      bits = 24;
      return false;
    }
    if (ncolores == 0) {
      // The first palette is copied as it is, keeping its indices. Later ones add just the colours
      // not found yet, and once 256 are reached further colours are left out while the result
      // stays at 8 bits.
      for (int c = 0; c < n; c++) paleta[c] = colores[c];
      ncolores = n;
      bits = 8;
      continue;
    }
    for (int c = 0; c < n && ncolores < 256; c++) {
      bool esta = false;
      for (int j = 0; j < ncolores && !esta; j++) esta = paleta[j] == colores[c];
      if (!esta) paleta[ncolores++] = colores[c];
    }
  }
  return ncolores > 0;
}
