#pragma once
// The fixed ring around the mobile: its radius in metres ("TiempoReal"/"Radio_Anillo_Fijo2" of
// the current profile). Accepting a radius that reads as a number of 0 or more keeps it.
#include "forms/wx/wx_vcl_Form.h"

class TEdit;

class TForm_Anillo_Fijo : public TForm {
 public:
  TForm_Anillo_Fijo();
  void DeclareControls() override;
  // Whether the user accepted; the setting changes only then.
  bool Ejecuta();

  TEdit* EditRadio = nullptr;
};

// The one instance of the run, made on first use (main thread).
TForm_Anillo_Fijo& Form_Anillo_Fijo();
