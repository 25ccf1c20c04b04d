// Protocol errors reach the communications log once each: at most 19 a run, a repeat of the
// previous entry written once, whichever threads report them.
#include "Protocolos_GPS/error_pr.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Protocolos_GPS/registra_gps.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"

namespace {

// Steps one character past each hit, so overlapping occurrences count too: "aa" is found twice in
// "aaa".
int Cuenta(const std::string& texto, const std::string& trozo) {
  int n = 0;
  for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) n++;
  return n;
}

TEST(TErrorPr, ConstructionLogsOnceWithinTheRunLimit) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> errores;
    int lineas;
  };
  std::vector<std::string> veinte;
  // The closing # ends the number, so a search for one entry cannot match the start of another, as
  // E1 would in E10. With 19 entries allowed, E0# to E18# get in and E19# is left out.
  for (int i = 0; i < 20; i++) veinte.push_back("E" + std::to_string(i) + "#");
  const Caso casos[] = {
      {"twenty distinct", veinte, 19},
      {"A A A", {"A", "A", "A"}, 1},
      {"A B A", {"A", "B", "A"}, 3},
      {"empty messages", {"", ""}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    LogPrincipalPrueba principal;
    // Building the temporary is what logs; nothing else is done with it.
    for (const std::string& m : c.errores) TErrorPr(true, m.c_str(), "$GP");
    int vacios = 0;
    for (const std::string& m : c.errores) vacios += m.empty();
    // The counter takes in errors that the log leaves out: "A A A" counts 3 with one line written,
    // and the twenty count 20 with 19 lines. Empty messages are not counted.
    EXPECT_EQ(RegistraGPS->NumErroresComm, (int)c.errores.size() - vacios);
    const std::string log = principal.Texto();
    EXPECT_EQ(Cuenta(log, "COMM Error: "), c.lineas);
    EXPECT_EQ(Cuenta(log, "COMM Error: E19#"), 0);
  }
}

TEST(TErrorPr, FieldsCopiesAndThrowing) {
  LogPrincipalPrueba principal;
  TErrorPr a(true, "A", "$GP", "extra");
  EXPECT_STREQ(a.datos.c_str(), "$GP extra");
  TErrorPr sin_datos(false, "B", "", "extra");  // extra only joins data that exist
  EXPECT_STREQ(sin_datos.datos.c_str(), "");
  TErrorPr copia = a;  // copies are not logged again
  // Two constructions, a and sin_datos, make 2; the copy adds nothing, and neither does the throw
  // further down.
  EXPECT_EQ(RegistraGPS->NumErroresComm, 2);
  try {
    throw_TErrorPr(copia);
  } catch (const TErrorPr& e) {
    EXPECT_STREQ(e.mensaje.c_str(), "A");
    EXPECT_TRUE(e.recuperable);
  }
  EXPECT_EQ(RegistraGPS->NumErroresComm, 2);
  EXPECT_EQ(Cuenta(principal.Texto(), "COMM Error: A $GP extra"), 1);
}

// Eight threads reporting together: never more than 19 entries, and every entry is whole.
TEST(TErrorPr, ThreadsShareTheLimitAndTheRepeatCheck) {
  for (const bool distintos : {true, false}) {
    LogPrincipalPrueba principal;
    std::vector<std::thread> hilos;
    for (int t = 0; t < 8; t++)
      hilos.emplace_back([t, distintos] {
        for (int i = 0; i < 50; i++) {
          std::string m = distintos ? "T" + std::to_string(t) + "-" + std::to_string(i) : "same";
          TErrorPr(true, m.c_str(), "x");
        }
      });
    // The threads must have ended before the counter and the text are read, or late entries would
    // be missed: 8 threads of 50 errors make 400.
    for (auto& h : hilos) h.join();
    EXPECT_EQ(RegistraGPS->NumErroresComm, 400);
    const std::string log = principal.Texto();
    EXPECT_EQ(Cuenta(log, "COMM Error: "), distintos ? 19 : 1);
    std::istringstream lineas(log);
    // The whole line has to match, so two entries mixed together fail. The \r is optional because
    // getline removes only the \n.
    const std::regex entera(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  COMM Error: (T\d-\d+|same) x\r?)");
    for (std::string l; std::getline(lineas, l);)
      if (l.find("COMM Error") != std::string::npos) {
        EXPECT_TRUE(std::regex_match(l, entera)) << l;
      }
  }
}

}  // namespace
