// The button-bar strip of the main window.
#include "forms/wx/wx_toolbar_varno.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/wx_menu_varno.h"

TFrame_ToolBarVarno::TFrame_ToolBarVarno() = default;

TFrame_ToolBarVarno::~TFrame_ToolBarVarno() = default;

void TFrame_ToolBarVarno::Create_WX(wxWindow* padre) {
  wxPanel::Create(padre, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < NumBarras; i++) {
    barras[i] = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    barras[i]->SetToolBitmapSize(wxSize(24, 24));
    sizer->Add(barras[i], 0, wxEXPAND);
  }
  SetSizer(sizer);
  // The bars' clicks and the choices of their popups come up here; they do not go on to the
  // main window, which would run them a second time.
  Bind(wxEVT_TOOL, &TFrame_ToolBarVarno::OnTool, this);
  Bind(wxEVT_TOOL_DROPDOWN, &TFrame_ToolBarVarno::OnDropDown, this);
  Bind(wxEVT_TOOL_RCLICKED, &TFrame_ToolBarVarno::OnRightClick, this);
}

void TFrame_ToolBarVarno::Crea_Botones(int barra, ETipoComandasVarnoxis tipo, const TVectorComandas* lista,
                                       TVisor_Varnoxiswx* v, int tamanyo, bool) {
  wxToolBar* b = Barra(barra);
  if (!b) return;
  visor = v;
  tipos[barra] = tipo;
  if (!lista) lista = GetVectorComandas_porTipo(tipo);
  b->ClearTools();
  b->SetToolBitmapSize(wxSize(tamanyo, tamanyo));
  if (lista) {
    MenuVarnoM.Crea_Botones(b, *lista, v);
    // A button whose drop-down submenu is not empty gets the arrow.
    for (int i = 0; i < lista->Numero(); i++) {
      if (!lista->Existe(i)) continue;
      const TItemComanda& item = (*lista)[i];
      TVectorComandas sub;
      ObtenSubMenu_Boton(item.comanda, item.parametro.c_str(), sub);
      if (sub.Numero() == 0) continue;
      const int id = MenuVarnoM.SaveCommandString(item.comanda, item.parametro.c_str());
      const int pos = b->GetToolPos(id);
      wxToolBarToolBase* boton = b->FindById(id);
      if (pos < 0 || !boton) continue;
      const wxString texto = boton->GetLabel();
      const wxBitmap imagen = boton->GetNormalBitmap();
      b->DeleteTool(id);
      b->InsertTool(pos, id, texto, imagen, wxNullBitmap, wxITEM_DROPDOWN, texto);
    }
  }
  b->Realize();
  Layout();
}

void TFrame_ToolBarVarno::SetBarVisible(int barra, bool visible) {
  wxToolBar* b = Barra(barra);
  if (!b || b->IsShown() == visible) return;
  b->Show(visible);
  Layout();
}

bool TFrame_ToolBarVarno::BarVisible(int barra) const {
  wxToolBar* b = Barra(barra);
  return b && b->IsShown();
}

void TFrame_ToolBarVarno::Actu_Botones() {
  for (wxToolBar* b : barras) MenuVarnoM.Actu_Botones_Config(b, visor);
}

void TFrame_ToolBarVarno::SetColors(TColorIG fondo, TColorIG texto) {
  SetBackgroundColour(wxColour(fondo.color & 0xFF, (fondo.color >> 8) & 0xFF, (fondo.color >> 16) & 0xFF));
  SetForegroundColour(wxColour(texto.color & 0xFF, (texto.color >> 8) & 0xFF, (texto.color >> 16) & 0xFF));
  Refresh(false);
}

int TFrame_ToolBarVarno::Indice_Barra(const wxObject* o) const {
  for (int i = 0; i < NumBarras; i++)
    if (barras[i] == o) return i;
  return -1;
}

void TFrame_ToolBarVarno::OnTool(wxCommandEvent& e) {
  int comanda = e.GetId();
  DString parametro;
  MenuVarnoM.GetCommandString(comanda, parametro);
  if (fn_Comanda) fn_Comanda(contexto, comanda, parametro.c_str(), nullptr, visor);
}

void TFrame_ToolBarVarno::OnDropDown(wxCommandEvent& e) {
  int comanda = e.GetId();
  DString parametro;
  MenuVarnoM.GetCommandString(comanda, parametro);
  TVectorComandas sub;
  ObtenSubMenu_Boton(comanda, parametro.c_str(), sub);
  const int i = Indice_Barra(e.GetEventObject());
  wxWindow* donde = i >= 0 ? static_cast<wxWindow*>(barras[i]) : this;
  ExecContextMenu(donde, sub, TPointIG(-1, -1), visor);
}

void TFrame_ToolBarVarno::OnRightClick(wxCommandEvent& e) {
  const int i = Indice_Barra(e.GetEventObject());
  if (i < 0) return;
  int comanda = e.GetId();
  DString parametro;
  MenuVarnoM.GetCommandString(comanda, parametro);
  TVectorComandas menu;
  CreaMenuContextualToolBar(tipos[i], menu, comanda, parametro.c_str());
  ExecContextMenu(barras[i], menu, TPointIG(-1, -1), visor);
}
