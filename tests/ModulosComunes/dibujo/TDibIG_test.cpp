#include "ModulosComunes/dibujo/TDibIG.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TDibIG, SizesAndCreation) {
  EXPECT_EQ(TDibIG::ScanBytes(3, 24), 12);
  EXPECT_EQ(TDibIG::ScanBytes(1, 1), 4);
  EXPECT_EQ(TDibIG::ScanBytes(10, 16), 20);
  EXPECT_EQ(TDibIG::ScanBytes(33, 1), 8);
  const int colores[] = {1, 4, 8, 16, 24, 32, 7};
  const int esperados[] = {2, 16, 256, 0, 0, 0, -1};
  for (int i = 0; i < 7; i++) EXPECT_EQ(TDibIG::NColors(colores[i]), esperados[i]);

  TDibIG d;
  EXPECT_FALSE(d.Es_Ok(15));
  EXPECT_EQ(d.MemoriaUsada(), 88);
  EXPECT_EQ(d.Bits_Per_Pixel(), 0);
  ASSERT_TRUE(d.Crea(10, -5, 24, 0, nullptr, false));
  std::memset(d.GetBits(), 0xAB, d.BitsSize());
  EXPECT_TRUE(d.Crea(10, -5, 24, 0, nullptr, false));  // same size: nothing is touched
  EXPECT_EQ(d.GetBits()[0], 0xAB);
  EXPECT_FALSE(d.Crea(11, -5, 24, 0, nullptr, true));  // refused: the bitmap stays
  EXPECT_EQ(d.Width(), 10);
  EXPECT_EQ(d.Height(), -5);
  EXPECT_EQ(d.Size(), (int64_t)10 + (int64_t)-5 * ((int64_t)1 << 32));
  EXPECT_EQ(d.Rect(), TRectIG(0, 0, 10, 5));
  EXPECT_TRUE(d.Es_Ok(15));
  EXPECT_FALSE(d.IsPower2());
  EXPECT_EQ(d.GetPixelFormat(), 888);
  EXPECT_EQ(d.GetRGBOrder(), 321);

  // Bad sizes and depths leave the bitmap without pixels.
  EXPECT_FALSE(d.Crea(0, 5, 24, 0, nullptr, false));
  EXPECT_FALSE(d.Es_Ok(15));
  EXPECT_FALSE(d.Crea(4, 4, 12, 0, nullptr, false));
  EXPECT_FALSE(d.Crea(70000, 70000, 32, 0, nullptr, false));

  TDibIG p;
  ASSERT_TRUE(p.Crea(4, 2, 8, 3, nullptr, false));
  EXPECT_EQ(p.GetNumColorsPallete(), 3);
  EXPECT_EQ(p.GetPallete()[2], 0u);
  EXPECT_TRUE(p.IsPower2());
  p.textura = 5;
  EXPECT_TRUE(p.Es_Ok(2));
  p.textura = 0;
}

TEST(TDibIG, MemoryCountsThePixelBytes) {
  const struct {
    int bits;
    int64_t esperado;
  } casos[] = {
      {1, 88 + 4 * 5}, {8, 88 + 12 * 5}, {16, 88 + 20 * 5}, {24, 88 + 32 * 5}, {32, 88 + 40 * 5},
  };
  for (const auto& k : casos) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(10, 5, k.bits, k.bits <= 8 ? 2 : 565, nullptr, false));
    EXPECT_EQ(d.MemoriaUsada(), k.esperado) << k.bits;
  }
  TDibIG a;
  ASSERT_TRUE(a.Crea(10, 5, 16, 565, nullptr, false));
  a.CreaAlphaBuffer();
  a.textura = 3;
  a.textura_bytes = 1000;
  EXPECT_EQ(a.MemoriaUsada(), 88 + 1000 + 50 + 100);
  a.textura = 0;
}

TEST(TDibIG, PixelsOfEveryDepth) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 2, 24, 0, nullptr, false));
  std::memset(d.GetBits(), 0, d.BitsSize());
  d.SetPixel(1, 0, TColorIG(0x0000FF), -1);
  const uint8_t esperado[] = {0, 0, 0xFF};
  EXPECT_EQ(std::memcmp(d.GetBits() + 3, esperado, 3), 0);
  EXPECT_EQ(d.GetPixel(1, 0).color, 0x0000FFu);
  EXPECT_EQ(d.GetPixel(2, 0), TColoresIG::Black);
  EXPECT_EQ(d.GetPixel(0, -1), TColoresIG::Black);

  TDibIG c;
  ASSERT_TRUE(c.Crea(3, 1, 32, 0, nullptr, false));
  c.SetAllPixels(TColorIG(0x80112233));
  EXPECT_EQ(c.GetBits()[0], 0x11);  // blue
  EXPECT_EQ(c.GetBits()[3], 0x80);
  c.SetPixel(0, 0, TColorIG(0xFF445566), -1);
  EXPECT_EQ(c.GetBits()[3], 0x80);  // the alpha byte is not touched
  EXPECT_EQ(c.GetPixel(0, 0).color, 0x445566u);

  // Indexes of 1, 4, 8 and 16 bits, most significant bit and high nibble first.
  const struct {
    int bits, valor, leido;
    uint8_t byte0;
  } casos[] = {{1, 5, 1, 0x20}, {4, 0x1E, 0xE, 0x0E}, {8, 200, 200, 0}, {16, 0xBEEF, 0xBEEF, 0}};
  for (const auto& k : casos) {
    TDibIG i;
    ASSERT_TRUE(i.Crea(8, 2, k.bits, k.bits <= 8 ? 2 : 555, nullptr, false));
    i.SetAllBytes8(0);
    int x = k.bits <= 4 ? (k.bits == 1 ? 2 : 1) : 3;
    i.SetPixel(x, 1, k.valor);
    EXPECT_EQ(i.GetPixelIndex(x, 1), k.leido) << k.bits;
    EXPECT_EQ(i.GetPixelIndex(x, 0), 0) << k.bits;
    if (k.byte0) {
      EXPECT_EQ(i.GetBits()[TDibIG::ScanBytes(8, k.bits)], k.byte0) << k.bits;
    }
    EXPECT_EQ(i.GetPixelIndex(8, 0), 0);
  }
  TDibIG un;
  ASSERT_TRUE(un.Crea(8, 1, 1, 2, nullptr, false));
  un.SetAllIndexs(1);
  EXPECT_EQ(un.GetBits()[0], 0xFF);
  un.SetPixel(7, 0, 0);
  EXPECT_EQ(un.GetBits()[0], 0xFE);
}

TEST(TDibIG, SixteenBitPixelsKeepTheirOwnLayout) {
  // The layout the creator passes is kept: both layouts read back what they were given,
  // and SetAllPixels fills in the same layout as SetPixel.
  const struct {
    int formato;
    uint16_t rojo, blanco_ish;
  } casos[] = {{555, 0x7C00, 0x7FFF}, {565, 0xF800, 0xFFFF}, {-1, 0x7C00, 0x7FFF}};
  for (const auto& k : casos) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(3, 2, 16, k.formato, nullptr, false));
    EXPECT_EQ(d.GetPixelFormat(), k.formato == 565 ? 565 : 555);
    d.SetAllPixels(TColorIG(0x0000F8));
    EXPECT_EQ(d.GetPixelIndex(2, 1), k.rojo) << k.formato;
    EXPECT_EQ(d.GetPixel(2, 1).color, 0x0000F8u) << k.formato;
    d.SetPixel(0, 0, TColorIG(0x00F8FCF8), -1);
    EXPECT_EQ(d.GetPixelIndex(0, 0), k.blanco_ish) << k.formato;
    d.SetPixel(1, 0, TColorIG(0x00883410), -1);  // green 0x34 keeps its two low bits only in 5-6-5
    EXPECT_EQ(d.GetPixel(1, 0).color, k.formato == 565 ? 0x00883410u : 0x00883010u) << k.formato;
  }
  // Creating again at the same size in the other layout takes the new layout.
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, 2, 16, 555, nullptr, false));
  ASSERT_TRUE(d.Crea(2, 2, 16, 565, nullptr, false));
  EXPECT_EQ(d.GetPixelFormat(), 565);

  // A plane takes the raw alpha given with the colour.
  d.CreaAlphaBuffer();
  d.SetPixel(1, 1, TColorIG(0x0000F8), 200);
  EXPECT_EQ(d.alphas[1 * 2 + 1], 200);
  d.SetPixel(0, 1, TColorIG(0x0000F8), -1);
}

TEST(TDibIG, RowOrderResizeAndStride) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(1, -3, 8, 256, nullptr, false));
  for (int y = 0; y < 3; y++) d.SetPixel(0, y, 10 + y);
  d.SetYDirection(true);
  EXPECT_EQ(d.Height(), 3);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 12);
  EXPECT_EQ(d.GetPixelIndex(0, 2), 10);
  d.SetYDirection(true);  // already bottom-up
  EXPECT_EQ(d.GetPixelIndex(0, 0), 12);
  d.SetYDirection(false);
  EXPECT_EQ(d.Height(), -3);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 10);

  TDibIG r;
  ASSERT_TRUE(r.Crea(3, 4, 24, 0, nullptr, false));
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 3; x++) r.SetPixel(x, y, TColorIG((uint32_t)(y * 16 + x)), -1);
  r.Resize(2, 2);
  EXPECT_EQ(r.Width(), 2);
  EXPECT_EQ(r.Height(), -2);  // always top-down
  EXPECT_EQ(r.GetPixel(1, 1).color, 17u);
  r.Resize(2, 2);
  EXPECT_EQ(r.GetPixel(1, 1).color, 17u);

  TDibIG s;
  ASSERT_TRUE(s.Crea(3, -2, 24, 0, nullptr, false));
  s.SetPixel(2, 1, TColorIG(0x123456), -1);
  s.SetLineSizeBytes(9);  // rows packed without padding
  EXPECT_EQ(s.LineSizeBytes(), 9);
  EXPECT_EQ(s.GetBits()[9 + 6], 0x12);  // blue first
  EXPECT_EQ(s.GetPixel(2, 1).color, 0x123456u);
  s.Modifica_Bytes_Fila(-1);
  EXPECT_FALSE(s.Crea3(1, 1, 8, 0, nullptr, nullptr, 44, false));
  EXPECT_EQ(s.LineSizeBytes(), 44);
}

TEST(TDibIG, ColourTable) {
  const uint32_t tabla[] = {0x000000, 0x0000FF, 0x00FF00, 0x0000FD, 0x0000FB};
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 4, 8, 5, tabla, false));
  EXPECT_EQ(d.IndexColorPal(TColorIG(0xFF0000), false), 1);  // blue 0xFF is entry 1
  EXPECT_EQ(d.IndexColorPal(TColorIG(0x00FF00), false), 2);
  EXPECT_EQ(d.IndexColorPal(TColorIG(0xFC0000), false), 0);
  EXPECT_EQ(d.IndexColorPal(TColorIG(0xFC0000), true), 3);  // FD and FB tie: the lower
  d.SetColorIndex(4, TColorIG(0x112233));
  EXPECT_EQ(d.GetPallete()[4], 0x332211u);
  EXPECT_FALSE(d.EsSoloGrises());
  TDibIG sin;
  ASSERT_TRUE(sin.Crea(2, 2, 24, 0, nullptr, false));
  EXPECT_EQ(sin.IndexColorPal(TColorIG(5), false), 1);
  EXPECT_EQ(sin.IndexColorPal(TColorIG(0), false), 0);

  TDibIG g;
  ASSERT_TRUE(g.Crea(2, 2, 8, 256, nullptr, false));
  g.Crea_Paleta_Grises();
  EXPECT_EQ(g.GetPallete()[200], 0xC8C8C8u);
  EXPECT_TRUE(g.EsSoloGrises());
}

TEST(TDibIG, StripesStandForTheImage) {
  TDibIG d;
  for (int h : {2, 3}) {
    TDibIG* t = new TDibIG;
    ASSERT_TRUE(t->Crea(2, -h, 24, 0, nullptr, false));
    t->SetAllPixels(TColorIG(0));
    d.trozos.Anyade(*t);
  }
  d.trozos[1].SetPixel(0, 1, TColorIG(0xABCDEF), -1);
  EXPECT_EQ(d.GetPixel(0, 3).color, 0xABCDEFu);
  EXPECT_EQ(d.GetPixel(0, 5), TColoresIG::Black);
  d.SetAllPixels(TColorIG(0x010203));
  EXPECT_EQ(d.GetPixel(1, 4).color, 0x010203u);
  EXPECT_EQ(d.GetPixel(1, 0).color, 0x010203u);
}

TEST(TDibIG, AlphaOperations) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, 1, 32, 0, nullptr, false));
  const uint8_t alfas[] = {200, 100, 0, 255};
  for (int x = 0; x < 4; x++) {
    uint8_t* p = d.GetBits() + 4 * x;
    p[0] = p[1] = p[2] = 200;
    p[3] = alfas[x];
  }
  int lo = -1, hi = -1;
  ASSERT_TRUE(d.GetIntervalAlphas(lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 255);
  // The result is clamped: 200 x 2 gives 255, not 400 modulo 256.
  d.Tranform_Alphas(0, 2.0f);
  const uint8_t dobles[] = {255, 200, 0, 255};
  for (int x = 0; x < 4; x++) EXPECT_EQ(d.GetBits()[4 * x + 3], dobles[x]) << x;
  d.Tranform_Alphas(-100, 1.0f);
  const uint8_t restados[] = {155, 100, 0, 155};
  for (int x = 0; x < 4; x++) EXPECT_EQ(d.GetBits()[4 * x + 3], restados[x]) << x;

  d.SetBkColorAlpha(TColorIG(0));  // premultiplied: component * a >> 8
  EXPECT_EQ(d.GetBits()[0], 200 * 155 >> 8);
  EXPECT_EQ(d.GetBits()[8], 0);
  d.SetAllAlphas(128);
  d.SetAllPixels(TColorIG(0x80FFFFFF));
  d.SetBkColorAlpha(TColorIG(0x000000FF));  // red background: blue (255 - a) * 0 + 255 * a
  EXPECT_EQ(d.GetBits()[0], 255 * 128 >> 8);
  EXPECT_EQ(d.GetBits()[2], (127 * 255 >> 8) + (255 * 128 >> 8));

  TDibIG p;
  ASSERT_TRUE(p.Crea(1, 1, 32, 0, nullptr, false));
  p.SetAllPixels(TColorIG(0x80FFFFFF));
  p.Set_PreMultiplied(true);
  EXPECT_TRUE(p.premultiplicado);
  EXPECT_EQ(p.GetBits()[1], 0x7F);
  p.Set_PreMultiplied(true);  // once only
  EXPECT_EQ(p.GetBits()[1], 0x7F);
  p.Cancel_PreMultiplied();
  EXPECT_FALSE(p.premultiplicado);
  EXPECT_EQ(p.GetBits()[1], 0xFD);

  // 16 bits with a plane: each field times (255 - plane) / 256, in the bitmap's layout.
  for (int formato : {565, 555}) {
    TDibIG q;
    ASSERT_TRUE(q.Crea(2, 1, 16, formato, nullptr, false));
    q.CreaAlphaBuffer();
    q.SetPixel(0, 0, TColorIG(0x00F8FCF8), 127);  // half transparent
    q.SetPixel(1, 0, TColorIG(0x00F8FCF8), 0);    // opaque
    q.Set_PreMultiplied(true);
    TColorIG c = q.GetPixel(0, 0);
    EXPECT_EQ(c.Rojo(), 0x78) << formato;  // 31 * 128 >> 8 = 15 → 0x78
    EXPECT_EQ(c.Azul(), 0x78) << formato;
    EXPECT_EQ(q.GetPixel(1, 0).Rojo(), 0xF8) << formato;
    q.Cancel_PreMultiplied();
    EXPECT_EQ(q.GetPixel(0, 0).Rojo(), 0xF0) << formato;  // 15 * 256 / 128 = 30
  }
  TDibIG sinalfa;
  ASSERT_TRUE(sinalfa.Crea(1, 1, 24, 0, nullptr, false));
  EXPECT_FALSE(sinalfa.GetIntervalAlphas(lo, hi));
  EXPECT_FALSE(sinalfa.Tiene_Alphas());
}

TEST(TDibIG, CopySwapAndRelease) {
  const uint32_t tabla[] = {0x111111, 0x222222};
  TDibIG a;
  ASSERT_TRUE(a.Crea(3, -2, 16, 565, nullptr, false));
  a.SetAllPixels(TColorIG(0x00F8FCF8));
  a.CreaAlphaBuffer();
  std::memset(a.alphas, 9, a.BitsSize() / 2);
  a.premultiplicado = true;
  TDibIG b;
  ASSERT_TRUE(b.Asigna(a, false));
  EXPECT_EQ(b.GetPixelFormat(), 565);
  EXPECT_EQ(std::memcmp(a.GetBits(), b.GetBits(), a.BitsSize()), 0);
  ASSERT_NE(b.alphas, nullptr);
  EXPECT_EQ(b.alphas[5], 9);
  EXPECT_TRUE(b.premultiplicado);

  TDibIG c;
  ASSERT_TRUE(c.Crea(2, 2, 8, 2, tabla, false));
  TDibIG e;
  ASSERT_TRUE(e.Crea(2, 2, 8, 2, nullptr, false));
  ASSERT_TRUE(e.Asigna(c, false));  // same size: the table is copied all the same
  EXPECT_EQ(e.GetPallete()[1], 0x222222u);
  EXPECT_FALSE(TDibIG().Asigna(TDibIG(), false));

  TDibIG* t = new TDibIG;
  ASSERT_TRUE(t->Crea(1, 1, 24, 0, nullptr, false));
  c.trozos.Anyade(*t);
  c.textura = 7;
  c.Swap(b);
  EXPECT_EQ(c.Bits_Per_Pixel(), 16);
  EXPECT_NE(c.alphas, nullptr);
  EXPECT_EQ(c.trozos.Numero(), 0);
  EXPECT_EQ(b.trozos.Numero(), 1);
  EXPECT_EQ(b.textura, 7u);

  static uint32_t borrada = 0;
  QrbOpenGL_DeleteTexture = [](uint32_t n) { borrada = n; };
  b.mantener_bits = 1;
  b.Deletea();
  EXPECT_EQ(borrada, 7u);
  EXPECT_EQ(b.textura, 0u);
  EXPECT_EQ(b.mantener_bits, 0);
  EXPECT_FALSE(b.Es_Ok(15));
  QrbOpenGL_DeleteTexture = nullptr;

  // A bitmap whose pixels went to a texture keeps its size.
  TDibIG tx;
  tx.textura = 3;
  tx.textura_ancho = 64;
  tx.textura_alto = 32;
  EXPECT_EQ(tx.Width(), 64);
  EXPECT_TRUE(tx.Es_Ok(15));
  EXPECT_TRUE(tx.IsPower2());
  tx.textura = 0;
}
