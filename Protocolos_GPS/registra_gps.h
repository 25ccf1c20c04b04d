#pragma once
// The program's main log: "varnoxis.log" in the application-data folder, with banner, "fin"
// entry and rotation to "varnoxis.OLD". Every subsystem writes its main-log entries through
// RegistraGPS; it is also the common log of the foundation code.
#include "ModulosComunes/sistema/registra.h"

class TRegistraGPS : public TRegistra {
 public:
  TRegistraGPS();

  DString UltimoErrorComm;  // last communications-error entry written
  int NumErroresComm = 0;   // protocol errors reported in this run
};

// Created before start-up by a static initialiser; deleted at exit.
extern TRegistraGPS* RegistraGPS;
