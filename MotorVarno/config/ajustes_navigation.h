#pragma once
// The settings of section [Navigation] of "gps.ini", reached as Config.navigation. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Navigation : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Short_Distance_Algorithm, "Navigation", "Short_Distance_Algorithm", 0)
};
