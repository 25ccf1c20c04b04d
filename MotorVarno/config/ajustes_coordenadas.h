#pragma once
// The settings of section [Coordenadas] of "gps.ini", reached as Config.coordenadas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Coordenadas : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Datum_Import, "Coordenadas", "Datum_Import", 0)
  VARNO_INT(Default_UTM_Zone, "Coordenadas", "Default_UTM_Zone", 30)
  VARNO_INT(Datum, "Coordenadas", "Datum", 0)
  VARNO_INT(DatumDisplay, "Coordenadas", "DatumDisplay", 0)
  VARNO_INT(Coordenadas_Sistema, "Coordenadas", "Sistema", 1)
  VARNO_INT(Sistema_Guardar, "Coordenadas", "Sistema_Guardar", 1)
  VARNO_INT(Modo_Grados_Min_Seg, "Coordenadas", "Modo_Grados_Min_Seg", 1)
  VARNO_INT(Precision_Display, "Coordenadas", "Precision_Display", 0)
  VARNO_INT(Proyection_Blue_Nums, "Coordenadas", "Proyection_Blue_Nums", 3)
  VARNO_STR(Default_Projection, "Coordenadas", "Default_Projection", "19,Automatic,0")
};
