#pragma once
// The settings of section [Database] of "gps.ini", reached as Config.database. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Database : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(DataBase_Mode2, "Database", "DataBase_Mode2", -1)
};
