#include "MotorVarno/programa/thread_procesos_lentos.h"

#include "ModulosComunes/threads/monitor_procesos.h"

TTareaProcesosLentos::TTareaProcesosLentos(TFuncProcesoLento f, void* d, TMonitorProc* m,
                                           TObjetoProcesoLento* o)
    : TThreadQRB(DString("TTareaProcesosLentos")), funcion(f), datos(d), monitor(m), objeto(o) {}

TTareaProcesosLentos::~TTareaProcesosLentos() {
  for (int i = 0; i < 10 && !finalizado.load(); i++) Sleep(100);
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
  hecho = true;
  return 0;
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
