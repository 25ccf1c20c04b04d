#pragma once
// TProtocoloNMEA: any receiver that talks NMEA 0183. Positions come from the line protocol's
// real-time poll; this adds the detection of a receiver, the upload of waypoints as GPWPL
// sentences, the replay of tracks and the output of one position as sentences.
#include <vector>

#include "Protocolos_GPS/protocolo_terminal.h"

class TBaliza;
class TBalizasBase;
class TMonitorProc;
class TVolGPS;
template <class T> class VectorP;

class TProtocoloNMEA : public TProtocolo_Terminal {
 public:
  TProtocoloNMEA();

  // Looks at up to 20 lines for a position sentence (or a satellite one): true with version
  // "NMEA". With persistente the receiver is not asked.
  bool Pregunta_Version(DString& version, TRscombase& enlace, const TConfigPuerto& puerto,
                        bool persistente, TErrorPr& error, const bool* cancelado = nullptr);
  // Each waypoint as a GPWPL sentence, pausa_baliza_ms apart. A cancel through the monitor
  // throws (not recoverable).
  void Enviar_Balizas(TMonitorProc* monitor, const TBalizasBase& lista, TRscombase& enlace);
  // Each point of the tracks as GPGGA and GPRMC, pausa_punto_ms apart; a cancel stops quietly.
  void Enviar_Tracks(TMonitorProc* monitor, VectorP<TVolGPS>& tracks, TRscombase& enlace);
  // Not offered: throws "NOP".
  [[noreturn]] void Enviar_Ruta();
  // GPGGAM when the fix has an identity, otherwise GPGGA; then GPRMC.
  bool Envia_Punto(TRscombase& enlace, const TDatosGPSActual& fix, bool flag);
  void Enviar_Punto(TRscombase& enlace, const char* tipo, const TDatosGPSActual& fix, bool flag);
  void Enviar_Baliza(TRscombase& enlace, const TBaliza& w);

  bool Admites_MovingMap() const override { return true; }
  bool Admites_Enviar_Balizas() const override { return true; }
  bool Admites_Enviar_Track() const override;
  bool Admites_Preguntar_Version() const override { return false; }
  // Positions depend on the port's datum, both ways.
  void Obten_Depende_Datums(bool& rx, bool& tx) const { rx = true, tx = true; }
  int Baudios() const { return -1; }  // the port's configured speed
  // The speeds a receiver may use, and the one to try first.
  void Obten_Velocidades(std::vector<int>& velocidades, int& defecto) const;
  bool Es_Protocolo_Servidor() const { return false; }
  int GetNumMaxErroresAntesDeCancelar() const { return 2147483647; }

  int pausa_baliza_ms = 500;   // slow receivers keep up
  int pausa_punto_ms = 2000;
};

// Radios that report other stations as GPWPL sentences: each one is a position report named
// after the station.
class TProtocolo_Kenwood_Nmea : public TProtocoloNMEA {
 public:
  TProtocolo_Kenwood_Nmea();
  bool Admites_Enviar_Balizas() const override { return false; }
  bool Admites_Enviar_Track() const override { return false; }
};
