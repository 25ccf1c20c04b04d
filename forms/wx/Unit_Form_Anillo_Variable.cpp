#include "forms/wx/Unit_Form_Anillo_Variable.h"

#include <cstdlib>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
bool Lee_Numero(TEdit* e, double& v) { return Numero_Edit(e, v); }
}  // namespace

TForm_Anillo_Variable::TForm_Anillo_Variable() : TForm(nullptr) { Create_wx(); }

void TForm_Anillo_Variable::DeclareControls() {
  EditRadio = Control<TEdit>("EditRadio");
  EditNumero = Control<TEdit>("EditNumero");
}

bool TForm_Anillo_Variable::Ejecuta() {
  // Spacing in the user's short-distance unit; stored in metres.
  if (EditRadio)
    EditRadio->Text = Unidades.Convierte_a_Usuario(Config.tiempo_real.Radio_Anillo_Variable2.GetValor(), MAG_DISTANCIA_CORTA);
  if (EditNumero) EditNumero->Text = Config.tiempo_real.Numero_Anillos_Variable2.GetValor();
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  double r = 0, n = 0;
  if (!Lee_Numero(EditRadio, r) || !Lee_Numero(EditNumero, n)) return false;
  r = Unidades.Convierte_a_Metrico(r, MAG_DISTANCIA_CORTA, -1);
  if (!(r > 0) || r > 1e7 || n < 1 || n > 1e6 || n != (int)n) return false;
  Config.tiempo_real.Radio_Anillo_Variable2 = (float)r;
  Config.tiempo_real.Numero_Anillos_Variable2 = n > 10 ? 10 : (int)n;  // more would not be told apart
  Config.tiempo_real.Usar_Anillo_Variable2 = 1;
  return true;
}

TForm_Anillo_Variable& Form_Anillo_Variable() {
  static TForm_Anillo_Variable* f = new TForm_Anillo_Variable;
  return *f;
}
