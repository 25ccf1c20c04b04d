#pragma once
// The worker thread of one slow process: runs the job function with its data, error text and
// monitor, and reports back through done, result and error, which the runner reads only
// once done is set.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"

class TMonitorProc;

typedef bool (*TFuncProcesoLento)(void* datos, DString& error, TMonitorProc* monitor);

// An object a job hands to its worker, deleted once the job has returned.
class TObjetoProcesoLento {
 public:
  virtual ~TObjetoProcesoLento() = default;
};

class TTareaProcesosLentos : public TThreadQRB {
 public:
  TFuncProcesoLento funcion;
  void* datos;
  std::atomic<bool> hecho{false};       // the function has returned (or thrown)
  std::atomic<bool> finalizado{false};  // the thread's body is over
  bool resultado = false;
  DString error{""};
  DString error2{""};
  TMonitorProc* monitor;  // not owned
  TObjetoProcesoLento* objeto;

  TTareaProcesosLentos(TFuncProcesoLento f, void* d, TMonitorProc* m, TObjetoProcesoLento* o);
  // Joins the thread.
  ~TTareaProcesosLentos() override;

  // Waits until done is set or ms have gone by; true when done.
  bool Espera_Hecho(int ms);

  int Run() override;
  void Finally() override;

  // The runner gave up on the job: the running count it holds is released when the thread
  // ends (at once when it has ended already). Exactly one release happens either way.
  void Abandona(std::atomic<int>* contador);

 private:
  TCriticalSectionQRB seccion;
  // done is set under it and waiters woken, so a short job is seen done as it ends.
  std::mutex mutex_hecho;
  std::condition_variable cambio_hecho;
  bool abandonada = false;
  bool hilo_acabado = false;
  std::atomic<int>* contador = nullptr;
};
