// Waypoint files read from GPX: which sections count, the flags a read leaves, and the
// picture beside a file that gives every waypoint its symbol.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "support/TestSupport.h"

namespace {

// The root element is left open, so whoever uses this text has to add the closing tag after the
// body.
const char* const kCabecera =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

// Each test gets its own fixture object, and so its own folder and an error string that starts
// fresh.
class BalizasGpx : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Lectores_GPX_TXT();
  }
  // Closes the root element after the body and returns the full path, which a test can compare
  // with the name the list keeps.
  std::string Escribe(const std::string& nombre, const std::string& cuerpo) {
    std::string f = dir.file(nombre);
    varno_test::WriteFile(f, kCabecera + cuerpo + "</gpx>\n");
    return f;
  }
  varno_test::TempDir dir;
  DString error;
};

}  // namespace

TEST_F(BalizasGpx, OnlyAFileOfWaypointsAloneKeepsItsName) {
  TBalizas solo(nullptr);
  // Three waypoints are written but two are expected: the one without a longitude is skipped and
  // does not fail the file, so "B" moves up to index 1.
  std::string f = Escribe("solo.gpx",
                          "<wpt lat=\"41.5\" lon=\"2.25\"><ele>10</ele><name>A</name></wpt>"
                          "<wpt lat=\"41.6\"><name>no longitude</name></wpt>"
                          "<wpt lat=\"-3\" lon=\"-4\"><name>B</name></wpt>");
  ASSERT_TRUE(solo.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  ASSERT_EQ(solo.Numero(), 2);
  EXPECT_STREQ(solo[0].Nombre(), "A");
  EXPECT_NEAR(solo[1].posicion.Lon(), -4, 1e-6);
  // After reading waypoints alone, the list keeps the path as its name and counts neither as
  // modified nor as needing a new name.
  EXPECT_STREQ(solo.nombre.c_str(), f.c_str());
  EXPECT_FALSE(solo.flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_FALSE(solo.flags & FLAG_ELEM_MODIFICADO);

  // Beside a track the waypoints are read and the file must be saved under a new name; the
  // waypoints read join those already held.
  TBalizas mixto(nullptr);
  std::string g = Escribe("mixto.gpx",
                          "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>"
                          "<wpt lat=\"5\" lon=\"6\"><name>C</name></wpt>");
  // This first read brings in two waypoints and, as checked above for the same file, leaves the
  // save-as flag clear. The flag seen at the end therefore comes from the second read, which puts
  // "C" at index 2.
  ASSERT_TRUE(mixto.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr));
  ASSERT_TRUE(mixto.Lee_GPX(TStringNomFitx(g.c_str()), error, nullptr, false)) << error.c_str();
  ASSERT_EQ(mixto.Numero(), 3);
  EXPECT_STREQ(mixto[2].Nombre(), "C");
  EXPECT_TRUE(mixto.flags & FLAG_ELEM_GUARDAR_COMO);
}

// Two ways to fail: a well-formed file with a track only, whose message is fixed, and a document
// cut short, where some message is enough.
TEST_F(BalizasGpx, AFileWithoutWaypointsFails) {
  TBalizas b(nullptr);
  std::string f = Escribe("t.gpx", "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>");
  EXPECT_FALSE(b.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr));
  EXPECT_STREQ(error.c_str(), "No waypoints sections in this file!");
  std::string roto = dir.file("roto.gpx");
  // Written directly because Escribe would close the root element; here both the waypoint and the
  // root stay open.
  varno_test::WriteFile(roto, std::string(kCabecera) + "<wpt lat=\"1\" lon=\"2\">");
  EXPECT_FALSE(b.LeeEx(TStringNomFitx(roto.c_str()), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  // The cut file had already given a start tag with valid coordinates, yet that half-read waypoint
  // must not stay in the list.
  EXPECT_EQ(b.Numero(), 0);
}

// The symbol is the picture's file name without folder or extension, and the picture is matched by
// sharing the base name of the GPX file.
TEST_F(BalizasGpx, APictureBesideTheFileIsEveryWaypointsSymbol) {
  TBalizas b(nullptr);
  std::string f = Escribe("cumbres.gpx",
                          "<wpt lat=\"1\" lon=\"2\"><name>A</name><sym>Flag</sym></wpt>"
                          "<wpt lat=\"3\" lon=\"4\"><name>B</name></wpt>");
  // Two bytes are no decodable bitmap, so the symbol must come from the file being there and not
  // from its image.
  varno_test::WriteFile(dir.file("cumbres.bmp"), "BM");
  ASSERT_TRUE(b.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(b.Numero(), 2);
  // The picture wins over the file's own symbol, "Flag" for A, and also fills in B, which has
  // none.
  EXPECT_STREQ(b[0].GetSubString(TBaliza::TXT_SIMBOLO), "cumbres");
  EXPECT_STREQ(b[1].GetSubString(TBaliza::TXT_SIMBOLO), "cumbres");
}
