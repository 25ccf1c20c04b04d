#include "forms/wx/form_lupa.h"

#include "MotorVarno/visor/visor_varnoxis.h"

TForm_Lupa* Form_Lupa = nullptr;

void TForm_Lupa::Actu_Form_Lupa2(const TPointIG& p, TVisor_Varnoxis* v) {
  if (!visible || !v || v->EstaVacio()) return;
  if (!retenida) punto = p;
  visor = v;
}
