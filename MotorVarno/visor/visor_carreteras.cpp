// Following the roads of the loaded vector maps while a track is drawn: the road
// alternatives at the end of the drawn line, growing the line along a chosen one and the
// road search to a clicked place.
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis::Click_Command_EditPol_Usar_Red_Vectorial() {}
bool TVisor_Varnoxis::Calcula_Aternativas_Ruta(TPuntoCoord&, int, bool) { return false; }
bool TVisor_Varnoxis::Actu_Alternativas_TrackEdit() { return false; }
void TVisor_Varnoxis::Crece_Lineas_Edit_Alternativas(int) {}
void TVisor_Varnoxis::EvClickAlterntiva(int) {}
void TVisor_Varnoxis::Navega_TrackEdit_Hasta(const TPuntoCoord&) {}
void TVisor_Varnoxis::ActuFormAlternativas(bool todo) {
  if (fn_ActuFormAlternativas) fn_ActuFormAlternativas(ctx_GUI, alternativas, todo);
}
