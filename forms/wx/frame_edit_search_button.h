#pragma once
// The search box of a tool bar: a text entry inside a bordered panel, highlighted under the
// mouse. Enter hands the typed text to the owner's hook.
#include <wx/panel.h>

#include <functional>

#include "ModulosComunes/dibujo/colores_idc.h"

class TVisor_Varnoxis;
class wxTextCtrl;

class TFrame_EditSearchButton : public wxPanel {
 public:
  TFrame_EditSearchButton(wxWindow* padre, TVisor_Varnoxis* visor, TColorIG resalte, TColorIG borde);

  wxPanel* PanelBordes = nullptr;
  wxTextCtrl* EditSearch = nullptr;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TColorIG color_resalte = 0;
  std::function<void(const wxString& texto)> fn_Buscar;
};
