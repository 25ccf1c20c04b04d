#pragma once
// A receiver on a pseudo-terminal heading east at 30 km/h (16.199 knots): a GGA and an RMC
// of one instant, sent every 100 ms, each pair a step further east.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "tests/Protocolos_GPS/puertos_prueba.h"

inline std::string Sentencia_NMEA(const std::string& cuerpo) {
  unsigned c = 0;
  for (char ch : cuerpo) c ^= (unsigned char)ch;
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n", c);
  return "$" + cuerpo + cola;
}

class ReceptorMovil {
 public:
  explicit ReceptorMovil(const PtyPrueba& pty) : pty(pty) {
    // The date is taken here, before the threads: the C library's time zone state is shared.
    const time_t ahora = time(nullptr);
    tm t;
    gmtime_r(&ahora, &t);
    char fecha[16];
    std::strftime(fecha, sizeof fecha, "%d%m%y", &t);
    const long inicio = (long)(ahora % 86400);
    hilo = std::thread([this, inicio, dia = std::string(fecha)] {
      for (int s = 0; !fin.load(); s++) {
        // Ten pairs a second of the receiver's clock, 0.833 m apart eastwards at 48.1 N
        // (0.000602 minutes of longitude).
        const long seg = (inicio + s / 10) % 86400;
        char hora[16], lon[16];
        std::snprintf(hora, sizeof hora, "%02ld%02ld%02ld", seg / 3600, seg / 60 % 60, seg % 60);
        std::snprintf(lon, sizeof lon, "%011.5f", 1131.0 + 0.000602 * s);
        this->pty.Escribe(Sentencia_NMEA(std::string("GPGGA,") + hora + ",4807.03800,N," + lon +
                                    ",E,1,08,0.9,545.4,M,46.9,M,,") +
                          Sentencia_NMEA(std::string("GPRMC,") + hora + ",A,4807.03800,N," + lon +
                                    ",E,016.199,090.0," + dia + ",003.1,W"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~ReceptorMovil() {
    fin = true;
    hilo.join();
  }

 private:
  const PtyPrueba& pty;
  std::atomic<bool> fin{false};
  std::thread hilo;
};
