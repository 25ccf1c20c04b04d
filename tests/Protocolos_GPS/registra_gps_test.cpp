/*
 * Follows the main log, reached through the global RegistraGPS and through TRegistra::Comun, from
 * its first line to its closing one, and then checks how warnings are labelled. Both tests read
 * back the file's text and match it with patterns, since the time stamps vary. The first test ends
 * by deleting the global and setting it to null, so the second makes its own LogPrincipalPrueba
 * before logging.
 */
#include "Protocolos_GPS/registra_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>

#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

// The main log exists before main, knows no folder until start-up sets one, and then writes
// "varnoxis.log" in the application-data folder, rotating it to "varnoxis.OLD".
TEST(RegistraGPS, MainLogLifeCycle) {
  // This has to come before LogPrincipalPrueba is built, to see the log as it stands at program
  // start.
  ASSERT_NE(RegistraGPS, nullptr);
  EXPECT_EQ(TRegistra::Comun(), RegistraGPS);

  LogPrincipalPrueba principal;
  EXPECT_EQ(TRegistra::Comun(), RegistraGPS);
  EXPECT_EQ(RegistraGPS->NumErroresComm, 0);
  (*RegistraGPS)("started", true);
  RegistraComun("from the foundation", false);
  std::string log = principal.Fichero("varnoxis.log");
  const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})";
  // The flag true adds a time stamp and two spaces, while false writes the bare text. CR LF goes
  // before each entry, so the file does not end in a line break.
  EXPECT_TRUE(std::regex_match(varno_test::ReadFile(log),
                               std::regex("\xEF\xBB\xBF\r\n\\*{64}\r\n" + stamp + " Start\r\n\r\n" +
                                          stamp + "  started\r\nfrom the foundation")));

  // Crossing the size limit moves the log to varnoxis.OLD and starts again.
  std::string linea(998, 'x');
  // Each entry takes 998 characters plus CR LF, 1000 bytes, so 501 of them reach 501000 and pass
  // the limit once.
  for (int i = 0; i < 501; i++) (*RegistraGPS)(linea.c_str(), false);
  ASSERT_EQ(access(principal.Fichero("varnoxis.OLD").c_str(), F_OK), 0);
  EXPECT_GE(varno_test::ReadFile(principal.Fichero("varnoxis.OLD")).size(), 499998u);
  EXPECT_LT(varno_test::ReadFile(log).size(), 499998u);

  // Deletion writes the End line, so the file is read only afterwards.
  delete RegistraGPS;
  RegistraGPS = nullptr;
  EXPECT_EQ(TRegistra::Comun(), nullptr);
  EXPECT_TRUE(std::regex_search(varno_test::ReadFile(log), std::regex(stamp + "  End\r\n$")));
}

TEST(RegistraGPS, WarningsArePrefixedByLevel) {
  LogPrincipalPrueba principal;
  const struct {
    int nivel;
    const char* entrada;
  } casos[] = {{0, "ERROR: w0"}, {3, "ERROR: w3"}, {1, "Debug: w1"}, {4, "Debug: w4"}, {2, "Warning: w2"}, {7, "w7"}};
  for (const auto& c : casos) RegistraGPS->EvWarning(nullptr, 1, ("w" + std::to_string(c.nivel)).c_str(), c.nivel);
  RegistraGPS_c("plain", false);
  const std::string log = principal.Texto();
  const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})";
  for (const auto& c : casos) {
    const bool error = c.nivel == 0 || c.nivel == 3;
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string(error ? "\r\nERROR! ERROR! ERROR! ERROR!" : "") +
                                                  "\r\n" + stamp + "  " + c.entrada + "(\r\n|$)")))
        << c.entrada;
  }
  EXPECT_TRUE(std::regex_search(log, std::regex("\r\nplain$")));
}

}  // namespace
