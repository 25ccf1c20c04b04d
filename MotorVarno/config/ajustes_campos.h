/*
 * Holds the user's choices of data fields for lists, hints, graphs and the status bar, kept mostly
 * as text lists of numbers beside a few single integers.
 */
#pragma once
// The settings of section [Campos] of "gps.ini", reached as Config.campos. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// The lists are plain strings here, so nothing in this struct checks their numbers; splitting and
// validating them falls to the code that reads the members.
struct TAjustes_Campos : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // Some list defaults end in a comma and others don't: "6," holds one number and
  // "112,124,119,121" four, so a reader must accept both forms. The numbers needn't ascend, as in
  // "15,14,1,2,24,6,3,". The defaults of Fields_List_Basic2 and Fields_List_Adv2 have no number in
  // common.
  VARNO_INT(Campos_Colorear, "Campos", "Colorear", -1)
  VARNO_STR(BarraStatus, "Campos", "BarraStatus", "0,1,2,6,23,3,")
  VARNO_STR(Lista_Puntos, "Campos", "Lista_Puntos", "15,14,1,2,24,6,3,")
  VARNO_STR(Roadbook, "Campos", "Roadbook", "343,14,1301,6,331,332,97")
  VARNO_STR(GraficaLeyenda, "Campos", "GraficaLeyenda", "112,124,119,121")
  VARNO_STR(LibroVuelo, "Campos", "LibroVuelo", "")
  VARNO_INT(ColorearOld, "Campos", "ColorearOld", 6)
  VARNO_INT(Campo_Calendar_Libro, "Campos", "Campo_Calendar_Libro", 112)
  VARNO_STR(Fields_List_Basic2, "Campos", "Fields_List_Basic2", "19,21,22,41,47,46,59,64,65,72,83,85,86,124,300,301,302,303,304,305,306,307,311,313,317,337,338,344,346,373")
  VARNO_STR(Fields_List_Adv2, "Campos", "Fields_List_Adv2", "17,25,39,57,62,66,71,74,79,80,89,90,91,92,99,133,152,186,308,314,318,319,334,335,339,340,341,342,350,351,352,366,372")
  VARNO_STR(Campos_Graficas, "Campos", "Graficas", "6,")
  VARNO_STR(Campos_Hint_Track, "Campos", "Campos_Hint_Track", "34,35,6,15,78")
  VARNO_STR(Campos_Hint_Mapa_p, "Campos", "Campos_Hint_Mapa_p", "")
  VARNO_STR(TrackList_Land, "Campos", "TrackList_Land", "149,133,108,109,110,116,126,153")
  VARNO_STR(TrackList_Land_Aire, "Campos", "TrackList_Land", "149,133,101,102,108,109,110,")
  VARNO_STR(Campos_Lista_Tramos, "Campos", "Campos_Lista_Tramos", "")
  VARNO_STR(Campos_Lista_Waypoints, "Campos", "Campos_Lista_Waypoints", "")
  VARNO_STR(Fields_Wpts_Rute, "Campos", "Fields_Wpts_Rute", "")
};
