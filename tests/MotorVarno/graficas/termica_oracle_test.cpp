// Thermals of circling flights written as IGC files by python: the turns as numpy's unwrapped
// heading counts them, the radius and the axis against the circles' true centre, and the drift
// of a thermal that the wind carries.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

namespace {
// argv: file, turns, drift speed (m/s toward 090). Circles of 50 m at 10 m/s to the left,
// climbing 2 m/s, one fix a second. Prints the full turns of the unwrapped ground heading
// and the true centre of the first turn.
const char* kCirculosIGC = R"(import math, sys, numpy
f, vueltas, deriva = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
R, V, RT = 50.0, 10.0, 6371000.0
lat0, lon0 = 46.0, 7.5
w = V / R
n = int(vueltas * 2 * math.pi / w) + 1
t = numpy.arange(n, dtype=float)
x = R * numpy.cos(w * t) + deriva * t
y = R * numpy.sin(w * t)
lat = lat0 + numpy.degrees(y / RT)
lon = lon0 + numpy.degrees(x / (RT * math.cos(math.radians(lat0))))
alt = 1000 + 2 * t
def dm(v, grados):
    g = int(v)
    return '%0*d%05d' % (grados, g, int(round((v - g) * 60000)))
with open(f, 'w') as o:
    o.write('AXXX001\r\nHFDTE281226\r\n')
    for i in range(n):
        s = 36000 + i
        o.write('B%02d%02d%02d%sN%sEA%05d%05d\r\n' % (s // 3600, s // 60 % 60, s % 60,
                dm(lat[i], 2), dm(lon[i], 3), alt[i], alt[i]))
rumbo = numpy.unwrap(numpy.arctan2(numpy.diff(x), numpy.diff(y)))
print(int(abs(rumbo[-1] - rumbo[0]) // (2 * math.pi)), repr(lat0), repr(lon0))
)";

struct VueloCirculos {
  volgps_prueba::Track vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  int giros = 0;
  TPuntoCoord centro;
};

void Circulos(const varno_test::TempDir& dir, int vueltas, double deriva, VueloCirculos& v) {
  varno_test::WriteFile(dir.file("c.py"), kCirculosIGC);
  std::string igc = dir.file("c.igc");
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("c.py") + " " +
                                            igc + " " + std::to_string(vueltas) + " " + std::to_string(deriva));
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  double lat, lon;
  in >> v.giros >> lat >> lon;
  v.centro.lat = TPuntoCoord::Codifica(lat);
  v.centro.lon = TPuntoCoord::Codifica(lon);
  DString error;
  ASSERT_TRUE(volgps_prueba::LeeEx(v.vol, TStringNomFitx(igc.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  volgps_prueba::Recalculate(v.vol, false);
}
}  // namespace

TEST(TTermicaOracle, StillAirCirclesGiveTheirTurnsRadiusAndCentre) {
  varno_test::TempDir dir;
  VueloCirculos v;
  Circulos(dir, 6, 0, v);
  TTermica th(&v.vol);
  th.Calculate(v.vol, 0);
  EXPECT_EQ(th.NumGiros, v.giros);
  EXPECT_EQ(th.GirosIzquierda, v.giros);
  EXPECT_EQ(th.GirosDerecha, 0);
  ASSERT_EQ(th.Eje.Numero(), v.giros);
  EXPECT_NEAR(th.RadioMedio, 50, 2);
  for (int i = 0; i < th.Eje.Numero(); i++) {
    EXPECT_NEAR(th.Eje[i].radio, 50, 2) << i;
    EXPECT_NEAR(th.Eje[i].ascenso_max, 2, 0.1) << i;
    EXPECT_LT(Distancia(th.Eje[i].posicion, v.centro, DIST_CIRCULO_MAXIMO), 2) << i;
  }
}

TEST(TTermicaOracle, DriftingThermalGivesItsDriftAndInclination) {
  varno_test::TempDir dir;
  VueloCirculos v;
  Circulos(dir, 20, 2, v);
  TTermica th(&v.vol);
  th.Calculate(v.vol, 0);
  EXPECT_EQ(th.NumGiros, v.giros);
  EXPECT_NEAR(th.VelDeriva, 2, 0.2);
  EXPECT_NEAR(th.RumboDeriva * 180 / M_PI, 90, 5);
  EXPECT_NEAR(th.Inclinacion * 180 / M_PI, 45, 3);
}
