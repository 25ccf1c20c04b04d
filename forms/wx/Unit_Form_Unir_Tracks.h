#pragma once
// Merging a second recording of the same journey into a track: its barometric altitudes
// (barogram) or its heart rate (pulse), point by point at the same instant, with the two
// recordings synchronised, starting together, ending together or as they were recorded.
#include "forms/wx/wx_vcl_Form.h"

class TRadioButton;
class TVolGPS;

class TForm_Unir_Tracks : public TForm {
 public:
  TForm_Unir_Tracks();
  void DeclareControls() override;

  // tipo 1 barogram, 2 pulse. True on OK, with the data merged into track.
  bool Execute(TVolGPS& track, const TVolGPS& otro, int tipo);

  // The merge itself: modo 0 synchronised, 1 at start, 2 at end, 3 as is. otro stays.
  static void Une(TVolGPS& track, const TVolGPS& otro, int tipo, int modo);
  // The times of copia moved as modo aligns it with track.
  static void Alinea(const TVolGPS& track, TVolGPS& copia, int modo);
  // What modo 1 (starts) or 2 (ends) adds to otro's times: the difference of the two
  // recordings without their standing still at take-off and landing.
  static double Desfase(const TVolGPS& track, const TVolGPS& otro, int modo);

  TRadioButton* Radios[4] = {nullptr, nullptr, nullptr, nullptr};
};

// The one instance of the run, made on first use (main thread).
TForm_Unir_Tracks& Form_Unir_Tracks();
