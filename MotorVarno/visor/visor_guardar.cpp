// Saving, closing and clearing: elements go to their files one after another through the
// dialog-state stack (so a host whose questions answer later can ask between the steps), every
// removal first makes each holder drop the element, and clearing all asks before it empties the
// document (writing the workspace set of the run when the program is leaving).
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// A language text, or the English form when the dictionary has none.
DString Caption() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// A language text holding one "%s", filled with the name.
DString Formato(const char* seccion, int n, const char* defecto, const char* nombre) {
  DString t;
  // A null name is printed as an empty string, because "%s" needs a valid pointer.
  t.Dsprintf_Verificado("s", defecto, Texto_Idioma(seccion, n, defecto).c_str(), nombre ? nombre : "");
  return t;
}

void Registra_Linea(const char* formato, const char* nombre) {
  try {
    DString linea;
    linea.Dsprintf_Verificado("s", formato, formato, nombre ? nombre : "");
    RegistraComun(linea.c_str(), true);
  } catch (...) {
    // The log is only a trace: a failure there never stops the operation.
  }
}

// Looks for the mark anywhere in the command's parameters; a null parameter means that the user
// must be asked.
bool Forzado(const char* param) { return param && std::strstr(param, "/force=1"); }

}  // namespace

// ------------------------------------------------------------------------------ removal

bool TVisor_Varnoxis_Comun::Elimina_Track_Conjunto_de_Vuelos(TElementoGPS& e) {
  // Takes tracks out of the document's flat track list without deleting them. A track in a set is
  // listed there as well as under its parent, so the entry must go before the track or the set is
  // deleted. A track whose parent is not a set is left for its parent's Saca_Hijo.
  if (!datos) return true;
  TVecVuelos& lista = datos->vuelos;
  auto saca = [&lista](TElementoGPS& t) {
    for (int i = 0; i < lista.vuelos.Numero(); i++)
      if (lista.vuelos.Existe(i) && &lista.vuelos[i] == &t) {
        // Entries are compared by address, and the search ends at the first match because the
        // removal changes the list being walked.
        lista.vuelos.EliminaP_sinDelete(&lista.vuelos[i]);
        return;
      }
  };
  if (e.Tipo() == TIPO_OBJ_TRACK && e.Padre() && e.Padre()->Tipo() == TIPO_OBJ_CONJUNTO) {
    saca(e);
  } else if (e.Tipo() == TIPO_OBJ_CONJUNTO) {
    for (int i = 0; i < e.Numero(); i++) {
      TElementoGPS* h = e.ElemN(i);
      if (h && h->Tipo() == TIPO_OBJ_TRACK) saca(*h);
    }
  }
  return true;
}

bool TVisor_Varnoxis_Comun::Elimina_Objeto(TElementoGPS& e, bool) {
  Registra_Linea("---> Elimina Objeto : %s", e.nombre.c_str());
  // Holders drop the element while it is still alive. This happens before the checks below, so an
  // element that turns out not to be removable has lost its references too.
  Cancela_Referencias_A(e);
  TElementoGPS* padre = e.Padre();
  // An element without a parent is not deleted: only a parent that has let go of it allows the
  // delete below.
  if (!padre) return false;
  TPerfil vista_previa;
  bool es_mapa = e.Tipo() == TIPO_OBJ_MAPA;
  // The view is stored before a map leaves and put back at the end, so closing a map does not move
  // what the user is looking at.
  bool vista_guardada = es_mapa && Guarda_Vista_Perfil(vista_previa);
  Elimina_Track_Conjunto_de_Vuelos(e);
  if (!padre->Saca_Hijo(e)) return false;
  // From here on e is gone; callers must not touch the element after a true result.
  delete &e;
  Modificado_Objetos(false, padre);
  if (es_mapa && vista_guardada) Calcula_Vistas_Chart_Primario(true, &vista_previa);
  return true;
}

void TVisor_Varnoxis_Comun::Calcula_Vistas_Chart_Primario(bool, const TPerfil* perfil) {
  Set_IDC_Projection();
  // The stored view is applied after the projection has been chosen again, so that it is the last
  // word on what the screen shows.
  if (perfil) Set_Vista_Perfil(*perfil);
  Invalidate(&InvTodo);
}

// ------------------------------------------------------------------------------ saving

bool TVisor_Varnoxis_Comun::SaveFile(TElementoGPS* e, bool cerrar) {
  if (!e || !Verifica_Objeto(e) || e->Es_Vacio()) {
    // Nothing to save here; the chain goes on with the next step.
    PopDlgStats();
    return false;
  }
  Registra_Linea("---> Save File : %s", e->nombre.c_str());
  bool ok;
  // An element that has no name yet, or that is marked for save-as, goes through the dialog; the
  // others are written straight to their own file.
  if (!e->nombre.strlen() || (e->flags & FLAG_ELEM_GUARDAR_COMO)) {
    ok = SaveFileAs(e, cerrar);
  } else {
    // A copy of the name is handed over, so the save does not depend on e->nombre staying the same
    // while it runs.
    TStringNomFitx nombre(e->nombre);
    ok = ElemsIO.Guarda_Elemento_Directo(nombre, *e, nullptr);
    if (ok) {
      // Closing follows only a successful write. After it e no longer exists, so nothing below may
      // read it.
      if (cerrar)
        Elimina_Objeto(*e, false);
      else
        Modificado_Objetos(false, e);
    }
  }
  // A chain of save steps runs to its end.
  PopDlgStats();
  return ok;
}

bool TVisor_Varnoxis_Comun::SaveFileAs(TElementoGPS* e, bool cerrar) {
  if (!e || !Verifica_Objeto(e)) return false;
  // A cancelled or failed save leaves the element open even with cerrar set. The dialog stack is
  // left alone here: SaveFile moves it on after calling this method.
  if (!ElemsIO.Guarda_Elemento_Como(*e, -1)) return false;
  if (datos) datos->ClearManagerFiles();
  Modificado_Objetos(false, nullptr);
  if (cerrar) Elimina_Objeto(*e, false);
  return true;
}

// The loop saves nothing, it only queues one step per element; the final pop starts the first, and
// the pop at the end of SaveFile carries the chain on. Elements with flag 0x02 are left out.
void TVisor_Varnoxis_Comun::SaveFiles(VectorP<TElementoGPS>& lista) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && !(lista[i].flags & 0x02)) PushDlgStats(DLG_GUARDAR, &lista[i], "");
  // The stack gives the last pushed first: the list is saved from its end.
  PopDlgStats();
}

// True means that the question was put, not that anything was saved: the answer is handled in
// EndMessageBoxC, perhaps after this method has returned.
bool TVisor_Varnoxis_Comun::AskSaveCloseFile(TElementoGPS* e) {
  if (!e || !Verifica_Objeto(e)) {
    PopDlgStats();
    return false;
  }
  DString nombre;
  e->Nom__Elemento(nombre);
  DString pregunta = Formato("DirizAVE", 52, "The file %s has been modified.", nombre.c_str());
  pregunta << " " << Texto_Idioma("DirizAVE", 8, "Save the changes?").c_str();
  // A pending ask-to-save step keeps the element open after saving; otherwise it closes.
  EDlgStatVisor s = estado_dlg == DLG_PREGUNTA_GUARDAR ? DLG_PREGUNTA_GUARDAR : DLG_PREGUNTA_CERRAR;
  // Both fields are set before the box opens because EndMessageBoxC reads them. If they have
  // changed when the box returns, the answer was already handled and must not be handled twice.
  objeto_dlg = e;
  estado_dlg = s;
  // Without a document nobody can be asked; the 2 stands for neither saving nor discarding, so the
  // pending steps are cancelled.
  int r = datos ? datos->MessageBoxGPS(pregunta.c_str(), Caption().c_str(), 0x1023, 0, nullptr) : 2;
  // A host that answers later calls EndMessageBoxC itself.
  if (estado_dlg == s && objeto_dlg == e) EndMessageBoxC(r);
  return true;
}

// Answer 6 saves, 7 closes without saving, and any other answer falls through to CancelDlgStats,
// which ends the chain.
void TVisor_Varnoxis_Comun::EndMessageBoxC(int respuesta) {
  EDlgStatVisor s = estado_dlg;
  TElementoGPS* e = objeto_dlg;
  if (s == DLG_PREGUNTA_GUARDAR || s == DLG_PREGUNTA_CERRAR) {
    if (respuesta == 7) {
      // The state is cleared before the element goes and the next step is popped, since that step
      // may set a state of its own.
      estado_dlg = DLG_NINGUNO;
      // The element is checked again because it may have been removed while the question was open.
      if (e && Verifica_Objeto(e)) Elimina_Objeto(*e, false);
      PopDlgStats();
      return;
    }
    if (respuesta == 6) {
      estado_dlg = DLG_NINGUNO;
      // No pop is needed here, as SaveFile pops on each of its paths. The element closes only if
      // the question was the closing one.
      SaveFile(e, s == DLG_PREGUNTA_CERRAR);
      return;
    }
  } else if (s == DLG_RESPUESTA) {
    // For a plain question the answer is left in respuesta_dlg: 6 becomes 1 and everything else 2.
    respuesta_dlg = respuesta == 6 ? 1 : 2;
  }
  CancelDlgStats();
}

void TVisor_Varnoxis_Comun::EndFileOpen(int resultado, const char* nombre, int indice_filtro) {
  if (estado_dlg == DLG_ABRIR_FICHERO) {
    // Cleared first, so that opening the file starts with no dialog pending. The filter is
    // remembered only when the user accepted.
    estado_dlg = DLG_NINGUNO;
    if (resultado != 1) return;
    Config.windows.Last_Open_Format = indice_filtro;
    if (nombre && *nombre) Abre_Archivo_Dlg(nombre);
    return;
  }
  TElementoGPS* e = objeto_dlg;
  // Covers a cancelled dialog, a missing name and an element that disappeared while the dialog was
  // open: the state is cleared and no further step is started.
  if ((estado_dlg != DLG_GUARDAR && estado_dlg != DLG_GUARDAR_COMO_CERRAR) || resultado != 1 || !nombre || !e ||
      !Verifica_Objeto(e)) {
    estado_dlg = DLG_NINGUNO;
    return;
  }
  EDlgStatVisor s = estado_dlg;
  // Kept because the save can change the element's name, which may have to be put back below.
  TStringNomFitx antiguo(e->nombre);
  TStringNomFitx nuevo(nombre);
  if (!nuevo.extension().strlen() && indice_filtro >= 0) {
    // The pattern of the chosen filter: items "description|pattern|...".
    std::string lista = texto_dlg.c_str(), item;
    // Descriptions have even positions and patterns odd ones. With "Tracks|*.trk|Routes|*.rte" and
    // filter 1, quiero is 3, the item is "*.rte" and "trip" becomes "trip.rte".
    int n = 0, quiero = 2 * indice_filtro + 1;
    size_t p = 0;
    while (true) {
      size_t q = lista.find('|', p);
      if (n == quiero) {
        item = lista.substr(p, q == std::string::npos ? std::string::npos : q - p);
        break;
      }
      // A filter index past the end of the list leaves item empty, and the name stays without an
      // extension.
      if (q == std::string::npos) break;
      p = q + 1;
      n++;
    }
    std::string ext;
    for (char c : item)
      if (c != '*' && c != '.') ext += c;
    // A pattern such as "*.*" leaves nothing once stars and dots are dropped, so the name is used
    // as the user typed it.
    if (!ext.empty()) {
      DString t(nombre);
      t << "." << ext.c_str();
      nuevo = TStringNomFitx(t.c_str());
    }
  }
  bool ok = ElemsIO.Guarda_Elemento_Directo(nuevo, *e, nullptr);
  // The old name returns after a failed save, so the element does not claim a file that was not
  // written, and also for elements whose NombreElemNatural is false.
  if (!ok || !e->NombreElemNatural()) e->nombre = antiguo;
  if (ok) {
    Modificado_Objetos(false, nullptr);
    // The last use of e in this method, since the element is deleted here.
    if (s == DLG_GUARDAR_COMO_CERRAR) Elimina_Objeto(*e, false);
  }
  if (datos) datos->ClearManagerFiles();
  PopDlgStats();
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Guardar(TElementoGPS* e) {
  // Track editing ends before the save, so the file is not written in the middle of an edit.
  Finaliza_Edit_Track();
  SaveFile(e, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Guardar(TElementoGPS* e) { SaveFile(e, false); }

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Guardar(TElementoGPS* e) {
  Finaliza_Edit_Track();
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (t) SaveFile(t, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Save(TElementoGPS* e) {
  if (!datos) return;
  TBalizas* b = datos->Busca_Balizas(e);
  // With no file found from the element, a lone open file is taken as the one meant. With several
  // open, the modified ones are all queued for saving.
  if (!b && datos->balizas.ficheros.Numero() == 1 && datos->balizas.ficheros.Existe(0))
    b = &datos->balizas.ficheros[0];
  if (b) {
    SaveFile(b, false);
    return;
  }
  VectorP<TElementoGPS> lista(10, 10, false);
  for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
    if (datos->balizas.ficheros.Existe(i) && datos->balizas.ficheros[i].Modificado())
      lista.Anyade(datos->balizas.ficheros[i]);
  SaveFiles(lista);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Guardar_Como(TElementoGPS* e) {
  Finaliza_Edit_Track();
  if (!e) return;
  if (e->Tipo() == TIPO_OBJ_MULTIPLE && datos)
    datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 13, "Only the first selected element is saved.").c_str(),
                         Caption().c_str(), 0, 0, nullptr);
  SaveFileAs(e, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Save_As(TElementoGPS* e) {
  if (!datos) return;
  TBalizas* b = datos->Busca_Balizas(e);
  if (!b) b = datos->balizas.BalizasUserC();
  if (!b) return;
  b->origen_ozi = false;
  SaveFileAs(b, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Guardar_Como(TElementoGPS* e) {
  TElementoGPS* r = datos ? (TElementoGPS*)datos->Busca_Ruta(e) : nullptr;
  if (r) SaveFileAs(r, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Guardar_Como(TElementoGPS* e) {
  Finaliza_Edit_Track();
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  // A track still being received from a GPS keeps its place until the download ends.
  if (!t || t->flag_reserva2) return;
  t->Anula_Nombre_Logbook();
  SaveFileAs(t, false);
}

// ------------------------------------------------------------------------------ closing

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_CerrarTodos() {
  // All the questions come before the first removal: a false result here leaves every track open.
  if (!datos || !datos->Guarda_Vuelos_Preguntando(true)) return;
  // Runs from the end because each removal shortens the list. Going forward over A, B, C, removing
  // A would move B to position 0 and the next step would miss it.
  for (int i = datos->vuelos.vuelos.Numero() - 1; i >= 0; i--)
    if (datos->vuelos.vuelos.Existe(i)) Elimina_Objeto(datos->vuelos.vuelos[i], false);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Rutas_CerrarTodas() {
  if (!datos || !datos->Guarda_Rutas_Preguntando(true)) return;
  for (int i = datos->rutas.rutas.Numero() - 1; i >= 0; i--)
    if (datos->rutas.rutas.Existe(i)) Elimina_Objeto(datos->rutas.rutas[i], false);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Cerrar_Todos() {
  if (!datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
    if (datos->balizas.ficheros.Existe(i)) lista.Anyade(datos->balizas.ficheros[i]);
  // Unlike the tracks and routes, these files are asked about one by one while closing, so a
  // cancel can leave some closed and others open.
  CloseFiles(lista);
}

void TVisor_Varnoxis_Comun::Cerrar_Todos_Mapas() {
  if (!datos || !datos->Guarda_Mapas_Preguntando(true)) return;
  // Dropped before the maps close, so the edit in progress does not outlive the map it may belong
  // to.
  polilineas_editando = nullptr;
  datos->charts.Cierra_Todos_Nuevo();
  Cerrar_Relieves();
}

void TVisor_Varnoxis_Comun::Cerrar_Relieves() {
  if (!datos) return;
  datos->relieves.Vacia();
  // Comes after the list has been emptied, so the charts update themselves from what is left.
  datos->charts.Actu_Relieves();
  Modificado_Objetos(false, nullptr);
}

bool TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Cerrar(TElementoGPS* e) {
  if (!datos) return false;
  TMapa* m = datos->Busca_Mapa(e);
  // When the element leads to no map, the map under the last click is used, provided that the view
  // can turn that point into coordinates.
  if (!m && vista) {
    TPuntoCoord c;
    if (vista->cvar_inv(punto_click, c)) m = datos->charts.Busca_Mapa_En(c, 0, 0xFFFF, nullptr);
  }
  if (!m) return false;
  return Elimina_Objeto(*m, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapa3D_Cerrar(TElementoGPS* e) {
  TElementoGPS* r = datos ? (TElementoGPS*)datos->Busca_Relieve(e) : nullptr;
  // A false result means that the user kept the relief or that it could not be saved, and it stays
  // open.
  if (!r || !ElemsIO.Guarda_Elemento_Preguntando(*r, true)) return;
  Elimina_Objeto(*r, false);
  datos->charts.Actu_Relieves();
  Modificado_Objetos(false, nullptr);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Quitar(TElementoGPS* e) {
  if (!e || !e->Padre()) return;
  TElementoGPS* m = e->Padre();
  // Only a child of a map can be removed here, and a read-only map keeps its children.
  if (m->Tipo() != TIPO_OBJ_MAPA || (m->flags & FLAG_ELEM_SOLO_LECTURA)) return;
  Cancela_Referencias_A(*e);
  if (!m->Saca_Hijo(*e)) return;
  delete e;
  Modificado_Objetos(true, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Contenedor_Eliminar(TElementoGPS* e) {
  // An attached file leaves its container through the container itself.
  if (!e || !e->Padre()) return;
  // Read before the delete, because the owner still has to be told about the change afterwards.
  TElementoGPS* dueno = e->Padre();
  Cancela_Referencias_A(*e);
  if (!dueno->Saca_Hijo(*e)) return;
  delete e;
  dueno->TeModifique(nullptr);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Vaciar(TElementoGPS* e) {
  if (!e || !datos) return;
  if (datos->MessageBoxGPS(Texto_Idioma("Menu", 545, "Empty the file's content?").c_str(), Caption().c_str(), 4, 0,
                           nullptr) != 6)
    return;
  // The name is set aside and put back after Vacia, so the emptied element still belongs to the
  // same file.
  TStringNomFitx nombre(e->nombre);
  e->Vacia();
  e->nombre = nombre;
  Modificado_Objetos(true, nullptr);
}

// ------------------------------------------------------------------------------ clearing

const TStringNomFitx& TVisor_Varnoxis_Comun::Nom_Perfil_Comun() {
  // Built at the first use only; a name that is already set is returned as it is.
  if (!nom_perfil.strlen()) {
    nom_perfil = "default.cjt";
    nom_perfil.Set_Path_AppData();
  }
  return nom_perfil;
}

// Asks everything that can stop the clearing and returns false if the user refuses; Clear_All_2
// does the emptying and asks nothing about saving.
bool TVisor_Varnoxis_Comun::Clear_All_b(bool saliendo) {
  if (datos && datos->flota.EsActivo()) {
    if (datos->MessageBoxGPS(Texto_Idioma("Vuelos", 35, "Stop the live GPS input?").c_str(), Caption().c_str(), 0x24, 0,
                             nullptr) == 7)
      return false;
    // With the start-up setting on, live input keeps running here, and only leaving the program
    // stops it, in Clear_All_2.
    if (!Config.com.ActivateMovingMap_at_Start.Get()) {
      datos->flota.Desactivate(0, vista);
      datos->flota.Desactivate(1, vista);
      datos->flota.Desactivate(-1, vista);
    }
  }
  Aborta();
  // These pointers are dropped before the saving, so they stay cleared even if the user cancels
  // there.
  elemento_camara = nullptr;
  objeto_senyalado = nullptr;
  if (datos) datos->SetElemSelect(nullptr);
  // Last chance to keep the document: nothing has been emptied yet.
  if (!GuardarTodo(true)) return false;
  Clear_All_2(saliendo);
  return true;
}

bool TVisor_Varnoxis_Comun::Clear_All_2(bool saliendo) {
  RegistraComun("Closing all documents\n", true);
  if (!datos) return true;
  if (saliendo) {
    // Ports -1, 0 and 1 are stopped before the exit writes its files, so no live data arrives
    // meanwhile.
    for (int p = -1; p <= 1; p++) datos->flota.Desactivate(p, vista);
  }
  if (saliendo) {
    // What the exit writes besides the user's files: the workspace set and the settings.
    // A full disk keeps their old files; the user is told which were not written.
    std::vector<std::string> no_guardados;
    DString error;
    // (A viewer without a view writes no set and says no reason: nothing was lost.)
    if (Config.windows.Cargar_Ultimos_Objetos.Get() && !Guarda_Perfil(Nom_Perfil_Comun(), error) && error.strlen() > 0)
      no_guardados.push_back(Nom_Perfil_Comun().c_str());
    // Failures are gathered so that the user gets one notice with all the names, and a failed
    // write does not hold up the exit.
    if (!Config.Flush()) no_guardados.push_back(Config.GetNombre().c_str());
    ElemsIO.Informa_No_Guardados(no_guardados);
  }
  // From here the order matters: the view, the viewer's pointers, the selection, the replay and
  // the animation let go first, and only then are the lists that own the elements emptied.
  if (vista) vista->Proyeccion_NULL();
  polilineas_editando = nullptr;
  objeto_senyalado = elemento_camara = objeto_drag = objeto_dlg = nullptr;
  baliza_proximidad = nullptr;
  datos->SetElemSelect(nullptr);
  // A replay ends with the tracks and routes it plays: the data tree names the mobiles again
  // below, and a replay left would read its track freed.
  datos->flota.Fin_Simulador();
  datos->animador.pausado = datos->animador.rebobinando = datos->animador.avance_rapido = false;
  datos->animador.animado = nullptr;
  datos->charts.Vacia();
  datos->balizas.Vacia();
  datos->rutas.Vacia();
  datos->vuelos.Vacia();
  datos->relieves.Vacia();
  // Repeated after the relief list is empty, so the charts do not keep using reliefs that are
  // gone.
  datos->charts.Actu_Relieves();
  datos->conjunto.Vacia();
  datos->fotos.Vacia();
  // Told once at the end, so whoever rebuilds its display from the document finds all the lists
  // empty.
  Modificado_Objetos(false, nullptr);
  SetTitulo();
  Invalidate(&InvTodo);
  return true;
}

// ------------------------------------------------------------------------------ rename, delete, close

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Renombrar(TElementoGPS* e) {
  if (!e || !datos || !e->PermisoBorrarArchivo() || (e->flags & FLAG_ELEM_SOLO_LECTURA)) return;
  // The host supplies the input dialog; without one the command does nothing.
  if (!fn_Execute_Dialog_Input) return;
  // The user edits the bare name, without folder or extension, and cancelling leaves the element
  // as it was.
  DString texto(e->nombre.nom_fitx_sinext().c_str());
  if (!fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, Texto_Idioma("Vuelos", 209, "New name:").c_str(),
                               Caption().c_str(), texto))
    return;
  datos->Renombra_Elemento(e, texto.c_str());
  Datos_Modificados(nullptr);
  Registra_Linea("---> Rename Element : %s", e->nombre.c_str());
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Eliminar(TElementoGPS* e, const char* param) {
  if (!e || !Verifica_Objeto(e)) return;
  if (!Forzado(param)) {
    DString nombre;
    e->Nom__Elemento(nombre);
    DString q;
    q.Dsprintf_Verificado("s", "Do you really want to delete %s?", "Do you really want to delete %s?", nombre.c_str());
    // Without a document the question cannot be put, and that counts as a no.
    if (!datos || datos->MessageBoxGPS(q.c_str(), Caption().c_str(), 4, 0, nullptr) != 6) return;
  }
  // Takes the element out of the document only; its file on the disk is left where it is.
  Elimina_Objeto(*e, false);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Waypoints_Eliminar(TElementoGPS* e, const char* param) {
  if (!e || !datos) return;
  TElementoGPS* w = datos->Busca_Waypoint(e);
  if (!w) {
    TElementoGPS* r = (TElementoGPS*)datos->Busca_Ruta(e);
    // When the element is a route, the selected index picks the waypoint. It is checked against
    // the route's length because the selection may come from another element.
    if (r && indice_seleccionado >= 0 && indice_seleccionado < r->Numero()) w = r->ElemN((int)indice_seleccionado);
  }
  if (!w) return;
  if (!Forzado(param)) {
    DString q = Formato("Balizas", 3, "Delete the waypoint %s?", w->nombre.c_str());
    if (datos->MessageBoxGPS(q.c_str(), Caption().c_str(), 4, 0, nullptr) != 6) return;
  }
  Elimina_Objeto(*w, false);
}

// False is returned only when the file could not be deleted. A refusal, by the user or by the
// element's permissions, gives true.
bool TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Eliminar_Disk(TElementoGPS* e, const char* param) {
  if (!e || !Verifica_Objeto(e) || !e->PermisoBorrarArchivo() || (e->flags & FLAG_ELEM_SOLO_LECTURA)) return true;
  // A copy of the name, since the element is deleted before its file and its own name goes with
  // it.
  TStringNomFitx fichero(e->nombre);
  if (!Forzado(param)) {
    DString q = Formato("DirizAVE", 104, "Delete the file %s from the disk?", fichero.nom_fitx_ext().c_str());
    if (!datos || datos->MessageBoxGPS(q.c_str(), Caption().c_str(), 4, 0, nullptr) != 6) return true;
  }
  Elimina_Objeto(*e, false);
  // Cleared so that an older error is not reported as the reason, and read straight after the
  // deletion, because writing the log line could change it.
  errno = 0;
  bool borrado = TFitxUtils::Delete_File(fichero.c_str());
  int err = errno;
  Registra_Linea("---> Delete File Disk : %s", fichero.c_str());
  if (!borrado) {
    // The element is gone already; the user learns why the file is still there.
    DString texto("The file could not be deleted: ");
    // If the deletion failed without setting errno, the text of EIO is shown instead of a message
    // that says success.
    texto << fichero.c_str() << " (" << std::strerror(err ? err : EIO) << ")";
    RegistraComun(texto.c_str(), true);
    if (datos) datos->MessageBoxGPS(texto.c_str(), Caption().c_str(), 0x10, 0, nullptr);
  }
  if (datos) datos->ClearManagerFiles();
  Datos_Modificados(nullptr);
  return borrado;
}

bool TVisor_Varnoxis_Comun::CloseFile(TElementoGPS& e) {
  // An unmodified element closes without a question. False means that it is still open; after true
  // the reference is no longer valid.
  if (e.Modificado() && !ElemsIO.Guarda_Elemento_Preguntando(e, true)) return false;
  Elimina_Objeto(e, false);
  return true;
}

bool TVisor_Varnoxis_Comun::CloseFiles(VectorP<TElementoGPS>& lista) {
  for (int i = lista.Numero() - 1; i >= 0; i--) {
    if (!lista.Existe(i) || lista[i].Modificado()) continue;
    TElementoGPS* e = &lista[i];
    // The entry leaves the list before its element is deleted, so the second loop, which handles
    // the modified ones, cannot meet a pointer to a freed element.
    lista.EliminaP_sinDelete(e);
    Elimina_Objeto(*e, false);
  }
  for (int i = lista.Numero() - 1; i >= 0; i--) {
    if (!lista.Existe(i)) continue;
    // The first refusal stops the loop: elements closed before it stay closed and the rest stay
    // open. A closed element's entry remains in the list, but the loop goes downward and does not
    // read it again.
    if (!CloseFile(lista[i])) return false;
  }
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Cerrar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (t) CloseFile(*t);
}

void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Cerrar(TElementoGPS* e) {
  if (!datos) return;
  TBalizas* b = datos->Busca_Balizas(e);
  if (!b) b = datos->balizas.BalizasUserC();
  if (b) CloseFile(*b);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Cerrar(TElementoGPS* e) {
  if (e && Verifica_Objeto(e)) CloseFile(*e);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TElementoGPS* e) {
  if (!datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  // Collects the other tracks first and closes them afterwards, so the document's list is not
  // walked while it shrinks.
  for (int i = datos->vuelos.vuelos.Numero() - 1; i >= 0; i--)
    if (datos->vuelos.vuelos.Existe(i) && &datos->vuelos.vuelos[i] != e) lista.Anyade(datos->vuelos.vuelos[i]);
  CloseFiles(lista);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_StopTrackSaveClose(bool parar) {
  if (!datos) return;
  // Recording stops with the live input of this build: the mobile writes no more.
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m) return;
  TVolGPS* t = m->track;
  // The mobile's track may already have been closed elsewhere, so it is checked before use.
  if (t && Verifica_Objeto(t)) CloseFile(*t);
  // Cleared whatever the answer: if the user cancels, the track stays open but the mobile no
  // longer holds it.
  m->track = nullptr;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapa3D_Guardar_Como(TElementoGPS* e) {
  TElementoGPS* r = datos ? (TElementoGPS*)datos->Busca_Relieve(e) : nullptr;
  if (!r || !ElemsIO.Guarda_Elemento_Como(*r, -1)) return;
  Modificado_Objetos(false, nullptr);
  datos->charts.Actu_Relieves();
}

// ------------------------------------------------------------------------------ other commands

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Propiedades() {
  Anula_ZoomPan();
  TMapa* m = datos ? datos->charts.Primario() : nullptr;
  if (m) Click_Command_Popup_Vistas_Ver_Propiedades(m);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Recargar(TElementoGPS* e) {
  TMapa* m = datos ? datos->Busca_Mapa(e) : nullptr;
  if (!m) return;
  DString error;
  m->Crea__TDib(error, false, nullptr, nullptr);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Enviar_Email(TElementoGPS* e) {
  if (!e || !datos) return;
  // The mail takes the file by name, so pending changes must be on the disk first; a failed save
  // sends nothing.
  if (e->Modificado() && !ElemsIO.Guarda_Elemento(*e)) return;
  datos->Envia_Archivo_Email(e->nombre);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Propiedades(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  // A negative index means that no track point is selected, so there is no section to look up.
  if (!t || indice_seleccionado < 0) return;
  TElementoGPS* tramo = (TElementoGPS*)t->Busca_Tramo_Punt((int)indice_seleccionado);
  if (tramo) Muestra_Propiedades(tramo, false, -1, false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Guardar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || indice_seleccionado < 0) return;
  int a = t->Punto_Inicio_Tramo((int)indice_seleccionado), b = t->Punto_Final_Tramo((int)indice_seleccionado);
  // At least three points are needed: from 10 to 11 is refused, from 10 to 12 is accepted.
  if (a < 0 || b < 0 || b - a < 2) return;
  // A local track without a parent, filled with copies of the points: the open track is left
  // unchanged and the document does not list the new one.
  TVolGPS nuevo(nullptr);
  for (int i = a; i <= b && i < t->puntos.Numero(); i++)
    if (t->puntos.Existe(i)) nuevo.Anyade_Punto_cp(t->puntos[i]);
  nuevo.Recalculate(true, false);
  // The proposed name sits beside the track: "rec/trip.TRK" gives "rec/trip_subtrack.TRK". A track
  // without a folder gets no leading slash.
  DString n = t->nombre.npath();
  if (n.strlen()) n << "/";
  n << t->nombre.nom_fitx_sinext().c_str() << "_subtrack.TRK";
  nuevo.nombre = TStringNomFitx(n.c_str());
  nuevo.flags &= ~FLAG_ELEM_GUARDAR_COMO;
  ElemsIO.Guarda_Elemento_Como(nuevo, -1);
}

void TVisor_Varnoxis_Comun::Click_Command_Conjunto_Guardar() {
  // Open changes are saved before the workspace, and a refusal there writes no workspace.
  if (!GuardarTodo(false)) return;
  TRectCoord r;
  // The rectangle itself is not used: the call only checks that there is a screen area to speak
  // of.
  if (!Obten_Rect_Pantalla(r, 1.0f)) return;
  TStringNomFitx nombre;
  DString titulo = Texto_Idioma("Menu", 26, "Save Workspace");
  if (!Get_Nombre_Archivo((ETipoArchivo)13, nombre, GNA_GUARDAR, titulo.c_str())) return;
  DString error;
  // A failure without a reason text stays silent, as in the exit's own writing of the workspace.
  if (!Guarda_Perfil(nombre, error) && error.strlen() && datos)
    datos->MessageBoxGPS(error.c_str(), Caption().c_str(), 16, 0, nullptr);
}
