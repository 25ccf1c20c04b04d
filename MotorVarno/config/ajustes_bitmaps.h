#pragma once
// The settings of section [Bitmaps] of "gps.ini", reached as Config.bitmaps. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Bitmaps : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Max_ECW_Cache, "Bitmaps", "Max_ECW_Cache", 0)
};
