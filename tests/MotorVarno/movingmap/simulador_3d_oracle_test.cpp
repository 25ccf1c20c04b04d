// The simulator's wind drift against cs2cs: at rest in a 5 m/s wind it drifts 5 m each second
// in the wind's direction, measured in UTM by the independent tool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/simulador_3d.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/Oracle.h"

TEST(TSimulador3DOracle, AtRestInAFiveMetreWindItDriftsFiveMetresASecond) {
  if (!varno_test::HaveTool("cs2cs")) GTEST_SKIP() << "cs2cs missing";
  Carga_Tabla_Datums();
  struct Punto {
    double x, y;
  };
  for (double rumbo_viento : {0.0, 2.0, -1.2}) {
    SCOPED_TRACE(rumbo_viento);
    Config.vista3d.VelocidadViento = 5.0f;
    Config.vista3d.RumboViento = (float)rumbo_viento;
    TSimulador3D s(nullptr);
    TTempsUTC t;
    t.SetSegs1970(1.7e9);
    s.Empieza(t, vista_prueba::Grados(2.5, 41.2, 500), 1.0);
    std::vector<Punto> puntos{{s.Posicion.Lon(), s.Posicion.Lat()}};
    for (int i = 1; i <= 10; i++) {
      t.SetSegs1970(1.7e9 + i);
      s.Avanza(t, nullptr);
      puntos.push_back({s.Posicion.Lon(), s.Posicion.Lat()});
    }
    EXPECT_EQ(s.Velocidad, 0);
    const auto utm = varno_test::Cs2csPuntos("+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84",
                                             puntos, 12);
    ASSERT_EQ(utm.size(), puntos.size());
    for (size_t i = 1; i < utm.size(); i++) {
      const double dx = utm[i][0] - utm[i - 1][0], dy = utm[i][1] - utm[i - 1][1];
      // Positions are stored to about 2 cm.
      EXPECT_NEAR(std::hypot(dx, dy), 5.0, 0.05) << i;
      EXPECT_NEAR(std::atan2(dy, dx), rumbo_viento, 0.01) << i;
    }
  }
  Config.vista3d.VelocidadViento.ResetValor();
  Config.vista3d.RumboViento.ResetValor();
}
