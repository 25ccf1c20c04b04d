// The devices tree: the node base, this computer's node and the list with its scan.
#include "Protocolos_GPS/storage_elements.h"

#include <cstring>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/volumenes.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {

bool Es_Tipo_Mapa(int tipo) {
  return tipo == TIPO_OBJ_RELIEVE || tipo == TIPO_OBJ_MAPA || tipo == TIPO_OBJ_ENTRADA_CATALOGO ||
         tipo == TIPO_OBJ_TESELA;
}

DString Primera(TConfigDirs& dirs) {
  dirs.Init(false);
  return dirs.Numero() > 0 ? dirs[0] : DString("");
}

void Prepara_Gestor(TManagerFilesMainSE& g, int texto, const char* defecto) {
  g.tipo_nodo = TManagerFiles::NODO_LISTA_CARPETAS;
  g.visible = false;  // files on a device are not shown on the map from here
  g.nombre_mostrado = Texto_Idioma("Menu", texto, defecto);
  g.nombre = "";
}

// The document the devices tree hangs under, through the viewer at its root.
TDatos_Varnoxis* Documento_De(TElementoGPS& e) {
  auto* visor = dynamic_cast<TVisor_Varnoxis_Comun*>(e.GetMain());
  return visor ? visor->datos : nullptr;
}

bool Existe(const char* f) { return TFitxUtils::Verifica_Existencia_Archivo(f); }

TStringNomFitx En(const char* volumen, const char* relativo) {
  TStringNomFitx f(volumen);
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

TStorageElementBase::~TStorageElementBase() { delete mensaje; }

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
  if (catalogo && (&e == catalogo || (catalogo->Padre() == this && catalogo->Busca_Elemento_GPS(e)))) return true;
  return tracks.Busca_Elemento_GPS(e) || ficheros_balizas.Busca_Elemento_GPS(e) || rutas.Busca_Elemento_GPS(e);
}

void TStorageElementBase::ClearScan() {
  tracks.ClearScan();
  ficheros_balizas.ClearScan();
  rutas.ClearScan();
  if (catalogo && catalogo->Carpetas.strlen()) catalogo->Escaneado = false;
}

bool TStorageElementBase::Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char*, DString& error) {
  TPosInsertaHijo pos;
  pos.pos = -1;
  pos.rechazable = false;
  return Inserta_Hijo(elemento, pos, error);
}

void TStorageElementBase::Pon_Mensaje(const char* texto) {
  if (!mensaje) mensaje = new TMessageElemGPS(texto, this);
  muestra_carpetas = false;
}

// ------------------------------------------------------------------------------ this computer

TStorageElementQuelby_Varnoxis_PC::TStorageElementQuelby_Varnoxis_PC(TElementoGPS* padre, TDatos_Varnoxis* datos)
    : TStorageElementBase(padre) {
  nombre = Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str();
  if (datos) catalogo = &datos->Indice();
  tracks.nombre = Config.Vuelos.texto.Get().c_str();
  ficheros_balizas.nombre = Config.Balizas.texto.Get().c_str();
  rutas.nombre = Config.Rutas.texto.Get().c_str();
}

TStorageElementQuelby_Varnoxis_PC::~TStorageElementQuelby_Varnoxis_PC() = default;  // the catalogue is the document's

bool TStorageElementQuelby_Varnoxis_PC::GetPathDestino(int tipo, TStringNomFitx& carpeta) {
  DString c;
  switch (tipo) {
    case TIPO_OBJ_TRACK: c = Primera(Config.Vuelos); break;
    case TIPO_OBJ_RUTA: c = Primera(Config.Rutas); break;
    case TIPO_OBJ_BALIZAS: c = Primera(Config.Balizas); break;
    default:
      if (!Es_Tipo_Mapa(tipo)) return false;
      c = Primera(Config.Maps2);
      if (!c.strlen()) c = Config.Mapas.Get();
      break;
  }
  carpeta = c.c_str();
  return true;
}

bool TStorageElementQuelby_Varnoxis_PC::GetPathProgram(int tipo, DString& carpeta) {
  if (tipo != TIPO_OBJ_TRACK && tipo != TIPO_OBJ_RUTA && tipo != TIPO_OBJ_BALIZAS && !Es_Tipo_Mapa(tipo)) return false;
  TStringNomFitx f("x");
  f.Set_Path_AppData();
  carpeta = f.npath();
  return true;
}

bool TStorageElementQuelby_Varnoxis_PC::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo, DString&) {
  if (hijo.Tipo() != TIPO_OBJ_ENTRADA_CATALOGO && hijo.Tipo() != TIPO_OBJ_GESTOR_FICHEROS) return false;
  if (Busca_Elemento_GPS(hijo)) return false;
  return GetMain()->CopyObjectToDevice(hijo, *this);
}

// ------------------------------------------------------------------------------ the list

TListStorageElements::~TListStorageElements() = default;

void TListStorageElements::ClearScan() {
  scans_olvidados++;
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i)) nodos[i].ClearScan();
}

int TListStorageElements::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < nodos.Numero(); i++)
    if (nodos.Existe(i)) lista.Anyade(nodos[i]);
  return lista.Numero();
}

TStorageElementQuelby_Varnoxis_PC* TListStorageElements::Get_Varnoxis() {
  for (int i = 0; i < nodos.Numero(); i++)
    if (auto* pc = nodos.Existe(i) ? dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&nodos[i]) : nullptr) return pc;
  auto* pc = new TStorageElementQuelby_Varnoxis_PC(this, Documento_De(*this));
  nodos.Anyade(*pc, 0);
  return pc;
}

bool TListStorageElements::Scan_Th(TMonitorProc* monitor) {
  for (int i = nodos.Numero() - 1; i >= 0; i--) {
    if (!nodos.Existe(i) || dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&nodos[i])) continue;
    if (nodos[i].EsHardDrive()) nodos.Elimina(i);
  }
  Get_Varnoxis();
  Scan_Disk_Devices(monitor);
  escaneado = true;
  return true;
}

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
  for (int i = puntos.Numero() - 1; i >= 0; i--) {
    if (monitor) {
      {
        TMonitorProcCritSect cs;
        monitor->str_paso = "Scanning drive: ";
        monitor->str_paso << puntos[i].c_str();
      }
      monitor->Incre();
    }
    TStringNomFitx fichero;
    switch (SmellDriveQuelby(puntos[i].c_str(), fichero)) {
      case 1:
      case 5:
      case 7: nodos.Anyade(*new TStorageElementQuelby_Pocket(this, fichero)); break;
      case 2:
      case 6: tarjetas.Anyade(fichero); break;
      default: break;
    }
  }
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
      if (!ids[i].strlen() || ids[i] != pocket->device_id) continue;
      DString devid, version, os, producto;
      TStorageElementQuelby_Pocket::Read_Device_Id_From_RegInfo_ini(tarjetas[i], devid, version, os, producto, tipo,
                                                                    unidad);
      ultima = i;
    }
    if (ultima < 0) continue;
    pocket->InitFolders(tarjetas[ultima].npath().c_str(), tipo.c_str(), unidad.c_str(), true);
    pocket->VerificaDiscosMorvel();
  }
}
