// The program's settings object.
#include "MotorVarno/config/config_gps.h"

#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "MotorVarno/config/ajustes_config.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

TConfig Config;

TConfig::TConfig() : TConfiguracion("gps.ini", 0) {
  Set_Usa_Perfiles(&UseProfiles);
  TCryptStringConfig* claves[] = {&DropBoxPass, &Proxy_Password, &GPRS_User_Password,
                                  &Password_Private_Channel, &Conn_iPhone_Password};
  for (TCryptStringConfig* c : claves) c->Acepta_Texto_Claro(true);
}

TConfig::~TConfig() { Set_Usa_Perfiles(nullptr); }

void TConfig::Init() {
  TCriticalSectionQRBEntra guard(Lock());
  if (inicializado) return;
  TConfiguracion::Init();
  // Built-in tracking server; the position-tracking protocol and the upload use it.
  ServidorTracking = "tracking.varnoxis.example";
  ServidorUpload = "tracking.varnoxis.example";
  TerminalNMEA = false;
  Puertos.Lee();
  TColoresIG::Lee_Predeterminados(Basic__Colors.c_str());
  int mb = Max_Text_Download_MB.Get();
  TInternetQRB::SetMaxTexto(mb > 0 ? (int64_t)mb * 1048576 : 0);
  // A password an older file kept in clear leaves it now. The flush keeps the previous text
  // as the backup file, so a second one replaces that copy too.
  TCryptStringConfig* claves[] = {&DropBoxPass, &Proxy_Password, &GPRS_User_Password,
                                  &Password_Private_Channel, &Conn_iPhone_Password};
  bool reescrita = false;
  for (TCryptStringConfig* c : claves) reescrita |= c->Cifra_Texto_Claro();
  Flush();
  if (reescrita && GetIni()) {
    GetIni()->TeModifique();
    Flush();
  }
  inicializado = true;
  // The coordinate code reads its settings through the program's object from now on; a
  // local settings object (a second profile, a test) must not redirect them.
  if (this == &Config) Enlaza_Ajustes_Config();
}

void TConfig::ClearRecents() {
  TConfigRecent* listas[] = {&Recent_Cities, &RecentFiles.recent, &Recent_Datums,  &Recent_Symbols,
                             &Recent_Url_Maps, &Recent_Maps,   &Recent_Tracks,  &Recent_Wpts,
                             &Recent_Rtes,   &Recent_Dems,     &Favorites_Files};
  for (TConfigRecent* l : listas) l->Clear();
}

// ---------------------------------------------------------------------------------------------
// TvarConfigReciente

void TvarConfigReciente::SetValorStr(const char* text, bool write) {
  // The list reads its own key; loading has nothing to add.
  if (write) Lista().Set_Texto(text);
}

void TvarConfigReciente::GetValorStr(DString& out) { out = Lista().Texto(); }

void TvarConfigReciente::ResetValor() { Lista().Set_Texto(defecto); }
