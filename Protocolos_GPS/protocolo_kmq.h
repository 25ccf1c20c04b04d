#pragma once
// The tracking-server protocols: positions of the user's friends, and of a public broadcast
// group, polled from an internet server instead of a serial port. No server is reached
// from here yet, so every poll reports that there is none (recoverable: the real-time
// thread asks again later).
#include "Protocolos_GPS/protocolo.h"

class TProtocolo_KMQ : public TProtocolo {
 public:
  TProtocolo_KMQ();
  // Nothing to open: the server is asked at each poll.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                int orden, bool persiste, TErrorPr& error) override;
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag,
                             TErrorPr& error, TEventoGPSMonitor& monitor) override;
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool UsarPuertoSerie() override { return false; }
  bool Es_Protocolo_Servidor() override { return false; }

 protected:
  TProtocolo_KMQ(const char* nombre, const char* codigo);
};

class TProtocolo_KMQ_Broadcast : public TProtocolo_KMQ {
 public:
  TProtocolo_KMQ_Broadcast();
};
