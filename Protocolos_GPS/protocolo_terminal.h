#pragma once
// TProtocolo_Terminal: what the protocols that talk in text lines share. Here the handling of
// received real-time sentences into a fix, which live sources and NMEA log files both use;
// the port side (waiting for a receiver, cutting the byte stream into lines) grows here too.
#include "ModulosComunes/texto/DGstring.h"
#include "Protocolos_GPS/error_pr.h"

class TConfigPuerto;
class TDatosGPSActual;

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

 private:
  DString nombre, codigo;
};
