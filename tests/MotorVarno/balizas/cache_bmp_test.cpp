#include "MotorVarno/balizas/cache_bmp.h"

#include <gtest/gtest.h>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "support/TestSupport.h"

TEST(TCacheBMP, IconsReadOnceAndFoundByNameWithoutExtension) {
  varno_test::TempDir dir;
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, -4, 24, 0, nullptr, false));
  d.SetAllPixels(TColorIG(0x123456));
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("pin.bmp").c_str(), nullptr));
  TCacheBMP cache;
  std::string sin_ext = dir.file("pin");
  EXPECT_EQ(cache.Carga_DIB_nomfitx(sin_ext.c_str(), true), nullptr);
  TDibIGyMask* icono = cache.Carga_DIB_nomfitx(sin_ext.c_str(), false);
  ASSERT_NE(icono, nullptr);
  EXPECT_EQ(icono->Width(), 4);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(dir.file("pin.bmp").c_str(), true), icono);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(sin_ext.c_str(), false), icono);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(dir.file("missing.bmp").c_str(), false), nullptr);
}
