// A zone typed in the coordinates manager keeps the easting and northing shown and moves the
// point to them in the new zone, as cs2cs places them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/gestor_coords/gestor_coords_prueba.h"
#include "support/TestSupport.h"

using gestor_coords_prueba::GestorCoords;
using gestor_coords_prueba::Punto;

TEST_F(GestorCoords, ZoneChangeMovesThePointAsCs2csPlacesIt) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Config.coordenadas.Precision_Display = 3;
  const struct Caso {
    double lon, lat;
    int zona;
    const char* texto;  // the value's text; empty: the zone number
  } casos[] = {
      {2.5, 41.5, 30, ""},     // one zone west
      {2.5, 41.5, 32, "32T"},  // one zone east, typed with its band
      {-70.6, -33.4, 18, ""},  // southern hemisphere: the zone keeps it
      {-122.4, 37.8, 9, "9"},  // a one-digit zone
  };
  for (const Caso& c : casos) {
    punto = Punto(c.lon, c.lat);
    TCoordsManager* g = Gestor(0);
    const double x = Numero(g, 2502), y = Numero(g, 2503);
    const bool sur = c.lat < 0;
    ASSERT_TRUE(Edita(g, 2506, c.zona, c.texto));
    EXPECT_EQ(std::atoi(Texto(g, 2506).c_str()), c.zona) << c.zona;
    EXPECT_NEAR(Numero(g, 2502), x, 0.05) << c.zona;
    EXPECT_NEAR(Numero(g, 2503), y, 0.05) << c.zona;
    EXPECT_EQ(Numero(g, 2507), sur ? 0 : 1);

    char cmd[160];
    std::snprintf(cmd, sizeof cmd, "cs2cs -f %%.10f +proj=utm +zone=%d %s+datum=WGS84 +to +proj=longlat +datum=WGS84",
                  c.zona, sur ? "+south " : "");
    char entrada[80];
    std::snprintf(entrada, sizeof entrada, "%.4f %.4f\n", x, y);
    auto filas = varno_test::RunNumbers(cmd, entrada);
    ASSERT_EQ(filas.size(), 1u);
    ASSERT_GE(filas[0].size(), 2u);
    // The compact point holds 1.7e-7 of a degree.
    EXPECT_NEAR(punto.Lon(), filas[0][0], 3e-7) << c.zona;
    EXPECT_NEAR(punto.Lat(), filas[0][1], 3e-7) << c.zona;
    TCoordsManager::DeleteInstance();
  }
}
