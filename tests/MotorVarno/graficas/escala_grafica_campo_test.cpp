// The value axis of charts: its range always reaches zero, its 1-2-5 step follows the axis
// length and the field's decimals, and its ticks land on the rows its mapping gives.
#include "MotorVarno/graficas/escala_grafica_campo.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

// The first field of a magnitude.
TEnumCampo Campo_De_Magnitud(TEnumTipoMagnitudes m) {
  for (TEnumCampo c = 0; c < 1000; c++)
    if (Magnitud_Campo(c) == m) return c;
  return -1;
}

TEST(EscalaGraficaCampo, RangeStepAndTicks) {
  const TEnumCampo entero = Campo_De_Magnitud(MAG_NUMERO_0DEC), dos = Campo_De_Magnitud(MAG_NUMERO_2DEC);
  ASSERT_GE(entero, 0);
  ASSERT_GE(dos, 0);
  ASSERT_EQ(Decimales_Display_Campo(entero), 0);
  ASSERT_EQ(Decimales_Display_Campo(dos), 2);
  struct Caso {
    TEnumCampo campo;
    double minimo, maximo;
    int alto;
    double min_u, max_u, paso;
    bool enteros;
  } const casos[] = {
      {entero, 0, 37, 300, 0, 37, 2, true},
      {entero, -120, -20, 300, -120, 0, 10, true},
      {entero, 5, 37, 300, 0, 37, 2, true},
      {dos, 0, 3, 100, 0, 3, 1, false},
      {entero, 0, 37, 9, 0, 37, 0, true},        // too short for ticks
      {entero, 0, 0.0005, 300, 0, 0.0005, 0, true},  // too narrow
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.minimo);
    SCOPED_TRACE(c.alto);
    TEscalaGraficaCampo e;
    e.rect = TRectIG(60, 20, 200, 20 + c.alto);
    e.campo = c.campo;
    e.min_campo = c.minimo;
    e.max_campo = c.maximo;
    ASSERT_TRUE(e.Calcula());
    EXPECT_DOUBLE_EQ(e.min_usuario, c.min_u);
    EXPECT_DOUBLE_EQ(e.max_usuario, c.max_u);
    EXPECT_DOUBLE_EQ(e.longitud, c.alto);
    bool enteros = true;
    EXPECT_DOUBLE_EQ(e.Paso(&enteros), c.paso);
    if (c.paso > 0) EXPECT_EQ(enteros, c.enteros);
  }
  TEscalaGraficaCampo otra;
  otra.orientacion = 2;
  EXPECT_FALSE(otra.Calcula());
  // Drawn: ticks every 2 from 0 to 36, five pixels left of the axis, on the mapped rows.
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(240, -340));
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  IDC dc;
  dc.BeginPaint(bmp);
  dc.clientWidth = 240;
  dc.clientHeight = 340;
  TEscalaGraficaCampo e;
  e.rect = TRectIG(60, 20, 200, 320);
  e.campo = entero;
  e.min_campo = 0;
  e.max_campo = 37;
  e.Pinta(dc);
  dc.EndPaint();
  std::vector<int> filas;
  for (int y = 0; y < 340; y++)
    if ((bmp.GetPixel(57, y).color & 0xFFFFFF) == 0) filas.push_back(y);
  ASSERT_EQ(filas.size(), 19u);
  for (int k = 0; k < 19; k++) EXPECT_EQ(filas[k], static_cast<int>(e.cvar(36 - 2 * k))) << k;
  EXPECT_EQ(filas.back(), 320);
}

}  // namespace
