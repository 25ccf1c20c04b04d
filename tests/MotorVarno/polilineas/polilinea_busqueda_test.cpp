#include "MotorVarno/polilineas/polilineas_coords.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord P(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

}  // namespace

TEST(TPolilineaCoords, LengthsAndNearestPoint) {
  // An L: 0.01 degree north, then 0.01 degree east.
  TPolilineaCoords l(nullptr);
  l.Anyade_Punto(P(40.00, -3.00));
  l.Anyade_Punto(P(40.01, -3.00));
  l.Anyade_Punto(P(40.01, -2.99));
  double a = Distancia(l.Punto(0), l.Punto(1), DIST_CIRCULO_MAXIMO);
  double b = Distancia(l.Punto(1), l.Punto(2), DIST_CIRCULO_MAXIMO);
  EXPECT_NEAR(l.Calcula_Longitud(), a + b, 1e-6);
  EXPECT_NEAR(l.Longitud_Tramo(1, 2), b, 1e-6);
  EXPECT_EQ(l.Longitud_Tramo(0, 3), 0);

  // A fix 30 m east of the middle of the first segment.
  TPuntoCoord f = P(40.005, -3.0 + 30 / (111195.0 * std::cos(40.005 * M_PI / 180)));
  TDatosBuscarPunto s;
  s.flags = 31;
  s.dist_max = 100;
  s.look_ahead = 0;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(f, s));
  EXPECT_EQ(s.segmento, 0);
  EXPECT_EQ(s.vertice, -1);
  EXPECT_NEAR(s.dist_sobre, a / 2, 1.0);
  EXPECT_NEAR(Distancia(f, s.punto, DIST_CIRCULO_MAXIMO), 30, 0.5);
  EXPECT_NEAR(s.rumbo, 0, 0.01);  // the segment heads north

  // 100 m of look-ahead from 50 m before the corner heads east of north.
  TPuntoCoord g = P(40.01 - 50 / 111195.0, -3.0);
  s = TDatosBuscarPunto();
  s.flags = 31;
  s.dist_max = 100;
  s.look_ahead = 100;
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(g, s));
  EXPECT_GT(s.rumbo, 0.3);
  EXPECT_LT(s.rumbo, 1.4);

  // Too far, and a hint that no candidate near enough agrees with.
  s = TDatosBuscarPunto();
  s.flags = 31;
  s.dist_max = 10;
  EXPECT_FALSE(l.Localiza_Punto_Polilinea(f, s));
  s = TDatosBuscarPunto();
  s.flags = 31;
  s.dist_max = 100;
  s.rumbo_pista = (float)M_PI;  // heading south along a northbound line
  ASSERT_TRUE(l.Localiza_Punto_Polilinea(f, s));
  EXPECT_EQ(s.pista_aceptada, 0);
}
