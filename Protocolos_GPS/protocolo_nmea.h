#pragma once
// TProtocoloNMEA: any receiver that talks NMEA 0183. Positions come from the line protocol's
// real-time poll; this adds the detection of a receiver, the upload of waypoints as GPWPL
// sentences, the replay of tracks and the output of one position as sentences.
#include "Protocolos_GPS/protocolo_terminal.h"

class TBaliza;
class TBalizasBase;
class TRuta;
class TVolGPS;
template <class T> class VectorP;

class TProtocoloNMEA : public TProtocolo_Terminal {
 public:
  TProtocoloNMEA();

  // Looks at up to 20 lines for a position sentence (or a satellite one): true with version
  // "NMEA". With persiste the receiver is not asked.
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  bool Pregunta_Version(DString& version, TRscombase& enlace, const TConfigPuerto& ajustes,
                        bool persiste, TErrorPr& error, const TEventoGPSMonitor* monitor = nullptr);
  // Each waypoint as a GPWPL sentence, pausa_baliza_ms apart. A cancel throws (not
  // recoverable).
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista, TPuertoCom& puerto) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, const TBalizasBase& lista, TRscombase& enlace);
  // Each point of the tracks as GPGGA and GPRMC, pausa_punto_ms apart; a cancel stops quietly.
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TRscombase& enlace);
  // Not offered: throws "NOP".
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  // GPGGAM when the fix has an identity, otherwise GPGGA; then GPRMC.
  bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag) override;
  bool Envia_Punto(TRscombase& enlace, const TDatosGPSActual& fix, bool flag);
  void Enviar_Punto(TRscombase& enlace, const char* tipo, const TDatosGPSActual& fix, bool flag);
  void Enviar_Baliza(TRscombase& enlace, const TBaliza& w);
  bool Admites_Enviar_Track() const override;
  // Positions depend on the port's datum, both ways.
  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = true, tx = true; }
  int Baudios(TPuertoCom*, int) override { return -1; }  // the port's configured speed
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return false; }
  int GetNumMaxErroresAntesDeCancelar() const override { return 2147483647; }

  int pausa_baliza_ms = 500;   // slow receivers keep up
  int pausa_punto_ms = 2000;
};

// Radios that report other stations as GPWPL sentences: each one is a position report named
// after the station.
class TProtocolo_Kenwood_Nmea : public TProtocoloNMEA {
 public:
  TProtocolo_Kenwood_Nmea();
  bool Admites_Enviar_Track() const override { return false; }
  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = true, tx = false; }
};
