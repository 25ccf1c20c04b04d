// The viewer's 3D commands: the 3D button, road mode, terrain loading, 3D drawing options and
// the animated turn.
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Vista_3D(const char* param) {}
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_OffRoad_OnRoad() {}
int TVisor_Varnoxis_Comun::Get3DMode() { return 0; }
bool TVisor_Varnoxis_Comun::IsReal3DPosible() { return false; }
bool TVisor_Varnoxis_Comun::Carga_Mejor_DEM_Aqui(const TPuntoCoord& punto) { return false; }
bool TVisor_Varnoxis_Comun::Carga_Mejor_DEM_Aqui(const TRectCoord& rect) { return false; }
void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapa3D_Buscar_Mejor(const TPuntoCoord& punto) {}
void TVisor_Varnoxis_Comun::Carga_DEM_Para_Altura_Suelo_Track() {}
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Recalcula_Corte_DEM() {}
void TVisor_Varnoxis_Comun::Set_ColorVariable(TEnumCampo campo) {}
void TVisor_Varnoxis_Comun::Click_Command_Vistas3D_Combo_Tipo_Textura(const char* param) {}
void TVisor_Varnoxis_Comun::Click_Command_Vistas3D_Barra_EscalaZ(const char* param) {}
void TVisor_Varnoxis_Comun::SetRumboVistaAnim(float rumbo) {}
void TVisor_Varnoxis_Comun::Click_Command_Vistas_Panning() {}
void TVisor_Varnoxis_Comun::Click_Command_Vistas_Giro3D_Mouse() {}
const char* TVisor_Varnoxis_Comun::GetCentroZooms() { return nullptr; }
bool TVisor_Varnoxis_Comun::EvTimer_Inclinacion_Giro() { return false; }
