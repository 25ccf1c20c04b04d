// The UTM grid's vertices against cs2cs: the inner vertices of the easting lines of a 1 km
// grid, as they reach the view's transform, are the whole-kilometre points of zone 31 taken
// back to degrees by cs2cs (UTM to longitude/latitude: the inverse projection).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/superposiciones/rejilla_prueba.h"
#include "support/TestSupport.h"

using rejilla_prueba::Rejilla;
using rejilla_prueba::VistaGrabada;

TEST_F(Rejilla, EastingLineVerticesMatchCs2cs) {
  VARNO_REQUIRE_TOOL("cs2cs");
  UTM(1, false);
  VistaGrabada v(800, 600);
  v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
  v.Centra(3.3, 42.2, 0.03f);  // 30 pixels a kilometre
  rejilla.Pinta(v, -1);
  const auto g = v.Grados();

  // The vertices that sit on whole kilometres of zone 31 (found with our own conversion to a
  // millimetre), with the kilometre point each stands for.
  TZona Z;
  Z.numero = 31;
  Z.letra = 'T';
  std::vector<vector2D> vertices, km;
  DString error;
  for (const vector2D& p : g) {
    TPuntoUTM u;
    ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(p.x, p.y), u, -1, -1, error, &Z));
    const double x = std::nearbyint(u.x / 1000) * 1000, y = std::nearbyint(u.y / 1000) * 1000;
    if (std::fabs(u.x - x) < 0.001 && std::fabs(u.y - y) < 0.001) {
      vertices.push_back(p);
      km.push_back(vector2D(x, y));
    }
  }
  // About 20 easting lines with about 20 inner vertices each.
  ASSERT_GT(vertices.size(), 300u);

  std::string entrada;
  char linea[64];
  for (const vector2D& k : km) {
    std::snprintf(linea, sizeof linea, "%.0f %.0f\n", k.x, k.y);
    entrada += linea;
  }
  auto filas = varno_test::RunNumbers("cs2cs -f %.10f +proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84",
                                      entrada);
  ASSERT_EQ(filas.size(), vertices.size());
  for (size_t i = 0; i < vertices.size(); i++) {
    ASSERT_GE(filas[i].size(), 2u) << km[i].x << " " << km[i].y;
    EXPECT_NEAR(vertices[i].x, filas[i][0], 1e-7) << km[i].x << " " << km[i].y;
    EXPECT_NEAR(vertices[i].y, filas[i][1], 1e-7) << km[i].x << " " << km[i].y;
  }
}
