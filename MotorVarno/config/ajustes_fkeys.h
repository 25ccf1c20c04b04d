#pragma once
// The settings of section [FKeys] of "gps.ini", reached as Config.fkeys. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_FKeys : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(F1, "FKeys", "F1", -1)
  VARNO_INT(F2, "FKeys", "F2", -1)
  VARNO_INT(F3, "FKeys", "F3", 201)
  VARNO_INT(F4, "FKeys", "F4", 202)
  VARNO_INT(F5, "FKeys", "F5", 203)
  VARNO_INT(F6, "FKeys", "F6", 204)
  VARNO_INT(F7, "FKeys", "F7", 101)
  VARNO_INT(F8, "FKeys", "F8", 102)
  VARNO_INT(F9, "FKeys", "F9", 205)
  VARNO_INT(F10, "FKeys", "F10", 206)
  VARNO_INT(F11, "FKeys", "F11", 207)
  VARNO_INT(F12, "FKeys", "F12", 208)
};
