/*
 * Holds the settings of the 3D view, from terrain and buildings to fog, colours, camera movement
 * and wind. Some rows carry one value for the whole program and others a list of eight, from which
 * the current vehicle and road mode select. For that reason the constructor takes two settings of
 * another section besides the store, and keeps references to them rather than copies. Those three
 * members come first, so they are bound before the rows are set up.
 */
#pragma once
// The settings of section [3D] of "gps.ini", reached as Config.vista3d. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// Whoever builds this object must already have the two [TiempoReal] settings at hand and keep them
// alive as long as this section is used, because only references to them are stored.
struct TAjustes_Vista3D {
  // The profile settings answer for the vehicle and road mode of [TiempoReal].
  TAjustes_Vista3D(TConfiguracion* a, TintConfigRtngMode& vehiculo, TintConfig& modo)
      : almacen(a), vehiculo_(vehiculo), modo_carretera_(modo) {}
  // A copy would refer to the same store and the same two mode settings while holding its own
  // rows, so copying is ruled out.
  TAjustes_Vista3D(const TAjustes_Vista3D&) = delete;
  // Assignment could not work in any case: the const pointer and the two references cannot be
  // rebound once constructed.
  TAjustes_Vista3D& operator=(const TAjustes_Vista3D&) = delete;

  // Declared before the rows so that it is initialised before them. It is not owned, and it cannot
  // be pointed at another store later.
  TConfiguracion* const almacen;
  // A reference, not a value: a later change of vehicle is seen here without this section being
  // told.
  TintConfigRtngMode& vehiculo_;
  // Bound in the same way as the vehicle. The initialiser list follows the declaration order of
  // these three members, so keep both in step when adding one.
  TintConfig& modo_carretera_;

  // Member and key usually share a name, but the next row cannot: a C++ name may not begin with a
  // digit, so the key "3DRenderMode" belongs to the member _3DRenderMode.
  VARNO_FLOAT(Z_Proportion, "3D", "Z_Proportion", 1.0f)
  VARNO_INT(_3DRenderMode, "3D", "3DRenderMode", 0)
  VARNO_PINT(Shading, "3D", "Shading", "1,1,1,1,1,1,1,1", true)
  VARNO_PFLOAT(Fov_Perspective_Angle, "3D", "Fov_Perspective_Angle", "60,60,60,60,60,60,60,60", true)
  VARNO_FLOAT(Default_3D_Angle, "3D", "Default_3D_Angle", 40.0f)
  VARNO_PINT(Use_3D_Fog, "3D", "Use_3D_Fog", "1,1,1,1,1,1,1,1", true)
  VARNO_BOOL(Usar_Texturas_24, "3D", "Usar_Texturas_24", true)
  VARNO_INT(RasterizationMode, "3D", "RasterizationMode", 0)
  VARNO_BOOL(DrawBuildingTexture, "3D", "DrawBuildingTexture", true)
  VARNO_INT(MaxBuildingsToDraw, "3D", "MaxBuildingsToDraw", 200)
  VARNO_INT(MaxBuildingFacesToDraw, "3D", "MaxBuildingFacesToDraw", 20000)
  VARNO_INT(MaxTilesDrawing3D, "3D", "MaxTilesDrawing3D", 0)
  VARNO_FLOAT(RasterQuality3D, "3D", "RasterQuality3D", -1.0f)
  VARNO_INT(ForceDrawDEM_3D, "3D", "ForceDrawDEM_3D", 0)
  VARNO_BOOL(MultithreadTextureLoads, "3D", "MultithreadTextureLoads", false)
  VARNO_INT(MultiResolution3DLevels, "3D", "MultiResolution3DLevels", 2)
  VARNO_INT(MultiResolution3DProp, "3D", "MultiResolution3DProp", 2)
  VARNO_INT(Mode3Dbutton, "3D", "Mode3Dbutton", 2)
  VARNO_STR(Dibujo_Fondo_3D, "3D", "Dibujo_Fondo_3D", "")
  VARNO_INT(Tipo_Fondo_3D, "3D", "Tipo_Fondo_3D", 0)
  VARNO_COLOR(Color_Degradado_Arriba4, "3D", "Color_Degradado_Arriba4", TColorIG(0x00963232u))
  VARNO_COLOR(Color_Degradado_Abajo4, "3D", "Color_Degradado_Abajo4", TColorIG(0x00FFCC99u))
  VARNO_COLOR(Surface_3D_Color, "3D", "Surface_3D_Color", TColorIG(0x0000B4B4u))
  VARNO_BOOL(Buildings_Usar_Suelo_para_Techo, "3D", "Buildings_Usar_Suelo_para_Techo", true)
  VARNO_FLOAT(Altura_Placa_Base_3D, "3D", "Altura_Placa_Base_3D", -20.0f)
  VARNO_BOOL(Space_3D_Enabled, "3D", "Space_3D_Enabled", false)
  VARNO_BOOL(Usar_Texturas_Mipmap, "3D", "Usar_Texturas_Mipmap", true)
  VARNO_INT(Modo_Pintar_Track_Suelo_3D, "3D", "Modo_Pintar_Track_Suelo_3D", 0)
  VARNO_FLOAT(Minimum_Altitide_MovingMap, "3D", "Minimum_Altitide_MovingMap", 5.0f)
  VARNO_FLOAT(Escala_Objetos3D, "3D", "Escala_Objetos3D", 2.0f)
  VARNO_COLOR(Ocean_Color, "3D", "Ocean_Color", TColorIG(0x0000B4B4u))
  VARNO_BOOL(See_3d_Thermals, "3D", "See_3d_Thermals", false)
  VARNO_BOOL(See_3d_Distances, "3D", "See_3d_Distances", false)
  VARNO_BOOL(Autoload_3D_Map, "3D", "Autoload_3D_Map", true)
  VARNO_FLOAT(Density_3D_Fog, "3D", "Density_3D_Fog", 0.5f)
  VARNO_INT(Resolution_Full_Screen2, "3D", "Resolution_Full_Screen2", 0)
  VARNO_INT(Bits_Full_Screen2, "3D", "Bits_Full_Screen2", 1)
  VARNO_BOOL(Vario_Beep_in_3D, "3D", "Vario_Beep_in_3D", false)
  VARNO_FLOAT(Continuous_Vert_Turn_Incr, "3D", "Continuous_Vert_Turn_Incr", 0.002f)
  VARNO_FLOAT(Continuous_Horiz_Turn_Incr, "3D", "Continuous_Horiz_Turn_Incr", 0.004f)
  VARNO_FLOAT(Incre_Desplazar_Continuo, "3D", "Incre_Desplazar_Continuo", 1.0f)
  VARNO_FLOAT(Muelle_Distancia_Max, "3D", "Muelle_Distancia_Max", 5000.0f)
  VARNO_FLOAT(Muelle_Distancia_Min, "3D", "Muelle_Distancia_Min", 50.0f)
  VARNO_INT(ModoSimulador3D, "3D", "ModoSimulador3D", 1)
  VARNO_BOOL(TransparentThermals, "3D", "TransparentThermals", false)
  VARNO_BOOL(Draw_Compass_3D, "3D", "Draw_Compass_3D", true)
  VARNO_BOOL(Draw_Graphs_3D, "3D", "Draw_Graphs_3D", false)
  VARNO_STR(Logo_3D_Name, "3D", "Logo_3D_Name", "")
  VARNO_STR(Globe_3D_Map, "3D", "Globe_3D_Map", "")
  VARNO_FLOAT(VelocidadViento, "3D", "VelocidadViento", 0.0f)
  VARNO_FLOAT(RumboViento, "3D", "RumboViento", 0.0f)
};
