/*
 * Declares the settings for how tracks are drawn, named, filtered and analysed, each as a row with
 * its section, key and default. The struct adds no state or logic beyond its rows: the inherited
 * constructors do the binding, and the rows are then set up from top to bottom. Code that needs a
 * track setting goes through this one object.
 */
#pragma once
// The settings of section [Tracks] of "gps.ini", reached as Config.tracks. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// The base is the plain TAjustesSeccion, since every row here holds a single value. Sections with
// VARNO_PINT or VARNO_PFLOAT rows use TAjustesSeccionPerfil or, like the 3D section, hold the
// vehicle and road mode themselves, so adding such a row here means changing the base as well.
struct TAjustes_Tracks : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // Defaults differ even between neighbours: Filtro_Categoria_Idioma starts at -2, while
  // Filtro_Categoria_Actividad and Filtro_Categoria_Dificultad start at -1, so the three cannot be
  // reset with one shared number.
  VARNO_BOOL(DrawTrackArrows, "Tracks", "DrawTrackArrows", false)
  VARNO_INT(TrackTransparency2, "Tracks", "TrackTransparency2", 0)
  VARNO_INT(TrackLegMode, "Tracks", "TrackLegMode", 0)
  VARNO_INT(Altitude_Mode_Baro_GPS_2, "Tracks", "Altitude_Mode_Baro_GPS_2", 2)
  VARNO_INT(DefaultTrackFormat, "Tracks", "DefaultTrackFormat", 1)
  VARNO_INT(Default_Naming_Track, "Tracks", "Default_Naming_Track", 5)
  VARNO_STR(Default_IGC_Name, "Tracks", "Default_IGC_Name", "xYYY")
  VARNO_FLOAT(AppendPreviousTrackTime, "Tracks", "AppendPreviousTrackTime", 0.0f)
  VARNO_FLOAT(Guilty_Triangle_Percent, "Tracks", "Guilty_Triangle_Percent", 20.0f)
  VARNO_BOOL(Use_Flight_for_Track, "Tracks", "Use_Flight_for_Track", true)
  VARNO_STR(HTML_Print_Template, "Tracks", "HTML_Print_Template", "track template 1")
  VARNO_BOOL(ShowWindArrows, "Tracks", "ShowWindArrows", false)
  VARNO_BOOL(Ignore_Error_Points2, "Tracks", "Ignore_Error_Points2", true)
  VARNO_BOOL(Draw_LandAltitude_Graph, "Tracks", "Draw_LandAltitude_Graph", false)
  VARNO_FLOAT(Minimum_Altitude_Thermal, "Tracks", "Minimum_Altitude_Thermal", 100.0f)
  VARNO_FLOAT(Minumum_Altitude_Acumulation, "Tracks", "Minumum_Altitude_Acumulation", 5.0f)
  VARNO_INT(Modo_Pintar_Puntos_Track, "Tracks", "Modo_Pintar_Puntos_Track", 0)
  VARNO_INT(MaximumAdvanceDistanceToChangeWPT2, "Tracks", "MaximumAdvanceDistanceToChangeWPT2", 50)
  VARNO_FLOAT(Slope_Distance_To_Use, "Tracks", "Slope_Distance_To_Use", 100.0f)
  VARNO_FLOAT(DistanceForSlopeNextDist, "Tracks", "DistanceForSlopeNextDist", 1000.0f)
  VARNO_INT(Filtro_Categoria_Idioma, "Tracks", "Filtro_Categoria_Idioma", -2)
  VARNO_INT(Filtro_Categoria_Actividad, "Tracks", "Filtro_Categoria_Actividad", -1)
  VARNO_INT(Filtro_Categoria_Dificultad, "Tracks", "Filtro_Categoria_Dificultad", -1)
  VARNO_BOOL(Navigated_Track_Highlight, "Tracks", "Navigated_Track_Highlight", true)
  VARNO_BOOL(Navigated_Track_2Colors, "Tracks", "Navigated_Track_2Colors", true)
  VARNO_BOOL(Navigated_Track_Dashed, "Tracks", "Navigated_Track_Dashed", false)
  VARNO_INT(Navigated_Track_Thickness, "Tracks", "Navigated_Track_Thickness", 6)
  VARNO_COLOR(Navigated_Track_Int_Color, "Tracks", "Navigated_Track_Int_Color", TColoresIG::White)
  VARNO_INT(Navigated_Track_Ext_Alpha, "Tracks", "Navigated_Track_Ext_Alpha", 255)
  VARNO_COLOR(Navigated_Track_Ext_Color, "Tracks", "Navigated_Track_Ext_Color", TColoresIG::LtGreen)
  VARNO_BOOL(Recenter_Screen_Adding_WPT, "Tracks", "Recenter_Screen_Adding_WPT", true)
  VARNO_STR(Default_Polar, "Tracks", "Default_Polar", "sport2_paraglider.POL")
};
