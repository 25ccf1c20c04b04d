#pragma once
// The settings of section [Com] of "gps.ini", reached as Config.com. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Com : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  // The port list (its own keys of "Com") belongs to TConfigPuertos.
  VARNO_BOOL(ActivateMovingMap_at_Start, "Com", "ActivateMovingMap_at_Start", false)
  VARNO_BOOL(Usa_Altura_Elipsoidal, "Com", "Usa_Altura_Elipsoidal", true)
  VARNO_BOOL(Comm_Fast_Garmin, "Com", "Comm_Fast_Garmin", true)
  VARNO_INT(Comm_Timeout_Chars2, "Com", "Comm_Timeout_Chars2", 100)
  VARNO_INT(Comm_Timeout_Garmin, "Com", "Comm_Timeout_Garmin", 500)
  VARNO_INT(Comm_NNEA_Timeout, "Com", "Comm_NNEA_Timeout", 2000)
  VARNO_BOOL(Fix_Competino_Bug_114, "Com", "Fix_Competino_Bug_114", true)
  VARNO_FLOAT(Comm_GPS_time_difference, "Com", "Comm_GPS_time_difference", 13.0f)
  VARNO_INT(Comm_TimeWait_Galileo, "Com", "Comm_TimeWait_Galileo", 800)
  VARNO_BOOL(Comm_Register_All, "Com", "Comm_Register_All", false)
  VARNO_BOOL(Shutdown_GPS_at_end, "Com", "Shutdown_GPS_at_end", false)
  VARNO_INT(Last_Autodetect_Protocol, "Com", "Last_Autodetect_Protocol", 0)
  VARNO_BOOL(Separate_Downloaded_Tracks, "Com", "Separate_Downloaded_Tracks", true)
  VARNO_BOOL(Trim_Downloaded_Tracks, "Com", "Trim_Downloaded_Tracks", true)
  VARNO_STR(Id_bluetooth, "Com", "Id_bluetooth", "")
  VARNO_STR(Id_bluetooth_uuid, "Com", "Id_bluetooth_uuid", "")
  VARNO_INT(Id_bluetooth_class, "Com", "Id_bluetooth_class", 0)
  VARNO_INT(Id_bluetooth_port, "Com", "Id_bluetooth_port", 0)
  VARNO_STR(Conn_iPhone_IP, "Com", "Conn_iPhone_IP", "")
  VARNO_CRYPT(Conn_iPhone_Password, "Com", "Conn_iPhone_Password", "")
  VARNO_BOOL(Conn_iPhone_Bonjour, "Com", "Conn_iPhone_Bonjour", false)
  VARNO_BOOL(Conn_ActiveSyncAtStart, "Com", "Conn_ActiveSyncAtStart", true)
  // device protocols: the read waits of SiRF frames and Magellan lines, in ms
  VARNO_INT(Comm_Timeout_Sirf, "Com", "Comm_Timeout_Sirf", 2000)
  VARNO_INT(Comm_Timeout_Magellan, "Com", "Comm_Timeout_Magellan", 500)
};
