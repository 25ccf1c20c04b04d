#include "forms/wx/Unit_Form_Show_Frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>

TForm_Show_Frame::TForm_Show_Frame() {
  scale = 0;
  Create_wx();
}

int TForm_Show_Frame::ShowModalFrame(TFrameFlotante* panel, int, const char* titulo) {
  if (!panel) return 0;
  auto* host = new TForm_Show_Frame;
  if (titulo) host->SetTitle(wxString::FromUTF8(titulo));
  else {
    DString t;
    panel->GetTitle(t);
    host->SetTitle(wxString::FromUTF8(t.c_str()));
  }
  panel->Create(host);
  panel->Construct();
  int ancho = 300, alto = 450;
  panel->GetRecomendedSizes(ancho, alto);
  if (ancho < 200) ancho = 300;
  if (alto < 200) alto = 450;
  host->SetClientSize(ancho, alto);
  if (wxPanel* w = panel->Ventana()) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(w, 1, wxEXPAND);
    host->SetSizer(sizer);
    host->Layout();
    panel->OnSize();
  }
  const int r = host->ShowModal();
  // Gone at once, with the panel's window: the caller may delete the panel next.
  delete host;
  return r;
}
