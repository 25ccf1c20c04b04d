/*
 * Supplies the colours for routes, map frame and background, coordinate grids, contour lines and
 * ground track, plus two text settings for palettes.
 */
#pragma once
// The settings of section [Colores] of "gps.ini", reached as Config.colores. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// Two rows are strings, not colours: Hypsometric_Colors defaults to a file name, and Basic__Colors
// to fourteen six-digit hex values split by commas, without any "0x".
struct TAjustes_Colores : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // Hex defaults leave the top byte zero. Equal lower bytes give a grey: 0x808080 is 128 in each
  // channel, so the UTM grid starts darker than the degree grid at 0x969696, which is 150.
  VARNO_COLOR(Colores_Rutas, "Colores", "Rutas", TColorIG(0x00FF0000u))
  VARNO_COLOR(Color_Marco_Mapas, "Colores", "Color_Marco_Mapas", TColorIG(0x00505050u))
  VARNO_COLOR(Color_Fondo_Mapa, "Colores", "Color_Fondo_Mapa", TColorIG(0x00FFFFFFu))
  VARNO_COLOR(Color_Routing, "Colores", "Color_Routing", TColorIG(0x0000FF00u))
  VARNO_COLOR(Color_Malla_UTM, "Colores", "Color_Malla_UTM", TColorIG(0x00808080u))
  VARNO_COLOR(Color_Malla_Grados, "Colores", "Color_Malla_Grados", TColorIG(0x00969696u))
  VARNO_COLOR(Color_Malla_Minutos, "Colores", "Color_Malla_Minutos", TColorIG(0x00467896u))
  VARNO_COLOR(Color_Linea_Nivel, "Colores", "Color_Linea_Nivel", TColoresIG::Brown)
  VARNO_STR(Hypsometric_Colors, "Colores", "Hypsometric_Colors", "default.hipcolrs")
  VARNO_COLOR(Color_Track_Suelo, "Colores", "Color_Track_Suelo", TColoresIG::Gray)
  VARNO_STR(Basic__Colors, "Colores", "Basic__Colors", "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,FF00FF,00FFFF,770000,007700,000077,777700,770077,007777")
};
