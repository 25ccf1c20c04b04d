// The elements under a click: the ground position of the pixel asked of the whole element
// tree, with the view's metres per pixel as the reach (compiled maps pick their entities).
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

bool TVisor_Varnoxis::Busca_Objetos_en_P(const TPointIG& p, VectorP<TElementoGPS>& lista) {
  TPuntoCoord c;
  if (!vista || !GetCoordsPantallaSuperf(p, c)) return false;
  return Busca_Objetos_en(c, vista->EscalaMpix(), lista);
}
