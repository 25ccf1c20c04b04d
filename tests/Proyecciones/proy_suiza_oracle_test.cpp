// The Swiss grid series compared with the rigorous oblique conformal cylindrical projection
// of PROJ's cs2cs on the Bessel ellipsoid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_suiza.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

const char* const kSomerc =
    "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel";

}  // namespace

// The series are truncated, so they agree with the rigorous projection best near Bern: to
// 1 mm and 1e-8 degree there, to 1 cm and 2e-7 degree (about 1.5 cm) over the whole country.
TEST(ProySuizaOracle, SeriesMatchTheRigorousProjectionBothWays) {
  VARNO_REQUIRE_TOOL("cs2cs");
  struct Region {
    double oeste, sur, este, norte;
    double tol_plano, tol_grados;
  };
  const Region regiones[] = {
      {6.9, 46.5, 8.0, 47.4, 1e-3, 1e-8},
      {5.9, 45.8, 10.5, 47.9, 0.01, 2e-7},
  };
  varno_test::Azar azar{14};
  TProyeccionSuiza p;
  for (const Region& r : regiones) {
    std::vector<TPuntoGrados> puntos;
    for (int i = 0; i < 300; i++) puntos.emplace_back(azar(r.oeste, r.este), azar(r.sur, r.norte));
    auto filas = varno_test::Cs2csPuntos(std::string("+proj=longlat +ellps=bessel +to ") + kSomerc, puntos, 17);
    ASSERT_EQ(filas.size(), puntos.size());
    for (size_t i = 0; i < puntos.size(); i++) {
      ASSERT_GE(filas[i].size(), 2u);
      const TPuntoGrados& g = puntos[i];
      vector3D v(0, 0, 0);
      ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, 0));
      EXPECT_NEAR(v.x, filas[i][0], r.tol_plano) << g.x << " " << g.y;
      EXPECT_NEAR(v.y, filas[i][1], r.tol_plano) << g.x << " " << g.y;
      TPuntoGrados h;
      ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(filas[i][0], filas[i][1], 0), h, 0));
      EXPECT_NEAR(h.x, g.x, r.tol_grados) << g.x << " " << g.y;
      EXPECT_NEAR(h.y, g.y, r.tol_grados) << g.x << " " << g.y;
    }
  }
}
