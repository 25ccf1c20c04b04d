#pragma once
// The settings of section [Registro] of "gps.ini", reached as Config.registro. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Registro : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL(Show_Disclaimer, "Registro", "Show_Disclaimer", true)
};
