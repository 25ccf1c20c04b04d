#pragma once
// Garmin serial packets: the packet value, its frame on the wire (DLE, id, size, data,
// checksum, DLE ETX, with every DLE inside doubled), and the link layer over a port: send,
// receive with resynchronisation on a noisy line, and the acknowledged send.
#include <cstdint>
#include <string>

#include "Protocolos_GPS/error_pr.h"

class TPuertoCom;

constexpr uint8_t GARMIN_DLE = 0x10;
constexpr uint8_t GARMIN_ETX = 0x03;
constexpr uint16_t GARMIN_PID_ACK = 6;
constexpr uint16_t GARMIN_PID_NAK = 21;

// An owned byte buffer.
class TDatosLen {
 public:
  uint8_t* datos = nullptr;
  int32_t len = 0;

  TDatosLen() = default;
  TDatosLen(const TDatosLen& o) { Copia_de(o.datos, o.len); }
  TDatosLen& operator=(const TDatosLen& o) {
    if (this != &o) Copia_de(o.datos, o.len);
    return *this;
  }
  ~TDatosLen() { Libera(); }

  // n uninitialised bytes.
  void Alloca(int32_t n);
  void Copia_de(const uint8_t* src, int32_t n);
  bool operator==(const TDatosLen& o) const;
  bool operator!=(const TDatosLen& o) const { return !(*this == o); }

 private:
  void Libera();
};

// One packet without its framing.
class TPaqueteDatosGarmin {
 public:
  uint16_t pid = 0;  // only the low byte travels on a serial link
  TDatosLen datos;

  TPaqueteDatosGarmin() = default;
  // length bytes, the first two set to b0, b1 when they fit (commands and acknowledgements).
  TPaqueteDatosGarmin(uint16_t pid, int32_t len, uint8_t b0, uint8_t b1);
  TPaqueteDatosGarmin(uint16_t pid, const TDatosLen& d) : pid(pid), datos(d) {}
  TPaqueteDatosGarmin(uint16_t pid, int32_t len, const void* bytes);

  bool operator==(const TPaqueteDatosGarmin& o) const { return pid == o.pid && datos == o.datos; }
  bool operator!=(const TPaqueteDatosGarmin& o) const { return !(*this == o); }
  // "Pid=<id> datos.len=<n>".
  std::string StrInfo() const;
  // The unstuffed frame, n+6 bytes.
  std::string Genera_Str() const;
  // The 16-bit little-endian value of the first two data bytes (0 when shorter).
  int Valor16() const;
};

// A received packet.
class TPaqueteRx : public TPaqueteDatosGarmin {
 public:
  // Checks an unstuffed frame and takes its id and data; throws a recoverable TErrorPr.
  void Rellena_Rx(const uint8_t* bytes, int n);
};

// "L=<n> " then every byte in decimal followed by ",".
std::string THexDump(const uint8_t* bytes, int n);

// A device that does not answer: recoverable, no-response flag set.
class TErrorPrNoResponde : public TErrorPr {
 public:
  explicit TErrorPrNoResponde(const char* detalle = nullptr);
};

// In place; the new length.
int Elimina_10(uint8_t* buffer, int n);
// buffer must have room for the doubled bytes (twice n is always enough).
int Expande_10(uint8_t* buffer, int n);
std::string Expande_10(const std::string& trama);
// Whether the stuffed bytes hold a whole frame; faltan is how many are still missing.
// size is the byte at offset 2. Throws on a malformed frame.
bool String_Completo(uint8_t size, const uint8_t* bytes, int n, int& faltan);

// The link layer. Bytes that follow a complete frame in one read wait in the port for its
// next receive; a send with flush drops them together with the port's buffers.
class TEnlaceGarmin {
 public:
  static void Transmite(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool flush);
  // One packet; false with error filled when nothing usable arrived. A frame that fails its
  // checks throws. timeout < 1: the setting "Com"/"Comm_Timeout_Garmin".
  static bool Recibe(TPuertoCom& puerto, TPaqueteRx& rx, TErrorPr& error, int timeout = 0);
  static void RecibeTh(TPuertoCom& puerto, TPaqueteRx& rx, int timeout = 0);
  // Sends and waits for the two-byte acknowledgement of the packet's id; throws on failure.
  static void TransrecACK(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool permite_otro, int intentos);
  // Acknowledges the previous record and receives the next one (fast downloads).
  static void RecibeTrans(TPuertoCom& puerto, TPaqueteRx& rx, const TPaqueteDatosGarmin& ack);

  static TPaqueteDatosGarmin Ack(uint16_t pid) { return TPaqueteDatosGarmin(GARMIN_PID_ACK, 2, pid & 0xFF, pid >> 8); }
  static int Timeout_Defecto();

 private:
  // Up to n bytes: those waiting in the port first, else from the link within the time.
  static int Lee(TPuertoCom& puerto, std::string& out, int n, int timeout);
  // Reads until the frame that starts buf is whole; the bytes past it go back to the port.
  static void Completa(TPuertoCom& puerto, std::string& buf, int timeout, const char* corto, TPaqueteRx& rx);
};
