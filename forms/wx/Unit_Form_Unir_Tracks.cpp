#include "forms/wx/Unit_Form_Unir_Tracks.h"

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Unir_Tracks::TForm_Unir_Tracks() {
  scale = 0;
  Create_wx();
}

void TForm_Unir_Tracks::DeclareControls() {
  const char* nombres[4] = {"BotonUnirSincronizado", "BotonUnirInicio", "BotonUnirFinal", "BotonUnirTalCual"};
  for (int i = 0; i < 4; i++) Botones[i] = Control<TButton>(nombres[i]);
  LabelDescripcion = Control<TLabel>("LabelDescripcion");
  DECLARA_EVENTO_VCL(TForm_Unir_Tracks, BotonUnirSincronizadoClick);
  DECLARA_EVENTO_VCL(TForm_Unir_Tracks, BotonUnirInicioClick);
  DECLARA_EVENTO_VCL(TForm_Unir_Tracks, BotonUnirFinalClick);
  DECLARA_EVENTO_VCL(TForm_Unir_Tracks, BotonUnirTalCualClick);
  DECLARA_EVENTO_VCL(TForm_Unir_Tracks, FormCreate);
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

void TForm_Unir_Tracks::Une(TVolGPS& track, const TVolGPS& otro, bool alturas, int modo) {
  if (track.NumeroPuntos() == 0 || otro.NumeroPuntos() == 0) return;
  TVolGPS copia(nullptr);
  copia.Asigna_Vuelo(otro, 0, otro.NumeroPuntos() - 1);
  Alinea(track, copia, modo);
  track.Importa_Alturas_De(copia, alturas);
  track.recalcular = true;
  track.Recalculate(true, false);
}

void TForm_Unir_Tracks::Pulsado(int modo) {
  if (!track || !otro) return;
  const DString titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  bool alturas = tipo == 1;
  if (tipo == 1 && track->Vuelo_con_Alturas()) {
    const int r = Application_MessageBox(
        Texto_Idioma("Vuelos", 118, "The track already has altitudes. Keep them?").c_str(), titulo.c_str(), 35);
    if (r != 6 && r != 7) return;  // cancelled: another alignment may be chosen
    alturas = r == 7;
  }
  Une(*track, *otro, alturas, modo);
  unido = true;
  Application_MessageBox(Texto_Idioma("Vuelos", 94, "The data were merged into the track.").c_str(), titulo.c_str(), 0);
  ModalResult = 1;
  if (IsModal()) EndModal(1);
}

bool TForm_Unir_Tracks::Execute(TVolGPS& t, const TVolGPS& o, int k) {
  track = &t;
  otro = &o;
  tipo = k;
  unido = false;
  // Synchronising is offered only where the two recordings can be matched.
  TVolGPS prueba(nullptr);
  if (o.NumeroPuntos() > 0) prueba.Asigna_Vuelo(o, 0, o.NumeroPuntos() - 1);
  const bool sincronizable = o.NumeroPuntos() > 0 && Autoajusta_Temps_Tracks(t, prueba, false);
  if (Botones[0]) Botones[0]->Enable(sincronizable);
  if (LabelDescripcion)
    LabelDescripcion->Caption =
        sincronizable ? Texto_Idioma("Vuelos", 181, "Both recordings can be synchronised.")
                      : Texto_Idioma("Vuelos", 112, "The recordings cannot be synchronised: choose how to align them.");
  static const int textos[4] = {177, 178, 179, 180};
  static const char* const defectos[4] = {"Synchronised by the recordings", "Both starting together",
                                          "Both ending together", "With the times as recorded"};
  for (int i = 0; i < 4; i++)
    if (Botones[i]) Botones[i]->Caption = Texto_Idioma("Vuelos", textos[i], defectos[i]);
  if (TButton* c = Control<TButton>("BotCancel")) c->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  DString titulo = k == 1 ? Texto_Idioma("Vuelos", 109, "Import Barogram") : Texto_Idioma("Vuelos", 198, "Import Pulse Data");
  SetTitle(wxString::FromUTF8(titulo.Elimina_Umpersand().Elimina_Caracteres_Todos(".").c_str()));
  ModalResult = 0;
  ShowModal();
  track = nullptr;
  otro = nullptr;
  return unido;
}

TForm_Unir_Tracks& Form_Unir_Tracks() {
  static TForm_Unir_Tracks* f = new TForm_Unir_Tracks;
  return *f;
}
