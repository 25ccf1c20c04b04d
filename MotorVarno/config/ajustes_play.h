#pragma once
// The settings of section [Play] of "gps.ini", reached as Config.play. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Play : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_FLOAT(Velocidad, "Play", "Velocidad", 10.0f)
  VARNO_INT(Virtual_Partner_Mode, "Play", "Virtual_Partner_Mode", 0)
  VARNO_INT(Animation_Time_Mode, "Play", "Animation_Time_Mode", 0)
  VARNO_INT(Modo_Animacion, "Play", "Modo_Animacion", 0)
  VARNO_INT_RT(Enviar_Pos_Animacion, "Play", "Enviar_Pos_Animacion", 0)
  VARNO_INT_RT(Enviar_Pos_AnimacionPDA, "Play", "Enviar_Pos_AnimacionPDA", 0)
  VARNO_BOOL(Restart_when_Finish, "Play", "Restart_when_Finish", false)
  VARNO_BOOL(Draw_Pilot_Name, "Play", "Draw_Pilot_Name", true)
};
