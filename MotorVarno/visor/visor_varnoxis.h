#pragma once
// TVisor_Varnoxis: the desktop viewer. Over the common engine it adds the desktop hook table
// that the main window fills (each hook takes ctx_GUI first; a missing one answers its
// default), the engine start, the paint pipeline with its cached base image, the desktop
// command lists, the file road and the options root it owns. What most windows call of it is
// its narrow face TVisor_Escritorio (visor_escritorio.h), which it implements.
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_enlaces.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/Apuntador_Mapa.h"
#include "MotorVarno/visor/Brujula_3D.h"
#include "MotorVarno/visor/brujula_escala.h"
#include "MotorVarno/visor/fabrica_opciones.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/superposiciones/marcos_paginas_print.h"
#include "MotorVarno/superposiciones/rejilla.h"

class IDC_Varnoxis;
class TConfigManagerMain;
class TDatos_Varnoxis;
class TBaliza;
class TBalizas;
class TSchemaImportDataGPS;
class TMapa;
class TMapaVectorial;  // vector-map editing
class TMonitorProc;
class TPerfil;
struct TPointIG;
class TRuta;
class TVisor_Varnoxis_Comun;
class TVolGPS;
struct TInformeVuelo;
class TDibIGrasterizable;
class TDibIG;
class TDatosMovilMovingMap;
class TDatosGPSActual;
class TLectorNMEA;
class TAlternativasRuta;
class TEditTrack;
class TPolilineaCoords;
class TRectCoord;
class TRectCoordi;
class TDibIGyMask;
class TvclObject;
struct TLecturaMapasInicio;
class TZonaMapa;
class TPuntVol;
class vector2D;
class TStorageElementDocumento;
class TListStorageElementsBase;
struct TDatosCopyToDevice;
class TConfigJoystick;
class TBalizas;
class IDCcoord;

// The map set's opener of catalogued maps: the file opened in the calling thread through the
// viewer given as context; the element when it is a map, else null.
TMapa* FuncAbrirChartVisor(void* visor, const TStringNomFitx& fichero);

class TGeoCode;
class TVisor_Varnoxis : public TVisor_Escritorio {
 public:
  TVisor_Varnoxis();
  explicit TVisor_Varnoxis(IDC_Varnoxis& vista);
  // The miniature view, the base image and the other owned parts go first; the common
  // layer then drops its own.
  ~TVisor_Varnoxis() override;
  // Also brings up to date what depends on the setting (the hypsometric colours).
  bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor) override;
  TConfigManagerMain* GetConfigManagerMain(bool crear) override;

  // Whether the element still exists: in the document, or the viewer itself or one of its
  // own objects (the options tree). False for null.
  bool Verifica_Objeto(const TElementoGPS* e) const override;
  void SetDatos(TDatos_Varnoxis* d) override;
  // Takes the element out of its container (or the document) and deletes it; the document's
  // selections and the viewer's pointers drop it first.
  bool Elimina_Objeto(TElementoGPS& e, bool flag) override;
  // As the root of the data tree: its children are the document's lists (the map set, the
  // tracks, waypoint files and routes, the fleet, the root group, the open logbook).
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  int Numero() const override;
  TElementoGPS* ElemN(int n) override;
  int PuedeCopiarCortarPegarBorrar() override { return 4; }

  // ---- engine start
  // Language, name tables, datums, projections, map plug-ins, protocols, scroll bars and
  // hypsometric colours. False when something did not load: a language or datum failure
  // sets fatal; projection and plug-in failures only add their reasons to error.
  bool Inicializa1(DString& error, bool& fatal);
  // Set by the program before its window is built: the start opens only the picture plug-ins
  // and the window shows at once; the rest come with the start-up map-index read, run on the
  // first turn of the event loop.
  bool plugins_tras_ventana = false;
  // What the start-up read could not load, for the window to tell.
  DString error_plugins_inicio;
  void SetupWindow();

  // ---- the desktop hooks' virtuals: a hook when installed, else the default
  bool Muestra_Propiedades(TElementoGPS* e, bool b, TEnumCampo campo, bool b2, const char* texto) override;
  bool Muestra_Lista(TElementoGPS* e, TCampos* campos, const char* texto, int a, int b) override;
  virtual bool Muestra_Libro_Vuelo();
  virtual bool Muestra_Graficas(TElementoGPS* e);
  virtual bool Muestra_Image_Library();
  virtual bool Muestra_Frame_Transparencias();
  void Start_Web_Navigator(const char* direccion, bool b, const char* texto) override;
  bool StartTimerPlay(bool b) override;
  virtual void Actu_Botones_Configurables();
  void Actu_Favoritos(bool b) override;
  bool Abre_Script(const TStringNomFitx& fichero, const char* texto, TMonitorProc* monitor) override;
  void Cambia_Idioma(int n) override;
  void InvalidateAll(TTipoInvalidate* inv) override;
  // Puts the text into the status bar's first (or second) item; nothing without a bar.
  void SetStatusBar1(TColorIG, const char* texto);
  void SetStatusBarPlay(const char* texto);
  void Muestra_Estado_Reproduccion(const char* texto) override { SetStatusBarPlay(texto); }

  // ---- what the window layer answers; nothing here
  virtual void PostMessage(int mensaje, void* datos) {}
  virtual void SetStatusBarMovingMap() {}
  virtual void Cambia_Objeto_Seleccionado() {}
  virtual void Cambia_Objeto_Senyalado() {}
  virtual void Repinta_Ventana_Miniatura() {}
  virtual void ModificadoAreaSubtrack() {}
  virtual bool isFormMiniaturaOn() { return false; }
  // The client rectangle of the miniature window; empty without one.
  virtual TRectIG Rect_Miniatura() { return TRectIG(); }
  virtual void SetCursor() {}
  virtual bool isFramePropsVisibible() { return false; }
  virtual bool isFrameOn(int) { return false; }

  // ---- command dispatch: the desktop lists before the common ones (visor_comandas.cpp)
  bool Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param, int valor) override;
  bool Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor) override;

  // ---- paint pipeline (visor_pintar.cpp)
  // The frame the map panel asks for: view, fixed elements, overlay.
  void Pinta2();
  void Pinta(bool) override;
  void Pinta_Elementos_Fijos(TMonitorProc& monitor, IDC_Varnoxis& v, bool tracks_flag, bool con_brujula);
  void Pinta_Elementos_Fijos2();
  void Pinta_Objs_Encima();
  bool Inicia_Vista_3D_OpenGL();
  void Pinta_BitmapBase(TImagenIG& imagen, const TRectIG& rect, IDC_Varnoxis& v, bool tracks_flag);
  void Crea_BitmapBase_Normal();
  // Copies the base image into the frame the view draws into.
  void Repon_Imagen();
  bool Exporta_Imagen_Ex(TRectCoord& rect, int ancho, int alto, TDibIG& dib, DString& error);
  // Element layers of the fixed elements (visor_pintar_tracks.cpp).
  int Pinta_Vuelos(IDC_Varnoxis& v, bool tracks_flag);
  void Pinta_Rutas(IDC_Varnoxis& v);
  // The coordinate grids of the settings (UTM or projected, degrees) in the datum given
  // (-1 the internal one); not in the OpenGL view.
  virtual void Pinta_Rejilla(IDC_Varnoxis& v, int datum);
  // The grid's datum: the primary map's when "Mapa"/"Grid_with_Primary_Map_Datum" is on.
  int Datum_Rejilla();
  TRejilla rejilla;
  // The pointer feedback of the current window state; nothing in the normal state.
  virtual void PintaMouseMove(IDC_Varnoxis& v) { PintaMouseMove(); }
  // The overview picture of the miniature window.
  void Pinta_Miniatura();
  // The overview image when one was asked for and the overview window is shown.
  void Actu_Miniatura();

  // ---- document notices as the desktop document forwards them
  void Modificado_Objetos(bool ajustar, TElementoGPS* e) override;
  using TVisor_Varnoxis_Comun::Modificado_Objetos;
  using TVisor_Escritorio::Invalidate;
  using TVisor_Escritorio::InvalidateAll;

  // ---- opening files and profiles (visor_abrir.cpp)
  // Opens the files into the document, each by the kind its extension names, as one slow
  // process (inline off the main thread, with "/nothread", for memory streams and for
  // workspace sets). On the main thread the errors are shown afterwards (a text starting
  // with "@" as a notice), the view zooms to what opened when asked, and the first opened
  // element is reported and selected. Answers that element, or null.
  TElementoGPS* Abre_Archivos(const Vector<TStringNomFitx>& ficheros, const TPointIG* punto, bool zoom,
                              int filtro, const char* opciones) override;
  // One file; an empty name opens nothing.
  TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                             int filtro) override;
  // Without a name nor a host hook: the modal file dialog of the kind, with the catalogue
  // filter and the preview of the file under the cursor; what is chosen opens as one batch.
  bool FileOpen(const char* nombre, int filtro, const char* titulo) override;
  // An empty view has nothing to keep: it is fitted to what the user opens.
  TElementoGPS* Abre_Archivo_Dlg(const char* fichero) override {
    return Abre_Archivo(fichero, nullptr, nullptr, Visor2DVacio(), -1);
  }
  // In the calling thread, without zoom or filter.
  TElementoGPS* Abre_Archivo_noThread(const char* fichero, TMonitorProc* monitor, const char* opciones);
  // One file of a list: the element that joined the document, or null with the error text.
  TElementoGPS* Abre_Archivo_priv(const TStringNomFitx& fichero, DString& error, const TPointIG* punto,
                                  TMonitorProc* monitor, const char* opciones, int filtro);
  // ---- file opening (begin)
  // Hands a file to an outside program (documents to their default application, programs
  // by their argument list, never through a shell); the window layer installs the hook.
  // Without it nothing runs and the answer is true.
  bool Ejecuta_Archivo_Externo(const TStringNomFitx& fichero, const DString* parametros, DString& error) override;
  bool (*fn_Ejecuta_Archivo_Externo)(void*, const TStringNomFitx&, const DString*, DString&) = nullptr;
  // A picture (a photo of a folder, an attached photo) in the window layer's photo viewer; one
  // shown for a while during an animation, and videos, are left to the callers' other ways.
  bool Ejecuta_Visor_Fotos_Contenedor(TContenedor* c, const TStringNomFitx& fichero, DString& error,
                                      TDifTemps* tiempo, const char* titulo) override;
  bool (*fn_Ver_Foto)(void*, const TStringNomFitx&, const char*, DString&) = nullptr;
  // Downloads an address into a file with a progress window (the worker thread when called on
  // the main thread); a failure shows its text with the error icon. servidor, when given,
  // receives the file name the server announced (empty when none).
  bool DownloadInternetUrl_File_Dialog(const DString& direccion, const TStringNomFitx& local, const char* titulo,
                                       DString* servidor);
  // The same into a text; the error text goes to error when given, else it is shown.
  bool DownloadInternetUrl_String_Dialog(const DString& direccion, DString& texto, const char* titulo,
                                         DString* error);
  // Command 583: opens the link of the waypoint found for the element; a link with no known
  // file kind goes to the web navigator. Files from a link open as remote sources do.
  bool Click_Command_Popup_Archivo_Navigate_Url(TElementoGPS* e);
  // Commands 510 to 519: entry n (from 1) of the recent list the parameter's first letter picks.
  bool Click_Command_Archivo_RecentFiles_n(int n, const char* param);
  // A download that failed off the main thread leaves its text here for the file road (only
  // the main thread shows messages).
  DString ultimo_error_descarga;
  // ---- file opening (end)
  TMapa* Crea_Mapa_Vectorial(const TStringNomFitx& fichero) override;
  // The root of the element tree opens a file for a node (catalogue entry, file manager);
  // the new element is left selected in the document.
  bool LoadElement(TStringNomFitx& fichero) override;
  // Start-up: the files of the command line, or else the auto-open files and the workspace
  // set of the last run.
  void Carga_AutoOpen();

  // Workspace sets. The view part: the screen's rectangle, or the 3D camera.
  bool Guarda_Vista_Perfil(TPerfil& perfil);
  // False when the set holds no view.
  bool Set_Vista_Perfil(const TPerfil& perfil);
  // GPX, KML or KMZ names get the tracks, waypoint files and routes as one interchange file;
  // any other name a set of what is open and the view.
  bool Guarda_Perfil(const TStringNomFitx& fichero, DString& error);
  // Reads a set (after clearing everything when asked) and applies it.
  bool Abrir_Perfil(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool limpiar);
  // Opens everything the set names and restores its view.
  bool Abrir_Perfil(TPerfil& perfil, TMonitorProc* monitor);
  // The workspace set of the run, "default.cjt" in the application-data folder.
  const TStringNomFitx& Nom_Perfil();

  // ---- timer step and repaint gate (begin)
  // One step of the idle animation; the argument is not used (the map panel passes -1). Runs
  // the common step, the continuous rotation and asks for a repaint when something moved.
  // True while the animation must go on.
  virtual bool EvTimer(int);
  // The common step over the milliseconds elapsed: the view's animated positioning and its
  // inertial panning. Sets actividad when something moved; answers whether to go on.
  virtual bool EvTimer(int transcurrido, bool& actividad);
  // A repaint for cells that arrived while maps load may start now: about twice the last
  // paint's time has passed since it ended (plus 0.2 s, or 1 s after a paint of 1 s or more).
  bool Puedo_Repintar_Ahora();
  // While the fleet is active, a repaint waits more than 1.5 s and 1.5 paint times.
  bool IsOkToRepaint();
  // The real-time message handler, on the main thread: code 1 (serious error, payload an
  // owned TErrorTiempoReal*, freed here) stops the port's mobiles and shows the error; code 4
  // (new data) runs the per-fix work and repaints unless the last paint is too recent.
  virtual int MsgTiempoReal(unsigned codigo, uintptr_t carga);
  // A fix of the viewer's own (replay, simulator) into a mobile, with the per-fix work when
  // calcular is set; false on no mobile or when the mobile did not take it.
  bool Nuevo_Punto_Moving_Map(TDatosMovilMovingMap* movil, bool forzar, const TDatosGPSActual& fix,
                              bool calcular) override;
  // The work after a new point of the selected mobile; the heavy part once per fix.
  void Calculos_Nuevo_Punto_MovingMap(TDatosMovilMovingMap& movil);
  // One NMEA sentence of a host into the moving map: a position sentence goes to the mobile
  // its fix names (made when missing); a fix without a valid position only replaces that
  // mobile's last fix. Sentences of one source build on each other (a GGA keeps an RMC's date).
  void LeeNuevoPunto_NMEA(const char* sentencia);
  DString sentencia_nmea;  // the last position sentence taken
  std::shared_ptr<TLectorNMEA> lector_nmea;
  bool en_msg_tiempo_real = false;  // the handler runs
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
  // in 3D, null in 2D.
  virtual void Pinta_Panel(void* destino);

  double tick_timer = 0;        // tick of the last timer step, ms
  // ---- (end)
  // ---- desktop fields
  TImagenIG* bitmap_base = nullptr;       // owned: the fixed elements of the last full paint
  bool bitmap_base_valido = true;
  bool pintar_rejilla = true;
  TCronoFramesPorSeg crono_fps;

  // The desktop hook table; the main window installs all of them.
  // (ctx_GUI, fn_Muestra_Propiedades, fn_Muestra_Lista, fn_MessageBoxEx and the dialogs and
  // windows of its list: TVisor_Escritorio)
  bool (*fn_Muestra_Libro_Vuelo)(void*) = nullptr;
  // The window of a flight's analysis or of the logbook's flights (modal). Unbound: none.
  void (*fn_Muestra_Informe)(void* ctx, const TInformeVuelo& informe) = nullptr;
  // The window of a chart drawn by the engine: title, picture and the text under it (modal).
  void (*fn_Muestra_Imagen)(void* ctx, const char* titulo, const char* pie, const TDibIGrasterizable& imagen) = nullptr;
  bool (*fn_Muestra_Graficas)(void*, TElementoGPS*) = nullptr;
  bool (*fn_Muestra_Frame_Transparencias)(void*) = nullptr;
  void (*fn_Muestra_Simulador_OnRoad)(void*, TBaliza*, bool) = nullptr;
  void (*fn_Muestra_Visor_Campos)(void*) = nullptr;
  bool (*fn_StartTimerPlay)(void*, bool) = nullptr;
  void (*fn_Actu_Botones_Configurables)(void*) = nullptr;
  void (*fn_Actu_Favoritos)(void*, bool) = nullptr;
  void (*fn_InvalidateAll)(void*, TTipoInvalidate*) = nullptr;
  void (*fn_Traduce_Todo)(void*) = nullptr;
  // Consulted by their operations and left null by the main window.
  TElementoGPS* (*fn_Busca_Objeto)(void*, const TPointIG&, int64_t&) = nullptr;
  void (*fn_Aborta)(void*) = nullptr;

  // (imagen_miniatura, idc_miniatura and the paint's counters and flags: TVisor_Escritorio)
  int errores_fijos = 0;    // failures of the fixed elements
  // Depth of base-image paints in progress: none starts inside another.
  int anidado = 0;
  // Milliseconds the last OpenGL start took when 101 or more (else 0): the timer step
  // leaves them out of the elapsed animation time.
  uint32_t ms_inicio_opengl = 0;

  // ---- view gadgets, status bar and moving-map toggles (begin)
  TBrujulaEscala brujula_escala;
  TBrujula3D brujula_3d;
  TApuntadorMapa apuntador_mapa;
  // (visor_estado.cpp) The status-bar panes: the fields of "Campos"/"BarraStatus" for the
  // pointer, in the colour of the element under it; the moving-map fields of
  // "TiempoReal"/"Campos_Status_MovingMap2".
  void Actu_Barra_Status_1();
  void Actu_Barra_Status_MovingMap();
  void Actu_Barras_Status();
  // The colour of the first pane's text, for the window that draws it (0x00BBGGRR).
  TColorIG color_barra_status{0u};
  // The moving-map pane of the window; nothing here.
  virtual void SetStatusBarMovingMap(const char* texto) {}
  // In the calibration state, the calibration points of the primary map.
  void Pinta_Cruz_Ajustes();
  // (visor_movingmap.cpp) Command 2512: the moving map takes the view back.
  void Click_Command_MovingMap_CenterGPS_Recenter();
  // Command 221: track-up on or off; off turns the view back north.
  void Click_Command_MovingMap_GirarMapa();
  void Click_Command_MovingMap_Autozoom();
  // The map panel was resized: the pixels of the followed element in north-up and in
  // track-up; the view keeps its centre pixel while the live fleet controls it.
  virtual void SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo);
  void SetSelectedMovile(TDatosMovilMovingMap* m);
  void Click_Command_Popup_MovingMap_SelectMobile(TElementoGPS* e);
  void Click_Command_Popup_MovingMap_DeleteMobile(TElementoGPS* e);
  void Click_Command_Popup_MovingMap_Goto_a_El(TElementoGPS* e);
  // Command 1306: lights and shading of the 3D view.
  void Click_Command_Vistas3D_Luces();
  // Command 129: night colours to the value given, or toggled without one.
  void Click_Command_Vistas_Vision_Nocturna(const char* valor);
  void Click_Command_Vistas_Refresh_Vision_Nocturna();
  // ---- (end)
  // ---- polyline and track editing (begin)
  // Pointer rules while a polyline set is edited; the pointer states call them.
  // Press (pointer mode 0): selects under p and may start a freehand capture.
  void Edita_Polilinea_Pulsa(const TPointIG& p);
  // A move that did not pan the view; botones as MouseMove has them.
  void Edita_Polilinea_Mueve(const TPointIG& p, int botones);
  // A release that is a click; modo_puntero is the view's pointer mode as it was before
  // the release ended its gesture, agarrado whether the press grabbed a vertex.
  void Edita_Polilinea_Click(const TPointIG& p, int modo_puntero, bool agarrado);
  // The release that ends a freehand capture.
  void Fin_Dibujo_A_Mano(const TPointIG& p);
  // Control+click, or a click while appending: a point at the end of the edited line.
  void Anyade_Punto_Edicion(const TPointIG& p);
  // Shift release while editing: the vertex under p ends the selected range; false when no
  // vertex is there (the caller then deselects).
  bool Shift_Edita_Polilinea(const TPointIG& p);
  // Shift release without editing: the sub-track runs to the track point under p.
  void Selecciona_Subtrack(const TPointIG& p);
  // A release within 20 pixels of a road alternative's end while following roads: the line
  // grows along it; false when none was there.
  bool Click_Alternativa(const TPointIG& p);
  // Whether the rubber band of the edited line follows the pointer.
  bool Goma_Edicion() const;
  // The overlays of the edited line under the pointer (rubber band, highlighted
  // alternative, freehand stroke).
  void Pinta_Edicion_MouseMove(IDC_Varnoxis& v);

  // Commands.
  void Click_Command_EditPol_CrearPolilinea_Anyadir();
  void Click_Command_EditPol_Insertar_Puntos();
  void Click_Command_EditPol_Dibujo_A_Mano();
  void Click_Command_Edit_Undo();
  void Click_Command_Edit_Redo();
  virtual void Click_Command_EditPol_Borra_Punto(TElementoGPS* e);
  // Command 1609 of the engine's lists reaches the desktop rule.
  void Click_Command_EditPol_Borra_Punto() override;
  void Click_Command_EditPol_Popup_Buscar_Poligono_Charts(const TPointIG& p);
  void Finaliza_Edit_Track() override;
  // Starts drawing the track in state 15 (a new one when null).
  bool Edita_Track(TVolGPS* track);

  // Road following while a track is drawn (visor_carreteras.cpp).
  void Click_Command_EditPol_Usar_Red_Vectorial();
  bool Calcula_Aternativas_Ruta(TPuntoCoord& punto, int capas, bool ajustar);
  bool Actu_Alternativas_TrackEdit();
  void Crece_Lineas_Edit_Alternativas(int n);
  // The alternatives window chose alternative n; also callable without the window.
  void EvClickAlterntiva(int n) override;
  // True when the leg along the roads was appended; a failed search leaves the line as it was.
  bool Navega_TrackEdit_Hasta(const TPuntoCoord& destino);
  // Whether a place lies by the view's edge (within a tenth of its size) or outside it: only
  // then does the camera glide to it, so the view never jumps under the pointer.
  bool Al_Borde_Vista(const TPuntoCoord& c) const;
  // The alternatives window follows the alternatives (todo: the list too, else only the
  // highlight); nothing while no window is bound.
  void ActuFormAlternativas(bool todo);

  // The magnet of the edited line (the track editor, editor_track, is TVisor_Escritorio's).
  int64_t iman_polilinea = -1;                // magnet target line, -1 none
  int iman_vertice = -1;
  void Libera_Edicion();  // at destruction
  // The engine's alternativas, made on first use.
  TAlternativasRuta& Alternativas();
  // A track is being drawn: the editor's set is the edited one, in state 15.
  bool Dibujando_Track() const;
  // What the editing rules ask of the viewer (least forms of the editing operations).
  bool Posicion_Suelo(const TPointIG& p, TPuntoCoord& c);
  // The terrain height at c, -9999 without terrain.
  float Altura_Terreno(const TPuntoCoord& c);
  TPolilineaCoords* Linea_Editando();
  void Empila_Linea_Editando();
  bool Localiza_Polilinea_Edits(const TPointIG& p, int& linea, int& vertice);
  // Selects the line or vertex under p (shift: extends the vertex range); a vertex pressed
  // is grabbed. False when nothing is there.
  bool Selecciona_Polilinea_Click(const TPointIG& p, bool anyadir, bool shift);
  void Edita_Polilinea(int linea, int vertice);
  void Relieve_Deselecciona();
  // How a stroke joins a polygon: 0, or negative when the user cancelled.
  int PreguntaModoUnionPoligonos();
  // Deletes the current line of the edited set (with its undo entry).
  bool Elimina_Linea_Editando();
  // The route editor's share: alternative n as the route's next waypoint (false when the
  // editor shows no route).
  bool Alternativa_Ruta_Editor(int n);
  // ---- polyline and track editing (end)

  // pointer states
  // The map panel's pointer calls: press, move and release by state, pointer mode and
  // editing sub-mode (visor_raton.cpp).
  virtual void LButtonDown(const TPointIG& p);
  virtual void LButtonUp(const TPointIG& p);
  // botones: 1 left, 2 right, 0x10 middle; cursor is set by the rectangle selector.
  virtual void MouseMove(const TPointIG& p, int botones, bool control, int& cursor);
  using TVisor_Varnoxis_Comun::MouseMove;
  virtual void ShiftButtonDown(TPointIG& p);
  virtual void CntrButtonDown(TPointIG& p);
  virtual void AltButtonDown(TPointIG& p);
  virtual void ShiftButtonUp(TPointIG& p);
  virtual void CntrButtonUp(const TPointIG& p);
  // The pointer-following overlays (ruler, edited line's rubber band).
  void PintaMouseMove();
  // The caption naming the state in the top-left corner.
  void Repinta_Modo(IDCcoord& dc) override;
  // Developer mode: the seconds left before the view recentres on the followed mobile.
  void Pinta_TiemposDesplazarMovingMap(IDCcoord& dc, int x, int y);
  // Text of the state caption; empty in states without one.
  DString Texto_Modo() const;
  // Ends a drag at p: moves or copies the dragged element with its undo entry.
  void Fin_Arrastre(const TPointIG& p);
  // Shows the ruler's result (the window layer's message box).
  virtual void FinMedirDistancia() {}
  // Command 103: arms the ruler, or cancels it.
  void Click_Command_Vistas_Demora_Distancia();
  // The element under a pixel (the window's search when it installs one), timed into
  // tiempo_busqueda; the rules are Busca_Objeto_en_C's (visor_varnoxis_seleccion.cpp).
  TElementoGPS* Busca_Objeto_en(const TPointIG& p, int64_t& subobjeto, bool flag) override;
  // A waypoint at the click in the selected waypoint file, undoable.
  bool Crea_Baliza_en_Click();
  bool pan_temporal = false;  // a drag on the empty map pans until its release
  int botones_previos = 0;    // the buttons of the last move
  // zoom and keys (visor_zoom.cpp)
  virtual void ZoomDins(const TPointIG* p, bool empila, float factor, int t);
  virtual void ZoomFora(const TPointIG* p, bool empila, float factor, int t);
  void ZoomWheel(int pasos, const TPointIG& p, float factor) override;
  void MouseDblClick(int x, int y) override;
  void Click_Command_Vistas_Zoom_Ventana();
  bool ZoomRect(const TRectCoord& r, float margen, bool animar);
  bool Zoom_To_it(TElementoGPS* e, float mpix, float margen, bool animar);
  bool Click_Command_Popup_Vistas_Zoom_To_It(TElementoGPS* e, bool animar) { return Zoom_To_it(e, -1, 100, animar); }
  bool CentraCoord(const TPuntoCoord& c);
  void Orientar_Punt_Rumbo(const TPuntoCoord& c, float rumbo);
  void Click_Command_Pupup_Vistas_OrientarAqui(TElementoGPS* e);
  void Click_Command_Vistas_GIROS(TComandasVarnoxis comanda, int t);
  // 37 left, 38 up, 39 right, 40 down; t the ms since the previous arrow key, -1 one step.
  virtual bool CursorFlechas_KeyUp(int tecla, int t);
  virtual bool CursorFlechas_KeyDown(int tecla);
  void Click_Command_Vistas_Cursor_Teclas();
  // route editing
  // Adds a waypoint to the route at the ground under pixel, or with n >= 0 at the end of road
  // alternative n with that road as the leg before it; false when nothing was added.
  bool Crea_Baliza_Ruta_Aqui(TRuta& ruta, const TPointIG& pixel, bool flag, int n);
  // links between the pointer, keyboard cursor, camera and context menu
  // The keyboard cursor's pixel while it is on, else null (the step zooms act about it).
  const TPointIG* Pixel_Cursor_Teclas() const;
  // The pointer's ground place handed to the fleet, whose fields fill the status bar.
  void Calcula_Datos_Ptr_Status(const TPointIG& p);
  void Recentra_Camara_MovingMap() override;
  // ---- command state (begin)
  // The desktop's own command states before the engine's (visor_estado_comandas.cpp).
  bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                            const char* param) override;
  // ---- (end)
  // The desktop's rules, then the engine's; Obten_Estado_Boton_2 greys what lacks its need.
  bool Obten_Estado_Boton_Escritorio(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                                     const char* param);

 private:
  // Only the viewer's first OpenGL failure of the run is shown.
  static bool error_opengl_mostrado;
  TConfigManagerMain* opciones = nullptr;
  const TFabricaOpciones* fabrica = nullptr;  // the maker of opciones, which destroys it

 public:
  // elements under a pixel
  // Every element at the ground under the pixel (the entities of compiled maps included);
  // false when the pixel shows no ground or nothing lies there.
  bool Busca_Objetos_en_P(const TPointIG& p, VectorP<TElementoGPS>& lista);
  // ---- map conversion, map saving, track download and web export (begin)
  // The options text of a conversion, read into TOpcionesConversion (visor_escritorio.h).
  static TOpcionesConversion Lee_Opciones_Conversion(const char* opciones);
  // Compacts the map's editable vector data into destino; on success the source map closes
  // and the new file opens in its place, on failure the error is shown. The bool is unused.
  // With error_salida the reason of a failure goes there instead of to a message box.
  bool Convierte_Mapa_MPVF(TMapa& mapa, TStringNomFitx& destino, const char* opciones, bool, TMonitorProc* monitor,
                           DString* error_salida = nullptr);
  // Command 363: the map of the element (or the only one) under a new name or format.
  void Click_Command_Popup_Mapas_Guardar_Como(TElementoGPS* e);
  // Closes every map whose file has the extension, after the question to save modified maps.
  void Cierra_Todos_Mapas_Ext(const char* extension);
  // Downloads the GPS track log (only in the normal window state), with live input stopped.
  void Bajarse_Track();
  void Click_Command_Comm_Bajar_Track() override { Bajarse_Track(); }
  // Asks for the page name and exports the tracks over a picture of the view as an animated
  // web page; false when cancelled or the page could not be written.
  bool Guardar_WEB(TStringNomFitx& nombre);
  // ---- (end)
  // ---- the viewer as element, command entry and small operations (begin)
  // The entry of every command the main window does not take: on the selected element.
  bool Ejecuta_Comanda_ObjD(TComandasVarnoxis c, const char* param, bool forzar) override;
  // The document's real-time sink hands its messages here (number, code, payload); nothing
  // in this layer. True when the message was taken, with its payload.
  virtual bool PostMessage(unsigned a, uintptr_t b, uintptr_t c) { return false; }
  // Fields 0, 23, 45, 333, 831, 1701-1705, 1708, 2201, 2203 and 2204; the rest the document's.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // Tracks, routes and waypoint files go to their lists (copied first with the copy flag),
  // polylines to the only map when it is a vector map, else to the tracks.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override { return flag && e.Tipo() == TIPO_OBJ_GESTOR_FICHEROS; }
  // Polylines are read-only outside vector-map editing (state 17).
  bool IsReadOnlyElement(const TElementoGPS* e) const override;
  bool DeleteElement(TElementoGPS*, int) override { return false; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // The viewer's name and then the document's names, in the current language.
  void Init_Nombres();
  int64_t GetMemoriaUsada();
  // Whether the track is drawn: while the fleet draws only its selected mobile's live track,
  // that decides; otherwise the track's visible flag.
  bool VueloPintable(TVolGPS& track);
  // A change of the data: a followed element or a pointed one that went is dropped.
  void Datos_Modificados_Ex(TElementoGPS* e);
  void Key_Delete() { Click_Command_EditPol_Borra_Punto(nullptr); }
  void Realizado_Zoom_Ventana(bool) { Actu_Checks_Global(); }
  int direccion_giro = 1, direccion_inclinacion = 1;  // +1 or -1, continuous rotation
  float altura_pincel_dem = -33000.0f;                 // -33000: no brush altitude
  bool redibujar_base = false;                         // the base bitmap must be drawn again
  // ---- the viewer as element, command entry and small operations (end)
  // ---- selection, identification and hit testing (visor_varnoxis_seleccion.cpp) (begin)
  // The pointer's pick tolerance in pixels, "Windows"/"UIWindowsScale" x 5 + 10.
  static float Tolerancia_Puntero();
  // The hit test itself, rule by rule; the first rule that finds something ends it.
  TElementoGPS* Busca_Objeto_en_C(const TPointIG& p, int64_t& subobjeto);
  double tiempo_busqueda = 0;  // seconds the last Busca_Objeto_en took
  // Click selection; anyadir (Shift) adds to or removes from the multiple selection. True
  // when the selection changed in a way that needs a new property display.
  bool SetFocus_Objeto_Coords(const TPointIG& p, bool anyadir);
  using TVisor_Varnoxis_Comun::SetObjetoSenyalado;
  // A different element under the pointer: stored, announced and redrawn.
  void SetObjetoSenyalado(TElementoGPS* e);
  // Drops a selected or pointed element that no longer exists; true while a pointed one remains.
  bool Verifica_Objetos_SenySelec();
  // The highlights of the selection (mode 1; further members mode 2) and of the pointed element.
  void Pinta_Objeto_Focus_Seleccionado();
  void Pinta_Objeto_Focus_Senyalado();
  // Rubber band (pixels, half-open): waypoints, tracks, maps and reliefs inside it, in that order.
  void Selecciona_Rect(const TRectIG& r);
  void Click_Command_Vistas_Modo_Seleccion();
  void Click_Command_Vistas_Modo_Identificar();
  void Set_Estado_Normal();
  // Drops the marked sub-track and every editing state.
  void Aborta2();
  // The rectangle scripts let the user adjust, in the plane of the projection text given.
  void StartRectSelector(const TRectIGd& r, DString& proyeccion, int a, double b, const char* texto, double c);
  // The adjusted rectangle, and the selector goes; false without one.
  bool GetRectSelector(TRectIGd& r);
  void MButtonDown(const TPointIG& p);
  void RButtonDown(const TPointIG& p);
  void MButtonUp(const TPointIG& p);
  void MouseLeave();
  void Borra_Over1();
  void Realizando_Zoom_Window(const TRectIG& r, bool grande);
  // The margins move the view's centre; without maps the view drops its projection.
  void Cambio_View() override;
  // Command 140: centres the view on the coordinate the dialog gives.
  bool Click_Command_Vistas_Zoom_to_Coordenadas();
  virtual void SetCursor(int) {}
  // ---- selection, identification and hit testing (end)
  // ---- field writes, icon drops, dragged elements, clipboard, conversion and multiple selection (begin)
  // (visor_varnoxis_campos.cpp) Writes a field value with undo and unit handling; a value in
  // another unit is turned to the field's international one first. A refused value leaves
  // the element, the undo stack and the modified marks as they were (its error, when the
  // element gives one, is shown) and answers false.
  bool Modifica_Campo_Global3(TElementoGPS& e, TEnumCampo campo, TValCampo& valor) override;
  // A symbol dropped on the map: the element under the pixel (or the user waypoint file)
  // takes it; the target becomes the selection. False when nothing took it.
  bool DropIconHere(const TPointIG& pixel, const TDibIGyMask& icono);
  // The reading of a drag source is bound through TVisor_Escritorio::Enlaza_Lee_Control_Drag.
  TElementoGPS* LeeElementoDrag_VCL(TvclObject* origen) override;
  // (visor_varnoxis_conversion.cpp) Commands 1906, 1907 and 1908.
  void Click_Command_Edit_Copy(TElementoGPS* e);
  void Click_Command_Edit_Cut(TElementoGPS* e);
  void Click_Command_Edit_Paste(TElementoGPS* destino);
  // Inserts the element into the target, converting it to the target's child kind when the
  // target refuses it as it is, else into the root; the element is adopted (deleted when
  // nothing takes it).
  void Click_Command_Edit_Paste_2(TElementoGPS* destino, int posicion, TElementoGPS* e);
  bool Convierte_Objeto(TElementoGPS* origen, TElementoGPS* destino, TTipoObjetoGPS tipo,
                        TElementoGPS** resultado) override;
  // The context menu, with the editing menus of vector maps, tracks and reliefs and the
  // clipboard entries.
  void SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e) override;
  // A command on every member of the multiple selection; false when it is empty or the
  // command is not one of these.
  bool Ejecuta_Comanda_MultpObj(TComandasVarnoxis c, bool flag, const char* param) override;
  // ---- field writes, icon drops, dragged elements, clipboard, conversion and multiple selection (end)
  // ---- start-up, closing, status texts, title and the map catalogue (begin)
  // (visor_varnoxis_inicio.cpp) Reads every command vector (start-up and language change);
  // reading errors are logged and the vectors keep what their fallbacks gave.
  void Carga_Menus();
  // True when the program may close: the question (unless switched off) and then
  // Clear_All_b(true).
  bool CanCloseV();
  // The modified elements, through the save-all dialog unless all of them save themselves
  // (flag bit 0x02); false on cancel or a failed save.
  bool GuardarTodo(bool flag) override;

  // (visor_varnoxis_estado.cpp) Pane 0 of the status bar; the colour is not used.
  void SetStatusBar1(TColorIG colour, const DString& texto);
  // Appends label, one space, value and separator for each field that has a value (label 2
  // the abbreviation, 1 the name, else none).
  void Obten_String_Campos(DString& texto, const TCampos& campos, int etiqueta, DString separador);
  // The slider of command 1315 (height exaggeration): its position and label; 0 for others.
  float Valor_Campo_Barra(TComandasVarnoxis comanda, DString& texto);
  void ModificandoBarra(TComandasVarnoxis comanda, float posicion, DString& texto);
  // The height exaggeration's label ("1.5x", "2x").
  void GetStrPropZ(DString& texto);
  void GetTituloVarno(DString& titulo);
  // Shows the field viewer (when it is not open) and the fleet in the lists panel.
  void Activa_Frame_Campos(bool mostrar, bool flag);
  TPointIG pixel_status{-100000, -100000};  // the pixel the status data were computed for
  TPuntoCoord coord_status;                 // its ground coordinate

  // (visor_varnoxis_catalogo.cpp) The start-up read of the map catalogue, in the task thread.
  // The plug-ins and plug-in protocols it finds are made aside and installed on the main
  // thread when the job ends, so that nobody reads a list being appended to.
  // redibuja false: the caller redraws once for this and what it does next.
  void Start_MapIndexRead(bool redibuja = true);
  // The end step (main thread): what the read made aside joins the program's lists.
  void Fin_MapIndexRead(bool redibuja = true);
  // The work functions of the slow processes (data: the viewer, the catalogue, the document).
  static bool func_leer_mapas5(void* visor, DString& error, TMonitorProc* monitor);
  static bool func_leer_mapas6(void* indice, DString& error, TMonitorProc* monitor);
  static bool func_leer_mapas3(void* datos, DString& error, TMonitorProc* monitor);
  // Opens every catalogued map touching the rectangle; the number found.
  int AbreMapas_Indice_Rect(const TRectCoord& rect);
  // Highlights the frame of the best catalogued map at the pointer.
  void Activa_Recuadro_Mapa_Ideal();
  // Toggles the moving map's exclusion of the selected (or only) map; the map, or null.
  TMapa* Swap_Exluir_Mapa_MovingMap();
  // Drops the view's projection and closes every map.
  void Delete_Chart_y_Dib();
  void Click_Command_Mapas_Abrir_Index();
  void Click_Command_Mapas_Define_Index();
  void Click_Command_Mapas_ScanIndexMap(TElementoGPS* e);
  void Click_Command_Mapas_Crear_Veltaroa();
  virtual void Click_Command_Vistas_Ver_MapaTotal();
  // The overview window (the window layer binds it): shown or hidden, made on first showing.
  void (*fn_Muestra_Vista_Total)(void* ctx, bool mostrar) = nullptr;
  bool vista_total_en_uso = false;  // the painter feeds the overview window
  // What the start-up read loads aside (owned until installed).
  TLecturaMapasInicio* lectura_mapas = nullptr;
  bool lectura_mapas_iniciada = false;
  // ---- start-up, closing, status texts, title and the map catalogue (end)
  // ---- opciones (begin)
  // 554: the file named by param, or asked for; the element opened, null on cancel or failure.
  TElementoGPS* Click_Command_Archivo_Abrir(const char* param, TMonitorProc* monitor);
  void Click_Command_Archivo_Abrir_Web(const char* param);
  // 152: files near the clicked position (the nearby-search dialog); its download wish runs 341.
  void Click_Comand_Popup_Vistas_Buscar(TComandasVarnoxis c, const char* param) override;
  void Click_Command_Popup_Archivo_QuitarFavorito(const char* param);
  void Click_Command_Archivo_Opciones(const char* param);
  void Click_Command_Options_Edit_Commands(const char* param);
  void Click_Command_Options_Edit_Campos(const char* param);
  void Click_Command_Options_List_of_Datums();
  // 595: after a Yes, every setting to its default and the desktop command vectors to their
  // default files (the user's files set aside as ".bak").
  void Click_Command_Archivo_ResetDefault_Config() override;
  void Click_Command_Vistas3D_VerSombras_Vuelo();
  void Click_Command_Ayuda_About();
  // Whether anything is loaded; otherwise the user is told and the answer is false.
  bool Obliga_Tener_Objeto_Cargado();
  // What a setting changed by name brings up to date (relief filters, colour tables).
  void Actu_Ajuste_Cambiado(const char* clave);
  // A setting changed on behalf of a script or a web page: only view and display settings
  // are written; folders, addresses, proxy, passwords, plug-ins and file names are refused
  // with the reason in error, the value left as it was.
  bool Config_SetValorStr_Guion(const char* seccion, const char* clave, const char* valor, DString& error);
  static bool Ajuste_Permitido_Guion(const char* seccion, const char* clave, const char* valor);
  // ---- print set-up and view image export (begin)
  void Click_Command_Archivo_Imprimir();                         // 504: the visible area
  void Click_Command_Archivo_ExportarImagen(const char* param);  // 550: the view as an image file
  // Proposes a print of the rectangle (or of the part of it that holds data) to the print
  // window and frames it on the map.
  void Imprimir_Rect(const TRectCoord& rect);
  // The view's last picture into an image file of the extension's format, no dialog.
  bool Exporta_Imagen(const TStringNomFitx& fichero, DString& error);
  // The page split and the print job: not done in this version (false).
  static bool Calcula_Paginas_Print(IDC_Varnoxis& vista, TMarcosPaginasPrint& marcos, bool orientacion,
                                    double escala, bool multiples, int& columnas, int& filas, double& escala_real,
                                    TRectIG& pagina);
  static bool func_Imprimir(void* datos, DString& error, TMonitorProc* monitor);
  std::unique_ptr<TMarcosPaginasPrint> marcos_print;  // made on the first print
  // ---- elevation models (begin)
  // Loads the best catalogued DEM for the screen when no relief is loaded yet: true when one
  // was loaded; false with none true when the catalogue has none for the place.
  bool Carga_Mejor_DEM_Aqui_I(bool& none);
  // Merges the loaded DEMs; the parameter text as the script function "UnifyDems" passes it
  // (file, four corner degrees, the caller-collects flag, the resolution step). With
  // error_llamante, a failure's text goes there rather than into a message box.
  void Click_Command_Mapa3D_Unir(const char* param, DString* error_llamante = nullptr);
  void Click_Command_Mapa3D_Crear_SubDem(const char* param);
  void Click_Command_Mapa3D_Guardar();
  void Click_Command_Popup_Mapa3D_Buscar_Mejor();
  void Click_Command_Popup_Mapa3D_Desplazar(TElementoGPS* e);
  void Click_Command_Popup_Mapa3D_Exportar_a_2D(TElementoGPS* e);
  void Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(TElementoGPS* e);
  void Click_Command_EditPol_Modificar_Dem_Poligono();
  // (visor_dem_retoque.cpp) The relief brush at a screen point (radius in pixels), the end
  // of a stroke (one undo step), hole filling of a relief or a multiple selection (658) and
  // of every relief inside a grid rectangle.
  virtual void ManchaPincelRelieve(TPointIG& punto, int radio);
  virtual void FinManchaPincelRelieve();
  void Click_Command_Popup_Mapa3D_Arreglar_Agujeros(TElementoGPS* e);
  virtual void FixDemHolesRect(TRectCoordi& rect);
  static bool func_fix_dem_holes(void* elemento, DString& error, TMonitorProc* monitor);
  // The height the brush paints; -33000 or less paints holes.
  double altura_pincel = -33000;
  // ---- text import of waypoints and tracks (begin)
  // 415: "file", "file|schema file" (no dialog when the schema reads) or empty (the dialogs).
  // The last waypoint file made, or null.
  TBalizas* Click_Command_Waypoints_Import_TXT(const char* param);
  // 722: the files, the columns and the datum from the dialogs.
  void Click_Command_Vuelos_Importar(const char* param);
  // The tracks of the files by the schema, filed in the document; how many were.
  int Importa_Tracks_Texto(const Vector<TStringNomFitx>& ficheros, const TSchemaImportDataGPS& schema);
  // 402: the waypoint file named, or the one the dialog chooses; null when none opened.
  TBalizas* Click_Command_Waypoints_Abrir(const char* param);
  // ---- calib (begin)
  void Click_Command_Mapas_Calibrar();
  void Click_Command_Mapas_Revisar_Calibracion();
  void Click_Command_Popup_Mapas_Recalibrar(TElementoGPS* e);
  void Click_Command_Popup_Mapas_MoverCalibracion(TElementoGPS* e);
  void Click_Command_Mapas_Cambiar_Proy_Actual();
  // Clears everything and opens the picture as a new map to calibrate: its own or a
  // companion calibration when it has one, else an uncalibrated latitude/longitude picture
  // in metres. False when the clearing was refused or the map set refused the map.
  bool Calibrar_Mapa(const TStringNomFitx& fichero);
  // Enters the calibration state (1) for the map; the main window calls it with its panel.
  void Calibrar_Mapa(TMapa* mapa);
  // Reopens the calibration of a loaded picture map (a vector map is refused with a text).
  void Ini_Revisa_Calibracion(TMapa& mapa);
  // Starts (marcos given) or ends (null) the editing of the map's frame polygons (state 16).
  void SetEditMarcosMapa(TZonaMapa* marcos, TMapa& mapa);
  // The selected element is a map and the pointed sub-index a calibration point.
  bool Seleccionado_PuntoCal_Mapa() const;
  // Leaving the calibration state: a new calibration (or a map without a file) leaves no
  // map behind; the state goes back to 0.
  void Fin_Calibracion_Mapa();
  // The loaded maps over an area merged into one new calibrated picture, which replaces
  // them; answers the new map or null. A parameter text (scripts, pages) names the files
  // and the area; its file names must lie under the user's folders.
  TMapa* Crea_Imagen_Total(const char* parametros, TRectCoord* area);
  // Runs the writer as a slow process over a private copy of the view.
  bool Crea_Imagen_Total(const TStringNomFitx& imagen, TMapa& mapa, bool& necesita_calibracion, DString& error,
                         double compresion, bool superposiciones, int valor, DString& texto);
  static bool func_Crea_Imagen_Total(void* datos, DString& error, TMonitorProc* monitor);
  // The writer: the maps (and the tracks and waypoints with superposiciones) drawn through
  // the view in tiles, nothing outside the map's useful zone, saved by the extension (PNG,
  // JPEG, TIFF). necesita_calibracion tells that the format holds no calibration.
  bool Crea_Imagen_Total_Thread(IDC_Varnoxis& vista, const TStringNomFitx& imagen, TMapa& mapa,
                                bool& necesita_calibracion, DString& error, TMonitorProc* monitor,
                                double compresion, bool superposiciones, int valor, DString& texto);
  // ---- tracks (begin)
  void Click_Command_Vuelos_Crear_Track();
  void Click_Command_Popup_Vuelos_Empezar_Track_Aqui();
  void Click_Command_Popup_Vuelos_Editar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_EditPunto(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Editar_Roadbook(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(TElementoGPS* e);
  // A new track being drawn, in the track list, starting at primero when given (its
  // altitude the ground's where there is terrain); null when the document refused it.
  TVolGPS* CreaNuevoTrack(const TPuntoCoord* primero);
  // Puts the track into drawing in state 15 with vertex punto selected (-1 none).
  bool Edita_Track(TVolGPS* track, int punto);
  // The advice before drawing, unless switched off by its check box.
  void Muestra_Aviso_Edit_Track();
  // The point's properties onto the points of the drawn track (a blank point for the
  // polyline command); nothing outside state 15.
  void ImponPropsPuntoTrack(TPuntVol& punto);
  void Click_Command_EditPol_Edit_Punto___Track();
  void Selecciona_MultiPunts_Track(TVolGPS& track, int n, int* puntos);
  void Click_Command_Popup_Vuelos_Separar(TElementoGPS* e);
  // Zoom to Track: the selected track, else all, fills the view.
  void Click_Command_Vuelos_Zoom_Track(TElementoGPS* e);
  bool Tiene_Lo_Que_Edita(TComandasVarnoxis id) override;
  void Click_Command_Vuelos_Unir();
  // Joins the tracks into the first (the list follows the join's order); false when cancelled
  // or refused.
  bool Une__Tracks(VectorP<TVolGPS>& tracks) override;
  // A track selected with one of its points chosen, where cutting or starting it acts.
  bool Punto_Track_Elegido();
  void Click_Command_Popup_Vuelos_Cortar_Aqui_Tracks();
  void Click_Command_Popup_Vuelos_Empezar_Aqui();
  void Click_Command_Popup_Vuelos_Desplazar(TElementoGPS* e, TComandasVarnoxis c);
  void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Dlg(TElementoGPS* e);
  // Kind 1 a barogram, 2 a pulse file merged into the track.
  void Unir_Track_Data(TVolGPS& track, int tipo);
  void Click_Command_Popup_Vuelos_CrearWPTTermicas(TElementoGPS* e);
  void Click_Command_EditPol_Popup_Exportar_a_Track(TElementoGPS* e);
  // A point entity becomes a waypoint of the active user file, any other a new track.
  void Click_Command_EditPol_Popup_Exportar_a_Track_2(TPolilineaCoords& linea);
  // The track (TRK, IGC, PLT) and waypoint (WPT) files of a folder into the polyline set,
  // each track as a line and each waypoint as a point entity; false when cancelled.
  bool Anyadir_DirTracks_Mapa(const TStringNomFitx& carpeta, TCjtoPolilineasCoords& cjto, TMonitorProc* monitor,
                              bool tracks, bool waypoints);
  // The slow process of the above (datos: a TDirTracksMapa) on the map's vector data, which
  // is saved whatever the adding answered.
  struct TDirTracksMapa {
    TStringNomFitx carpeta;
    TMapa* mapa = nullptr;
    TVisor_Varnoxis* visor = nullptr;
  };
  static bool func_Tracks_a_MPV(void* datos, DString& error, TMonitorProc* monitor);
  // Commands that only end a zoom or pan, or nothing.
  void Click_Command_Mapas_Crear_Vectorial_conTracks() { Anula_ZoomPan(); }
  void Click_Command_Popup_Vuelos_Firma_Debug(TElementoGPS*) {}
  void Click_Command_Popup_Vuelos_Eliminar_Repetidos(TElementoGPS*) {}
  // The dialogs these commands open; the window layer binds them, unbound each one cancels.
  // The start time and speed of a track, applied by the dialog; false when cancelled.
  bool (*fn_Tiempos_Tracks)(void* ctx, TVolGPS& track) = nullptr;
  // Merges the other track's barogram (1) or pulse (2) into the track; false when cancelled.
  bool (*fn_Unir_Tracks)(void* ctx, TVolGPS& track, TVolGPS& otro, int tipo) = nullptr;
  // The numbering of the tracks made from polylines, for the whole run.
  static inline int ntr = 1;
  // ---- (end)
  // ---- map files, merges and downloads (visor_mapas_fichero.cpp) (begin)
  void Click_Command_Mapas_ConvertirDir();
  void Click_Command_Popup_Mapas_Guardar(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Guardar_Como_Manchando(TElementoGPS* e);
  void Click_Command_Mapas_Descargar_DEM_HGT_100(TComandasVarnoxis c);
  void Click_Command_Mapas_Descargador_2006();
  // The download page's address for the screen area (341); exposed for its checks.
  void Direccion_Descargador(DString& direccion);
  // The download dialog for the screen area (kind 1 needs no loaded data). Modal: a file the
  // dialog downloaded joins the catalogue and opens.
  void Descarga_Mapa_Internet(int tipo, bool modal);
  // A sub-map of the first loaded map for the rectangle selected on the view.
  void CrearSubmapaSelect(bool pda);
  // Every loaded vector map merged into the first; false when nothing was merged.
  bool Unifica_Vectoriales();
  // One tile of the map for a web-map request ("bbox=lon1,lat1,lon2,lat2&width=&height=");
  // false on a malformed request or a failed save (only the save fills error).
  static bool CreateTileWMS(TMapa& mapa, DString& peticion, TStringNomFitx& fichero, DString& error);
  // The script entry of CreateTileWMS: the request text with "file=" (the tile, under the
  // user's data folders) and optionally "map=" (a loaded map's file name; the primary map
  // otherwise).
  bool Script_CreateTileWMS(const char* param, DString& error);
  // The map file functions scripts call, found by name ("CreateTileWMS", case ignored) with
  // their parameter text; false for an unknown name (error says so) or a failed call.
  bool Ejecuta_Funcion_Script_Mapas(const char* nombre, const char* param, DString& error);
  // What the download dialog runs: the area's file of that kind from the map server into the
  // user's map folder (the name the server announces, stripped of any folder, when it gives
  // one); true with the local name in fichero.
  bool Descarga_Zona_Internet(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero) override;
  // The installation identifier sent to the map server: random, made once and kept in a
  // setting of its own ("General"/"InstallationId"), never derived from any key.
  static DString Id_Instalacion();
  // The map server's host: "General"/"MapServerHost" of the settings file when given, else
  // servidor_mapas.
  static DString Servidor_Mapas();
  static inline DString servidor_mapas{"maps.varnoxis.net"};
  // ---- vect (begin)
  void Modo_Edicion_MapaVectorial(bool on, TMapa* mapa);
  void Click_Command_Mapas_Editar_Vectorial();
  void Click_Command_Popup_Mapas_Editar(TElementoGPS* e);
  void Click_Command_Mapas_Crear_Vectorial_Nuevo(const char* param);
  void Click_Command_Popup_Mapas_Crear_Capa();
  void Click_Command_Popup_Mapas_Eliminar_Capa(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Establecer_Capa_Activa(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Capas_Convertir_Poligono(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Capas_Importar(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Lista_Entidades(TElementoGPS* e);
  void Click_Command_EditPol_Popup_Editar_Capa(TElementoGPS* e);
  void Click_Command_EditPol_Popup_Cambia_a_CapaActiva();
  void Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades();
  void Click_Command_EditPol_CNIG_Unir_Rios();
  void Click_Command_EditPol_CrearInformacionRed(const char* param);
  static bool func_busca_elemento_capas(void* datos, DString& error, TMonitorProc* monitor);
  static bool func_crea_Info_Red(void* datos, DString& error, TMonitorProc* monitor);
  // Sends the map to the connected receiver; no protocol of this platform takes maps.
  void Envia_Mapa_Vectorial_al_GPS(TMapaVectorial& mapa) {}
  int Pregunta_Radios(const char* titulo, const char* pregunta, const std::vector<DString>& opciones, int pre);
  // Ask the user a text (the window's input dialog); false on cancel or without one.
  bool Pide_Texto(const char* prompt, const char* titulo, DString& texto);

  // Entities (visor_edicion_polilineas.cpp).
  void Click_Command_EditPol_Nueva_Linea(bool en_click);
  void Click_Command_EditPol_Nuevo_Poligono(bool en_click);
  void Click_Command_EditPol_Crear_Nuevos_Puntos(bool en_click);
  void Click_Command_EditPol_Nuevo_Rio(bool en_click);
  void Click_Command_EditPol_Nueva_Arista(bool en_click);
  void Click_Command_EditPol_Nueva_LineaRelieve(bool en_click);
  void Click_Command_EditPol_Edit_Linea();
  void Click_Command_EditPol_Edit_Punto();
  void Click_Command_EditPol_Edit_Linea___Mapa();
  void Click_Command_EditPol_Edit_Punto___Mapa();
  void Click_Command_EditPol_Popup_Edit_Restrictions(TElementoGPS* e);
  bool SeleccionaRect_Linea_Edit();
  void Shift_Edita_Polilinea(int linea, int vertice);
  void Rect_Edita_Polilinea(const TRectIG& rect);
  void Pinta_Polilinea_Dragando(bool completo);
  // Deletes the selected entity, or every entity of the multiple selection, after asking.
  void Click_Command_EditPol_Elimina_Entidades();
  void Cortar_Aqui();
  void Unir_Aqui(TComandasVarnoxis comanda);
  void Click_Command_EditPol_Eliminar_Isla(TElementoGPS* e);
  void Click_Command_EditPol_Enviar_Delante();
  void Click_Command_EditPol_Enviar_Atras();
  void Click_Command_EditPol_Invertir();
  // The entity kinds of a new entity command: 4 line, 3 polygon, 9 points.
  void Nueva_Entidad(int tipo, bool en_click);
  // ---- sub-tracks, segments, wind and centrifuge; painting of tracks (begin)
  void Click_Command_Popup_Vuelos_Subtrak_Inicio(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Subtrak_Final(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Subtrak_Analisis();
  void Click_Command_Popup_Vuelos_Subtrak_Borrar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Subtrak_Guardar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Subtrak_Tracks_Pant(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Unir(TElementoGPS* e) {}
  void Click_Command_Popup_Tramos_Unir_Siguiente(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Unir_Anterior(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Fusionar_Contiguos(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Cancelar(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Cancelar_Microcortes(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Crear_Paradas_Marchas(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Copiar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Lista_Tramos(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Calcular_Viento(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Calcular_Centrifuga(TElementoGPS* e);
  // Zooms to the marked stretch of every loaded track; false when none has one.
  bool ZoomSubtrack();
  // The road alternatives among the overlays (visor_pintar_tracks.cpp).
  void Pinta_Alternativas_Ruta(IDC_Varnoxis& v);
  // Playback runs: a mobile replays a track.
  bool Reproduciendo() const;
  // ---- (end)
  // ---- rutas (begin)
  // A new route in the route list, opened in the route editor, with first as its first waypoint
  // when given (the route adopts it).
  TRuta* Crea_Nueva_Ruta(TBaliza* first);
  bool Pon_Frame_EditorRuta(TRuta& route);
  // The selected route's first waypoint drawn less than 5 pixels from the point becomes the
  // selected sub-index.
  bool Selecciona_Punt_RutaEdit(const TPointIG& point);
  void EvSelectAlternativa(int index) override;
  bool AlternativasVisibles() const { return false; }
  void Click_Command_Waypoints_Create_New();
  void Click_Command_Rutas_New_Waypoints_List(TElementoGPS* e);
  void Click_Command_Waypoints_Lista(TElementoGPS* e);
  void Click_Command_Waypoints_Calcular_Rumbo(TElementoGPS* e);
  // The road found at a waypoint into its heading byte (when found and known) and its speed
  // limit nibble (bits 24 to 27 of the presentation word; 15 from 150 km/h up).
  static void Aplica_Carretera_Baliza(TBaliza& w, const class TGeoCode& carretera, bool hallada);
  // The colour legend of the colouring field, drawn after the tracks (coloured: what the track
  // drawing returned); hidden when colouring is off or nothing was coloured.
  void Pinta_GadgetEscalaColorVariable(IDC_Varnoxis& view, int coloured);
  void Libera_Leyenda();
  // A right click on the shown legend offers the variable-colour menu in place of the map's.
  bool Menu_Leyenda(const TPointIG& p, TVectorComandas& menu);
  void Show_DialogFixVColor();
  void Pinta_Escala_Colores(IDC& dc, const TRectIG& rect);
  void Pinta_Rect_Iposometrico(const TRectIG& rect);
  bool Hint_Mapa_2D(DString& text, bool flag);
  bool Click_Command_Popup_Waypoint_Proyectar_Nuevo(TElementoGPS* e);
  // ---- (end)
  // ---- fotos (begin)
  // (visor_fotos.cpp) The photo folders: open one (2301, 2303; the parameter names the folder,
  // otherwise the folder dialog asks), read it again (2302), close them (2304), the list of
  // the known ones (2305), show a photo (2350), waypoints of the photos (2351); false for any
  // other command.
  bool Ejecuta_Comanda_Fotos(TComandasVarnoxis c, TElementoGPS* e, const char* param);
  // Opens the folder as a photo folder and fits the view to its photos; the folder already
  // open is read again. False with the reason said.
  bool Abre_Carpeta_Fotos(const TStringNomFitx& carpeta);
  void Click_Command_Fotos_Cerrar();
  void Recarga_Carpeta_Fotos(TElementoGPS* e);
  void Muestra_Carpetas_Fotos();
  // ---- (end)
  // ---- analisis de vuelo (begin)
  void Muestra_Informe(const TInformeVuelo& informe);
  // A message of these commands, titled as the analysis.
  void Aviso_Analisis(const DString& texto, int flags);
  // ---- (end)
  // ---- dispositivo (begin)
  // Copies the element's files onto the device (a storage of the device list). An element not
  // backed by files is left alone (false, no message); an unsaved one is refused.
  bool CopyObjectToDevice(TElementoGPS& e, TElementoGPS& dispositivo) override;
  bool CopyObjectToDevice1(TElementoGPS& e, DString& error, TElementoGPS& dispositivo);
  // The copy itself into the storage's folders (or into carpeta without a storage): the files
  // are listed, the optional ones and the existing destinations are asked about, and the copy
  // runs as a slow process. True when every listed file was done, or when the user stopped it.
  virtual bool CopyObjectToDevice2(TElementoGPS& e, const DString& carpeta, TStorageElementDocumento* storage,
                                   DString& error);
  // Lists the element's files into the copy list under their destination folder; false with
  // the reason (empty: the storage takes no such kind, nothing to tell).
  bool AddFile_To_CopyObjectToDevice(TElementoGPS& e, const DString& carpeta, TStorageElementDocumento* storage,
                                     TDatosCopyToDevice& lista, DString& error);
  void Click_Command_Comm_Enviar_Tracks();
  void Click_Command_Comm_Enviar_Fecha();
  void Click_Command_Comm_Borrar_Rutas();
  void Click_Command_Comm_Borrar_Waypoints();
  void Click_Command_Comm_Borrar_Track();
  void Click_Command_Comm_SetUserName();
  void Click_Command_Comm_Apagar_GPS(TElementoGPS* e);
  void Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e);
  void Click_Command_Comm_Connect_Quelby_byIP(const char* param);
  // ---- devices tree (begin)
  void Click_Command_Comm_Actualizar_Lista_GPS();
  void Click_Command_Comm_Connect_Serial_GPS();
  // The element goes to the device the parameter's node id names; a failure is shown.
  void Click_Command_Popup_SendTo_Device_N(TElementoGPS* e, const char* param);
  // ---- (end)
  void Click_Command_Waypoints_Send_PDA(TElementoGPS*) {}
  void Click_Command_Popup_Rutas_EnviarPDA(TElementoGPS*) {}
  void Click_Command_Popup_Vuelos_Enviar_PDA(TElementoGPS*) {}
  void Click_Command_Popup_SendTo_Other(TElementoGPS*) {}
  // The connection wizard of a handheld by address (its three pages over the device list).
  void (*fn_Wizard_Connect)(void* ctx, TListStorageElementsBase* lista) = nullptr;
  // ---- (end)
  // ---- movingmap (begin)
  void Click_Command_MovingMap_Navega_Ruta();
  void Click_Command_MovingMap_Navega_HaciaWP();
  void Click_Command_MovingMap_Anillo_Fijo();
  void Click_Command_MovingMap_Anillo_Variable();
  void Click_Command_MovingMap_Ver_Parametros();
  void Click_Command_Vistas3D_Giro_Continuo();
  void Click_Command_Popup_Waypoints_StartEndSimulator(TComandasVarnoxis c, TElementoGPS* e);
  // The track the moving map records into: null when the setting does not ask, when the
  // user cancels (cancelado set) or when the chosen file exists and cannot be read (the
  // reader's text is shown, and nothing records into it, so it is never overwritten).
  TVolGPS* Carga_Track_Movingmap(bool& cancelado) override;
  void Click_Command_Rutas_Simular();
  void StartSimulator3D();
  void Pinta_Movil_Simulador3D(IDCcoord& v);
  // The joystick: this platform reads none, so a step does nothing.
  void ReadJoystick(int transcurrido);
  TConfigJoystick& GetConfigJoystick();
  // One step of the continuous rotation (the timer step calls it while the flag is on).
  void Efectua_Giro_Continuo();
  // While playback runs and the clock follows it ("Play"/"Animation_Time_Mode" 0), the
  // animator's time; otherwise now.
  TTempsUTC Hora_Actual_Play();
  void Verifica_Giros_Multichart() {}
  void ActuVideoMovingMap() override {}
  void Click_Command_MovingMap_Goto_Adress() {}
  void Click_Command_MovingMap_Goto_Historic() {}
  void Click_Command_Popup_MovingMap_MobileEstadisticas() {}
  void Click_Command_MovingMap_ResetBaseDatosToda_Debug() {}
  void Click_Command_MovingMap_ResetBaseDatosHoy_Debug() {}
  void Click_Command_Options_Video_Fields() {}
  void Click_Command_Debug_Log_DrawFrames_Play() {}
  // The dialogs of these commands, bound by the window layer; unbound they count as
  // cancelled. The route chooser answers an index of the route list (negative: none), the
  // waypoint chooser one of the file's waypoints.
  int (*fn_Elige_Ruta)(void* ctx) = nullptr;
  int (*fn_Elige_Baliza)(void* ctx, TBalizas& fichero) = nullptr;
  bool (*fn_Anillo_Fijo)(void* ctx) = nullptr;
  bool (*fn_Anillo_Variable)(void* ctx) = nullptr;
  bool campos_moving_map = false;  // the data-fields panel was asked for while moving
  // The recorded track is still to be asked for in this run (the moving map's start asks).
  bool pregunta_track_movingmap = true;
  // ---- (end)
  // ---- magnifier (begin)  (visor_lupa.cpp)
  // The last frame of the map view enlarged by factor around the view pixel p, filling r of
  // dc: each pixel of the frame becomes a factor x factor block when pixels is set, else the
  // enlargement is smoothed. Nothing is drawn without a frame or with a factor below 1.
  bool Crea_Vista_Lupa(const TPointIG& p, const TRectIG& r, IDC& dc, bool pixels, int factor) override;
  // The same enlargement of a picture into out (32 bits, w x h).
  // Only the first ancho x alto pixels of the picture are read (below 1: all of it).
  static bool Amplia_Lupa(const TDibIG& fuente, const TPointIG& p, int w, int h, bool pixels, int factor,
                          TDibIG& out, int ancho = -1, int alto = -1);
  // The picture the map window last showed, given by the window (unset: the view's own).
  const TDibIG* (*fn_Marco_Lupa)(void* ctx) = nullptr;
  void* ctx_Marco_Lupa = nullptr;
  // ---- (end)
  // ---- routing simulator (begin)  (visor_simulador_ruta.cpp)
  // The road route between two addresses through the map set's search, added to the
  // document (its properties shown when asked); with guardar, the two ends become
  // "Rutas"/"Simulator_Starts" and "Simulator_Ends" whatever the result. Null when no route
  // was found (the search has told the user why) or an end has no position.
  TRuta* CreaRutaOnRoadVer(TGeoCode& inicio, TGeoCode& fin, bool propiedades, bool reintentos,
                           bool guardar) override;
  // Replays a route of the document as a simulated navigation from its departure.
  void StartSimutedRouteAnimation(TRuta& ruta) override;
  // ---- (end)
};
