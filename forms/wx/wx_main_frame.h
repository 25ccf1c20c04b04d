#pragma once
// The main window: owner of the document and the main viewer, of the button bars, the menu
// bar, the status bar and the maps timer. The engine reaches it only through the hook table
// Init_Frame_2D writes into each viewer (plain functions taking the window as context).
// Commands from menus, bars and keys go to the docked panels first, then to the window's own
// commands, then to the viewer.
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "MotorVarno/comandas/comandas.h"
#include "forms/comun/frame_flotante.h"
#include "forms/comun/wx_vcl_controls.h"
#include "forms/wx/datos_varnoxis_pc.h"
#include "forms/wx/wx_menu_varno.h"

class TFrame_2D;
class TCFrame_2D;
class TGestorFormsPpal;
class TFontRender;
class TFrame_ToolBarVarno;
class TStatusBar;
class TDatosCrearFavoritos;
class TMonitorProc;
class TBaliza;
class TMapa;
class TVarnoScript;
class TVisor_Varnoxiswx;
class TRecursosVarnoxis;
class wxCloseEvent;
class wxCommandEvent;
class wxDropFilesEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxMenuBar;
class wxSizeEvent;
class wxTimer;
class wxTimerEvent;

// A warning from any thread (integer: code, string: text), and the automatic open on the
// first turn of the event loop.
wxDECLARE_EVENT(WM_QRB_WARNING, wxCommandEvent);
wxDECLARE_EVENT(WM_QRB_AUTOOPEN, wxCommandEvent);

class MyFrame : public wxFrame, public TControl {
 public:
  // propio: a viewer of a derived class the window takes over (tests); null, its own.
  explicit MyFrame(TVisor_Varnoxiswx* propio = nullptr);
  ~MyFrame() override;
  MyFrame(const MyFrame&) = delete;
  MyFrame& operator=(const MyFrame&) = delete;

  void* Creat(TControl* c) override { return c; }

  TVisor_Varnoxiswx& Visor() { return *visor; }
  TDatos_Varnoxis& Datos() { return *datos; }
  TFrame_2D* Panel() const { return frame_2d; }
  TFrame_ToolBarVarno* Barras() const { return barras; }
  TStatusBar* Barra_Estado() const { return status_bar; }
  bool Play() const { return play; }
  wxTimer* Timer_Mapas() const { return timer_mapas; }

  // The hook table into a viewer, then the panel binds it (the main map and every further
  // map view).
  void Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& v);
  void SetTitulo();

  // ---- bars, menus and state refreshes
  void Actu_Botones_Configurables();
  void Configura_Menu_Ppal();
  // The user's key map: keys with Ctrl or Alt and the function keys run their command anywhere
  // in the window (as accelerators); the others, which lists and text boxes use themselves,
  // only while the map has the focus (Tecla_Usuario).
  void Aplica_Mapa_Teclas();
  bool Tecla_Usuario(int tecla);
  static const int kPrimerIdTecla = 20000;  // accelerator ids, one per key-map entry
  void Actu_Menu_Config();
  void Actu_Paneles_Nocturno(bool forzar);
  void Actu_Checks_Global();
  void Traduce_Menu();
  // After a language change: menus, names, panels, bars, field names, options.
  void Traduce_Todo();
  void ReLayout();
  bool Layout() override;

  // ---- command entry: 0 handled or nothing to report
  int Ejecuta_Comanda(TComandasVarnoxis comanda, const char* parametro, bool forzar, TMonitorProc* monitor,
                      TVisor_Varnoxiswx* v);
  int EvEjecutaComanda(TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                       TVisor_Varnoxiswx* v);
  static int onEjecutaComanda(void* ctx, TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                              TVisor_Varnoxiswx* v);
  void Invalidate();
  // The application's key filter: 1 takes the key, -1 lets the toolkit go on.
  int OnKeyEvent(wxKeyEvent& e);

  // ---- notices from the engine
  void Datos_Modificados(TElementoGPS* e);
  void Cambia_Objeto_Seleccionado();
  bool onStartTimerPlay(bool play_on);
  void Revisa_ThreadsCharts(bool forzar);
  // Any thread: queues the warning in developer mode, else logs level 1.
  void EvWarning(int codigo, const char* texto, int nivel);
  static void onWarning(void* ctx, int codigo, const char* texto, int nivel);
  void Actu_Favoritos();
  void Func_Fin_Actu_Favoritos();

  // ---- scripts through the window: nothing runs yet
  void PreparaVarnoScript(TVarnoScript& script);
  bool Ejecuta_VarnoScript(const char* texto, DString& error, DString& resultado, bool b, TVarnoScript* script,
                           TMonitorProc* monitor);
  bool Ejecuta_VarnoScriptMsg(const char* texto, bool b, TVarnoScript* script, TMonitorProc* monitor);
  bool Abre_Script(const TStringNomFitx& fichero, const char* prefijo, TMonitorProc* monitor);

  // Command 553: a warning and the test slow process.
  void Click_Command_Archivo_DebugAux1();

  wxStatusBar* OnCreateStatusBar(int campos, long estilo, wxWindowID id, const wxString& nombre) override;

  // ---- the toolkit's handlers
  void OnClose(wxCloseEvent& e);
  void OnIdle(wxIdleEvent& e);
  void OnSize(wxSizeEvent& e);
  void OnTimerMapas(wxTimerEvent& e);
  void OnDropFile(wxDropFilesEvent& e);
  void OnAbout(wxCommandEvent& e);
  void OnMenuOpen(wxMenuEvent& e);
  void OnMenuClick(wxCommandEvent& e);
  void OnTeclaMapa(wxCommandEvent& e);
  void OnWarningEvent(wxCommandEvent& e);
  void OnCargaAutoOpen(wxCommandEvent& e);
  // With the plug-ins loaded after the window (the program's start): the map-index read,
  // then the auto-open, once the window is shown and the main loop has started, before the
  // loop's first drawing. Once; nothing when the start was not left for it.
  void Tras_Ventana();
  void OnQuit(wxCommandEvent& e);

 private:
  void FormCreate();
  void ActivateSplash();
  bool tras_ventana_pendiente = false;
  void StatusBarGPSDblClick(TvclObject* sender);
  void PopupMenuBarraStatusPopup(TvclObject* sender);
  // Menus, bars and keys from their command files.
  void Carga_Menus_Ppal();
  // True when a docked panel took the command.
  bool Ofrece_Paneles(TComandasVarnoxis comanda, const char* parametro);
  // A calibration panel is open: the bars hide and the menu marks wait.
  bool Calibrando() const;
  // After the map window's paint: every panel may draw on top of the map.
  void EvOnAfterPaint(TFrame_2D* mapa);

  std::unique_ptr<TVisor_Varnoxiswx> visor;
  std::unique_ptr<TDatos_Varnoxis_PC> datos;
  std::unique_ptr<TFontRender> fuentes;
  TFrame_2D* frame_2d = nullptr;  // the main map, owned by the window
  wxMenuBar* menu_bar = nullptr;
  // The program's first bar has its titles at once and its menus' items after the window's
  // first drawing (or when a menu opens first): the user sees no menu's items before.
  bool diferir_menus = false;
  bool ventana_dibujada = false;
  std::vector<TMenuVarnoxisCreator::TMenuPendiente> menus_pendientes;
  void Completa_Menus();
  struct TComandaTecla {
    int comanda;
    DString parametro;
  };
  std::vector<TComandaTecla> comandas_teclas;  // by accelerator id from kPrimerIdTecla
  std::vector<std::pair<int, TComandaTecla>> teclas_mapa;  // the map's own, by key
  wxTimer* timer_mapas = nullptr;
  TFrame_ToolBarVarno* barras = nullptr;
  bool play = false;
  // The script the window runs now (its progress window and the windows it holds disabled),
  // and a close asked for meanwhile: the run stops, then the window closes.
  class TScriptEnCurso* script_en_curso = nullptr;
  bool cerrar_tras_script = false;
  friend class TScriptEnCurso;
  TStatusBar* status_bar = nullptr;
  TDatosCrearFavoritos* favoritos = nullptr;

  // ---- dock areas and panels
 public:
  TGestorFormsPpal* Gestor() const { return gestor; }
  TCFrame_2D* Panel_Mapa() const { return panel_mapa; }
  // Hands a panel not held yet to the manager, which docks it in its default area.
  void Set_Frame_Inferior_new(TFrameFlotante* frame);
  void Cierra_Frame_new(TFrameFlotante* frame, bool borrar, bool forzar);
  // Every panel but the main map.
  void Cierra_Todos_Frames();
  // Whether the panel a view command toggles is open.
  bool isFrameOn(TComandasVarnoxis comanda);
  // Command 139 and the centre strip's add button: a further map view on the same document.
  void Click_Command_Vistas_Abrir_Segunda_Vista();
  // Command 126: the data tree opens, or closes when open.
  void Click_Command_Vistas_Ver_Arbol_Datos();
  // ---- properties panel (begin)
  // Shows an element's properties, docked or in a modal window, opened on campo when it is
  // not -1; false when there is nothing to show.
  bool EvMuestraPropiedades(TElementoGPS* e, bool modal, TEnumCampo campo, bool flag, const char* texto);
  bool isFramePropsVis() const;
  // ---- properties panel (end)
  // Lists panel: shows the element's list, replacing an open one.
  bool Muestra_Lista(TElementoGPS* e, TCampos* campos, const char* titulo, int modo);
  static void onAddButtonClick(void* ctx);
  static void onCambiosFrames(void* ctx);

 private:
  // The manager, its dock areas and the main map panel (view 1) in the centre.
  void Crea_Paneles();
  // Every panel goes before the viewers and the document they use.
  void Destruye_Paneles();
  TGestorFormsPpal* gestor = nullptr;
  TCFrame_2D* panel_mapa = nullptr;

 public:
  // ---- other panels (begin)
  // Lists panel. modo 0 only closes a list of the element's kind, 1 only opens one, any
  // other value toggles; numero chooses the list of a track (1 roadbook, 2 segments).
  bool EvMuestraLista(TElementoGPS* e, TCampos* campos, const char* titulo, int numero, int modo);
  // Replaces any lists panel by the element's list.
  void Activa_Frame_Listas(TElementoGPS* e, TCampos* campos, const char* titulo, int numero);
  // Graphs of a track; without one an open graphs panel closes. Always false.
  bool EvMuestraGraficas(TElementoGPS* e);
  // The image library opens, or closes when open. Always true.
  bool EvMuestraImgLib();
  // The transparency panel for the selected (or first) map, brought to the front; true when
  // it opened.
  bool EvMuestraFrameTransparencias();
  // Developer mode: the simulator panel, given the waypoint; without one an open panel closes.
  void Muestra_Simulador_OnRoad(TBaliza* wpt, bool flag);
  // A local page of the program's folders in the web page panel; an http(s) address goes to
  // the desktop browser; an empty one closes the panel. Anything else is refused in a box.
  void Start_Web_Navigator(const char* pagina, bool ancho, const char* texto);
  // One more field viewer.
  void MuestraVisorCampos();
  // Leaves a calibration in progress (after asking unless silent), then, when on, opens the
  // calibration panel alone for the map.
  void Set_Modo_Calibracion(bool on, TMapa* mapa, bool silencio);
  // The logbook has no panel here.
  bool Muestra_LibroTracks() { return false; }
  // ---- (end)

  // ---- main button bars (begin)
  // The main map's scale goes to the scale box of the bars, when one holds command 111, and
  // its choices zoom the map; re-linked after every rebuild, which may have dropped the box.
  void Enlaza_Combo_Escala();
  void Enlaza_Barras_Vista(TFrame_2D* f);
  // ---- (end)

  wxDECLARE_EVENT_TABLE();
};

// Hands a file to an outside program: documents to their default application; with
// parameters the file is run as a program with them as its arguments, one per word (never
// through a shell). The viewer's hook.
bool Ejecuta_Archivo_Externo_wx(void* ctx, const TStringNomFitx& fichero, const DString* parametros, DString& error);
