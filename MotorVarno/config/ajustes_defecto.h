#pragma once
// The settings of section [_Default] of "gps.ini", reached as Config.defecto. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Defecto : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(Defecto_Nombre_Despegue, "_Default", "Defecto_Nombre_Despegue", "")
  VARNO_STR(Defecto_Nombre_Piloto, "_Default", "Defecto_Nombre_Piloto", "")
  VARNO_STR(Defecto_Glider_Type, "_Default", "Defecto_Glider_Type", "")
  VARNO_FLOAT(Masa_Objeto, "_Default", "Masa_Objeto", 80.0f)
  VARNO_STR(Default_glider_id, "_Default", "Default_glider_id", "")
  VARNO_STR(Default_competition_id, "_Default", "Default_competition_id", "")
  VARNO_STR(Default_competition_class, "_Default", "Default_competition_class", "")
  VARNO_TEMPS(Default_Birth_Date, "_Default", "Default_Birth_Date", TTemps(1971, 1, 1, 0, 0, 0))
};
