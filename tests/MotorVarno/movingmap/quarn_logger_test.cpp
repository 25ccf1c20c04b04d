// The navigation-event log: nothing is written until a file is opened; one file a local day;
// the device identifier, the warning codes, the compass words of the route-data line and its
// rate of one line per 9.9 s.
#include "MotorVarno/movingmap/quarn_logger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "tests/support/TestSupport.h"

namespace {

TTempsLocal ahora;
void Reloj(TTempsLocal& t) { t = ahora; }

// Fields of the route-data line: course 3.2 rad and 10 m/s, the rest 0.
bool Campos(TDatos_Varnoxis*, int campo, double& v) {
  v = campo == 22 ? 3.2 : campo == 21 ? 10 : campo == 198 ? 41.5 : 0;
  return true;
}

class Logger : public ::testing::Test {
 protected:
  void SetUp() override {
    app = TStringNomFitx::Ret_Path_AppData();
    TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
    ahora = TTempsLocal(2024, 3, 5, 23, 59, 50);
    log.reloj = Reloj;
    TQuarnLogger::Enlaza_Campos(Campos);
  }
  void TearDown() override {
    TQuarnLogger::Enlaza_Campos(nullptr);
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
  // The day's file, without the text mark the log starts with.
  std::string Fichero(const char* dia) {
    const std::string t = varno_test::ReadFile(dir.file(std::string("log/data") + dia + ".txt"));
    return t.rfind("\xEF\xBB\xBF", 0) == 0 ? t.substr(3) : t;
  }

  varno_test::TempDir dir;
  DString app;
  TQuarnLogger log;
};

TEST_F(Logger, ClosedItWritesNothingOpenItWritesOneFileADay) {
  log.LogJourneyStart(true, false, 7);
  log.NewTrackPoint(nullptr);
  EXPECT_FALSE(log.UsaBoolLogger(0));
  EXPECT_EQ(Fichero("20240305"), "");

  DString id("ABCDEFGHIJ");
  log.SetNDIdentifier(id);
  log.InitLogger();
  ASSERT_TRUE(log.UsaBoolLogger(0));
  log.LogJourneyStart(true, false, 7);
  log.LogNavigationMode(1);
  log.LogFunctionOnOff(true, 201, false);
  log.SetWarningCode('R', 7);
  log.SetWarningCode('E', 1);  // the program title keeps the previous code
  log.LogWarningMessage();
  EXPECT_EQ(Fichero("20240305"),
            "\r\nQNVDEFG 05032024 23:59:50 J JOU0007 Y S "
            "\r\nQNVDEFG 05032024 23:59:50 M 3"
            "\r\nQNVDEFG 05032024 23:59:50 F 0201v1"
            "\r\nQNVDEFG 05032024 23:59:50 W R007");
  // Two fixes 5 s apart give one route-data line; one 10 s after the first another, which
  // after midnight goes to the new day's file.
  log.NewTrackPoint(nullptr);
  ahora = TTempsLocal(2024, 3, 5, 23, 59, 55);
  log.NewTrackPoint(nullptr);
  ahora = TTempsLocal(2024, 3, 6, 0, 0, 0);
  log.NewTrackPoint(nullptr);
  const std::string ayer = Fichero("20240305");
  EXPECT_NE(ayer.find("\r\nQNVDEFG 05032024 23:59:50 T +041.50000 +000.00000 00 036.00 000 00 S  "), std::string::npos)
      << ayer;
  EXPECT_EQ(ayer.find(" T ", ayer.find(" T ") + 1), std::string::npos) << "one line in those 5 s";
  EXPECT_NE(Fichero("20240306").find("QNVDEFG 06032024 00:00:00 T "), std::string::npos);
}

TEST_F(Logger, IdentifiersAndCompassWords) {
  struct Id {
    const char* id;
    const char* resultado;
  };
  for (const Id& c : {Id{"ABCDEFGHIJ", "DEFG"}, Id{"AB", ""}, Id{"ABCD", "A"}}) {
    DString id(c.id);
    log.SetNDIdentifier(id);
    log.InitLogger();
    DString linea;
    log.Head(linea);
    EXPECT_EQ(std::string(linea.c_str()).substr(0, 3 + std::string(c.resultado).size() + 1),
              std::string("QNV") + c.resultado + " ")
        << c.id;
  }
  struct Rumbo {
    double radianes;
    const char* texto;
  };
  const Rumbo rumbos[] = {{0, "N  "}, {0.5, "NE "}, {M_PI / 2, "E  "}, {2.5, "SE  "}, {3.2, "S  "},
                          {3.7, "SW "}, {4.7, "W  "}, {5.5, "NW "}, {6.0, "N "},   {7.0, "  "}};
  for (const Rumbo& r : rumbos) EXPECT_STREQ(TQuarnLogger::Rumbo_Texto(r.radianes), r.texto) << r.radianes;
}

}  // namespace
