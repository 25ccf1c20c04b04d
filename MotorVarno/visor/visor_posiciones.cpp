// What lies under a pixel: the ground position, the click coordinate, the hint text and the
// nearest track point.
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

bool TVisor_Varnoxis_Comun::GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) { return false; }
bool TVisor_Varnoxis_Comun::GetClickCoord(TPuntoCoord&, TElementoGPS**, int*) { return false; }
void TVisor_Varnoxis_Comun::Hint_Elemento_Modo(DString&, TPuntoCoord*) {}
TVolGPS* TVisor_Varnoxis_Comun::Localiza_Punto_Track_Proximo(const TPuntoCoord&, const TPointIG&, float&, int&, int&) {
  return nullptr;
}
