// The desktop viewer's clipboard commands, element conversion, context menu and the
// commands on a multiple selection.
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis::Click_Command_Edit_Copy(TElementoGPS*) {}
void TVisor_Varnoxis::Click_Command_Edit_Cut(TElementoGPS*) {}
void TVisor_Varnoxis::Click_Command_Edit_Paste(TElementoGPS*) {}
void TVisor_Varnoxis::Click_Command_Edit_Paste_2(TElementoGPS*, int, TElementoGPS* e) { delete e; }
bool TVisor_Varnoxis::Convierte_Objeto(TElementoGPS*, TElementoGPS*, TTipoObjetoGPS, TElementoGPS**) { return false; }
void TVisor_Varnoxis::SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  TVisor_Varnoxis_Comun::SetMenuPopup1(menu, flags, e);
}
bool TVisor_Varnoxis::Ejecuta_Comanda_MultpObj(TComandasVarnoxis, bool, const char*) { return false; }
