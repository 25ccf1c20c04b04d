// Zoom, orientation, rotation and arrow keys of the desktop viewer.
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis::ZoomDins(const TPointIG*, bool, float, int) {}
void TVisor_Varnoxis::ZoomFora(const TPointIG*, bool, float, int) {}
void TVisor_Varnoxis::ZoomWheel(int, const TPointIG&, float) {}
void TVisor_Varnoxis::MouseDblClick(int, int) {}
void TVisor_Varnoxis::Click_Command_Vistas_Zoom_Ventana() {}
bool TVisor_Varnoxis::ZoomRect(const TRectCoord&, float, bool) { return false; }
bool TVisor_Varnoxis::Zoom_To_it(TElementoGPS*, float, float, bool) { return false; }
bool TVisor_Varnoxis::CentraCoord(const TPuntoCoord&) { return false; }
void TVisor_Varnoxis::Orientar_Punt_Rumbo(const TPuntoCoord&, float) {}
void TVisor_Varnoxis::Click_Command_Pupup_Vistas_OrientarAqui(TElementoGPS*) {}
void TVisor_Varnoxis::Click_Command_Vistas_GIROS(TComandasVarnoxis, int) {}
bool TVisor_Varnoxis::CursorFlechas_KeyUp(int, int) { return false; }
bool TVisor_Varnoxis::CursorFlechas_KeyDown(int) { return false; }
void TVisor_Varnoxis::Click_Command_Vistas_Cursor_Teclas() {}
