#pragma once
// The MLR loggers: NMEA 0183 in normal operation plus proprietary "$PMLR" commands.
// TProtocolo_MLR_Nmea does everything with text sentences (identification, the track log as
// GPWPL points, waypoints, routes, tracks and vector maps uploaded as lines of vertices);
// TProtocoloMLR downloads the track log and the waypoints as binary packets at a raised
// link speed, and the routes as sentences. The registry does not list them.
#include "Protocolos_GPS/protocolo_nmea.h"

class TComandaNMEA;
class TPolilineaCoords;

class TPaqueteMLR;

class TProtocolo_MLR_Nmea : public TProtocoloNMEA {
 public:
  TProtocolo_MLR_Nmea();

  // The base's identification loop around Pregunta_Version.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  // "IDGPS": version (word 3, then words 6 and 7), serial number (5) and owner (4).
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // The log as GPWPL points "TR0000" onward into the first track; a restart at "TR0000"
  // ends it, a gap in the numbering throws.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista, TPuertoCom& puerto) override;
  // Each track as lines of vertices.
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  // Until a name comes again: the logger started its list over.
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  // The waypoints, then GPRTE messages of five names each.
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Enviar_MapaVectorial(TEventoGPSMonitor& monitor, TPuertoCom& puerto, const TMapaVectorial& mapa) override;

  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = true, tx = false; }
  int Baudios(TPuertoCom*, int) override { return 4800; }
  bool Admites_Enviar_Track() const override { return true; }
  // Appends 4800; clears the count-query flag.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;
  bool Mensaje_Comanda_Previo(TPuertoCom* puerto, int orden, DString& texto) override;

  // Points the logger holds (track <= 0: all), asked only with pide_total set; 8000
  // otherwise, 32000 without a port.
  virtual int Total_Paquetes(TPuertoCom* puerto, int track);

  // Appends "%04X" of the sum of the command's bytes (each a signed 8-bit value), CR LF.
  static void Anyade_CS_mlr4(DString& comanda);
  // The logger back to NMEA output, the link back to 4800 bit/s.
  void Restaura_NMEA(TPuertoCom& puerto);
  // One GPWPL sentence, then the upload pause.
  void Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w);
  // One line as GPWPL vertices, each followed by the upload pause.
  void Enviar_Polilinea(TEventoGPSMonitor& monitor, const TPolilineaCoords& linea, TPuertoCom& puerto);

  bool pide_total = false;  // Total_Paquetes asks the logger

 protected:
  // Sends the command (its CR LF included); a failing link throws a final protocol error.
  void Envia_Texto(TPuertoCom& puerto, const DString& texto);
  // One received line parsed into c; a failed read or parse throws.
  void Lee_Linea(TPuertoCom& puerto, TComandaNMEA& c, DString& linea, bool reintenta, bool error_silencio,
                 int intentos);
};

class TProtocoloMLR : public TProtocolo_MLR_Nmea {
 public:
  TProtocoloMLR();

  // Binary track download into the first track (not emptied first) under its write lock.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  // The sentence upload, then the waypoints read back and compared.
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista, TPuertoCom& puerto) override;
  // Binary waypoint download (the list is not emptied first).
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  // Routes as sentences: the logger sends its waypoints and then its routes.
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  // Throws "NOP".
  void Apaga_GPS(TPuertoCom& puerto) override;
  // Without a port, or when the connected device's version names the "SP24XC".
  bool Admites_Bajar_Balizas(TPuertoCom* puerto = nullptr) const override;
  // 19200 and 38400; default 38400.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }

  // A transfer speed other than 19200 and 38400 becomes 38400.
  virtual void Verifica_Velocidad_Tracks(int& velocidad);
  // Whether a binary track download goes on after a packet error, given the points so far.
  virtual bool Reintenta_Download_Track(int puntos) { return false; }
  // The link to the transfer speed; ms gets how long that took.
  void Aumenta_Velocidad(TPuertoCom& puerto, int velocidad, unsigned int& ms);
  // The transfer command for the speed, check value and CR LF included.
  static DString Comanda_Track_Binario(int velocidad);

  bool altura_barometrica = false;  // downloaded altitudes are barometric
  // The longest wait of each packet read.
  int espera_paquete_ms = 3000;

 private:
  void Inicia_Transferencia(TEventoGPSMonitor& monitor, TPuertoCom& puerto, const char* comanda, int velocidad,
                            char tipo, TPaqueteMLR& paquete);
};
