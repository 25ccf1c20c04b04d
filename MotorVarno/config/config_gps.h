#pragma once
// TConfig: the program's settings over "gps.ini" in the application-data folder, with
// "gps.default" of the program folder as fallback. Every setting is a member declared with
// its section, key and default (the catalogue, config_gps_catalogo.h), registered in
// declaration order; nothing is read before Init, and each setting reads its text on first use.
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/dibujo/configuracion_dibujo.h"
#include "MotorVarno/config/config_puertos.h"

// A recent list answering by section and key, as its ten entries joined by ",".
class TvarConfigReciente : public TvarConfig {
 public:
  // Either list or files (whose general list is meant); files may not be built yet.
  TvarConfigReciente(TConfigRecent* list, TConfigRecentFiles* files, const char* key,
                     TConfiguracion* store, const char* def)
      : TvarConfig(true, "Files", key, store), lista(list), ficheros(files), defecto(def) {}

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 private:
  TConfigRecent& Lista() { return lista ? *lista : ficheros->recent; }
  TConfigRecent* lista;
  TConfigRecentFiles* ficheros;
  const char* defecto;
};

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
  // The NMEA sentences received are written into the main log.
  bool LogNMEA = false;
  DString PathIconsPlay;
  DString Path3D;
  int CodepageTexto = 65001;
  // Set by the moving map while it records a track; the fleet reports it.
  bool GrabandoTrack = false;
  // Pixels within which a click hits a route, waypoint or vector object; the document sets it.
  float ToleranciaClick = 0;

  // --- the settings
#define VARNO_INT(m, s, k, d) TintConfig m{true, s, k, this, d};
#define VARNO_INT_RT(m, s, k, d) TintConfig m{false, s, k, this, d};
#define VARNO_BOOL(m, s, k, d) TboolConfig m{true, s, k, this, d};
#define VARNO_BOOL_RT(m, s, k, d) TboolConfig m{false, s, k, this, d};
#define VARNO_STR(m, s, k, d) TstringConfig m{true, s, k, this, d};
#define VARNO_CRYPT(m, s, k, d) TCryptStringConfig m{true, s, k, this, d};
#define VARNO_FLOAT(m, s, k, d) TfloatConfig m{true, s, k, this, d};
#define VARNO_COLOR(m, s, k, d) TcolorConfig m{true, s, k, this, d};
#define VARNO_TEMPS(m, s, k, d) TTempsConfig m{true, s, k, this, d};
#define VARNO_DIFTEMPS(m, s, k, d) TDifTempsConfig m{true, s, k, this, d};
#define VARNO_FONT(m, s, k, d) TFontConfig m{true, s, k, this, d};
#define VARNO_LIST(m, s, k, n, d) TVecStringConfig m{true, s, k, this, d, n};
#define VARNO_DIRS(m, k, d) TConfigDirs m{this, k, d};
#define VARNO_RECENT(m, k, d, l) \
  TConfigRecent m{true, k, this, d, l}; \
  TvarConfigReciente m##_ajuste{&m, nullptr, k, this, d};
// The list's own setting registers first: "Recent" comes before "Last_Track" and "Last_Maps".
#define VARNO_RECENTFILES(m, k) \
  TvarConfigReciente m##_ajuste{nullptr, &m, k, this, ""}; \
  TConfigRecentFiles m{true, k, this};
// The road mode and the vehicle selector are declared further on; only references are kept.
#define VARNO_PINT(m, s, k, d, solo) TintConfigRtng m{Vehicle_Type, XX_OffRoadOnRoadMode, s, k, this, d, solo};
#define VARNO_PFLOAT(m, s, k, d, solo) TfloatConfigRtng m{Vehicle_Type, XX_OffRoadOnRoadMode, s, k, this, d, solo};
#define VARNO_PSTR(m, s, k, d, solo) TstringConfigRtng m{Vehicle_Type, XX_OffRoadOnRoadMode, s, k, this, d, solo};
#define VARNO_PMODE(m, s, k, d) TintConfigRtngMode m{XX_OffRoadOnRoadMode, s, k, this, d};
#include "MotorVarno/config/config_gps_catalogo.h"
#undef VARNO_INT
#undef VARNO_INT_RT
#undef VARNO_BOOL
#undef VARNO_BOOL_RT
#undef VARNO_STR
#undef VARNO_CRYPT
#undef VARNO_FLOAT
#undef VARNO_COLOR
#undef VARNO_TEMPS
#undef VARNO_DIFTEMPS
#undef VARNO_FONT
#undef VARNO_LIST
#undef VARNO_DIRS
#undef VARNO_RECENT
#undef VARNO_RECENTFILES
#undef VARNO_PINT
#undef VARNO_PFLOAT
#undef VARNO_PSTR
#undef VARNO_PMODE

  // --- the GPS port records of section "Com"
  TConfigPuertos Puertos{this};

  // --- folders (config_carpetas.cpp). With todo true the whole list text; else the first
  // folder of the list, or the empty text.
  DString GetDirMapas(bool todo);
  DString GetDirVuelos(bool todo);
  DString GetDirWpts(bool todo);
  DString GetDirRutas(bool todo);
  DString GetDirPerfiles(bool todo);
  DString GetDirFotos(bool todo);
  DString GetDirMovingMap(bool todo);
  // Expands a path macro ("$(Varnoxis)", "$(VarnoxisData)", ...) at the start of a name.
  void Sustituye_MacrosVarnoxis(DString& nombre);
  // Gives an unset folder setting (empty or starting with ".") a default folder and creates it:
  // tipo 2 directly under the program's documents folder, 0 and 3 under the application-data
  // folder. A setting already set (even to an older, doubled "Varnoxis/Varnoxis" folder) stays.
  void Crea_Carpeta_si_Punto(TstringConfig& ajuste, const char* nombre, int tipo);
  bool Crea_Carpetas();
  // Every setting back to its default, then the default folders again.
  bool SetByDefault(const char* alternativa);
  void Set_Path_Docs_Apple(const char* base, const char* extra);

 private:
  bool inicializado = false;
};

extern TConfig Config;
// The folder exists or was created (its parent too when needed).
bool Crea_Carpeta(const char* carpeta);

// ---- calib: names passed in by scripts and pages
// Whether a file name (existing or still to be written) lies, once links, "." and ".." are
// resolved, inside one of the user's data folders: the documents and application-data folders
// and every configured map, track, waypoint, route, profile, photo and download folder. On
// false the error text says why. A name a script or page gives must pass before it is read or
// written; path macros are expanded by the caller first.
bool Ruta_Bajo_Carpetas_Usuario(const char* fichero, DString& error);
bool Ruta_Bajo_Carpetas_Usuario(TConfig& c, const char* fichero, DString& error);
