// The map pointer: a cross at its ground point while visible, gone when hidden or placed on
// a pixel without ground position.
#include "MotorVarno/visor/Apuntador_Mapa.h"

#include <gtest/gtest.h>

#include "MotorVarno/visor/visor_prueba.h"

TEST(TApuntadorMapa, CrossAtItsPoint) {
  visor_prueba::Visor v;
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 1.0f);
  v.vista.Calcula_Matrices();
  TApuntadorMapa a;
  v.Borra_Marco(0x00FF00);
  a.Pinta(v.vista);
  EXPECT_EQ(v.Pixel(400, 300), 0x00FF00u);

  // 100 m east of the centre at 1 pixel per metre.
  a.Posicionate(vista_prueba::Utm(430100, 4620000), v.vista);
  EXPECT_TRUE(a.visible);
  EXPECT_EQ(v.Pixel(500, 300), 0u);
  EXPECT_EQ(v.Pixel(490, 300), 0u);
  EXPECT_EQ(v.Pixel(500, 309), 0u);
  EXPECT_EQ(v.Pixel(500, 290), 0u);
  EXPECT_EQ(v.Pixel(488, 300), 0x00FF00u);
  EXPECT_EQ(v.Pixel(501, 301), 0x00FF00u);

  // The point stays with the ground when the view moves.
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430050, 4620000), 1.0f);
  v.vista.Calcula_Matrices();
  v.Borra_Marco(0x00FF00);
  a.Pinta(v.vista);
  EXPECT_EQ(v.Pixel(450, 300), 0u);

  a.Escondete();
  v.Borra_Marco(0x00FF00);
  a.Pinta(v.vista);
  EXPECT_EQ(v.Pixel(450, 300), 0x00FF00u);

  // Placed on a pixel of a view without projection: hidden.
  visor_prueba::Visor sin;
  a.Posicionate(TPointIG(10, 10), sin.vista);
  EXPECT_FALSE(a.visible);
}
