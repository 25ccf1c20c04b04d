// Positions along routes checked against GeographicLib's geodesics on the 6371 km sphere.
#include <gtest/gtest.h>

#include <sstream>

#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "ruta_prueba.h"
#include "support/TestSupport.h"

using namespace ruta_prueba;

namespace {

// Lengths of a -> b for each pair, as GeodSolve gives them.
std::vector<double> Geodesicas(const std::vector<std::pair<TPuntoCoord, TPuntoCoord>>& pares) {
  std::ostringstream in;
  in.precision(12);
  for (auto& p : pares)
    in << p.first.Lat() << " " << p.first.Lon() << " " << p.second.Lat() << " " << p.second.Lon() << "\n";
  auto filas = varno_test::RunNumbers("GeodSolve -e 6371000 0 -i -p 6", in.str());
  std::vector<double> r;
  for (auto& f : filas)
    if (f.size() >= 3) r.push_back(f[2]);
  return r;
}

}  // namespace

TEST(TTrackRutaBase, AdvanceAlongLegsAgreesWithGeodesics) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  Config.tiempo_real.XX_OffRoadOnRoadMode = 1;
  Config.rutas.Algoritmo_Rutas = 0;
  Config.rutas.Radio_Default_Balizas_Ruta = 50;
  // A route across a wide span of latitudes, with polylines on every leg.
  const TPuntoCoord w[] = {P(10.0, 20.0), P(10.3, 20.4), P(10.9, 20.1), P(11.2, 21.0)};
  const TPuntoCoord medios[] = {P(10.1, 20.3), P(10.6, 20.3), P(11.0, 20.5)};
  Ruta r;
  r.Anyade_Wpt(w[0]);
  for (int i = 1; i < 4; i++) {
    r.Anyade_Wpt(w[i]);
    r.Polilinea_Tramo(i, {medios[i - 1]});
  }
  std::vector<std::pair<TPuntoCoord, TPuntoCoord>> pares;
  for (int i = 0; i < 3; i++) {
    pares.push_back({w[i], medios[i]});
    pares.push_back({medios[i], w[i + 1]});
  }
  std::vector<double> g = Geodesicas(pares);
  ASSERT_EQ(g.size(), 6u);
  for (int i = 0; i < 3; i++)
    EXPECT_NEAR(r.Distancia_entre_wpt(i, i + 1), g[2 * i] + g[2 * i + 1], 0.01) << i;

  // A fix on each middle vertex: the distance along the route is the geodesic sum so far.
  double antes = 0;
  for (int i = 0; i < 3; i++) {
    float pos = 0.1f, dist = 0, rumbo = -1;
    bool en = false;
    TPuntoCoord proy;
    r.Avanza_Posicion(pos, dist, medios[i], en, proy, 0, 0, rumbo, 99, -1, 0);
    EXPECT_TRUE(en);
    EXPECT_FLOAT_EQ(pos, i + 0.5f);
    EXPECT_NEAR(dist, antes + g[2 * i], 1.0) << i;  // a float of metres over 150 km
    antes += g[2 * i] + g[2 * i + 1];
  }

  // Straight legs: the proportional position at a fix on the second leg.
  Ruta s;
  for (const TPuntoCoord& p : w) s.Anyade_Wpt(p);
  std::vector<double> l = Geodesicas({{w[0], w[1]}, {w[1], w[2]}, {medios[1], w[2]}});
  ASSERT_EQ(l.size(), 3u);
  float pos = 1.2f, dist = 0, rumbo = -1;
  bool en = false;
  TPuntoCoord proy;
  s.Avanza_Posicion(pos, dist, medios[1], en, proy, 0, 0, rumbo, 99, -1, 0);
  double cubierto = std::max(0.0, l[1] - l[2]);
  EXPECT_NEAR(pos, 1 + cubierto / l[1] + 0.0001, 1e-4);
  EXPECT_NEAR(dist, l[0] + cubierto, 1.0);
}
