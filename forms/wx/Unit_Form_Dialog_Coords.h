#pragma once
// A position typed in the user's notation (both coordinates, with hemisphere letters).
#include "forms/wx/wx_vcl_Form.h"

class TEdit;
class TButton;
class TPuntoCoord;
class TDatos_Varnoxis;

class TForm_Dialog_Coords : public TForm {
 public:
  TForm_Dialog_Coords();
  void DeclareControls() override;

  // True on OK with a position that reads; the position changes only then (its altitude and
  // auxiliary value are kept).
  bool Ejecuta(TPuntoCoord& p, const char* titulo, bool, bool, bool, int, const char*, DString* error);

  TEdit* EditPosicion = nullptr;
  TButton* BotonOK = nullptr;
  TButton* BotonCancel = nullptr;
  TDatos_Varnoxis* datos = nullptr;
};
