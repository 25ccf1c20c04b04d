#pragma once
// The settings of section [Iconos] of "gps.ini", reached as Config.iconos. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Iconos {
  explicit TAjustes_Iconos(TConfiguracion* a) : almacen(a) {}
  TAjustes_Iconos(const TAjustes_Iconos&) = delete;
  TAjustes_Iconos& operator=(const TAjustes_Iconos&) = delete;

  TConfiguracion* const almacen;

  VARNO_STR(Nom_Icono_Simulador_3D, "Iconos", "Nom_Icono_Simulador_3D", "helicoptero.3di")
  VARNO_STR(Nom_Icono_Waypoint_3D, "Iconos", "Nom_Icono_Waypoint_3D", "waypoint.3di")
};
