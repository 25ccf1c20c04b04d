#include "Protocolos_GPS/thread_tiempo_real.h"

#include <algorithm>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/registra_gps.h"

TThreadTiempoReal::TThreadTiempoReal(int puerto_, TReceptorTiempoReal* receptor_)
    : TThreadQRB("TThreadTiempoReal"), num_puerto(puerto_), receptor(receptor_) {}

TThreadTiempoReal::~TThreadTiempoReal() {
  Parate(false);
  Espera();
}

bool TThreadTiempoReal::Inicia(TEventoGPS* e) {
  evento = e;
  monitor.stop = false;
  terminado = false;
  return Start();
}

void TThreadTiempoReal::Parate(bool sin) {
  sin_desconectar = sin;
  monitor.stop = true;
  Espera();
}

DString TThreadTiempoReal::Texto_Error() const {
  std::lock_guard<std::mutex> g(cerrojo_texto);
  return texto_error;
}

void TThreadTiempoReal::Pausa(int ms) const {
  for (int t = 0; t < ms && !Parado(); t += 20) Sleep(std::min(20, ms - t));
}

void TThreadTiempoReal::Error(const char* texto) {
  std::lock_guard<std::mutex> g(cerrojo_texto);
  texto_error = texto ? texto : "";
}

void TThreadTiempoReal::Repinta() {
  if (evento) evento->Post_MessageNew(TEventoGPS::MSG_REPINTA, 4, 0);
}

int TThreadTiempoReal::Run() {
  TProtocolo* protocolo = nullptr;
  try {
    while (!Parado()) {
      protocolo = LProtocolos.Actual_Num_Puerto(num_puerto);
      if (!protocolo) {
        Error("NOP");
        break;
      }
      TEventoGPSMonitor m(evento, &monitor);
      TDatosVersionGPS version;
      TErrorPr error;
      puerto.estado_gps = &estado_gps;
      intentos_conexion++;
      bool ok = false;
      try {
        ok = LProtocolos.ConectaL(m, version, ORDEN_TIEMPO_REAL, num_puerto, puerto, true, error, nullptr);
      } catch (const TErrorPr& e) {
        error = e;
      }
      if (!ok) {
        puerto.Cierra();
        if (Parado()) break;
        Error(error.mensaje.c_str());
        if (!error.recuperable) break;
        Pausa(pausa_reintento_ms);
        continue;
      }
      Error("");
      conectado = true;
      if (RegistraGPS) RegistraGPS->Reg("Thread Connected");
      const bool otra_vez = Bucle_Sondeo(*protocolo);
      conectado = false;
      if (!otra_vez) break;
      protocolo->Desconecta(puerto);
      puerto.Cierra();
      Pausa(pausa_reintento_ms);
    }
    if (protocolo && !sin_desconectar.load()) protocolo->Desconecta(puerto);
    if (!sin_desconectar.load()) puerto.Cierra();
  } catch (const TXErrorRScom& e) {
    DString t;
    e.GetString(t);
    Error(t.c_str());
    puerto.Cierra();
  } catch (...) {
    Error("Undefined error 2 in TThreadTiempoReal::Run");
    puerto.Cierra();
  }
  puerto.estado_gps = nullptr;
  conectado = false;
  terminado = true;
  return 0;
}

bool TThreadTiempoReal::Bucle_Sondeo(TProtocolo& protocolo) {
  TEventoGPSMonitor m(evento, &monitor);
  int limite = protocolo.GetNumMaxErroresAntesDeCancelar();
  if (limite < 0) limite = 20;
  int fallos = 0;
  while (!Parado()) {
    TVecDatosGPSActual fixes;
    TErrorPr error;
    bool ok = false;
    try {
      ok = protocolo.Pregunta_Datos_Actual(fixes, puerto, false, error, m);
    } catch (const TErrorPr& e) {
      error = e;
    }
    if (Parado()) return false;
    if (ok) {
      fallos = 0;
      Error("");
      for (int i = 0; i < fixes.Numero(); i++) {
        fixes[i].estado = 1;
        if (fixes[i].tiene_posicion && receptor) receptor->AnyadePunto(num_puerto, fixes[i]);
      }
      if (receptor && fixes.Numero()) receptor->NuevoEstadoGPS(num_puerto, fixes[fixes.Numero() - 1]);
      Repinta();
      continue;
    }
    Error(error.mensaje.c_str());
    TDatosGPSActual& ultimo = fixes.Ultimo();
    ultimo.estado = 0;
    if (receptor) receptor->NuevoEstadoGPS(num_puerto, ultimo);
    if (!error.recuperable) return false;
    if (++fallos >= 2) Repinta();
    // A receiver quiet for too long is connected anew: it may have been replaced.
    if (fallos >= limite) return true;
    if (!protocolo.UsarPuertoSerie()) Pausa(pausa_reintento_ms);
  }
  return false;
}
