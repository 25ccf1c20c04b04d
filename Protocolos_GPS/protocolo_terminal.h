#pragma once
// TProtocolo_Terminal: what the protocols that talk in text lines share. Here the handling of
// received real-time sentences into a fix, which live sources and NMEA log files both use;
// the port side (waiting for a receiver, cutting the byte stream into lines) grows here too.
#include "ModulosComunes/texto/DGstring.h"
#include "Protocolos_GPS/error_pr.h"

class TConfigPuerto;
class TDatosGPSActual;
class TMonitorProc;
class TRscombase;

class TProtocolo_Terminal {
 public:
  // The settings of "TiempoReal" are read here, once per protocol object.
  TProtocolo_Terminal(const char* nombre, char caracter_inicio, int timeout_ms, const char* codigo);
  virtual ~TProtocolo_Terminal() = default;

  // One received sentence into the fix. True when it gave a fix report. False with the error
  // filled when the line is not a sentence; false with no error for a sentence that gives no
  // position (otras counts those, ultima_otra_ names the last one).
  bool Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras,
                            DString& ultima_otra, const TConfigPuerto& puerto, TErrorPr& error);

  const char* Nombre() const { return nombre.c_str(); }
  const char* Codigo() const { return codigo.c_str(); }

  bool esperando_principal = true;  // no GGA or RMC yet: GLL gives positions meanwhile
  bool wpl_da_posicion = false;
  double profundidad = -1;          // last DBT depth in metres; below 0 none
  char fin_linea = 10;
  DString ultima_otra;              // kind of the last sentence without position
  int timeout_rx;                   // ms
  char caracter_inicio;             // 0: none
  DString grupo_satelites;          // GSV sentences until their group is complete

  // Settings of "TiempoReal".
  DString sentencia_preferida;      // "" any, else "GGA", "RMC" or "GLL"
  bool usa_checksum = true;
  int min_satelites = 0;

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

 private:
  DString nombre, codigo;
};
