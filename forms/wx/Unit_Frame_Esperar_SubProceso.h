#pragma once
// One monitor of a slow process in its progress window: the monitor's text, a bar and, once
// the job has run a minute, the time it still needs.
#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/wx/wx_vcl_Form.h"

class TLabel;
class TPanel;
class TProgressBar;
class TMonitorProc;

class TFrame_Esperar_SubProceso : public TFrame {
 public:
  explicit TFrame_Esperar_SubProceso(TControl* padre);
  void DeclareControls() override;

  // Shows the monitor's own text, its progress out of 10,000 and the time left; null: nothing.
  void SetMonitor(TMonitorProc* m);
  void Actu_Prevision_Tiempo(TMonitorProc* m);

  TProgressBar* ProgressBarProceso = nullptr;
  TLabel* LabelTiempoFalta = nullptr;
  TLabel* LabelDescripcion2 = nullptr;
  TPanel* Panel_Subproceso = nullptr;
  TPanel* PanelBarraTemps = nullptr;

  // The clock of the estimates and of the window's patience: seconds since 1970, UTC. Tests
  // move it on; null is the system clock.
  static double (*Reloj)();
  static TTempsUTC Ahora();

 private:
  TTempsUTC t_mostrado;  // when the estimate was last shown; null before
};
