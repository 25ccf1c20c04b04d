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

  DString UltimoErrorComm;  // last communications-error entry written
  int NumErroresComm = 0;   // protocol errors reported in this run

 private:
  std::mutex cerrojo_comm;
};

// Created before start-up by a static initialiser; deleted at exit.
extern TRegistraGPS* RegistraGPS;
