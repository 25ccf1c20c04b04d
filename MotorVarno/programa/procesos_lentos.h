#pragma once
// Slow processes: a long operation written as one function (data, error text, progress
// monitor) runs either on the calling thread or on a worker thread while the calling thread
// shows a progress window. The engine knows no windows: the host installs the window and
// message-box functions at start-up. Without them every job runs on the calling thread.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/programa/thread_procesos_lentos.h"

class TElementoGPS;

// The completion of a message box that answers later: the command to run, and the element
// it runs on (not owned).
class TCallbackVarno {
 public:
  virtual ~TCallbackVarno() = default;
  int comanda = -1;
  TElementoGPS* elemento = nullptr;
};

// 0: a job on the worker thread; 2: a refresh from work on the calling thread.
enum EModoProcesosLentos { mplThread = 0, mplSinThread = 2 };

// Shows the monitor's progress until the monitor is finished; true when it waited itself,
// false when it only put up a window (the runner then waits). It sets noResponde when the
// user gave up on a cancelled job that no longer makes progress.
typedef bool (*TFuncWinProcesosLentos)(void* contexto, TMonitorProc& monitor, const char* titulo,
                                       const char* texto, bool& noResponde, EModoProcesosLentos modo,
                                       bool tituloLargo);
// A message box with Windows-style flags (16 error icon); answers the button pressed.
typedef int (*TFuncMessageBoxProcesosLentos)(void* contexto, const char* texto, const char* titulo,
                                             int flags, int flags2, TCallbackVarno* callback);

class TProcesosLentos {
 public:
  TFuncProcesoLento funcion = nullptr;
  void* datos = nullptr;
  DString error{""};
  const char* titulo = "";  // shown by the progress window
  const char* texto = "";   // the window's second text, and the failure box's title
  bool usar_thread = false;
  bool esperar_primero = true;
  bool no_esperar = false;
  TMonitorProc* monitor_padre = nullptr;  // the job's monitor stands for 1000 of its steps
  bool mensaje_error = false;
  int32_t tiempo_espera = -1;  // ms before the window shows; -1 or 0: 300
  TObjetoProcesoLento* objeto = nullptr;
  int32_t* valores_ventana = nullptr;

  bool Ejecuta();

  // Developer diagnostic: ten steps of ten four-second steps, cancellable.
  static bool Test1();

 private:
  bool Ejecuta_Sin_Mensaje();
  bool Ejecuta_Thread();
};

bool Ejecuta_Proceso_Lento(TFuncProcesoLento funcion, void* datos, DString& error, const char* titulo,
                           const char* texto, bool usar_thread);

void SetCallbackProcesosLentos(TFuncWinProcesosLentos ventana, TFuncMessageBoxProcesosLentos mensaje,
                               void* contexto);
// The host's message box for the engine's own questions and notices: the answer pressed
// (1 OK, 2 Cancel, 6 Yes, 7 No); 2 (Cancel) without a host.
int MessageBox_Procesos_Lentos(const char* texto, const char* titulo, int flags, int flags2 = 0,
                               TCallbackVarno* callback = nullptr);
// True while a threaded job runs, or a job given up on still has its thread running.
bool Procesos_Lentos_On();
// At shutdown: waits for the threads of the jobs given up on and frees them.
void EndProcesosLentos();

// A monitor for work on the calling thread: every step refreshes the progress window (mode 2),
// at most once a second.
class TMonitorProcLentosSinThread : public TMonitorProc {
 public:
  bool Incre(int n = 1) override;
  void SetNpasos(int n) override;

 private:
  void Refresca();
  uint32_t t_refresco = 0;
  bool refrescado = false;
};

// Binds the online-storage client's transfers to the runner, with their language texts.
void Enlaza_Procesos_Lentos_Internet();
