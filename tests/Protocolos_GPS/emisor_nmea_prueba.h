#pragma once
// Test peers for connections: a receiver that keeps sending NMEA positions on a
// pseudo-terminal, and a message sink that records what the protocols tell the user.
#include <termios.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Protocolos_GPS/evento_gps.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

// Sends a GGA and an RMC every periodo_ms on the pty's master until destroyed.
class EmisorNMEA {
 public:
  explicit EmisorNMEA(const PtyPrueba& pty, int periodo_ms = 150) : pty(pty) {
    hilo = std::thread([this, periodo_ms] {
      while (!fin.load()) {
        this->pty.Escribe("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
                          "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(periodo_ms));
      }
    });
  }
  ~EmisorNMEA() {
    fin = true;
    hilo.join();
  }

 private:
  const PtyPrueba& pty;
  std::atomic<bool> fin{false};
  std::thread hilo;
};

// Records the user messages, each with the output speed the pty's line had then; may
// cancel the operation after a number of them.
class SinkPrueba : public TEventoGPS {
 public:
  void Post_Message(unsigned m, uintptr_t a, uintptr_t b) override { Anota(m, a, b); }
  void Post_MessageNew(unsigned m, uintptr_t a, uintptr_t b) override { Anota(m, a, b); }

  std::vector<std::string> Mensajes() {
    std::lock_guard<std::mutex> g(cerrojo);
    return mensajes;
  }

  int esclavo = -1;               // the pty whose speed is noted
  std::vector<speed_t> velocidades;
  size_t cancela_tras = 0;        // 0: never
  bool* cancelado = nullptr;
  int repintados = 0;

 private:
  void Anota(unsigned m, uintptr_t a, uintptr_t b) {
    std::lock_guard<std::mutex> g(cerrojo);
    if (m == TEventoGPS::MSG_REPINTA) repintados++;
    if (m == TEventoGPS::MSG_USUARIO) {
      if (const DString* t = TEventoGPS::Texto_Mensaje(m, a, b)) mensajes.push_back(t->c_str());
      if (esclavo >= 0) {
        termios t;
        tcgetattr(esclavo, &t);
        velocidades.push_back(cfgetospeed(&t));
      }
      if (cancela_tras && mensajes.size() >= cancela_tras && cancelado) *cancelado = true;
    }
    TEventoGPS::Libera_Mensaje(m, a, b);
  }

  std::mutex cerrojo;
  std::vector<std::string> mensajes;
};
