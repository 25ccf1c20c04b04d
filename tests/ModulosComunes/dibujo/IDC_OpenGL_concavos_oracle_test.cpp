// Random simple polygons of both orientations split into triangles, checked with shapely:
// the triangles' areas add up to the polygon's and none lies outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "support/TestSupport.h"

TEST(ConcavosGLOracle, PoligonosAleatoriosConShapely) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapely' 2>/dev/null").status != 0) GTEST_SKIP() << "python3-shapely missing";
  varno_test::TempDir dir;
  const std::string datos = dir.file("poligonos.txt");
  std::ofstream f(datos);
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> radio(200, 1000);
  for (int k = 0; k < 60; k++) {
    const int n = 5 + k % 40;
    std::vector<int16_t> v;
    // Star-shaped around the centre, so simple; every second polygon counter-clockwise.
    for (int i = 0; i < n; i++) {
      const double a = (k % 2 ? 1 : -1) * 2 * M_PI * i / n;
      const double r = radio(rng);
      v.push_back((int16_t)std::lround(r * std::cos(a)));
      v.push_back((int16_t)std::lround(r * std::sin(a)));
      v.push_back(0);
    }
    std::vector<int> t;
    std::vector<double> extra;
    Triangula_Concavo(v.data(), n, 3, t, &extra);
    ASSERT_TRUE(extra.empty());
    f << "P";
    for (int i = 0; i < n; i++) f << " " << v[i * 3] << " " << v[i * 3 + 1];
    f << "\nT";
    for (int i : t) f << " " << i;
    f << "\n";
  }
  f.close();
  const std::string script = varno_test::SourceDir() + "/tests/ModulosComunes/dibujo/comprueba_triangulos.py";
  const varno_test::RunResult r = varno_test::Run(py + " " + script + " " + datos);
  EXPECT_EQ(r.status, 0) << r.output;
}
