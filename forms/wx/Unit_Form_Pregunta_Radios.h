#pragma once
// The choice dialog: a group of radio buttons, one per choice, under the question, with OK and
// Cancel. Each question builds its own dialog and deletes it; the engine reaches it through
// Pregunta_Radios (bound at start-up).
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TGroupBox;
class wxBoxSizer;
class wxRadioButton;

class TForm_Pregunta_Radios : public TForm {
 public:
  explicit TForm_Pregunta_Radios(TControl* owner = nullptr);
  void DeclareControls() override;

  // elegido: in, the choice preselected (out of range: none, and OK waits for one); out, the
  // one taken. False on cancel or close, with elegido as it came.
  bool Ejecuta(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);
  // OK ends the dialog only once a choice is checked.
  void BotOkClick(TvclObject*);

  int Numero_Radios() const { return (int)radios.size(); }
  wxRadioButton* Radio(int i) const { return i >= 0 && i < (int)radios.size() ? radios[(size_t)i] : nullptr; }
  int Seleccion() const;  // -1 with none checked

  TGroupBox* RadioGroup = nullptr;
  TButton* BotOk = nullptr;
  TButton* BotCancel = nullptr;

  static const int kAceptar = 1, kCancelar = 2;

 private:
  wxBoxSizer* sizer = nullptr;
  wxRadioButton* ninguno = nullptr;  // hidden: checked when no choice is
  std::vector<wxRadioButton*> radios;
};

// The engine's choice question answered by a dialog of its own (for Enlaza_Pregunta_Radios).
bool Pregunta_Radios_Form(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto);
