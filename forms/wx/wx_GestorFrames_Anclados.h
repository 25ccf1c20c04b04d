#pragma once
// The dock areas of the main window and the manager of its panels. Five areas: bottom, left,
// right and centre are panels with a drawn tab strip, shown as splitter panes while they hold
// a panel; the floating area gives each panel a dialog of its own. The manager owns the
// panels, docks each in the area it asks for and passes the window's notices (commands, data
// changes, selection, animation steps, repaints) to all of them.
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/splitter.h>

#include <cstdint>
#include <typeinfo>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "forms/comun/frame_flotante.h"
#include "forms/comun/pestanyas_Lee.h"

class IDC;
class TElementoGPS;
class TGestorFormsPpal;
class TGestorPanelFlots;
class TVisor_Varnoxis;
struct TTipoInvalidate;

// Posted to the manager with a panel as client data: the panel is closed and deleted when the
// event arrives.
wxDECLARE_EVENT(WM_QRB_CIERRA_FRAME, wxCommandEvent);

// A splitter of the dock areas. primero: the area panel it adds becomes the first (left or
// top) window when it splits for the first time.
class wxSplitterVarno : public wxSplitterWindow {
 public:
  wxSplitterVarno(wxWindow* parent, bool flag, bool primero);
  bool Primero() const { return primero; }
  // Split left/right (else top/bottom) when an area panel arrives.
  bool vertical = false;

 private:
  bool primero;
};

// The window of a dock area (or, without an area, the container that holds the left splitter
// as its single child).
class wxPanelAncl : public wxPanel {
 public:
  static const int kAltoPestanyas = 24;
  static const int kBorde = 3;

  // gestor null: a plain container.
  wxPanelAncl(wxWindow* parent, TGestorFormsPpal* gestor, bool con_pestanyas);
  ~wxPanelAncl() override;

  // Places the shown panel (or the single child) in the room the tab strip leaves.
  void OnSize2();

  wxWindow* hijo_unico = nullptr;
  TGestorFormsPpal* gestor = nullptr;
  TGestorPanelFlots* area = nullptr;
  bool con_pestanyas = false;
  TPestanyasLee pestanyas;

  // Context-menu commands of the tab strip.
  enum { kMoverFlotante = 3101, kMoverIzquierda = 3103, kMoverDerecha = 3104, kMoverAbajo = 3105, kMoverCentro = 3106, kCerrar = 3107 };
  // Shows the tab strip's popup (the mouse position when p is (-1, -1)); the test seam.
  static int (*fn_Muestra_Menu)(wxWindow* ventana, const class TVectorComandas& menu, const wxPoint& p);

 private:
  void OnSize(wxSizeEvent& e);
  void OnErase(wxEraseEvent&) {}
  void OnPaint(wxPaintEvent& e);
  void OnMouseMoveW(wxMouseEvent& e);
  void OnMouseLeaveW(wxMouseEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnLeftUp(wxMouseEvent& e);
  void OnContextMenuW(wxContextMenuEvent& e);
  void Click_Command_Frames_Cerrar(wxCommandEvent& e);
  void Click_Command_Frames_MoverX(wxCommandEvent& e);
  void Pulsa(const TPointIG& p);
  void Suelta(const TPointIG& p);

  wxDECLARE_EVENT_TABLE();
};

// The window of one floating panel.
class wxDialogFrameFlotante : public wxDialog {
 public:
  wxDialogFrameFlotante() = default;
  ~wxDialogFrameFlotante() override;
  bool Create(const DString& titulo);
  // The hosted panel gets the whole client rectangle.
  void ReLayout();

  TFrameFlotante* frame = nullptr;

 private:
  void OnSize(wxSizeEvent& e);
  void OnClose(wxCloseEvent& e);

  wxDECLARE_EVENT_TABLE();
};

// One dock area.
class TGestorPanelFlots {
 public:
  wxPanelAncl* panel = nullptr;         // null for the floating area
  wxSplitterVarno* splitter = nullptr;  // null for the centre and floating areas
  VectorP<TFrameFlotante> frames{5, 5, false};
  bool centro = false;
  EPosFrames pos = posFrameAbajo;

  void InitPanel(wxPanelAncl* p, wxSplitterVarno* s, EPosFrames posicion);
  void AnyadeFrame(TFrameFlotante* frame, bool reparentar);
  void Saca_Frame(TFrameFlotante* frame);
  int Busca(const TFrameFlotante* frame) const;
  int GetSelFrameIndex() const;
  TFrameFlotante* GetSelFrame() const;
  bool EsVisible(const TFrameFlotante* frame) const;
  void SetSelFrameIndex(int i);
  void SetVisible(TFrameFlotante* frame);
  void Invalidate_Tabs();
  int Numero() const { return frames.Numero(); }
  TFrameFlotante* Frame(int i) const { return frames.Existe(i) ? const_cast<TFrameFlotante*>(&frames[i]) : nullptr; }

 private:
  void Ajusta_Splitter(int ancho, int alto);
};

class TGestorFormsPpal : public wxEvtHandler, public TGestorFramesFlotantes {
 public:
  // Builds the splitters and the five areas under frame.
  explicit TGestorFormsPpal(wxWindow* frame);
  // Deletes every panel still held, last first.
  ~TGestorFormsPpal() override;
  TGestorFormsPpal(const TGestorFormsPpal&) = delete;
  TGestorFormsPpal& operator=(const TGestorFormsPpal&) = delete;

  // Registers the panel, becomes its manager and docks it in its default area.
  void AnyadeFrame8s(TFrameFlotante* frame);
  // Out of its area and the list at once; a deleted panel goes at once unless the manager is
  // inside a call to the panels, when it goes on a later turn of the event loop.
  bool Cierra_Frame_8s(TFrameFlotante* frame, bool borrar, bool forzar) override;
  void Cierra_Frame_8s_delay(TFrameFlotante* frame) override;
  // Closes and deletes every panel but excepto, last first, each as its QueryClose allows.
  void Cierra_Todos(TFrameFlotante* excepto);
  // Out of its area (subject to QueryClose) and into the area at pos; false when refused.
  bool Mueve_Frame(TFrameFlotante* frame, EPosFrames pos);

  // The first panel of exactly this class, or null.
  TFrameFlotante* Busca(const std::type_info& clase) const;
  template <class T>
  T* Busca() const {
    return static_cast<T*>(Busca(typeid(T)));
  }
  // The panel's index among those held, or -1.
  int Busca(const TFrameFlotante* frame) const;
  bool EsVisible(const TFrameFlotante* frame) const;
  void SetVisible(TFrameFlotante* frame);

  // Offered in the order the panels were added; true when one takes it.
  bool Ejecuta_Comanda(int comanda, const char* parametro);
  // Every panel's step; true when any reports activity.
  bool EvTimer();
  void InvalidateAll(TTipoInvalidate* t);
  void Datos_Modificados(TElementoGPS* e);
  // Last added first.
  void Set_Seleccionado(TElementoGPS* e, int64_t valor);
  void Actu_Checks_Global();
  void Pinta_2D(IDC& dc);
  // Every panel, then every tab strip.
  void Traduce_Todo();
  // The dock areas take this rectangle of the main window.
  void SetSize(const wxRect& r);
  // The panel whose window holds the focus, or null.
  TFrameFlotante* GetFocusedFrame(int modo) const;
  bool ExecKeyDownUp(int, bool) { return false; }
  // The focus moved: the tab strips show where it is now.
  void EnteringFocus();
  // The panel now has the focus; the same panel again repaints nothing.
  void EnteringFocus(TFrameFlotante* frame) override;
  // The focused panel, null once it has left.
  TFrameFlotante* Foco() const { return foco; }
  // The panel in a modal window of its own, with OK and Cancel when botones; true when the
  // window ended with OK. The panel stays the caller's.
  bool Ejecuta_Frame_Modal(TFrameFlotante* frame, bool botones, const char* texto);
  // ---- properties panel (begin)
  // The element's properties in a modal window without title strip, opened on campo when it
  // is not -1; answers whether the window was shown.
  bool Ejecuta_Frame_Props_Modal(TElementoGPS* e, TVisor_Varnoxis* visor, bool flag, const char* texto, int campo);
  // ---- properties panel (end)

  int Numero() const { return frames.Numero(); }
  TFrameFlotante* Frame(int i) const { return frames.Existe(i) ? const_cast<TFrameFlotante*>(&frames[i]) : nullptr; }
  TGestorPanelFlots& Area(EPosFrames pos) { return areas[pos]; }
  wxSplitterVarno* Splitter_Exterior() const { return sp_exterior; }
  wxSplitterVarno* Splitter_Izquierdo() const { return sp_izquierdo; }
  wxSplitterVarno* Splitter_Interior() const { return sp_interior; }
  wxPanelAncl* Contenedor() const { return contenedor; }

  // A panel closed or moved.
  void (*fn_Frames_Cambiados)(void* ctx) = nullptr;
  // The add button of the centre strip was clicked.
  void (*fn_Add_Button)(void* ctx) = nullptr;
  void* ctx = nullptr;

 private:
  void Saca_De_Areas(TFrameFlotante* frame);
  void Frames_Cambiados();
  bool Cierra(TFrameFlotante* frame, bool borrar, bool forzar, bool despues);
  void Borra_Despues(TFrameFlotante* frame);
  void OnCloseFrame(wxCommandEvent& e);
  // Every broadcast walks the list this way: a panel that closes itself (or an earlier one)
  // during its call does not make the next panel miss the broadcast.
  template <class F>
  void Difunde(F llamada);
  struct EnLlamada;

  VectorP<TFrameFlotante> frames{10, 10, false};
  TGestorPanelFlots areas[5];
  wxSplitterVarno* sp_exterior = nullptr;
  wxSplitterVarno* sp_izquierdo = nullptr;
  wxSplitterVarno* sp_interior = nullptr;
  wxPanelAncl* contenedor = nullptr;
  TFrameFlotante* foco = nullptr;
  // Depth of calls into the panels (broadcasts) now running.
  int en_llamada = 0;
  // Panels closed but not yet deleted; the manager still owns them.
  VectorP<TFrameFlotante> por_borrar{5, 5, false};

  wxDECLARE_EVENT_TABLE();
};
