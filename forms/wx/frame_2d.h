#pragma once
// The map panel, built from its layout: the paint box that shows the viewer's view, the two
// scroll bars and the map's own tool bars. Each paint binds the view to the box (a window
// bitmap in 2D, the box's OpenGL context in 3D) and runs the viewer's paint; a paint that
// throws leaves its error text in the view and, for the first nine of the run, in the main
// log. Pointer, wheel and keys go to the viewer's entry points; while the play flag is set,
// every idle event runs a timer step and a repaint and asks for the next one.

#include <cstdint>
#include <functional>

#include "MotorVarno/visor/ventana_mapa_2d.h"
#include "forms/comun/tcFrame_2D.h"
#include "forms/wx/menu_contextual_wx.h"
#include "forms/wx/wx_vcl_Form.h"
// The scale box may belong to a bar that a rebuild deletes: the map keeps a weak reference.
#include <wx/weakref.h>

#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/Unit_Form_Vista_Total.h"

class TCFrame_Calibrar_Inferior;
class TDatos_Varnoxis;
class TFrame_ToolBarVarno;
class TFrame_Combo_Escala;
class TMenuItem;
class TPaintBox;
class TPanel;
class TPopupMenu;
class TScrollBar;
class wxContextMenuEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;
class wxSizeEvent;
class wxTimer;
class wxTimerEvent;

// A window notification: its code and two arguments.
struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0, LParam = 0;
};

class TFrame_2D : public TFrame, public TVentanaMapa2D, public TFrame_2D_Base {
 public:
  explicit TFrame_2D(wxWindow* padre, const wxSize& tam = wxDefaultSize);
  // The map window of a dock panel, under the panel's window.
  TFrame_2D(wxWindow* padre, TCFrame_2D* panel);
  ~TFrame_2D() override;

  // Binds the viewer: its view becomes the box's drawing context and knows this panel.
  void Init(TVisor_Varnoxiswx* visor) override;
  TVisor_Varnoxiswx* Visor() const override { return visor; }
  TCFrame_2D* Panel() const { return panel; }

  // TFrame_2D_Base
  wxWindow* Ventana() override { return this; }
  void Invalidate2(TTipoInvalidate* t) override;
  void Datos_Modificados(TElementoGPS* e) override;
  TPaintBox* Caja() const { return caja; }

  // One frame with the view bound (the paint box calls it from its paint).
  void Repintarse();
  // Runs after the viewer's paint, before the view is restored.
  std::function<void()> OnDespuesPintar;
  // The user's key map for keys the map does not take itself (key code with modifier bits);
  // true when it ran a command.
  std::function<bool(int tecla)> TeclaUsuario;

  // The idle animation: set, it runs until a step reports no activity.
  void Set_Play(bool on);
  bool Play() const { return play; }

  // TVentanaMapa2D
  void SetComboEscala(float escala) override;
  void Anula_ZoomPan() override;
  void Actu_Cursor_Arrow(bool) override;
  void Click_Command_Vistas_Ver_Lupa(const char* param) override;
  // The selection popup of a rectangle selected on the map (its entries below).
  void Realizado_Select(const TRectIG& r, const TPointIG& p) override;
  bool EvTimer() override;
  void Suelta_Visor() override;

  float escala_combo = 0;  // what the scale box shows

  // The context menu at a pixel of the box: built for the element there, shown, and the
  // chosen command run; false when the menu was empty or nothing was chosen.
  bool Menu_Contextual(const TPointIG& p);
  // Shows the menu at a point of the box and answers the chosen id (wxID_NONE for none);
  // unset, the toolkit's popup menu does it.
  std::function<int(wxMenu&, const wxPoint&)> MuestraMenu;
  TMenuContextualWx menu_contextual;

  // ---- elevation models (begin)
  // Pointer tool 4 is the relief brush: a press without modifier keys and every move with the
  // button held paint with a radius of 16 pixels, the release ends the stroke.
  static constexpr int kHerramientaPincelRelieve = 4;
  static constexpr int kRadioPincelRelieve = 16;
  bool pincel_relieve = false;  // a brush stroke is under way
  // ---- (end)

  // ---- map view input (begin)
  // Cursors of the map window: 0 and below the toolkit's stock ones, above it the program's
  // own, which show as the nearest stock cursor.
  static constexpr int crCursorArrow = -2, crCruz = -3, crManoHint = -7, crOcupado = -19;
  static constexpr int crCursorMano = 5, crCursorManoCerrada = 6, crCursorZoom = 7, crCursorEditLinea = 8,
                       crCursorSeleccion = 9, crCursorUp = 11, crCursorDown = 12, crCursorLeft = 13,
                       crCursorRight = 14, crCursorPincelCirc = 15, crCursorUpLeft = 16, crCursorUpRight = 17,
                       crCursorDownLeft = 18, crCursorDownRight = 19;
  // The pan command an edge arrow repeats, -1 for any other cursor.
  static int GetComandaPorCursor(int cursor);
  int Cursor() const { return cursor_actual; }
  void Cambia_Cursor_Arrow(int cursor);
  // The edge-arrow cursor for a pixel of the map: bands of 8 pixels on the left, top and right
  // and 10 at the bottom.
  void Actu_Cursor_Pan(int x, int y);
  // A key in virtual-key codes (Alt as 0x8000) going down or up; always taken.
  bool ExecKeyDownUp(int& key, bool down);
  bool Pan_Pendiente() const { return pendiente_pan; }
  // A scale box kept informed of the view's scale; its choices zoom this view.
  void Set_Frame_Escala(TFrame_Combo_Escala* f);
  // Brings the view to a scale chosen in the box (pixels per metre), keeping the centre; a
  // scale of zero or below changes nothing.
  void onChangeComboEscala(float escala);
  static void EvChangeComboEscala(void* ctx, float escala);
  wxWeakRef<TFrame_Combo_Escala> frame_escala;
  bool ocupado = false;  // map loading processes run: the busy cursor
  // ---- (end)

  // ---- calib (begin)
  // The open calibration panel, when the main window has one: left releases on the map go to
  // it instead of the viewer (unless a zone map is edited), and its point pages show the cross.
  std::function<TCFrame_Calibrar_Inferior*()> ProveedorCalibracion;
  TCFrame_Calibrar_Inferior* Panel_Calibracion() const;
  // ---- (end)

  // Paints of this run that threw, and whether OpenGL failed to start in this run.
  static int Errores_Pintado();
  static bool Fallo_OpenGL();

  // ---- layout, scroll bars, tool bars, magnifier and drops (begin)
  void DeclareControls() override;
  TPaintBox* PaintBoxGPS = nullptr;
  TPanel* PanelToolBars = nullptr;
  TPanel* Panel_Mapa = nullptr;
  TPanel* Panel_Mapa_2 = nullptr;  // its client area is the map's for edge bands and wheel
  TPanel* PanelHorizDerecha = nullptr;
  TPanel* PanelScrollHoriz = nullptr;
  TScrollBar* ScrollBarVertical = nullptr;
  TScrollBar* ScrollBarHorizontal = nullptr;
  TPopupMenu* PopupMenuMultiSelect = nullptr;
  TPopupMenu* PopupMenuNew = nullptr;
  TMenuItem* PopupDebugSetClipRect = nullptr;
  TFrame_ToolBarVarno* barras = nullptr;  // child of PanelToolBars

  // Layout handlers.
  void PaintBoxGPSPaint(TvclObject* sender);
  void FrameResize(TvclObject*) {}
  void Panel_MapaResize(TvclObject* sender);
  void ScrollBarVerticalChange(TvclObject* sender);
  void ScrollBarHorizontalChange(TvclObject* sender);
  void PaintBoxGPSDragOver(TvclObject* sender, TvclObject* source, int x, int y, TDragState estado, bool& acepta);
  void PaintBoxGPSDragDrop(TvclObject* sender, TvclObject* source, int x, int y);

  // The bars follow the view: position and size as fractions of the whole image; a size
  // below 0 disables the bar (its range becomes its thumb, so movements do nothing).
  void ActuScroll(bool vertical, double posicion, double tamanyo) override;
  static constexpr int kRangoScroll = 10000;
  void Set_Scrolls_Visible(bool visible);

  // TFrame_2D_Base
  void Actu_Botones() override;
  void Actu_Checks_Global_Frame() override;
  void Actu_Ocultar_Botones(bool ocultar) override;
  void Actu_Paneles_Nocturno() override;
  void Aborta() override;
  int Get_nFrame() const;

  // The magnifier: the point is stored, and the magnifier follows it after the next paint
  // while its x is -9 or more.
  void Actu_Form_Lupa1(const TPointIG& p) { punto_lupa = p; }
  void Actu_Form_Lupa2(const TPointIG& p);
  const TPointIG& Punto_Lupa() const { return punto_lupa; }
  // Whether the magnifier exists and is shown.
  bool isFormLupaOn() const;
  // The magnifier was closed by the user.
  void MsgLupaCerrar(TMessage& m);
  // At start-up: the magnifier and the overview open when the settings say they were open and
  // the view shows something in 2D; the magnifier is never closed here, the overview is.
  void Actu_Lupa_y_Miniatura();

  // ---- overview window (begin)
  // The overview command: hides a shown window, else makes (once) and shows it and asks the
  // viewer for a new overview image. Only view 1 stores the choice.
  void Click_Command_Vistas_Ver_MapaTotal() override;
  // The thumbnail and the view's frame in it, from the view's whole image; a view in 3D hides
  // the window.
  void Repinta_Ventana_Miniatura() override;
  bool isFormMiniaturaOn() override { return form_total && form_total->IsShown(); }
  // The overview window was closed by the user.
  void MsgMiniaturaCerrar(TMessage& m);
  void Posiciona_Form_Miniatura() { FormMainMoved(); }
  void FormMainMoved() override {
    if (form_total) form_total->FormMainMoved();
  }
  // Commands 108 and 109: ticked while their window is shown, enabled while the view shows
  // something in 2D; false for any other.
  bool Obten_Estado_Boton_2D(TComandasVarnoxis c, int& tipo, int& valor, bool& visible, bool& enabled,
                             const char* param) override;
  TForm_Vista_Total* Form_Miniatura() const { return form_total.get(); }
  // The start-up restore of the magnifier and the overview waits for the first paint that
  // shows something.
  void Pide_Restaurar_Ventanas() { restaurar_pendiente = true; }
  // ---- (end)

  // Space gives these back once: the pointer tool a cancel took away, and a polyline drawing
  // mode (the viewer's modo_edicion) saved by whoever left it.
  int idc_modo_previo = 0;
  int modo_pintar_previo = 0;

  // What the drop sends the viewer later, when the posted call runs.
  void PostModificado_Objetos(TvclObject*);
  // ---- (end)

  // ---- selection popup (begin)  (frame_2d_seleccion.cpp)
  // The entries of PopupMenuMultiSelect; each shows by what the rectangle selected.
  TMenuItem* PupupSelectCrearSubtrack = nullptr;
  TMenuItem* PupupSelectEliminarPuntos = nullptr;
  TMenuItem* PopupSelectCerrarTracks = nullptr;
  TMenuItem* PopupSelectEliminarWaypoints = nullptr;
  TMenuItem* PopupSelectGuardarCjtoBalizas = nullptr;
  TMenuItem* PopupSelectEliminarPolig = nullptr;
  TMenuItem* PopupSelectBuscarMapaRect = nullptr;
  TMenuItem* PopupSelectCrearSubMapa = nullptr;
  TMenuItem* PopupSelectCreaSubDEM = nullptr;
  TMenuItem* PopupSelectFixDemHoles = nullptr;
  TMenuItem* PopupSelectImprimir = nullptr;
  TMenuItem* PopupSelectGuardarObjetos = nullptr;
  TMenuItem* PopupSelectCreaSubMapaPDA = nullptr;
  TMenuItem* PopupSelectCreaSubDEM_PDA = nullptr;
  void PupupSelectCrearSubtrackClick(TvclObject* sender);
  void PupupSelectEliminarPuntosClick(TvclObject* sender);
  void PopupSelectCerrarTracksClick(TvclObject* sender);
  void PopupSelectEliminarWaypointsClick(TvclObject* sender);
  void PopupSelectGuardarCjtoBalizasClick(TvclObject* sender);
  void PopupSelectEliminarPoligClick(TvclObject* sender);
  void PopupSelectBuscarMapaRectClick(TvclObject* sender);
  void PopupSelectCrearSubMapaClick(TvclObject* sender);
  void PopupSelectCreaSubDEMClick(TvclObject* sender);
  void PopupSelectFixDemHolesClick(TvclObject* sender);
  void PopupSelectImprimirClick(TvclObject* sender);
  void PopupSelectGuardarObjetosClick(TvclObject* sender);
  void PopupSelectCreaSubMapaPDAClick(TvclObject* sender);
  void PopupSelectCreaSubDEM_PDAClick(TvclObject* sender);
  // A rectangle below this many pixels in width or height selects but offers nothing.
  static constexpr int kLadoMinimoSelect = 5;
  // ---- (end)

 private:
  void Raton(wxMouseEvent& e);
  void Rueda(wxMouseEvent& e);
  void BotonDerecho(wxMouseEvent& e);
  void DobleClick(wxMouseEvent& e);
  void MenuTeclado(wxContextMenuEvent& e);
  void Tecla(wxKeyEvent& e);
  void Tamanyo(wxSizeEvent& e);
  void Ocioso(wxIdleEvent& e);
  void FalloOpenGL();
  void Error_Pintado();
  // Takes back the hooks of Init_Frame_2D that name this panel.
  void Desengancha();

  TPaintBox* caja = nullptr;
  TCFrame_2D* panel = nullptr;  // the dock panel that holds this window, null outside one
  TVisor_Varnoxiswx* visor = nullptr;
  TInterfaceGraficoGPSwin* vista = nullptr;
  bool play = false;
  int nivel_pintado = 0;          // paints under way (a nested one is skipped)
  bool pulsado_en_mapa = false;   // the left button went down inside the map
  double tick_flecha = -1;        // tick of the previous arrow key
  TPointIG pulsado_derecho{-1, -1};  // where the right button went down, (-1, -1) none
  bool arrastre_derecho = false;     // the pointer went over 2 pixels away with the right button
  // ---- map view input (begin)
  void Repite_Pan(wxTimerEvent& e);
  void Para_Pan();
  static constexpr int kSinCursor = 0x7FFFFFF;
  void Tras_Mover(int botones, int cursor);
  int cursor_actual = crCursorArrow;
  int cursor_guardado = kSinCursor;        // to show again after one the viewer asked for
  int cursor_hint_guardado = crCursorArrow;  // to show again after the hint hand
  bool pendiente_pan = false;  // an edge arrow repeats its pan command until the release
  int modo_guardado = 0;       // the mouse mode while the edge arrow repeats
  int comanda_rep = -1;
  wxTimer* timer_pan = nullptr;
  // ---- (end)
  // ---- layout, scroll bars, tool bars, magnifier and drops (begin)
  void Coloca_Barras();
  void Actu_Visibilidad_Barras();
  void Restaura_Modo_Previo();
  TElementoGPS* Elemento_Arrastrado(TvclObject* source, int x, int y, TPuntoCoord& c);
  TPointIG punto_lupa{-1000, 0};
  // ---- overview window (begin)
  // The thumbnail and the view's frame in it, in the window's client pixels.
  void Rects_Miniatura(TForm_Vista_Total& f, TRectIG& miniatura, TRectIG& visible);
  // After a paint: the frame follows the view, repainted only when it moved.
  void Sigue_Miniatura();
  wxWeakRef<TForm_Vista_Total> form_total;  // one per viewer, made on first showing
  bool restaurar_pendiente = false;
  // ---- (end)
  TElementoGPS* elemento_arrastre = nullptr;  // its drag preview is drawn after the paint
  TPointIG pixel_arrastre;
  // ---- (end)
  // ---- selection popup (begin)
  void Declara_Popup_Select();
  void Captions_Popup_Select();
  // The selection's area as a coordinate rectangle; false without a projection.
  bool Area_Select(TRectCoord& zona);
  // ---- (end)
};

// The binding steps of the main window that the panel needs: the document, the main
// window's context (here the panel) and the hooks of repaint and play, then the panel binds
// the viewer. datos may be null.
void Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& visor, TDatos_Varnoxis* datos);

// Dock panels of map views make their map windows here (bound at start-up).
void Enlaza_Frame_2D();

// ---- layout, scroll bars, tool bars, magnifier and drops (begin)
// A drag of the program's own that carries one element, as its drop targets see the source.
class TArrastreElemento : public TControl {
 public:
  explicit TArrastreElemento(TElementoGPS* e = nullptr) : TControl(nullptr), elemento(e) {}
  void* Creat(TControl*) override { return this; }
  TElementoGPS* elemento;  // not owned
};
// The viewer learns the element of a drag from its source: a drag object's own, or for a tree
// the selection the tree handed the viewer (bound by Enlaza_Frame_2D).
void Enlaza_Arrastre_Elementos();
// ---- (end)
