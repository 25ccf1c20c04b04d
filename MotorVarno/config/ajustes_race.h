#pragma once
// The settings of section [Race] of "gps.ini", reached as Config.race. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Race : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(Race_System_Coords, "Race", "Race_System_Coords", "UTM")
  VARNO_INT(Race_Pais_Waypoints, "Race", "Race_Pais_Waypoints", 0)
  VARNO_STR(Race_Region_Waypoints, "Race", "Race_Region_Waypoints", "Kandahar")
  VARNO_STR(Race_Default_File, "Race", "Race_Default_File", "")
  // A program to start: only ever through an argument vector, never a shell command line.
  VARNO_STR(Path_RACE_program, "Race", "Path_RACE_program", "")
};
