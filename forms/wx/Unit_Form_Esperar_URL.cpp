#include "forms/wx/Unit_Form_Esperar_URL.h"

#include <wx/gauge.h>

#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/thread_procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Esperar_URL::TForm_Esperar_URL(TControl* owner) : TForm(owner) {
  // The proxy's login stays deciphered only inside the client that sends it.
  cliente = std::make_unique<TInternetQRB>(Config.internet.Proxy_User.Get().c_str(), Config.internet.Proxy_Password.Texto_Claro().c_str());
  Create_wx();
  timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimerProcesoTimer(); });
}

TForm_Esperar_URL::~TForm_Esperar_URL() {
  timer.Stop();
  if (tarea) {
    monitor.Cancelar();
    delete tarea;  // waits for the thread
  }
}

void TForm_Esperar_URL::DeclareControls() {
  ProgressBar1 = Control<TProgressBar>("ProgressBar1");
  LabelSubtitulo = Control<TLabel>("LabelSubtitulo");
  LabelProgress = Control<TLabel>("LabelProgress");
  BotCancelar = Control<TButton>("BotCancelar");
  DECLARA_EVENTO_VCL(TForm_Esperar_URL, BotCancelarClick);
  // Closing from the title bar cancels the same way; the thread's end closes the window.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (tarea && e.CanVeto()) {
      monitor.Cancelar();
      e.Veto();
      return;
    }
    e.Skip();
  });
}

bool TForm_Esperar_URL::Descarga_URL(const char* u, const TStringNomFitx& f, const char* subtitulo, DString* ext) {
  extra = "";
  fichero = f;
  texto = nullptr;
  const bool ok = Descarga_URL_Priv(u, subtitulo);
  if (ext) *ext = extra;
  return ok;
}

bool TForm_Esperar_URL::Descarga_URL_Str(const char* u, DString& t, const char* subtitulo) {
  fichero = "";
  texto = &t;
  const bool ok = Descarga_URL_Priv(u, subtitulo);
  texto = nullptr;
  return ok;
}

bool TForm_Esperar_URL::Descarga_URL_Priv(const char* u, const char* subtitulo) {
  if (tarea) return false;  // one download at a time
  if (LabelSubtitulo) LabelSubtitulo->SetLabel(wxString::FromUTF8(subtitulo ? subtitulo : ""));
  if (ProgressBar1) ProgressBar1->SetValue(0);
  if (LabelProgress) LabelProgress->SetLabel("");
  monitor.Reset();
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str()));
  if (BotCancelar) BotCancelar->SetCaption(Texto_Idioma("Windows", 1, "&Cancel").c_str());
  url = u;
  resultado = false;
  error = "";
  // The thread starts with the window's run; its end is posted back to close it.
  tarea = new TTareaProcesosLentos(func_descarga_internet, this, &monitor, nullptr);
  monitor.stop = false;
  if (!tarea->Start()) {
    delete tarea;
    tarea = nullptr;
    return false;
  }
  timer.Start(100);
  ModalResult = 0;
  ShowModal();
  // A test's queued answer returns before the end is posted: wait for the thread here.
  if (tarea) {
    delete tarea;
    tarea = nullptr;
    timer.Stop();
  }
  url = nullptr;
  return resultado;
}

bool TForm_Esperar_URL::func_descarga_internet(void* datos, DString&, TMonitorProc*) {
  static_cast<TForm_Esperar_URL*>(datos)->Descarga_InternetQRB();
  return true;
}

void TForm_Esperar_URL::Descarga_InternetQRB() {
  resultado = false;
  try {
    // The client's progress-and-cancel mode (still on this thread): the window's Cancel reaches it.
    if (fichero.strlen())
      resultado = cliente->DescargaHTTP_QRB_File(url, fichero, error, &monitor, &extra, nullptr, true);
    else if (texto)
      resultado = cliente->DescargaHTTP_QRB_Str(url, *texto, error, &monitor);
    else
      error = "Error type in TForm_Esperar_URL::Descarga_InternetQRB()";
  } catch (...) {
    resultado = false;
    error = "Undefined error in TForm_Esperar_URL::Descarga_InternetQRB()";
  }
  PostExecuteF(EventoVCL(&TForm_Esperar_URL::OnMsgFin));
}

void TForm_Esperar_URL::OnMsgFin(TvclObject*) {
  if (!tarea) return;
  if (!resultado && error.strlen()) {
    DString t = Texto_Idioma("Mapas", 35, "Error downloading");
    t << " (" << error << ")";
    Application_MessageBox(t.c_str(), GetTitle().utf8_str().data(), 16);
  }
  timer.Stop();
  delete tarea;
  tarea = nullptr;
  Termina_Form_Con(this, 1);
}

void TForm_Esperar_URL::TimerProcesoTimer() {
  const int pos = monitor.pos, pasos = monitor.npasos;
  if (pos < 0) return;
  DString t;
  t.Dsprintf(Texto_Idioma("DirizAVE", 73, "%d of %d").c_str(), pos, pasos);
  if (LabelProgress) LabelProgress->SetLabel(wxString::FromUTF8(t.c_str()));
  if (ProgressBar1 && pasos > 0) {
    ProgressBar1->SetRange(pasos);
    ProgressBar1->SetValue(pos < pasos ? pos : pasos);
  }
}

void TForm_Esperar_URL::BotCancelarClick(TvclObject*) { monitor.Cancelar(); }
