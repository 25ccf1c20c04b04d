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

void Alterna(TboolConfig& b) { b = !b.Get(); }

bool Cmd_Vistas_107(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.windows.Ver_Hints_Mapa);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_Vistas_117(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.mapa.Pintar_mapas_halftone);
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_119(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(2.0);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_120(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(1.0);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_124(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.75);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_121(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.5);
  return true;
}

bool Cmd_Vistas_SetEscalaPorc_122(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.SetEscalaPorc(0.25);
  return true;
}

bool Cmd_Vistas_Zoom_Previo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vistas_Zoom_Previo();
  return true;
}

bool Cmd_MovingMap_206(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CambioMapa_MovingMap = Config.tiempo_real.CambioMapa_MovingMap.GetValor() == 1 ? 0 : 1;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_231(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CambioMapa_MovingMap = Config.tiempo_real.CambioMapa_MovingMap.GetValor() == 2 ? 0 : 2;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_213(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Mostrar_Vectores_Vel_Accel);
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_220(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.Mostrar_Radio_Giro2 = Config.tiempo_real.Mostrar_Radio_Giro2.GetValor() ? 0 : 1;
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_222(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.Usar_Linea_Proa2 = Config.tiempo_real.Usar_Linea_Proa2.GetValor() ? 0 : 1;
  b.Invalidate(&InvTodo);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_215(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // A waypoint at the last fix belongs to the live fleet; none without one.
  if (b.datos && b.datos->flota.EsActivo()) {
    b.Comanda_Sin_Accion(c, nullptr);
    b.Invalidate(&InvTodo);
  }
  return true;
}

bool Cmd_MovingMap_216(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 3;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_217(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 2;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_218(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 1;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_219(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.CenterMode_MovingMap = 0;
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_226(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Elastic_Line);
  b.Actu_Checks_Global();
  return true;
}

bool Cmd_MovingMap_260(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.gprs.GPRS_Sending_Enabled);
  return true;
}

bool Cmd_MovingMap_270(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.tiempo_real.Autozoom_MovingMap = Config.tiempo_real.Autozoom_MovingMap.GetValor() ? 0 : 1;
  return true;
}

bool Cmd_MovingMap_233(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.LogNMEA = !Config.LogNMEA;
  RegistraComun(Config.LogNMEA ? "Log NMEA on" : "Log NMEA off", true);
  return true;
}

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

bool Cmd_MovingMap_Grabar_Tramo_Extra_265(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Grabar_Tramo_Extra(265);
  return true;
}

bool Cmd_MovingMap_Grabar_Tramo_Extra_267(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Grabar_Tramo_Extra(267);
  return true;
}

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

bool Cmd_MovingMap_Routing_Options_x_2501(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Routing_Options_x(c, x.param);
  return true;
}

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

bool Cmd_Mapas_329(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.mapa.Pintar_RecuadrosMapas);
  b.Datos_Modificados(nullptr);
  b.Invalidate(&InvTodo);
  return true;
}

bool Cmd_Mapa3D_652(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.dem.Pintar_Grid_Todo__DEM);
  b.Invalidate(&InvTodo);
  return true;
}

bool Cmd_MovingMap_2539(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Alterna(Config.tiempo_real.Show_TMC_Events);
  b.Invalidate(&InvTodo);
  return true;
}

bool Cmd_Mapas_397(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Vaciar_disk_cache_Raster();
  return true;
}

bool Cmd_Archivo_GuardarTodo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.GuardarTodo(false);
  return true;
}

bool Cmd_Archivo_Clear_All_b(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Clear_All_b(false);
  b.Actu_Checks_Global();
  return true;
}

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

bool Cmd_MovingMap_StopTrackSaveClose(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_StopTrackSaveClose(true);
  return true;
}

bool Cmd_Vuelos_726(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.play.Modo_Animacion = 0;
  return true;
}

bool Cmd_Vuelos_727(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.play.Modo_Animacion = 2;
  return true;
}

bool Cmd_Vuelos_728(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  Config.play.Modo_Animacion = 3;
  return true;
}

bool Cmd_Comm_Cancela_Movingmap_Comm_1005(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // Live input stops around the transfer; this platform's transfers carry nothing.
  if (b.Cancela_Movingmap_Comm()) b.Reactiva_Movingmap_Comm();
  return true;
}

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

bool Cmd_Comm_Poner_en_Hora(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Poner_en_Hora();
  return true;
}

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

bool Cmd_Audio_2420(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  ThreadPitidos.Set_Mute(!ThreadPitidos.Mute());
  return true;
}

bool Cmd_Audio_Click_2430(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Audio_Click(c);
  return true;
}

bool Cmd_Audio_Click_2434(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  int volumen = Config.vistas.Volumen.Get() + (c == Command_Audio_Click_2434 ? 10 : -10);
  Config.vistas.Volumen = std::max(0, std::min(100, volumen));
  ThreadPitidos.Click(2433);
  b.Datos_Modificados(nullptr);
  return true;
}

bool Cmd_Audio_Reset_Odometro_Parcial(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Todos_Contadores();
  return true;
}

bool Cmd_MovingMap_Incre_Grosor_Tramo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  // The trip counters of the selected mobile, one by one.
  if (b.datos) b.datos->flota.Incre_Grosor_Tramo();
  b.Invalidate(&InvTodo);
  return true;
}

bool Cmd_MovingMap_Incre_Color_Tramo(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Incre_Color_Tramo();
  b.Invalidate(&InvTodo);
  return true;
}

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

bool Cmd_MovingMap_Reset_Velocidad_Maxima(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Velocidad_Maxima();
  return true;
}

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

bool Cmd_MovingMap_Reset_Cronometro(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  if (b.datos) b.datos->flota.Reset_Cronometro();
  return true;
}

bool Cmd_Mapas_Buscar_Mas_Detallado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Buscar_Detallado(3);
  return true;
}

bool Cmd_Mapas_Buscar_Menos_Detallado(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Mapas_Buscar_Detallado(4);
  return true;
}

bool Cmd_Popup_Archivo_2603(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  bool preguntado = false;
  b.Show_Dialog_Input("Debug Command", Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis"), "",
                      preguntado, 0);
  b.estado_dlg = DLG_DEBUG;
  return true;
}

bool Cmd_Popup_Archivo_2614(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.FileOpen(x.param, 61, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 421, "Open"));
  return true;
}

bool Cmd_Popup_Archivo_2615(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.FileOpen(x.param, 60, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 417, "Open"));
  return true;
}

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

bool Cmd_Varios_1101(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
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

bool Cmd_Options_3027(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Start_Web_Navigator(x.param, false, nullptr);
  return true;
}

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

bool Cmd_Waypoints_Archivo_Nuevo_paso2(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Archivo_Nuevo();
  return true;
}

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

bool Cmd_Vuelos_Pause(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  b.ultima_comanda = c;
  b.Click_Command_Vuelos_Pause();
  return true;
}

bool Cmd_Vuelos_ColorVariable_711(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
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

bool Cmd_Vistas_Muestra_Image_Library(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Muestra_Image_Library();
  return true;
}

bool Cmd_MovingMap_Activa_Moving_Map_201(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Activa_Moving_Map(true);
  return true;
}

bool Cmd_MovingMap_Activar_GPS_2(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Activar_GPS_2();
  return true;
}

bool Cmd_MovingMap_Muestra_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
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

bool Cmd_Vuelos_Muestra_Lista_702(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->vuelos, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Rutas_Muestra_Lista_802(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.datos) v.Muestra_Lista(&v.datos->rutas, nullptr, nullptr, 0, -1);
  return true;
}

bool Cmd_Mapas_Anula_ZoomPan(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The view fits the loaded maps (everything shown when no map is loaded).
  v.Anula_ZoomPan();
  if (v.datos && !v.Zoom_To_it(&v.datos->charts, -1, 100, false)) v.VerTodo(true, false);
  return true;
}

bool Cmd_Mapas_Muestra_Frame_Transparencias(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Muestra_Frame_Transparencias();
  return true;
}

bool Cmd_Vuelos_Muestra_Graficas_703(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Muestra_Graficas(v.datos ? v.datos->GetElemSelect() : nullptr);
  return true;
}

bool Cmd_Vuelos_710(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.tracks.Ignore_Error_Points2);
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_712(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Config.play.Enviar_Pos_Animacion = Config.play.Enviar_Pos_Animacion.Get() != 0 ? 0 : 1;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_730(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Config.play.Enviar_Pos_Animacion = Config.play.Enviar_Pos_Animacion.Get() != 0 ? 0 : 2;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Vuelos_731(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Config.play.Enviar_Pos_AnimacionPDA = Config.play.Enviar_Pos_AnimacionPDA.Get() == 0 ? 1 : 0;
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Rutas_807(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.fn_Muestra_Simulador_OnRoad) v.fn_Muestra_Simulador_OnRoad(v.ctx_GUI, nullptr, false);
  return true;
}

bool Cmd_Vistas3D_1334(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.vista3d.See_3d_Thermals);
  v.Invalidate(&InvTodo);
  return true;
}

bool Cmd_Vistas3D_1342(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.vista3d.See_3d_Distances);
  v.Invalidate(&InvTodo);
  return true;
}

bool Cmd_EditPol_1614(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.polilines.Magnet_EditPoliline);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Popup_Mapas_Buscar_Mejor(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Mapas_Buscar_Mejor(v.punto_popup);
  return true;
}

bool Cmd_Mapa3D_Editar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapa3D_Editar();
  return true;
}

bool Cmd_Mapas_Importar_Mapa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.importar_mapa) v.importacion_mapas.importar_mapa(v, x.param);
  return true;
}

bool Cmd_Mapas_Crear_Mapa_Radares(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.crear_mapa_radares) v.importacion_mapas.crear_mapa_radares(v);
  return true;
}

bool Cmd_Mapa3D_Importar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.importar_dem) v.importacion_mapas.importar_dem(v);
  return true;
}

bool Cmd_Mapa3D_3DR_a_DEM(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (v.importacion_mapas.dem_3dr) v.importacion_mapas.dem_3dr(v);
  return true;
}

bool Cmd_Edit_1904(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.estado = v.estado == 19 ? 0 : 19;
  v.SetCursor();
  if (v.vista) v.Repinta_Modo(*v.vista);
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  return true;
}

bool Cmd_Sin_Accion_General(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the general commands, built later: taken, and its number kept.
  b.ultima_comanda = c;
  b.Comanda_Sin_Accion(c, nullptr);
  return true;
}

bool Cmd_Sin_Accion_Escritorio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the desktop, built later: taken without action.
  v.Comanda_Sin_Accion(c, nullptr);
  return true;
}

bool Cmd_EditPol_Aborta(TVisor_Varnoxis& v, TComandasVarnoxis, TContextoComanda&) {
  // The editing ends unsaved (polylines, the route editor, a drawn track), as does a zoom or
  // pan under way.
  if (v.vista && v.vista->modo != 0) v.Anula_ZoomPan();
  v.Aborta2();
  return true;
}

bool Cmd_Popup_Archivo_2608(TVisor_Varnoxis& v, TComandasVarnoxis, TContextoComanda&) {
  // "Send to" > Refresh: the devices it offers, looked for again.
  v.Click_Command_Comm_Actualizar_Lista_GPS();
  return true;
}

bool Cmd_Archivo_RecentFiles_n(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The recent-file entries open through the file road.
  v.Click_Command_Archivo_RecentFiles_n((int)c - 509, x.param);
  return true;
}

bool Cmd_Vistas_Vision_Nocturna(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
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
  v.Click_Command_Vistas3D_Luces();
  return true;
}

bool Cmd_MovingMap_CenterGPS_Recenter(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A display switch of the moving map (visor_movingmap.cpp): its number is kept.
  v.ultima_comanda = c;
  v.Click_Command_MovingMap_CenterGPS_Recenter();
  return true;
}

bool Cmd_Waypoints_Cerrar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // On an element, that element; otherwise the general command, which keeps its number.
  if (x.elemento) {
    b.Click_Command_Waypoints_Cerrar(x.elemento);
    return true;
  }
  if (x.de_elemento) return false;
  b.ultima_comanda = c;
  b.Click_Command_Waypoints_Cerrar(nullptr);
  return true;
}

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

bool Cmd_Popup_Mapas_Cerrar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // An element request without element goes on to the plain request, which closes the selected map.
  if (x.de_elemento && !x.elemento) return false;
  v.Click_Command_Popup_Mapas_Cerrar(x.elemento);
  return true;
}

bool Cmd_Popup_Vistas_Ver_Propiedades_151(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vistas_Ver_Propiedades(e);
  return true;
}

bool Cmd_Popup_Vistas_Ver_Propiedades_354(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  TElementoGPS* mapa = b.datos ? (TElementoGPS*)b.datos->Busca_Mapa(e) : nullptr;
  b.Click_Command_Popup_Vistas_Ver_Propiedades(mapa ? mapa : e);
  return true;
}

bool Cmd_Vuelos_Finaliza_Edit_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Finaliza_Edit_Track();
  b.Click_Command_Popup_Vistas_Ver_Propiedades(e);
  return true;
}

bool Cmd_Archivo_Load(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  e->Load();
  b.Modificado_Objetos(false, e);
  return true;
}

bool Cmd_Popup_Archivo_Modifica_Visible(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  e->Modifica_Visible(!e->IsVisible());
  b.Modificado_Objetos(false, e);
  return true;
}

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

bool Cmd_Popup_Mapas_Recargar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Mapas_Recargar(e);
  return true;
}

bool Cmd_Archivo_Finaliza_Edit_Track(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Finaliza_Edit_Track();
  b.SaveFile(e, false);
  return true;
}

bool Cmd_Rutas_SaveFile(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.SaveFile(e, false);
  return true;
}

bool Cmd_Popup_Waypoints_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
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

bool Cmd_Popup_Archivo_Eliminar_Disk(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Eliminar_Disk(e, x.param);
  return true;
}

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

bool Cmd_Popup_Vuelos_Reducir_Puntos(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Reducir_Puntos(e);
  return true;
}

bool Cmd_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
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
  if (b.Verifica_Objeto(e) && e != &b) b.CloseFile(*e);
  return true;
}

bool Cmd_Popup_Rutas_Guardar_Como(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Guardar_Como(e);
  return true;
}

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
  b.Click_Command_Pupup_Vistas_EjecutaAsociado(e, x.param);
  return true;
}

bool Cmd_Popup_Archivo_Eliminar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Archivo_Eliminar(e, x.param);
  return true;
}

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
  b.Click_Command_Waypoints_Set_As_Active(e);
  return true;
}

bool Cmd_Popup_Rutas_Editar_461(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Editar(e);
  return true;
}

bool Cmd_Popup_Vuelos_Convert_Ruta(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Vuelos_Convert_Ruta(e);
  return true;
}

bool Cmd_Vuelos_768(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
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

bool Cmd_Rutas_Copia_Ruta_a_Tracks(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Convert_a_Track(e);
  return true;
}

bool Cmd_Popup_Archivo_Calcular_Altura_Suelo_2202(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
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
  b.Click_Command_Popup_Vuelos_PlayAqui();
  return true;
}

bool Cmd_Popup_vuelos_Eliminar_Aberrantes(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_vuelos_Eliminar_Aberrantes(e);
  return true;
}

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
  b.Click_Command_Popup_MovingMap_Goto_Mapa_Aqui();
  return true;
}

bool Cmd_Popup_Waypoints_Goto(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Waypoints_Goto(e);
  return true;
}

bool Cmd_Popup_Rutas_Activar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (!e) return false;
  b.Click_Command_Popup_Rutas_Activar(e);
  return true;
}

bool Cmd_Vistas_113(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TboolConfig& rejilla = c == Command_Vistas_113 ? Config.mapa.Pinta_Rejilla_UTM : Config.mapa.Pinta_Rejilla_Grados;
  rejilla = !rejilla.Get();
  if (rejilla.Get()) {
    if (c == Command_Vistas_113 && Config.mapa.Escala_Rejilla_UTM.Get() < 0.0001f) Config.mapa.Escala_Rejilla_UTM = 25.0f;
    if (c == Command_Vistas_114 && Config.mapa.Escala_Rejilla_Grados.Get() < 0.00001f) Config.mapa.Escala_Rejilla_Grados = 1.0f;
  }
  v.Invalidate(&InvTodo);
  v.Actu_Checks_Global();
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Mapas_396(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  Alterna(Config.mapa.Draw_Map_File_Tiles);
  v.Invalidate(&InvTodo);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Waypoints_455(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (e) v.Set_Elemento_Camara_Exclava(e, true, -1);
  v.Invalidate(&InvTodo);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Vuelos_Muestra_Graficas_755(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (e) v.Muestra_Graficas(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Vuelos_Muestra_Lista_784(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (e) v.Muestra_Lista(e, nullptr, nullptr, 0, -1);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Elimina_Objeto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  if (e && v.Verifica_Objeto(e) && e != &v) v.Elimina_Objeto(*e, true);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Popup_Mapas_Guardar_Como(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Guardar_Como(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Edit_Copy(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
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
  v.Click_Command_Edit_Paste(e);
  // The main window gets false: it refreshes nothing.
  x.respuesta = false;
  return true;
}

bool Cmd_Sin_Accion_Elemento(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the element commands, built later: taken without action when there is an element.
  if (!x.elemento) return false;
  b.Comanda_Sin_Accion(c, x.elemento);
  return true;
}

bool Cmd_Sin_Accion_Elemento_Escritorio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Known to the desktop's element commands, built later; the main window gets false.
  if (x.elemento) v.Comanda_Sin_Accion(c, x.elemento);
  x.respuesta = false;
  return true;
}

bool Cmd_Popup_Archivo_Navigate_Url(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A waypoint's link opens through the file road, as a remote source.
  if (!x.elemento) return false;
  v.Click_Command_Popup_Archivo_Navigate_Url(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_SelectMobile(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  v.Click_Command_Popup_MovingMap_SelectMobile(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_DeleteMobile(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  v.Click_Command_Popup_MovingMap_DeleteMobile(x.elemento);
  return true;
}

bool Cmd_Popup_MovingMap_Goto_a_El(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A mobile of the fleet (visor_movingmap.cpp).
  if (!x.elemento) return false;
  v.Click_Command_Popup_MovingMap_Goto_a_El(x.elemento);
  return true;
}

}  // namespace

// The general commands (menus, keys, tool bars); those of the common layer keep their number in
// ultima_comanda.
TTablaComandas Comandas_Generales() {
  static const TRegistroComanda filas[] = {
      Comanda_Comun(Command_Vistas_Centrar, Cmd_Vistas_Centrar, kCaminoPlano),
      Comanda_Comun(Command_Vistas_107, Cmd_Vistas_107, kCaminoPlano),
      {Command_Vistas_Ver_Lupa, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Vistas_117, Cmd_Vistas_117, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_119, Cmd_Vistas_SetEscalaPorc_119, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_120, Cmd_Vistas_SetEscalaPorc_120, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_121, Cmd_Vistas_SetEscalaPorc_121, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_122, Cmd_Vistas_SetEscalaPorc_122, kCaminoPlano),
      Comanda_Comun(Command_Vistas_SetEscalaPorc_124, Cmd_Vistas_SetEscalaPorc_124, kCaminoPlano),
      Comanda_Comun(Command_Vistas_Zoom_Previo, Cmd_Vistas_Zoom_Previo, kCaminoPlano),
      {Command_Vistas_Vision_Nocturna, Cmd_Vistas_Vision_Nocturna, kCaminoPlano},
      {Command_Vistas_138, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Vistas_Muestra_Image_Library, Cmd_Vistas_Muestra_Image_Library, kCaminoPlano},
      {Command_Vistas_Refresh_Vision_Nocturna, Cmd_Vistas_Refresh_Vision_Nocturna, kCaminoPlano},
      Comanda_Comun(Command_Vistas_176, Cmd_Sin_Accion_General, kCaminoPlano),
      {Command_MovingMap_Activa_Moving_Map_201, Cmd_MovingMap_Activa_Moving_Map_201, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Activar_Ploteo, Cmd_MovingMap_Activar_Ploteo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Cambia_Ploteo, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Elimina_Ultimo_Tramo, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Crear_Wpt_Pos_GPS, Cmd_MovingMap_Crear_Wpt_Pos_GPS, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_206, Cmd_MovingMap_206, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Incre_Color_Tramo, Cmd_MovingMap_Incre_Color_Tramo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Incre_Grosor_Tramo, Cmd_MovingMap_Incre_Grosor_Tramo, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_213, Cmd_MovingMap_213, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_215, Cmd_MovingMap_215, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_216, Cmd_MovingMap_216, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_217, Cmd_MovingMap_217, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_218, Cmd_MovingMap_218, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_219, Cmd_MovingMap_219, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_220, Cmd_MovingMap_220, kCaminoPlano),
      {Command_MovingMap_GirarMapa, Cmd_MovingMap_GirarMapa, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_222, Cmd_MovingMap_222, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Navegacion_Previa, Cmd_MovingMap_Navegacion_Previa, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Navegacion_Siguiente, Cmd_MovingMap_Navegacion_Siguiente, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_226, Cmd_MovingMap_226, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_231, Cmd_MovingMap_231, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_233, Cmd_MovingMap_233, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_LogFunctionOnOff, Cmd_MovingMap_LogFunctionOnOff, kCaminoPlano),
      {Command_MovingMap_Activa_Moving_Map_237, Cmd_MovingMap_Activa_Moving_Map_201, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Parcial, Cmd_MovingMap_Reset_Odometro_Parcial, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Total, Cmd_MovingMap_Reset_Odometro_Total, kCaminoPlano),
      {Command_MovingMap_Activar_GPS_2, Cmd_MovingMap_Activar_GPS_2, kCaminoPlano},
      {Command_MovingMap_243, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Reset_Altura_Maxima, Cmd_MovingMap_Reset_Altura_Maxima, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Velocidad_Maxima, Cmd_MovingMap_Reset_Velocidad_Maxima, kCaminoPlano),
      {Command_MovingMap_Muestra_Lista, Cmd_MovingMap_Muestra_Lista, kCaminoPlano},
      {Command_MovingMap_248, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_254, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_Reset_Todas_Alarmas, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_260, Cmd_MovingMap_260, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Create_Wpt_Home, Cmd_MovingMap_Create_Wpt_Home, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Tramo_Extra_265, Cmd_MovingMap_Grabar_Tramo_Extra_265, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Puntual, Cmd_MovingMap_Grabar_Puntual, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Grabar_Tramo_Extra_267, Cmd_MovingMap_Grabar_Tramo_Extra_267, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_270, Cmd_MovingMap_270, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Goto_Home, Cmd_MovingMap_Goto_Home, kCaminoPlano),
      {Command_MovingMap_272, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_MovingMap_273, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Set_Home_at_Destination, Cmd_MovingMap_Set_Home_at_Destination, kCaminoPlano),
      {Command_MovingMap_283, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Goto_Current, Cmd_MovingMap_Goto_Current, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Abrir, Cmd_Mapas_Abrir, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Cerrar_Todos_Mapas, Cmd_Mapas_Cerrar_Todos_Mapas, kCaminoPlano),
      {Command_Mapas_Muestra_Lista, Cmd_Mapas_Muestra_Lista, kCaminoPlano},
      Comanda_Comun(Command_Mapas_Propiedades, Cmd_Mapas_Propiedades, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Ver_Sobreados_Dem, Cmd_Mapas_Ver_Sobreados_Dem, kCaminoPlano),
      {Command_Mapas_Importar_Mapa, Cmd_Mapas_Importar_Mapa, kCaminoPlano},
      {Command_Mapas_Anula_ZoomPan, Cmd_Mapas_Anula_ZoomPan, kCaminoPlano},
      Comanda_Comun(Command_Mapas_AbrirMejorPant, Cmd_Mapas_AbrirMejorPant, kCaminoPlano),
      Comanda_Comun(Command_Mapas_329, Cmd_Mapas_329, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Buscar_Mas_Detallado, Cmd_Mapas_Buscar_Mas_Detallado, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Buscar_Menos_Detallado, Cmd_Mapas_Buscar_Menos_Detallado, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Alternar_Mapas, Cmd_Mapas_Alternar_Mapas, kCaminoPlano),
      Comanda_Comun(Command_Mapas_Transparencia_50, Cmd_Mapas_Transparencia_50, kCaminoPlano),
      {Command_Mapas_339, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapas_Crear_Mapa_Radares, Cmd_Mapas_Crear_Mapa_Radares, kCaminoPlano},
      {Command_Popup_Mapas_Buscar_Mejor, Cmd_Popup_Mapas_Buscar_Mejor, kCaminoPlano},
      {Command_Popup_Mapas_Cerrar, Cmd_Popup_Mapas_Cerrar},
      {Command_Mapas_Muestra_Frame_Transparencias, Cmd_Mapas_Muestra_Frame_Transparencias, kCaminoPlano},
      Comanda_Comun(Command_Mapas_397, Cmd_Mapas_397, kCaminoPlano),
      {Command_Popup_Mapas_Activate, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Waypoints_Cerrar, Cmd_Waypoints_Cerrar, kCaminoAmbos),
      Comanda_Comun(Command_Waypoints_Save, Cmd_Waypoints_Save, kCaminoAmbos),
      Comanda_Comun(Command_Waypoints_Save_As, Cmd_Waypoints_Save_As, kCaminoAmbos),
      {Command_Waypoints_411, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Waypoints_Calcular_Alt_Todos, Cmd_Waypoints_Calcular_Alt_Todos, kCaminoPlano),
      Comanda_Comun(Command_Waypoints_Archivo_Nuevo_paso2, Cmd_Waypoints_Archivo_Nuevo_paso2, kCaminoPlano),
      Comanda_Comun(Command_Waypoints_Cerrar_Todos, Cmd_Waypoints_Cerrar_Todos, kCaminoPlano),
      Comanda_Comun(Command_Archivo_GuardarTodo, Cmd_Archivo_GuardarTodo, kCaminoPlano),
      Comanda_Comun(Command_Archivo_Clear_All_b, Cmd_Archivo_Clear_All_b, kCaminoPlano),
      {Command_Archivo_505, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_510, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_511, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_512, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_513, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_514, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_515, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_516, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_517, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_518, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      {Command_Archivo_RecentFiles_n_519, Cmd_Archivo_RecentFiles_n, kCaminoPlano},
      Comanda_Comun(Command_Archivo_ModifConfig, Cmd_Archivo_ModifConfig, kCaminoPlano),
      {Command_Archivo_576, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Ejec_Command_Web_Plugins_590, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Ejec_Command_Web_Plugins_591, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Ejec_Command_Web_Plugins_592, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Archivo_Ejec_Command_Web_Plugins_593, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_Abrir, Cmd_Mapa3D_Abrir, kCaminoPlano),
      {Command_Mapa3D_Muestra_Lista, Cmd_Mapa3D_Muestra_Lista, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_Cerrar_Relieves, Cmd_Mapa3D_Cerrar_Relieves, kCaminoPlano),
      {Command_Mapa3D_Editar, Cmd_Mapa3D_Editar, kCaminoPlano},
      {Command_Mapa3D_607, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapa3D_Importar, Cmd_Mapa3D_Importar, kCaminoPlano},
      {Command_Mapa3D_609, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Mapa3D_3DR_a_DEM, Cmd_Mapa3D_3DR_a_DEM, kCaminoPlano},
      Comanda_Comun(Command_Mapa3D_652, Cmd_Mapa3D_652, kCaminoPlano),
      Comanda_Comun(Command_Mapa3D_681, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Abrir, Cmd_Vuelos_Abrir, kCaminoPlano),
      {Command_Vuelos_Muestra_Lista_702, Cmd_Vuelos_Muestra_Lista_702, kCaminoPlano},
      {Command_Vuelos_Muestra_Graficas_703, Cmd_Vuelos_Muestra_Graficas_703, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_Play, Cmd_Vuelos_Play, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Pause, Cmd_Vuelos_Pause, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Stop, Cmd_Vuelos_Stop, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_CerrarTodos, Cmd_Vuelos_CerrarTodos, kCaminoPlano),
      {Command_Vuelos_710, Cmd_Vuelos_710, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_ColorVariable_711, Cmd_Vuelos_ColorVariable_711, kCaminoPlano),
      {Command_Vuelos_712, Cmd_Vuelos_712, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_Rew, Cmd_Vuelos_Rew, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_FF, Cmd_Vuelos_FF, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_Rew_Previous, Cmd_Vuelos_Rew_Previous, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_FF_Next, Cmd_Vuelos_FF_Next, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_726, Cmd_Vuelos_726, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_727, Cmd_Vuelos_727, kCaminoPlano),
      Comanda_Comun(Command_Vuelos_728, Cmd_Vuelos_728, kCaminoPlano),
      {Command_Vuelos_730, Cmd_Vuelos_730, kCaminoPlano},
      {Command_Vuelos_731, Cmd_Vuelos_731, kCaminoPlano},
      Comanda_Comun(Command_Vuelos_ColorVariable_772, Cmd_Vuelos_ColorVariable_711, kCaminoPlano),
      Comanda_Comun(Command_Rutas_Abrir, Cmd_Rutas_Abrir, kCaminoPlano),
      {Command_Rutas_Muestra_Lista_802, Cmd_Rutas_Muestra_Lista_802, kCaminoPlano},
      Comanda_Comun(Command_Rutas_CerrarTodas, Cmd_Rutas_CerrarTodas, kCaminoPlano),
      {Command_Rutas_807, Cmd_Rutas_807, kCaminoPlano},
      Comanda_Comun(Command_Conjunto_Abrir, Cmd_Conjunto_Abrir, kCaminoPlano),
      Comanda_Comun(Command_Conjunto_Guardar, Cmd_Conjunto_Guardar, kCaminoPlano),
      Comanda_Comun(Command_Conjuntos_Crear, Cmd_Conjuntos_Crear, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Track, Cmd_Comm_Bajar_Track, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Waypoints, Cmd_Comm_Bajar_Waypoints, kCaminoPlano),
      Comanda_Comun(Command_Comm_Bajar_Rutas, Cmd_Comm_Bajar_Rutas, kCaminoPlano),
      Comanda_Comun(Command_Comm_Cancela_Movingmap_Comm_1005, Cmd_Comm_Cancela_Movingmap_Comm_1005, kCaminoPlano),
      Comanda_Comun(Command_Comm_Cancela_Movingmap_Comm_1006, Cmd_Comm_Cancela_Movingmap_Comm_1005, kCaminoPlano),
      Comanda_Comun(Command_Comm_Preguntar_Version, Cmd_Comm_Preguntar_Version, kCaminoPlano),
      Comanda_Comun(Command_Comm_Poner_en_Hora, Cmd_Comm_Poner_en_Hora, kCaminoPlano),
      Comanda_Comun(Command_Varios_1101, Cmd_Varios_1101, kCaminoPlano),
      {Command_Vistas3D_Luces, Cmd_Vistas3D_Luces, kCaminoPlano},
      {Command_Vistas3D_1334, Cmd_Vistas3D_1334, kCaminoPlano},
      {Command_Vistas3D_1342, Cmd_Vistas3D_1342, kCaminoPlano},
      {Command_EditPol_Aborta, Cmd_EditPol_Aborta, kCaminoPlano},
      {Command_EditPol_1614, Cmd_EditPol_1614, kCaminoPlano},
      {Command_EditPol_1636, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Edit_1904, Cmd_Edit_1904, kCaminoPlano},
      Comanda_Comun(Command_Audio_2420, Cmd_Audio_2420, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2430, Cmd_Audio_Click_2430, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2431, Cmd_Audio_Click_2430, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2432, Cmd_Audio_Click_2430, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2433, Cmd_Audio_Click_2430, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2434, Cmd_Audio_Click_2434, kCaminoPlano),
      Comanda_Comun(Command_Audio_Click_2435, Cmd_Audio_Click_2434, kCaminoPlano),
      Comanda_Comun(Command_Audio_2436, Cmd_Audio_2420, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Descenso_Acumulado, Cmd_Audio_Reset_Descenso_Acumulado, kCaminoPlano),
      Comanda_Comun(Command_Audio_RecalculaRutaRouting, Cmd_Audio_RecalculaRutaRouting, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Odometro_Parcial, Cmd_Audio_Reset_Odometro_Parcial, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Velocidad_Media, Cmd_Audio_Reset_Velocidad_Media, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Tiempo_Parado, Cmd_Audio_Reset_Tiempo_Parado, kCaminoPlano),
      Comanda_Comun(Command_Audio_Reset_Tiempo_Movimiento, Cmd_Audio_Reset_Tiempo_Movimiento, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Restart_Virtual_Partner, Cmd_MovingMap_Restart_Virtual_Partner, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2501, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2502, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2503, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2504, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2505, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2506, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2507, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2510, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2511, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      {Command_MovingMap_CenterGPS_Recenter, Cmd_MovingMap_CenterGPS_Recenter, kCaminoPlano},
      Comanda_Comun(Command_MovingMap_Repite_Sonido_Maniobra, Cmd_MovingMap_Repite_Sonido_Maniobra, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Odometro_Total_B, Cmd_MovingMap_Reset_Odometro_Total_B, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound, Cmd_MovingMap_Crear_Wpt_Pos_GPS_RecSound, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_StopTrackSaveClose, Cmd_MovingMap_StopTrackSaveClose, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2530, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2531, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2532, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2533, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2534, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2535, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Routing_Options_x_2536, Cmd_MovingMap_Routing_Options_x_2501, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Cronometro, Cmd_MovingMap_Reset_Cronometro, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_TMC_Avoid_Events, Cmd_MovingMap_TMC_Avoid_Events, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_2539, Cmd_MovingMap_2539, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Outdoor_Routing, Cmd_MovingMap_Outdoor_Routing, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_2543, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_2544, Cmd_Sin_Accion_General, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Reset_Ascenso_Acumulado, Cmd_MovingMap_Reset_Ascenso_Acumulado, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_2603, Cmd_Popup_Archivo_2603, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_2614, Cmd_Popup_Archivo_2614, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_2615, Cmd_Popup_Archivo_2615, kCaminoPlano),
      Comanda_Comun(Command_Popup_Archivo_SendTo_DropBox, Cmd_Popup_Archivo_SendTo_DropBox, kCaminoAmbos),
      {Command_Options_3023, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_3024, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_3025, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      {Command_Options_3026, Cmd_Sin_Accion_Escritorio, kCaminoPlano},
      Comanda_Comun(Command_Options_3027, Cmd_Options_3027, kCaminoPlano),
      Comanda_Comun(Command_Options_ClearRecents, Cmd_Options_ClearRecents, kCaminoPlano),
  };
  return Tabla_Comandas(filas, "Generales");
}

// The commands of the pop-up menus on an element; the desktop's own answer false to the main
// window, which then refreshes nothing.
TTablaComandas Comandas_Elemento() {
  static const TRegistroComanda filas[] = {
      {Command_Vistas_113, Cmd_Vistas_113, kCaminoElemento},
      {Command_Vistas_114, Cmd_Vistas_113, kCaminoElemento},
      Comanda_Comun(Command_Pupup_Vistas_EjecutaAsociado, Cmd_Pupup_Vistas_EjecutaAsociado, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_151, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_CacheMaps, Cmd_Popup_Vistas_CacheMaps, kCaminoElemento),
      {Command_Popup_MovingMap_SelectMobile, Cmd_Popup_MovingMap_SelectMobile, kCaminoElemento},
      {Command_Popup_MovingMap_DeleteMobile, Cmd_Popup_MovingMap_DeleteMobile, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_282, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      Comanda_Comun(Command_MovingMap_285, Cmd_Sin_Accion_Elemento, kCaminoElemento),
      {Command_Popup_MovingMap_Goto_a_El, Cmd_Popup_MovingMap_Goto_a_El, kCaminoElemento},
      Comanda_Comun(Command_Popup_MovingMap_Goto_Mapa_Aqui, Cmd_Popup_MovingMap_Goto_Mapa_Aqui, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Quitar, Cmd_Popup_Mapas_Quitar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_354, Cmd_Popup_Vistas_Ver_Propiedades_354, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_SetPrimario, Cmd_Popup_Mapas_SetPrimario, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Enviar_Atras, Cmd_Popup_Mapas_Enviar_Atras, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Enviar_Delante, Cmd_Popup_Mapas_Enviar_Delante, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapas_Marco_Abrir, Cmd_Popup_Mapas_Marco_Abrir, kCaminoElemento),
      {Command_Popup_Mapas_Guardar_Como, Cmd_Popup_Mapas_Guardar_Como, kCaminoElemento},
      Comanda_Comun(Command_Popup_Mapas_Recargar, Cmd_Popup_Mapas_Recargar, kCaminoElemento),
      {Command_Mapas_370, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_371, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Mapas_375, Cmd_Sin_Accion_Elemento, kCaminoElemento),
      {Command_Mapas_376, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_377, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_378, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_380, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_388, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Mapas_396, Cmd_Mapas_396, kCaminoElemento},
      Comanda_Comun(Command_Waypoints_Sort_By, Cmd_Waypoints_Sort_By, kCaminoElemento),
      {Command_Waypoints_410, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Waypoints_Set_As_Active, Cmd_Waypoints_Set_As_Active, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_451, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_Eliminar, Cmd_Popup_Waypoints_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_Goto, Cmd_Popup_Waypoints_Goto, kCaminoElemento),
      Comanda_Comun(Command_Popup_Waypoints_SendGPS, Cmd_Popup_Waypoints_SendGPS, kCaminoElemento),
      {Command_Waypoints_455, Cmd_Waypoints_455, kCaminoElemento},
      Comanda_Comun(Command_Popup_Rutas_Editar_461, Cmd_Popup_Rutas_Editar_461, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Enviar_Email, Cmd_Popup_Archivo_Enviar_Email, kCaminoElemento),
      Comanda_Comun(Command_Archivo_Finaliza_Edit_Track, Cmd_Archivo_Finaliza_Edit_Track, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Guardar_Como, Cmd_Popup_Archivo_Guardar_Como, kCaminoElemento),
      {Command_Popup_Archivo_Navigate_Url, Cmd_Popup_Archivo_Navigate_Url, kCaminoElemento},
      Comanda_Comun(Command_Archivo_Load, Cmd_Archivo_Load, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Eliminar_Disk, Cmd_Popup_Archivo_Eliminar_Disk, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Renombrar, Cmd_Popup_Archivo_Renombrar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapa3D_Cerrar, Cmd_Popup_Mapa3D_Cerrar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_653, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      Comanda_Comun(Command_Popup_Mapa3D_Guardar_Como, Cmd_Popup_Mapa3D_Guardar_Como, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Cerrar, Cmd_Popup_Vuelos_Cerrar, kCaminoElemento),
      Comanda_Comun(Command_Vuelos_Finaliza_Edit_Track, Cmd_Vuelos_Finaliza_Edit_Track, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Guardar, Cmd_Popup_Vuelos_Guardar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Guardar_Como, Cmd_Popup_Vuelos_Guardar_Como, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Convert_Ruta, Cmd_Popup_Vuelos_Convert_Ruta, kCaminoElemento),
      {Command_Vuelos_Muestra_Graficas_755, Cmd_Vuelos_Muestra_Graficas_755, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Enviar_GPS, Cmd_Popup_Vuelos_Enviar_GPS, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Play, Cmd_Popup_Vuelos_Play, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_PlayAqui, Cmd_Popup_Vuelos_PlayAqui, kCaminoElemento),
      {Command_Vuelos_765, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Tramos_Propiedades, Cmd_Popup_Tramos_Propiedades, kCaminoElemento),
      Comanda_Comun(Command_Vuelos_768, Cmd_Vuelos_768, kCaminoElemento),
      Comanda_Comun(Command_Popup_Tramos_Eliminar, Cmd_Popup_Tramos_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Enviar_Trailhub_Provider, Cmd_Popup_Vuelos_Enviar_Trailhub_Provider, kCaminoElemento),
      {Command_Vuelos_Muestra_Lista_784, Cmd_Vuelos_Muestra_Lista_784, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este, Cmd_Popup_Vuelos_Cerrar_Todos_Excepto_Este, kCaminoElemento),
      Comanda_Comun(Command_Popup_Tramos_Guardar, Cmd_Popup_Tramos_Guardar, kCaminoElemento),
      {Command_Vuelos_792, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_851, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      Comanda_Comun(Command_Rutas_CloseFile, Cmd_Rutas_CloseFile, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Activar, Cmd_Popup_Rutas_Activar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Invertir, Cmd_Popup_Rutas_Invertir, kCaminoElemento),
      Comanda_Comun(Command_Pupup_Rutas_EnviarGPS, Cmd_Pupup_Rutas_EnviarGPS, kCaminoElemento),
      {Command_Rutas_859, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Rutas_SaveFile, Cmd_Rutas_SaveFile, kCaminoElemento),
      Comanda_Comun(Command_Rutas_Copia_Ruta_a_Tracks, Cmd_Rutas_Copia_Ruta_a_Tracks, kCaminoElemento),
      Comanda_Comun(Command_Popup_Rutas_Guardar_Como, Cmd_Popup_Rutas_Guardar_Como, kCaminoElemento),
      {Command_Rutas_Muestra_Lista_870, Cmd_Vuelos_Muestra_Lista_784, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vistas_Ver_Propiedades_1251, Cmd_Popup_Vistas_Ver_Propiedades_151, kCaminoElemento),
      {Command_EditPol_1641, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_EditPol_1649, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_EditPol_1653, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      {Command_Edit_Copy, Cmd_Edit_Copy, kCaminoElemento},
      {Command_Edit_Cut, Cmd_Edit_Cut, kCaminoElemento},
      {Command_Edit_Paste, Cmd_Edit_Paste, kCaminoElemento},
      {Command_Edit_Elimina_Objeto, Cmd_Edit_Elimina_Objeto, kCaminoElemento},
      Comanda_Comun(Command_Contenedor_Ejecuta, Cmd_Contenedor_Ejecuta, kCaminoElemento),
      Comanda_Comun(Command_Contenedor_Eliminar, Cmd_Contenedor_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Calcular_Altura_Suelo_2202, Cmd_Popup_Archivo_Calcular_Altura_Suelo_2202, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin, Cmd_Popup_Vuelos_Eliminar_Parados_Inicio_Fin, kCaminoElemento),
      Comanda_Comun(Command_Popup_Vuelos_Reducir_Puntos, Cmd_Popup_Vuelos_Reducir_Puntos, kCaminoElemento),
      Comanda_Comun(Command_Popup_vuelos_Eliminar_Aberrantes, Cmd_Popup_vuelos_Eliminar_Aberrantes, kCaminoElemento),
      {Command_Vuelos_2213, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Vuelos_Invertir, Cmd_Popup_Vuelos_Invertir, kCaminoElemento),
      {Command_Vuelos_2218, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
      Comanda_Comun(Command_Popup_Archivo_Subir, Cmd_Popup_Archivo_Subir, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Bajar, Cmd_Popup_Archivo_Bajar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_CloseFile, Cmd_Rutas_CloseFile, kCaminoElemento),
      {Command_Popup_Archivo_2608, Cmd_Popup_Archivo_2608, kCaminoElemento},
      Comanda_Comun(Command_Popup_Archivo_FileExplorer, Cmd_Popup_Archivo_FileExplorer, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Eliminar, Cmd_Popup_Archivo_Eliminar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Vaciar, Cmd_Popup_Archivo_Vaciar, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Modifica_Visible, Cmd_Popup_Archivo_Modifica_Visible, kCaminoElemento),
      Comanda_Comun(Command_Popup_Archivo_Calcular_Altura_Suelo_2624, Cmd_Popup_Archivo_Calcular_Altura_Suelo_2202, kCaminoElemento),
      {Command_Options_3016, Cmd_Sin_Accion_Elemento_Escritorio, kCaminoElemento},
  };
  return Tabla_Comandas(filas, "Elemento");
}

// Rows that open nothing in the viewer: the menu's structure, the commands the main window and
// its panels carry themselves, and work not built.
TTablaComandas Comandas_Sin_Efecto() {
  static const TRegistroComanda filas[] = {
      {Command_Separador, nullptr},
      {Command_Cabeza_Menu, nullptr},
      {Command_Cabeza_Teclas, nullptr},
      {Command_Vistas_111, nullptr},
      {Command_Vistas_115, nullptr},
      {Command_Vistas_Ver_Arbol_Datos, nullptr},
      {Command_Vistas_128, nullptr},
      {Command_Vistas_131, nullptr},
      {Command_Vistas_136, nullptr},
      {Command_Vistas_137, nullptr},
      {Command_Vistas_Abrir_Segunda_Vista, nullptr},
      {Command_Vistas_141, nullptr},
      {Command_Vistas_143, nullptr},
      {Command_Vistas_147, nullptr},
      {Command_Vistas_148, nullptr},
      {Command_Vistas_149, nullptr},
      {Command_Vistas_164, nullptr},
      {Command_Vistas_167, nullptr},
      {Command_Vistas_168, nullptr},
      {Command_Vistas_170, nullptr},
      {Command_Vistas_171, nullptr},
      {Command_Vistas_177, nullptr},
      {Command_Vistas_178, nullptr},
      {Command_Vistas_179, nullptr},
      {Command_Vistas_181, nullptr},
      {Command_Vistas_183, nullptr},
      {Command_Vistas_184, nullptr},
      {Command_Vistas_185, nullptr},
      {Command_Vistas_186, nullptr},
      {Command_Vistas_187, nullptr},
      {Command_Vistas_188, nullptr},
      {Command_Vistas_189, nullptr},
      {Command_Vistas_190, nullptr},
      {Command_Vistas_191, nullptr},
      {Command_Vistas_192, nullptr},
      {Command_Vistas_193, nullptr},
      {Command_Vistas_194, nullptr},
      {Command_Vistas_195, nullptr},
      {Command_Vistas_196, nullptr},
      {Command_Vistas_199, nullptr},
      {Command_MovingMap_207, nullptr},
      {Command_MovingMap_229, nullptr},
      {Command_MovingMap_230, nullptr},
      {Command_MovingMap_232, nullptr},
      {Command_MovingMap_234, nullptr},
      {Command_MovingMap_240, nullptr},
      {Command_MovingMap_241, nullptr},
      {Command_MovingMap_244, nullptr},
      {Command_MovingMap_250, nullptr},
      {Command_MovingMap_251, nullptr},
      {Command_MovingMap_252, nullptr},
      {Command_MovingMap_253, nullptr},
      {Command_MovingMap_256, nullptr},
      {Command_MovingMap_257, nullptr},
      {Command_MovingMap_258, nullptr},
      {Command_MovingMap_259, nullptr},
      {Command_MovingMap_261, nullptr},
      {Command_MovingMap_262, nullptr},
      {Command_MovingMap_274, nullptr},
      {Command_MovingMap_275, nullptr},
      {Command_MovingMap_278, nullptr},
      {Command_MovingMap_279, nullptr},
      {Command_MovingMap_287, nullptr},
      {Command_Mapas_309, nullptr},
      {Command_Mapas_312, nullptr},
      {Command_Mapas_313, nullptr},
      {Command_Mapas_325, nullptr},
      {Command_Mapas_326, nullptr},
      {Command_Mapas_327, nullptr},
      {Command_Mapas_340, nullptr},
      {Command_Mapas_342, nullptr},
      {Command_Mapas_343, nullptr},
      {Command_Mapas_344, nullptr},
      {Command_Mapas_345, nullptr},
      {Command_Mapas_350, nullptr},
      {Command_Mapas_364, nullptr},
      {Command_Mapas_367, nullptr},
      {Command_Mapas_390, nullptr},
      {Command_Waypoints_404, nullptr},
      {Command_Waypoints_416, nullptr},
      {Command_Waypoints_417, nullptr},
      {Command_Waypoints_456, nullptr},
      {Command_Archivo_Close, nullptr},
      {Command_Archivo_507, nullptr},
      {Command_Archivo_508, nullptr},
      {Command_Archivo_509, nullptr},
      {Command_Archivo_546, nullptr},
      {Command_Archivo_549, nullptr},
      {Command_Archivo_551, nullptr},
      {Command_Archivo_Test1, nullptr},
      {Command_Archivo_555, nullptr},
      {Command_Archivo_557, nullptr},
      {Command_Archivo_558, nullptr},
      {Command_Archivo_559, nullptr},
      {Command_Archivo_560, nullptr},
      {Command_Archivo_561, nullptr},
      {Command_Archivo_562, nullptr},
      {Command_Archivo_563, nullptr},
      {Command_Archivo_564, nullptr},
      {Command_Archivo_565, nullptr},
      {Command_Archivo_585, nullptr},
      {Command_Archivo_586, nullptr},
      {Command_Archivo_587, nullptr},
      {Command_Archivo_588, nullptr},
      {Command_Archivo_589, nullptr},
      {Command_Archivo_596, nullptr},
      {Command_Mapa3D_600, nullptr},
      {Command_Mapa3D_671, nullptr},
      {Command_Mapa3D_672, nullptr},
      {Command_Mapa3D_675, nullptr},
      {Command_Mapa3D_676, nullptr},
      {Command_Mapa3D_677, nullptr},
      {Command_Mapa3D_678, nullptr},
      {Command_Mapa3D_679, nullptr},
      {Command_Mapa3D_682, nullptr},
      {Command_Vuelos_718, nullptr},
      {Command_Vuelos_719, nullptr},
      {Command_Vuelos_732, nullptr},
      {Command_Vuelos_757, nullptr},
      {Command_Vuelos_759, nullptr},
      {Command_Vuelos_763, nullptr},
      {Command_Vuelos_764, nullptr},
      {Command_Vuelos_766, nullptr},
      {Command_Vuelos_770, nullptr},
      {Command_Vuelos_779, nullptr},
      {Command_Vuelos_785, nullptr},
      {Command_Vuelos_794, nullptr},
      {Command_Rutas_805, nullptr},
      {Command_Rutas_808, nullptr},
      {Command_Rutas_856, nullptr},
      {Command_Rutas_857, nullptr},
      {Command_Rutas_858, nullptr},
      {Command_Rutas_864, nullptr},
      {Command_Rutas_865, nullptr},
      {Command_Rutas_867, nullptr},
      {Command_Comm_1019, nullptr},
      {Command_Comm_1020, nullptr},
      {Command_LibroVuelo_1201, nullptr},
      {Command_LibroVuelo_1209, nullptr},
      {Command_LibroVuelo_1210, nullptr},
      {Command_Vistas3D_1301, nullptr},
      {Command_Vistas3D_1302, nullptr},
      {Command_Vistas3D_1303, nullptr},
      {Command_Vistas3D_1304, nullptr},
      {Command_Vistas3D_1305, nullptr},
      {Command_Vistas3D_1307, nullptr},
      {Command_Vistas3D_1308, nullptr},
      {Command_Vistas3D_1311, nullptr},
      {Command_Vistas3D_1312, nullptr},
      {Command_Vistas3D_1313, nullptr},
      {Command_Vistas3D_1314, nullptr},
      {Command_Vistas3D_1316, nullptr},
      {Command_Vistas3D_1317, nullptr},
      {Command_Vistas3D_1318, nullptr},
      {Command_Vistas3D_1322, nullptr},
      {Command_Vistas3D_1323, nullptr},
      {Command_Vistas3D_1328, nullptr},
      {Command_Vistas3D_1329, nullptr},
      {Command_Vistas3D_1330, nullptr},
      {Command_Vistas3D_1333, nullptr},
      {Command_Vistas3D_1338, nullptr},
      {Command_Vistas3D_1339, nullptr},
      {Command_Vistas3D_1340, nullptr},
      {Command_Vistas3D_1341, nullptr},
      {Command_Vistas3D_1343, nullptr},
      {Command_Vistas3D_1346, nullptr},
      {Command_Vistas3D_1347, nullptr},
      {Command_Vistas3D_1348, nullptr},
      {Command_Vistas3D_1349, nullptr},
      {Command_Vistas3D_1350, nullptr},
      {Command_Vistas3D_1351, nullptr},
      {Command_Vistas3D_1352, nullptr},
      {Command_Vistas3D_1353, nullptr},
      {Command_Vistas3D_1354, nullptr},
      {Command_Vistas3D_1355, nullptr},
      {Command_Vistas3D_1356, nullptr},
      {Command_Ayuda_1506, nullptr},
      {Command_Ayuda_1508, nullptr},
      {Command_Ayuda_1509, nullptr},
      {Command_EditPol_1630, nullptr},
      {Command_EditPol_1648, nullptr},
      {Command_EditPol_Buscar_DBF, nullptr},
      {Command_Varios_1701, nullptr},
      {Command_Varios_1702, nullptr},
      {Command_Varios_1703, nullptr},
      {Command_Edit_1903, nullptr},
      {Command_Edit_1905, nullptr},
      {Command_Contenedor_2002, nullptr},
      {Command_Graficas_2101, nullptr},
      {Command_Graficas_2102, nullptr},
      {Command_Fotos_2352, nullptr},
      {Command_Fotos_2353, nullptr},
      {Command_Fotos_2354, nullptr},
      {Command_Fotos_2356, nullptr},
      {Command_Fotos_2357, nullptr},
      {Command_Audio_2424, nullptr},
      {Command_Audio_2425, nullptr},
      {Command_Audio_2457, nullptr},
      {Command_Audio_2458, nullptr},
      {Command_Audio_2459, nullptr},
      {Command_Audio_2460, nullptr},
      {Command_Audio_2461, nullptr},
      {Command_Audio_2463, nullptr},
      {Command_Audio_2464, nullptr},
      {Command_Audio_2465, nullptr},
      {Command_Audio_2468, nullptr},
      {Command_Audio_2469, nullptr},
      {Command_Audio_2470, nullptr},
      {Command_Audio_2472, nullptr},
      {Command_Audio_2473, nullptr},
      {Command_Audio_2477, nullptr},
      {Command_Audio_2478, nullptr},
      {Command_Audio_2479, nullptr},
      {Command_Audio_2480, nullptr},
      {Command_MovingMap_2508, nullptr},
      {Command_MovingMap_2509, nullptr},
      {Command_MovingMap_2513, nullptr},
      {Command_MovingMap_2516, nullptr},
      {Command_MovingMap_2517, nullptr},
      {Command_MovingMap_2518, nullptr},
      {Command_MovingMap_2519, nullptr},
      {Command_MovingMap_2520, nullptr},
      {Command_MovingMap_2521, nullptr},
      {Command_MovingMap_2522, nullptr},
      {Command_MovingMap_2525, nullptr},
      {Command_MovingMap_2526, nullptr},
      {Command_MovingMap_2528, nullptr},
      {Command_MovingMap_2540, nullptr},
      {Command_MovingMap_2541, nullptr},
      {Command_Popup_Archivo_2606, nullptr},
      {Command_Popup_Archivo_2610, nullptr},
      {Command_Popup_Archivo_2611, nullptr},
      {Command_Options_3001, nullptr},
      {Command_Options_3002, nullptr},
      {Command_Options_3003, nullptr},
      {Command_Options_3004, nullptr},
      {Command_Options_3005, nullptr},
      {Command_Options_3006, nullptr},
      {Command_Options_3007, nullptr},
      {Command_Options_3008, nullptr},
      {Command_Options_3009, nullptr},
      {Command_Options_3010, nullptr},
      {Command_Options_3011, nullptr},
      {Command_Options_3012, nullptr},
      {Command_Options_3013, nullptr},
      {Command_Options_3014, nullptr},
      {Command_Options_3015, nullptr},
      {Command_Options_3059, nullptr},
      {Command_Options_3061, nullptr},
      {Command_Frames_MoverX_3101, nullptr},
      {Command_Frames_MoverX_3103, nullptr},
      {Command_Frames_MoverX_3104, nullptr},
      {Command_Frames_MoverX_3105, nullptr},
      {Command_Frames_MoverX_3106, nullptr},
      {Command_Frames_Cerrar, nullptr},
  };
  return Tabla_Comandas(filas, "Sin_Efecto");
}

// ------------------------------------------------------------------------------ the requests

// The common layer runs the common rows; the desktop viewer the desktop rows as well.
bool TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                               int valor) {
  TContextoComanda x;
  x.elemento = e;
  x.param = param;
  x.valor = valor;
  x.forzar = forzar;
  x.de_elemento = true;
  if (Despacha_Comanda(*this, c, x)) return x.respuesta;
  // Not an element command, or no element to act on: the plain request.
  return Ejecuta_Comanda(c, forzar, param, valor);
}

bool TVisor_Varnoxis_Comun::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  TContextoComanda x;
  x.param = param;
  x.valor = valor;
  x.forzar = forzar;
  if (Despacha_Comanda(*this, c, x)) return x.respuesta;
  // Nobody took it: the number is kept, and the main window gets false.
  ultima_comanda = c;
  return false;
}

TVisor_Varnoxis::TImportacionMapas TVisor_Varnoxis::importacion_mapas{};

bool TVisor_Varnoxis::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                          int valor) {
  // Commands on the multiple selection act on each of its members.
  if (e && datos && e == &datos->Multiple() && Ejecuta_Comanda_MultpObj(c, forzar, param)) return true;
  return TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(c, e, forzar, param, valor);
}

bool TVisor_Varnoxis::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  return TVisor_Varnoxis_Comun::Ejecuta_Comanda(c, forzar, param, valor);
}
