/*
 * Fits a route search, handed in as a function pointer, to the slow-process runner and reports its
 * outcome. Past the null check, a failure of either kind, a missing search or one that returns
 * false, ends in the request's error text and a message box.
 */
#include "MotorVarno/routing/busca_tramo.h"

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {

bool Busca(void* p, DString& error, TMonitorProc* monitor) {
  TDatos_func_BuscaTramoVectorial& f = *static_cast<TDatos_func_BuscaTramoVectorial*>(p);
  TDadesCamiCurt& d = *f.peticion;
  d.monitor = monitor;
  const bool ok = f.busca(f.ctx, d);
  // The request outlives this call, so it must not keep a pointer to the process's monitor.
  d.monitor = nullptr;
  if (!ok) error = d.error.strlen() ? d.error : DString(Texto_Diccionario("MovingMap", 240, "No road route was found"));
  return ok;
}

}  // namespace

bool BuscaTramoVectorial_Thr(TDatos_func_BuscaTramoVectorial& datos, bool usar_thread) {
  if (!datos.peticion) return false;
  TDadesCamiCurt& d = *datos.peticion;
  DString error;
  bool ok;
  if (!datos.busca) {
    error = Texto_Diccionario("MovingMap", 241, "Road routing is not available");
    ok = false;
  } else {
    const DString titulo = Texto_Diccionario("MovingMap", 242, "Searching the road route...");
    ok = Ejecuta_Proceso_Lento(Busca, &datos, error, titulo.c_str(), "Varnoxis", usar_thread);
  }
  if (!ok) {
    d.error = error;
    MessageBox_Procesos_Lentos(error.c_str(), "Varnoxis", 16);
  }
  return ok;
}
