/*
 * Gathers the settings for map drawing, grids, map memory and the scan for maps into one object
 * tied to a configuration store. The constructor keeps the store pointer, and the rows declared
 * after it are then set up in the order they stand. Unlike the sections that inherit
 * TAjustesSeccion, this one declares the pointer itself and rules out copying on its own.
 */
#pragma once
// The settings of section [Mapa] of "gps.ini", reached as Config.mapa. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// With no base class to inherit from, this struct has to supply the member almacen under exactly
// that name, as the 3D section does too.
struct TAjustes_Mapa {
  // The rows get nothing from this constructor, so the pointer is the one thing a caller supplies.
  // Being explicit, it keeps a bare TConfiguracion pointer from silently turning into a settings
  // object.
  explicit TAjustes_Mapa(TConfiguracion* a) : almacen(a) {}
  // A copy would be a second set of rows tied to the same store, so pass this section by
  // reference.
  TAjustes_Mapa(const TAjustes_Mapa&) = delete;
  TAjustes_Mapa& operator=(const TAjustes_Mapa&) = delete;

  // Keep this above the rows: C++ initialises members in declaration order, so a row placed
  // earlier would be set up before the pointer. The store is not owned or freed here.
  TConfiguracion* const almacen;

  // The arguments are member, section, key and default. The key names the value in the file, so
  // changing it leaves a saved value behind under the old key.
  VARNO_BOOL(Draw_Map_File_Tiles, "Mapa", "Draw_Map_File_Tiles", false)
  VARNO_BOOL(Pintar_RecuadrosMapas, "Mapa", "Pintar_RecuadrosMapas", true)
  VARNO_INT(MapsMaxNumber, "Mapa", "MapsMaxNumber", 0)
  VARNO_BOOL(LoadAllMaps, "Mapa", "LoadAllMaps", false)
  VARNO_FLOAT(Escala_Rejilla_UTM, "Mapa", "Escala_Rejilla_UTM", 0.0f)
  VARNO_FLOAT(Escala_Rejilla_Grados, "Mapa", "Escala_Rejilla_Grados", 0.0f)
  VARNO_BOOL(Pinta_Labels_Rejilla_Grad, "Mapa", "Pinta_Labels_Rejilla_Grad", false)
  VARNO_BOOL(Pinta_Labels_Rejilla_Proy, "Mapa", "Pinta_Labels_Rejilla_Proy", false)
  VARNO_BOOL(Pinta_Rejilla_UTM, "Mapa", "Pinta_Rejilla_UTM", false)
  VARNO_BOOL(Pinta_Rejilla_Grados, "Mapa", "Pinta_Rejilla_Grados", false)
  VARNO_BOOL(Grid_with_Primary_Map_Datum, "Mapa", "Grid_with_Primary_Map_Datum", false)
  VARNO_FLOAT(Intersection_Tolerance_Dist, "Mapa", "Intersection_Tolerance_Dist", 0.5f)
  VARNO_BOOL(Pintar_mapas_halftone, "Mapa", "Pintar_mapas_halftone", true)
  VARNO_BOOL(DrawMapsShadingRelief, "Mapa", "DrawMapsShadingRelief", false)
  VARNO_BOOL(Pintar_Calibracion, "Mapa", "Pintar_Calibracion", false)
  VARNO_INT(PintarBrujula, "Mapa", "PintarBrujula", 1)
  VARNO_INT(Paint_with_Bands_9x, "Mapa", "Paint_with_Bands_9x", 2)
  VARNO_BOOL(Draw_Net_Info, "Mapa", "Draw_Net_Info", false)
  VARNO_FLOAT(ECW_Compresion, "Mapa", "ECW_Compresion", 30.0f)
  VARNO_STR(DGN_Seed_File, "Mapa", "DGN_Seed_File", "seed2d.dgn")
  VARNO_BOOL(Paint_Info_Debug, "Mapa", "Paint_Info_Debug", false)
  VARNO_FLOAT(Brightness_Night_Map, "Mapa", "Brightness_Night_Map", -50.0f)
  VARNO_BOOL(ShowPOIs_on_Map, "Mapa", "ShowPOIs_on_Map", true)
  VARNO_BOOL(AntiAliasing, "Mapa", "AntiAliasing", true)
  VARNO_STR(DefaultCountry, "Mapa", "DefaultCountry", "")
  VARNO_INT(PrimaryMapMode, "Mapa", "PrimaryMapMode", 1)
  VARNO_STR(PrimaryProjection, "Mapa", "PrimaryProjection", "")
  VARNO_BOOL(DrawStreetArrows, "Mapa", "DrawStreetArrows", true)
  VARNO_BOOL(DrawStreetNames, "Mapa", "DrawStreetNames", true)
  VARNO_BOOL(AutoLoad_RemoteMaps, "Mapa", "AutoLoad_RemoteMaps", false)
  VARNO_BOOL(Show_Maps_As_Tree, "Mapa", "Show_Maps_As_Tree", false)
  VARNO_BOOL(Pintar_en_BitmapBase, "Mapa", "Pintar_en_BitmapBase", true)
  VARNO_STR(Index_Map, "Mapa", "Index_Map", "")
  VARNO_INT(Maximum_MegaRAM_for_Maps, "Mapa", "Maximum_MegaRAM_for_Maps", 0)
  VARNO_BOOL(Show_All_Maps, "Mapa", "Show_All_Maps", true)
  VARNO_INT(Maximum_MegaRAM_Cache_Maps_v25, "Mapa", "Maximum_MegaRAM_Cache_Maps_v25", 80)
  VARNO_INT(Num_Map_Download, "Mapa", "Num_Map_Download", 1)
  VARNO_FLOAT(Resolucion_Pant_mmPIX, "Mapa", "Resolucion_Pant_mmPIX", 0.48f)
  VARNO_DIFTEMPS(Scan_forMaps_Interval, "Mapa", "Scan_forMaps_Interval", TDifTemps(86400))
  VARNO_TEMPS(LastTime_Scan_forMaps, "Mapa", "LastTime_Scan_forMaps", TTemps(2000, 1, 1, 0, 0, 0))
  VARNO_BOOL(Scan_forMaps_NextTime, "Mapa", "Scan_forMaps_NextTime", false)
  VARNO_BOOL(Scan_forMaps_At_Start, "Mapa", "Scan_forMaps_At_Start", true)
};
