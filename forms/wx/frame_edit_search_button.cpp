#include "forms/wx/frame_edit_search_button.h"

#include <wx/artprov.h>

#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
wxColour Color_Button(TColorIG c) { return wxColour(c.color & 0xFF, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF); }
const int kComandaBuscar = 195;
}  // namespace

TFrame_EditSearchButton::TFrame_EditSearchButton(wxWindow* padre) : TFrame(nullptr) {
  scale = 0;
  Create_WX(padre);
  if (Panel) Panel->Bevel = 0;
  if (BotBuscarD) {
    // The theme's search icon (the art provider's name for it), its own picture without one.
    wxBitmap b = Icono_Tema_Cacheado("edit-find", 16, wxART_BUTTON);
    BotBuscarD->SetBitmap(b.IsOk() ? b : wxArtProvider::GetBitmap(wxART_FIND, wxART_BUTTON, wxSize(16, 16)));
  }
  // The box's own children take part: moving between them is no leaving.
  for (wxWindow* w : {(wxWindow*)this, (wxWindow*)EditSearch, (wxWindow*)Panel, (wxWindow*)BotBuscarD}) {
    if (!w) continue;
    w->Bind(wxEVT_ENTER_WINDOW, &TFrame_EditSearchButton::OnRaton, this);
    w->Bind(wxEVT_MOTION, &TFrame_EditSearchButton::OnRaton, this);
    w->Bind(wxEVT_LEAVE_WINDOW, &TFrame_EditSearchButton::OnRaton, this);
  }
}

void TFrame_EditSearchButton::DeclareControls() {
  EditSearch = Control<TEdit>("EditSearch");
  Panel = Control<TPanel>("Panel");
  BotBuscarD = Control<TButton>("BotBuscarD");
  DECLARA_EVENTO_VCL(TFrame_EditSearchButton, BotBuscarClick);
  DECLARA_EVENTO_VCL(TFrame_EditSearchButton, EditSearchKeyDown);
  // The mouse handlers are bound in the constructor, on the children too.
}

void TFrame_EditSearchButton::Activa_Sel() {
  if (seleccionado || !Panel) return;
  seleccionado = true;
  Panel->SetBackgroundColour(Color_Button(color_resalte));
  Panel->Bevel = 2;
  Panel->Refresh();
}

void TFrame_EditSearchButton::Desactiva_Sel() {
  if (!seleccionado || !Panel) return;
  seleccionado = false;
  Panel->SetBackgroundColour(GetBackgroundColour());
  Panel->Bevel = 0;
  Panel->Refresh();
}

void TFrame_EditSearchButton::OnRaton(wxMouseEvent& e) {
  if (e.Leaving()) {
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    if (!GetClientRect().Contains(p)) FrameMouseLeave(nullptr);
  } else if (e.Entering()) {
    FrameMouseEnter(nullptr);
  } else {
    FrameMouseMove(nullptr, TShiftState(), e.GetX(), e.GetY());
  }
  e.Skip();
}

void TFrame_EditSearchButton::BotBuscarClick(TvclObject*) {
  if (!visor || !EditSearch) return;
  // The text must outlive its UTF-8 view.
  const wxString texto = EditSearch->GetValue();
  Escritorio_Visor(visor)->Click_Comand_Popup_Vistas_Buscar(kComandaBuscar, texto.utf8_str().data());
}

void TFrame_EditSearchButton::EditSearchKeyDown(TvclObject*, unsigned short& key, TShiftState) {
  if (key != 13) return;
  key = 0;  // taken: the text box gets no Return
  BotBuscarClick();
}
