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

double TForm_Unir_Tracks::Desfase(const TVolGPS& track, const TVolGPS& otro, int modo) {
  if ((modo != 1 && modo != 2) || track.NumeroPuntos() == 0 || otro.NumeroPuntos() == 0) return 0;
  // The standing still before take-off and after landing tells nothing of when the journey
  // began or ended: each recording has its own.
  TVolGPS a(nullptr), b(nullptr);
  a.Asigna_Vuelo(track, 0, track.NumeroPuntos() - 1);
  b.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  a.Elimina_Parado_Despegue_Aterrizaje(false);
  b.Elimina_Parado_Despegue_Aterrizaje(false);
  if (modo == 1) return a.Hora__Salida().Segs1970() - b.Hora__Salida().Segs1970();
  return a.Hora__Llegada().Segs1970() - b.Hora__Llegada().Segs1970();
}

void TForm_Unir_Tracks::Alinea(const TVolGPS& track, TVolGPS& copia, int modo) {
  if (modo == 0) {
    Autoajusta_Temps_Tracks(track, copia, true);
    return;
  }
  const double dt = Desfase(track, copia, modo);
  if (dt != 0)
    for (int i = 0; i < copia.NumeroPuntos(); i++)
      if (copia.PuntoExiste(i)) copia[i].tiempo.segs += dt;
  copia.recalcular = true;
  copia.Recalculate(false, false);
}

void TForm_Unir_Tracks::Une(TVolGPS& track, const TVolGPS& otro, int tipo, int modo) {
  if (track.NumeroPuntos() == 0 || otro.NumeroPuntos() == 0) return;
  TVolGPS copia(nullptr);
  copia.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  Alinea(track, copia, modo);
  track.Importa_Alturas_De(copia, tipo == 1);
  track.recalcular = true;
  track.Recalculate(true, false);
}

bool TForm_Unir_Tracks::Execute(TVolGPS& track, const TVolGPS& otro, int tipo) {
  // Synchronising is offered only where the two recordings can be matched.
  TVolGPS prueba(nullptr);
  prueba.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  const bool sincronizable = otro.NumeroPuntos() > 0 && Autoajusta_Temps_Tracks(track, prueba, false);
  if (Radios[0]) Radios[0]->Enabled = sincronizable;
  if (Radios[sincronizable ? 0 : 1]) Radios[sincronizable ? 0 : 1]->Checked = true;
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  int modo = 0;
  for (int i = 0; i < 4; i++)
    if (Radios[i] && Radios[i]->Checked) modo = i;
  if (modo == 0 && !sincronizable) modo = 3;
  Une(track, otro, tipo, modo);
  return true;
}

TForm_Unir_Tracks& Form_Unir_Tracks() {
  static TForm_Unir_Tracks* f = new TForm_Unir_Tracks;
  return *f;
}
