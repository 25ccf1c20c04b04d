#include "MotorVarno/programa/thread_procesos_lentos.h"

#include <chrono>

#include "ModulosComunes/threads/monitor_procesos.h"

TTareaProcesosLentos::TTareaProcesosLentos(TFuncProcesoLento f, void* d, TMonitorProc* m,
                                           TObjetoProcesoLento* o)
    : TThreadQRB(DString("TTareaProcesosLentos")), funcion(f), datos(d), monitor(m), objeto(o) {}

TTareaProcesosLentos::~TTareaProcesosLentos() {
  // The join waits for the thread however long it takes; polling before it only added up to
  // 100 ms to a job whose thread had not yet left its body.
  Espera();
  // A job that threw leaves its object behind; it is still ours to delete.
  delete objeto;
}

int TTareaProcesosLentos::Run() {
  bool r = false;
  try {
    r = funcion(datos, error, monitor);
    if (monitor) monitor->finalizado = true;
    delete objeto;
    objeto = nullptr;
  } catch (DString& e) {
    error = "Exception TTPL::Execute ";
    error << e.c_str();
    r = false;
  } catch (const char* e) {
    error = "Exception TTPL::Execute ";
    error << (e ? e : "");
    r = false;
  } catch (...) {
    error = "Undefined error in TTPL::Execute";
    r = false;
  }
  if (monitor) monitor->finalizado = true;
  resultado = r;
  {
    std::lock_guard<std::mutex> bloqueo(mutex_hecho);
    hecho = true;
  }
  cambio_hecho.notify_all();
  return 0;
}

bool TTareaProcesosLentos::Espera_Hecho(int ms) {
  std::unique_lock<std::mutex> bloqueo(mutex_hecho);
  return cambio_hecho.wait_for(bloqueo, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return hecho.load(); });
}

void TTareaProcesosLentos::Finally() {
  TCriticalSectionQRBEntra guard(seccion);
  hilo_acabado = true;
  finalizado = true;
  if (abandonada && contador) contador->fetch_sub(1);
}

void TTareaProcesosLentos::Abandona(std::atomic<int>* c) {
  TCriticalSectionQRBEntra guard(seccion);
  abandonada = true;
  contador = c;
  if (hilo_acabado && contador) contador->fetch_sub(1);
}
