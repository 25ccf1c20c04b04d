#include "forms/wx/Unit_Form_Esperar_Proceso.h"

#include <wx/app.h>
#include <wx/thread.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/hilo_principal.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// Without a measured panel yet (the first refresh, before the toolkit has laid anything out)
// the window is sized from these.
const int AltoPanelInicial = 74;
const int AltoSuperiorInicial = 23;
const double SegundosSinRespuesta = 20.0;
}  // namespace

TForm_Esperar_Proceso::TForm_Esperar_Proceso(TControl* padre) : TForm(padre) {
  scale = 0;
  Create_wx();
  SetName("Form_Esperar_Proceso");
  // Escape acts as the close box, never as a way past the cancel rule.
  SetEscapeId(wxID_NONE);
}

TForm_Esperar_Proceso::~TForm_Esperar_Proceso() {
  if (TimerVentanaEsperar) TimerVentanaEsperar->Enabled = false;
  // The panels go before the control tree that also lists them.
  paneles.Vacia();
}

void TForm_Esperar_Proceso::DeclareControls() {
  LabelDescripcion = Control<TLabel>("LabelDescripcion");
  BotCancelar = Control<TButton>("BotCancelar");
  TimerVentanaEsperar = Control<TTimer>("TimerVentanaEsperar");
  PanelMonitores = Control<TPanel>("PanelMonitores");
  PanelSuperior = Control<TPanel>("PanelSuperior");
  PanelInferior = Control<TPanel>("PanelInferior");
  DECLARA_EVENTO_VCL(TForm_Esperar_Proceso, BotCancelarClick);
  DECLARA_EVENTO_VCL(TForm_Esperar_Proceso, TimerVentanaEsperarTimer);
  DECLARA_EVENTO_VCL(TForm_Esperar_Proceso, FormCreate);
  DECLARA_EVENTO_VCL(TForm_Esperar_Proceso, FormCloseQuery);
}

void TForm_Esperar_Proceso::InitCallbacks(wxWindow*) {
  SetCallbackProcesosLentos(FuncWinProcesosLentosWX, FuncMessageBoxProcesosLentosWX, nullptr);
  // A worker's request for the main thread wakes the event loop, modal or not.
  Enlaza_Despierta_Hilo_Principal([] {
    if (wxTheApp) wxTheApp->CallAfter([] { Atiende_Hilo_Principal(); });
  });
}

void TForm_Esperar_Proceso::Display_Proceso(TMonitorProc& m, const char* texto, const char* titulo,
                                            bool& noResponde, bool modal) {
  if (BotCancelar) BotCancelar->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  descripcion = texto ? texto : "";
  SetTitle(wxString::FromUTF8(titulo ? titulo : ""));
  if (LabelDescripcion) LabelDescripcion->Caption = descripcion;
  monitor = &m;
  no_responde = noResponde;
  Actualiza_Monitores();
  if (TimerVentanaEsperar) TimerVentanaEsperar->Enabled = true;
  if (BotCancelar) BotCancelar->Visible = false;
  ultima_pos = -1;
  if (!modal) return;
  ShowModal();
  noResponde = no_responde;
  if (TimerVentanaEsperar) TimerVentanaEsperar->Enabled = false;
}

void TForm_Esperar_Proceso::Actualiza_Monitores() {
  TMonitorProcCritSect cs;
  int n = 0;
  for (TMonitorProc* m = monitor; m; m = m->hijo) n++;
  while (paneles.Numero() > n) paneles.Elimina(paneles.Numero() - 1);
  int total = 0;
  TMonitorProc* m = monitor;
  for (int j = 0; j < n; j++, m = m->hijo) {
    if (!paneles.Existe(j)) {
      auto* f = new TFrame_Esperar_SubProceso(PanelMonitores ? static_cast<TControl*>(PanelMonitores) : this);
      DString nombre;
      nombre << "Frame_Esperar_SubProceso_" << j;
      f->dfm.Name = nombre;
      f->SetName(wxString::FromUTF8(nombre.c_str()));
      f->dfm.Top = 1000;
      f->dfm.Align = 1;
      paneles.Anyade(*f);
    }
    paneles[j].SetMonitor(m);
    total += refrescos == 0 ? AltoPanelInicial : paneles[j].GetSize().y;
  }
  if (PanelMonitores) PanelMonitores->RelayoutVCL();
  if (LabelDescripcion) {
    LabelDescripcion->Caption = "";
    LabelDescripcion->Caption = descripcion;
  }
  int alto_superior = AltoSuperiorInicial;
  if (LabelDescripcion && refrescos > 0) alto_superior = (int)LabelDescripcion->Height + 10;
  if (PanelSuperior) PanelSuperior->Height = alto_superior;
  const int alto_inferior = PanelInferior ? (int)PanelInferior->Height : 0;
  ClientHeight = alto_superior + total + alto_inferior;
  refrescos++;
}

void TForm_Esperar_Proceso::TimerVentanaEsperarTimer(TvclObject*) {
  // The runner's worker may be waiting for the main thread; the modal loop serves it here too.
  Atiende_Hilo_Principal();
  if (!monitor) return;
  if (monitor->finalizado.load()) {
    Termina_Form_Con(this, 1);
    return;
  }
  Actualiza_Monitores();
  const int pos = monitor->pos.load();
  if (pos < 0) return;
  if (BotCancelar && !BotCancelar->IsShown()) {
    BotCancelar->Visible = true;
    if (PanelInferior) PanelInferior->RelayoutVCL();
  }
  const TTempsUTC ahora = TFrame_Esperar_SubProceso::Ahora();
  if (ultima_pos < pos) {
    t_progreso = ahora;
    ultima_pos = pos;
    return;
  }
  if (ahora - t_progreso > SegundosSinRespuesta && monitor->stop.load()) {
    monitor->finalizado = true;
    no_responde = true;
    Termina_Form_Con(this, 2);
  }
}

void TForm_Esperar_Proceso::BotCancelarClick(TvclObject*) {
  if (BotCancelar) BotCancelar->Enabled = false;
  if (monitor) monitor->Cancelar();
  TimerVentanaEsperarTimer(nullptr);
}

void TForm_Esperar_Proceso::FormCloseQuery(TvclObject*, bool& puede_cerrar) {
  if (monitor && !monitor->finalizado.load()) {
    // A cancel that gives the job up at once closes the window itself, from the tick.
    BotCancelarClick(nullptr);
    puede_cerrar = false;
    return;
  }
  puede_cerrar = true;
}

// Windows exist only on the toolkit's main thread once it has started; without them the
// runner waits for the job itself.
bool FuncWinProcesosLentosWX(void*, TMonitorProc& monitor, const char* texto, const char* titulo, bool& noResponde,
                             EModoProcesosLentos, bool) {
  if (!wxTheApp || !wxThread::IsMain()) return false;
  TForm_Esperar_Proceso f(nullptr);
  // Without its layout the window could never close: the runner waits instead.
  if (!f.TimerVentanaEsperar) return false;
  f.Display_Proceso(monitor, texto, titulo, noResponde, true);
  return true;
}
