#pragma once
// The binary packets in which the MLR loggers deliver their track log and their waypoints
// once a text command has switched them to a transfer. A packet is a 6-byte header (sync
// 0x8B, number, type "T"/"W"/"R", version 1 or 2, then "DE", "FI" or 0 and a record count)
// and, for a data packet, its records and 4 trailing bytes. Values inside records are
// big-endian; coordinates are 360/2^32 degree on datum 0, altitudes 24-bit decimetres.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TBaliza;
class TEventoGPSMonitor;
class TPuertoCom;
class TPuntoCoord;
class TPuntVol;

// Where packets are read from: up to n bytes into buf within timeout_ms; the count, 0 or
// less when nothing came.
class TFuenteBytesMLR {
 public:
  virtual ~TFuenteBytesMLR() = default;
  virtual int Lee(char* buf, int n, int timeout_ms) = 0;
};

// One record of a data packet, copied out of the received block.
class TDatoMLR {
 public:
  static constexpr int TamTrack = 18;
  static constexpr int TamBaliza = 22;

  // The record at indice * tam of bloque.
  TDatoMLR(int tam, int indice, const char* bloque);
  ~TDatoMLR();
  TDatoMLR(const TDatoMLR&) = delete;
  TDatoMLR& operator=(const TDatoMLR&) = delete;

  // A track record: number, time, position, altitude (barometric or GPS) and flags.
  void Lee_Punto_Track(TPuntVol& punto, int& numero, bool barometrica) const;
  // A waypoint record: name and position.
  void Lee_Baliza(TBaliza& w) const;
  // Wire coordinates and the three altitude bytes into a position on the program's datum.
  static void Lee_Posicion(TPuntoCoord& p, int32_t lat, int32_t lon, const unsigned char* altura);

  int Tamanyo() const { return tam; }
  const unsigned char* Bytes() const { return datos; }

 private:
  unsigned char* datos;  // owned
  int tam;
};

class TPaqueteMLR {
 public:
  enum { INICIO = 1, DATOS = 2, FIN = 3 };
  static constexpr unsigned char Sincronismo = 0x8B;

  int npaq = 0;
  char TX = 0;
  uint8_t version = 0;
  int tipoMsg = 0;  // 0 until a packet was read whole
  VectorP<TDatoMLR> datos{30, 30};
  // The longest wait of each read.
  int espera_ms = 3000;
  // Asked for a cancel besides the flag the readers get (null: the flag only).
  const TEventoGPSMonitor* monitor = nullptr;

  int numdatos() const { return datos.Numero(); }

  // The next packet. Silence and headers of no known type are read past until cancelled.
  // Throws TErrorPr.
  void Lee(TFuenteBytesMLR& f, bool& cancelado, bool resincroniza);
  void Lee(TPuertoCom& puerto, bool& cancelado, bool resincroniza);
  // Packets until the start packet of the type; then the bytes that follow it are dropped.
  void Lee_Inicio(TFuenteBytesMLR& f, char tipo, bool& cancelado);
  void Lee_Inicio(TPuertoCom& puerto, char tipo, bool& cancelado);
  // The records of a data packet whose header bytes 4 and 5 are cab45.
  void Lee_Datos(TFuenteBytesMLR& f, const char* cab45);
  // The rest of the word ("DEBUT", "FIN") whose first two characters are in the header.
  void Lee_Palabra(TFuenteBytesMLR& f, const char* dos, const char* palabra);

  bool EsInicio_Track() const { return tipoMsg == INICIO && TX == 'T'; }
  bool EsInicio_Balizas() const { return tipoMsg == INICIO && TX == 'W'; }
  bool EsInicio_Rutas() const { return tipoMsg == INICIO && TX == 'R'; }
  int Calcula_Longitud_Paquete() const { return TX == 'T' ? TDatoMLR::TamTrack : TDatoMLR::TamBaliza; }
  DString StrInfo() const;

 private:
  bool Cancelado(const bool& cancelado) const;
};

// Bytes as hexadecimal pairs separated by blanks, for error data.
DString Hex_MLR(const char* bytes, int n);
