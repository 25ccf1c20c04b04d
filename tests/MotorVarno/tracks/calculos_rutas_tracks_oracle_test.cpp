// Free distance through 2 to 6 points against an exhaustive search in Python over every
// increasing choice of track points (great circle on a 6371 km sphere).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"
#include "rutas_prueba.h"

namespace {
// Reads one flight per line: the number of points to choose, then latitude and longitude pairs.
// Combinations come out in increasing index order, so a choice never goes back along the track.
// The guard on c keeps rounding above 1 from breaking acos for coincident points.
const char* kGuion_Tracks =
    "import sys, math, itertools\n"
    "rad = math.pi / 180\n"
    "def d(a, b):\n"
    "    c = math.cos(a[0]*rad)*math.cos(b[0]*rad)*math.cos((a[1]-b[1])*rad) + math.sin(a[0]*rad)*math.sin(b[0]*rad)\n"
    "    return 0.0 if c >= 1 else math.acos(c) * 6371000\n"
    "for linea in open(sys.argv[1]):\n"
    "    v = linea.split()\n"
    "    N = int(v[0]); p = [(float(v[i]), float(v[i+1])) for i in range(1, len(v), 2)]\n"
    "    n = len(p); m = [[d(p[i], p[j]) for j in range(n)] for i in range(n)]\n"
    "    best = 0.0\n"
    "    for c in itertools.combinations(range(n), N):\n"
    "        s = sum(m[c[k]][c[k+1]] for k in range(N-1))\n"
    "        if s > best: best = s\n"
    "    print('%.6f' % best)\n";
}  // namespace

// Only the lengths are compared with the search, not the chosen points, so two equally long
// choices cannot cause a false failure.
TEST(CalculaRutaTrackOracle, FreeDistanceEqualsAnExhaustiveSearch) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import math'").status != 0)
    GTEST_SKIP() << "python3 missing";
  struct Caso {
    ETrackRutaOLC tipo;
    int N, n;
  };
  // The flights get shorter as more points are chosen, to keep the exhaustive search affordable:
  // 50 fixes by 4 give 230300 choices, 36 by 5 give 376992 and 25 by 6 give 177100. The cast value
  // 12 must come out as a five-point route.
  const Caso casos[] = {{OLC_LIBRE_2, 2, 50}, {OLC_LIBRE_3, 3, 50}, {OLC_LIBRE_4, 4, 50},
                        {OLC_LIBRE_5, 5, 36}, {OLC_LIBRE_6, 6, 25}, {OLC_LIBRE_5, 5, 12},
                        {OLC_LIBRE_6, 6, 10}, {(ETrackRutaOLC)12, 5, 20}};
  varno_test::Azar azar{404};
  std::string entrada;
  std::vector<double> nuestros;
  TMonitorProc monitor;
  // The generator runs on between rounds, so the second one tries the same cases on different
  // flights, 16 in all.
  for (int vuelta = 0; vuelta < 2; vuelta++)
    for (const Caso& c : casos) {
      // A wandering flight of c.n fixes over some tens of kilometres.
      auto v_propio = volgps_prueba::Nuevo(nullptr);
      TVolGPS& v = *v_propio;
      vector2D p(0, 0);
      for (int i = 0; i < c.n; i++) {
        rutas_prueba::Anyade(v, p, 1577836800.0 + 10 * i);
        p.x += azar(-8000, 8000);
        p.y += azar(-8000, 8000);
      }
      TRuta r(nullptr);
      int idx[6] = {-1, -1, -1, -1, -1, -1};
      Calcula_Ruta_Track(v, r, c.tipo, monitor, idx);
      // Stops here on a wrong count, since the loop below reads c.N waypoints and indices.
      ASSERT_EQ(r.Numero(), c.N);
      double largo = 0;
      for (int i = 1; i < c.N; i++) {
        // Strictly increasing, the same rule the script follows, so no fix is used twice.
        EXPECT_LT(idx[i - 1], idx[i]);
        largo += Distancia(r[i - 1].posicion, r[i].posicion, DIST_CIRCULO_MAXIMO);
      }
      // Lengths and input lines are added in the same order; the comparison at the end pairs them
      // by position alone.
      nuestros.push_back(largo);
      entrada += std::to_string(c.N);
      char t[80];
      for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) {
        // Seventeen significant digits carry a double through text unchanged, so the script
        // measures the very same positions.
        std::snprintf(t, sizeof t, " %.17g %.17g", volgps_prueba::Punto(v, i).coord.Lat(), volgps_prueba::Punto(v, i).coord.Lon());
        entrada += t;
      }
      entrada += "\n";
    }
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("vuelos.txt"), entrada);
  varno_test::WriteFile(dir.file("libre.py"), kGuion_Tracks);
  auto run = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("libre.py") + " " +
                             dir.file("vuelos.txt"));
  ASSERT_EQ(run.status, 0);
  std::istringstream salida(run.output);
  for (size_t k = 0; k < nuestros.size(); k++) {
    double mejor = -1;
    ASSERT_TRUE(salida >> mejor);
    // One millimetre leaves room for rounding in the sums and for the six decimals printed.
    EXPECT_NEAR(nuestros[k], mejor, 1e-3) << "case " << k;
  }
}
