#pragma once
// The stops of a value-to-colour table in a grid, highest value on top: a double click on a
// value edits it in place, Return or leaving the box commits it; the popup deletes a stop,
// restores the default table, or saves and loads table files. Every change is written back at
// once through the table's Guarda.
#include "forms/wx/wx_vcl_Form.h"

class TEdit;
class TStringGrid;
class TPopupMenu;
class TMenuItem;
class TColorVariableParams;

class TFrame_Edit_Color_Variable : public TFrame {
 public:
  explicit TFrame_Edit_Color_Variable(TControl* parent = nullptr);
  void DeclareControls() override;

  void Init(TColorVariableParams& tabla);
  // Fills the grid again, calls the callback and stores the table.
  void Actu_Modif();
  void Posiciona_Edit(int fila);
  // The stop index a grid row shows.
  int Row_a_Color(int fila) const;
  // Changes are written as they happen; kept for the property editor, which asks on leaving.
  bool Aplica() { return params != nullptr; }

  void StringGridColorsDblClick(TvclObject*);
  void StringGridColorsClick(TvclObject*);
  void StringGridColorsDrawCell(TvclObject*) {}
  void EditAltExit(TvclObject*);
  void EditAltKeyDown(TvclObject*, unsigned short& key, TShiftState shift);
  void PopupNuevoItemClick(TvclObject*) {}
  void PopupDeleteItemClick(TvclObject*);
  void PopupSetAsDefaultClick(TvclObject*);
  void PopupSaveColorsAsClick(TvclObject*);
  void PopupLoadColorsClick(TvclObject*);

  TStringGrid* StringGridColors = nullptr;
  TEdit* EditAlt = nullptr;
  TPopupMenu* PopupMenuColores = nullptr;
  TMenuItem* PopupNuevoItem = nullptr;
  TMenuItem* PopupDeleteItem = nullptr;
  TMenuItem* PopupSetAsDefault = nullptr;
  TMenuItem* PopupSaveColorsAs = nullptr;
  TMenuItem* PopupLoadColors = nullptr;

  TColorVariableParams* params = nullptr;  // not owned
  int fila_editada = -1;
  void (*callback)() = nullptr;

 private:
  void Rellena();
};
