// The nearest track points of the near-tracks table against a brute force over GeodSolve's
// distances on the sphere the great-circle distance uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "documento_prueba.h"
#include "support/TestSupport.h"

using namespace tracks_prueba;

TEST(TTablaProximidadesOracle, NearestPointsMatchBruteForceOverGeodesics) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  // A fixed seed keeps the walk and the waypoints the same from run to run, so a failure can be
  // reproduced.
  std::mt19937 azar(40);
  std::uniform_real_distribution<double> u(-1, 1);
  DocumentoPrueba d;
  // A random walk of 80 points drifting north-east, steps up to about 100 m.
  std::vector<Punto> p{{46.5, 7.25, 1000, k2020}};
  for (int i = 1; i < 80; i++)
    p.push_back({p.back().lat + 0.0002 + u(azar) * 0.0006, p.back().lon + 0.0003 + u(azar) * 0.0008,
                 1000, k2020 + i});
  TVolGPS& v = d.Track(p);
  TRectCoord extension;
  volgps_prueba::Incre_Extremos(v, extension);
  std::vector<TBaliza*> balizas;
  for (int k = 0; k < 200 && balizas.size() < 40; k++) {
    const Punto& q = p[(size_t)(azar() % p.size())];
    TPuntoCoord c;
    c.lat = TPuntoCoord::Codifica(q.lat + u(azar) * 0.005);
    c.lon = TPuntoCoord::Codifica(q.lon + u(azar) * 0.007);
    // Waypoints outside the track's extent are never reported, however close they are, so the
    // brute force would disagree with the table about them.
    if (!extension.Punto_Interior(c)) continue;
    balizas.push_back(&d.Baliza(c.Lat(), c.Lon(), 0));
  }
  ASSERT_GT(balizas.size(), 15u);

  std::string entrada;
  char linea[160];
  for (TBaliza* w : balizas)
    for (const Punto& q : p) {
      // Prints the coordinates as the track stores them, not those of q, so that rounding in the
      // encoding does not count as a difference. Waypoints are the outer loop, which puts the pair
      // (w, i) in row w * p.size() + i.
      std::snprintf(linea, sizeof linea, "%.10f %.10f %.10f %.10f\n", w->posicion.Lat(), w->posicion.Lon(),
                    volgps_prueba::Punto(v, (int)(&q - &p[0])).coord.Lat(), volgps_prueba::Punto(v, (int)(&q - &p[0])).coord.Lon());
      entrada += linea;
    }
  auto filas = varno_test::RunNumbers("GeodSolve -e 6371000 0 -i -p 6", entrada);
  ASSERT_EQ(filas.size(), balizas.size() * p.size());

  TTablaProximidades t;
  t.documento = &d.doc;
  t.Recalculate();
  VectorP<TBaliza> cerca(0, 10, false);
  Vector<int> indices(0, 10);
  t.GetWptsTrack(v, cerca, indices);
  // k walks the table's answer while w walks the waypoints; this works because both are in the
  // order of creation.
  size_t k = 0, comparadas = 0;
  for (size_t w = 0; w < balizas.size(); w++) {
    int mejor = 0;
    // The runner-up is kept to detect ties: best distances of 120.004 and 120.009 m differ by
    // under 0.01, so that waypoint is not judged.
    double d_mejor = 1e300, segunda = 1e300;
    for (size_t i = 0; i < p.size(); i++) {
      double s12 = filas[w * p.size() + i][2];
      if (s12 < d_mejor) {
        segunda = d_mejor;
        d_mejor = s12;
        mejor = (int)i;
      } else if (s12 < segunda) {
        segunda = s12;
      }
    }
    // Too close to 400 m or to a tie to tell apart at GeodSolve's millimetres.
    if (std::fabs(d_mejor - 400) < 0.01 || segunda - d_mejor < 0.01) {
      // A waypoint too close to call may still be in the answer; stepping over it keeps k aligned
      // for the next ones.
      if (k < (size_t)cerca.Numero() && &cerca[(int)k] == balizas[w]) k++;
      continue;
    }
    if (d_mejor < 400) {
      ASSERT_LT(k, (size_t)cerca.Numero()) << w;
      EXPECT_EQ(&cerca[(int)k], balizas[w]) << w;
      EXPECT_EQ(indices[(int)k], mejor) << w << " at " << d_mejor << " m";
      k++;
      comparadas++;
    } else if (k < (size_t)cerca.Numero()) {
      EXPECT_NE(&cerca[(int)k], balizas[w]) << w;
    }
  }
  // Anything left over would be a waypoint that the table reported and the brute force did not.
  EXPECT_EQ(k, (size_t)cerca.Numero());
  EXPECT_GT(comparadas, 10u);
}
