#pragma once
// The range dialog of a field: an upper and a lower limit, each with its own switch, shown
// and typed in the user's unit of the field's magnitude.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/wx_vcl_Form.h"

class TAlarmaCampo;
class TCheckBox;
class TEdit;
class TLabel;

class TForm_Alarmas_Campos : public TForm {
 public:
  TForm_Alarmas_Campos();
  void DeclareControls() override;

  // Edits the limits in place on OK (a limit switched on must hold a number, else nothing
  // changes). True when accepted.
  bool Ejecuta(TAlarmaCampo& alarma, TEnumCampo campo, bool sonido);

  TCheckBox* CheckMaximo = nullptr;
  TCheckBox* CheckMinimo = nullptr;
  TEdit* EditMaximo = nullptr;
  TEdit* EditMinimo = nullptr;
  TLabel* LabelCampo = nullptr;
};

// The one instance of the run, made on first use (main thread).
TForm_Alarmas_Campos& Form_Alarmas_Campos();
