// Command routing: the desktop element list, the common element list, the desktop list and
// the common list, in that order. A number that no list holds answers false; the lists' own
// small actions run here, and handlers of work not built yet answer handled and do nothing.
#include <algorithm>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_libro_vuelos.h"
#include "MotorVarno/visor/visor_olc.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

struct TComandaLista {
  int comanda;
};

// 195 commands
const TComandaLista kListaA[] = {
    {Command_Vistas_ZoomDins},  // ZoomDins
    {Command_Vistas_ZoomFora},  // ZoomFora
    {Command_Vistas_Zoom_Ventana},  // Click_Command_Vistas_Zoom_Ventana
    {Command_Vistas_Panning},  // Click_Command_Vistas_Panning
    {Command_Vistas_Centrar},  // Click_Command_Vistas_Centrar
    {Command_Vistas_107},  // toggle setting (table below)
    {Command_MovingMap_Vista_3D_112},  // Click_Command_MovingMap_Vista_3D
    {Command_Vistas_Girar},  // Click_Command_Vistas_Girar
    {Command_Vistas_117},  // toggle setting
    {Command_Vistas_SetEscalaPorc_119},  // SetEscalaPorc
    {Command_Vistas_SetEscalaPorc_120},  // SetEscalaPorc
    {Command_Vistas_SetEscalaPorc_121},  // SetEscalaPorc
    {Command_Vistas_SetEscalaPorc_122},  // SetEscalaPorc
    {Command_Vistas_SetEscalaPorc_124},  // SetEscalaPorc
    {Command_Vistas_Zoom_Previo},  // Click_Command_Vistas_Zoom_Previo
    {Command_Vistas_Vision_Nocturna},  // Click_Command_Vistas_Vision_Nocturna
    {Command_Vistas_Cursor_Teclas},  // Click_Command_Vistas_Cursor_Teclas
    {Command_Vistas_CursorFlechas_KeyUp_132},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_133},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_134},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_135},  // CursorFlechas_KeyUp
    {Command_Vistas_Giro3D_Mouse},  // Click_Command_Vistas_Giro3D_Mouse
    {Command_Vistas_GIROS_145},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_146},  // Click_Command_Vistas_GIROS
    {Command_Vistas_CursorFlechas_KeyUp_158},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_159},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_160},  // CursorFlechas_KeyUp
    {Command_Vistas_CursorFlechas_KeyUp_161},  // CursorFlechas_KeyUp
    {Command_Vistas_Refresh_Vision_Nocturna},  // Click_Command_Vistas_Refresh_Vision_Nocturna
    {Command_Vistas_176},  // (nothing-handled)
    {Command_MovingMap_Activar_Ploteo},  // Click_Command_MovingMap_Activar_Ploteo
    {Command_MovingMap_Cambia_Ploteo},  // fleet Cambia_Ploteo
    {Command_MovingMap_Elimina_Ultimo_Tramo},  // fleet Elimina_Ultimo_Tramo
    {Command_MovingMap_Crear_Wpt_Pos_GPS},  // Click_Command_MovingMap_Crear_Wpt_Pos_GPS
    {Command_MovingMap_206},  // toggle setting
    {Command_MovingMap_Incre_Color_Tramo},  // fleet Incre_Color_Tramo
    {Command_MovingMap_Incre_Grosor_Tramo},  // fleet Incre_Grosor_Tramo
    {Command_MovingMap_213},  // toggle setting
    {Command_MovingMap_215},  // waypoint at the last fix
    {Command_MovingMap_216},  // centre mode 3
    {Command_MovingMap_217},  // centre mode 2
    {Command_MovingMap_218},  // centre mode 1
    {Command_MovingMap_219},  // centre mode 0
    {Command_MovingMap_220},  // toggle setting
    {Command_MovingMap_GirarMapa},  // Click_Command_MovingMap_GirarMapa
    {Command_MovingMap_222},  // toggle setting
    {Command_MovingMap_Navegacion_Previa},  // Click_Command_MovingMap_Navegacion_Previa
    {Command_MovingMap_Navegacion_Siguiente},  // Click_Command_MovingMap_Navegacion_Siguiente
    {Command_MovingMap_226},  // toggle setting
    {Command_MovingMap_231},  // toggle setting
    {Command_MovingMap_233},  // toggle NMEA logging
    {Command_MovingMap_LogFunctionOnOff},  // navigation-event log entry, then Click_Command_MovingMap_Cancel_Navigation
    {Command_MovingMap_Recalcula_Corte_DEM},  // Click_Command_MovingMap_Recalcula_Corte_DEM
    {Command_MovingMap_Reset_Odometro_Parcial},  // fleet Reset_Odometro_Parcial
    {Command_MovingMap_Reset_Odometro_Total},  // fleet Reset_Odometro_Total
    {Command_MovingMap_Reset_Altura_Maxima},  // fleet Reset_Altura_Maxima
    {Command_MovingMap_Reset_Velocidad_Maxima},  // fleet Reset_Velocidad_Maxima
    {Command_MovingMap_260},  // toggle setting
    {Command_MovingMap_Create_Wpt_Home},  // Click_Command_MovingMap_Create_Wpt_Home
    {Command_MovingMap_Grabar_Tramo_Extra_265},  // Click_Command_MovingMap_Grabar_Tramo_Extra
    {Command_MovingMap_Grabar_Puntual},  // Click_Command_MovingMap_Grabar_Puntual
    {Command_MovingMap_Grabar_Tramo_Extra_267},  // Click_Command_MovingMap_Grabar_Tramo_Extra
    {Command_MovingMap_Vista_3D_269},  // Click_Command_MovingMap_Vista_3D
    {Command_MovingMap_270},  // toggle setting
    {Command_MovingMap_Goto_Home},  // Click_Command_MovingMap_Goto_Home
    {Command_MovingMap_OffRoad_OnRoad},  // Click_Command_MovingMap_OffRoad_OnRoad
    {Command_MovingMap_Set_Home_at_Destination},  // Click_Command_MovingMap_Set_Home_at_Destination
    {Command_MovingMap_Goto_Current},  // Click_Command_MovingMap_Goto_Current
    {Command_Mapas_Abrir},  // Click_Command_Mapas_Abrir
    {Command_Mapas_Cerrar_Todos_Mapas},  // Cerrar_Todos_Mapas
    {Command_Mapas_Propiedades},  // Click_Command_Mapas_Propiedades
    {Command_Mapas_Ver_Sobreados_Dem},  // Click_Command_Mapas_Ver_Sobreados_Dem
    {Command_Mapas_AbrirMejorPant},  // Click_Command_Mapas_AbrirMejorPant
    {Command_Mapas_329},  // toggle setting
    {Command_Mapas_Buscar_Mas_Detallado},  // Click_Command_Mapas_Buscar_Mas_Detallado
    {Command_Mapas_Buscar_Menos_Detallado},  // Click_Command_Mapas_Buscar_Menos_Detallado
    {Command_Mapas_Alternar_Mapas},  // map set Alternar_Mapas, then Modificado_Objetos
    {Command_Mapas_Transparencia_50},  // Click_Command_Mapas_Transparencia_50
    {Command_Mapas_397},  // TVisorVarnoxisFormat_Cache::Vacia_Disk_Cache
    {Command_Waypoints_Cerrar},  // Click_Command_Waypoints_Cerrar
    {Command_Waypoints_Save},  // Click_Command_Waypoints_Save
    {Command_Waypoints_Save_As},  // Click_Command_Waypoints_Save_As
    {Command_Waypoints_Calcular_Alt_Todos},  // Click_Command_Waypoints_Calcular_Alt_Todos
    {Command_Waypoints_Archivo_Nuevo_paso2},  // Click_Command_Waypoints_Archivo_Nuevo_paso2
    {Command_Waypoints_Cerrar_Todos},  // Click_Command_Waypoints_Cerrar_Todos
    {Command_Archivo_GuardarTodo},  // GuardarTodo
    {Command_Archivo_Clear_All_b},  // Clear_All_b, then Actu_Checks_Global
    {Command_Archivo_RecentFiles_n_510},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_511},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_512},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_513},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_514},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_515},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_516},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_517},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_518},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_RecentFiles_n_519},  // Click_Command_Archivo_RecentFiles_n
    {Command_Archivo_ModifConfig},  // Click_Command_Archivo_ModifConfig
    {Command_Archivo_ResetDefault_Config},  // Click_Command_Archivo_ResetDefault_Config
    {Command_Mapa3D_Abrir},  // Click_Command_Mapa3D_Abrir
    {Command_Mapa3D_Cerrar_Relieves},  // Cerrar_Relieves
    {Command_Mapa3D_652},  // toggle setting
    {Command_Mapa3D_681},  // (nothing-handled)
    {Command_Vuelos_Abrir},  // Click_Command_Vuelos_Abrir
    {Command_Vuelos_Play},  // Play
    {Command_Vuelos_Pause},  // Click_Command_Vuelos_Pause
    {Command_Vuelos_Stop},  // Click_Command_Vuelos_Stop
    {Command_Vuelos_CerrarTodos},  // Click_Command_Vuelos_CerrarTodos
    {Command_Vuelos_ColorVariable_711},  // Click_Command_Vuelos_ColorVariable
    {Command_Vuelos_Rew},  // Click_Command_Vuelos_Rew
    {Command_Vuelos_FF},  // Click_Command_Vuelos_FF
    {Command_Vuelos_Rew_Previous},  // Click_Command_Vuelos_Rew_Previous
    {Command_Vuelos_FF_Next},  // Click_Command_Vuelos_FF_Next
    {Command_Vuelos_726},  // playback mode 0
    {Command_Vuelos_727},  // playback mode 2
    {Command_Vuelos_728},  // playback mode 3
    {Command_Vuelos_ColorVariable_772},  // Click_Command_Vuelos_ColorVariable
    {Command_Rutas_Abrir},  // Click_Command_Rutas_Abrir
    {Command_Rutas_CerrarTodas},  // Click_Command_Rutas_CerrarTodas
    {Command_Conjunto_Abrir},  // Click_Command_Conjunto_Abrir
    {Command_Conjunto_Guardar},  // Click_Command_Conjunto_Guardar
    {Command_Conjuntos_Crear},  // Click_Command_Conjuntos_Crear
    {Command_Comm_Bajar_Track},  // Click_Command_Comm_Bajar_Track
    {Command_Comm_Bajar_Waypoints},  // Click_Command_Comm_Bajar_Waypoints
    {Command_Comm_Bajar_Rutas},  // Click_Command_Comm_Bajar_Rutas
    {Command_Comm_Cancela_Movingmap_Comm_1005},  // send the waypoints to the GPS
    {Command_Comm_Cancela_Movingmap_Comm_1006},  // send the routes to the GPS
    {Command_Comm_Preguntar_Version},  // Click_Command_Comm_Preguntar_Version, then Click_Command_Comm_Bajar_Track
    {Command_Comm_Apagar_GPS},  // TProtocolos::Apagar_GPS
    {Command_Comm_Poner_en_Hora},  // Poner_en_Hora
    {Command_Comm_Enviar_Tracks},  // send the tracks to the GPS
    {Command_Varios_1101},  // Click_Command_Varios_Scripts
    {Command_Vistas3D_Luces},  // Click_Command_Vistas3D_Luces
    {Command_Vistas3D_Combo_Tipo_Textura},  // Click_Command_Vistas3D_Combo_Tipo_Textura
    {Command_Vistas3D_Barra_EscalaZ},  // Click_Command_Vistas3D_Barra_EscalaZ
    {Command_Vistas3D_ZoomDins},  // ZoomDins
    {Command_Vistas3D_ZoomFora},  // ZoomFora
    {Command_Vistas_GIROS_1326},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1327},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1336},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1337},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1344},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1345},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1357},  // Click_Command_Vistas_GIROS
    {Command_Vistas_GIROS_1358},  // Click_Command_Vistas_GIROS
    {Command_EditPol_Borra_Punto},  // Click_Command_EditPol_Borra_Punto on objeto_senyalado
    {Command_Audio_2420},  // toggle sound mute
    {Command_Audio_Click_2430},  // Click_Command_Audio_Click
    {Command_Audio_Click_2431},  // Click_Command_Audio_Click
    {Command_Audio_Click_2432},  // Click_Command_Audio_Click
    {Command_Audio_Click_2433},  // Click_Command_Audio_Click
    {Command_Audio_Click_2434},  // volume up
    {Command_Audio_Click_2435},  // volume down
    {Command_Audio_2436},  // toggle sound mute
    {Command_Audio_Reset_Descenso_Acumulado},  // fleet Reset_Descenso_Acumulado
    {Command_Audio_RecalculaRutaRouting},  // RecalculaRutaRouting
    {Command_Audio_Reset_Odometro_Parcial},  // reset all trip counters
    {Command_Audio_Reset_Velocidad_Media},  // fleet Reset_Velocidad_Media
    {Command_Audio_Reset_Tiempo_Parado},  // fleet Reset_Tiempo_Parado
    {Command_Audio_Reset_Tiempo_Movimiento},  // fleet Reset_Tiempo_Movimiento
    {Command_MovingMap_Restart_Virtual_Partner},  // Click_Command_MovingMap_Restart_Virtual_Partner
    {Command_MovingMap_Routing_Options_x_2501},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2502},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2503},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2504},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2505},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2506},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2507},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2510},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2511},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_CenterGPS_Recenter},  // Click_Command_MovingMap_CenterGPS_Recenter
    {Command_MovingMap_Repite_Sonido_Maniobra},  // Click_Command_MovingMap_Repite_Sonido_Maniobra
    {Command_MovingMap_Reset_Odometro_Total_B},  // fleet Reset_Odometro_Total_B
    {Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound},  // Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound
    {Command_MovingMap_StopTrackSaveClose},  // Click_Command_MovingMap_StopTrackSaveClose
    {Command_MovingMap_Routing_Options_x_2530},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2531},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2532},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2533},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2534},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2535},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Routing_Options_x_2536},  // Click_Command_MovingMap_Routing_Options_x
    {Command_MovingMap_Reset_Cronometro},  // fleet Reset_Cronometro
    {Command_MovingMap_TMC_Avoid_Events},  // Click_Command_MovingMap_TMC_Avoid_Events
    {Command_MovingMap_2539},  // toggle setting
    {Command_MovingMap_Outdoor_Routing},  // Click_Command_MovingMap_Outdoor_Routing
    {Command_MovingMap_2543},  // (nothing-handled)
    {Command_MovingMap_2544},  // (nothing-handled)
    {Command_MovingMap_Reset_Ascenso_Acumulado},  // fleet Reset_Ascenso_Acumulado
    {Command_Popup_Archivo_2603},  // debug command input
    {Command_Popup_Archivo_2614},  // FileOpen of file kind 61
    {Command_Popup_Archivo_2615},  // FileOpen of file kind 60
    {Command_Popup_Archivo_SendTo_DropBox},  // Click_Command_Popup_Archivo_SendTo_DropBox
    {Command_Options_3027},  // Start_Web_Navigator with the parameter text
    {Command_Options_ClearRecents},  // TConfig::ClearRecents
};
// 156 commands
const TComandaLista kListaB[] = {
    {Command_Vistas_Demora_Distancia},                  // Click_Command_Vistas_Demora_Distancia
    {Command_Vistas_Ver_Lupa},                          // Click_Command_Vistas_Ver_Lupa
    {Command_Vistas_Ver_MapaTotal},                     // Click_Command_Vistas_Ver_MapaTotal
    {Command_Vistas_Modo_Seleccion},                    // Click_Command_Vistas_Modo_Seleccion
    {Command_Vistas_138},                               // (nothing-handled)
    {Command_Vistas_Zoom_to_Coordenadas},               // Click_Command_Vistas_Zoom_to_Coordenadas
    {Command_Vistas_Modo_Identificar},                  // Click_Command_Vistas_Modo_Identificar
    {Command_Vistas_Click_Comand_Popup_Vistas_Buscar},  // Click_Comand_Popup_Vistas_Buscar
    {Command_Vistas_Muestra_Image_Library},             // Muestra_Image_Library
    {Command_MovingMap_Activa_Moving_Map_201},          // Activa_Moving_Map
    {Command_MovingMap_Anillo_Variable},                // Click_Command_MovingMap_Anillo_Variable
    {Command_MovingMap_Anillo_Fijo},                    // Click_Command_MovingMap_Anillo_Fijo
    {Command_MovingMap_Ver_Parametros},                 // Click_Command_MovingMap_Ver_Parametros
    {Command_MovingMap_Navega_HaciaWP},                 // Click_Command_MovingMap_Navega_HaciaWP
    {Command_MovingMap_Navega_Ruta},                    // Click_Command_MovingMap_Navega_Ruta
    {Command_MovingMap_Activa_Moving_Map_237},          // Activa_Moving_Map
    {Command_MovingMap_Activar_GPS_2},                  // Click_Command_MovingMap_Activar_GPS_2
    {Command_MovingMap_243},                            // (nothing-handled)
    {Command_MovingMap_Muestra_Lista},                  // Muestra_Lista of the fleet
    {Command_MovingMap_248},                            // (nothing-handled)
    {Command_MovingMap_254},                            // (nothing-handled)
    {Command_MovingMap_Reset_Todas_Alarmas},            // fleet Reset_Todas_Alarmas
    {Command_MovingMap_272},                            // (nothing-handled)
    {Command_MovingMap_273},                            // (nothing-handled)
    {Command_MovingMap_283},                            // (nothing-handled)
    {Command_Mapas_Muestra_Lista},                      // Muestra_Lista of the map set
    {Command_Mapas_Abrir_Index},                        // Click_Command_Mapas_Abrir_Index
    {Command_Mapas_Calibrar},                           // Click_Command_Mapas_Calibrar
    {Command_Mapas_Revisar_Calibracion},                // Click_Command_Mapas_Revisar_Calibracion
    {Command_Mapas_Define_Index},                       // Click_Command_Mapas_Define_Index
    {Command_Mapas_Crear_Vectorial_Nuevo},              // Click_Command_Mapas_Crear_Vectorial_Nuevo
    {Command_Mapas_Importar_Mapa},                      // Click_Command_Mapas_Importar_Mapa
    {Command_Mapas_Unir_Mapas},                         // Click_Command_Mapas_Unir_Mapas
    {Command_Mapas_Editar_Vectorial},                   // Click_Command_Mapas_Editar_Vectorial
    {Command_Mapas_Anula_ZoomPan},                      // Anula_ZoomPan
    {Command_Mapas_ConvertirDir},                       // Click_Command_Mapas_ConvertirDir
    {Command_Mapas_Descargar_DEM_HGT_100_328},          // Click_Command_Mapas_Descargar_DEM_HGT_100
    {Command_Mapas_Descargar_DEM_HGT_100_332},          // Click_Command_Mapas_Descargar_DEM_HGT_100
    {Command_Mapas_Crea_Veltaroa},  // the map set builds one multi-layer map of the loaded maps, then Datos_Modificados
    {Command_Mapas_Cambiar_Proy_Actual},              // Click_Command_Mapas_Cambiar_Proy_Actual
    {Command_Mapas_339},                              // (nothing-handled)
    {Command_Mapas_Descargador_2006},                 // Click_Command_Mapas_Descargador_2006
    {Command_Mapas_Crear_Mapa_Radares},               // Click_Command_Mapas_Crear_Mapa_Radares
    {Command_Popup_Mapas_Buscar_Mejor},               // Click_Command_Popup_Mapas_Buscar_Mejor
    {Command_Popup_Mapas_Cerrar},                     // Click_Command_Popup_Mapas_Cerrar
    {Command_Mapas_Muestra_Frame_Transparencias},     // Muestra_Frame_Transparencias
    {Command_Popup_Mapas_Crear_Capa},                 // Click_Command_Popup_Mapas_Crear_Capa
    {Command_Mapas_ScanIndexMap},                     // Click_Command_Mapas_ScanIndexMap
    {Command_Popup_Mapas_Activate},                   // Click_Command_Popup_Mapas_Activate
    {Command_Waypoints_Abrir},                        // Click_Command_Waypoints_Abrir
    {Command_Waypoints_Create_New},                   // Click_Command_Waypoints_Create_New
    {Command_Waypoints_411},                          // (nothing-handled)
    {Command_Waypoints_Import_TXT},                   // Click_Command_Waypoints_Import_TXT
    {Command_Waypoints_Crea_Baliza_en_Click},         // Crea_Baliza_en_Click
    {Command_Archivo_Opciones_501},                   // Click_Command_Archivo_Opciones
    {Command_Archivo_Imprimir},                       // Click_Command_Archivo_Imprimir
    {Command_Archivo_505},                            // (nothing-handled)
    {Command_Archivo_ExportarImagen},                 // Click_Command_Archivo_ExportarImagen
    {Command_Archivo_Abrir},                          // Click_Command_Archivo_Abrir
    {Command_Archivo_Abrir_Web},                      // Click_Command_Archivo_Abrir_Web
    {Command_Archivo_576},                            // (nothing-handled)
    {Command_Archivo_Ejec_Command_Web_Plugins_590},   // Ejec_Command_Web_Plugins
    {Command_Archivo_Ejec_Command_Web_Plugins_591},   // Ejec_Command_Web_Plugins
    {Command_Archivo_Ejec_Command_Web_Plugins_592},   // Ejec_Command_Web_Plugins
    {Command_Archivo_Ejec_Command_Web_Plugins_593},   // Ejec_Command_Web_Plugins
    {Command_Mapa3D_Muestra_Lista},                   // Muestra_Lista of the relief list
    {Command_Mapa3D_Guardar},                         // Click_Command_Mapa3D_Guardar
    {Command_Mapa3D_Editar},                          // Click_Command_Mapa3D_Editar
    {Command_Mapa3D_607},                             // (nothing-handled)
    {Command_Mapa3D_Importar},                        // Click_Command_Mapa3D_Importar
    {Command_Mapa3D_609},                             // (nothing-handled)
    {Command_Mapa3D_3DR_a_DEM},                       // Click_Command_Mapa3D_3DR_a_DEM
    {Command_Mapa3D_Crear_SubDem},                    // Click_Command_Mapa3D_Crear_SubDem
    {Command_Popup_Mapa3D_Buscar_Mejor},              // Click_Command_Popup_Mapa3D_Buscar_Mejor
    {Command_Mapa3D_Unir},                            // Click_Command_Mapa3D_Unir
    {Command_Vuelos_Muestra_Lista_702},               // Muestra_Lista of the track list
    {Command_Vuelos_Muestra_Graficas_703},            // Muestra_Graficas
    {Command_Vuelos_710},                             // toggle setting
    {Command_Vuelos_712},                             // toggle setting
    {Command_Vuelos_Anula_ZoomPan},                   // Anula_ZoomPan, then the document's Guarda_Vuelos_Preguntando
    {Command_Vuelos_Crear_Track},                     // Click_Command_Vuelos_Crear_Track
    {Command_Vuelos_Importar},                        // Click_Command_Vuelos_Importar
    {Command_Vuelos_Show_DialogFixVColor},            // Show_DialogFixVColor
    {Command_Vuelos_Unir},                            // Click_Command_Vuelos_Unir
    {Command_Vuelos_730},                             // toggle setting
    {Command_Vuelos_731},                             // toggle setting
    {Command_Popup_Vuelos_Subtrak_Borrar_Punto_773},  // Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto
    {Command_Popup_Vuelos_Subtrak_Analisis},          // Click_Command_Popup_Vuelos_Subtrak_Analisis
    {Command_Popup_Vuelos_Subtrak_Borrar},            // Click_Command_Popup_Vuelos_Subtrak_Borrar
    {Command_Popup_Vuelos_Subtrak_Guardar},           // Click_Command_Popup_Vuelos_Subtrak_Guardar
    {Command_Popup_Vuelos_Lista_Tramos},              // Click_Command_Popup_Vuelos_Lista_Tramos
    {Command_Popup_Vuelos_Subtrak_Borrar_Punto_798},  // Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto
    {Command_Rutas_Muestra_Lista_802},                // Muestra_Lista of the route list
    {Command_Rutas_Crea_Nueva_Ruta_803},              // Crea_Nueva_Ruta
    {Command_Rutas_807},                              // fn_Muestra_Simulador_OnRoad
    {Command_Rutas_Crea_Nueva_Ruta_809},              // Crea_Nueva_Ruta
    {Command_Popup_Rutas_Editar_850},                 // Click_Command_Popup_Rutas_Editar
    {Command_Popup_Rutas_Empezar_Nueva_Aqui},         // Click_Command_Popup_Rutas_Empezar_Nueva_Aqui
    {Command_Comm_1009},                              // TProtocolos::Enviar_Fecha with the current UTC time
    {Command_Comm_Enviar_Tracks},                     // Click_Command_Comm_Enviar_Tracks
    {Command_Comm_Borrar_Track},                      // Click_Command_Comm_Borrar_Track
    {Command_Comm_Borrar_Waypoints},                  // Click_Command_Comm_Borrar_Waypoints
    {Command_Comm_Borrar_Rutas},                      // Click_Command_Comm_Borrar_Rutas
    {Command_Comm_SetUserName},                       // Click_Command_Comm_SetUserName
    {Command_Comm_Actualizar_Lista_GPS},  // device list Click_Command_Comm_Actualizar_Lista_GPS, then Datos_Modificados
    {Command_Comm_Connect_Quelby_byIP},   // Click_Command_Comm_Connect_Quelby_byIP
    {Command_Comm_Connect_Quelby_byActiveSync},  // device list Click_Command_Comm_Connect_Quelby_byActiveSync, then
                                                 // Datos_Modificados
    {Command_Comm_Connect_Serial_GPS},     // device list Click_Command_Comm_Connect_Serial_GPS, then Datos_Modificados
    {Command_Vistas3D_Giro_Continuo},      // Click_Command_Vistas3D_Giro_Continuo
    {Command_Vistas3D_VerSombras_Vuelo},   // Click_Command_Vistas3D_VerSombras_Vuelo
    {Command_Vistas3D_1334},               // toggle setting
    {Command_Vistas3D_1342},               // toggle setting
    {Command_Ayuda_About},                 // Click_Command_Ayuda_About
    {Command_EditPol_Aborta},              // Aborta
    {Command_EditPol_Nueva_LineaRelieve},  // Click_Command_EditPol_Nueva_LineaRelieve
    {Command_EditPol_Nueva_Arista},        // Click_Command_EditPol_Nueva_Arista
    {Command_EditPol_Nuevo_Rio},           // Click_Command_EditPol_Nuevo_Rio
    {Command_EditPol_Nuevo_Poligono},      // Click_Command_EditPol_Nuevo_Poligono
    {Command_EditPol_Nueva_Linea},         // Click_Command_EditPol_Nueva_Linea
    {Command_EditPol_Elimina_Linea_Editando},            // Elimina_Linea_Editando
    {Command_EditPol_Borra_Punto},                       // Click_Command_EditPol_Borra_Punto
    {Command_EditPol_Edit_Linea},                        // Click_Command_EditPol_Edit_Linea
    {Command_EditPol_Edit_Punto},                        // Click_Command_EditPol_Edit_Punto
    {Command_EditPol_Cortar_Aqui},                       // Cortar_Aqui
    {Command_EditPol_Unir_Aqui_1613},                    // Unir_Aqui
    {Command_EditPol_1614},                              // toggle setting
    {Command_EditPol_Invertir},                          // Click_Command_EditPol_Invertir
    {Command_EditPol_Enviar_Atras},                      // Click_Command_EditPol_Enviar_Atras
    {Command_EditPol_Enviar_Delante},                    // Click_Command_EditPol_Enviar_Delante
    {Command_EditPol_CrearInformacionRed},               // Click_Command_EditPol_CrearInformacionRed
    {Command_EditPol_Anula_ZoomPan},                     // track-edit alternatives mode 3 on or off
    {Command_EditPol_Modificar_Dem_Poligono},            // Click_Command_EditPol_Modificar_Dem_Poligono
    {Command_EditPol_1634},                              // track-edit alternatives mode 2 on or off
    {Command_EditPol_CrearPolilinea_Anyadir},            // Click_Command_EditPol_CrearPolilinea_Anyadir
    {Command_EditPol_1636},                              // (nothing-handled)
    {Command_EditPol_Crear_Nuevos_Puntos},               // Click_Command_EditPol_Crear_Nuevos_Puntos
    {Command_EditPol_Popup_Buscar_Poligono_Charts},      // Click_Command_EditPol_Popup_Buscar_Poligono_Charts
    {Command_EditPol_Usar_Red_Vectorial},                // Click_Command_EditPol_Usar_Red_Vectorial
    {Command_EditPol_Unir_Aqui_1650},                    // Unir_Aqui
    {Command_EditPol_Edit_Vincular_Etiqutas_Entidades},  // Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades
    {Command_EditPol_CNIG_Unir_Rios},           // CNIG_Unir_Rios on the edited polylines, then a full invalidate
    {Command_EditPol_Unir_Aqui_1654},           // Unir_Aqui
    {Command_EditPol_Unir_Aqui_1655},           // Unir_Aqui
    {Command_EditPol_Unir_Aqui_1656},           // Unir_Aqui
    {Command_Edit_Undo},                        // Click_Command_Edit_Undo
    {Command_Edit_Redo},                        // Click_Command_Edit_Redo
    {Command_Edit_1904},                        // window state 19 on or off
    {Command_Popup_Vuelos_Empezar_Track_Aqui},  // Click_Command_Popup_Vuelos_Empezar_Track_Aqui
    {Command_Fotos_Cerrar},                     // Click_Command_Fotos_Cerrar
    {Command_Options_Edit_Commands},            // Click_Command_Options_Edit_Commands
    {Command_Options_Edit_Campos},              // Click_Command_Options_Edit_Campos
    {Command_Options_List_of_Datums},           // Click_Command_Options_List_of_Datums
    {Command_Options_3023},                     // (nothing-handled)
    {Command_Options_3024},                     // (nothing-handled)
    {Command_Options_3025},                     // (nothing-handled)
    {Command_Options_3026},                     // (nothing-handled)
};
// 85 commands
const TComandaLista kListaC[] = {
    {Command_Vistas_Zoom_To_it_123},             // Zoom_To_it
    {Command_Pupup_Vistas_EjecutaAsociado},      // Click_Command_Pupup_Vistas_EjecutaAsociado
    {Command_Popup_Vistas_Ver_Propiedades_151},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_Popup_Vistas_CacheMaps},            // Click_Command_Popup_Vistas_CacheMaps
    {Command_Vistas_Zoom_To_it_157},             // Zoom_To_it
    {Command_Pupup_Vistas_OrientarAqui},         // Click_Command_Pupup_Vistas_OrientarAqui
    {Command_Popup_MovingMap_SelectMobile},      // Click_Command_Popup_MovingMap_SelectMobile
    {Command_Popup_MovingMap_DeleteMobile},      // Click_Command_Popup_MovingMap_DeleteMobile
    {Command_Popup_Vistas_Ver_Propiedades_282},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_MovingMap_285},                     // (nothing-handled)
    {Command_Popup_MovingMap_Goto_a_El},         // Click_Command_Popup_MovingMap_Goto_a_El
    {Command_Popup_MovingMap_Goto_Mapa_Aqui},    // Click_Command_Popup_MovingMap_Goto_Mapa_Aqui
    {Command_Popup_Mapas_Quitar},                // Click_Command_Popup_Mapas_Quitar
    {Command_Popup_Mapas_Cerrar},                // Click_Command_Popup_Mapas_Cerrar
    {Command_Popup_Vistas_Ver_Propiedades_354},  // Click_Command_Popup_Vistas_Ver_Propiedades on the map that contains
                                                 // the element
    {Command_Popup_Mapas_SetPrimario},           // Click_Command_Popup_Mapas_SetPrimario
    {Command_Popup_Mapas_Enviar_Atras},          // Click_Command_Popup_Mapas_Enviar_Atras
    {Command_Popup_Mapas_Enviar_Delante},        // Click_Command_Popup_Mapas_Enviar_Delante
    {Command_Popup_Mapas_Marco_Abrir},           // Click_Command_Popup_Mapas_Marco_Abrir
    {Command_Popup_Mapas_Recargar},              // Click_Command_Popup_Mapas_Recargar
    {Command_Popup_Mapas_Guardar},               // Finaliza_Edit_Track, then SaveFile
    {Command_Mapas_375},                         // (nothing-handled)
    {Command_Waypoints_Cerrar},                  // Click_Command_Waypoints_Cerrar
    {Command_Waypoints_Save},                    // Click_Command_Waypoints_Save
    {Command_Waypoints_Save_As},                 // Click_Command_Waypoints_Save_As
    {Command_Waypoints_Sort_By},                 // Click_Command_Waypoints_Sort_By
    {Command_Waypoints_Set_As_Active},           // Click_Command_Waypoints_Set_As_Active
    {Command_Popup_Vistas_Ver_Propiedades_451},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_Popup_Waypoints_Eliminar},          // Click_Command_Popup_Waypoints_Eliminar
    {Command_Popup_Waypoints_Goto},              // Click_Command_Popup_Waypoints_Goto
    {Command_Popup_Waypoints_SendGPS},           // Click_Command_Popup_Waypoints_SendGPS
    {Command_Popup_Rutas_Editar_461},            // Click_Command_Popup_Rutas_Editar
    {Command_Popup_Archivo_Enviar_Email},        // Click_Command_Popup_Archivo_Enviar_Email
    {Command_Archivo_Finaliza_Edit_Track},       // Finaliza_Edit_Track, then SaveFile
    {Command_Popup_Archivo_Guardar_Como},        // Click_Command_Popup_Archivo_Guardar_Como
    {Command_Popup_Archivo_Navigate_Url},        // Click_Command_Popup_Archivo_Navigate_Url
    {Command_Archivo_Load},                      // the element's Load, then Modificado_Objetos
    {Command_Popup_Archivo_Eliminar_Disk},       // Click_Command_Popup_Archivo_Eliminar_Disk
    {Command_Popup_Archivo_Renombrar},           // Click_Command_Popup_Archivo_Renombrar
    {Command_Popup_Mapa3D_Cerrar},               // Click_Command_Popup_Mapa3D_Cerrar
    {Command_Popup_Vistas_Ver_Propiedades_653},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_Popup_Mapa3D_Guardar_Como},         // Click_Command_Popup_Mapa3D_Guardar_Como
    {Command_Popup_Vuelos_Cerrar},               // Click_Command_Popup_Vuelos_Cerrar
    {Command_Vuelos_Finaliza_Edit_Track},        // Finaliza_Edit_Track, then Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_Popup_Vuelos_Guardar},              // Click_Command_Popup_Vuelos_Guardar
    {Command_Popup_Vuelos_Guardar_Como},         // Click_Command_Popup_Vuelos_Guardar_Como
    {Command_Popup_Vuelos_Convert_Ruta},         // Click_Command_Popup_Vuelos_Convert_Ruta
    {Command_Popup_Vuelos_Enviar_GPS},           // Click_Command_Popup_Vuelos_Enviar_GPS
    {Command_Popup_Vuelos_Play},                 // Click_Command_Popup_Vuelos_Play
    {Command_Popup_Vuelos_PlayAqui},             // Click_Command_Popup_Vuelos_PlayAqui
    {Command_Popup_Tramos_Propiedades},          // Click_Command_Popup_Tramos_Propiedades
    {Command_Vuelos_768},                        // Set_Cambio_Tramo_Aqui and a full invalidate
    {Command_Popup_Tramos_Eliminar},             // Click_Command_Popup_Tramos_Eliminar
    {Command_Popup_Vuelos_Enviar_Trailhub_Provider},     // Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider
    {Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este},    // Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este
    {Command_Popup_Tramos_Guardar},                      // Click_Command_Popup_Tramos_Guardar
    {Command_Popup_Rutas_Editar_850},                    // Click_Command_Popup_Rutas_Editar
    {Command_Popup_Vistas_Ver_Propiedades_851},          // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_Rutas_CloseFile},                           // CloseFile
    {Command_Popup_Rutas_Activar},                       // Click_Command_Popup_Rutas_Activar
    {Command_Popup_Rutas_Invertir},                      // Click_Command_Popup_Rutas_Invertir
    {Command_Pupup_Rutas_EnviarGPS},                     // Click_Command_Pupup_Rutas_EnviarGPS
    {Command_Rutas_SaveFile},                            // SaveFile
    {Command_Rutas_Copia_Ruta_a_Tracks},                 // the document's Busca_Ruta, then Copia_Ruta_a_Tracks
    {Command_Popup_Rutas_Guardar_Como},                  // Click_Command_Popup_Rutas_Guardar_Como
    {Command_Popup_Rutas_Empezar_Nueva_Aqui},            // Click_Command_Popup_Rutas_Empezar_Nueva_Aqui
    {Command_Popup_Vistas_Ver_Propiedades_1251},         // Click_Command_Popup_Vistas_Ver_Propiedades
    {Command_EditPol_Borra_Punto},                       // Click_Command_EditPol_Borra_Punto
    {Command_Contenedor_Ejecuta},                        // Click_Command_Contenedor_Ejecuta
    {Command_Contenedor_Eliminar},                       // Click_Command_Contenedor_Eliminar
    {Command_Popup_Archivo_Calcular_Altura_Suelo_2202},  // Click_Command_Popup_Archivo_Calcular_Altura_Suelo
    {Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin},  // Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin
    {Command_Popup_Vuelos_Reducir_Puntos},               // Click_Command_Popup_Vuelos_Reducir_Puntos
    {Command_Popup_Vuelos_Asignar_Tiempos_Vel},          // Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel
    {Command_Popup_vuelos_Eliminar_Aberrantes},          // Click_Command_Popup_vuelos_Eliminar_Aberrantes
    {Command_Popup_Vuelos_Invertir},                     // Click_Command_Popup_Vuelos_Invertir
    {Command_Popup_Archivo_Subir},                       // Click_Command_Popup_Archivo_Subir
    {Command_Popup_Archivo_Bajar},                       // Click_Command_Popup_Archivo_Bajar
    {Command_Popup_Archivo_CloseFile},                   // CloseFile
    {Command_Popup_Archivo_FileExplorer},                // Click_Command_Popup_Archivo_FileExplorer
    {Command_Popup_Archivo_Eliminar},                    // Click_Command_Popup_Archivo_Eliminar
    {Command_Popup_Archivo_SendTo_DropBox},              // Click_Command_Popup_Archivo_SendTo_DropBox
    {Command_Popup_Archivo_Vaciar},                      // Click_Command_Popup_Archivo_Vaciar
    {Command_Popup_Archivo_Modifica_Visible},            // toggle the element's visibility (Modifica_Visible), then
                                                         // Modificado_Objetos
    {Command_Popup_Archivo_Calcular_Altura_Suelo_2624},  // Click_Command_Popup_Archivo_Calcular_Altura_Suelo
};
// 97 commands
const TComandaLista kListaD[] = {
    {Command_Vistas_113},                                  // toggle the UTM grid
    {Command_Vistas_114},                                  // toggle the degree grid
    {Command_Popup_Mapas_Recalibrar},                      // Click_Command_Popup_Mapas_Recalibrar
    {Command_Popup_Mapas_Lista_Entidades},                 // Click_Command_Popup_Mapas_Lista_Entidades
    {Command_Popup_Mapas_Editar},                          // Click_Command_Popup_Mapas_Editar
    {Command_Popup_Mapas_Guardar_Como},                    // Click_Command_Popup_Mapas_Guardar_Como
    {Command_Popup_Mapas_MoverCalibracion},                // Click_Command_Popup_Mapas_MoverCalibracion
    {Command_Popup_Mapas_Eliminar_Capa},                   // Click_Command_Popup_Mapas_Eliminar_Capa
    {Command_Mapas_370},                                   // sort the polygons of a layer set by layer
    {Command_Mapas_371},                                   // apply the layer properties to every entity
    {Command_Popup_Mapas_Establecer_Capa_Activa},          // Click_Command_Popup_Mapas_Establecer_Capa_Activa
    {Command_Popup_Mapas_Guardar_Como_Manchando},          // Click_Command_Popup_Mapas_Guardar_Como_Manchando
    {Command_Popup_Mapas_Guardar},                         // Click_Command_Popup_Mapas_Guardar
    {Command_Mapas_376},                                   // remove the empty layers
    {Command_Mapas_377},                                   // simplify the vector map
    {Command_Mapas_378},                                   // save the layer styles as "clay"
    {Command_Popup_Mapas_Mostrar_Elemento_de_Capa},        // Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa
    {Command_Mapas_380},                                   // (nothing)
    {Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos},     // Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos
    {Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva},  // Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva
    {Command_Popup_Mapas_Capas_Fusionar_Subcapas},         // Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas
    {Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente},  // Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente
    {Command_Popup_Mapas_Capas_Importar},                      // Click_Command_Popup_Mapas_Capas_Importar
    {Command_Popup_Mapas_Capas_Convertir_Poligono},            // Click_Command_Popup_Mapas_Capas_Convertir_Poligono
    {Command_Mapas_388},                                       // (nothing)
    {Command_Popup_Mapas_Anyadir_Sombreados},                  // Click_Command_Popup_Mapas_Anyadir_Sombreados
    {Command_Mapas_ScanIndexMap},                              // Click_Command_Mapas_ScanIndexMap
    {Command_Mapas_396},                                       // toggle setting
    {Command_Waypoints_Lista},                                 // Click_Command_Waypoints_Lista
    {Command_Waypoints_410},                                   // (nothing)
    {Command_Waypoints_Calcular_Rumbo},                        // Click_Command_Waypoints_Calcular_Rumbo
    {Command_Waypoints_455},                                   // Set_Elemento_Camara_Exclava, then a full invalidate
    {Command_Popup_Waypoint_Proyectar_Nuevo},                  // Click_Command_Popup_Waypoint_Proyectar_Nuevo
    {Command_Popup_Waypoints_StartEndSimulator_459},           // Click_Command_Popup_Waypoints_StartEndSimulator
    {Command_Popup_Waypoints_StartEndSimulator_460},           // Click_Command_Popup_Waypoints_StartEndSimulator
    {Command_Archivo_Opciones_655},                            // Click_Command_Archivo_Opciones
    {Command_Popup_Mapa3D_Exportar_a_2D},                      // Click_Command_Popup_Mapa3D_Exportar_a_2D
    {Command_Popup_Mapa3D_Arreglar_Agujeros},                  // Click_Command_Popup_Mapa3D_Arreglar_Agujeros
    {Command_Popup_Mapa3D_Desplazar},                          // Click_Command_Popup_Mapa3D_Desplazar
    {Command_Popup_Mapa3D_Crear_Curvas_Nivel},                 // Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel
    {Command_Vuelos_Muestra_Graficas_755},                     // Muestra_Graficas of the element
    {Command_Popup_Vuelos_EditPunto},                          // Click_Command_Popup_Vuelos_EditPunto
    {Command_Popup_Vuelos_Editar},                             // Click_Command_Popup_Vuelos_Editar
    {Command_Vuelos_765},                                      // (nothing)
    {Command_Popup_Vuelos_CrearWPTTermicas},                   // Click_Command_Popup_Vuelos_CrearWPTTermicas
    {Command_Popup_Vuelos_Subtrak_Inicio},                     // Click_Command_Popup_Vuelos_Subtrak_Inicio
    {Command_Popup_Vuelos_Subtrak_Final},                      // Click_Command_Popup_Vuelos_Subtrak_Final
    {Command_Vuelos_Muestra_Lista_784},                        // Muestra_Lista of the element
    {Command_Popup_Tramos_Copiar},                             // Click_Command_Popup_Tramos_Copiar
    {Command_Popup_Tramos_Crear_Paradas_Marchas},              // Click_Command_Popup_Tramos_Crear_Paradas_Marchas
    {Command_Popup_Tramos_Cancelar_Microcortes},               // Click_Command_Popup_Tramos_Cancelar_Microcortes
    {Command_Vuelos_792},                                      // (nothing)
    {Command_Popup_Tramos_Cancelar},                           // Click_Command_Popup_Tramos_Cancelar
    {Command_Popup_Tramos_Unir_Anterior},                      // Click_Command_Popup_Tramos_Unir_Anterior
    {Command_Popup_Tramos_Unir_Siguiente},                     // Click_Command_Popup_Tramos_Unir_Siguiente
    {Command_Popup_Tramos_Fusionar_Contiguos},                 // Click_Command_Popup_Tramos_Fusionar_Contiguos
    {Command_Rutas_New_Waypoints_List},                        // Click_Command_Rutas_New_Waypoints_List
    {Command_Rutas_859},                                       // (nothing)
    {Command_Popup_Rutas_Subtrak_Tracks_Pant},                 // Click_Command_Popup_Rutas_Subtrak_Tracks_Pant
    {Command_Rutas_Muestra_Lista_870},                         // Muestra_Lista of the element
    {Command_Comm_Apagar_GPS},                                 // Click_Command_Comm_Apagar_GPS
    {Command_Archivo_Opciones_1013},                           // Click_Command_Archivo_Opciones
    {Command_EditPol_Eliminar_Isla},                           // Click_Command_EditPol_Eliminar_Isla
    {Command_EditPol_1641},                                    // (nothing)
    {Command_EditPol_Popup_Exportar_a_Track_1642},             // Click_Command_EditPol_Popup_Exportar_a_Track
    {Command_EditPol_Popup_Editar_Capa},                       // Click_Command_EditPol_Popup_Editar_Capa
    {Command_EditPol_Popup_Cambia_a_CapaActiva},               // Click_Command_EditPol_Popup_Cambia_a_CapaActiva
    {Command_EditPol_1649},                                    // (nothing)
    {Command_EditPol_1653},                                    // (nothing)
    {Command_EditPol_Insertar_Nodos_Intersec},                 // Click_Command_EditPol_Insertar_Nodos_Intersec
    {Command_Popup_Vuelos_Desplazar_1658},                     // Click_Command_Popup_Vuelos_Desplazar
    {Command_EditPol_Popup_Exportar_a_Track_1659},             // Click_Command_EditPol_Popup_Exportar_a_Track
    {Command_Edit_Copy},                                       // Click_Command_Edit_Copy
    {Command_Edit_Cut},                                        // Click_Command_Edit_Cut
    {Command_Edit_Paste},                                      // Click_Command_Edit_Paste
    {Command_Edit_Elimina_Objeto},                             // Elimina_Objeto of the element
    {Command_Popup_Vuelos_Desplazar_2201},                     // Click_Command_Popup_Vuelos_Desplazar
    {Command_Popup_Vuelos_Importar_Barograma},                 // Click_Command_Popup_Vuelos_Importar_Barograma
    {Command_Popup_Vuelos_Importar_Pulso},                     // Click_Command_Popup_Vuelos_Importar_Pulso
    {Command_Popup_Vuelos_Separar},                            // Click_Command_Popup_Vuelos_Separar
    {Command_Popup_Vuelos_Asignar_Tiempos_Vel},                // Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel
    {Command_Popup_Vuelos_Calcular_Viento},                    // Click_Command_Popup_Vuelos_Calcular_Viento
    {Command_Popup_Vuelos_Calcular_Centrifuga},                // Click_Command_Popup_Vuelos_Calcular_Centrifuga
    {Command_Popup_Vuelos_Cortar_Aqui_Tracks},                 // Click_Command_Popup_Vuelos_Cortar_Aqui_Tracks
    {Command_Vuelos_2213},                                     // (nothing)
    {Command_Popup_Vuelos_Crear_PuntoRoadbook},                // Click_Command_Popup_Vuelos_Crear_PuntoRoadbook
    {Command_Popup_Vuelos_Editar_Roadbook},                    // Click_Command_Popup_Vuelos_Editar_Roadbook
    {Command_Vuelos_2218},                                     // (nothing)
    {Command_Popup_Vuelos_Empezar_Aqui},                       // Click_Command_Popup_Vuelos_Empezar_Aqui
    {Command_Popup_Archivo_Update_Quelby},                     // device list Click_Command_Popup_Archivo_Update_Quelby
    {Command_Popup_SendTo_Device_N},          // device list Click_Command_Popup_SendTo_Device_N, error shown
    {Command_Popup_Archivo_2608},             // (nothing)
    {Command_Popup_Archivo_DisconectDevice},  // Click_Command_Popup_Archivo_DisconectDevice
    {Command_Popup_Archivo_Create_Status_Report_Quelby},  // device list
                                                          // Click_Command_Popup_Archivo_Create_Status_Report_Quelby
    {Command_Popup_Archivo_QuitarFavorito},               // Click_Command_Popup_Archivo_QuitarFavorito
    {Command_Popup_Archivo_Repair_Quelby},                // device list Click_Command_Popup_Archivo_Repair_Quelby
    {Command_Options_3016},                               // (nothing)
};

template <size_t N>
bool En_Lista(const TComandaLista (&lista)[N], int c) {
  return std::binary_search(lista, lista + N, TComandaLista{c},
                            [](const TComandaLista& a, const TComandaLista& b) { return a.comanda < b.comanda; });
}

void Alterna(TboolConfig& b) { b = !b.Get(); }

}  // namespace

// ------------------------------------------------------------------------------ common layer

bool TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                               int valor) {
  if (!e || !En_Lista(kListaC, c)) return Ejecuta_Comanda(c, forzar, param, valor);
  switch (c) {
    case Command_Vistas_Zoom_To_it_123:
    case Command_Vistas_Zoom_To_it_157: {
      TRectCoord r;
      if (vista && e->Incre_Extremos(r) && r.lleno) {
        Empila_Vista_Previa();
        vista->Set_Rect_Vista(r, true);
        Invalidate(&InvTodo);
      }
      break;
    }
    case Command_Popup_Vistas_Ver_Propiedades_151:
    case Command_Popup_Vistas_Ver_Propiedades_282:
    case Command_Popup_Vistas_Ver_Propiedades_451:
    case Command_Popup_Vistas_Ver_Propiedades_851:
    case Command_Popup_Vistas_Ver_Propiedades_653:
    case Command_Popup_Vistas_Ver_Propiedades_1251: Click_Command_Popup_Vistas_Ver_Propiedades(e); break;
    case Command_Popup_Vistas_Ver_Propiedades_354: {
      TElementoGPS* mapa = datos ? (TElementoGPS*)datos->Busca_Mapa(e) : nullptr;
      Click_Command_Popup_Vistas_Ver_Propiedades(mapa ? mapa : e);
      break;
    }
    case Command_Vuelos_Finaliza_Edit_Track:
      Finaliza_Edit_Track();
      Click_Command_Popup_Vistas_Ver_Propiedades(e);
      break;
    case Command_Archivo_Load:
      e->Load();
      Modificado_Objetos(false, e);
      break;
    case Command_Popup_Archivo_Modifica_Visible:
      e->Modifica_Visible(!e->IsVisible());
      Modificado_Objetos(false, e);
      break;
    // ---- saving, closing and the maps of the view
    case Command_Popup_Mapas_Quitar: Click_Command_Popup_Mapas_Quitar(e); break;
    case Command_Popup_Mapas_Cerrar: Click_Command_Popup_Mapas_Cerrar(e); break;
    case Command_Popup_Mapas_SetPrimario: Click_Command_Popup_Mapas_SetPrimario(e); break;
    case Command_Popup_Mapas_Marco_Abrir: Click_Command_Popup_Mapas_Marco_Abrir(e); break;
    case Command_Popup_Mapas_Enviar_Atras: Click_Command_Popup_Mapas_Enviar_Atras(e); break;
    case Command_Popup_Mapas_Enviar_Delante: Click_Command_Popup_Mapas_Enviar_Delante(e); break;
    case Command_Popup_Mapas_Recargar: Click_Command_Popup_Mapas_Recargar(e); break;
    case Command_Popup_Mapas_Guardar: case Command_Archivo_Finaliza_Edit_Track:
      Finaliza_Edit_Track();
      SaveFile(e, false);
      break;
    case Command_Rutas_SaveFile: SaveFile(e, false); break;
    case Command_Waypoints_Cerrar: Click_Command_Waypoints_Cerrar(e); break;
    case Command_Waypoints_Save: Click_Command_Waypoints_Save(e); break;
    case Command_Waypoints_Save_As: Click_Command_Waypoints_Save_As(e); break;
    case Command_Popup_Waypoints_Eliminar: Click_Command_Popup_Waypoints_Eliminar(e, param); break;
    case Command_Popup_Archivo_Enviar_Email: Click_Command_Popup_Archivo_Enviar_Email(e); break;
    case Command_Popup_Archivo_Guardar_Como: Click_Command_Popup_Archivo_Guardar_Como(e); break;
    case Command_Popup_Archivo_Eliminar_Disk: Click_Command_Popup_Archivo_Eliminar_Disk(e, param); break;
    case Command_Popup_Archivo_Renombrar: Click_Command_Popup_Archivo_Renombrar(e); break;
    case Command_Popup_Mapa3D_Cerrar: Click_Command_Popup_Mapa3D_Cerrar(e); break;
    case Command_Popup_Mapa3D_Guardar_Como: Click_Command_Popup_Mapa3D_Guardar_Como(e); break;
    case Command_Popup_Vuelos_Cerrar: Click_Command_Popup_Vuelos_Cerrar(e); break;
    case Command_Popup_Vuelos_Guardar: Click_Command_Popup_Vuelos_Guardar(e); break;
    case Command_Popup_Vuelos_Guardar_Como: Click_Command_Popup_Vuelos_Guardar_Como(e); break;
    case Command_Popup_Tramos_Propiedades: Click_Command_Popup_Tramos_Propiedades(e); break;
    case Command_Popup_Vuelos_Reducir_Puntos: Click_Command_Popup_Vuelos_Reducir_Puntos(e); break;
    case Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este: Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(e); break;
    case Command_Popup_Tramos_Guardar: Click_Command_Popup_Tramos_Guardar(e); break;
    case Command_Rutas_CloseFile: case Command_Popup_Archivo_CloseFile:
      if (Verifica_Objeto(e) && e != this) CloseFile(*e);
      break;
    case Command_Popup_Rutas_Guardar_Como: Click_Command_Popup_Rutas_Guardar_Como(e); break;
    case Command_Contenedor_Eliminar: Click_Command_Contenedor_Eliminar(e); break;
    case Command_Contenedor_Ejecuta: Click_Command_Contenedor_Ejecuta(e); break;
    case Command_Pupup_Vistas_EjecutaAsociado: Click_Command_Pupup_Vistas_EjecutaAsociado(e, param); break;
    case Command_Popup_Archivo_Eliminar: Click_Command_Popup_Archivo_Eliminar(e, param); break;
    case Command_Popup_Archivo_Vaciar: Click_Command_Popup_Archivo_Vaciar(e); break;
    // ---- route editing and the element commands
    case Command_Waypoints_Sort_By: Click_Command_Waypoints_Sort_By(e, param); break;
    case Command_Waypoints_Set_As_Active: Click_Command_Waypoints_Set_As_Active(e); break;
    case Command_Popup_Rutas_Editar_461:
    case Command_Popup_Rutas_Editar_850: Click_Command_Popup_Rutas_Editar(e); break;
    case Command_Popup_Vuelos_Convert_Ruta: Click_Command_Popup_Vuelos_Convert_Ruta(e); break;
    case Command_Vuelos_768: Click_Command_Popup_Tramos_Cambiar_Aqui(e); break;
    case Command_Popup_Tramos_Eliminar: Click_Command_Popup_Tramos_Eliminar(e, param); break;
    case Command_Popup_Rutas_Invertir: Click_Command_Popup_Rutas_Invertir(e); break;
    case Command_Rutas_Copia_Ruta_a_Tracks: Click_Command_Popup_Rutas_Convert_a_Track(e); break;
    case Command_Popup_Rutas_Empezar_Nueva_Aqui: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(e, nullptr); break;
    case Command_EditPol_Borra_Punto: Click_Command_EditPol_Borra_Punto(); break;
    case Command_Popup_Archivo_Calcular_Altura_Suelo_2202:
    case Command_Popup_Archivo_Calcular_Altura_Suelo_2624: Click_Command_Popup_Archivo_Calcular_Altura_Suelo(e); break;
    case Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin:
      Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(e);
      break;
    case Command_Popup_Vuelos_Asignar_Tiempos_Vel: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(e); break;
    case Command_Popup_Vuelos_Play: Click_Command_Popup_Vuelos_Play(e); break;
    case Command_Popup_Vuelos_PlayAqui: Click_Command_Popup_Vuelos_PlayAqui(); break;
    case Command_Popup_vuelos_Eliminar_Aberrantes: Click_Command_Popup_vuelos_Eliminar_Aberrantes(e); break;
    case Command_Popup_Vuelos_Invertir: Click_Command_Popup_Vuelos_Invertir(e); break;
    case Command_Popup_Archivo_Subir: Click_Command_Popup_Archivo_Subir(e); break;
    case Command_Popup_Waypoints_SendGPS: Click_Command_Popup_Waypoints_SendGPS(e); break;
    case Command_Popup_Vuelos_Enviar_GPS: Click_Command_Popup_Vuelos_Enviar_GPS(e); break;
    case Command_Pupup_Rutas_EnviarGPS: Click_Command_Pupup_Rutas_EnviarGPS(e); break;
    case Command_Popup_Archivo_Bajar: Click_Command_Popup_Archivo_Bajar(e); break;
    case Command_Popup_Vistas_CacheMaps: Click_Command_Popup_Vistas_CacheMaps(e); break;
    case Command_Popup_Vuelos_Enviar_Trailhub_Provider:
      Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider(e, param);
      break;
    case Command_Popup_Archivo_FileExplorer: Click_Command_Popup_Archivo_FileExplorer(e, param); break;
    case Command_Popup_Archivo_SendTo_DropBox: Click_Command_Popup_Archivo_SendTo_DropBox(e, param); break;
    case Command_Popup_MovingMap_Goto_Mapa_Aqui: Click_Command_Popup_MovingMap_Goto_Mapa_Aqui(); break;
    case Command_Popup_Waypoints_Goto: Click_Command_Popup_Waypoints_Goto(e); break;
    case Command_Popup_Rutas_Activar: Click_Command_Popup_Rutas_Activar(e); break;
    default:
      Comanda_Sin_Accion(c, e);
      break;
  }
  return true;
}

bool TVisor_Varnoxis_Comun::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  ultima_comanda = c;
  if (!En_Lista(kListaA, c)) return false;
  if (Ejecuta_Comanda_3D(c, param)) return true;
  bool refresca = false;
  switch (c) {
    case Command_Vistas_ZoomDins: case Command_Vistas3D_ZoomDins:
      if (vista) vista->ZoomDins(nullptr);
      break;
    case Command_Vistas_ZoomFora: case Command_Vistas3D_ZoomFora:
      if (vista) vista->ZoomFora(nullptr);
      break;
    case Command_Vistas_107:
      Alterna(Config.Ver_Hints_Mapa);
      refresca = true;
      break;
    case Command_Vistas_117:
      Alterna(Config.Pintar_mapas_halftone);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_Vistas_SetEscalaPorc_119: SetEscalaPorc(2.0); break;
    case Command_Vistas_SetEscalaPorc_120: SetEscalaPorc(1.0); break;
    case Command_Vistas_SetEscalaPorc_124: SetEscalaPorc(0.75); break;
    case Command_Vistas_SetEscalaPorc_121: SetEscalaPorc(0.5); break;
    case Command_Vistas_SetEscalaPorc_122: SetEscalaPorc(0.25); break;
    case Command_Vistas_Zoom_Previo: Click_Command_Vistas_Zoom_Previo(); break;
    case Command_Vistas_CursorFlechas_KeyUp_132: CursorFlechas_KeyUp(38, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_133: CursorFlechas_KeyUp(40, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_134: CursorFlechas_KeyUp(37, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_135: CursorFlechas_KeyUp(39, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_158: CursorFlechas_KeyUp(38, valor), CursorFlechas_KeyUp(37, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_159: CursorFlechas_KeyUp(40, valor), CursorFlechas_KeyUp(37, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_160: CursorFlechas_KeyUp(38, valor), CursorFlechas_KeyUp(39, valor); break;
    case Command_Vistas_CursorFlechas_KeyUp_161: CursorFlechas_KeyUp(40, valor), CursorFlechas_KeyUp(39, valor); break;
    case Command_MovingMap_206:
      Config.CambioMapa_MovingMap = Config.CambioMapa_MovingMap.GetValor() == 1 ? 0 : 1;
      refresca = true;
      break;
    case Command_MovingMap_231:
      Config.CambioMapa_MovingMap = Config.CambioMapa_MovingMap.GetValor() == 2 ? 0 : 2;
      refresca = true;
      break;
    case Command_MovingMap_213:
      Alterna(Config.Mostrar_Vectores_Vel_Accel);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_MovingMap_220:
      Config.Mostrar_Radio_Giro2 = Config.Mostrar_Radio_Giro2.GetValor() ? 0 : 1;
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_MovingMap_222:
      Config.Usar_Linea_Proa2 = Config.Usar_Linea_Proa2.GetValor() ? 0 : 1;
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_MovingMap_215:
      // A waypoint at the last fix belongs to the live fleet; none without one.
      if (datos && datos->flota.EsActivo()) {
        Comanda_Sin_Accion(c, nullptr);
        Invalidate(&InvTodo);
      }
      break;
    case Command_MovingMap_216: Config.CenterMode_MovingMap = 3, refresca = true; break;
    case Command_MovingMap_217: Config.CenterMode_MovingMap = 2, refresca = true; break;
    case Command_MovingMap_218: Config.CenterMode_MovingMap = 1, refresca = true; break;
    case Command_MovingMap_219: Config.CenterMode_MovingMap = 0, refresca = true; break;
    case Command_MovingMap_226:
      Alterna(Config.Elastic_Line);
      refresca = true;
      break;
    case Command_MovingMap_260: Alterna(Config.GPRS_Sending_Enabled); break;
    case Command_MovingMap_270: Config.Autozoom_MovingMap = Config.Autozoom_MovingMap.GetValor() ? 0 : 1; break;
    case Command_MovingMap_233:
      Config.LogNMEA = !Config.LogNMEA;
      RegistraComun(Config.LogNMEA ? "Log NMEA on" : "Log NMEA off", true);
      break;
    case Command_MovingMap_LogFunctionOnOff:
      RegistraComun("Navigation cancelled", true);
      Click_Command_MovingMap_Cancel_Navigation(true);
      break;
    // ---- navigation and the routing options
    case Command_MovingMap_Navegacion_Previa: Click_Command_MovingMap_Navegacion_Previa(); break;
    case Command_MovingMap_Navegacion_Siguiente: Click_Command_MovingMap_Navegacion_Siguiente(); break;
    case Command_MovingMap_Goto_Home: Click_Command_MovingMap_Goto_Home(); break;
    case Command_MovingMap_Goto_Current: Click_Command_MovingMap_Goto_Current(); break;
    case Command_MovingMap_Activar_Ploteo: Click_Command_MovingMap_Activar_Ploteo(param); break;
    case Command_MovingMap_Create_Wpt_Home: Click_Command_MovingMap_Create_Wpt_Home(); break;
    case Command_MovingMap_Set_Home_at_Destination: Click_Command_MovingMap_Set_Home_at_Destination(); break;
    case Command_MovingMap_Repite_Sonido_Maniobra: Click_Command_MovingMap_Repite_Sonido_Maniobra(); break;
    case Command_MovingMap_Grabar_Tramo_Extra_265: Click_Command_MovingMap_Grabar_Tramo_Extra(265); break;
    case Command_MovingMap_Grabar_Tramo_Extra_267: Click_Command_MovingMap_Grabar_Tramo_Extra(267); break;
    case Command_MovingMap_Grabar_Puntual: Click_Command_MovingMap_Grabar_Puntual(param); break;
    case Command_MovingMap_Restart_Virtual_Partner: Click_Command_MovingMap_Restart_Virtual_Partner(); break;
    case Command_MovingMap_Routing_Options_x_2501: case Command_MovingMap_Routing_Options_x_2502:
    case Command_MovingMap_Routing_Options_x_2503: case Command_MovingMap_Routing_Options_x_2504:
    case Command_MovingMap_Routing_Options_x_2505: case Command_MovingMap_Routing_Options_x_2506:
    case Command_MovingMap_Routing_Options_x_2507: case Command_MovingMap_Routing_Options_x_2510:
    case Command_MovingMap_Routing_Options_x_2511: case Command_MovingMap_Routing_Options_x_2530:
    case Command_MovingMap_Routing_Options_x_2531: case Command_MovingMap_Routing_Options_x_2532:
    case Command_MovingMap_Routing_Options_x_2533: case Command_MovingMap_Routing_Options_x_2534:
    case Command_MovingMap_Routing_Options_x_2535: case Command_MovingMap_Routing_Options_x_2536:
      Click_Command_MovingMap_Routing_Options_x(c, param);
      break;
    case Command_MovingMap_TMC_Avoid_Events: Click_Command_MovingMap_TMC_Avoid_Events(); break;
    case Command_MovingMap_Outdoor_Routing: Click_Command_MovingMap_Outdoor_Routing(); break;
    // Asked again only after an option changed.
    case Command_Audio_RecalculaRutaRouting:
      if (options_changed) RecalculaRutaRouting();
      break;
    case Command_Mapas_Ver_Sobreados_Dem: Click_Command_Mapas_Ver_Sobreados_Dem(); break;
    case Command_Mapas_329:
      Alterna(Config.Pintar_RecuadrosMapas);
      Datos_Modificados(nullptr);
      Invalidate(&InvTodo);
      break;
    case Command_Mapa3D_652:
      Alterna(Config.Pintar_Grid_Todo__DEM);
      Invalidate(&InvTodo);
      break;
    case Command_MovingMap_2539:
      Alterna(Config.Show_TMC_Events);
      Invalidate(&InvTodo);
      break;
    case Command_Mapas_397: Click_Command_Mapas_Vaciar_disk_cache_Raster(); break;
    case Command_Archivo_GuardarTodo: GuardarTodo(false); break;
    case Command_Archivo_Clear_All_b:
      Clear_All_b(false);
      refresca = true;
      break;
    case Command_Archivo_ModifConfig: Click_Command_Archivo_ModifConfig(param); break;
    // ---- saving, closing and the maps of the view
    case Command_Vistas_Centrar: Click_Command_Vistas_Centrar(param); break;
    case Command_Mapas_Cerrar_Todos_Mapas: Cerrar_Todos_Mapas(); break;
    case Command_Mapas_Propiedades: Click_Command_Mapas_Propiedades(); break;
    case Command_Mapas_AbrirMejorPant: Click_Command_Mapas_AbrirMejorPant(); break;
    case Command_Mapas_Alternar_Mapas: Click_Command_Mapas_Alternar_Mapa(); break;
    case Command_Mapas_Transparencia_50: Click_Command_Mapas_Transparencia_50(); break;
    case Command_Waypoints_Cerrar: Click_Command_Waypoints_Cerrar(nullptr); break;
    case Command_Waypoints_Save: Click_Command_Waypoints_Save(nullptr); break;
    case Command_Waypoints_Save_As: Click_Command_Waypoints_Save_As(nullptr); break;
    case Command_Waypoints_Cerrar_Todos: Click_Command_Waypoints_Cerrar_Todos(); break;
    case Command_Mapa3D_Cerrar_Relieves: Cerrar_Relieves(); break;
    case Command_Vuelos_CerrarTodos: Click_Command_Vuelos_CerrarTodos(); break;
    case Command_Rutas_CerrarTodas: Click_Command_Rutas_CerrarTodas(); break;
    case Command_Conjunto_Guardar: Click_Command_Conjunto_Guardar(); break;
    case Command_MovingMap_StopTrackSaveClose: Click_Command_MovingMap_StopTrackSaveClose(true); break;
    case Command_Vuelos_726: Config.Modo_Animacion = 0; break;
    case Command_Vuelos_727: Config.Modo_Animacion = 2; break;
    case Command_Vuelos_728: Config.Modo_Animacion = 3; break;
    case Command_Comm_Cancela_Movingmap_Comm_1005:
    case Command_Comm_Cancela_Movingmap_Comm_1006:
    case Command_Comm_Enviar_Tracks:
      // Live input stops around the transfer; this platform's transfers carry nothing.
      if (Cancela_Movingmap_Comm()) Reactiva_Movingmap_Comm();
      break;
    case Command_Comm_Bajar_Track: Click_Command_Comm_Bajar_Track(); break;
    case Command_Comm_Bajar_Waypoints: Click_Command_Comm_Bajar_Waypoints(); break;
    case Command_Comm_Bajar_Rutas: Click_Command_Comm_Bajar_Rutas(); break;
    case Command_Comm_Preguntar_Version:
      Click_Command_Comm_Preguntar_Version();
      Click_Command_Comm_Bajar_Track();
      break;
    case Command_Comm_Poner_en_Hora: Poner_en_Hora(); break;
    case Command_MovingMap_Crear_Wpt_Pos_GPS: Click_Command_MovingMap_Crear_Wpt_Pos_GPS(param); break;
    case Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound: Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound(); break;
    case Command_Audio_2420: case Command_Audio_2436: ThreadPitidos.Set_Mute(!ThreadPitidos.Mute()); break;
    case Command_Audio_Click_2430:
    case Command_Audio_Click_2431:
    case Command_Audio_Click_2432:
    case Command_Audio_Click_2433: Click_Command_Audio_Click(c); break;
    case Command_Audio_Click_2434: case Command_Audio_Click_2435: {
      int v = Config.Volumen.Get() + (c == Command_Audio_Click_2434 ? 10 : -10);
      Config.Volumen = std::max(0, std::min(100, v));
      ThreadPitidos.Click(2433);
      Datos_Modificados(nullptr);
      break;
    }
    case Command_Audio_Reset_Odometro_Parcial:
      if (datos) datos->flota.Reset_Todos_Contadores();
      break;
    // The trip counters of the selected mobile, one by one.
    case Command_MovingMap_Incre_Grosor_Tramo:
      if (datos) datos->flota.Incre_Grosor_Tramo();
      Invalidate(&InvTodo);
      break;
    case Command_MovingMap_Incre_Color_Tramo:
      if (datos) datos->flota.Incre_Color_Tramo();
      Invalidate(&InvTodo);
      break;
    case Command_MovingMap_Reset_Odometro_Parcial: if (datos) datos->flota.Reset_Odometro_Parcial(); break;
    case Command_MovingMap_Reset_Odometro_Total: if (datos) datos->flota.Reset_Odometro_Total(); break;
    case Command_MovingMap_Reset_Odometro_Total_B: if (datos) datos->flota.Reset_Odometro_Total_B(); break;
    case Command_MovingMap_Reset_Altura_Maxima: if (datos) datos->flota.Reset_Altura_Maxima(); break;
    case Command_MovingMap_Reset_Velocidad_Maxima: if (datos) datos->flota.Reset_Velocidad_Maxima(); break;
    case Command_Audio_Reset_Descenso_Acumulado: if (datos) datos->flota.Reset_Descenso_Acumulado(); break;
    case Command_MovingMap_Reset_Ascenso_Acumulado: if (datos) datos->flota.Reset_Ascenso_Acumulado(); break;
    case Command_Audio_Reset_Velocidad_Media: if (datos) datos->flota.Reset_Velocidad_Media(); break;
    case Command_Audio_Reset_Tiempo_Parado: if (datos) datos->flota.Reset_Tiempo_Parado(); break;
    case Command_Audio_Reset_Tiempo_Movimiento: if (datos) datos->flota.Reset_Tiempo_Movimiento(); break;
    case Command_MovingMap_Reset_Cronometro: if (datos) datos->flota.Reset_Cronometro(); break;
    case Command_Mapas_Buscar_Mas_Detallado: Click_Command_Mapas_Buscar_Detallado(3); break;
    case Command_Mapas_Buscar_Menos_Detallado: Click_Command_Mapas_Buscar_Detallado(4); break;
    case Command_Popup_Archivo_2603: {
      bool preguntado = false;
      Show_Dialog_Input("Debug Command", Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis"), "",
                        preguntado, 0);
      estado_dlg = DLG_DEBUG;
      break;
    }
    case Command_Popup_Archivo_2614:
      FileOpen(param, 61, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 421, "Open"));
      break;
    case Command_Popup_Archivo_2615:
      FileOpen(param, 60, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 417, "Open"));
      break;
    case Command_Mapas_Abrir: Click_Command_Mapas_Abrir(); break;
    case Command_Mapa3D_Abrir: Click_Command_Mapa3D_Abrir(); break;
    case Command_Vuelos_Abrir: Click_Command_Vuelos_Abrir(); break;
    case Command_Varios_1101: Click_Command_Varios_Scripts(param); break;
    case Command_Rutas_Abrir: Click_Command_Rutas_Abrir(); break;
    case Command_Conjunto_Abrir: Click_Command_Conjunto_Abrir(); break;
    case Command_Options_3027: Start_Web_Navigator(param, false, nullptr); break;
    case Command_Popup_Archivo_SendTo_DropBox: Click_Command_Popup_Archivo_SendTo_DropBox(nullptr, param); break;
    case Command_Options_ClearRecents: Config.ClearRecents(); break;
    // ---- the element commands
    case Command_Waypoints_Calcular_Alt_Todos: Click_Command_Waypoints_Calcular_Alt_Todos(); break;
    case Command_Waypoints_Archivo_Nuevo_paso2: Click_Command_Waypoints_Archivo_Nuevo(); break;
    case Command_Vuelos_Play: Play(); break;
    case Command_Vuelos_Stop: Click_Command_Vuelos_Stop(); break;
    case Command_Vuelos_Rew: Click_Command_Vuelos_Rew(); break;
    case Command_Vuelos_FF: Click_Command_Vuelos_FF(); break;
    case Command_Vuelos_Pause: Click_Command_Vuelos_Pause(); break;
    case Command_Vuelos_ColorVariable_711:
    case Command_Vuelos_ColorVariable_772: Click_Command_Vuelos_ColorVariable(param); break;
    case Command_Vuelos_Rew_Previous: Click_Command_Vuelos_Rew_Previous(); break;
    case Command_Vuelos_FF_Next: Click_Command_Vuelos_FF_Next(); break;
    case Command_Conjuntos_Crear: Click_Command_Conjuntos_Crear(); break;
    case Command_EditPol_Borra_Punto: Click_Command_EditPol_Borra_Punto(); break;
    default:
      Comanda_Sin_Accion(c, nullptr);
      break;
  }
  if (refresca) Actu_Checks_Global();
  return true;
}

// ------------------------------------------------------------------------------ desktop layer

TVisor_Varnoxis::TImportacionMapas TVisor_Varnoxis::importacion_mapas{};

bool TVisor_Varnoxis::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                          int valor) {
  // A waypoint's link opens through the file road, as a remote source.
  if (c == Command_Popup_Archivo_Navigate_Url && e) {
    Click_Command_Popup_Archivo_Navigate_Url(e);
    return true;
  }
  // The mobiles of the fleet (visor_movingmap.cpp).
  if (e && (c == Command_Popup_MovingMap_SelectMobile || c == Command_Popup_MovingMap_DeleteMobile ||
            c == Command_Popup_MovingMap_Goto_a_El)) {
    if (c == Command_Popup_MovingMap_SelectMobile) Click_Command_Popup_MovingMap_SelectMobile(e);
    if (c == Command_Popup_MovingMap_DeleteMobile) Click_Command_Popup_MovingMap_DeleteMobile(e);
    if (c == Command_Popup_MovingMap_Goto_a_El) Click_Command_Popup_MovingMap_Goto_a_El(e);
    return true;
  }
  // Commands on the multiple selection act on each of its members.
  if (e && datos && e == &datos->Multiple() && Ejecuta_Comanda_MultpObj(c, forzar, param)) return true;
  if ((c == Command_Vistas_Zoom_To_it_123 || c == Command_Vistas_Zoom_To_it_157 ||
       c == Command_Pupup_Vistas_OrientarAqui) &&
      Ejecuta_Comanda_Vista(c, e, valor))
    return true;
  if (Ejecuta_Comanda_Dispositivos(c, e, param, valor) || Ejecuta_Comanda_MovingMap(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Opciones(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Calibracion(c, e, param, valor) || Ejecuta_Comanda_Imagen_Total(c, e, param, valor))
    return true;  // calib
  if ((c == Command_Popup_Mapas_Guardar_Como_Manchando || c == Command_Popup_Mapas_Guardar ||
       c == Command_Popup_Mapas_Anyadir_Sombreados) &&
      Ejecuta_Comanda_Mapas_Fichero(c, e, param, valor))
    return true;
  if (Ejecuta_Comanda_Tracks_Cortes(c, e, param, valor)) return true;
  // calib: calibration commands and the joined image
  if (Ejecuta_Comanda_Calibracion(c, e, param, valor) || Ejecuta_Comanda_Imagen_Total(c, e, param, valor))
    return true;
  if (Ejecuta_Comanda_Vectorial(c, e, param, valor, forzar)) return true;  // vector-map editing
  if (Ejecuta_Comanda_Subtracks(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Rutas(c, e, param, valor) || Ejecuta_Comanda_Leyenda(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Analisis_Vuelo(c, e, param)) return true;
  if (Ejecuta_Comanda_Libro_Vuelos(*this, c, e, param)) return true;
  if (!En_Lista(kListaD, c)) return TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(c, e, forzar, param, valor);
  // The handlers check the element themselves; the main window gets false either way.
  switch (c) {
    case Command_Vistas_113:
    case Command_Vistas_114: {
      TboolConfig& rejilla = c == Command_Vistas_113 ? Config.Pinta_Rejilla_UTM : Config.Pinta_Rejilla_Grados;
      rejilla = !rejilla.Get();
      if (rejilla.Get()) {
        if (c == Command_Vistas_113 && Config.Escala_Rejilla_UTM.Get() < 0.0001f) Config.Escala_Rejilla_UTM = 25.0f;
        if (c == Command_Vistas_114 && Config.Escala_Rejilla_Grados.Get() < 0.00001f)
          Config.Escala_Rejilla_Grados = 1.0f;
      }
      Invalidate(&InvTodo);
      Actu_Checks_Global();
      break;
    }
    case Command_Mapas_396:
      Alterna(Config.Draw_Map_File_Tiles);
      Invalidate(&InvTodo);
      break;
    case Command_Waypoints_455:
      if (e) Set_Elemento_Camara_Exclava(e, true, -1);
      Invalidate(&InvTodo);
      break;
    case Command_Vuelos_Muestra_Graficas_755:
      if (e) Muestra_Graficas(e);
      break;
    case Command_Vuelos_Muestra_Lista_784: case Command_Rutas_Muestra_Lista_870:
      if (e) Muestra_Lista(e, nullptr, nullptr, 0, -1);
      break;
    case Command_Edit_Elimina_Objeto:
      if (e && Verifica_Objeto(e) && e != this) Elimina_Objeto(*e, true);
      break;
    case Command_Popup_Vuelos_Asignar_Tiempos_Vel: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Sinc(e); break;
    case Command_Popup_Mapas_Guardar_Como: Click_Command_Popup_Mapas_Guardar_Como(e); break;
    case Command_Edit_Copy: Click_Command_Edit_Copy(e); break;
    case Command_Edit_Cut: Click_Command_Edit_Cut(e); break;
    case Command_Edit_Paste: Click_Command_Edit_Paste(e); break;
    case Command_Mapas_ScanIndexMap: Click_Command_Mapas_ScanIndexMap(e); break;
    default:
      if (e) Comanda_Sin_Accion(c, e);
      break;
  }
  return false;
}

bool TVisor_Varnoxis::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  // The recent-file entries open through the file road.
  if (c >= Command_Archivo_RecentFiles_n_510 && c <= Command_Archivo_RecentFiles_n_519) {
    Click_Command_Archivo_RecentFiles_n((int)c - 509, param);
    return true;
  }
  // Moving-map toggles and display switches (visor_movingmap.cpp).
  if (c == Command_Vistas_Vision_Nocturna || c == Command_Vistas_Refresh_Vision_Nocturna ||
      c == Command_MovingMap_GirarMapa || c == Command_Vistas3D_Luces || c == Command_MovingMap_CenterGPS_Recenter)
    ultima_comanda = c;
  switch (c) {
    case Command_Vistas_Vision_Nocturna: Click_Command_Vistas_Vision_Nocturna(param); return true;
    case Command_Vistas_Refresh_Vision_Nocturna: Click_Command_Vistas_Refresh_Vision_Nocturna(); return true;
    case Command_MovingMap_GirarMapa: Click_Command_MovingMap_GirarMapa(); return true;
    case Command_Vistas3D_Luces: Click_Command_Vistas3D_Luces(); return true;
    case Command_MovingMap_CenterGPS_Recenter: Click_Command_MovingMap_CenterGPS_Recenter(); return true;
    default: break;
  }
  if (Ejecuta_Comanda_Catalogo(c, nullptr)) return true;
  if (Ejecuta_Comanda_Vista(c, nullptr, valor)) return true;
  if (Ejecuta_Comanda_Seleccion(c)) return true;
  if (Ejecuta_Comanda_Dispositivos(c, nullptr, param, valor) || Ejecuta_Comanda_MovingMap(c, nullptr, param, valor))
    return true;
  if (Ejecuta_Comanda_Opciones(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Imprimir(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, nullptr, param, valor)) return true;
  // Opening a waypoint file and the text import answer whether they opened anything; a
  // cancelled dialog is their answer, not a command without action.
  if (c == Command_Waypoints_Abrir || c == Command_Waypoints_Import_TXT)
    return Ejecuta_Comanda_Importa_Texto(c, nullptr, param, valor);
  if (Ejecuta_Comanda_Importa_Texto(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Calibracion(c, nullptr, param, valor) || Ejecuta_Comanda_Imagen_Total(c, nullptr, param, valor))
    return true;  // calib
  if (Ejecuta_Comanda_Mapas_Fichero(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Tracks_Cortes(c, GetObjetoSeleccionado(), param, valor)) return true;
  // calib: calibration commands and the joined image
  if (Ejecuta_Comanda_Calibracion(c, nullptr, param, valor) || Ejecuta_Comanda_Imagen_Total(c, nullptr, param, valor))
    return true;
  if (Ejecuta_Comanda_Vectorial(c, nullptr, param, valor, forzar)) return true;  // vector-map editing
  if (Ejecuta_Comanda_Subtracks(c, datos ? datos->GetElemSelect() : nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Rutas(c, nullptr, param, valor) || Ejecuta_Comanda_Leyenda(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Analisis_Vuelo(c, datos ? datos->GetElemSelect() : nullptr, param)) return true;
  if (Ejecuta_Comanda_Libro_Vuelos(*this, c, datos ? datos->GetElemSelect() : nullptr, param)) return true;
  if (Ejecuta_Comanda_OLC(*this, c, datos ? datos->GetElemSelect() : nullptr, param)) return true;
  if (!En_Lista(kListaB, c)) return TVisor_Varnoxis_Comun::Ejecuta_Comanda(c, forzar, param, valor);
  if (Ejecuta_Comanda_3D(c, param)) return true;
  if (Ejecuta_Comanda_Edicion(c)) return true;
  bool refresca = false;
  switch (c) {
    case Command_Vistas_Muestra_Image_Library: Muestra_Image_Library(); break;
    case Command_MovingMap_Activa_Moving_Map_201:
    case Command_MovingMap_Activa_Moving_Map_237: Activa_Moving_Map(true); break;
    case Command_MovingMap_Activar_GPS_2: Click_Command_MovingMap_Activar_GPS_2(); break;
    case Command_MovingMap_Muestra_Lista: if (datos) Muestra_Lista(&datos->flota, nullptr, nullptr, 0, -1); break;
    case Command_Mapas_Muestra_Lista: if (datos) Muestra_Lista(&datos->charts, nullptr, nullptr, 0, -1); break;
    case Command_Mapa3D_Muestra_Lista: if (datos) Muestra_Lista(&datos->relieves, nullptr, nullptr, 0, -1); break;
    case Command_Vuelos_Muestra_Lista_702: if (datos) Muestra_Lista(&datos->vuelos, nullptr, nullptr, 0, -1); break;
    case Command_Rutas_Muestra_Lista_802: if (datos) Muestra_Lista(&datos->rutas, nullptr, nullptr, 0, -1); break;
    case Command_Mapas_Anula_ZoomPan:
      // The view fits the loaded maps (everything shown when no map is loaded).
      Anula_ZoomPan();
      if (datos && !Zoom_To_it(&datos->charts, -1, 100, false)) VerTodo(true, false);
      break;
    case Command_Mapas_Muestra_Frame_Transparencias: Muestra_Frame_Transparencias(); break;
    case Command_Vuelos_Muestra_Graficas_703: Muestra_Graficas(datos ? datos->GetElemSelect() : nullptr); break;
    case Command_Vuelos_710:
      Alterna(Config.Ignore_Error_Points2);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_Vuelos_712:
      Config.Enviar_Pos_Animacion = Config.Enviar_Pos_Animacion.Get() != 0 ? 0 : 1;
      refresca = true;
      break;
    case Command_Vuelos_730:
      Config.Enviar_Pos_Animacion = Config.Enviar_Pos_Animacion.Get() != 0 ? 0 : 2;
      refresca = true;
      break;
    case Command_Vuelos_731:
      Config.Enviar_Pos_AnimacionPDA = Config.Enviar_Pos_AnimacionPDA.Get() == 0 ? 1 : 0;
      refresca = true;
      break;
    case Command_Vuelos_Anula_ZoomPan:
      Anula_ZoomPan();
      if (datos) datos->Guarda_Vuelos_Preguntando(true);
      break;
    case Command_Rutas_807:
      if (fn_Muestra_Simulador_OnRoad) fn_Muestra_Simulador_OnRoad(ctx_GUI, nullptr, false);
      break;
    case Command_Vistas3D_1334:
      Alterna(Config.See_3d_Thermals);
      Invalidate(&InvTodo);
      break;
    case Command_Vistas3D_1342:
      Alterna(Config.See_3d_Distances);
      Invalidate(&InvTodo);
      break;
    case Command_EditPol_1614:
      Alterna(Config.Magnet_EditPoliline);
      refresca = true;
      break;
    case Command_Popup_Mapas_Cerrar: Click_Command_Popup_Mapas_Cerrar(nullptr); break;
    case Command_Popup_Mapas_Buscar_Mejor: Click_Command_Popup_Mapas_Buscar_Mejor(punto_popup); break;
    case Command_Mapa3D_Editar: Click_Command_Mapa3D_Editar(); break;
    case Command_Mapas_Importar_Mapa:
      if (importacion_mapas.importar_mapa) importacion_mapas.importar_mapa(*this, param);
      break;
    case Command_Mapas_Crear_Mapa_Radares:
      if (importacion_mapas.crear_mapa_radares) importacion_mapas.crear_mapa_radares(*this);
      break;
    case Command_Mapa3D_Importar:
      if (importacion_mapas.importar_dem) importacion_mapas.importar_dem(*this);
      break;
    case Command_Mapa3D_3DR_a_DEM:
      if (importacion_mapas.dem_3dr) importacion_mapas.dem_3dr(*this);
      break;
    case Command_Edit_1904:
      estado = estado == 19 ? 0 : 19;
      SetCursor();
      if (vista) Repinta_Modo(*vista);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case Command_Popup_Rutas_Editar_850: Click_Command_Popup_Rutas_Editar(GetObjetoSeleccionado()); break;
    case Command_EditPol_Borra_Punto: Click_Command_EditPol_Borra_Punto(GetObjetoSeleccionado()); break;
    case Command_Popup_Rutas_Empezar_Nueva_Aqui: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(nullptr, nullptr); break;
    case Command_Mapas_Crear_Vectorial_Nuevo:
    case Command_Waypoints_Abrir:
    case Command_Waypoints_Import_TXT:
    case Command_Archivo_Abrir:
      // These answer their handler's own result; none is built here.
      Comanda_Sin_Accion(c, nullptr);
      return false;
    default:
      Comanda_Sin_Accion(c, nullptr);
      break;
  }
  if (refresca) Actu_Checks_Global();
  return true;
}
