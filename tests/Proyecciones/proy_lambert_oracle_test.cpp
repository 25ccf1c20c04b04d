// Lambert conformal conic compared with PROJ's cs2cs on random parameters and points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_lambert.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

// Odd sets mirror every latitude to the south, so cones of both hemispheres are compared.
TEST(ProyLambertOracle, TwoParallelsMatchProjForwardAndBack) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  varno_test::Azar azar{7};
  for (int conjunto = 0; conjunto < 8; conjunto++) {
    TProyeccionLambert_2SP p;
    double signo = conjunto % 2 ? -1 : 1;
    p.lat1 = signo * azar(20, 40);
    // The two ranges don't overlap, which keeps the parallels at least 5 degrees apart; equal
    // parallels would turn the two-parallel cone constant into 0/0.
    p.lat2 = signo * azar(45, 70);
    p.lat_origen = signo * azar(20, 60);
    p.lon0 = azar(-180, 180);
    p.falso_este = azar(-1e6, 1e6);
    p.falso_norte = azar(-1e6, 1e6);
    // Calculos comes after the last parameter is set, because it derives the cone's constants from
    // them.
    ASSERT_TRUE(p.Calculos());
    std::vector<TPuntoGrados> puntos;
    for (int i = 0; i < 50; i++) puntos.emplace_back(p.lon0 + azar(-40, 40), signo * azar(5, 80));
    char args[512];
    std::snprintf(args, sizeof args,
                  "+proj=longlat +ellps=WGS84 +to +proj=lcc +lat_1=%.12g +lat_2=%.12g +lat_0=%.12g "
                  "+lon_0=%.12g +x_0=%.12g +y_0=%.12g +ellps=WGS84",
                  p.lat1, p.lat2, p.lat_origen, p.lon0, p.falso_este, p.falso_norte);
    auto filas = varno_test::Cs2csPuntos(args, puntos, 15);
    ASSERT_EQ(filas.size(), puntos.size()) << args;
    for (size_t i = 0; i < puntos.size(); i++) {
      const TPuntoGrados& g = puntos[i];
      ASSERT_GE(filas[i].size(), 3u) << args;
      double x = filas[i][0], y = filas[i][1];
      vector3D v(0, 0, 0);
      ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, 0));
      EXPECT_NEAR(v.x, x, 0.01) << args;
      EXPECT_NEAR(v.y, y, 0.01) << args;
      TPuntoGrados h;
      // The inverse starts from PROJ's plane point and not from v, so an error shared by both of
      // our directions can't cancel out.
      ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(x, y, 0), h, 0));
      // Longitudes are compared without wrapping: with lon0 170 and an offset of 30 the input is
      // 200, and -160 would fail.
      EXPECT_NEAR(h.x, g.x, 1e-8) << args;
      EXPECT_NEAR(h.y, g.y, 1e-8) << args;
    }
  }
}
