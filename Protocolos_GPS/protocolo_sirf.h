#pragma once
// TProtocolo_Sirf: receivers that speak the SiRF binary protocol. It only listens: message 2
// (navigation data) gives the fix and message 4 (tracker data) its satellite view. The frame
// reader and the message decoders work on any byte source, so that they can be tried on
// memory as well as on a port.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"
#include "Protocolos_GPS/protocolo.h"

class TDatosGPSActual;
class TErrorPr;
class TPuntoGrados;

// One frame as received: the payload's first byte is the message id. The payload holds zero
// bytes, so its length is longitud, never the text's.
struct TPaqueteSirf {
  uint16_t longitud = 0;
  DString datos;
};

// Longest payload a frame may announce.
constexpr int MaxPayloadSirf = 500;
// Wait of every read of a frame; a port waits "Com"/"Comm_Timeout_Sirf" (this by default).
constexpr int TimeoutSirfMs = 2000;

// Where frames are read from: up to n bytes into buf within timeout_ms; the count, 0 or less
// when nothing came.
class TFuenteBytesSirf {
 public:
  virtual ~TFuenteBytesSirf() = default;
  virtual int Lee(char* buf, int n, int timeout_ms) = 0;
  // The wait the frame reader asks of each read.
  virtual int Espera_ms() const { return TimeoutSirfMs; }
};

// One checked frame. False with the error's message set; a source that brings nothing at
// the start gives a new recoverable error, 500 bytes without a start byte a final one.
bool Lee_Paquete_Sirf(TFuenteBytesSirf& fuente, TPaqueteSirf& paquete, TErrorPr& error);
bool Lee_Paquete_Sirf(TPuertoCom& puerto, TPaqueteSirf& paquete, TErrorPr& error);
// The 15-bit sum of the payload that ends every frame.
uint16_t Checksum_Sirf(const char* datos, int n);

// Earth-centred X, Y, Z in metres to degrees on datum 0; false where no longitude exists.
bool Posicion_ECEF_Sirf(double x, double y, double z, TPuntoGrados& g);
// GPS week and time of week (hundredths of a second) to UTC seconds since 1970. A week of
// ten bits (0 to 1023) is placed in the latest 1024-week era that is not after ahora; a
// wider one is taken whole. GPS time runs 18 s ahead of UTC.
double Tiempo_Sirf_UTC(int semana, int32_t centesimas, double ahora_segs1970);
constexpr int SegundosIntercaladosGPS = 18;

// What a frame did to the fix.
enum EMensajeSirf { SIRF_OTRO = 0, SIRF_SATELITES = 1, SIRF_POSICION = 2, SIRF_POSICION_CORTA = 3 };
// Message 4 into the satellite view, message 2 into the position, HDOP and time (ahora
// places the week, see Tiempo_Sirf_UTC); any other message leaves the fix alone.
EMensajeSirf Trata_Paquete_Sirf(const TPaqueteSirf& paquete, TDatosGPSActual& fix, double ahora_segs1970);

class TProtocolo_Sirf : public TProtocolo {
 public:
  TProtocolo_Sirf() : TProtocolo("Sirf", "Sirf") { Pon_Capacidades(CAP_MOVINGMAP); }

  // Waits for a valid frame, again and again while persist is set.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  // With persist nothing is read; otherwise the first valid frame of up to four.
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // Up to 50 frames until a navigation message; satellites seen meanwhile go to the same fix.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag, TErrorPr& error,
                             TEventoGPSMonitor& monitor) override;
  bool Pregunta_Datos_Actual(TDatosGPSActual& fix, TFuenteBytesSirf& fuente, TErrorPr& error);

  int Baudios(TPuertoCom*, int) override { return -1; }
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }

  static constexpr int MaxPaquetesSondeo = 50;
};
