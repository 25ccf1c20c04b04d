#pragma once
// Serial ports for tests: pseudo-terminal pairs stand for receivers, a folder of the test's
// own stands for /dev, and the "Com" setting lists further device paths. Everything is put
// back on destruction.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/lista_puertos_com.h"
#include "pda/Linux/Linux_Serie.h"
#include "tests/support/TestSupport.h"

// One pseudo-terminal: the test talks on the master, the port opens the slave's path.
class PtyPrueba {
 public:
  PtyPrueba() {
    termios t;
    cfmakeraw(&t);
    char nombre[256] = {0};
    if (openpty(&maestro, &esclavo, nombre, &t, nullptr) == 0) ruta = nombre;
  }
  ~PtyPrueba() {
    if (maestro >= 0) close(maestro);
    if (esclavo >= 0) close(esclavo);
  }
  PtyPrueba(const PtyPrueba&) = delete;
  PtyPrueba& operator=(const PtyPrueba&) = delete;

  void Escribe(const std::string& bytes) const { (void)!write(maestro, bytes.data(), bytes.size()); }
  // What arrives on the master within the time.
  std::string Lee(int ms) const {
    std::string r;
    char b[512];
    pollfd p{maestro, POLLIN, 0};
    while (poll(&p, 1, ms) > 0) {
      ssize_t n = read(maestro, b, sizeof b);
      if (n <= 0) break;
      r.append(b, (size_t)n);
      ms = 50;
    }
    return r;
  }

  int maestro = -1;
  int esclavo = -1;  // kept open so that the pair lives while the port reopens
  std::string ruta;
};

// An empty /dev of the test's own (no real device shifts the port numbers) and the paths
// of "Com"/"Linux_Serial_Ports".
class PuertosPrueba {
 public:
  explicit PuertosPrueba(const std::string& extra = "") {
    Linux_Serie_Raiz_Dev(dev.path().c_str());
    Enlaza_Puertos_Serie_Ajustes();
    Ajuste_Set_Str("Com", "Linux_Serial_Ports", extra.c_str());
  }
  ~PuertosPrueba() {
    Ajuste_Set_Str("Com", "Linux_Serial_Ports", "");
    Linux_Serie_Raiz_Dev(nullptr);
  }
  std::string Dev(const std::string& nombre) const { return dev.file(nombre); }

  varno_test::TempDir dev;
};
