// The keyboard cursor on a UTM view: start in the middle, 5 pixels a released arrow key, the
// ground position following it, and its cross-hair.
#include "MotorVarno/visor/cursor_flechas.h"

#include <gtest/gtest.h>

#include "MotorVarno/visor/visor_prueba.h"

TEST(TCursorFlechas, ArrowKeysMoveTheCursor) {
  visor_prueba::Visor v;
  TCursorFlechas c;
  // No projection: no ground position, so no cursor.
  EXPECT_FALSE(c.Start(v.vista));
  EXPECT_FALSE(c.cursor_activo);

  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 1.0f);
  v.vista.Calcula_Matrices();
  ASSERT_TRUE(c.Start(v.vista));
  EXPECT_EQ(c.pixel_cursor.x, 400);
  EXPECT_EQ(c.pixel_cursor.y, 300);
  for (int i = 0; i < 5; i++) EXPECT_TRUE(c.KeyUp(v.vista, 37));
  EXPECT_EQ(c.pixel_cursor.x, 375);
  EXPECT_TRUE(c.KeyUp(v.vista, 40));
  EXPECT_EQ(c.pixel_cursor.y, 305);
  TPuntoCoord esperado;
  ASSERT_TRUE(v.vista.cvar_inv(TPointIG(375, 305), esperado));
  EXPECT_EQ(c.posicion_cursor, esperado);
  // A letter and a key press do nothing.
  EXPECT_FALSE(c.KeyUp(v.vista, 'A'));
  EXPECT_FALSE(c.KeyDown(v.vista, 37));
  EXPECT_EQ(c.pixel_cursor.x, 375);

  v.Borra_Marco(0x00FF00);
  c.Pinta(v.vista);
  EXPECT_EQ(v.Pixel(375, 305), 0u);
  EXPECT_EQ(v.Pixel(376, 306), 0u);
  EXPECT_EQ(v.Pixel(5, 305), 0x808080u);
  EXPECT_EQ(v.Pixel(375, 590), 0x808080u);
  EXPECT_EQ(v.Pixel(370, 300), 0x00FF00u);
}
