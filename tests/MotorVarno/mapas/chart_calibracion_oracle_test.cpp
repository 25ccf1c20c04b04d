// Calibration fits compared with gdaltransform's first-order GCP transform, and the
// automatic UTM zone's positions with cs2cs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

struct Gcp {
  float col, fila;  // picture positions are floats in the calibration
  double x, y;
};

std::string Args_Gcp(const std::vector<Gcp>& g) {
  std::string a;
  char b[160];
  for (const Gcp& p : g) {
    std::snprintf(b, sizeof b, " -gcp %.9g %.9g %.17g %.17g", p.col, p.fila, p.x, p.y);
    a += b;
  }
  return a + " -order 1";
}

std::string Lineas(const std::vector<vector2D>& v) {
  std::string s;
  char b[96];
  for (const vector2D& p : v) {
    std::snprintf(b, sizeof b, "%.17g %.17g\n", p.x, p.y);
    s += b;
  }
  return s;
}

}  // namespace

TEST(ChartCalibracionOracle, FitsOfThreeAndSixPointsMatchGdaltransform) {
  // UTM metres of a scanned sheet: 2.5 m pixels, slightly rotated and sheared, with the
  // positions read off with a few metres of error (so that six points do not fit exactly).
  std::vector<Gcp> seis = {{12.5f, 20.25f, 431030.7, 4581951.2},    {3980.75f, 45.5f, 440951.3, 4582380.9},
                           {4010.0f, 2990.5f, 441190.2, 4575021.4}, {30.25f, 3001.0f, 431277.1, 4574573.8},
                           {2000.5f, 1500.0f, 436122.9, 4578325.5}, {1000.0f, 2500.25f, 433720.4, 4575768.6}};
  std::vector<vector2D> consultas = {{431000, 4582000}, {436500, 4578000}, {441500, 4574500}, {428000, 4590000}};
  for (int n : {3, 6}) {
    std::vector<Gcp> g(seis.begin(), seis.begin() + n);
    TMapa m(nullptr);
    while (m.Puntos.Numero() < n) m.Puntos.Anyade(*new TPuntoUnion);
    for (int i = 0; i < n; i++) {
      m.Puntos[i].x = g[i].col;
      m.Puntos[i].y = g[i].fila;
      m.Puntos[i].proyectado = vector2D(g[i].x, g[i].y);
    }
    ASSERT_TRUE(m.Crea_Matriz());

    // Projected to picture: gdaltransform's inverse fit.
    auto esperado = varno_test::RunNumbers("gdaltransform" + Args_Gcp(g) + " -i", Lineas(consultas));
    ASSERT_EQ(esperado.size(), consultas.size());
    for (size_t i = 0; i < consultas.size(); i++) {
      vector2D b;
      m.Proy_a_bitmap(consultas[i], b);
      EXPECT_NEAR(b.x, esperado[i][0], 1e-6) << n << " points, query " << i;
      EXPECT_NEAR(b.y, esperado[i][1], 1e-6) << n << " points, query " << i;
    }
    // Picture to projected: with three points both fits are the same exact transform.
    if (n == 3) {
      std::vector<vector2D> pix = {{0, 0}, {4000, 3000}, {1234.5, 777.25}};
      auto proy = varno_test::RunNumbers("gdaltransform" + Args_Gcp(g), Lineas(pix));
      ASSERT_EQ(proy.size(), pix.size());
      for (size_t i = 0; i < pix.size(); i++) {
        vector3D p;
        m.bitmap_a_Proy(pix[i], p);
        // 1e-6 px of 2.5 m pixels
        EXPECT_NEAR(p.x, proy[i][0], 2.5e-6);
        EXPECT_NEAR(p.y, proy[i][1], 2.5e-6);
      }
    }
  }
}

TEST(ChartCalibracionOracle, AutomaticUtmAcrossSixEastEndsInTheBetterZone) {
  Carga_Tabla_Datums();
  // A sheet drawn in zone 31 whose points mostly lie east of 6 degrees: their mean picks
  // zone 32, but zone 31 fits them best.
  struct Grado {
    double x, y;
  };
  std::vector<Grado> g = {{5.6, 46.9}, {7.2, 46.95}, {7.25, 46.1}, {5.65, 46.05}, {6.5, 46.5}, {6.9, 46.3}};
  auto utm31 = varno_test::Cs2csPuntos("+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84", g, 17);
  ASSERT_EQ(utm31.size(), g.size());
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_DEFAULT);
  m.BitmapWidth = 1700;
  m.BitmapHeight = 1200;
  while (m.Puntos.Numero() < (int)g.size()) m.Puntos.Anyade(*new TPuntoUnion);
  const double e0 = 670000, n0 = 5215000;  // 100 m pixels from there
  for (size_t i = 0; i < g.size(); i++) {
    m.Puntos[i].coordenadas = TPuntoGrados(g[i].x, g[i].y);
    m.Puntos[i].x = (float)((utm31[i][0] - e0) / 100);
    m.Puntos[i].y = (float)((n0 - utm31[i][1]) / 100);
  }
  DString err;
  ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(err)) << err.c_str();
  EXPECT_EQ(m.Proyeccion.Get_Zona_UTM().numero, 31);
  ASSERT_TRUE(m.Crea_Matriz());
  ASSERT_TRUE(m.Verifica_Proyeccion_Multipunto(err));
  double error31 = m.Error_Calibracion;
  for (size_t i = 0; i < g.size(); i++) {
    ASSERT_TRUE(m.Puntos[i].Correcto());
    EXPECT_NEAR(m.Puntos[i].proyectado.x, utm31[i][0], 1e-3);
    EXPECT_NEAR(m.Puntos[i].proyectado.y, utm31[i][1], 1e-3);
  }
  // The zone the mean point gives fits worse.
  TMapa z32(nullptr);
  z32.Proyeccion.Set_Proyeccion(PROY_UTM);
  z32.Proyeccion.Set_Zona_UTM(TZona{32, 'T'});
  z32.BitmapWidth = 1700;
  z32.BitmapHeight = 1200;
  while (z32.Puntos.Numero() < (int)g.size()) z32.Puntos.Anyade(*new TPuntoUnion);
  for (size_t i = 0; i < g.size(); i++) {
    z32.Puntos[i].coordenadas = m.Puntos[i].coordenadas;
    z32.Puntos[i].x = m.Puntos[i].x;
    z32.Puntos[i].y = m.Puntos[i].y;
  }
  ASSERT_TRUE(z32.Calcula_Proyecciones_Calibracion(err));
  ASSERT_TRUE(z32.Crea_Matriz());
  ASSERT_TRUE(z32.Verifica_Proyeccion_Multipunto(err));
  EXPECT_LT(error31, z32.Error_Calibracion);
  EXPECT_GT(z32.Error_Calibracion, 1e-6);
}
