/*
 * Converts tiny TDibIG bitmaps between pixel depths, transparency forms and palettes, then
 * compares the resulting raw bytes with values worked out by hand. Pixels are mostly written
 * straight into the bitmap's memory and read back through small helpers that step by the bitmap's
 * own line size. Bytes run blue, green, red, alpha, while the separate plane of a 16-bit bitmap
 * holds transparency, 255 minus alpha.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"

namespace {

uint16_t P16(const TDibIG& d, int x, int y) {
  // Rows are LineSizeBytes apart, padding included, so x may also address the padding unit behind
  // the last pixel.
  const uint8_t* p = d.GetBits() + (int64_t)y * d.LineSizeBytes() + 2 * x;
  return (uint16_t)(p[0] | p[1] << 8);
}
const uint8_t* Px(const TDibIG& d, int x, int y) {
  // Works for whole-byte depths only: below 8 bits the division gives 0 and every x would land on
  // the row's first byte.
  return d.GetBits() + (int64_t)y * d.LineSizeBytes() + (int64_t)x * (d.Bits_Per_Pixel() / 8);
}
void Pon32(TDibIG& d, int x, int y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  uint8_t* p = d.GetBits() + (int64_t)y * d.LineSizeBytes() + 4 * x;
  p[0] = b, p[1] = g, p[2] = r, p[3] = a;
}

}  // namespace

TEST(TDibIGConversiones, DepthStepsAndTheRecordedSixteenBitLayout) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(1, -1, 24, 0, nullptr, false));
  uint8_t* p = d.GetBits();
  p[0] = 0xFF, p[1] = 0x80, p[2] = 0x10;
  d.ConvertDIB_Bits(16, 565);
  ASSERT_EQ(d.Bits_Per_Pixel(), 16);
  // Red 0x10 keeps 2 (<< 11 = 0x1000), green 0x80 keeps 32 (<< 5 = 0x0400), blue 0xFF keeps 31:
  // together 0x141F.
  EXPECT_EQ(P16(d, 0, 0), 0x141F);
  EXPECT_EQ(d.GetPixelFormat(), 565);
  d.ConvertDIB_Bits(24, 565);
  // Widening only shifts back: blue 31 << 3 is 0xF8, the lost low bits are not filled in.
  EXPECT_EQ(Px(d, 0, 0)[0], 0xF8);
  EXPECT_EQ(Px(d, 0, 0)[1], 0x80);
  EXPECT_EQ(Px(d, 0, 0)[2], 0x10);

  // A 5-5-5 bitmap is read in its own layout whatever format a caller passes.
  struct Caso {
    int formato;
    uint16_t v;
    uint8_t b, g, r;
  } casos[] = {{555, 0x7C00, 0, 0, 0xF8}, {555, 0x03E0, 0, 0xF8, 0}, {565, 0xF800, 0, 0, 0xF8}, {565, 0x07E0, 0, 0xFC, 0}};
  for (const Caso& c : casos) {
    TDibIG s;
    ASSERT_TRUE(s.Crea(1, -1, 16, c.formato, nullptr, false));
    std::memcpy(s.GetBits(), &c.v, 2);
    TColorIG col = s.GetPixel(0, 0);
    EXPECT_EQ(col.Rojo(), c.r) << c.formato;
    // The opposite format is passed on purpose. Were it obeyed, 0x7C00 would be read as 5-6-5 and
    // give red 0x78 and green 0x80 instead of pure red 0xF8.
    s.ConvertDIB_Bits(24, c.formato == 555 ? 565 : 555);
    EXPECT_EQ(Px(s, 0, 0)[0], c.b) << c.formato << " " << c.v;
    EXPECT_EQ(Px(s, 0, 0)[1], c.g) << c.formato << " " << c.v;
    EXPECT_EQ(Px(s, 0, 0)[2], c.r) << c.formato << " " << c.v;
  }

  // 5-6-5 to 5-5-5 in place: six pixels of a 3-wide bitmap change, the padding unit does not.
  TDibIG t;
  ASSERT_TRUE(t.Crea(3, 2, 16, 565, nullptr, false));
  // A row of three 16-bit pixels takes 6 bytes padded to 8, so the two rows hold eight units, two
  // of them padding.
  for (int i = 0; i < 8; i++) std::memcpy(t.GetBits() + 2 * i, "\xFF\xFF", 2);
  t.ConvertDIB_Bits(16, 555);
  EXPECT_EQ(t.GetPixelFormat(), 555);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++) EXPECT_EQ(P16(t, x, y), 0x7FFF);
  EXPECT_EQ(P16(t, 3, 0), 0xFFFF);
}

TEST(TDibIGConversiones, SixteenToThirtyTwoDividesOnlyPremultipliedColoursAndClamps) {
  struct Caso {
    bool premultiplicado;
    uint8_t plano;
    uint8_t rojo_esperado, alpha_esperado;
  } casos[] = {
      {false, 128, 0xF8, 127},  // straight: kept
      {true, 128, 255, 127},    // premultiplied 248 * 256 / 127 clamps at 255
      {true, 0, 248, 255},      // opaque: 248 * 256 / 255
      {true, 255, 0xF8, 0},     // fully transparent: taken raw
  };
  for (const Caso& c : casos) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(1, -1, 16, 565, nullptr, false));
    // Little-endian 0xF800, full red, which widens to 248.
    std::memcpy(d.GetBits(), "\x00\xF8", 2);
    d.CreaAlphaBuffer();
    // The plane stores transparency, so 128 becomes alpha 255 - 128 = 127, and 255 becomes alpha
    // 0, where there is nothing to divide by.
    d.alphas[0] = c.plano;
    d.premultiplicado = c.premultiplicado;
    d.ConvertDIB_16_32();
    ASSERT_EQ(d.Bits_Per_Pixel(), 32);
    EXPECT_EQ(Px(d, 0, 0)[2], c.rojo_esperado) << c.premultiplicado << " " << (int)c.plano;
    EXPECT_EQ(Px(d, 0, 0)[3], c.alpha_esperado);
    // Transparency now lives in the fourth byte as straight alpha, so both the flag and the plane
    // must be gone.
    EXPECT_FALSE(d.premultiplicado);
    EXPECT_EQ(d.alphas, nullptr);
  }

  // Odd widths: every row of the destination starts with its own row's first pixel.
  TDibIG s, o;
  ASSERT_TRUE(s.Crea(3, -2, 16, 565, nullptr, false));
  s.SetAllBytes8(0);
  // Row 1 starts at byte 8, not 6. A conversion that ignored the padding would take this blue from
  // the wrong place.
  std::memcpy(s.GetBits() + s.LineSizeBytes(), "\x1F\x00", 2);  // row 1, pixel 0: blue
  s.ConvertDIB_16_32b(o);
  ASSERT_EQ(o.Bits_Per_Pixel(), 32);
  EXPECT_EQ(Px(o, 0, 1)[0], 0xF8);
  EXPECT_EQ(Px(o, 2, 0)[0], 0);
}

TEST(TDibIGConversiones, TransparencyForms) {
  // 32 to 24 over white.
  TDibIG d;
  ASSERT_TRUE(d.Crea(2, -1, 32, 0, nullptr, false));
  Pon32(d, 0, 0, 0, 0, 0, 0);
  Pon32(d, 1, 0, 200, 200, 200, 255);
  TColorIG blanco = TColoresIG::White;
  // Alpha 0 shows only the white backdrop, 255; the opaque pixel keeps its 200.
  d.ConvertDIB_32_24(&blanco);
  EXPECT_EQ(Px(d, 0, 0)[0], 255);
  EXPECT_EQ(Px(d, 1, 0)[0], 200);

  // 32 bits to 16 bits with a premultiplied plane.
  TDibIG a;
  ASSERT_TRUE(a.Crea(1, -1, 32, 0, nullptr, false));
  Pon32(a, 0, 0, 100, 100, 100, 128);
  a.ConvertDIB_16xAlpha(true);
  ASSERT_EQ(a.Bits_Per_Pixel(), 16);
  ASSERT_NE(a.alphas, nullptr);
  // Alpha 128 turns into transparency 127, and each channel is premultiplied: 100 * 128 / 255 =
  // 50, which is 0x32.
  EXPECT_EQ(a.alphas[0], 127);
  EXPECT_EQ(P16(a, 0, 0), TColorIG(0x323232).Col16bits(565));
  EXPECT_TRUE(a.premultiplicado);

  // A key colour: exactly that pixel becomes white and transparent.
  TDibIG k;
  ASSERT_TRUE(k.Crea(2, -1, 24, 0, nullptr, false));
  std::memcpy(k.GetBits(), "\x01\x02\x03\x04\x05\x06", 6);
  // TColorIG keeps red in its low byte, so 0x040506 is blue 4, green 5, red 6, the bytes of pixel
  // 1.
  k.SetTransparentColor(TColorIG(0x040506), 0);
  ASSERT_EQ(k.Bits_Per_Pixel(), 32);
  EXPECT_EQ(Px(k, 0, 0)[3], 255);
  EXPECT_EQ(Px(k, 1, 0)[3], 0);
  EXPECT_EQ(Px(k, 1, 0)[0], 0xFF);

  // Red channel to transparency.
  TDibIG r;
  ASSERT_TRUE(r.Crea(2, -1, 16, 565, nullptr, false));
  std::memcpy(r.GetBits(), "\x00\xF8\x1F\x00", 4);
  // Full red becomes transparency 255 and leaves the colour, so pixel 0 ends as 0; the blue pixel
  // has no red and stays opaque and unchanged.
  r.CreaAlphaCanalRojo(0, nullptr);
  EXPECT_EQ(r.alphas[0], 255);
  EXPECT_EQ(P16(r, 0, 0), 0);
  EXPECT_EQ(r.alphas[1], 0);
  EXPECT_EQ(P16(r, 1, 0), 0x001F);

  TDibIG s;
  ASSERT_TRUE(s.Crea(2, -1, 16, 565, nullptr, false));
  EXPECT_FALSE(s.ConvertDIB_Alpha_conColTransp(TColorIG(0), 255));
  EXPECT_EQ(s.Bits_Per_Pixel(), 16);
}

TEST(TDibIGConversiones, PalettesBothWays) {
  // Table entries keep blue in the low byte, the reverse of TColorIG: 0x0000FF is blue here, while
  // TColorIG(0x0000FE) below is a near red.
  const uint32_t tabla[3] = {0x0000FF, 0x00FF00, 0xFF0000};  // blue, green, red entries
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, -1, 24, 0, nullptr, false));
  std::memcpy(d.GetBits(), "\x00\x00\xFE\x00\xFF\x00\xFF\x00\x00", 9);  // near red, green, blue
  TMatrizDibPaleta cache;
  ASSERT_TRUE(d.ConvertDIB_a_Paleta(8, 3, tabla, &cache));
  EXPECT_EQ(d.GetPixelIndex(0, 0), 2);
  EXPECT_EQ(d.GetPixelIndex(1, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(2, 0), 0);
  EXPECT_EQ(cache.IndexColorPal(TColorIG(0x0000FE)), 2);
  d.ConvertDIB_Bits(32, -1);
  ASSERT_EQ(d.Bits_Per_Pixel(), 32);
  // The way back takes the palette's colour, so the 0xFE that was matched to entry 2 returns as
  // 0xFF.
  EXPECT_EQ(Px(d, 0, 0)[2], 0xFF);
  EXPECT_EQ(Px(d, 2, 0)[0], 0xFF);
}
