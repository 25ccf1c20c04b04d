#pragma once
// The settings of section [3Dlights] of "gps.ini", reached as Config.luces3d. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Luces3D : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL(Modo_Shade, "3Dlights", "Modo_Shade", true)
  VARNO_FLOAT(Angulo_Horiz_Solar_3D, "3Dlights", "Angulo_Horiz_Solar_3D", 0.0f)
  VARNO_FLOAT(Angulo_Vert_Solar_3D, "3Dlights", "Angulo_Vert_Solar_3D", 45.0f)
  VARNO_BOOL(Usar_Sol_3D, "3Dlights", "Usar_Sol_3D", true)
  VARNO_FLOAT(Angulo_Horiz_Luz_3D, "3Dlights", "Angulo_Horiz_Luz_3D", 0.0f)
  VARNO_FLOAT(Angulo_Vert_Luz_3D, "3Dlights", "Angulo_Vert_Luz_3D", 0.0f)
  VARNO_FLOAT(Proporcion_Ambient_Luz3D, "3Dlights", "Proporcion_Ambient_Luz3D", 0.2f)
  VARNO_FLOAT(Proporcion_Luz_Maxima3D, "3Dlights", "Proporcion_Luz_Maxima3D", 1.2f)
};
