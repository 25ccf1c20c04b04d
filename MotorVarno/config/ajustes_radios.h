#pragma once
// The settings of section [RadiosVarno] of "gps.ini", reached as Config.radios. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Radios : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Despegue, "RadiosVarno", "Despegue", 300)
  VARNO_INT(BalizaInterior, "RadiosVarno", "BalizaInterior", 20)
  VARNO_INT(BalizaCircular, "RadiosVarno", "BalizaCircular", 200)
  VARNO_INT(BalizaExterior, "RadiosVarno", "BalizaExterior", 1000)
  VARNO_INT(GolInterior, "RadiosVarno", "GolInterior", 0)
  VARNO_INT(GolExterior, "RadiosVarno", "GolExterior", 300)
};
