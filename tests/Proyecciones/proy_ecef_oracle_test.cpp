// Earth-centred coordinates compared with GeographicLib's CartConvert, on the WGS 84
// ellipsoid of datum 0 and on the sphere of its semi-major axis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_ecef.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

// Forward to 1 mm; the inverse of CartConvert's X, Y, Z gives the point back to 1e-9 degree
// and its altitude to 1 mm (or what single precision holds of it).
TEST(ProyECEFOracle, BothWaysOnEllipsoidAndSphere) {
  VARNO_REQUIRE_TOOL("CartConvert");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  varno_test::Azar azar{23};
  std::vector<TPuntoGrados> puntos;
  for (int i = 0; i < 200; i++) puntos.emplace_back(azar(-180, 180), azar(-90, 90), (float)azar(-500, 9000));
  // Poles and their neighbourhood, and heights from aircraft to navigation satellites.
  for (double lat : {90.0, -90.0, 89.9999999, -89.99999, 89.99, -89.5})
    puntos.emplace_back(azar(-180, 180), lat, (float)azar(-100, 4000));
  for (float alt : {12000.0f, 400000.0f, 20200000.0f, -6000.0f})
    puntos.emplace_back(azar(-180, 180), azar(-89, 89), alt);

  struct Forma {
    EProyeccion kind;
    const char* elipsoide;
  };
  const Forma formas[] = {{PROY_ECEF, ""}, {PROY_ECEF_ESFERA, "-e 6378137 0"}};
  for (const Forma& f : formas) {
    std::ostringstream in;
    in.precision(17);
    for (auto& g : puntos) in << g.y << " " << g.x << " " << (double)g.altura << "\n";
    auto filas = varno_test::RunNumbers(std::string("CartConvert -p 9 ") + f.elipsoide, in.str());
    ASSERT_EQ(filas.size(), puntos.size());
    TProyeccionECEF p(f.kind);
    for (size_t i = 0; i < puntos.size(); i++) {
      ASSERT_EQ(filas[i].size(), 3u);
      const TPuntoGrados& g = puntos[i];
      vector3D v(0, 0, 0);
      ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, 0));
      const double nuestro[3] = {v.x, v.y, v.z};
      for (int k = 0; k < 3; k++) EXPECT_NEAR(nuestro[k], filas[i][k], 1e-3) << f.kind << " " << g.y << " " << g.x;
      vector3D xyz(filas[i][0], filas[i][1], filas[i][2]);
      TPuntoGrados h;
      if (xyz.x == 0 && xyz.y == 0) {
        EXPECT_FALSE(p.Proyeccion_a_Grados(xyz, h, 0));  // on the axis: no longitude
        continue;
      }
      ASSERT_TRUE(p.Proyeccion_a_Grados(xyz, h, 0)) << g.y;
      EXPECT_NEAR(h.y, g.y, 1e-9) << f.kind << " " << g.y << " " << g.x;
      if (std::fabs(g.y) < 89.9999) {
        EXPECT_NEAR(std::remainder(h.x - g.x, 360.0), 0, 1e-9) << f.kind << " " << g.y << " " << g.x;
      }
      EXPECT_NEAR(h.altura, g.altura, 1e-3 + std::fabs(g.altura) * 6e-8) << f.kind << " " << g.y << " " << g.x;
    }
  }
}
