#pragma once
// The variable rings around the mobile: the radius of the first in metres and how many there
// are ("TiempoReal"/"Radio_Anillo_Variable2" and "Numero_Anillos_Variable2" of the current
// profile). Accepting values that read (a radius above 0, 1 to 10 rings) keeps them.
#include "forms/wx/wx_vcl_Form.h"

class TEdit;

class TForm_Anillo_Variable : public TForm {
 public:
  TForm_Anillo_Variable();
  void DeclareControls() override;
  // Whether the user accepted; the settings change only then.
  bool Ejecuta();

  TEdit* EditRadio = nullptr;
  TEdit* EditNumero = nullptr;
};

// The one instance of the run, made on first use (main thread).
TForm_Anillo_Variable& Form_Anillo_Variable();
