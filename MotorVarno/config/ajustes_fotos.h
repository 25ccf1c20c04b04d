#pragma once
// The settings of section [Fotos] of "gps.ini", reached as Config.fotos. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Fotos : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL(Pinta_thumbnail, "Fotos", "Pinta_thumbnail", true)
  VARNO_BOOL(Pinta_Nom_Fotos, "Fotos", "Pinta_Nom_Fotos", false)
  VARNO_BOOL(Abre_Subdirectorios_Fotos, "Fotos", "Abre_Subdirectorios_Fotos", false)
  VARNO_INT(Thumbnail, "Fotos", "Thumbnail", 0)
  VARNO_BOOL(Visualizar_Fotos_tiempo, "Fotos", "Visualizar_Fotos_tiempo", false)
  VARNO_INT(Segundos_Visualizar_Foto, "Fotos", "Segundos_Visualizar_Foto", 5)
  VARNO_BOOL(Pausar_Animacion_Fotos, "Fotos", "Pausar_Animacion_Fotos", false)
};
