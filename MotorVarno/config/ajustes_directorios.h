/*
 * Keeps the places the program reads from and writes to, such as tracks, maps, waypoints, icons,
 * downloads and the web map cache, along with a few switches and numbers that go with them. Most
 * values are paths held as text, and the rows only store them: nothing here checks that a folder
 * exists.
 */
#pragma once
// The settings of section [Directorios] of "gps.ini", reached as Config.directorios. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

// Member names can match a whole section elsewhere: Config.directorios.Balizas is a folder
// setting, while Config.balizas is the group of waypoint preferences. A key such as "Rutas" also
// exists in [Colores], so it identifies a setting only together with its section.
struct TAjustes_Directorios : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // A default of "." is a relative path. Icon settings may name an archive instead of a folder, as
  // "movingmap.zip" does, so don't assume a directory. VARNO_DIRS rows pass just member, key and
  // default, with no section argument.
  VARNO_STR(Recorded_Tracks3, "Directorios", "Recorded_Tracks3", ".")
  VARNO_BOOL(Hide_Recorded_Tracks, "Directorios", "Hide_Recorded_Tracks", false)
  VARNO_DIRS(Maps2, "Maps2", "")
  VARNO_DIRS(Vuelos, "Vuelos", ".")
  VARNO_DIRS(Balizas, "Balizas", ".")
  VARNO_DIRS(Rutas, "Rutas", ".")
  VARNO_DIRS(Perfiles, "Perfiles", ".")
  VARNO_STR(Quelby, "Directorios", "Quelby", "")
  VARNO_DIRS(Fotos, "Fotos", ".")
  VARNO_STR(Temporal, "Directorios", "Temporal", ".")
  VARNO_STR(Backup_Tracks, "Directorios", "Backup_Tracks", ".")
  VARNO_STR(Sky3D, "Directorios", "Sky3D", ".")
  VARNO_STR(Mapas_Import, "Directorios", "Mapas_Import", ".")
  VARNO_STR(Mapas, "Directorios", "Mapas", ".")
  VARNO_STR(dir_maps_inst1, "Directorios", "dir_maps_inst1", "")
  VARNO_STR(dir_maps_inst2, "Directorios", "dir_maps_inst2", "")
  VARNO_STR(Path_TOP50_maps, "Directorios", "Path_TOP50_maps", "")
  VARNO_STR(dir_icons_movingmap_3, "Directorios", "dir_icons_movingmap_3", "movingmap.zip")
  VARNO_STR(IconosBalizas_Tot_2, "Directorios", "IconosBalizas_Tot_2", ".")
  VARNO_STR(IconosBalizas_Combo_2, "Directorios", "IconosBalizas_Combo_2", "varnoxis.zip")
  VARNO_STR(CouseTrackIcons_3, "Directorios", "CouseTrackIcons_3", "garmin_edge.zip")
  VARNO_STR(dir_downloads, "Directorios", "dir_downloads", ".")
  VARNO_INT(num_temp, "Directorios", "num_temp", 1)
  VARNO_INT(selec_dir_multifolder, "Directorios", "selec_dir_multifolder", 0)
  VARNO_BOOL(HasToDownloadDemoData, "Directorios", "HasToDownloadDemoData", false)
  VARNO_BOOL(never_show_other_folders, "Directorios", "never_show_other_folders", false)
  VARNO_STR(POIs, "Directorios", "POIs", "")
  VARNO_STR(SpeedCams, "Directorios", "SpeedCams", "")
  VARNO_STR(Dir_Mapas_Marcos, "Directorios", "Dir_Mapas_Marcos", "")
  VARNO_STR(VersionUpdate, "Directorios", "VersionUpdate", "")
  VARNO_STR(CacheWebMaps, "Directorios", "CacheWebMaps", ".")
  VARNO_INT(MaxCacheWebMaps, "Directorios", "MaxCacheWebMaps", 100)
  VARNO_BOOL(use_cache_webmaps, "Directorios", "use_cache_webmaps", false)
};
