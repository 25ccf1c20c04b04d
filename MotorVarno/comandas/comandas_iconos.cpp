// Pictures of the commands in the skin's command strip, and what a command does to the
// button or menu it sits in.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct TIconoDoble {
  int comanda;
  int apagado;
  int encendido;
};

// Two-state commands show whether they are on.
const TIconoDoble IconosDobles[] = {
    {Command_MovingMap_Activa_Moving_Map, 14, 29}, {Command_MovingMap_GirarMapa, 65, 23},
    {Command_MovingMap_Activar_GPS_2, 186, 187}, {Command_MovingMap_Activar_Sistema_Alarmas, 182, 181},
    {Command_Vuelos_Play, 10, 31}, {Command_Vistas3D_Play, 10, 31}, {Command_Vistas3D_Play_Atras, 10, 31},
    {Command_Vuelos_Pause, 11, 33}, {Command_Vistas3D_Pause, 11, 33}, {Command_Vuelos_Stop, 9, 32},
    {Command_Vistas3D_Stop, 9, 32},
};

bool En_Rangos(int c, const int (*rangos)[2], int n) {
  for (int i = 0; i < n; i++)
    if (c >= rangos[i][0] && c <= rangos[i][1]) return true;
  return false;
}

}  // namespace

int IDiconComanda(TComandasVarnoxis comanda, bool checked, bool menu) {
  for (const TIconoDoble& d : IconosDobles)
    if (d.comanda == comanda) return checked ? d.encendido : d.apagado;
  if (comanda == Command_Cabeza_Menu || comanda == Command_MovingMap_Autozoom || comanda == Command_Archivo_Reservada ||
      comanda == Command_Fotos_Carpetas)
    return -1;
  const TFilaComanda* fila = Fila_Comanda(comanda);
  if (fila && fila->icono >= 0) return fila->icono;
  return menu ? -1 : 136;
}

bool ComandaRepetitiva(TComandasVarnoxis comanda) {
  static const int rangos[][2] = {
      {Command_Vistas_ZoomDins, Command_Vistas_ZoomFora},
      {Command_Vistas_CursorFlechas_Arriba, Command_Vistas_CursorFlechas_Derecha},
      {Command_Vistas_Gira_Izquierda, Command_Vistas_Gira_Derecha},
      {Command_Vistas_CursorFlechas_Arriba_Izquierda, Command_Vistas_CursorFlechas_Abajo_Derecha},
      {Command_Vistas3D_ZoomDins, Command_Vistas_Gira_Derecha_3D},
      {Command_Vistas_Inclina_Arriba, Command_Vistas_Inclina_Abajo},
      {Command_Vistas_Gira_Antihorario, Command_Vistas3D_Frena},
      {Command_Vistas_Mover_Arriba, Command_Vistas_Mover_Abajo}};
  return En_Rangos(comanda, rangos, sizeof(rangos) / sizeof(rangos[0]));
}

bool ComandaCierraMenu(TComandasVarnoxis comanda) {
  static const int abiertos[][2] = {
      {Command_Vistas_Vision_Nocturna, Command_Vistas_Vision_Nocturna},
      {Command_Vistas_Volumen, Command_Vistas_Volumen},
      {Command_MovingMap_Activar_Ploteo, Command_MovingMap_Activar_Ploteo},
      {Command_MovingMap_Cambio_Mapa_Auto, Command_MovingMap_Cambio_Mapa_Auto},
      {Command_MovingMap_GirarMapa, Command_MovingMap_GirarMapa},
      {Command_MovingMap_Ver_Datos_Navegacion, Command_MovingMap_Ver_Datos_Navegacion},
      {Command_MovingMap_Vista_3D_Menu_GPS, Command_MovingMap_Autozoom},
      {Command_MovingMap_OffRoad_OnRoad, Command_MovingMap_OffRoad_OnRoad},
      {Command_Mapas_Ver_Nombres_Mapas, Command_Mapas_Ver_Marcos_Mapas},
      {Command_Mapas_Ver_POIs, Command_Mapas_Ver_POIs},
      {Command_Waypoints_Abrir, Command_Waypoints_Cerrar},
      {Command_Popup_Vistas_Ver_Propiedades_Waypoint, Command_Popup_Waypoints_Eliminar},
      {Command_Archivo_Opciones, Command_Archivo_Opciones},
      {Command_Archivo_Ajustes, Command_Archivo_Ajustes},
      {Command_Archivo_Ext2, Command_Archivo_Ext2},
      {Command_Archivo_ModifConfig, Command_Archivo_ModifConfig},
      {Command_Archivo_ResetDefault_Config, Command_Archivo_ResetDefault_Config},
      {Command_Vuelos_Abrir, Command_Vuelos_Abrir},
      {Command_Vuelos_CerrarTodos, Command_Vuelos_CerrarTodos},
      {Command_Popup_Vuelos_Cerrar, Command_Popup_Vuelos_Cerrar},
      {Command_Rutas_Abrir, Command_Rutas_Abrir},
      {Command_Rutas_CloseFile, Command_Rutas_CloseFile},
      {Command_Ayuda_About, Command_Ayuda_About},
      {Command_Audio_Descripcion_Ruta, Command_Audio_Descripcion_Ruta},
      {Command_MovingMap_Routing_Ruta_Corta, Command_MovingMap_Routing_Barco},
      {Command_MovingMap_Ver_Datos_Navegacion_B, Command_MovingMap_Routing_Coche},
      {Command_MovingMap_StopTrackSaveClose, Command_MovingMap_StopTrackSaveClose},
      {Command_MovingMap_Routing_Alternar_Ruta_Rapida, Command_MovingMap_Routing_Alternar_Ruta_Rapida},
      {Command_MovingMap_TMC_Avoid_Events, Command_MovingMap_Outdoor_Routing}};
  return !En_Rangos(comanda, abiertos, sizeof(abiertos) / sizeof(abiertos[0]));
}

bool isCommandRecentFiles(TComandasVarnoxis comanda) {
  return comanda == Command_Archivo_RecentFiles ||
         (comanda >= Command_Archivo_RecentFiles_Tracks && comanda <= Command_Archivo_RecentFiles_Dems);
}
