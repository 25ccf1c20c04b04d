/*
 * Keeps the program's panels in four docked areas (bottom, left, right, centre) and a floating
 * one, and carries calls between the program and the panels. Nested splitters hold the docked
 * areas, each a window with a tab strip; a floating panel gets a dialog of its own. The manager
 * lists all panels it holds and each area lists its own, so adding, moving and closing must keep
 * both lists in step. Mouse and menu events go from the tab strip to the area for selection and to
 * the manager for closing and moving. A panel closed while the manager is calling into panels is
 * deleted later, from the event loop.
 */
#include "forms/wx/wx_GestorFrames_Anclados.h"

#include <string>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <functional>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "forms/wx/wx_PaintBox.h"
// properties panel
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "forms/wx/wx_Frame_Propiedades.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

const long kEstiloSplitter = wxSP_NO_XP_THEME;
// A minimum above 0 also keeps the user from dragging a sash to the edge and so closing the pane.
const int kPanelMinimo = 100;

TPointIG Punto_Anclados(const wxPoint& p) { return TPointIG(p.x, p.y); }

// Looks up by address and never dereferences f, so it can test a pointer whose panel may already
// be gone. Gives -1 when absent.
int Posicion(const VectorP<TFrameFlotante>& v, const TFrameFlotante* f) {
  for (int i = 0; i < v.Numero(); i++)
    if (v.Existe(i) && &v[i] == f) return i;
  return -1;
}

TRectIG Rect_Cliente(const wxWindow& w) {
  const wxSize s = w.GetClientSize();
  return TRectIG(0, 0, s.x, s.y);
}

// Pen and brush share the colour, so the outline is filled like the inside.
void Rellena(IDC& dc, const TRectIG& r, TColorIG c) {
  dc.SetPen(c, 1, 0);
  dc.SetBrush(c);
  dc.Rectangle(r);
}

// The toolkit's popup, the chosen id sent back as a menu event.
int Muestra_Menu_wx(wxWindow* ventana, const TVectorComandas& menu, const wxPoint& p) {
  wxMenu m;
  for (int i = 0; i < menu.Numero(); i++) {
    if (!menu.Existe(i)) continue;
    const TItemComanda& it = menu[i];
    if (it.comanda == TVectorComandas::SEPARADOR) {
      m.AppendSeparator();
      continue;
    }
    // Every entry is a check item, so that the tick can show the current position of the panel.
    wxMenuItem* mi = m.AppendCheckItem(it.comanda, wxString::FromUTF8(it.Nombre().c_str()));
    mi->Check(it.marcado);
  }
  // Blocks until the menu closes and returns the chosen id, or wxID_NONE when it is dismissed.
  return ventana->GetPopupMenuSelectionFromUser(m, p == wxPoint(-1, -1) ? wxDefaultPosition : p);
}

}  // namespace

// Held in a pointer so that another menu can take its place; OnContextMenuW treats null as nothing
// chosen.
int (*wxPanelAncl::fn_Muestra_Menu)(wxWindow*, const TVectorComandas&, const wxPoint&) = Muestra_Menu_wx;

// ---- wxSplitterVarno ----

wxSplitterVarno::wxSplitterVarno(wxWindow* parent, bool, bool p)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kEstiloSplitter, "splitter"), primero(p) {}

// ---- wxPanelAncl ----

wxBEGIN_EVENT_TABLE(wxPanelAncl, wxPanel)
  EVT_SIZE(wxPanelAncl::OnSize)
  EVT_ERASE_BACKGROUND(wxPanelAncl::OnErase)
  EVT_PAINT(wxPanelAncl::OnPaint)
  EVT_MOTION(wxPanelAncl::OnMouseMoveW)
  EVT_LEAVE_WINDOW(wxPanelAncl::OnMouseLeaveW)
  EVT_LEFT_DOWN(wxPanelAncl::OnLeftDown)
  EVT_LEFT_UP(wxPanelAncl::OnLeftUp)
  EVT_CONTEXT_MENU(wxPanelAncl::OnContextMenuW)
  EVT_MENU(wxPanelAncl::kCerrar, wxPanelAncl::Click_Command_Frames_Cerrar)
  EVT_MENU(wxPanelAncl::kMoverFlotante, wxPanelAncl::Click_Command_Frames_MoverX)
  EVT_MENU(wxPanelAncl::kMoverIzquierda, wxPanelAncl::Click_Command_Frames_MoverX)
  EVT_MENU(wxPanelAncl::kMoverDerecha, wxPanelAncl::Click_Command_Frames_MoverX)
  EVT_MENU(wxPanelAncl::kMoverAbajo, wxPanelAncl::Click_Command_Frames_MoverX)
  EVT_MENU(wxPanelAncl::kMoverCentro, wxPanelAncl::Click_Command_Frames_MoverX)
wxEND_EVENT_TABLE()

wxPanelAncl::wxPanelAncl(wxWindow* parent, TGestorFormsPpal* g, bool con)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      gestor(g),
      con_pestanyas(con) {
  // All the drawing is done in OnPaint, with no background erase before it, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxPanelAncl::~wxPanelAncl() {
  // The area may have been given another panel window meanwhile; only its link to this one is cut.
  if (area && area->panel == this) area->panel = nullptr;
}

void wxPanelAncl::OnSize(wxSizeEvent&) { OnSize2(); }

// Fits the selected panel below the tabs and inside the border, or the single child where there is
// no area. It is also called directly after a change of selection, because only the visible panel
// is resized and a hidden one keeps an old size.
void wxPanelAncl::OnSize2() {
  wxWindow* w = nullptr;
  if (area) {
    if (TFrameFlotante* f = area->GetSelFrame()) w = f->Ventana();
  }
  if (!w) w = hijo_unico;
  if (!w) return;
  wxRect r = GetClientRect();
  if (con_pestanyas) {
    // The width and height are held at 0 or more, for a window smaller than its own tabs and
    // borders.
    r = wxRect(r.x + kBorde, r.y + kAltoPestanyas, std::max(0, r.width - 2 * kBorde),
               std::max(0, r.height - kAltoPestanyas - kBorde));
    Refresh();
  }
  w->SetSize(r);
}

void wxPanelAncl::OnPaint(wxPaintEvent&) {
  // Created before any early return: a paint event left without its wxPaintDC can be sent again
  // and again.
  wxPaintDC pdc(this);
  if (!con_pestanyas || !area || area->Numero() == 0) return;
  const TRectIG cliente = Rect_Cliente(*this);
  const int w = cliente.right, h = cliente.bottom;
  if (w <= 0 || h <= 0) return;
  const TColorIG fondo = SkinVarnoxis.Background;
  Vector<DString> titulos(5, 5);
  for (int i = 0; i < area->Numero(); i++) {
    TFrameFlotante* f = area->Frame(i);
    DString t;
    if (f) {
      f->GetTitle(t);
      // The tab strip receives only texts, so the mark for a panel that cannot be closed travels
      // as a prefix of its title.
      if (!f->CanClose()) {
        DString p(TPestanyasLee::kPrefijoSinCerrar);
        p << t.c_str();
        t = p;
      }
    }
    // An empty slot still adds a blank title: tab numbers must match panel indexes, since Pulsa
    // uses one as the other.
    titulos.Anyade(t);
  }
  // Stays -1 when the focus is elsewhere, in another area included; the border then draws without
  // focus.
  int focused = -1;
  if (gestor) {
    if (TFrameFlotante* f = gestor->GetFocusedFrame(2)) focused = area->Busca(f);
  }
  // Only the tabs and the border are drawn, each in a picture of its own size (a picture of the
  // whole panel, filled and copied, cost tens of ms at every paint): the selected panel covers
  // the rest, and where its controls leave a gap (the corner between its scroll bars) the plain
  // background is filled as it was drawn.
  IDC_wx dc;
  // The part copia of the panel, drawn into a picture of the panel's zona and copied out at its
  // place. Each zona keeps the panel's own edges where the part has them (lines that reach an
  // edge are clipped there as on the whole panel) and a margin inside the panel elsewhere.
  // dibuja draws in the panel's coordinates moved by (dx, dy).
  auto parte = [&](const wxRect& zona, const wxRect& copia, const std::function<void(int, int)>& dibuja) {
    wxRect r(0, 0, zona.width, zona.height);
    if (copia.IsEmpty() || !dc.Start(pdc, true, &r)) return;
    Rellena(dc, TRectIG(0, 0, r.width, r.height), fondo);
    dibuja(-zona.x, -zona.y);
    // The part to copy, in the picture's own coordinates: the margin around it is drawn but left
    // out of the copy.
    const wxRect dentro(copia.x - zona.x, copia.y - zona.y, copia.width, copia.height);
    dc.End(&dentro, 1, wxPoint(zona.x, zona.y));
  };
  const int m = 4;
  const bool foco = focused >= 0;
  const int alto_lado = std::max(0, h - kAltoPestanyas - kBorde);
  const int alto_cab = std::min(h, (int)kAltoPestanyas);
  const int y_abajo = std::max(0, h - kBorde);
  const int borde = std::min(w, (int)kBorde);
  // This zone starts at the panel's origin, so the shift is 0 in both directions and the lambda
  // ignores it.
  parte(wxRect(0, 0, w, std::min(h, alto_cab + m)), wxRect(0, 0, w, alto_cab), [&](int, int) {
    TRectIG cab = cliente;
    cab.bottom = kAltoPestanyas;
    pestanyas.Pinta_Header(dc, cab, titulos, area->GetSelFrameIndex(), focused, area->centro);
  });
  const int y_zona = std::max(0, y_abajo - m);
  parte(wxRect(0, y_zona, w, h - y_zona), wxRect(0, y_abajo, w, h - y_abajo), [&](int dx, int dy) {
    const TRectIG abajo(dx, h - kBorde + dy, w + dx, h + dy);
    Rellena(dc, abajo, fondo);
    pestanyas.Pinta_Linea_Focus(dc, true, 1, abajo, foco, -1, -1);
  });
  parte(wxRect(0, 0, std::min(w, borde + m), h), wxRect(0, kAltoPestanyas, borde, alto_lado), [&](int dx, int dy) {
    const TRectIG izq(dx, kAltoPestanyas + dy, kBorde + dx, h - kBorde + dy);
    Rellena(dc, izq, fondo);
    pestanyas.Pinta_Linea_Focus(dc, false, -1, izq, foco, -1, -1);
  });
  // For example, with w = 300 and a border of 3 the picture starts at 293 and the border at 297,
  // which is x = 4 within the picture.
  const int x_zona = std::max(0, w - borde - m);
  parte(wxRect(x_zona, 0, w - x_zona, h), wxRect(w - borde, kAltoPestanyas, borde, alto_lado), [&](int dx, int dy) {
    const TRectIG der(w - kBorde + dx, kAltoPestanyas + dy, w + dx, h - kBorde + dy);
    Rellena(dc, der, fondo);
    pestanyas.Pinta_Linea_Focus(dc, false, 1, der, foco, -1, -1);
  });
  // No pen, so the filling gets no outline of another colour.
  pdc.SetPen(*wxTRANSPARENT_PEN);
  pdc.SetBrush(wxBrush(static_cast<wxColour>(fondo)));
  pdc.DrawRectangle(kBorde, kAltoPestanyas, std::max(0, w - 2 * kBorde), alto_lado);
}

void wxPanelAncl::OnMouseMoveW(wxMouseEvent& e) {
  bool repintar = false;
  pestanyas.MouseMoveOver(Punto_Anclados(e.GetPosition()), repintar);
  if (repintar) Refresh(false);
}

void wxPanelAncl::OnMouseLeaveW(wxMouseEvent&) {
  bool repintar = false;
  pestanyas.MouseLeave(repintar);
  if (repintar) Refresh(false);
}

// Handles a press at p, for the left button and for the context menu alike. A press on a tab
// selects its panel and gives it the focus, which is how the manager learns of the change.
void wxPanelAncl::Pulsa(const TPointIG& p) {
  bool repintar = false;
  int i = -1, parte = 0;
  pestanyas.MouseDown(p, repintar, i, parte);
  if (i >= 0 && area) {
    area->SetSelFrameIndex(i);
    if (TFrameFlotante* f = area->Frame(i))
      if (f->Ventana()) f->Ventana()->SetFocus();
    Refresh(false);
  } else if (repintar) {
    Refresh(false);
  }
}

// Ends a press. The index for closing only tells that a close was asked: the panel closed is the
// selected one, which the press on its tab has already selected. The panel may still refuse, as
// the close is not forced.
void wxPanelAncl::Suelta(const TPointIG& p) {
  bool repintar = false, anyadir = false;
  int cerrar = -1;
  pestanyas.MouseUp(p, repintar, cerrar, anyadir);
  if (repintar) Refresh(false);
  if (cerrar >= 0 && area && gestor) {
    if (TFrameFlotante* f = area->GetSelFrame()) gestor->Cierra_Frame_8s(f, true, false);
  } else if (anyadir && gestor && gestor->fn_Add_Button) {
    gestor->fn_Add_Button(gestor->ctx);
  }
}

void wxPanelAncl::OnLeftDown(wxMouseEvent& e) { Pulsa(Punto_Anclados(e.GetPosition())); }
void wxPanelAncl::OnLeftUp(wxMouseEvent& e) { Suelta(Punto_Anclados(e.GetPosition())); }

void wxPanelAncl::OnContextMenuW(wxContextMenuEvent& e) {
  wxPoint p = e.GetPosition();
  // A menu asked for with the keyboard carries no position; the place of the mouse pointer is used
  // instead.
  p = p == wxDefaultPosition ? ScreenToClient(wxGetMousePosition()) : ScreenToClient(p);
  // The tab under the pointer is selected first, as a click would.
  Pulsa(Punto_Anclados(p));
  // The release completes the press, so the tab strip is not left waiting for one while the menu
  // is open.
  Suelta(Punto_Anclados(p));
  if (!area) return;
  // Read after the press and release, which may have changed the selection.
  TFrameFlotante* f = area->GetSelFrame();
  if (!f) return;
  TVectorComandas menu;
  const struct {
    int comanda;
    EPosFrames pos;
  } movimientos[] = {{kMoverIzquierda, posFrameIzquierda},
                     {kMoverDerecha, posFrameDerecha},
                     {kMoverAbajo, posFrameAbajo},
                     {kMoverCentro, posFrameCentro},
                     {kMoverFlotante, posFrameFlotante}};
  for (const auto& m : movimientos) {
    menu.Anyade_Comanda(m.comanda);
    // Ticks the entry just added when it names the area the panel is in now.
    menu[menu.Numero() - 1].marcado = area->pos == m.pos;
  }
  if (f->CanClose()) {
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
    menu.Anyade_Comanda(kCerrar);
  }
  const int id = fn_Muestra_Menu ? fn_Muestra_Menu(this, menu, wxPoint(-1, -1)) : wxID_NONE;
  if (id == wxID_NONE || id < 0) return;
  wxCommandEvent ev(wxEVT_MENU, id);
  ev.SetEventObject(this);
  // The choice passes through the event table to the Click_Command handlers and is dealt with
  // before this returns. Nothing may use f afterwards, since the command can close it.
  ProcessWindowEvent(ev);
}

void wxPanelAncl::Click_Command_Frames_Cerrar(wxCommandEvent&) {
  if (!area || !gestor) return;
  if (TFrameFlotante* f = area->GetSelFrame()) gestor->Cierra_Frame_8s(f, true, false);
}

// One handler for the five move entries: the id picks the destination, and an id not listed does
// nothing.
void wxPanelAncl::Click_Command_Frames_MoverX(wxCommandEvent& e) {
  if (!area || !gestor) return;
  TFrameFlotante* f = area->GetSelFrame();
  if (!f) return;
  EPosFrames destino;
  switch (e.GetId()) {
    case kMoverFlotante: destino = posFrameFlotante; break;
    case kMoverIzquierda: destino = posFrameIzquierda; break;
    case kMoverDerecha: destino = posFrameDerecha; break;
    case kMoverAbajo: destino = posFrameAbajo; break;
    case kMoverCentro: destino = posFrameCentro; break;
    default: return;
  }
  gestor->Mueve_Frame(f, destino);
}

// ---- wxDialogFrameFlotante ----

wxBEGIN_EVENT_TABLE(wxDialogFrameFlotante, wxDialog)
  EVT_SIZE(wxDialogFrameFlotante::OnSize)
  EVT_CLOSE(wxDialogFrameFlotante::OnClose)
wxEND_EVENT_TABLE()

wxDialogFrameFlotante::~wxDialogFrameFlotante() = default;

bool wxDialogFrameFlotante::Create(const DString& titulo) {
  return wxDialog::Create(nullptr, wxID_ANY, wxString::FromUTF8(titulo.c_str() ? titulo.c_str() : ""),
                          wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
}

// The panel fills the whole dialog. Once the panel has been taken out, frame is null and later
// size events do nothing.
void wxDialogFrameFlotante::ReLayout() {
  if (frame && frame->Ventana()) frame->Ventana()->SetSize(GetClientRect());
}

void wxDialogFrameFlotante::OnSize(wxSizeEvent&) { ReLayout(); }

void wxDialogFrameFlotante::OnClose(wxCloseEvent& e) {
  // The panel goes later, from the event loop; taking it out of the floating area destroys
  // this dialog. A panel that refuses stays where it is.
  if (e.CanVeto()) e.Veto();
  if (frame) frame->CloseFrame8_delay();
}

// ---- TGestorPanelFlots ----

void TGestorPanelFlots::InitPanel(wxPanelAncl* p, wxSplitterVarno* s, EPosFrames posicion) {
  // The floating area comes with no panel window and no splitter; the methods below read a null
  // panel as floating.
  panel = p;
  splitter = s;
  pos = posicion;
  centro = posicion == posFrameCentro;
  if (panel) panel->area = this;
}

int TGestorPanelFlots::Busca(const TFrameFlotante* frame) const {
  for (int i = 0; i < frames.Numero(); i++)
    if (frames.Existe(i) && &frames[i] == frame) return i;
  return -1;
}

// The selection is not stored anywhere: it is the first panel whose window has its own shown flag
// set. Showing or hiding a panel's window elsewhere therefore changes the selected tab. Gives -1
// when none is shown.
int TGestorPanelFlots::GetSelFrameIndex() const {
  for (int i = 0; i < frames.Numero(); i++) {
    TFrameFlotante* f = Frame(i);
    if (f && f->Ventana() && f->Ventana()->IsShown()) return i;
  }
  return -1;
}

TFrameFlotante* TGestorPanelFlots::GetSelFrame() const { return Frame(GetSelFrameIndex()); }

bool TGestorPanelFlots::EsVisible(const TFrameFlotante* frame) const {
  const int i = Busca(frame);
  return i >= 0 && i == GetSelFrameIndex();
}

// Shows panel i and hides the others: with three panels and i = 1, 0 and 2 are hidden. A negative
// index changes nothing, while one past the end would hide them all.
void TGestorPanelFlots::SetSelFrameIndex(int i) {
  if (i < 0) return;
  for (int k = 0; k < frames.Numero(); k++) {
    TFrameFlotante* f = Frame(k);
    if (f && f->Ventana()) f->Ventana()->Show(k == i);
  }
  // The panel now shown was not resized while hidden, so it is laid out here.
  if (panel) panel->OnSize2();
}

void TGestorPanelFlots::SetVisible(TFrameFlotante* frame) {
  const int i = Busca(frame);
  if (i >= 0) SetSelFrameIndex(i);
}

void TGestorPanelFlots::Invalidate_Tabs() {
  if (panel) panel->Refresh(true);
}

// Adds a panel to this area and shows it. A docked panel becomes the selected tab and the splitter
// opens for it; a floating one gets a new dialog of its recommended size.
void TGestorPanelFlots::AnyadeFrame(TFrameFlotante* frame, bool reparentar) {
  if (!frame) return;
  int ancho = -1, alto = -1;
  frame->GetRecomendedSizes(ancho, alto);
  DString titulo;
  frame->GetTitle(titulo);
  frames.Anyade(*frame);
  wxWindow* padre = panel;
  wxDialogFrameFlotante* dialogo = nullptr;
  if (!panel) {
    dialogo = new wxDialogFrameFlotante();
    dialogo->Create(titulo);
    padre = dialogo;
  }
  // A panel that comes with its window (moved, or closed and added again) keeps its contents.
  const bool nueva = !frame->Ventana();
  (void)reparentar;
  frame->Create(padre);
  // Contents are built only for a window just created; building them again in a moved panel would
  // double them.
  if (nueva) frame->Construct();
  if (!frame->Ventana()) return;
  frame->Ventana()->Show();
  if (dialogo) {
    // Linked before the sizing, since ReLayout needs the panel. The explicit ReLayout also covers
    // a panel that recommends no size.
    dialogo->frame = frame;
    if (ancho > 0 && alto > 0) dialogo->SetClientSize(ancho, alto);
    dialogo->ReLayout();
    dialogo->Show();
    return;
  }
  SetVisible(frame);
  Ajusta_Splitter(ancho, alto);
  // Laid out again once the splitter has its final position. The panel window cannot be null here,
  // as the floating case has returned.
  panel->OnSize2();
}

// Opens the splitter if this area was closed and places the sash by the recommended size. The
// centre has no splitter and takes what the others leave.
void TGestorPanelFlots::Ajusta_Splitter(int ancho, int alto) {
  if (!splitter) return;
  if (!splitter->IsSplit()) {
    // An unsplit splitter keeps its remaining window as the first one. That window goes first and
    // this area second, unless the splitter is marked as having its area first, as the left one
    // is.
    wxWindow* a = splitter->GetWindow1();
    wxWindow* b = panel;
    if (!a) a = panel;
    if (splitter->Primero()) std::swap(a, b);
    panel->Show();
    if (splitter->vertical)
      splitter->SplitVertically(a, b, 0);
    else
      splitter->SplitHorizontally(a, b, 0);
  }
  // The sash follows the panel added last.
  const int tam = splitter->vertical ? ancho : alto;
  // With no recommended size the sash stays where it is, in the middle after a fresh split.
  if (tam <= 0) return;
  const wxSize s = splitter->GetClientSize();
  const int total = splitter->vertical ? s.x : s.y;
  // With 1000 pixels and a panel of 250, the sash goes to 250 when the area is the first pane and
  // to 750 when it is the second. A panel of 1200 in the second pane gives -200, which becomes 1
  // below.
  int pos = splitter->GetWindow1() == panel ? tam : total - tam;
  // A negative position would count from the other side: a panel wider than the window takes
  // all it can and the splitter's minimum pane keeps the rest.
  if (pos < 1 && total > 0) pos = 1;
  splitter->SetSashPosition(pos);
}

// Takes the panel out of this area without deleting it. Does nothing for a panel held elsewhere,
// so the manager can call it on every area.
void TGestorPanelFlots::Saca_Frame(TFrameFlotante* frame) {
  const int i = Busca(frame);
  if (i < 0) return;
  frames.Eliminado_Objeto(i);
  wxWindow* v = frame->Ventana();
  if (panel) {
    if (v) v->Hide();
    if (frames.Numero() > 0) {
      // The panel that slid into the slot is shown, or the last one. Of three panels, taking out 0
      // shows the new 0, and taking out 2 shows 1.
      SetSelFrameIndex(i < frames.Numero() ? i : frames.Numero() - 1);
      Invalidate_Tabs();
    } else if (splitter && splitter->IsSplit()) {
      // The last panel has gone: the area is hidden and its neighbour gets the room. The next
      // panel added splits it again.
      splitter->Unsplit(panel);
    }
    return;
  }
  // Floating: the window leaves its dialog before the dialog goes, so a moved panel keeps it.
  if (!v) return;
  auto* d = dynamic_cast<wxDialogFrameFlotante*>(v->GetParent());
  if (!d) return;
  // Cut first, so that size or close events of the dialog no longer reach the panel.
  d->frame = nullptr;
  v->Hide();
  // Destroying a window destroys its children, so the panel's window is handed to the main window
  // first.
  if (wxWindow* principal = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
    if (principal != d) v->Reparent(principal);
  d->Destroy();
}

// ---- TGestorFormsPpal ----

wxDEFINE_EVENT(WM_QRB_CIERRA_FRAME, wxCommandEvent);

wxBEGIN_EVENT_TABLE(TGestorFormsPpal, wxEvtHandler)
  EVT_COMMAND(wxID_ANY, WM_QRB_CIERRA_FRAME, TGestorFormsPpal::OnCloseFrame)
wxEND_EVENT_TABLE()

// Marks a call into the panels: a panel deleted meanwhile waits for the event loop.
struct TGestorFormsPpal::EnLlamada {
  // A count and not a flag, because calls nest: a panel can start another broadcast from inside
  // one. It returns to 0 only when the outermost call ends.
  explicit EnLlamada(int& n) : n(n) { n++; }
  ~EnLlamada() { n--; }
  int& n;
};

// Calls every panel in order until llamada returns false, and bears panels being closed or added
// during the call. With A, B, C: if B closes in its own call, C moves into slot 1 and is next; if
// B closes A, B is found again at 0 and C at 1 follows.
template <class F>
void TGestorFormsPpal::Difunde(F llamada) {
  EnLlamada guarda(en_llamada);
  for (int i = 0; i < frames.Numero();) {
    TFrameFlotante* f = Frame(i);
    if (!f) {
      i++;
      continue;
    }
    if (!llamada(f)) return;
    // Wherever the called panel is now; gone, the panel that took its slot is next.
    const int k = Busca(f);
    i = k >= 0 ? k + 1 : i;
  }
}

// Builds the nest of splitters from the outside in: the bottom area under a container, inside it
// the left area beside the inner splitter, and in that one the centre beside the right area. Only
// the centre starts visible.
TGestorFormsPpal::TGestorFormsPpal(wxWindow* frame) {
  sp_exterior = new wxSplitterVarno(frame, false, false);
  sp_exterior->vertical = false;
  // All growth goes to the upper pane, so the bottom area keeps its height when the window is
  // resized. The inner splitter does the same for the width of the right area.
  sp_exterior->SetSashGravity(1.0);
  sp_exterior->SetMinimumPaneSize(kPanelMinimo);
  contenedor = new wxPanelAncl(sp_exterior, nullptr, false);
  auto* abajo = new wxPanelAncl(sp_exterior, this, true);

  sp_izquierdo = new wxSplitterVarno(contenedor, false, true);
  sp_izquierdo->vertical = true;
  sp_izquierdo->SetMinimumPaneSize(kPanelMinimo);
  contenedor->hijo_unico = sp_izquierdo;
  auto* izquierda = new wxPanelAncl(sp_izquierdo, this, true);

  sp_interior = new wxSplitterVarno(sp_izquierdo, false, false);
  sp_interior->vertical = true;
  sp_interior->SetSashGravity(1.0);
  sp_interior->SetMinimumPaneSize(kPanelMinimo);
  auto* centro = new wxPanelAncl(sp_interior, this, true);
  auto* derecha = new wxPanelAncl(sp_interior, this, true);

  // Hidden by hand: Initialize takes just one window, and the other pane would otherwise lie over
  // it.
  abajo->Hide();
  izquierda->Hide();
  derecha->Hide();
  sp_exterior->Initialize(contenedor);
  sp_izquierdo->Initialize(sp_interior);
  sp_interior->Initialize(centro);

  areas[posFrameAbajo].InitPanel(abajo, sp_exterior, posFrameAbajo);
  areas[posFrameIzquierda].InitPanel(izquierda, sp_izquierdo, posFrameIzquierda);
  areas[posFrameDerecha].InitPanel(derecha, sp_interior, posFrameDerecha);
  areas[posFrameFlotante].InitPanel(nullptr, nullptr, posFrameFlotante);
  areas[posFrameCentro].InitPanel(centro, nullptr, posFrameCentro);

  // Focus events climb from any docked control to this splitter, so one handler serves all docked
  // areas. Skip lets the other handlers see them too.
  sp_exterior->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    EnteringFocus();
    e.Skip();
  });
}

TGestorFormsPpal::~TGestorFormsPpal() {
  // Cleared first, so that the deletions below do not call back into the owner.
  fn_Frames_Cambiados = nullptr;
  fn_Add_Button = nullptr;
  // Their close events die with this handler.
  for (int i = por_borrar.Numero() - 1; i >= 0; i--)
    if (por_borrar.Existe(i)) delete &por_borrar[i];
  por_borrar.Vacia(false);
  for (int i = frames.Numero() - 1; i >= 0; i--) {
    TFrameFlotante* f = Frame(i);
    if (!f) continue;
    // Out of both lists before it is deleted, so no search can find a panel half destroyed. The
    // area's list is changed directly, without choosing and showing another tab.
    frames.Eliminado_Objeto(i);
    for (TGestorPanelFlots& a : areas) {
      const int k = a.Busca(f);
      if (k >= 0) a.frames.Eliminado_Objeto(k);
    }
    // Found before the panel is deleted, since the dialog is reached through the panel's window.
    wxWindow* d = f->Ventana() ? dynamic_cast<wxDialogFrameFlotante*>(f->Ventana()->GetParent()) : nullptr;
    f->gestor = nullptr;
    delete f;
    if (d) d->Destroy();
  }
  // The areas are members of the manager and go with it, while the panel windows belong to their
  // parent window; they must not keep pointing at an area.
  for (TGestorPanelFlots& a : areas)
    if (a.panel) a.panel->area = nullptr;
}

// Takes a new panel in at its preferred area. One already held is ignored, and a position out of
// range goes to the centre.
void TGestorFormsPpal::AnyadeFrame8s(TFrameFlotante* frame) {
  if (!frame || Busca(frame) >= 0) return;
  frames.Anyade(*frame);
  // Set before the area creates the window, so the panel already knows its manager while it is
  // being built.
  frame->gestor = this;
  EPosFrames pos = frame->GetDefaultPos();
  if (pos < posFrameAbajo || pos > posFrameCentro) pos = posFrameCentro;
  areas[pos].AnyadeFrame(frame, false);
}

void TGestorFormsPpal::Saca_De_Areas(TFrameFlotante* frame) {
  for (TGestorPanelFlots& a : areas) a.Saca_Frame(frame);
}

void TGestorFormsPpal::Frames_Cambiados() {
  if (fn_Frames_Cambiados) fn_Frames_Cambiados(ctx);
}

bool TGestorFormsPpal::Cierra_Frame_8s(TFrameFlotante* frame, bool borrar, bool forzar) {
  // Within a call into the panels the deletion waits, because the panel being closed may be the
  // one still running.
  return Cierra(frame, borrar, forzar, en_llamada > 0);
}

void TGestorFormsPpal::Cierra_Frame_8s_delay(TFrameFlotante* frame) {
  // Only a panel still held; one already closed has nothing left to do.
  if (Busca(frame) >= 0) Cierra(frame, true, false, true);
}

// The common path of closing. Returns false, with nothing changed, for null or when the panel
// refuses; forzar skips the question. With borrar false the panel leaves the lists but stays alive
// for the caller.
bool TGestorFormsPpal::Cierra(TFrameFlotante* frame, bool borrar, bool forzar, bool despues) {
  if (!frame) return false;
  if (!forzar && !frame->QueryClose()) return false;
  Saca_De_Areas(frame);
  const int i = Busca(frame);
  if (i >= 0) frames.Eliminado_Objeto(i);
  // A closed panel must not stay as the focused one: its pointer is compared later.
  if (foco == frame) foco = nullptr;
  if (borrar) {
    frame->gestor = nullptr;
    if (despues)
      Borra_Despues(frame);
    else
      delete frame;
  }
  Frames_Cambiados();
  return true;
}

void TGestorFormsPpal::Borra_Despues(TFrameFlotante* frame) {
  // Queued once only; a second entry would delete the panel twice.
  if (Posicion(por_borrar, frame) >= 0) return;
  // It lives on until the event arrives, but should vanish for the user at once.
  if (wxWindow* v = frame->Ventana()) v->Hide();
  por_borrar.Anyade(*frame);
  wxCommandEvent* e = new wxCommandEvent(WM_QRB_CIERRA_FRAME, 0);
  e->SetClientData(frame);
  // The event queue takes ownership of the event.
  QueueEvent(e);
}

void TGestorFormsPpal::OnCloseFrame(wxCommandEvent& e) {
  auto* frame = static_cast<TFrameFlotante*>(e.GetClientData());
  // The pointer from the event is only compared until it is found in a list; one in neither list
  // is ignored.
  const int k = Posicion(por_borrar, frame);
  if (k >= 0) {
    por_borrar.Eliminado_Objeto(k);
    delete frame;
    return;
  }
  // Posted by someone else for a panel still open: the ordinary close.
  if (Busca(frame) >= 0) Cierra_Frame_8s(frame, true, false);
}

// Goes backwards so that removals do not shift the panels still to visit. The index is checked
// again because closing one panel may take others with it. A panel that refuses stays open.
void TGestorFormsPpal::Cierra_Todos(TFrameFlotante* excepto) {
  for (int i = frames.Numero() - 1; i >= 0; i--) {
    if (i >= frames.Numero()) continue;
    TFrameFlotante* f = Frame(i);
    if (f && f != excepto) Cierra_Frame_8s(f, true, false);
  }
}

// Moving asks the panel as closing does, and a refusal leaves it in place. The panel stays in the
// manager's list and keeps its window; only the areas change.
bool TGestorFormsPpal::Mueve_Frame(TFrameFlotante* frame, EPosFrames pos) {
  if (!frame || Busca(frame) < 0 || pos < posFrameAbajo || pos > posFrameCentro) return false;
  if (!frame->QueryClose()) return false;
  Saca_De_Areas(frame);
  areas[pos].AnyadeFrame(frame, true);
  Frames_Cambiados();
  return true;
}

TFrameFlotante* TGestorFormsPpal::Busca(const std::type_info& clase) const {
  for (int i = 0; i < frames.Numero(); i++) {
    TFrameFlotante* f = Frame(i);
    // Matches the exact class: a panel of a derived class is not found. The first match wins.
    if (f && typeid(*f) == clase) return f;
  }
  return nullptr;
}

int TGestorFormsPpal::Busca(const TFrameFlotante* frame) const {
  for (int i = 0; i < frames.Numero(); i++)
    if (frames.Existe(i) && &frames[i] == frame) return i;
  return -1;
}

bool TGestorFormsPpal::EsVisible(const TFrameFlotante* frame) const {
  // A docked panel counts as visible only when it is the selected tab; a floating one always does.
  for (const TGestorPanelFlots& a : areas)
    if (a.Busca(frame) >= 0) return a.panel ? a.EsVisible(frame) : true;
  return false;
}

void TGestorFormsPpal::SetVisible(TFrameFlotante* frame) {
  for (TGestorPanelFlots& a : areas)
    if (a.Busca(frame) >= 0) a.SetVisible(frame);
}

bool TGestorFormsPpal::Ejecuta_Comanda(int comanda, const char* parametro) {
  bool tomada = false;
  // Stops at the first panel that takes the command; the later ones do not see it.
  Difunde([&](TFrameFlotante* f) { return !(tomada = f->Ejecuta_Comanda(comanda, parametro)); });
  return tomada;
}

bool TGestorFormsPpal::EvTimer() {
  bool activo = false;
  Difunde([&](TFrameFlotante* f) {
    // Every panel gets its tick, even after one has answered true; the result tells whether at
    // least one is active.
    if (f->EvTimer()) activo = true;
    return true;
  });
  return activo;
}

void TGestorFormsPpal::InvalidateAll(TTipoInvalidate* t) {
  Difunde([&](TFrameFlotante* f) {
    f->InvalidateAll(t);
    return true;
  });
}

void TGestorFormsPpal::Datos_Modificados(TElementoGPS* e) {
  Difunde([&](TFrameFlotante* f) {
    f->Datos_Modificados(e);
    return true;
  });
}

// Runs from the last panel to the first, so it does not go through Difunde. It holds the same
// guard, and tests the index again because a call may shorten the list.
void TGestorFormsPpal::Set_Seleccionado(TElementoGPS* e, int64_t valor) {
  EnLlamada guarda(en_llamada);
  for (int i = frames.Numero() - 1; i >= 0; i--) {
    if (i >= frames.Numero()) continue;
    if (TFrameFlotante* f = Frame(i)) f->Set_Seleccionado(e, valor);
  }
}

void TGestorFormsPpal::Actu_Checks_Global() {
  Difunde([&](TFrameFlotante* f) {
    f->Actu_Checks_Global_Frame();
    return true;
  });
}

void TGestorFormsPpal::Pinta_2D(IDC& dc) {
  Difunde([&](TFrameFlotante* f) {
    f->Pinta_2D(dc);
    return true;
  });
}

void TGestorFormsPpal::Traduce_Todo() {
  Difunde([&](TFrameFlotante* f) {
    f->Traduce_Todo();
    return true;
  });
  // Tab titles are asked of the panels at every paint, so a repaint is enough to show the new
  // language.
  for (TGestorPanelFlots& a : areas) a.Invalidate_Tabs();
}

void TGestorFormsPpal::SetSize(const wxRect& r) {
  if (sp_exterior) sp_exterior->SetSize(r);
}

// Climbs from the focused control through its parents until one is the window of a held panel. It
// stops at the top-level window, which in a floating panel is its dialog. The argument is not
// used.
TFrameFlotante* TGestorFormsPpal::GetFocusedFrame(int) const {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
    for (int i = 0; i < frames.Numero(); i++) {
      TFrameFlotante* f = Frame(i);
      if (f && f->Ventana() == w) return f;
    }
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}

void TGestorFormsPpal::EnteringFocus() {
  // Focus outside every panel leaves the last focused one as it was.
  TFrameFlotante* f = GetFocusedFrame(2);
  // Only tells the panel; foco itself is recorded by the overload that takes the panel.
  if (f && f != foco) f->OnEnterFocus();
}

void TGestorFormsPpal::EnteringFocus(TFrameFlotante* frame) {
  if (!frame || frame == foco || Busca(frame) < 0) return;
  foco = frame;
  // All strips are repainted, since both the area that lost the focus and the one that got it
  // change their look.
  for (TGestorPanelFlots& a : areas) a.Invalidate_Tabs();
}

// Shows the panel in a modal window and returns true only when it ends with the result 1. A host
// made earlier for this panel is reused; otherwise one is made here.
bool TGestorFormsPpal::Ejecuta_Frame_Modal(TFrameFlotante* frame, bool botones, const char*) {
  if (!frame) return false;
  TForm_Show_Frame* host = TForm_Show_Frame::Host_De(frame);
  // A docked or floating panel keeps its window where it is.
  if (!host && frame->Ventana()) return false;
  if (!host) {
    host = new TForm_Show_Frame();
    host->Hospeda(frame);
  }
  const int r = host->ShowModalFrame(frame->Ventana(), botones);
  // Gone at once, with the panel's window: the caller may delete the panel next.
  delete host;
  return r == 1;
}

// ---- properties panel (begin)
bool TGestorFormsPpal::Ejecuta_Frame_Props_Modal(TElementoGPS* e, TVisor_Varnoxis* visor, bool botones,
                                                 const char* texto, int campo) {
  if (!e) return false;
  // The host must have the panel before the modal call below, which looks for it by the panel.
  auto* host = new TForm_Show_Frame();
  auto* panel = new TCFrame_Propiedades();
  host->Hospeda(panel);
  if (texto && *texto) {
    // A menu text makes the title: without its mnemonic marks.
    std::string t;
    // "&Abrir" becomes "Abrir"; every & is dropped, doubled ones included.
    for (const char* c = texto; *c; c++)
      if (*c != '&') t += *c;
    host->SetTitle(wxString::FromUTF8(t.c_str()));
  }
  // Modal: without the title strip.
  panel->Init(e, visor, true);
  // -1 means that no field is opened for editing at the start.
  if (campo != -1) panel->Edita_Campo(campo, false);
  // OK applies and checks the element before the window may close.
  if (auto* f = dynamic_cast<TFrame_Propiedades*>(panel->Frame()))
    if (host->BotOk) host->BotOk->AddEvent_RunTime(f, EventoVCL(&TFrame_Propiedades::ModalOnClicl), evOnClick);
  // This call finds the host made above and deletes it, so host must not be used from here on. The
  // panel survives and is deleted below, after Fin_Modal.
  const bool r = Ejecuta_Frame_Modal(panel, botones, texto);
  panel->Fin_Modal();
  delete panel;
  return r;
}
// ---- properties panel (end)
