// The program's settings object.
#include "MotorVarno/config/config_gps.h"

#include "MotorVarno/config/ajustes_autoopen.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_bitmaps.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_cnig.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_database.h"
#include "MotorVarno/config/ajustes_defecto.h"
#include "MotorVarno/config/ajustes_dem.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_fkeys.h"
#include "MotorVarno/config/ajustes_fotos.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_graficas.h"
#include "MotorVarno/config/ajustes_iconos.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/ajustes_luces3d.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_marcas.h"
#include "MotorVarno/config/ajustes_navigation.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_polilines.h"
#include "MotorVarno/config/ajustes_race.h"
#include "MotorVarno/config/ajustes_radios.h"
#include "MotorVarno/config/ajustes_registro.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_units.h"
#include "MotorVarno/config/ajustes_video.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"

#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "MotorVarno/config/ajustes_config.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

// Every section in the order of the file; the profile settings of the sections before
// [TiempoReal] keep references to its vehicle selector and road mode, built after them.
struct TAreasConfig {
  explicit TAreasConfig(TConfiguracion* a) : almacen(a) {}
  TConfiguracion* almacen;
  TAjustes_General general{almacen};
  TAjustes_Registro registro{almacen};
  TAjustes_Files files{almacen};
  TAjustes_Directorios directorios{almacen};
  TAjustes_AutoOpen autoopen{almacen};
  TAjustes_Mapa mapa{almacen};
  TAjustes_Colores colores{almacen};
  TAjustes_Coordenadas coordenadas{almacen};
  TAjustes_Units units{almacen};
  TAjustes_DEM dem{almacen};
  TAjustes_Bitmaps bitmaps{almacen};
  TAjustes_Marcas marcas{almacen};
  TAjustes_Polilines polilines{almacen};
  TAjustes_Vista3D vista3d{almacen, tiempo_real.Vehicle_Type, tiempo_real.XX_OffRoadOnRoadMode};
  TAjustes_Luces3D luces3d{almacen};
  TAjustes_Iconos iconos{almacen};
  TAjustes_Play play{almacen};
  TAjustes_Video video{almacen};
  TAjustes_Fotos fotos{almacen};
  TAjustes_Tracks tracks{almacen};
  TAjustes_Rutas rutas{almacen, tiempo_real.Vehicle_Type, tiempo_real.XX_OffRoadOnRoadMode};
  TAjustes_Balizas balizas{almacen};
  TAjustes_Graficas graficas{almacen};
  TAjustes_Campos campos{almacen};
  TAjustes_Radios radios{almacen};
  TAjustes_Race race{almacen};
  TAjustes_Logbook logbook{almacen};
  TAjustes_Defecto defecto{almacen};
  TAjustes_Navigation navigation{almacen};
  TAjustes_Database database{almacen};
  TAjustes_TiempoReal tiempo_real{almacen};
  TAjustes_Com com{almacen};
  TAjustes_GPRS gprs{almacen};
  TAjustes_Internet internet{almacen};
  TAjustes_Windows windows{almacen, tiempo_real.Vehicle_Type, tiempo_real.XX_OffRoadOnRoadMode};
  TAjustes_Vistas vistas{almacen, tiempo_real.Vehicle_Type, tiempo_real.XX_OffRoadOnRoadMode};
  TAjustes_FKeys fkeys{almacen};
  TAjustes_CNIG cnig{almacen};
};

TConfig Config;

TConfig::TConfig()
    : TConfiguracion("gps.ini", 0),
      areas_(std::make_unique<TAreasConfig>(this)),
      general(areas_->general),
      registro(areas_->registro),
      files(areas_->files),
      directorios(areas_->directorios),
      autoopen(areas_->autoopen),
      mapa(areas_->mapa),
      colores(areas_->colores),
      coordenadas(areas_->coordenadas),
      units(areas_->units),
      dem(areas_->dem),
      bitmaps(areas_->bitmaps),
      marcas(areas_->marcas),
      polilines(areas_->polilines),
      vista3d(areas_->vista3d),
      luces3d(areas_->luces3d),
      iconos(areas_->iconos),
      play(areas_->play),
      video(areas_->video),
      fotos(areas_->fotos),
      tracks(areas_->tracks),
      rutas(areas_->rutas),
      balizas(areas_->balizas),
      graficas(areas_->graficas),
      campos(areas_->campos),
      radios(areas_->radios),
      race(areas_->race),
      logbook(areas_->logbook),
      defecto(areas_->defecto),
      navigation(areas_->navigation),
      database(areas_->database),
      tiempo_real(areas_->tiempo_real),
      com(areas_->com),
      gprs(areas_->gprs),
      internet(areas_->internet),
      windows(areas_->windows),
      vistas(areas_->vistas),
      fkeys(areas_->fkeys),
      cnig(areas_->cnig) {
  Set_Usa_Perfiles(&general.UseProfiles);
  TCryptStringConfig* claves[] = {&general.DropBoxPass, &internet.Proxy_Password, &gprs.GPRS_User_Password,
                                  &gprs.Password_Private_Channel, &com.Conn_iPhone_Password};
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
  TColoresIG::Lee_Predeterminados(colores.Basic__Colors.c_str());
  int mb = internet.Max_Text_Download_MB.Get();
  TInternetQRB::SetMaxTexto(mb > 0 ? (int64_t)mb * 1048576 : 0);
  // A password an older file kept in clear leaves it now. The flush keeps the previous text
  // as the backup file, so a second one replaces that copy too.
  TCryptStringConfig* claves[] = {&general.DropBoxPass, &internet.Proxy_Password, &gprs.GPRS_User_Password,
                                  &gprs.Password_Private_Channel, &com.Conn_iPhone_Password};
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
  TConfigRecent* listas[] = {&files.Recent_Cities, &files.RecentFiles.recent, &files.Recent_Datums,  &files.Recent_Symbols,
                             &files.Recent_Url_Maps, &files.Recent_Maps,   &files.Recent_Tracks,  &files.Recent_Wpts,
                             &files.Recent_Rtes,   &files.Recent_Dems,     &files.Favorites_Files};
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
