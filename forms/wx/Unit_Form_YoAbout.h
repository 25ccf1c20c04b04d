#pragma once
// The about box: the program's name, version and date.
#include "forms/wx/wx_vcl_Form.h"

class TLabel;

class TForm_YoAbout : public TForm {
 public:
  TForm_YoAbout();
  void DeclareControls() override;

  // The texts shown: "Varnoxis", "Version 7.1.8.m", the program date.
  DString Texto_Nombre() const;
  DString Texto_Version() const;
  DString Texto_Fecha() const;

 private:
  TLabel* LabelNombre = nullptr;
  TLabel* LabelVersion = nullptr;
  TLabel* LabelFecha = nullptr;
};

// The about box, modal, deleted afterwards.
int Ejecuta_YoAbout();
