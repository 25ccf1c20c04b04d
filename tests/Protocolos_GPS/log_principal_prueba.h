#pragma once
// A main log of the test's own in a temporary application-data folder: the one made before
// main keeps the first folder it wrote to, so a test that reads the log must not depend on
// which test wrote first. A fresh log, knowing no folder yet, is left for the next test.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "Protocolos_GPS/registra_gps.h"
#include "tests/support/TestSupport.h"

class LogPrincipalPrueba {
 public:
  LogPrincipalPrueba() {
    delete RegistraGPS;
    TStringNomFitx::Set_this_Path_de_AppData(tmp.path().c_str());
    RegistraGPS = new TRegistraGPS;
  }
  ~LogPrincipalPrueba() {
    delete RegistraGPS;
    TStringNomFitx::Set_this_Path_de_AppData("");
    RegistraGPS = new TRegistraGPS;
  }
  std::string Texto() const { return varno_test::ReadFile(tmp.file("varnoxis.log")); }
  std::string Fichero(const char* nombre) const { return tmp.file(nombre); }

 private:
  varno_test::TempDir tmp;
};
