// GPX waypoints gpsbabel wrote read here with the names, positions and altitudes that
// `gpsbabel -w -o unicsv` reports for the same file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Campos;

}  // namespace

// One input file is rewritten by gpsbabel as GPX 1.0 and as 1.1, and each rewritten file is then
// read twice: by gpsbabel into CSV and by LeeEx. The CSV is the reference, so rounding made while
// gpsbabel writes the GPX reaches both sides alike.
TEST(BalizasGpxOracle, WaypointsGpsbabelWroteReadWithItsValues) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  std::string src =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">";
  char l[300];
  for (int i = 0; i < 25; i++) {
    // Latitudes run from -60 to about 59.70 and longitudes from -170 to about 150.30, which covers
    // the four sign combinations' ranges without leaving the legal limits.
    std::snprintf(l, sizeof l, "<wpt lat=\"%.7f\" lon=\"%.7f\">", -60 + i * 4.9876543,
                  -170 + i * 13.3456789);
    src += l;
    // Points 1, 5, 9, 13, 17 and 21 get no altitude and feed the empty-cell branch below. Point 0
    // gets -20.37, so a negative altitude is covered too.
    if (i % 4 != 1) src += "<ele>" + std::to_string(-20.37 + i * 97.31) + "</ele>";
    // The name holds escaped characters: for i = 3 the reader must return "P03 & <3>".
    std::snprintf(l, sizeof l, "<name>P%02d &amp; &lt;%d&gt;</name><desc>about %d</desc></wpt>",
                  i, i, i);
    src += l;
  }
  varno_test::WriteFile(dir.file("in.gpx"), src + "</gpx>\n");
  for (const char* version : {"1.0", "1.1"}) {
    std::string g = dir.file(std::string("babel") + version + ".gpx");
    auto x = varno_test::Run("gpsbabel -w -i gpx -f '" + dir.file("in.gpx") +
                             "' -o gpx,gpxver=" + version + " -F '" + g + "' 2>&1");
    ASSERT_EQ(x.status, 0) << x.output;
    auto u = varno_test::Run("gpsbabel -w -i gpx -f '" + g + "' -o unicsv -F - 2>&1");
    ASSERT_EQ(u.status, 0) << u.output;
    std::istringstream in(u.output);
    std::string linea;
    std::vector<std::vector<std::string>> filas;
    while (std::getline(in, linea)) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      if (!linea.empty()) filas.push_back(Campos(linea));
    }
    // One header row and 25 waypoints. The comparison loop indexes these rows, so a wrong count
    // has to stop the test here.
    ASSERT_EQ(filas.size(), 26u);
    const std::vector<std::string>& cab = filas[0];
    // Columns are found by title, so their order does not matter; -1 means not found and must not
    // reach the indexing below.
    int n = -1, la = -1, lo = -1, al = -1;
    for (int i = 0; i < (int)cab.size(); i++) {
      if (cab[i] == "Name") n = i;
      if (cab[i] == "Latitude") la = i;
      if (cab[i] == "Longitude") lo = i;
      if (cab[i] == "Altitude") al = i;
    }
    ASSERT_TRUE(n >= 0 && la >= 0 && lo >= 0 && al >= 0) << u.output;

    TBalizas b(nullptr);
    DString error;
    ASSERT_TRUE(b.LeeEx(TStringNomFitx(g.c_str()), error, nullptr, false, nullptr))
        << error.c_str();
    ASSERT_EQ(b.Numero(), 25) << version;
    for (int i = 0; i < 25; i++) {
      const std::vector<std::string>& f = filas[(size_t)i + 1];
      EXPECT_EQ(b[i].Nombre(), f[(size_t)n]) << version << " " << i;
      EXPECT_NEAR(b[i].posicion.Lat(), std::stod(f[(size_t)la]), 1e-6) << version << " " << i;
      EXPECT_NEAR(b[i].posicion.Lon(), std::stod(f[(size_t)lo]), 1e-6) << version << " " << i;
      // An empty cell is a waypoint without altitude, which TBalizas marks with a value of -999 or
      // lower instead of 0.
      if (f[(size_t)al].empty())
        EXPECT_LE(b[i].posicion.altura, -999) << version << " " << i;
      else
        EXPECT_NEAR(b[i].posicion.altura, std::stod(f[(size_t)al]), 0.1) << version << " " << i;
    }
  }
}
