#include "forms/wx/frame_edit_search_button.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "MotorVarno/visor/visor_varnoxis.h"

namespace {
wxColour Color_Button(TColorIG c) { return wxColour(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF); }
const int kComandaBuscar = 195;
}  // namespace

TFrame_EditSearchButton::TFrame_EditSearchButton(wxWindow* padre)
    : wxPanel(padre, wxID_ANY, wxDefaultPosition, wxSize(140, 23)) {
  EditSearch = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(110, -1), wxTE_PROCESS_ENTER);
  Panel = new wxPanel(this, wxID_ANY);
  BotBuscarD = new wxBitmapButton(Panel, wxID_ANY, wxArtProvider::GetBitmap(wxART_FIND, wxART_BUTTON, wxSize(16, 16)),
                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  auto* sp = new wxBoxSizer(wxHORIZONTAL);
  sp->Add(BotBuscarD, 1, wxEXPAND | wxALL, 1);
  Panel->SetSizer(sp);
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->Add(EditSearch, 1, wxEXPAND);
  s->Add(Panel, 0, wxEXPAND);
  SetSizer(s);
  Layout();
  BotBuscarD->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BotBuscarClick(); });
  EditSearch->Bind(wxEVT_KEY_DOWN, &TFrame_EditSearchButton::EditSearchKeyDown, this);
  for (wxWindow* w : {(wxWindow*)this, (wxWindow*)EditSearch, (wxWindow*)Panel, (wxWindow*)BotBuscarD}) {
    w->Bind(wxEVT_ENTER_WINDOW, &TFrame_EditSearchButton::OnRaton, this);
    w->Bind(wxEVT_MOTION, &TFrame_EditSearchButton::OnRaton, this);
    w->Bind(wxEVT_LEAVE_WINDOW, &TFrame_EditSearchButton::OnRaton, this);
  }
}

void TFrame_EditSearchButton::Activa_Sel() {
  if (seleccionado) return;
  seleccionado = true;
  Panel->SetBackgroundColour(Color_Button(color_resalte));
  Panel->Refresh();
}

void TFrame_EditSearchButton::Desactiva_Sel() {
  if (!seleccionado) return;
  seleccionado = false;
  Panel->SetBackgroundColour(GetBackgroundColour());
  Panel->Refresh();
}

void TFrame_EditSearchButton::OnRaton(wxMouseEvent& e) {
  if (e.Leaving()) {
    // Moving between the box's own children is no leaving.
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    if (!GetClientRect().Contains(p)) Desactiva_Sel();
  } else {
    Activa_Sel();
  }
  e.Skip();
}

void TFrame_EditSearchButton::BotBuscarClick() {
  if (!visor) return;
  // The text must outlive its UTF-8 view.
  const wxString texto = EditSearch->GetValue();
  visor->Click_Comand_Popup_Vistas_Buscar(kComandaBuscar, texto.utf8_str().data());
}

void TFrame_EditSearchButton::EditSearchKeyDown(wxKeyEvent& e) {
  if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) {
    BotBuscarClick();
    return;
  }
  e.Skip();
}
