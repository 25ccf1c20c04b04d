/*
 * Builds, fills, queries and tears down the loaded-data document. A file becomes data in three
 * steps: the factory makes an empty element, a service reads the file into it, and the element is
 * filed in the list of its kind, which then holds it; a failed step deletes the element and leaves
 * an error text. Maps take a separate path, read and added under the map set's write lock. The
 * document also hands hooks and pointers to itself to shared objects at construction, so the
 * destructor must withdraw them before the members go. The remaining code walks the same lists to
 * rename, test membership, measure memory and extents, and answer data fields.
 */
#include "MotorVarno/documento/datos_varnoxis.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/baterias.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/cjto_fotos.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/manager_files.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"
#include "MotorVarno/tracks/volgps.h"

const char* const kErrorCreaElemento = "Fallo en DatosC->CreaElementoGPS";
const char* const kErrorAnyadeObjeto = "Fallo en  DatosC->Anyade_Objeto";

// The hooks live in a function-local static, built on first use, so other modules can bind them
// whatever the order in which global objects are initialised.
TEnlacesDocumentoProtocolos& Enlaces_Documento_Protocolos() {
  static TEnlacesDocumentoProtocolos enlaces;
  return enlaces;
}

namespace {
// Null until a maker is bound; Crea_Storage_Elements then answers null, so its callers must allow
// for having no storage list.
TCreaStorageElements crea_storage = nullptr;
}  // namespace

void Enlaza_Crea_Storage_Elements(TCreaStorageElements maker) { crea_storage = maker; }

TListStorageElementsBase* Crea_Storage_Elements(TElementoGPS* padre) {
  return crea_storage ? crea_storage(padre) : nullptr;
}

// ------------------------------------------------------------------ construction

TDatos_Varnoxis::TDatos_Varnoxis(TElementoGPS* padre)
    : charts(padre),
      vuelos(padre, this),
      balizas(padre, true),
      balizas_pois(padre),
      rutas(padre, true),
      relieves(padre),
      flota(padre, this),
      conjunto(padre, true),
      fotos(padre),
      indice_mapas(new TIndiceMapas(padre)),
      info_puntos(padre, 0),
      simulador(padre),
      multiple(this) {
  undo.Set_Documento(this);
  // The click tolerance grows with the interface scale over a fixed base of 10: a scale of 1 gives
  // 15, a scale of 2 gives 20.
  Config.ToleranciaClick = 5 * Config.windows.UIWindowsScale.Get() + 10;
  // The map set and the reliefs point at each other. Both are members of this document, so neither
  // pointer owns anything.
  charts.Relieves = &relieves;
  charts.IndiceMapas = indice_mapas;
  relieves.Charts = &charts;
  conjunto.raiz = true;
  info_puntos.nombre = "Navionics POI info";
  // Multi-layer maps make their track, waypoint and relief layers through this document.
  Enlaza_Fabrica_Capas_Mapa(this);
  // ElemsIO is shared by all documents, so the document built last holds this hook. The lambda
  // captures nothing and gets its document back through the context pointer, which must therefore
  // be set along with it.
  ElemsIO.ctx_fichero_de = this;
  ElemsIO.fichero_de = [](void* d, TElementoGPS& e) {
    return static_cast<TDatos_Varnoxis*>(d)->Elemento_a_Guardar(e);
  };
  Enlaza_Movil_Documento();
}

// The body runs before the members are destroyed, so the lists are still alive here. Whatever
// points at this document or at the owned helpers has to be released now.
TDatos_Varnoxis::~TDatos_Varnoxis() {
  // The hook is withdrawn only if it still belongs to this document; one built later may have
  // taken it over and must keep it. The layer factory below is tested for the same reason.
  if (ElemsIO.ctx_fichero_de == this) {
    ElemsIO.fichero_de = nullptr;
    ElemsIO.ctx_fichero_de = nullptr;
  }
  // The ports' readers post to the event sink deleted below.
  flota.Cierra_Puerto(-1, false);
  if (Fabrica_Capas_Mapa() == this) Enlaza_Fabrica_Capas_Mapa(nullptr);
  // The map set is a member and outlives this body, so its pointer is cleared before the catalogue
  // is deleted; otherwise its own destruction could reach freed memory.
  charts.IndiceMapas = nullptr;
  delete indice_mapas;
  indice_mapas = nullptr;
  delete evento;
  evento = nullptr;
  delete storage;
  storage = nullptr;
  delete loaded_elements;
  loaded_elements = nullptr;
  delete clipboard;
  clipboard = nullptr;
  // The selections name elements the lists are about to delete.
  elem_select = elem_edit = nullptr;
  multiple.seleccionados.Vacia(false);
}

// Takes ownership and deletes the former object. The equality test matters: passing the object
// already held would otherwise delete it and keep a dangling pointer. The three setters below
// follow the same rule, and null simply drops the current object.
void TDatos_Varnoxis::SetClipboard(TClipboardObjsVarno* c) {
  if (c == clipboard) return;
  delete clipboard;
  clipboard = c;
}

void TDatos_Varnoxis::SetEvento(TEventoDatos* e) {
  if (e == evento) return;
  delete evento;
  evento = e;
}

void TDatos_Varnoxis::SetStorage(TListStorageElementsBase* s) {
  if (s == storage) return;
  delete storage;
  storage = s;
}

void TDatos_Varnoxis::SetLoadedElements(TLoadedElements* l) {
  if (l == loaded_elements) return;
  delete loaded_elements;
  loaded_elements = l;
}

// ------------------------------------------------------------------ factory

TElementoGPS* TDatos_Varnoxis::Crea_Elemento(int tipo, TElementoGPS* padre) {
  // Each case only constructs the element; none files it in a list, so the caller owns the result
  // until Anyade_Objeto or another container takes it.
  switch (tipo) {
    case TIPO_OBJ_TRACK: {
      TVolGPS* v = new TVolGPS(padre);
      v->flags |= FLAG_ELEM_GUARDAR_COMO;  // a new track has no file yet
      return v;
    }
    case TIPO_OBJ_RUTA:
      return new TRuta(padre);
    case TIPO_OBJ_BALIZA:
      return new TBaliza(padre);
    case TIPO_OBJ_BALIZAS:
      return new TBalizas(padre, 0);
    case TIPO_OBJ_RELIEVE:
      return new TRelieve(padre);
    case TIPO_OBJ_POLILINEA:
      return new TPolilineaCoords(padre);
    case TIPO_OBJ_MAPA:
      return new TMapa(padre);
    case TIPO_OBJ_PUNTO_TRACK:
      return new TPuntVol(padre);
    case TIPO_OBJ_ADJUNTOS:
      return new TContenedor(padre);
    case TIPO_OBJ_FOTOS:
      return new TFotos(padre);
    case TIPO_OBJ_FOTO:
      return new TFoto(padre);
    case TIPO_OBJ_MULTIPLE:
      // The parent is ignored here: a multiple selection is made without a document or a parent.
      return new TElementoGPSMultipleProps(nullptr);
    case TIPO_OBJ_GESTOR_FICHEROS:
      return new TManagerFiles(nullptr, padre);
    case TIPO_OBJ_CONJUNTO: {
      // Groups are copied by the undo stack and made by the group commands.
      TConjuntoElemsGPS* g = new TConjuntoElemsGPS(padre);
      g->flags |= FLAG_ELEM_GUARDAR_COMO;  // a new group has no file yet
      return g;
    }
    case TElementoCapaPolilineas::TIPO: {
      // A layer or a layer set standing alone: it names no set's layer until it is given one.
      TElementoCapaPolilineas* c = new TElementoCapaPolilineas(nullptr, nullptr);
      c->Set_Padre(padre);
      return c;
    }
    case TElementoCapasPolilineas::TIPO: {
      TElementoCapasPolilineas* c = new TElementoCapasPolilineas(nullptr, nullptr);
      c->Set_Padre(padre);
      return c;
    }
    // An unknown kind gives null, which Abre_Archivo_pr turns into the text of kErrorCreaElemento.
    default:
      return nullptr;
  }
}

// ------------------------------------------------------------------ opening and adding

namespace {

// A track file that read without a single point is no track: the user hears why instead of
// finding an empty track in the tree. Streams (their points come later) are not files.
bool Track_Sin_Puntos(TElementoGPS& e, const TStringNomFitx& fichero, DString& error) {
  // Any element that is not a track, and any track with at least one point, passes at once; the
  // file is looked at only for a track without points.
  const TVolGPS* t = e.Tipo() == TIPO_OBJ_TRACK ? dynamic_cast<const TVolGPS*>(&e) : nullptr;
  if (!t || t->NumeroPuntos() > 0) return false;
  // A name with no file on disk is taken for a stream, whose empty track is legitimate.
  if (!TFitxUtils::Verifica_Existencia_Archivo_1(fichero.c_str())) return false;
  const DString nombre = fichero.nom_fitx_ext();
  // The size is tested before the extension, so a zero-length NMEA file is reported as empty
  // rather than as lacking a valid fix.
  if (TFitxUtils::Tamanyo_Archivo_b(fichero.c_str()) == 0)
    error.Dsprintf_Verificado("s", "%s is empty", Texto_Idioma("Menu", 388, "%s is empty").c_str(), nombre.c_str());
  else if (fichero.es_extension("NMEA") || fichero.es_extension("LOG"))
    error.Dsprintf_Verificado("s", "%s holds no sentence with a valid position fix",
                              Texto_Idioma("Menu", 387, "%s holds no sentence with a valid position fix").c_str(),
                              nombre.c_str());
  else
    error.Dsprintf_Verificado("s", "%s holds no track point",
                              Texto_Idioma("Menu", 386, "%s holds no track point").c_str(), nombre.c_str());
  return true;
}

}  // namespace

// The element starts without a parent because Anyade_Objeto sets it when filing. Until then this
// method owns the element, so each failure after creation deletes it and returns null.
TElementoGPS* TDatos_Varnoxis::Abre_Archivo_pr(int tipo, TStringNomFitx& fichero, const char* opciones,
                                               DString& error, TMonitorProc* monitor) {
  TElementoGPS* e = Crea_Elemento(tipo, nullptr);
  if (!e) {
    error = kErrorCreaElemento;
    return nullptr;
  }
  // It gets its file now: only a reader whose format cannot be written back asks again for
  // a new name.
  e->flags &= ~FLAG_ELEM_GUARDAR_COMO;
  // The element is private until it is filed, so no lock is taken.
  if (!Servicio_Abre_Elemento_noTh(*e, fichero, opciones, error, monitor)) {
    delete e;
    return nullptr;
  }
  if (Track_Sin_Puntos(*e, fichero, error)) {
    delete e;
    return nullptr;
  }
  // Being creatable is not enough: a kind such as TIPO_OBJ_MAPA or TIPO_OBJ_CONJUNTO is read but
  // has no case in Anyade_Objeto, so it ends here with kErrorAnyadeObjeto. Maps are opened through
  // Abrir_Archivo_Chart instead.
  if (!Anyade_Objeto(*e)) {
    error = kErrorAnyadeObjeto;
    delete e;
    return nullptr;
  }
  return e;
}

// The kind number selects the case and the cast confirms the class, so a mismatch answers false
// before any list is touched. On true the list holds the element; on false it stays the caller's
// to delete, as Abre_Archivo_pr does.
bool TDatos_Varnoxis::Anyade_Objeto(TElementoGPS& e) {
  switch (e.Tipo()) {
    case TIPO_OBJ_TRACK: {
      TVolGPS* v = dynamic_cast<TVolGPS*>(&e);
      if (!v) return false;
      vuelos.Anyade_Trk(*v);
      return true;
    }
    case TIPO_OBJ_RUTA: {
      TRuta* r = dynamic_cast<TRuta*>(&e);
      if (!r) return false;
      r->Set_Padre(&rutas);
      rutas.Anyade(*r);
      return true;
    }
    case TIPO_OBJ_BALIZAS: {
      TBalizas* b = dynamic_cast<TBalizas*>(&e);
      if (!b) return false;
      // The empty, unnamed default file gives way to the first real one.
      if (!balizas.HayWpts()) {
        // The active pointer names a file of this list, so it is cleared before the list is
        // emptied. Borrar() passes on the list's own deletion setting.
        balizas.activo = nullptr;
        balizas.ficheros.Vacia(balizas.ficheros.Borrar());
      }
      if (b->nombre.strlen() == 0) b->Set_Default_New_Name();
      b->Set_Padre(&balizas);
      balizas.ficheros.Anyade(*b);
      return true;
    }
    case TIPO_OBJ_RELIEVE: {
      TRelieve* r = dynamic_cast<TRelieve*>(&e);
      if (!r) return false;
      // The relief is stored in the relief list, but its parent becomes the map set, which is told
      // to refresh its reliefs after the new one is in the list.
      relieves.Anyade(*r, -1);
      charts.Actu_Relieves();
      r->Set_Padre(&charts);
      return true;
    }
    case TIPO_OBJ_FOTOS: {
      DString error;
      // The class is checked first, so Inserta_Hijo never sees an element of another class. Its
      // error text stays local; Abre_Archivo_pr reports its general text instead.
      return dynamic_cast<TFotos*>(&e) && fotos.Inserta_Hijo(e, TPosInsertaHijo(), error);
    }
    case TIPO_OBJ_FOTO: {
      TFoto* f = dynamic_cast<TFoto*>(&e);
      if (!f) return false;
      fotos.Anyade_Suelta(*f);
      return true;
    }
    default:
      return false;
  }
}

TMapa* TDatos_Varnoxis::Abrir_Archivo_Chart(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                           const char* opciones) {
  // Painting and real-time threads read the set under read locks: no half-added map.
  TThreadBlockElem bloqueo(charts, true, "Abrir_Archivo_Chart");
  // The reading service takes a name it may change, so it works on a copy and the caller's name
  // stays as given.
  TStringNomFitx abierto = fichero;
  TMapa* mapa = new TMapa(&charts);
  bool ok = Servicio_Abre_Elemento_noTh(*mapa, abierto, opciones, error, monitor);
  TStringNomFitx otro;
  // The second attempt runs only when the first read failed and the catalogue finds a file of the
  // same name. It starts from a new map, so nothing half-read by the first attempt remains.
  if (!ok && indice_mapas && indice_mapas->Busca_Mismo_Nombre(fichero, otro)) {
    // The catalogue knows the file elsewhere; the first failure's text is the one kept.
    delete mapa;
    mapa = new TMapa(&charts);
    abierto = otro;
    DString error2;
    ok = Servicio_Abre_Elemento_noTh(*mapa, abierto, opciones, error2, monitor);
  }
  if (ok) ok = charts.Anyade_Chart(*mapa, error, monitor, opciones);
  // Covers both a failed read and a refusal by the map set, so Anyade_Chart must not keep a map
  // for which it answers false.
  if (!ok) {
    delete mapa;
    return nullptr;
  }
  // The option is found anywhere in the text, and null options mean that the map is catalogued.
  // The map's own name is preferred; the path actually opened, possibly the catalogue's, serves
  // when it has none.
  if (!(opciones && std::strstr(opciones, "/noindex")) && indice_mapas)
    indice_mapas->Anyade_Chart_Lista_Marcos(mapa->nombre.strlen() ? mapa->nombre : abierto, true);
  return mapa;
}

bool TDatos_Varnoxis::Anyade_Archivo_Balizas(TBalizas& b) { return balizas.Anyade_Archivo_Balizas(b); }

bool TDatos_Varnoxis::Anyade_Track_Conjunto_de_Vuelos(TConjuntoElemsGPS& g) {
  // The working list does not own what it holds, so the children survive its destruction.
  VectorP<TElementoGPS> hijos{10, 10, false};
  g.ObtenHijos_Adv(hijos, nullptr);
  for (int i = 0; i < hijos.Numero(); i++) {
    if (!hijos.Existe(i)) continue;
    TVolGPS* v = dynamic_cast<TVolGPS*>(&hijos[i]);
    // Children that are not tracks are passed over, and so are tracks already in the list; calling
    // this twice for one group therefore adds nothing the second time.
    if (!v || vuelos.Busca_Elemento_GPS(*v)) continue;
    // The track list adopts it; the child keeps the parent it had.
    TElementoGPS* padre = v->Padre();
    // The parent is read before the call and put back after it, because adding to the track list
    // may set another one.
    vuelos.Anyade_Trk(*v);
    v->Set_Padre(padre);
  }
  return true;
}

namespace {
// A new name is a file name only: no folder, nothing that climbs out of it.
bool Nombre_Simple(const char* n) {
  // Null and the empty string are refused along with both slash characters: "norte.trk" passes,
  // while "a/b", "a\b" and ".." do not.
  if (!n || !*n) return false;
  if (std::strchr(n, '/') || std::strchr(n, '\\')) return false;
  return std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0;
}
}  // namespace

// Does nothing for a null, read-only or protected element, or for a name that is not simple. The
// caller gets no answer, so it has to look at the element's name to learn the outcome.
void TDatos_Varnoxis::Renombra_Elemento(TElementoGPS* e, const char* nuevo) {
  if (!e || !e->PermisoBorrarArchivo() || (e->flags & FLAG_ELEM_SOLO_LECTURA)) return;
  if (!Nombre_Simple(nuevo)) return;
  TStringNomFitx viejo = e->nombre;
  DString nombre(nuevo);
  // A new name without an extension inherits the old one: "ruta1.rte" renamed to "norte" becomes
  // "norte.rte", while "norte.gpx" is kept as typed.
  if (TStringNomFitx(nuevo).extension().strlen() == 0) {
    DString ext = viejo.extension();
    if (ext.strlen() > 0) nombre << "." << ext;
  }
  TStringNomFitx ruta = viejo;
  ruta.Set_nom_fitx_ext(nombre.c_str());
  // The element is written under the new name first, and the old file is deleted only after that
  // succeeded and if the names differ. A failed save leaves both the old file and the old name in
  // place.
  if (e->IsFile()) {
    if (Servicio_Guarda_Elemento_Directo(ruta, *e, nullptr)) {
      e->nombre = ruta;
      if (ruta.Strcmp(viejo.c_str()) != 0) TFitxUtils::Delete_File(viejo.c_str());
    }
  } else {
    // With no file behind the element there is nothing to write, so the name changes in memory and
    // the element is notified of the change.
    e->nombre = ruta;
    e->TeModifique(nullptr);
  }
  // The file managers' scans may still list the old name, so they are dropped whichever branch
  // ran.
  ClearManagerFiles();
}

// ------------------------------------------------------------------ membership and state

bool TDatos_Varnoxis::Verifica_Objeto(const TElementoGPS* e) {
  if (!e) return false;
  if (e == elemento_temporal) return true;  // image library: the entry being dragged
  if (vuelos.Busca_Elemento_GPS(*e) || balizas.Busca_Elemento_GPS(*e) || balizas_pois.Busca_Elemento_GPS(*e) ||
      rutas.Busca_Elemento_GPS(*e) || info_puntos.Busca_Elemento_GPS(*e) || conjunto.Busca_Elemento_GPS(*e) ||
      fotos.Busca_Elemento_GPS(*e))
    return true;
  if (relieves.Busca_Elemento_GPS(*e)) return true;
  if (flota.Busca_Elemento_GPS(*e)) return true;
  if (charts.Busca_Elemento_GPS(*e)) return true;
  if (indice_mapas && indice_mapas->Busca_Elemento_GPS(*e)) return true;
  // These containers count as loaded objects themselves, not just through their contents.
  if (e == &charts || e == &balizas || e == &relieves || e == &rutas) return true;
  return Libro_de_Vuelos.Busca_Elemento_GPS(*e);
}

// Waypoints are tested with HayWpts rather than by counting files, because an empty default file
// may be in the list. The POI lists, the catalogue and the logbook do not count as loaded data
// here.
bool TDatos_Varnoxis::DatosVacio() {
  return charts.EsVacio() && vuelos.Numero() == 0 && !balizas.HayWpts() && rutas.Numero() == 0 &&
         relieves.Numero() == 0 && !flota.EsActivo() && conjunto.NumeroMiembros() == 0 &&
         !fotos.TieneHijos();
}

bool TDatos_Varnoxis::HayElementos3DReal() { return relieves.Numero() > 0 || charts.Hay_Vectoriales_3D(); }

namespace {
// A number as the fields show it: no trailing zeros.
DString Numero_Corto(double x) {
  // The %g format keeps six significant digits: 12.50 becomes "12.5" and 100.0 becomes "100", but
  // 1234567 becomes "1.23457e+06".
  char b[32];
  std::snprintf(b, sizeof b, "%g", x);
  return DString(b);
}
}  // namespace

// True means that the field is handled here, not that a value was written: the first two cases
// answer true and leave v as it came.
bool TDatos_Varnoxis::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPOGPS_estado_conexion:
    case CAMPOVARNOXIS_memoria_reservada:
      return true;
    case CAMPOGPS_bateria_equipo: {
      TBaterias baterias;
      bool red = false;
      int porcentaje = 0, estado = 0;
      v.texto = "";
      if (baterias.GetStatus(red, porcentaje, estado)) {
        if (red) v.texto << "AC ";
        v.texto << porcentaje << "%";
        // The sign tells the power source: 80 on battery, -80 with the text "AC 80%" on mains.
        // Since zero has no sign, 0% on mains is given as -1.
        v.numero = red ? (porcentaje == 0 ? -1 : -porcentaje) : porcentaje;
      } else {
        v.texto = "--";
        v.numero = 0;
      }
      return true;
    }
    case CAMPOGPS_tipo_poi:
      // A known category fills only the number and leaves the text as it was; -1 stands for none,
      // with "--" as text.
      if (categoria_red >= 0) {
        v.numero = categoria_red;
      } else {
        v.texto = "--";
        v.numero = -1;
      }
      return true;
    case CAMPOGPS_disco_lleno:
      // The value is 1 when the space check for the map folder fails and 0 when it passes.
      v.numero = TFitxUtils::Allow_Disk_Space(Config.GetDirMapas(false).c_str(), 500) ? 0 : 1;
      return true;
    case CAMPOFLOTA_mensajes_erroneos:
      v.texto = "";
      // The hook is optional; without one the field is an empty text and still counts as handled.
      if (Enlaces_Documento_Protocolos().ultimos_mensajes_rx_erroneos)
        Enlaces_Documento_Protocolos().ultimos_mensajes_rx_erroneos(v.texto);
      return true;
    case CAMPOFLOTA_ultimos_mensajes:
      v.texto = "";
      if (Enlaces_Documento_Protocolos().ultimos_mensajes_rx)
        Enlaces_Documento_Protocolos().ultimos_mensajes_rx(v.texto);
      return true;
    case CAMPOMAP_memoria_cache:
    case CAMPOMAP_memoria_cache_mpvf:
    case CAMPOMAP_tiempo_ultima_celda:
      return charts.Retorna_Val_Campo_Global2(campo, v, p);
    case CAMPOESCALA_porcentaje:
      // The number stays a ratio and only the text is a percentage: 0.5 is shown as "50%". The
      // base class answers 1.0, so without the desktop subclass this reads "100%".
      v.numero = GetEscalaPorcent();
      v.texto = Numero_Corto(v.numero * 100);
      v.texto << "%";
      return true;
    case CAMPOESCALA_metros_pixel:
      v.numero = GetEscalaMPix();
      v.texto = Numero_Corto(v.numero);
      return true;
    case CAMPOVARNOXIS_memoria_iconos:
      v.texto = "";
      // The shift by 10 turns bytes into kilobytes, rounding down: 2097152 bytes are shown as
      // "2048 Kb".
      v.texto << (long long)(CacheBMP.Memoria_Usada() >> 10) << " Kb";
      return true;
    default:
      // The fleet is asked first. The four pointer and position fields count as handled even when
      // it has no answer, and v then stays as the fleet left it.
      if (flota.Retorna_Val_Campo_Global2(campo, v, p)) return true;
      return campo == CAMPOGPS_coordenadas_raton || campo == CAMPOGPS_posicion_actual ||
             campo == CAMPOGPS_altura_raton || campo == CAMPOGPS_altura_actual;
  }
}

int TDatos_Varnoxis::MessageBoxGPS(const char* texto, const char* titulo, int flags, int extra,
                                   TCallbackVarno* callback) {
  return MessageBox_Procesos_Lentos(texto, titulo, flags, 0, callback);
}

namespace {
// The ampersands that mark menu shortcuts go before the capital is made, or an ampersand in front
// would be the character converted: "&tracks" becomes "Tracks". An empty text stays empty.
DString Nombre_Nodo(const char* seccion, int n, bool sin_ampersand, bool mayuscula) {
  DString t = Texto_Idioma(seccion, n);
  if (sin_ampersand) t.Elimina_Caracter_Todos('&');
  if (mayuscula && t.strlen() > 0) {
    std::string s = t.c_str();
    // The cast to unsigned char is required: toupper has undefined behaviour for the negative
    // values that accented characters can have in a plain char.
    s[0] = (char)std::toupper((unsigned char)s[0]);
    t = s.c_str();
  }
  return t;
}
}  // namespace

void TDatos_Varnoxis::Init_Nombres() {
  vuelos.nombre = Nombre_Nodo("Menu", 42, true, true);
  charts.nombre = Nombre_Nodo("Menu", 5, true, true);
  balizas.nombre = Nombre_Nodo("Menu", 17, true, false);
  rutas.nombre = Nombre_Nodo("Menu", 20, true, false);
  relieves.nombre = Nombre_Nodo("Menu", 61, true, false);
  conjunto.nombre = Nombre_Nodo("Menu", 27, false, false);
  flota.nombre = Nombre_Nodo("MovingMap", 53, false, false);
}

// An estimate in bytes: the loaded maps, reliefs, tracks, routes and waypoints, the shared icon
// cache and the catalogue, plus the document object itself. The fleet, the root group and the
// photos add only their place inside that object.
int64_t TDatos_Varnoxis::Memoria_Usada() {
  int64_t total = charts.Memoria_Total_Usada() + relieves.Memoria_Total_Usada() + CacheBMP.Memoria_Usada();
  if (indice_mapas) total += indice_mapas->Memoria_Lista_Mapas();
  for (int i = 0; i < vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i)) total += vuelos.vuelos[i].MemoriaUsada();
  total += rutas.MemoriaUsada() + balizas.MemoriaUsada() + balizas_pois.MemoriaUsada();
  return total + (int64_t)sizeof(*this);
}

// A manager may be null or of another class; the cast then gives null and the entry is skipped.
// The answer is always true.
bool TDatos_Varnoxis::ClearManagerFiles() {
  TElementoGPS* gestores[] = {vuelos.gestor, balizas.gestor, rutas.gestor};
  for (TElementoGPS* g : gestores)
    if (TManagerFiles* m = dynamic_cast<TManagerFiles*>(g)) m->ClearScan();
  if (storage) storage->ClearScan();
  return true;
}

bool TDatos_Varnoxis::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < balizas.ficheros.Numero(); i++)
    if (balizas.ficheros.Existe(i)) balizas.ficheros[i].Cambia_Datums_Todo(desde, hasta);
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i)) vuelos.vuelos[i].Cambia_Datums_Todo(desde, hasta);
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i)) rutas.rutas[i].Cambia_Datums_Todo(desde, hasta);
  charts.Cambia_Datums_Todo(desde, hasta);
  relieves.Cambia_Datums_Todo(desde, hasta);
  // The loaded data has already been changed by this point, so false without a catalogue does not
  // mean that nothing happened. With one, the answer is the catalogue's alone.
  if (!indice_mapas) return false;
  indice_mapas->Cambia_Datums_Todo(desde, hasta);
  return indice_mapas->Cambia_Datums(desde, hasta);
}

void TDatos_Varnoxis::Incre_Extremos(TRectCoord& r, bool por_ajustes) {
  // One pass over the data. With por set, tracks, waypoints with routes, maps and reliefs each
  // need their centring setting; without it they all take part. Hidden tracks and routes are left
  // out in both cases.
  auto pasada = [this, &r](bool por) {
    if (!por || Config.vistas.Centrar_Tracks.Get())
      for (int i = 0; i < vuelos.vuelos.Numero(); i++)
        if (vuelos.vuelos.Existe(i) && vuelos.vuelos[i].IsVisible()) vuelos.vuelos[i].Incre_Extremos(r);
    if (!por || Config.vistas.Centrar_Waypoints.Get()) {
      balizas.Incre_Extremos(r);
      for (int i = 0; i < rutas.rutas.Numero(); i++)
        if (rutas.rutas.Existe(i) && rutas.rutas[i].IsVisible()) rutas.rutas[i].Incre_Extremos(r);
    }
    if (!por || Config.vistas.Centrar_Mapas.Get()) charts.Incre_Extremos(r);
    if (!por || Config.vistas.Centrar_Relieves.Get()) relieves.Incre_Extremos(r);
    // These groups have no centring setting of their own, so they count in each pass.
    conjunto.Incre_Extremos(r);
    fotos.Incre_Extremos(r);
    flota.Incre_Extremos(r);
    Libro_de_Vuelos.Incre_Extremos(r);
  };
  pasada(por_ajustes);
  // If the settings leave the rectangle empty, they are ignored: with one visible track loaded and
  // Centrar_Tracks off, the first pass finds nothing and this one takes in the track. A rectangle
  // that is already filled on entry never gets here.
  if (por_ajustes && !r.lleno) pasada(false);
  if (!r.lleno) relieves.Incre_Extremos(r);
  if (!r.lleno) balizas.Incre_Extremos_B(r, true);
  // A single point has no extent to show, so the rectangle is widened around it, for instance when
  // one waypoint is all that is loaded.
  if (r.Solo_1_Punto()) r.Expandete(5000);
}

bool TDatos_Varnoxis::Crea_WPT_AssociadoA(const TStringNomFitx& fichero) {
  Servicio_TipoExtension(fichero);
  return false;
}

// ------------------------------------------------------------------ loaded-elements node

TLoadedElements::TLoadedElements(TDatos_Varnoxis* datos) : TElementoGPS(255, nullptr), datos(datos) {
  nombre = Texto_Idioma("Menu", 255).c_str();
  flags |= 0x08;
}

int TLoadedElements::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  return Anyade_Hijos(datos, lista);
}

int TLoadedElements::Anyade_Hijos(TDatos_Varnoxis* datos, VectorP<TElementoGPS>& lista) {
  // Without a document the logbook can still be listed. The reliefs get no entry of their own,
  // since Anyade_Objeto makes the map set their parent.
  if (datos) {
    lista.Anyade(datos->charts);
    lista.Anyade(datos->vuelos);
    lista.Anyade(datos->balizas);
    lista.Anyade(datos->rutas);
    lista.Anyade(datos->flota);
    lista.Anyade(datos->conjunto);
    if (datos->fotos.TieneHijos()) lista.Anyade(datos->fotos);
  }
  if (Libro_de_Vuelos.Abierto()) lista.Anyade(Libro_de_Vuelos);
  // Counts the whole list, including whatever the caller had put in it before.
  return lista.Numero();
}

bool TLoadedElements::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 32;
  fichero = "";
  return false;
}

// ------------------------------------------------------------------ bindings

void Enlaza_Documento_Proximidad() {
  // The lambdas capture nothing and get the document with each call, so one binding serves any
  // document and none is kept alive or left dangling by it. A null document gives null or false.
  TEnlacesDocumentoProximidad& e = Enlaces_Documento_Proximidad();
  e.vuelos = [](TDatos_Varnoxis* d) -> TCjtoVuelos* { return d ? &d->vuelos : nullptr; };
  e.balizas = [](TDatos_Varnoxis* d) -> TVecBalizas* { return d ? &d->balizas : nullptr; };
  // Verifica_Objeto is virtual, so a subclass that widens what counts as loaded is respected here
  // too.
  e.verifica_objeto = [](TDatos_Varnoxis* d, const TElementoGPS* x) { return d && d->Verifica_Objeto(x); };
}
