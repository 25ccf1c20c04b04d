#pragma once
// The search box of a tool bar: a text entry and a search button, from its layout. The button
// or Return runs the viewer's search with the typed text; while the mouse is over the box the
// button's panel is raised in the highlight colour.
#include "ModulosComunes/dibujo/colores_idc.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TEdit;
class TPanel;
class TVisor_Varnoxis;
class wxMouseEvent;

class TFrame_EditSearchButton : public TFrame {
 public:
  // Inside a plain toolkit window (a tool bar).
  explicit TFrame_EditSearchButton(wxWindow* padre);
  void DeclareControls() override;

  // The button's panel raised in the highlight colour, or flat in the box's own colour.
  void Activa_Sel();
  void Desactiva_Sel();
  bool Seleccionado() const { return seleccionado; }
  // Without a viewer nothing is searched; an empty text is searched as such.
  void BotBuscarClick(TvclObject* = nullptr);
  // Return searches; any other key goes to the text box.
  void EditSearchKeyDown(TvclObject*, unsigned short& key, TShiftState shift);
  void FrameMouseEnter(TvclObject*) { Activa_Sel(); }
  void FrameMouseMove(TvclObject*, TShiftState, int, int) { Activa_Sel(); }
  void FrameMouseLeave(TvclObject*) { Desactiva_Sel(); }

  TEdit* EditSearch = nullptr;
  TPanel* Panel = nullptr;  // holds the button, shows the highlight
  TButton* BotBuscarD = nullptr;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TColorIG color_resalte = 0;

 private:
  void OnRaton(wxMouseEvent& e);
  bool seleccionado = false;
};
