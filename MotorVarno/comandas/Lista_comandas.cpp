// The offer of commands per vector kind. A block is a table of commands, each with the
// condition under which it is offered: the target (desktop or handheld), developer mode,
// the mode of use and, for the object blocks, whether recent-file lists are wanted.
#include "MotorVarno/comandas/Lista_comandas.h"

#include <atomic>

#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

std::atomic<bool (*)()> modo_mar{nullptr};

using namespace Disponible;

// A command of a block, offered under its catalogue condition unless the block names another.
struct TEntrada {
  TEntrada(int c) : comanda(c), condicion(Fila_Comanda(c) ? Fila_Comanda(c)->condicion : SIEMPRE) {}
  TEntrada(int c, ECondicion k) : comanda(c), condicion(k) {}
  int comanda;
  ECondicion condicion;
};

struct TContexto {
  bool handheld;
  bool listas;
  bool proto;
  bool aire;
  bool tierra;
};

TContexto Contexto(bool handheld, bool listas) {
  TContexto c;
  c.handheld = handheld;
  c.listas = listas;
  c.proto = Modo_Desarrollador_Comandas();
  c.aire = Modo_Uso_Aire();
  bool (*mar)() = modo_mar.load();
  c.tierra = !c.aire && !(mar && mar());
  return c;
}

bool Cumple(ECondicion k, const TContexto& c) {
  switch (k) {
    case SIEMPRE: return true;
    case DESKTOP: return !c.handheld;
    case HANDHELD: return c.handheld;
    case PROTO: return c.proto;
    case DESKTOP_PROTO: return !c.handheld && c.proto;
    case DESKTOP_O_PROTO: return !c.handheld || c.proto;
    case AIRE: return c.aire;
    case TIERRA_O_PROTO: return c.tierra || c.proto;
    case LISTAS: return c.listas;
  }
  return false;
}

template <int N>
void Anyade_Bloque(TListaTodasComandas& l, const TEntrada (&bloque)[N], const TContexto& c) {
  for (const TEntrada& e : bloque)
    if (Cumple(e.condicion, c)) l.Anyade(e.comanda);
}

const TEntrada Vistas[] = {
    Command_Vistas_ZoomDins, Command_Vistas_ZoomFora, Command_Vistas_Zoom_Ventana, Command_Vistas_Giro3D_Mouse,
    Command_Vistas_Panning, Command_Vistas_Centrar, Command_Vistas_SetEscalaPorc_Doble,
    Command_Vistas_SetEscalaPorc_Real, Command_Vistas_SetEscalaPorc_Tres_Cuartos, Command_Vistas_SetEscalaPorc_Mitad,
    Command_Vistas_SetEscalaPorc_Cuarto, Command_Vistas_Vision_Nocturna, Command_Vistas_Mapas_Halftone,
    Command_Vistas_Zoom_to_Coordenadas, Command_Vistas_Debug_Routing, Command_Vistas_Brujula, Command_Vistas_Mapa,
    Command_Vistas_Colores_Tracks, Command_Vistas_Grosores_Tracks, Command_Vistas_Ver_Arbol_Datos,
    Command_Vistas_Ver_Hints_Mapa, Command_MovingMap_Vista_3D, Command_Vistas_Demora_Distancia,
    Command_Vistas_Rejilla_UTM, Command_Vistas_Rejilla_Grados, Command_Vistas_Modo_Seleccion,
    Command_Vistas_Zoom_Previo, Command_Vistas_Campos_Hints_Mapa, Command_Vistas_Abrir_Segunda_Vista,
    Command_Vistas_Modo_Identificar, Command_Vistas_Cursor_Teclas, Command_Vistas_Pantalla_Completa,
    Command_Vistas_Pincel_DEMS, Command_Vistas_Muestra_Image_Library, Command_Vistas_Combo_Escala, Command_Vistas_Girar,
    Command_MovingMap_Estadisticas, Command_Vistas_CursorFlechas_Arriba, Command_Vistas_CursorFlechas_Abajo,
    Command_Vistas_CursorFlechas_Izquierda, Command_Vistas_CursorFlechas_Derecha,
    Command_Vistas_CursorFlechas_Arriba_Izquierda, Command_Vistas_CursorFlechas_Abajo_Izquierda,
    Command_Vistas_CursorFlechas_Arriba_Derecha, Command_Vistas_CursorFlechas_Abajo_Derecha,
    Command_Mapas_Muestra_Frame_Transparencias, Command_Vistas_Pantalla_Completa_Pocket,
    Command_Vistas_Bloquear_Pantalla, Command_Vistas_Retroiluminacion, Command_Vistas_Volumen,
    Command_MovingMap_CenterGPS_Recenter, Command_MovingMap_GirarMapa,
};

const TEntrada Vistas3D[] = {
    Command_Vistas3D_Luces, Command_Vistas3D_Giro_Continuo, Command_Vistas3D_VerSombras_Vuelo,
    Command_Vistas3D_Combo_Tipo_Textura, Command_Vistas_Gira_Izquierda_3D, Command_Vistas_Gira_Derecha_3D,
    Command_Vistas_Inclina_Arriba, Command_Vistas_Inclina_Abajo, Command_Vistas_Mover_Arriba,
    Command_Vistas_Mover_Abajo, Command_Vistas3D_Exageracion_Vertical, Command_Vistas3D_Barra_EscalaZ,
    Command_Vistas3D_Termicas, Command_Vistas3D_Distancias,
};

const TEntrada ActvMovingMap[] = {
    Command_MovingMap_Activa_Moving_Map, Command_MovingMap_Activar_GPS_2, Command_MovingMap_Activar_Sistema_Alarmas,
    Command_MovingMap_Flota, Command_MovingMap_Enviar_Posicion, Command_MovingMap_Servidor_Seguimiento,
    Command_MovingMap_Enviar_Posicion_GPRS, Command_MovingMap_Enviar_SMS,
    Command_MovingMap_Activa_Moving_Map_Silencioso, Command_MovingMap_ResetBaseDatosHoy,
    Command_MovingMap_ResetBaseDatosToda,
};

const TEntrada MovingMap[] = {
    Command_MovingMap_Ver_Parametros, Command_MovingMap_Muestra_Lista, Command_MovingMap_Activar_Ploteo,
    Command_MovingMap_Cambia_Ploteo, Command_MovingMap_Elimina_Ultimo_Tramo, Command_MovingMap_Crear_Wpt_Pos_GPS,
    Command_MovingMap_Crear_Marca_Seleccionable, Command_MovingMap_Cambiar_Mapa_GPS, Command_MovingMap_Cambio_Mapa_Auto,
    Command_MovingMap_Cambio_Mapa_Mejor, Command_MovingMap_Centrar_Suave, Command_MovingMap_Centrar_Adelantado,
    Command_MovingMap_CenterGPS_Recenter, Command_MovingMap_Centrar_GPS, Command_MovingMap_No_Centrar,
    Command_MovingMap_GirarMapa, Command_MovingMap_Incre_Color_Tramo, Command_MovingMap_Incre_Grosor_Tramo,
    Command_MovingMap_Anillo_Fijo, Command_MovingMap_Anillo_Variable, Command_MovingMap_Radio_Giro,
    Command_MovingMap_Vectores_Velocidad, Command_MovingMap_Linea_Elastica, Command_MovingMap_Linea_Proa,
    Command_Audio_Reset_Odometro_Parcial, Command_MovingMap_Reset_Odometro_Total,
    Command_MovingMap_Reset_Odometro_Total_B, Command_MovingMap_Reset_Velocidad_Maxima,
    Command_MovingMap_Reset_Altura_Maxima, Command_MovingMap_Create_Wpt_Home, Command_MovingMap_Log_NMEA,
    Command_MovingMap_Navegacion_Previa, Command_MovingMap_Navegacion_Siguiente, Command_MovingMap_Navega_HaciaWP,
    Command_MovingMap_Navega_Ruta, Command_MovingMap_Instrucciones_Giro, Command_MovingMap_Ver_Datos_Navegacion,
    Command_MovingMap_LogFunctionOnOff, Command_MovingMap_Navegacion, Command_MovingMap_Ver_Datos_Navegacion_B,
    Command_MovingMap_Recalcula_Corte_DEM, Command_MovingMap_ResetBaseDatosHoy, Command_MovingMap_ResetBaseDatosToda,
    Command_MovingMap_Cargar_BaseDatos_Tracks, Command_MovingMap_Ver_Dia_Anterior, Command_MovingMap_Ver_Dia_Siguiente,
    Command_MovingMap_Ver_Estela, Command_MovingMap_Estadisticas, Command_MovingMap_Grabar_Sonidos,
    Command_MovingMap_Reset_Todas_Alarmas, Command_MovingMap_Grabar_Tramo_Extra_Lineal,
    Command_MovingMap_Grabar_Tramo_Extra_Carretera, Command_MovingMap_Grabar_Puntual, Command_MovingMap_Autozoom,
    Command_MovingMap_Repite_Sonido_Maniobra, Command_MovingMap_Goto_Home, Command_MovingMap_Debug_Routing,
    Command_MovingMap_Destino, Command_MovingMap_Desvio, Command_MovingMap_Brujula, Command_MovingMap_Lista_Moviles,
    Command_MovingMap_Coordenadas, Command_MovingMap_Goto_Current, Command_MovingMap_Ventana_Moviles,
    Command_MovingMap_OffRoad_OnRoad, Command_MovingMap_Set_Home_at_Destination, Command_MovingMap_Debug_Ruta,
    Command_MovingMap_Desvio_Ruta, Command_MovingMap_Routing_Ruta_Corta, Command_MovingMap_Routing_Ruta_Rapida,
    Command_MovingMap_Routing_Permite_Autopistas, Command_MovingMap_Routing_Permite_Ferries,
    Command_MovingMap_Routing_Permite_Sin_Asfaltar, Command_MovingMap_Routing_Peaton,
    Command_MovingMap_Routing_Barco, Command_MovingMap_Routing_Bicicleta, Command_MovingMap_Routing_Coche,
};

const TEntrada ObjetosDesktop[] = {
    Command_Archivo_Opciones, Command_Archivo_GuardarTodo, Command_Archivo_Clear_All_b,
    Command_Archivo_Guardar_Tracks_Web, Command_Archivo_Close, Command_Archivo_RecentFiles,
    Command_Archivo_RecentFiles_Tracks, Command_Archivo_RecentFiles_Maps, Command_Archivo_RecentFiles_Wpts,
    Command_Archivo_RecentFiles_Rtes, Command_Archivo_RecentFiles_Dems, Command_Options_ClearRecents,
    Command_Archivo_Abrir, Command_Archivo_Abrir_Web, Command_Archivo_Reservada, Command_Archivo_Test1,
    Command_Archivo_Test2, Command_Archivo_Test3, Command_Archivo_Test4, Command_Archivo_Start_Server,
    Command_Archivo_Pegar_Portapapeles, Command_Archivo_Webs_Recientes,
    {Command_Archivo_Webs_Recientes, Disponible::PROTO},
    // maps
    Command_Mapas_Abrir, Command_Mapas_Cerrar_Todos_Mapas, Command_Mapas_Muestra_Lista,
    Command_Mapas_Propiedades, Command_Mapas_Importar_Mapa, Command_Mapas_Abrir_Index, Command_Mapas_Calibrar,
    Command_Mapas_Revisar_Calibracion, Command_Mapas_Unir_Mapas, Command_Mapas_Anula_ZoomPan,
    Command_Mapas_ConvertirDir, Command_Mapas_Convertir_a_Teselas, Command_Mapas_Transparencia_50,
    Command_Mapas_Descargar_Mapas, Command_Options_Mezcla_Mapas, Command_Mapas_Ver_Sobreados_Dem,
    Command_Popup_Archivo_Map_Factory, Command_Mapas_Editar_Vectorial, Command_Mapas_AbrirMejorPant,
    Command_Mapas_Refrescar_Catalogo, Command_Mapas_Alternar_Mapas, Command_Mapas_Buscar_Mas_Detallado,
    Command_Mapas_Buscar_Menos_Detallado, Command_Mapas_Crear_Vectorial_Nuevo,
    Command_Mapas_Descargar_DEM_SRTM_90m, Command_Mapas_Descargar_DEM_SRTM_30m, Command_Mapas_Abrir_Este_Mapa,
    Command_Mapas_Cambiar_Proy_Actual, Command_Mapas_Crear_Mapa_Radares, Command_Mapas_Borrar_Cache_Disco,
    // elevation models
    Command_Mapa3D_Abrir, Command_Mapa3D_Muestra_Lista, Command_Mapa3D_Cerrar_Relieves,
    Command_Mapa3D_Guardar, Command_Mapa3D_Editar, Command_Mapa3D_Pincel_Relieve, Command_Mapa3D_Importar,
    Command_Mapa3D_3DR_a_DEM, Command_Mapa3D_MPV_a_3DR, Command_Mapa3D_Crear_SubDem,
    // tracks
    Command_Vuelos_Abrir, Command_Vuelos_Muestra_Lista, Command_Vuelos_Muestra_Graficas, Command_Vuelos_Libro_Vuelos,
    Command_Vuelos_Tracks_Recientes, Command_Vuelos_Vuelos_Recientes, Command_Vuelos_Anyadir_a_Libro,
    Command_Vuelos_Play, Command_Vuelos_Pause, Command_Vuelos_Stop, Command_Vuelos_Rew, Command_Vuelos_FF,
    Command_Vuelos_Rew_Previous, Command_Vuelos_FF_Next, Command_Vuelos_EnviarPos_Play, Command_Vuelos_CerrarTodos,
    Command_Vuelos_Ver_Puntos_Error_IGC, Command_Vuelos_EnviarPos_Play_PDA, Command_Vuelos_EnviarPos_Play_Error,
    Command_Vuelos_Anula_ZoomPan, Command_Vuelos_ColorVariable, Command_Vuelos_Crear_Track, Command_Vuelos_Importar,
    Command_Vuelos_Analisis_Vuelo, Command_Vuelos_Online_Contest, Command_Vuelos_Unir, Command_Vuelos_SetLegMode,
    Command_LibroVuelo_Nuevo, Command_LibroVuelo_Imprimir,
    // waypoints
    Command_Waypoints_Abrir, Command_Waypoints_Cerrar, Command_Waypoints_Lista, Command_Waypoints_Save,
    Command_Waypoints_Save_As, Command_Waypoints_Create_New, Command_Waypoints_Archivo_Nuevo_paso2,
    Command_Waypoints_Cerrar_Todos, Command_Waypoints_Calcular_Alt_Todos, Command_Waypoints_Nuevo_Fichero,
    Command_Waypoints_Enviar_Pocket, Command_Waypoints_Import_TXT, Command_Waypoints_Mostrar,
    Command_Edit_Buscar_Waypoint, Command_Waypoints_Reservada,
    // routes
    Command_Rutas_Abrir, Command_Rutas_Muestra_Lista, Command_Rutas_Crea_Nueva_Ruta,
    Command_Rutas_CerrarTodas, Command_Varios_Desarrollo_A, Command_Varios_Desarrollo_B, Command_Varios_Desarrollo_C,
    Command_Rutas_Optimizar_Ruta, Command_Rutas_Simular_Conduccion,
    // workspaces, scripts, help, photos
    Command_Conjunto_Abrir, Command_Conjunto_Guardar, Command_Varios_Scripts, Command_Ayuda_Indice_Manual,
    Command_Ayuda_About, Command_Ayuda_Manual_Usuario, Command_Ayuda_Registrar_Pocket, Command_Edit_Set_Normal,
    Command_Edit_Arrastrar_Objetos, Command_Fotos_Abrir_Carpeta, Command_Fotos_Carpetas, Command_Fotos_Recargar_Carpeta,
    Command_Fotos_Abrir_Carpeta_Fotos, Command_Fotos_Cerrar, Command_Fotos_Video,
};

const TEntrada ObjetosHandheld[] = {
    Command_Archivo_Opciones, Command_Archivo_Ajustes, Command_Archivo_Ext2, Command_Archivo_Opciones_Pocket,
    Command_Archivo_GuardarTodo, Command_Archivo_Clear_All_b, Command_Archivo_Close, Command_Archivo_Minimizar,
    Command_Archivo_RecentFiles, Command_Archivo_RecentFiles_Tracks, Command_Archivo_RecentFiles_Maps,
    Command_Archivo_RecentFiles_Wpts, Command_Archivo_RecentFiles_Rtes, Command_Archivo_RecentFiles_Dems,
    Command_Options_ClearRecents, Command_Archivo_Abrir, Command_Archivo_Abrir_Web, Command_Archivo_Reservada,
    Command_Archivo_Test1, Command_Archivo_Test2, Command_Archivo_Test3, Command_Archivo_Test4,
    Command_Archivo_Start_Server, Command_Archivo_Pegar_Portapapeles, Command_Archivo_Webs_Recientes,
    {Command_Archivo_Webs_Recientes, Disponible::PROTO}, Command_Mapas_Abrir, Command_Mapas_Cerrar_Todos_Mapas,
    Command_Mapas_Muestra_Lista, Command_Mapas_Propiedades, Command_Mapas_Importar_Mapa, Command_Mapas_Usar_Waypoint,
    Command_Mapas_Editar_Vectorial, Command_Mapas_AbrirMejorPant, Command_Mapas_Refrescar_Catalogo,
    Command_Mapas_Alternar_Mapas, Command_Mapas_Buscar_Mas_Detallado, Command_Mapas_Buscar_Menos_Detallado,
    Command_Mapas_Crear_Vectorial_Nuevo, Command_Mapa3D_Abrir, Command_Mapa3D_Muestra_Lista,
    Command_Mapa3D_Cerrar_Relieves, Command_Vuelos_Abrir, Command_Vuelos_Muestra_Lista, Command_Vuelos_Play,
    Command_Vuelos_Pause, Command_Vuelos_Stop, Command_Vuelos_Rew, Command_Vuelos_FF, Command_Vuelos_CerrarTodos,
    Command_Vuelos_Anula_ZoomPan, Command_Waypoints_Abrir, Command_Waypoints_Cerrar, Command_Waypoints_Lista,
    Command_Waypoints_Save, Command_Waypoints_Save_As, Command_Waypoints_Create_New,
    Command_Waypoints_Archivo_Nuevo_paso2, Command_Waypoints_Cerrar_Todos, Command_Waypoints_Calcular_Alt_Todos,
    Command_Rutas_Abrir, Command_Rutas_Muestra_Lista, Command_Rutas_Crea_Nueva_Ruta, Command_Rutas_CerrarTodas,
    Command_Rutas_Edicion_Ruta, Command_Rutas_Optimizar_Ruta, Command_Rutas_Simular_Conduccion, Command_Ayuda_About,
    Command_Ayuda_Manual_Usuario, Command_Ayuda_Registrar_Pocket, Command_Edit_Set_Normal,
    Command_Edit_Arrastrar_Objetos, Command_Fotos_Abrir_Carpeta, Command_Fotos_Carpetas, Command_Fotos_Recargar_Carpeta,
    Command_Fotos_Abrir_Carpeta_Fotos, Command_Fotos_Cerrar, Command_Fotos_Video, Command_Fotos_Anterior,
    Command_Fotos_Siguiente, Command_Fotos_Pase_Diapositivas, Command_Fotos_Opciones,
};

const TEntrada Comm[] = {
    Command_Comm_Actualizar_Lista_GPS, Command_Comm_Connect_Quelby_byIP, Command_Comm_Connect_Serial_GPS,
    Command_Archivo_Opciones_GPS, Command_Comm_Apagar_GPS,
};

const TEntrada EditLineas[] = {
    Command_EditPol_Aborta, Command_Separador, Command_EditPol_CrearPolilinea, Command_EditPol_CrearPolilinea_Anyadir,
    Command_EditPol_Anula_ZoomPan, Command_EditPol_Usar_Red_Vectorial, Command_EditPol_Goto_Place_Red_Vectorial,
    Command_Separador, Command_EditPol_Nueva_LineaRelieve, Command_EditPol_Nueva_Arista,
    Command_EditPol_Nuevo_Rio, Command_EditPol_Nuevo_Poligono, Command_EditPol_Nueva_Linea, Command_Separador,
    Command_EditPol_Elimina_Linea_Editando, Command_EditPol_Borra_Punto, Command_Separador,
    Command_EditPol_Edit_Linea, Command_EditPol_Edit_Punto, Command_EditPol_Cortar_Aqui,
    Command_EditPol_Unir_Aqui, Command_EditPol_Unir_Aqui_Cadena, Command_EditPol_Iman,
    Command_EditPol_Invertir, Command_EditPol_Popup_Cambia_a_CapaActiva, Command_EditPol_CrearInformacionRed,
    Command_EditPol_Enviar_Atras, Command_EditPol_Enviar_Delante, Command_EditPol_Edit_Altimetria_Linea,
    Command_EditPol_Crear_Nuevos_Puntos, Command_EditPol_Edit_Vincular_Etiqutas_Entidades,
    Command_EditPol_CNIG_Unir_Rios,
};

const TEntrada Edit[] = {
    Command_Edit_Copy, Command_Edit_Cut, Command_Edit_Paste, Command_Edit_Undo, Command_Edit_Redo,
};

// The pop-ups: fixed lists after the edit block.
const int PopupMapas[] = {
    Command_Waypoints_Crea_Baliza_en_Click, Command_Popup_Rutas_Empezar_Nueva_Aqui,
    Command_Popup_Mapa3D_Buscar_Mejor, Command_Popup_Vuelos_Empezar_Track_Aqui,
    Command_Popup_Mapas_Buscar_Mejor, Command_Popup_Mapas_Cerrar, Command_Popup_Vistas_Ver_Propiedades_Mapa,
    Command_Popup_Mapas_SetPrimario, Command_Mapas_Muestra_Frame_Transparencias,
    Command_Popup_Mapas_Enviar_Atras, Command_Popup_Mapas_Enviar_Delante, Command_Popup_Mapas_Recalibrar,
    Command_Popup_Mapas_Marco_Abrir, Command_Popup_Mapas_Editar, Command_Popup_Mapas_Guardar_Como,
    Command_Popup_Mapas_MoverCalibracion, Command_Popup_Mapas_Anyadir_Sombreados,
    Command_Popup_Mapas_Crear_Capa, Command_Mapas_Recuadros_Mapas, Command_Mapas_Muestra_Lista,
};
const TEntrada PopupVuelos[] = {
    Command_Waypoints_Crea_Baliza_en_Click, Command_Popup_Rutas_Empezar_Nueva_Aqui,
    Command_Popup_Vuelos_Empezar_Track_Aqui, Command_Popup_Mapas_Buscar_Mejor, Command_Popup_Mapa3D_Buscar_Mejor,
    Command_Popup_Archivo_Enviar_Email, Command_Popup_Archivo_Renombrar, Command_Popup_Vuelos_Cerrar,
    Command_Vuelos_Finaliza_Edit_Track, Command_Popup_Vuelos_Guardar, Command_Popup_Vuelos_Guardar_Como,
    Command_Popup_Vuelos_Convert_Ruta, Command_Popup_Vuelos_Muestra_Graficas, Command_Popup_Vuelos_Enviar_GPS,
    Command_Vuelos_Enviar_a_PC, Command_Popup_Vuelos_EditPunto, Command_Popup_Vuelos_PlayAqui,
    Command_Popup_Vuelos_Editar, Command_Vuelos_Exportar, Command_Vuelos_Centrar_Track, Command_Vuelos_Enviar_Pocket,
    Command_Vuelos_Estadisticas, Command_Popup_Tramos_Propiedades, Command_Vuelos_Graficas_Tramo,
    Command_Popup_Tramos_Eliminar, Command_Popup_Tramos_Copiar, Command_Vuelos_Enviar_Trailhub_Privado,
    Command_Popup_Tramos_Guardar, Command_Popup_Vuelos_CrearWPTTermicas,
    Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, Command_Popup_Vuelos_Subtrak_Borrar_Punto,
    Command_Popup_Vuelos_Subtrak_Inicio, Command_Popup_Vuelos_Subtrak_Final, Command_Popup_Vuelos_Subtrak_Analisis,
    Command_Popup_Vuelos_Subtrak_Borrar, Command_Popup_Vuelos_Subtrak_Guardar, Command_Vuelos_Graficas_Subtrack,
    Command_Vuelos_Muestra_Lista_Puntos, Command_Vuelos_Reservada_A, Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este,
    Command_Popup_Vuelos_Lista_Tramos, Command_Popup_Vuelos_Desplazar, Command_Popup_Vuelos_Calcular_Altura_Suelo,
    Command_Popup_Vuelos_Importar_Barograma, Command_Popup_Vuelos_Importar_Pulso, Command_Popup_Vuelos_Separar,
    Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin, Command_Popup_Vuelos_Reducir_Puntos,
    Command_Popup_Vuelos_Asignar_Tiempos_Vel, Command_Popup_vuelos_Eliminar_Aberrantes,
    Command_Popup_Vuelos_Cortar_Aqui_Tracks, Command_Popup_Vuelos_Calcular_Viento,
    Command_Popup_Vuelos_Calcular_Centrifuga, Command_Vuelos_ColorVariable,
};
const int PopupWaypoints[] = {
    Command_Popup_Rutas_Empezar_Nueva_Aqui, Command_Popup_Mapa3D_Buscar_Mejor,
    Command_Popup_Mapas_Buscar_Mejor, Command_Popup_Vuelos_Empezar_Track_Aqui,
    Command_Waypoints_Crea_Baliza_en_Click, Command_Popup_Vistas_Ver_Propiedades_Waypoint,
    Command_Popup_Waypoints_Eliminar, Command_Popup_Waypoints_Goto, Command_Popup_Waypoints_SendGPS,
    Command_Waypoints_Ver_en_3D, Command_Popup_Waypoint_Proyectar_Nuevo,
};

}  // namespace

void Enlaza_Modo_Uso_Mar_Comandas(bool (*f)()) { modo_mar.store(f); }

void TListaTodasComandas::Anyade_Vistas(bool handheld) {
  TContexto c = Contexto(handheld, false);
  Anyade_Bloque(*this, Vistas, c);
  Anyade_3D();
  if (c.proto) Anyade(Command_Archivo_ModifConfig);
}

void TListaTodasComandas::Anyade_3D() { Anyade_Bloque(*this, Vistas3D, Contexto(false, false)); }

void TListaTodasComandas::Anyade_ActvMovingMap(bool handheld) {
  Anyade_Bloque(*this, ActvMovingMap, Contexto(handheld, false));
}

void TListaTodasComandas::Anyade_MovingMap(bool handheld) {
  Anyade_Bloque(*this, MovingMap, Contexto(handheld, false));
}

void TListaTodasComandas::Anyade_Objetos(bool listas, bool handheld) {
  TContexto c = Contexto(handheld, listas);
  if (handheld)
    Anyade_Bloque(*this, ObjetosHandheld, c);
  else
    Anyade_Bloque(*this, ObjetosDesktop, c);
}

void TListaTodasComandas::Anyade_Comm(bool handheld) { Anyade_Bloque(*this, Comm, Contexto(handheld, false)); }

void TListaTodasComandas::Anyade_EditLineas(bool) { Anyade_Bloque(*this, EditLineas, Contexto(false, false)); }

void TListaTodasComandas::Anyade_Edit() { Anyade_Bloque(*this, Edit, Contexto(false, false)); }

void TListaTodasComandas::Vacia_SinIcono() {
  for (int i = Numero() - 1; i >= 0; i--)
    if (Existe(i) && IDiconComanda((*this)[i], false, false) < 0) Elimina(i);
}

void TListaTodasComandas::Set_Comandas(ETipoComandasVarnoxis tipo) {
  Vacia();
  switch (tipo) {
    case TipoComandas_ToolBar:
    case TipoComandas_ToolBar_3D:
    case TipoComandas_ToolBar_2D:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Anyade(Command_Vistas_Caja_Busqueda);
      Vacia_SinIcono();
      break;
    case TipoComandas_Teclas:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Anyade_EditLineas(false);
      break;
    case TipoComandas_ToolBar_MovingMap:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_MovingMap(false);
      Vacia_SinIcono();
      break;
    case TipoComandas_Menu:
      Anyade(Command_Cabeza_Menu);
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(true, false);
      Anyade_Comm(false);
      Anyade_EditLineas(false);
      break;
    case TipoComandas_Panel_Izquierdo:
      Anyade_Vistas(false);
      Anyade_Edit();
      Anyade_ActvMovingMap(false);
      Anyade_MovingMap(false);
      Anyade_Objetos(false, false);
      Anyade_Comm(false);
      Vacia_SinIcono();
      break;
    case TipoComandas_PDA_Menu_Iconos:
    case TipoComandas_PDA_Teclas:
      Anyade(tipo == TipoComandas_PDA_Menu_Iconos ? Command_Cabeza_Menu : Command_Cabeza_Teclas);
      [[fallthrough]];
    case TipoComandas_PDA_Menu:
    case TipoComandas_PDA_Botones1:
    case TipoComandas_PDA_Botones2:
    case TipoComandas_PDA_Botones3:
    case TipoComandas_Quelby_Menu:
    case TipoComandas_Quelby_Botones:
    case TipoComandas_Quelby_Teclas: {
      bool proto = Modo_Desarrollador_Comandas();
      if (proto) Anyade(Command_MovingMap_Muestra_Lista);
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Vistas(true);
      Anyade_ActvMovingMap(true);
      Anyade_MovingMap(true);
      Anyade_Objetos(true, true);
      Anyade_Comm(true);
      if (proto) Anyade_EditLineas(false);
      break;
    }
    case TipoComandas_Popup_Mapas:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      for (int c : PopupMapas) Anyade(c);
      break;
    case TipoComandas_Popup_Vuelos:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      Anyade_Bloque(*this, PopupVuelos, Contexto(false, false));
      break;
    case TipoComandas_Popup_Waypoints:
      Anyade(TVectorComandas::SEPARADOR);
      Anyade_Edit();
      for (int c : PopupWaypoints) Anyade(c);
      break;
    case TipoComandas_EditLineas:
      if (Modo_Desarrollador_Comandas()) Anyade(Command_Archivo_Abrir);
      Anyade_EditLineas(false);
      Anyade_Edit();
      break;
    default:
      break;
  }
}
