// The atlas picture against its sources, compared by ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "mapfactory/TextureMerger.h"
#include "support/TestSupport.h"

namespace {



// Pixels that differ between the atlas region w x h at (x, y) and the source image.
long Diferencia(const std::string& atlas, const std::string& fuente, int w, int h, int x, int y) {
  const std::string orden = "compare -metric AE \\( '" + atlas + "' -crop " + std::to_string(w) + "x" +
                            std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                            " +repage \\) '" + fuente + "' null: 2>&1";
  return std::stol(varno_test::Run(orden).output);
}

TEST(TextureMergerOracle, PlacedRegionsCopyTheirSourcesAndTheAtlasIsBuiltOnce) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("compare");
  varno_test::TempDir d;
  struct Fuente {
    int w, h;
    const char* relleno;
  } fuentes[] = {{300, 100, "xc:red"}, {200, 100, "gradient:blue-yellow"}, {100, 100, "plasma:fractal"},
                 {64, 48, "xc:#20C040"}};
  TTextureMergerDN m;
  const vector2D entera[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};
  std::string nombres[4];
  for (int i = 0; i < 4; i++) {
    nombres[i] = d.file("t" + std::to_string(i) + ".bmp");
    const Fuente& f = fuentes[i];
    ASSERT_EQ(varno_test::Run("convert -seed 7 -size " + std::to_string(f.w) + "x" + std::to_string(f.h) + " " + f.relleno +
                  " -type TrueColor BMP3:'" + nombres[i] + "'")
                  .status,
              0);
    TStringNomFitx n(nombres[i].c_str());
    ASSERT_EQ(m.Add(n, entera, 4, 0, 0), i) << "size read from the file";
  }
  m.Merge();
  TDibIG atlas;
  ASSERT_TRUE(m.GetBitmap(atlas));
  EXPECT_EQ(atlas.Width(), 512);
  EXPECT_EQ(atlas.AbsHeight(), 512);
  const std::string salida = d.file("atlas.bmp");
  ASSERT_TRUE(atlas.SaveFile_BMP(salida.c_str(), nullptr));
  for (int i = 0; i < m.Items().Numero(); i++) {
    const TTextureMergerItem& t = m.Items()[i];
    ASSERT_TRUE(t.colocado) << i;
    EXPECT_EQ(Diferencia(salida, nombres[t.indice], t.ancho, t.alto, t.rectDestino.left, t.rectDestino.top), 0)
        << "texture " << t.indice << " at " << t.rectDestino.left << "," << t.rectDestino.top;
  }
  // Outside every texture the atlas stays black.
  EXPECT_EQ(varno_test::Run("convert '" + salida + "' -crop 10x10+500+500 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:")
                .output,
            "0");

  // Built once: with the sources gone, the atlas still comes out; after a reset it is rebuilt.
  for (const std::string& n : nombres) std::remove(n.c_str());
  TDibIG otra;
  EXPECT_TRUE(m.GetBitmap(otra));
  EXPECT_EQ(otra.Width(), 512);
  TStringNomFitx n(nombres[0].c_str());
  m.ResetItems();
  EXPECT_EQ(m.Add(n, entera, 4, 300, 100), 0);
  m.Merge();
  TDibIG sin_cambios;
  EXPECT_FALSE(m.GetBitmap(sin_cambios)) << "an unreadable placed image fails the atlas";
  EXPECT_EQ(sin_cambios.GetBits(), nullptr);
}

}  // namespace
