// Command routing. Every command the viewer carries has one row in the table of its area,
// beside its code; the tables are joined once and sorted by number (visor_despacho_comandas.h).
// Here: the viewer's general commands, the element commands of the pop-up menus, the rows
// that open nothing, and the two requests of the main window.
#include <algorithm>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_dem.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_polilines.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Flips a setting through its own Get and assignment, so the handlers need not know how it is
// stored. Settings with more than two values, and some on/off ones held as numbers, are not
// flipped here but in their handlers, with the values written out.
void Alterna(TboolConfig& b) { b = !b.Get(); }

// This is the shape of the common general handlers: the number is stored first, then comes the
// work, then true for "taken". An answer of false would not mean a failure of the work; it would
// send the request on, from an element request to the plain one, and from the plain one to the
// fallback at the end of Ejecuta_Comanda.
bool Cmd_Vistas_Ver_Hints_Mapa(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Stored before the work, so that anything called further down already finds the new number in
  // ultima_comanda. The desktop handlers, which take a TVisor_Varnoxis, do not store it
  // themselves, apart from the display switches of the moving map.
  b.ultima_comanda = c;
  Alterna(Config.windows.Ver_Hints_Mapa);
  b.Actu_Checks_Global();
  return true;
}

// The flag changes how the maps are painted, so a redraw is asked for besides the refresh of the
// checks. The flip has to come first, because both later calls work from the new value.
bool Cmd_Vistas_Mapas_Halftone(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.mapa.Pintar_mapas_halftone);
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_Doble(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(2.0);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_Real(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(1.0);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_Tres_Cuartos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.75);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_Mitad(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.5);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_Cuarto(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.25);
  return true;
}

// A plain forward: whether there is an earlier zoom to go back to is left to the viewer's method,
// and the command counts as taken either way.
bool Cmd_Vistas_Zoom_Previo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vistas_Zoom_Previo();
  return true;
}

bool Cmd_MovingMap_Cambio_Mapa_Auto(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // One setting holds two commands: 0 is off, 1 is this one and 2 is Cambio_Mapa_Mejor. From 0 or
  // 2 this gives 1, and from 1 it gives 0, so choosing one way of changing maps replaces the other
  // and the two cannot be on together.
  Config.tiempo_real.CambioMapa_MovingMap = Config.tiempo_real.CambioMapa_MovingMap.GetValor() == 1 ? 0 : 1;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Cambio_Mapa_Mejor(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The same setting as the automatic change, with 2 as this command's own value. From 1 it goes
  // straight to 2 without passing through 0; giving the command again takes it from 2 to 0.
  // Comparing with "not 0" instead of 2 would make the first command switch off the other mode
  // rather than replace it.
  Config.tiempo_real.CambioMapa_MovingMap = Config.tiempo_real.CambioMapa_MovingMap.GetValor() == 2 ? 0 : 2;
  b.Actu_Checks_Global();
  return true;
}

// The vectors are part of what the map view shows, so the flip is followed by a redraw; without it
// the old picture would stay until something else invalidated the view.
bool Cmd_MovingMap_Vectores_Velocidad(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Mostrar_Vectores_Vel_Accel);
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Radio_Giro(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Flipped by value and not through Alterna. Anything other than 0 counts as on and goes to 0,
  // and 0 goes to 1, so a stored 2 becomes 0 at the first command and 1 at the second.
  Config.tiempo_real.Mostrar_Radio_Giro2 = Config.tiempo_real.Mostrar_Radio_Giro2.GetValor() ? 0 : 1;
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Linea_Proa(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The same kind of switch as the turn radius: just 0 and 1 are written from here. If the setting
  // held some other value, switching it off and on again would bring back 1 and not that value.
  Config.tiempo_real.Usar_Linea_Proa2 = Config.tiempo_real.Usar_Linea_Proa2.GetValor() ? 0 : 1;
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

// Without a document or an active fleet there is no position to mark. The command is still taken
// and its number kept, so the request does not run on to the fallback in Ejecuta_Comanda, and no
// redraw is asked for.
bool Cmd_MovingMap_Crear_Marca_Seleccionable(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // A waypoint at the last fix belongs to the live fleet; none without one.
  if (b.datos && b.datos->flota.EsActivo()) {
    b.Comanda_Sin_Accion(c, nullptr);
    b.Invalidate(&InvTodo);
  }
  return true;
}

bool Cmd_MovingMap_Centrar_Suave(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The four centring commands write one setting: 3 here, 2 for Adelantado, 1 for Centrar_GPS and
  // 0 for No_Centrar. They set it and do not flip it, so repeating a command changes nothing and
  // giving another one replaces the mode.
  Config.tiempo_real.CenterMode_MovingMap = 3;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Centrar_Adelantado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // After Centrar_Suave this moves the setting from 3 to 2. The checks are refreshed for all
  // commands at once, since a change here alters the state of the command left as well as of the
  // one chosen.
  Config.tiempo_real.CenterMode_MovingMap = 2;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Centrar_GPS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 1;
  b.Actu_Checks_Global();
  return true;
}

// Centring is switched off by this command and not by repeating the active mode: Centrar_GPS given
// twice leaves the setting at 1, and it takes No_Centrar to bring it to 0.
bool Cmd_MovingMap_No_Centrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 0;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_Linea_Elastica(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Elastic_Line);
  b.Actu_Checks_Global();
  return true;
}

// Flips the flag that allows sending and does nothing else. The handler itself neither sends a
// position nor stops a transmission under way; that is up to the code that reads the setting.
bool Cmd_MovingMap_Enviar_Posicion_GPRS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.gprs.GPRS_Sending_Enabled);
  return true;
}

bool Cmd_MovingMap_Autozoom(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Any value other than 0 counts as on and goes to 0, and 0 goes to 1. The zoom shown at the
  // moment is not touched: the new value counts from the next time the setting is read.
  Config.tiempo_real.Autozoom_MovingMap = Config.tiempo_real.Autozoom_MovingMap.GetValor() ? 0 : 1;
  return true;
}

bool Cmd_MovingMap_Log_NMEA(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.LogNMEA = !Config.LogNMEA;
  // The flag has already been flipped when the text is chosen, so the log line tells the new
  // state: starting from off, LogNMEA becomes true and "Log NMEA on" is written. Moving this line
  // above the flip would log the state being left.
  RegistraComun(Config.LogNMEA ? "Log NMEA on" : "Log NMEA off", true);
  return true;
}

// What this command does is cancel the navigation, whatever its name suggests. The log line is
// written first, so anything the cancelling itself logs comes after it, and the number is kept
// like that of the other common commands.
bool Cmd_MovingMap_LogFunctionOnOff(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  RegistraComun("Navigation cancelled", true);
  b.Click_Command_MovingMap_Cancel_Navigation(true);
  return true;
}

bool Cmd_MovingMap_Navegacion_Previa(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // ---- navigation and the routing options
  b.Click_Command_MovingMap_Navegacion_Previa();
  return true;
}

// Takes nothing from the request but the number. Whether there is a next point to go to is decided
// in the viewer's method, and its outcome is not reported: true says that the command was taken,
// not that the navigation moved.
bool Cmd_MovingMap_Navegacion_Siguiente(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Navegacion_Siguiente();
  return true;
}

bool Cmd_MovingMap_Goto_Home(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Goto_Home();
  return true;
}

bool Cmd_MovingMap_Goto_Current(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Goto_Current();
  return true;
}

// The text of the request goes on as it came. Ejecuta_Comanda copies the pointer into the context
// without looking at it, so a request made without text reaches the viewer's method as whatever
// the caller passed, null included.
bool Cmd_MovingMap_Activar_Ploteo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Activar_Ploteo(x.param);
  return true;
}

bool Cmd_MovingMap_Create_Wpt_Home(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Create_Wpt_Home();
  return true;
}

bool Cmd_MovingMap_Set_Home_at_Destination(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Set_Home_at_Destination();
  return true;
}

bool Cmd_MovingMap_Repite_Sonido_Maniobra(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Repite_Sonido_Maniobra();
  return true;
}

// Lineal and Carretera share one viewer method, which tells them apart by the number it is given.
// The constant is written out here, so binding a second row to this handler would still ask for
// the straight kind, whatever number that row carries.
bool Cmd_MovingMap_Grabar_Tramo_Extra_Lineal(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Grabar_Tramo_Extra(Command_MovingMap_Grabar_Tramo_Extra_Lineal);
  return true;
}

// The road counterpart of the straight segment. It passes its own constant, which equals the
// number received as long as the table binds this handler to its one present row.
bool Cmd_MovingMap_Grabar_Tramo_Extra_Carretera(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Grabar_Tramo_Extra(Command_MovingMap_Grabar_Tramo_Extra_Carretera);
  return true;
}

// The text of the request is passed along here, while the two commands for extra segments pass a
// number instead; the three names are close, so check which method is meant before joining them.
bool Cmd_MovingMap_Grabar_Puntual(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Grabar_Puntual(x.param);
  return true;
}

bool Cmd_MovingMap_Restart_Virtual_Partner(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Restart_Virtual_Partner();
  return true;
}

// One handler serves all sixteen rows of routing options: shortest or fastest, motorways, ferries,
// unpaved roads, and the vehicle kinds with their road and country variants. It hands the number
// on, and the viewer's method works out the option from it. A new option therefore needs a row in
// the table and must be known to that method, but no handler here.
bool Cmd_MovingMap_Routing_Options_x(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Routing_Options_x(c, x.param);
  return true;
}

// Concerns whether routes keep away from traffic events. Showing the events on the map is a
// separate switch with its own setting, handled by Cmd_MovingMap_Ver_Eventos_TMC.
bool Cmd_MovingMap_TMC_Avoid_Events(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_TMC_Avoid_Events();
  return true;
}

bool Cmd_MovingMap_Outdoor_Routing(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Outdoor_Routing();
  return true;
}

// When no option has changed, the command does no more than keep its number, and it is still
// taken. The handler reads options_changed but does not reset it, so clearing the mark belongs to
// the recalculation or to whoever set it.
bool Cmd_Audio_RecalculaRutaRouting(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Asked again only after an option changed.
  if (b.options_changed) b.RecalculaRutaRouting();
  return true;
}

bool Cmd_Mapas_Ver_Sobreados_Dem(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Ver_Sobreados_Dem();
  return true;
}

// The frames are painted over the maps, so the flag is flipped before the redraw is asked for; the
// view then reads the new value.
bool Cmd_Mapas_Recuadros_Mapas(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.mapa.Pintar_RecuadrosMapas);
  // Reported as a change of the data in general: null is passed because no single element has
  // changed, just the way the maps are shown.
  b.Datos_Modificados(nullptr);
  b.Invalidate(&InvTodo);
  return true;
}

// The grid is switched through a setting alone: no relief is loaded, closed or marked as changed.
// What shows or hides the lines is the redraw, which has to follow the flip.
bool Cmd_Mapa3D_Rejilla_DEM(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.dem.Pintar_Grid_Todo__DEM);
  b.Invalidate(&InvTodo);
  return true;
}

// Shows or hides the traffic events on the map and leaves the route as it is. The setting belongs
// to the real-time group, although the effect is seen in the map view.
bool Cmd_MovingMap_Ver_Eventos_TMC(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Show_TMC_Events);
  b.Invalidate(&InvTodo);
  return true;
}

// The command and the method carry different names for the same job, so a search for one does not
// find the other: Borrar_Cache_Disco in the table ends in Vaciar_disk_cache_Raster of the viewer.
bool Cmd_Mapas_Borrar_Cache_Disco(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Vaciar_disk_cache_Raster();
  return true;
}

// The false is fixed here, and the forzar of the request is not read, so a forced request and an
// ordinary one call GuardarTodo in the same way.
bool Cmd_Archivo_GuardarTodo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.GuardarTodo(false);
  return true;
}

// The clearing comes before the refresh of the checks, because the state of many commands depends
// on what is loaded; refreshed earlier, they would describe the data just closed. As with saving
// everything, the argument is fixed and the request's forzar is not looked at.
bool Cmd_Archivo_Clear_All_b(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Clear_All_b(false);
  b.Actu_Checks_Global();
  return true;
}

// The text of the request is the one thing that says which change is wanted, so it goes to the
// viewer's method as it came. Nothing is redrawn or refreshed from here.
bool Cmd_Archivo_ModifConfig(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Archivo_ModifConfig(x.param);
  return true;
}

bool Cmd_Vistas_Centrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // ---- saving, closing and the maps of the view
  b.Click_Command_Vistas_Centrar(x.param);
  return true;
}

// Closes the maps and nothing else by name: waypoints, reliefs, tracks and routes each have a
// closing command of their own, and Archivo_Clear_All_b covers the lot.
bool Cmd_Mapas_Cerrar_Todos_Mapas(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Cerrar_Todos_Mapas();
  return true;
}

bool Cmd_Mapas_Propiedades(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Propiedades();
  return true;
}

// No element and no text go along: the best map is looked for from the viewer's own state. Looking
// for a map at the point of a pop-up menu is Cmd_Popup_Mapas_Buscar_Mejor, a desktop command.
bool Cmd_Mapas_AbrirMejorPant(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_AbrirMejorPant();
  return true;
}

bool Cmd_Mapas_Alternar_Mapas(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Alternar_Mapa();
  return true;
}

bool Cmd_Mapas_Transparencia_50(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Transparencia_50();
  return true;
}

bool Cmd_Waypoints_Cerrar_Todos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Cerrar_Todos();
  return true;
}

// Calls Cerrar_Relieves directly and for all reliefs; closing the one under a pop-up menu goes
// through Cmd_Popup_Mapa3D_Cerrar, which needs an element.
bool Cmd_Mapa3D_Cerrar_Relieves(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Cerrar_Relieves();
  return true;
}

bool Cmd_Vuelos_CerrarTodos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_CerrarTodos();
  return true;
}

bool Cmd_Rutas_CerrarTodas(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Rutas_CerrarTodas();
  return true;
}

bool Cmd_Conjunto_Guardar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Conjunto_Guardar();
  return true;
}

// The true belongs to this command and cannot be altered by the request: neither forzar nor the
// text is read. A variant with another value would need its own handler and row.
bool Cmd_MovingMap_StopTrackSaveClose(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_StopTrackSaveClose(true);
  return true;
}

bool Cmd_Vuelos_Play_Normal(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The three play commands write one mode: 0 here, 2 for Seguir_Track and 3 for Tiempo_Real. None
  // of them writes 1. The handler just stores the mode; it neither starts a playback nor restarts
  // one under way, which is the work of Cmd_Vuelos_Play.
  Config.play.Modo_Animacion = 0;
  return true;
}

bool Cmd_Vuelos_Play_Seguir_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Set and not flipped: a second Seguir_Track leaves the mode at 2, and going back to 0 takes
  // Play_Normal.
  Config.play.Modo_Animacion = 2;
  return true;
}

// Leaves the playing position and speed alone. Whoever shows the current mode has to read the
// setting again, because the checks are not refreshed from here.
bool Cmd_Vuelos_Play_Tiempo_Real(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.play.Modo_Animacion = 3;
  return true;
}

// Shared by the rows for sending waypoints and for sending routes. The input is started again just
// when Cancela_Movingmap_Comm answers true, so a command given while nothing was cancelled does
// not switch anything on.
bool Cmd_Comm_Cancela_Movingmap_Comm(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Live input stops around the transfer; this platform's transfers carry nothing.
  if (b.Cancela_Movingmap_Comm()) b.Reactiva_Movingmap_Comm();
  return true;
}

// The answer true says that the command was taken, not that a track arrived: the viewer's method
// has no way to report a failed transfer through this handler. The same holds for the downloads of
// waypoints and routes.
bool Cmd_Comm_Bajar_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Comm_Bajar_Track();
  return true;
}

bool Cmd_Comm_Bajar_Waypoints(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Comm_Bajar_Waypoints();
  return true;
}

bool Cmd_Comm_Bajar_Rutas(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Comm_Bajar_Rutas();
  return true;
}

bool Cmd_Comm_Preguntar_Version(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Comm_Preguntar_Version();
  b.Click_Command_Comm_Bajar_Track();
  return true;
}

// Goes straight to Poner_en_Hora, with no Click_Command method between as the downloads have. A
// search for the usual method name will not find this one.
bool Cmd_Comm_Poner_en_Hora(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Poner_en_Hora();
  return true;
}

// The text of the request goes along to the viewer's method. The RecSound variant is a separate
// command with a separate method and passes no text.
bool Cmd_MovingMap_Crear_Wpt_Pos_GPS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Crear_Wpt_Pos_GPS(x.param);
  return true;
}

bool Cmd_MovingMap_Crear_Wpt_Pos_GPS_RecSound(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound();
  return true;
}

bool Cmd_Audio_Silenciar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Flips the state held by the sound thread itself and not a setting in Config. Reading and
  // writing the same object keeps the switch right even if the mute was changed from elsewhere.
  // Both Audio_Silenciar and Audio_Alternar_Silencio lead here, so either one undoes the other.
  ThreadPitidos.Set_Mute(!ThreadPitidos.Mute());
  return true;
}

// Serves four rows: Click, Click_Voz, Click_Velocidad_Maxima and Click_Volumen. The number is
// passed on because it is the one thing that tells the viewer's method which of them was given.
bool Cmd_Audio_Click(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Audio_Click(c);
  return true;
}

// Serves both Subir_Volumen and Bajar_Volumen. Whatever is not Subir_Volumen lowers the volume, so
// a third row bound to this handler by mistake would turn the sound down without any warning.
bool Cmd_Audio_Cambia_Volumen(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  int volumen = Config.vistas.Volumen.Get() + (c == Command_Audio_Subir_Volumen ? 10 : -10);
  // Steps of 10 held within 0 and 100: from 95 a step up makes 105 and stores 100, and from 5 a
  // step down makes -5 and stores 0. At the ends a step is not undone by its opposite: 95, up and
  // then down, finishes at 90.
  Config.vistas.Volumen = std::max(0, std::min(100, volumen));
  // Asked for after the new volume is stored, so that code reading the setting for this sound
  // finds the new level. It is also asked for when the volume already stood at the end and the
  // step changed nothing.
  ThreadPitidos.Click(Command_Audio_Click_Volumen);
  b.Datos_Modificados(nullptr);
  return true;
}

// Goes to the fleet's Reset_Todos_Contadores, so it reaches further than its name suggests. The
// partial odometer has its own reset in Cmd_MovingMap_Reset_Odometro_Parcial. Do not bind one row
// to the other handler on the strength of the names.
bool Cmd_Audio_Reset_Odometro_Parcial(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Todos_Contadores();
  return true;
}

// The step and its limits belong to the fleet; nothing here knows the present thickness. The
// redraw is asked for outside the test of the document, so it happens even when there was nothing
// to change.
bool Cmd_MovingMap_Incre_Grosor_Tramo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The trip counters of the selected mobile, one by one.
  if (b.datos) b.datos->flota.Incre_Grosor_Tramo();
  b.Invalidate(&InvTodo);
  return true;
}

// Works like the thickness command with the colour instead. The fleet is part of the document and
// not of the viewer, which is why the document pointer is tested before it is reached.
bool Cmd_MovingMap_Incre_Color_Tramo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Incre_Color_Tramo();
  b.Invalidate(&InvTodo);
  return true;
}

// The single resets that follow have one shape: test the document, call one method of the fleet,
// answer true. Without a document the command is still taken and its number kept. A new counter
// can follow the same pattern, with its own row in the general table.
bool Cmd_MovingMap_Reset_Odometro_Parcial(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Odometro_Parcial();
  return true;
}

bool Cmd_MovingMap_Reset_Odometro_Total(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Odometro_Total();
  return true;
}

// Total and Total_B go to two different methods of the fleet. The handlers differ in a single
// letter, so take care that each row of the table keeps its own.
bool Cmd_MovingMap_Reset_Odometro_Total_B(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Odometro_Total_B();
  return true;
}

bool Cmd_MovingMap_Reset_Altura_Maxima(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Altura_Maxima();
  return true;
}

// Called from its own row and through the fleet, like the maximum height. Nothing is redrawn from
// here: a panel showing the figure has to refresh itself.
bool Cmd_MovingMap_Reset_Velocidad_Maxima(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Velocidad_Maxima();
  return true;
}

// The command's name puts it with the audio commands, while the matching reset for ascent is named
// as a moving-map command. Both act on the fleet in the same way, so look for the pair under both
// groups of names.
bool Cmd_Audio_Reset_Descenso_Acumulado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Descenso_Acumulado();
  return true;
}

bool Cmd_MovingMap_Reset_Ascenso_Acumulado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Ascenso_Acumulado();
  return true;
}

bool Cmd_Audio_Reset_Velocidad_Media(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Velocidad_Media();
  return true;
}

// Time standing and time moving are reset separately, by this command and the next. Resetting one
// does not call the reset of the other, and neither calls that of the average speed.
bool Cmd_Audio_Reset_Tiempo_Parado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Tiempo_Parado();
  return true;
}

bool Cmd_Audio_Reset_Tiempo_Movimiento(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Tiempo_Movimiento();
  return true;
}

// Concerns the fleet's chronometer. The command that resets all counters calls a different fleet
// method, so what that one covers has to be looked up there and not inferred from this handler.
bool Cmd_MovingMap_Reset_Cronometro(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Cronometro();
  return true;
}

bool Cmd_Mapas_Buscar_Mas_Detallado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The 3 here and the 4 in the next handler are the whole difference between the two commands.
  // Exchanging them would exchange the two searches while the names in the table still looked
  // right.
  b.Click_Command_Mapas_Buscar_Detallado(3);
  return true;
}

bool Cmd_Mapas_Buscar_Menos_Detallado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Buscar_Detallado(4);
  return true;
}

bool Cmd_Popup_Archivo_Debug_Input(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Show_Dialog_Input needs a variable in this place, but what it leaves there is not looked at:
  // the handler carries on in the same way whatever its value.
  bool preguntado = false;
  // The language pointer is tested before the address of its section is formed, because going
  // through a null pointer is not allowed. With no language loaded, a null section goes to
  // Texto_Seccion together with the literal title.
  b.Show_Dialog_Input("Debug Command", Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis"), "",
                      preguntado, 0);
  // Written after Show_Dialog_Input, so that whatever state the call itself left in estado_dlg is
  // replaced by DLG_DEBUG. Placed before the call, the mark could be overwritten by it.
  b.estado_dlg = DLG_DEBUG;
  return true;
}

bool Cmd_Popup_Archivo_Send_To_Elegir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // FileOpen is given the request's text and the number 61; Map_Factory makes the same call with
  // 60 and another menu text. Those two arguments are all that sets the commands apart, so a
  // change in one should not be copied blindly to the other.
  b.FileOpen(x.param, 61, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 421, "Open"));
  return true;
}

// Like Send_To_Elegir, the title is taken from the Menu section of the language when one is
// loaded, with the literal "Open" passed along for the case that it is not.
bool Cmd_Popup_Archivo_Map_Factory(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.FileOpen(x.param, 60, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 417, "Open"));
  return true;
}

// The text of the request is not passed on, so a file name given with this command has no effect.
// The same goes for the openings of reliefs, tracks, routes and sets below.
bool Cmd_Mapas_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Abrir();
  return true;
}

bool Cmd_Mapa3D_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapa3D_Abrir();
  return true;
}

bool Cmd_Vuelos_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Abrir();
  return true;
}

// Here the text does count: it is handed to the viewer's method as it came, and it is the one
// thing that can say which script is meant.
bool Cmd_Varios_Scripts(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Varios_Scripts(x.param);
  return true;
}

bool Cmd_Rutas_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Rutas_Abrir();
  return true;
}

bool Cmd_Conjunto_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Conjunto_Abrir();
  return true;
}

// The address to open is the text of the request, so a request without text hands null to
// Start_Web_Navigator. The other two arguments are fixed.
bool Cmd_Options_Navegar_Web(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Start_Web_Navigator(x.param, false, nullptr);
  return true;
}

// Works on Config alone and does not involve the viewer beyond keeping the number. Nothing here
// rebuilds a menu that already lists the recent files.
bool Cmd_Options_ClearRecents(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.ClearRecents();
  return true;
}

bool Cmd_Waypoints_Calcular_Alt_Todos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // ---- the element commands
  b.Click_Command_Waypoints_Calcular_Alt_Todos();
  return true;
}

// The command is named as a second step, but nothing here checks that a first one took place. The
// handler just calls the viewer's method for a new waypoint file.
bool Cmd_Waypoints_Archivo_Nuevo_paso2(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Archivo_Nuevo();
  return true;
}

// Calls Play directly and with no element. Playing one given track from its pop-up menu is
// Cmd_Popup_Vuelos_Play, which hands the element over.
bool Cmd_Vuelos_Play(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Play();
  return true;
}

bool Cmd_Vuelos_Stop(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Stop();
  return true;
}

// Rew and FF are followed by Rew_Previous and FF_Next, which are commands with methods of their
// own. The handlers differ in the method called and in nothing else, so keep each row with the
// handler of its name.
bool Cmd_Vuelos_Rew(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Rew();
  return true;
}

bool Cmd_Vuelos_FF(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_FF();
  return true;
}

// Does not flip anything itself: whether a second pause resumes the playback is decided in the
// viewer's method.
bool Cmd_Vuelos_Pause(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Pause();
  return true;
}

// Serves the menu command and Popup_Vuelos_ColorVariable. The latter also stands on the plain path
// in the table, so what it acts on comes from the text of the request and not from the element
// under the pop-up.
bool Cmd_Vuelos_ColorVariable(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_ColorVariable(x.param);
  return true;
}

bool Cmd_Vuelos_Rew_Previous(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Rew_Previous();
  return true;
}

bool Cmd_Vuelos_FF_Next(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_FF_Next();
  return true;
}

bool Cmd_Conjuntos_Crear(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Conjuntos_Crear();
  return true;
}

// From here on come handlers that take the desktop viewer. Their rows go into the tables as bare
// braces, without Comanda_Comun, and a handler like this one leaves ultima_comanda holding the
// number of an earlier command.
bool Cmd_Vistas_Muestra_Image_Library(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Muestra_Image_Library();
  return true;
}

// Two rows lead here, Activa_Moving_Map and its Silencioso variant. The number is not handed on,
// so Activa_Moving_Map receives the same true from both.
bool Cmd_MovingMap_Activa_Moving_Map(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Activa_Moving_Map(true);
  return true;
}

bool Cmd_MovingMap_Activar_GPS_2(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Activar_GPS_2();
  return true;
}

bool Cmd_MovingMap_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The address of a member of the document is taken, so the document has to be tested first;
  // without one no list opens and the command is still taken. The list commands that follow differ
  // just in the member they show: maps, reliefs, tracks or routes.
  if (v.datos) v.Muestra_Lista(&v.datos->flota, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Mapas_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->charts, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Mapa3D_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->relieves, nullptr, nullptr, 0, -1);
  return true;
}

// Shows the list of tracks. The list of the points of one track is another command,
// Vuelos_Muestra_Lista_Puntos, which passes the element where this one passes the container.
bool Cmd_Vuelos_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->vuelos, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Rutas_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->rutas, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Mapas_Anula_ZoomPan(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The view fits the loaded maps (everything shown when no map is loaded).
  v.Anula_ZoomPan();
  // An answer of false from Zoom_To_it makes VerTodo show everything instead. With no document the
  // condition fails at its first part, so neither call is made and the view stays as the cancelled
  // zoom left it.
  if (v.datos && !v.Zoom_To_it(&v.datos->charts, -1, 100, false)) v.VerTodo(true, false);
  return true;
}

bool Cmd_Mapas_Muestra_Frame_Transparencias(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Muestra_Frame_Transparencias();
  return true;
}

bool Cmd_Vuelos_Muestra_Graficas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The call goes out even without a document, with null for the element; with one, it is the
  // selected element that is graphed. The pop-up version takes the element of the request instead
  // and does nothing when there is none.
  v.Muestra_Graficas(v.datos ? v.datos->GetElemSelect() : nullptr);
  return true;
}

bool Cmd_Vuelos_Ver_Puntos_Error_IGC(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The command speaks of seeing the error points and the setting of ignoring them, so the two
  // have opposite senses: keep that in mind when deriving a check mark from the flag.
  Alterna(Config.tracks.Ignore_Error_Points2);
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_EnviarPos_Play(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // One setting serves two commands: 1 is written here and 2 by EnviarPos_Play_Error. Any value
  // other than 0 goes to 0, so with 2 stored this command switches the sending off, and it takes a
  // second one to reach 1.
  Config.play.Enviar_Pos_Animacion = Config.play.Enviar_Pos_Animacion.Get() != 0 ? 0 : 1;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_EnviarPos_Play_Error(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Goes from 0 to 2, and from 1 or 2 to 0. Starting at 1, the first command gives 0 and the
  // second gives 2. This is unlike the map-change commands, where choosing one mode replaces the
  // other in a single step.
  Config.play.Enviar_Pos_Animacion = Config.play.Enviar_Pos_Animacion.Get() != 0 ? 0 : 2;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_EnviarPos_Play_PDA(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A setting separate from the one above, so it can be on together with either of its modes. The
  // test is written the other way round, but the outcome is alike: 0 goes to 1 and anything else
  // to 0.
  Config.play.Enviar_Pos_AnimacionPDA = Config.play.Enviar_Pos_AnimacionPDA.Get() == 0 ? 1 : 0;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Rutas_Optimizar_Ruta(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The simulator window is reached through a function pointer together with the context kept for
  // it in ctx_GUI. As long as that pointer is not set the command is taken and does nothing, so
  // the viewer can run without the window.
  if (v.fn_Muestra_Simulador_OnRoad) v.fn_Muestra_Simulador_OnRoad(v.ctx_GUI, nullptr, false);
  return true;
}

// Flips a flag of the 3D view and asks for a redraw. Nothing is computed or released here: the
// thermals appear or vanish because the drawing code reads the flag, which is why the flip has to
// come first.
bool Cmd_Vistas3D_Termicas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.vista3d.See_3d_Thermals);
  v.Invalidate(&InvTodo);
  return true;
}

bool Cmd_Vistas3D_Distancias(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.vista3d.See_3d_Distances);
  v.Invalidate(&InvTodo);
  return true;
}

// The flag and the checks are all that is touched, with no redraw. Points already placed stay
// where they are; the magnet can matter just for editing done after the flip.
bool Cmd_EditPol_Iman(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.polilines.Magnet_EditPoliline);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Popup_Mapas_Buscar_Mejor(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Works at the point stored in punto_popup and not at one from the request, so that member has
  // to hold the wanted place by the time the command arrives.
  v.Click_Command_Popup_Mapas_Buscar_Mejor(v.punto_popup);
  return true;
}

bool Cmd_Mapa3D_Editar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapa3D_Editar();
  return true;
}

bool Cmd_Mapas_Importar_Mapa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The import functions are pointers in importacion_mapas, tested one by one. A set-up that
  // provides some and not others leaves the rest without effect, and their commands are still
  // taken. This is the one of the four that receives the text of the request.
  if (v.importacion_mapas.importar_mapa) v.importacion_mapas.importar_mapa(v, x.param);
  return true;
}

bool Cmd_Mapas_Crear_Mapa_Radares(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.crear_mapa_radares) v.importacion_mapas.crear_mapa_radares(v);
  return true;
}

// Imports a relief through its own pointer in the same set as the map imports; Mapa3D_3DR_a_DEM
// uses another. Having one of them filled in says nothing about the other, hence the separate
// tests.
bool Cmd_Mapa3D_Importar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.importar_dem) v.importacion_mapas.importar_dem(v);
  return true;
}

bool Cmd_Mapa3D_3DR_a_DEM(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.dem_3dr) v.importacion_mapas.dem_3dr(v);
  return true;
}

bool Cmd_Edit_Buscar_Waypoint(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A switch on the viewer's state: from 19 back to 0, and from any other value to 19. The state
  // left behind is not remembered, so starting at 15 the command gives 19, and the next one gives
  // 0 and not 15.
  v.estado = v.estado == 19 ? 0 : 19;
  // The cursor and the repainting of the mode follow the state, so they come after it has changed.
  // Before that they would still show the mode being left.
  v.SetCursor();
  // Repinta_Modo needs a view, so it is skipped when there is none; the redraw and the refresh of
  // the checks are requested in either case.
  if (v.vista) v.Repinta_Modo(*v.vista);
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Sin_Accion_General(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the general commands, built later: taken, and its number kept.
  b.ultima_comanda = c;
  // The number goes along although no work follows, so the viewer still learns which of the rows
  // sharing this handler was given. The null stands for the missing element; the element version
  // passes its own.
  b.Comanda_Sin_Accion(c, nullptr);
  return true;
}

// Shares its purpose with the general version but takes the desktop viewer and does not store the
// number, so ultima_comanda still names the command before it.
bool Cmd_Sin_Accion_Escritorio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the desktop, built later: taken without action.
  v.Comanda_Sin_Accion(c, nullptr);
  return true;
}

bool Cmd_EditPol_Aborta(TVisor_Varnoxis& v, TComandasVarnoxis, TContextoComanda&) {
  // The editing ends unsaved (polylines, the route editor, a drawn track), as does a zoom or
  // pan under way.
  if (v.vista && v.vista->modo != 0) v.Anula_ZoomPan();
  // Runs whether or not a view exists. When the view had a mode under way, it has been cancelled
  // by now, so the editing is ended with the view at rest. The number and the context of the
  // request play no part, which is why those parameters have no names.
  v.Aborta2();
  return true;
}

// Its row stands among the element commands, but the handler does not ask for an element: the
// refresh concerns the whole list of devices. A request without an element is therefore taken here
// and does not go on to the plain one.
bool Cmd_Popup_Archivo_Refrescar_Dispositivos(TVisor_Varnoxis& v, TComandasVarnoxis, TContextoComanda&) {
  // "Send to" > Refresh: the devices it offers, looked for again.
  v.Click_Command_Comm_Actualizar_Lista_GPS();
  return true;
}

// Serves the ten rows from Primero to Decimo and counts the entry from 1: Primero gives 1, and
// Tercero gives 3 provided that the command numbers run on without gaps. Putting another number
// between them would make each later entry open the wrong file.
bool Cmd_Archivo_RecentFiles_n(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The recent-file entries open through the file road.
  v.Click_Command_Archivo_RecentFiles_n(c - Command_Archivo_RecentFiles_Primero + 1, x.param);
  return true;
}

bool Cmd_Vistas_Vision_Nocturna(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  // The text of the request is passed on here, while the refresh command below takes none. These
  // display switches store their number themselves, as the common handlers do; there are five of
  // them among the desktop handlers in this group.
  v.Click_Command_Vistas_Vision_Nocturna(x.param);
  return true;
}

bool Cmd_Vistas_Refresh_Vision_Nocturna(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  v.Click_Command_Vistas_Refresh_Vision_Nocturna();
  return true;
}

bool Cmd_MovingMap_GirarMapa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  v.Click_Command_MovingMap_GirarMapa();
  return true;
}

bool Cmd_Vistas3D_Luces(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  // Goes through a method of the viewer, whereas the other two 3D switches, for thermals and
  // distances, flip a flag in place. Those two do not store their number, and this one does.
  v.Click_Command_Vistas3D_Luces();
  return true;
}

bool Cmd_MovingMap_CenterGPS_Recenter(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  // Recentres by a method of its own and leaves CenterMode_MovingMap alone, at least from this
  // handler; choosing the way of centring belongs to the four common commands.
  v.Click_Command_MovingMap_CenterGPS_Recenter();
  return true;
}

// There are three ways through. With an element, that element is closed and ultima_comanda is left
// alone. An element request without an element gets false, so Ejecuta_Comanda_Obj repeats it as a
// plain request, which comes back to this handler. The plain request stores the number and closes
// with null. The row has kCaminoAmbos so that both requests can arrive here.
bool Cmd_Waypoints_Cerrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // On an element, that element; otherwise the general command, which keeps its number.
  if (x.elemento) {
    b.Click_Command_Waypoints_Cerrar(x.elemento);
    return true;
  }
  // Must stand before the number is stored and the work is done. Going on instead would do the
  // work as an element request, and the handler could no longer leave the storing and the answer
  // to the plain round.
  if (x.de_elemento) return false;
  b.ultima_comanda = c;
  // Null tells the viewer's method that no element was named. The same method serves both
  // branches, so a change in it affects the pop-up menu and the general menu alike.
  b.Click_Command_Waypoints_Cerrar(nullptr);
  return true;
}

// Saving sorts its requests as closing does. For example, a request on a waypoint file saves that
// file at once, while one with no element answers false first, comes back as a plain request,
// stores the number and saves with null.
bool Cmd_Waypoints_Save(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // On an element, that element; otherwise the general command, which keeps its number.
  if (x.elemento) {
    b.Click_Command_Waypoints_Save(x.elemento);
    return true;
  }
  if (x.de_elemento) return false;
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Save(nullptr);
  return true;
}

// Any change in how the two kinds of request are told apart has to be made in all four handlers of
// this shape: Cerrar, Save, Save_As and SendTo_DropBox.
bool Cmd_Waypoints_Save_As(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // On an element, that element; otherwise the general command, which keeps its number.
  if (x.elemento) {
    b.Click_Command_Waypoints_Save_As(x.elemento);
    return true;
  }
  if (x.de_elemento) return false;
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Save_As(nullptr);
  return true;
}

// The text of the request goes along in both branches, which the three waypoint handlers of the
// same shape do not do. On the way from the element request to the plain one it is kept, because
// Ejecuta_Comanda_Obj passes it on.
bool Cmd_Popup_Archivo_SendTo_DropBox(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // On an element, that element; otherwise the general command, which keeps its number.
  if (x.elemento) {
    b.Click_Command_Popup_Archivo_SendTo_DropBox(x.elemento, x.param);
    return true;
  }
  if (x.de_elemento) return false;
  b.ultima_comanda = c;
  b.Click_Command_Popup_Archivo_SendTo_DropBox(nullptr, x.param);
  return true;
}

// The row for this command names no path in the table, so the handler sorts the two requests
// itself. Thanks to the test at the top, a null element in the call below means a plain request
// and cannot come from a pop-up menu whose element was missing.
bool Cmd_Popup_Mapas_Cerrar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // An element request without element goes on to the plain request, which closes the selected map.
  if (x.de_elemento && !x.elemento) return false;
  v.Click_Command_Popup_Mapas_Cerrar(x.elemento);
  return true;
}

bool Cmd_Popup_Vistas_Ver_Propiedades(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // The rule of the common element handlers: without an element they answer false before doing
  // anything, and Ejecuta_Comanda_Obj then repeats the request as a plain one. They do not store
  // the number either, so a command carried out on an element leaves ultima_comanda unchanged from
  // here.
  if (!e) return false;
  // Six rows share this handler: the general one and those for mobiles, waypoints, reliefs, routes
  // and the flight book. The kind of element, and not the number, has to decide which properties
  // are shown, as the number is not passed on. Maps have their own handler.
  b.Click_Command_Popup_Vistas_Ver_Propiedades(e);
  return true;
}

bool Cmd_Popup_Vistas_Ver_Propiedades_Mapa(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Looks for the map that the element belongs to and prefers it. With no document, or with no map
  // found, the pointer is null and the properties shown are those of the element itself.
  TElementoGPS* mapa = b.datos ? (TElementoGPS*)b.datos->Busca_Mapa(e) : nullptr;
  b.Click_Command_Popup_Vistas_Ver_Propiedades(mapa ? mapa : e);
  return true;
}

bool Cmd_Vuelos_Finaliza_Edit_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The editing is ended first, so the properties shown are those of the track as the editor
  // leaves it. The element is used again afterwards, so it has to survive the end of the editing.
  b.Finaliza_Edit_Track();
  b.Click_Command_Popup_Vistas_Ver_Propiedades(e);
  return true;
}

bool Cmd_Archivo_Load(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  e->Load();
  // Announced after the loading, so that whoever reacts finds the element in its new state;
  // announced before, they would read the old one. It is announced whatever the loading achieved.
  b.Modificado_Objetos(false, e);
  return true;
}

bool Cmd_Popup_Archivo_Modifica_Visible(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The new value is the opposite of what the element reports now, so the command both hides and
  // shows. The change is announced afterwards and names the element, so listeners know which one
  // to look at again.
  e->Modifica_Visible(!e->IsVisible());
  b.Modificado_Objetos(false, e);
  return true;
}

// Removing a map, closing it and removing any other element are three commands with three methods:
// this one, Cmd_Popup_Mapas_Cerrar and Cmd_Popup_Archivo_Eliminar. The differences lie in those
// methods, so do not merge the rows because the handlers look alike.
bool Cmd_Popup_Mapas_Quitar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // ---- saving, closing and the maps of the view
  b.Click_Command_Popup_Mapas_Quitar(e);
  return true;
}

bool Cmd_Popup_Mapas_SetPrimario(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_SetPrimario(e);
  return true;
}

bool Cmd_Popup_Mapas_Marco_Abrir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_Marco_Abrir(e);
  return true;
}

// Sending back and bringing forward are two commands with two methods. Nothing is redrawn from
// either handler, so a change in the order of the maps has to be shown by the methods themselves.
bool Cmd_Popup_Mapas_Enviar_Atras(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_Enviar_Atras(e);
  return true;
}

bool Cmd_Popup_Mapas_Enviar_Delante(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_Enviar_Delante(e);
  return true;
}

// Passes the map to the viewer instead of calling Load on it, as Cmd_Archivo_Load does. Here the
// announcement of the change is left to the viewer's method as well.
bool Cmd_Popup_Mapas_Recargar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_Recargar(e);
  return true;
}

bool Cmd_Archivo_Finaliza_Edit_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The editing has to end before the save, so that the file is written from the finished track.
  // With the two lines exchanged, changes still held by the editor could be missing from the file.
  b.Finaliza_Edit_Track();
  b.SaveFile(e, false);
  return true;
}

// Makes the same SaveFile call as Cmd_Archivo_Finaliza_Edit_Track but does not end an edit first.
// Use that one for an element that may be under edition.
bool Cmd_Rutas_SaveFile(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.SaveFile(e, false);
  return true;
}

bool Cmd_Popup_Waypoints_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The text of the request goes along with the element. The removals of files, of legs and from
  // disk do the same, while the one for containers passes the element alone.
  b.Click_Command_Popup_Waypoints_Eliminar(e, x.param);
  return true;
}

bool Cmd_Popup_Archivo_Enviar_Email(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Enviar_Email(e);
  return true;
}

bool Cmd_Popup_Archivo_Guardar_Como(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Guardar_Como(e);
  return true;
}

// Deals with the file on disk, unlike Cmd_Popup_Archivo_Eliminar, whose name differs in one word.
// Both take the element and the text, so the compiler would not notice if the two were exchanged
// in the table.
bool Cmd_Popup_Archivo_Eliminar_Disk(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Eliminar_Disk(e, x.param);
  return true;
}

// The new name is not taken from the request: the text is left unused, so the viewer's method has
// to obtain the name by itself.
bool Cmd_Popup_Archivo_Renombrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Renombrar(e);
  return true;
}

bool Cmd_Popup_Mapa3D_Cerrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapa3D_Cerrar(e);
  return true;
}

bool Cmd_Popup_Mapa3D_Guardar_Como(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapa3D_Guardar_Como(e);
  return true;
}

// Nothing touches the element after this call, because closing may destroy it. Any step added here
// that needs the element belongs before the call.
bool Cmd_Popup_Vuelos_Cerrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Cerrar(e);
  return true;
}

bool Cmd_Popup_Vuelos_Guardar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Guardar(e);
  return true;
}

// The plain save and the save under another name are two methods, with no flag between them. The
// save for legs is separate from both and has its handler further down.
bool Cmd_Popup_Vuelos_Guardar_Como(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Guardar_Como(e);
  return true;
}

bool Cmd_Popup_Tramos_Propiedades(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Tramos_Propiedades(e);
  return true;
}

// The handler passes no measure of how far to reduce the points, although the request can carry a
// text and a value. That choice is left to the viewer's method.
bool Cmd_Popup_Vuelos_Reducir_Puntos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Reducir_Puntos(e);
  return true;
}

bool Cmd_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The element given is the one track that stays open and not the one to close, the reverse of
  // Cmd_Popup_Vuelos_Cerrar. With no element the command is declined above, so it cannot turn into
  // closing all the tracks.
  b.Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(e);
  return true;
}

bool Cmd_Popup_Tramos_Guardar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Tramos_Guardar(e);
  return true;
}

bool Cmd_Rutas_CloseFile(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The pointer is checked with Verifica_Objeto before it is followed, as the element may have
  // gone since the request was prepared. The viewer is an element too and must not close itself.
  // When either test fails nothing is closed, yet the command counts as taken. The rows
  // Rutas_CloseFile and Popup_Archivo_CloseFile share this handler.
  if (b.Verifica_Objeto(e) && e != &b) b.CloseFile(*e);
  return true;
}

bool Cmd_Popup_Rutas_Guardar_Como(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Guardar_Como(e);
  return true;
}

// Removes through the container's own method and passes no text, unlike the other removals. An
// element that is not a container would have to be told apart there, since nothing here looks at
// its kind.
bool Cmd_Contenedor_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Contenedor_Eliminar(e);
  return true;
}

bool Cmd_Contenedor_Ejecuta(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Contenedor_Ejecuta(e);
  return true;
}

bool Cmd_Pupup_Vistas_EjecutaAsociado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Both the element and the text go on. Cmd_Contenedor_Ejecuta resembles this one but passes the
  // element alone, so the two cannot stand in for each other when the text matters.
  b.Click_Command_Pupup_Vistas_EjecutaAsociado(e, x.param);
  return true;
}

bool Cmd_Popup_Archivo_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Eliminar(e, x.param);
  return true;
}

// Emptying and removing are separate commands: this handler calls Vaciar, passes no text and
// leaves it to the method to say what stays behind.
bool Cmd_Popup_Archivo_Vaciar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Vaciar(e);
  return true;
}

bool Cmd_Waypoints_Sort_By(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // ---- route editing and the element commands
  b.Click_Command_Waypoints_Sort_By(e, x.param);
  return true;
}

bool Cmd_Waypoints_Set_As_Active(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // No flag is set here, so making another element active, and withdrawing the former one, both
  // have to happen in the viewer's method.
  b.Click_Command_Waypoints_Set_As_Active(e);
  return true;
}

bool Cmd_Popup_Waypoints_Editar_Ruta(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The command comes with the waypoint names but leads to the route editor. The element goes over
  // as it is, without a cast, so the editor's method has to find out what kind it was given.
  b.Click_Command_Popup_Rutas_Editar(e);
  return true;
}

bool Cmd_Popup_Vuelos_Convert_Ruta(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Turns a track into a route; the opposite direction is Cmd_Rutas_Copia_Ruta_a_Tracks. The
  // handler keeps no result, so a failed conversion does not show in its answer.
  b.Click_Command_Popup_Vuelos_Convert_Ruta(e);
  return true;
}

bool Cmd_Vuelos_Graficas_Tramo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Leads to the viewer's Tramos_Cambiar_Aqui, so look there for what this command does. The
  // graphs of a track are opened by Cmd_Popup_Vuelos_Muestra_Graficas.
  b.Click_Command_Popup_Tramos_Cambiar_Aqui(e);
  return true;
}

bool Cmd_Popup_Tramos_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Tramos_Eliminar(e, x.param);
  return true;
}

bool Cmd_Popup_Rutas_Invertir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Invertir(e);
  return true;
}

// The command speaks of copying a route to the tracks and the method of converting it, so search
// for both names. The element passed is the route.
bool Cmd_Rutas_Copia_Ruta_a_Tracks(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Convert_a_Track(e);
  return true;
}

bool Cmd_Popup_Archivo_Calcular_Altura_Suelo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Shared by the rows Popup_Vuelos_Calcular_Altura_Suelo and Popup_Archivo_Calcular_Altura_Suelo.
  // The number is not handed on, so a track and any other element take the same road, and a
  // difference between them can come just from the element. For all waypoints at once there is a
  // general command.
  b.Click_Command_Popup_Archivo_Calcular_Altura_Suelo(e);
  return true;
}

bool Cmd_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(e);
  return true;
}

bool Cmd_Popup_Vuelos_Play(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Play(e);
  return true;
}

bool Cmd_Popup_Vuelos_PlayAqui(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // The element is asked for as a condition and is not passed on. The method takes no argument, so
  // the place to start from comes from the viewer's own state, which must be set when the command
  // arrives.
  b.Click_Command_Popup_Vuelos_PlayAqui();
  return true;
}

bool Cmd_Popup_vuelos_Eliminar_Aberrantes(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_vuelos_Eliminar_Aberrantes(e);
  return true;
}

// Reverses a track; routes have their own command and method for it. Neither handler announces the
// change or asks for a redraw, so that is left to the viewer's methods.
bool Cmd_Popup_Vuelos_Invertir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Invertir(e);
  return true;
}

bool Cmd_Popup_Archivo_Subir(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Subir(e);
  return true;
}

// Waypoints, tracks and routes are sent by three commands with one method each. The kind of
// element is not checked here, so it is the menu offering the command that has to match the two.
bool Cmd_Popup_Waypoints_SendGPS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Waypoints_SendGPS(e);
  return true;
}

bool Cmd_Popup_Vuelos_Enviar_GPS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Enviar_GPS(e);
  return true;
}

// Pupup is how both the command and the viewer's method are spelled. Changing it here alone would
// break the match with them.
bool Cmd_Pupup_Rutas_EnviarGPS(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Pupup_Rutas_EnviarGPS(e);
  return true;
}

bool Cmd_Popup_Archivo_Bajar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Bajar(e);
  return true;
}

bool Cmd_Popup_Vistas_CacheMaps(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vistas_CacheMaps(e);
  return true;
}

// The text of the request is passed with the track, unlike in the sending to a GPS, so whatever
// the service needs beyond the track can travel in it.
bool Cmd_Popup_Vuelos_Enviar_Trailhub_Provider(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider(e, x.param);
  return true;
}

bool Cmd_Popup_Archivo_FileExplorer(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_FileExplorer(e, x.param);
  return true;
}

bool Cmd_Popup_MovingMap_Goto_Mapa_Aqui(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  // Needs an element to be taken, though the method receives none: like PlayAqui, it works out the
  // place from the viewer's state. To go to the element itself there is Cmd_Popup_Waypoints_Goto.
  b.Click_Command_Popup_MovingMap_Goto_Mapa_Aqui();
  return true;
}

bool Cmd_Popup_Waypoints_Goto(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Waypoints_Goto(e);
  return true;
}

// Activating a route is kept apart from Waypoints_Set_As_Active: each has a viewer method of its
// own, and this one does not call the other.
bool Cmd_Popup_Rutas_Activar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Activar(e);
  return true;
}

bool Cmd_Vistas_Rejillas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A reference and not a copy, so the flip and the test below act on the setting itself. Both
  // grid rows lead here, and any number other than Rejilla_UTM is taken to mean the grid in
  // degrees.
  TboolConfig& rejilla = c == Command_Vistas_Rejilla_UTM ? Config.mapa.Pinta_Rejilla_UTM : Config.mapa.Pinta_Rejilla_Grados;
  rejilla = !rejilla.Get();
  if (rejilla.Get()) {
    // A grid switched on with a spacing of zero would have nothing to draw with, so a starting one
    // is stored: 25 here. A spacing already chosen stays, 10 for instance, and switching the grid
    // off does not touch it.
    if (c == Command_Vistas_Rejilla_UTM && Config.mapa.Escala_Rejilla_UTM.Get() < 0.0001f) Config.mapa.Escala_Rejilla_UTM = 25.0f;
    // The limit is ten times smaller than for the other grid, since spacings in degrees are finer:
    // 0.00005 is kept here, while the UTM grid would replace it by its default. A spacing below
    // the limit becomes 1.
    if (c == Command_Vistas_Rejilla_Grados && Config.mapa.Escala_Rejilla_Grados.Get() < 0.00001f)
      Config.mapa.Escala_Rejilla_Grados = 1.0f;
  }
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  // The two answers are separate: true says that the command was taken, and respuesta is what the
  // main window gets. Returning false here to reach the same answer would make Ejecuta_Comanda_Obj
  // send the request round again as a plain one.
  return true;
}

bool Cmd_Mapas_Teselas_Fichero(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A flag for the drawing of the map files, so neither the element nor the text of the request is
  // looked at. Although its row is on the element path, the command is taken when no element is
  // given.
  Alterna(Config.mapa.Draw_Map_File_Tiles);
  v.Invalidate(&InvTodo);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Waypoints_Ver_en_3D(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // The camera is set to follow the element. The -1 stands where visor_carreteras.cpp passes its
  // transition time of 1500 ms. Without an element this is skipped, and the redraw below is still
  // requested.
  if (e) v.Set_Elemento_Camara_Exclava(e, true, -1);
  v.Invalidate(&InvTodo);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Popup_Vuelos_Muestra_Graficas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element nothing opens, but the command is taken all the same. That is the habit of
  // the desktop element rows that answer false to the main window; the common ones would send the
  // request on to the plain round.
  if (e) v.Muestra_Graficas(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Vuelos_Muestra_Lista_Puntos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // The element itself goes in where the general list commands pass a container of the document.
  // The rows for the points of a track and of a route share this handler.
  if (e) v.Muestra_Lista(e, nullptr, nullptr, 0, -1);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Elimina_Objeto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // The order of the tests matters: first that there is a pointer, then that it still belongs to a
  // known element, then that it is not the viewer itself, and just then is it followed. A request
  // that fails any of them removes nothing and is still taken.
  if (e && v.Verifica_Objeto(e) && e != &v) v.Elimina_Objeto(*e, true);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Popup_Mapas_Guardar_Como(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // A missing element is not tested for and goes on as null, so what the command means without one
  // is decided in the viewer's method.
  v.Click_Command_Popup_Mapas_Guardar_Como(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Copy(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Copy, cut and paste pass the element on without testing it, unlike the deletion above. The
  // clipboard and the choice of what to act on are the viewer's affair; these handlers just route
  // the request and set the answer.
  v.Click_Command_Edit_Copy(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Cut(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Edit_Cut(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Paste(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // For a paste the element is not the thing pasted but whatever the pop-up menu was opened on,
  // and it may be null, for instance when the request names none.
  v.Click_Command_Edit_Paste(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Sin_Accion_Elemento(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the element commands, built later: taken without action when there is an element.
  if (!x.elemento) return false;
  // The element is handed over together with the number, so the viewer can tell both what was
  // asked and on what. The general version passes null in its place.
  b.Comanda_Sin_Accion(c, x.elemento);
  return true;
}

bool Cmd_Sin_Accion_Elemento_Escritorio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the desktop's element commands, built later; the main window gets false.
  if (x.elemento) v.Comanda_Sin_Accion(c, x.elemento);
  // Set outside the test, so the main window gets false with or without an element. The command is
  // taken in both cases, which keeps it from being repeated as a plain request, unlike its common
  // counterpart.
  x.respuesta = false;
  return true;
}

bool Cmd_Popup_Archivo_Navigate_Url(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A waypoint's link opens through the file road, as a remote source.
  if (!x.elemento) return false;
  // A desktop command that keeps to the manner of the common ones: without an element it is
  // declined, and with one it leaves respuesta as the context had it, so the main window is not
  // told false on this account.
  v.Click_Command_Popup_Archivo_Navigate_Url(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_SelectMobile(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  // The element is passed on as a plain TElementoGPS with no cast, so making sure that it is a
  // mobile is left to the viewer's method. The same is true of the two handlers that follow.
  v.Click_Command_Popup_MovingMap_SelectMobile(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_DeleteMobile(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  // The element is not used after the call, since the mobile may be gone by then; keep it that way
  // when adding steps.
  v.Click_Command_Popup_MovingMap_DeleteMobile(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_Goto_a_El(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  // Goes to a mobile of the fleet. Going to a waypoint and to the place under the pop-up menu are
  // two other commands, both of them in the common layer.
  v.Click_Command_Popup_MovingMap_Goto_a_El(x.elemento);
  return true;
}

}  // namespace

// The general commands (menus, keys, tool bars); those of the common layer keep their number in
// ultima_comanda.
TTablaComandas Comandas_Generales() {
  // The rows are static, so they outlive the call and the table returned can refer to them.
  // Comanda_Comun wraps the handlers that take the common viewer; bare braces hold those that take
  // the desktop one, so a row's form has to match its handler's first parameter. Their order here
  // is free, because the joined tables are sorted by number. Several rows may share a handler, but
  // each number may have just one row.
  static const TRegistroComanda filas[] = {
      Comanda_Comun(Command_Vistas_Centrar, Cmd_Vistas_Centrar, kCaminoPlano),
      Comanda_Comun(Command_Vistas_Ver_Hints_Mapa, Cmd_Vistas_Ver_Hints_Mapa, kCaminoPlano),
      {Command_Vistas_Ver_Lupa, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Vistas_Mapas_Halftone, Cmd_Vistas_Mapas_Halftone, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_Doble, Cmd_Vistas_SetEscalaPorc_Doble, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_Real, Cmd_Vistas_SetEscalaPorc_Real, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_Mitad, Cmd_Vistas_SetEscalaPorc_Mitad, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_Cuarto, Cmd_Vistas_SetEscalaPorc_Cuarto, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_Tres_Cuartos, Cmd_Vistas_SetEscalaPorc_Tres_Cuartos, kCaminoPlano),
      Comanda_Comun(Command_Vistas_Zoom_Previo, Cmd_Vistas_Zoom_Previo, kCaminoPlano),
      {Command_Vistas_Vision_Nocturna, Cmd_Vistas_Vision_Nocturna, kCaminoPlano},
      {Command_Vistas_Pincel_DEMS, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Vistas_Muestra_Image_Library, Cmd_Vistas_Muestra_Image_Library, kCaminoPlano},
      {Command_Vistas_Refresh_Vision_Nocturna, Cmd_Vistas_Refresh_Vision_Nocturna, kCaminoPlano},
      Comanda_Comun(Command_Vistas_Reservada, Cmd_Sin_Accion_General, kCaminoPlano),
      {Command_MovingMap_Activa_Moving_Map, Cmd_MovingMap_Activa_Moving_Map, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Activar_Ploteo, Cmd_MovingMap_Activar_Ploteo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Cambia_Ploteo, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Elimina_Ultimo_Tramo, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Crear_Wpt_Pos_GPS, Cmd_MovingMap_Crear_Wpt_Pos_GPS, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Cambio_Mapa_Auto, Cmd_MovingMap_Cambio_Mapa_Auto, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Incre_Color_Tramo, Cmd_MovingMap_Incre_Color_Tramo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Incre_Grosor_Tramo, Cmd_MovingMap_Incre_Grosor_Tramo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Vectores_Velocidad, Cmd_MovingMap_Vectores_Velocidad, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Crear_Marca_Seleccionable, Cmd_MovingMap_Crear_Marca_Seleccionable, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Centrar_Suave, Cmd_MovingMap_Centrar_Suave, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Centrar_Adelantado, Cmd_MovingMap_Centrar_Adelantado, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Centrar_GPS, Cmd_MovingMap_Centrar_GPS, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_No_Centrar, Cmd_MovingMap_No_Centrar, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Radio_Giro, Cmd_MovingMap_Radio_Giro, kCaminoPlano),
      {Command_MovingMap_GirarMapa, Cmd_MovingMap_GirarMapa, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Linea_Proa, Cmd_MovingMap_Linea_Proa, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Navegacion_Previa, Cmd_MovingMap_Navegacion_Previa, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Navegacion_Siguiente, Cmd_MovingMap_Navegacion_Siguiente, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Linea_Elastica, Cmd_MovingMap_Linea_Elastica, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Cambio_Mapa_Mejor, Cmd_MovingMap_Cambio_Mapa_Mejor, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Log_NMEA, Cmd_MovingMap_Log_NMEA, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_LogFunctionOnOff, Cmd_MovingMap_LogFunctionOnOff, kCaminoPlano),
      {Command_MovingMap_Activa_Moving_Map_Silencioso, Cmd_MovingMap_Activa_Moving_Map, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Parcial, Cmd_MovingMap_Reset_Odometro_Parcial, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Total, Cmd_MovingMap_Reset_Odometro_Total, kCaminoPlano),
      {Command_MovingMap_Activar_GPS_2, Cmd_MovingMap_Activar_GPS_2, kCaminoPlano},
      {Command_MovingMap_ResetBaseDatosHoy, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Reset_Altura_Maxima, Cmd_MovingMap_Reset_Altura_Maxima, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Velocidad_Maxima, Cmd_MovingMap_Reset_Velocidad_Maxima, kCaminoPlano),
      {Command_MovingMap_Muestra_Lista, Cmd_MovingMap_Muestra_Lista, kCaminoPlano},
      {Command_MovingMap_Ver_Estela, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_ResetBaseDatosToda, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_Reset_Todas_Alarmas, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Enviar_Posicion_GPRS, Cmd_MovingMap_Enviar_Posicion_GPRS, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Create_Wpt_Home, Cmd_MovingMap_Create_Wpt_Home, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Tramo_Extra_Lineal, Cmd_MovingMap_Grabar_Tramo_Extra_Lineal, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Puntual, Cmd_MovingMap_Grabar_Puntual, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Tramo_Extra_Carretera, Cmd_MovingMap_Grabar_Tramo_Extra_Carretera,
                    kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Autozoom, Cmd_MovingMap_Autozoom, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Goto_Home, Cmd_MovingMap_Goto_Home, kCaminoPlano),
      {Command_MovingMap_Debug_Routing, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_Destino, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Set_Home_at_Destination, Cmd_MovingMap_Set_Home_at_Destination, kCaminoPlano),
      {Command_MovingMap_Popup_Ver_Estela, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Goto_Current, Cmd_MovingMap_Goto_Current, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Abrir, Cmd_Mapas_Abrir, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Cerrar_Todos_Mapas, Cmd_Mapas_Cerrar_Todos_Mapas, kCaminoPlano),
      {Command_Mapas_Muestra_Lista, Cmd_Mapas_Muestra_Lista, kCaminoPlano},
      Comanda_Comun(Command_Mapas_Propiedades, Cmd_Mapas_Propiedades, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Ver_Sobreados_Dem, Cmd_Mapas_Ver_Sobreados_Dem, kCaminoPlano),
      {Command_Mapas_Importar_Mapa, Cmd_Mapas_Importar_Mapa, kCaminoPlano},
      {Command_Mapas_Anula_ZoomPan, Cmd_Mapas_Anula_ZoomPan, kCaminoPlano},
      Comanda_Comun(Command_Mapas_AbrirMejorPant, Cmd_Mapas_AbrirMejorPant, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Recuadros_Mapas, Cmd_Mapas_Recuadros_Mapas, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Buscar_Mas_Detallado, Cmd_Mapas_Buscar_Mas_Detallado, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Buscar_Menos_Detallado, Cmd_Mapas_Buscar_Menos_Detallado, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Alternar_Mapas, Cmd_Mapas_Alternar_Mapas, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Transparencia_50, Cmd_Mapas_Transparencia_50, kCaminoPlano),
      {Command_Mapas_Contornos_Mapas, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapas_Crear_Mapa_Radares, Cmd_Mapas_Crear_Mapa_Radares, kCaminoPlano},
      {Command_Popup_Mapas_Buscar_Mejor, Cmd_Popup_Mapas_Buscar_Mejor, kCaminoPlano},
      {Command_Popup_Mapas_Cerrar, Cmd_Popup_Mapas_Cerrar},
      {Command_Mapas_Muestra_Frame_Transparencias, Cmd_Mapas_Muestra_Frame_Transparencias, kCaminoPlano},
      Comanda_Comun(Command_Mapas_Borrar_Cache_Disco, Cmd_Mapas_Borrar_Cache_Disco, kCaminoPlano),
      {Command_Popup_Mapas_Activate, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Waypoints_Cerrar, Cmd_Waypoints_Cerrar, kCaminoAmbos),
      Comanda_Comun(Command_Waypoints_Save, Cmd_Waypoints_Save, kCaminoAmbos),
      Comanda_Comun(Command_Waypoints_Save_As, Cmd_Waypoints_Save_As, kCaminoAmbos),
      {Command_Waypoints_Reservada, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Waypoints_Calcular_Alt_Todos, Cmd_Waypoints_Calcular_Alt_Todos, kCaminoPlano),
      Comanda_Comun(Command_Waypoints_Archivo_Nuevo_paso2, Cmd_Waypoints_Archivo_Nuevo_paso2, kCaminoPlano),
      Comanda_Comun(Command_Waypoints_Cerrar_Todos, Cmd_Waypoints_Cerrar_Todos, kCaminoPlano),
      Comanda_Comun(Command_Archivo_GuardarTodo, Cmd_Archivo_GuardarTodo, kCaminoPlano),
      Comanda_Comun(Command_Archivo_Clear_All_b, Cmd_Archivo_Clear_All_b, kCaminoPlano),
      {Command_Archivo_Guardar_Tracks_Web, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_RecentFiles_Primero, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Segundo, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Tercero, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Cuarto, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Quinto, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Sexto, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Septimo, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Octavo, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Noveno, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_Decimo, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      Comanda_Comun(Command_Archivo_ModifConfig, Cmd_Archivo_ModifConfig, kCaminoPlano),
      {Command_Archivo_Reservada, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Web_Plugin_Primero, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Web_Plugin_Segundo, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Web_Plugin_Tercero, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Web_Plugin_Cuarto, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_Abrir, Cmd_Mapa3D_Abrir, kCaminoPlano),
      {Command_Mapa3D_Muestra_Lista, Cmd_Mapa3D_Muestra_Lista, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_Cerrar_Relieves, Cmd_Mapa3D_Cerrar_Relieves, kCaminoPlano),
      {Command_Mapa3D_Editar, Cmd_Mapa3D_Editar, kCaminoPlano},
      {Command_Mapa3D_Pincel_Relieve, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapa3D_Importar, Cmd_Mapa3D_Importar, kCaminoPlano},
      {Command_Mapa3D_MPV_a_3DR, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapa3D_3DR_a_DEM, Cmd_Mapa3D_3DR_a_DEM, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_Rejilla_DEM, Cmd_Mapa3D_Rejilla_DEM, kCaminoPlano),
      Comanda_Comun(Command_Mapa3D_Informe_Estado, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Abrir, Cmd_Vuelos_Abrir, kCaminoPlano),
      {Command_Vuelos_Muestra_Lista, Cmd_Vuelos_Muestra_Lista, kCaminoPlano},
      {Command_Vuelos_Muestra_Graficas, Cmd_Vuelos_Muestra_Graficas, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_Play, Cmd_Vuelos_Play, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Pause, Cmd_Vuelos_Pause, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Stop, Cmd_Vuelos_Stop, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_CerrarTodos, Cmd_Vuelos_CerrarTodos, kCaminoPlano),
      {Command_Vuelos_Ver_Puntos_Error_IGC, Cmd_Vuelos_Ver_Puntos_Error_IGC, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_ColorVariable, Cmd_Vuelos_ColorVariable, kCaminoPlano),
      {Command_Vuelos_EnviarPos_Play, Cmd_Vuelos_EnviarPos_Play, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_Rew, Cmd_Vuelos_Rew, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_FF, Cmd_Vuelos_FF, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Rew_Previous, Cmd_Vuelos_Rew_Previous, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_FF_Next, Cmd_Vuelos_FF_Next, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Play_Normal, Cmd_Vuelos_Play_Normal, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Play_Seguir_Track, Cmd_Vuelos_Play_Seguir_Track, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Play_Tiempo_Real, Cmd_Vuelos_Play_Tiempo_Real, kCaminoPlano),
      {Command_Vuelos_EnviarPos_Play_Error, Cmd_Vuelos_EnviarPos_Play_Error, kCaminoPlano},
      {Command_Vuelos_EnviarPos_Play_PDA, Cmd_Vuelos_EnviarPos_Play_PDA, kCaminoPlano},
      Comanda_Comun(Command_Popup_Vuelos_ColorVariable, Cmd_Vuelos_ColorVariable, kCaminoPlano),
      Comanda_Comun(Command_Rutas_Abrir, Cmd_Rutas_Abrir, kCaminoPlano),
      {Command_Rutas_Muestra_Lista, Cmd_Rutas_Muestra_Lista, kCaminoPlano},
      Comanda_Comun(Command_Rutas_CerrarTodas, Cmd_Rutas_CerrarTodas, kCaminoPlano),
      {Command_Rutas_Optimizar_Ruta, Cmd_Rutas_Optimizar_Ruta, kCaminoPlano},
      Comanda_Comun(Command_Conjunto_Abrir, Cmd_Conjunto_Abrir, kCaminoPlano),
      Comanda_Comun(Command_Conjunto_Guardar, Cmd_Conjunto_Guardar, kCaminoPlano),
      Comanda_Comun(Command_Conjuntos_Crear, Cmd_Conjuntos_Crear, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Track, Cmd_Comm_Bajar_Track, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Waypoints, Cmd_Comm_Bajar_Waypoints, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Rutas, Cmd_Comm_Bajar_Rutas, kCaminoPlano),
      Comanda_Comun(Command_Comm_Enviar_Waypoints, Cmd_Comm_Cancela_Movingmap_Comm, kCaminoPlano),
      Comanda_Comun(Command_Comm_Enviar_Rutas, Cmd_Comm_Cancela_Movingmap_Comm, kCaminoPlano),
      Comanda_Comun(Command_Comm_Preguntar_Version, Cmd_Comm_Preguntar_Version, kCaminoPlano),
      Comanda_Comun(Command_Comm_Poner_en_Hora, Cmd_Comm_Poner_en_Hora, kCaminoPlano),
      Comanda_Comun(Command_Varios_Scripts, Cmd_Varios_Scripts, kCaminoPlano),
      {Command_Vistas3D_Luces, Cmd_Vistas3D_Luces, kCaminoPlano},
      {Command_Vistas3D_Termicas, Cmd_Vistas3D_Termicas, kCaminoPlano},
      {Command_Vistas3D_Distancias, Cmd_Vistas3D_Distancias, kCaminoPlano},
      {Command_EditPol_Aborta, Cmd_EditPol_Aborta, kCaminoPlano},
      {Command_EditPol_Iman, Cmd_EditPol_Iman, kCaminoPlano},
      {Command_EditPol_Deseleccionar, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Edit_Buscar_Waypoint, Cmd_Edit_Buscar_Waypoint, kCaminoPlano},
      Comanda_Comun(Command_Audio_Silenciar, Cmd_Audio_Silenciar, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click, Cmd_Audio_Click, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_Voz, Cmd_Audio_Click, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_Velocidad_Maxima, Cmd_Audio_Click, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_Volumen, Cmd_Audio_Click, kCaminoPlano),
      Comanda_Comun(Command_Audio_Subir_Volumen, Cmd_Audio_Cambia_Volumen, kCaminoPlano),
      Comanda_Comun(Command_Audio_Bajar_Volumen, Cmd_Audio_Cambia_Volumen, kCaminoPlano),
      Comanda_Comun(Command_Audio_Alternar_Silencio, Cmd_Audio_Silenciar, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Descenso_Acumulado, Cmd_Audio_Reset_Descenso_Acumulado, kCaminoPlano),
      Comanda_Comun(Command_Audio_RecalculaRutaRouting, Cmd_Audio_RecalculaRutaRouting, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Odometro_Parcial, Cmd_Audio_Reset_Odometro_Parcial, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Velocidad_Media, Cmd_Audio_Reset_Velocidad_Media, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Tiempo_Parado, Cmd_Audio_Reset_Tiempo_Parado, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Tiempo_Movimiento, Cmd_Audio_Reset_Tiempo_Movimiento, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Restart_Virtual_Partner, Cmd_MovingMap_Restart_Virtual_Partner, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Ruta_Corta, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Ruta_Rapida, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Permite_Autopistas, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Permite_Ferries, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Permite_Sin_Asfaltar, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Peaton, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Barco, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Bicicleta, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Coche, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      {Command_MovingMap_CenterGPS_Recenter, Cmd_MovingMap_CenterGPS_Recenter, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Repite_Sonido_Maniobra, Cmd_MovingMap_Repite_Sonido_Maniobra, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Total_B, Cmd_MovingMap_Reset_Odometro_Total_B, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound, Cmd_MovingMap_Crear_Wpt_Pos_GPS_RecSound,
                    kCaminoPlano),
      Comanda_Comun(Command_MovingMap_StopTrackSaveClose, Cmd_MovingMap_StopTrackSaveClose, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Bicicleta_Carretera, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Coche_Carretera, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Peaton_Carretera, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Bicicleta_Campo, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Coche_Campo, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Peaton_Campo, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Alternar_Ruta_Rapida, Cmd_MovingMap_Routing_Options_x, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Cronometro, Cmd_MovingMap_Reset_Cronometro, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_TMC_Avoid_Events, Cmd_MovingMap_TMC_Avoid_Events, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Ver_Eventos_TMC, Cmd_MovingMap_Ver_Eventos_TMC, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Outdoor_Routing, Cmd_MovingMap_Outdoor_Routing, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_SaveDebug, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Borrar_Eventos, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Ascenso_Acumulado, Cmd_MovingMap_Reset_Ascenso_Acumulado, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_Debug_Input, Cmd_Popup_Archivo_Debug_Input, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_Send_To_Elegir, Cmd_Popup_Archivo_Send_To_Elegir, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_Map_Factory, Cmd_Popup_Archivo_Map_Factory, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_SendTo_DropBox, Cmd_Popup_Archivo_SendTo_DropBox, kCaminoAmbos),
      {Command_Options_Reservada_B, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_Reservada_C, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_Reservada_D, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_Reservada_E, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Options_Navegar_Web, Cmd_Options_Navegar_Web, kCaminoPlano),
      Comanda_Comun(Command_Options_ClearRecents, Cmd_Options_ClearRecents, kCaminoPlano),
  };
  // No count is passed: the number of rows comes from the array itself, so adding one needs no
  // other change here. The text names the table.
  return Tabla_Comandas(filas, "Generales");
}

// The commands of the pop-up menus on an element; the desktop's own answer false to the main
// window, which then refreshes nothing.
TTablaComandas Comandas_Elemento() {
  // These rows are on the path of requests made on an element. The commands that also work without
  // one, namely Waypoints_Cerrar, Save, Save_As, SendTo_DropBox and Popup_Mapas_Cerrar, have their
  // single row in the general table instead. A row added here needs a handler that copes with a
  // missing element, because Ejecuta_Comanda_Obj does not check for one before dispatching.
  static const TRegistroComanda filas[] = {
      {Command_Vistas_Rejilla_UTM, Cmd_Vistas_Rejillas, kCaminoElemento},
      {Command_Vistas_Rejilla_Grados, Cmd_Vistas_Rejillas, kCaminoElemento},
      Comanda_Comun(Command_Pupup_Vistas_EjecutaAsociado, Cmd_Pupup_Vistas_EjecutaAsociado, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades, Cmd_Popup_Vistas_Ver_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_CacheMaps, Cmd_Popup_Vistas_CacheMaps, kCaminoElemento),
      {Command_Popup_MovingMap_SelectMobile, Cmd_Popup_MovingMap_SelectMobile, kCaminoElemento},
      {Command_Popup_MovingMap_DeleteMobile, Cmd_Popup_MovingMap_DeleteMobile, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Movil, Cmd_Popup_Vistas_Ver_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_MovingMap_Popup_Enviar_SMS, Cmd_Sin_Accion_Elemento, kCaminoElemento),
      {Command_Popup_MovingMap_Goto_a_El, Cmd_Popup_MovingMap_Goto_a_El, kCaminoElemento},
      Comanda_Comun(Command_Popup_MovingMap_Goto_Mapa_Aqui, Cmd_Popup_MovingMap_Goto_Mapa_Aqui, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Quitar, Cmd_Popup_Mapas_Quitar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Mapa, Cmd_Popup_Vistas_Ver_Propiedades_Mapa, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_SetPrimario, Cmd_Popup_Mapas_SetPrimario, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Enviar_Atras, Cmd_Popup_Mapas_Enviar_Atras, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Enviar_Delante, Cmd_Popup_Mapas_Enviar_Delante, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Marco_Abrir, Cmd_Popup_Mapas_Marco_Abrir, kCaminoElemento),
      {Command_Popup_Mapas_Guardar_Como, Cmd_Popup_Mapas_Guardar_Como, kCaminoElemento},
      Comanda_Comun(Command_Popup_Mapas_Recargar, Cmd_Popup_Mapas_Recargar, kCaminoElemento),
      {Command_Mapas_Capas, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Estadisticas_Capa, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Mapas_Goto_Poligono, Cmd_Sin_Accion_Elemento, kCaminoElemento),
      {Command_Mapas_Buscar_Entidad, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Simplificacion_Vectorial, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Simplificar, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Estadisticas_MPVF, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Reservada, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_Teselas_Fichero, Cmd_Mapas_Teselas_Fichero, kCaminoElemento},
      Comanda_Comun(Command_Waypoints_Sort_By, Cmd_Waypoints_Sort_By, kCaminoElemento),
      {Command_Waypoints_Enviar_Pocket, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Waypoints_Set_As_Active, Cmd_Waypoints_Set_As_Active, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Waypoint, Cmd_Popup_Vistas_Ver_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_Eliminar, Cmd_Popup_Waypoints_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_Goto, Cmd_Popup_Waypoints_Goto, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_SendGPS, Cmd_Popup_Waypoints_SendGPS, kCaminoElemento),
      {Command_Waypoints_Ver_en_3D, Cmd_Waypoints_Ver_en_3D, kCaminoElemento},
      Comanda_Comun(Command_Popup_Waypoints_Editar_Ruta, Cmd_Popup_Waypoints_Editar_Ruta, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Enviar_Email, Cmd_Popup_Archivo_Enviar_Email, kCaminoElemento),
      Comanda_Comun(Command_Archivo_Finaliza_Edit_Track, Cmd_Archivo_Finaliza_Edit_Track, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Guardar_Como, Cmd_Popup_Archivo_Guardar_Como, kCaminoElemento),
      {Command_Popup_Archivo_Navigate_Url, Cmd_Popup_Archivo_Navigate_Url, kCaminoElemento},
      Comanda_Comun(Command_Archivo_Load, Cmd_Archivo_Load, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Eliminar_Disk, Cmd_Popup_Archivo_Eliminar_Disk, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Renombrar, Cmd_Popup_Archivo_Renombrar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapa3D_Cerrar, Cmd_Popup_Mapa3D_Cerrar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Relieve, Cmd_Popup_Vistas_Ver_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapa3D_Guardar_Como, Cmd_Popup_Mapa3D_Guardar_Como, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Cerrar, Cmd_Popup_Vuelos_Cerrar, kCaminoElemento),
      Comanda_Comun(Command_Vuelos_Finaliza_Edit_Track, Cmd_Vuelos_Finaliza_Edit_Track, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Guardar, Cmd_Popup_Vuelos_Guardar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Guardar_Como, Cmd_Popup_Vuelos_Guardar_Como, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Convert_Ruta, Cmd_Popup_Vuelos_Convert_Ruta, kCaminoElemento),
      {Command_Popup_Vuelos_Muestra_Graficas, Cmd_Popup_Vuelos_Muestra_Graficas, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Enviar_GPS, Cmd_Popup_Vuelos_Enviar_GPS, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Play, Cmd_Popup_Vuelos_Play, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_PlayAqui, Cmd_Popup_Vuelos_PlayAqui, kCaminoElemento),
      {Command_Vuelos_Enviar_Pocket, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Tramos_Propiedades, Cmd_Popup_Tramos_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Vuelos_Graficas_Tramo, Cmd_Vuelos_Graficas_Tramo, kCaminoElemento),
      Comanda_Comun(Command_Popup_Tramos_Eliminar, Cmd_Popup_Tramos_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Enviar_Trailhub_Provider, Cmd_Popup_Vuelos_Enviar_Trailhub_Provider,
                    kCaminoElemento),
      {Command_Vuelos_Muestra_Lista_Puntos, Cmd_Vuelos_Muestra_Lista_Puntos, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este, Cmd_Popup_Vuelos_Cerrar_Todos_Excepto_Este,
                    kCaminoElemento),
      Comanda_Comun(Command_Popup_Tramos_Guardar, Cmd_Popup_Tramos_Guardar, kCaminoElemento),
      {Command_Vuelos_Unir_Tramos, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Ruta, Cmd_Popup_Vistas_Ver_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Rutas_CloseFile, Cmd_Rutas_CloseFile, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Activar, Cmd_Popup_Rutas_Activar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Invertir, Cmd_Popup_Rutas_Invertir, kCaminoElemento),
      Comanda_Comun(Command_Pupup_Rutas_EnviarGPS, Cmd_Pupup_Rutas_EnviarGPS, kCaminoElemento),
      {Command_Rutas_Enviar_Pocket, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Rutas_SaveFile, Cmd_Rutas_SaveFile, kCaminoElemento),
      Comanda_Comun(Command_Rutas_Copia_Ruta_a_Tracks, Cmd_Rutas_Copia_Ruta_a_Tracks, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Guardar_Como, Cmd_Popup_Rutas_Guardar_Como, kCaminoElemento),
      {Command_Rutas_Muestra_Lista_Puntos, Cmd_Vuelos_Muestra_Lista_Puntos, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_Libro_Vuelos, Cmd_Popup_Vistas_Ver_Propiedades,
                    kCaminoElemento),
      {Command_EditPol_Popup_Vectoriza, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_EditPol_Popup_Reduccion_Puntos, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_EditPol_Popup_Edit_Restrictions, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Edit_Copy, Cmd_Edit_Copy, kCaminoElemento},
      {Command_Edit_Cut, Cmd_Edit_Cut, kCaminoElemento},
      {Command_Edit_Paste, Cmd_Edit_Paste, kCaminoElemento},
      {Command_Edit_Elimina_Objeto, Cmd_Edit_Elimina_Objeto, kCaminoElemento},
      Comanda_Comun(Command_Contenedor_Ejecuta, Cmd_Contenedor_Ejecuta, kCaminoElemento),
      Comanda_Comun(Command_Contenedor_Eliminar, Cmd_Contenedor_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Calcular_Altura_Suelo, Cmd_Popup_Archivo_Calcular_Altura_Suelo,
                    kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin, Cmd_Popup_Vuelos_Eliminar_Parados_Inicio_Fin,
                    kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Reducir_Puntos, Cmd_Popup_Vuelos_Reducir_Puntos, kCaminoElemento),
      Comanda_Comun(Command_Popup_vuelos_Eliminar_Aberrantes, Cmd_Popup_vuelos_Eliminar_Aberrantes, kCaminoElemento),
      {Command_Vuelos_Reservada_B, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Invertir, Cmd_Popup_Vuelos_Invertir, kCaminoElemento),
      {Command_Vuelos_Reservada_C, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Archivo_Subir, Cmd_Popup_Archivo_Subir, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Bajar, Cmd_Popup_Archivo_Bajar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_CloseFile, Cmd_Rutas_CloseFile, kCaminoElemento),
      {Command_Popup_Archivo_Refrescar_Dispositivos, Cmd_Popup_Archivo_Refrescar_Dispositivos, kCaminoElemento},
      Comanda_Comun(Command_Popup_Archivo_FileExplorer, Cmd_Popup_Archivo_FileExplorer, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Eliminar, Cmd_Popup_Archivo_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Vaciar, Cmd_Popup_Archivo_Vaciar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Modifica_Visible, Cmd_Popup_Archivo_Modifica_Visible, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Calcular_Altura_Suelo, Cmd_Popup_Archivo_Calcular_Altura_Suelo,
                    kCaminoElemento),
      {Command_Options_EditXML, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
  };
  return Tabla_Comandas(filas, "Elemento");
}

// Rows that open nothing in the viewer: the menu's structure, the commands the main window and
// its panels carry themselves, and work not built.
TTablaComandas Comandas_Sin_Efecto() {
  // A null handler says that the number is known and has no work in the viewer. To give such a
  // command work, move its row to the table of its area; adding a second row there and leaving
  // this one would list the number twice.
  static const TRegistroComanda filas[] = {
      {Command_Separador, nullptr},
      {Command_Cabeza_Menu, nullptr},
      {Command_Cabeza_Teclas, nullptr},
      {Command_Vistas_Combo_Escala, nullptr},
      {Command_Vistas_Barra_Datos, nullptr},
      {Command_Vistas_Ver_Arbol_Datos, nullptr},
      {Command_Vistas_Pantalla_Completa_Pocket, nullptr},
      {Command_Vistas_Campos_Hints_Mapa, nullptr},
      {Command_Vistas_Pantalla_Completa, nullptr},
      {Command_Vistas_Libro_Vuelos, nullptr},
      {Command_Vistas_Abrir_Segunda_Vista, nullptr},
      {Command_Vistas_Bloquear_Pantalla, nullptr},
      {Command_Vistas_Retroiluminacion, nullptr},
      {Command_Vistas_Volumen, nullptr},
      {Command_Vistas_Debug_Routing, nullptr},
      {Command_Vistas_Brujula, nullptr},
      {Command_Vistas_Refresh_Brightness, nullptr},
      {Command_Vistas_Set_Battery_Pack, nullptr},
      {Command_Vistas_Set_Backlight_Timeout, nullptr},
      {Command_Vistas_Subir_Brillo, nullptr},
      {Command_Vistas_Bajar_Brillo, nullptr},
      {Command_Vistas_Mapa, nullptr},
      {Command_Vistas_Colores_Tracks, nullptr},
      {Command_Vistas_Grosores_Tracks, nullptr},
      {Command_Vistas_Pan_Acceleration, nullptr},
      {Command_Vistas_Brillo_Pantalla, nullptr},
      {Command_Vistas_Rotar_Pantalla, nullptr},
      {Command_Vistas_Goto_Home, nullptr},
      {Command_Vistas_Lista_Moviles, nullptr},
      {Command_Vistas_Screen_Brightness, nullptr},
      {Command_Vistas_WhereIAm, nullptr},
      {Command_Vistas_Zoom_POIByName, nullptr},
      {Command_Vistas_Disposicion_Pantalla, nullptr},
      {Command_Vistas_Panorama_Out, nullptr},
      {Command_Vistas_Buscar, nullptr},
      {Command_Vistas_Pagina, nullptr},
      {Command_Vistas_ChangeUIScale, nullptr},
      {Command_Vistas_Caja_Busqueda, nullptr},
      {Command_Vistas_Teclado, nullptr},
      {Command_Vistas_Reloj, nullptr},
      {Command_MovingMap_Cambiar_Mapa, nullptr},
      {Command_MovingMap_Cambiar_Mapa_GPS, nullptr},
      {Command_MovingMap_Ver_Datos_Navegacion, nullptr},
      {Command_MovingMap_Navegacion, nullptr},
      {Command_MovingMap_Grabacion_Track, nullptr},
      {Command_MovingMap_Reset_Temporizadores, nullptr},
      {Command_MovingMap_Reset_Todo, nullptr},
      {Command_MovingMap_Cargar_BaseDatos_Tracks, nullptr},
      {Command_MovingMap_Grabar_Sonidos, nullptr},
      {Command_MovingMap_Seguimiento_Vivo, nullptr},
      {Command_MovingMap_Activar_Sistema_Alarmas, nullptr},
      {Command_MovingMap_Enviar_Posicion, nullptr},
      {Command_MovingMap_Ver_Dia_Anterior, nullptr},
      {Command_MovingMap_Ver_Dia_Siguiente, nullptr},
      {Command_MovingMap_Flota, nullptr},
      {Command_MovingMap_Servidor_Seguimiento, nullptr},
      {Command_MovingMap_Estadisticas, nullptr},
      {Command_MovingMap_Resumen_Dia, nullptr},
      {Command_MovingMap_Lista_Moviles, nullptr},
      {Command_MovingMap_Desvio, nullptr},
      {Command_MovingMap_Debug_Ruta, nullptr},
      {Command_MovingMap_Desvio_Ruta, nullptr},
      {Command_MovingMap_Popup_Reset_Alarma, nullptr},
      {Command_Mapas_Abrir_Este_Mapa, nullptr},
      {Command_Mapas_Ver_Nombres_Mapas, nullptr},
      {Command_Mapas_Ver_Marcos_Mapas, nullptr},
      {Command_Mapas_Convertir_a_Teselas, nullptr},
      {Command_Mapas_Catalogo, nullptr},
      {Command_Mapas_Refrescar_Catalogo, nullptr},
      {Command_Mapas_Online, nullptr},
      {Command_Mapas_Usar_Waypoint, nullptr},
      {Command_Mapas_Show_All_Maps, nullptr},
      {Command_Mapas_Show_All_Maps_B, nullptr},
      {Command_Mapas_Show_All_Maps_C, nullptr},
      {Command_Mapas_Ver_POIs, nullptr},
      {Command_Mapas_Cache_Teselas, nullptr},
      {Command_Mapas_Set_Home, nullptr},
      {Command_Mapas_Menu_Capas, nullptr},
      {Command_Waypoints_Nuevo_Fichero, nullptr},
      {Command_Waypoints_Mostrar, nullptr},
      {Command_Waypoints_Ocultar, nullptr},
      {Command_Waypoints_Anyadir_a_Ruta, nullptr},
      {Command_Archivo_Close, nullptr},
      {Command_Archivo_Salir_y_Apagar, nullptr},
      {Command_Archivo_Guardar_Tracks, nullptr},
      {Command_Archivo_RecentFiles, nullptr},
      {Command_Archivo_Exportar, nullptr},
      {Command_Archivo_Subir, nullptr},
      {Command_Archivo_Web_Plugins, nullptr},
      {Command_Archivo_Test1, nullptr},
      {Command_Archivo_Pegar_Portapapeles, nullptr},
      {Command_Archivo_Webs_Recientes, nullptr},
      {Command_Archivo_Start_Server, nullptr},
      {Command_Archivo_Test2, nullptr},
      {Command_Archivo_Test3, nullptr},
      {Command_Archivo_Ajustes, nullptr},
      {Command_Archivo_Opciones_Pocket, nullptr},
      {Command_Archivo_Ext2, nullptr},
      {Command_Archivo_Minimizar, nullptr},
      {Command_Archivo_Test4, nullptr},
      {Command_Archivo_RecentFiles_Tracks, nullptr},
      {Command_Archivo_RecentFiles_Maps, nullptr},
      {Command_Archivo_RecentFiles_Wpts, nullptr},
      {Command_Archivo_RecentFiles_Rtes, nullptr},
      {Command_Archivo_RecentFiles_Dems, nullptr},
      {Command_Archivo_Modo_Fix, nullptr},
      {Command_Mapa3D_Prioridad, nullptr},
      {Command_Mapa3D_Baterias_Bajas, nullptr},
      {Command_Mapa3D_Desenchufar_Cargador, nullptr},
      {Command_Mapa3D_Salir, nullptr},
      {Command_Archivo_Verificar_Mass_Storage, nullptr},
      {Command_Archivo_Reboot, nullptr},
      {Command_Mapa3D_Tarjeta_Almacenamiento_Aire, nullptr},
      {Command_Mapa3D_Tarjeta_Almacenamiento_Tierra, nullptr},
      {Command_Mapa3D_Almacenamiento_Dispositivo, nullptr},
      {Command_Vuelos_Tracks_Recientes, nullptr},
      {Command_Vuelos_Vuelos_Recientes, nullptr},
      {Command_Vuelos_SetLegMode, nullptr},
      {Command_Vuelos_Enviar_a_PC, nullptr},
      {Command_Vuelos_Renombrar, nullptr},
      {Command_Vuelos_Exportar, nullptr},
      {Command_Vuelos_Centrar_Track, nullptr},
      {Command_Vuelos_Estadisticas, nullptr},
      {Command_Vuelos_Enviar_Trailhub_Privado, nullptr},
      {Command_Vuelos_Graficas_Subtrack, nullptr},
      {Command_Vuelos_Reservada_A, nullptr},
      {Command_Vuelos_Estadisticas_Tramo, nullptr},
      {Command_Rutas_Edicion_Ruta, nullptr},
      {Command_Rutas_Simular_Conduccion, nullptr},
      {Command_Rutas_Insertar_WPT_Aqui, nullptr},
      {Command_Rutas_Calcular_Ruta_Carretera, nullptr},
      {Command_Rutas_Alternativas, nullptr},
      {Command_Rutas_Tracks_Cerca_Ruta, nullptr},
      {Command_Rutas_Estadisticas, nullptr},
      {Command_Rutas_Proyectar_Nuevo_WPT, nullptr},
      {Command_Comm_Enviar_Pocket, nullptr},
      {Command_Comm_Panel_Control, nullptr},
      {Command_LibroVuelo_Imprimir, nullptr},
      {Command_LibroVuelo_Ver_Libro, nullptr},
      {Command_LibroVuelo_Copia_Seguridad, nullptr},
      {Command_Vistas3D_Zoom_Acercar, nullptr},
      {Command_Vistas3D_Zoom_Alejar, nullptr},
      {Command_Vistas3D_Mirar_Arriba, nullptr},
      {Command_Vistas3D_Mirar_Abajo, nullptr},
      {Command_Vistas3D_Avanzar, nullptr},
      {Command_Vistas3D_Retroceder, nullptr},
      {Command_Vistas3D_Texturas, nullptr},
      {Command_Vistas3D_Stop, nullptr},
      {Command_Vistas3D_Play, nullptr},
      {Command_Vistas3D_Pause, nullptr},
      {Command_Vistas3D_Play_Atras, nullptr},
      {Command_Vistas3D_Barra_Orientacion, nullptr},
      {Command_Vistas3D_Barra_Inclinacion, nullptr},
      {Command_Vistas3D_Barra_Altitud, nullptr},
      {Command_Vistas3D_Exportar_Imagen, nullptr},
      {Command_Vistas3D_Exageracion_Vertical, nullptr},
      {Command_Vistas3D_Ver_Rectangulos_Texturas, nullptr},
      {Command_Vistas3D_Efectuar_Cortes, nullptr},
      {Command_Vistas3D_Recentra_CentroGiro, nullptr},
      {Command_Vistas3D_Velocidad_Animacion, nullptr},
      {Command_Vistas3D_Cielo, nullptr},
      {Command_Vistas3D_Niebla, nullptr},
      {Command_Vistas3D_Nivel_Agua, nullptr},
      {Command_Vistas3D_Posicion_Sol, nullptr},
      {Command_Vistas3D_Perfil, nullptr},
      {Command_Vistas3D_Acelera, nullptr},
      {Command_Vistas3D_Frena, nullptr},
      {Command_Vistas3D_Camara_Exclava_Relativa, nullptr},
      {Command_Vistas3D_Volante_Mouse, nullptr},
      {Command_Vistas3D_Track_Volando, nullptr},
      {Command_Vistas3D_Track_y_Sobra, nullptr},
      {Command_Vistas3D_Track_Proyectado, nullptr},
      {Command_Vistas3D_Modo_Enviar_Vistas, nullptr},
      {Command_Vistas3D_Modo_Recibir_Vistas, nullptr},
      {Command_Vistas3D_Rew, nullptr},
      {Command_Vistas3D_FF, nullptr},
      {Command_Ayuda_Pagina_Web, nullptr},
      {Command_Ayuda_Registrar_Pocket, nullptr},
      {Command_Ayuda_Buscar_Actualizaciones, nullptr},
      {Command_EditPol_Edit_Altimetria_Linea, nullptr},
      {Command_EditPol_Goto_Place_Red_Vectorial, nullptr},
      {Command_EditPol_Buscar_DBF, nullptr},
      {Command_Varios_Desarrollo_A, nullptr},
      {Command_Varios_Desarrollo_B, nullptr},
      {Command_Varios_Desarrollo_C, nullptr},
      {Command_Edit_Set_Normal, nullptr},
      {Command_Edit_Arrastrar_Objetos, nullptr},
      {Command_Contenedor_Agregar, nullptr},
      {Command_Graficas_EjeX_Tiempo, nullptr},
      {Command_Graficas_EjeX_Distancia, nullptr},
      {Command_Fotos_Anterior, nullptr},
      {Command_Fotos_Siguiente, nullptr},
      {Command_Fotos_Pase_Diapositivas, nullptr},
      {Command_Fotos_Opciones, nullptr},
      {Command_Fotos_Video, nullptr},
      {Command_Audio_Reservada, nullptr},
      {Command_Audio_Volumen, nullptr},
      {Command_Audio_Sonido_Velocidad, nullptr},
      {Command_Audio_Variometro, nullptr},
      {Command_Audio_Sonido_Vario, nullptr},
      {Command_Audio_Interseccion, nullptr},
      {Command_Audio_Recarga_Celdas, nullptr},
      {Command_Audio_SelectPoiByCategory, nullptr},
      {Command_Audio_POIs_Cercanos, nullptr},
      {Command_Audio_Itinerary, nullptr},
      {Command_Audio_Buscar_Direccion, nullptr},
      {Command_Audio_Routing, nullptr},
      {Command_Audio_Menu_Itinerario, nullptr},
      {Command_Audio_Descripcion_Ruta, nullptr},
      {Command_Audio_Puntos_Ruta, nullptr},
      {Command_Audio_Sonidos_Alarma, nullptr},
      {Command_Audio_Voz_Navegacion, nullptr},
      {Command_Audio_Prueba_Sonido, nullptr},
      {Command_Audio_Virtual_Partner, nullptr},
      {Command_MovingMap_Brujula, nullptr},
      {Command_MovingMap_Ver_Datos_Navegacion_B, nullptr},
      {Command_MovingMap_Instrucciones_Giro, nullptr},
      {Command_MovingMap_Panel_Odometro_Parcial, nullptr},
      {Command_MovingMap_Panel_Odometro_Total, nullptr},
      {Command_MovingMap_Panel_Odometro_Total_B, nullptr},
      {Command_MovingMap_Ventana_Moviles, nullptr},
      {Command_MovingMap_Enviar_SMS, nullptr},
      {Command_MovingMap_Coordenadas, nullptr},
      {Command_MovingMap_Eventos_Trafico, nullptr},
      {Command_MovingMap_Reset_T, nullptr},
      {Command_MovingMap_Reset_P, nullptr},
      {Command_MovingMap_GotoPOIsByName, nullptr},
      {Command_MovingMap_AutoSearch_TMC, nullptr},
      {Command_MovingMap_AutoSearch_TMC_Off, nullptr},
      {Command_Popup_Archivo_Send_To_Devices, nullptr},
      {Command_Popup_Archivo_Send_To, nullptr},
      {Command_Archivo_SD_Changed, nullptr},
      {Command_Options_Goto, nullptr},
      {Command_Options_Goto_Home, nullptr},
      {Command_Options_Navegacion, nullptr},
      {Command_Options_Competicion, nullptr},
      {Command_Options_Opciones, nullptr},
      {Command_Options_Opciones_Avanzadas, nullptr},
      {Command_Options_Campos_Datos, nullptr},
      {Command_Options_Alarmas, nullptr},
      {Command_Options_Waypoints, nullptr},
      {Command_Options_Tracks, nullptr},
      {Command_Options_Vehiculo, nullptr},
      {Command_Options_Skin, nullptr},
      {Command_Options_Mezcla_Mapas, nullptr},
      {Command_Options_Idioma, nullptr},
      {Command_Options_Reservada_A, nullptr},
      {Command_Options_Campos_Barra_Estado, nullptr},
      {Command_Options_ANTPlus, nullptr},
      {Command_Frames_Mover_Abajo, nullptr},
      {Command_Frames_Mover_Izquierda, nullptr},
      {Command_Frames_Mover_Derecha, nullptr},
      {Command_Frames_Flotar, nullptr},
      {Command_Frames_Mover_Centro, nullptr},
      {Command_Frames_Cerrar, nullptr},
  };
  return Tabla_Comandas(filas, "Sin_Efecto");
}

// ------------------------------------------------------------------------------ the requests

// The common layer runs the common rows; the desktop viewer the desktop rows as well.
bool TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                               int valor) {
  // The context carries the request to the handler and the answer back, and it lives for one
  // dispatch. The handlers get it by reference, so a respuesta changed there is what this function
  // returns.
  TContextoComanda x;
  x.elemento = e;
  x.param = param;
  x.valor = valor;
  // Forcing and the value travel with the request, but no handler in the tables of this file reads
  // them; they are there for the tables of other areas.
  x.forzar = forzar;
  // Tells the handlers that the request came for an element, even when the element is missing. The
  // ones that serve both kinds of request need it: with a null element alone they could not tell a
  // pop-up menu without a target from a plain command.
  x.de_elemento = true;
  // Despacha_Comanda says whether a handler took the command, and respuesta what the caller gets.
  // Cmd_Edit_Copy takes it and sets false, so false is returned with no second round.
  // Cmd_Popup_Vuelos_Cerrar without an element does not take it, and the request goes on below.
  if (Despacha_Comanda(*this, c, x)) return x.respuesta;
  // Not an element command, or no element to act on: the plain request.
  return Ejecuta_Comanda(c, forzar, param, valor);
}

bool TVisor_Varnoxis_Comun::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  // A fresh context, so nothing is left over from an element round that came before. The element
  // and de_elemento keep their initial values, which is how the handlers serving both kinds
  // recognise a plain request.
  TContextoComanda x;
  x.param = param;
  x.valor = valor;
  x.forzar = forzar;
  // When a handler takes the command, keeping the number is its own affair and is not done here.
  // After Cmd_Edit_Buscar_Waypoint, for example, ultima_comanda still holds an earlier number,
  // while a command that nobody took does store its own.
  if (Despacha_Comanda(*this, c, x)) return x.respuesta;
  // Nobody took it: the number is kept, and the main window gets false.
  ultima_comanda = c;
  return false;
}

// One static set shared by all the viewers. It starts out empty, which is what the import handlers
// test for, so until the functions are filled in the import commands are taken and do nothing.
TEnlacesVisor::TImportacionMapas TEnlacesVisor::importacion_mapas{};

bool TVisor_Varnoxis::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                          int valor) {
  // Commands on the multiple selection act on each of its members.
  if (e && datos && e == &datos->Multiple() && Ejecuta_Comanda_MultpObj(c, forzar, param)) return true;
  // Also reached when the handling of the multiple selection answers false. The selection then
  // goes on as a single element like any other, and the handlers receive it as the element of the
  // request.
  return TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(c, e, forzar, param, valor);
}

// Adds nothing to the common request and returns its answer unchanged. The element request of the
// common layer ends in the same code whichever of the two plain requests it calls.
bool TVisor_Varnoxis::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  return TVisor_Varnoxis_Comun::Ejecuta_Comanda(c, forzar, param, valor);
}
