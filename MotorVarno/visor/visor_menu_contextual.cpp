// The commands that act on one element of the document (tracks, routes, waypoint files, any
// file element, groups, the edited point) and the context menu of an element or of the map.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Invertir(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_vuelos_Eliminar_Aberrantes(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS* e, const char* texto) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Eliminar(TElementoGPS* e, const char* param) {}
void TVisor_Varnoxis_Comun::Set_Cambio_Tramo_Aqui() {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Tramos_Cambiar_Aqui(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS* e, const char* texto) {}
void TVisor_Varnoxis_Comun::Click_Command_Vuelos_ColorVariable(const char* param) {}
void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Pause() {}
void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Rew_Previous() {}
void TVisor_Varnoxis_Comun::Click_Command_Vuelos_FF_Next() {}
TVolGPS* TVisor_Varnoxis_Comun::Copia_Ruta_a_Tracks(TRuta* ruta) { return nullptr; }
void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Convert_a_Track(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Rutas_Crear_Dlg_paso2(const char* nombre) {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Archivo_Nuevo() {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Archivo_Nuevo_paso2(const char* nombre) {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Sort_By(TElementoGPS* e, const char* param) {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Sort_By_PROX_paso2(TElementoGPS* e, const TPuntoCoord& punto) {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Calcular_Alt_Todos() {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Calcular_Altura_Suelo(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Subir(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_Bajar(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_EditPol_Borra_Punto() {}
void TVisor_Varnoxis_Comun::Click_Command_Conjuntos_Crear() {}
void TVisor_Varnoxis_Comun::SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {}
