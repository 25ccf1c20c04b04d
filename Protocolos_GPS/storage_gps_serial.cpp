// The serial GPS node: identification, downloads into its file managers and uploads, all
// through the communications facade on port settings 0.
#include "Protocolos_GPS/storage_gps_serial.h"

#include <filesystem>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/protocolos.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// A field's registered name and the title shown for it; Campo_Serial turns the pair into a field
// number.
struct TCampoSerie {
  const char* nombre;
  const char* titulo;
};
// Position is meaning here: entries 0 to 3 pair with the texts array in Retorna_Val_Campo_Global2
// and entry 4 is the port, so a reordering has to be made in both places.
const TCampoSerie kCampos[] = {
    {"QuelbySE::DeviceId", "Device ID"}, {"QuelbySE::SoftVer", "Software Version"}, {"QuelbySE::Owner", "Owner"},
    {"QuelbySE::Protocol", "Protocol"},  {"QuelbySE::SerialPort", "Serial Port"},
};
const int kNumCampos = sizeof kCampos / sizeof kCampos[0];

// The first call registers the whole table and later calls read the stored numbers, because the
// initialiser of a static local runs once. The index is not checked: it must lie between 0 and
// kNumCampos - 1.
TEnumCampo Campo_Serial(int i) {
  static TEnumCampo campos[kNumCampos];
  static bool hechos = [] {
    for (int k = 0; k < kNumCampos; k++) campos[k] = RegistraCampo(kCampos[k].nombre, kCampos[k].titulo, (TEnumTipoMagnitudes)0, -1);
    return true;
  }();
  (void)hechos;
  return campos[i];
}

// The tracks just downloaded merged as a track list would merge them (names, dates); the
// set ends holding them.
void Integra(TCjtoVuelos& cjto, VectorP<TVolGPS>& tracks) {
  // The merge wants a text to write to; it is dropped here.
  DString texto;
  cjto.Integra_Tracks_Descargados(true, tracks, texto);
}

}  // namespace

// ------------------------------------------------------------------------------ managers

TManagerFilesMainSEser::TManagerFilesMainSEser(TStorageElement_GPS_Serial* nodo, TTipoObjetoGPS tipo)
    : TManagerFilesMainSE(nodo, tipo), nodo(nodo) {
  tipo_nodo = NODO_LISTA_CARPETAS;  // a device root
  visible = false;                  // its items' visibility is not the user's to change
  restringido = true;               // no folder field in its properties
  // Closed to drops until Connect copies in what the protocol can receive.
  acepta_drag = false;
  // With no folder text PrepareFolder refuses to act, so a folder has to be set before it is
  // called.
  nombre = "";
}

// The explicit emptying is needed because C++ destroys this class's own members, descargados among
// them, before those of the base class, which would leave the items pointing at deleted elements.
TManagerFilesMainSEser::~TManagerFilesMainSEser() {
  // The items point at the downloaded elements: they go first.
  hijos.Vacia();
}

// The element loses its old parent, goes into the owning list and then gets an item that points at
// it. From here the caller must not delete it.
void TManagerFilesMainSEser::Anyade_Descargado(TElementoGPS& e) {
  e.Set_Padre(nullptr);
  descargados.Anyade(e);
  AnyadeItemElem(e);
}

// Items go before the elements they point at, the same order as in the destructor. Clearing
// escaneado is what makes the next ObtenHijos_Adv download again.
void TManagerFilesMainSEser::Vacia_y_Colapsa() {
  flags &= (uint8_t)~FLAG_EXPANDIDO;
  escaneado = false;
  hijos.Vacia();
  descargados.Vacia();
}

// File system errors go into ec instead of being thrown, and the answer comes from the final
// check: true says that the folder exists.
bool TManagerFilesMainSEser::PrepareFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An empty folder text leaves before anything is deleted.
  if (!nombre.strlen()) return false;
  fs::remove_all(fs::path(nombre.c_str()), ec);
  fs::create_directories(fs::path(nombre.c_str()), ec);
  return fs::is_directory(fs::path(nombre.c_str()), ec);
}

// The first listing downloads through the node's Scan, which fills this manager by way of
// Anyade_Descargado; later ones reuse the items. After a failure escaneado stays false, so the
// next listing tries again.
int TManagerFilesMainSEser::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (!escaneado) {
    hijos.Vacia();
    descargados.Vacia();
    if (!nodo || !nodo->Scan(*this)) {
      flags &= (uint8_t)~FLAG_EXPANDIDO;
      return 0;
    }
    escaneado = true;
  }
  // The items stand until the manager is emptied: the folder listing's rescan of old scans
  // must not drop them.
  hora_escaneo.Set_Ahora();
  return ObtenHijos_MF(lista, true);
}

// Three outcomes: a returned track is a new one for the caller; null with cancelado untouched
// means the caller loads e itself; null with cancelado set means there is nothing to load.
TElementoGPS* TManagerFilesMainSEser::DownloadElem(TElementoGPS* e, bool& cancelado) {
  // The search compares addresses without reading through e, since the element may no longer exist
  // when its item is used a second time.
  int propio = -1;
  for (int i = 0; e && i < descargados.Numero() && propio < 0; i++)
    if (descargados.Existe(i) && &descargados[i] == e) propio = i;
  if (propio < 0) {
    // Already handed to the document, which may have deleted it since: loading it again
    // would insert it twice.
    if (e) cancelado = true;
    return nullptr;
  }
  auto* track = dynamic_cast<TVolGPS*>(e);
  // A complete element leaves the owning list here, so emptying the manager later does not delete
  // what the loader now holds.
  if (!solo_lista || !track) {
    descargados.Eliminado_Objeto(propio);  // the loader takes the element itself
    return nullptr;
  }
  // An entry of the receiver's list is fetched by its own indice_gps. The entry itself stays in
  // descargados, so it can be fetched again.
  VectorP<TVolGPS> tracks(4, 4, true);
  int indice = track->indice_gps;
  if (!Protocolos.Bajar_Track(tracks, true, indice) || tracks.Numero() == 0) {
    cancelado = true;
    return nullptr;
  }
  TCjtoVuelos cjto(nullptr, true);
  Integra(cjto, tracks);
  if (cjto.vuelos.Numero() == 0) {
    cancelado = true;
    return nullptr;
  }
  // The first merged track is detached before cjto goes out of scope, so it outlives the set;
  // whatever else the merge produced stays behind in it.
  TVolGPS* primero = &cjto.vuelos[0];
  cjto.vuelos.Eliminado_Objeto(0);
  primero->Set_Padre(nullptr);
  return primero;
}

// ------------------------------------------------------------------------------ the node

TStorageElement_GPS_Serial::TStorageElement_GPS_Serial(TElementoGPS* padre)
    : TStorageElementBase(padre),
      gps_tracks(this, TIPO_OBJ_TRACK),
      gps_balizas(this, TIPO_OBJ_BALIZAS),
      gps_rutas(this, TIPO_OBJ_RUTA) {
  catalogo = nullptr;
  muestra_carpetas = false;
}

TStorageElement_GPS_Serial::~TStorageElement_GPS_Serial() = default;

// Negative codes stand for ports without a number and are tested first. Others count from zero: 0
// gives "COM1" and 2 gives "COM3".
DString TStorageElement_GPS_Serial::Texto_Puerto(int n) {
  if (n == -103) return DString("Internet");
  if (n == -101) return Texto_Idioma("DirizAVE", 100, "All ports");
  if (n == -102) return DString("USB");
  DString t("COM");
  t << n + 1;
  return t;
}

void TStorageElement_GPS_Serial::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < kNumCampos; i++) campos.Anyade(Campo_Serial(i));
}

// The array holds four texts for five fields; the conditional keeps index 4 from reading past it
// and builds the port text instead. Fields outside the table answer false.
bool TStorageElement_GPS_Serial::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  const DString* textos[] = {&device_id, &version, &propietario, &nombre_protocolo};
  for (int i = 0; i < kNumCampos; i++) {
    if (campo != Campo_Serial(i)) continue;
    v = TValCampo(0, i < 4 ? textos[i]->c_str() : Texto_Puerto(puerto).c_str());
    return true;
  }
  return false;
}

bool TStorageElement_GPS_Serial::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 37;
  fichero = "";
  return true;
}

// Matches by address, and looks in the three managers even when the node does not list them.
bool TStorageElement_GPS_Serial::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || gps_tracks.Busca_Elemento_GPS(e) || gps_balizas.Busca_Elemento_GPS(e) ||
         gps_rutas.Busca_Elemento_GPS(e);
}

// The query comes first and a failure returns before a member is written. The abilities are read
// from the current protocol after it has answered, and the managers are emptied so that items of
// an earlier connection do not remain.
bool TStorageElement_GPS_Serial::Connect(bool persist) {
  TDatosVersionGPS v;
  if (!Protocolos.Pregunta_Version(v, persist)) return false;
  device_id = v.numero_serie;
  propietario = v.propietario;
  nombre = v.version.c_str();
  version = v.version;
  nombre_protocolo = v.nombre_protocolo;
  puerto = v.puerto;
  TProtocolo* p = LProtocolos.Actual();
  // With no current protocol every ability below turns false, so the node lists no managers and
  // refuses drops.
  baja_tracks = p && p->Admites_Bajar_Track();
  baja_balizas = p && p->Admites_Bajar_Balizas(nullptr);
  baja_rutas = p && p->Admites_Bajar_Rutas();
  recibe_tracks = p && p->Admites_Enviar_Track();
  recibe_balizas = p && p->Admites_Enviar_Balizas();
  recibe_rutas = p && p->Admites_Enviar_Rutas();
  puede_apagar = p && p->Admites_Apagar(nullptr);
  gps_tracks.nombre_mostrado = Texto_Idioma("Menu", 42, "Tracks");
  gps_tracks.nombre_mostrado.Primera_Letra_Mayusculas();
  gps_balizas.nombre_mostrado = Texto_Idioma("Menu", 17, "Waypoints");
  gps_rutas.nombre_mostrado = Texto_Idioma("Menu", 20, "Routes");
  gps_tracks.Vacia_y_Colapsa();
  gps_balizas.Vacia_y_Colapsa();
  gps_rutas.Vacia_y_Colapsa();
  gps_tracks.acepta_drag = recibe_tracks;
  gps_balizas.acepta_drag = recibe_balizas;
  gps_rutas.acepta_drag = recibe_rutas;
  return true;
}

// Kinds the protocol cannot download are not listed, though Aceptas_Drag may still take them for
// upload. The result counts the whole list, including what the caller already had in it.
int TStorageElement_GPS_Serial::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (baja_tracks) lista.Anyade(gps_tracks);
  if (baja_balizas) lista.Anyade(gps_balizas);
  if (baja_rutas) lista.Anyade(gps_rutas);
  return lista.Numero();
}

// The manager's address chooses the download. On failure nothing has been added to it yet, so it
// stays empty.
bool TStorageElement_GPS_Serial::Scan(TManagerFilesMainSEser& g) {
  if (&g == &gps_tracks) {
    VectorP<TVolGPS> tracks(10, 10, true);
    // The index works both ways: if it is still -2 after the call, the receiver gave a list of
    // tracks to fetch one by one; another value means the tracks came complete.
    int indice = -2;
    if (!Protocolos.Bajar_Track(tracks, true, indice)) return false;
    g.solo_lista = indice == -2;
    if (g.solo_lista) {
      while (tracks.Numero() > 0) {
        // The pointer is taken before the entry is released, as ownership passes from this vector
        // to the manager. Removing entry 0 on each pass is what ends the loop, even over an empty
        // slot.
        TVolGPS* t = tracks.Existe(0) ? &tracks[0] : nullptr;
        tracks.Eliminado_Objeto(0);
        if (t) g.Anyade_Descargado(*t);
      }
    } else {
      // Complete tracks are merged before they become items; list entries skip this, and
      // DownloadElem merges the one it fetches.
      TCjtoVuelos cjto(nullptr, true);
      Integra(cjto, tracks);
      while (cjto.vuelos.Numero() > 0) {
        TVolGPS* t = cjto.vuelos.Existe(0) ? &cjto.vuelos[0] : nullptr;
        cjto.vuelos.Eliminado_Objeto(0);
        if (t) g.Anyade_Descargado(*t);
      }
    }
    return true;
  }
  if (&g == &gps_balizas) {
    // Nobody owns the set until Anyade_Descargado takes it, hence the delete on failure. All the
    // waypoints end up under a single item.
    auto* fichero = new TBalizas(nullptr);
    if (!Protocolos.Bajar_Balizas(*fichero)) {
      delete fichero;
      return false;
    }
    fichero->nombre = "current.wpt";
    fichero->flags |= FLAG_ELEM_GUARDAR_COMO;
    g.Anyade_Descargado(*fichero);
    return true;
  }
  if (&g == &gps_rutas) {
    VectorP<TRuta> rutas(10, 10, true);
    if (!Protocolos.Bajar_Ruta(rutas)) return false;
    while (rutas.Numero() > 0) {
      TRuta* r = rutas.Existe(0) ? &rutas[0] : nullptr;
      rutas.Eliminado_Objeto(0);
      if (r) g.Anyade_Descargado(*r);
    }
    return true;
  }
  return true;
}

// Answers from the abilities read by Connect, so before a connection the answer is false. A single
// waypoint needs the same ability as a waypoint file.
bool TStorageElement_GPS_Serial::Aceptas_Drag(TElementoGPS& e, bool flag) {
  if (!flag) return false;
  switch (e.Tipo()) {
    case TIPO_OBJ_BALIZA:
    case TIPO_OBJ_BALIZAS: return recibe_balizas;
    case TIPO_OBJ_TRACK: return recibe_tracks;
    case TIPO_OBJ_RUTA: return recibe_rutas;
    default: return false;
  }
}

bool TStorageElement_GPS_Serial::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo, DString& error) {
  // Each upload answers the facade's result; the manager of its kind is downloaded again
  // next time, whatever the device took.
  bool ok = false;
  TManagerFilesMainSEser* gestor = nullptr;
  switch (hijo.Tipo()) {
    case TIPO_OBJ_TRACK:
      gestor = &gps_tracks;
      if (auto* t = dynamic_cast<TVolGPS*>(&hijo)) {
        // The vector is made as not owning, so the caller's track is still there after the upload.
        VectorP<TVolGPS> uno(1, 1, false);
        uno.Anyade(*t);
        ok = Protocolos.Envia_Vuelos(uno);
      }
      break;
    case TIPO_OBJ_RUTA:
      gestor = &gps_rutas;
      if (auto* r = dynamic_cast<TRuta*>(&hijo)) ok = Protocolos.Enviar_Ruta(*r);
      break;
    case TIPO_OBJ_BALIZA:
      gestor = &gps_balizas;
      if (auto* w = dynamic_cast<TBaliza*>(&hijo)) {
        // The facade sends sets, so one waypoint travels in a temporary set, which holds a copy
        // and leaves the caller's waypoint alone.
        TBalizas temporal(nullptr);
        temporal.Anyade(*new TBaliza(*w));
        ok = Protocolos.Enviar_Balizas(temporal, 0);
      }
      break;
    case TIPO_OBJ_BALIZAS:
      gestor = &gps_balizas;
      if (auto* b = dynamic_cast<TBalizas*>(&hijo)) ok = Protocolos.Enviar_Balizas(*b, 0);
      break;
    // Other kinds are refused before anything is sent, and no manager is emptied.
    default: {
      DString ext(hijo.nombre.extension().c_str());
      error = Texto_Idioma("Comunicaciones", 86, "The GPS does not take files of this kind: %s");
      error.Sustituye("%s", ext.strlen() ? ext.c_str() : "?");
      return false;
    }
  }
  if (!gestor) return false;
  if (ok) {
    error = "";
  } else {
    // The facade's text goes first; the general message fills in when it has none, so a failure
    // does not reach the user blank.
    error = Protocolos.Texto_Resultado();
    if (!error.strlen()) error = Texto_Idioma("Comunicaciones", 120, "The GPS did not complete the operation");
  }
  gestor->Vacia_y_Colapsa();
  return ok;
}

// Changes nothing in the node: abilities and downloaded items stay as they were. On success the
// error text is cleared.
bool TStorageElement_GPS_Serial::Click_Command_Comm_Apagar_GPS(DString& error) {
  const bool ok = Protocolos.Apagar_GPS();
  error = ok ? DString("") : Protocolos.Texto_Resultado();
  if (!ok && !error.strlen()) error = Texto_Idioma("Comunicaciones", 120, "The GPS did not complete the operation");
  return ok;
}

bool TStorageElement_GPS_Serial::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Popup_Archivo_DisconectDevice);
  // Connect sets this from the protocol, so the command is missing for receivers that cannot be
  // switched off.
  if (puede_apagar) menu.Anyade_Comanda(Command_Comm_Apagar_GPS);
  return true;
}
