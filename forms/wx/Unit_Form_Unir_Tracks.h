#pragma once
// Merging a second recording of the same journey into a track: its barometric altitudes
// (barogram) or its other point data (heart rate), point by point at the same instant, with
// the two recordings synchronised, starting together, ending together or as they were
// recorded. One button per alignment merges at once.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TLabel;
class TVolGPS;

class TForm_Unir_Tracks : public TForm {
 public:
  TForm_Unir_Tracks();
  void DeclareControls() override;

  // tipo 1 barogram, any other the other point data. True when the data were merged.
  bool Execute(TVolGPS& track, const TVolGPS& otro, int tipo);

  // The merge itself: modo 0 synchronised, 1 at start, 2 at end, 3 as is; alturas: the
  // altitudes are taken too. otro stays.
  static void Une(TVolGPS& track, const TVolGPS& otro, bool alturas, int modo);
  // The times of copia moved as modo aligns it with track.
  static void Alinea(const TVolGPS& track, TVolGPS& copia, int modo);
  // What modo 1 (starts) or 2 (ends) adds to otro's times: the difference of the two
  // recordings without their standing still at take-off and landing.
  static double Desfase(const TVolGPS& track, const TVolGPS& otro, int modo);

  void BotonUnirSincronizadoClick(TvclObject*) { Pulsado(0); }
  void BotonUnirInicioClick(TvclObject*) { Pulsado(1); }
  void BotonUnirFinalClick(TvclObject*) { Pulsado(2); }
  void BotonUnirTalCualClick(TvclObject*) { Pulsado(3); }
  void FormCreate(TvclObject*) {}

  TButton* Botones[4] = {nullptr, nullptr, nullptr, nullptr};  // in the alignments' order
  TLabel* LabelDescripcion = nullptr;

 private:
  // A barogram over a track with altitudes asks whether to keep them (cancel: the dialog
  // stays); then the merge, its notice, and the dialog closes.
  void Pulsado(int modo);
  TVolGPS* track = nullptr;
  const TVolGPS* otro = nullptr;
  int tipo = 1;
  bool unido = false;
};

// The one instance of the run, made on first use (main thread).
TForm_Unir_Tracks& Form_Unir_Tracks();
