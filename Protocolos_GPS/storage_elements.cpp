// The devices tree: the node base, this computer's node and the list with its scan.
#include "Protocolos_GPS/storage_elements.h"

#include "ModulosComunes/threads/Thread_QRB.h"

#include <cstdlib>
#include <cstring>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/volumenes.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "Protocolos_GPS/registra_gps.h"
#include "Protocolos_GPS/protocolos.h"
#include "Protocolos_GPS/storage_gps_serial.h"
#include "Protocolos_GPS/storage_quelby_ip.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// The kinds that go to the maps folder. GetPathDestino and GetPathProgram of this computer's node
// both ask here, so a kind added to this test becomes accepted by both.
bool Es_Tipo_Mapa(int tipo) {
  return tipo == TIPO_OBJ_RELIEVE || tipo == TIPO_OBJ_MAPA || tipo == TIPO_OBJ_ENTRADA_CATALOGO ||
         tipo == TIPO_OBJ_TESELA;
}

// The count is tested before indexing, so an empty folder list gives an empty text instead of an
// access to entry 0.
DString Primera(TConfigDirs& dirs) {
  dirs.Init(false);
  return dirs.Numero() > 0 ? dirs[0] : DString("");
}

void Prepara_Gestor(TManagerFilesMainSE& g, int texto, const char* defecto) {
  g.tipo_nodo = TManagerFiles::NODO_LISTA_CARPETAS;
  g.visible = false;  // files on a device are not shown on the map from here
  g.nombre_mostrado = Texto_Idioma("Menu", texto, defecto);
  // The manager's nombre holds its folder list. Left empty, it keeps the manager out of
  // ObtenHijos_Adv until a node gives it folders.
  g.nombre = "";
}

// The document the devices tree hangs under, through the viewer at its root.
TDatos_Varnoxis* Documento_De(TElementoGPS& e) {
  // A root that is not this viewer gives null, and this computer's node is then made without a
  // catalogue.
  auto* visor = dynamic_cast<TVisor_Varnoxis_Comun*>(e.GetMain());
  return visor ? visor->datos : nullptr;
}

bool Existe(const char* f) { return TFitxUtils::Verifica_Existencia_Archivo(f); }

TStringNomFitx En(const char* volumen, const char* relativo) {
  TStringNomFitx f(volumen);
  // The slash is added when the volume lacks one: "/mnt/a" and "/mnt/a/" both give
  // "/mnt/a/Quelby/gps.ini". An empty volume gets none, so the path stays relative.
  if (f.strlen() && f.c_str()[f.strlen() - 1] != '/') f << "/";
  f << relativo;
  return f;
}

}  // namespace

// ------------------------------------------------------------------------------ node base

TStorageElementBase::TStorageElementBase(TElementoGPS* padre)
    : TStorageElementDocumento(padre),
      tracks(this, TIPO_OBJ_TRACK),
      ficheros_balizas(this, TIPO_OBJ_BALIZAS),
      rutas(this, TIPO_OBJ_RUTA) {
  Prepara_Gestor(tracks, 42, "Tracks");
  tracks.nombre_mostrado.Primera_Letra_Mayusculas();
  Prepara_Gestor(ficheros_balizas, 17, "Waypoints");
  Prepara_Gestor(rutas, 20, "Routes");
}

// The catalogue is not deleted here because it may be borrowed from the document; a node that owns
// its catalogue must free it itself.
TStorageElementBase::~TStorageElementBase() { delete mensaje; }

// Children are appended without clearing lista, so the number returned also counts what the caller
// had already put in it.
int TStorageElementBase::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (mensaje) lista.Anyade(*mensaje);
  if (muestra_carpetas) {
    if (catalogo) lista.Anyade(*catalogo);
    for (TManagerFilesMainSE* g : {&tracks, &ficheros_balizas, &rutas})
      if (g->nombre.strlen()) lista.Anyade(*g);
  }
  return lista.Numero();
}

bool TStorageElementBase::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 31;
  fichero = "";
  return true;
}

bool TStorageElementBase::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  // A catalogue borrowed from the document can have another parent. In that case just the
  // catalogue itself matches and its contents do not count as this node's; otherwise Inserta_Hijo
  // of this computer's node would refuse the document's entries as already present.
  if (catalogo && (&e == catalogo || (catalogo->Padre() == this && catalogo->Busca_Elemento_GPS(e)))) return true;
  return tracks.Busca_Elemento_GPS(e) || ficheros_balizas.Busca_Elemento_GPS(e) || rutas.Busca_Elemento_GPS(e);
}

void TStorageElementBase::ClearScan() {
  tracks.ClearScan();
  ficheros_balizas.ClearScan();
  rutas.ClearScan();
  // Clearing the flag makes the catalogue read its folders again. One without a folder list keeps
  // its state.
  if (catalogo && catalogo->Carpetas.strlen()) catalogo->Escaneado = false;
}

// The text parameter is ignored, as the destination is this node. What is accepted depends on the
// Inserta_Hijo of the derived node.
bool TStorageElementBase::Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char*, DString& error) {
  TPosInsertaHijo pos;
  pos.pos = -1;
  pos.rechazable = false;
  return Inserta_Hijo(elemento, pos, error);
}

// The first text stays: a later call keeps the existing message. It is the cleared flag, not the
// message, that makes ObtenHijos_Adv leave out the catalogue and the folders.
void TStorageElementBase::Pon_Mensaje(const char* texto) {
  if (!mensaje) mensaje = new TMessageElemGPS(texto, this);
  muestra_carpetas = false;
}

// ------------------------------------------------------------------------------ this computer

TStorageElementQuelby_Varnoxis_PC::TStorageElementQuelby_Varnoxis_PC(TElementoGPS* padre, TDatos_Varnoxis* datos)
    : TStorageElementBase(padre) {
  nombre = Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str();
  // Borrowed, so the document has to outlive the node's use of it. Without a document the pointer
  // stays null, which listing, search and ClearScan each test for.
  if (datos) catalogo = &datos->Indice();
  // The whole configured text is given for listing, while GetPathDestino takes the first folder
  // alone: with two track folders both are listed, but copies go to the first.
  tracks.nombre = Config.directorios.Vuelos.texto.Get().c_str();
  ficheros_balizas.nombre = Config.directorios.Balizas.texto.Get().c_str();
  rutas.nombre = Config.directorios.Rutas.texto.Get().c_str();
}

TStorageElementQuelby_Varnoxis_PC::~TStorageElementQuelby_Varnoxis_PC() = default;  // the catalogue is the document's

// True means that the kind is accepted, not that a folder is configured. carpeta can come back
// empty with a true answer, so the caller has to look at it too.
bool TStorageElementQuelby_Varnoxis_PC::GetPathDestino(int tipo, TStringNomFitx& carpeta) {
  DString c;
  switch (tipo) {
    case TIPO_OBJ_TRACK: c = Primera(Config.directorios.Vuelos); break;
    case TIPO_OBJ_RUTA: c = Primera(Config.directorios.Rutas); break;
    case TIPO_OBJ_BALIZAS: c = Primera(Config.directorios.Balizas); break;
    default:
      if (!Es_Tipo_Mapa(tipo)) return false;
      c = Primera(Config.directorios.Maps2);
      // Maps have a second source: when the folder list gives nothing, the single Mapas setting is
      // used. Tracks, routes and waypoint files have no such fallback.
      if (!c.strlen()) c = Config.directorios.Mapas.Get();
      break;
  }
  carpeta = c.c_str();
  return true;
}

bool TStorageElementQuelby_Varnoxis_PC::GetPathProgram(int tipo, DString& carpeta) {
  if (tipo != TIPO_OBJ_TRACK && tipo != TIPO_OBJ_RUTA && tipo != TIPO_OBJ_BALIZAS && !Es_Tipo_Mapa(tipo)) return false;
  // The name just gives Set_Path_AppData something to place in the folder; npath then keeps the
  // folder part, so "x" does not reach the result.
  TStringNomFitx f("x");
  f.Set_Path_AppData();
  carpeta = f.npath();
  return true;
}

bool TStorageElementQuelby_Varnoxis_PC::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo, DString&) {
  if (hijo.Tipo() != TIPO_OBJ_ENTRADA_CATALOGO && hijo.Tipo() != TIPO_OBJ_GESTOR_FICHEROS) return false;
  // An element already under this node is refused before the viewer is asked, so nothing is copied
  // onto its own device. The error text is left as it was.
  if (Busca_Elemento_GPS(hijo)) return false;
  return GetMain()->CopyObjectToDevice(hijo, *this);
}

// ------------------------------------------------------------------------------ the list

TListStorageElements::~TListStorageElements() = default;

// escaneado is not touched: the nodes forget their contents, but the devices are not searched for
// again. The counter rises even when the list is empty.
void TListStorageElements::ClearScan() {
  scans_olvidados++;
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i)) nodos[i].ClearScan();
}

// Null options count as leave to scan. The scan is requested before the nodes are gathered, so
// those it has added by then are part of the answer.
int TListStorageElements::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  // A listing with options whose first flag is clear must not start slow work.
  if (!escaneado && (!params || params->opcion[0])) Scan_Pl();
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i)) lista.Anyade(nodos[i]);
  return lista.Numero();
}

void TListStorageElements::Nom__Elemento(DString& texto) { texto = Texto_Idioma("Menu", 256, "GPS devices"); }

bool TListStorageElements::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 33;
  fichero = "";
  return true;
}

bool TListStorageElements::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i) && nodos[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

bool TListStorageElements::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Comm_Actualizar_Lista_GPS);
  menu.Anyade_Comanda(Command_Comm_Connect_Quelby_byIP);
  if (Modo_Desarrollador()) menu.Anyade_Comanda(Command_Comm_Connect_Quelby_byActiveSync);
  DString texto = Texto_Idioma("Menu", 420, "Connect the %s GPS");
  // The protocol comes from the first configured port. With no port the "%s" is replaced by an
  // empty text, so the mark does not show in the menu.
  const DString protocolo = Config.Puertos.Existe(0) ? Config.Puertos[0].nombre_protocolo : DString("");
  texto.Sustituye("%s", protocolo.c_str());
  menu.Anyade_Comanda(Command_Comm_Connect_Serial_GPS, texto.c_str());
  return true;
}

// Only addresses are compared, so a pointer to a node already deleted is harmless here and gives
// false, as null does. After a true answer the caller's pointer is dead.
bool TListStorageElements::Quita_Nodo(const TElementoGPS* nodo) {
  for (int i = 0; nodo && i < nodos.Numero(); i++)
    if (nodos.Existe(i) && &nodos[i] == nodo) {
      nodos.Elimina(i);
      return true;
    }
  return false;
}

// The const_cast is needed because a const method sees its nodes as const, while callers must be
// able to connect the one returned.
TStorageElement_GPS_Serial* TListStorageElements::Get_GPS_Serie() const {
  for (int i = 0; i < nodos.Numero(); i++)
    if (auto* s = nodos.Existe(i) ? dynamic_cast<TStorageElement_GPS_Serial*>(&const_cast<TStorageElementBase&>(nodos[i])) : nullptr)
      return s;
  return nullptr;
}

// The address is matched against the list before the cast reads the object, so a pointer to a
// deleted node gives false without being followed.
bool TListStorageElements::Es_Nodo_GPS_Serie(const TElementoGPS* e) const {
  for (int i = 0; e && i < nodos.Numero(); i++)
    if (nodos.Existe(i) && &nodos[i] == e) return dynamic_cast<const TStorageElement_GPS_Serial*>(e) != nullptr;
  return false;
}

bool TListStorageElements::Click_Command_Comm_Apagar_GPS(TElementoGPS* e) {
  DString error;
  return Click_Command_Comm_Apagar_GPS(e, error);
}

bool TListStorageElements::Click_Command_Comm_Apagar_GPS(TElementoGPS* e, DString& error) {
  error = "";
  // This test is what makes the static_cast below valid; it also turns away null and elements that
  // are not in the list.
  if (!Es_Nodo_GPS_Serie(e)) return false;
  // A receiver that did not switch off is still there: its node stays.
  if (!static_cast<TStorageElement_GPS_Serial*>(e)->Click_Command_Comm_Apagar_GPS(error)) return false;
  // The node is deleted here, so after a true answer the caller must not use e again.
  Quita_Nodo(e);
  return true;
}

bool TListStorageElements::Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e) {
  // The cast reads the object, so e must still be alive when it arrives, unlike in
  // Es_Nodo_GPS_Serie, which looks for the address first.
  if (!e || !dynamic_cast<TStorageElementBase*>(e)) return false;
  return Quita_Nodo(e);
}

void TListStorageElements::Click_Command_Popup_Archivo_Repair_Quelby(TElementoGPS* e) {
  if (auto* h = dynamic_cast<TStorageElementQuelby_Pocket*>(e)) h->Click_Command_Popup_Archivo_Repair_Quelby();
}

void TListStorageElements::Click_Command_Popup_Archivo_Update_Quelby(TElementoGPS* e) {
  if (auto* h = dynamic_cast<TStorageElementQuelby_Pocket*>(e)) h->Click_Command_Popup_Archivo_Update_Quelby();
}

// Handhelds found on volumes answer true to EsHardDrive and are passed over. The same test decides
// which nodes event 3 of the discovery removes.
TStorageElementQuelby_Pocket* TListStorageElements::Get_iPhone() {
  for (int i = 0; i < nodos.Numero(); i++) {
    auto* h = nodos.Existe(i) ? dynamic_cast<TStorageElementQuelby_Pocket*>(&nodos[i]) : nullptr;
    if (h && !h->EsHardDrive()) return h;
  }
  return nullptr;
}

void TListStorageElements::Scan_Pl() {
  TProcesosLentos p;
  // A lambda without captures converts to a plain function pointer, so the list has to travel in
  // datos and be cast back.
  p.funcion = [](void* datos, DString&, TMonitorProc* monitor) {
    return static_cast<TListStorageElements*>(datos)->Scan_Th(monitor);
  };
  p.datos = this;
  // Kept in named variables so that the pointers given to p stay valid until Ejecuta has returned;
  // a temporary would die at the end of its own line.
  const DString titulo = Texto_Idioma("Menu", 530, "Searching for devices");
  const DString texto = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  p.titulo = titulo.c_str();
  p.texto = texto.c_str();
  p.usar_thread = true;
  p.tiempo_espera = 5000;
  p.mensaje_error = true;
  // escaneado is set by Scan_Th itself, at its end. If the process does not get that far, the next
  // listing tries again.
  p.Ejecuta();
}

void TListStorageElements::GetCommandsSendToDevice(TVectorComandas& menu, TElementoGPS* elemento) {
  if (!escaneado) Scan_Pl();
  const TElementoGPS* salta = elemento;
  // With no element given, the first node is left out. Get_Varnoxis puts this computer there, so
  // the menu then offers the other devices.
  if (!salta && nodos.Numero() > 0 && nodos.Existe(0)) salta = &nodos[0];
  for (int i = 0; i < nodos.Numero(); i++) {
    if (!nodos.Existe(i) || &nodos[i] == salta) continue;
    TStorageElementBase& n = nodos[i];
    DString nombre, id, icono_texto;
    n.Nom__Elemento(nombre);
    // The id goes into the command as decimal text and Nodo_De_Id looks it up when the command is
    // used, so a node deleted while the menu was open is not reached through a stale pointer.
    id << (long long)n.Id_Ejecucion();
    int icono = -1;
    TStringNomFitx fichero;
    const char* icono_p = nullptr;
    if (n.GetIcon(icono, fichero) && icono >= 0) {
      icono_texto << "Form_Recursos_Elem=" << icono;
      // Points into icono_texto, which lives for one round of the loop; without an icon the
      // pointer stays null.
      icono_p = icono_texto.c_str();
    }
    menu.Anyade_Comanda(Command_Popup_SendTo_Device_N, false, nombre.c_str(), id.c_str(), icono_p, -1, false);
  }
}

TStorageElementBase* TListStorageElements::Nodo_De_Id(const char* param) {
  if (!param || !*param) return nullptr;
  char* fin = nullptr;
  const unsigned long long id = std::strtoull(param, &fin, 10);
  // Rejects text without digits, trailing characters as in "12a", zero, and values beyond 32 bits.
  // The range test must precede the cast below: 4294967297 would otherwise become 1 and could name
  // another node.
  if (fin == param || *fin || id == 0 || id > 0xFFFFFFFFull) return nullptr;
  // Compared with the nodes the tree holds now: an id of a node deleted since names none.
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i) && nodos[i].Id_Ejecucion() == (uint32_t)id) return &nodos[i];
  return nullptr;
}

bool TListStorageElements::Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char* param,
                                                               DString& error) {
  TStorageElementBase* nodo = Nodo_De_Id(param);
  // error is not written on this path, so the caller cannot count on a reason when the device has
  // gone.
  if (!nodo) return false;
  TPosInsertaHijo pos;
  pos.pos = -1;
  pos.rechazable = false;
  return nodo->Inserta_Hijo(elemento, pos, error);
}

TElementoGPS* TListStorageElements::Click_Command_Comm_Actualizar_Lista_GPS() {
  Scan_Pl();
  // With at least two nodes the last is returned, otherwise the list itself. Nodes that survive
  // scans stand after the drives, so for this computer, a drive and a serial receiver the answer
  // is the receiver, not the drive just found.
  if (nodos.Numero() >= 2 && nodos.Existe(nodos.Numero() - 1)) return &nodos[nodos.Numero() - 1];
  return this;
}

TElementoGPS* TListStorageElements::Click_Command_Comm_Connect_Serial_GPS(bool persist) {
  TStorageElement_GPS_Serial* nodo = Get_GPS_Serie();
  const bool nuevo = nodo == nullptr;
  // A new node stays outside the list until Connect succeeds, so a failed attempt does not appear
  // in the tree. An existing serial node is reused rather than joined by a second one.
  if (nuevo) nodo = new TStorageElement_GPS_Serial(this);
  error_conexion = "";
  if (nodo->Connect(persist)) {
    if (nuevo) nodos.Anyade(*nodo);
    return nodo;
  }
  // Taken before the node is deleted, so nothing its destructor does can change the text reported.
  error_conexion = Protocolos.Texto_Resultado();
  if (error_conexion.strlen() == 0) error_conexion = Texto_Idioma("Comunicaciones", 63, "No GPS answered on any serial port");
  // A new node is not in the list yet and is deleted directly. One already listed belongs to the
  // list and must go through Quita_Nodo, or the list would keep a dead pointer; a failed
  // reconnection therefore removes it.
  if (nuevo)
    delete nodo;
  else
    Quita_Nodo(nodo);
  return nullptr;
}

namespace {
TStorageElementQuelby_Pocket* Crea_Nodo_Quelby_IP(TElementoGPS* padre, const char* direccion, const char* password,
                                                  DString& error) {
  auto* nodo = new TStorageElementQuelby_byIP(padre, direccion, password);
  // InitDlg makes the connection and fills error. On failure the node is deleted here, so the
  // caller receives either a ready node to own or null.
  if (nodo->InitDlg(error)) return nodo;
  delete nodo;
  return nullptr;
}
}  // namespace

TListStorageElements::TCreaNodoIP TListStorageElements::crea_nodo_ip = &Crea_Nodo_Quelby_IP;

bool TListStorageElements::Click_Command_Comm_Connect_Quelby_byIP(int modo, DString& error) {
  if (modo == 3) {
    // Goes from the end so that a removal does not shift the entries still to be visited. The base
    // Verifica_Conexion answers true, so only kinds of node that override it can be dropped.
    for (int i = nodos.Numero() - 1; i >= 0; i--)
      if (nodos.Existe(i) && !nodos[i].Verifica_Conexion()) nodos.Elimina(i);
    return false;
  }
  error = "";
  // Without a maker the answer is false and error stays empty, since it was cleared just above.
  if (!crea_nodo_ip) return false;
  TStorageElementQuelby_Pocket* nodo =
      crea_nodo_ip(this, Config.com.Conn_iPhone_IP.Get().c_str(), Config.com.Conn_iPhone_Password.Texto_Claro().c_str(), error);
  if (!nodo) return false;
  nodos.Anyade(*nodo);
  return true;
}

TElementoGPS* TListStorageElements::Click_Command_Comm_Connect_Quelby_byActiveSync() {
  Warning_Varnoxis(0, "", 2);
  return this;
}

DString TListStorageElements::Ip_Descubierta() const {
  // The copy is made under the lock because the plug-in's thread may be writing the text at the
  // same moment.
  std::lock_guard<std::mutex> l(cerrojo_descubierta);
  return ip_descubierta;
}

void TListStorageElements::DoCallBackFromPlugIn_Bonjour(int evento, const char* nombre) {
  // A null name becomes an empty text, so the comparison, the log entry and the warning below all
  // get a valid pointer.
  const char* n = nombre ? nombre : "";
  switch (evento) {
    case 1:
      if (modo_descubrimiento == DESCUBRIMIENTO_AUTOMATICO) {
        // Only the remembered address is reconnected; other devices reported are ignored. The
        // connection's error text is dropped here, so a failure is not shown.
        if (Config.com.Conn_iPhone_IP.Get() == n) {
          DString error;
          Click_Command_Comm_Connect_Quelby_byIP(1, error);
        }
      } else if (modo_descubrimiento == DESCUBRIMIENTO_APRENDE) {
        {
          // The inner block releases the lock before the settings are touched, so it is held just
          // for the assignment.
          std::lock_guard<std::mutex> l(cerrojo_descubierta);
          ip_descubierta = n;
        }
        // The settings are the main thread's; a report from the plug-in's thread waits for
        // the wizard to take it there.
        if (TThreadQRB::InMainThreadNow()) Config.com.Conn_iPhone_IP = n;
        // Learning lasts for one report. The first address is stored and the mode goes from 1 to
        // 3; the next report connects if it equals the address then in the settings.
        modo_descubrimiento = DESCUBRIMIENTO_AUTOMATICO;
      }
      break;
    case 2: {
      DString linea("Error Bonjour: ");
      linea << n << "\r\n";
      RegistraGPS_c(linea.c_str(), true);
      Warning_Varnoxis(0, n, 2);
      break;
    }
    case 3:
      // The name is not used: every handheld reached by address goes, while drives, the serial
      // receiver and this computer stay.
      for (int i = nodos.Numero() - 1; i >= 0; i--) {
        auto* h = nodos.Existe(i) ? dynamic_cast<TStorageElementQuelby_Pocket*>(&nodos[i]) : nullptr;
        if (h && !h->EsHardDrive()) nodos.Elimina(i);
      }
      break;
    default: break;
  }
}

// Position 0 matters: Scan_Disk_Devices places the drives after this node and
// GetCommandsSendToDevice skips the first one. The document is looked up just when the node is
// made; a node found already in the list is returned as it is.
TStorageElementQuelby_Varnoxis_PC* TListStorageElements::Get_Varnoxis() {
  for (int i = 0; i < nodos.Numero(); i++)
    if (auto* pc = nodos.Existe(i) ? dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&nodos[i]) : nullptr) return pc;
  auto* pc = new TStorageElementQuelby_Varnoxis_PC(this, Documento_De(*this));
  nodos.Anyade(*pc, 0);
  return pc;
}

bool TListStorageElements::Scan_Th(TMonitorProc* monitor) {
  // Drives are removed first because the volumes are searched afresh below; keeping them would
  // list the same handheld twice.
  for (int i = nodos.Numero() - 1; i >= 0; i--) {
    if (!nodos.Existe(i) || dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&nodos[i])) continue;
    if (nodos[i].EsHardDrive()) nodos.Elimina(i);
  }
  // Must come before the volumes are searched, since the drives are placed after this node only if
  // it is already first.
  Get_Varnoxis();
  Scan_Disk_Devices(monitor);
  escaneado = true;
  return true;
}

// The first match wins, so the order of the tests counts. A "RegInfo.ini" with os "Android" is a
// handheld, 1; with another os, or unreadable, it means a card, 2, and then only if there is no
// "Quelby/gps.ini". A volume with both "gps.ini" and a card's "RegInfo.ini" therefore gives 1.
// With 0, fichero is left untouched.
int TListStorageElements::SmellDriveQuelby(const char* volumen, TStringNomFitx& fichero) {
  const TStringNomFitx reginfo = En(volumen, "QuelbyData/RegInfo.ini");
  if (Existe(reginfo.c_str())) {
    TDiccionarioQRB d;
    if (TStorageElementQuelby_Pocket::Lee_Diccionario(reginfo, d) && d["os"].Strcmpi("Android") == 0) {
      fichero = reginfo;
      return 1;
    }
  }
  const TStringNomFitx ini = En(volumen, "Quelby/gps.ini");
  if (Existe(ini.c_str())) {
    fichero = ini;
    return 1;
  }
  if (Existe(reginfo.c_str())) {
    fichero = reginfo;
    return 2;
  }
  const TStringNomFitx oskavi = En(volumen, "Oskavi/gps.ini");
  if (Existe(oskavi.c_str())) {
    fichero = oskavi;
    return 5;
  }
  const TStringNomFitx oem = En(volumen, "PellamNavigator/gps.ini");
  if (Existe(oem.c_str())) {
    fichero = oem;
    return 7;
  }
  return 0;
}

void TListStorageElements::Scan_Disk_Devices(TMonitorProc* monitor) {
  Vector<DString> puntos(0, 8);
  Lista_Volumenes(puntos);
  volumenes = "";
  for (int i = 0; i < puntos.Numero(); i++) volumenes << (i ? "," : "") << puntos[i].c_str();
  if (monitor) monitor->Start(puntos.Numero());
  Vector<TStringNomFitx> tarjetas(0, 4);
  // Drives go right after this computer, ahead of the nodes that survive scans, so the tree
  // reads: this computer, the drives, then the connected devices.
  int pos = nodos.Numero() > 0 && nodos.Existe(0) && dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&nodos[0]) ? 1 : 0;
  // Volumes are taken from last to first and pos grows with each handheld. With this computer and
  // a serial receiver listed and handhelds on volumes A and B, B goes to 1 and A to 2: this
  // computer, B, A, the receiver.
  for (int i = puntos.Numero() - 1; i >= 0; i--) {
    if (monitor) {
      DString t("Scanning drive: ");
      t << puntos[i].c_str();
      monitor->str_paso = t;
      monitor->Incre();
    }
    TStringNomFitx fichero;
    switch (SmellDriveQuelby(puntos[i].c_str(), fichero)) {
      case 1:
      case 5:
      case 7:
        // A position at or past the end means appending, so the insertion by position is used just
        // when a node already stands there.
        if (pos >= nodos.Numero())
          nodos.Anyade(*new TStorageElementQuelby_Pocket(this, fichero));
        else
          nodos.Anyade(*new TStorageElementQuelby_Pocket(this, fichero), pos);
        pos++;
        break;
      case 2:
      // A card does not become a node. It is kept until the volumes have been gone through,
      // because its handheld may be on one visited later.
      case 6: tarjetas.Anyade(fichero); break;
      default: break;
    }
  }
  // Parallel to tarjetas: ids[i] is the identity of tarjetas[i]. An entry is added even when no id
  // was read, or the two would fall out of step.
  Vector<DString> ids(0, 4);
  for (int i = 0; i < tarjetas.Numero(); i++) {
    DString devid, version, os, producto, tipo, unidad;
    TStorageElementQuelby_Pocket::Read_Device_Id_From_RegInfo_ini(tarjetas[i], devid, version, os, producto, tipo,
                                                                  unidad);
    ids.Anyade(devid);
  }
  for (int n = 0; n < nodos.Numero(); n++) {
    auto* pocket = nodos.Existe(n) ? dynamic_cast<TStorageElementQuelby_Pocket*>(&nodos[n]) : nullptr;
    if (!pocket || !pocket->Requires_SD_extra(tarjetas)) continue;
    int ultima = -1;
    DString tipo, unidad;
    for (int i = 0; i < tarjetas.Numero(); i++) {
      // A card without an id is skipped, as it would otherwise match a handheld whose own id is
      // empty.
      if (!ids[i].strlen() || ids[i] != pocket->device_id) continue;
      DString devid, version, os, producto;
      // Read again to get the unit type and the unit, which the first pass did not keep. When
      // several cards match, the last one wins, and tipo, unidad and ultima all describe that
      // card.
      TStorageElementQuelby_Pocket::Read_Device_Id_From_RegInfo_ini(tarjetas[i], devid, version, os, producto, tipo,
                                                                    unidad);
      ultima = i;
    }
    if (ultima < 0) continue;
    pocket->InitFolders(tarjetas[ultima].npath().c_str(), tipo.c_str(), unidad.c_str(), true);
    pocket->VerificaDiscosMorvel();
  }
}
