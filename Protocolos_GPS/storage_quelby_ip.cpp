// The handheld reached by its address, and the maintenance operations of every Quelby
// handheld node: the copy of the user's own files between program folders, folder copies,
// deletions and zip extraction shaped as slow-process functions, and the status-report inputs.
#include "Protocolos_GPS/storage_quelby_ip.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "Protocolos_GPS/registra_gps.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct TEntradaUsuario {
  const char* nombre;
  bool carpeta;
};
// The user's own data in a handheld's program folder, in copy order.
const TEntradaUsuario kEntradasUsuario[] = {
    {"gps.ini", false},          {"historics.gwpt", false},   {"MyDestinations.gwpt", false},
    {"default.cjt", false},      {"indexmap.dat", false},     {"indexmap.ini", false},
    {"varnoxis_log.txt", false}, {"varnoxis_log.OLD", false}, {"temp/", true},
    {"InternalData/", true},
};
const int kNumEntradasUsuario = sizeof kEntradasUsuario / sizeof kEntradasUsuario[0];

const char* const kProgramasLinea[] = {"Quelby_Morvel", "Quelby_Oskavi", "Quelby_Brenlo", "Quelby_BrenloPlus",
                                       "Quelby_Pellam", "Quelby_Torvik", "Quelby_Zupel",  "VarnoQuelby"};
// Programs whose internal data belong to the installation, not to the user.
const char* const kSinDatosInternos[] = {"Quelby_Oskavi", "Quelby_Pellam", "Quelby_Torvik"};

bool Es_Uno_De(const DString& programa, const char* const* lista, int n) {
  for (int i = 0; i < n; i++)
    if (programa.Strcmpi(lista[i]) == 0) return true;
  return false;
}

DString Con_Barra(const char* carpeta) {
  DString r(carpeta ? carpeta : "");
  if (!r.strlen() || r.c_str()[r.strlen() - 1] != '/') r << "/";
  return r;
}

void Texto_Monitor(TMonitorProc* monitor, const DString& texto) {
  TMonitorProcCritSect dentro;
  monitor->str_proceso = texto;
}

// Runs one maintenance operation so that nothing it throws escapes the slow-process runner.
template <class F>
bool Protegido(const char* nombre, DString& error, F&& operacion) {
  try {
    return operacion();
  } catch (const char* texto) {
    error = texto ? texto : "";
  } catch (const DString& texto) {
    error = texto;
  } catch (...) {
    error = "undef error ";
    error << nombre;
  }
  return false;
}

// Removes the folders of a tree whose files are gone, deepest first; links are never
// followed. False with the folder in error when one cannot be removed.
bool Quita_Carpetas(const std::string& carpeta, DString& error) {
  if (DIR* d = opendir(carpeta.c_str())) {
    bool ok = true;
    while (dirent* e = readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      const std::string sub = carpeta + "/" + e->d_name;
      struct stat st;
      if (lstat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !Quita_Carpetas(sub, error)) {
        ok = false;
        break;
      }
    }
    closedir(d);
    if (!ok) return false;
  }
  if (rmdir(carpeta.c_str()) == 0) return true;
  error = "Cannot delete folder ";
  error << carpeta.c_str();
  return false;
}

TStorageElementQuelby_Pocket* Nodo(void* nodo) {
  if (!nodo) throw "no device node";
  return static_cast<TStorageElementQuelby_Pocket*>(nodo);
}

}  // namespace

// ------------------------------------------------------------------------------ by address

TStorageElementQuelby_byIP::TStorageElementQuelby_byIP(TElementoGPS* padre, const char* dir, const char* clave)
    : TStorageElementQuelby_Pocket(padre) {
  // The node of an empty device file: nothing read, no folders, no identification.
  nombre = "Quelby";
  ofrece_actualizacion = false;
  direccion = dir ? dir : "";
  password = clave ? clave : "";
}

TStorageElementQuelby_byIP::~TStorageElementQuelby_byIP() = default;

bool TStorageElementQuelby_byIP::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 36;
  fichero = "";
  return true;
}

bool TStorageElementQuelby_byIP::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  // Nothing is read from a device reached by address, so it has no update, repair or status
  // entries: those belong to the handheld found as a drive.
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
  menu.Anyade_Comanda(Command_Popup_Archivo_DisconectDevice);
  return true;
}

bool TStorageElementQuelby_byIP::InitDlg(DString& error) {
  error = "";
  return true;
}

TStorageElementQuelby_byIP* TStorageElementQuelby_byIP::Conecta_Desde_Ajustes(TElementoGPS* padre, DString& error) {
  const DString direccion = Config.com.Conn_iPhone_IP.Get();
  const DString clave = Config.com.Conn_iPhone_Password.Texto_Claro();
  auto* nodo = new TStorageElementQuelby_byIP(padre, direccion.c_str(), clave.c_str());
  if (nodo->InitDlg(error)) return nodo;
  delete nodo;
  return nullptr;
}

void TStorageElementQuelby_byIP::TeHanDesconectado() { DeleteElement(this, 1); }

void TStorageElementQuelby_byIP::TransformPath_iPhone(DString& ruta, const char* prefijo) {
  const std::string marca = "/Documents", texto = ruta.c_str();
  size_t p = texto.empty() ? std::string::npos : texto.find(marca, 1);
  if (p == std::string::npos) {
    ruta = "";
    return;
  }
  p += marca.size();
  if (p < texto.size() && texto[p] == '/') p++;
  DString r(prefijo ? prefijo : "");
  r << "\\" << texto.substr(p).c_str();
  ruta = r;
}

// ------------------------------------------------------------------------------ maintenance

int TStorageElementQuelby_Pocket::Tipo_Programa() const {
  return Es_Uno_De(nombre, kProgramasLinea, sizeof kProgramasLinea / sizeof kProgramasLinea[0]) ? 10 : -1;
}

int TStorageElementQuelby_Pocket::ShowMessage2(const char* texto, int icono) {
  return MessageBox_Procesos_Lentos(texto, Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), icono == -1 ? 16 : icono);
}

bool TStorageElementQuelby_Pocket::copy_user_files_monitor(const TStringNomFitx& de, const TStringNomFitx& a,
                                                           const DString& programa, DString& error, bool flag,
                                                           TMonitorProc* monitor) {
  const DString origen = Con_Barra(de.c_str()), destino = Con_Barra(a.c_str());
  const bool con_cancel = monitor && monitor->VersionFuncCancel();
  if (con_cancel) {
    monitor->pos = 0;
    monitor->npasos = kNumEntradasUsuario;
    TMonitorProcCritSect dentro;
    monitor->func_cancel = CancelCopy_S;
    monitor->datos_cancel = this;
  }
  if (monitor) {
    DString t("from ");
    t << de.c_str() << " to " << a.c_str();
    Texto_Monitor(monitor, t);
  }
  // A failed copy is told and logged; the others still go.
  auto falla = [this](const DString& que) {
    DString texto;
    texto.Dsprintf_Verificado("s", "The file %s cannot be written",
                              Texto_Idioma("DirizAVE", 51, "The file %s cannot be written").c_str(), que.c_str());
    ShowMessage2(texto.c_str(), -1);
    if (RegistraGPS) RegistraGPS->Reg(texto.c_str(), true);
  };

  for (const TEntradaUsuario& e : kEntradasUsuario) {
    if (e.carpeta) continue;
    DString desde(origen), hacia(destino);
    desde << e.nombre;
    hacia << e.nombre;
    if (!TFitxUtils::Verifica_Existencia_Archivo(desde.c_str())) continue;
    if (!TFitxUtils::Copy_File(desde.c_str(), hacia.c_str(), false)) falla(hacia);
    if (monitor) monitor->pos++;
  }

  const bool sin_internos = Es_Uno_De(programa, kSinDatosInternos, sizeof kSinDatosInternos / sizeof kSinDatosInternos[0]);
  bool ok = false;
  for (const TEntradaUsuario& e : kEntradasUsuario) {
    if (!e.carpeta) continue;
    if (sin_internos && std::strcmp(e.nombre, "InternalData/") == 0) continue;
    DString desde(origen), hacia(destino);
    desde << e.nombre;
    hacia << e.nombre;
    TFitxUtils::Crea_Carpeta(hacia.c_str());
    TMonitorProc propio;
    ok = TFitxUtils::XCopy(desde.c_str(), hacia.c_str(), error, flag, &propio, nullptr);
    if (!ok) falla(hacia);
    if (monitor) monitor->pos++;
  }

  if (monitor) Texto_Monitor(monitor, DString(""));
  if (con_cancel) {
    TMonitorProcCritSect dentro;
    monitor->func_cancel = nullptr;
    monitor->datos_cancel = nullptr;
  }
  return ok;
}

bool TStorageElementQuelby_Pocket::func_delete(void* nodo, DString& error, TMonitorProc* monitor) {
  return Protegido("func_delete", error, [&] {
    // The file deletion leaves the emptied folders; the folder itself goes too.
    const DString carpeta = Nodo(nodo)->carpeta_borrar;
    struct stat st;
    if (!carpeta.strlen() || lstat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = "Unknown path ";
      error << carpeta.c_str();
      return false;
    }
    return TFitxUtils::Borra_Carpeta(carpeta.c_str(), error, monitor) && Quita_Carpetas(carpeta.c_str(), error);
  });
}

bool TStorageElementQuelby_Pocket::func_copy(void* nodo, DString& error, TMonitorProc* monitor) {
  return Protegido("func_copy", error, [&] {
    TStorageElementQuelby_Pocket* n = Nodo(nodo);
    return TFitxUtils::Copy_Carpeta(n->copia_origen.c_str(), n->copia_destino.c_str(), error, true, monitor);
  });
}

bool TStorageElementQuelby_Pocket::func_zip(void* nodo, DString& error, TMonitorProc* monitor) {
  // The extraction itself refuses absolute names, ".." and links, and writes only below
  // its destination.
  return Protegido("func_zip", error, [&] {
    TStorageElementQuelby_Pocket* n = Nodo(nodo);
    TStringNomFitx destino(n->zip_destino.c_str());
    return Desen_ZIP_Monitor(TStringNomFitx(n->zip_fichero.c_str()), destino, error, monitor);
  });
}

bool TStorageElementQuelby_Pocket::func_copy_user_files(void* nodo, DString& error, TMonitorProc* monitor) {
  return Protegido("func_copy_user_files", error, [&] {
    TStorageElementQuelby_Pocket* n = Nodo(nodo);
    return n->copy_user_files_monitor(TStringNomFitx(n->copia_origen.c_str()), TStringNomFitx(n->copia_destino.c_str()),
                                      n->copia_programa, error, false, monitor);
  });
}

void TStorageElementQuelby_Pocket::Read_Datos_Create_Status_Report_Quelby() {
  const DString programa = Con_Barra(carpeta_programa.c_str());
  informe_nombre_log = "varnoxis_log.txt";
  DString log(programa);
  log << informe_nombre_log.c_str();
  informe_log = TFitxUtils::Verifica_Existencia_Archivo(log.c_str()) ? log : DString(" ");
  informe_carpetas = "";
  informe_carpetas << " " << carpeta_programa.c_str();
  Vector<DString> lista;
  for (const DString* carpetas : {&carpeta_mapas, &carpeta_datos}) {
    carpetas->Separa_En_Palabras_SinEspacios(",;", lista);
    for (int i = 0; i < lista.Numero(); i++) informe_carpetas << " " << lista[i].c_str();
  }
  informe_fichero_dispositivo = fichero_dispositivo.c_str();
  informe_carpeta_programa = programa;
  informe_carpeta_programa2 = programa;
}
