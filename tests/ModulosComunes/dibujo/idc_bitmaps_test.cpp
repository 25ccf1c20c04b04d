#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "support/LienzoRaster.h"

using varno_test::LienzoIDC;

TEST(IDCBitmaps, PlainAndTransparentCopies) {
  LienzoIDC l(8, 8);
  TDibIG vacio;
  EXPECT_FALSE(l.dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 1, 1), vacio));
  EXPECT_EQ(l.Pintados(), 0);

  // A palette bitmap: the plain copy passes no table and fails; the transparent one draws it.
  const uint32_t tabla[2] = {0x0000FF, 0xFF0000};
  TDibIG p;
  ASSERT_TRUE(p.Crea(2, -2, 8, 2, tabla, false));
  p.SetAllIndexs(1);
  EXPECT_FALSE(l.dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), p));
  ASSERT_TRUE(l.dc.StretchDIBits_Transparent(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 2, 2), p, nullptr));
  EXPECT_EQ(l(3, 3), 0xFF0000u);
  EXPECT_EQ(l(4, 4), 0xFFFFFFu);

  // A straight translucent 32-bit pixel is premultiplied before it is blended.
  TDibIGyMask icono;
  ASSERT_TRUE(icono.Crea(1, -1, 32, false));
  std::memcpy(icono.dib.GetBits(), "\x00\x00\xFF\x80", 4);  // red at alpha 128
  ASSERT_TRUE(l.dc.StretchDIBits_Mask(TRectIG(5, 5, 6, 6), TRectIG(0, 0, 1, 1), icono));
  uint32_t v = l(5, 5);
  EXPECT_NEAR((int)(v >> 16), 255, 2);
  EXPECT_NEAR((int)(v >> 8 & 0xFF), 127, 1);
  EXPECT_TRUE(icono.dib.premultiplicado);
}

TEST(IDCBitmaps, AdvancedCopies) {
  LienzoIDC l(4, 4);
  TDibIG negro;
  ASSERT_TRUE(negro.Crea(1, -1, 24, 0, nullptr, false));
  std::memset(negro.GetBits(), 0, 4);
  // A constant opacity without a matrix still reaches the copy.
  TAdvStetchDIBitsData o;
  o.flags = 2;
  o.alpha = 128;
  ASSERT_TRUE(l.dc.StretchDIBits_Adv(TRectIG(0, 0, 2, 2), TRectIG(0, 0, 1, 1), negro, &o));
  EXPECT_NEAR((int)(l(1, 1) & 0xFF), 127, 1);
  EXPECT_EQ(l(2, 2), 0xFFFFFFu);

  // Stripes drawn through a matrix, each moved down by the rows above it.
  TDibIG tiras;
  for (uint32_t c : {0x0000FFu, 0x00FF00u}) {
    TDibIG* t = new TDibIG;
    ASSERT_TRUE(t->Crea(4, -1, 24, 0, nullptr, false));
    t->SetAllPixels(TColorIG(c));
    tiras.trozos.Anyade(*t);
  }
  TMatriz3 identidad;
  TAdvStetchDIBitsData m;
  m.flags = 2;
  m.alpha = 255;
  m.matrix = &identidad;
  ASSERT_TRUE(l.dc.StretchDIBits_Adv(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 2), tiras, &m));
  EXPECT_EQ(l(0, 0), 0xFF0000u);
  EXPECT_EQ(l(3, 1), 0x00FF00u);
  EXPECT_EQ(m.matrix, &identidad);
}
