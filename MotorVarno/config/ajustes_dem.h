#pragma once
// The settings of section [DEM] of "gps.ini", reached as Config.dem. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_DEM : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL(Pinter_Recuadros_DEM, "DEM", "Pinter_Recuadros_DEM", true)
  VARNO_BOOL(Pintar_Grid_Todo__DEM, "DEM", "Pintar_Grid_Todo__DEM", true)
  VARNO_FLOAT(Salto_Color_Todo_DEM, "DEM", "Salto_Color_Todo_DEM", 0.0f)
  VARNO_INT(Sombreado_Todo_DEM, "DEM", "Sombreado_Todo_DEM", 1)
  VARNO_BOOL(Pintar_Curvas_Nivel_DEM, "DEM", "Pintar_Curvas_Nivel_DEM", false)
};
