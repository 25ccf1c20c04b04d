#pragma once
// The progress window of slow processes: a panel per monitor of the job's chain (the runner's
// monitor, the child a sub-operation attaches, that child's child...). InitCallbacks installs
// it, and the message box of failed processes, as the slow-process runner's host functions.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Frame_Esperar_SubProceso.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TLabel;
class TPanel;
class TTimer;

// Shown modally until the job has ended. The cancel button (shown once the job has started its
// monitor) and the close box cancel the monitor; a cancelled job that makes no progress for
// more than 20 seconds is given up: the window closes and reports that it does not respond.
class TForm_Esperar_Proceso : public TForm {
 public:
  explicit TForm_Esperar_Proceso(TControl* padre = nullptr);
  ~TForm_Esperar_Proceso() override;
  void DeclareControls() override;

  static void InitCallbacks(wxWindow* = nullptr);

  // texto: what the process does; titulo: the window's caption.
  void Display_Proceso(TMonitorProc& monitor, const char* texto, const char* titulo, bool& noResponde,
                       bool modal);
  // One panel per monitor of the chain, panel j showing monitor j; the window's height follows.
  void Actualiza_Monitores();

  void BotCancelarClick(TvclObject*);
  void TimerVentanaEsperarTimer(TvclObject*);
  void FormCreate(TvclObject*) {}
  void FormCloseQuery(TvclObject*, bool& puede_cerrar);

  TLabel* LabelDescripcion = nullptr;
  TButton* BotCancelar = nullptr;
  TTimer* TimerVentanaEsperar = nullptr;
  TPanel* PanelMonitores = nullptr;
  TPanel* PanelSuperior = nullptr;
  TPanel* PanelInferior = nullptr;

  VectorP<TFrame_Esperar_SubProceso> paneles{3, 3, true};
  int refrescos = 0;

 private:
  TMonitorProc* monitor = nullptr;  // lent by the runner
  DString descripcion{""};
  int ultima_pos = -1;
  TTempsUTC t_progreso;
  bool no_responde = false;
};

bool FuncWinProcesosLentosWX(void* contexto, TMonitorProc& monitor, const char* texto, const char* titulo,
                             bool& noResponde, EModoProcesosLentos modo, bool textoLargo);
