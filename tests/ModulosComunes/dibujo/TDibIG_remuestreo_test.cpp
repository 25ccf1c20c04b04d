#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/geometria/vectores.h"

namespace {
// A 24-bit top-down bitmap whose pixel (x, y) has blue x, green y and red 100.
void Rejilla(TDibIG& d, int w, int h) {
  ASSERT_TRUE(d.Crea(w, -h, 24, 0, nullptr, false));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) d.SetPixel(x, y, TColorIG(100u | (uint32_t)y << 8 | (uint32_t)x << 16), -1);
}
}  // namespace

TEST(TDibIGRemuestreo, Stretch) {
  TDibIG s, d;
  Rejilla(s, 2, 2);
  ASSERT_TRUE(d.Crea(5, -4, 24, 0, nullptr, false));
  d.SetAllBytes8(0);
  // Each pixel becomes a 2 x 2 block; a destination reaching past the right edge is cut.
  ASSERT_TRUE(d.StretchDIBits(TRectIG(1, 0, 5, 4), TRectIG(0, 0, 2, 2), s));
  EXPECT_EQ(d.GetPixel(0, 0), TColorIG(0));
  EXPECT_EQ(d.GetPixel(2, 1), s.GetPixel(0, 0));
  EXPECT_EQ(d.GetPixel(4, 3), s.GetPixel(1, 1));
  EXPECT_TRUE(d.StretchDIBits(TRectIG(3, 0, 9, 4), TRectIG(0, 0, 2, 2), s));
  EXPECT_FALSE(d.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 3, 2), s));

  // A palette source drawn into true colour takes its table's colours.
  const uint32_t tabla[2] = {0x0000FF, 0xFF0000};  // blue, red
  TDibIG p;
  ASSERT_TRUE(p.Crea(2, -1, 8, 2, tabla, false));
  p.SetPixel(0, 0, 0);
  p.SetPixel(1, 0, 1);
  ASSERT_TRUE(d.StretchDIBits(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), p));
  EXPECT_EQ(d.GetPixel(0, 0), TColoresIG::LtBlue);
  EXPECT_EQ(d.GetPixel(1, 0), TColoresIG::LtRed);
}

TEST(TDibIGRemuestreo, HalvingAveragesColourAndAlpha) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(5, -3, 32, 0, nullptr, false));
  d.SetAllBytes8(0);
  const uint8_t azules[4] = {0, 1, 2, 3}, alphas[4] = {0, 255, 255, 255};
  for (int i = 0; i < 4; i++) {
    uint8_t* p = d.GetBits() + (i / 2) * d.LineSizeBytes() + 4 * (i % 2);
    p[0] = azules[i];
    p[3] = alphas[i];
  }
  d.ReduceHalfSize(nullptr);
  ASSERT_EQ(d.Width(), 2);
  ASSERT_EQ(d.Height(), -1);
  EXPECT_EQ(d.GetBits()[0], 1);
  EXPECT_EQ(d.GetBits()[3], 191);  // a translucent level stays visible

  // A 5-6-5 bitmap comes back in its own layout.
  TDibIG s;
  ASSERT_TRUE(s.Crea(2, -2, 16, 565, nullptr, false));
  for (int i = 0; i < 4; i++) std::memcpy(s.GetBits() + (i / 2) * s.LineSizeBytes() + 2 * (i % 2), "\xE0\x07", 2);
  s.ReduceHalfSize(nullptr);
  ASSERT_EQ(s.Bits_Per_Pixel(), 16);
  EXPECT_EQ(s.GetPixelFormat(), 565);
  EXPECT_EQ(s.GetPixel(0, 0).Verde(), 0xFC);
}

TEST(TDibIGRemuestreo, PowerOfTwoAndRotations) {
  TDibIG u;
  ASSERT_TRUE(u.Crea(1, 1, 24, 0, nullptr, false));
  std::memset(u.GetBits(), 7, 3);
  ASSERT_TRUE(u.ConvertToPower2());
  EXPECT_EQ(u.Width(), 2);
  EXPECT_EQ(u.Height(), 2);
  EXPECT_EQ(u.GetBits()[3], 0x40);
  EXPECT_EQ(u.GetBits()[0], 7);

  // A quarter turn of 4 x 3 is 3 x 4, every source pixel landing once.
  TDibIG s, g;
  Rejilla(s, 4, 3);
  ASSERT_TRUE(g.Copia_Girando(s, M_PI / 2, TColorIG(0), true, TColorIG(0), nullptr));
  ASSERT_EQ(g.Width(), 3);
  ASSERT_EQ(g.AbsHeight(), 4);
  int vistos[12] = {};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 3; x++) {
      TColorIG c = g.GetPixel(x, y);
      ASSERT_EQ(c.Rojo(), 100);
      vistos[c.Verde() * 4 + c.Azul()]++;
    }
  for (int v : vistos) EXPECT_EQ(v, 1);
  ASSERT_TRUE(g.Copia_Girando(s, 0, TColorIG(0), true, TColorIG(0), nullptr));
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(g.GetPixel(x, y), s.GetPixel(x, y));

  TDibIG q, e1, e2, sur;
  Rejilla(q, 3, 3);
  ASSERT_TRUE(e1.Copia_Girando_NSEW(q, 'E', 0, false, 0, nullptr));
  ASSERT_TRUE(e2.Copia_Girando_NSEW(e1, 'E', 0, false, 0, nullptr));
  ASSERT_TRUE(sur.Copia_Girando_NSEW(q, 'S', 0, false, 0, nullptr));
  // Pixel by pixel: the rows' padding bytes are no part of the picture.
  ASSERT_EQ(e2.Width(), sur.Width());
  ASSERT_EQ(e2.AbsHeight(), sur.AbsHeight());
  for (int y = 0; y < sur.AbsHeight(); y++)
    for (int x = 0; x < sur.Width(); x++) EXPECT_EQ(e2.GetPixel(x, y), sur.GetPixel(x, y)) << x << "," << y;
  EXPECT_FALSE(g.Copia_Girando_NSEW(s, 'E', 0, false, 0, nullptr));
}

TEST(TDibIGRemuestreo, PiecesZonesAndStatistics) {
  TDibIG s, t;
  ASSERT_TRUE(s.Crea(4, -2, 16, 555, nullptr, false));
  s.SetAllPixels(TColorIG(0x0000F8));
  ASSERT_TRUE(s.Copia_Trozo(t, TRectIG(1, 0, 3, 2)));
  EXPECT_EQ(t.Bits_Per_Pixel(), 24);
  EXPECT_EQ(t.GetPixel(1, 1), TColorIG(0x0000F8));  // read in its own 5-5-5 layout

  // A zone sub-image: the zone of the image at the destination size; outside the image stays
  // empty.
  TDibIG r, z;
  Rejilla(r, 8, 8);
  ASSERT_TRUE(r.Genera_SubTdib_dir(TRectIG(4, 4, 12, 12), TRectIG(0, 0, 4, 4), z, false, nullptr));
  EXPECT_EQ(z.Width(), 4);
  EXPECT_EQ(z.GetPixel(0, 0), r.GetPixel(4, 4));
  EXPECT_EQ(z.GetPixel(1, 1), r.GetPixel(6, 6));
  EXPECT_EQ(z.GetPixel(3, 3), TColorIG(0));
  EXPECT_FALSE(r.Genera_SubTdib_dir(TRectIG(4, 4, 4, 12), TRectIG(0, 0, 4, 4), z, false, nullptr));

  TColorIG media;
  int dispersion = -1;
  r.Calcula_Color_Medio_Rect(TRectIG(0, 0, 2, 1), media, dispersion);
  EXPECT_EQ(media, TColorIG(100));
  EXPECT_EQ(dispersion, 0);  // (0 + 0 + (0.25 by integers: 0)) / 3
  vector2D plano[3] = {vector2D(0, 2), vector2D(5, 2), vector2D(3, 2)};
  EXPECT_EQ(r.Calcula_Color_Triangulo(plano), TColorIG(0));
  vector2D tri[3] = {vector2D(0, 4), vector2D(0, 0), vector2D(4, 4)};
  TColorIG c = r.Calcula_Color_Triangulo(tri);
  EXPECT_EQ(c.Rojo(), 100);
  EXPECT_EQ(c.Verde(), 2);  // rows 1, 2, 2, 3, 3, 3 of the pixels left of the diagonal
}
