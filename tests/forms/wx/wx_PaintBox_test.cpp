#include "forms/wx/wx_PaintBox.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

// One paint: the context draws into a bitmap as wide as the window rounded up to 4 pixels,
// and the picture lands on the window in its own colours.
TEST(PaintWX, APaintDrawsIntoABitmapThatLandsOnTheWindow) {
  VARNO_REQUIRE_WX();
  wxBitmap ventana(50, 30);
  wxImage resultado;
  IDC dc;
  TDibIGrasterizable bmp;
  uint8_t* pixeles = nullptr;
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    wxMemoryDC tdc(ventana);
    ASSERT_TRUE(StartPaintWX(dc, false, false, tdc, &bmp, nullptr));
    EXPECT_EQ(dc.clientWidth, 50);
    EXPECT_EQ(dc.clientHeight, 30);
    EXPECT_EQ(bmp.Width(), 52);
    EXPECT_EQ(bmp.Height(), -30);
    if (vuelta == 0) pixeles = bmp.GetBits();
    EXPECT_EQ(bmp.GetBits(), pixeles) << "the next paint keeps its bitmap";
    EXPECT_EQ(dc.Rasterizer(), bmp.rasterizer);
    dc.Clear(TColoresIG::White);
    dc.SetBrush(vuelta ? TColoresIG::LtBlue : TColoresIG::LtRed);
    dc.Rectangle(TRectIG(10, 5, 20, 15));
    EndPaintWX(dc, false, false, tdc, &bmp, nullptr, false);
    EXPECT_EQ(dc.Rasterizer(), nullptr);
    tdc.SelectObject(wxNullBitmap);
    resultado = ventana.ConvertToImage();
    EXPECT_EQ(resultado.GetRed(15, 10), vuelta ? 0 : 255);
    EXPECT_EQ(resultado.GetBlue(15, 10), vuelta ? 255 : 0);
    EXPECT_EQ(resultado.GetGreen(15, 10), 0);
    EXPECT_EQ(resultado.GetGreen(30, 20), 255);
  }

  // A rectangle gives the size from its far corner; a negative one binds nothing.
  wxBitmap otra(8, 8);
  wxMemoryDC tdc(otra);
  const wxRect area(10, 10, 100, 50), mala(0, 0, -1, 21);
  ASSERT_TRUE(StartPaintWX(dc, false, false, tdc, &bmp, &area));
  EXPECT_EQ(dc.clientWidth, 110);
  EXPECT_EQ(dc.clientHeight, 60);
  EXPECT_EQ(bmp.Width(), 112);
  EXPECT_EQ(bmp.AbsHeight(), 60);
  dc.EndPaint();
  EXPECT_FALSE(StartPaintWX(dc, false, false, tdc, &bmp, &mala));
  EXPECT_EQ(dc.Rasterizer(), nullptr);
}
