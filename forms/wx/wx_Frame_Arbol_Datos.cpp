#include "forms/wx/wx_Frame_Arbol_Datos.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_menu_varno.h"

namespace {
int Popup_Real(wxWindow* ventana, wxMenu& menu, const wxPoint& p) {
  return ventana->GetPopupMenuSelectionFromUser(menu, p);
}
}  // namespace

int (*TFrame_Arbol_Datos::fn_Popup)(wxWindow*, wxMenu&, const wxPoint&) = Popup_Real;

TFrame_Arbol_Datos::TFrame_Arbol_Datos(wxWindow* padre, TCFrame_Arbol_Datos* panel)
    : TFrame(nullptr), panel(panel) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Arbol_Datos::DeclareControls() {
  // The layout's tree view; the panel drives it through the toolkit tree it is built on, its
  // nodes carrying the elements.
  arbol = dynamic_cast<wxGenericTreeCtrl*>(Busca_Control("TreeViewDatos"));
  if (!arbol) {
    // Without its layout the form still works: the toolkit tree itself, filling the form.
    arbol = new wxGenericTreeCtrl(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_MULTIPLE, wxDefaultValidator,
                           "treeCtrl");
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      Ajusta_Arbol();
    });
  }
  arbol->SetBackgroundColour(*wxWHITE);
  Conecta_Eventos();
}

void TFrame_Arbol_Datos::Ajusta_Arbol() {
  if (arbol && arbol->GetParent() == this) arbol->SetSize(GetClientRect());
}

void TFrame_Arbol_Datos::Conecta_Eventos() {
  arbol->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    if (panel) panel->OnSelChange(e.GetItem());
  });
  arbol->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& e) {
    if (!panel) return;
    bool allow = true;
    panel->OnExpanding(e.GetItem(), allow);
    if (!allow) e.Veto();
  });
  arbol->Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& e) {
    if (panel) panel->OnCollapsed(e.GetItem());
  });
  arbol->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) {
    if (!panel) return;
    const wxPoint p = arbol->ScreenToClient(wxGetMousePosition());
    panel->OnMouseDblClk(TPointIG(p.x, p.y), 0);
  });
  arbol->Bind(wxEVT_TREE_ITEM_MENU, [this](wxTreeEvent& e) {
    if (!panel) return;
    const wxPoint p = e.GetPoint();
    panel->OnContextMenu(TPointIG(p.x, p.y));
  });
  // The tree's own menu came with the item event above: the toolkit's context request that
  // follows it must not climb to the dock area, whose menu places panels.
  arbol->Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Conecta_Arrastre();
}

void TFrame_Arbol_Datos::Pon_Imagenes() {
  if (!Form_Recursos || !arbol) return;
  arbol->SetImageList(Form_Recursos->ImagesElementos);
  arbol->SetStateImageList(Form_Recursos->ImagesTreeChecks);
}

int TFrame_Arbol_Datos::BuscaImagen16(const TStringNomFitx& fichero) {
  return Form_Recursos ? Form_Recursos->BuscaImagen16(fichero) : -1;
}

void TFrame_Arbol_Datos::Muestra_Menu(TVectorComandas& menu, const TPointIG& p) {
  if (!arbol || menu.Numero() == 0) return;
  wxMenu m;
  // Built as every command menu is: a parameter gets its id from the menu creator.
  MenuVarnoM.Anyade_Items(&m, menu);
  const int id = fn_Popup(arbol, m, wxPoint(p.x, p.y));
  if (id == wxID_NONE || id < 0) return;
  wxCommandEvent ev(wxEVT_MENU, id);
  ev.SetEventObject(this);
  // Up the window chain to the main window's command entry.
  GetEventHandler()->ProcessEvent(ev);
}

bool TFrame_Arbol_Datos::DropFiles(const DString& ficheros) {
  if (!Application || !Application->OnDropFiles) return false;
  Vector<TStringNomFitx> lista(0, 5);
  const char* s = ficheros.c_str();
  while (s && *s) {
    const char* fin = s;
    while (*fin && *fin != '\n' && *fin != '\r') fin++;
    if (fin > s) lista.Anyade(TStringNomFitx(std::string(s, (size_t)(fin - s)).c_str()));
    s = *fin ? fin + 1 : fin;
  }
  if (lista.Numero() == 0) return false;
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  Application->OnDropFiles(Application->contexto, lista, TPointIG(p.x, p.y));
  return true;
}

void Enlaza_Frame_Arbol_Datos() {
  Enlaza_Lee_Drag_Arbol();
  Enlaza_Crea_Frame_Arbol([](wxWindow* padre, TCFrame_Arbol_Datos* panel) -> TFrame_Arbol_Datos_Base* {
    return new TFrame_Arbol_Datos(padre, panel);
  });
}
