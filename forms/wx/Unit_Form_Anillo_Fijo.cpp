#include "forms/wx/Unit_Form_Anillo_Fijo.h"

#include <cstdlib>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Anillo_Fijo::TForm_Anillo_Fijo() : TForm(nullptr) { Create_wx(); }

void TForm_Anillo_Fijo::DeclareControls() { EditRadio = Control<TEdit>("EditRadio"); }

bool TForm_Anillo_Fijo::Ejecuta() {
  // Radius in the user's short-distance unit; stored in metres.
  if (EditRadio)
    EditRadio->Text = Unidades.Convierte_a_Usuario(Config.tiempo_real.Radio_Anillo_Fijo2.GetValor(), MAG_DISTANCIA_CORTA);
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  if (!EditRadio) return true;
  double r = 0;
  // A radius that does not read leaves the ring as it was set.
  if (!Numero_Edit(EditRadio, r)) return false;
  r = Unidades.Convierte_a_Metrico(r, MAG_DISTANCIA_CORTA, -1);
  if (!(r >= 0) || r > 1e7) return false;
  Config.tiempo_real.Radio_Anillo_Fijo2 = (float)r;
  Config.tiempo_real.Usar_Anillo_Fijo2 = 1;
  return true;
}

TForm_Anillo_Fijo& Form_Anillo_Fijo() {
  static TForm_Anillo_Fijo* f = new TForm_Anillo_Fijo;
  return *f;
}
