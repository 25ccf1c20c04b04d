#pragma once
// The settings of section [Polilines] of "gps.ini", reached as Config.polilines. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Polilines : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL(Magnet_EditPoliline, "Polilines", "Magnet_EditPoliline", true)
};
