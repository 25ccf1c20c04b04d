#pragma once
// The settings of section [Rutas] of "gps.ini", reached as Config.rutas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Rutas : TAjustesSeccionPerfil {
  using TAjustesSeccionPerfil::TAjustesSeccionPerfil;

  VARNO_INT(Algoritmo_Rutas, "Rutas", "Algoritmo_Rutas", 0)
  VARNO_PFLOAT(MaxDistanceTangentArrow, "Rutas", "MaxDistanceTangentArrow", "50,50,50,50,50,50,50,50", false)
  VARNO_FLOAT(Radio_Default_Balizas_Ruta, "Rutas", "Radio_Default_Balizas_Ruta", 50.0f)
  VARNO_STR(Simbolo_WP_Ruta, "Rutas", "Simbolo_WP_Ruta", "")
  VARNO_PINT(Algorithm_Shortest_Route, "Rutas", "Algorithm_Shortest_Route", "01,01,01,01,01,01,01,01", false)
  VARNO_PINT(Params_Shortest_Route, "Rutas", "Params_Shortest_Route", "28,20,23,23,28,04,07,23", false)
  VARNO_BOOL(Show_Route_Overview, "Rutas", "Show_Route_Overview", true)
  VARNO_STR(Simulator_Starts, "Rutas", "Simulator_Starts", "")
  VARNO_STR(Simulator_Ends, "Rutas", "Simulator_Ends", "")
};
