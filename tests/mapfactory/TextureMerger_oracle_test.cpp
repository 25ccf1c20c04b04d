// The atlas picture against its sources, compared by ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "mapfactory/TextureMerger.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_vectorial_fast_creator_support.h"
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

// A written cell of textured buildings carries the atlas; each building's points address
// its own texture there. A building whose texture cannot be read stays untextured.
TEST(TextureMergerOracle, ACellOfTexturedBuildingsIsWrittenWithItsAtlas) {
  VARNO_REQUIRE_TOOL("convert");
  varno_test::TempDir d;
  struct Casa {
    const char* relleno;  // null: no such file
    int w, h;
    const char* color;
  } casas[] = {{"xc:red", 64, 64, "FF0000"}, {"xc:blue", 128, 32, "0000FF"}, {nullptr, 10, 10, ""}};
  TablaCapas14.CleanStatic();
  creador_test::Nivel nv(1, 1, 1000, 1000);
  std::vector<std::unique_ptr<TInfoAltsBuildingsCreator>> edificios;
  for (int i = 0; i < 3; i++) {
    const std::string f = d.file("c" + std::to_string(i) + ".bmp");
    if (casas[i].relleno)
      ASSERT_EQ(varno_test::Run("convert -size " + std::to_string(casas[i].w) + "x" + std::to_string(casas[i].h) + " " +
                                casas[i].relleno + " -type TrueColor BMP3:'" + f + "'")
                    .status,
                0);
    edificios.emplace_back(new TInfoAltsBuildingsCreator);
    edificios.back()->altura = 1000;
    ASSERT_TRUE(edificios.back()->LeeDeString(f.c_str(), "(0,0)|(1,0)|(1,1)|(0,1)"));
    TDatosExtraAnyade extras;
    extras.edificio = edificios.back().get();
    const double x = 10 + 60 * i;
    auto casa = creador_test::Linea({{x, 10}, {x + 50, 10}, {x + 50, 50}, {x, 50}}, 3, 2);
    ASSERT_TRUE(nv.n->Anyade(*casa, nullptr, 0, i + 1, -1, -1, &extras, 2)) << i;
  }
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  c.texturas = true;
  Enlaza_Atlas_Texturas();
  c.Comprime_Texturas();
  Enlaza_Fabrica_Atlas_Texturas(nullptr);

  celdas_test::Capas capas;
  DString error;
  const std::string bytes = celdas_test::Escribe(c.dib, capas.capas, 0, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect leida;
  leida.rect = c.dib.rect;
  ASSERT_TRUE(celdas_test::Lee(leida, capas.capas, bytes, 0, 15));
  ASSERT_TRUE(leida.textura);
  EXPECT_EQ(leida.textura->Width(), 512);
  EXPECT_EQ(leida.textura->AbsHeight(), 512);
  EXPECT_EQ(leida.texture_w, 512);
  const std::string atlas = d.file("atlas.bmp");
  ASSERT_TRUE(leida.textura->SaveFile_BMP(atlas.c_str(), nullptr));
  ASSERT_EQ(leida.NumPolilineas(), 3);
  for (int k = 0; k < 3; k++) {
    const uint8_t* r = leida.Poli(k).edificio;
    ASSERT_NE(r, nullptr);
    const int i = k;  // one layer: the order they were added in
    const int primera = TDibVect::Edificio_u16(r, 8);
    if (!casas[i].relleno) {
      EXPECT_EQ(primera, 0) << "unreadable texture";
      continue;
    }
    ASSERT_GT(primera, 0) << i;
    ASSERT_LE(primera - 1 + 4, leida.num_texture_coords);
    const int16_t* t = leida.texture_coords + 2 * (primera - 1);
    int x0 = 512, y0 = 512, x1 = 0, y1 = 0;
    for (int j = 0; j < 4; j++) {
      x0 = std::min<int>(x0, t[2 * j]), x1 = std::max<int>(x1, t[2 * j]);
      y0 = std::min<int>(y0, t[2 * j + 1]), y1 = std::max<int>(y1, t[2 * j + 1]);
    }
    EXPECT_NEAR(x1 - x0, casas[i].w, 1) << i;
    EXPECT_NEAR(y1 - y0, casas[i].h, 1) << i;
    const std::string pixel = varno_test::Run("convert '" + atlas + "' -format '%[hex:p{" + std::to_string((x0 + x1) / 2) +
                                              "," + std::to_string((y0 + y1) / 2) + "}]' info:")
                                  .output;
    EXPECT_EQ(pixel.substr(0, 6), casas[i].color) << i;
  }

  // A texture given half its size (a retry) is its whole image scaled down, not a corner.
  const std::string mitades = d.file("mitades.bmp");
  ASSERT_EQ(varno_test::Run("convert -size 64x32 xc:red xc:blue +append -type TrueColor BMP3:'" + mitades + "'").status, 0);
  TTextureMergerDN m;
  TStringNomFitx n(mitades.c_str());
  const vector2D entera[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};
  ASSERT_EQ(m.Add(n, entera, 4, 64, 16), 0);
  m.Merge();
  TDibIG reducida;
  ASSERT_TRUE(m.GetBitmap(reducida));
  ASSERT_TRUE(reducida.SaveFile_BMP(atlas.c_str(), nullptr));
  EXPECT_EQ(varno_test::Run("convert '" + atlas + "' -format '%[hex:p{16,8}] %[hex:p{48,8}]' info:").output.substr(0, 13),
            "FF0000 0000FF");
}

}  // namespace
