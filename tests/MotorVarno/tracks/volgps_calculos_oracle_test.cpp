#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/tracks/volgps.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {

// Steps of every length a track meets, in several directions and latitudes, all at walking
// speed or faster so that every step counts; altitudes stay equal so 3D is 2D.
std::vector<Punto> Pasos_Variados() {
  varno_test::Azar azar{35};
  std::vector<Punto> r{{41.4, 2.17, 0, k2020}};
  const double longitudes[] = {3, 40, 250, 1500, 12000, 80000, 400000};
  for (int i = 0; i < 28; i++) {
    double m = longitudes[i % 7] * azar(0.8, 1.2);
    double rumbo = azar(0, 2 * 3.141592653589793);
    Punto p = r.back();
    double grados = m / 111195.0;
    p.lat = std::max(-70.0, std::min(70.0, p.lat + grados * std::cos(rumbo)));
    p.lon += grados * std::sin(rumbo) / std::cos(p.lat * 3.141592653589793 / 180);
    p.t += std::max(1.0, m / 50);
    r.push_back(p);
  }
  return r;
}

}  // namespace

// Every step's distance (the difference of the cumulative distances) against the geodesic
// on a 6,371 km sphere.
TEST(TVolGPSOracle, StepDistancesAgreeWithGeodSolve) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  TVolGPS v(nullptr);
  Llena(v, Pasos_Variados());
  std::string entrada;
  char l[128];
  for (int i = 1; i < v.NumeroPuntos(); i++) {
    std::snprintf(l, sizeof l, "%.10f %.10f %.10f %.10f\n", v[i - 1].coord.Lat(), v[i - 1].coord.Lon(),
                  v[i].coord.Lat(), v[i].coord.Lon());
    entrada += l;
  }
  auto filas = varno_test::RunNumbers("GeodSolve -e 6371000 0 -i -p 6", entrada);
  ASSERT_EQ((int)filas.size(), v.NumeroPuntos() - 1);
  for (int i = 1; i < v.NumeroPuntos(); i++) {
    double nuestra = v.Distancia_Total_Hasta(i) - v.Distancia_Total_Hasta(i - 1);
    double s12 = filas[i - 1][2];
    // The cumulative sums are kept in single precision.
    EXPECT_NEAR(nuestra, s12, 0.01 + 2e-7 * v.Distancia_Total_Hasta(i) + 1e-6 * s12) << i;
  }
  EXPECT_NEAR(v.Distancia_Total(), v.Distancia_Total_Hasta(v.NumeroPuntos() - 1), 1);
}

// The same steps written as GPX and measured by gpxpy (gpxinfo's library), rescaled from its
// 6,378,137 m radius to 6,371 km.
TEST(TVolGPSOracle, StepDistancesAgreeWithGpxpy) {
  varno_test::RunResult hay =
      varno_test::Run(std::string(varno_test::Python()) + " -c 'import gpxpy' 2>/dev/null");
  if (hay.status != 0) GTEST_SKIP() << "python3-gpxpy not installed";
  TVolGPS v(nullptr);
  Llena(v, Pasos_Variados());
  varno_test::TempDir dir;
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
  char l[160];
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    std::snprintf(l, sizeof l, "<trkpt lat=\"%.10f\" lon=\"%.10f\"></trkpt>\n", v[i].coord.Lat(),
                  v[i].coord.Lon());
    gpx += l;
  }
  gpx += "</trkseg></trk></gpx>\n";
  varno_test::WriteFile(dir.file("t.gpx"), gpx);
  std::string py =
      "import gpxpy,sys\n"
      "g=gpxpy.parse(open(sys.argv[1]))\n"
      "p=g.tracks[0].segments[0].points\n"
      "for a,b in zip(p,p[1:]): print('%.6f' % (a.distance_2d(b)*6371000/6378137.0))\n";
  varno_test::WriteFile(dir.file("pasos.py"), py);
  auto filas = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("pasos.py") +
                                          " " + dir.file("t.gpx"),
                                      "");
  ASSERT_EQ((int)filas.size(), v.NumeroPuntos() - 1);
  for (int i = 1; i < v.NumeroPuntos(); i++) {
    double nuestra = v.Distancia_Total_Hasta(i) - v.Distancia_Total_Hasta(i - 1);
    // gpxpy measures short steps on a local plane: agreement to a thousandth.
    EXPECT_NEAR(nuestra, filas[i - 1][0], 0.02 + 2e-7 * v.Distancia_Total_Hasta(i) + 1e-3 * nuestra) << i;
  }
}
