#pragma once
// The settings of section [Units] of "gps.ini", reached as Config.units. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Units : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Unidad_Distancia, "Units", "Unidad_Distancia", -1)
  VARNO_INT(Unidad_Anillo, "Units", "Unidad_Anillo", -1)
  VARNO_INT(Unidad_Velocidad, "Units", "Unidad_Velocidad", -1)
  VARNO_INT(Unidad_Alturas, "Units", "Unidad_Alturas", -1)
  VARNO_INT(Unidad_Profundidad, "Units", "Unidad_Profundidad", -1)
  VARNO_INT(Unidad_Vario, "Units", "Unidad_Vario", -1)
  VARNO_INT(Unidad_Temperatura, "Units", "Unidad_Temperatura", -1)
  VARNO_INT(Unidad_Aceleracion, "Units", "Unidad_Aceleracion", -1)
  VARNO_INT(Unidad_Escala_Mapa, "Units", "Unidad_Escala_Mapa", -1)
  VARNO_INT(Unidad_Area, "Units", "Unidad_Area", -1)
  VARNO_INT(Unidad_Energia, "Units", "Unidad_Energia", -1)
  VARNO_BOOL(Usar_Unidades_Marinas, "Units", "Usar_Unidades_Marinas", true)
};
