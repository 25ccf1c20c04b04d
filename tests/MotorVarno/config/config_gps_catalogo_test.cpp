// The catalogue of "gps.ini": every declared setting with its section, key, kind and built-in
// default, the order in which they register, and how each kind goes to the file and back.
#include <dirent.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

// Kinds: i integer, b boolean, s text, c password, f real, C colour, T date-time (year of
// 1 January 00:00:00), D duration (seconds), F font, L list, d folder list, r recent list,
// p/q/t profile integer/real/text (the eight-value text; P/Q by road mode only), v vehicle
// selector; I and B are
// integer and boolean settings that live in memory only.
struct Fila {
  // Ini section as it appears between brackets in the file. A section may come back further down
  // the table: "Registro" has one row near the top and three more after the "GPRS" rows, because
  // the table follows registration order and not grouping by section.
  const char* seccion;
  // Key within the section. The pair of section and key is not unique: "Campos/TrackList_Land"
  // stands twice with different defaults, since two settings share that key. Code that looks a row
  // up by name would therefore find just one of them, so the tests pair rows and settings by
  // position.
  const char* clave;
  // Letter that selects the branch in Difiere, which checks type and default, and in CambioDe,
  // which picks the value for the round trip. A new letter needs a branch in both: Difiere reports
  // an unknown one as a mismatch, and CambioDe answers it with empty texts.
  char tipo;
  // Default as text, in a notation that depends on the kind: decimal for integers and reals,
  // hexadecimal with 0x for colours, a bare year for date-times, seconds for durations. A recent
  // list gives just its first entry, and a profile setting gives its stored text exactly as
  // declared, so "2000" and eight repeated values are different defaults.
  const char* defecto;
};

// The row order is part of what is tested: after the memory-only rows are dropped, row i must
// describe the i-th registered setting. A setting declared in the middle of the configuration
// needs its row at the same place here, and its section total in the index of
// SectionSizesAndSettingsKeptInMemoryOnly has to be raised too.
const Fila Catalogo[] = {
    {"General", "num_idioma", 'i', "0"},
    {"General", "ActivatedLanguages", 's', "111111111111111111111"},
    {"General", "voice", 'i', "1"},
    {"General", "idc_driver", 'i', "-1"},
    {"General", "opengl_dll", 's', ""},
    {"General", "ExecCommand_at_Start", 'i', "-1"},
    {"General", "Advanced_Level", 'i', "0"},
    {"General", "UseProfiles", 'i', "1"},
    {"General", "IsANTPlus", 'b', "0"},
    {"General", "DropBoxUser", 's', ""},
    {"General", "DropBoxPass", 'c', ""},
    {"General", "DropBoxRemember", 'b', "0"},
    {"General", "Search_New_Version_", 'b', "1"},
    {"General", "Level_New_Version", 'i', "2"},
    {"General", "Last_Search_New_Version", 'T', "2000"},
    {"General", "Preview_in_FileOpen", 'b', "1"},
    {"General", "Use_Context_Menus", 'b', "1"},
    {"General", "LastVarnoScript_Debug", 's', ""},
    {"General", "Scan_Trks_Wpts_Rtes", 'b', "1"},
    {"General", "Modo_Proto", 'i', "0"},
    {"General", "BatteryType", 'i', "0"},
    {"General", "HardwareOSupdate", 'b', "0"},
    {"Registro", "Show_Disclaimer", 'b', "1"},
    {"Files", "Recent_Cities", 'r', ""},
    {"Files", "Recent", 'r', ""},
    {"Files", "Last_Track", 's', ""},
    {"Files", "Last_Maps", 's', ""},
    {"Files", "Recent_Datums", 'r', "WGS 84"},
    {"Files", "Recent_Symbols", 'r', ""},
    {"Files", "Recent_Url_Maps", 'r', ""},
    {"Files", "Recent_Maps", 'r', ""},
    {"Files", "Recent_Tracks", 'r', ""},
    {"Files", "Recent_Wpts", 'r', ""},
    {"Files", "Recent_Rtes", 'r', ""},
    {"Files", "Recent_Dems", 'r', ""},
    {"Files", "Favorites_Files", 'r', ""},
    {"Files", "Guardar_Bloqueando_Usuario", 'b', "0"},
    {"Files", "Importing_Default_Type", 'i', "-1"},
    {"Files", "Unifying_Default_Raster_Type", 'i', "-1"},
    {"Directorios", "Recorded_Tracks3", 's', "."},
    {"Directorios", "Hide_Recorded_Tracks", 'b', "0"},
    {"Directorios", "Maps2", 'd', ""},
    {"Directorios", "Vuelos", 'd', "."},
    {"Directorios", "Balizas", 'd', "."},
    {"Directorios", "Rutas", 'd', "."},
    {"Directorios", "Perfiles", 'd', "."},
    {"Directorios", "Quelby", 's', ""},
    {"Directorios", "Fotos", 'd', "."},
    {"Directorios", "Temporal", 's', "."},
    {"Directorios", "Backup_Tracks", 's', "."},
    {"Directorios", "Sky3D", 's', "."},
    {"Directorios", "Mapas_Import", 's', "."},
    {"Directorios", "Mapas", 's', "."},
    {"Directorios", "dir_maps_inst1", 's', ""},
    {"Directorios", "dir_maps_inst2", 's', ""},
    {"Directorios", "Path_TOP50_maps", 's', ""},
    {"Directorios", "dir_icons_movingmap_3", 's', "movingmap.zip"},
    {"Directorios", "IconosBalizas_Tot_2", 's', "."},
    {"Directorios", "IconosBalizas_Combo_2", 's', "varnoxis.zip"},
    {"Directorios", "CouseTrackIcons_3", 's', "garmin_edge.zip"},
    {"Directorios", "dir_downloads", 's', "."},
    {"Directorios", "num_temp", 'i', "1"},
    {"Directorios", "selec_dir_multifolder", 'i', "0"},
    {"Directorios", "HasToDownloadDemoData", 'b', "0"},
    {"Directorios", "never_show_other_folders", 'b', "0"},
    {"Directorios", "POIs", 's', ""},
    {"Directorios", "SpeedCams", 's', ""},
    {"Directorios", "Dir_Mapas_Marcos", 's', ""},
    {"Directorios", "VersionUpdate", 's', ""},
    {"Directorios", "CacheWebMaps", 's', "."},
    {"Directorios", "MaxCacheWebMaps", 'i', "100"},
    {"Directorios", "use_cache_webmaps", 'b', "0"},
    {"AutoOpen", "Tracks", 's', ""},
    {"AutoOpen", "Marcas", 's', ""},
    {"AutoOpen", "Mapas", 's', ""},
    {"AutoOpen", "AutoOpen_Web", 's', ""},
    {"Mapa", "Draw_Map_File_Tiles", 'b', "0"},
    {"Mapa", "Pintar_RecuadrosMapas", 'b', "1"},
    {"Mapa", "MapsMaxNumber", 'i', "0"},
    {"Mapa", "LoadAllMaps", 'b', "0"},
    {"Mapa", "Escala_Rejilla_UTM", 'f', "0"},
    {"Mapa", "Escala_Rejilla_Grados", 'f', "0"},
    {"Mapa", "Pinta_Labels_Rejilla_Grad", 'b', "0"},
    {"Mapa", "Pinta_Labels_Rejilla_Proy", 'b', "0"},
    {"Mapa", "Pinta_Rejilla_UTM", 'b', "0"},
    {"Mapa", "Pinta_Rejilla_Grados", 'b', "0"},
    {"Mapa", "Grid_with_Primary_Map_Datum", 'b', "0"},
    {"Mapa", "Intersection_Tolerance_Dist", 'f', "0.5"},
    {"Mapa", "Pintar_mapas_halftone", 'b', "1"},
    {"Mapa", "DrawMapsShadingRelief", 'b', "0"},
    {"Mapa", "Pintar_Calibracion", 'b', "0"},
    {"Mapa", "PintarBrujula", 'i', "1"},
    {"Mapa", "Paint_with_Bands_9x", 'i', "2"},
    {"Mapa", "Draw_Net_Info", 'b', "0"},
    {"Mapa", "ECW_Compresion", 'f', "30"},
    {"Mapa", "DGN_Seed_File", 's', "seed2d.dgn"},
    {"Mapa", "Paint_Info_Debug", 'b', "0"},
    {"Mapa", "Brightness_Night_Map", 'f', "-50"},
    {"Mapa", "ShowPOIs_on_Map", 'b', "1"},
    {"Mapa", "AntiAliasing", 'b', "1"},
    {"Mapa", "DefaultCountry", 's', ""},
    {"Mapa", "PrimaryMapMode", 'i', "1"},
    {"Mapa", "PrimaryProjection", 's', ""},
    {"Mapa", "DrawStreetArrows", 'b', "1"},
    {"Mapa", "DrawStreetNames", 'b', "1"},
    {"Mapa", "AutoLoad_RemoteMaps", 'b', "0"},
    {"Mapa", "Show_Maps_As_Tree", 'b', "0"},
    {"Mapa", "Pintar_en_BitmapBase", 'b', "1"},
    {"Mapa", "Index_Map", 's', ""},
    {"Mapa", "Maximum_MegaRAM_for_Maps", 'i', "0"},
    {"Mapa", "Show_All_Maps", 'b', "1"},
    {"Mapa", "Maximum_MegaRAM_Cache_Maps_v25", 'i', "80"},
    {"Mapa", "Num_Map_Download", 'i', "1"},
    {"Mapa", "Resolucion_Pant_mmPIX", 'f', "0.48"},
    {"Mapa", "Scan_forMaps_Interval", 'D', "86400"},
    {"Mapa", "LastTime_Scan_forMaps", 'T', "2000"},
    {"Mapa", "Scan_forMaps_NextTime", 'b', "0"},
    {"Mapa", "Scan_forMaps_At_Start", 'b', "1"},
    {"Colores", "Rutas", 'C', "0x00FF0000"},
    {"Colores", "Color_Marco_Mapas", 'C', "0x00505050"},
    {"Colores", "Color_Fondo_Mapa", 'C', "0x00FFFFFF"},
    {"Colores", "Color_Routing", 'C', "0x0000FF00"},
    {"Colores", "Color_Malla_UTM", 'C', "0x00808080"},
    {"Colores", "Color_Malla_Grados", 'C', "0x00969696"},
    {"Colores", "Color_Malla_Minutos", 'C', "0x00467896"},
    {"Colores", "Color_Linea_Nivel", 'C', "0x00004080"},
    {"Colores", "Hypsometric_Colors", 's', "default.hipcolrs"},
    {"Colores", "Color_Track_Suelo", 'C', "0x00777777"},
    {"Colores", "Basic__Colors", 's', "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,FF00FF,00FFFF,770000,007700,000077,777700,770077,007777"},
    {"Coordenadas", "Datum_Import", 'i', "0"},
    {"Coordenadas", "Default_UTM_Zone", 'i', "30"},
    {"Coordenadas", "Datum", 'i', "0"},
    {"Coordenadas", "DatumDisplay", 'i', "0"},
    {"Coordenadas", "Sistema", 'i', "1"},
    {"Coordenadas", "Sistema_Guardar", 'i', "1"},
    {"Coordenadas", "Modo_Grados_Min_Seg", 'i', "1"},
    {"Coordenadas", "Precision_Display", 'i', "0"},
    {"Coordenadas", "Proyection_Blue_Nums", 'i', "3"},
    {"Coordenadas", "Default_Projection", 's', "19,Automatic,0"},
    {"Units", "Unidad_Distancia", 'i', "-1"},
    {"Units", "Unidad_Anillo", 'i', "-1"},
    {"Units", "Unidad_Velocidad", 'i', "-1"},
    {"Units", "Unidad_Alturas", 'i', "-1"},
    {"Units", "Unidad_Profundidad", 'i', "-1"},
    {"Units", "Unidad_Vario", 'i', "-1"},
    {"Units", "Unidad_Temperatura", 'i', "-1"},
    {"Units", "Unidad_Aceleracion", 'i', "-1"},
    {"Units", "Unidad_Escala_Mapa", 'i', "-1"},
    {"Units", "Unidad_Area", 'i', "-1"},
    {"Units", "Unidad_Energia", 'i', "-1"},
    {"Units", "Usar_Unidades_Marinas", 'b', "1"},
    {"DEM", "Pinter_Recuadros_DEM", 'b', "1"},
    {"DEM", "Pintar_Grid_Todo__DEM", 'b', "1"},
    {"DEM", "Salto_Color_Todo_DEM", 'f', "0"},
    {"DEM", "Sombreado_Todo_DEM", 'i', "1"},
    {"DEM", "Pintar_Curvas_Nivel_DEM", 'b', "0"},
    {"Bitmaps", "Max_ECW_Cache", 'i', "0"},
    {"Marcas", "Proporcion_Nivel_Zoom", 'f', "1"},
    {"Polilines", "Magnet_EditPoliline", 'b', "1"},
    {"3D", "Z_Proportion", 'f', "1"},
    {"3D", "3DRenderMode", 'i', "0"},
    {"3D", "Shading", 'P', "1,1,1,1,1,1,1,1"},
    {"3D", "Fov_Perspective_Angle", 'Q', "60,60,60,60,60,60,60,60"},
    {"3D", "Default_3D_Angle", 'f', "40"},
    {"3D", "Use_3D_Fog", 'P', "1,1,1,1,1,1,1,1"},
    {"3D", "Usar_Texturas_24", 'b', "1"},
    {"3D", "RasterizationMode", 'i', "0"},
    {"3D", "DrawBuildingTexture", 'b', "1"},
    {"3D", "MaxBuildingsToDraw", 'i', "200"},
    {"3D", "MaxBuildingFacesToDraw", 'i', "20000"},
    {"3D", "MaxTilesDrawing3D", 'i', "0"},
    {"3D", "RasterQuality3D", 'f', "-1"},
    {"3D", "ForceDrawDEM_3D", 'i', "0"},
    {"3D", "MultithreadTextureLoads", 'b', "0"},
    {"3D", "MultiResolution3DLevels", 'i', "2"},
    {"3D", "MultiResolution3DProp", 'i', "2"},
    {"3D", "Mode3Dbutton", 'i', "2"},
    {"3D", "Dibujo_Fondo_3D", 's', ""},
    {"3D", "Tipo_Fondo_3D", 'i', "0"},
    {"3D", "Color_Degradado_Arriba4", 'C', "0x00963232"},
    {"3D", "Color_Degradado_Abajo4", 'C', "0x00FFCC99"},
    {"3D", "Surface_3D_Color", 'C', "0x0000B4B4"},
    {"3D", "Buildings_Usar_Suelo_para_Techo", 'b', "1"},
    {"3D", "Altura_Placa_Base_3D", 'f', "-20"},
    {"3D", "Space_3D_Enabled", 'b', "0"},
    {"3D", "Usar_Texturas_Mipmap", 'b', "1"},
    {"3D", "Modo_Pintar_Track_Suelo_3D", 'i', "0"},
    {"3D", "Minimum_Altitide_MovingMap", 'f', "5"},
    {"3D", "Escala_Objetos3D", 'f', "2"},
    {"3D", "Ocean_Color", 'C', "0x0000B4B4"},
    {"3D", "See_3d_Thermals", 'b', "0"},
    {"3D", "See_3d_Distances", 'b', "0"},
    {"3D", "Autoload_3D_Map", 'b', "1"},
    {"3D", "Density_3D_Fog", 'f', "0.5"},
    {"3D", "Resolution_Full_Screen2", 'i', "0"},
    {"3D", "Bits_Full_Screen2", 'i', "1"},
    {"3D", "Vario_Beep_in_3D", 'b', "0"},
    {"3D", "Continuous_Vert_Turn_Incr", 'f', "0.002"},
    {"3D", "Continuous_Horiz_Turn_Incr", 'f', "0.004"},
    {"3D", "Incre_Desplazar_Continuo", 'f', "1"},
    {"3D", "Muelle_Distancia_Max", 'f', "5000"},
    {"3D", "Muelle_Distancia_Min", 'f', "50"},
    {"3D", "ModoSimulador3D", 'i', "1"},
    {"3D", "TransparentThermals", 'b', "0"},
    {"3D", "Draw_Compass_3D", 'b', "1"},
    {"3D", "Draw_Graphs_3D", 'b', "0"},
    {"3D", "Logo_3D_Name", 's', ""},
    {"3D", "Globe_3D_Map", 's', ""},
    {"3D", "VelocidadViento", 'f', "0"},
    {"3D", "RumboViento", 'f', "0"},
    {"3Dlights", "Modo_Shade", 'b', "1"},
    {"3Dlights", "Angulo_Horiz_Solar_3D", 'f', "0"},
    {"3Dlights", "Angulo_Vert_Solar_3D", 'f', "45"},
    {"3Dlights", "Usar_Sol_3D", 'b', "1"},
    {"3Dlights", "Angulo_Horiz_Luz_3D", 'f', "0"},
    {"3Dlights", "Angulo_Vert_Luz_3D", 'f', "0"},
    {"3Dlights", "Proporcion_Ambient_Luz3D", 'f', "0.2"},
    {"3Dlights", "Proporcion_Luz_Maxima3D", 'f', "1.2"},
    {"Iconos", "Nom_Icono_Simulador_3D", 's', "helicoptero.3di"},
    {"Iconos", "Nom_Icono_Waypoint_3D", 's', "waypoint.3di"},
    {"Play", "Velocidad", 'f', "10"},
    {"Play", "Virtual_Partner_Mode", 'i', "0"},
    {"Play", "Animation_Time_Mode", 'i', "0"},
    {"Play", "Modo_Animacion", 'i', "0"},
    {"Play", "Enviar_Pos_Animacion", 'I', "0"},
    {"Play", "Enviar_Pos_AnimacionPDA", 'I', "0"},
    {"Play", "Restart_when_Finish", 'b', "0"},
    {"Play", "Draw_Pilot_Name", 'b', "1"},
    {"Video", "Capturadora_Video", 'i', "0"},
    {"Video", "Capturadora_Audio", 'i', "0"},
    {"Video", "Canal_capturadora_Audio", 'i', "-1"},
    {"Video", "Modo_compresion", 's', "onthefly"},
    {"Video", "Tipo_compresion", 's', "AudioVideo"},
    {"Video", "Calidad_video", 'f', "1"},
    {"Video", "Codec_video", 'i', "0"},
    {"Video", "Codec_audio", 'i', "0"},
    {"Video", "Frame_rate", 'i', "15"},
    {"Video", "reproductor_defecto", 'b', "0"},
    {"Video", "PlayVideosWithSameName", 'b', "1"},
    {"Fotos", "Pinta_thumbnail", 'b', "1"},
    {"Fotos", "Pinta_Nom_Fotos", 'b', "0"},
    {"Fotos", "Abre_Subdirectorios_Fotos", 'b', "0"},
    {"Fotos", "Thumbnail", 'i', "0"},
    {"Fotos", "Visualizar_Fotos_tiempo", 'b', "0"},
    {"Fotos", "Segundos_Visualizar_Foto", 'i', "5"},
    {"Fotos", "Pausar_Animacion_Fotos", 'b', "0"},
    {"Tracks", "DrawTrackArrows", 'b', "0"},
    {"Tracks", "TrackTransparency2", 'i', "0"},
    {"Tracks", "TrackLegMode", 'i', "0"},
    {"Tracks", "Altitude_Mode_Baro_GPS_2", 'i', "2"},
    {"Tracks", "DefaultTrackFormat", 'i', "1"},
    {"Tracks", "Default_Naming_Track", 'i', "5"},
    {"Tracks", "Default_IGC_Name", 's', "xYYY"},
    {"Tracks", "AppendPreviousTrackTime", 'f', "0"},
    {"Tracks", "Guilty_Triangle_Percent", 'f', "20"},
    {"Tracks", "Use_Flight_for_Track", 'b', "1"},
    {"Tracks", "HTML_Print_Template", 's', "track template 1"},
    {"Tracks", "ShowWindArrows", 'b', "0"},
    {"Tracks", "Ignore_Error_Points2", 'b', "1"},
    {"Tracks", "Draw_LandAltitude_Graph", 'b', "0"},
    {"Tracks", "Minimum_Altitude_Thermal", 'f', "100"},
    {"Tracks", "Minumum_Altitude_Acumulation", 'f', "5"},
    {"Tracks", "Modo_Pintar_Puntos_Track", 'i', "0"},
    {"Tracks", "MaximumAdvanceDistanceToChangeWPT2", 'i', "50"},
    {"Tracks", "Slope_Distance_To_Use", 'f', "100"},
    {"Tracks", "DistanceForSlopeNextDist", 'f', "1000"},
    {"Tracks", "Filtro_Categoria_Idioma", 'i', "-2"},
    {"Tracks", "Filtro_Categoria_Actividad", 'i', "-1"},
    {"Tracks", "Filtro_Categoria_Dificultad", 'i', "-1"},
    {"Tracks", "Navigated_Track_Highlight", 'b', "1"},
    {"Tracks", "Navigated_Track_2Colors", 'b', "1"},
    {"Tracks", "Navigated_Track_Dashed", 'b', "0"},
    {"Tracks", "Navigated_Track_Thickness", 'i', "6"},
    {"Tracks", "Navigated_Track_Int_Color", 'C', "0x00FFFFFF"},
    {"Tracks", "Navigated_Track_Ext_Alpha", 'i', "255"},
    {"Tracks", "Navigated_Track_Ext_Color", 'C', "0x0000FF00"},
    {"Tracks", "Recenter_Screen_Adding_WPT", 'b', "1"},
    {"Tracks", "Default_Polar", 's', "sport2_paraglider.POL"},
    {"Rutas", "Algoritmo_Rutas", 'i', "0"},
    {"Rutas", "MaxDistanceTangentArrow", 'q', "50,50,50,50,50,50,50,50"},
    {"Rutas", "Radio_Default_Balizas_Ruta", 'f', "50"},
    {"Rutas", "Simbolo_WP_Ruta", 's', ""},
    {"Rutas", "Algorithm_Shortest_Route", 'p', "01,01,01,01,01,01,01,01"},
    {"Rutas", "Params_Shortest_Route", 'p', "28,20,23,23,28,04,07,23"},
    {"Rutas", "Show_Route_Overview", 'b', "1"},
    {"Rutas", "Simulator_Starts", 's', ""},
    {"Rutas", "Simulator_Ends", 's', ""},
    {"Balizas", "Fuente", 'F', "@"},
    {"Balizas", "Color", 'C', "0x000000FF"},
    {"Balizas", "Color_Fondo", 'C', "0x00FFFFFF"},
    {"Balizas", "Texto_Transp", 'b', "1"},
    {"Balizas", "Simbolo", 's', "Waypoint"},
    {"Balizas", "TextPos", 'i', "0"},
    {"Balizas", "PresentationMode", 'i', "-1"},
    {"Balizas", "Use_Active_WPT_File", 'b', "1"},
    {"Balizas", "Mode_Sending_Names", 'i', "0"},
    {"Balizas", "Circle_Color", 'C', "0x00FF0000"},
    {"Balizas", "Circle_Thinkness", 'i', "1"},
    {"Balizas", "Draw_Circle", 'b', "1"},
    {"Balizas", "Default_Wpt_Name", 's', "wpt"},
    {"Balizas", "Wpt_Icon_Scale", 'f', "1"},
    {"Balizas", "Hide_Found_Geocaches", 'b', "0"},
    {"Balizas", "Attach_Screenshot_WPT", 'b', "0"},
    {"Graficas", "Fuente", 'F', "@"},
    {"Graficas", "Estilo", 'i', "0"},
    {"Graficas", "ParamX_Graficas", 'i', "-1"},
    {"Graficas", "Background", 'i', "16777215"},
    {"Graficas", "Background2", 'i', "12632256"},
    {"Graficas", "IgnorarDia", 'i', "0"},
    {"Graficas", "CamposExtra", 'b', "0"},
    {"Graficas", "Leyenda", 'b', "0"},
    {"Graficas", "Gradient", 'b', "1"},
    {"Graficas", "ActivaBackImage", 'b', "0"},
    {"Graficas", "BackImage", 's', ""},
    {"Campos", "Colorear", 'i', "-1"},
    {"Campos", "BarraStatus", 's', "0,1,2,6,23,3,"},
    {"Campos", "Lista_Puntos", 's', "15,14,1,2,24,6,3,"},
    {"Campos", "Roadbook", 's', "343,14,1301,6,331,332,97"},
    {"Campos", "GraficaLeyenda", 's', "112,124,119,121"},
    {"Campos", "LibroVuelo", 's', ""},
    {"Campos", "ColorearOld", 'i', "6"},
    {"Campos", "Campo_Calendar_Libro", 'i', "112"},
    {"Campos", "Fields_List_Basic2", 's', "19,21,22,41,47,46,59,64,65,72,83,85,86,124,300,301,302,303,304,305,306,307,311,313,317,337,338,344,346,373"},
    {"Campos", "Fields_List_Adv2", 's', "17,25,39,57,62,66,71,74,79,80,89,90,91,92,99,133,152,186,308,314,318,319,334,335,339,340,341,342,350,351,352,366,372"},
    {"Campos", "Graficas", 's', "6,"},
    {"Campos", "Campos_Hint_Track", 's', "34,35,6,15,78"},
    {"Campos", "Campos_Hint_Mapa_p", 's', ""},
    {"Campos", "TrackList_Land", 's', "149,133,108,109,110,116,126,153"},
    {"Campos", "TrackList_Land", 's', "149,133,101,102,108,109,110,"},
    {"Campos", "Campos_Lista_Tramos", 's', ""},
    {"Campos", "Campos_Lista_Waypoints", 's', ""},
    {"Campos", "Fields_Wpts_Rute", 's', ""},
    {"RadiosVarno", "Despegue", 'i', "300"},
    {"RadiosVarno", "BalizaInterior", 'i', "20"},
    {"RadiosVarno", "BalizaCircular", 'i', "200"},
    {"RadiosVarno", "BalizaExterior", 'i', "1000"},
    {"RadiosVarno", "GolInterior", 'i', "0"},
    {"RadiosVarno", "GolExterior", 'i', "300"},
    {"Race", "Race_System_Coords", 's', "UTM"},
    {"Race", "Race_Pais_Waypoints", 'i', "0"},
    {"Race", "Race_Region_Waypoints", 's', "Kandahar"},
    {"Race", "Race_Default_File", 's', ""},
    {"Race", "Path_RACE_program", 's', ""},
    {"Logbook", "Logbook_Movingmap_Name", 's', "LogbookFleet.mdb"},
    {"Logbook", "Logbook_Name", 's', ""},
    {"Logbook", "Logbook_Order_Field", 'i', "110"},
    {"Logbook", "Logbook_Order_Direction", 'i', "1"},
    {"_Default", "Defecto_Nombre_Despegue", 's', ""},
    {"_Default", "Defecto_Nombre_Piloto", 's', ""},
    {"_Default", "Defecto_Glider_Type", 's', ""},
    {"_Default", "Masa_Objeto", 'f', "80"},
    {"_Default", "Default_glider_id", 's', ""},
    {"_Default", "Default_competition_id", 's', ""},
    {"_Default", "Default_competition_class", 's', ""},
    {"_Default", "Default_Birth_Date", 'T', "1971"},
    {"Navigation", "Short_Distance_Algorithm", 'i', "0"},
    {"Database", "DataBase_Mode2", 'i', "-1"},
    {"TiempoReal", "TimeZoneMinutes", 'i', "-1000"},
    {"TiempoReal", "TimeZoneID", 'i', "39"},
    {"TiempoReal", "TimeZoneAutoSummer", 'b', "1"},
    {"TiempoReal", "AdjustClockWithGPS_p", 'b', "1"},
    {"TiempoReal", "OnRoadMagnet", 'i', "3"},
    {"TiempoReal", "OnRoadMagnet_RouteDist", 'i', "20"},
    {"TiempoReal", "OnRoadMagnet_StreetDist", 'i', "200"},
    {"TiempoReal", "OnRoadMagnet_Bearing", 'i', "1"},
    {"TiempoReal", "OnRoadVirtualRouteDist_p", 'i', "0"},
    {"TiempoReal", "Intervalo_Grabacion", 'i', "1"},
    {"TiempoReal", "MapRotatingSpeed", 'f', "0.5"},
    {"TiempoReal", "DrawOnRoadRouteArrows", 'b', "1"},
    {"TiempoReal", "Pixels_Linea_Proa", 'p', "2000"},
    {"TiempoReal", "Distancia_Linea_Proa", 'p', "200"},
    {"TiempoReal", "Tiempo_Linea_Proa", 'p', "20"},
    {"TiempoReal", "Radio_Anillo_Variable2", 'q', "5000,5000,5000,5000,5000,5000,5000,5000"},
    {"TiempoReal", "Radio_Anillo_Fijo2", 'q', "0,0,0,0,0,0,0,0"},
    {"TiempoReal", "Nom_Track_MovingMap", 's', "movingmap.trk"},
    {"TiempoReal", "Nom_Bitmap_MovingMap2", 't', "A1_red_walk.png|A1_red_bike.png|A1_red.png|A1_red.png|A1_red_walk.png|A1_red_bike.png|A1_red.png|A1_red.png"},
    {"TiempoReal", "Nom_Bitmap_MovingMapAnim", 't', "A2_green.png|A2_green.png|A2_green.png|A2_green.png|A2_green.png|A2_green.png|A2_green.png|A2_green.png"},
    {"TiempoReal", "Nom_3DIcon_MovingMap", 's', "TrianguloDNP_3.3di"},
    {"TiempoReal", "Nom_3DIcon_MovingMap_Anim", 's', "sphere_red.3di"},
    {"TiempoReal", "TrackUp_MovingMap", 'P', "1,1,1,1,1,1,1,1"},
    {"TiempoReal", "CambioMapa_MovingMap", 'P', "1,1,1,1,1,1,1,1"},
    {"TiempoReal", "Usar_Anillo_Variable2", 'p', "0,0,0,0,0,0,0,0"},
    {"TiempoReal", "CenterMode_MovingMap", 'i', "2"},
    {"TiempoReal", "Autozoom_MovingMap", 'P', "0,0,0,0,0,0,0,0"},
    {"TiempoReal", "Autozoom_Scale_0Kmh_2D", 'f', "1"},
    {"TiempoReal", "Autozoom_Scale_100Kmh_2D", 'f', "2.777777"},
    {"TiempoReal", "Autozoom_Scale_0Kmh_3D", 'f', "0.5"},
    {"TiempoReal", "Autozoom_Scale_100Kmh_3D", 'f', "1"},
    {"TiempoReal", "Flight_Mode_Distance", 'i', "10000"},
    {"TiempoReal", "AutoRotate_Acelerometro_p", 'b', "0"},
    {"TiempoReal", "Espesor_m_Track_MovingMap", 'f', "2"},
    {"TiempoReal", "Voice_Message_GPS_Connect", 'b', "1"},
    {"TiempoReal", "Time_To_Recenter", 'P', "10,10,10,10,10,10,10,10"},
    {"TiempoReal", "Dist_To_Recalc_OnRoad", 'i', "50"},
    {"TiempoReal", "Time_To_Recalc_OnRoad", 'i', "4"},
    {"TiempoReal", "Track_Reduction", 'i', "80"},
    {"TiempoReal", "WakeUpScreenAtWPT", 'b', "0"},
    {"TiempoReal", "Campos_Status_MovingMap2", 's', "21,41,62,22,19,"},
    {"TiempoReal", "Campos_Status_MovingMap2__Air", 's', "21,306,58,62,41,37,63,"},
    {"TiempoReal", "Campos_Status_MovingMap2_Land", 's', "21,41,22,19,64,65,59,313"},
    {"TiempoReal", "Campos_Status_MovingMap_OnOffRoad7", 't', "{R137}_0:41,301,21,86;{H166}_1:86,19,340,341,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:41,301,21,86;{H166}_1:86,19,340,341,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:41,301,21,86;{H166}_1:86,19,340,341,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:385,301,21,86;{H166}_1:86,19,340,341,311,306,65,317;{H220}_2:300,301,307,22,386,47,387|{R137}_0:303,301,21,86;{H166}_1:86,346,340,341,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:303,301,21,86;{H166}_1:86,346,340,341,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:303,301,21,86;{H166}_1:86,346,340,341,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:385,301,21,86;{H166}_1:86,19,340,341,311,306,65,317;{H220}_2:300,301,307,22,386,47,387|"},
    {"TiempoReal", "Campos_Status_MovingMap_OnOffRoadANTPlus7", 't', "{R137}_0:41,301,21,86;{H166}_1:376,377,381,322,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:41,301,21,86;{H166}_1:376,377,381,322,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:41,301,21,86;{H166}_1:376,377,381,322,346,306,65,124;{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338|{R137}_0:385,301,21,86;{H166}_1:86,19,340,341,311,306,65,317;{H220}_2:300,301,307,22,386,47,387|{R137}_0:303,301,21,86;{H166}_1:376,377,381,322,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:303,301,21,86;{H166}_1:376,377,381,322,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:303,301,21,86;{H166}_1:376,377,381,322,303,301,305,306;{E316}_4:19,383,47,66|{R137}_0:303,301,21,86;{H166}_1:376,377,381,322,303,301,305,306;{E316}_4:19,383,47,66|"},
    {"TiempoReal", "ViewTrackRecordingPoints", 'i', "500"},
    {"TiempoReal", "DistToNext_Poi_Types", 'L', ""},
    {"TiempoReal", "Draw_Lane_Info", 'b', "1"},
    {"TiempoReal", "View_Wind_Arrow", 'b', "0"},
    {"TiempoReal", "Campos_Lista_MultiMovingMap", 's', "605,906,903,904,607,21,62,41,606"},
    {"TiempoReal", "Campos_Lista_MultiMovingMapHist__", 's', "605,903,904,905"},
    {"TiempoReal", "Campo_Ordenar_ListaMovingMap", 'i', "-1"},
    {"TiempoReal", "Sentido_Ordenar_ListaMovingMap", 'b', "1"},
    {"TiempoReal", "Campos_MovingMap_Video", 's', ""},
    {"TiempoReal", "Modo_Intervalo_Grabacion", 'i', "0"},
    {"TiempoReal", "Modo_Altura_Grabacion", 'i', "3"},
    {"TiempoReal", "Intervalo_Grabacion_Dist", 'f', "100"},
    {"TiempoReal", "Proteccion_Aberrantes", 'b', "0"},
    {"TiempoReal", "MostrarPuntoRecibido", 'b', "0"},
    {"TiempoReal", "Avisar_Apend_Track", 'b', "1"},
    {"TiempoReal", "AskMovingMapTrackName", 'b', "0"},
    {"TiempoReal", "Numero_Anillos_Variable2", 'p', "1,1,1,1,0,0,0,0"},
    {"TiempoReal", "Mostrar_Radio_Giro2", 'p', "0,0,0,0,0,0,0,0"},
    {"TiempoReal", "Mostrar_Vectores_Vel_Accel", 'b', "0"},
    {"TiempoReal", "Usar_Anillo_Fijo2", 'p', "1,1,1,1,0,0,0,0"},
    {"TiempoReal", "Usar_Paralelas_Proa2", 'p', "1,1,1,1,0,0,0,0"},
    {"TiempoReal", "Espesor__Track_Movingmap", 'i', "3"},
    {"TiempoReal", "ColorInicial__Movingmap", 'C', "0x000000FF"},
    {"TiempoReal", "Prop_Desplazar_Movingmap", 'f', "0.15"},
    {"TiempoReal", "Tipo_Simulador_Movingmap", 'i', "1"},
    {"TiempoReal", "Velocidad_Simulador", 'f', "10"},
    {"TiempoReal", "Change_Waypoint_Alarm", 'b', "0"},
    {"TiempoReal", "Waypoint_Alarm", 'b', "0"},
    {"TiempoReal", "Nombre_Fitx_Alarma2", 's', "Alarm1.wav"},
    {"TiempoReal", "PlayVideosAttached", 'b', "1"},
    {"TiempoReal", "PlayImagesAttached", 'b', "1"},
    {"TiempoReal", "PlaySoundsAttached", 'b', "1"},
    {"TiempoReal", "PlayTextsAttached", 'b', "1"},
    {"TiempoReal", "AskForPlayAttached", 'b', "0"},
    {"TiempoReal", "SaveNearWaypoints", 'b', "0"},
    {"TiempoReal", "Comanda_NMEA_MovingMap", 's', ""},
    {"TiempoReal", "Sea_Level_Pressure_INV", 'f', "0.0009869232"},
    {"TiempoReal", "Prohibir_Hibernar", 'b', "0"},
    {"TiempoReal", "Add_Time_ActiveName", 'i', "1"},
    {"TiempoReal", "Num_Mensajes_NMEA_Error", 'i', "50"},
    {"TiempoReal", "Track_Default_Simulador", 's', ""},
    {"TiempoReal", "Usar_Linea_Proa2", 'p', "1,1,1,1,0,0,0,0"},
    {"TiempoReal", "Usar_MultiColor_MovingMap", 'b', "0"},
    {"TiempoReal", "Elastic_Line", 'b', "0"},
    {"TiempoReal", "Always_Mobile_List", 'b', "0"},
    {"TiempoReal", "Cursor_Size", 'f', "1"},
    {"TiempoReal", "Mark_Home_WPT", 'b', "0"},
    {"TiempoReal", "Activated_Alarms", 's', ""},
    {"TiempoReal", "Animate_Extrapolating", 'b', "1"},
    {"TiempoReal", "Future_Extrapolating", 'i', "1000"},
    {"TiempoReal", "MinSpeed_Extrapolating", 'f', "2.777778"},
    {"TiempoReal", "MinRefresh_Extrapolating", 'i', "0"},
    {"TiempoReal", "Avanzar_DistNext_ANULADO_PASIEMPRE", 'f', "0"},
    {"TiempoReal", "Avanzar_Avisos_Maniobras", 'f', "4"},
    {"TiempoReal", "MinSpeed_Moving", 'q', "0.4"},
    {"TiempoReal", "CruiseSpeed", 'q', "0.83,4.16,22.22,5.55,0.83,4.16,22.22,5.55"},
    {"TiempoReal", "CaladoBarco", 'f', "1"},
    {"TiempoReal", "LastGPSPosition", 's', ""},
    {"TiempoReal", "Use_GPS_bearing", 'b', "1"},
    {"TiempoReal", "ModeBearing", 'P', "0,0,0,0,1,1,1,1"},
    {"TiempoReal", "AutModeBearingSpeed", 'i', "1"},
    {"TiempoReal", "ChipGPS", 'i', "0"},
    {"TiempoReal", "UseStaticNavigation_p", 'P', "-1,-1,-1,-1,-1,-1,-1,-1"},
    {"TiempoReal", "MinDistance_Moving_iPhone", 'f', "5"},
    {"TiempoReal", "DisconectGPSwhenStop", 'b', "0"},
    {"TiempoReal", "ShowRADAR_alert", 'b', "1"},
    {"TiempoReal", "PlayRADAR_alert", 'b', "1"},
    {"TiempoReal", "DefaultRADAR_radius", 'f', "300"},
    {"TiempoReal", "SpeedAlertRadar", 'f', "-1"},
    {"TiempoReal", "SpeedAlertType", 'i', "2"},
    {"TiempoReal", "UseSpeedGadget_p", 'b', "0"},
    {"TiempoReal", "BlockingSpeed_p", 'f', "0"},
    {"TiempoReal", "VarioWindow_p", 'i', "20"},
    {"TiempoReal", "ConnectANTSensorsAtStart_p", 'b', "1"},
    {"TiempoReal", "CircunferenciaRueda_p", 'i', "2026"},
    {"TiempoReal", "MINSatellitesPosition", 'i', "0"},
    {"TiempoReal", "Append_Odometro_Parcial", 'f', "0"},
    {"TiempoReal", "Append_Odometro_Ascenso", 'f', "0"},
    {"TiempoReal", "Append_Odometro_Descenso", 'f', "0"},
    {"TiempoReal", "Append_Odometro_VelocidadMedia_dist", 'f', "0"},
    {"TiempoReal", "Append_Odometro_VelocidadMedia_start", 'D', "0"},
    {"TiempoReal", "Append_Altura_Maxima", 'f', "0"},
    {"TiempoReal", "Append_Velocidad_Maxima", 'f', "0"},
    {"TiempoReal", "Append_Cronometro", 'D', "0"},
    {"TiempoReal", "XX_OffRoadOnRoadMode", 'i', "0"},
    {"TiempoReal", "Vehicle_Type", 'v', "2,2,2,2,2,2,2,2"},
    {"TiempoReal", "Default_Navigation", 's', ""},
    {"TiempoReal", "Sexo_Piloto", 'b', "0"},
    {"TiempoReal", "Peso_Piloto", 'i', "80"},
    {"TiempoReal", "Edad_Piloto", 'i', "25"},
    {"TiempoReal", "Outdoor_Routing", 'b', "0"},
    {"TiempoReal", "Show_TMC_Events", 'b', "1"},
    {"TiempoReal", "IsRoutingNow", 's', ""},
    {"TiempoReal", "ParamsPelsin", 's', ""},
    {"TiempoReal", "Use_TMC_for_Routing", 'b', "0"},
    {"TiempoReal", "FM_TMC_Frequency", 'i', "8760"},
    {"TiempoReal", "AutoSearch_TMC", 'b', "1"},
    {"TiempoReal", "Ignore_TMC_Events", 'i', "2"},
    {"TiempoReal", "Ignore_Far_TMC_Events", 'i', "200"},
    {"TiempoReal", "UserMaxSpeed", 'f', "0"},
    {"TiempoReal", "Color_Lineas_Aux_MovingMap", 'C', "0x00000000"},
    {"TiempoReal", "Color_Lineas_Aux_MovingMap_Invert", 'b', "0"},
    {"TiempoReal", "Grosor_Lineas_Aux_MovingMap", 'i', "1"},
    {"TiempoReal", "Total_Odometer", 'f', "0"},
    {"TiempoReal", "Total_Odometro_B", 'f', "0"},
    {"TiempoReal", "Journey_Identifier", 'i', "0"},
    {"TiempoReal", "Use_Checksum_NMEA", 'b', "1"},
    {"TiempoReal", "Modo_Pintar_Track_MovingMap", 'i', "0"},
    {"TiempoReal", "Tiempo_Cola_Track_Movingmap", 'f', "7200"},
    {"TiempoReal", "Select_Pintar_Track_MovingMap", 'i', "0"},
    {"TiempoReal", "Animacion_Retardada", 'D', "0"},
    {"TiempoReal", "Tout_Reabrir_Puerto", 'i', "5000"},
    {"Com", "ActivateMovingMap_at_Start", 'b', "0"},
    {"Com", "Usa_Altura_Elipsoidal", 'b', "1"},
    {"Com", "Comm_Fast_Garmin", 'b', "1"},
    {"Com", "Comm_Timeout_Chars2", 'i', "100"},
    {"Com", "Comm_Timeout_Garmin", 'i', "500"},
    {"Com", "Comm_NNEA_Timeout", 'i', "2000"},
    {"Com", "Fix_Competino_Bug_114", 'b', "1"},
    {"Com", "Comm_GPS_time_difference", 'f', "13"},
    {"Com", "Comm_TimeWait_Galileo", 'i', "800"},
    {"Com", "Comm_Register_All", 'b', "0"},
    {"Com", "Shutdown_GPS_at_end", 'b', "0"},
    {"Com", "Last_Autodetect_Protocol", 'i', "0"},
    {"Com", "Separate_Downloaded_Tracks", 'b', "1"},
    {"Com", "Trim_Downloaded_Tracks", 'b', "1"},
    {"Com", "Id_bluetooth", 's', ""},
    {"Com", "Id_bluetooth_uuid", 's', ""},
    {"Com", "Id_bluetooth_class", 'i', "0"},
    {"Com", "Id_bluetooth_port", 'i', "0"},
    {"Com", "Conn_iPhone_IP", 's', ""},
    {"Com", "Conn_iPhone_Password", 'c', ""},
    {"Com", "Conn_iPhone_Bonjour", 'b', "0"},
    {"Com", "Conn_ActiveSyncAtStart", 'b', "1"},
    {"Com", "Comm_Timeout_Sirf", 'i', "2000"},
    {"Com", "Comm_Timeout_Magellan", 'i', "500"},
    {"GPRS", "GPRS_Sending_Enabled", 'B', "0"},
    {"GPRS", "GPRS_Sending_Port", 'i', "80"},
    {"GPRS", "GPRS_Sending_Timing", 'i', "30"},
    {"GPRS", "GPRS_Sending_Id", 's', "0000"},
    {"GPRS", "GPRS_Sending_PointsPerPacket", 'i', "4"},
    {"GPRS", "GPRS_User_Name", 's', ""},
    {"GPRS", "GPRS_User_Password", 'c', ""},
    {"GPRS", "GPRS_Last_Time", 'i', "0"},
    {"GPRS", "GPRS_Sending_Nick", 's', ""},
    {"GPRS", "GPRS_Sending_Email", 's', ""},
    {"GPRS", "GPRS_Sending_Config_Ok", 'b', "0"},
    {"GPRS", "GPRS_Kbyte_reconnect", 'i', "500"},
    {"GPRS", "GPRS_Envia_por_web", 'i', "0"},
    {"GPRS", "Password_Private_Channel", 'c', ""},
    {"GPRS", "Host_Servidor_KMQ", 's', "tracking.varnoxis.net"},
    {"GPRS", "Host_Servidor_MLP", 's', ""},
    {"GPRS", "Port_Servidor_MLP", 'i', "8082"},
    {"GPRS", "Host_Importacion_Web", 's', ""},
    {"GPRS", "Host_Servidor_Cuentas", 's', "accounts.varnoxis.net"},
    {"Registro", "Device_Id", 's', ""},
    {"Registro", "User_Login2", 's', ""},
    {"Registro", "Nom_Usuario", 's', ""},
    {"Internet", "Proxy_Name", 's', ""},
    {"Internet", "Proxy_Port", 'i', "0"},
    {"Internet", "Proxy_User", 's', ""},
    {"Internet", "Proxy_Password", 'c', ""},
    {"Internet", "Ask_for_Broadcast_News", 'b', "0"},
    {"Internet", "Save_Downloads_Permanent", 'b', "0"},
    {"Internet", "DEM_SRTM_URL", 's', "https://dds.cr.usgs.gov/srtm/version2_1"},
    {"Internet", "DEM_DTED_URL", 's', ""},
    {"Internet", "Local_Emulation", 'b', "0"},
    {"Internet", "Connection", 'i', "0"},
    {"Internet", "Activate Broadcast", 'i', "0"},
    {"Internet", "Max_Text_Download_MB", 'i', "64"},
    {"Internet", "Web_Server", 's', "https://www.varnoxis.net"},
    {"Windows", "Ver_Hints_Mapa", 'b', "1"},
    {"Windows", "Mostrar_Aviso_Comm", 'b', "1"},
    {"Windows", "Mostrar_Aviso_Cerrar", 'b', "1"},
    {"Windows", "Show_Warning", 'b', "1"},
    {"Windows", "Beep_on_Clicks", 'b', "1"},
    {"Windows", "KeepGPSRunningHomeButton", 'i', "1"},
    {"Windows", "Preguntar_Idiomas_Inicio", 'i', "1"},
    {"Windows", "Mostras_Aviso_Giros3D_2", 'b', "1"},
    {"Windows", "Mostras_Aviso_Simulador_3D", 'b', "1"},
    {"Windows", "Mostrar_Aviso_FullScreen", 'b', "1"},
    {"Windows", "Mostrar_Aviso_Importar_Mapas", 'b', "1"},
    {"Windows", "Mostrar_Aviso_Rutas_Cntr", 'b', "1"},
    {"Windows", "Mostrar_Aviso_Tracks_Cntr", 'b', "1"},
    {"Windows", "Verify_Keys_Config", 'b', "1"},
    {"Windows", "Animated_Zooms", 'b', "1"},
    {"Windows", "Preview_Open", 'b', "1"},
    {"Windows", "Print_Using__Raster", 'b', "1"},
    {"Windows", "Search_Objects", 'i', "16777215"},
    {"Windows", "AutoRotate_Screen", 'b', "1"},
    {"Windows", "Hint_Mode_Enabled", 'p', "1,1,1,1,1,1,1,1"},
    {"Windows", "Hint_Mode_Standard", 'p', "1,1,1,1,1,1,1,1"},
    {"Windows", "Hint_Mode_Coordinates", 'p', "0,0,0,1,0,0,0,0"},
    {"Windows", "Hint_Mode_Bearing", 'p', "0,0,0,1,0,0,0,0"},
    {"Windows", "Hint_Mode_Distance", 'p', "1,1,1,1,1,1,1,1"},
    {"Windows", "Hint_Mode_Altitude", 'p', "1,1,1,0,1,1,0,0"},
    {"Windows", "WindowsMaximizeMode", 'i', "2"},
    {"Windows", "WindowsScale", 'f', "0"},
    {"Windows", "UIWindowsScale", 'f', "1"},
    {"Windows", "WindowsForcedWidth", 'i', "0"},
    {"Windows", "WindowsForcedHeight", 'i', "0"},
    {"Windows", "WindowsForcedPosX", 'i', "-1"},
    {"Windows", "WindowsForcedPosY", 'i', "-1"},
    {"Windows", "WindowsForcedVirtualKeyboard", 'i', "0"},
    {"Windows", "WindowsScreenRotation", 'P', "0,0,0,0,0,0,0,0"},
    {"Windows", "WindowsMenus", 'P', "0,0,0,0,0,0,0,0"},
    {"Windows", "Cargar_Ultimos_Objetos", 'b', "1"},
    {"Windows", "Cargar_Mapa_Unico", 'b', "0"},
    {"Windows", "Last_Open_Format", 'i', "2"},
    {"Windows", "Vision_Nocturna", 'i', "0"},
    {"Windows", "Vision_Nocturna__Auto", 'i', "0"},
    {"Windows", "UISkin_Name", 's', "morvel.cskin"},
    {"Windows", "UIKeyboardlayout", 'i', "0"},
    {"Windows", "UIKeyboardCopyPasteButtons", 'b', "0"},
    {"Windows", "UIPageMapView", 's', ""},
    {"Windows", "UIPageMenuHideExitButton", 'b', "0"},
    {"Windows", "UIPageMapHideMenuButton", 'b', "0"},
    {"Windows", "UIPageMapHideToolbar", 'b', "0"},
    {"Windows", "UIPageMapDisableShowPageStatus", 'b', "0"},
    {"Windows", "UIPageMapNextManuobreAndInfoNextAlwaysVisible", 'b', "0"},
    {"Windows", "UIPageMapNextManuobreAction", 'i', "0"},
    {"Windows", "UIPageMapFullScreen", 'b', "0"},
    {"Windows", "UIPageMapCanShowContextMenu", 'b', "1"},
    {"Windows", "UIElementCanShowContextMenu", 'b', "1"},
    {"Windows", "UIPageStatusHideTrackLogButtons", 'b', "0"},
    {"Windows", "UIPageArbolDeDatosFilter", 's', ""},
    {"Windows", "UIPageArbolDeDatosWaypointDescription", 'i', "713"},
    {"Windows", "UIPageArbolDeDatosTracksShowFilterByCategory", 'b', "0"},
    {"Windows", "UIPageMapReplaceInfoCurrentCompassByCurrentFileName", 'b', "0"},
    {"Windows", "UIPageMapDataBarBehaviour", 'i', "0"},
    {"Windows", "UITheme", 't', "green|green|green|highcontrast|gray|gray|gray|gray"},
    {"Windows", "UIBrightness", 'i', "1"},
    {"Windows", "UIInfoNextMaxLines", 'i', "5"},
    {"Windows", "UIPageSatellitesUseSN", 'b', "0"},
    {"Windows", "UIPageMapBigSpeedIcon", 'b', "0"},
    {"Windows", "UIWindowBounds", 's', ""},
    {"Windows", "UIPagePolivalentDataIndex", 'i', "0"},
    {"Windows", "UIDebugMouseDown", 'b', "0"},
    {"Windows", "UIMouseUpTolerance", 'i', "10"},
    {"Windows", "UIMouseDblClickZoom", 'b', "1"},
    {"Windows", "UIPageInitialSteps", 's', "stepShowContinueOrNewNavigation,stepShowPageIdioma:first,stepNavigateTo:previous"},
    {"Windows", "ScreenSaveBatsTimer", 'i', "60"},
    {"Windows", "LightOnIfPlugged", 'b', "1"},
    {"Windows", "LightOnIfCarOnRoad", 'b', "0"},
    {"Windows", "BacklightSaveBatsTimer", 'i', "60"},
    {"Windows", "BatteryManagementON", 'b', "0"},
    {"Windows", "BatteryMaxTemperature", 'i', "60"},
    {"Windows", "BatteryPackType", 'i', "2"},
    {"Vistas", "Preferred_3Dmode", 'P', "0,0,0,0,0,0,0,0"},
    {"Vistas", "Map_Scale_Roler", 'P', "1,1,1,1,1,1,1,1"},
    {"Vistas", "Ver_Vista_Lupa", 'b', "0"},
    {"Vistas", "View_Tree", 'b', "1"},
    {"Vistas", "Ver_Mapa_Miniatura", 'b', "0"},
    {"Vistas", "Pos_X_Mapa_Miniatura", 'i', "600"},
    {"Vistas", "Pos_Y_Mapa_Miniatura", 'i', "400"},
    {"Vistas", "Dock_Miniature", 'b', "0"},
    {"Vistas", "Pos_Y_Lupa", 'i', "600"},
    {"Vistas", "Pos_X_Lupa", 'i', "300"},
    {"Vistas", "View_Old_Buttons", 'b', "1"},
    {"Vistas", "Centrar_Mapas", 'b', "1"},
    {"Vistas", "Centrar_Relieves", 'b', "0"},
    {"Vistas", "Centrar_Tracks", 'b', "1"},
    {"Vistas", "Centrar_Waypoints", 'b', "1"},
    {"Vistas", "View_Scrolls", 'b', "1"},
    {"Vistas", "Use_Cursor_Arrows", 'b', "1"},
    {"Vistas", "Continuous_Zoom", 'b', "1"},
    {"Vistas", "Max_Zoom_Out", 'f', "0.00002"},
    {"Vistas", "Max_Zoom_In", 'f', "50"},
    {"Vistas", "Use_Inertial_Panning_p2", 'b', "0"},
    {"Vistas", "Wheel_Scale", 'f', "-1"},
    {"Vistas", "Friction_Inertial_Panning", 'i', "12"},
    {"Vistas", "Smooth_Camera_Pannings", 'b', "1"},
    {"Vistas", "Can_Close_Web_Frame", 'b', "1"},
    {"Vistas", "Volumen", 'i', "70"},
    {"Vistas", "Volumen_Voces", 'i', "100"},
    {"Vistas", "Volumen_Alarmas", 'i', "100"},
    {"Vistas", "Volumen_Clicks", 'i', "75"},
    {"Vistas", "Volumen_Mute", 'b', "0"},
    {"Vistas", "Volumen_Hardware", 'b', "0"},
    {"Vistas", "AudioSleepTime_Board", 'i', "700"},
    {"Vistas", "Brightness", 'i', "100"},
    {"Vistas", "BluetoothEnabled", 'b', "0"},
    {"FKeys", "F1", 'i', "-1"},
    {"FKeys", "F2", 'i', "-1"},
    {"FKeys", "F3", 'i', "201"},
    {"FKeys", "F4", 'i', "202"},
    {"FKeys", "F5", 'i', "203"},
    {"FKeys", "F6", 'i', "204"},
    {"FKeys", "F7", 'i', "101"},
    {"FKeys", "F8", 'i', "102"},
    {"FKeys", "F9", 'i', "205"},
    {"FKeys", "F10", 'i', "206"},
    {"FKeys", "F11", 'i', "207"},
    {"FKeys", "F12", 'i', "208"},
    {"CNIG", "carpeta_planim", 's', ""},
    {"CNIG", "carpeta_levels", 's', ""},
    {"CNIG", "carpeta_rios", 's', ""},
    {"CNIG", "carpeta_temp", 's', ""},
    {"CNIG", "carpeta_aux", 's', ""},
    {"CNIG", "carpeta_output", 's', ""},
};

// Memory-only settings have a row but do not register with TConfig, so they must be left out
// before rows are paired with registered settings. There are three of them: two in "Play" and one
// in "GPRS".
bool EnMemoria(const Fila& f) { return f.tipo == 'I' || f.tipo == 'B'; }

// The registered settings in order, without the inner text of each profile setting (it
// registers under the same key right after its owner).
std::vector<TvarConfig*> Registrados(TConfig& c) {
  // The pointers refer to settings owned by c, so the result is usable just as long as that
  // TConfig lives. The callers keep both in the same scope.
  std::vector<TvarConfig*> v;
  // Registration order is kept as it comes, since the callers match the result with the catalogue
  // by index.
  for (int i = 0; i < c.Numero_Ajustes(); i++) {
    TvarConfig* a = c.Ajuste(i);
    // A position may answer null; it is skipped and takes no place in the result, so the indices
    // here need not equal those of Ajuste.
    if (!a) continue;
    // The port list declares its own keys of "Com" (not catalogue rows).
    if (a == &c.Puertos.Num_Puerto_Extra || a == &c.Puertos.ConfigReadOnly ||
        a == &c.Puertos.total_puertos)
      continue;
    // The inner text is recognised by address and not by key, because it carries the same section
    // and key as its owner. Looking just at the last setting kept is enough as the inner one
    // follows its owner directly. The empty check has to come first, since back() on an empty
    // vector is undefined.
    if (!v.empty())
      if (auto* p = dynamic_cast<TvarConfigRtng*>(v.back()))
        if (a == &p->Inner()) continue;
    // Kept settings become the new "last one", against which the next registration is compared.
    // Had the inner text been added here, each profile setting would count twice and the rows
    // after it would be shifted by one.
    v.push_back(a);
  }
  return v;
}

// The counterpart of Registrados on the catalogue side: both lists must have the same length and
// order for the index-by-index comparisons to mean anything.
std::vector<const Fila*> FilasRegistradas() {
  std::vector<const Fila*> v;
  // The loop variable is a reference on purpose: its address goes into the vector and must point
  // into the static table. With a copy, the stored pointers would dangle after each turn.
  for (const Fila& f : Catalogo)
    if (!EnMemoria(f)) v.push_back(&f);
  return v;
}

// Reads a setting through the generic text interface, so one function serves all kinds. The text
// is copied into a std::string because the DString that owns the characters ends with the
// function.
std::string Valor(TvarConfig* a) {
  DString out;
  a->GetValorStr(out);
  return out.c_str();
}

// A recent list reads as ten places separated by nine commas, filled or not. The default "WGS 84"
// thus reads "WGS 84,,,,,,,,,", and an empty default reads as the nine commas alone.
std::string Recientes(const std::string& primero) { return primero + ",,,,,,,,,"; }

// Checks one setting against its row; empty when it holds the row's default.
std::string Difiere(const Fila& f, TvarConfig* a) {
  // The text is read up front for all kinds, as even those compared through a typed getter show it
  // in the failure message.
  std::string v = Valor(a);
  std::string d = f.defecto;
  bool ok = true;
  // Each branch checks two things: that the object has the class belonging to the letter, and that
  // it holds the default. The class check matters because a text comparison alone cannot tell an
  // integer 1 from a boolean 1.
  switch (f.tipo) {
    case 'i': case 'I': case 'b': case 'B': case 's': case 'c': case 'L': case 'd': case 'F':
      // The second half works in both directions. For 'c' the cast must give back the object
      // itself, and for the other letters of this branch it must give null. A password declared as
      // plain text fails, and so does a plain text declared as a password, even when both hold the
      // same empty default.
      ok = v == d && dynamic_cast<TCryptStringConfig*>(a) == (f.tipo == 'c' ? a : nullptr);
      if (f.tipo == 'b' || f.tipo == 'B') ok = ok && dynamic_cast<TboolConfig*>(a);
      // The colour class is ruled out explicitly, so a colour listed by mistake as 'i' is reported
      // even if it also passes the integer cast and its decimal text agrees.
      if (f.tipo == 'i' || f.tipo == 'I')
        ok = ok && dynamic_cast<TintConfig*>(a) && !dynamic_cast<TcolorConfig*>(a);
      if (f.tipo == 'F') ok = ok && dynamic_cast<TFontConfig*>(a);
      if (f.tipo == 'L') ok = ok && dynamic_cast<TVecStringConfig*>(a);
      break;
    case 'f': {
      auto* r = dynamic_cast<TfloatConfig*>(a);
      // Reals are compared as numbers since their text is padded with decimals. The default is
      // parsed as double and then narrowed, so that "2.777777" is rounded to float before the
      // exact comparison. strtod follows the current locale: with a decimal comma "0.5" would stop
      // at the point and give 0, so this function needs the "C" locale.
      ok = r && r->Get() == (float)std::strtod(f.defecto, nullptr);
      break;
    }
    case 'C': {
      auto* r = dynamic_cast<TcolorConfig*>(a);
      // Base 16 accepts the 0x prefix of the table. The raw 32-bit value is compared, for example
      // 0x00505050 for the map frame, whereas the setting's own text form is decimal.
      ok = r && r->GetColor().color == (uint32_t)std::strtoul(f.defecto, nullptr, 16);
      break;
    }
    case 'T': {
      auto* r = dynamic_cast<TTempsConfig*>(a);
      // A date-time at its default answers "@" as text, so the text shows just that no value was
      // set; the date itself has to come from ReadValT. The row gives the year: "1971" stands for
      // 1 January 1971 at midnight.
      ok = r && v == "@" && r->ReadValT() == TTemps(std::atoi(f.defecto), 1, 1, 0, 0, 0);
      break;
    }
    case 'D': {
      auto* r = dynamic_cast<TDifTempsConfig*>(a);
      // Durations also answer "@" while at their default. The row counts seconds, so "86400" means
      // that the interval must be exactly one day.
      ok = r && v == "@" && r->ReadValT().segs == std::atof(f.defecto);
      break;
    }
    case 'r':
      // Only the text is compared here, with the row's default in the first of the ten places. No
      // class is asked for.
      ok = v == Recientes(d);
      break;
    case 'p': case 'q': case 't': case 'P': case 'Q': {
      auto* r = dynamic_cast<TvarConfigRtng*>(a);
      // The stored text is compared, not the value of the current slot, so all eight values are
      // covered at once whatever the road mode. The vehicle selector has its own letter and is
      // turned away here, which keeps it from passing as an ordinary integer profile.
      ok = r && !dynamic_cast<TintConfigRtngMode*>(a) && r->Inner().Get() == f.defecto;
      // 'p' and 'P' share this check, as do 'q' and 'Q' below. Whether the slot depends on the
      // vehicle or on the road mode only is not visible in the class; the round trip shows it,
      // where 'p' reads back "3" and 'P' reads back "1" from the same stored text.
      if (f.tipo == 'p' || f.tipo == 'P') ok = ok && dynamic_cast<TintConfigRtng*>(a);
      if (f.tipo == 'q' || f.tipo == 'Q') ok = ok && dynamic_cast<TfloatConfigRtng*>(a);
      if (f.tipo == 't') ok = ok && dynamic_cast<TstringConfigRtng*>(a);
      break;
    }
    case 'v': {
      auto* r = dynamic_cast<TintConfigRtngMode*>(a);
      ok = r && r->Inner().Get() == f.defecto;
      break;
    }
    default:
      // A letter without a branch counts as a mismatch, so a typing error in the table makes a
      // test fail instead of passing unnoticed.
      ok = false;
  }
  // Returning text instead of a boolean lets the callers compare with "" and have the failing
  // setting named in the output, in a form such as: Play/Modo_Animacion kind i reads "3".
  return ok ? "" : std::string(f.seccion) + "/" + f.clave + " kind " + f.tipo + " reads \"" + v + "\"";
}

}  // namespace

// Walks the two lists side by side. It covers the declaration side of the configuration: a setting
// added, removed, moved, renamed, given another type or another default shows up here.
TEST(TConfigCatalogo, EverySettingRegistersInOrderWithItsKindAndDefault) {
  // Declared before the TConfig, so it is destroyed after it and the test folder outlives the
  // configuration that uses it.
  EntornoConfig env;  // neither "gps.ini" nor "gps.default"
  TConfig c;
  c.Init();
  std::vector<TvarConfig*> reg = Registrados(c);
  std::vector<const Fila*> filas = FilasRegistradas();
  // Fatal on purpose: the loop indexes both lists with one counter, so with fewer rows than
  // settings it would read past the end of the rows.
  ASSERT_EQ(reg.size(), filas.size());
  for (size_t i = 0; i < reg.size(); i++) {
    const Fila& f = *filas[i];
    // Section and key are fatal checks because a single missing row shifts the rest, and hundreds
    // of follow-up failures would hide the first one. The default below is checked without
    // stopping, so one run lists all the settings whose value or type is wrong.
    ASSERT_STREQ(reg[i]->Seccion(), f.seccion) << i << " " << f.clave;
    ASSERT_STREQ(reg[i]->Clave(), f.clave) << i;
    EXPECT_EQ(Difiere(f, reg[i]), "");
  }
}

// Counts by section first in the table and then in a live configuration, and next shows that the
// three memory-only settings neither take values from the file nor put them there.
TEST(TConfigCatalogo, SectionSizesAndSettingsKeptInMemoryOnly) {
  // Written out by hand as an independent check. The first test compares the table with the
  // registrations, so a setting dropped from both at once would go unnoticed there; here its
  // section total would no longer agree.
  const std::map<std::string, int> indice = {
      {"General", 22}, {"Registro", 4}, {"Files", 16}, {"Directorios", 33}, {"AutoOpen", 4},
      {"Mapa", 42}, {"Colores", 11}, {"Coordenadas", 10}, {"Units", 12}, {"DEM", 5},
      {"Bitmaps", 1}, {"Marcas", 1}, {"Polilines", 1}, {"3D", 51}, {"3Dlights", 8},
      {"Iconos", 2}, {"Play", 8}, {"Video", 11}, {"Fotos", 7}, {"Tracks", 32}, {"Rutas", 9},
      {"Balizas", 16}, {"Graficas", 11}, {"Campos", 18}, {"RadiosVarno", 6}, {"Race", 5},
      {"Logbook", 4}, {"_Default", 8}, {"Navigation", 1}, {"Database", 1},
      {"TiempoReal", 157}, {"Com", 24}, {"GPRS", 19}, {"Internet", 13}, {"Windows", 77},
      {"Vistas", 34}, {"FKeys", 12}, {"CNIG", 6}};
  // Indexing creates a missing section with 0 and then adds one, so the map ends up with just the
  // sections that occur. A misspelt section in a row appears as an extra entry and breaks the
  // equality.
  std::map<std::string, int> filas;
  for (const Fila& f : Catalogo) filas[f.seccion]++;
  EXPECT_EQ(filas, indice);

  EntornoConfig env;
  // The file must exist before Init, which reads it. The three memory-only keys are given the
  // value 1, unlike their default 0, so that reading any of them by mistake becomes visible.
  WriteFile(env.App("gps.ini"),
            "[Play]\r\nEnviar_Pos_Animacion=1\r\nEnviar_Pos_AnimacionPDA=1\r\n"
            "[GPRS]\r\nGPRS_Sending_Enabled=1\r\n");
  TConfig c;
  c.Init();
  std::map<std::string, int> registrados;
  for (TvarConfig* a : Registrados(c)) registrados[a->Seccion()]++;
  // Memory-only settings are absent from the registrations but counted in the index, so they are
  // added back: "Play" registers 6 of its 8 rows and "GPRS" 18 of its 19.
  registrados["Play"] += 2;
  registrados["GPRS"] += 1;
  EXPECT_EQ(registrados, indice);
  // Not read from the file, and a change is not written.
  EXPECT_EQ((int)c.play.Enviar_Pos_Animacion, 0);
  // The file says 1 for this key as well; 0 shows that the built-in default stayed in force.
  EXPECT_EQ((int)c.play.Enviar_Pos_AnimacionPDA, 0);
  EXPECT_FALSE((bool)c.gprs.GPRS_Sending_Enabled);
  // The rows are built in place because the catalogue loop of the first test passes over these
  // kinds. Type and default are thus checked here even with a file that tries to override them.
  EXPECT_EQ(Difiere({"Play", "Enviar_Pos_Animacion", 'I', "0"}, &c.play.Enviar_Pos_Animacion), "");
  EXPECT_EQ(Difiere({"GPRS", "GPRS_Sending_Enabled", 'B', "0"}, &c.gprs.GPRS_Sending_Enabled), "");
  // The new values differ from the defaults, and the 2 below differs also from the 1 in the file.
  // If they were written, or the old lines taken up again, the second configuration would not
  // answer 0.
  c.gprs.GPRS_Sending_Enabled = true;
  c.play.Enviar_Pos_Animacion = 2;
  // Flush has to succeed for the rest to say anything: after a failed write, the absence of the
  // new values would prove nothing.
  ASSERT_TRUE(c.Flush());
  // A second instance reads the folder afresh, so what it answers comes from the file and the
  // defaults and not from the memory of the first one.
  TConfig d;
  d.Init();
  EXPECT_FALSE((bool)d.gprs.GPRS_Sending_Enabled);
  EXPECT_EQ((int)d.play.Enviar_Pos_Animacion, 0);
}

// Defaults whose form is unusual, read through the typed members instead of the generic text. No
// test folder is needed because Init is not called.
TEST(TConfigCatalogo, DefaultsWithSpecialForms) {
  TConfig c;  // never opened: defaults only
  // The four colours copied from the predefined ones.
  EXPECT_EQ(c.colores.Color_Linea_Nivel.GetColor().color, TColoresIG::Brown.color);
  // The expected values are literals, so a change to a predefined colour that alters one of these
  // defaults is noticed.
  EXPECT_EQ(c.colores.Color_Track_Suelo.GetColor().color, 0x00777777u);
  EXPECT_EQ(c.tracks.Navigated_Track_Int_Color.GetColor().color, 0x00FFFFFFu);
  EXPECT_EQ(c.tracks.Navigated_Track_Ext_Color.GetColor().color, 0x0000FF00u);
  // Both track-list settings answer their own default while the key is absent.
  EXPECT_STREQ(c.campos.TrackList_Land.cc_str(), "149,133,108,109,110,116,126,153");
  // Both members use the key "TrackList_Land", so their defaults are the one thing that tells them
  // apart. Once the key is stored, its text serves the two alike, as the round trip checks.
  EXPECT_STREQ(c.campos.TrackList_Land_Aire.cc_str(), "149,133,101,102,108,109,110,");
  EXPECT_STREQ(c.files.Recent_Datums[0].c_str(), "WGS 84");
  // Just the first of the ten places is filled by the default; the second is empty and must not be
  // offered as an item.
  EXPECT_FALSE(c.files.Recent_Datums.ItemVisible(1));
  // An empty default must give a list of zero elements, not a list with one empty text.
  EXPECT_EQ(c.tiempo_real.DistToNext_Poi_Types.Numero(), 0);
  // The description uses the key of the file, "Sistema", and not the name of the member, followed
  // by the current value.
  EXPECT_STREQ(c.coordenadas.Coordenadas_Sistema.Str_Inf().c_str(), "Sistema = 1");
}

// Follows how a profile setting picks one of its eight values. The slot is four times the road
// mode plus the vehicle type, so slots 0 to 3 belong to mode 0 and slots 4 to 7 to mode 1;
// settings of the capital kinds go by the road mode only.
TEST(TConfigCatalogo, ProfileSettingsAnswerTheCurrentSlot) {
  EntornoConfig env;
  TConfig c;
  c.Init();
  // Defaults: profiles on, road mode 0, vehicle type 2: slot 2.
  EXPECT_FLOAT_EQ(c.tiempo_real.CruiseSpeed.GetValor(), 22.22f);
  // Text profiles separate their values with "|", which leaves commas and semicolons free for use
  // inside a value, as the long status layouts below need. Slot 2 is the third piece.
  EXPECT_STREQ(c.tiempo_real.Nom_Bitmap_MovingMap2.Get().c_str(), "A1_red.png");
  // The stored text is the single value "2000" and not a list of eight. It must serve for slot 2
  // here and for slot 4 further down.
  EXPECT_EQ(c.tiempo_real.Pixels_Linea_Proa.GetValor(), 2000);
  EXPECT_EQ(c.tiempo_real.Campos_Status_MovingMap_OnOffRoad7.Get().c_str(),
            std::string("{R137}_0:41,301,21,86;{H166}_1:86,19,340,341,346,306,65,124;"
                        "{H220}_2:300,301,307,22,317,47,311;{H221}_3:59,383,373,337,338"));
  // Mode 1 with vehicle 0 gives slot 4, the first of the second half. The defaults read next
  // differ between the halves, such as "1,1,1,1,0,0,0,0" for the number of rings, so staying in
  // the first half would be noticed.
  c.tiempo_real.XX_OffRoadOnRoadMode = 1;
  c.tiempo_real.Vehicle_Type = 0;
  EXPECT_EQ(c.tiempo_real.ModeBearing.GetValor(), 1);
  EXPECT_EQ(c.tiempo_real.Numero_Anillos_Variable2.GetValor(), 0);
  EXPECT_EQ(c.tiempo_real.Pixels_Linea_Proa.GetValor(), 2000);
  // Slot 4 holds the fifth layout of the stored text. The answer is one piece without its "|"
  // separator, and its inner punctuation must come through unchanged.
  EXPECT_STREQ(c.tiempo_real.Campos_Status_MovingMap_OnOffRoadANTPlus7.Get().c_str(),
               "{R137}_0:303,301,21,86;{H166}_1:376,377,381,322,303,301,305,306;{E316}_4:19,383,47,66");
  // Leading zeros read as decimal.
  struct Caso {
    // The stored text is "28,20,23,23,28,04,07,23". Mode 1 with vehicle 1 is slot 5, which holds
    // "04" and reads 4; mode 1 with vehicle 2 is slot 6 and reads 7; mode 0 with vehicles 0 and 1
    // takes the first two entries, 28 and 20.
    int modo, vehiculo, valor;
  } casos[] = {{1, 1, 4}, {1, 2, 7}, {0, 0, 28}, {0, 1, 20}};
  for (const Caso& k : casos) {
    c.tiempo_real.XX_OffRoadOnRoadMode = k.modo;
    c.tiempo_real.Vehicle_Type = k.vehiculo;
    EXPECT_EQ(c.rutas.Params_Shortest_Route.GetValor(), k.valor) << k.modo << "," << k.vehiculo;
    // All eight entries are "01", so the answer is 1 in each case tried.
    EXPECT_EQ(c.rutas.Algorithm_Shortest_Route.GetValor(), 1);
  }
  // Without profiles every setting answers slot 6, whatever the road mode.
  c.general.UseProfiles = 0;
  // The loop above leaves mode 0 and vehicle 1. If the switch were ignored, slot 1 would answer
  // "green", 1 and 4.16 instead of the "gray", 0 and 22.22 that stand in slot 6. Repeating the
  // reads with mode 1 shows that the road mode has no say either.
  for (int modo : {0, 1}) {
    c.tiempo_real.XX_OffRoadOnRoadMode = modo;
    EXPECT_STREQ(c.windows.UITheme.Get().c_str(), "gray") << modo;
    EXPECT_EQ(c.windows.Hint_Mode_Altitude.GetValor(), 0) << modo;
    EXPECT_FLOAT_EQ(c.tiempo_real.CruiseSpeed.GetValor(), 22.22f) << modo;
  }
  // Profiles go back on so that mode and vehicle count again. Mode 0 with vehicle 3 is slot 3, the
  // one slot where the theme is "highcontrast" and the coordinates hint is 1.
  c.general.UseProfiles = 1;
  c.tiempo_real.XX_OffRoadOnRoadMode = 0;
  c.tiempo_real.Vehicle_Type = 3;
  EXPECT_STREQ(c.windows.UITheme.Get().c_str(), "highcontrast");
  EXPECT_EQ(c.windows.Hint_Mode_Coordinates.GetValor(), 1);
  EXPECT_EQ(c.vista3d.Shading.GetValor(), 1);  // by road mode only
}

namespace {

// A value of each kind unlike every default, set by section and key, and what it reads back.
struct Cambio {
  // The two texts differ when the setting formats or completes its value, as reals and recent
  // lists do, and when just one slot of a stored list is answered, as for the profiles.
  std::string escrito, leido;
};

// Chooses by kind alone, except for booleans, which also look at the default. Both passes of the
// round trip call it, so writing and checking use the same values without having to keep them in
// between.
Cambio CambioDe(const Fila& f) {
  switch (f.tipo) {
    case 'i': return {"-37", "-37"};
    // A boolean has no value unlike both others, so the opposite of its default is used. Were the
    // default itself written, a setting lost on the way to the file would read back correctly by
    // accident.
    case 'b': return {f.defecto[0] == '1' ? "0" : "1", f.defecto[0] == '1' ? "0" : "1"};
    // 1234.5 has an exact binary form, so float storage does not alter it and the text can be
    // compared digit by digit. The generic text form pads it to eight decimals, with a point
    // whatever the locale.
    case 'f': return {"1234.5", "1234.50000000"};
    case 'C': return {"1193046", "1193046"};  // 0x00123456
    // The comma, the space and the two-byte UTF-8 letter would show splitting at separators,
    // trimming in the middle or a change of encoding on the way through the file.
    case 's': case 'L': return {"x,y \xC3\xBA", "x,y \xC3\xBA"};
    case 'd': return {"/a b;/c", "/a b;/c"};
    // The empty place between the two paths must survive: later entries may not move up. On
    // reading, the list is filled to its ten places, hence the seven commas at the end.
    case 'r': return {"/p/1.trk,,/p/2.trk", "/p/1.trk,,/p/2.trk,,,,,,,"};
    case 'T': return {"05-MAR-2021 10:11:12", "05-MAR-2021 10:11:12"};
    // More than 24 hours on purpose: the hours of a duration must not roll over into a day. It
    // comes to 25 × 3600 + 1 = 90001 seconds, which the round trip also checks as a number.
    case 'D': return {"25:00:01", "25:00:01"};
    case 'F': return {"\"DejaVu Sans\" 14 700 1 0 0 34 0", "\"DejaVu Sans\" 14 700 1 0 0 34 0"};
    // With the defaults the slot in force is 2, or 0 by road mode only.
    case 'p': return {"1,2,3,4,5,6,7,8", "3"};
    // Same stored text as for 'p', but the vehicle type 2 is ignored, so mode 0 answers the first
    // value instead of the third.
    case 'P': return {"1,2,3,4,5,6,7,8", "1"};
    case 'q': return {"0.5,1.5,2.5,3,4,5,6,7", "2.5"};
    case 'Q': return {"0.5,1.5,2.5,3,4,5,6,7", "0.5"};
    case 't': return {"a|b|c|d|e|f|g|h", "c"};
    // Reached for the kinds that Cambiable turns away, which have no generic change here.
    default: return {"", ""};
  }
}

// Tells which rows take part in the generic round trip. The writing and the checking loop must
// both ask it, or a setting would be compared with a value it was not given.
bool Cambiable(const Fila& f) {
  // The road mode, the selector and the profile switch decide the slot of the others.
  if (!std::strcmp(f.clave, "UseProfiles") || !std::strcmp(f.clave, "XX_OffRoadOnRoadMode")) return false;
  // The selector 'v' stays out for the reason above. Passwords stay out because they are stored
  // enciphered and cannot be compared through the generic text; one of them is set and checked
  // through its member instead. Memory-only rows do not reach the file.
  return f.tipo != 'v' && f.tipo != 'c' && !EnMemoria(f);
}

// A locale that writes "," as decimal point, built into tmp when none is installed.
bool Locale_Con_Coma(varno_test::TempDir& tmp) {
  // The same locale may be listed under either spelling. On success it stays selected for the
  // whole process, so the caller has to put "C" back.
  for (const char* l : {"de_DE.UTF-8", "de_DE.utf8"})
    if (std::setlocale(LC_ALL, l)) return true;
  // Without the tool none can be built, and the caller then skips the second half of the test.
  if (!varno_test::HaveTool("localedef")) return false;
  // The result of the command is not looked at here; whether the locale came into being is decided
  // by the setlocale call at the end. The output is discarded to keep the test log readable.
  varno_test::Run("localedef -i de_DE -f UTF-8 '" + tmp.file("de_DE.UTF-8") + "' >/dev/null 2>&1");
  // LOCPATH makes the C library look for locales in the temporary folder, so nothing is installed
  // on the system. It is a process-wide variable that the caller removes, and tmp must live as
  // long as the locale is in use.
  setenv("LOCPATH", tmp.path().c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// Writes a changed value into each setting that allows it, saves, and reads all of it back with a
// second configuration. It returns void because the fatal assertions need that; they leave just
// this function, so the caller still goes on to its clean-up.
void Ida_Y_Vuelta(const char* locale) {
  // A new test folder for each call, so the run under the second locale cannot read the file left
  // by the first.
  EntornoConfig env;
  {
    // The inner scope ends the writing configuration before the file is examined, and with it the
    // setting pointers collected from it.
    TConfig a;
    a.Init();
    std::vector<TvarConfig*> reg = Registrados(a);
    std::vector<const Fila*> filas = FilasRegistradas();
    ASSERT_EQ(reg.size(), filas.size());
    for (size_t i = 0; i < reg.size(); i++) {
      if (!Cambiable(*filas[i])) continue;
      // The text is held in a named string because c_str() below points into it.
      std::string t = CambioDe(*filas[i]).escrito;
      // A profile setting takes a value for the current slot by text; all eight go in its
      // stored text.
      if (auto* p = dynamic_cast<TvarConfigRtng*>(reg[i]))
        p->Inner() = t.c_str();
      else
        reg[i]->SetValorStr(t.c_str(), true);
    }
    // Passwords are left out of the loop, so one is set by its member, with a UTF-8 letter, a
    // space and a comma to go through enciphering and back.
    a.internet.Proxy_Password = "p\xC3\xA4ss w,rd";
    // If saving fails there is no file worth reading, so the function stops here.
    ASSERT_TRUE(a.Flush());
  }
  std::string ini = ReadFile(env.App("gps.ini"));
  // Looks at the raw file and not at what a reader makes of it: writing and reading with a decimal
  // comma on both sides would cancel out and hide a file that other locales cannot read. The
  // leading newline ties the key to the start of a line.
  EXPECT_NE(ini.find("\nVelocidad=1234.5000000000"), std::string::npos) << locale;
  EXPECT_NE(ini.find("\nPixels_Linea_Proa=1,2,3,4,5,6,7,8"), std::string::npos) << locale;
  // Profile lists use the comma as separator, so a decimal comma inside a value would make the
  // list ambiguous. The text must be stored as given, points included.
  EXPECT_NE(ini.find("\nCruiseSpeed=0.5,1.5,2.5,3,4,5,6,7"), std::string::npos) << locale;
  TConfig b;
  b.Init();
  std::vector<TvarConfig*> reg = Registrados(b);
  std::vector<const Fila*> filas = FilasRegistradas();
  // The lists are built again for the new instance, and their lengths checked again, since the
  // loop below indexes both.
  ASSERT_EQ(reg.size(), filas.size());
  for (size_t i = 0; i < reg.size(); i++) {
    const Fila& f = *filas[i];
    if (!Cambiable(f)) continue;
    // Compares what the fresh instance answers for the slot in force, not the stored text. The two
    // settings that decide the slot were left at their defaults together with the selector, so
    // slot 2, or 0 by road mode only, applies here too.
    EXPECT_EQ(Valor(reg[i]), CambioDe(f).leido) << locale << " " << f.seccion << "/" << f.clave;
  }
  EXPECT_STREQ(b.internet.Proxy_Password.cc_str(), "p\xC3\xA4ss w,rd") << locale;
  EXPECT_FLOAT_EQ(b.play.Velocidad, 1234.5f) << locale;
  // The typed value confirms that "05-MAR-2021" was understood as day, month and year, with the
  // month name read alike under either locale. The text comparison in the loop could not show that
  // by itself.
  EXPECT_EQ(b.general.Last_Search_New_Version.ReadValT(), TTemps(2021, 3, 5, 10, 11, 12)) << locale;
  // The 25:00:01 written above, as seconds.
  EXPECT_EQ(b.mapa.Scan_forMaps_Interval.ReadValT().segs, 90001.0) << locale;
  // One stored text serves both track-list settings.
  EXPECT_STREQ(b.campos.TrackList_Land_Aire.cc_str(), "x,y \xC3\xBA") << locale;
  // The decimal text 1193046 read back as the colour it stands for.
  EXPECT_EQ(b.colores.Color_Fondo_Mapa.GetColor().color, 0x00123456u) << locale;
}

}  // namespace

// Runs the round trip twice, first under "C" and then with a decimal comma, because number
// formatting and parsing in the C library follow the process locale while the file format must
// not.
TEST(TConfigCatalogo, EveryKindGoesToTheFileAndBackInAnyLocale) {
  // Set explicitly so that the first run does not depend on what an earlier test in the same
  // process left selected.
  std::setlocale(LC_ALL, "C");
  Ida_Y_Vuelta("C");
  // Must outlive the second run, since the locale data may have been built inside this folder.
  varno_test::TempDir tmp;
  // Selecting the locale by name is not taken as enough: the decimal sign actually in force is
  // checked too, as without a comma the second run would only repeat the first.
  if (!Locale_Con_Coma(tmp) || std::localeconv()->decimal_point[0] != ',') {
    // The skip leaves the test at once, so locale and environment are restored before it. Both
    // belong to the process, and a decimal comma left behind would upset later tests that parse
    // defaults with strtod.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    GTEST_SKIP() << "no locale with a decimal comma available";
  }
  Ida_Y_Vuelta("de_DE");
  // Reached even when the run above stopped at a fatal assertion, because that returns from
  // Ida_Y_Vuelta alone.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
}

namespace {

// Every file of a folder that holds the text.
std::vector<std::string> FicherosCon(const std::string& dir, const std::string& text) {
  // Holds the names of the files whose contents match, not their paths. The name itself is not
  // searched.
  std::vector<std::string> r;
  DIR* d = opendir(dir.c_str());
  // A folder that cannot be opened gives the same empty list as a folder without matches.
  if (!d) return r;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // The folder's own entry and its parent's are listed by readdir too and are not files to read.
    if (n == "." || n == "..") continue;
    // A plain search in the whole contents, with no regard to section or key. The text is found
    // wherever it stands, in the ini file, its backup or another file next to them.
    if (ReadFile(dir + "/" + n).find(text) != std::string::npos) r.push_back(n);
  }
  closedir(d);
  return r;
}

}  // namespace

// Two situations in one folder: passwords set by the program and saved twice, so that file and
// backup are both involved, and an existing file that holds them in clear and must be rewritten by
// opening it.
TEST(TConfigCatalogo, PasswordsInClearLeaveTheFolderAtOnce) {
  EntornoConfig env;
  // An empty name gives the application folder itself, the one that is searched as a whole.
  std::string dir = env.App("");
  {
    TConfig c;
    c.Init();
    c.internet.Proxy_Password = "first-secret-1";
    // The first save puts the first password in the file; the save after the next changes then
    // moves it to the backup. With a single save the backup would not be put to the test.
    ASSERT_TRUE(c.Flush());
    c.internet.Proxy_Password = "second-secret-2";  // the backup now holds the first one enciphered
    c.internet.Proxy_User = "u";
    ASSERT_TRUE(c.Flush());
  }
  EXPECT_TRUE(FicherosCon(dir, "first-secret").empty());
  // Both passwords are searched by a fragment in all files of the folder, so neither the current
  // file nor the backup may hold either one as plain text.
  EXPECT_TRUE(FicherosCon(dir, "second-secret").empty());

  // An older file with the passwords in clear, and one enciphered under a lost key.
  std::string perdida(96, 'A');
  WriteFile(env.App("gps.ini"),
            "[Internet]\r\nProxy_Password=old-proxy-pw\r\n[General]\r\nDropBoxPass=old-box-pw\r\n"
            "[GPRS]\r\nGPRS_User_Password=" + perdida + "\r\n[Com]\r\nConn_iPhone_Password=old-ip-pw\r\n");
  // Removes the backup left by the first half, so the second one starts from the file just
  // written. The result is ignored because it makes no difference whether there was a backup.
  std::remove(env.App("gps.ini.BAK").c_str());
  {
    TConfig c;
    // Opening alone has to be enough: no Flush follows before the folder is searched.
    c.Init();
    // The three clear passwords share the prefix "old-", so one search covers them all, in three
    // different sections, and also a backup that might have been made of the old file.
    EXPECT_TRUE(FicherosCon(dir, "old-").empty());
    // Rewriting the file must not lose the values: the members still answer the clear text that
    // was in it.
    EXPECT_STREQ(c.internet.Proxy_Password.cc_str(), "old-proxy-pw");
    EXPECT_STREQ(c.general.DropBoxPass.cc_str(), "old-box-pw");
    EXPECT_STREQ(c.com.Conn_iPhone_Password.cc_str(), "old-ip-pw");
    // A stored value that cannot be deciphered reads as empty; the enciphered text is not handed
    // out as if it were the password.
    EXPECT_STREQ(c.gprs.GPRS_User_Password.cc_str(), "");
    DString porClave;
    // The generic access by section and key goes round the member, and it must not give the clear
    // text either.
    c.GetValorStr("Internet", "Proxy_Password", porClave);
    EXPECT_EQ(std::string(porClave.c_str()).find("old-"), std::string::npos);
  }
  // A new instance has just the rewritten file to go by, so a correct answer shows that the value
  // was stored in a form that can be deciphered later, and not merely removed.
  TConfig d;
  d.Init();
  EXPECT_STREQ(d.internet.Proxy_Password.cc_str(), "old-proxy-pw");
}
