#pragma once
// The settings of section [Logbook] of "gps.ini", reached as Config.logbook. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Logbook : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(Logbook_Movingmap_Name, "Logbook", "Logbook_Movingmap_Name", "LogbookFleet.mdb")
  VARNO_STR(Logbook_Name, "Logbook", "Logbook_Name", "")
  VARNO_INT(Logbook_Order_Field, "Logbook", "Logbook_Order_Field", 110)
  VARNO_INT(Logbook_Order_Direction, "Logbook", "Logbook_Order_Direction", 1)
};
