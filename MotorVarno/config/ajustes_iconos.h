#pragma once
// The settings of section [Iconos] of "gps.ini", reached as Config.iconos. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Iconos : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(Nom_Icono_Simulador_3D, "Iconos", "Nom_Icono_Simulador_3D", "helicoptero.3di")
  VARNO_STR(Nom_Icono_Waypoint_3D, "Iconos", "Nom_Icono_Waypoint_3D", "waypoint.3di")
};
