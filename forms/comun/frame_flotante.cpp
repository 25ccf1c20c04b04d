/*
 * Ties a panel object to the wxPanel made in Create and turns that window's events into the
 * panel's virtual calls. Either side may go first: the destructor unbinds the handlers and
 * destroys the window, while Ventana_Destruida forgets a window the toolkit has destroyed. Code
 * that uses `ventana` must therefore allow for null. Focus and close requests pass on to `gestor`
 * and are dropped while there is none.
 */
#include "forms/comun/frame_flotante.h"

#include <wx/panel.h>
#include <wx/utils.h>

xwFrameFlotante::~xwFrameFlotante() {
  if (wxPanel* v = ventana) {
    // Forgotten and unbound before Destroy: events sent during the destruction would otherwise
    // reach an object whose derived part is already gone. Each Bind in Create needs its Unbind
    // here.
    ventana = nullptr;
    v->Unbind(wxEVT_DESTROY, &xwFrameFlotante::Ventana_Destruida, this);
    v->Unbind(wxEVT_SIZE, &xwFrameFlotante::Ventana_Tamanyo, this);
    v->Unbind(wxEVT_CLOSE_WINDOW, &xwFrameFlotante::Ventana_Cierre, this);
    v->Unbind(wxEVT_MOUSEWHEEL, &xwFrameFlotante::Ventana_Rueda, this);
    v->Unbind(wxEVT_CONTEXT_MENU, &xwFrameFlotante::Ventana_Menu, this);
    v->Unbind(wxEVT_SET_FOCUS, &xwFrameFlotante::Ventana_Foco, this);
    v->Unbind(wxEVT_CHILD_FOCUS, &xwFrameFlotante::Ventana_Foco_Hijo, this);
    v->Destroy();
  }
}

void xwFrameFlotante::Create(wxWindow* parent) {
  if (ventana) {
    // The window keeps its contents and bindings; a null or unchanged parent does nothing.
    if (parent && ventana->GetParent() != parent) ventana->Reparent(parent);
    return;
  }
  ventana = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  // The window may go with its parent before the panel does.
  ventana->Bind(wxEVT_DESTROY, &xwFrameFlotante::Ventana_Destruida, this);
  ventana->Bind(wxEVT_SIZE, &xwFrameFlotante::Ventana_Tamanyo, this);
  ventana->Bind(wxEVT_CLOSE_WINDOW, &xwFrameFlotante::Ventana_Cierre, this);
  ventana->Bind(wxEVT_MOUSEWHEEL, &xwFrameFlotante::Ventana_Rueda, this);
  ventana->Bind(wxEVT_CONTEXT_MENU, &xwFrameFlotante::Ventana_Menu, this);
  ventana->Bind(wxEVT_SET_FOCUS, &xwFrameFlotante::Ventana_Foco, this);
  ventana->Bind(wxEVT_CHILD_FOCUS, &xwFrameFlotante::Ventana_Foco_Hijo, this);
}

void xwFrameFlotante::Ventana_Cierre(wxCloseEvent&) { CloseFrame8(); }

void xwFrameFlotante::Ventana_Rueda(wxMouseEvent& e) { OnMouseWheel(TPointIG(e.GetX(), e.GetY()), e.GetWheelRotation()); }

void xwFrameFlotante::Ventana_Menu(wxContextMenuEvent& e) {
  // A control's own menu comes up to here too: that one is the control's business.
  if (e.GetEventObject() != ventana) {
    e.Skip();
    return;
  }
  wxPoint p = e.GetPosition();
  // A menu opened from the keyboard may carry no position; the mouse pointer's place is used then.
  p = ventana->ScreenToClient(p == wxDefaultPosition ? wxGetMousePosition() : p);
  OnContextMenu(TPointIG(p.x, p.y));
}

void xwFrameFlotante::Ventana_Foco(wxFocusEvent& e) {
  OnEnterFocus();
  e.Skip();
}

void xwFrameFlotante::Ventana_Foco_Hijo(wxChildFocusEvent& e) {
  OnEnterFocus();
  // The manager listens higher up as well.
  e.Skip();
}

void xwFrameFlotante::OnEnterFocus() {
  if (gestor) gestor->EnteringFocus(this);
}

void xwFrameFlotante::Ventana_Destruida(wxWindowDestroyEvent& e) {
  // Destroy events of child windows travel up to here as well; only the panel's own may clear the
  // pointer.
  if (e.GetEventObject() == ventana) ventana = nullptr;
  e.Skip();
}

void xwFrameFlotante::Ventana_Tamanyo(wxSizeEvent& e) {
  OnSize();
  e.Skip(false);
}

void xwFrameFlotante::OnSize() {
  if (!ventana) return;
  wxWindow* hijo = GetFrame();
  // With several children and no GetFrame nothing is resized, so such a panel has to override
  // OnSize.
  if (!hijo && ventana->GetChildren().GetCount() == 1) hijo = ventana->GetChildren().GetFirst()->GetData();
  if (hijo) hijo->SetSize(ventana->GetClientRect());
}

void xwFrameFlotante::CloseFrame8() {
  if (gestor) gestor->Cierra_Frame_8s_delay(this);
}

void xwFrameFlotante::CloseFrame8_delay() {
  if (gestor) gestor->Cierra_Frame_8s_delay(this);
}

void xwFrameFlotante::Close(bool force) {
  // The callback replaces the default close entirely and is the only one to see force; CloseFrame8
  // does not receive it.
  if (fn_Close) {
    fn_Close(ctx_Close, this, force);
    return;
  }
  CloseFrame8();
}
