#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/dibujo/TDibIG.h"

// The toolkit's bitmap is made from a copy: the caller's keeps its depth, row order and pixels.
TEST(TDibIGWx, ExportLeavesTheBitmapAsItWas) {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) GTEST_SKIP() << "no display for the toolkit";
  int argc = 1;
  char nombre[] = "varnoxis-test";
  char* argv[] = {nombre, nullptr};
  wxInitializer wx(argc, argv);
  ASSERT_TRUE(wx.IsOk());

  TDibIG b;
  ASSERT_TRUE(b.Crea(2, 2, 32, 0, nullptr, false));  // bottom-up
  const uint8_t px[16] = {0, 0, 255, 255, 255, 0, 0, 128,   // bottom row: red, translucent blue
                          0, 255, 0, 255, 0, 0, 0, 0};       // top row: green, transparent
  std::memcpy(b.GetBits(), px, 16);
  std::unique_ptr<wxBitmap> w(b.Exporta_a_WX(false, nullptr));
  ASSERT_TRUE(w && w->IsOk());
  EXPECT_EQ(b.Bits_Per_Pixel(), 32);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(std::memcmp(b.GetBits(), px, 16), 0);

  wxImage im = w->ConvertToImage();
  ASSERT_EQ(im.GetWidth(), 2);
  ASSERT_EQ(im.GetHeight(), 2);
  EXPECT_EQ(im.GetGreen(0, 0), 255);  // top-left: the top row's first pixel
  EXPECT_EQ(im.GetRed(0, 1), 255);
  EXPECT_EQ(im.GetRed(1, 0), 255);    // transparent over white
  EXPECT_EQ(im.GetBlue(1, 1), 255);   // translucent blue over white
  EXPECT_NEAR(im.GetRed(1, 1), 127, 2);
}
