#pragma once
// TThreadTiempoReal: the worker of one active GPS port. It connects the port's protocol for
// real-time positions through the registry, then polls it and hands every fix with a
// position to its receiver. A recoverable failure (a port that does not open, a scan that
// found nothing, a receiver gone quiet) is tried again after a pause; only a final error or
// a stop request ends the thread.
#include <atomic>
#include <mutex>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "Protocolos_GPS/puerto_com.h"

class TDatosGPSActual;
class TEventoGPS;
class TProtocolo;

// Where the fixes of a port go (the fleet). Called on the port's thread.
class TReceptorTiempoReal {
 public:
  virtual ~TReceptorTiempoReal() = default;
  virtual void AnyadePunto(int puerto, const TDatosGPSActual& fix) = 0;
  // The source's state after each poll and each failed try.
  virtual void NuevoEstadoGPS(int puerto, const TDatosGPSActual& estado) {}
};

class TThreadTiempoReal : public TThreadQRB {
 public:
  TThreadTiempoReal(int puerto, TReceptorTiempoReal* receptor);
  ~TThreadTiempoReal() override;

  // Starts the thread; messages (repaints, the final error) go to evento when given.
  bool Inicia(TEventoGPS* evento);
  // Asks the thread to stop and waits until it has ended; with sin_desconectar the
  // protocol is left connected.
  void Parate(bool sin_desconectar);
  int Run() override;

  bool Terminado() const { return terminado.load(); }
  // Connected and polling.
  bool Conectado() const { return conectado.load(); }
  // The last failure's text; empty while all goes well.
  DString Texto_Error() const;
  // How many times the connection was tried.
  int Intentos_Conexion() const { return intentos_conexion.load(); }

  int pausa_reintento_ms = 2000;  // before a recoverable failure is tried again

 private:
  bool Parado() const { return monitor.stop.load(); }
  // Sleeps in short steps, so that a stop request is seen at once.
  void Pausa(int ms) const;
  void Error(const char* texto);
  void Repinta();
  // Polls until a stop, a final error (false) or the receiver goes quiet too long (true:
  // connect again).
  bool Bucle_Sondeo(TProtocolo& protocolo);

  const int num_puerto;
  TReceptorTiempoReal* receptor;
  TEventoGPS* evento = nullptr;
  TMonitorProc monitor;  // its stop flag is the stop request
  TPuertoCom puerto;
  int estado_gps = 2;
  std::atomic<bool> terminado{false};
  std::atomic<bool> conectado{false};
  std::atomic<bool> sin_desconectar{false};
  std::atomic<int> intentos_conexion{0};
  mutable std::mutex cerrojo_texto;
  DString texto_error;
};
