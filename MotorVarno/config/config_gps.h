#pragma once
// TConfig: the program's settings over "gps.ini" in the application-data folder, with
// "gps.default" of the program folder as fallback. Every setting is declared with its section,
// key and default in its section's struct (ajustes_<section>.h, reached as Config.<section>),
// registered in declaration order; nothing is read before Init, and each setting reads its text
// on first use. Code that reads a section includes that section's header.
#include <memory>

#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/dibujo/configuracion_dibujo.h"
#include "MotorVarno/config/config_puertos.h"

// Each section of settings is a struct of its own header, ajustes_<section>.h.
struct TAjustes_General;
struct TAjustes_Registro;
struct TAjustes_Files;
struct TAjustes_Directorios;
struct TAjustes_AutoOpen;
struct TAjustes_Mapa;
struct TAjustes_Colores;
struct TAjustes_Coordenadas;
struct TAjustes_Units;
struct TAjustes_DEM;
struct TAjustes_Bitmaps;
struct TAjustes_Marcas;
struct TAjustes_Polilines;
struct TAjustes_Vista3D;
struct TAjustes_Luces3D;
struct TAjustes_Iconos;
struct TAjustes_Play;
struct TAjustes_Video;
struct TAjustes_Fotos;
struct TAjustes_Tracks;
struct TAjustes_Rutas;
struct TAjustes_Balizas;
struct TAjustes_Graficas;
struct TAjustes_Campos;
struct TAjustes_Radios;
struct TAjustes_Race;
struct TAjustes_Logbook;
struct TAjustes_Defecto;
struct TAjustes_Navigation;
struct TAjustes_Database;
struct TAjustes_TiempoReal;
struct TAjustes_Com;
struct TAjustes_GPRS;
struct TAjustes_Internet;
struct TAjustes_Windows;
struct TAjustes_Vistas;
struct TAjustes_FKeys;
struct TAjustes_CNIG;
struct TAreasConfig;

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

  // --- the settings, a struct per section of "gps.ini" (ajustes_<section>.h), built in this
  // order so that they register in it
 private:
  std::unique_ptr<TAreasConfig> areas_;

 public:
  TAjustes_General& general;
  TAjustes_Registro& registro;
  TAjustes_Files& files;
  TAjustes_Directorios& directorios;
  TAjustes_AutoOpen& autoopen;
  TAjustes_Mapa& mapa;
  TAjustes_Colores& colores;
  TAjustes_Coordenadas& coordenadas;
  TAjustes_Units& units;
  TAjustes_DEM& dem;
  TAjustes_Bitmaps& bitmaps;
  TAjustes_Marcas& marcas;
  TAjustes_Polilines& polilines;
  TAjustes_Vista3D& vista3d;
  TAjustes_Luces3D& luces3d;
  TAjustes_Iconos& iconos;
  TAjustes_Play& play;
  TAjustes_Video& video;
  TAjustes_Fotos& fotos;
  TAjustes_Tracks& tracks;
  TAjustes_Rutas& rutas;
  TAjustes_Balizas& balizas;
  TAjustes_Graficas& graficas;
  TAjustes_Campos& campos;
  TAjustes_Radios& radios;
  TAjustes_Race& race;
  TAjustes_Logbook& logbook;
  TAjustes_Defecto& defecto;
  TAjustes_Navigation& navigation;
  TAjustes_Database& database;
  TAjustes_TiempoReal& tiempo_real;
  TAjustes_Com& com;
  TAjustes_GPRS& gprs;
  TAjustes_Internet& internet;
  TAjustes_Windows& windows;
  TAjustes_Vistas& vistas;
  TAjustes_FKeys& fkeys;
  TAjustes_CNIG& cnig;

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
