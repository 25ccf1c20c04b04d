#pragma once
// The settings of section [Marcas] of "gps.ini", reached as Config.marcas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Marcas : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_FLOAT(Proporcion_Nivel_Zoom, "Marcas", "Proporcion_Nivel_Zoom", 1.0f)
};
