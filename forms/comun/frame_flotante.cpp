#include "forms/comun/frame_flotante.h"

#include <wx/panel.h>

xwFrameFlotante::~xwFrameFlotante() {
  if (wxPanel* v = ventana) {
    ventana = nullptr;
    v->Unbind(wxEVT_DESTROY, &xwFrameFlotante::Ventana_Destruida, this);
    v->Unbind(wxEVT_SIZE, &xwFrameFlotante::Ventana_Tamanyo, this);
    v->Destroy();
  }
}

void xwFrameFlotante::Create(wxWindow* parent) {
  if (ventana) {
    if (parent && ventana->GetParent() != parent) ventana->Reparent(parent);
    return;
  }
  ventana = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  // The window may go with its parent before the panel does.
  ventana->Bind(wxEVT_DESTROY, &xwFrameFlotante::Ventana_Destruida, this);
  ventana->Bind(wxEVT_SIZE, &xwFrameFlotante::Ventana_Tamanyo, this);
}

void xwFrameFlotante::Ventana_Destruida(wxWindowDestroyEvent& e) {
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
  if (fn_Close) {
    fn_Close(ctx_Close, this, force);
    return;
  }
  CloseFrame8();
}
