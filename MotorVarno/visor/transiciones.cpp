// The viewer's side of the camera: following an element, starting glides, the rotation command.
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

void TVisor_Varnoxis_Comun::Set_Elemento_Camara_Exclava(TElementoGPS* e, bool animar, int duracion_ms) {
  elemento_camara = e;
}
bool TVisor_Varnoxis_Comun::StartTransicionadorCoord(const TPuntoCoord& punto, float zoom, float rumbo) {
  return false;
}
bool TVisor_Varnoxis_Comun::Recenter_CamaraExaclava() { return false; }
void TVisor_Varnoxis_Comun::Verifica_Camara_Exclava() {}
void TVisor_Varnoxis_Comun::CalculaVista() {}
void TVisor_Varnoxis_Comun::SetCamaraEx_a_MovingMap() {}
bool TVisor_Varnoxis_Comun::EvTimer_Transicionador() { return false; }
void TVisor_Varnoxis_Comun::Click_Command_Vistas_Girar() {}
void TVisor_Varnoxis_Comun::Click_Command_Vistas_Girar_paso2(const char* texto) {}
void TVisor_Varnoxis_Comun::Recentra_Camara_MovingMap() {}
