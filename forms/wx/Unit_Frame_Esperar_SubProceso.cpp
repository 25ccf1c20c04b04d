#include "forms/wx/Unit_Frame_Esperar_SubProceso.h"

#include <chrono>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

double (*TFrame_Esperar_SubProceso::Reloj)() = nullptr;

TTempsUTC TFrame_Esperar_SubProceso::Ahora() {
  TTempsUTC t;
  if (Reloj) {
    t.SetSegs1970(Reloj());
  } else {
    using namespace std::chrono;
    t.SetSegs1970(duration<double>(system_clock::now().time_since_epoch()).count());
  }
  return t;
}

TFrame_Esperar_SubProceso::TFrame_Esperar_SubProceso(TControl* padre) : TFrame(padre) {
  scale = 0;
  Create_wx(padre);
  if (LabelTiempoFalta) LabelTiempoFalta->Caption = "";
}

void TFrame_Esperar_SubProceso::DeclareControls() {
  ProgressBarProceso = Control<TProgressBar>("ProgressBarProceso");
  LabelTiempoFalta = Control<TLabel>("LabelTiempoFalta");
  LabelDescripcion2 = Control<TLabel>("LabelDescripcion2");
  Panel_Subproceso = Control<TPanel>("Panel_Subproceso");
  PanelBarraTemps = Control<TPanel>("PanelBarraTemps");
}

void TFrame_Esperar_SubProceso::SetMonitor(TMonitorProc* m) {
  if (!m) return;
  if (LabelDescripcion2) {
    LabelDescripcion2->Caption = "";
    LabelDescripcion2->Caption = m->Texto_Proceso(false);
  }
  if (ProgressBarProceso) {
    if (m->npasos.load() > 0) {
      ProgressBarProceso->SetRange(10000);
      int v = (int)(m->Porcentaje() * 10000.0f / 100.0f);
      // A child's share can carry the sum past the end; the bar stops there.
      ProgressBarProceso->SetValue(v < 0 ? 0 : v > 10000 ? 10000 : v);
      ProgressBarProceso->Visible = true;
    } else {
      ProgressBarProceso->Visible = false;
    }
  }
  Actu_Prevision_Tiempo(m);
  const int alto = (LabelDescripcion2 ? (int)LabelDescripcion2->Height : 0) +
                   (PanelBarraTemps ? (int)PanelBarraTemps->Height : 0) + 20;
  Height = alto;
}

void TFrame_Esperar_SubProceso::Actu_Prevision_Tiempo(TMonitorProc* m) {
  if (!m) return;
  const TTempsUTC ahora = Ahora();
  if (m->t_inicio.Es_NULL()) m->t_inicio = ahora;
  const double transcurrido = ahora - m->t_inicio;
  const double desde = ahora - t_mostrado;
  const int pos = m->pos.load(), npasos = m->npasos.load();
  if (transcurrido + 1 > 60 && pos > 0) {
    const double ritmo = pos / (transcurrido + 1);
    const double falta = (npasos - pos) / ritmo;
    if (desde > 20 && LabelTiempoFalta) {
      DString t;
      TDifTemps(falta).A_str_Hora(t, true, true, true, false);
      LabelTiempoFalta->Caption = t;
      t_mostrado = ahora;
    }
  }
}
