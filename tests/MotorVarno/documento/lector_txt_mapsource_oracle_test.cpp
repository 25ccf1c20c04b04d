// MapSource text written by gpsbabel's garmin_txt: waypoints with their symbols and tracks
// with their segments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/lector_txt_mapsource.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

namespace {

// Converts a stored position to degrees so that it can be compared with the numbers in the GPX:
// latitude comes back in y and longitude in x.
TPuntoGrados Grados(const TPuntoCoord& c) {
  TPuntoGrados g;
  c.A_Grados(g, -1);
  return g;
}

// Input of both tests: four waypoints and two tracks of two and three points. The gaps are
// deliberate: B, C, D and the first point of T2 have no elevation, and only A has a description.
// The expected tables and the counts 4 and 5 below follow this text, so they change together.
const char* const kGPX =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"40.4251\" lon=\"-3.6875\"><ele>650.5</ele><name>A</name><desc>first one</desc>"
    "<sym>Flag, Red</sym></wpt>\n"
    "<wpt lat=\"-33.5\" lon=\"151.25\"><name>B</name><sym>Diamond, Green</sym></wpt>\n"
    "<wpt lat=\"64.1\" lon=\"-21.9\"><name>C</name><sym>Campground</sym></wpt>\n"
    "<wpt lat=\"0.5\" lon=\"0.25\"><name>D</name><sym>Gas Station</sym></wpt>\n"
    "<trk><name>T1</name><trkseg>\n"
    "<trkpt lat=\"40.1\" lon=\"-3.1\"><ele>100</ele><time>2020-05-01T10:00:00Z</time></trkpt>\n"
    "<trkpt lat=\"40.2\" lon=\"-3.2\"><ele>110</ele><time>2020-05-01T10:00:10Z</time></trkpt>\n"
    "</trkseg></trk>\n"
    "<trk><name>T2</name><trkseg>\n"
    "<trkpt lat=\"-12.345678\" lon=\"130.5\"><time>2020-05-01T11:00:00Z</time></trkpt>\n"
    "<trkpt lat=\"-12.4\" lon=\"130.6\"><ele>5</ele><time>2020-05-01T11:01:00Z</time></trkpt>\n"
    "<trkpt lat=\"-12.5\" lon=\"130.7\"><ele>6</ele><time>2020-05-01T11:02:00Z</time></trkpt>\n"
    "</trkseg></trk>\n</gpx>\n";

}  // namespace

TEST(LectorTXTMapsourceOracle, GpsbabelWaypointsAndTracks) {
  // GTEST_SKIP returns from the test, so nothing below runs on a machine without gpsbabel.
  if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string fg = dir.file("x.gpx"), ft = dir.file("x.txt");
  varno_test::WriteFile(fg, kGPX);
  // utc=0 makes gpsbabel write the times in UTC. Otherwise they would be moved to the machine's
  // time zone and miss the expected seconds.
  varno_test::RunResult r =
      varno_test::Run("gpsbabel -i gpx -f '" + fg + "' -o garmin_txt,utc=0 -F '" + ft + "'");
  ASSERT_EQ(r.status, 0) << r.output;

  TBalizas b(nullptr);
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  // v is only a reference to what v_propio holds, so v_propio has to stay in scope as long as v is
  // used.
  TVolGPS& v = *v_propio;
  TLectorTXTMapsource lector;
  DString error;
  ASSERT_TRUE(lector.Lee(TStringNomFitx(ft.c_str()), error, &b, nullptr, &v)) << error.c_str();

  // Positions come as degrees and thousandths of minutes: 1e-5 degree.
  struct W {
    const char* nombre;
    double lat, lon;
    const char* simbolo;
  } w[] = {{"A", 40.4251, -3.6875, "Flag, Red"},
           {"B", -33.5, 151.25, "Diamond, Green"},
           {"C", 64.1, -21.9, "Campground"},
           {"D", 0.5, 0.25, "Gas Station"}};
  // Stops here on a wrong count, because the loop indexes the list up to 3.
  ASSERT_EQ(b.Numero(), 4);
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(w[i].nombre);
    const TBaliza& x = b[i];
    EXPECT_STREQ(x.Nombre(), w[i].nombre);
    // The text keeps 0.001 minute, so rounding moves a coordinate by up to 0.0005 / 60 = 8.3e-6
    // degree, just inside the tolerance.
    EXPECT_NEAR(Grados(x.posicion).y, w[i].lat, 1e-5);
    EXPECT_NEAR(Grados(x.posicion).x, w[i].lon, 1e-5);
    EXPECT_STREQ(x.GetSubString(TBaliza::TXT_SIMBOLO),
                 GarminIcons.Busca_StrIconMapsource(w[i].simbolo));
  }
  // The loop takes its expected symbol from the icon table itself, and EXPECT_STREQ also accepts
  // two null strings. These literals pin two real names.
  EXPECT_STREQ(b[0].GetSubString(TBaliza::TXT_SIMBOLO), "Red Flag");
  EXPECT_STREQ(b[1].GetSubString(TBaliza::TXT_SIMBOLO), "Green Diamond");
  EXPECT_STREQ(b[0].GetSubString(TBaliza::TXT_DESCRIPCION), "first one");
  // 650.5 may be written as 650 or as 651, and 651 with a tolerance of 1 accepts both.
  EXPECT_NEAR(b[0].posicion.altura, 651, 1.0);  // written in whole metres

  // Both tracks land in the one TVolGPS, one after the other: 2 + 3 points.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 5);
  // The third latitude needs the tolerance: 12.345678 is 12 degrees 20.74068 minutes, written as
  // 20.741, which reads back 5.3e-6 degree away.
  const double lat[] = {40.1, 40.2, -12.345678, -12.4, -12.5};
  const double lon[] = {-3.1, -3.2, 130.5, 130.6, 130.7};
  const double t0 = TTemps(2020, 5, 1, 10, 0, 0).Segs1970();
  // Seconds after 10:00:00: T2 starts at 11:00:00, which is 3600 later, and goes on in steps of a
  // minute.
  const double t[] = {t0, t0 + 10, t0 + 3600, t0 + 3660, t0 + 3720};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Grados(volgps_prueba::Punto(v, i).coord).y, lat[i], 1e-5);
    EXPECT_NEAR(Grados(volgps_prueba::Punto(v, i).coord).x, lon[i], 1e-5);
    EXPECT_NEAR(volgps_prueba::Punto(v, i).tiempo.segs, t[i], 1.0);
  }
  EXPECT_NEAR(volgps_prueba::Punto(v, 1).Altura(), 110, 1.0);
  EXPECT_LE(volgps_prueba::Punto(v, 2).Altura(), -999);  // no altitude in the file
  // One segment per track, each named.
  EXPECT_FALSE(volgps_prueba::Punto(v, 0).flags_punt.flags & TFlagsPunt::UNIDO);
  // UNIDO ties a point to the one before it. It is clear on points 0 and 2, where T1 and T2 begin,
  // so the two tracks are not drawn together as one line.
  EXPECT_TRUE(volgps_prueba::Punto(v, 1).flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_FALSE(volgps_prueba::Punto(v, 2).flags_punt.flags & TFlagsPunt::UNIDO);
  ASSERT_NE(volgps_prueba::Punto(v, 2).tramo, nullptr);
  EXPECT_STREQ(volgps_prueba::Punto(v, 2).tramo->nombre.c_str(), "T2");
}

// Every grid MapSource writes, on WGS 84 and on other datums, against gpsbabel's own reading
// of the same file.
TEST(LectorTXTMapsourceOracle, GridsAndDatumsReadAsGpsbabelReadsThem) {
  if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
  // The cases below name datums other than WGS 84, which the reader looks up by name, so the table
  // is loaded before any reading.
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string fg = dir.file("x.gpx");
  varno_test::WriteFile(fg, kGPX);
  // opciones is pasted straight after the datum on the command line, so a non-empty one has to
  // begin with its own comma.
  struct Caso {
    const char* grid;
    const char* datum;
    const char* opciones;
  } casos[] = {
      {"ddd", "WGS 84", ""},
      {"dmm", "WGS 84", ",prec=5"},
      {"dms", "WGS 84", ""},
      {"utm", "WGS 84", ""},
      // Names as gpsbabel writes them, Garmin's: "European 1950 mean" is the table's
      // "European 1950 (Mean)".
      {"ddd", "European 1950 mean", ",prec=6"},
      {"dmm", "European 1950 mean", ""},
      {"dms", "Ord Srvy Grt Britn", ""},
      {"utm", "European 1950 mean", ",dist=s"},  // altitudes in feet
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grid) + " " + c.datum);
    // A file name per case, g0.txt to g7.txt, keeps one grid's text from being read as another's.
    const std::string ft = dir.file("g" + std::to_string(n++) + ".txt");
    // The datum goes in double quotes because its name has blanks and the shell would split it.
    // 2>&1 brings gpsbabel's messages into r.output, which the assertion prints.
    varno_test::RunResult r =
        varno_test::Run("gpsbabel -i gpx -f '" + fg + "' -o garmin_txt,utc=0,grid=" + c.grid +
                        ",datum=\"" + c.datum + "\"" + c.opciones + " -F '" + ft + "' 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    // utc=0 is needed again on the way back, or gpsbabel would shift the times it reads and the
    // two readings would differ by the zone.
    const std::string entrada = "-i garmin_txt,utc=0 -f '" + ft + "'";
    const auto wpt = varno_test::Unicsv(entrada);
    // With -t gpsbabel hands over the track points instead of the waypoints.
    const auto trk = varno_test::Unicsv("-t " + entrada);

    TBalizas b(nullptr);
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    TLectorTXTMapsource lector;
    DString error;
    ASSERT_TRUE(lector.Lee(TStringNomFitx(ft.c_str()), error, &b, nullptr, &v)) << error.c_str();
    ASSERT_EQ(b.Numero(), (int)wpt.size());
    // Equal counts alone would also pass if both readers found nothing, so the number is fixed
    // too.
    ASSERT_EQ(wpt.size(), 4u);
    for (int i = 0; i < b.Numero(); i++) {
      SCOPED_TRACE(b[i].Nombre());
      EXPECT_EQ(wpt[i].at("Name"), b[i].Nombre());
      // Ten times tighter than against the GPX: both sides read the same rounded text, so the
      // writer's rounding drops out of the comparison.
      EXPECT_NEAR(Grados(b[i].posicion).y, varno_test::NumUnicsv(wpt[i], "Latitude"), 1e-6);
      EXPECT_NEAR(Grados(b[i].posicion).x, varno_test::NumUnicsv(wpt[i], "Longitude"), 1e-6);
      const double alt = varno_test::NumUnicsv(wpt[i], "Altitude");
      // A missing altitude is NaN on gpsbabel's side and a value below -9000 on the reader's, so
      // the two cannot be compared as numbers.
      if (std::isnan(alt)) EXPECT_LT(b[i].posicion.altura, -9000);
      else EXPECT_NEAR(b[i].posicion.altura, alt, 0.1);
    }
    ASSERT_EQ(volgps_prueba::NumeroPuntos(v), (int)trk.size());
    // As with the waypoints, the fixed count keeps two empty readings from passing.
    ASSERT_EQ(trk.size(), 5u);
    for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(Grados(volgps_prueba::Punto(v, i).coord).y, varno_test::NumUnicsv(trk[i], "Latitude"), 1e-6);
      EXPECT_NEAR(Grados(volgps_prueba::Punto(v, i).coord).x, varno_test::NumUnicsv(trk[i], "Longitude"), 1e-6);
      EXPECT_NEAR(volgps_prueba::Punto(v, i).tiempo.segs, varno_test::SegundosUnicsv(trk[i]), 1.0);
    }
  }
}
