#pragma once
// The settings of section [CNIG] of "gps.ini", reached as Config.cnig. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_CNIG : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // folder of that name under "CNIG/" in the application-data folder
  // the topographic import's folders when it runs without a creator file; empty: the
  VARNO_STR(CNIG_Planim, "CNIG", "carpeta_planim", "")
  VARNO_STR(CNIG_Levels, "CNIG", "carpeta_levels", "")
  VARNO_STR(CNIG_Rios, "CNIG", "carpeta_rios", "")
  VARNO_STR(CNIG_Temp, "CNIG", "carpeta_temp", "")
  VARNO_STR(CNIG_Aux, "CNIG", "carpeta_aux", "")
  VARNO_STR(CNIG_Output, "CNIG", "carpeta_output", "")
};
