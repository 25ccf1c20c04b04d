#pragma once
// SiRF binary frames as a receiver sends them, for tests: the frame around a payload, the
// navigation message (2) with the fields we read, the tracker message (4), and a receiver
// that keeps sending them.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "Protocolos_GPS/protocolo_sirf.h"

inline void Be(std::string& s, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; i--) s += (char)(v >> (8 * i));
}

inline std::string Trama(const std::string& payload, int longitud = -1, int fin2 = 0xB3, int suma_extra = 0) {
  std::string s("\xA0\xA2", 2);
  Be(s, longitud < 0 ? (uint32_t)payload.size() : (uint32_t)longitud, 2);
  s += payload;
  Be(s, (Checksum_Sirf(payload.data(), (int)payload.size()) + suma_extra) & 0x7FFF, 2);
  s += '\xB0';
  s += (char)fin2;
  return s;
}

// Message 2 with the fields the receiver fills that we read.
inline std::string Mensaje2(int32_t x, int32_t y, int32_t z, int modo, int hdop, int semana, int32_t tow) {
  std::string p(41, '\0');
  p[0] = 2;
  std::string c;
  Be(c, (uint32_t)x, 4), Be(c, (uint32_t)y, 4), Be(c, (uint32_t)z, 4);
  p.replace(1, 12, c);
  p[19] = (char)modo;
  p[20] = (char)hdop;
  std::string w;
  Be(w, (uint32_t)semana, 2), Be(w, (uint32_t)tow, 4);
  p.replace(22, 6, w);
  return p;
}

inline std::string Mensaje4(int canales) {
  std::string p(188, '\0');
  p[0] = 4;
  p[7] = (char)canales;
  for (int c = 0; c < 12; c++) {
    const int o = 8 + 15 * c;
    p[o] = (char)(c + 1);
    p[o + 1] = (char)(c * 20);  // azimuth in 1.5 degree steps
    p[o + 2] = (char)(c * 10);  // elevation in half degrees
    p[o + 4] = c == 0 ? '\xBF' : 0;
  }
  return p;
}

// 41.5 N 2.25 E at 100 m on WGS84, as earth-centred metres.
constexpr int32_t kSirfX = 4780365, kSirfY = 187821, kSirfZ = 4204239;

// A SiRF receiver with a fix: a tracker and a navigation frame every periodo_ms on a byte
// writer (a pty's master) until destroyed.
class EmisorSirf {
 public:
  template <class Escritor>
  explicit EmisorSirf(const Escritor& pty, int periodo_ms = 150) {
    const std::string bytes = Trama(Mensaje4(7)) + Trama(Mensaje2(kSirfX, kSirfY, kSirfZ, 3, 5, 400, 0));
    hilo = std::thread([this, &pty, bytes, periodo_ms] {
      while (!fin.load()) {
        pty.Escribe(bytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(periodo_ms));
      }
    });
  }
  ~EmisorSirf() {
    fin = true;
    hilo.join();
  }

 private:
  std::atomic<bool> fin{false};
  std::thread hilo;
};
