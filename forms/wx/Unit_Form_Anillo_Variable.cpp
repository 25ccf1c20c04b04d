#include "forms/wx/Unit_Form_Anillo_Variable.h"

#include <cstdlib>

#include "MotorVarno/config/config_gps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
bool Lee_Numero(TEdit* e, double& v) {
  if (!e) return false;
  const DString t = e->Text;
  char* fin = nullptr;
  v = std::strtod(t.c_str(), &fin);
  return fin != t.c_str() && !*fin;
}
}  // namespace

TForm_Anillo_Variable::TForm_Anillo_Variable() : TForm(nullptr) { Create_wx(); }

void TForm_Anillo_Variable::DeclareControls() {
  EditRadio = Control<TEdit>("EditRadio");
  EditNumero = Control<TEdit>("EditNumero");
}

bool TForm_Anillo_Variable::Ejecuta() {
  if (EditRadio) EditRadio->Text = (double)Config.Radio_Anillo_Variable2.GetValor();
  if (EditNumero) EditNumero->Text = Config.Numero_Anillos_Variable2.GetValor();
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  double r = 0, n = 0;
  if (!Lee_Numero(EditRadio, r) || !Lee_Numero(EditNumero, n)) return false;
  if (!(r > 0) || r > 1e7 || n < 1 || n > 10 || n != (int)n) return false;
  Config.Radio_Anillo_Variable2 = (float)r;
  Config.Numero_Anillos_Variable2 = (int)n;
  return true;
}

TForm_Anillo_Variable& Form_Anillo_Variable() {
  static TForm_Anillo_Variable* f = new TForm_Anillo_Variable;
  return *f;
}
