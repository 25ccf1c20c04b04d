#pragma once
// TProtocolo_Terminal: what the protocols that talk in text lines share. Here the handling of
// received real-time sentences into a fix, which live sources and NMEA log files both use;
// the port side (waiting for a receiver, cutting the byte stream into lines) grows here too.
#include <map>
#include <mutex>

#include "ModulosComunes/texto/DGstring.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/protocolo.h"

class TConfigPuerto;
class TDatosGPSActual;
class TEventoGPSMonitor;
class TMonitorProc;
class TPuertoCom;
class TRscombase;
class TVecDatosGPSActual;

// What a line protocol remembers between the sentences of one source. One protocol object
// serves every port that uses it, so each port keeps a state of its own: two receivers read
// at once never mix their satellite groups or depths.
struct TEstadoSentenciasNMEA {
  bool esperando_principal = true;  // no GGA, RMC or GGAM yet: GLL gives positions meanwhile
  double profundidad = -1;          // last DBT depth in metres; below 0 none
  DString ultima_otra;              // kind of the last sentence without position
  DString grupo_satelites;          // GSV sentences until their group is complete
};

class TProtocolo_Terminal : public TProtocolo {
 public:
  // The settings of "TiempoReal" are read here, once per protocol object.
  TProtocolo_Terminal(const char* nombre, char caracter_inicio, int timeout_ms, const char* codigo);
  ~TProtocolo_Terminal() override = default;

  // One received sentence into the fix. True when it gave a fix report. False with the error
  // filled when the line is not a sentence; false with no error for a sentence that gives no
  // position (otras counts those, ultima names the last one). Without a state, the object's
  // own serves (one source per object: a file, a plug-in).
  bool Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras,
                            DString& ultima, const TConfigPuerto& puerto, TErrorPr& error);
  bool Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras, DString& ultima,
                            const TConfigPuerto& puerto, TErrorPr& error,
                            TEstadoSentenciasNMEA& estado_fuente);

  // --- the real-time poll of a port
  // The sentence state of the source behind clave (a port object); made on first use, kept
  // until Olvida_Estado. The reference stays valid while the entry lives.
  TEstadoSentenciasNMEA& Estado_Puerto(const void* clave);
  void Olvida_Estado(const void* clave);
  // A port that disconnects starts afresh next time.
  void Desconecta(TPuertoCom& puerto) override;
  // One poll: reads lines from the link until one gives a fix report (true), the receiver
  // sends "Num_Mensajes_NMEA_Error" sentences without a position, or no line comes. Lines of
  // an auxiliary input are handled too; the main line is repeated to an auxiliary output.
  // The monitor, when given, is asked for a cancel between lines.
  bool Pregunta_Datos_Actual(TDatosGPSActual& fix, TRscombase& enlace,
                             const TConfigPuerto& puerto, TErrorPr& error,
                             TRscombase* aux_entrada = nullptr, TRscombase* aux_salida = nullptr,
                             const TEventoGPSMonitor* monitor = nullptr);
  // The same on a connected port, into the poll's last fix.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag,
                             TErrorPr& error, TEventoGPSMonitor& monitor) override;

  const char* Nombre() const { return nombre.c_str(); }
  const char* Codigo() const { return codigo.c_str(); }

  TEstadoSentenciasNMEA estado;     // the object's own source
  bool wpl_da_posicion = false;
  char fin_linea = 10;
  int timeout_rx;                   // ms
  char caracter_inicio;             // 0: none

  // Settings of "TiempoReal".
  DString sentencia_preferida;      // "" any, else "GGA", "RMC" or "GLL"
  bool usa_checksum = true;
  int min_satelites = 0;
  int max_mensajes_error = 50;

  // ---- lines from a port (protocolo_lineas.cpp): every buffer lives in the link, so the
  // protocol object keeps nothing of a connection here.
  // What waiting for a receiver needs of the caller: the GPS state it lends, how it learns
  // of a cancellation (the monitor's flag, else *cancelado) and how it shows "no data".
  struct TEsperaConexion {
    int* estado_gps = nullptr;
    TMonitorProc* monitor = nullptr;
    const bool* cancelado = nullptr;
    void (*sin_datos)(void* datos) = nullptr;
    void* datos = nullptr;
  };
  // Waits until the receiver sends (the body of ConectaP): true once bytes arrived, with
  // what follows the start character left in the link's buffer; false when cancelled or when
  // 100 bytes or more came without the start character.
  bool Espera_Bytes_Conexion(TRscombase& link, int orden, bool persistir, TErrorPr& error,
                             const TEsperaConexion& espera);
  // The identification of a line receiver is that wait on the port, its GPS state lent by
  // the port, cancelled by the monitor, "no data" shown as a repaint of the GPS state.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  // One real-time line, "$" to LF inclusive; positive when one was produced, -1 otherwise.
  // espera_ms gets the time spent reading.
  int Obten_rx_NMEA_MovingMap(TRscombase& link, DString& linea, bool principal, int& espera_ms,
                              TErrorPr& error);
  // One line ended by fin_linea for transfers; fin gets its position (-1 without one).
  bool Obten__rx(TRscombase& link, DString& linea, int& fin, TErrorPr& error,
                 bool error_si_silencio, int intentos, int max_bytes);
  bool Obten_rx_NMEA(TRscombase& link, DString& linea, TErrorPr& error, bool reintenta,
                     bool error_si_silencio, int intentos);
  // Bytes the link's buffer may hold: a longer run without a line end is no sentence.
  static constexpr int MaxBufferRx = 4096;
  // ---- (end of lines from a port)

 protected:
  void Pon_Nombre(const char* n) { nombre = n ? n : ""; }

 private:
  std::mutex cerrojo_estados;
  std::map<const void*, TEstadoSentenciasNMEA> estados;
};
