#pragma once
// The stops of a value-to-colour table as text, one a line: the value, a "*" when the stop
// follows the table's range, and the colour as RRGGBB. Leaving the frame applies the text to
// the table; a text with a line that does not read changes nothing.
#include "forms/wx/wx_vcl_Form.h"

class TMemo;
class TColorVariableParams;

class TFrame_Edit_Color_Variable : public TFrame {
 public:
  explicit TFrame_Edit_Color_Variable(TControl* parent = nullptr);
  void DeclareControls() override;

  void Init(TColorVariableParams& tabla);
  // Applies the text; false (table untouched) when a line does not read or none is given.
  bool Aplica();

  TMemo* MemoColores = nullptr;
  TColorVariableParams* tabla = nullptr;
};
