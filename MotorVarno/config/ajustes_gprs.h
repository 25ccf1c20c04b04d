#pragma once
// The settings of section [GPRS] of "gps.ini", reached as Config.gprs. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_GPRS : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_BOOL_RT(GPRS_Sending_Enabled, "GPRS", "GPRS_Sending_Enabled", false)
  VARNO_INT(GPRS_Sending_Port, "GPRS", "GPRS_Sending_Port", 80)
  VARNO_INT(GPRS_Sending_Timing, "GPRS", "GPRS_Sending_Timing", 30)
  VARNO_STR(GPRS_Sending_Id, "GPRS", "GPRS_Sending_Id", "0000")
  VARNO_INT(GPRS_Sending_PointsPerPacket, "GPRS", "GPRS_Sending_PointsPerPacket", 4)
  VARNO_STR(GPRS_User_Name, "GPRS", "GPRS_User_Name", "")
  VARNO_CRYPT(GPRS_User_Password, "GPRS", "GPRS_User_Password", "")
  VARNO_INT(GPRS_Last_Time, "GPRS", "GPRS_Last_Time", 0)
  VARNO_STR(GPRS_Sending_Nick, "GPRS", "GPRS_Sending_Nick", "")
  VARNO_STR(GPRS_Sending_Email, "GPRS", "GPRS_Sending_Email", "")
  VARNO_BOOL(GPRS_Sending_Config_Ok, "GPRS", "GPRS_Sending_Config_Ok", false)
  VARNO_INT(GPRS_Kbyte_reconnect, "GPRS", "GPRS_Kbyte_reconnect", 500)
  VARNO_INT(GPRS_Envia_por_web, "GPRS", "GPRS_Envia_por_web", 0)
  VARNO_CRYPT(Password_Private_Channel, "GPRS", "Password_Private_Channel", "")
  // The tracking servers: a host (":port" allowed) reached over https; "http://" only for a
  // loopback host. An empty upload or import host is the tracking host.
  VARNO_STR(Host_Servidor_KMQ, "GPRS", "Host_Servidor_KMQ", "tracking.varnoxis.net")
  VARNO_STR(Host_Servidor_MLP, "GPRS", "Host_Servidor_MLP", "")
  VARNO_INT(Puerto_Servidor_MLP, "GPRS", "Port_Servidor_MLP", 8082)
  VARNO_STR(Host_Importacion_Web, "GPRS", "Host_Importacion_Web", "")
  VARNO_STR(Servidor_Cuentas, "GPRS", "Host_Servidor_Cuentas", "accounts.varnoxis.net")
  // The identifier of this installation on the tracking server, made on first use.
  VARNO_STR(Id_Dispositivo, "Registro", "Device_Id", "")
  VARNO_STR(User_Login2, "Registro", "User_Login2", "")
  VARNO_STR(Nom_Usuario, "Registro", "Nom_Usuario", "")
};
