#pragma once
// The settings of section [Internet] of "gps.ini", reached as Config.internet. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Internet : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_STR(Proxy_Name, "Internet", "Proxy_Name", "")
  VARNO_INT(Proxy_Port, "Internet", "Proxy_Port", 0)
  VARNO_STR(Proxy_User, "Internet", "Proxy_User", "")
  VARNO_CRYPT(Proxy_Password, "Internet", "Proxy_Password", "")
  VARNO_BOOL(Ask_for_Broadcast_News, "Internet", "Ask_for_Broadcast_News", false)
  VARNO_BOOL(Save_Downloads_Permanent, "Internet", "Save_Downloads_Permanent", false)
  // Base addresses of the elevation tile servers: SRTM 2.1 folders (SRTM1/, SRTM3/) and DTED.
  VARNO_STR(DEM_SRTM_URL, "Internet", "DEM_SRTM_URL", "https://dds.cr.usgs.gov/srtm/version2_1")
  VARNO_STR(DEM_DTED_URL, "Internet", "DEM_DTED_URL", "")
  VARNO_BOOL(Local_Emulation, "Internet", "Local_Emulation", false)
  VARNO_INT(Connection, "Internet", "Connection", 0)
  VARNO_INT(Activate_Broadcast, "Internet", "Activate Broadcast", 0)
  // Downloads into memory (not into files) fail past this many megabytes; 0: no limit.
  VARNO_INT(Max_Text_Download_MB, "Internet", "Max_Text_Download_MB", 64)
  // The program's web server (track-sharing providers); https only.
  VARNO_STR(Servidor_Web, "Internet", "Web_Server", "https://www.varnoxis.net")
};
