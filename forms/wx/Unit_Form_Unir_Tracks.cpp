#include "forms/wx/Unit_Form_Unir_Tracks.h"

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/tracks/volgps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Unir_Tracks::TForm_Unir_Tracks() {
  scale = 0;
  Create_wx();
}

void TForm_Unir_Tracks::DeclareControls() {
  const char* nombres[4] = {"RadioSincronizado", "RadioInicio", "RadioFinal", "RadioTalCual"};
  for (int i = 0; i < 4; i++) Radios[i] = Control<TRadioButton>(nombres[i]);
}

void TForm_Unir_Tracks::Une(TVolGPS& track, const TVolGPS& otro, int tipo, int modo) {
  if (track.NumeroPuntos() == 0 || otro.NumeroPuntos() == 0) return;
  TVolGPS copia(nullptr);
  copia.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  double dt = 0;
  const int n = track.NumeroPuntos() - 1, m = copia.NumeroPuntos() - 1;
  if (modo == 0) Autoajusta_Temps_Tracks(track, copia, true);
  if (modo == 1) dt = track[0].tiempo.segs - copia[0].tiempo.segs;
  if (modo == 2) dt = track[n].tiempo.segs - copia[m].tiempo.segs;
  if (dt != 0)
    for (int i = 0; i <= m; i++)
      if (copia.PuntoExiste(i)) copia[i].tiempo.segs += dt;
  copia.recalcular = true;
  copia.Recalculate(false, false);
  track.Importa_Alturas_De(copia, tipo == 1);
  track.recalcular = true;
  track.Recalculate(true, false);
}

bool TForm_Unir_Tracks::Execute(TVolGPS& track, const TVolGPS& otro, int tipo) {
  if (Radios[0]) Radios[0]->Checked = true;
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  int modo = 0;
  for (int i = 0; i < 4; i++)
    if (Radios[i] && Radios[i]->Checked) modo = i;
  Une(track, otro, tipo, modo);
  return true;
}

TForm_Unir_Tracks& Form_Unir_Tracks() {
  static TForm_Unir_Tracks* f = new TForm_Unir_Tracks;
  return *f;
}
