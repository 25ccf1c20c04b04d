#pragma once
// Flight instruments that send their flights as fixed-layout text records and exchange
// waypoints and routes as fixed-size byte packets. TProtocoloTOP reads the full record set
// (header, time-and-wind, one flight-data record per second); TProtocoloTOP_Rapido and
// TProtocoloAircotec_XC_MXP read the compact form (a header with the point count, then the
// points). The registry does not list them: whoever needs one constructs it.
#include <string>

#include "Protocolos_GPS/protocolo_terminal.h"

class TBaliza;
class TPuntVol;

class TProtocoloTOP : public TProtocolo_Terminal {
 public:
  // Records end with CR; the LF that follows is dropped from the next one.
  TProtocoloTOP(const char* nombre = "TOP instrument", char inicio = 0, int timeout_ms = 1000,
                const char* codigo = "TOP");
  ~TProtocoloTOP() override = default;

  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS&, TPuertoCom&, bool, int, TErrorPr&) override {
    return false;
  }
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  void Apaga_GPS(TPuertoCom& puerto) override;
  int Baudios(TPuertoCom* puerto, int orden) override;
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return false; }
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;

  // Two's complement of 4 bits per digit, sign-extended from the first of up to 8 digits.
  static int Lee_2sCPL(const char* hex);
  static int StrHex_Int(char c);
  static char Calcula_Checksum(const char* datos, int longitud);
  // First start of needle in buffer, -1 when none; needle length -1: its string length.
  static int memnstr(const char* buffer, int longitud, const char* needle, int long_needle);
  // The 31 bytes sent for a waypoint.
  static std::string Paquete_Baliza(const char* nombre, double lat, double lon, double altura);
  // The 8 bytes announcing a route of n waypoints.
  static std::string Cabecera_Ruta(int n);

  void Enviar_Baliza(TEventoGPSMonitor& monitor, const TBaliza& w, TPuertoCom& puerto);
  // The monitor, when given, is asked for a cancel while waiting for a packet.
  bool Bajar_Baliza(TBaliza& w, TPuertoCom& puerto, bool& cancelado, bool& sigue_esperando,
                    const TEventoGPSMonitor* monitor = nullptr);

  // Record readers of a download; they throw the errors of a bad record.
  struct TCabeceraTOP {
    int serie = 0, num_vuelo = 0, datum = -1, altura_max = 0;
    double vario_max = 0, vario_min = 0;
    DString version, sitio;
    double inicio = 0, fin = 0;  // seconds since 1970, local time
  };
  void Lee_Header(const DString& r, TCabeceraTOP& c);
  // Time of day in seconds; wind speed in m/s and direction in degrees, as points keep them.
  void Lee_Time_Wind(const DString& r, int& segundos_dia, float& viento_ms, int& viento_dir);
  void Lee_Flight_Data(const DString& r, TPuntVol& p, int datum);

  int timeout_ack_ms = 1000;

 protected:
  // One record with line feeds removed. Silence throws when error_si_silencio is set, else
  // llego comes back false, as it does for an empty record.
  DString Lee_Registro(TPuertoCom& puerto, bool error_si_silencio, int intentos, bool& llego);
  void Envia_Con_Reintentos(TEventoGPSMonitor& monitor, TPuertoCom& puerto, const std::string& bytes,
                            DString& respuesta);
  void Pon_Datos_GPS(TVolGPS& t, const DString& version, int serie);
};

class TProtocoloTOP_Rapido : public TProtocoloTOP {
 public:
  TProtocoloTOP_Rapido(const char* nombre = "TOP instrument (compact)", char inicio = 0, int timeout_ms = 1000,
                       const char* codigo = "TOR", bool version4 = false);
  ~TProtocoloTOP_Rapido() override = default;

  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;

  struct TCabeceraRapida {
    bool utc = false;
    int serie = 0, datum = -1, puntos = 0;
    DString version;
    double inicio = 0;  // seconds since 1970 as written
  };
  void Lee_Header(const DString& r, TCabeceraRapida& c);
  // Long form: seconds from the start in segundos (else -1).
  void Lee_Punto_Track(const DString& r, TPuntVol& p, int datum, int& segundos);

  const bool version4;
};

class TProtocoloAircotec_XC_MXP : public TProtocoloTOP_Rapido {
 public:
  TProtocoloAircotec_XC_MXP(const char* nombre = "XC instrument", char inicio = 0, int timeout_ms = 1000,
                            const char* codigo = "AXC", bool version4 = true);
  ~TProtocoloAircotec_XC_MXP() override = default;
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;
};
