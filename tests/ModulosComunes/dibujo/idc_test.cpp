#include "ModulosComunes/dibujo/idc.h"

#include <gtest/gtest.h>

#include "support/LienzoWx.h"

using varno_test::LetrasPrueba;
using varno_test::LienzoWx;

TEST(IDC, LinesReachTheToolkitContextOnly) {
  IDC sin_destino;
  EXPECT_FALSE(sin_destino.MoveTo(5, 5));
  EXPECT_EQ(sin_destino.LineTo(9, 9), 0);
  EXPECT_EQ(sin_destino.Posicion(), TPointIG(0, 0));

  LienzoWx l(40, 20);
  l.idc.SetPen(TColoresIG::LtRed, 1, 0);
  l.idc.Line(5, 4, 20, 4);
  l.idc.SetPen(TColoresIG::LtBlue, 1, 7);  // a composite style draws its solid base line
  EXPECT_TRUE(l.idc.MoveTo(30, 2));
  EXPECT_EQ(l.idc.LineTo(30, 15), 1);
  EXPECT_EQ(l.idc.Posicion(), TPointIG(30, 15));
  EXPECT_EQ(l.Pixel(5, 4), TColoresIG::LtRed);
  EXPECT_EQ(l.Pixel(19, 4), TColoresIG::LtRed);
  EXPECT_EQ(l.Pixel(12, 3), TColoresIG::White);
  EXPECT_EQ(l.Pixel(12, 5), TColoresIG::White);
  EXPECT_EQ(l.Pixel(30, 8), TColoresIG::LtBlue);
  EXPECT_EQ(l.Pixel(31, 8), TColoresIG::White);
}

TEST(IDC, TextsArePlacedWithoutOverlapAndAligned) {
  IDC dc;
  EXPECT_EQ(dc.GetTextExtent("abc", -1).cx, 0);  // no font renderer: nothing measured
  dc.TextOut(0, 0, "abc");
  {
    LetrasPrueba letras;
    dc.ClearLabels();
    dc.SetTextColor(TColoresIG::LtGreen);
    dc.SetTextAlign(2);
    dc.TextOut(100, 10, "abcde");  // 40 wide: drawn ending at x, placed starting at it
    dc.TextOut(100, 10, "again");
    dc.TextOut(140, 10, "edge");  // shares the placed label's right edge
    dc.SetTextAlign(6);
    dc.TextOut(200, 10, "ab");
    dc.SetTextAlign(0);
    dc.TextOut(0, 40, "");
    ASSERT_EQ(letras.textos.size(), 2u);
    EXPECT_EQ(letras.textos[0].texto, "abcde");
    EXPECT_EQ(letras.textos[0].r, TRectIG(60, 10, 100, 22));
    EXPECT_EQ(letras.textos[0].color, TColoresIG::LtGreen);
    EXPECT_EQ(letras.textos[1].r, TRectIG(192, 10, 208, 22));
    dc.ClearLabels();
    dc.TextOut(100, 10, "again");
    EXPECT_EQ(letras.textos.size(), 3u);
  }
}
