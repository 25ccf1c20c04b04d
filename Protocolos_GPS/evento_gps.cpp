#include "Protocolos_GPS/evento_gps.h"

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

uintptr_t Copia(const char* texto) { return reinterpret_cast<uintptr_t>(new DString(texto ? texto : "")); }

}  // namespace

const DString* TEventoGPS::Texto_Mensaje(unsigned mensaje, uintptr_t a, uintptr_t b) {
  switch (mensaje) {
    case MSG_INIT_OK_VERSION:
    case MSG_SET_ERR_MESSAGE:
    case MSG_ERROR:
    case MSG_USUARIO:
    case MSG_SATELITES: return reinterpret_cast<const DString*>(a);
    case MSG_FIN: return reinterpret_cast<const DString*>(b);
    case MSG_REPINTA: return a == 1 && b ? &reinterpret_cast<const TErrorTiempoReal*>(b)->texto : nullptr;
    default: return nullptr;
  }
}

void TEventoGPS::Libera_Mensaje(unsigned mensaje, uintptr_t a, uintptr_t b) {
  if (mensaje == MSG_REPINTA) {
    if (a == 1) delete reinterpret_cast<TErrorTiempoReal*>(b);
    return;
  }
  delete Texto_Mensaje(mensaje, a, b);
}

void TEventoGPSMonitor::Post(unsigned mensaje, uintptr_t a, uintptr_t b) {
  if (sink) sink->Post_Message(mensaje, a, b);
}

void TEventoGPSMonitor::Estado(const char* texto) {
  if (!monitor) return;
  TMonitorProcCritSect l;
  monitor->str_paso = texto ? texto : "";
}

void TEventoGPSMonitor::Mensaje_Usuario(const char* texto) {
  if (sink) Post(TEventoGPS::MSG_USUARIO, Copia(texto), 0);
  Estado(texto);
}

void TEventoGPSMonitor::Mensaje_Error(const char* texto) {
  if (sink) Post(TEventoGPS::MSG_ERROR, Copia(texto), 0);
  Estado(texto);
}

void TEventoGPSMonitor::Start(int n) {
  Post(TEventoGPS::MSG_START, (uintptr_t)(intptr_t)n, 0);
  if (monitor) monitor->Start(n);
}

void TEventoGPSMonitor::Progress2(int a, int b) {
  Post(TEventoGPS::MSG_PROGRESO, (uintptr_t)(intptr_t)a, (uintptr_t)(intptr_t)b);
  if (monitor) {
    if (b >= 0)
      monitor->SetNpasos(b);
    else
      monitor->Incre(1);
  }
  Actu_Str_Paquetes();
}

void TEventoGPSMonitor::Actu_Str_Paquetes() {
  if (!monitor) return;
  DString t;
  const int pos = monitor->pos, pasos = monitor->npasos;
  if (pasos < 1)
    t.Dsprintf("Paquete %d ", pos);
  else
    t.Dsprintf_Verificado("ii", "%d / %d", PtrIdiomaDef ? PtrIdiomaDef->Comm[6].c_str() : "%d / %d", pos, pasos);
  Estado(t.c_str());
}

void TEventoGPSMonitor::Mensaje_Fin(bool ok, const char* texto) {
  texto_final = texto ? texto : "";
  if (sink) Post(TEventoGPS::MSG_FIN, ok ? 1 : 0, Copia(texto));
}

void TEventoGPSMonitor::PostSetErrMessage(const char* texto) {
  texto_final = texto ? texto : "";
  if (sink) Post(TEventoGPS::MSG_SET_ERR_MESSAGE, Copia(texto), 0);
}

void TEventoGPSMonitor::PostInitOkVersion(const char* texto) {
  if (sink) Post(TEventoGPS::MSG_INIT_OK_VERSION, Copia(texto), 0);
  Estado(texto);
}

bool TEventoGPSMonitor::Cancelado() const { return monitor ? monitor->HayStop() : cancelado; }
