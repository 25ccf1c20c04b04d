#pragma once
// TConfig: the program's settings over "gps.ini" in the application-data folder, with
// "gps.default" of the program folder as fallback. Every setting is a member declared with
// its section, key and default, registered in declaration order; nothing is read before
// Init, and each setting reads its text on first use.
#include "ModulosComunes/config/configuracion.h"

class TConfig : public TConfiguracion {
 public:
  TConfig();
  ~TConfig() override;

  // Opens the settings once; later calls do nothing.
  void Init();
  bool Inicializado() const { return inicializado; }
  // Empties every recent list.
  void ClearRecents();

  // --- not stored
  DString ServidorTracking;
  DString ServidorUpload;
  bool TerminalNMEA = false;
  DString PathIconsPlay;
  DString Path3D;
  int CodepageTexto = 65001;

  // --- language
  TintConfig num_idioma{"General", "num_idioma", this, 0};
  TstringConfig ActivatedLanguages{"General", "ActivatedLanguages", this, "111111111111111111111"};
  TintConfig Advanced_Level{"General", "Advanced_Level", this, 0};

  // --- profiles
  TintConfig UseProfiles{"General", "UseProfiles", this, 1};
  TintConfig XX_OffRoadOnRoadMode{"TiempoReal", "XX_OffRoadOnRoadMode", this, 0};
  TintConfigRtngMode Vehicle_Type{XX_OffRoadOnRoadMode, "TiempoReal", "Vehicle_Type", this,
                                  "2,2,2,2,2,2,2,2"};
  TintConfigRtng Shading{Vehicle_Type, XX_OffRoadOnRoadMode, "3D", "Shading", this,
                         "1,1,1,1,1,1,1,1", true};
  TintConfigRtng UseStaticNavigation_p{Vehicle_Type, XX_OffRoadOnRoadMode, "TiempoReal",
                                       "UseStaticNavigation_p", this, "-1"};
  TstringConfigRtng Nom_Bitmap_MovingMap2{Vehicle_Type, XX_OffRoadOnRoadMode, "TiempoReal",
                                          "Nom_Bitmap_MovingMap2", this, "arrow_moving.png"};
  TstringConfigRtng Nom_Bitmap_MovingMapAnim{Vehicle_Type, XX_OffRoadOnRoadMode, "TiempoReal",
                                             "Nom_Bitmap_MovingMapAnim", this, ""};

  // --- folders
  TConfigDirs Maps2{this, "Maps2", ""};
  TConfigDirs Vuelos{this, "Vuelos", "."};
  TConfigDirs Balizas{this, "Balizas", "."};
  TConfigDirs Rutas{this, "Rutas", "."};
  TConfigDirs Perfiles{this, "Perfiles", "."};
  TConfigDirs Fotos{this, "Fotos", "."};
  TstringConfig Mapas{"Directorios", "Mapas", this, "."};
  TstringConfig Recorded_Tracks3{"Directorios", "Recorded_Tracks3", this, "."};
  TstringConfig dir_downloads{"Directorios", "dir_downloads", this, "."};
  TstringConfig IconosBalizas_Tot_2{"Directorios", "IconosBalizas_Tot_2", this, "."};
  TstringConfig Sky3D{"Directorios", "Sky3D", this, "."};
  TstringConfig Temporal{"Directorios", "Temporal", this, "."};
  TstringConfig CacheWebMaps{"Directorios", "CacheWebMaps", this, "."};
  TstringConfig POIs{"Directorios", "POIs", this, ""};
  TstringConfig SpeedCams{"Directorios", "SpeedCams", this, ""};
  TstringConfig Dir_Mapas_Marcos{"Directorios", "Dir_Mapas_Marcos", this, ""};
  TstringConfig Quelby{"Directorios", "Quelby", this, ""};
  TstringConfig dir_maps_inst1{"Directorios", "dir_maps_inst1", this, ""};
  TstringConfig dir_maps_inst2{"Directorios", "dir_maps_inst2", this, ""};
  TstringConfig IconosBalizas_Combo_2{"Directorios", "IconosBalizas_Combo_2", this, ""};

  // --- recent lists
  TConfigRecent Recent_Cities{true, "Recent_Cities", this, "", 0};
  TConfigRecent Recent_Datums{true, "Recent_Datums", this, "WGS 84", 0};
  TConfigRecent Recent_Symbols{true, "Recent_Symbols", this, "", 0};
  TConfigRecent Recent_Url_Maps{true, "Recent_Url_Maps", this, "", 0};
  TConfigRecent Recent_Maps{true, "Recent_Maps", this, "", 'M'};
  TConfigRecent Recent_Tracks{true, "Recent_Tracks", this, "", 'T'};
  TConfigRecent Recent_Wpts{true, "Recent_Wpts", this, "", 'W'};
  TConfigRecent Recent_Rtes{true, "Recent_Rtes", this, "", 'R'};
  TConfigRecent Recent_Dems{true, "Recent_Dems", this, "", 'D'};
  TConfigRecent Favorites_Files{true, "Favorites_Files", this, "", 0};
  TConfigRecentFiles RecentFiles{true, "Recent", this};

  // --- colours
  TstringConfig Basic__Colors{"Colores", "Basic__Colors", this,
                              "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,00FFFF,FF00FF,"
                              "808080,C0C0C0,800000,008000,000080,808000,008080,800080"};
  TstringConfig Hypsometric_Colors{"Colores", "Hypsometric_Colors", this, "default.hipcolrs"};

  // --- passwords (enciphered with the installation's key)
  TCryptStringConfig DropBoxPass{"General", "DropBoxPass", this};
  TCryptStringConfig Proxy_Password{"Internet", "Proxy_Password", this};
  TCryptStringConfig GPRS_User_Password{"GPRS", "GPRS_User_Password", this};
  TCryptStringConfig Password_Private_Channel{"GPRS", "Password_Private_Channel", this};
  TCryptStringConfig Conn_iPhone_Password{"Com", "Conn_iPhone_Password", this};

  // --- read and written by the option fields
  TintConfig Coordenadas_Sistema{"Coordenadas", "Sistema", this, 0};
  TintConfig DatumDisplay{"Coordenadas", "DatumDisplay", this, 0};
  TintConfig Datum{"Coordenadas", "Datum", this, 0};
  TstringConfig PrimaryProjection{"Mapa", "PrimaryProjection", this, ""};
  TboolConfig Usa_Altura_Elipsoidal{"Com", "Usa_Altura_Elipsoidal", this, false};
  TFontConfig Balizas_Fuente{"Balizas", "Fuente", this};
  TcolorConfig Balizas_Color{"Balizas", "Color", this, TColorIG(0x000000FF)};
  TstringConfig Default_IGC_Name{"Tracks", "Default_IGC_Name", this, "xYYY"};
  TstringConfig Nom_3DIcon_MovingMap_Anim{"TiempoReal", "Nom_3DIcon_MovingMap_Anim", this,
                                          "sphere_red.3di"};
  TboolConfig TimeZoneAutoSummer{"TiempoReal", "TimeZoneAutoSummer", this, true};
  TintConfig Campos_Colorear{"Campos", "Colorear", this, -1};
  TintConfig Filtro_Categoria_Idioma{"Tracks", "Filtro_Categoria_Idioma", this, -2};
  TintConfig Filtro_Categoria_Actividad{"Tracks", "Filtro_Categoria_Actividad", this, -1};
  TintConfig Filtro_Categoria_Dificultad{"Tracks", "Filtro_Categoria_Dificultad", this, -1};

 private:
  bool inicializado = false;
};

extern TConfig Config;
