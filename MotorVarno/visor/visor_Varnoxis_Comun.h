#pragma once
// TVisor_Varnoxis_Comun: the engine behind one map window, without any window system. It is
// the root of the element tree (kind 24) and the terrain server of the 3D view; it holds the
// view context, refers to the document, keeps the selection, the window state, the paint
// timing, the previous-zoom and dialog-state stacks, and routes the numbered commands. What
// needs a window goes through overridable virtuals whose defaults answer false, null or
// nothing, so a viewer nobody hooked still works.
#include <cstdint>
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/linea_medicion.h"
#include "MotorVarno/movingmap/alarma_campo.h"
#include "MotorVarno/polilineas/undo_lineas.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/visor/horizon_sky_stars_3D.h"
#include "MotorVarno/visor/Transicionador.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/visor/cursor_flechas.h"

class IDC;
class IDCcoord;
class IDC_Varnoxis;
class TOpenFileNameVarnoPriv;
class TCampos;
class TCallbackVarno;
class TDibIG;
class TMatriz3;
class DropBoxClient;
class TCjtoPolilineasCoords;
class TContenedor;
class TDatos_Varnoxis;
class TDatosMovilMovingMap;
class TDatosGPSActual;
class TBaliza;
class TDifTemps;
class TMonitorProc;
class TPerfil;
class TProyeccion;
class TMapa;
class TRuta;
class TBaliza;
class TBalizas;
class TVolGPS;
struct TTipoInvalidate;
class TRectSelector;
class TAlternativasRuta;
class TThreadRouting;
class TTrackRutaBase;

// The paint stage counter: every paint step sets it before it starts, so a failure names
// the last step entered.
extern int tr2d;

// "Undefined Internal Error Drawing (...)" followed by the stage.
DString Texto_Error_Pintado(int etapa);
// A paint that threw: counts it, writes the text into the main log for the first nine of
// the run and answers the text, which the panel draws at (20, 20) every time.
DString Registra_Error_Pintado(int etapa);
// Failed paints of the run so far.
int Errores_Pintado();
void Reinicia_Errores_Pintado();
// Draws the failure text at pixel (20, 20) of the context.
void Pinta_Error_Pintado(IDC& dc, const DString& texto);

// The interaction state of the map window; 0 normal.
typedef int TEnumEstadoWinMapa;

// States of a dialog sequence between its steps.
typedef int EDlgStatVisor;
enum : EDlgStatVisor {
  DLG_NINGUNO = 0,
  DLG_ABRIR_FICHERO = 9,
  DLG_REDUCIR_PUNTOS = 10,
  DLG_TRACK_A_RUTA = 11,
  DLG_GUARDAR = 17,
  DLG_PREGUNTA_GUARDAR = 18,
  DLG_GUARDAR_COMO_CERRAR = 19,
  DLG_LIMPIAR_TODO_HOOK = 20,
  DLG_LIMPIAR_TODO = 21,
  DLG_ANGULO_GIRO = 28,
  DLG_ABRIR_NOMBRE = 32,
  DLG_VELOCIDAD_TIEMPOS = 34,
  DLG_NUEVO_FICHERO_WPT = 38,
  DLG_NUEVA_RUTA = 39,
  DLG_RESPUESTA = 43,
  DLG_DEBUG = 44,
  DLG_ORDEN_PROXIMIDAD = 51,
  DLG_PREGUNTA_CERRAR = 52,
  DLG_RUTA_AQUI = 53,
};

// The tick counts of the last 20 paints.
struct TCronoFramesPorSeg {
  static const int kN = 20;
  int siguiente = 0;  // slot written next
  int ultimo = 0;     // slot written last
  uint32_t ticks[kN] = {0};

  void Llena(uint32_t t) {
    for (uint32_t& x : ticks) x = t;
  }
  void Click(uint32_t t) {
    ticks[siguiente] = t;
    ultimo = siguiente;
    siguiente = (siguiente + 1) % kN;
  }
  // Frames per second over the ring; 0 when it spans less than 20 ms. The span is taken
  // unsigned so that a wrap of the tick count does not break it.
  float FramesPorSeg() const;
};

struct TVistaZoomPrevio {
  TPuntoCoord centro;
  float escala = 0;  // pixels per metre
};

// The previous views, newest last; never more than 101.
class TPilaZoomsPrevios : public Vector<TVistaZoomPrevio> {
 public:
  TPilaZoomsPrevios() : Vector<TVistaZoomPrevio>(10, 10) {}
  void Empila(const TPuntoCoord& centro, const float& escala);
  // False when empty.
  bool Desenpila(TPuntoCoord& centro, float& escala);
};

struct TElemPilaDlgStats {
  EDlgStatVisor estado = DLG_NINGUNO;
  TElementoGPS* elemento = nullptr;  // not owned
  DString texto;
};

// The open dialogs' catalogue filter (datos: the map catalogue): of the chosen names that
// are files of one catalogued map, all but the first are marked with "*" in front.
bool Filtro_Catalogo_Dlg(void* indice, VectorP<TStringNomFitx>& nombres);

class TVisor_Varnoxis_Comun : public TAltServer, public TElementoGPS {
 public:
  // A viewer without a view (the options tree and the document tests use one).
  TVisor_Varnoxis_Comun();
  explicit TVisor_Varnoxis_Comun(IDC_Varnoxis& vista);
  ~TVisor_Varnoxis_Comun() override;
  TVisor_Varnoxis_Comun(const TVisor_Varnoxis_Comun&) = delete;
  TVisor_Varnoxis_Comun& operator=(const TVisor_Varnoxis_Comun&) = delete;

  // Stores the document and gives it the viewer's two callbacks (chart opening and the
  // animation of attachment containers).
  void SetDatosC(TDatos_Varnoxis* d);

  // ---- terrain server of the 3D view
  bool FillAltsHayDems() override;
  bool FillAltsProys(vector3D* puntos, int n, int& rellenados) override;
  // The ground position under a pixel, altitude included (2D, and the 3D terrain view by ray).
  bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& c) override;
  bool FillAltsCoord(TPuntoCoord& p, int& pendientes) override;

  // ---- element of the tree
  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool b1, bool b2) override { return false; }
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool GetCoordProximityCenter(TPuntoCoord& p) override { return GetCoordCentral(p); }

  // ---- settings, language, datums
  virtual bool Config_SetValorStr(const char* seccion, const char* clave, const char* valor);
  // Switches the dictionary to language n and reads it again; the maps are told.
  virtual void Cambia_Idioma(int n);
  // No Bluetooth device on this platform.
  virtual void Get_Dispositivo_Bluetooth(DString& d) { d = ""; }
  virtual void Set_Dispositivo_Bluetooth(int n) {}
  virtual void Get_Lista_Dispositivos_Bluetooth(Vector<DString>&) {}

  // ---- command dispatch (visor_comandas.cpp)
  // Commands of the main window with the element they act on (may be null); true when
  // handled, and the main window then refreshes its check marks. The desktop viewer looks the
  // number up in the command tables of its areas (visor_despacho_comandas.h).
  virtual bool Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param, int valor);
  // Commands that need no element.
  virtual bool Ejecuta_Comanda(TComandasVarnoxis c, bool forzar, const char* param, int valor);
  virtual bool Ejecuta_Comanda_UI(TComandasVarnoxis, TElementoGPS*, bool, const char*, int) { return false; }
  // Handlers of later work that the lists already route: they answer handled and do nothing.
  virtual void Comanda_Sin_Accion(TComandasVarnoxis c, TElementoGPS* e) { ultima_sin_accion = c; }

  // ---- the GUI's defaults
  virtual void Evento_Objeto_Seleccionado() {}
  virtual bool Muestra_Propiedades(TElementoGPS* e, bool b, TEnumCampo campo, bool b2, const char* texto) {
    return false;
  }
  virtual void PostMessage_CMMD() {}
  virtual void PostMessage_StopGPS() {}
  // The attachment viewers of the window layer (photos and videos, texts); true when they
  // showed something.
  virtual bool Ejecuta_Visor_Fotos_Contenedor(TContenedor* c, const TStringNomFitx& fichero, DString& error,
                                              TDifTemps* tiempo, const char* titulo) {
    return false;
  }
  virtual bool Ejecuta_Visor_Textos_Contenedor(TContenedor* c, const TStringNomFitx& fichero, DString& error,
                                               TDifTemps* tiempo, const char* titulo) {
    return false;
  }
  virtual void Oculta_Visor_Fotos_Contenedor() {}
  // The track the moving map records into; none here.
  virtual TVolGPS* Carga_Track_Movingmap(bool& cancelado) {
    cancelado = false;
    return nullptr;
  }
  virtual void Pause() {}
  virtual bool PlayT() { return false; }
  virtual bool StartTimerPlay(bool) { return false; }
  virtual void StartMovingMap_Silent() {}
  virtual void* GetVideo() { return nullptr; }
  virtual bool SimulandoRuta() { return false; }
  // A kept road route between two addresses, and its replay (the desktop's simulator).
  virtual TRuta* CreaRutaOnRoadVer(TGeoCode&, TGeoCode&, bool, bool, bool) { return nullptr; }
  virtual void StartSimutedRouteAnimation(TRuta&) {}
  virtual int GetNFrame2D() { return 1; }
  virtual void Start_Web_Navigator(const char* direccion, bool b, const char* texto) {}
  virtual bool Abre_Script(const TStringNomFitx& fichero, const char* texto, TMonitorProc* monitor) { return false; }
  virtual void Click_Command_MovingMap_Navega_HaciaWP_paso2() {}
  virtual void Click_Command_MovingMap_Navega_Ruta_paso2() {}
  virtual void Click_Command_MovingMap_Navega_Track_paso2() {}
  virtual void Click_Command_Archivo_ResetDefault_Config() {}
  virtual bool Esta_Editando_Ruta() { return false; }
  virtual void SetEstado(TEnumEstadoWinMapa) {}
  virtual void Reactiva_Movingmap_Comm() {}
  // Stops live input on port 0 when the fleet has it; whether it did (visor_gps.cpp).
  virtual bool Cancela_Movingmap_Comm();
  virtual bool HayTimerPlayOn() { return false; }
  // The list of the element's attachments (and other lists by kind); nothing here.
  virtual void MostrarListaElementoGPS(TElementoGPS* e, int tipo) {}
  // The element under a pixel and its sub-object; none here.
  virtual TElementoGPS* Busca_Objeto_en(const TPointIG& p, int64_t& subobjeto, bool flag) {
    subobjeto = -1;
    return nullptr;
  }
  virtual void ActuVideoMovingMap() {}
  virtual void Finaliza_Edit_Track() {}
  virtual void Cambio_View() {}
  virtual void Aborta() {}
  virtual void SetTitulo() {}
  virtual void Set_Leyenda2() {}
  // The GUI follows a change of the data (panels, data tree, lists).
  virtual void Datos_Modificados(TElementoGPS* e) {}
  virtual void Actu_Checks_Global() {}
  virtual bool IsVarnoVisible() { return true; }
  virtual void Anula_ZoomPan() {}
  virtual void Actu_Cursor_Arrow() {}
  virtual bool ModoChoosePosMap() { return false; }
  virtual bool Pregunta_Size_VideoRec(int&, int&) { return true; }
  virtual bool Abrir_Libro(const TStringNomFitx& fichero) { return false; }
  virtual void Actu_VideoPlay_Speed() {}
  // Whether the element still exists in the document (or is the viewer).
  virtual bool Verifica_Objeto(const TElementoGPS* e) const;
  // Before an element goes: every pointer the viewer holds into it is cleared.
  virtual void Cancela_Referencias_A(const TElementoGPS& e);
  virtual bool GuardarTodo(bool con_cancelar);
  // ---- saving, closing, profiles and view maps (begin)
  // (visor_guardar.cpp) Removes the element from its parent and deletes it, after every
  // holder dropped it; a map keeps the view where it was. False for null, an element without
  // a parent, or a parent that refuses.
  virtual bool Elimina_Objeto(TElementoGPS& e, bool flag);
  // Takes a track, or the tracks of a group, out of the track list without deleting them.
  bool Elimina_Track_Conjunto_de_Vuelos(TElementoGPS& e);
  // Saves to the element's own file (or asks for a name for one never saved); with cerrar
  // the element is closed after a successful save. The pending dialog states go on.
  virtual bool SaveFile(TElementoGPS* e, bool cerrar);
  virtual bool SaveFileAs(TElementoGPS* e, bool cerrar);
  // Saves every element not left out of batch saving, the last of the list first.
  void SaveFiles(VectorP<TElementoGPS>& lista);
  // Asks whether to save before the element is closed; the answer goes to EndMessageBoxC.
  virtual bool AskSaveCloseFile(TElementoGPS* e);
  // The answer of a question asked without waiting: 1 OK, 2 Cancel, 6 Yes, 7 No.
  void EndMessageBoxC(int respuesta);
  // The answer of a save dialog asked without waiting (resultado 1 = OK).
  void EndFileOpen(int resultado, const char* nombre, int indice_filtro);
  // Asks (live input, modified elements) and empties everything; false when refused.
  virtual bool Clear_All_b(bool saliendo);
  // Empties everything; when leaving, the ports close and the workspace set of the run is
  // written (when "Cargar_Ultimos_Objetos" is on).
  virtual bool Clear_All_2(bool saliendo);
  // The workspace set of the run, "default.cjt" in the application-data folder.
  const TStringNomFitx& Nom_Perfil_Comun();
  // Workspace sets: the window's viewer writes and reads them; nothing here.
  virtual bool Guarda_Perfil(const TStringNomFitx& fichero, DString& error) { return false; }
  virtual bool Guarda_Vista_Perfil(TPerfil& perfil) { return false; }
  virtual bool Set_Vista_Perfil(const TPerfil& perfil) { return false; }
  // The view follows the primary map's projection; restores the saved view when given.
  void Calcula_Vistas_Chart_Primario(bool ajustar, const TPerfil* perfil);
  bool Cierra_Mapa(TMapa& mapa) { return Elimina_Objeto((TElementoGPS&)mapa, false); }
  void Cerrar_Todos_Mapas();
  void Cerrar_Relieves();
  void Click_Command_Vuelos_CerrarTodos();
  void Click_Command_Rutas_CerrarTodas();
  void Click_Command_Waypoints_Cerrar_Todos();
  bool Click_Command_Popup_Mapas_Cerrar(TElementoGPS* e);
  void Click_Command_Popup_Mapa3D_Cerrar(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Quitar(TElementoGPS* e);
  void Click_Command_Contenedor_Eliminar(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Vaciar(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Guardar(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Guardar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Guardar(TElementoGPS* e);
  void Click_Command_Waypoints_Save(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Guardar_Como(TElementoGPS* e);
  void Click_Command_Waypoints_Save_As(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Guardar_Como(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Guardar_Como(TElementoGPS* e);
  // Rename, delete and close (visor_guardar.cpp). "/force=1" in param asks nothing.
  void Click_Command_Popup_Archivo_Renombrar(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Eliminar(TElementoGPS* e, const char* param);
  void Click_Command_Popup_Waypoints_Eliminar(TElementoGPS* e, const char* param);
  // The file on disk goes too; a failed deletion is reported with the system's reason (the
  // element stays removed). False only when the deletion failed.
  bool Click_Command_Popup_Archivo_Eliminar_Disk(TElementoGPS* e, const char* param);
  // False when the user cancelled (or the save failed): the element stays.
  bool CloseFile(TElementoGPS& e);
  // The unmodified go first; then each modified one, last first, after its question.
  virtual bool CloseFiles(VectorP<TElementoGPS>& lista);
  void Click_Command_Popup_Vuelos_Cerrar(TElementoGPS* e);
  void Click_Command_Waypoints_Cerrar(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Cerrar(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este(TElementoGPS* e);
  void Click_Command_MovingMap_StopTrackSaveClose(bool parar);
  void Click_Command_Popup_Mapa3D_Guardar_Como(TElementoGPS* e);
  // Other viewer commands.
  void Click_Command_Mapas_Propiedades();
  // Asks for the wanted number of points; the answer (EndInputTextC) thins the track.
  void Click_Command_Popup_Vuelos_Reducir_Puntos(TElementoGPS* e);
  // Thins the track to n points with the track point reducer; false when nothing changed.
  bool Reduce_Puntos_Track(TElementoGPS* e, int n);
  void Click_Command_Mapa3D_Editar();
  // Replaces every loaded relief by one new, unsaved relief; false when the save question
  // was cancelled.
  virtual bool Crear_Nuevo_Relieve_3dr();
  // An error of the position-upload thread stops the sending and is shown once.
  void Verifica_Errores_MLP();
  void Click_Command_Popup_Mapas_Recargar(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Enviar_Email(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Guardar(TElementoGPS* e);
  void Click_Command_Popup_Tramos_Propiedades(TElementoGPS* e);
  void Click_Command_Conjunto_Guardar();
  // The synchronous text question (prompt, caption, text in and out); unbound it counts as
  // cancelled.
  bool (*fn_Execute_Dialog_Input)(void* ctx, const char* prompt, const char* titulo, DString& texto) = nullptr;
  void* ctx_Execute_Dialog_Input = nullptr;

  // (visor_proyeccion.cpp) The view draws in the primary map's projection, or in the fixed
  // one of "Mapa"/"PrimaryProjection" when "PrimaryMapMode" is 3.
  void Set_IDC_Projection();
  void Set_Mapa_Primario(TMapa& mapa);
  void Click_Command_Popup_Mapas_SetPrimario(TElementoGPS* e);
  void Cambia_Proyeccion_Vista(TProyeccion& proyeccion);
  // The data move to the new internal datum and the view keeps the same place in its centre.
  virtual void Cambia_Datum_Interno(int n);
  void Cambia_Datum_Display(int n);
  void Click_Command_Popup_Mapas_Enviar_Delante(TElementoGPS* e);
  void Click_Command_Popup_Mapas_Enviar_Atras(TElementoGPS* e);
  void Click_Command_Mapas_Alternar_Mapa();
  void Click_Command_Mapas_Transparencia_50();
  // The map the 50% transparency acts on, nullptr none.
  TMapa* Mapa_Transparentable() const;
  // Opens the most detailed catalogued map holding both points; false when none opened or
  // it is already the primary map.
  bool Cambio_de_Plano2(const TPuntoCoord& a, const TPuntoCoord& b);
  // The moving map's automatic change of map for a new position of the mobile: after a change
  // the view points north, a first map is shown at its own scale and, in mode 1, the zoom is
  // kept between half and twice the new map's scale.
  void Moving_Map_Cambio_de_Plano(const TPuntoCoord& p, TDatosMovilMovingMap& movil);
  // No map to change to and none loaded: the blank base map around the position, so that the
  // mobile, its track and the centring draw as on a map.
  void Base_Vacia_Moving_Map(const TPuntoCoord& p);
  // Opens the best catalogued map at the position: on-road with a road address the most
  // detailed routable map not yet loaded; otherwise by mode (1 the most detailed, 2 nearest
  // the view's scale, 3 the next more and 4 the next less detailed than the front map). True
  // when a map was opened; fichero, when given, gets its file. A map that does not open
  // leaves the catalogue, so that it is not tried again at every fix.
  bool Cambio_de_Plano(const TPuntoCoord& p, bool por_moving_map, TStringNomFitx* fichero, int modo,
                       const TGeoCode* geocode);
  void Click_Command_Mapas_AbrirMejorPant();
  // The catalogue's next more (modo 3) or less (modo 4) detailed map at the view's centre, or
  // the most detailed one at the point of the view's context menu; a message when none opened.
  void Click_Command_Mapas_Buscar_Detallado(int modo);
  void Click_Command_Popup_Mapas_Buscar_Mejor(const TPointIG& p);
  // ratio 1: the primary map's own scale; two zoom steps at most. The ratio compares ground
  // pixels per metre at the view's centre with the map's own, so that a percentage means the
  // same whatever projection the view took from the files opened.
  void SetEscalaPorc(double ratio);
  double GetEscalaPorcent_Comun();
  // Ground pixels per metre at the view's centre per unit of the view's scale; 1 without a
  // projection.
  double Factor_Escala_Suelo();
  void VerTodo(bool pausa_moving_map, bool animar);
  void Click_Command_Vistas_Centrar(const char* param);
  // ---- saving, closing, profiles and view maps (end)
  // The overlay of the current window state; nothing in the normal state.
  virtual void Repinta_Modo(IDCcoord& dc) {}
  // Night-vision hook of the host (none on the desktop).
  void Actu_Nocturno() {
    if (fn_Actu_Nocturno) fn_Actu_Nocturno(ctx_Actu_Nocturno);
  }

  // ---- paint: the map-set layer (visor_pintar.cpp)
  void Pinta_Charts(IDCcoord& vista, TMonitorProc* monitor);
  // The pen and brush of the map background ("Colores"/"Color_Fondo_Mapa", black in night
  // vision).
  static TColorIG Color_Fondo();

  // ---- modification notice and invalidation (visor_modificado.cpp)
  // Both return at once while files are being opened.
  virtual void Modificado_Objetos(bool ajustar, TElementoGPS* e);
  void Modificado_Objetos(TRectCoord& rect, bool ajustar, TElementoGPS* e);
  // The only way the engine asks for a repaint (null: ordinary, InvTodo: full).
  virtual void Invalidate(TTipoInvalidate* inv);
  void RefrescaElementoGPS(TElementoGPS* e);
  bool Incre_Extremos3(TRectCoord& rect, bool flag);
  bool Obten_Rect_Pantalla(TRectCoord& rect, float factor);
  void Recarga_Chart_Vacia(const TRectCoord& rect, TProyeccion* proyeccion);
  // Seconds between repaints that the last paint time recommends.
  double Tiempo_Repintados_Recomendado() const;
  bool Datos_Vacio() const;
  // The projection the first relief asks of a blank base map; false when none.
  bool Proyeccion_Relieve(TProyeccion& proyeccion);

  // ---- selection, stacks and dialog states (visor_seleccion.cpp)
  void SetObjetoSeleccionado(TElementoGPS* e);
  void SetObjetosSeleccionados(VectorP<TElementoGPS>& lista);
  bool SetFocus_Objeto_Coords(const TPointIG& p, bool flag);
  virtual TElementoGPS* GetObjetoSeleccionado();
  virtual void SetObjetoEditando(TElementoGPS* e);
  virtual TElementoGPS* GetObjetoEditando();
  virtual void SetObjetoSenyalado(TElementoGPS* e, int64_t indice);
  bool Seleccionado_Tipo(int tipo);
  bool Seleccionado_Vuelo() { return Seleccionado_Tipo(TIPO_OBJ_TRACK); }
  bool Seleccionado_Ruta() { return Seleccionado_Tipo(TIPO_OBJ_RUTA); }
  bool Seleccionado_Baliza() { return Seleccionado_Tipo(TIPO_OBJ_BALIZA); }
  bool Seleccionado_Relieve() { return Seleccionado_Tipo(TIPO_OBJ_RELIEVE); }
  bool Seleccionado_Zona() { return Seleccionado_Tipo(TIPO_OBJ_POLILINEA); }
  bool Seleccionado_Movil() { return Seleccionado_Tipo(TIPO_OBJ_MOVIL); }
  bool Seleccionado_LibroVuelo() { return Seleccionado_Tipo(TIPO_OBJ_LIBRO_VUELOS); }
  bool Seleccionado_Marco_Mapa() { return Seleccionado_Tipo(TIPO_OBJ_ENTRADA_CATALOGO); }
  bool Click_Command_Popup_Vistas_Ver_Propiedades(TElementoGPS* e);
  bool Click_Command_Vistas_Zoom_Previo();
  void PushDlgStats(EDlgStatVisor estado, TElementoGPS* e, const char* texto);
  TElementoGPS* PopDlgStats2(EDlgStatVisor& estado);
  void PopDlgStats();
  void CancelDlgStats();
  bool Show_Dialog_Input(const char* prompt, const char* titulo, const char* defecto, bool& preguntado, int tipo);
  void EndInputTextC(int resultado, const char* texto);
  void OnCommandFoced(TCallbackVarno* callback);
  int ClosePagesUI(int pagina);
  // The steps the dialog states resume: save, ask and save, clear all.
  virtual TElementoGPS* Abre_Archivo_Dlg(const char* fichero) { return nullptr; }

  // ---- view queries and setting commands (visor_consultas.cpp)
  bool Visor2DVacio();
  bool EstaVacio() { return Visor2DVacio(); }
  bool GetCoordCentral(TPuntoCoord& p);
  virtual void Empila_Vista_Previa();
  void Click_Command_Mapas_Ver_Sobreados_Dem();
  void Click_Command_Archivo_ModifConfig(const char* param);
  void Click_Command_Mapas_Vaciar_disk_cache_Raster();
  // View commands the lists run inline.
  void CursorFlechas_KeyUp(int tecla, int valor);
  // With a name, that file is opened; without one the user is asked for files of the kind
  // (ETipoArchivo filter) under the title (language text H138 when null): through the host's
  // asynchronous hook when installed (the answer comes to EndFileOpen), else the desktop's
  // modal dialog. True when an element was opened.
  virtual bool FileOpen(const char* nombre, int filtro, const char* titulo);
  // The open commands: tracks (701), maps (301), routes (801), workspace sets (901) and
  // elevation models (601).
  void Click_Command_Vuelos_Abrir();
  void Click_Command_Mapas_Abrir();
  void Click_Command_Rutas_Abrir();
  void Click_Command_Conjunto_Abrir();
  void Click_Command_Mapa3D_Abrir();
  // Chooses a script file (or runs the one named) through the file road.
  void Click_Command_Varios_Scripts(const char* fichero);
  // Command 361: the file of a map-catalogue entry, filed among the recent files.
  void Click_Command_Popup_Mapas_Marco_Abrir(TElementoGPS* e);

  // ---- fields, in declaration order
  TEnumEstadoWinMapa estado = 0;
  IDC_Varnoxis* vista = nullptr;     // not owned
  TDatos_Varnoxis* datos = nullptr;  // the document, not owned
  VectorP<TVolGPS> vuelos_abiertos;  // sized in the constructors, where the track is complete
  TStringNomFitx nom_perfil;  // the workspace set of the run ("default.cjt", application data)
  double tiempo_pintado = 0;   // ms, last painting of the fixed elements
  double tick_fin_pintado = 0;  // ms
  TTempsUTC hora_fin_pintado;
  float frames_por_seg = 0;
  bool rehacer_miniatura = false;
  bool moviles_en_fijos = false;
  int charts_pendientes = 0;
  TElementoGPS* objeto_senyalado = nullptr;  // not owned
  TElementoGPS* elemento_camara = nullptr;   // not owned
  TElementoGPS* objeto_drag = nullptr;       // not owned
  TPointIG punto_raton{-100000, -100000};
  TPointIG punto_drag{-100000, -100000};
  // The field that colours tracks ("Campos"/"Colorear", read at construction) and its table.
  TEnumCampo campo_color_variable = -1;
  TColorVariableParams params_color_variable;
  // Optional hooks of a host whose dialogs answer later; none on the desktop. The file
  // request is filled for the kind asked (filter, title, catalogue filter, document).
  void (*fn_FileOpen)(void* ctx, TOpenFileNameVarnoPriv& peticion) = nullptr;
  void* ctx_FileOpen = nullptr;
  bool (*fn_Dialog_Input)(void* ctx, const char* prompt, const char* titulo, const char* texto, int tipo,
                          int) = nullptr;
  void* ctx_Dialog_Input = nullptr;
  void (*fn_PopDlgStats)(void* ctx) = nullptr;
  void* ctx_PopDlgStats = nullptr;
  int (*fn_ClosePagesUI)(void* ctx, int pagina) = nullptr;
  void* ctx_ClosePagesUI = nullptr;
  void (*fn_Lista_Seleccion)(void* ctx, const char* texto, int, int) = nullptr;
  void* ctx_Lista_Seleccion = nullptr;
  void (*fn_Routing)(void* ctx) = nullptr;
  void* ctx_Routing = nullptr;
  EDlgStatVisor estado_dlg = DLG_NINGUNO;
  void (*fn_Actu_Nocturno)(void* ctx) = nullptr;
  void* ctx_Actu_Nocturno = nullptr;
  int num_pintados_charts = 0;
  TGeoCode geocode_casa;  // the home position
  TUndoEditLineas undo_lineas;
  TPilaZoomsPrevios pila_zooms;
  DropBoxClient* dropbox = nullptr;  // owned, made on first use
  bool giro_continuo = false;
  TCjtoPolilineasCoords* polilineas_editando = nullptr;  // not owned
  bool pintado_lento = false;
  Vector<TElemPilaDlgStats> pila_dlg_stats{10, 10};

  // Shared with the interaction and document operations.
  float vel_inclinacion = 0, vel_giro = 0;
  float rumbo_objetivo = 0;
  bool arrastre_copia = false;
  int64_t indice_senyalado = -1;
  int64_t indice_seleccionado = -1;
  int indice_drag = -1;
  TPointIG punto_click{-1, -1};
  TPointIG punto_popup{-1, -1};
  TPointIG punto_pulsado{-1, -1};
  TElementoGPS* objeto_dlg = nullptr;  // not owned
  DString texto_dlg;
  TPointIG pos_pixel_movil{-1000, -1};
  TPointIG pos_pixel_movil_rumbo{-1000, -1};
  bool camara_bloqueada = false;
  bool abriendo_archivos = false;  // modification notices wait until the list is open
  int modo_edicion = 0;
  DString texto_hint;
  TPuntoCoord coord_hint;
  bool raton_pulsado = false;
  int respuesta_dlg = 2;
  // Set by the rectangle selection: its outline is drawn on top.
  bool rect_seleccion_activo = false;
  // The data extent takes in the loaded maps too.
  bool extension_con_mapas = false;
  TRectCoord rect_seleccion;

  // Kept for the options tree: the last language, datum and command it passed on.
  int idioma = -1;
  int datum_interno = -1;
  int ultima_comanda = -1;
  int ultima_sin_accion = -1;

  // The container animation the document's playback asks for.
  virtual void Anima_Contenedor(TContenedor* c, TDifTemps* duracion, float factor) {
    EvEjecContenedorAnimacion(c, duracion, factor);
  }

  // sky and terrain heights (visor_alturas.cpp)
  bool FillAltsDem(TDibIG& rejilla, TMatriz3& M, int W, int H, int ref, int shift, unsigned& reintento,
                   int& paso) override;
  bool FillAltsPunts12(int n, const unsigned char* empaquetados, short* alturas, TMatriz3& M,
                       unsigned short proyeccion, int lo, int hi, int shift, unsigned& reintento) override;
  // The grid of a cell over the relief indice: nx x ny intervals, paso projection units apart,
  // and M2 from grid nodes to the relief's projection; false without terrain there.
  bool CalculaMatrizFillDems(TMatriz3& M, TMatriz3& M2, int W, int H, int ref, int shift, int& nx, int& ny,
                             int& paso, int indice);
  // The zone and the terrain height range the 3D view covers, before each paint.
  void CalculaZonaVistas3D();
  // The OpenGL ground plate with its fog (opengl and a back end), else the sky.
  void Pinta_Horizonte(IDC_Varnoxis& v, bool opengl);
  // Clears the view to the map background colour (black in night vision).
  void PintaFondo();
  // The tick (ms) retry times are counted on: the view's clock.
  uint32_t Tick_Alturas() const;
  THorizonSkyStars3D cielo;
  // pointer states
  // (estado, objeto_drag, indice_drag, arrastre_copia, punto_pulsado, punto_raton, punto_drag,
  // punto_click, raton_pulsado, polilineas_editando and modo_edicion are declared above.)
  bool arrastre_mapa_pendiente = false;  // the press landed on the empty map: a move pans
  bool vertice_agarrado = false;         // the press grabbed a vertex of the edited line
  bool tecla_control = false;            // Control was held during the last move
  bool dibujando_a_mano = false;         // a freehand stroke is being captured
  VectorP<vector3D> puntos_a_mano{1, 100, true};
  TRectSelector* selector_rect = nullptr;     // not owned; the rubber-band rectangle shown
  TLineaMedicionDistancia linea_medicion;     // the distance and bearing ruler
  TAlternativasRuta* alternativas = nullptr;  // roads offered while a track is drawn
  // The engine's move in the route-editing state (the desktop calls it in state 23 only).
  virtual void MouseMove(int x, int y, int botones, double t);
  // Zooms in at the pixel by the wheel rule.
  virtual void MouseDblClick(int x, int y);
  // The coordinate of the last selecting click, snapped to the selected waypoint or track point.
  bool GetClickCoord(TPuntoCoord& posicion, TElementoGPS** elemento, int* indice);
  void Hint_Elemento_Modo(DString& texto, TPuntoCoord* punto);
  // The visible track with the point (or segment) nearest the pixel; null when none.
  TVolGPS* Localiza_Punto_Track_Proximo(const TPuntoCoord& punto, const TPointIG& pixel, float& distancia,
                                        int& indice_punto, int& indice_segmento);
  // Wheel zoom about a pixel; the desktop layer gives it its rules.
  virtual void ZoomWheel(int pasos, const TPointIG& p, float factor) {}
  // camera transitions (Transicionador.cpp, visor_camara.cpp) and 3D view commands (visor_3d.cpp)
  TTransicionador3D transicionador;
  // The camera follows the element from now on; with animar (and paints fast enough) it
  // glides there first.
  void Set_Elemento_Camara_Exclava(TElementoGPS* e, bool animar, int duracion_ms);
  // Glides from the view centre to the point; false for an empty view or a target too near.
  bool StartTransicionadorCoord(const TPuntoCoord& punto, float zoom, float rumbo);
  // The follow step: places the view on the followed element; true when it moved the view.
  bool Recenter_CamaraExaclava();
  // Drops a followed element that went away.
  void Verifica_Camara_Exclava();
  // The view update before each paint.
  void CalculaVista();
  // The camera follows the selected mobile of the fleet.
  void SetCamaraEx_a_MovingMap();
  // One timer step of the glide: true while it is active (the idle animation goes on).
  bool EvTimer_Transicionador();
  void Click_Command_Vistas_Girar();
  void Click_Command_Vistas_Girar_paso2(const char* texto);
  // When the hand-moved view's pause is over: the bits go and the camera follows the
  // selected mobile again.
  virtual void Recentra_Camara_MovingMap();
  void Click_Command_MovingMap_Vista_3D(const char* param);
  void Click_Command_MovingMap_OffRoad_OnRoad();
  int Get3DMode();
  bool IsReal3DPosible();
  bool Carga_Mejor_DEM_Aqui(const TPuntoCoord& punto);
  bool Carga_Mejor_DEM_Aqui(const TRectCoord& rect);
  void Click_Command_Popup_Mapa3D_Buscar_Mejor(const TPuntoCoord& punto);
  void Carga_DEM_Para_Altura_Suelo_Track();
  void Click_Command_MovingMap_Recalcula_Corte_DEM();
  void Set_ColorVariable(TEnumCampo campo);
  void Click_Command_Vistas3D_Combo_Tipo_Textura(const char* param);
  void Click_Command_Vistas3D_Barra_EscalaZ(const char* param);
  // Starts an animated turn of the view to the heading (radians).
  void SetRumboVistaAnim(float rumbo);
  void Click_Command_Vistas_Panning();
  void Click_Command_Vistas_Giro3D_Mouse();
  void Click_Command_Vistas_Test_Rasterizer() { test_rasterizer = !test_rasterizer; }
  void Click_Command_Vistas_Debug_Reenviar_ZonaProy() { debug_reenviar_zona_proy = !debug_reenviar_zona_proy; }
  const char* GetCentroZooms();
  bool GetGiroAcelerometro() { return false; }
  // One step (ms elapsed) of the 2D/3D tilt and of the animated turn; true while either runs.
  bool EvTimer_Inclinacion_Giro(int ms);
  bool test_rasterizer = false;
  bool debug_reenviar_zona_proy = false;

  // view gadgets and play state
  // What the play, pause and stop buttons show: 0 rotating, 1 playing, 2 paused, 3 stopped,
  // 4 rewinding, 5 fast-forwarding (visor_estado.cpp).
  virtual int Estado_Play();
  // The keyboard cursor that the arrow keys move over the map; owned.
  std::unique_ptr<TCursorFlechas> cursor_flechas{new TCursorFlechas};
  // The categories the last POI search handed out (the shared layer set among them).
  struct TCategoriasPOIs;
  std::shared_ptr<TCategoriasPOIs> categorias_pois;
  // route editing
  // Press and release of the route-editing state (23): botones 1 is the left button, 16 the
  // middle one (3D only). A press on a waypoint of the edited route starts its drag; a release
  // within 4 pixels of the press is a click that the route places.
  virtual void MouseDown(int x, int y, int botones, double t);
  virtual void MouseUp(int x, int y, int botones);
  // Commands 461 and 850: edit the route that is or holds e (its last waypoint selected), or
  // select the waypoint file that holds e; the window enters state 23.
  void Click_Command_Popup_Rutas_Editar(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Invertir(TElementoGPS* e);
  void Click_Command_Waypoints_Set_As_Active(TElementoGPS* e);
  // Command 868: a new route whose first waypoint is e (a waypoint) or the ground under
  // punto_popup; with nombre its file is nombre.rte in the waypoint folder.
  virtual void Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS* e, const char* nombre);
  TRuta* ruta_editor = nullptr;  // the route of the route editor panel, not owned
  // The loaded route, track or waypoint file that is e or holds it (a waypoint, a point, a
  // segment); null when none.
  TRuta* Ruta_De(TElementoGPS* e);
  TVolGPS* Track_De(TElementoGPS* e);
  TBalizas* Balizas_De(TElementoGPS* e);

  // element commands and the context menu (visor_menu_contextual.cpp)
  void Click_Command_Popup_Vuelos_Invertir(TElementoGPS* e);
  void Click_Command_Popup_vuelos_Eliminar_Aberrantes(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Eliminar_Parados_Inicio_Fin(TElementoGPS* e);
  // The speed question goes through the asynchronous input; its answer reaches the second step.
  void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel2(TElementoGPS* e, const char* texto);
  // The desktop's form: the speed is asked without waiting (fn_Execute_Dialog_Input).
  void Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel_Sinc(TElementoGPS* e);
  // "/force=1" in param asks nothing.
  void Click_Command_Popup_Tramos_Eliminar(TElementoGPS* e, const char* param);
  void Set_Cambio_Tramo_Aqui();
  void Click_Command_Popup_Tramos_Cambiar_Aqui(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_Convert_Ruta(TElementoGPS* e);
  // The answer is the number of route points (3 at least).
  void Click_Command_Popup_Vuelos_Convert_Ruta2(TElementoGPS* e, const char* texto);
  void Click_Command_Vuelos_ColorVariable(const char* param);
  void Click_Command_Vuelos_Pause();
  // Gives an address a position from the loaded maps (visor_movingmap_comandos.cpp). A plausible
  // position of an address that is not the current place is kept off road or for a point of
  // interest; otherwise the first map answer replaces the address (asked again for any area
  // when the area given finds none). True when answered or the position was plausible.
  bool ReCalcula_Coord_Geocode(TGeoCode& direccion);
  // ---- track playback (visor_movingmap_play.cpp)
  // Starts the oldest track, or goes on with the one paused; false without a track to play.
  bool Play();
  // Replays the document's played track from its clock, the camera following the mobile.
  void StartPlay();
  void Click_Command_Vuelos_Stop();
  // Fast forward and rewind toggle, starting playback when none runs.
  void Click_Command_Vuelos_FF();
  void Click_Command_Vuelos_Rew();
  // Plays a track from a point (-1 its start); a track without times is refused in a box.
  bool Reproduce_Track(TElementoGPS* e, int punto);
  // 758: plays the track from its start and, from three points on, the own mobile follows it
  // (the virtual partner's race); 761 plays the selected track from the clicked point, and
  // off-road its mobile follows it as well.
  void Click_Command_Popup_Vuelos_Play(TElementoGPS* e);
  void Click_Command_Popup_Vuelos_PlayAqui();
  // One step of the replay mobiles; true while the replay goes on. Each new point goes to its
  // mobile as a fix of the viewer's own.
  bool EvTimer_Play(int ms);
  virtual bool Nuevo_Punto_Moving_Map(TDatosMovilMovingMap*, bool, const TDatosGPSActual&, bool) { return false; }
  void Click_Command_Vuelos_Rew_Previous();
  void Click_Command_Vuelos_FF_Next();
  // The playback clock to the next or previous point of the played track, the mobile with it.
  void Salta_Punto_Reproduccion(bool adelante);
  // A text in the playback's field of the status bar; none without a window.
  virtual void Muestra_Estado_Reproduccion(const char*) {}
  // A new track in the track list filled from the route; null when none was made.
  TVolGPS* Copia_Ruta_a_Tracks(TRuta* ruta);
  void Click_Command_Popup_Rutas_Convert_a_Track(TElementoGPS* e);
  void Click_Command_Rutas_Crear_Dlg_paso2(const char* nombre);
  void Click_Command_Waypoints_Archivo_Nuevo();
  void Click_Command_Waypoints_Archivo_Nuevo_paso2(const char* nombre);
  void Click_Command_Waypoints_Sort_By(TElementoGPS* e, const char* param);
  void Click_Command_Waypoints_Sort_By_PROX_paso2(TElementoGPS* e, const TPuntoCoord& punto);
  void Click_Command_Waypoints_Calcular_Alt_Todos();
  void Click_Command_Popup_Archivo_Calcular_Altura_Suelo(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Subir(TElementoGPS* e);
  void Click_Command_Popup_Archivo_Bajar(TElementoGPS* e);
  // Deletes the selected element's sub-object indice_seleccionado.
  virtual void Click_Command_EditPol_Borra_Punto();
  void Click_Command_Conjuntos_Crear();
  // Fills the context menu for the element (null: the empty map).
  virtual void SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e);

  // ---- attachments, click sounds and waypoint proximity (visor_adjuntos.cpp, visor_proximidad.cpp)
  // The system's program for a file; nothing here (the desktop viewer hands it on).
  virtual bool Ejecuta_Archivo_Externo(const TStringNomFitx& fichero, const DString* parametros, DString& error) {
    return false;
  }
  // Plays attachment n of the container, or all of them when n is negative (-2: all but the
  // sound). origen: 2 proximity, 5 a command, 6 a proximity alarm (sounds only), 9 a track
  // animation. Attachments are never run: only documents and media reach the external
  // program, and from proximity and animation only after a Yes.
  bool Ejecuta_Contenedor(TContenedor* contenedor, int origen, DString& error, int n, TDifTemps* tiempo,
                          const char* titulo);
  // Whether the external program may open the file: documents and media by extension, never
  // a program or script; false with the reason.
  static bool Externo_Permitido(const TStringNomFitx& fichero, DString& error);
  void Click_Command_Contenedor_Ejecuta(TElementoGPS* e);                                 // 2000
  void Click_Command_Pupup_Vistas_EjecutaAsociado(TElementoGPS* e, const char* parametro);  // 150
  // The document's track animation reached a container.
  void EvEjecContenedorAnimacion(TContenedor* contenedor, TDifTemps* tiempo, float);
  void Click_Command_Audio_Click(TComandasVarnoxis comanda);  // 2430 to 2433
  // After each new position of a mobile: a change of the waypoint in proximity writes the
  // one-waypoint file, sounds the alarm and presents the waypoint's attachments.
  void Verifica_Proximidad_Moving_Map(const TPuntoCoord& posicion, TDatosMovilMovingMap& movil);
  // The timer step's share: the selected mobile's position, when new since the last step.
  void Verifica_Posiciones_Nuevas();
  // A navigation target deleted under the selected mobile is dropped, not followed.
  void Verifica_Objetos_MovingMap();
  // The file in the current language ("x.txt" reads "x_es.txt"); text unchanged when it does
  // not open.
  static void GetTextFile(TStringNomFitx& fichero, DString& texto);
  // The one-waypoint file of the waypoint in proximity, in the application-data folder.
  static TStringNomFitx Fichero_Wpt_Proximidad();
  TBaliza* baliza_proximidad = nullptr;  // not owned; the waypoint last found in proximity
  // ---- road routes under the moving mobile (visor_movingmap_routing.cpp)
  // Fills ruta with the road route between two addresses (their positions resolved from the
  // address when asked); false, the reason shown, when none was found or the user refused
  // one over restricted roads. With vista_general a route the document holds is shown whole.
  bool Crea_Ruta_Routing(TGeoCode& desde, TGeoCode& hasta, TRuta& ruta, int num_detalle, int valor, int& reintento,
                         bool vista_general);
  // The route selected and shown whole, when the settings ask for the overview; only a route
  // of the document can be the selection.
  void Vista_General_Ruta(TRuta& ruta);
  // Whether a fresh search between the route's ends gives the same waypoints (1 m apart at
  // most, the same symbols).
  bool Verifica_Ruta_Routing(TRuta& ruta, float rumbo);
  // A straight route of two waypoints; false when hasta is not a plausible position.
  bool Crea_Ruta_Directa(TPuntoCoord& desde, float, TPuntoCoord& hasta, TRuta& ruta);
  // For every new point of a mobile: the next itinerary stop, the recalculation of a route
  // left for longer than "Time_To_Recalc_OnRoad", adopting the routing thread's result, the
  // road ahead and the detailing of the next legs.
  void Actu_Thread_Routing(TDatosMovilMovingMap& movil);
  // The route to the newest recent destination again (command 2462, after an option change).
  void RecalculaRutaRouting();
  // The selected mobile's navigation follows a change of the road mode.
  void Actu_OffRoad_OnRoad();
  // Whether a map with roads is loaded, loading the best catalogued one at the fleet's
  // position (or the view's centre) when none is.
  bool Carga_Mapa_Vectorial_Routing(bool mostrar_error, int proposito, TMonitorProc* monitor, const char* nombre_mapa);
  void Start_Thread_Detallado(TRuta* ruta);
  void Stop_Thread_Detallado();
  // Commands 2501 to 2507, 2510, 2511 and 2530 to 2536: the routing options of the profile.
  void Click_Command_MovingMap_Routing_Options_x(TComandasVarnoxis c, const char* parametro);
  void Click_Command_MovingMap_TMC_Avoid_Events();  // 2538
  void Click_Command_MovingMap_Outdoor_Routing();   // 2542
  // The map set's routing thread, made on first need when crear; null without a document.
  TThreadRouting* Thread_Routing(bool crear);
  // A routing option changed since the last recalculation; 2462 runs only while set.
  bool options_changed = true;
  // Called first by Actu_OffRoad_OnRoad when set (none on the desktop).
  void (*fn_Cambio_Modo_Carretera)(void* ctx) = nullptr;
  void* ctx_Cambio_Modo_Carretera = nullptr;
  // ---- going somewhere (visor_movingmap_navegacion.cpp)
  // On-road (road mode, or "Outdoor_Routing", with a routing map): a road route from the
  // selected mobile kept as "NavigationRoute.rte" and followed; otherwise straight to it.
  void Moving_Map_Goto_Waypoint(TBaliza& w, TGeoCode* direccion, bool unico, int valor, bool sin_vista_general);
  void Moving_Map_Goto_Waypoint_Dir(TBaliza& w, TGeoCode* direccion);
  bool Moving_Map_Goto_Geocode(const TGeoCode& direccion);
  void Moving_Map_Goto_Coords(const TPuntoCoord& p, DString& nombre);
  // Follows a route or track from point primero (by road, stop by stop, in road mode).
  void Ini_Navegacion_Ruta(TTrackRutaBase* e, int primero, bool por_carretera);
  // The fleet's itinerary becomes "ItineraryRoute.rte", one stop per address at its resolved
  // position, and is followed from its first stop; false without an itinerary.
  bool Moving_Map_Goto_Itinerary();
  // The selected mobile's table of points of interest ahead on its route: entry 0 the speed
  // cameras, entry k the category of the k-th "DistToNext_Poi_Types" text; each keeps the
  // nearest point along the route lying within 30 m of it (and facing its way, when both
  // headings are known) until the mobile is 100 m past it.
  void Actu_POIS_enRuta();
  // Ends navigation and removes the road routes it made ("ItineraryRoute.rte" too with
  // itinerario).
  void Click_Command_MovingMap_Cancel_Navigation(bool itinerario);
  void Click_Command_MovingMap_Navegacion_Siguiente();
  void Click_Command_MovingMap_Navegacion_Previa();
  void Click_Command_MovingMap_Goto_Current();
  void Click_Command_MovingMap_Goto_Home();
  void Click_Command_Popup_MovingMap_Goto_Mapa_Aqui();
  void Click_Command_Popup_Waypoints_Goto(TElementoGPS* e);
  void Click_Command_Popup_Rutas_Activar(TElementoGPS* e);
  // The fleet's home becomes the address resolved (a box says so with avisar).
  void SetHomePosition(const TGeoCode& direccion, bool avisar);
  bool GetHomePosition(TGeoCode& direccion);
  // The two ends of the last route of the routing simulator.
  bool GetLastSimulateGeocodes(TGeoCode& inicio, TGeoCode& fin);
  // Points of interest near a place. The centre: with tipo_centro 2 the address (resolved
  // when it can be), 1 the fleet's destination, 0 the fleet's position; unset, the fleet's
  // position and then the view's centre. With a category (a POI layer as an element, kind
  // 18) the maps' and the document's points of that category go to resultados, nearest
  // first, and its sub-categories to categorias; without one, categorias gets the POI
  // categories near the centre (flag 0x20: the maps' only). What categorias gets belongs to
  // the viewer and lives until the next search: the vector must not own it. Flag 0x04 runs
  // on the calling thread, otherwise as a slow process with its progress window.
  bool GetProximityPOIS(int flags, TElementoGPS* categoria, int tipo_centro, TGeoCode& direccion,
                        const char* nombre_mapa, VectorP<TElementoGPS>& categorias, Vector<TGeoCode>& resultados);
  bool GetProximityPOIS_2(int flags, TElementoGPS* categoria, int tipo_centro, TGeoCode& direccion,
                          DString& nombre_mapa, VectorP<TElementoGPS>& categorias, Vector<TGeoCode>& resultados,
                          TMonitorProc& monitor);
  void Click_Command_MovingMap_Activar_Ploteo(const char* parametro);  // 202
  void Click_Command_MovingMap_Create_Wpt_Home();                      // 263
  void Click_Command_MovingMap_Set_Home_at_Destination();              // 277
  void Click_Command_MovingMap_Repite_Sonido_Maniobra();               // 2514
  // 265 starts, or stores, an extra section of the selected mobile as a line of the editable
  // vector map; 267 also marks the section's kilometre points while it records.
  void Click_Command_MovingMap_Grabar_Tramo_Extra(int comanda);
  // 266: a point object at the mobile's position in the editable vector map, or, while a
  // 267 section records, a kilometre mark on the recording track's last point.
  void Click_Command_MovingMap_Grabar_Puntual(const char* parametro);
  // 2481: the virtual partner starts again level with the own mobile on their track.
  void Click_Command_MovingMap_Restart_Virtual_Partner();
  // Whether a 267 section records kilometre points now.
  static bool Grabando_Pks();
  // A request of a host that drives the program, on the main thread; the argument is
  // emptied (but for 19 and 20). Codes it does not handle go to the document.
  bool ExecVarnoxisAPI(int codigo, DString& argumento);
  // The waypoint file a kind-7 address names: a loaded waypoint list, or a local regular
  // file of a waypoint format that then opens; never a download. Null when neither.
  TBalizas* Fichero_Wpt_Geocode(const DString& fuente);
  TGeoCode geocode_click;  // the position under the last context-menu click
  // ---- GPS transfers (visor_gps.cpp) and the colouring range of tracks (visor_colores.cpp)
  // Live input stays stopped while one lives and restarts when it ends, also on a throw.
  class TPausaMovingMapComm {
   public:
    explicit TPausaMovingMapComm(TVisor_Varnoxis_Comun& v) : visor(v), parada(v.Cancela_Movingmap_Comm()) {}
    ~TPausaMovingMapComm();
    TPausaMovingMapComm(const TPausaMovingMapComm&) = delete;
    TPausaMovingMapComm& operator=(const TPausaMovingMapComm&) = delete;

   private:
    TVisor_Varnoxis_Comun& visor;
    bool parada;
  };
  bool Cancela_Movingmap_Comm_to_Play() { return Cancela_Movingmap_Comm(); }
  // Commands 1001 and 1010: the receiver's track log into vuelos_abiertos, then the document.
  virtual void Click_Command_Comm_Bajar_Track();
  void Integra_Tracks_Descargados(bool ok, VectorP<TVolGPS>& lista);
  // Commands 1002 and 1003, only in the normal window state.
  void Click_Command_Comm_Bajar_Waypoints();
  void Click_Command_Comm_Bajar_Rutas();
  // Commands 756, 855 and 454 on the element they act on.
  void Click_Command_Popup_Vuelos_Enviar_GPS(TElementoGPS* e);
  void Click_Command_Pupup_Rutas_EnviarGPS(TElementoGPS* e);
  void Click_Command_Popup_Waypoints_SendGPS(TElementoGPS* e);
  void Click_Command_Comm_Preguntar_Version();
  void Poner_en_Hora();
  // The action behind a property button (field 2901: find the receiver's port); false for a
  // field without one.
  virtual bool EjecutaDialogPropiedad(TElementoGPS& e, TEnumCampo campo);
  // Commands 205 (with a file attached when texto names one) and 2527.
  void Click_Command_MovingMap_Crear_Wpt_Pos_GPS(const char* texto);
  void Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound();
  // The name of the sound a marked waypoint would carry: "<file>_<waypoint>.wav".
  static TStringNomFitx Nombre_Sonido_Wpt(const TBalizas& fichero, const TBaliza& w);
  static bool marking_WPT;
  static int descargas_balizas;  // downloaded waypoint files, for their default names
  TVolGPS* vuelo_bajando = nullptr;  // the track a download fills while it runs, not owned
  int punto_bajando = 0;             // its next point
  // The range of "Campos"/"Colorear" over the loaded tracks, widened to the colour alarm, in
  // the user's units, with the gradient that suits the field.
  void Obten_Extremos_Colores_Vuelos(TColorVariableParams& params);
  void Actu_Color_Variable_Tracks();
  TAlarmaCampo alarma_color_variable{"Colorv"};
  // ---- sending, cache filling, file browser and map-factory runs (visor_envios.cpp, visor_fabrica.cpp)
  // Command 2619: the element's file (or "/fitx=" of param, after a question that shows it)
  // to the online storage; a failed login hands command 545 to the GUI for the credentials.
  void Click_Command_Popup_Archivo_SendTo_DropBox(TElementoGPS* e, const char* param);
  // Command 780: uploads the track's file to the track-sharing service and opens its publish
  // page; param may give "/formats=" and "/provider=".
  void Click_Command_Popup_Vuelos_Enviar_Trailhub_Provider(TElementoGPS* e, const char* param);
  // Command 153: the only remote map fetches its tiles of four levels along the track or route.
  void Click_Command_Popup_Vistas_CacheMaps(TElementoGPS* e);
  // Shows an existing file or folder in the file browser, else raises warning 33001.
  void Show_File_Explorer(const char* nombre);
  // What reveals an existing file or folder: unset, the desktop's file manager (its D-Bus
  // FileManager1 ShowItems, else xdg-open on the folder); tests record it instead.
  static inline void (*fn_Revela_Archivo)(const char* nombre) = nullptr;
  // Command 2609: the parameter names what to show, else the element's file.
  void Click_Command_Popup_Archivo_FileExplorer(TElementoGPS* e, const char* param);
  // The ".avi" of the same name goes to the outside program (when the setting allows it).
  void PlayVideoWithSameName(const char* nombre);
  // Closes every map, imports the creator file and runs the quality control on what it made;
  // every failure is shown, none leaves as an exception.
  void RunMapFactory(const char* nombre, TMonitorProc* monitor);
  // The quality control of the compiled maps of a creator file (or a ".quality" file); throws
  // the error text (DString) when "version.ini" cannot be read or names no plain folder.
  void Ejecuta_Control_Calidad(const char* nombre, TMonitorProc* monitor);
  // The routing country by name; false when no loaded or catalogued map has it.
  bool SetDefaultCountry(DString& pais);
  // The upload address of the track-sharing service, from its host setting; empty with the
  // error when the setting is no plain http(s) host.
  static DString Direccion_Servicio_Tracks(const char* ruta, DString& error);
  // ---- command state (visor_estado_comandas.cpp)
  // The state of a command for menus and bars: kind (0 plain, 1 check, 2 choice), value,
  // visible, enabled, each query starting from 0, 0, true, true; a command without a rule
  // keeps those. The answer's own value is not used.
  virtual bool Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                                    const char* param);
  // Why the command is disabled now, in the user's words, for the help of its greyed item;
  // false when no rule of Obten_Estado_Boton_2 that disables it keeps a reason.
  bool Motivo_Desactivada(TComandasVarnoxis id, DString& motivo, const char* param = nullptr);
  // Whether the editing command finds what it acts on (the point or the line clicked).
  virtual bool Tiene_Lo_Que_Edita(TComandasVarnoxis id);
  // The tick (ms) of the selection's re-validation: the view's clock.
  uint32_t Tick_Estado() const { return Tick_Alturas(); }
  // When more than 100 ticks passed since the last time: a selected element no longer in the
  // document is unselected.
  void Revalida_Seleccion();
  uint32_t last_verif = 0;           // tick of the last re-validation of the selection
  int verificaciones_seleccion = 0;  // re-validations made, for the curious

 private:
  void Inicia_Campos();
  // hover picking (visor_posiciones.cpp): one track of the terrain-view search
  void Busca_Track_3D(TVolGPS& t, const TPointIG& pixel, bool suelo, float& distancia, int& indice_punto,
                      int& indice_segmento, TVolGPS*& mejor);
  bool Caja_Lejos_3D(const double* caja, bool origen, const TPointIG& pixel, float distancia);
};
