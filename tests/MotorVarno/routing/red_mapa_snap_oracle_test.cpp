// Snapping against shapely: 1000 random points on a jittered grid of roads with diagonals,
// whose segments run straight between their nodes, snap at the squared distance shapely finds
// to the nearest segment (1e-12 square degrees), onto that segment or one of its end nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"
#include "support/TestSupport.h"
#include "red_rejilla.h"

using namespace varno_test;

namespace {

// Both sides are compared through text files: the segments and the snaps are written out, and a
// Python script judges them against shapely. Without that module the test is skipped.
TEST(SnapOracle, ThousandPointsSnapAtShapelysDistanceOntoANearestSegment) {
  if (varno_test::Run(std::string(Python()) + " -c 'import shapely' 2>&1").status != 0) GTEST_SKIP() << "no python3-shapely";
  const int n = 60;
  const double paso = 0.01;
  std::mt19937 g(1000);
  // At most a quarter step each way, so neighbouring nodes stay at least half a step apart and the
  // grid keeps its order.
  std::uniform_real_distribution<double> jitter(-paso / 4, paso / 4);
  TRedCompilar f;
  f.max_nodos_celda = 100;
  for (int y = 0; y < n; y++)
    for (int x = 0; x < n; x++) f.nodos.push_back({2 + x * paso + jitter(g), 41 + y * paso + jitter(g)});
  auto Enlace = [&](int a, int b) {
    TEnlaceCompilar e;
    // Planar degrees with no cosine for longitude, like the squared distances compared below: a
    // link of 0.01 degrees gets about 1111 m.
    e.a = a, e.b = b, e.tramo = (int)f.enlaces.size() + 1;
    // The length in metres whose degrees the snapping reaches is the line's own.
    e.metros = std::hypot(f.nodos[(size_t)a].lon - f.nodos[(size_t)b].lon, f.nodos[(size_t)a].lat - f.nodos[(size_t)b].lat) /
               9e-6;
    f.enlaces.push_back(e);
  };
  for (int y = 0; y < n; y++)
    for (int x = 0; x < n; x++) {
      const int i = y * n + x;
      if (x + 1 < n) Enlace(i, i + 1);
      if (y + 1 < n) Enlace(i, i + n);
      // As n is a multiple of 3, i % 3 equals x % 3: the diagonals fill columns 0, 3, 6 and so on,
      // and never cross one another.
      if (x + 1 < n && y + 1 < n && i % 3 == 0) Enlace(i, i + n + 1);
    }
  RedTramosRectos red;
  std::vector<int32_t> id;
  DString error;
  ASSERT_TRUE(Compila_Red_Celdas(f, red, nullptr, id, error)) << error.c_str();

  TempDir dir;
  std::string segmentos, snaps;
  char b[256];
  for (const TEnlaceCompilar& e : f.enlaces) {
    // Ends are read back from the compiled network, so shapely measures the stored positions, not
    // the generated ones.
    const TPuntoCoord pa = red.GetNodoCoords(id[(size_t)e.a]), pb = red.GetNodoCoords(id[(size_t)e.b]);
    std::snprintf(b, sizeof b, "%d %d %.17g %.17g %.17g %.17g\n", id[(size_t)e.a], id[(size_t)e.b], pa.Lon(), pa.Lat(),
                  pb.Lon(), pb.Lat());
    segmentos += b;
  }
  // Two steps inside the border, so each point has grid on all sides.
  std::uniform_real_distribution<double> lon(2 + 2 * paso, 2 + (n - 3) * paso), lat(41 + 2 * paso, 41 + (n - 3) * paso);
  // Squared degrees, a reach of 0.015. The nearest node is at most about 0.0071 + 0.0035 = 0.0106
  // away, so each point has something to snap to.
  const float limite = (float)(1.5 * paso * 1.5 * paso);
  int carreteras = 0;
  for (int k = 0; k < 1000; k++) {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(lon(g));
    p.lat = TPuntoCoord::Codifica(lat(g));
    // A fresh copy for each point, because the call overwrites it with the squared distance found.
    float lim = limite;
    int nodo = -1;
    TCarretPunt c;
    ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(p, lim, false, nodo, c)) << k;
    if (c.nodo1 >= 0) {
      EXPECT_EQ(nodo, -1);
      std::snprintf(b, sizeof b, "%.17g %.17g %.17g R %d %d\n", p.Lon(), p.Lat(), c.distancia * c.distancia, c.nodo1,
                    c.nodo2);
      carreteras++;
    } else {
      const TPuntoCoord q = red.GetNodoCoords(nodo);
      const double d2 = (q.Lon() - p.Lon()) * (q.Lon() - p.Lon()) + (q.Lat() - p.Lat()) * (q.Lat() - p.Lat());
      EXPECT_NEAR(lim, d2, 1e-9) << "the limit comes back as the distance found";
      std::snprintf(b, sizeof b, "%.17g %.17g %.17g N %d\n", p.Lon(), p.Lat(), d2, nodo);
    }
    snaps += b;
  }
  EXPECT_GT(carreteras, 900) << "a random point lies nearer a road's middle than any node";
  WriteFile(dir.file("segmentos.txt"), segmentos);
  WriteFile(dir.file("snaps.txt"), snaps);
  const RunResult r = varno_test::Run(std::string(Python()) + " " + SourceDir() + "/tests/MotorVarno/routing/red_snap_shapely.py " +
                          dir.file("segmentos.txt") + " " + dir.file("snaps.txt") + " 2>&1");
  EXPECT_EQ(r.status, 0);
  // An exact match on merged output, so even a stray warning from Python fails here.
  EXPECT_EQ(r.output, "ok 1000\n");
}

}  // namespace
