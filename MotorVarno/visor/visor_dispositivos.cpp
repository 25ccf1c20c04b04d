// Copy to a device and the GPS receiver's commands. A copy converts nothing: every file keeps
// its name and content, and only its destination folder depends on the storage and the
// element kind. The copy runs as a slow process in the task thread.
#include "MotorVarno/visor/visor_dispositivos.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/manager_files.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/tiles_mapa.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

namespace fs = std::filesystem;


// Copies elements to a storage device and carries out the GPS receiver's commands.
// CopyObjectToDevice passes through its two numbered helpers; AddFile_To_CopyObjectToDevice
// gathers source files and destination folders in a TDatosCopyToDevice, the user settles optional
// files, overwriting and disk space, and func_CopyToDevice then does the copying and counts what
// arrived. The receiver commands come from the table at the end and go to the document's storage
// list or to the functions of Enlaces_Documento_Protocolos, whose entries may be null. References
// to device nodes are dropped before a call that may delete those nodes.
DString Titulo_Dispositivos() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// The kind the copy files an element under: a file-manager node stands for the kind of its
// files, a tile list for its tiles.
int Tipo_Copia(TElementoGPS& e) {
  if (e.Tipo() == TIPO_OBJ_GESTOR_FICHEROS) {
    auto* nodo = dynamic_cast<TManagerFiles*>(&e);
    // A node without a root has no kind of its own to offer and counts as TIPO_OBJ_NINGUNO.
    return nodo && nodo->raiz ? nodo->raiz->tipo_elementos : TIPO_OBJ_NINGUNO;
  }
  if (dynamic_cast<TManagerTileList*>(&e)) return TIPO_OBJ_TESELA;
  return e.Tipo();
}

// A folder name that a file gives must name one folder right here: no separator (which
// also rules out absolute paths and drives), no "." or "..".
bool Componente_Valido(const char* c) {
  // Null and empty names are refused here; callers for which an empty name is fine, as for a tile
  // list without a folder, must test the length first.
  if (!c || !*c) return false;
  if (std::strcmp(c, ".") == 0 || std::strcmp(c, "..") == 0) return false;
  for (const char* p = c; *p; p++)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  return true;
}

// Makes a path comparable for Dentro_De: absolute first, so that a relative one counts from the
// current folder, then with links and ".." resolved. weakly_canonical is used because the
// destination file need not exist yet. If even the absolute form fails the result is empty, which
// Dentro_De refuses; if only the second step fails, the path is tidied as text.
fs::path Resuelto(const char* ruta) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(ruta), ec);
  if (ec) return fs::path();
  fs::path r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

// Whether the destination, resolved (links of the parts that exist followed), lies strictly
// inside the root.
bool Dentro_De(const fs::path& raiz, const fs::path& destino) {
  if (raiz.empty() || destino.empty()) return false;
  auto r = raiz.begin(), d = destino.begin();
  for (; r != raiz.end(); ++r, ++d) {
    if (r->empty()) continue;  // the trailing slash of a folder
    // Whole components are compared, not text: for the root /media/gps, the file /media/gps2/a.map
    // differs at "gps" against "gps2" and is outside, though its text begins with the root's.
    if (d == destino.end() || *r != *d) return false;
  }
  // Something must remain after the root: the root itself is not inside itself.
  for (; d != destino.end(); ++d)
    if (!d->empty()) return true;
  return false;
}

// Compares source files, not destinations; it keeps a tile list from being added again for each of
// its tiles.
bool Ya_En_Lista(const Vector<TStringNomFitxEnviar>& lista, const TStringNomFitx& f) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].fichero == f) return true;
  return false;
}

// Sizes past 2 GB count too (maps and tiles are large).
int64_t Kb(const char* fichero) {
  // With an error code file_size does not throw: a file that is missing or cannot be measured
  // counts 0. The division rounds down, so 1500 bytes count 1.
  std::error_code ec;
  const auto n = fs::file_size(fs::path(fichero), ec);
  return ec ? 0 : (int64_t)(n / 1024);
}

}  // namespace

TStringNomFitx TDatosCopyToDevice::Destino(const TStringNomFitxEnviar& e) {
  TStringNomFitx d(e.carpeta);
  if (d.strlen() && d.c_str()[d.strlen() - 1] != '/') d << "/";
  d << e.fichero.nom_fitx_ext().c_str();
  return d;
}

// Body of the slow process; datos must point to a TDatosCopyToDevice that outlives the run. One
// file's failure does not stop the rest: the result is true regardless, and the caller judges
// success by comparing copiados with the number of files.
bool func_CopyToDevice(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosCopyToDevice& lista = *static_cast<TDatosCopyToDevice*>(datos);
  lista.copiados = 0;
  const int n = lista.ficheros.Numero();
  if (n > 1 && monitor) monitor->Start(n);
  for (int i = 0; i < n; i++) {
    if (!lista.ficheros.Existe(i)) continue;
    const TStringNomFitxEnviar& e = lista.ficheros[i];
    TMonitorProc* paso = monitor;
    std::unique_ptr<TMonitorProcHijo> hijo;
    // With several files the main monitor counts files and a child monitor takes one of its steps
    // for the progress within a file. A single file reports straight to the main monitor.
    if (n > 1 && monitor) {
      DString t("File ");
      t << std::to_string(i + 1).c_str() << "/" << std::to_string(n).c_str() << "  " << e.fichero.c_str();
      monitor->str_paso = t;
      monitor->Actu();
      hijo = std::make_unique<TMonitorProcHijo>(monitor, 1);
      paso = hijo.get();
    }
    const TStringNomFitx destino = TDatosCopyToDevice::Destino(e);
    // A source that is a folder is only created at the destination, and one already there counts
    // as done; its contents are not walked here.
    if (TFitxUtils::Verifica_Existencia_Carpeta(e.fichero.c_str())) {
      if (TFitxUtils::Verifica_Existencia_Carpeta(destino.c_str()) || TFitxUtils::Crea_Carpeta(destino.c_str()))
        lista.copiados++;
      else
        error << "Error creating folder.\r\n";
    } else if (!lista.sobreescribir && TFitxUtils::Verifica_Existencia_Archivo(destino.c_str())) {
      // A file left alone because it exists counts as copied, otherwise keeping existing files
      // would make the whole copy look failed.
      lista.copiados++;
    } else {
      DString err;
      if (TFitxUtils::CopyFileEx_QRB(e.fichero.c_str(), destino.c_str(), paso, err)) lista.copiados++;
    }
    // Read before the reset below: paso may point to the child monitor, which the reset destroys.
    // A stop asked of either monitor ends the loop after the current file.
    const bool cancelado = (paso && paso->stop) || (monitor && monitor->stop);
    hijo.reset();
    if (cancelado) break;
  }
  return true;
}

// ------------------------------------------------------------------------------ the copy

bool TVisor_Varnoxis::CopyObjectToDevice(TElementoGPS& e, TElementoGPS& dispositivo) {
  if (!e.IsFile()) return false;
  DString error;
  const bool ok = CopyObjectToDevice1(e, error, dispositivo);
  // An empty error or a lone "_" fails without a message box.
  if (!ok && error.strlen() && std::strcmp(error.c_str(), "_") != 0 && datos)
    datos->MessageBoxGPS(error.c_str(), Titulo_Dispositivos().c_str(), 16, 0, nullptr);
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  // A catalogue entry copied to the storage that Get_Varnoxis returns is also entered in the
  // document's map index, and the viewer is told that its objects changed.
  if (ok && lista && &dispositivo == lista->Get_Varnoxis() && e.Tipo() == TIPO_OBJ_ENTRADA_CATALOGO) {
    datos->Indice().Anyade_Chart_Lista_Marcos(e.nombre, false);
    Modificado_Objetos(false, nullptr);
  }
  return ok;
}

bool TVisor_Varnoxis::CopyObjectToDevice1(TElementoGPS& e, DString& error, TElementoGPS& dispositivo) {
  // The copy reads files from disk, so changes still in memory would be left behind.
  if (e.Modificado()) {
    error = "Object Not saved. First save it!";
    return false;
  }
  dispositivo_destino = &dispositivo;
  auto* storage = dynamic_cast<TStorageElementDocumento*>(&dispositivo);
  if (!storage) {
    error = "no TStorageElementBase obj";
    return false;
  }
  // The empty folder is only a starting value; the storage fills in the destination for each
  // element kind.
  return CopyObjectToDevice2(e, DString(""), storage, error);
}

// Works in three stages: gather the files of the element, or of each member of a multiple
// selection, put the questions, then run the copy. The list is local, so a return before the last
// stage leaves the device untouched.
bool TVisor_Varnoxis::CopyObjectToDevice2(TElementoGPS& e, const DString& carpeta, TStorageElementDocumento* storage,
                                          DString& error) {
  TDatosCopyToDevice lista;
  if (e.Tipo() == TIPO_OBJ_MULTIPLE) {
    auto* multiple = dynamic_cast<TElementoGPSMultipleProps*>(&e);
    if (!multiple) return false;
    for (int i = 0; i < multiple->seleccionados.Numero(); i++) {
      if (!multiple->seleccionados.Existe(i)) continue;
      TElementoGPS& m = multiple->seleccionados[i];
      // The drive is chosen once, from the first member, and the rest of the selection follows it.
      if (i == 0 && storage) storage->SelectDriveDevice(&m);
      // One refused member stops the whole selection, since nothing has been copied yet.
      if (!AddFile_To_CopyObjectToDevice(m, carpeta, storage, lista, error)) return false;
    }
  } else {
    if (storage) storage->SelectDriveDevice(&e);
    if (!AddFile_To_CopyObjectToDevice(e, carpeta, storage, lista, error)) return false;
  }
  if (lista.opcionales.Numero() > 0) {
    DString pregunta = Texto_Idioma("DirizAVE", 284, "Copy also these files?");
    for (int i = 0; i < lista.opcionales.Numero(); i++)
      if (lista.opcionales.Existe(i)) pregunta << "\r\n" << lista.opcionales[i].fichero.c_str();
    // Answer 6 moves the optional files into the list to copy, 7 goes on without them, and any
    // other ends the call, as does the 2 that stands in when there is no document to ask through.
    const int r = datos ? datos->MessageBoxGPS(pregunta.c_str(), Titulo_Dispositivos().c_str(), 3, 0, nullptr) : 2;
    if (r == 6) {
      for (int i = 0; i < lista.opcionales.Numero(); i++)
        if (lista.opcionales.Existe(i)) lista.ficheros.Anyade(lista.opcionales[i]);
    } else if (r != 7) {
      return true;
    }
  }
  int64_t total_kb = 0;
  int existentes = 0;
  DString nombres;
  for (int i = 0; i < lista.ficheros.Numero(); i++) {
    if (!lista.ficheros.Existe(i)) continue;
    const TStringNomFitx destino = TDatosCopyToDevice::Destino(lista.ficheros[i]);
    // The sum is the extra space needed: replacing a 3000 KB file by one of 5000 KB adds 5000 -
    // 3000 = 2000. It is signed, as smaller replacements can take it below zero.
    total_kb += Kb(lista.ficheros[i].fichero.c_str());
    if (TFitxUtils::Verifica_Existencia_Archivo(destino.c_str())) {
      total_kb -= Kb(destino.c_str());
      nombres << "\r\n" << lista.ficheros[i].fichero.nom_fitx_ext().c_str();
      existentes++;
    }
  }
  if (existentes > 0) {
    DString texto = Texto_Idioma("Menu", 324, "These files already exist:");
    texto << "\r\n" << nombres.c_str();
    const DString ok = Texto_Idioma("Windows", 0, "&OK"), cancelar = Texto_Idioma("Windows", 1, "&Cancel"),
                  reemplazar = Texto_Idioma("Menu", 323, "Overwrite");
    // With one file there is nothing else to copy, so the choice is only between stopping and
    // overwriting. Overwrite is the second button and must answer 2; without a dialog the -1 stops
    // the copy.
    if (lista.ficheros.Numero() == 1) {
      const int r = fn_MessageBoxEx ? fn_MessageBoxEx(ctx_GUI, texto.c_str(), Titulo_Dispositivos().c_str(), cancelar.c_str(),
                                                      reemplazar.c_str(), nullptr, nullptr)
                                    : -1;
      if (r != 2) return true;
      lista.sobreescribir = 1;
    } else {
      // With several files OK (1) copies those that are new and keeps the existing ones, while
      // Overwrite (3) replaces them too. Cancel, or no dialog at all, ends the call.
      const int r = fn_MessageBoxEx ? fn_MessageBoxEx(ctx_GUI, texto.c_str(), Titulo_Dispositivos().c_str(), ok.c_str(),
                                                      cancelar.c_str(), reemplazar.c_str(), nullptr)
                                    : -1;
      if (r != 1 && r != 3) return true;
      if (r == 3) lista.sobreescribir = 1;
    }
  }
  if (lista.ficheros.Numero() > 0) {
    // The first destination stands for all of them when the free space is asked about.
    const TStringNomFitx primero = TDatosCopyToDevice::Destino(lista.ficheros[0]);
    // total_kb is 64 bits wide, so turning it into bytes does not overflow for large maps:
    // 3,000,000 KB gives 3,072,000,000 bytes, more than 32 signed bits hold.
    if (!TFitxUtils::Allow_Disk_Space(primero.c_str(), total_kb * 1024)) {
      // Only 7 stops the copy, and it is also the answer assumed when there is no document to ask
      // through.
      const int r = datos ? datos->MessageBoxGPS(
                                Texto_Idioma("Comunicaciones", 87, "Not enough disk space. Copy anyway?").c_str(),
                                Titulo_Dispositivos().c_str(), 4, 0, nullptr)
                          : 7;
      if (r == 7) return true;
    }
    error = "";
    // The process gets the address of a local list whose count is read just below, so this call
    // has to last until the copy has ended.
    Ejecuta_Proceso_Lento(func_CopyToDevice, &lista, error, Texto_Idioma("Comunicaciones", 88, "Copying files").c_str(),
                          Titulo_Dispositivos().c_str(), true);
  }
  // Even a partial copy has changed the device, so the file managers' lists are cleared and the
  // panels told.
  if (lista.copiados > 0 && datos) {
    datos->ClearManagerFiles();
    Datos_Modificados(nullptr);
  }
  // A copy that was stopped or lost a file leaves the count short and gives false; an empty list
  // gives 0 == 0, hence true.
  return lista.copiados == lista.ficheros.Numero();
}

// Adds one element's files to lista. The steps are ordered: find the tile list, check its folder
// name, bring in the list before its tile, ask the storage for the destination, check that each
// path stays inside it, and only then add entries. False means that the caller must give up the
// copy; the reason, if there is one to show, is in error.
bool TVisor_Varnoxis::AddFile_To_CopyObjectToDevice(TElementoGPS& e, const DString& carpeta,
                                                    TStorageElementDocumento* storage, TDatosCopyToDevice& lista,
                                                    DString& error) {
  const int tipo = Tipo_Copia(e);
  TManagerTileList* tiles = dynamic_cast<TManagerTileList*>(&e);
  // A single tile needs its parent list, which knows the tiles' folder; a tile without such a
  // parent cannot be placed.
  if (e.Tipo() == TIPO_OBJ_TESELA) {
    if (!e.Padre()) {
      error = "Error no e-tiles";
      return false;
    }
    tiles = dynamic_cast<TManagerTileList*>(e.Padre());
    if (!tiles) {
      error = "Error no e-tiles-2";
      return false;
    }
  }
  DString subcarpeta;
  if (tiles) {
    // The name comes from the tile list's file: it may only name a folder right under the
    // destination.
    tiles->GetTilesFolder(subcarpeta);
    if (subcarpeta.strlen() && !Componente_Valido(subcarpeta.c_str())) {
      error = Texto_Idioma("Comunicaciones", 107, "The tiles folder name is not allowed:");
      error << " " << subcarpeta.c_str();
      return false;
    }
  }
  if (e.Tipo() == TIPO_OBJ_TESELA) {
    // A tile is of use with its list, so the list joins first through a recursive call. If 200
    // tiles of one listed file are selected, the list is added with the first and found already
    // there for the other 199.
    if (!tiles->fichero_lista.strlen() || !Ya_En_Lista(lista.ficheros, tiles->fichero_lista))
      if (!AddFile_To_CopyObjectToDevice(*tiles, carpeta, storage, lista, error)) return false;
  } else {
    subcarpeta = "";  // the list itself lies beside its tiles' folder
  }
  TStringNomFitx destino(carpeta);
  // The storage replaces destino with its folder for this kind. When it has none the error is
  // emptied, so the copy ends without a message.
  if (storage && !storage->GetPathDestino(tipo, destino)) {
    error = "";
    return false;
  }
  // Taken before the tiles' folder is appended: the limit is the device's folder, so a tiles'
  // folder that is a link leading elsewhere is caught below. An empty destination means the
  // current folder.
  const fs::path raiz = Resuelto(destino.strlen() ? destino.c_str() : ".");
  if (subcarpeta.strlen()) {
    // The separator is added only when missing: "maps" and "maps/" both become maps/z12 for the
    // tiles' folder z12.
    if (destino.strlen() && destino.c_str()[destino.strlen() - 1] != '/') destino << "/";
    destino << subcarpeta.c_str();
  }
  Vector<TStringNomFitx> ficheros(0, 8), opcionales(0, 8);
  e.Lista_Todos_Archivos(ficheros, opcionales);
  // Every destination is checked before anything joins the list, so a refusal copies nothing.
  auto fuera = [&](const TStringNomFitx& f) {
    TStringNomFitxEnviar entrada{f, destino};
    // The complete path is tested, file name included, after links are resolved.
    if (Dentro_De(raiz, Resuelto(TDatosCopyToDevice::Destino(entrada).c_str()))) return false;
    error = Texto_Idioma("Comunicaciones", 108, "The destination lies outside the device's folder:");
    error << " " << TDatosCopyToDevice::Destino(entrada).c_str();
    return true;
  };
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].strlen() && fuera(ficheros[i])) return false;
  // Optional files pass the same test now, because after the user's yes they are joined to the
  // list without another one.
  for (int i = 0; i < opcionales.Numero(); i++)
    if (opcionales.Existe(i) && opcionales[i].strlen() && fuera(opcionales[i])) return false;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    // The storage may still refuse by kind or file. Files added before that stay in lista, but the
    // false makes CopyObjectToDevice2 return without copying them.
    if (storage && !storage->AcceptsFile(tipo, ficheros[i], error)) return false;
    if (!ficheros[i].strlen()) continue;
    lista.ficheros.Anyade(TStringNomFitxEnviar{ficheros[i], destino});
    DString linea("File to copy to the device: ");
    linea << ficheros[i].c_str();
    RegistraComun(linea.c_str(), true);
  }
  for (int i = 0; i < opcionales.Numero(); i++) {
    if (!opcionales.Existe(i)) continue;
    // Kept apart from the required files until the user has answered.
    lista.opcionales.Anyade(TStringNomFitxEnviar{opcionales[i], destino});
    DString linea("File to copy to the device if it takes it: ");
    linea << opcionales[i].c_str();
    RegistraComun(linea.c_str(), true);
  }
  // Text left in error counts as a failure, even if the storage accepted the files.
  return error.strlen() == 0;
}

// ------------------------------------------------------------------------------ the receiver

void TVisor_Varnoxis::Click_Command_Comm_Enviar_Tracks() {
  if (!datos) return;
  // Live input and sending share the receiver's connection, so live input is paused first and
  // resumed at the end only if this call paused it.
  const bool pausado = Cancela_Movingmap_Comm();
  try {
    datos->Enviar_Tracks();
  } catch (...) {
    // Exceptions stop here and go to the log; otherwise one would skip the resuming below and
    // leave live input off.
    RegistraComun("Sending the tracks failed with an exception", true);
  }
  if (pausado) Reactiva_Movingmap_Comm();
}

void TVisor_Varnoxis::Click_Command_Comm_Enviar_Fecha() {
  auto enviar = Enlaces_Documento_Protocolos().enviar_fecha;
  if (enviar) enviar(Utc_Visor());
}

namespace {

// One shape serves both the question whether the protocol can erase and the erasing itself.
typedef bool (*TFnGPS)();

// Erasing on the receiver: only when the protocol allows it, and unless the answer is no.
void Borra_En_GPS(TDatos_Varnoxis* datos, TFnGPS admite, TFnGPS borra, const char* seccion, int n,
                  const char* defecto) {
  // Asked first, so that the user is not offered something the protocol cannot do.
  if (!admite || !admite()) return;
  // Without a document nobody can be asked, and the 7 then counts as a no: nothing is erased
  // unasked.
  const int r =
      datos ? datos->MessageBoxGPS(Texto_Idioma(seccion, n, defecto).c_str(), Titulo_Dispositivos().c_str(), 4, 0, nullptr) : 7;
  if (r != 7 && borra) borra();
}

}  // namespace

void TVisor_Varnoxis::Click_Command_Comm_Borrar_Rutas() {
  Anula_ZoomPan();
  // The three erase commands differ only in the pair of functions and the question they hand to
  // Borra_En_GPS.
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  Borra_En_GPS(datos, p.admites_borrar_rutas, p.borra_rutas, "Rutas", 33, "Delete the routes in the GPS?");
}

void TVisor_Varnoxis::Click_Command_Comm_Borrar_Waypoints() {
  Anula_ZoomPan();
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  Borra_En_GPS(datos, p.admites_borrar_waypoints, p.borra_waypoints, "Balizas", 40, "Delete the waypoints in the GPS?");
}

void TVisor_Varnoxis::Click_Command_Comm_Borrar_Track() {
  Anula_ZoomPan();
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  Borra_En_GPS(datos, p.admites_borrar_track, p.borra_track, "Vuelos", 54, "Delete the track log in the GPS?");
}

void TVisor_Varnoxis::Click_Command_Comm_SetUserName() {
  Anula_ZoomPan();
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  if (!p.admites_nombre_usuario || !p.admites_nombre_usuario()) return;
  TElementoGPS registro(TIPO_OBJ_NINGUNO, nullptr);
  // The query comes before the dialog because it fills registro, whose name the dialog then offers
  // for editing. If the receiver does not answer, the command ends here.
  if (!p.pregunta_version || !p.pregunta_version(&registro, true)) return;
  DString nombre(registro.nombre.c_str());
  if (!fn_Execute_Dialog_Input ||
      !fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, Texto_Idioma("Comunicaciones", 31, "User name").c_str(),
                               Titulo_Dispositivos().c_str(), nombre))
    return;
  // Reached only when the dialog was accepted; nombre then holds the edited text.
  if (p.set_nombre_usuario) p.set_nombre_usuario(nombre.c_str());
}

// Tries in turn: close the live input, switch off a serial node, let the storage list handle the
// element, and last call the protocol's own function. The first stage goes on only for a serial
// node; each of the others ends the command when it applies.
void TVisor_Varnoxis::Click_Command_Comm_Apagar_GPS(TElementoGPS* e) {
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  // Off ends the live input of every port first: its reader keeps probing for a receiver.
  if (datos && datos->flota.EsActivo()) {
    for (int puerto : {0, 1, -1})
      if (datos->flota.EsActivo(puerto)) Cierra_Moving_Map(puerto);
    Actu_Checks_Global();
    // For anything but the serial node, closing the live input was the whole command.
    if (!lista || !lista->Es_Nodo_GPS_Serie(e)) return;
  }
  if (lista && lista->Es_Nodo_GPS_Serie(e)) {
    // The serial node's own switch-off: the node goes only when the GPS went off.
    // References go before the node may be deleted (they are followed up their parents).
    Cancela_Referencias_A(*e);
    DString error;
    // On success the node may be gone, so e is not used after this call.
    if (lista->Click_Command_Comm_Apagar_GPS(e, error)) {
      Datos_Modificados(lista);
    } else if (error.strlen()) {
      // datos needs no test here: lista is not null, and it came from datos.
      datos->MessageBoxGPS(error.c_str(), Titulo_Dispositivos().c_str(), 16, 0, nullptr);
    }
    return;
  }
  if (lista && lista->Click_Command_Comm_Apagar_GPS(e)) {
    Datos_Modificados(lista);
    return;
  }
  auto apagar = Enlaces_Documento_Protocolos().apagar_gps;
  if (apagar) apagar();
}

void TVisor_Varnoxis::Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e) {
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  // Only a device hanging directly from the list loses its references; for other elements the list
  // alone decides what to do.
  if (!lista || !e) return;
  // Before the node is deleted: the references are followed up their parents.
  if (e->Tipo() == TIPO_OBJ_DISPOSITIVO && e->Padre() == lista) Cancela_Referencias_A(*e);
  if (!lista->Click_Command_Popup_Archivo_DisconectDevice(e)) return;
  Datos_Modificados(lista);
}

void TVisor_Varnoxis::Click_Command_Comm_Connect_Quelby_byIP(const char* param) {
  if (param && *param) return;
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  if (fn_Wizard_Connect) fn_Wizard_Connect(ctx_GUI, lista);
  // Looked up after the wizard, which may have added it. If there is still none, the setting is
  // cleared, and the last line then sets discovery mode 0 instead of 3.
  TStorageElementDocumento* movil = lista ? lista->Get_iPhone() : nullptr;
  if (movil)
    Datos_Modificados(movil);
  else
    Config.com.Conn_iPhone_Bonjour = false;
  if (lista) lista->Set_Modo_Descubrimiento(Config.com.Conn_iPhone_Bonjour.Get() ? 3 : 0);
}

void TVisor_Varnoxis::Click_Command_Comm_Actualizar_Lista_GPS() {
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  if (!lista) return;
  // The scan makes the drive nodes anew: nothing may keep the old ones.
  VectorP<TElementoGPS> nodos(0, 8, false);
  TObtenHijosParams sin_escaneo;  // first option clear: listing alone, no scan
  // The present nodes are collected and their references dropped before the scan below replaces
  // them; afterwards the old pointers could no longer be followed.
  lista->ObtenHijos_Adv(nodos, &sin_escaneo);
  for (int k = 0; k < nodos.Numero(); k++)
    if (nodos.Existe(k)) Cancela_Referencias_A(nodos[k]);
  TElementoGPS* elegido = lista->Click_Command_Comm_Actualizar_Lista_GPS();
  Datos_Modificados(lista);
  // The selection comes last, once the panels have been told of the new nodes.
  SetObjetoSeleccionado(elegido);
}

void TVisor_Varnoxis::Click_Command_Comm_Connect_Serial_GPS() {
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  if (!lista) return;
  TElementoGPS* nodo = lista->Click_Command_Comm_Connect_Serial_GPS(true);
  // Told on failure as well, since the attempt may have altered the list.
  Datos_Modificados(lista);
  if (nodo) {
    SetObjetoSeleccionado(nodo);
    return;
  }
  // The user learns that no receiver answered, and why.
  const DString error = lista->Error_Conexion();
  if (error.strlen()) datos->MessageBoxGPS(error.c_str(), Titulo_Dispositivos().c_str(), 0x30, 0, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_SendTo_Device_N(TElementoGPS* e, const char* param) {
  TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr;
  if (!lista || !e) return;
  DString error;
  // This call reports only through error, so its text alone decides on the message, and the list
  // is refreshed either way.
  lista->Click_Command_Popup_SendTo_Device_N(*e, param, error);
  if (error.strlen()) datos->MessageBoxGPS(error.c_str(), Titulo_Dispositivos().c_str(), 16, 0, nullptr);
  Datos_Modificados(lista);
}

namespace {

// Like the handlers below, it answers true even when the method finds nothing to do: the command
// was taken, and an element request must not go on to the plain one.
bool Cmd_Comm_Actualizar_Lista_GPS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Actualizar_Lista_GPS();
  return true;
}

bool Cmd_Comm_Connect_Quelby_byActiveSync(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TListStorageElementsBase* lista = v.datos ? v.datos->GetStorage() : nullptr;
  // The change notice carries the element that the connection returns, not the whole list.
  if (lista) v.Datos_Modificados(lista->Click_Command_Comm_Connect_Quelby_byActiveSync());
  return true;
}

bool Cmd_Comm_Connect_Serial_GPS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Connect_Serial_GPS();
  return true;
}

bool Cmd_Popup_Archivo_Update_Quelby(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TListStorageElementsBase* lista = v.datos ? v.datos->GetStorage() : nullptr;
  TElementoGPS* e = x.elemento;
  if (lista) lista->Click_Command_Popup_Archivo_Update_Quelby(e);
  return true;
}

bool Cmd_Popup_SendTo_Device_N(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Uses the request's own element with no fallback to the selection: on a plain request it is
  // null by default, and the method then returns at once.
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_SendTo_Device_N(e, x.param);
  return true;
}

bool Cmd_Popup_Archivo_Create_Status_Report_Quelby(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TListStorageElementsBase* lista = v.datos ? v.datos->GetStorage() : nullptr;
  TElementoGPS* e = x.elemento;
  if (lista) lista->Click_Command_Popup_Archivo_Create_Status_Report_Quelby(e);
  return true;
}

bool Cmd_Popup_Archivo_Repair_Quelby(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TListStorageElementsBase* lista = v.datos ? v.datos->GetStorage() : nullptr;
  TElementoGPS* e = x.elemento;
  if (lista) lista->Click_Command_Popup_Archivo_Repair_Quelby(e);
  return true;
}

bool Cmd_Comm_1009(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Enviar_Fecha();
  return true;
}

bool Cmd_Comm_Apagar_GPS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Comm_Apagar_GPS(e);
  return true;
}

bool Cmd_Comm_Enviar_Tracks(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Enviar_Tracks();
  return true;
}

bool Cmd_Comm_Borrar_Track(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Borrar_Track();
  return true;
}

bool Cmd_Comm_Borrar_Waypoints(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Borrar_Waypoints();
  return true;
}

bool Cmd_Comm_Borrar_Rutas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Borrar_Rutas();
  return true;
}

bool Cmd_Comm_SetUserName(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_SetUserName();
  return true;
}

bool Cmd_Comm_Connect_Quelby_byIP(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Comm_Connect_Quelby_byIP(x.param);
  return true;
}

bool Cmd_Popup_Archivo_DisconectDevice(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Archivo_DisconectDevice(e);
  return true;
}

}  // namespace

// The rows may stand in any order, because TDespachoComandas sorts them by number. A command is
// reachable only through its row here; the handler alone does nothing.
TTablaComandas Comandas_Dispositivos() {
  static const TRegistroComanda filas[] = {
      {Command_Comm_1009, Cmd_Comm_1009},
      {Command_Comm_Apagar_GPS, Cmd_Comm_Apagar_GPS},
      {Command_Comm_Enviar_Tracks, Cmd_Comm_Enviar_Tracks},
      {Command_Comm_Borrar_Track, Cmd_Comm_Borrar_Track},
      {Command_Comm_Borrar_Waypoints, Cmd_Comm_Borrar_Waypoints},
      {Command_Comm_Borrar_Rutas, Cmd_Comm_Borrar_Rutas},
      {Command_Comm_SetUserName, Cmd_Comm_SetUserName},
      {Command_Comm_Actualizar_Lista_GPS, Cmd_Comm_Actualizar_Lista_GPS},
      {Command_Comm_Connect_Quelby_byIP, Cmd_Comm_Connect_Quelby_byIP},
      {Command_Comm_Connect_Quelby_byActiveSync, Cmd_Comm_Connect_Quelby_byActiveSync},
      {Command_Comm_Connect_Serial_GPS, Cmd_Comm_Connect_Serial_GPS},
      {Command_Popup_Archivo_Update_Quelby, Cmd_Popup_Archivo_Update_Quelby},
      {Command_Popup_SendTo_Device_N, Cmd_Popup_SendTo_Device_N},
      {Command_Popup_Archivo_DisconectDevice, Cmd_Popup_Archivo_DisconectDevice},
      {Command_Popup_Archivo_Create_Status_Report_Quelby, Cmd_Popup_Archivo_Create_Status_Report_Quelby},
      {Command_Popup_Archivo_Repair_Quelby, Cmd_Popup_Archivo_Repair_Quelby},
  };
  return Tabla_Comandas(filas, "Dispositivos");
}
