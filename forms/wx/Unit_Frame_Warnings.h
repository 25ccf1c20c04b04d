#pragma once
// The layout of the warnings panel: the list of warnings (each row's code is its item data)
// and its context menu.
#include "forms/comun/tcFrame_Warnings.h"
#include "forms/wx/wx_vcl_Form.h"

class TListBox;
class TMenuItem;
class TPopupMenu;

class TFrame_Warnings : public TFrame, public TFrame_Warnings_Base {
 public:
  explicit TFrame_Warnings(wxWindow* padre);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  void NewWarining(int codigo, const char* texto) override;

  int Numero() const;
  DString Linea(int fila) const;
  int Codigo(int fila) const;
  // The selected row, -1 for none.
  int Seleccionada() const;

  // Each acts on the selected row and does nothing with none selected, except clear all.
  void MenuQuitarClick(TvclObject*);
  // Removes every row of the selected row's code and silences that code.
  void MenuIgnorarClick(TvclObject*);
  void MenuDebugNextTimeClick(TvclObject*);
  void MenuClearAllClick(TvclObject*);
  void MenuCopyClick(TvclObject*);
  // Before the menu opens: the debug check follows the selected row's code; the menu opens.
  void ListBoxWarningsContextPopup(TvclObject*, TPointIG&, bool& handled);

  TListBox* ListBoxWarnings = nullptr;
  TPopupMenu* PopupMenuWarnings = nullptr;
  TMenuItem* MenuQuitar = nullptr;
  TMenuItem* MenuIgnorar = nullptr;
  TMenuItem* MenuDebugNextTime = nullptr;
  TMenuItem* MenuClearAll = nullptr;
  TMenuItem* MenuCopy = nullptr;
};

// Lets the warnings panel make its layout frame.
void Enlaza_Frame_Warnings();
