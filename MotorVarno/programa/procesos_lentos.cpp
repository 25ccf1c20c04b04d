#include "MotorVarno/programa/procesos_lentos.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/internet/DropBoxClient.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/hilo_principal.h"

namespace {

std::atomic<TFuncWinProcesosLentos> FuncWinProcesosLentos{nullptr};
std::atomic<TFuncMessageBoxProcesosLentos> FuncMessageBoxProcesosLentos{nullptr};
std::atomic<void*> data_FuncWinProcesosLentos{nullptr};

// Threaded jobs running, each counted from its start until its thread has been joined, or,
// for a job given up on, until its thread ends.
std::atomic<int> procesos_lentos_on{0};

// What the runner keeps while a threaded job runs.
struct TDatosProcLentos {
  TMonitorProc* monitor = nullptr;
  TTareaProcesosLentos* tarea = nullptr;
  ~TDatosProcLentos() {
    delete tarea;  // joins the thread before its monitor goes
    delete monitor;
  }
};

// Jobs given up on: their threads may still use the task and the monitor, so both live
// until EndProcesosLentos joins the threads.
TCriticalSectionQRB& CritAbandonados() {
  static TCriticalSectionQRB cs;
  return cs;
}
std::vector<std::unique_ptr<TDatosProcLentos>>& Abandonados() {
  static std::vector<std::unique_ptr<TDatosProcLentos>> v;
  return v;
}

const char* TextoIdioma(TIdiomaSeccion* s, int n) { return s ? s->operator[](n).c_str() : ""; }

}  // namespace

void SetCallbackProcesosLentos(TFuncWinProcesosLentos ventana, TFuncMessageBoxProcesosLentos mensaje,
                               void* contexto) {
  data_FuncWinProcesosLentos = contexto;
  FuncMessageBoxProcesosLentos = mensaje;
  FuncWinProcesosLentos = ventana;
}

int MessageBox_Procesos_Lentos(const char* texto, const char* titulo, int flags, int flags2,
                               TCallbackVarno* callback) {
  TFuncMessageBoxProcesosLentos mensaje = FuncMessageBoxProcesosLentos.load();
  if (!mensaje) return 2;
  // Windows belong to the main thread: a worker's box is shown there while it waits.
  struct TCaja {
    TFuncMessageBoxProcesosLentos mensaje;
    const char *texto, *titulo;
    int flags, flags2;
    TCallbackVarno* callback;
    int respuesta = 2;
  } caja{mensaje, texto ? texto : "", titulo ? titulo : "", flags, flags2, callback};
  Ejecuta_En_Hilo_Principal(
      [](void* d) {
        TCaja& c = *static_cast<TCaja*>(d);
        c.respuesta = c.mensaje(data_FuncWinProcesosLentos.load(), c.texto, c.titulo, c.flags, c.flags2, c.callback);
      },
      &caja);
  return caja.respuesta;
}

bool Procesos_Lentos_On() { return procesos_lentos_on.load() > 0; }

void EndProcesosLentos() {
  std::vector<std::unique_ptr<TDatosProcLentos>> v;
  {
    TCriticalSectionQRBEntra guard(CritAbandonados());
    v.swap(Abandonados());
  }
  v.clear();
}

bool TProcesosLentos::Ejecuta() {
  if (!(mensaje_error && esperar_primero)) return Ejecuta_Sin_Mensaje();
  error = "";
  bool r = Ejecuta_Sin_Mensaje();
  TFuncMessageBoxProcesosLentos mensaje = FuncMessageBoxProcesosLentos.load();
  if (!r && mensaje && error.strlen() > 0)
    mensaje(data_FuncWinProcesosLentos.load(), error.c_str(), texto ? texto : "", 16, 0, nullptr);
  return r;
}

bool TProcesosLentos::Ejecuta_Sin_Mensaje() {
  if (!FuncWinProcesosLentos.load()) {
    TMonitorProc m;
    return funcion(datos, error, &m);
  }
  if (!usar_thread) {
    std::unique_ptr<TMonitorProc> m(monitor_padre ? new TMonitorProcHijo(monitor_padre, 1000)
                                                  : new TMonitorProc);
    return funcion(datos, error, m.get());
  }
  return Ejecuta_Thread();
}

bool TProcesosLentos::Ejecuta_Thread() {
  esperar_primero = true;
  procesos_lentos_on++;
  auto job = std::make_unique<TDatosProcLentos>();
  job->monitor = monitor_padre ? new TMonitorProcHijo(monitor_padre, 1000) : new TMonitorProc;
  job->tarea = new TTareaProcesosLentos(funcion, datos, job->monitor, objeto);
  objeto = nullptr;  // the task owns it now
  TTareaProcesosLentos& tarea = *job->tarea;
  if (!tarea.Start()) {
    // No thread to be had: the work still gets done, here.
    tarea.Execute();
    tarea.Finally();
  }

  const int rondas = tiempo_espera > 0 ? tiempo_espera / 100 : 3;
  if (!no_esperar) {
    TRelojTierra reloj;
    for (int i = 0; i < rondas && !tarea.hecho.load(); i++) {
      Atiende_Hilo_Principal();
      // A short job is seen done as it ends, not at the end of the round.
      tarea.Espera_Hecho(100);
    }
  }

  bool no_responde = false;
  bool ha_esperado = true;
  if (!tarea.hecho.load()) {
    TFuncWinProcesosLentos ventana = FuncWinProcesosLentos.load();
    const char* t = titulo ? titulo : "";
    ha_esperado = ventana && ventana(data_FuncWinProcesosLentos.load(), *job->monitor, t,
                                     texto ? texto : "", no_responde, mplThread, std::strlen(t) > 50);
  }

  if (no_responde) {
    // Its thread may run on: the task and the monitor stay alive, and the job keeps
    // counting as running until that thread ends.
    tarea.Abandona(&procesos_lentos_on);
    {
      TCriticalSectionQRBEntra guard(CritAbandonados());
      Abandonados().push_back(std::move(job));
    }
    error = "The thread does not respond";
    RegistraComun(error.c_str(), true);
    return false;
  }

  {
    TRelojTierra reloj;
    while (!tarea.hecho.load()) {
      Atiende_Hilo_Principal();
      tarea.Espera_Hecho(ha_esperado ? 5 : 100);
    }
  }
  const bool r = tarea.resultado;
  error = tarea.error;
  if (!r && error.strlen() == 0 && job->monitor->stop.load())
    error = TextoIdioma(PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr, 81);
  job.reset();
  procesos_lentos_on--;
  return r;
}

bool Ejecuta_Proceso_Lento(TFuncProcesoLento funcion, void* datos, DString& error, const char* titulo,
                           const char* texto, bool usar_thread) {
  TProcesosLentos p;
  p.funcion = funcion;
  p.datos = datos;
  p.titulo = titulo;
  p.texto = texto;
  p.usar_thread = usar_thread;
  bool r = p.Ejecuta();
  error = p.error;
  return r;
}

// --- the developer's test job

namespace {
bool FuncTest1(void*, DString&, TMonitorProc* m) {
  m->Start(10);
  for (int i = 0; i < 10; i++) {
    DString t;
    t.Dsprintf("Test monitor 1, paso %d", i);
    m->str_proceso = t;
    TMonitorProcHijo h(m, 1);
    h.Start(10);
    for (int j = 0; j < 10; j++) {
      DString t2;
      t2.Dsprintf("Test monitor 2, paso %d", j);
      h.str_proceso = t2;
      for (int k = 0; k < 40; k++) {
        if (h.HayStop()) return false;
        Sleep(100);
      }
      if (!h.Incre()) return false;
    }
  }
  return true;
}
}  // namespace

bool TProcesosLentos::Test1() {
  DString error;
  return Ejecuta_Proceso_Lento(FuncTest1, nullptr, error, "Test Procesos Lentos", "qqqq", true);
}

// --- monitor of work on the calling thread

bool TMonitorProcLentosSinThread::Incre(int n) {
  bool r = TMonitorProc::Incre(n);
  Refresca();
  return r;
}

void TMonitorProcLentosSinThread::SetNpasos(int n) {
  TMonitorProc::SetNpasos(n);
  Refresca();
}

void TMonitorProcLentosSinThread::Refresca() {
  TFuncWinProcesosLentos ventana = FuncWinProcesosLentos.load();
  if (!ventana) return;
  const uint32_t ahora = GetTickCount();
  if (refrescado && ahora - t_refresco < 1000) return;
  refrescado = true;
  t_refresco = ahora;
  const DString titulo = str_proceso.Texto(), texto = str_paso.Texto();
  bool no_responde = false;
  ventana(data_FuncWinProcesosLentos.load(), *this, titulo.c_str() ? titulo.c_str() : "",
          texto.c_str() ? texto.c_str() : "", no_responde, mplSinThread, false);
}

// --- the online-storage client's transfers

namespace {
bool EjecutaTransferencia(TFuncProcesoLento funcion, void* datos, DString& error, bool subida) {
  TIdiomaDefGPS* d = PtrIdiomaDef;
  DString titulo(subida ? TextoIdioma(d ? &d->Trailhub : nullptr, 4) : TextoIdioma(d ? &d->Gps : nullptr, 221));
  DString texto(TextoIdioma(d ? &d->Gps : nullptr, 1));
  return Ejecuta_Proceso_Lento(funcion, datos, error, titulo.c_str(), texto.c_str(), true);
}
}  // namespace

void Enlaza_Procesos_Lentos_Internet() { DropBoxClient::Enlaza_Ejecutor(EjecutaTransferencia); }
