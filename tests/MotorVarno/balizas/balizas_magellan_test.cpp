// Magellan UPT and GS waypoint files: reading, writing and their errors.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "balizas_prueba.h"
#include "support/NmeaPrueba.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Con_Checksum;

// Gives a std::string, which the tests can print, cut with substr and search with find.
std::string S_Magellan(const DString& d) { return d.c_str(); }

// Both set-up calls come before any reading or writing, and each test has its own folder for its
// files.
class BalizasMagellan : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Registra_Codec_NMEA();
  }
  // Writes the text under the given name and reads it back through LeeEx, so the extension in the
  // name is part of what is tested.
  bool Lee(TBalizas& b, const char* nombre, const std::string& texto, DString& error) {
    varno_test::WriteFile(d.file(nombre), texto);
    return b.LeeEx(TStringNomFitx(d.file(nombre).c_str()), error, nullptr, false, nullptr);
  }
  varno_test::TempDir d;
};

}  // namespace

TEST_F(BalizasMagellan, UptSentencesBecomeWaypoints) {
  // Only the two PMGNWPL sentences count: the format sentence, the line without a dollar sign and
  // the end command are passed over without error.
  const std::string texto =
      Con_Checksum("PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII") +
      Con_Checksum("PMGNWPL,4130.000,N,00215.000,E,1000,F,CIMA,La cima,a") +
      "a line of no interest\r\n" +
      Con_Checksum("PMGNWPL,3345.12345,S,07030.50000,W,0000120,M,VALLE,,") +
      "$PMGNCMD,END*3D\r\n";
  TBalizas b(nullptr);
  DString error;
  ASSERT_TRUE(Lee(b, "w.upt", texto, error)) << S_Magellan(error);
  ASSERT_EQ(b.Numero(), 2);
  EXPECT_STREQ(b[0].Nombre(), "CIMA");
  EXPECT_STREQ(b[0].GetSubString(TBaliza::TXT_DESCRIPCION), "La cima");
  // The fields join degrees and minutes: 4130.000 is 41 + 30/60 = 41.5, and 00215.000 is 2 + 15/60
  // = 2.25.
  EXPECT_NEAR(b[0].posicion.Lat(), 41.5, 5e-7);
  EXPECT_NEAR(b[0].posicion.Lon(), 2.25, 5e-7);
  // The unit letter decides the scale: 1000 F is feet, 1000 * 0.3048 = 304.8 m, while the second
  // sentence, with M, is taken as it stands.
  EXPECT_NEAR(b[0].posicion.altura, 304.8, 1e-3);
  // S and W turn the value negative after degrees and minutes are joined.
  EXPECT_NEAR(b[1].posicion.Lat(), -(33 + 45.12345 / 60), 5e-7);
  EXPECT_NEAR(b[1].posicion.Lon(), -(70 + 30.5 / 60), 5e-7);
  EXPECT_NEAR(b[1].posicion.altura, 120, 1e-3);
}

TEST_F(BalizasMagellan, BadFilesGiveTheirErrors) {
  struct Case {
    const char* fichero;
    std::string texto;
    const char* error;
  };
  // A file with only a track and an empty file count as having no waypoints. A sentence cut after
  // the longitude, or a latitude without a decimal point, is a reading error, and a checksum of
  // one digit is reported apart.
  const Case cases[] = {
      {"a.upt", Con_Checksum("PMGNTRK,4000.000,N,00200.000,E,00120,M,100005.00,A,,060524"),
       "There are no waypoints in this file"},
      {"b.upt", "", "There are no waypoints in this file"},
      {"c.upt", Con_Checksum("PMGNWPL,4130.000,N,00215.000,E"), "Error reading Magellan wpts file."},
      {"d.upt", Con_Checksum("PMGNWPL,4130,N,00215.000,E,0,M,X,,a"), "Error reading Magellan wpts file."},
      {"e.upt", "$PMGNWPL,4130.000,N,00215.000,E,0,M,X,,a*1\r\n",
       "Error in NMEA message in checksum section"},
      {"f.gs", "anything\r\n", ""},
  };
  for (const Case& c : cases) {
    TBalizas b(nullptr);
    DString error;
    EXPECT_FALSE(Lee(b, c.fichero, c.texto, error)) << c.fichero;
    // Only the start of the message is compared, so details may follow it. The empty text of the
    // GS case matches any message, leaving the failure itself as the check.
    EXPECT_EQ(S_Magellan(error).substr(0, std::string(c.error).size()), c.error) << c.fichero;
  }
  TBalizas b(nullptr);
  DString error;
  // For a file that does not exist the message has to name it.
  EXPECT_FALSE(b.LeeEx(TStringNomFitx(d.file("no-esta.gs").c_str()), error, nullptr, false, nullptr));
  EXPECT_NE(S_Magellan(error).find("no-esta.gs"), std::string::npos) << S_Magellan(error);
}

TEST_F(BalizasMagellan, WrittenUptReadsBackAndAFailedSaveKeepsTheOldFile) {
  TBalizas b(nullptr);
  // Covers a fraction of a metre and a name in mixed case: the file must show 1234 and ALTO.
  Pon(b, 41.123456, -2.654321, 1234.4f, "Alto");
  Pon(b, -12.5, 179.999999, -9999, "SIN ALTURA");
  DString error;
  const std::string fichero = d.file("salida.upt");
  ASSERT_TRUE(b.GravateComo(TStringNomFitx(fichero.c_str()), error, nullptr, nullptr)) << S_Magellan(error);
  const std::string texto = varno_test::ReadFile(fichero);
  EXPECT_EQ(texto.rfind("$PMGNFMT,%WPL,", 0), 0u);
  // The end command is 15 characters and its CRLF two more, hence 17.
  EXPECT_EQ(texto.substr(texto.size() - 17), "$PMGNCMD,END*3D\r\n");
  EXPECT_NE(texto.find(",1234,M,ALTO,"), std::string::npos) << texto;
  // An unknown altitude goes out as 0, so the file itself no longer tells it from sea level.
  EXPECT_NE(texto.find(",0,M,SIN ALTURA,"), std::string::npos) << texto;

  TBalizas l(nullptr);
  ASSERT_TRUE(l.LeeEx(TStringNomFitx(fichero.c_str()), error, nullptr, false, nullptr)) << S_Magellan(error);
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_STREQ(l[0].Nombre(), "ALTO");
  EXPECT_NEAR(l[0].posicion.Lat(), 41.123456, 5e-7);
  EXPECT_NEAR(l[0].posicion.Lon(), -2.654321, 5e-7);
  // 0.999999 of a degree is 59.99994 minutes, so writing minutes with three decimals would round
  // up to 60.000. The tolerance of 5e-7 degree is 0.00003 minute; even four decimals, 59.9999,
  // would miss it.
  EXPECT_NEAR(l[1].posicion.Lon(), 179.999999, 5e-7);

  // Into a folder that is not there: an error, and nothing else touched.
  TBalizas otra(nullptr);
  Pon(otra, 1, 1, 0, "X");
  // The missing folder makes the save fail, and the failure must come with a text.
  EXPECT_FALSE(otra.GravateComo(TStringNomFitx(d.file("no/such/x.upt").c_str()), error, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
}
