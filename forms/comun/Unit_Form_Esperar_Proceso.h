#pragma once
// The progress window of slow processes and the message box they show on failure: the two
// functions the slow-process runner reaches the user through, installed by InitCallbacks.
#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/programa/procesos_lentos.h"

class wxButton;
class wxGauge;
class wxStaticText;

// A modal window that follows a job's monitor until the job has ended. Its cancel button
// (shown once the job has started its monitor) cancels the monitor; a cancelled job that
// makes no progress for Segundos_Sin_Respuesta is given up on: the window closes and reports
// that it does not respond.
class TForm_Esperar_Proceso : public wxDialog {
 public:
  explicit TForm_Esperar_Proceso(wxWindow* padre = nullptr);
  ~TForm_Esperar_Proceso() override;

  static void InitCallbacks(wxWindow* = nullptr);
  static double Segundos_Sin_Respuesta;

  // texto: what the process does; titulo: the window's caption.
  void Display_Proceso(TMonitorProc& monitor, const char* texto, const char* titulo,
                       bool& noResponde, bool modal);
  void Actualiza_Monitores();

 private:
  void TimerVentanaEsperarTimer(wxTimerEvent&);
  void BotCancelarClick(wxCommandEvent&);
  void FormCloseQuery(wxCloseEvent&);
  void Tick();

  TMonitorProc* monitor = nullptr;
  DString descripcion{""};
  int ultima_pos = -1;
  uint32_t t_progreso = 0;  // tick count of the last progress seen
  bool no_responde = false;

  wxStaticText* LabelDescripcion;
  wxStaticText* LabelDescripcion2;
  wxGauge* ProgressBarProceso;
  wxButton* BotCancelar;
  wxTimer TimerVentanaEsperar;
};

bool FuncWinProcesosLentosWX(void* contexto, TMonitorProc& monitor, const char* texto,
                             const char* titulo, bool& noResponde, EModoProcesosLentos modo,
                             bool textoLargo);
int FuncMessageBoxProcesosLentosWX(void* contexto, const char* texto, const char* titulo, int flags,
                                   int, TCallbackVarno*);

// A message box with Windows-style flags: buttons in the low 4 bits (1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No, any other OK), icon above them (16 error, 32 question,
// 48 warning, 64 information, 0 none). No parent, default position. Answers 1 OK, 2 Cancel,
// 6 Yes, 7 No, 0 otherwise (the box closed another way; also without a GUI).
int Application_MessageBox(const char* texto, const char* titulo, int flags);
// A script that answers every box in place of the user (tests, unattended runs): it gets the
// box's text, title and flags and returns the answer; no window is shown. Null removes it.
typedef int (*TGuionMessageBox)(void* contexto, const char* texto, const char* titulo, int flags);
void Application_MessageBox_Guion(TGuionMessageBox guion, void* contexto);
