#pragma once
// The search box of a tool bar: a text entry and a search button. The button or Return runs
// the viewer's search with the typed text; while the mouse is over the box the button's
// panel shows the highlight colour.
#include <wx/panel.h>

#include "ModulosComunes/dibujo/colores_idc.h"

class TVisor_Varnoxis;
class wxButton;
class wxKeyEvent;
class wxMouseEvent;
class wxTextCtrl;

class TFrame_EditSearchButton : public wxPanel {
 public:
  explicit TFrame_EditSearchButton(wxWindow* padre);

  void Activa_Sel();
  void Desactiva_Sel();
  bool Seleccionado() const { return seleccionado; }
  // Without a viewer nothing is searched.
  void BotBuscarClick();
  void EditSearchKeyDown(wxKeyEvent& e);

  wxTextCtrl* EditSearch = nullptr;
  wxPanel* Panel = nullptr;  // holds the button, shows the highlight
  wxButton* BotBuscarD = nullptr;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TColorIG color_resalte = 0;

 private:
  void OnRaton(wxMouseEvent& e);
  bool seleccionado = false;
};
