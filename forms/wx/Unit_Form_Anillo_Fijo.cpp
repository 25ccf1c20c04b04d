#include "forms/wx/Unit_Form_Anillo_Fijo.h"

#include <cstdlib>

#include "MotorVarno/config/config_gps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Anillo_Fijo::TForm_Anillo_Fijo() : TForm(nullptr) { Create_wx(); }

void TForm_Anillo_Fijo::DeclareControls() { EditRadio = Control<TEdit>("EditRadio"); }

bool TForm_Anillo_Fijo::Ejecuta() {
  if (EditRadio) EditRadio->Text = (double)Config.Radio_Anillo_Fijo2.GetValor();
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  if (!EditRadio) return true;
  const DString t = EditRadio->Text;
  char* fin = nullptr;
  const double r = std::strtod(t.c_str(), &fin);
  // A radius that does not read leaves the ring as it was set.
  if (fin == t.c_str() || *fin || !(r >= 0) || r > 1e7) return false;
  Config.Radio_Anillo_Fijo2 = (float)r;
  return true;
}

TForm_Anillo_Fijo& Form_Anillo_Fijo() {
  static TForm_Anillo_Fijo* f = new TForm_Anillo_Fijo;
  return *f;
}
