#pragma once
// The datum table in an editable grid: names and parameters of every datum, one row each
// (row 0 the headers). Changes act on the table at once; closing asks whether to save them.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TPanel;
class TStringGrid;

class TForm_Lista_Datums : public TForm {
 public:
  TForm_Lista_Datums();
  void DeclareControls() override;

  void FormActivate(TvclObject*);
  void FormCreate(TvclObject*) {}
  // A cell typed (grid column and row, headers counted): stored when the datum may change
  // and the value is acceptable.
  void StringGridDatumsSetEditText(TvclObject*, int columna, int fila, DString texto);
  void BotAnyadirClick(TvclObject*);
  void BotEliminarClick(TvclObject*);
  void FormCloseQuery(TvclObject*, bool& puede_cerrar);
  // The grid from the table.
  void Actu_ListBox();

  bool modificado = false;
  bool editable = true;
  TPanel* Panel1 = nullptr;
  TStringGrid* StringGridDatums = nullptr;
  TButton* BotEliminar = nullptr;
  TButton* BotAnyadir = nullptr;
  TButton* BotSalir = nullptr;
};

// The dialog on the program's datum table, modal.
int Ejecuta_Lista_Datums();
