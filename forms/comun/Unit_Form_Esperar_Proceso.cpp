#include "forms/comun/Unit_Form_Esperar_Proceso.h"

#include <atomic>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/hilo_principal.h"

double TForm_Esperar_Proceso::Segundos_Sin_Respuesta = 20.0;

namespace {
const int IdTimer = wxID_HIGHEST + 1;
const int MsTimer = 200;

wxString Wx(const char* s) { return wxString::FromUTF8(s ? s : ""); }
}  // namespace

TForm_Esperar_Proceso::TForm_Esperar_Proceso(wxWindow* padre)
    : wxDialog(padre, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER,
               "Form_Esperar_Proceso"),
      TimerVentanaEsperar(this, IdTimer) {
  wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
  LabelDescripcion = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                      "LabelDescripcion");
  LabelDescripcion2 = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                       "LabelDescripcion2");
  ProgressBarProceso = new wxGauge(this, wxID_ANY, 10000, wxDefaultPosition, wxSize(360, -1),
                                   wxGA_HORIZONTAL, wxDefaultValidator, "ProgressBarProceso");
  BotCancelar = new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "BotCancelar");
  s->Add(LabelDescripcion, 0, wxALL | wxEXPAND, 8);
  s->Add(LabelDescripcion2, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  s->Add(ProgressBarProceso, 0, wxALL | wxEXPAND, 8);
  s->Add(BotCancelar, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(s);
  Bind(wxEVT_TIMER, &TForm_Esperar_Proceso::TimerVentanaEsperarTimer, this, IdTimer);
  BotCancelar->Bind(wxEVT_BUTTON, &TForm_Esperar_Proceso::BotCancelarClick, this);
  Bind(wxEVT_CLOSE_WINDOW, &TForm_Esperar_Proceso::FormCloseQuery, this);
  // Escape acts as the close box, not as a second way past the cancel rule.
  SetEscapeId(wxID_NONE);
}

TForm_Esperar_Proceso::~TForm_Esperar_Proceso() { TimerVentanaEsperar.Stop(); }

void TForm_Esperar_Proceso::InitCallbacks(wxWindow*) {
  SetCallbackProcesosLentos(FuncWinProcesosLentosWX, FuncMessageBoxProcesosLentosWX, nullptr);
  // A worker's request for the main thread wakes the event loop, modal or not.
  Enlaza_Despierta_Hilo_Principal([] {
    if (wxTheApp) wxTheApp->CallAfter([] { Atiende_Hilo_Principal(); });
  });
}

void TForm_Esperar_Proceso::Display_Proceso(TMonitorProc& m, const char* texto, const char* titulo,
                                            bool& noResponde, bool modal) {
  if (PtrIdiomaDef && PtrIdiomaDef->Windows.Existe(1)) BotCancelar->SetLabel(Wx(PtrIdiomaDef->Windows[1].c_str()));
  descripcion = texto ? texto : "";
  SetTitle(Wx(titulo));
  LabelDescripcion->SetLabel(Wx(descripcion.c_str()));
  monitor = &m;
  no_responde = noResponde;
  Actualiza_Monitores();
  TimerVentanaEsperar.Start(MsTimer);
  BotCancelar->Hide();
  ultima_pos = -1;
  Layout();
  if (modal) ShowModal();
  noResponde = no_responde;
  TimerVentanaEsperar.Stop();
}

void TForm_Esperar_Proceso::Actualiza_Monitores() {
  if (!monitor) return;
  DString texto;
  float pc;
  int npasos;
  {
    TMonitorProcCritSect cs;
    texto = monitor->Texto_Proceso(true);
    npasos = monitor->npasos.load();
    pc = monitor->Porcentaje();
  }
  LabelDescripcion2->SetLabel(Wx(texto.c_str()));
  if (npasos > 0) {
    int v = (int)(pc * 10000.0f / 100.0f);
    ProgressBarProceso->SetValue(v < 0 ? 0 : v > 10000 ? 10000 : v);
    ProgressBarProceso->Show();
  } else {
    ProgressBarProceso->Hide();
  }
}

void TForm_Esperar_Proceso::Tick() {
  Atiende_Hilo_Principal();
  if (!monitor) return;
  if (monitor->finalizado.load()) {
    if (IsModal()) EndModal(1);
    return;
  }
  Actualiza_Monitores();
  const int pos = monitor->pos.load();
  if (pos < 0) return;
  if (!BotCancelar->IsShown()) {
    BotCancelar->Show();
    Layout();
  }
  const uint32_t ahora = GetTickCount();
  if (ultima_pos < pos) {
    t_progreso = ahora;
    ultima_pos = pos;
    return;
  }
  if ((double)(uint32_t)(ahora - t_progreso) / 1000.0 > Segundos_Sin_Respuesta && monitor->stop.load()) {
    monitor->finalizado = true;
    no_responde = true;
    if (IsModal()) EndModal(2);
  }
}

void TForm_Esperar_Proceso::TimerVentanaEsperarTimer(wxTimerEvent&) { Tick(); }

void TForm_Esperar_Proceso::BotCancelarClick(wxCommandEvent&) {
  BotCancelar->Disable();
  if (monitor) monitor->Cancelar();
  Tick();
}

void TForm_Esperar_Proceso::FormCloseQuery(wxCloseEvent& e) {
  if (monitor && !monitor->finalizado.load()) {
    wxCommandEvent c(wxEVT_BUTTON, BotCancelar->GetId());
    BotCancelarClick(c);
    if (e.CanVeto()) {
      e.Veto();
      return;
    }
  }
  if (IsModal()) EndModal(1);
}

// --- the two host functions

namespace {
// Windows only exist on the toolkit's main thread and once the toolkit has started; without
// them the runner waits for the job itself.
bool HayGUI() { return wxTheApp && wxThread::IsMain(); }
}  // namespace

bool FuncWinProcesosLentosWX(void*, TMonitorProc& monitor, const char* texto, const char* titulo,
                             bool& noResponde, EModoProcesosLentos, bool) {
  if (!HayGUI()) return false;
  TForm_Esperar_Proceso f(nullptr);
  f.Display_Proceso(monitor, texto, titulo, noResponde, true);
  return true;
}

int FuncMessageBoxProcesosLentosWX(void*, const char* texto, const char* titulo, int flags, int,
                                   TCallbackVarno*) {
  return Application_MessageBox(texto, titulo, flags);
}

namespace {
std::atomic<TGuionMessageBox> guion_caja{nullptr};
std::atomic<void*> contexto_guion_caja{nullptr};
}  // namespace

void Application_MessageBox_Guion(TGuionMessageBox guion, void* contexto) {
  contexto_guion_caja = contexto;
  guion_caja = guion;
}

int Application_MessageBox(const char* texto, const char* titulo, int flags) {
  if (TGuionMessageBox g = guion_caja.load())
    return g(contexto_guion_caja.load(), texto ? texto : "", titulo ? titulo : "", flags);
  if (!HayGUI()) return 0;
  long estilo;
  switch (flags & 0x0F) {
    case 1:
      estilo = wxOK | wxCANCEL;
      break;
    case 3:
      estilo = wxYES_NO | wxCANCEL;
      break;
    case 4:
      estilo = wxYES_NO;
      break;
    default:
      estilo = wxOK;
  }
  switch (flags & 0xF0) {
    case 16:
      estilo |= wxICON_ERROR;
      break;
    case 32:
      estilo |= wxICON_QUESTION;
      break;
    case 48:
      estilo |= wxICON_WARNING;
      break;
    case 64:
      estilo |= wxICON_INFORMATION;
      break;
  }
  wxGenericMessageDialog d(nullptr, Wx(texto), Wx(titulo), estilo);
  // Escape and the window's close box of a yes/no question answer no: the toolkit would
  // press the affirmative button, and "Delete the file?" would delete it.
  if ((flags & 0x0F) == 4) d.SetEscapeId(wxID_NO);
  switch (d.ShowModal()) {
    case wxID_OK:
      return 1;
    case wxID_CANCEL:
      return (flags & 0x0F) == 4 ? 7 : 2;
    case wxID_YES:
      return 6;
    case wxID_NO:
      return 7;
  }
  return 0;
}
