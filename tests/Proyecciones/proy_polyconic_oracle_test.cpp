// The polyconic compared with PROJ's spherical poly (sphere of the datum's semi-major axis,
// every northing raised by pi times the radius) on random meridians and points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_polyconic.h"
#include "support/TestSupport.h"

TEST(ProyPolyconicOracle, MatchesProjForwardAndBack) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  uint64_t s = 5;
  auto azar = [&](double a, double b) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * (double)(s >> 11) / 9007199254740992.0;
  };
  for (int conjunto = 0; conjunto < 6; conjunto++) {
    TProyeccionPolyconic p;
    p.lon0 = conjunto == 0 ? 175 : azar(-180, 180);
    p.Calculos();
    std::vector<TPuntoGrados> puntos;
    std::ostringstream in;
    in.precision(17);
    for (int i = 0; i < 60; i++) {
      puntos.emplace_back(p.lon0 + azar(-85, 85), azar(-85, 85));
      in << puntos.back().x << " " << puntos.back().y << "\n";
    }
    char orden[256];
    std::snprintf(orden, sizeof orden,
                  "cs2cs -f %%.6f +proj=longlat +ellps=WGS84 +to +proj=poly +lat_0=0 +lon_0=%.12g +x_0=0 "
                  "+y_0=%.12f +R=6378137",
                  p.lon0, 3.141592653589793 * 6378137);
    auto filas = varno_test::RunNumbers(orden, in.str());
    ASSERT_EQ(filas.size(), puntos.size()) << orden;
    for (size_t i = 0; i < puntos.size(); i++) {
      const TPuntoGrados& g = puntos[i];
      ASSERT_GE(filas[i].size(), 2u);
      vector3D v(0, 0, 0);
      ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, 0));
      EXPECT_NEAR(v.x, filas[i][0], 0.01) << orden << " " << g.x << " " << g.y;
      EXPECT_NEAR(v.y, filas[i][1], 0.01) << orden << " " << g.x << " " << g.y;
      TPuntoGrados h;
      ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(filas[i][0], filas[i][1], 0), h, 0)) << g.x << " " << g.y;
      EXPECT_NEAR(std::remainder(h.x - g.x, 360.0), 0, 1e-8) << orden << " " << g.x << " " << g.y;
      EXPECT_NEAR(h.y, g.y, 1e-8) << orden << " " << g.x << " " << g.y;
    }
  }
}
