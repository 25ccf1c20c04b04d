// Command routing: the desktop element list, the common element list, the desktop list and
// the common list, in that order. A number that no list holds answers false; the lists' own
// small actions run here, and handlers of work not built yet answer handled and do nothing.
#include <algorithm>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

struct TComandaLista {
  int comanda;
};

// 194 commands
const TComandaLista kListaA[] = {
    {101},  // ZoomDins
    {102},  // ZoomFora
    {104},  // Click_Command_Vistas_Zoom_Ventana
    {105},  // Click_Command_Vistas_Panning
    {106},  // Click_Command_Vistas_Centrar
    {107},  // toggle setting (table below)
    {112},  // Click_Command_MovingMap_Vista_3D
    {116},  // Click_Command_Vistas_Girar
    {117},  // toggle setting
    {119},  // SetEscalaPorc
    {120},  // SetEscalaPorc
    {121},  // SetEscalaPorc
    {122},  // SetEscalaPorc
    {124},  // SetEscalaPorc
    {127},  // Click_Command_Vistas_Zoom_Previo
    {129},  // Click_Command_Vistas_Vision_Nocturna
    {130},  // Click_Command_Vistas_Cursor_Teclas
    {132},  // CursorFlechas_KeyUp
    {133},  // CursorFlechas_KeyUp
    {134},  // CursorFlechas_KeyUp
    {135},  // CursorFlechas_KeyUp
    {142},  // Click_Command_Vistas_Giro3D_Mouse
    {145},  // Click_Command_Vistas_GIROS
    {146},  // Click_Command_Vistas_GIROS
    {158},  // CursorFlechas_KeyUp
    {159},  // CursorFlechas_KeyUp
    {160},  // CursorFlechas_KeyUp
    {161},  // CursorFlechas_KeyUp
    {166},  // Click_Command_Vistas_Refresh_Vision_Nocturna
    {176},  // (nothing-handled)
    {202},  // Click_Command_MovingMap_Activar_Ploteo
    {203},  // fleet Cambia_Ploteo
    {204},  // fleet Elimina_Ultimo_Tramo
    {205},  // Click_Command_MovingMap_Crear_Wpt_Pos_GPS
    {206},  // toggle setting
    {209},  // fleet Incre_Color_Tramo
    {210},  // fleet Incre_Grosor_Tramo
    {213},  // toggle setting
    {215},  // waypoint at the last fix
    {216},  // centre mode 3
    {217},  // centre mode 2
    {218},  // centre mode 1
    {219},  // centre mode 0
    {220},  // toggle setting
    {221},  // Click_Command_MovingMap_GirarMapa
    {222},  // toggle setting
    {224},  // Click_Command_MovingMap_Navegacion_Previa
    {225},  // Click_Command_MovingMap_Navegacion_Siguiente
    {226},  // toggle setting
    {231},  // toggle setting
    {233},  // toggle NMEA logging
    {235},  // navigation-event log entry, then Click_Command_MovingMap_Cancel_Navigation
    {236},  // Click_Command_MovingMap_Recalcula_Corte_DEM
    {238},  // fleet Reset_Odometro_Parcial
    {239},  // fleet Reset_Odometro_Total
    {245},  // fleet Reset_Altura_Maxima
    {246},  // fleet Reset_Velocidad_Maxima
    {260},  // toggle setting
    {263},  // Click_Command_MovingMap_Create_Wpt_Home
    {265},  // Click_Command_MovingMap_Grabar_Tramo_Extra
    {266},  // Click_Command_MovingMap_Grabar_Puntual
    {267},  // Click_Command_MovingMap_Grabar_Tramo_Extra
    {269},  // Click_Command_MovingMap_Vista_3D
    {270},  // toggle setting
    {271},  // Click_Command_MovingMap_Goto_Home
    {276},  // Click_Command_MovingMap_OffRoad_OnRoad
    {277},  // Click_Command_MovingMap_Set_Home_at_Destination
    {289},  // Click_Command_MovingMap_Goto_Current
    {301},  // Click_Command_Mapas_Abrir
    {302},  // Cerrar_Todos_Mapas
    {304},  // Click_Command_Mapas_Propiedades
    {308},  // Click_Command_Mapas_Ver_Sobreados_Dem
    {323},  // Click_Command_Mapas_AbrirMejorPant
    {329},  // toggle setting
    {330},  // Click_Command_Mapas_Buscar_Mas_Detallado
    {331},  // Click_Command_Mapas_Buscar_Menos_Detallado
    {333},  // map set Alternar_Mapas, then Modificado_Objetos
    {335},  // Click_Command_Mapas_Transparencia_50
    {397},  // TVisorVarnoxisFormat_Cache::Vacia_Disk_Cache
    {403},  // Click_Command_Waypoints_Cerrar
    {406},  // Click_Command_Waypoints_Save
    {407},  // Click_Command_Waypoints_Save_As
    {412},  // Click_Command_Waypoints_Calcular_Alt_Todos
    {413},  // Click_Command_Waypoints_Archivo_Nuevo_paso2
    {414},  // Click_Command_Waypoints_Cerrar_Todos
    {502},  // GuardarTodo
    {503},  // Clear_All_b, then Actu_Checks_Global
    {510},  // Click_Command_Archivo_RecentFiles_n
    {511},  // Click_Command_Archivo_RecentFiles_n
    {512},  // Click_Command_Archivo_RecentFiles_n
    {513},  // Click_Command_Archivo_RecentFiles_n
    {514},  // Click_Command_Archivo_RecentFiles_n
    {515},  // Click_Command_Archivo_RecentFiles_n
    {516},  // Click_Command_Archivo_RecentFiles_n
    {517},  // Click_Command_Archivo_RecentFiles_n
    {518},  // Click_Command_Archivo_RecentFiles_n
    {519},  // Click_Command_Archivo_RecentFiles_n
    {566},  // Click_Command_Archivo_ModifConfig
    {595},  // Click_Command_Archivo_ResetDefault_Config
    {601},  // Click_Command_Mapa3D_Abrir
    {605},  // Cerrar_Relieves
    {652},  // toggle setting
    {681},  // (nothing-handled)
    {701},  // Click_Command_Vuelos_Abrir
    {706},  // Play
    {707},  // Click_Command_Vuelos_Pause
    {708},  // Click_Command_Vuelos_Stop
    {709},  // Click_Command_Vuelos_CerrarTodos
    {711},  // Click_Command_Vuelos_ColorVariable
    {714},  // Click_Command_Vuelos_Rew
    {715},  // Click_Command_Vuelos_FF
    {716},  // Click_Command_Vuelos_Rew_Previous
    {717},  // Click_Command_Vuelos_FF_Next
    {726},  // playback mode 0
    {727},  // playback mode 2
    {728},  // playback mode 3
    {772},  // Click_Command_Vuelos_ColorVariable
    {801},  // Click_Command_Rutas_Abrir
    {806},  // Click_Command_Rutas_CerrarTodas
    {901},  // Click_Command_Conjunto_Abrir
    {902},  // Click_Command_Conjunto_Guardar
    {903},  // Click_Command_Conjuntos_Crear
    {1001},  // Click_Command_Comm_Bajar_Track
    {1002},  // Click_Command_Comm_Bajar_Waypoints
    {1003},  // Click_Command_Comm_Bajar_Rutas
    {1005},  // send the waypoints to the GPS
    {1006},  // send the routes to the GPS
    {1010},  // Click_Command_Comm_Preguntar_Version, then Click_Command_Comm_Bajar_Track
    {1011},  // TProtocolos::Apagar_GPS
    {1012},  // Poner_en_Hora
    {1014},  // send the tracks to the GPS
    {1306},  // Click_Command_Vistas3D_Luces
    {1310},  // Click_Command_Vistas3D_Combo_Tipo_Textura
    {1315},  // Click_Command_Vistas3D_Barra_EscalaZ
    {1324},  // ZoomDins
    {1325},  // ZoomFora
    {1326},  // Click_Command_Vistas_GIROS
    {1327},  // Click_Command_Vistas_GIROS
    {1336},  // Click_Command_Vistas_GIROS
    {1337},  // Click_Command_Vistas_GIROS
    {1344},  // Click_Command_Vistas_GIROS
    {1345},  // Click_Command_Vistas_GIROS
    {1357},  // Click_Command_Vistas_GIROS
    {1358},  // Click_Command_Vistas_GIROS
    {1609},  // Click_Command_EditPol_Borra_Punto on objeto_senyalado
    {2420},  // toggle sound mute
    {2430},  // Click_Command_Audio_Click
    {2431},  // Click_Command_Audio_Click
    {2432},  // Click_Command_Audio_Click
    {2433},  // Click_Command_Audio_Click
    {2434},  // volume up
    {2435},  // volume down
    {2436},  // toggle sound mute
    {2456},  // fleet Reset_Descenso_Acumulado
    {2462},  // RecalculaRutaRouting
    {2466},  // reset all trip counters
    {2471},  // fleet Reset_Velocidad_Media
    {2474},  // fleet Reset_Tiempo_Parado
    {2475},  // fleet Reset_Tiempo_Movimiento
    {2481},  // Click_Command_MovingMap_Restart_Virtual_Partner
    {2501},  // Click_Command_MovingMap_Routing_Options_x
    {2502},  // Click_Command_MovingMap_Routing_Options_x
    {2503},  // Click_Command_MovingMap_Routing_Options_x
    {2504},  // Click_Command_MovingMap_Routing_Options_x
    {2505},  // Click_Command_MovingMap_Routing_Options_x
    {2506},  // Click_Command_MovingMap_Routing_Options_x
    {2507},  // Click_Command_MovingMap_Routing_Options_x
    {2510},  // Click_Command_MovingMap_Routing_Options_x
    {2511},  // Click_Command_MovingMap_Routing_Options_x
    {2512},  // Click_Command_MovingMap_CenterGPS_Recenter
    {2514},  // Click_Command_MovingMap_Repite_Sonido_Maniobra
    {2515},  // fleet Reset_Odometro_Total_B
    {2527},  // Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound
    {2529},  // Click_Command_MovingMap_StopTrackSaveClose
    {2530},  // Click_Command_MovingMap_Routing_Options_x
    {2531},  // Click_Command_MovingMap_Routing_Options_x
    {2532},  // Click_Command_MovingMap_Routing_Options_x
    {2533},  // Click_Command_MovingMap_Routing_Options_x
    {2534},  // Click_Command_MovingMap_Routing_Options_x
    {2535},  // Click_Command_MovingMap_Routing_Options_x
    {2536},  // Click_Command_MovingMap_Routing_Options_x
    {2537},  // fleet Reset_Cronometro
    {2538},  // Click_Command_MovingMap_TMC_Avoid_Events
    {2539},  // toggle setting
    {2542},  // Click_Command_MovingMap_Outdoor_Routing
    {2543},  // (nothing-handled)
    {2544},  // (nothing-handled)
    {2545},  // fleet Reset_Ascenso_Acumulado
    {2603},  // debug command input
    {2614},  // FileOpen of file kind 61
    {2615},  // FileOpen of file kind 60
    {2619},  // Click_Command_Popup_Archivo_SendTo_DropBox
    {3027},  // Start_Web_Navigator with the parameter text
    {3060},  // TConfig::ClearRecents
};
// 156 commands
const TComandaLista kListaB[] = {
    {103},  // Click_Command_Vistas_Demora_Distancia
    {108},  // Click_Command_Vistas_Ver_Lupa
    {109},  // Click_Command_Vistas_Ver_MapaTotal
    {110},  // Click_Command_Vistas_Modo_Seleccion
    {138},  // (nothing-handled)
    {140},  // Click_Command_Vistas_Zoom_to_Coordenadas
    {144},  // Click_Command_Vistas_Modo_Identificar
    {152},  // Click_Comand_Popup_Vistas_Buscar
    {163},  // Muestra_Image_Library
    {201},  // Activa_Moving_Map
    {211},  // Click_Command_MovingMap_Anillo_Variable
    {212},  // Click_Command_MovingMap_Anillo_Fijo
    {223},  // Click_Command_MovingMap_Ver_Parametros
    {227},  // Click_Command_MovingMap_Navega_HaciaWP
    {228},  // Click_Command_MovingMap_Navega_Ruta
    {237},  // Activa_Moving_Map
    {242},  // Click_Command_MovingMap_Activar_GPS_2
    {243},  // (nothing-handled)
    {247},  // Muestra_Lista of the fleet
    {248},  // (nothing-handled)
    {254},  // (nothing-handled)
    {255},  // fleet Reset_Todas_Alarmas
    {272},  // (nothing-handled)
    {273},  // (nothing-handled)
    {283},  // (nothing-handled)
    {303},  // Muestra_Lista of the map set
    {305},  // Click_Command_Mapas_Abrir_Index
    {306},  // Click_Command_Mapas_Calibrar
    {307},  // Click_Command_Mapas_Revisar_Calibracion
    {310},  // Click_Command_Mapas_Define_Index
    {314},  // Click_Command_Mapas_Crear_Vectorial_Nuevo
    {316},  // Click_Command_Mapas_Importar_Mapa
    {317},  // Click_Command_Mapas_Unir_Mapas
    {318},  // Click_Command_Mapas_Editar_Vectorial
    {321},  // Anula_ZoomPan
    {324},  // Click_Command_Mapas_ConvertirDir
    {328},  // Click_Command_Mapas_Descargar_DEM_HGT_100
    {332},  // Click_Command_Mapas_Descargar_DEM_HGT_100
    {334},  // the map set builds one multi-layer map of the loaded maps, then Datos_Modificados
    {337},  // Click_Command_Mapas_Cambiar_Proy_Actual
    {339},  // (nothing-handled)
    {341},  // Click_Command_Mapas_Descargador_2006
    {346},  // Click_Command_Mapas_Crear_Mapa_Radares
    {351},  // Click_Command_Popup_Mapas_Buscar_Mejor
    {353},  // Click_Command_Popup_Mapas_Cerrar
    {356},  // Muestra_Frame_Transparencias
    {366},  // Click_Command_Popup_Mapas_Crear_Capa
    {395},  // Click_Command_Mapas_ScanIndexMap
    {398},  // Click_Command_Popup_Mapas_Activate
    {402},  // Click_Command_Waypoints_Abrir
    {408},  // Click_Command_Waypoints_Create_New
    {411},  // (nothing-handled)
    {415},  // Click_Command_Waypoints_Import_TXT
    {450},  // Crea_Baliza_en_Click
    {501},  // Click_Command_Archivo_Opciones
    {504},  // Click_Command_Archivo_Imprimir
    {505},  // (nothing-handled)
    {550},  // Click_Command_Archivo_ExportarImagen
    {554},  // Click_Command_Archivo_Abrir
    {556},  // Click_Command_Archivo_Abrir_Web
    {576},  // (nothing-handled)
    {590},  // Ejec_Command_Web_Plugins
    {591},  // Ejec_Command_Web_Plugins
    {592},  // Ejec_Command_Web_Plugins
    {593},  // Ejec_Command_Web_Plugins
    {602},  // Muestra_Lista of the relief list
    {603},  // Click_Command_Mapa3D_Guardar
    {606},  // Click_Command_Mapa3D_Editar
    {607},  // (nothing-handled)
    {608},  // Click_Command_Mapa3D_Importar
    {609},  // (nothing-handled)
    {610},  // Click_Command_Mapa3D_3DR_a_DEM
    {611},  // Click_Command_Mapa3D_Crear_SubDem
    {651},  // Click_Command_Popup_Mapa3D_Buscar_Mejor
    {660},  // Click_Command_Mapa3D_Unir
    {702},  // Muestra_Lista of the track list
    {703},  // Muestra_Graficas
    {710},  // toggle setting
    {712},  // toggle setting
    {713},  // Anula_ZoomPan, then the document's Guarda_Vuelos_Preguntando
    {720},  // Click_Command_Vuelos_Crear_Track
    {722},  // Click_Command_Vuelos_Importar
    {723},  // Show_DialogFixVColor
    {729},  // Click_Command_Vuelos_Unir
    {730},  // toggle setting
    {731},  // toggle setting
    {773},  // Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto
    {776},  // Click_Command_Popup_Vuelos_Subtrak_Analisis
    {777},  // Click_Command_Popup_Vuelos_Subtrak_Borrar
    {778},  // Click_Command_Popup_Vuelos_Subtrak_Guardar
    {787},  // Click_Command_Popup_Vuelos_Lista_Tramos
    {798},  // Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto
    {802},  // Muestra_Lista of the route list
    {803},  // Crea_Nueva_Ruta
    {807},  // fn_Muestra_Simulador_OnRoad
    {809},  // Crea_Nueva_Ruta
    {850},  // Click_Command_Popup_Rutas_Editar
    {868},  // Click_Command_Popup_Rutas_Empezar_Nueva_Aqui
    {1009},  // TProtocolos::Enviar_Fecha with the current UTC time
    {1014},  // Click_Command_Comm_Enviar_Tracks
    {1015},  // Click_Command_Comm_Borrar_Track
    {1016},  // Click_Command_Comm_Borrar_Waypoints
    {1017},  // Click_Command_Comm_Borrar_Rutas
    {1018},  // Click_Command_Comm_SetUserName
    {1021},  // device list Click_Command_Comm_Actualizar_Lista_GPS, then Datos_Modificados
    {1022},  // Click_Command_Comm_Connect_Quelby_byIP
    {1023},  // device list Click_Command_Comm_Connect_Quelby_byActiveSync, then Datos_Modificados
    {1024},  // device list Click_Command_Comm_Connect_Serial_GPS, then Datos_Modificados
    {1309},  // Click_Command_Vistas3D_Giro_Continuo
    {1319},  // Click_Command_Vistas3D_VerSombras_Vuelo
    {1334},  // toggle setting
    {1342},  // toggle setting
    {1504},  // Click_Command_Ayuda_About
    {1601},  // Aborta
    {1602},  // Click_Command_EditPol_Nueva_LineaRelieve
    {1603},  // Click_Command_EditPol_Nueva_Arista
    {1604},  // Click_Command_EditPol_Nuevo_Rio
    {1605},  // Click_Command_EditPol_Nuevo_Poligono
    {1606},  // Click_Command_EditPol_Nueva_Linea
    {1607},  // Elimina_Linea_Editando
    {1609},  // Click_Command_EditPol_Borra_Punto
    {1610},  // Click_Command_EditPol_Edit_Linea
    {1611},  // Click_Command_EditPol_Edit_Punto
    {1612},  // Cortar_Aqui
    {1613},  // Unir_Aqui
    {1614},  // toggle setting
    {1615},  // Click_Command_EditPol_Invertir
    {1619},  // Click_Command_EditPol_Enviar_Atras
    {1620},  // Click_Command_EditPol_Enviar_Delante
    {1627},  // Click_Command_EditPol_CrearInformacionRed
    {1629},  // track-edit alternatives mode 3 on or off
    {1631},  // Click_Command_EditPol_Modificar_Dem_Poligono
    {1634},  // track-edit alternatives mode 2 on or off
    {1635},  // Click_Command_EditPol_CrearPolilinea_Anyadir
    {1636},  // (nothing-handled)
    {1637},  // Click_Command_EditPol_Crear_Nuevos_Puntos
    {1638},  // Click_Command_EditPol_Popup_Buscar_Poligono_Charts
    {1647},  // Click_Command_EditPol_Usar_Red_Vectorial
    {1650},  // Unir_Aqui
    {1651},  // Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades
    {1652},  // CNIG_Unir_Rios on the edited polylines, then a full invalidate
    {1654},  // Unir_Aqui
    {1655},  // Unir_Aqui
    {1656},  // Unir_Aqui
    {1901},  // Click_Command_Edit_Undo
    {1902},  // Click_Command_Edit_Redo
    {1904},  // window state 19 on or off
    {2214},  // Click_Command_Popup_Vuelos_Empezar_Track_Aqui
    {2304},  // Click_Command_Fotos_Cerrar
    {3020},  // Click_Command_Options_Edit_Commands
    {3021},  // Click_Command_Options_Edit_Campos
    {3022},  // Click_Command_Options_List_of_Datums
    {3023},  // (nothing-handled)
    {3024},  // (nothing-handled)
    {3025},  // (nothing-handled)
    {3026},  // (nothing-handled)
};
// 85 commands
const TComandaLista kListaC[] = {
    {123},  // Zoom_To_it
    {150},  // Click_Command_Pupup_Vistas_EjecutaAsociado
    {151},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {153},  // Click_Command_Popup_Vistas_CacheMaps
    {157},  // Zoom_To_it
    {162},  // Click_Command_Pupup_Vistas_OrientarAqui
    {280},  // Click_Command_Popup_MovingMap_SelectMobile
    {281},  // Click_Command_Popup_MovingMap_DeleteMobile
    {282},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {285},  // (nothing-handled)
    {286},  // Click_Command_Popup_MovingMap_Goto_a_El
    {288},  // Click_Command_Popup_MovingMap_Goto_Mapa_Aqui
    {352},  // Click_Command_Popup_Mapas_Quitar
    {353},  // Click_Command_Popup_Mapas_Cerrar
    {354},  // Click_Command_Popup_Vistas_Ver_Propiedades on the map that contains the element
    {355},  // Click_Command_Popup_Mapas_SetPrimario
    {357},  // Click_Command_Popup_Mapas_Enviar_Atras
    {358},  // Click_Command_Popup_Mapas_Enviar_Delante
    {361},  // Click_Command_Popup_Mapas_Marco_Abrir
    {368},  // Click_Command_Popup_Mapas_Recargar
    {374},  // Finaliza_Edit_Track, then SaveFile
    {375},  // (nothing-handled)
    {403},  // Click_Command_Waypoints_Cerrar
    {406},  // Click_Command_Waypoints_Save
    {407},  // Click_Command_Waypoints_Save_As
    {409},  // Click_Command_Waypoints_Sort_By
    {418},  // Click_Command_Waypoints_Set_As_Active
    {451},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {452},  // Click_Command_Popup_Waypoints_Eliminar
    {453},  // Click_Command_Popup_Waypoints_Goto
    {454},  // Click_Command_Popup_Waypoints_SendGPS
    {461},  // Click_Command_Popup_Rutas_Editar
    {580},  // Click_Command_Popup_Archivo_Enviar_Email
    {581},  // Finaliza_Edit_Track, then SaveFile
    {582},  // Click_Command_Popup_Archivo_Guardar_Como
    {583},  // Click_Command_Popup_Archivo_Navigate_Url
    {597},  // the element's Load, then Modificado_Objetos
    {598},  // Click_Command_Popup_Archivo_Eliminar_Disk
    {599},  // Click_Command_Popup_Archivo_Renombrar
    {650},  // Click_Command_Popup_Mapa3D_Cerrar
    {653},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {654},  // Click_Command_Popup_Mapa3D_Guardar_Como
    {750},  // Click_Command_Popup_Vuelos_Cerrar
    {751},  // Finaliza_Edit_Track, then Click_Command_Popup_Vistas_Ver_Propiedades
    {752},  // Click_Command_Popup_Vuelos_Guardar
    {753},  // Click_Command_Popup_Vuelos_Guardar_Como
    {754},  // Click_Command_Popup_Vuelos_Convert_Ruta
    {756},  // Click_Command_Popup_Vuelos_Enviar_GPS
    {758},  // Click_Command_Popup_Vuelos_Play
    {761},  // Click_Command_Popup_Vuelos_PlayAqui
    {767},  // Click_Command_Popup_Tramos_Propiedades
    {768},  // Set_Cambio_Tramo_Aqui and a full invalidate
    {769},  // Click_Command_Popup_Tramos_Eliminar
    {780},  // Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider
    {786},  // Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este
    {788},  // Click_Command_Popup_Tramos_Guardar
    {850},  // Click_Command_Popup_Rutas_Editar
    {851},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {852},  // CloseFile
    {853},  // Click_Command_Popup_Rutas_Activar
    {854},  // Click_Command_Popup_Rutas_Invertir
    {855},  // Click_Command_Pupup_Rutas_EnviarGPS
    {860},  // SaveFile
    {861},  // the document's Busca_Ruta, then Copia_Ruta_a_Tracks
    {866},  // Click_Command_Popup_Rutas_Guardar_Como
    {868},  // Click_Command_Popup_Rutas_Empezar_Nueva_Aqui
    {1251},  // Click_Command_Popup_Vistas_Ver_Propiedades
    {1609},  // Click_Command_EditPol_Borra_Punto
    {2000},  // Click_Command_Contenedor_Ejecuta
    {2001},  // Click_Command_Contenedor_Eliminar
    {2202},  // Click_Command_Popup_Archivo_Calcular_Altura_Suelo
    {2206},  // Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin
    {2207},  // Click_Command_Popup_Vuelos_Reducir_Puntos
    {2208},  // Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel
    {2209},  // Click_Command_Popup_vuelos_Eliminar_Aberrantes
    {2215},  // Click_Command_Popup_Vuelos_Invertir
    {2601},  // Click_Command_Popup_Archivo_Subir
    {2602},  // Click_Command_Popup_Archivo_Bajar
    {2604},  // CloseFile
    {2609},  // Click_Command_Popup_Archivo_FileExplorer
    {2617},  // Click_Command_Popup_Archivo_Eliminar
    {2619},  // Click_Command_Popup_Archivo_SendTo_DropBox
    {2621},  // Click_Command_Popup_Archivo_Vaciar
    {2622},  // toggle the element's visibility (Modifica_Visible), then Modificado_Objetos
    {2624},  // Click_Command_Popup_Archivo_Calcular_Altura_Suelo
};
// 97 commands
const TComandaLista kListaD[] = {
    {113},  // toggle the UTM grid
    {114},  // toggle the degree grid
    {359},  // Click_Command_Popup_Mapas_Recalibrar
    {360},  // Click_Command_Popup_Mapas_Lista_Entidades
    {362},  // Click_Command_Popup_Mapas_Editar
    {363},  // Click_Command_Popup_Mapas_Guardar_Como
    {365},  // Click_Command_Popup_Mapas_MoverCalibracion
    {369},  // Click_Command_Popup_Mapas_Eliminar_Capa
    {370},  // sort the polygons of a layer set by layer
    {371},  // apply the layer properties to every entity
    {372},  // Click_Command_Popup_Mapas_Establecer_Capa_Activa
    {373},  // Click_Command_Popup_Mapas_Guardar_Como_Manchando
    {374},  // Click_Command_Popup_Mapas_Guardar
    {376},  // remove the empty layers
    {377},  // simplify the vector map
    {378},  // save the layer styles as "clay"
    {379},  // Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa
    {380},  // (nothing)
    {381},  // Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos
    {382},  // Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva
    {383},  // Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas
    {384},  // Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente
    {386},  // Click_Command_Popup_Mapas_Capas_Importar
    {387},  // Click_Command_Popup_Mapas_Capas_Convertir_Poligono
    {388},  // (nothing)
    {389},  // Click_Command_Popup_Mapas_Anyadir_Sombreados
    {395},  // Click_Command_Mapas_ScanIndexMap
    {396},  // toggle setting
    {405},  // Click_Command_Waypoints_Lista
    {410},  // (nothing)
    {420},  // Click_Command_Waypoints_Calcular_Rumbo
    {455},  // Set_Elemento_Camara_Exclava, then a full invalidate
    {457},  // Click_Command_Popup_Waypoint_Proyectar_Nuevo
    {459},  // Click_Command_Popup_Waypoints_StartEndSimulator
    {460},  // Click_Command_Popup_Waypoints_StartEndSimulator
    {655},  // Click_Command_Archivo_Opciones
    {657},  // Click_Command_Popup_Mapa3D_Exportar_a_2D
    {658},  // Click_Command_Popup_Mapa3D_Arreglar_Agujeros
    {659},  // Click_Command_Popup_Mapa3D_Desplazar
    {661},  // Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel
    {755},  // Muestra_Graficas of the element
    {760},  // Click_Command_Popup_Vuelos_EditPunto
    {762},  // Click_Command_Popup_Vuelos_Editar
    {765},  // (nothing)
    {771},  // Click_Command_Popup_Vuelos_CrearWPTTermicas
    {774},  // Click_Command_Popup_Vuelos_Subtrak_Inicio
    {775},  // Click_Command_Popup_Vuelos_Subtrak_Final
    {784},  // Muestra_Lista of the element
    {789},  // Click_Command_Popup_Tramos_Copiar
    {790},  // Click_Command_Popup_Tramos_Crear_Paradas_Marchas
    {791},  // Click_Command_Popup_Tramos_Cancelar_Microcortes
    {792},  // (nothing)
    {793},  // Click_Command_Popup_Tramos_Cancelar
    {795},  // Click_Command_Popup_Tramos_Unir_Anterior
    {796},  // Click_Command_Popup_Tramos_Unir_Siguiente
    {797},  // Click_Command_Popup_Tramos_Fusionar_Contiguos
    {804},  // Click_Command_Rutas_New_Waypoints_List
    {859},  // (nothing)
    {863},  // Click_Command_Popup_Rutas_Subtrak_Tracks_Pant
    {870},  // Muestra_Lista of the element
    {1011},  // Click_Command_Comm_Apagar_GPS
    {1013},  // Click_Command_Archivo_Opciones
    {1616},  // Click_Command_EditPol_Eliminar_Isla
    {1641},  // (nothing)
    {1642},  // Click_Command_EditPol_Popup_Exportar_a_Track
    {1644},  // Click_Command_EditPol_Popup_Editar_Capa
    {1646},  // Click_Command_EditPol_Popup_Cambia_a_CapaActiva
    {1649},  // (nothing)
    {1653},  // (nothing)
    {1657},  // Click_Command_EditPol_Insertar_Nodos_Intersec
    {1658},  // Click_Command_Popup_Vuelos_Desplazar
    {1659},  // Click_Command_EditPol_Popup_Exportar_a_Track
    {1906},  // Click_Command_Edit_Copy
    {1907},  // Click_Command_Edit_Cut
    {1908},  // Click_Command_Edit_Paste
    {1909},  // Elimina_Objeto of the element
    {2201},  // Click_Command_Popup_Vuelos_Desplazar
    {2203},  // Click_Command_Popup_Vuelos_Importar_Barograma
    {2204},  // Click_Command_Popup_Vuelos_Importar_Pulso
    {2205},  // Click_Command_Popup_Vuelos_Separar
    {2208},  // Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel
    {2210},  // Click_Command_Popup_Vuelos_Calcular_Viento
    {2211},  // Click_Command_Popup_Vuelos_Calcular_Centrifuga
    {2212},  // Click_Command_Popup_Vuelos_Cortar_Aqui_Tracks
    {2213},  // (nothing)
    {2216},  // Click_Command_Popup_Vuelos_Crear_PuntoRoadbook
    {2217},  // Click_Command_Popup_Vuelos_Editar_Roadbook
    {2218},  // (nothing)
    {2219},  // Click_Command_Popup_Vuelos_Empezar_Aqui
    {2605},  // device list Click_Command_Popup_Archivo_Update_Quelby
    {2607},  // device list Click_Command_Popup_SendTo_Device_N, error shown
    {2608},  // (nothing)
    {2612},  // Click_Command_Popup_Archivo_DisconectDevice
    {2618},  // device list Click_Command_Popup_Archivo_Create_Status_Report_Quelby
    {2620},  // Click_Command_Popup_Archivo_QuitarFavorito
    {2623},  // device list Click_Command_Popup_Archivo_Repair_Quelby
    {3016},  // (nothing)
};

template <size_t N>
bool En_Lista(const TComandaLista (&lista)[N], int c) {
  return std::binary_search(lista, lista + N, TComandaLista{c},
                            [](const TComandaLista& a, const TComandaLista& b) { return a.comanda < b.comanda; });
}

const char* Texto_Seccion(TIdiomaSeccion* s, int n, const char* defecto) {
  if (!s) return defecto;
  const DString& t = (*s)[n];
  return t.strlen() && std::strcmp(t.c_str(), "_???_") != 0 ? t.c_str() : defecto;
}

void Alterna(TboolConfig& b) { b = !b.Get(); }

}  // namespace

// ------------------------------------------------------------------------------ common layer

bool TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param,
                                               int valor) {
  if (!e || !En_Lista(kListaC, c)) return Ejecuta_Comanda(c, forzar, param, valor);
  switch (c) {
    case 123:
    case 157: {
      TRectCoord r;
      if (vista && e->Incre_Extremos(r) && r.lleno) {
        Empila_Vista_Previa();
        vista->Set_Rect_Vista(r, true);
        Invalidate(&InvTodo);
      }
      break;
    }
    case 151: case 282: case 451: case 851: case 653: case 1251:
      Click_Command_Popup_Vistas_Ver_Propiedades(e);
      break;
    case 354: {
      TElementoGPS* mapa = datos ? (TElementoGPS*)datos->Busca_Mapa(e) : nullptr;
      Click_Command_Popup_Vistas_Ver_Propiedades(mapa ? mapa : e);
      break;
    }
    case 751:
      Finaliza_Edit_Track();
      Click_Command_Popup_Vistas_Ver_Propiedades(e);
      break;
    case 597:
      e->Load();
      Modificado_Objetos(false, e);
      break;
    case 2622:
      e->Modifica_Visible(!e->IsVisible());
      Modificado_Objetos(false, e);
      break;
    // ---- saving, closing and the maps of the view
    case 352: Click_Command_Popup_Mapas_Quitar(e); break;
    case 353: Click_Command_Popup_Mapas_Cerrar(e); break;
    case 355: Click_Command_Popup_Mapas_SetPrimario(e); break;
    case 361: Click_Command_Popup_Mapas_Marco_Abrir(e); break;
    case 357: Click_Command_Popup_Mapas_Enviar_Atras(e); break;
    case 358: Click_Command_Popup_Mapas_Enviar_Delante(e); break;
    case 368: Click_Command_Popup_Mapas_Recargar(e); break;
    case 374: case 581:
      Finaliza_Edit_Track();
      SaveFile(e, false);
      break;
    case 860: SaveFile(e, false); break;
    case 403: Click_Command_Waypoints_Cerrar(e); break;
    case 406: Click_Command_Waypoints_Save(e); break;
    case 407: Click_Command_Waypoints_Save_As(e); break;
    case 452: Click_Command_Popup_Waypoints_Eliminar(e, param); break;
    case 580: Click_Command_Popup_Archivo_Enviar_Email(e); break;
    case 582: Click_Command_Popup_Archivo_Guardar_Como(e); break;
    case 598: Click_Command_Popup_Archivo_Eliminar_Disk(e, param); break;
    case 599: Click_Command_Popup_Archivo_Renombrar(e); break;
    case 650: Click_Command_Popup_Mapa3D_Cerrar(e); break;
    case 654: Click_Command_Popup_Mapa3D_Guardar_Como(e); break;
    case 750: Click_Command_Popup_Vuelos_Cerrar(e); break;
    case 752: Click_Command_Popup_Vuelos_Guardar(e); break;
    case 753: Click_Command_Popup_Vuelos_Guardar_Como(e); break;
    case 767: Click_Command_Popup_Tramos_Propiedades(e); break;
    case 2207: Click_Command_Popup_Vuelos_Reducir_Puntos(e); break;
    case 786: Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(e); break;
    case 788: Click_Command_Popup_Tramos_Guardar(e); break;
    case 852: case 2604:
      if (Verifica_Objeto(e) && e != this) CloseFile(*e);
      break;
    case 866: Click_Command_Popup_Rutas_Guardar_Como(e); break;
    case 2001: Click_Command_Contenedor_Eliminar(e); break;
    case 2000: Click_Command_Contenedor_Ejecuta(e); break;
    case 150: Click_Command_Pupup_Vistas_EjecutaAsociado(e, param); break;
    case 2617: Click_Command_Popup_Archivo_Eliminar(e, param); break;
    case 2621: Click_Command_Popup_Archivo_Vaciar(e); break;
    // ---- route editing and the element commands
    case 409: Click_Command_Waypoints_Sort_By(e, param); break;
    case 418: Click_Command_Waypoints_Set_As_Active(e); break;
    case 461: case 850: Click_Command_Popup_Rutas_Editar(e); break;
    case 754: Click_Command_Popup_Vuelos_Convert_Ruta(e); break;
    case 768: Click_Command_Popup_Tramos_Cambiar_Aqui(e); break;
    case 769: Click_Command_Popup_Tramos_Eliminar(e, param); break;
    case 854: Click_Command_Popup_Rutas_Invertir(e); break;
    case 861: Click_Command_Popup_Rutas_Convert_a_Track(e); break;
    case 868: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(e, nullptr); break;
    case 1609: Click_Command_EditPol_Borra_Punto(); break;
    case 2202: case 2624: Click_Command_Popup_Archivo_Calcular_Altura_Suelo(e); break;
    case 2206: Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(e); break;
    case 2208: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(e); break;
    case 758: Reproduce_Track(e, -1); break;
    case 761:
      // From the point clicked on the selected track.
      Reproduce_Track(datos ? datos->GetElemSelect() : nullptr, (int)std::max<int64_t>(0, indice_seleccionado));
      break;
    case 2209: Click_Command_Popup_vuelos_Eliminar_Aberrantes(e); break;
    case 2215: Click_Command_Popup_Vuelos_Invertir(e); break;
    case 2601: Click_Command_Popup_Archivo_Subir(e); break;
    case 454: Click_Command_Popup_Waypoints_SendGPS(e); break;
    case 756: Click_Command_Popup_Vuelos_Enviar_GPS(e); break;
    case 855: Click_Command_Pupup_Rutas_EnviarGPS(e); break;
    case 2602: Click_Command_Popup_Archivo_Bajar(e); break;
    case 153: Click_Command_Popup_Vistas_CacheMaps(e); break;
    case 780: Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider(e, param); break;
    case 2609: Click_Command_Popup_Archivo_FileExplorer(e, param); break;
    case 2619: Click_Command_Popup_Archivo_SendTo_DropBox(e, param); break;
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
    case 101: case 1324:
      if (vista) vista->ZoomDins(nullptr);
      break;
    case 102: case 1325:
      if (vista) vista->ZoomFora(nullptr);
      break;
    case 107:
      Alterna(Config.Ver_Hints_Mapa);
      refresca = true;
      break;
    case 117:
      Alterna(Config.Pintar_mapas_halftone);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 119: SetEscalaPorc(2.0); break;
    case 120: SetEscalaPorc(1.0); break;
    case 124: SetEscalaPorc(0.75); break;
    case 121: SetEscalaPorc(0.5); break;
    case 122: SetEscalaPorc(0.25); break;
    case 127: Click_Command_Vistas_Zoom_Previo(); break;
    case 132: CursorFlechas_KeyUp(38, valor); break;
    case 133: CursorFlechas_KeyUp(40, valor); break;
    case 134: CursorFlechas_KeyUp(37, valor); break;
    case 135: CursorFlechas_KeyUp(39, valor); break;
    case 158: CursorFlechas_KeyUp(38, valor), CursorFlechas_KeyUp(37, valor); break;
    case 159: CursorFlechas_KeyUp(40, valor), CursorFlechas_KeyUp(37, valor); break;
    case 160: CursorFlechas_KeyUp(38, valor), CursorFlechas_KeyUp(39, valor); break;
    case 161: CursorFlechas_KeyUp(40, valor), CursorFlechas_KeyUp(39, valor); break;
    case 206:
      Config.CambioMapa_MovingMap = Config.CambioMapa_MovingMap.GetValor() == 1 ? 0 : 1;
      refresca = true;
      break;
    case 231:
      Config.CambioMapa_MovingMap = Config.CambioMapa_MovingMap.GetValor() == 2 ? 0 : 2;
      refresca = true;
      break;
    case 213:
      Alterna(Config.Mostrar_Vectores_Vel_Accel);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 220:
      Config.Mostrar_Radio_Giro2 = Config.Mostrar_Radio_Giro2.GetValor() ? 0 : 1;
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 222:
      Config.Usar_Linea_Proa2 = Config.Usar_Linea_Proa2.GetValor() ? 0 : 1;
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 215:
      // A waypoint at the last fix belongs to the live fleet; none without one.
      if (datos && datos->flota.EsActivo()) {
        Comanda_Sin_Accion(c, nullptr);
        Invalidate(&InvTodo);
      }
      break;
    case 216: Config.CenterMode_MovingMap = 3, refresca = true; break;
    case 217: Config.CenterMode_MovingMap = 2, refresca = true; break;
    case 218: Config.CenterMode_MovingMap = 1, refresca = true; break;
    case 219: Config.CenterMode_MovingMap = 0, refresca = true; break;
    case 226:
      Alterna(Config.Elastic_Line);
      refresca = true;
      break;
    case 260: Alterna(Config.GPRS_Sending_Enabled); break;
    case 270: Config.Autozoom_MovingMap = Config.Autozoom_MovingMap.GetValor() ? 0 : 1; break;
    case 233:
      Config.LogNMEA = !Config.LogNMEA;
      RegistraComun(Config.LogNMEA ? "Log NMEA on" : "Log NMEA off", true);
      break;
    case 235:
      RegistraComun("Navigation cancelled", true);
      Comanda_Sin_Accion(c, nullptr);
      break;
    case 308: Click_Command_Mapas_Ver_Sobreados_Dem(); break;
    case 329:
      Alterna(Config.Pintar_RecuadrosMapas);
      Datos_Modificados(nullptr);
      Invalidate(&InvTodo);
      break;
    case 652:
      Alterna(Config.Pintar_Grid_Todo__DEM);
      Invalidate(&InvTodo);
      break;
    case 2539:
      Alterna(Config.Show_TMC_Events);
      Invalidate(&InvTodo);
      break;
    case 397: Click_Command_Mapas_Vaciar_disk_cache_Raster(); break;
    case 502: GuardarTodo(false); break;
    case 503:
      Clear_All_b(false);
      refresca = true;
      break;
    case 566: Click_Command_Archivo_ModifConfig(param); break;
    // ---- saving, closing and the maps of the view
    case 106: Click_Command_Vistas_Centrar(param); break;
    case 302: Cerrar_Todos_Mapas(); break;
    case 304: Click_Command_Mapas_Propiedades(); break;
    case 323: Click_Command_Mapas_AbrirMejorPant(); break;
    case 333: Click_Command_Mapas_Alternar_Mapa(); break;
    case 335: Click_Command_Mapas_Transparencia_50(); break;
    case 403: Click_Command_Waypoints_Cerrar(nullptr); break;
    case 406: Click_Command_Waypoints_Save(nullptr); break;
    case 407: Click_Command_Waypoints_Save_As(nullptr); break;
    case 414: Click_Command_Waypoints_Cerrar_Todos(); break;
    case 605: Cerrar_Relieves(); break;
    case 709: Click_Command_Vuelos_CerrarTodos(); break;
    case 806: Click_Command_Rutas_CerrarTodas(); break;
    case 902: Click_Command_Conjunto_Guardar(); break;
    case 2529: Click_Command_MovingMap_StopTrackSaveClose(true); break;
    case 726: Config.Modo_Animacion = 0; break;
    case 727: Config.Modo_Animacion = 2; break;
    case 728: Config.Modo_Animacion = 3; break;
    case 1005: case 1006: case 1014:
      // Live input stops around the transfer; this platform's transfers carry nothing.
      if (Cancela_Movingmap_Comm()) Reactiva_Movingmap_Comm();
      break;
    case 1001: Click_Command_Comm_Bajar_Track(); break;
    case 1002: Click_Command_Comm_Bajar_Waypoints(); break;
    case 1003: Click_Command_Comm_Bajar_Rutas(); break;
    case 1010:
      Click_Command_Comm_Preguntar_Version();
      Click_Command_Comm_Bajar_Track();
      break;
    case 1012: Poner_en_Hora(); break;
    case 205: Click_Command_MovingMap_Crear_Wpt_Pos_GPS(param); break;
    case 2527: Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound(); break;
    case 2420: case 2436: ThreadPitidos.Set_Mute(!ThreadPitidos.Mute()); break;
    case 2430: case 2431: case 2432: case 2433: Click_Command_Audio_Click(c); break;
    case 2434: case 2435: {
      int v = Config.Volumen.Get() + (c == 2434 ? 10 : -10);
      Config.Volumen = std::max(0, std::min(100, v));
      ThreadPitidos.Click(2433);
      Datos_Modificados(nullptr);
      break;
    }
    case 2466:
      if (datos) datos->flota.Reset_Todos_Contadores();
      break;
    // The trip counters of the selected mobile, one by one.
    case 238: if (datos) datos->flota.Reset_Odometro_Parcial(); break;
    case 239: if (datos) datos->flota.Reset_Odometro_Total(); break;
    case 2515: if (datos) datos->flota.Reset_Odometro_Total_B(); break;
    case 245: if (datos) datos->flota.Reset_Altura_Maxima(); break;
    case 246: if (datos) datos->flota.Reset_Velocidad_Maxima(); break;
    case 2603: {
      bool preguntado = false;
      Show_Dialog_Input("Debug Command", Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 1, "Varnoxis"), "",
                        preguntado, 0);
      estado_dlg = DLG_DEBUG;
      break;
    }
    case 2614:
      FileOpen(param, 61, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 421, "Open"));
      break;
    case 2615:
      FileOpen(param, 60, Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, 417, "Open"));
      break;
    case 301: Click_Command_Mapas_Abrir(); break;
    case 601: Click_Command_Mapa3D_Abrir(); break;
    case 701: Click_Command_Vuelos_Abrir(); break;
    case 801: Click_Command_Rutas_Abrir(); break;
    case 901: Click_Command_Conjunto_Abrir(); break;
    case 3027: Start_Web_Navigator(param, false, nullptr); break;
    case 2619: Click_Command_Popup_Archivo_SendTo_DropBox(nullptr, param); break;
    case 3060: Config.ClearRecents(); break;
    // ---- the element commands
    case 412: Click_Command_Waypoints_Calcular_Alt_Todos(); break;
    case 413: Click_Command_Waypoints_Archivo_Nuevo(); break;
    case 706: Play(); break;
    case 708: Click_Command_Vuelos_Stop(); break;
    case 714: Click_Command_Vuelos_Rew(); break;
    case 715: Click_Command_Vuelos_FF(); break;
    case 707: Click_Command_Vuelos_Pause(); break;
    case 711: case 772: Click_Command_Vuelos_ColorVariable(param); break;
    case 716: Click_Command_Vuelos_Rew_Previous(); break;
    case 717: Click_Command_Vuelos_FF_Next(); break;
    case 903: Click_Command_Conjuntos_Crear(); break;
    case 1609: Click_Command_EditPol_Borra_Punto(); break;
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
  if (c == 583 && e) {
    Click_Command_Popup_Archivo_Navigate_Url(e);
    return true;
  }
  // The mobiles of the fleet (visor_movingmap.cpp).
  if (e && (c == 280 || c == 281 || c == 286)) {
    if (c == 280) Click_Command_Popup_MovingMap_SelectMobile(e);
    if (c == 281) Click_Command_Popup_MovingMap_DeleteMobile(e);
    if (c == 286) Click_Command_Popup_MovingMap_Goto_a_El(e);
    return true;
  }
  // Commands on the multiple selection act on each of its members.
  if (e && datos && e == &datos->Multiple() && Ejecuta_Comanda_MultpObj(c, forzar, param)) return true;
  if ((c == 123 || c == 157 || c == 162) && Ejecuta_Comanda_Vista(c, e, valor)) return true;
  if (Ejecuta_Comanda_Dispositivos(c, e, param, valor) || Ejecuta_Comanda_MovingMap(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Opciones(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Calibracion(c, e, param, valor) || Ejecuta_Comanda_Imagen_Total(c, e, param, valor)) return true;  // calib
  if ((c == 373 || c == 374 || c == 389) && Ejecuta_Comanda_Mapas_Fichero(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Tracks_Cortes(c, e, param, valor)) return true;
  // calib: calibration commands and the joined image
  if (Ejecuta_Comanda_Calibracion(c, e, param, valor) || Ejecuta_Comanda_Imagen_Total(c, e, param, valor))
    return true;
  if (Ejecuta_Comanda_Vectorial(c, e, param, valor, forzar)) return true;  // vector-map editing
  if (Ejecuta_Comanda_Subtracks(c, e, param, valor)) return true;
  if (Ejecuta_Comanda_Rutas(c, e, param, valor) || Ejecuta_Comanda_Leyenda(c, e, param, valor)) return true;
  if (!En_Lista(kListaD, c)) return TVisor_Varnoxis_Comun::Ejecuta_Comanda_Obj(c, e, forzar, param, valor);
  // The handlers check the element themselves; the main window gets false either way.
  switch (c) {
    case 113:
    case 114: {
      TboolConfig& rejilla = c == 113 ? Config.Pinta_Rejilla_UTM : Config.Pinta_Rejilla_Grados;
      rejilla = !rejilla.Get();
      if (rejilla.Get()) {
        if (c == 113 && Config.Escala_Rejilla_UTM.Get() < 0.0001f) Config.Escala_Rejilla_UTM = 25.0f;
        if (c == 114 && Config.Escala_Rejilla_Grados.Get() < 0.00001f) Config.Escala_Rejilla_Grados = 1.0f;
      }
      Invalidate(&InvTodo);
      Actu_Checks_Global();
      break;
    }
    case 396:
      Alterna(Config.Draw_Map_File_Tiles);
      Invalidate(&InvTodo);
      break;
    case 455:
      if (e) Set_Elemento_Camara_Exclava(e, true, -1);
      Invalidate(&InvTodo);
      break;
    case 755:
      if (e) Muestra_Graficas(e);
      break;
    case 784: case 870:
      if (e) Muestra_Lista(e, nullptr, nullptr, 0, -1);
      break;
    case 1909:
      if (e && Verifica_Objeto(e) && e != this) Elimina_Objeto(*e, true);
      break;
    case 2208: Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Sinc(e); break;
    case 363: Click_Command_Popup_Mapas_Guardar_Como(e); break;
    case 1906: Click_Command_Edit_Copy(e); break;
    case 1907: Click_Command_Edit_Cut(e); break;
    case 1908: Click_Command_Edit_Paste(e); break;
    case 395: Click_Command_Mapas_ScanIndexMap(e); break;
    default:
      if (e) Comanda_Sin_Accion(c, e);
      break;
  }
  return false;
}

bool TVisor_Varnoxis::Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) {
  // The recent-file entries open through the file road.
  if (c >= 510 && c <= 519) {
    Click_Command_Archivo_RecentFiles_n((int)c - 509, param);
    return true;
  }
  // Moving-map toggles and display switches (visor_movingmap.cpp).
  if (c == 129 || c == 166 || c == 221 || c == 1306 || c == 2512) ultima_comanda = c;
  switch (c) {
    case 129: Click_Command_Vistas_Vision_Nocturna(param); return true;
    case 166: Click_Command_Vistas_Refresh_Vision_Nocturna(); return true;
    case 221: Click_Command_MovingMap_GirarMapa(); return true;
    case 1306: Click_Command_Vistas3D_Luces(); return true;
    case 2512: Click_Command_MovingMap_CenterGPS_Recenter(); return true;
    default: break;
  }
  if (Ejecuta_Comanda_Catalogo(c, nullptr)) return true;
  if (Ejecuta_Comanda_Vista(c, nullptr, valor)) return true;
  if (Ejecuta_Comanda_Seleccion(c)) return true;
  if (Ejecuta_Comanda_Dispositivos(c, nullptr, param, valor) || Ejecuta_Comanda_MovingMap(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Opciones(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Imprimir(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, nullptr, param, valor)) return true;
  // Opening a waypoint file and the text import answer whether they opened anything; a
  // cancelled dialog is their answer, not a command without action.
  if (c == 402 || c == 415) return Ejecuta_Comanda_Importa_Texto(c, nullptr, param, valor);
  if (Ejecuta_Comanda_Importa_Texto(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Calibracion(c, nullptr, param, valor) || Ejecuta_Comanda_Imagen_Total(c, nullptr, param, valor)) return true;  // calib
  if (Ejecuta_Comanda_Mapas_Fichero(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Tracks_Cortes(c, GetObjetoSeleccionado(), param, valor)) return true;
  // calib: calibration commands and the joined image
  if (Ejecuta_Comanda_Calibracion(c, nullptr, param, valor) || Ejecuta_Comanda_Imagen_Total(c, nullptr, param, valor))
    return true;
  if (Ejecuta_Comanda_Vectorial(c, nullptr, param, valor, forzar)) return true;  // vector-map editing
  if (Ejecuta_Comanda_Subtracks(c, datos ? datos->GetElemSelect() : nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_DEM(c, nullptr, param, valor)) return true;
  if (Ejecuta_Comanda_Rutas(c, nullptr, param, valor) || Ejecuta_Comanda_Leyenda(c, nullptr, param, valor)) return true;
  if (!En_Lista(kListaB, c)) return TVisor_Varnoxis_Comun::Ejecuta_Comanda(c, forzar, param, valor);
  if (Ejecuta_Comanda_3D(c, param)) return true;
  if (Ejecuta_Comanda_Edicion(c)) return true;
  bool refresca = false;
  switch (c) {
    case 163: Muestra_Image_Library(); break;
    case 201: case 237: Activa_Moving_Map(true); break;
    case 242: Click_Command_MovingMap_Activar_GPS_2(); break;
    case 247: if (datos) Muestra_Lista(&datos->flota, nullptr, nullptr, 0, -1); break;
    case 303: if (datos) Muestra_Lista(&datos->charts, nullptr, nullptr, 0, -1); break;
    case 602: if (datos) Muestra_Lista(&datos->relieves, nullptr, nullptr, 0, -1); break;
    case 702: if (datos) Muestra_Lista(&datos->vuelos, nullptr, nullptr, 0, -1); break;
    case 802: if (datos) Muestra_Lista(&datos->rutas, nullptr, nullptr, 0, -1); break;
    case 321:
      // The view fits the loaded maps (everything shown when no map is loaded).
      Anula_ZoomPan();
      if (datos && !Zoom_To_it(&datos->charts, -1, 100, false)) VerTodo(true, false);
      break;
    case 356: Muestra_Frame_Transparencias(); break;
    case 703: Muestra_Graficas(datos ? datos->GetElemSelect() : nullptr); break;
    case 710:
      Alterna(Config.Ignore_Error_Points2);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 712:
      Config.Enviar_Pos_Animacion = Config.Enviar_Pos_Animacion.Get() != 0 ? 0 : 1;
      refresca = true;
      break;
    case 730:
      Config.Enviar_Pos_Animacion = Config.Enviar_Pos_Animacion.Get() != 0 ? 0 : 2;
      refresca = true;
      break;
    case 731:
      Config.Enviar_Pos_AnimacionPDA = Config.Enviar_Pos_AnimacionPDA.Get() == 0 ? 1 : 0;
      refresca = true;
      break;
    case 713:
      Anula_ZoomPan();
      if (datos) datos->Guarda_Vuelos_Preguntando(true);
      break;
    case 807:
      if (fn_Muestra_Simulador_OnRoad) fn_Muestra_Simulador_OnRoad(ctx_GUI, nullptr, false);
      break;
    case 1334:
      Alterna(Config.See_3d_Thermals);
      Invalidate(&InvTodo);
      break;
    case 1342:
      Alterna(Config.See_3d_Distances);
      Invalidate(&InvTodo);
      break;
    case 1614:
      Alterna(Config.Magnet_EditPoliline);
      refresca = true;
      break;
    case 353: Click_Command_Popup_Mapas_Cerrar(nullptr); break;
    case 606: Click_Command_Mapa3D_Editar(); break;
    case 316:
      if (importacion_mapas.importar_mapa) importacion_mapas.importar_mapa(*this, param);
      break;
    case 346:
      if (importacion_mapas.crear_mapa_radares) importacion_mapas.crear_mapa_radares(*this);
      break;
    case 608:
      if (importacion_mapas.importar_dem) importacion_mapas.importar_dem(*this);
      break;
    case 610:
      if (importacion_mapas.dem_3dr) importacion_mapas.dem_3dr(*this);
      break;
    case 1904:
      estado = estado == 19 ? 0 : 19;
      SetCursor();
      if (vista) Repinta_Modo(*vista);
      Invalidate(&InvTodo);
      refresca = true;
      break;
    case 850: Click_Command_Popup_Rutas_Editar(GetObjetoSeleccionado()); break;
    case 1609: Click_Command_EditPol_Borra_Punto(GetObjetoSeleccionado()); break;
    case 868: Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(nullptr, nullptr); break;
    case 314: case 402: case 415: case 554:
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
