/*
 * Gives waypoints their stored preferences: label font and colours, symbol, circle, default name
 * and icon scale, each row tying a typed member to a section, a key and a default.
 */
#pragma once
// The settings of section [Balizas] of "gps.ini", reached as Config.balizas. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// No constructor is declared besides the inherited ones, so the object is built with whatever
// arguments the base section takes.
struct TAjustes_Balizas : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // The key may differ from the member: this font is stored as "Fuente". Respelling a key,
  // "Circle_Thinkness" included, leaves values already saved under it unread.
  VARNO_FONT(Balizas_Fuente, "Balizas", "Fuente", "@")
  VARNO_COLOR(Balizas_Color, "Balizas", "Color", TColorIG(0x000000FFu))
  VARNO_COLOR(Color_Fondo, "Balizas", "Color_Fondo", TColorIG(0x00FFFFFFu))
  VARNO_BOOL(Texto_Transp, "Balizas", "Texto_Transp", true)
  VARNO_STR(Simbolo, "Balizas", "Simbolo", "Waypoint")
  VARNO_INT(TextPos, "Balizas", "TextPos", 0)
  VARNO_INT(PresentationMode, "Balizas", "PresentationMode", -1)
  VARNO_BOOL(Use_Active_WPT_File, "Balizas", "Use_Active_WPT_File", true)
  VARNO_INT(Mode_Sending_Names, "Balizas", "Mode_Sending_Names", 0)
  VARNO_COLOR(Circle_Color, "Balizas", "Circle_Color", TColorIG(0x00FF0000u))
  VARNO_INT(Circle_Thinkness, "Balizas", "Circle_Thinkness", 1)
  VARNO_BOOL(Draw_Circle, "Balizas", "Draw_Circle", true)
  VARNO_STR(Default_Wpt_Name, "Balizas", "Default_Wpt_Name", "wpt")
  VARNO_FLOAT(Wpt_Icon_Scale, "Balizas", "Wpt_Icon_Scale", 1.0f)
  VARNO_BOOL(Hide_Found_Geocaches, "Balizas", "Hide_Found_Geocaches", false)
  VARNO_BOOL(Attach_Screenshot_WPT, "Balizas", "Attach_Screenshot_WPT", false)
};
