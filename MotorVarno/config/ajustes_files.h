#pragma once
// The settings of section [Files] of "gps.ini", reached as Config.files. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Files : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_RECENT(Recent_Cities, "Recent_Cities", "", 0)
  VARNO_RECENTFILES(RecentFiles, "Recent")
  // "Last_Track" and "Last_Maps" (texts, "") are parts of RecentFiles, declared with it.
  VARNO_RECENT(Recent_Datums, "Recent_Datums", "WGS 84", 0)
  VARNO_RECENT(Recent_Symbols, "Recent_Symbols", "", 0)
  VARNO_RECENT(Recent_Url_Maps, "Recent_Url_Maps", "", 0)
  VARNO_RECENT(Recent_Maps, "Recent_Maps", "", 'M')
  VARNO_RECENT(Recent_Tracks, "Recent_Tracks", "", 'T')
  VARNO_RECENT(Recent_Wpts, "Recent_Wpts", "", 'W')
  VARNO_RECENT(Recent_Rtes, "Recent_Rtes", "", 'R')
  VARNO_RECENT(Recent_Dems, "Recent_Dems", "", 'D')
  VARNO_RECENT(Favorites_Files, "Favorites_Files", "", 0)
  VARNO_BOOL(Guardar_Bloqueando_Usuario, "Files", "Guardar_Bloqueando_Usuario", false)
  VARNO_INT(Importing_Default_Type, "Files", "Importing_Default_Type", -1)
  VARNO_INT(Unifying_Default_Raster_Type, "Files", "Unifying_Default_Raster_Type", -1)
};
