#pragma once
// The settings of section [General] of "gps.ini", reached as Config.general. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_General : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(num_idioma, "General", "num_idioma", 0)
  VARNO_STR(ActivatedLanguages, "General", "ActivatedLanguages", "111111111111111111111")
  VARNO_INT(voice, "General", "voice", 1)
  VARNO_INT(idc_driver, "General", "idc_driver", -1)
  // A library name to load: used only as a system library name, never as a path.
  VARNO_STR(opengl_dll, "General", "opengl_dll", "")
  VARNO_INT(ExecCommand_at_Start, "General", "ExecCommand_at_Start", -1)
  VARNO_INT(Advanced_Level, "General", "Advanced_Level", 0)
  VARNO_INT(UseProfiles, "General", "UseProfiles", 1)
  VARNO_BOOL(IsANTPlus, "General", "IsANTPlus", false)
  VARNO_STR(DropBoxUser, "General", "DropBoxUser", "")
  VARNO_CRYPT(DropBoxPass, "General", "DropBoxPass", "")
  VARNO_BOOL(DropBoxRemember, "General", "DropBoxRemember", false)
  VARNO_BOOL(Search_New_Version_, "General", "Search_New_Version_", true)
  VARNO_INT(Level_New_Version, "General", "Level_New_Version", 2)
  VARNO_TEMPS(Last_Search_New_Version, "General", "Last_Search_New_Version", TTemps(2000, 1, 1, 0, 0, 0))
  VARNO_BOOL(Preview_in_FileOpen, "General", "Preview_in_FileOpen", true)
  VARNO_BOOL(Use_Context_Menus, "General", "Use_Context_Menus", true)
  VARNO_STR(LastVarnoScript_Debug, "General", "LastVarnoScript_Debug", "")
  VARNO_BOOL(Scan_Trks_Wpts_Rtes, "General", "Scan_Trks_Wpts_Rtes", true)
  VARNO_INT(Modo_Proto, "General", "Modo_Proto", 0)
  VARNO_INT(BatteryType, "General", "BatteryType", 0)
  VARNO_BOOL(HardwareOSupdate, "General", "HardwareOSupdate", false)
};
