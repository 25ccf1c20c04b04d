// The ruler measured with two clicks on a UTM view, against GeodSolve's inverse problem on
// the WGS84 ellipsoid for the same two positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/Oracle.h"

using visor_prueba::VisorPuntero;

TEST(TVisor_Varnoxis_RatonOracle, TheRulerOfTwoClicksMatchesGeodSolve) {
  struct Caso {
    float escala;  // pixels per metre
    TPointIG a, b;
  } casos[] = {
      {1.0f, TPointIG(100, 500), TPointIG(700, 120)},
      {0.05f, TPointIG(60, 520), TPointIG(740, 90)},     // some 16 km, north-east
      {0.01f, TPointIG(50, 50), TPointIG(750, 550)},     // some 90 km, south-east
      {0.002f, TPointIG(700, 300), TPointIG(90, 280)},   // some 300 km, west
  };
  for (const Caso& c : casos) {
    VisorPuntero v;
    v.vista.Posiciona_Centro_y_Escala(VisorPuntero::En(0, 0), c.escala);
    v.vista.Calcula_Matrices();
    visor_prueba::Click_Command_Vistas_Demora_Distancia(v.visor);
    ASSERT_EQ(v.escritorio.estado, 5);
    visor_prueba::LButtonDown(v.visor, c.a);
    visor_prueba::LButtonUp(v.visor, c.a);
    ASSERT_EQ(v.escritorio.estado, 6);
    EXPECT_TRUE(v.escritorio.linea_medicion.Siguiendo());
    visor_prueba::LButtonDown(v.visor, c.b);
    visor_prueba::LButtonUp(v.visor, c.b);
    ASSERT_EQ(v.escritorio.estado, 0);

    const TLineaMedicionDistancia& l = v.escritorio.linea_medicion;
    TPuntoGrados g1, g2;
    ASSERT_TRUE(l.punto1.A_Grados(g1));
    ASSERT_TRUE(l.punto2.A_Grados(g2));
    char linea[160];
    std::snprintf(linea, sizeof linea, "%.9f %.9f %.9f %.9f\n", g1.y, g1.x, g2.y, g2.x);
    auto filas = varno_test::RunNumbers("GeodSolve -i", linea);
    ASSERT_EQ(filas.size(), 1u);
    ASSERT_EQ(filas[0].size(), 3u);
    double azimut = filas[0][0], s12 = filas[0][2];
    if (azimut < 0) azimut += 360;
    const double distancia = Distancia(l.punto1, l.punto2, DIST_CIRCULO_MAXIMO);
    double rumbo = Demora_Coords(l.punto1, l.punto2, false) * 180 / M_PI;
    if (rumbo < 0) rumbo += 360;
    EXPECT_NEAR(distancia, s12, s12 * 0.005) << c.escala;
    double dif = std::fabs(rumbo - azimut);
    if (dif > 180) dif = 360 - dif;
    // Below 50 km the sphere's bearing stays within a tenth of a degree of the ellipsoid's.
    EXPECT_LT(dif, s12 < 50000 ? 0.1 : 0.5) << c.escala << " ruler " << rumbo << " GeodSolve " << azimut;
  }
}
