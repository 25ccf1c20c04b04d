#pragma once
// The settings of section [Graficas] of "gps.ini", reached as Config.graficas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Graficas : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_FONT(Graficas_Fuente, "Graficas", "Fuente", nullptr)
  VARNO_INT(Estilo, "Graficas", "Estilo", 0)
  VARNO_INT(ParamX_Graficas, "Graficas", "ParamX_Graficas", -1)
  VARNO_INT(Background, "Graficas", "Background", 16777215)
  VARNO_INT(Background2, "Graficas", "Background2", 12632256)
  VARNO_INT(IgnorarDia, "Graficas", "IgnorarDia", 0)
  VARNO_BOOL(CamposExtra, "Graficas", "CamposExtra", false)
  VARNO_BOOL(Leyenda, "Graficas", "Leyenda", false)
  VARNO_BOOL(Gradient, "Graficas", "Gradient", true)
  VARNO_BOOL(ActivaBackImage, "Graficas", "ActivaBackImage", false)
  VARNO_STR(BackImage, "Graficas", "BackImage", "")
};
