/*
 * Checks an icon's way from a BMP file to a bitmap with alpha and back to a file. The first test
 * saves images with a magenta corner, one with a settings file beside it, then loads them with Lee
 * and looks at the buffer's bytes. The second fills pixels by hand, so that blending and the
 * flattening done on saving can be compared with exact values.
 */
#include "ModulosComunes/dibujo/TDibIGyMask.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "support/TestSupport.h"

namespace {
// A w x h 24-bit image of grey with magenta from (w - 3, h - 3) to the bottom-right corner.
void IconoMagenta(TDibIG& d, int w, int h) {
  ASSERT_TRUE(d.Crea(w, -h, 24, 0, nullptr, false));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      d.SetPixel(x, y, x >= w - 3 && y >= h - 3 ? TColoresIG::Magenta : TColorIG(0x808080), -1);
}
}  // namespace

TEST(TDibIGyMask, TransparencyFromTheBottomRightPixelAndSideSettings) {
  varno_test::TempDir dir;
  TDibIG d;
  IconoMagenta(d, 16, 16);
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("flag.bmp").c_str(), nullptr));  // written bottom-up
  varno_test::WriteFile(dir.file("flag.bmp.ini"), "turnable=0\r\n");
  TDibIGyMask m;
  DString e;
  ASSERT_TRUE(m.Lee(dir.file("flag.bmp").c_str(), e)) << e.c_str();
  ASSERT_EQ(m.dib.Bits_Per_Pixel(), 32);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // Row y counts from the start of the buffer, so this also pins that the picture is held top
      // row first although the file is bottom-up. Reversed, the clear corner would show in rows 0
      // to 2.
      const uint8_t* p = m.dib.GetBits() + y * m.dib.LineSizeBytes() + 4 * x;
      EXPECT_EQ(p[3], x >= 13 && y >= 13 ? 0 : 255) << x << "," << y;
    }
  EXPECT_FALSE(m.girable);
  // The setting does not travel with a copy: m has turnable=0, yet its copy can be turned.
  TDibIGyMask copia(m);
  EXPECT_TRUE(copia.girable);

  varno_test::WriteFile(dir.file("flag.bmp.ini"), "turnable=\r\n");
  TDibIGyMask v;
  ASSERT_TRUE(v.Lee(dir.file("flag.bmp").c_str(), e));
  EXPECT_TRUE(v.girable);

  // At 65 pixels wide the image stays at 24 bits, without alpha, though its corner is magenta too.
  TDibIG ancho;
  IconoMagenta(ancho, 65, 4);
  ASSERT_TRUE(ancho.SaveFile_BMP(dir.file("wide.bmp").c_str(), nullptr));
  TDibIGyMask w;
  ASSERT_TRUE(w.Lee(dir.file("wide.bmp").c_str(), e));
  EXPECT_EQ(w.dib.Bits_Per_Pixel(), 24);
  EXPECT_FALSE(w.Lee(dir.file("missing.bmp").c_str(), e));
}

TEST(TDibIGyMask, BlendAndSave) {
  TDibIGyMask a, b, c;
  ASSERT_TRUE(a.Crea(1, -1, 32, false));
  ASSERT_TRUE(b.Crea(1, -1, 32, false));
  ASSERT_TRUE(c.Crea(2, -1, 32, false));
  std::memcpy(a.dib.GetBits(), "\x00\x00\x00\x80", 4);
  std::memcpy(b.dib.GetBits(), "\xFF\xFF\xFF\xFF", 4);
  c.dib.SetAllBytes8(7);
  a.BitBltAlpha(c);  // another size: nothing
  EXPECT_EQ(a.dib.GetBits()[0], 0);
  a.BitBltAlpha(b);
  EXPECT_EQ(a.dib.GetBits()[0], 254);
  EXPECT_EQ(a.dib.GetBits()[3], 255);

  // A straight translucent 16-bit icon keeps its colour when flattened onto the background.
  varno_test::TempDir dir;
  TDibIGyMask t;
  ASSERT_TRUE(t.Crea(1, -1, 16, true));
  std::memcpy(t.dib.GetBits(), "\x00\xF8", 2);  // red 248
  // The plane stores 255 minus the opacity. Over black, red becomes 248 * 127 >> 8 = 123.
  t.dib.alphas[0] = 128;                         // alpha 127
  DString e;
  ASSERT_TRUE(t.Save_BMP(dir.file("t.bmp").c_str(), TColoresIG::Black, e)) << e.c_str();
  TDibIG r;
  ASSERT_TRUE(r.ReadFile_BMP(dir.file("t.bmp").c_str(), e, nullptr));
  EXPECT_EQ(r.Bits_Per_Pixel(), 24);
  EXPECT_EQ(r.GetPixel(0, 0).Rojo(), 248 * 127 >> 8);
  EXPECT_EQ(t.dib.Bits_Per_Pixel(), 16);  // the icon itself is unchanged

  // A 32-bit icon keeps its alpha in a format that holds it.
  ASSERT_TRUE(a.Save_BMP(dir.file("a.cbmp").c_str(), TColoresIG::White, e)) << e.c_str();
  TDibIGformat l;
  ASSERT_TRUE(l.Lee(dir.file("a.cbmp").c_str(), e, nullptr, nullptr));
  EXPECT_EQ(l.Bits_Per_Pixel(), 32);
}
