#pragma once
// The viewer as the options tree sees it: it stores settings and reacts to them, switches
// language and datum, runs commands and answers its own fields; it owns the options root.
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/undo.h"

class IDC_Varnoxis;
class TConfigManagerMain;
class TDatos_Varnoxis;
class TMapa;
class TMonitorProc;
class TPerfil;
struct TPointIG;
class TVisor_Varnoxis_Comun;
class TVolGPS;

// Maker and destroyer of the options root. The options layer binds them at start-up; until
// then the viewer has no options root.
struct TFabricaOpciones {
  TConfigManagerMain* (*crea)(TVisor_Varnoxis_Comun* visor);  // built and read
  void (*destruye)(TConfigManagerMain* raiz);
  TElementoGPS* (*elemento)(TConfigManagerMain* raiz);  // the root as an element
};
void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica);

// Switches developer mode ("proto"; off by default). The viewer keeps the mode and answers
// Modo_Desarrollador() of the element model; setting it binds that answer.
void Set_Modo_Desarrollador(bool on);
// Binds the viewer's answer to the element model's question (at start-up).
void Enlaza_Modo_Desarrollador_Visor();

// The map set's opener of catalogued maps: the file opened in the calling thread through the
// viewer given as context; the element when it is a map, else null.
TMapa* FuncAbrirChartVisor(void* visor, const TStringNomFitx& fichero);

class TVisor_Varnoxis_Comun : public TElementoGPS {
 public:
  TVisor_Varnoxis_Comun() : TElementoGPS(TIPO_OBJ_VISOR, nullptr) {}
  ~TVisor_Varnoxis_Comun() override = default;

  virtual bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor);
  virtual void Cambia_Idioma(int n) { idioma = n; }
  virtual void Cambia_Datum_Interno(int n) { datum_interno = n; }
  virtual void Ejecuta_Comanda(TComandasVarnoxis c, bool b, const char* parametro, int n) {
    ultima_comanda = c;
  }
  // No Bluetooth device on this platform.
  void Get_Dispositivo_Bluetooth(DString& d) { d = ""; }
  void Set_Dispositivo_Bluetooth(int n) {}
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool b1, bool b2) override {
    return false;
  }
  // The viewer is named by its whole name and its fields are editable.
  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }

  int idioma = -1;
  int datum_interno = -1;
  int ultima_comanda = -1;
};

class TVisor_Varnoxis : public TVisor_Varnoxis_Comun, public TPropietarioUndo {
 public:
  ~TVisor_Varnoxis() override;
  // Also brings up to date what depends on the setting (the hypsometric colours).
  bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor) override;
  // The options root; with crear it is built and read on first use.
  TConfigManagerMain* GetConfigManagerMain(bool crear);

  // Whether the element still exists: in the document, or the viewer itself or one of its
  // own objects (the options tree). False for null.
  bool Verifica_Objeto(const TElementoGPS* e) const override;
  // Attaches the document: the viewer owns its undo stack when the stack has no owner yet,
  // and the document gets a clipboard when it has none.
  void SetDatos(TDatos_Varnoxis* d);
  // Takes the element out of its container (or the document) and deletes it; the document's
  // selections drop it first.
  void Elimina_Objeto(TElementoGPS& e, bool flag) override;
  int64_t Get_SubObjeto_Select() const override { return subobjeto_select; }
  void Set_SubObjeto_Select(int64_t n) override { subobjeto_select = n; }

  // ---- document attach (begin)
  // The document's notices: elements changed, repaint everything or the view. The window's
  // viewer redraws; here they only count.
  virtual void Modificado_Objetos(bool, TElementoGPS*) { avisos_modificados++; }
  virtual void InvalidateAll() { repintados++; }
  virtual void Invalidate() { repintados++; }
  // The view scale as a fraction.
  virtual double GetEscalaPorcent() { return 1.0; }
  int avisos_modificados = 0;
  int repintados = 0;
  // ---- (end)
  // ---- opening files and profiles (begin)
  // Opens the files into the document, each by the kind its extension names, as one slow
  // process (inline off the main thread, with "/nothread", for memory streams and for
  // workspace sets). On the main thread the errors are shown afterwards (a text starting
  // with "@" as a notice), the view zooms to what opened when asked, and the first opened
  // element is reported and selected. Answers that element, or null.
  TElementoGPS* Abre_Archivos(const Vector<TStringNomFitx>& ficheros, const TPointIG* punto, bool zoom,
                              int filtro, const char* opciones);
  // One file; an empty name opens nothing.
  TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                             int filtro);
  // In the calling thread, without zoom or filter.
  TElementoGPS* Abre_Archivo_noThread(const char* fichero, TMonitorProc* monitor, const char* opciones);
  // One file of a list: the element that joined the document, or null with the error text.
  TElementoGPS* Abre_Archivo_priv(const TStringNomFitx& fichero, DString& error, const TPointIG* punto,
                                  TMonitorProc* monitor, const char* opciones, int filtro);
  // A new empty editable vector map saved as fichero, over the view's screen in its
  // projection (no extent without a view), added to the map set; null on failure.
  TMapa* Crea_Mapa_Vectorial(const TStringNomFitx& fichero);
  // The root of the element tree opens a file for a node (catalogue entry, file manager);
  // the new element is left selected in the document.
  bool LoadElement(TStringNomFitx& fichero) override;
  // Start-up: the files of the command line, or else the auto-open files and the workspace
  // set of the last run.
  void Carga_AutoOpen();

  // Workspace sets. The view part: the screen's rectangle, or the 3D camera.
  bool Guarda_Vista_Perfil(TPerfil& perfil);
  void Set_Vista_Perfil(const TPerfil& perfil);
  // GPX, KML or KMZ names get the tracks, waypoint files and routes as one interchange file;
  // any other name a set of what is open and the view.
  bool Guarda_Perfil(const TStringNomFitx& fichero, DString& error);
  // Reads a set (after clearing everything when asked) and applies it.
  bool Abrir_Perfil(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool limpiar);
  // Opens everything the set names and restores its view.
  bool Abrir_Perfil(TPerfil& perfil, TMonitorProc* monitor);
  // Before all loaded data goes: when leaving (and "Cargar_Ultimos_Objetos" is on) the
  // workspace set of the run is written. The window's viewer also asks and empties the lists;
  // false when refused.
  virtual bool Clear_All_b(bool saliendo);
  // The workspace set of the run, "default.cjt" in the application-data folder.
  const TStringNomFitx& Nom_Perfil();
  // Opens the flight logbook of that name; the window's viewer does it.
  virtual bool Abrir_Libro(const TStringNomFitx& fichero) { return false; }

  IDC_Varnoxis* vista = nullptr;  // the map view's context, not owned
  TStringNomFitx nom_perfil;      // the workspace set of the run ("default.cjt", application data)
  bool abriendo_archivos = false;  // modification notices wait until the list is open
  // ---- (end)
  // ---- timer step and repaint gate (begin)
  // One step of the idle animation; the argument is not used (the map panel passes -1). Runs
  // the common step, the continuous rotation and asks for a repaint when something moved.
  // True while the animation must go on.
  virtual bool EvTimer(int);
  // The common step over the milliseconds elapsed: the view's animated positioning and its
  // inertial panning. Sets actividad when something moved; answers whether to go on.
  virtual bool EvTimer(int transcurrido, bool& actividad);
  // Starts the idle animation through the main window's hook (false without one); either
  // way the next step measures from now.
  virtual bool StartTimerPlay(bool b);
  // A repaint for cells that arrived while maps load may start now: about twice the last
  // paint's time has passed since it ended (plus 0.2 s, or 1 s after a paint of 1 s or more).
  bool Puedo_Repintar_Ahora();
  // While the fleet is active, a repaint waits more than 1.5 s and 1.5 paint times.
  bool IsOkToRepaint();
  // The moving map on a port (0 the main GPS, 1 the second): starting a port that is active
  // stops it. With conectar (and real time) the protocols switch to real-time input first;
  // false when they cannot.
  bool Inicia_Moving_Map(TVolGPS* track, bool conectar, int puerto, bool sin_tiempo_real);
  // Commands 201 and 237: the main GPS on or off.
  bool Activa_Moving_Map(bool conectar);
  // Command 242: the second GPS on or off.
  void Click_Command_MovingMap_Activar_GPS_2();
  void Cierra_Moving_Map(int puerto);
  // The clocks of the view (its tests turn them), or the system's while there is no view.
  double Ticks_Visor() const;
  double Utc_Visor() const;
  // The map panel's frame: draws the whole view; destino_gl is the panel's OpenGL target
  // in 3D, null in 2D. The desktop viewer has nothing to draw by itself.
  virtual void Pinta_Panel(void* destino_gl) {}

  double tick_timer = 0;        // tick of the last timer step, ms
  double tiempo_pintado = 0;    // the last painting of the fixed elements took, ms
  double tick_fin_pintado = 0;  // tick when the last full paint ended, ms
  TTempsUTC hora_fin_pintado;   // when the last full paint ended
  bool giro_continuo = false;   // a continuous 3D rotation runs
  void* ctx_GUI = nullptr;      // the main window: the first argument of every hook
  bool (*fn_StartTimerPlay)(void* ctx, bool b) = nullptr;
  // ---- (end)
  TDatos_Varnoxis* datos = nullptr;  // the document, not owned
  int64_t subobjeto_select = -1;     // the selected sub-object of the selected element

 private:
  TConfigManagerMain* opciones = nullptr;
  const TFabricaOpciones* fabrica = nullptr;  // the maker of opciones, which destroys it
};
