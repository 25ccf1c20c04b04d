#pragma once
// The choice dialog: a caption over one radio button per choice, OK and Cancel. The engine
// reaches it through Pregunta_Radios (bound at start-up).
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TLabel;
class TPanel;
class wxBoxSizer;
class wxRadioButton;

class TForm_Pregunta_Radios : public TForm {
 public:
  TForm_Pregunta_Radios();
  void DeclareControls() override;

  // elegido: in, the choice preselected (out of range: the first); out, the one taken. False
  // on cancel, with elegido as it came.
  bool Ejecuta(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);

  int Numero_Radios() const { return (int)radios.size(); }
  wxRadioButton* Radio(int i) const { return i >= 0 && i < (int)radios.size() ? radios[(size_t)i] : nullptr; }

  static const int kAceptar = 1, kCancelar = 2;

 private:
  TLabel* LabelTexto = nullptr;
  TPanel* PanelOpciones = nullptr;
  wxBoxSizer* sizer = nullptr;
  std::vector<wxRadioButton*> radios;
};

// The one instance of the run, made on first use (main thread).
TForm_Pregunta_Radios& Form_Pregunta_Radios();
// The engine's choice question answered by the dialog (for Enlaza_Pregunta_Radios).
bool Pregunta_Radios_Form(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);
