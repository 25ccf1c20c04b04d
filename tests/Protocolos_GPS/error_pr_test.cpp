// Protocol errors reach the communications log once each: at most 19 a run, a repeat of the
// previous entry written once.
#include "Protocolos_GPS/error_pr.h"

#include <gtest/gtest.h>

#include <string>

#include "Protocolos_GPS/registra_gps.h"
#include "tests/support/TestSupport.h"

namespace {

int Cuenta(const std::string& texto, const std::string& trozo) {
  int n = 0;
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) n++;
  return n;
}

}  // namespace

TEST(TErrorPr, ConstructionLogsOnceWithinTheRunLimit) {
  varno_test::TempDir tmp;
  TStringNomFitx::Set_this_Path_de_AppData(tmp.path().c_str());
  RegistraGPS->NumErroresComm = 0;
  RegistraGPS->UltimoErrorComm = "";

  TErrorPr vacio(true, "", "datos");
  EXPECT_EQ(RegistraGPS->NumErroresComm, 0);

  TErrorPr a(true, "A", "$GP", "extra");
  EXPECT_STREQ(a.datos.c_str(), "$GP extra");
  TErrorPr copia = a;  // copies are not logged again
  TErrorPr a2(true, "A", "$GP", "extra");
  TErrorPr b(false, "B", "");
  TErrorPr a3(true, "A", "$GP extra");
  EXPECT_EQ(RegistraGPS->NumErroresComm, 4);
  for (int i = 0; i < 20; i++) TErrorPr(true, ("E" + std::to_string(i)).c_str(), "");
  EXPECT_EQ(RegistraGPS->NumErroresComm, 24);

  const std::string log = varno_test::ReadFile(tmp.file("varnoxis.log"));
  EXPECT_EQ(Cuenta(log, "COMM Error: A $GP extra"), 2);  // A, A (skipped), B, A
  EXPECT_EQ(Cuenta(log, "COMM Error: B "), 1);
  EXPECT_EQ(Cuenta(log, "COMM Error: E"), 15);  // 19 entries in all
  EXPECT_EQ(Cuenta(log, "COMM Error: E15"), 0);
  try {
    throw_TErrorPr(copia);
  } catch (const TErrorPr& e) {
    EXPECT_STREQ(e.mensaje.c_str(), "A");
    EXPECT_TRUE(e.recuperable);
  }
  TStringNomFitx::Set_this_Path_de_AppData("");
}
