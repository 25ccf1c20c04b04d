// The map's ruler on a flat software view: its states, its text (great-circle distance, the
// bearing in three digits), the text box that needs 100 pixels, and its hit tests.
#include "MotorVarno/graficas/linea_medicion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../mapas/pintar_prueba.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"

namespace {

using pintar_prueba::Punto_Utm;
using pintar_prueba::VistaUtm;

double Haversine_Medicion(const TPuntoCoord& a, const TPuntoCoord& b) {
  TPuntoGrados ga, gb;
  EXPECT_TRUE(a.A_Grados(ga));
  EXPECT_TRUE(b.A_Grados(gb));
  const double r = M_PI / 180, f1 = ga.y * r, f2 = gb.y * r;
  const double h = std::pow(std::sin((f2 - f1) / 2), 2) + std::cos(f1) * std::cos(f2) * std::pow(std::sin((gb.x - ga.x) * r / 2), 2);
  return 2 * 6371000 * std::asin(std::sqrt(h));
}

TEST(LineaMedicion, StatesTextBoxAndHitTests) {
  VistaUtm v(500000, 4600000, 0.1f);  // 10 m a pixel
  TLineaMedicionDistancia l;
  EXPECT_EQ(l.estado, -1);
  int parte = 0;
  EXPECT_FALSE(l.Localiza(v, TPointIG(100, 50), parte)) << "inactive";
  l.Start();
  EXPECT_EQ(l.estado, 0);
  // 5 degrees east of north, 600 m: 60 pixels up, about 5 across.
  const TPuntoCoord a = Punto_Utm("31T", 500000, 4600000 - 300);
  TPuntoCoord b;
  Calcula_Punto_con_Rumbo_y_Dist(a, b, 5 * M_PI / 180, 600);
  ASSERT_TRUE(l.Init(v, a));
  EXPECT_EQ(l.estado, 1);
  EXPECT_TRUE(l.MoviendoMouse(b));
  DString texto;
  ASSERT_TRUE(l.Fin(v, b, texto));
  EXPECT_EQ(l.estado, 2);
  EXPECT_FALSE(l.MoviendoMouse(a));
  const std::string t = texto.c_str();
  EXPECT_NE(t.find(" 1: "), std::string::npos) << t;
  EXPECT_NE(t.find(" 2: "), std::string::npos) << t;
  EXPECT_NE(t.find("=005"), std::string::npos) << t;
  EXPECT_NEAR(Distancia(l.punto1, l.punto2, DIST_CIRCULO_MAXIMO), Haversine_Medicion(l.punto1, l.punto2),
              1e-9 * Haversine_Medicion(l.punto1, l.punto2));
  // Another caller's text: the same lines without the ends.
  DString otro;
  String_Distancia_Rumbo(l.punto1, l.punto2, otro, false);
  EXPECT_NE(t.find(otro.c_str()), std::string::npos);
  // 60 pixels: the arrow without a box.
  l.Pinta(v);
  EXPECT_FALSE(l.caja_visible);
  EXPECT_GT(v.Cambiados(), 40);
  TPointIG p1, p2, caja;
  ASSERT_TRUE(v.cvar(l.punto1, p1));
  ASSERT_TRUE(v.cvar(l.punto2, p2));
  EXPECT_TRUE(l.Localiza(v, TPointIG(p1.x + 2, p1.y - 2), parte));
  EXPECT_EQ(parte, 1);
  EXPECT_TRUE(l.Localiza(v, TPointIG(p2.x - 1, p2.y + 2), parte));
  EXPECT_EQ(parte, 2);
  EXPECT_FALSE(l.Localiza(v, TPointIG(p2.x, p2.y + 3), parte));
  // Zoomed in four times the line spans 240 pixels: the box appears and can be found.
  VistaUtm cerca(500000, 4600000, 0.4f);
  l.Pinta(cerca);
  EXPECT_TRUE(l.caja_visible);
  ASSERT_TRUE(cerca.cvar(l.centro_caja, caja));
  EXPECT_TRUE(l.Localiza(cerca, caja, parte));
  EXPECT_EQ(parte, 3);
  // Dragging the box moves its centre only.
  EXPECT_TRUE(l.Dragable(1, 0));
  l.Pinta_Drag(cerca, TPointIG(caja.x + 30, caja.y), 3, 0);
  TPointIG movida;
  ASSERT_TRUE(cerca.cvar(l.centro_caja, movida));
  EXPECT_NEAR(movida.x, caja.x + 30, 1);
  l.Cancel();
  EXPECT_EQ(l.estado, -1);
  EXPECT_FALSE(l.Localiza(cerca, caja, parte));
}

}  // namespace
