// Route area against GeographicLib's Planimeter (WGS 84 geodesic polygon).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// Compares TRuta::Area with the area the Planimeter program computes for the same polygon. Each
// vertex goes both into the route and into the program's input, in the same order.
TPuntoCoord P_Ruta_oracle(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

}  // namespace

TEST(RutaOracle, AreaAcrossAUtmZoneEdgeMatchesPlanimeter) {
  // Skips the test, rather than failing it, where the program is not installed.
  if (!varno_test::HaveTool("Planimeter")) GTEST_SKIP() << "Planimeter missing";
  struct Case {
    const char* nombre;
    std::vector<std::pair<double, double>> vertices;
  } const cases[] = {
      // Across 6 degrees east: zones 31 and 32.
      {"zone edge", {{45, 5.5}, {45, 6.5}, {45.5, 6.5}, {45.5, 5.5}}},
      {"zone edge triangle", {{46.2, 5.2}, {46.0, 6.9}, {46.6, 6.3}}},
      // Wholly in zone 31.
      {"one zone", {{41.3, 1.9}, {41.3, 2.3}, {41.6, 2.2}, {41.5, 1.95}}},
  };
  for (const Case& c : cases) {
    TRuta r(nullptr);
    std::ostringstream entrada;
    entrada.precision(10);
    for (auto& v : c.vertices) {
      r.Anyade_coord(P_Ruta_oracle(v.first, v.second), "v");
      entrada << v.first << " " << v.second << "\n";
    }
    auto salida = varno_test::RunNumbers("Planimeter", entrada.str());
    ASSERT_FALSE(salida.empty()) << c.nombre;
    ASSERT_GE(salida.back().size(), 3u) << c.nombre;
    // Planimeter prints the vertex count, the perimeter and the area, so the third number is used.
    // Its sign depends on the direction of travel, hence the absolute value.
    double ref = std::fabs(salida.back()[2]);
    // The limit is relative, half a percent: the first polygon covers roughly 4,360 square
    // kilometres, which allows about 22.
    EXPECT_NEAR(r.Area(), ref, ref * 0.005) << c.nombre;
  }
}
