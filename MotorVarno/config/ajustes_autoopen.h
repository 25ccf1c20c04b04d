#pragma once
// The settings of section [AutoOpen] of "gps.ini", reached as Config.autoopen. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_AutoOpen : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(AutoOpen_Tracks, "AutoOpen", "Tracks", "")
  VARNO_STR(AutoOpen_Marcas, "AutoOpen", "Marcas", "")
  VARNO_STR(AutoOpen_Mapas, "AutoOpen", "Mapas", "")
  VARNO_STR(AutoOpen_Web, "AutoOpen", "AutoOpen_Web", "")
};
