#include "forms/wx/frame_edit_search_button.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {
wxColour Color(TColorIG c) { return wxColour(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF); }
}  // namespace

TFrame_EditSearchButton::TFrame_EditSearchButton(wxWindow* padre, TVisor_Varnoxis* v, TColorIG resalte,
                                                 TColorIG borde)
    : wxPanel(padre, wxID_ANY, wxDefaultPosition, wxSize(120, 22)), visor(v), color_resalte(resalte) {
  PanelBordes = new wxPanel(this, wxID_ANY);
  PanelBordes->SetBackgroundColour(Color(borde));
  EditSearch = new wxTextCtrl(PanelBordes, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxBORDER_NONE);
  auto* si = new wxBoxSizer(wxHORIZONTAL);
  si->Add(EditSearch, 1, wxEXPAND | wxALL, 1);
  PanelBordes->SetSizer(si);
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->Add(PanelBordes, 1, wxEXPAND | wxALL, 1);
  SetSizer(s);
  EditSearch->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    if (fn_Buscar) fn_Buscar(EditSearch->GetValue());
  });
  EditSearch->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
    SetBackgroundColour(Color(color_resalte));
    Refresh(false);
    e.Skip();
  });
  EditSearch->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    SetBackgroundColour(GetParent() ? GetParent()->GetBackgroundColour() : wxNullColour);
    Refresh(false);
    e.Skip();
  });
}
