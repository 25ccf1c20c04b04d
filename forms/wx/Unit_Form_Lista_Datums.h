#pragma once
// The datum table in a list: name, ellipsoid (semi-major axis and inverse flattening) and the
// shift to the program's internal datum, one row per datum of the table.
#include "forms/wx/wx_vcl_Form.h"

class TListaDatums;
class TPanel;
class wxListCtrl;

class TForm_Lista_Datums : public TForm {
 public:
  TForm_Lista_Datums();
  void DeclareControls() override;

  // Fills the list from the table.
  void Rellena(const TListaDatums& datums);
  wxListCtrl* Lista() const { return lista; }

 private:
  TPanel* PanelLista = nullptr;
  wxListCtrl* lista = nullptr;
};

// The dialog on the program's datum table, modal.
int Ejecuta_Lista_Datums();
