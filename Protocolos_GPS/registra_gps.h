#pragma once
// The program's main log: "varnoxis.log" in the application-data folder, with banner, "fin"
// entry and rotation to "varnoxis.OLD". Every subsystem writes its main-log entries through
// RegistraGPS; it is also the common log of the foundation code.
#include <mutex>

#include "ModulosComunes/sistema/registra.h"

class TRegistraGPS : public TRegistra {
 public:
  TRegistraGPS();

  // A protocol error: "COMM Error: " message " " data. Only the first 19 of a run reach the
  // log, and one equal to the previous entry is not written again (but is counted).
  void ErrorComm(const char* mensaje, const char* datos);
  // A warning as one time-stamped entry prefixed by its level: 0 and 3 "ERROR: " (after an
  // unstamped "ERROR! ERROR! ERROR! ERROR!"), 1 and 4 "Debug: ", 2 "Warning: ", others none.
  // Shaped as the warnings callback.
  void EvWarning(void* contexto, int codigo, const char* texto, int nivel);

  DString UltimoErrorComm;  // last communications-error entry written
  int NumErroresComm = 0;   // protocol errors reported in this run

 private:
  std::mutex cerrojo_comm;
};

// Created before start-up by a static initialiser; deleted at exit.
extern TRegistraGPS* RegistraGPS;

// One entry of the main log, for callers that cannot reach the object.
void RegistraGPS_c(const char* texto, bool stamp);
