// The state of every command for menus and bars: kind (0 plain, 1 check, 2 choice list),
// value, visible and enabled. The desktop viewer answers its own commands first and passes
// the rest to the engine's rules. A query changes nothing but the periodic re-validation of
// the selection.
#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/config/protocolo.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Registered settings found once by section and key (literals, so their addresses are
// stable); unregistered ones are read from the store every time.
TvarConfig* Ajuste_Registrado(const char* seccion, const char* clave) {
  // The key is the pair of pointers, not their text, so a lookup compares addresses. Pass string
  // literals: a reused buffer would keep its address while its text changed, and would get the
  // setting of the earlier text. One literal stored at two addresses merely takes two entries.
  static std::map<std::pair<const char*, const char*>, TvarConfig*> cache;
  auto k = std::make_pair(seccion, clave);
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  TvarConfig* v = Config.Busca(seccion, clave);
  // A null result is stored too, so a name that was not registered at its first query is treated
  // as unregistered from then on, and its value is read from the store by name.
  cache[k] = v;
  return v;
}

// The cache remembers where a setting lives, not what it holds. The value is read again at each
// call, so a menu shows a change at its next query.
DString Texto_Ajuste(const char* seccion, const char* clave) {
  DString t;
  if (TvarConfig* v = Ajuste_Registrado(seccion, clave))
    v->GetValorStr(t);
  else
    Config.GetValorStr(seccion, clave, t);
  return t;
}

// The integer at the start of the setting's text. A missing, empty or non-numeric text gives 0,
// which the rules below read as off, so a misspelt key shows as an unchecked command and not as an
// error.
int Ajuste(const char* seccion, const char* clave) {
  const DString t = Texto_Ajuste(seccion, clave);
  // The test keeps a null pointer from reaching atoi, which does not accept one.
  return t.c_str() ? std::atoi(t.c_str()) : 0;
}

// Like Ajuste but with decimals, for settings such as the vertical proportion: "1.5" gives 1.5,
// where Ajuste would give 1.
double Ajuste_Real(const char* seccion, const char* clave) {
  const DString t = Texto_Ajuste(seccion, clave);
  return t.c_str() ? std::atof(t.c_str()) : 0;
}

bool Con_Parametro(const char* p) { return p && *p; }

// Null, empty and non-numeric parameters all give 0, so a rule that must tell "no parameter" from
// "0" has to ask Con_Parametro first, as the colouring rule does.
int Numero_Parametro(const char* p) { return Con_Parametro(p) ? std::atoi(p) : 0; }

// The fleet as the rules see it.
struct TFlotaEstado {
  bool activa = false;           // some mobile receives live positions
  bool activa_posicion = false;  // and one of them has a position
  // Borrowed from the fleet, like navegado below: this is a snapshot for one query and is not
  // meant to be kept.
  TDatosMovilMovingMap* seleccionado = nullptr;
  bool navega = false;  // the selected mobile navigates to an element
  // Filled in even when no mobile is selected, so test navega, which needs both, before concluding
  // that someone is navigating.
  TElementoGPS* navegado = nullptr;
};

// Builds the snapshot afresh at each call. Without a document every flag stays false and both
// pointers null, so a non-null seleccionado or navegado also proves that there is a document.
TFlotaEstado Estado_Flota(TDatos_Varnoxis* d) {
  TFlotaEstado f;
  if (!d) return f;
  TControlFlota& flota = d->flota;
  f.activa = flota.EsActivo();
  // The loop runs only while the fleet is active, so activa_posicion implies activa. The converse
  // fails: a receiver may be connected and have no position yet.
  for (int i = 0; f.activa && i < flota.Numero(); i++) {
    TDatosGPSActual fix;
    TDatosMovilMovingMap& m = flota[i];
    // Order matters here: a mobile without a port (negative number) is skipped, and fix is read
    // only after Ultimo has answered true.
    if (m.puerto >= 0 && m.Ultimo(fix) && fix.tiene_posicion) f.activa_posicion = true;
  }
  f.seleccionado = flota.MovilSeleccionado();
  f.navegado = flota.navegacion;
  f.navega = f.seleccionado && f.navegado;
  return f;
}

// The first registered protocol answers for the current port; none is fine.
TProtocolo* Protocolo_Actual() { return Protocolo_Puerto(0); }

// Translates a device command into the protocol's own answer. p is dereferenced at once, so the
// caller tests it for null. The same fourteen commands are listed again in the device rows of
// Obten_Estado_Boton_2; a new one has to go into both places.
bool Acepta(TProtocolo* p, TComandasVarnoxis id) {
  switch (id) {
    case Command_Comm_Bajar_Track: return p->Admites_Bajar_Track();
    case Command_Comm_Bajar_Waypoints: return p->Admites_Bajar_Balizas();
    case Command_Comm_Bajar_Rutas: return p->Admites_Bajar_Rutas();
    case Command_Comm_Enviar_Waypoints: return p->Admites_Enviar_Balizas();
    case Command_Comm_Enviar_Rutas: return p->Admites_Enviar_Rutas();
    case Command_Comm_Enviar_Tracks: return p->Admites_Enviar_Track();
    case Command_Comm_Preguntar_Version: return p->Admites_Preguntar_Version();
    case Command_Comm_Apagar_GPS: return p->Admites_Apagar();
    case Command_Comm_Poner_en_Hora: return p->Admites_PonerEnHora();
    case Command_Comm_Borrar_Track: return p->Admites_Borrar_Track();
    case Command_Comm_Borrar_Waypoints: return p->Admites_Borrar_Waypoints();
    case Command_Comm_Borrar_Rutas: return p->Admites_Borrar_Rutas();
    case Command_Comm_SetUserName: return p->Admites_Nombre_Usuario();
    case Command_Comm_Panel_Control: return p->Admites_ControlPanel();
  }
  // A command without a row above is not held back by the protocol.
  return true;
}

// The commands whose state computes nothing of its own: handled with the plain state,
// enabled once the view shows something, an empty check box, or a setting shown as a check
// mark (enabled once the view shows something when asked).
const int kEstadoFijo[] = {
    Command_Archivo_Ajustes, Command_Audio_Sonido_Velocidad, Command_Audio_Routing, Command_MovingMap_Coordenadas,
    Command_MovingMap_Destino, Command_MovingMap_Lista_Moviles, Command_MovingMap_Desvio, Command_MovingMap_Goto_Current,
    Command_MovingMap_Goto_Home, Command_MovingMap_Navega_HaciaWP, Command_MovingMap_Navega_Ruta,
    Command_Popup_Archivo_Renombrar, Command_Popup_Vuelos_Cerrar,
    Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este, Command_Popup_Vuelos_Guardar,
    Command_Popup_Vuelos_Guardar_Como, Command_Rutas_Optimizar_Ruta,
};
// The tables are searched before the switch of the engine's rules, so a case written there for a
// command of this list would never be reached. To give one of them a rule of its own, take it out
// of the table first.
const int kEstadoConContenido[] = {
    Command_Archivo_ExportarImagen, Command_Mapas_Refrescar_Catalogo, Command_Mapas_AbrirMejorPant,
    Command_Mapas_Anula_ZoomPan, Command_Mapas_Buscar_Mas_Detallado, Command_Mapas_Buscar_Menos_Detallado,
    Command_Mapas_Crear_Vectorial_Nuevo, Command_Rutas_Crea_Nueva_Ruta_en_Mapa, Command_Vistas_Combo_Escala,
    Command_Vistas_Girar, Command_Vistas_SetEscalaPorc_Doble, Command_Vistas_SetEscalaPorc_Real,
    Command_Vistas_SetEscalaPorc_Mitad, Command_Vistas_SetEscalaPorc_Cuarto, Command_Vistas_SetEscalaPorc_Tres_Cuartos,
    Command_Vistas_Zoom_to_Coordenadas,
};
// Check boxes that are drawn unmarked. They stay enabled as far as the engine is concerned; on the
// desktop, a row in kRequisitosComandas may still grey one, as happens with
// Command_MovingMap_Flota.
const int kEstadoCasillaVacia[] = {
    Command_MovingMap_Panel_Odometro_Parcial, Command_MovingMap_Panel_Odometro_Total, Command_MovingMap_Panel_Odometro_Total_B, Command_MovingMap_Flota,
};
// One row joins a command to the setting its mark shows. seccion and clave go into the
// address-keyed cache of Ajuste_Registrado, so they must be literals.
struct TEstadoAjuste {
  int comanda;
  const char* seccion;
  const char* clave;
  bool con_contenido;
};
// The first row of a command wins and ends the query. The mark and the greying are separate
// matters: Command_Mapas_Ver_Sobreados_Dem takes its mark from here, and the desktop can still
// grey it while no elevation model is open.
const TEstadoAjuste kEstadoAjustes[] = {
    {Command_Vistas_Ver_Hints_Mapa, "Windows", "Ver_Hints_Mapa", false},
    {Command_Vistas_Ver_Lupa, "Vistas", "Ver_Vista_Lupa", true},
    {Command_Vistas_Ver_MapaTotal, "Vistas", "Ver_Mapa_Miniatura", true},
    {Command_Vistas_Rejilla_UTM, "Mapa", "Pinta_Rejilla_UTM", true},
    {Command_Vistas_Rejilla_Grados, "Mapa", "Pinta_Rejilla_Grados", true},
    {Command_Vistas_Mapas_Halftone, "Mapa", "Pintar_mapas_halftone", false},
    {Command_MovingMap_GirarMapa, "TiempoReal", "TrackUp_MovingMap", false},
    {Command_MovingMap_Autozoom, "TiempoReal", "Autozoom_MovingMap", false},
    {Command_MovingMap_OffRoad_OnRoad, "TiempoReal", "XX_OffRoadOnRoadMode", false},
    {Command_MovingMap_TMC_Avoid_Events, "TiempoReal", "Use_TMC_for_Routing", false},
    {Command_MovingMap_Ver_Eventos_TMC, "TiempoReal", "Show_TMC_Events", false},
    {Command_MovingMap_AutoSearch_TMC, "TiempoReal", "AutoSearch_TMC", false},
    {Command_MovingMap_Outdoor_Routing, "TiempoReal", "Outdoor_Routing", false},
    {Command_Mapas_Ver_Sobreados_Dem, "Mapa", "DrawMapsShadingRelief", false},
    {Command_Mapas_Recuadros_Mapas, "Mapa", "Pintar_RecuadrosMapas", false},
    {Command_Mapas_Show_All_Maps, "Mapa", "Show_All_Maps", false},
    {Command_Mapas_Teselas_Fichero, "Mapa", "Draw_Map_File_Tiles", false},
    {Command_Mapa3D_Rejilla_DEM, "DEM", "Pintar_Grid_Todo__DEM", false},
};

// N is deduced from the array, so a table can grow without a count to keep in step.
template <int N>
bool En_Tabla_Estado(const int (&lista)[N], int c) {
  return std::find(lista, lista + N, c) != lista + N;
}

// A map of the catalogue or of the loaded set can route for the kind.
bool Hay_Routing(TDatos_Varnoxis* d, int tipo) {
  // For kind 3 a road-routable map that is merely listed in the catalogue is enough, even with
  // none loaded. For the other kinds the map has to be in the loaded set.
  if (!d) return false;
  if (tipo == 3 && d->Indice().HayMapasRutablesOnRoad()) return true;
  return d->charts.HayMapasParaRouting(tipo, 0);
}

// Both are required: at least one layer of points of interest and at least one loaded map. The
// pointer to the layers is tested before it is used because it may be null.
bool Hay_Capas_POI(TDatos_Varnoxis* d) {
  return d && d->balizas_pois.capas_pois && d->balizas_pois.capas_pois->Numero() > 0 && d->charts.Numero() > 0;
}

// The edited polyline set can take new entities: it exists and is not read-only.
bool Set_Editable(const TCjtoPolilineasCoords* s) { return s && !s->EsSoloLectura(); }

// What a command needs that the document or the view may lack. While it is missing the
// command is greyed and its help says why (texts of the "Menu" section).
enum TFaltaComanda {
  // The order is a contract: each value is the index of its text in kTextoFaltaComanda.
  // FALTA_MOVIL is 0 and takes text 640, FALTA_GPS_ACTIVO is 1 and takes 647, FALTA_VISTA_3D is 2
  // and takes 641. Insert a text at the same place as a new value, and keep FALTA_PUNTO_TRACK
  // last, since the size check counts up to it.
  FALTA_MOVIL,          // a mobile on the map (a live GPS or a track playing)
  FALTA_GPS_ACTIVO,     // a receiver giving sentences
  FALTA_VISTA_3D,       // the 3D view
  FALTA_REPRODUCCION,   // a track playing
  FALTA_MODIFICADO,     // some element modified since it was saved
  FALTA_WPT_MODIFICADO, // a waypoint file modified since it was saved
  FALTA_RELIEVE,        // an elevation model open
  FALTA_PDA,            // a handheld computer connected: none can be in this build
  // Always missing, as are FALTA_PDA and FALTA_VIDEO_FOTOS: such a command stays grey on the
  // desktop whatever the document holds. When the work gets built, remove the command's row from
  // kRequisitosComandas.
  FALTA_NO_CONSTRUIDA,  // work this build does not do (relief brush, alarms, statistics,
                        // recent flights, maps cut into tiled folders, cutting and pasting
                        // elements)
  FALTA_RECIENTES,      // some file in the lists of recent files
  FALTA_WEB_RECIENTE,   // some web address opened before
  FALTA_CARPETA_FOTOS,  // a photo folder open
  FALTA_VIDEO_FOTOS,    // videos of the photos: none are made in this build
  FALTA_PUNTO,          // a point of the edited line or route, or of the selection, chosen
  FALTA_LINEA,          // a line of a vector map chosen, or one being edited
  // The test is the same as for FALTA_GPS_ACTIVO, an active fleet; what differs is the text the
  // user reads, 660 here and 647 there.
  FALTA_GPS,            // the live input on
  FALTA_POSICION_GPS,   // a position from the live input
  FALTA_PUERTO_2,       // a second port whose protocol feeds the moving map
  FALTA_DESHACER,       // a change to undo
  FALTA_EDICION,        // a line being edited or a track being drawn
  FALTA_FICHERO,        // the chosen element kept in a file or folder on the disk
  FALTA_MAPA_EDITABLE,  // the chosen map an editable vector map
  FALTA_PUNTO_TRACK,    // a point of the selected track chosen (its click on the map)
};
// One need per command. Motivo_Desactivada runs through the whole table and keeps the last match,
// so a second row for the same command would replace the first one and not add to it.
struct TRequisitoComanda {
  int comanda;
  TFaltaComanda falta;
};
// These rows come on top of the rules in Obten_Estado_Boton_2 and can only take availability away.
// A command may have both: Command_Edit_Undo computes its own enabled state and is listed here so
// that its help can give the reason.
const TRequisitoComanda kRequisitosComandas[] = {
    {Command_MovingMap_Elimina_Ultimo_Tramo, FALTA_MOVIL},
    {Command_MovingMap_Navega_HaciaWP, FALTA_MOVIL},
    {Command_MovingMap_Navega_Ruta, FALTA_MOVIL},
    {Command_MovingMap_Ver_Datos_Navegacion, FALTA_MOVIL},
    {Command_MovingMap_Estadisticas, FALTA_NO_CONSTRUIDA},
    {Command_Vuelos_Vuelos_Recientes, FALTA_NO_CONSTRUIDA},
    {Command_MovingMap_Log_NMEA, FALTA_GPS_ACTIVO},
    {Command_MovingMap_Reset_Odometro_Parcial, FALTA_MOVIL},
    {Command_MovingMap_Reset_Odometro_Total, FALTA_MOVIL},
    {Command_MovingMap_Reset_Altura_Maxima, FALTA_MOVIL},
    {Command_MovingMap_Reset_Velocidad_Maxima, FALTA_MOVIL},
    {Command_MovingMap_Reset_Todas_Alarmas, FALTA_NO_CONSTRUIDA},
    {Command_MovingMap_Reset_Odometro_Total_B, FALTA_MOVIL},
    {Command_MovingMap_Instrucciones_Giro, FALTA_MOVIL},
    {Command_Audio_Reset_Odometro_Parcial, FALTA_MOVIL},
    {Command_Audio_Reset_Descenso_Acumulado, FALTA_MOVIL},
    {Command_Audio_Reset_Velocidad_Media, FALTA_MOVIL},
    {Command_Audio_Reset_Tiempo_Parado, FALTA_MOVIL},
    {Command_Audio_Reset_Tiempo_Movimiento, FALTA_MOVIL},
    {Command_MovingMap_Reset_Cronometro, FALTA_MOVIL},
    {Command_MovingMap_Reset_Ascenso_Acumulado, FALTA_MOVIL},
    {Command_Vistas3D_Exageracion_Vertical, FALTA_VISTA_3D},
    {Command_Vistas_Mover_Arriba, FALTA_VISTA_3D},
    {Command_Vistas_Mover_Abajo, FALTA_VISTA_3D},
    {Command_Vuelos_Rew_Previous, FALTA_REPRODUCCION},
    {Command_Vuelos_FF_Next, FALTA_REPRODUCCION},
    {Command_Archivo_GuardarTodo, FALTA_MODIFICADO},
    {Command_Waypoints_Save, FALTA_WPT_MODIFICADO},
    {Command_Mapas_Ver_Sobreados_Dem, FALTA_RELIEVE},
    {Command_Waypoints_Enviar_Pocket, FALTA_PDA},
    {Command_Mapa3D_Pincel_Relieve, FALTA_NO_CONSTRUIDA},
    {Command_Mapas_Convertir_a_Teselas, FALTA_NO_CONSTRUIDA},
    {Command_Options_ClearRecents, FALTA_RECIENTES},
    {Command_Archivo_Webs_Recientes, FALTA_WEB_RECIENTE},
    {Command_Fotos_Recargar_Carpeta, FALTA_CARPETA_FOTOS},
    {Command_Fotos_Cerrar, FALTA_CARPETA_FOTOS},
    {Command_Fotos_Video, FALTA_VIDEO_FOTOS},
    // The element clipboard takes no elements in this build: only copying their text works.
    {Command_Edit_Cut, FALTA_NO_CONSTRUIDA},
    {Command_Edit_Paste, FALTA_NO_CONSTRUIDA},
    {Command_Archivo_Pegar_Portapapeles, FALTA_NO_CONSTRUIDA},
    // No map mixer or catalogue refresher in this build, no live tracking of friends,
    // and no relief that a conversion from 3DR could change.
    {Command_Options_Mezcla_Mapas, FALTA_NO_CONSTRUIDA},
    {Command_Mapas_Refrescar_Catalogo, FALTA_NO_CONSTRUIDA},
    {Command_MovingMap_Flota, FALTA_NO_CONSTRUIDA},
    {Command_Mapa3D_3DR_a_DEM, FALTA_NO_CONSTRUIDA},
    // Tracks and routes go to a handheld computer, which this build never has; the logbook's
    // flights are not searched on the map, nor a device's status reported.
    {Command_Vuelos_Enviar_Pocket, FALTA_PDA},
    {Command_Rutas_Enviar_Pocket, FALTA_PDA},
    {Command_LibroVuelo_Buscar_Vuelos, FALTA_NO_CONSTRUIDA},
    {Command_Mapa3D_Informe_Estado, FALTA_NO_CONSTRUIDA},
    // Nor a device's storage card browsed, nor a track exported or its statistics shown from
    // its popup: their items are greyed with the reason.
    {Command_Mapa3D_Tarjeta_Almacenamiento_Aire, FALTA_NO_CONSTRUIDA},
    {Command_Mapa3D_Tarjeta_Almacenamiento_Tierra, FALTA_NO_CONSTRUIDA},
    {Command_Vuelos_Exportar, FALTA_NO_CONSTRUIDA},
    {Command_Rutas_Tracks_Cerca_Ruta, FALTA_NO_CONSTRUIDA},
    {Command_Popup_Archivo_FileExplorer, FALTA_FICHERO},
    {Command_Popup_Mapas_Editar, FALTA_MAPA_EDITABLE},
    {Command_Vuelos_Estadisticas, FALTA_NO_CONSTRUIDA},
    // Editing acts on what was clicked.
    {Command_EditPol_Borra_Punto, FALTA_PUNTO},
    {Command_EditPol_Edit_Linea, FALTA_LINEA},
    // Cutting a track or starting it anew acts at the point its click chose.
    {Command_Popup_Vuelos_Cortar_Aqui_Tracks, FALTA_PUNTO_TRACK},
    {Command_Popup_Vuelos_Empezar_Aqui, FALTA_PUNTO_TRACK},
    // The moving map's drawing and centring act on the live mobile.
    {Command_MovingMap_Activar_Ploteo, FALTA_GPS},
    {Command_MovingMap_Cambio_Mapa_Auto, FALTA_GPS},
    {Command_MovingMap_Cambio_Mapa_Mejor, FALTA_GPS},
    {Command_MovingMap_Anillo_Variable, FALTA_GPS},
    {Command_MovingMap_Anillo_Fijo, FALTA_GPS},
    {Command_MovingMap_Radio_Giro, FALTA_GPS},
    {Command_MovingMap_Linea_Proa, FALTA_GPS},
    {Command_MovingMap_Vectores_Velocidad, FALTA_GPS},
    {Command_MovingMap_Linea_Elastica, FALTA_GPS},
    {Command_MovingMap_Centrar_Suave, FALTA_GPS},
    {Command_MovingMap_Centrar_Adelantado, FALTA_GPS},
    {Command_MovingMap_Centrar_GPS, FALTA_GPS},
    {Command_MovingMap_No_Centrar, FALTA_GPS},
    {Command_MovingMap_Create_Wpt_Home, FALTA_GPS},
    {Command_MovingMap_Cambia_Ploteo, FALTA_POSICION_GPS},
    {Command_MovingMap_Crear_Wpt_Pos_GPS, FALTA_POSICION_GPS},
    {Command_MovingMap_Incre_Color_Tramo, FALTA_POSICION_GPS},
    {Command_MovingMap_Incre_Grosor_Tramo, FALTA_POSICION_GPS},
    {Command_MovingMap_Cambiar_Mapa_GPS, FALTA_POSICION_GPS},
    {Command_MovingMap_Activar_GPS_2, FALTA_PUERTO_2},
    {Command_Vistas3D_Luces, FALTA_VISTA_3D},
    {Command_Vistas3D_Giro_Continuo, FALTA_VISTA_3D},
    {Command_Vistas_Inclina_Arriba, FALTA_VISTA_3D},
    {Command_Vistas_Inclina_Abajo, FALTA_VISTA_3D},
    {Command_Mapa3D_Guardar, FALTA_RELIEVE},
    {Command_Mapa3D_Cerrar_Relieves, FALTA_RELIEVE},
    {Command_Edit_Undo, FALTA_DESHACER},
    // The polyline editing commands wait for a line being edited.
    {Command_EditPol_CrearPolilinea, FALTA_EDICION},
    {Command_EditPol_CrearPolilinea_Anyadir, FALTA_EDICION},
    {Command_EditPol_Anula_ZoomPan, FALTA_EDICION},
    {Command_EditPol_Usar_Red_Vectorial, FALTA_EDICION},
    {Command_EditPol_Nueva_LineaRelieve, FALTA_EDICION},
    {Command_EditPol_Nueva_Arista, FALTA_EDICION},
    {Command_EditPol_Nuevo_Rio, FALTA_EDICION},
    {Command_EditPol_Nuevo_Poligono, FALTA_EDICION},
    {Command_EditPol_Nueva_Linea, FALTA_EDICION},
    {Command_EditPol_Elimina_Linea_Editando, FALTA_EDICION},
    {Command_EditPol_Edit_Punto, FALTA_EDICION},
    {Command_EditPol_Cortar_Aqui, FALTA_EDICION},
    {Command_EditPol_Unir_Aqui, FALTA_EDICION},
    {Command_EditPol_Iman, FALTA_EDICION},
    {Command_EditPol_Invertir, FALTA_EDICION},
    {Command_EditPol_Popup_Cambia_a_CapaActiva, FALTA_EDICION},
    {Command_EditPol_CrearInformacionRed, FALTA_EDICION},
};
// The reason's text in the "Menu" section, by what is missing.
const int kTextoFaltaComanda[] = {640, 647, 641, 642, 643, 644, 648, 646, 649, 650, 655, 671, 672, 656, 657, 660, 661, 662, 663, 664, 674, 676, 677};
// Catches a need added without a text, or a text without a need. It cannot catch two texts in the
// wrong order, which would give the user the wrong reason.
static_assert(sizeof kTextoFaltaComanda / sizeof kTextoFaltaComanda[0] == FALTA_PUNTO_TRACK + 1,
              "one text per missing need");

// True as soon as one visible entry turns up in any of the seven lists. The web addresses are
// among them, so a single address is enough to make clearing the lists available.
bool Hay_Recientes() {
  TConfigRecent* listas[] = {&Config.files.RecentFiles.recent, &Config.files.Recent_Maps, &Config.files.Recent_Tracks,
                             &Config.files.Recent_Wpts,        &Config.files.Recent_Rtes, &Config.files.Recent_Dems,
                             &Config.files.Recent_Url_Maps};
  for (TConfigRecent* l : listas)
    for (int i = 0; i < TConfigRecent::NumEntradas; i++)
      if (l->ItemVisible(i)) return true;
  return false;
}

}  // namespace

// Answers true when the command's need is missing, with the reason in motivo. On false motivo is
// left as it came, both for a command without a need and for one whose need is met, so read it
// only after true. It tells nothing about greying that comes from the other rules.
bool TVisor_Varnoxis_Comun::Motivo_Desactivada(TComandasVarnoxis id, DString& motivo, const char* param) {
  const TRequisitoComanda* r = nullptr;
  for (const TRequisitoComanda& q : kRequisitosComandas)
    if (q.comanda == id) r = &q;
  // Most of the work ends here for a command without a row: nothing of the document is consulted.
  if (!r) return false;
  bool falta = false;
  switch (r->falta) {
    case FALTA_MOVIL: falta = !datos || !datos->flota.MovilSeleccionado(); break;
    case FALTA_GPS_ACTIVO: falta = !datos || !datos->flota.EsActivo(); break;
    // Any 3D mode satisfies this need, while the rules for the lights and the continuous turn ask
    // for mode 2. In another non-zero mode those two are greyed by their own rule and no reason is
    // given.
    case FALTA_VISTA_3D: falta = Get3DMode() == 0; break;
    // Both are required: the animator has something animated and the fleet is running a
    // simulation.
    case FALTA_REPRODUCCION: falta = !datos || !datos->animador.animado || !datos->flota.EsActivoSim(); break;
    case FALTA_MODIFICADO: {
      VectorP<TElementoGPS> lista(10, 10, false);
      // Without a document the list stays empty, which counts as nothing to save.
      if (datos) datos->Obten_Modificados(lista);
      falta = lista.Numero() == 0;
      break;
    }
    case FALTA_WPT_MODIFICADO: {
      // Starts as missing and is cleared by the first modified file found. The document is tested
      // inside the loop condition, so without one the loop does not run and the need stays
      // missing. Existe skips the empty places of the list.
      falta = true;
      for (int i = 0; datos && i < datos->balizas.ficheros.Numero(); i++)
        if (datos->balizas.ficheros.Existe(i) && datos->balizas.ficheros[i].Modificado()) falta = false;
      break;
    }
    // Counts with Numero_Propios, whereas the engine's rule for saving and closing reliefs counts
    // with Numero. When the two differ, the engine enables the command and this need greys it with
    // a reason.
    case FALTA_RELIEVE: falta = !datos || datos->relieves.Numero_Propios() == 0; break;
    case FALTA_PDA:
    case FALTA_NO_CONSTRUIDA:
    case FALTA_VIDEO_FOTOS: falta = true; break;
    case FALTA_CARPETA_FOTOS: falta = !datos || datos->fotos.carpetas.Numero() == 0; break;
    case FALTA_RECIENTES: falta = !Hay_Recientes(); break;
    case FALTA_PUNTO:
    case FALTA_LINEA:
    // What was clicked depends on the command, so these three needs share one test that receives
    // the command's id.
    case FALTA_PUNTO_TRACK: falta = !Tiene_Lo_Que_Edita(id); break;
    case FALTA_GPS: falta = !Estado_Flota(datos).activa; break;
    case FALTA_POSICION_GPS: falta = !Estado_Flota(datos).activa_posicion; break;
    case FALTA_PUERTO_2: {
      // Ports are numbered from 0, so the second one is 1, and it is asked for only when more than
      // one is configured. The row of Command_MovingMap_Activar_GPS_2 makes the same test; change
      // the two together.
      TProtocolo* p = Config.Puertos.Numero() > 1 ? Protocolo_Puerto(1) : nullptr;
      falta = !p || !p->Admites_MovingMap();
      break;
    }
    case FALTA_DESHACER:
      // There are two undo stacks, the document's and that of the line being edited. The second
      // counts only while a polyline set is open for editing, so steps left over from an earlier
      // edit do not enable the command.
      falta = !(datos && datos->Undo().Numero() > 0) && !(polilineas_editando && undo_lineas.Numero_Undo() > 0);
      break;
    case FALTA_EDICION:
      // An open polyline set is enough by itself. Without one, the viewer states 12, 14, 15 and 17
      // also count as editing; they are the same numbers that the line-editing rows below test.
      falta = !polilineas_editando && estado != 12 && estado != 14 && estado != 15 && estado != 17;
      break;
    case FALTA_FICHERO: {
      // The item's own path, else the chosen element's file or folder; the logbook and the
      // lists live in memory, with none of theirs to show.
      TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
      // Three sources in order: the parameter when it is not empty, the name of the selected
      // element, or null. With a parameter the selection plays no part, so an item of a list can
      // ask about its own path.
      const char* n = param && *param ? param : sel ? sel->nombre.c_str() : nullptr;
      // Null and empty names are discarded before the disk is asked. A folder is as good as a
      // file, since the file explorer can show either.
      falta = !n || !*n || !(TFitxUtils::Verifica_Existencia_Archivo(n) || TFitxUtils::Verifica_Existencia_Carpeta(n));
      break;
    }
    case FALTA_MAPA_EDITABLE: {
      // A compiled map or a picture has no editable layers.
      TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
      // The type is checked before the cast because static_cast verifies nothing; another kind of
      // element gives null.
      TMapa* m = sel && sel->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(sel) : nullptr;
      // With no map selected m is null and the need counts as met: there is no map to blame, and
      // the engine's own rule, which asks whether there are vector maps at all, decides.
      falta = m && !(m->Es_Vectorial() && m->GetMapaVectorialEd());
      break;
    }
    case FALTA_WEB_RECIENTE: {
      // Like Hay_Recientes, but looking only at the list of web addresses: recent files do not
      // enable this command.
      falta = true;
      for (int i = 0; i < TConfigRecent::NumEntradas; i++)
        if (Config.files.Recent_Url_Maps.ItemVisible(i)) falta = false;
      break;
    }
  }
  if (!falta) return false;
  motivo = Texto_Idioma("Menu", kTextoFaltaComanda[r->falta]);
  return true;
}

// Drops the selection when Verifica_Objeto no longer recognises the element. The state rules read
// the flags, type and name of the selected element, so both state queries call this before they
// touch it.
void TVisor_Varnoxis_Comun::Revalida_Seleccion() {
  // At most about ten times a second; the difference is taken unsigned so that a wrap of the
  // tick count does not stop it.
  if (!datos || !datos->GetElemSelect()) return;
  const uint32_t ahora = Tick_Estado();
  // Worked across a wrap: with last_verif at 0xFFFFFFF0 and the clock at 0x00000060, the unsigned
  // difference is 0x70, that is 112, which is more than 100, so the check runs. At exactly 100 it
  // still waits.
  if ((uint32_t)(ahora - last_verif) <= 100u) return;
  // Stamped before the check, so the interval runs from one check to the next whatever its result.
  // A query with nothing selected returns earlier and does not move the stamp.
  last_verif = ahora;
  verificaciones_seleccion++;
  if (!Verifica_Objeto(datos->GetElemSelect())) datos->SetElemSelect(nullptr);
}

// The engine's answer for one command. It goes from the cheap to the particular: defaults, the
// three lists, the table of settings, then the switch, and the first match ends the query. It
// answers true on every path, for a command it has no rule for too, so the result does not tell
// whether the command is known.
bool TVisor_Varnoxis_Comun::Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible,
                                                 bool& enabled, const char* param) {
  // Every rule below changes only what departs from this state: a plain, visible, enabled command
  // with value 0.
  tipo = 0;
  valor = 0;
  visible = true;
  enabled = true;

  Revalida_Seleccion();

  const bool contenido = !Visor2DVacio();
  TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
  // With nothing selected this is true, so rules that depend on it must ask for their object
  // separately, as the map rows do with n_mapas.
  const bool escribible = !sel || (sel->flags & FLAG_ELEM_SOLO_LECTURA) == 0;
  // Without a view the mode is 0, which matches none of the pointer modes tested for equality
  // below.
  const int modo_puntero = vista ? vista->modo : 0;
  const int modo3d = Get3DMode();
  const bool vista_2d = modo3d == 0;
  const bool desarrollador = Modo_Desarrollador();
  // This count and the two after it are 0 without a document. That makes them a null test as well:
  // where n_ficheros_wpt is not 0, datos can be dereferenced, and the waypoint rows rely on it.
  const int n_mapas = datos ? datos->charts.Numero() : 0;
  const int n_tracks = datos ? datos->vuelos.Numero() : 0;
  const int n_ficheros_wpt = datos ? datos->balizas.Numero() : 0;
  TCjtoPolilineasCoords* editado = polilineas_editando;

  // Sets the kind along with the value. Where a row gives tipo another value first, a later call
  // to check replaces it with 1.
  auto check = [&](bool v) {
    tipo = 1;
    valor = v ? 1 : 0;
  };
  // Hands over the setting's number as it is, not reduced to 0 or 1: a setting of 2 gives valor 2.
  // Callers should treat any non-zero value as checked.
  auto check_ajuste = [&](const char* s, const char* k) {
    tipo = 1;
    valor = Ajuste(s, k);
  };
  auto check_igual = [&](const char* s, const char* k, int n) { check(Ajuste(s, k) == n); };

  // The fleet and the protocol are asked only by the rules that need them.
  auto flota = [&]() { return Estado_Flota(datos); };

  // The lists come before the switch and return straight away, so a listed command never gets as
  // far as its cases.
  if (En_Tabla_Estado(kEstadoFijo, id)) return true;
  if (En_Tabla_Estado(kEstadoConContenido, id)) {
    enabled = contenido;
    return true;
  }
  if (En_Tabla_Estado(kEstadoCasillaVacia, id)) {
    check(false);
    return true;
  }
  for (const TEstadoAjuste& a : kEstadoAjustes) {
    if (a.comanda != id) continue;
    check_ajuste(a.seccion, a.clave);
    if (a.con_contenido) enabled = contenido;
    return true;
  }
  switch (id) {
    // ---- views
    case Command_Vistas_ZoomDins: enabled = contenido && vista && vista->Is_Zoom_In_Enabled(); return true;
    case Command_Vistas_ZoomFora: enabled = contenido && vista && vista->Is_Zoom_Out_Enabled(); return true;
    // The pointer modes exclude one another: vista->modo holds a single number, so among the rows
    // that test it for equality at most one is marked.
    case Command_Vistas_Zoom_Ventana: check(modo_puntero == 1); enabled = contenido; return true;
    case Command_Vistas_Panning: check(modo_puntero == 2); enabled = contenido; return true;
    case Command_Vistas_Giro3D_Mouse: check(modo_puntero == 5); enabled = contenido; return true;
    case Command_Vistas_Pincel_DEMS: check(modo_puntero == 4); enabled = contenido && desarrollador; return true;
    // Rectangle selection and identification, below, work on the flat map: in 3D they are hidden
    // and not just greyed.
    case Command_Vistas_Modo_Seleccion: check(modo_puntero == 3); visible = vista_2d; enabled = contenido; return true;
    case Command_Vistas_Modo_Identificar:
      check(modo_puntero == 8);
      visible = vista_2d;
      enabled = contenido;
      return true;
    case Command_Vistas_Buscar: check(modo_puntero != 2); enabled = contenido; return true;
    case Command_Vistas_Centrar: {
      // The number picks the kind of element to centre on. "2" reads Centrar_Waypoints and shows
      // it as a check mark; "7" is a check mark with value 0, because no setting belongs to it;
      // "0" or a text stays a plain item. Without a parameter the command is the button that opens
      // the list, hence kind 2.
      if (Con_Parametro(param)) {
        const int n = Numero_Parametro(param);
        if (n > 0) tipo = 1;
        const char* clave = n == 1 ? "Centrar_Tracks" : n == 2 ? "Centrar_Waypoints" : n == 3 ? "Centrar_Mapas"
                                                      : n == 4 ? "Centrar_Relieves" : nullptr;
        valor = clave ? Ajuste("Vistas", clave) : 0;
      } else {
        tipo = 2;
      }
      enabled = contenido;
      return true;
    }
    case Command_MovingMap_Vista_3D:
    case Command_MovingMap_Vista_3D_Menu_GPS: check(modo3d != 0); return true;
    // The stack holds the earlier zooms, so with it empty there is nowhere to go back to.
    case Command_Vistas_Zoom_Previo: enabled = contenido && pila_zooms.Numero() > 0; return true;
    case Command_Vistas_Vision_Nocturna:
      tipo = 1;
      valor = Ajuste("Windows", "Vision_Nocturna");
      // The manual switch disappears while the automatic night vision is on.
      visible = Ajuste("Windows", "Vision_Nocturna__Auto") == 0;
      return true;
    case Command_Vistas_Cursor_Teclas:
      check(cursor_flechas && cursor_flechas->cursor_activo);
      enabled = contenido;
      return true;
    case Command_Vistas_Debug_Routing:
    case Command_MovingMap_Debug_Routing: enabled = Hay_Routing(datos, 3); return true;
    case Command_Vistas_Brujula:
    // Either source is enough: a map that can route for kind 2, or layers of points of interest
    // together with a map. The rows for searching by name below do the same with kind 4.
    case Command_MovingMap_Brujula: enabled = Hay_Routing(datos, 2) || Hay_Capas_POI(datos); return true;
    case Command_Vistas_Zoom_POIByName:
    case Command_Audio_SelectPoiByCategory:
    case Command_MovingMap_GotoPOIsByName: enabled = Hay_Routing(datos, 4) || Hay_Capas_POI(datos); return true;
    case Command_Vistas_Disposicion_Pantalla:
    case Command_Vistas_Panorama_Out: visible = enabled = !vista_2d; return true;
    case Command_Edit_Buscar_Waypoint: check(estado == 19); enabled = contenido; return true;

    // ---- moving map and navigation
    case Command_MovingMap_Activa_Moving_Map:
    case Command_MovingMap_Activa_Moving_Map_Silencioso: {
      check(datos && datos->flota.EsActivo(0));
      // Without a registered protocol the command stays enabled. The second port, below, takes the
      // opposite view: there a missing protocol disables it.
      if (TProtocolo* p = Protocolo_Actual()) enabled = p->Admites_MovingMap();
      return true;
    }
    case Command_MovingMap_Activar_GPS_2: {
      check(datos && datos->flota.EsActivo(1));
      TProtocolo* p = Config.Puertos.Numero() > 1 ? Protocolo_Puerto(1) : nullptr;
      enabled = p && p->Admites_MovingMap();
      return true;
    }
    case Command_MovingMap_Activar_Ploteo: check(Config.GrabandoTrack); enabled = flota().activa; return true;
    case Command_MovingMap_Cambia_Ploteo:
    case Command_MovingMap_Crear_Wpt_Pos_GPS:
    case Command_MovingMap_Incre_Color_Tramo:
    case Command_MovingMap_Incre_Grosor_Tramo:
    case Command_MovingMap_Cambiar_Mapa_GPS:
    case Command_MovingMap_Grabar_Puntual:
    case Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound: enabled = flota().activa_posicion; return true;
    case Command_MovingMap_Cambio_Mapa_Auto:
      // The automatic and the best map change share one setting, with values 1 and 2, so at most
      // one of them is marked; any other value leaves both unmarked.
      check_igual("TiempoReal", "CambioMapa_MovingMap", 1);
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Cambio_Mapa_Mejor:
      check_igual("TiempoReal", "CambioMapa_MovingMap", 2);
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Anillo_Variable:
      check_ajuste("TiempoReal", "Usar_Anillo_Variable2");
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Anillo_Fijo:
      check_ajuste("TiempoReal", "Usar_Anillo_Fijo2");
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Radio_Giro:
      check_ajuste("TiempoReal", "Mostrar_Radio_Giro2");
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Linea_Proa: check_ajuste("TiempoReal", "Usar_Linea_Proa2"); enabled = flota().activa; return true;
    case Command_MovingMap_Vectores_Velocidad:
      check_ajuste("TiempoReal", "Mostrar_Vectores_Vel_Accel");
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Linea_Elastica: check_ajuste("TiempoReal", "Elastic_Line"); enabled = flota().activa; return true;
    case Command_MovingMap_Centrar_Suave:
    case Command_MovingMap_Centrar_Adelantado:
    case Command_MovingMap_Centrar_GPS:
    case Command_MovingMap_No_Centrar:
      // The mode is worked out from the command's id: 219 stands for mode 0, 218 for mode 1, and
      // so on downwards. Renumbering these four commands would move their marks. Since the ids
      // differ, at most one is marked.
      check_igual("TiempoReal", "CenterMode_MovingMap", 219 - id);
      enabled = flota().activa;
      return true;
    case Command_MovingMap_Navegacion_Previa:
    case Command_MovingMap_Navegacion_Siguiente:
    case Command_MovingMap_LogFunctionOnOff:
    case Command_MovingMap_Repite_Sonido_Maniobra: {
      // The mobiles keep no position along what they navigate: both directions follow it.
      const TFlotaEstado f = flota();
      // Without a navigation in progress these commands are hidden as well as disabled.
      visible = enabled = f.navega;
      return true;
    }
    case Command_MovingMap_Set_Home_at_Destination: enabled = flota().navega; return true;
    case Command_Popup_MovingMap_Goto_Mapa_Aqui: {
      const TFlotaEstado f = flota();
      // datos needs no test of its own here: a selected mobile can only have come from a document.
      // The mobile must have a port, and that very port must be active; another live receiver does
      // not count.
      visible = f.seleccionado && f.seleccionado->puerto >= 0 && datos->flota.EsActivo(f.seleccionado->puerto);
      return true;
    }
    case Command_MovingMap_Log_NMEA: check(Config.LogNMEA); return true;
    case Command_MovingMap_ResetBaseDatosHoy:
    // The stored data are not to be reset while live positions keep arriving.
    case Command_MovingMap_ResetBaseDatosToda: enabled = !flota().activa; return true;
    case Command_MovingMap_Seguimiento_Vivo:
    case Command_MovingMap_Activar_Sistema_Alarmas:
      // No friends' tracking runs in this build: never active.
      check(false);
      // The mark stays off, yet the command is offered once a user name is set; without one it is
      // hidden.
      visible = enabled = Texto_Ajuste("GPRS", "GPRS_User_Name").strlen() > 0;
      return true;
    case Command_MovingMap_Enviar_Posicion:
      tipo = 1;
      valor = 0;
      visible = Texto_Ajuste("GPRS", "GPRS_User_Name").strlen() > 0;
      enabled = true;
      return true;
    case Command_MovingMap_Create_Wpt_Home:
    case Command_MovingMap_StopTrackSaveClose: enabled = flota().activa; return true;
    case Command_MovingMap_Grabar_Tramo_Extra_Lineal:
    case Command_MovingMap_Grabar_Tramo_Extra_Carretera: check(false); enabled = flota().activa_posicion; return true;
    case Command_Audio_Descripcion_Ruta: {
      const TFlotaEstado f = flota();
      // Two cases. With a mobile selected there must be a route being navigated, since another
      // kind of destination has no route to describe. With none selected a live position is
      // enough.
      enabled = f.seleccionado ? (f.navegado && f.navegado->Tipo() == TIPO_OBJ_RUTA) : f.activa_posicion;
      return true;
    }
    case Command_Audio_Puntos_Ruta: {
      const TFlotaEstado f = flota();
      // Stricter than the description above: the route must also have at least one point to read
      // out.
      enabled = f.seleccionado && f.navegado && f.navegado->Tipo() == TIPO_OBJ_RUTA && f.navegado->Numero() > 0;
      return true;
    }
    case Command_Audio_Virtual_Partner:
      // With the parameter "/start" the item is an action and stays plain; otherwise it is a check
      // box that follows the navigation. The null test comes first because strcmp does not accept
      // null.
      if (!(param && std::strcmp(param, "/start") == 0)) check(flota().navega);
      enabled = Texto_Ajuste("TiempoReal", "Default_Navigation").strlen() > 0;
      return true;
    case Command_MovingMap_Restart_Virtual_Partner:
      visible = enabled = datos && datos->flota.MovilVirtualPartner();
      return true;
    case Command_MovingMap_CenterGPS_Recenter:
      // The camera transition follows itself as the followed element, so one test covers both.
      visible = elemento_camara != nullptr;
      return true;
    // ---- routing options
    case Command_MovingMap_Routing_Ruta_Corta: check_igual("Rutas", "Algorithm_Shortest_Route", 0); return true;
    case Command_MovingMap_Routing_Ruta_Rapida:
    case Command_MovingMap_Routing_Alternar_Ruta_Rapida: check_igual("Rutas", "Algorithm_Shortest_Route", 1); return true;
    case Command_MovingMap_Routing_Permite_Autopistas:
    case Command_MovingMap_Routing_Permite_Ferries:
      tipo = 1;
      // The setting is a set of bits: 1 for motorways, 2 for ferries and 16, in the next row, for
      // unpaved roads. With 18, which is 16 + 2, motorways give 0, ferries 2 and unpaved 16. So
      // valor is the bit itself and not always 1.
      valor = Ajuste("Rutas", "Params_Shortest_Route") & (id == Command_MovingMap_Routing_Permite_Autopistas ? 1 : 2);
      // Motorways and ferries are a choice for vehicle type 2, the car; for the other types both
      // items are hidden.
      visible = Ajuste("TiempoReal", "Vehicle_Type") == 2;
      return true;
    case Command_MovingMap_Routing_Permite_Sin_Asfaltar:
      tipo = 1;
      valor = Ajuste("Rutas", "Params_Shortest_Route") & 16;
      return true;
    case Command_MovingMap_Routing_Peaton: check_igual("TiempoReal", "Vehicle_Type", 0); return true;
    case Command_MovingMap_Routing_Bicicleta: check_igual("TiempoReal", "Vehicle_Type", 1); return true;
    case Command_MovingMap_Routing_Coche: check_igual("TiempoReal", "Vehicle_Type", 2); return true;
    case Command_MovingMap_Routing_Barco: check_igual("TiempoReal", "Vehicle_Type", 3); return true;
    case Command_MovingMap_Routing_Bicicleta_Carretera:
    case Command_MovingMap_Routing_Coche_Carretera:
    case Command_MovingMap_Routing_Peaton_Carretera:
    case Command_MovingMap_Routing_Bicicleta_Campo:
    case Command_MovingMap_Routing_Coche_Campo:
    case Command_MovingMap_Routing_Peaton_Campo: {
      // Indexed by (id - 2530) % 3, so it relies on the six ids running on from 2530 as bicycle,
      // car, walker on the road and then the same three off it. For 2534 the remainder is 1, which
      // gives vehicle 2, the car, with mode 0. The numbers are those of Vehicle_Type. Reordering
      // the ids would mark the wrong profile.
      static const int vehiculo[] = {1, 2, 0};
      const int modo = id <= Command_MovingMap_Routing_Peaton_Carretera ? 1 : 0;
      const int v = vehiculo[(id - 2530) % 3];
      // A profile is marked only when both settings agree, so changing either the vehicle or the
      // road mode moves the mark.
      check(Ajuste("TiempoReal", "XX_OffRoadOnRoadMode") == modo && Ajuste("TiempoReal", "Vehicle_Type") == v);
      return true;
    }
    case Command_MovingMap_AutoSearch_TMC_Off: check(Ajuste("TiempoReal", "AutoSearch_TMC") == 0); return true;

    // ---- maps, waypoints, files and elevation models
    case Command_Mapas_Cerrar_Todos_Mapas:
    case Command_Mapas_Propiedades:
    case Command_Popup_Vistas_Ver_Propiedades_Mapa: enabled = n_mapas > 0; return true;
    // With a single map there is no other one to make primary.
    case Command_Popup_Mapas_SetPrimario: enabled = n_mapas > 1; return true;
    case Command_Mapas_Transparencia_50: {
      // Checked while the front picture map lets the maps behind it show through.
      const TMapa* m = Mapa_Transparentable();
      // Only an opacity of exactly 128 counts as marked; a map made transparent to another degree
      // shows the command unmarked.
      check(m && m->Opacidad == 128);
      enabled = m && datos->charts.VecOrden.Numero() > 1;
      return true;
    }
    case Command_Mapas_Alternar_Mapas:
    case Command_Popup_Mapas_Enviar_Atras:
    case Command_Popup_Mapas_Enviar_Delante: enabled = datos && datos->charts.VecOrden.Numero() > 1; return true;
    case Command_Mapas_Muestra_Frame_Transparencias: enabled = datos && datos->charts.Numero2() > 1; return true;
    case Command_Mapas_Revisar_Calibracion:
    case Command_Mapas_Unir_Mapas: enabled = n_mapas > 0; return true;
    // Outlines can be chosen only while the map frames are drawn; it is the setting that
    // Command_Mapas_Recuadros_Mapas shows as its mark.
    case Command_Mapas_Contornos_Mapas: visible = Ajuste("Mapa", "Pintar_RecuadrosMapas") != 0; return true;
    case Command_Mapas_Editar_Vectorial:
    case Command_Popup_Mapas_Editar:
      // Marked while a vector map is being edited: state 17 and a polyline set open. State 17
      // without a set does not count.
      check(estado == 17 && editado);
      enabled = datos && datos->charts.HayVectoriales();
      return true;
    case Command_Popup_Mapas_Recalibrar:
    case Command_Popup_Mapas_Guardar_Como:
    case Command_Popup_Mapas_MoverCalibracion:
    // escribible speaks of the selected element, whatever its kind, and is true with nothing
    // selected; that is why the number of maps is asked as well.
    case Command_Popup_Mapas_Anyadir_Sombreados: enabled = n_mapas > 0 && escribible; return true;
    case Command_Waypoints_Cerrar:
    case Command_Waypoints_Nuevo_Fichero:
    case Command_Waypoints_Lista: enabled = datos && datos->balizas.HayWpts(); return true;
    case Command_Waypoints_Save:
    case Command_Waypoints_Save_As:
    case Command_Waypoints_Enviar_Pocket: {
      TBalizas* activo = datos ? datos->balizas.BalizasUserC() : nullptr;
      // Saving needs waypoints and an active file whose flag 0x80 is clear. That is a different
      // test from EsSoloLectura, which the rows for creating and changing waypoints use.
      enabled = datos && datos->balizas.HayWpts() && activo && (activo->flags & 0x80) == 0;
      return true;
    }
    case Command_Waypoints_Create_New:
    case Command_Waypoints_Mostrar:
    case Command_Waypoints_Crea_Baliza_en_Click:
    case Command_Popup_Waypoints_Eliminar:
    case Command_Popup_Waypoint_Proyectar_Nuevo: {
      TBalizas* activo = n_ficheros_wpt ? datos->balizas.BalizasUserC() : nullptr;
      // With no waypoint file at all these commands stay available. Once there are files, the
      // active one decides: it must exist and not be read-only.
      enabled = n_ficheros_wpt == 0 || (activo && !activo->EsSoloLectura());
      return true;
    }
    case Command_Waypoints_Calcular_Alt_Todos: {
      TBalizas* activo = datos ? datos->balizas.BalizasUserC() : nullptr;
      enabled = datos && datos->balizas.HayWpts() && activo && !activo->EsSoloLectura();
      return true;
    }
    // Every waypoint file closes, an empty new one too.
    case Command_Waypoints_Cerrar_Todos: enabled = n_ficheros_wpt > 0; return true;
    case Command_Waypoints_Ocultar: {
      TBalizas* activo = n_ficheros_wpt ? datos->balizas.BalizasUserC() : nullptr;
      enabled = n_ficheros_wpt == 0 || (activo && (activo->flags & 0x80) == 0);
      return true;
    }
    case Command_Archivo_GuardarTodo:
    // On the desktop saving everything is held to more than this: its row in kRequisitosComandas
    // also wants some modified element.
    case Command_Archivo_Clear_All_b: enabled = !Datos_Vacio(); return true;
    case Command_Archivo_Imprimir:
    case Command_Archivo_Guardar_Tracks_Web: enabled = contenido && vista_2d; return true;
    case Command_Archivo_RecentFiles_Primero:
    case Command_Archivo_RecentFiles_Segundo:
    case Command_Archivo_RecentFiles_Tercero:
    case Command_Archivo_RecentFiles_Cuarto:
    case Command_Archivo_RecentFiles_Quinto:
    case Command_Archivo_RecentFiles_Sexto:
    case Command_Archivo_RecentFiles_Septimo:
    case Command_Archivo_RecentFiles_Octavo:
    case Command_Archivo_RecentFiles_Noveno:
    case Command_Archivo_RecentFiles_Decimo: {
      // The first letter of the parameter picks the list: M maps, R routes, T tracks, W waypoints.
      // Anything else, and the X put in for an absent parameter, means the general list.
      const char letra = Con_Parametro(param) ? param[0] : 'X';
      TConfigRecent& lista = letra == 'M'   ? Config.files.Recent_Maps
                             : letra == 'R' ? Config.files.Recent_Rtes
                             : letra == 'T' ? Config.files.Recent_Tracks
                             : letra == 'W' ? Config.files.Recent_Wpts
                                            : Config.files.RecentFiles.recent;
      // The slot is the distance from id 510, so the ten ids have to stay consecutive: with "M"
      // and id 512 the third recent map is looked at. An empty slot hides its item.
      visible = lista[id - 510].strlen() > 0;
      return true;
    }
    case Command_Archivo_ModifConfig: {
      // "section|key|text": checked when the setting reads text; without a text, its number.
      tipo = 1;
      valor = 0;
      // A copy of the parameter, which s walks through below; it has to live as long as the loop
      // does.
      DString p(param ? param : "");
      Vector<DString> partes(3, 3);
      const char* s = p.c_str() ? p.c_str() : "";
      while (true) {
        // Cuts at each bar and also keeps what follows the last one. "Mapa|Show_All_Maps|1" gives
        // three parts. A bar at the end gives an empty third part, which then checks the item
        // while the setting is empty.
        const char* barra = std::strchr(s, '|');
        DString parte;
        parte.strncpy(s, barra ? (int)(barra - s) : (int)std::strlen(s));
        partes.Anyade(parte);
        if (!barra) break;
        s = barra + 1;
      }
      // Without both a section and a key there is no setting to ask: the item stays an unmarked
      // check box.
      if (partes.Numero() < 2) return true;
      DString t;
      if (!Config.GetValorStr(partes[0].c_str(), partes[1].c_str(), t) && !t.strlen()) return true;
      // Texts are compared, not numbers, so "1" and "01" are different. Parts after the third are
      // ignored, which means that the text to compare cannot contain a bar.
      if (partes.Numero() >= 3)
        valor = std::strcmp(t.c_str() ? t.c_str() : "", partes[2].c_str() ? partes[2].c_str() : "") == 0 ? 1 : 0;
      else
        valor = t.c_str() ? std::atoi(t.c_str()) : 0;
      return true;
    }
    case Command_Mapa3D_Guardar:
    case Command_Mapa3D_Cerrar_Relieves: enabled = datos && datos->relieves.Numero() > 0; return true;
    case Command_Popup_Mapa3D_Arreglar_Agujeros:
    case Command_Popup_Mapa3D_Desplazar:
    case Command_Popup_Mapa3D_Crear_Curvas_Nivel: enabled = escribible; return true;

    // ---- tracks, playback and 3D
    case Command_Vuelos_Play: check(Estado_Play() == 1); enabled = n_tracks > 0 && !flota().activa; return true;
    // Estado_Play gives one number for the whole play bar, so at most one button is marked: 1
    // playing, 2 paused, 4 rewinding, 5 fast forward. While the view turns it gives 0, and when
    // stopped 3, and no button is marked.
    case Command_Vuelos_Pause: check(Estado_Play() == 2); enabled = n_tracks > 0; return true;
    case Command_Vuelos_Rew: check(Estado_Play() == 4); enabled = n_tracks > 0; return true;
    case Command_Vuelos_FF: check(Estado_Play() == 5); enabled = n_tracks > 0; return true;
    // Stop also ends a navigation, so it is available without tracks while the selected mobile
    // navigates.
    case Command_Vuelos_Stop: enabled = n_tracks > 0 || flota().navega; return true;
    case Command_Vuelos_CerrarTodos:
    case Command_Vuelos_FF_Next: enabled = n_tracks > 0; return true;
    case Command_Vuelos_Rew_Previous: visible = !flota().activa; enabled = n_tracks > 0; return true;
    case Command_Vuelos_Ver_Puntos_Error_IGC: check_ajuste("Tracks", "Ignore_Error_Points2"); enabled = n_tracks > 0; return true;
    case Command_Vuelos_ColorVariable:
      // An entry of the list is marked when its number is the current colouring. The button
      // itself, without a parameter, is marked for any colouring: -1 stands for none. The
      // parameter is tested by presence because 0 can be a number of the list.
      if (Con_Parametro(param))
        check(Numero_Parametro(param) == Ajuste("Campos", "Colorear"));
      else
        check(Ajuste("Campos", "Colorear") != -1);
      enabled = n_tracks > 0;
      return true;
    // Run-time settings: no store holds them, the setting itself answers.
    case Command_Vuelos_EnviarPos_Play: check(Config.play.Enviar_Pos_Animacion.Get() == 1); visible = !flota().activa; return true;
    case Command_Vuelos_EnviarPos_Play_Error: check(Config.play.Enviar_Pos_Animacion.Get() == 2); visible = !flota().activa; return true;
    case Command_Vuelos_EnviarPos_Play_PDA: check(Config.play.Enviar_Pos_AnimacionPDA.Get() == 1); visible = !flota().activa; return true;
    case Command_MovingMap_Enviar_Posicion_GPRS: check(Config.gprs.GPRS_Sending_Enabled.Get()); return true;
    // The play modes are offered only while a track is really playing: paused or rewinding,
    // Estado_Play is not 1 and the items are hidden.
    case Command_Vuelos_Play_Normal: check_igual("Play", "Modo_Animacion", 0); visible = Estado_Play() == 1; return true;
    case Command_Vuelos_Play_Seguir_Track: check_igual("Play", "Modo_Animacion", 2); visible = Estado_Play() == 1; return true;
    case Command_Vuelos_Play_Tiempo_Real: check_igual("Play", "Modo_Animacion", 3); visible = Estado_Play() == 1; return true;
    case Command_Popup_Vuelos_Enviar_GPS: {
      TProtocolo* p = Protocolo_Actual();
      // Here a missing protocol disables the command, unlike the device commands below, which
      // remain visible without one.
      enabled = p && p->Admites_Enviar_Track();
      return true;
    }
    case Command_Popup_Vuelos_Play:
    case Command_Popup_Vuelos_PlayAqui: enabled = !flota().activa; return true;
    case Command_Vistas3D_Luces: check_ajuste("3D", "Shading"); enabled = modo3d == 2; return true;
    case Command_Vistas3D_Giro_Continuo: check(giro_continuo); enabled = modo3d == 2; return true;
    case Command_Vistas3D_Combo_Tipo_Textura:
      tipo = 2;
      // The order counts: the button is a choice list, kind 2, and each entry, recognised by its
      // parameter, becomes a check mark because check sets the kind to 1 afterwards.
      if (Con_Parametro(param)) check(Numero_Parametro(param) == Ajuste("3D", "3DRenderMode"));
      visible = modo3d == 2;
      return true;
    case Command_Vistas3D_Barra_EscalaZ:
      tipo = 2;
      if (Con_Parametro(param))
        check((int)(std::atof(param) * 10) == (int)(Ajuste_Real("3D", "Z_Proportion") * 10));
      visible = modo3d == 2;
      return true;
    case Command_Vistas3D_VerSombras_Vuelo: {
      const int modo = Ajuste("3D", "Modo_Pintar_Track_Suelo_3D");
      check(modo == 1);
      // For values of the setting from 2 upwards the command is hidden; of those below, only 1 is
      // marked.
      visible = modo < 2;
      enabled = n_tracks > 0;
      return true;
    }
    case Command_Vistas3D_Termicas: check_ajuste("3D", "See_3d_Thermals"); enabled = n_tracks > 0; return true;
    case Command_Vistas3D_Distancias: check_ajuste("3D", "See_3d_Distances"); enabled = n_tracks > 0; return true;
    case Command_Vistas_Inclina_Arriba:
    case Command_Vistas_Inclina_Abajo: tipo = 1; enabled = !vista_2d; return true;

    // ---- routes, devices, editing and the rest
    case Command_Rutas_Edicion_Ruta: visible = Esta_Editando_Ruta(); return true;
    case Command_Rutas_CerrarTodas: enabled = datos && datos->rutas.Numero() > 0; return true;
    case Command_Popup_Rutas_Activar: visible = flota().activa; return true;
    case Command_Comm_Bajar_Track:
    case Command_Comm_Bajar_Waypoints:
    case Command_Comm_Bajar_Rutas:
    case Command_Comm_Enviar_Waypoints:
    case Command_Comm_Enviar_Rutas:
    case Command_Comm_Preguntar_Version:
    case Command_Comm_Apagar_GPS:
    case Command_Comm_Poner_en_Hora:
    case Command_Comm_Enviar_Tracks:
    case Command_Comm_Borrar_Track:
    case Command_Comm_Borrar_Waypoints:
    case Command_Comm_Borrar_Rutas:
    case Command_Comm_SetUserName:
    case Command_Comm_Panel_Control:
      // Without a registered protocol every device command stays visible; with one, those it does
      // not support are hidden and not greyed.
      if (TProtocolo* p = Protocolo_Actual()) visible = Acepta(p, id);
      return true;
    case Command_Comm_Enviar_Fecha_GPS: visible = desarrollador; return true;
    case Command_LibroVuelo_Buscar_Vuelos: check(Libro_de_Vuelos.MostrarEnMapa); return true;
    case Command_EditPol_Aborta:
    case Command_EditPol_Borra_Punto: visible = editado || estado == 23; return true;
    case Command_EditPol_Nueva_LineaRelieve:
    case Command_EditPol_Nueva_Arista:
    case Command_EditPol_Nuevo_Rio: visible = estado == 12 && editado; return true;
    case Command_EditPol_Nuevo_Poligono:
      visible = estado == 14 || estado == 17;
      // Visibility follows the viewer's state and availability follows the set: without a polyline
      // set, or with a read-only one, the item is shown greyed.
      enabled = Set_Editable(editado);
      return true;
    case Command_EditPol_Nueva_Linea: visible = estado == 17; enabled = Set_Editable(editado); return true;
    case Command_EditPol_Crear_Nuevos_Puntos:
      visible = estado == 17;
      enabled = editado ? Set_Editable(editado) : estado == 23;
      return true;
    case Command_EditPol_Elimina_Linea_Editando: visible = estado == 12 || estado == 14 || estado == 17; return true;
    case Command_EditPol_Edit_Punto:
      // State 15 admits editing a point in developer mode only.
      visible = estado == 12 || estado == 14 || estado == 17 || (desarrollador && estado == 15);
      return true;
    case Command_EditPol_Cortar_Aqui:
      // A line is cut at a vertex, so one must be chosen: a negative vertice_select means none.
      // Joining, in the next row, does without this condition.
      visible = editado && editado->vertice_select >= 0 && (estado == 12 || estado == 14 || estado == 17);
      return true;
    case Command_EditPol_Unir_Aqui:
      visible = editado && (estado == 12 || estado == 14 || estado == 17);
      return true;
    case Command_EditPol_Edit_Linea: visible = editado || (datos && datos->charts.HayVectoriales()); return true;
    // The pointer is used as a yes or no: the item exists only while a polyline set is being
    // edited. The following rows do the same.
    case Command_EditPol_Iman: check_ajuste("Polilines", "Magnet_EditPoliline"); visible = editado; return true;
    case Command_EditPol_Invertir: visible = editado; return true;
    case Command_EditPol_Enviar_Atras:
    case Command_EditPol_Enviar_Delante: visible = estado == 17 && desarrollador; return true;
    case Command_EditPol_CrearInformacionRed:
    case Command_EditPol_Popup_Cambia_a_CapaActiva: visible = estado == 17; return true;
    // modo_edicion holds one number, so of the four editing tools that test it, 1 to 4, at most
    // one is marked.
    case Command_EditPol_Anula_ZoomPan: check(modo_edicion == 3); visible = editado; return true;
    case Command_EditPol_CrearPolilinea: check(modo_edicion == 2); visible = editado; return true;
    case Command_EditPol_CrearPolilinea_Anyadir: check(modo_edicion == 1); visible = editado; return true;
    case Command_EditPol_Edit_Altimetria_Linea: visible = editado && estado != 12; return true;
    case Command_EditPol_Usar_Red_Vectorial: check(modo_edicion == 4); visible = estado == 15; return true;
    case Command_EditPol_Goto_Place_Red_Vectorial: visible = estado == 15 && modo_edicion == 4; return true;
    case Command_Edit_Undo:
      // The same condition as FALTA_DESHACER with its sense reversed. Keep them in step, or the
      // item could be grey without a reason or greyed when there is something to undo.
      enabled = (datos && datos->Undo().Numero() > 0) || (editado && undo_lineas.Numero_Undo() > 0);
      return true;
    // Redo looks only at the stack of the line being edited, so outside line editing it is hidden.
    case Command_Edit_Redo: visible = editado; enabled = undo_lineas.Numero_Redo() > 0; return true;
    case Command_Graficas_EjeX_Tiempo: check_igual("Graficas", "ParamX_Graficas", 1); return true;
    case Command_Graficas_EjeX_Distancia: check_igual("Graficas", "ParamX_Graficas", 0); return true;
    case Command_Audio_Silenciar: check(ThreadPitidos.Mute()); return true;
    case Command_Audio_Sonido_Vario: visible = false; return true;
    case Command_Popup_Archivo_FileExplorer:
      // An element that is not a file, or has no name, leaves the item visible, and on the desktop
      // FALTA_FICHERO then decides whether it is greyed. A file or folder that is gone from the
      // disk hides it.
      if (sel && sel->IsFile() && sel->nombre.strlen()) {
        const char* n = sel->nombre.c_str();
        visible = TFitxUtils::Verifica_Existencia_Archivo(n) || TFitxUtils::Verifica_Existencia_Carpeta(n);
      }
      return true;
    case Command_Popup_Archivo_Modifica_Visible:
      // Nothing selected: hidden, and no element is touched.
      if (!sel) {
        visible = false;
        return true;
      }
      check((sel->flags & FLAG_ELEM_VISIBLE) != 0);
      // The element itself says whether its visibility can be changed; where it cannot, the item
      // is hidden whatever its mark.
      visible = sel->Visible_Modificable();
      return true;
    case Command_Options_ANTPlus: visible = Ajuste("General", "IsANTPlus") != 0; return true;
  }
  // A command without a rule keeps the initial state, plain, visible and enabled. Forgetting a
  // rule therefore shows as a command that is available all the time.
  return true;
}

// The desktop's entry for menus and bars. It chains three steps: the desktop's own rows, the
// engine's rules for whatever those do not take, and last the needs of kRequisitosComandas, which
// apply to the result of either.
bool TVisor_Varnoxis::Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                                           const char* param) {
  // Set here as well as in the engine because the desktop's rows return without going through it
  // and assign only what they change.
  tipo = 0;
  valor = 0;
  visible = true;
  enabled = true;
  // The desktop rows read the selection too: a stale one must not answer for an element.
  Revalida_Seleccion();
  // What the command needs greys it after the desktop's and the engine's rules.
  const bool r = Obten_Estado_Boton_Escritorio(id, tipo, valor, visible, enabled, param);
  DString motivo;
  // A need can grey a command but not enable it, and it does not alter visible. When the command
  // is already grey the question is skipped, which spares the search for modified elements or
  // files on the disk. The reason is thrown away here: whoever shows the help asks
  // Motivo_Desactivada again.
  if (enabled && Motivo_Desactivada(id, motivo, param)) enabled = false;
  return r;
}

// A row here hides the engine's rule for the same command. Command_Waypoints_Lista, for example,
// shows whether its window is open, and the engine's condition of having waypoints is not applied
// on the desktop.
bool TVisor_Varnoxis::Obten_Estado_Boton_Escritorio(TComandasVarnoxis id, int& tipo, int& valor, bool& visible,
                                                    bool& enabled, const char* param) {
  switch (id) {
    case Command_Vistas_Demora_Distancia:
      tipo = 1;
      // Marked while a measuring line exists or while the viewer is in state 5.
      valor = (linea_medicion.estado > 0 || estado == 5) ? 1 : 0;
      visible = Get3DMode() == 0;
      enabled = !Visor2DVacio();
      return true;
    case Command_Vistas_Ver_Arbol_Datos:
    case Command_Vistas_Muestra_Image_Library:
    case Command_MovingMap_Ver_Parametros:
    case Command_MovingMap_Muestra_Lista:
    case Command_MovingMap_Estadisticas:
    case Command_Mapas_Muestra_Lista:
    case Command_Mapas_Muestra_Frame_Transparencias:
    case Command_Waypoints_Lista:
    case Command_Mapa3D_Muestra_Lista:
    case Command_Vuelos_Muestra_Lista:
    case Command_Rutas_Muestra_Lista:
    case Command_Rutas_Optimizar_Ruta:
    case Command_Vistas3D_Retroceder:
      tipo = 1;
      // For these the mark means that the command's own window or panel is open. Only kind and
      // value are set, so they stay enabled unless a need greys them, as it does with
      // Command_MovingMap_Estadisticas.
      valor = isFrameOn(id) ? 1 : 0;
      return true;
    case Command_Vuelos_Muestra_Graficas:
      tipo = 1;
      valor = isFrameOn(id) ? 1 : 0;
      enabled = datos && datos->vuelos.Numero() > 0;
      return true;
    case Command_Vuelos_Libro_Vuelos:
      tipo = 2;
      // The logbook button opens a list, kind 2, and still reports in valor whether its window is
      // open.
      valor = isFrameOn(id) ? 1 : 0;
      return true;
    case Command_Mapas_Catalogo:
    case Command_Mapas_Descargar_DEM_SRTM_30m:
    case Command_Mapas_Descargar_DEM_SRTM_90m:
    case Command_Mapas_Descargar_Mapas:
    // Plain and enabled as far as the desktop is concerned; Command_Options_Mezcla_Mapas is greyed
    // afterwards by its need.
    case Command_Options_Mezcla_Mapas: return true;
    case Command_Popup_Vuelos_Editar:
      visible = (TipoPrograma != 0 && TipoPrograma != 4) || Modo_Desarrollador();
      return true;
    case Command_Vuelos_Estadisticas: visible = TipoPrograma == 0; return true;
    case Command_Popup_Vuelos_Subtrak_Analisis:
    case Command_Popup_Vuelos_Subtrak_Borrar:
    case Command_Popup_Vuelos_Subtrak_Guardar:
    // Analysing, deleting, saving or plotting a stretch needs one marked on a track; the interval
    // is shared by all tracks, so there is one for the whole viewer.
    case Command_Vuelos_Graficas_Subtrack: enabled = !intervalo_subtrack.Es_NULL(); return true;
    case Command_Edit_Copy:
      // One selected element or a non-empty multiple selection will do. Cutting, below, looks only
      // at the single selection.
      enabled = (datos && datos->GetElemSelect()) || (datos && datos->Multiple().Numero() > 0);
      return true;
    case Command_Edit_Cut: enabled = datos && datos->GetElemSelect(); return true;
    // The clipboard may be missing even when there is a document, hence the chain of tests. For
    // pasting, as for cutting, the need listed in kRequisitosComandas has the last word.
    case Command_Edit_Paste: enabled = datos && datos->Clipboard() && datos->Clipboard()->Paste_Enabled(); return true;
  }
  // The engine sets the defaults again before it applies its rules, so nothing assigned here
  // beforehand would survive this call.
  return TVisor_Varnoxis_Comun::Obten_Estado_Boton_2(id, tipo, valor, visible, enabled, param);
}
