#pragma once
// TProtocoloGalileo: flight instruments of the "PBR" sentence family. Everything is NMEA-framed
// text: PBR requests from the computer, PBR answers from the instrument, except the flight
// download, which comes as raw IGC text. The instrument may hold the computer back with
// XOFF/XON after each stored sentence. No protocol list offers it.
#include "ModulosComunes/threads/monitor_procesos.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TBaliza;
class TComandaNMEA_Tx_Galileo;
class TEventoGPS;

// The monitor handed to the IGC reader of a download: a cancel of the caller's monitor (or
// of its own flag) stops the reading of the text.
class TMonitorProcEvent : public TMonitorProc {
 public:
  TMonitorProcEvent(TEventoGPS* sink, const std::atomic<bool>* stop_monitor, const bool* cancelado)
      : sink(sink), stop_monitor(stop_monitor), cancelado(cancelado) {}
  void ActualizaBarras() override;
  // The reader refreshes through Actu: the cancel is looked at there too.
  void Actu() override { ActualizaBarras(); }

  TEventoGPS* sink;                        // may be null
  // The caller's cancel flag: its monitor's when it has one, else its own.
  const std::atomic<bool>* stop_monitor;   // may be null
  const bool* cancelado;                   // may be null
};

class TProtocoloGalileo : public TProtocolo_Terminal {
 public:
  explicit TProtocoloGalileo(const char* nombre = "PBR instrument", char inicio = '$',
                             int timeout_ms = 500, const char* codigo = "PBR");
  ~TProtocoloGalileo() override = default;

  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // The transfers throw TErrorPr.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int indice) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  bool Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, bool, TErrorPr&, TEventoGPSMonitor&) override {
    return false;
  }
  void Apaga_GPS(TPuertoCom& puerto) override;
  void Borra_Waypoints(TPuertoCom& puerto) override;
  void Borra_Rutas(TPuertoCom& puerto) override;
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  void Lee_Panel_Control(TPuertoCom&, void*, TEventoGPSMonitor&) override {}
  void Envia_Panel_Control(TPuertoCom&, void*, TEventoGPSMonitor&) override {}
  bool Ejecuta_Panel_Control(void*) override { return false; }
  int Baudios(TPuertoCom*, int) override { return 57600; }
  bool Admites_ControlPanel() const override;
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;
  virtual int Total_Paquetes(TPuertoCom*) { return 50000; }

  // Sends the sentence; with espera_flujo, waits for the instrument's XOFF (and its XON).
  void Transmite(TPuertoCom& puerto, TComandaNMEA_Tx_Galileo& sentencia, bool espera_flujo);
  void Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w);

  DString firmware;  // as the last identification gave it
  // The instrument needs this long after a flight request before it sends, and a silence
  // this long ends the flight.
  int pausa_descarga_ms = 1000;
  int silencio_descarga_ms = 1000;
  int pausa_punto_ruta_ms = 200;  // after each route point stored

  static constexpr char XON = 0x11;
  static constexpr char XOFF = 0x13;
};

// The entries of the last flight list read; flight numbers are reversed against it for the
// firmware versions that number flights from the other end.
int Vuelos_Ultima_Lista_Galileo();
