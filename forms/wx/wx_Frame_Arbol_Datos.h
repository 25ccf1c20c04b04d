#pragma once
// The tree form of the data tree panel: the tree view built from its layout and the toolkit
// events it hands to the panel. The panel does the work; this side only owns windows.
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/wx/wx_vcl_Form.h"

class wxMenu;

class TFrame_Arbol_Datos : public TFrame, public TFrame_Arbol_Datos_Base {
 public:
  TFrame_Arbol_Datos(wxWindow* padre, TCFrame_Arbol_Datos* panel);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  wxGenericTreeCtrl* TreeView() override { return arbol; }
  void Pon_Imagenes() override;
  int BuscaImagen16(const TStringNomFitx& fichero) override;
  // The commands go to the window as menu events, as the main window's menus send them.
  void Muestra_Menu(TVectorComandas& menu, const TPointIG& p) override;
  // One file name a line: opened as files dropped on the main window.
  bool DropFiles(const DString& ficheros) override;
  void Suelta_Panel() override { panel = nullptr; }

  // Shows a popup and answers the chosen menu id (wxID_NONE for none); the test seam.
  static int (*fn_Popup)(wxWindow* ventana, wxMenu& menu, const wxPoint& p);

 private:
  void Conecta_Eventos();
  void Ajusta_Arbol();

  TCFrame_Arbol_Datos* panel;
  wxGenericTreeCtrl* arbol = nullptr;
};

// Binds the maker of the tree form into the panel (start-up).
void Enlaza_Frame_Arbol_Datos();
