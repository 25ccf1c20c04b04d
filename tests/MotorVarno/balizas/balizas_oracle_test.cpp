// Waypoint files against independent tools: gpsbabel (OziExplorer and GPX), xmllint (GPX 1.1
// schema), iconv (code pages) and GeodSolve (distances of the proximity search).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "balizas_prueba.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

// Drops carriage returns and blank lines, so a comparison of whole rows does not depend on how the
// tool ends its lines.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream in(texto);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) v.push_back(l);
  }
  return v;
}

}  // namespace

// gpsbabel's OziExplorer file has the same extension as the program's own format, so LeeEx has to
// tell them apart by content and note the origin in origen_ozi.
TEST(BalizasOracle, OziExplorerFileFromGpsbabelReadsThroughTheWptReader) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  varno_test::TempDir dir;
  // The second waypoint has neither altitude nor description, to see what the Ozi file's filler
  // value becomes.
  varno_test::WriteFile(dir.file("in.gpx"),
                        "<?xml version=\"1.0\"?>\n"
                        "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                        "<wpt lat=\"41.123456\" lon=\"-2.654321\"><ele>100.0</ele><name>CUMBRE</name>"
                        "<desc>Top of hill</desc></wpt>\n"
                        "<wpt lat=\"-33.5\" lon=\"151.25\"><name>PLAYA</name></wpt>\n"
                        "</gpx>\n");
  auto r = varno_test::Run("gpsbabel -w -i gpx -f '" + dir.file("in.gpx") + "' -o ozi -F '" +
                           dir.file("ozi.wpt") + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;

  Carga_Tabla_Datums();
  TBalizas f(nullptr);
  DString error;
  ASSERT_TRUE(f.LeeEx(TStringNomFitx(dir.file("ozi.wpt").c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  EXPECT_TRUE(f.origen_ozi);
  ASSERT_EQ(f.Numero(), 2);
  EXPECT_STREQ(f[0].Nombre(), "CUMBRE");
  EXPECT_NEAR(f[0].posicion.Lat(), 41.123456, 1e-6);
  EXPECT_NEAR(f[0].posicion.Lon(), -2.654321, 1e-6);
  // 100 m is 328.08 ft, written as 328, which is 99.974 m. The tolerance of 0.01 is tight enough
  // that 100 itself would not pass.
  EXPECT_NEAR(f[0].posicion.altura, 328 * 0.3048, 0.01);  // gpsbabel writes whole feet
  EXPECT_STREQ(f[0].GetSubString(TBaliza::TXT_DESCRIPCION), "Top of hill");
  EXPECT_STREQ(f[1].Nombre(), "PLAYA");
  EXPECT_NEAR(f[1].posicion.Lat(), -33.5, 1e-6);
  EXPECT_EQ(f[1].posicion.altura, -9999);  // -777 ft: no altitude
  // Symbol code 0 through the symbol table.
  const char* s = f[0].GetSubString(TBaliza::TXT_SIMBOLO);
  // A missing symbol text may be a null pointer; it is compared as an empty string.
  EXPECT_STREQ(s ? s : "", GarminIcons.Busca_StrIconOZI(0));

  // Such a file is never written back as WPT, and the old file stays as it was.
  std::string antes = varno_test::ReadFile(dir.file("ozi.wpt"));
  // The save goes to the very file that was read. It must be refused with this exact message, and
  // the bytes compared afterwards show that nothing was written before the refusal.
  EXPECT_FALSE(f.GravateComo(TStringNomFitx(dir.file("ozi.wpt").c_str()), error, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(),
               "Varnoxis cannot save waypoints in the OZI original format. To save in Varnoxis "
               "format, select 'Save Waypoints As'");
  EXPECT_EQ(varno_test::ReadFile(dir.file("ozi.wpt")), antes);
}

// The saved GPX is judged twice: xmllint checks its form against the schema, then gpsbabel checks
// the values.
TEST(BalizasOracle, GpxWaypointsValidateAndReadBackInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  TBalizas f(nullptr);
  // The name holds characters that XML must escape; Pon returns the new waypoint, so its
  // description can be set in the same statement.
  Pon(f, 41.123456, -2.5, 100.5f, "Alpha & <one>").SetSubString(TBaliza::TXT_DESCRIPCION, "first");
  Pon(f, -33.9, 151.2, -9999, "Beta");  // unknown altitude
  // A millionth of a degree shows whether small numbers are written out in full: the schema's
  // decimal type does not accept 1e-06. Altitude 0 must also stay distinct from an unknown one.
  Pon(f, 0.000001, -0.000001, 0, "Zero");
  std::string g = dir.file("w.gpx");
  DString error;
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(g.c_str()), error, nullptr, nullptr)) << error.c_str();

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // The schema is a local fixture and --nonet keeps xmllint off the network.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + g + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;
  std::string texto = varno_test::ReadFile(g);
  // The schema would accept -9999 as a valid number, so the absence of this marker needs a check
  // of its own.
  EXPECT_EQ(texto.find("-9999"), std::string::npos);

  auto r = varno_test::Run("gpsbabel -w -i gpx -f '" + g + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> l = Lineas(r.output);
  // gpsbabel repeats the name where a waypoint has no description.
  std::vector<std::string> esperado = {"No,Latitude,Longitude,Name,Altitude,Description",
                                       "1,41.123456,-2.500000,\"Alpha & <one>\",100.5,\"first\"",
                                       "2,-33.900000,151.200000,\"Beta\",,\"Beta\"",
                                       "3,0.000001,-0.000001,\"Zero\",0.0,\"Zero\""};
  // Whole rows are compared, which fixes order, signs, escaping and the difference between the
  // blank altitude of Beta and the 0.0 of Zero.
  EXPECT_EQ(l, esperado) << r.output;
}

// The same waypoint is read from a code page 1252 file and from a UTF-8 copy that starts with a
// byte-order mark; both must give identical texts and position.
TEST(BalizasOracle, Cp1252FileReadsLikeItsUtf8Copy) {
  VARNO_REQUIRE_TOOL("iconv");
  varno_test::TempDir dir;
  // "Montaña" and "Café" in code page 1252, without a byte-order mark.
  std::string cp1252 =
      "G  WGS 84\r\nU  1\r\n"
      "W  Monta\xf1" "a A 41.00000000\xba" "N 2.00000000\xba" "E 27-MAR-62 00:00:00 100.000000 Caf\xe9\r\n";
  // The string above is split after some hex escapes because an escape takes in as many hex digits
  // as follow: \xf1 directly followed by the letter a would be read as one longer escape.
  varno_test::WriteFile(dir.file("a.wpt"), cp1252);
  // The octal bytes 357 273 277 are EF BB BF, the UTF-8 byte-order mark. The parentheses send the
  // mark and iconv's output into the same file, in that order.
  auto r = varno_test::Run("(printf '\\357\\273\\277'; iconv -f CP1252 -t UTF-8 '" + dir.file("a.wpt") +
                           "') > '" + dir.file("b.wpt") + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  Carga_Tabla_Datums();
  TBalizas a(nullptr), b(nullptr);
  DString ea, eb;
  ASSERT_TRUE(a.LeeEx(TStringNomFitx(dir.file("a.wpt").c_str()), ea, nullptr, false, nullptr)) << ea.c_str();
  ASSERT_TRUE(b.LeeEx(TStringNomFitx(dir.file("b.wpt").c_str()), eb, nullptr, false, nullptr)) << eb.c_str();
  ASSERT_EQ(a.Numero(), 1);
  ASSERT_EQ(b.Numero(), 1);
  EXPECT_STREQ(a[0].Nombre(), "Montaña");
  EXPECT_STREQ(a[0].Nombre(), b[0].Nombre());
  EXPECT_STREQ(a[0].GetSubString(TBaliza::TXT_DESCRIPCION), b[0].GetSubString(TBaliza::TXT_DESCRIPCION));
  // Both files hold the same digits, so the positions must be exactly equal, with no tolerance.
  EXPECT_EQ(a[0].posicion, b[0].posicion);
}

// For 20 random places, Busca_Proximidad must pick the same waypoint as a plain search over the
// distances GeodSolve gives to the 150 waypoints.
TEST(BalizasOracle, NearestEqualsBruteForceOverGeodSolve) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  Config.tiempo_real.SaveNearWaypoints = true;
  // The fixed seed repeats the same points on each run, so a failing k can be studied again.
  varno_test::Azar azar{20261217};
  const double lat0 = 46.2, lon0 = 7.3;
  TBalizas f(nullptr);
  const int n = 150;
  for (int i = 0; i < n; i++) {
    // The offsets spread the waypoints up to about 5.5 km north, south, east and west of the
    // centre, and the radii go from 1000 to 4900 m. Places covered by several waypoints at once
    // are therefore common.
    TBaliza& w = Pon(f, lat0 + azar(-0.05, 0.05), lon0 + azar(-0.07, 0.07), 0, "P");
    w.radio.Set((float)(1000 + 100 * (i % 40)));
  }
  // The bounds are emptied first, so that they are rebuilt from the waypoints' final positions
  // before the first search.
  f.extremos.Vacia();
  f.Incre_Extremos(f.extremos);
  for (int k = 0; k < 20; k++) {
    TPuntoCoord p;
    // The place is encoded first and read back with Lat and Lon for GeodSolve, so both sides
    // measure from the same stored position.
    p.lat = TPuntoCoord::Codifica(lat0 + azar(-0.045, 0.045));
    p.lon = TPuntoCoord::Codifica(lon0 + azar(-0.065, 0.065));
    std::string entrada;
    char linea[128];
    for (int i = 0; i < n; i++) {
      std::snprintf(linea, sizeof linea, "%.10f %.10f %.10f %.10f\n", p.Lat(), p.Lon(),
                    f[i].posicion.Lat(), f[i].posicion.Lon());
      entrada += linea;
    }
    // With -i GeodSolve takes two positions per line and returns two azimuths and the distance,
    // hence column 2 below. Flattening 0 makes the earth a sphere with a radius of 6371000 m.
    auto filas = varno_test::RunNumbers("GeodSolve -e 6371000 0 -i", entrada);
    ASSERT_EQ((int)filas.size(), n);
    int mejor = -1;
    double dmin = 0;
    for (int i = 0; i < n; i++) {
      double s = filas[i][2];
      // A waypoint counts only inside its own radius, cut to whole metres. One at 1200 m with a
      // radius of 1000 loses to one at 1500 m with a radius of 2000. The strict comparison keeps
      // the lower index on equal distances.
      if (s < (int)f[i].radio.AsFloat() && (mejor < 0 || s < dmin)) {
        mejor = i;
        dmin = s;
      }
    }
    float d = 0;
    TBaliza* w = f.Busca_Proximidad(p, -1, 0, d);
    if (mejor < 0) {
      // When no radius reaches the place, the search has to return null and not the nearest
      // waypoint.
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr) << k;
    EXPECT_EQ(f.ultimo_proximidad, mejor) << k;
    // The margin is a thousandth of the distance plus a centimetre: 2.01 m at 2000 m.
    EXPECT_NEAR(d, dmin, 1e-3 * dmin + 0.01) << k;
  }
  Config.tiempo_real.SaveNearWaypoints = false;
}
