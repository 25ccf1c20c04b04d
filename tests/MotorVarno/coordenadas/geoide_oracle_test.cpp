// Geoid height at every node of the built-in tables compared with PROJ's EGM96 grid.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "MotorVarno/coordenadas/geoide.h"
#include "support/TestSupport.h"

TEST(GeoideOracle, NodesMatchEgm96) {
  VARNO_REQUIRE_TOOL("cct");
  struct stat st;
  if (stat("/usr/share/proj/egm96_15.gtx", &st) != 0) GTEST_SKIP() << "egm96_15.gtx not installed";
  std::ostringstream entrada;
  for (int lat = -80; lat <= 80; lat += 10)
    for (int lon = -180; lon <= 180; lon += 10) entrada << lon << ' ' << lat << " 0\n";
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("in.txt"), entrada.str());
  varno_test::RunResult r = varno_test::Run(
      "cct -d 3 +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad"
      " +step +proj=vgridshift +grids=egm96_15.gtx +multiplier=1"
      " +step +proj=unitconvert +xy_in=rad +xy_out=deg < " + dir.file("in.txt"));
  ASSERT_EQ(r.status, 0);
  std::istringstream salida(r.output);
  double lon, lat, h;
  std::string resto;
  int n = 0;
  while (salida >> lon >> lat >> h && std::getline(salida, resto)) {
    TPuntoCoord p;
    p.Set_xy(vector2D(std::round(lon), std::round(lat)));
    EXPECT_NEAR(Calcula_Altura_Geoide(p), h, 11) << lon << "," << lat;
    ++n;
  }
  EXPECT_EQ(n, 17 * 37);
}
