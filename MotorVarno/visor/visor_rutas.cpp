// Route editing on the map: the press and release of state 23, the popup commands that start
// editing a route, reverse it or make a waypoint file active, and the waypoint added with a
// road leg.
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis_Comun::MouseDown(int x, int y, int botones, double t) {}
void TVisor_Varnoxis_Comun::MouseUp(int x, int y, int botones) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Editar(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Invertir(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Waypoints_Set_As_Active(TElementoGPS* e) {}
void TVisor_Varnoxis_Comun::Click_Command_Popup_Rutas_Empezar_Nueva_Aqui(TElementoGPS* e, const char* nombre) {}
bool TVisor_Varnoxis::Crea_Baliza_Ruta_Aqui(TRuta& ruta, const TPointIG& pixel, bool flag, int n) { return false; }
