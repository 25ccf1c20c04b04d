/*
 * Keeps the settings of the views and their surroundings: the miniature map and magnifier
 * positions, centring, zoom limits, panning, volumes and brightness. It mixes rows with one value
 * and rows with a value per profile, and the base class supplies the constructors for both. The
 * struct itself adds no code, so a new setting is one more row.
 */
#pragma once
// The settings of section [Vistas] of "gps.ini", reached as Config.vistas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// TAjustesSeccionPerfil is needed for the two VARNO_PINT rows; the other rows would do with the
// plain base. The inherited constructors take the same arguments as those of the base.
struct TAjustes_Vistas : TAjustesSeccionPerfil {
  using TAjustesSeccionPerfil::TAjustesSeccionPerfil;

  // The default text lists eight values separated by commas, so keep eight when editing it.
  // Preferred_3Dmode starts at 0 in all of them and Map_Scale_Roler at 1.
  VARNO_PINT(Preferred_3Dmode, "Vistas", "Preferred_3Dmode", "0,0,0,0,0,0,0,0", true)
  VARNO_PINT(Map_Scale_Roler, "Vistas", "Map_Scale_Roler", "1,1,1,1,1,1,1,1", true)
  VARNO_BOOL(Ver_Vista_Lupa, "Vistas", "Ver_Vista_Lupa", false)
  VARNO_BOOL(View_Tree, "Vistas", "View_Tree", true)
  VARNO_BOOL(Ver_Mapa_Miniatura, "Vistas", "Ver_Mapa_Miniatura", false)
  VARNO_INT(Pos_X_Mapa_Miniatura, "Vistas", "Pos_X_Mapa_Miniatura", 600)
  VARNO_INT(Pos_Y_Mapa_Miniatura, "Vistas", "Pos_Y_Mapa_Miniatura", 400)
  VARNO_BOOL(Dock_Miniature, "Vistas", "Dock_Miniature", false)
  VARNO_INT(Pos_Y_Lupa, "Vistas", "Pos_Y_Lupa", 600)
  VARNO_INT(Pos_X_Lupa, "Vistas", "Pos_X_Lupa", 300)
  VARNO_BOOL(View_Old_Buttons, "Vistas", "View_Old_Buttons", true)
  VARNO_BOOL(Centrar_Mapas, "Vistas", "Centrar_Mapas", true)
  VARNO_BOOL(Centrar_Relieves, "Vistas", "Centrar_Relieves", false)
  VARNO_BOOL(Centrar_Tracks, "Vistas", "Centrar_Tracks", true)
  VARNO_BOOL(Centrar_Waypoints, "Vistas", "Centrar_Waypoints", true)
  VARNO_BOOL(View_Scrolls, "Vistas", "View_Scrolls", true)
  VARNO_BOOL(Use_Cursor_Arrows, "Vistas", "Use_Cursor_Arrows", true)
  VARNO_BOOL(Continuous_Zoom, "Vistas", "Continuous_Zoom", true)
  VARNO_FLOAT(Max_Zoom_Out, "Vistas", "Max_Zoom_Out", 0.00002f)
  VARNO_FLOAT(Max_Zoom_In, "Vistas", "Max_Zoom_In", 50.0f)
  VARNO_BOOL(Use_Inertial_Panning_p2, "Vistas", "Use_Inertial_Panning_p2", false)
  VARNO_FLOAT(Wheel_Scale, "Vistas", "Wheel_Scale", -1.0f)
  VARNO_INT(Friction_Inertial_Panning, "Vistas", "Friction_Inertial_Panning", 12)
  VARNO_BOOL(Smooth_Camera_Pannings, "Vistas", "Smooth_Camera_Pannings", true)
  VARNO_BOOL(Can_Close_Web_Frame, "Vistas", "Can_Close_Web_Frame", true)
  VARNO_INT(Volumen, "Vistas", "Volumen", 70)
  VARNO_INT(Volumen_Voces, "Vistas", "Volumen_Voces", 100)
  VARNO_INT(Volumen_Alarmas, "Vistas", "Volumen_Alarmas", 100)
  VARNO_INT(Volumen_Clicks, "Vistas", "Volumen_Clicks", 75)
  VARNO_BOOL(Volumen_Mute, "Vistas", "Volumen_Mute", false)
  VARNO_BOOL(Volumen_Hardware, "Vistas", "Volumen_Hardware", false)
  VARNO_INT(AudioSleepTime_Board, "Vistas", "AudioSleepTime_Board", 700)
  VARNO_INT(Brightness, "Vistas", "Brightness", 100)
  VARNO_BOOL(BluetoothEnabled, "Vistas", "BluetoothEnabled", false)
};
