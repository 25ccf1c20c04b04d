#pragma once
// The units in which a projection's imported x/y and z are written and the offsets added to
// them; the projection is edited in place on OK.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TProyeccion;

class TForm_Importar_Unidades_Offsets : public TForm {
 public:
  explicit TForm_Importar_Unidades_Offsets(TControl* padre = nullptr);
  void DeclareControls() override;

  int Ejecuta(TProyeccion& p);

  void FormActivate(TvclObject*);
  void FormCreate(TvclObject*) {}
  // An offset that is no number keeps the dialog open.
  void BotOkClick(TvclObject*);

  // A number with "." or "," as decimal separator; an empty text is 0.
  static bool Lee_Offset(const char* texto, double& v);

  TPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
  TLabel *LabelUnidadesXY = nullptr, *LabelUnidadesZ = nullptr;
  TComboBox *ComboBoxUnidadesXY = nullptr, *ComboBoxUnidadesZ = nullptr;
  TLabel *LabelOffsetX = nullptr, *LabelOffsetY = nullptr, *LabelOffsetZ = nullptr;
  TEdit *EditOffsetX = nullptr, *EditOffsetY = nullptr, *EditOffsetZ = nullptr;
  TButton *BotOk = nullptr, *BotCancel = nullptr;

 private:
  TProyeccion* proyeccion = nullptr;
};
