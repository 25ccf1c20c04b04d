#pragma once
// A latitude or longitude typed in the user's degree notation, with its hemisphere letter.
#include "forms/wx/wx_vcl_Form.h"

class TEdit;
class TLabel;

class TFrame_Coordenada_Angular : public TFrame {
 public:
  explicit TFrame_Coordenada_Angular(TControl* parent = nullptr);
  void DeclareControls() override;

  // proyeccion and the last text are kept for the frame's callers; the notation is the user's.
  void Activa(bool latitud, double valor, bool, int proyeccion, const char*);
  // False (valor untouched) when the text is no angle of the frame's kind.
  bool Lee(double& valor, bool);
  int CalcWidtMin() const { return 160; }

  TEdit* EditAngulo = nullptr;
  TLabel* LabelTipo = nullptr;
  bool latitud = true;
  int proyeccion = 0;
};
