// Douglas-Peucker of random walks against GEOS (shapely's simplify without topology
// preservation) on the raw integer coordinates, tolerance 1105 units.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

using Linea = std::vector<std::pair<long long, long long>>;

// Each walk simplified at 1105 and just below: GEOS drops a point at exactly the tolerance,
// which this reduction keeps. One line of "x y" pairs per walk and tolerance.
const char* kGuion =
    "import sys\n"
    "from shapely.geometry import LineString\n"
    "for linea in open(sys.argv[1]):\n"
    "    v = list(map(int, linea.split()))\n"
    "    pts = list(zip(v[0::2], v[1::2]))\n"
    "    for tol in (1105, 1105 - 1e-6):\n"
    "        s = LineString(pts).simplify(tol, preserve_topology=False)\n"
    "        print(' '.join('%d %d' % (int(x), int(y)) for x, y in s.coords))\n";

Linea Lee_Linea(const std::string& texto) {
  std::istringstream in(texto);
  Linea l;
  long long x, y;
  while (in >> x >> y) l.push_back({x, y});
  return l;
}

}  // namespace

TEST(ReductorTrackDPOracle, RandomWalksKeepWhatShapelyKeeps) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import shapely' 2>/dev/null").status != 0)
    GTEST_SKIP() << "python3-shapely missing";
  varno_test::Azar azar{20261218};
  std::vector<Linea> caminos;
  std::string entrada;
  for (int k = 0; k < 40; k++) {
    // Steps of a few hundred to a few thousand units (tens of metres), some walks smooth,
    // some jagged, near the antimeridian and the equator as well.
    const int n = 200 + (int)azar(0, 2000);
    const double paso = azar(200, 4000);
    long long x = (long long)azar(-2.0e9, 2.0e9), y = (long long)azar(-9.0e8, 9.0e8);
    double rumbo = azar(0, 6.283);
    Linea l;
    for (int i = 0; i < n; i++) {
      l.push_back({x, y});
      rumbo += azar(-1, 1) * (k % 2 ? 0.3 : 2.0);
      x += (long long)(paso * std::cos(rumbo) * azar(0.2, 1.0));
      y += (long long)(paso * std::sin(rumbo) * azar(0.2, 1.0));
    }
    for (auto& p : l) entrada += std::to_string(p.first) + " " + std::to_string(p.second) + " ";
    entrada += "\n";
    caminos.push_back(l);
  }
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("caminos.txt"), entrada);
  varno_test::WriteFile(dir.file("simplifica.py"), kGuion);
  auto run = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("simplifica.py") + " " +
                             dir.file("caminos.txt"));
  ASSERT_EQ(run.status, 0);
  std::istringstream salida(run.output);
  int exactos = 0;
  for (size_t k = 0; k < caminos.size(); k++) {
    std::string l1105, debajo;
    ASSERT_TRUE(std::getline(salida, l1105) && std::getline(salida, debajo));
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    for (auto& p : caminos[k]) {
      auto* q = new TPuntVol;
      q->coord.lon = (int32_t)p.first;
      q->coord.lat = (int32_t)p.second;
      volgps_prueba::Anyade_Punto(v, *q, -1, false);
    }
    int quedan = 0;
    ReductorTrack_DP(v, -1, -1, quedan);
    Linea nuestra;
    for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) nuestra.push_back({volgps_prueba::Punto(v, i).coord.lon, volgps_prueba::Punto(v, i).coord.lat});
    EXPECT_EQ(quedan, (int)nuestra.size());
    if (nuestra == Lee_Linea(l1105)) {
      exactos++;
      continue;
    }
    // Only a distance at the tolerance itself may decide otherwise.
    EXPECT_TRUE(nuestra == Lee_Linea(debajo)) << "walk " << k;
  }
  EXPECT_GE(exactos, 36);
}
