#pragma once
// The print window: the scale, the page orientation and whether the area spreads over several
// pages. The viewer sets the proposal, the window shows it beside the page frames it draws on
// the map; the page computation and the print job do not print in this version.
#include <string>

#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCheckBox;
class TEdit;
class TRadioGroup;

class TForm_Imprimir_Mapa : public TForm {
 public:
  TForm_Imprimir_Mapa();
  void DeclareControls() override;

  // Fills the controls from the three fields and shows the window.
  void Init();
  // The proposal as the window writes it: 0 or less is "1.000.000", otherwise the scale
  // times 1.005 rounded to three significant digits, thousands separated by dots.
  static std::string Texto_Escala(double escala);

  void ButtonCerrarClick(TvclObject* sender);

  // Called when the window closes (the page frames leave the map).
  void (*fn_Cerrada)(void* ctx) = nullptr;
  void* ctx_Cerrada = nullptr;

  double escala = 0;              // proposed scale denominator
  bool orientacion = false;       // true: the second choice (landscape)
  bool paginas_multiples = false;

  TEdit* EditEscala = nullptr;
  TRadioGroup* RadioGroupOrientacion = nullptr;
  TCheckBox* CheckBoxPaginas = nullptr;
  TButton* ButtonCerrar = nullptr;
};

// The one print window of the run, made on first use with no owner; null before.
extern TForm_Imprimir_Mapa* Form_Print;
TForm_Imprimir_Mapa& Verif_Form_Print();
