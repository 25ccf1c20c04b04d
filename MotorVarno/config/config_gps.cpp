// The program's settings object.
#include "MotorVarno/config/config_gps.h"

TConfig Config;

TConfig::TConfig() : TConfiguracion("gps.ini", 0) { Set_Usa_Perfiles(&UseProfiles); }

TConfig::~TConfig() { Set_Usa_Perfiles(nullptr); }

void TConfig::Init() {
  TCriticalSectionQRBEntra guard(Lock());
  if (inicializado) return;
  TConfiguracion::Init();
  TerminalNMEA = false;
  Flush();
  inicializado = true;
}

void TConfig::ClearRecents() {
  TConfigRecent* listas[] = {&Recent_Cities, &Recent_Datums,  &Recent_Symbols, &Recent_Url_Maps,
                             &Recent_Maps,   &Recent_Tracks,  &Recent_Wpts,    &Recent_Rtes,
                             &Recent_Dems,   &Favorites_Files, &RecentFiles.recent};
  for (TConfigRecent* l : listas) l->Clear();
}
