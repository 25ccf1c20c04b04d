// A mobile's navigation figures, its extrapolated point and its terrain cut against
// GeographicLib's geodesics on the 6371 km sphere of the distances.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "movil_prueba.h"
#include "support/TestSupport.h"

using namespace movil_prueba;

namespace {

std::string Texto(const TPuntoCoord& p) {
  std::ostringstream s;
  // Twelve significant digits leave ten decimals at latitude 41, about a hundredth of a
  // millimetre, so the text adds no visible error to the comparisons.
  s.precision(12);
  s << p.Lat() << " " << p.Lon();
  return s.str();
}

// Distance (metres) and forward azimuth (degrees) from a to b, on the sphere or on WGS84.
void Inversa(const TPuntoCoord& a, const TPuntoCoord& b, double& s12, double& azi1, bool wgs84 = false) {
  // The sphere is given as a radius of 6371000 m with flattening 0; without -e the tool uses
  // WGS84. The option -i asks for the inverse problem.
  const std::string orden = wgs84 ? "GeodSolve -i -p 6" : "GeodSolve -e 6371000 0 -i -p 6";
  auto filas = varno_test::RunNumbers(orden, Texto(a) + " " + Texto(b) + "\n");
  ASSERT_EQ(filas.size(), 1u);
  ASSERT_GE(filas[0].size(), 3u);
  // The tool prints the azimuth at the first point, the azimuth at the second and the distance,
  // hence columns 0 and 2. A failed ASSERT above leaves only this function, and the outputs keep
  // the caller's values.
  azi1 = filas[0][0];
  s12 = filas[0][2];
}

// The point d metres from a at the azimuth (degrees).
TPuntoCoord Directa(const TPuntoCoord& a, double azimut, double d) {
  std::ostringstream in;
  in.precision(12);
  in << Texto(a) << " " << azimut << " " << d << "\n";
  auto filas = varno_test::RunNumbers("GeodSolve -e 6371000 0 -p 9", in.str());
  EXPECT_EQ(filas.size(), 1u);
  // ASSERT cannot be used in a function that returns a value, so a missing answer is reported by
  // EXPECT and an empty point is returned instead of reading past the row.
  if (filas.empty() || filas[0].size() < 2) return TPuntoCoord();
  return P(filas[0][0], filas[0][1]);
}

using NavegacionOraculo = Ajustes;

TEST_F(NavegacionOraculo, DistanceAndBearingToAWaypointAndAlongARoute) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  TBaliza objetivo(nullptr);
  objetivo.posicion = P(41.0371, 2.0813);
  m.Ini_Navegacion(&objetivo);
  const TPuntoCoord a = P(41.0, 2.0);
  // Each step is 11 m north and 3 m east, which matches the speed and heading passed: sqrt(121 +
  // 9) = 11.4 and atan2(3, 11) = 0.27 rad. The last fix, at 33 and 9 m, is the start of the
  // expected geodesics.
  for (int i = 0; i < 4; i++) ASSERT_TRUE(Fix(Desde(a, 11.0 * i, 3.0 * i), 11.4f, 0.27f)) << i;
  double s12 = 0, azi1 = 0, x = 0;
  Inversa(Desde(a, 33, 9), objetivo.posicion, s12, x);
  EXPECT_NEAR(m.Distancia_Siguiente, s12, 0.1);
  EXPECT_NEAR(m.Distancia_Destino, s12, 0.1);
  // The distances are great circles of the sphere, the bearing the ellipsoid's.
  Inversa(Desde(a, 33, 9), objetivo.posicion, x, azi1, true);
  EXPECT_NEAR(m.Demora_Objetivo * 180 / M_PI, azi1, 0.01);
  // Heading for a single waypoint there is no route to be away from, which is marked with -1.
  EXPECT_EQ(m.Distancia_A_Ruta, -1);

  // On the middle vertex of the second leg the distance covered and the distance left add up
  // to the legs as geodesics.
  TDatosMovilMovingMap n(nullptr, nullptr);
  n.Activate(-1, nullptr);
  const TPuntoCoord w[] = {P(41.0, 2.0), P(41.021, 2.013), P(41.034, 2.031)};
  const TPuntoCoord medio = P(41.027, 2.021);
  // The last list gives the vertex inside each leg: an empty point for the first leg, which has
  // none, and medio for the second.
  std::unique_ptr<TRuta> r(Ruta({w[0], w[1], w[2]}, true, {TPuntoCoord(), medio}));
  n.Ini_Navegacion(r.get(), 0);
  for (const TPuntoCoord& p : {Desde(medio, -20), medio}) ASSERT_TRUE(Fix(n, p, 10));
  double l0 = 0, l1 = 0, l2 = 0;
  Inversa(w[0], w[1], l0, x);
  Inversa(w[1], medio, l1, x);
  Inversa(medio, w[2], l2, x);
  // The whole part is the leg and the fraction counts vertices, not metres. Medio lies about 45%
  // along the second leg by distance, yet as its only inner vertex it stands at 0.5.
  EXPECT_FLOAT_EQ(n.Posicion_Tramo, 1.5f);
  EXPECT_NEAR(n.Distancia_Tramo, l0 + l1, 0.1);
  EXPECT_NEAR(n.Distancia_Siguiente, l2, 0.1);
  EXPECT_NEAR(n.Distancia_Tramo + n.Distancia_Destino, l0 + l1 + l2, 0.1);
  EXPECT_NEAR(n.Distancia_A_Ruta, 0, 0.05);
}

TEST_F(NavegacionOraculo, TheExtrapolatedPointLiesFifteenMetresOnAtTenMetresASecond) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  const TPuntoCoord a = P(41.0, 2.0);
  std::unique_ptr<TRuta> r(Ruta({a, Desde(a, 1000)}, true));
  m.Ini_Navegacion(r.get(), 0);
  // The last of the eight fixes is at 100 + 70 = 170 m from the start of a route running due
  // north.
  for (int i = 0; i < 8; i++) Fix(Desde(a, 100 + 10.0 * i), 10);
  int codigo = 0;
  // 500 ms after the fix with the look-ahead of 1000 ms.
  ASSERT_TRUE(m.Extrapola_Posicion(500, codigo)) << codigo;
  EXPECT_EQ(codigo, 1338);
  // The 500 ms elapsed and the 1000 ms of look-ahead make 1.5 s, or 15 m at 10 m/s, so the point
  // is expected 185 m along the route.
  const TPuntoCoord esperado = Directa(Desde(a, 170), 0, 15);
  double d = 0, x = 0;
  Inversa(m.Baliza_En_Ruta.posicion, esperado, d, x);
  EXPECT_LT(d, 0.1);
  EXPECT_NEAR(m.Distancia_Tramo_Extrapolada - m.Distancia_Tramo, 15, 0.01);
}

TEST_F(NavegacionOraculo, TheTerrainCutEndsTwelveKilometresAlongTheHeading) {
  VARNO_REQUIRE_TOOL("GeodSolve");
  varno_test::TempDir dir;
  // The ground is 500 m high everywhere, so the height expected at the end of the cut does not
  // depend on which cell it is read from.
  Escribe_Rejilla(dir.file("llano"), 3, 3, std::vector<int16_t>(9, 500), 1.9, 41.2, 0.1);
  TRelieves relieves(nullptr);
  ASSERT_NE(Anyade_Relieve(relieves, dir.file("llano.hdr")), nullptr);
  // The lambda below captures nothing, so it reaches the local terrain set through this static
  // pointer.
  static TRelieves* actual = nullptr;
  actual = &relieves;
  const TEnlacesMovilDocumento antes = Enlaces_Movil_Documento();
  Enlaces_Movil_Documento().relieves = [](TDatos_Varnoxis*) { return actual; };
  const TPuntoCoord a = P(41.0, 2.0, 1500);
  const float rumbo = 0.6f;
  // Steps of 10 m split into north (cosine) and east (sine), so the path followed agrees with the
  // heading of 0.6 rad given to each fix.
  for (int i = 0; i < 3; i++) Fix(Desde(a, 10 * std::cos(rumbo) * i, 10 * std::sin(rumbo) * i), 10, rumbo);
  TProyeccion proyeccion;
  m.Recalcula_Corte_DEM(proyeccion);
  // Put back before the first ASSERT on the result, since a failure there would leave the test
  // with the links pointing at a destroyed terrain set.
  Enlaces_Movil_Documento() = antes;
  ASSERT_NE(m.Corte_DEM.Ruta_Corte, nullptr);
  const TRuta& corte = *m.Corte_DEM.Ruta_Corte;
  ASSERT_EQ(corte.Numero(), 2);
  const TPuntoCoord desde = m.Ultimo(true, nullptr, 3, false, false);
  EXPECT_EQ(corte[0].posicion.lat, desde.lat);
  double d = 0, x = 0;
  // The expected end uses the mobile's own heading, the one the cut is drawn from, and not the
  // constant passed to the fixes.
  Inversa(corte[1].posicion, Directa(desde, m.Rumbo * 180 / M_PI, 12000), d, x);
  EXPECT_LT(d, 0.1);
  EXPECT_FLOAT_EQ(corte[1].posicion.altura, 500);
  EXPECT_FLOAT_EQ(m.Corte_DEM.Rumbo_Corte, m.Rumbo);
}

}  // namespace
