#pragma once
// The Garmin device emulator (emuladores/garmin_emulador.py) on a pseudo-terminal of its own,
// reached through a link in the test's folder. It ends when the fixture closes its input.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/TestSupport.h"

class EmuladorGarmin {
 public:
  // registros: the device's lists as a records file ("<packet id> <hex bytes>" a line), or
  // empty for the emulator's own.
  explicit EmuladorGarmin(const std::string& opciones = "", const std::string& registros = "") {
    enlace = dir.file("gps");
    log = dir.file("rx.log");
    std::string orden = std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                        "/tests/Protocolos_GPS/emuladores/garmin_emulador.py' --enlace '" + enlace + "' --log '" +
                        log + "' --vida 30 " + opciones;
    if (!registros.empty()) {
      varno_test::WriteFile(dir.file("registros.txt"), registros);
      orden += " --registros '" + dir.file("registros.txt") + "'";
    }
    tubo = popen(orden.c_str(), "w");
    for (int i = 0; i < 300 && access(enlace.c_str(), 0); i++) usleep(10000);
  }
  ~EmuladorGarmin() {
    if (tubo) pclose(tubo);
  }
  EmuladorGarmin(const EmuladorGarmin&) = delete;
  EmuladorGarmin& operator=(const EmuladorGarmin&) = delete;

  // How many times the device received the packet (id in decimal, data in hexadecimal).
  int Recibidos(const std::string& paquete) const {
    std::string t = varno_test::ReadFile(log), linea = "RX " + paquete + "\n";
    int n = 0;
    for (size_t p = t.find(linea); p != std::string::npos; p = t.find(linea, p + 1)) n++;
    return n;
  }

  // Recibidos once it reaches n, or when ms have passed: the device logs on its own time.
  int Recibidos_Al_Menos(const std::string& paquete, int n, int ms = 1000) const {
    int r = Recibidos(paquete);
    for (int t = 0; r < n && t < ms; t += 10, r = Recibidos(paquete)) usleep(10000);
    return r;
  }

  varno_test::TempDir dir;
  std::string enlace, log;
  FILE* tubo = nullptr;
};
