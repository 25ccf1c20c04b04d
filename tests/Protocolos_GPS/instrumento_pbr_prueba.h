#pragma once
// The PBR instrument emulator (emuladores/instrumento_pbr.py) on a pseudo-terminal, and our
// port opened on its device at the instrument's speed.
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Protocolos_GPS/puerto_com.h"
#include "tests/support/TestSupport.h"

class InstrumentoPBR {
 public:
  // entorno: "VAR=value ..." for the emulator; igc: the file a flight request sends.
  explicit InstrumentoPBR(const std::string& entorno = "", const std::string& igc = "") {
    varno_test::Run(entorno + " python3 '" + Script() + "' '" + dir.file("path") + "' '" + dir.file("log") + "' '" +
                    igc + "' >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::string ruta;
    std::ifstream(dir.file("path")) >> ruta;
    puerto.SetDispositivo(ruta.c_str());
    abierto = !ruta.empty() && puerto.Init(0, 57600, false);
  }
  ~InstrumentoPBR() {
    puerto.Cierra();
    if (pid > 0) kill(pid, SIGTERM);
  }
  static std::string Script() { return varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/instrumento_pbr.py"; }
  // A 1 Hz flight of that many points from 10:00:00 UTC on 2026-07-19.
  static bool Escribe_Vuelo(int puntos, const std::string& fichero) {
    return varno_test::Run("python3 '" + Script() + "' --flight " + std::to_string(puntos) + " '" + fichero + "'")
               .status == 0;
  }
  // The sentences the instrument got, once it has had time to take them.
  std::string Recibido() {
    usleep(150000);
    std::ifstream f(dir.file("log"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  varno_test::TempDir dir;
  int pid = 0;
  TPuertoCom puerto;
  bool abierto = false;
};
