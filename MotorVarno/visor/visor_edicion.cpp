// Editing polylines and tracks on the map: the pointer rules that act on the edited polyline
// set, the sub-mode commands, point deletion, line undo and redo, the end of track drawing
// and the removal of elements by the desktop viewer.
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TVisor_Varnoxis::Edita_Polilinea_Pulsa(const TPointIG&) {}
void TVisor_Varnoxis::Edita_Polilinea_Mueve(const TPointIG&, int) {}
void TVisor_Varnoxis::Edita_Polilinea_Click(const TPointIG&, int) {}
void TVisor_Varnoxis::Fin_Dibujo_A_Mano(const TPointIG&) {}
void TVisor_Varnoxis::Anyade_Punto_Edicion(const TPointIG&) {}
bool TVisor_Varnoxis::Shift_Edita_Polilinea(const TPointIG&) { return false; }
void TVisor_Varnoxis::Selecciona_Subtrack(const TPointIG&) {}
bool TVisor_Varnoxis::Goma_Edicion() const { return false; }
void TVisor_Varnoxis::Pinta_Edicion_MouseMove(IDC_Varnoxis&) {}
void TVisor_Varnoxis::Click_Command_EditPol_CrearPolilinea_Anyadir() {}
void TVisor_Varnoxis::Click_Command_EditPol_Insertar_Puntos() {}
void TVisor_Varnoxis::Click_Command_EditPol_Dibujo_A_Mano() {}
void TVisor_Varnoxis::Click_Command_Edit_Undo() {}
void TVisor_Varnoxis::Click_Command_Edit_Redo() {}
void TVisor_Varnoxis::Click_Command_EditPol_Borra_Punto(TElementoGPS*) {}
void TVisor_Varnoxis::Click_Command_EditPol_Popup_Buscar_Poligono_Charts(const TPointIG&) {}
void TVisor_Varnoxis::Finaliza_Edit_Track() {}
bool TVisor_Varnoxis::Edita_Track(TVolGPS*) { return false; }

void TVisor_Varnoxis::Libera_Edicion() {
  delete alternativas;
  alternativas = nullptr;
  delete editor_track;
  editor_track = nullptr;
}
