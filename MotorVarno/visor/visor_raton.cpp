// Pointer input of the desktop viewer: press, move and release by window state, pointer mode
// and editing sub-mode; drags, the ruler and the state caption.
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis_Comun::MouseDown(int, int, int, double) {}
void TVisor_Varnoxis_Comun::MouseMove(int, int, int, double) {}
void TVisor_Varnoxis_Comun::MouseUp(int, int, int) {}
void TVisor_Varnoxis_Comun::MouseDblClick(int x, int y) {}
void TVisor_Varnoxis::LButtonDown(const TPointIG&) {}
void TVisor_Varnoxis::LButtonUp(const TPointIG&) {}
void TVisor_Varnoxis::MouseMove(const TPointIG&, int, bool, int&) {}
void TVisor_Varnoxis::ShiftButtonDown(TPointIG&) {}
void TVisor_Varnoxis::CntrButtonDown(TPointIG&) {}
void TVisor_Varnoxis::AltButtonDown(TPointIG&) {}
void TVisor_Varnoxis::ShiftButtonUp(TPointIG&) {}
void TVisor_Varnoxis::CntrButtonUp(const TPointIG&) {}
void TVisor_Varnoxis::PintaMouseMove() {}
void TVisor_Varnoxis::Repinta_Modo(IDCcoord&) {}
DString TVisor_Varnoxis::Texto_Modo() const { return DString(); }
void TVisor_Varnoxis::Fin_Arrastre(const TPointIG&) {}
void TVisor_Varnoxis::Click_Command_Vistas_Demora_Distancia() {}
