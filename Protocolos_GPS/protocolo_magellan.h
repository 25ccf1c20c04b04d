#pragma once
// TProtocoloMagellan: Magellan receivers over their NMEA-style command set. The computer
// sends PMGNCMD commands, the receiver answers with PMGNVER, PMGNWPL, PMGNRTE and PMGNTRK
// sentences, and every data sentence is acknowledged with a PMGNCSM echoing its checksum.
// Live positions are the receiver's own NMEA sentences (the line base). A receiver mounted
// as a drive keeps the same data in files; the drive folders are empty in serial mode.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TBaliza;
class TComandaNMEA;
class TPuntVol;

class TProtocoloMagellan : public TProtocolo_Terminal {
 public:
  // timeout_ms < 1: the line wait of the setting "Com"/"Comm_Timeout_Magellan".
  TProtocoloMagellan(const char* nombre = "Magellan", char inicio = '$', int timeout_ms = 0,
                     const char* codigo = "MAG");

  // Empties the drive folders; the USB port fails without an error.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // The transfers throw TErrorPr.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  void Borra_Track(TPuertoCom& puerto) override;
  void Borra_Waypoints(TPuertoCom& puerto) override;
  void Borra_Rutas(TPuertoCom& puerto) override;
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag, TErrorPr& error,
                             TEventoGPSMonitor& monitor) override;
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  void Apaga_GPS(TPuertoCom&) override {}
  // 4 when the drive holds a receiver's identification file.
  int SmellDriveGPS(const char* unidad, TStringNomFitx& fichero) override;

  // PMGNCMD with the command and, when given, its argument.
  void Comanda_Enviar(TPuertoCom& puerto, const char* comanda, const char* argumento = nullptr);
  void Comanda_Enviar_Track(TPuertoCom& puerto) { Comanda_Enviar(puerto, "TRACK", "2"); }
  // PMGNCSM with the two checksum characters of the sentence acknowledged.
  void Envia_Checksum(TPuertoCom& puerto, const char* checksum);
  void Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w);
  bool Lee_Punto_Track(TComandaNMEA& sentencia, TPuntVol& punto);

  int Baudios(TPuertoCom*, int) override { return -1; }
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }
  bool Acepta_USB() const override { return true; }

  // Receivers drop what comes faster than this.
  int pausa_baliza_ms = 500;  // after each waypoint and after a route
  int pausa_punto_ms = 100;   // after each track point
  // Lines a transfer waits for, each a full receive time-out.
  static constexpr int IntentosTransferencia = 8;

  // A receiver mounted as a drive; empty: serial mode.
  DString raiz_unidad;
  DString carpeta_rutas;
  DString carpeta_tracks;
  DString carpeta_balizas;

 private:
  bool Modo_Unidad() const { return raiz_unidad.strlen() > 0; }
  // One sentence during a transfer: a silent port or a line that is no sentence throws.
  void Lee_Sentencia(TPuertoCom& puerto, TComandaNMEA& c, DString& linea);
  void Envia(TPuertoCom& puerto, const TComandaNMEA& c);
};

// The track logs the last listing of a drive found.
Vector<TStringNomFitx>& Tracks_Unidad_Magellan();
