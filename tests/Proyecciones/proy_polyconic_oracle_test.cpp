// The polyconic compared with PROJ's spherical poly (sphere of the datum's semi-major axis,
// every northing raised by pi times the radius) on random meridians and points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_polyconic.h"
#include "support/ProyeccionOracle.h"
#include "support/TestSupport.h"

TEST(ProyPolyconicOracle, MatchesProjForwardAndBack) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  varno_test::Azar azar{5};
  for (int conjunto = 0; conjunto < 6; conjunto++) {
    TProyeccionPolyconic p;
    p.lon0 = conjunto == 0 ? 175 : azar(-180, 180);
    p.Calculos();
    std::vector<TPuntoGrados> puntos;
    for (int i = 0; i < 60; i++) puntos.emplace_back(p.lon0 + azar(-85, 85), azar(-85, 85));
    char args[256];
    std::snprintf(args, sizeof args,
                  "+proj=longlat +ellps=WGS84 +to +proj=poly +lat_0=0 +lon_0=%.12g +x_0=0 +y_0=%.12f +R=6378137",
                  p.lon0, 3.141592653589793 * 6378137);
    varno_test::Compara_Con_Cs2cs(p, 0, args, puntos, 17);
  }
}
