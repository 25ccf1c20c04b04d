// The atlas picture against its sources, compared by ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "mapfactory/TextureMerger.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_vectorial_fast_creator_support.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Pictures made with ImageMagick go through the atlas packer, alone or as part of a building cell,
// and the resulting pixels are measured against their sources. Driven alone, the packer takes
// images through Add, places them with Merge and paints them in GetBitmap. In a cell, buildings
// are added with their picture and corner points, Comprime_Texturas builds the atlas, and the
// building records, texture coordinates and rectified JPEG files are then checked. The cell tests
// link the atlas functions before that call and unlink the factory after it. Every test writes its
// pictures into its own temporary folder.
bool Existe_Rectificada(const std::string& f) { return std::ifstream(f).good(); }


// Pixels that differ between the atlas region w x h at (x, y) and the source image.
long Diferencia(const std::string& atlas, const std::string& fuente, int w, int h, int x, int y) {
  // compare prints the count on the error stream, so 2>&1 is needed to bring it into the output;
  // the difference picture itself goes to null:. The +repage drops the offset left by the crop, so
  // that the region lines up with a source that starts at (0, 0).
  const std::string orden = "compare -metric AE \\( '" + atlas + "' -crop " + std::to_string(w) + "x" +
                            std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                            " +repage \\) '" + fuente + "' null: 2>&1";
  return std::stol(varno_test::Run(orden).output);
}

TEST(TextureMergerOracle, PlacedRegionsCopyTheirSourcesAndTheAtlasIsBuiltOnce) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("compare");
  varno_test::TempDir d;
  // The widths all differ, which keeps the placing order fixed, and the heights add up to 348, so
  // the four fit in one column of a 512 atlas and the corner at (500, 500) stays empty.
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
    // The fixed seed makes the plasma picture the same on each run, and TrueColor with BMP3 keeps
    // convert from choosing a palette or a newer BMP header.
    ASSERT_EQ(varno_test::Run("convert -seed 7 -size " + std::to_string(f.w) + "x" + std::to_string(f.h) + " " + f.relleno +
                  " -type TrueColor BMP3:'" + nombres[i] + "'")
                  .status,
              0);
    // The handle returned is the order of adding, and it comes back later as indice.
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
    // The position in Items() need not be the order of adding, so the source file is found through
    // indice.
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
  // With the size given, Add does not open the deleted file and the handles start again from 0.
  // The missing image only shows when GetBitmap has to paint it.
  EXPECT_EQ(m.Add(n, entera, 4, 300, 100), 0);
  m.Merge();
  TDibIG sin_cambios;
  EXPECT_FALSE(m.GetBitmap(sin_cambios)) << "an unreadable placed image fails the atlas";
  EXPECT_EQ(sin_cambios.GetBits(), nullptr);
}

// A written cell of textured buildings carries the atlas; each building's points address
// its own rectified texture there and its colour is the texture's average. A texture that
// cannot be read (missing, or damaged bytes) leaves its building untextured and light grey;
// a plain one leaves it untextured in its own colour.
TEST(TextureMergerOracle, ACellOfTexturedBuildingsIsWrittenWithItsAtlas) {
  VARNO_REQUIRE_TOOL("convert");
  varno_test::Carga_PlugIns_Imagen();  // the JPEG writer, the PNG reader
  varno_test::TempDir d;
  struct Casa {
    const char* imagen;  // convert's picture; "": no such file; "roto": damaged bytes
    const char* extension;
    int w, h;
    // The halves also choose the checks: equal values take the untextured branch below, different
    // ones the branch that samples the atlas.
    uint32_t izquierda, derecha;  // 0xRRGGBB of the halves; a placed texture when they differ
    // For example 0x008000 has green 128, which is 32 in six bits, and 32 << 5 gives 0x0400.
    uint16_t color;                // 5-6-5 of an untextured building
  } casas[] = {{"xc:red xc:white", "bmp", 64, 64, 0xFF0000, 0xFFFFFF, 0},
               {"xc:blue xc:yellow", "png", 128, 32, 0x0000FF, 0xFFFF00, 0},
               {"", "bmp", 10, 10, 0, 0, 0xC618},
               {"xc:#008000 xc:#008000", "bmp", 32, 32, 0x008000, 0x008000, 0x0400},
               {"roto", "png", 10, 10, 0, 0, 0xC618}};
  const int N = (int)(sizeof(casas) / sizeof(casas[0]));
  TablaCapas14.CleanStatic();
  creador_test::Nivel nv(1, 1, 1000, 1000);
  // The extras carry raw pointers to these objects, so the vector owns them until the end of the
  // test, well after the cell has used them.
  std::vector<std::unique_ptr<TInfoAltsBuildingsCreator>> edificios;
  for (int i = 0; i < N; i++) {
    const Casa& k = casas[i];
    const std::string f = d.file("c" + std::to_string(i) + "." + k.extension);
    if (std::string(k.imagen) == "roto")
      varno_test::WriteFile(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff\xff\xff", 24) + std::string(40, '\x7f'));
    else if (*k.imagen)
      ASSERT_EQ(varno_test::Run("convert -size " + std::to_string(k.w / 2) + "x" + std::to_string(k.h) + " " + k.imagen +
                                " +append -type TrueColor " + (k.extension == std::string("bmp") ? "BMP3:'" : "PNG24:'") +
                                f + "'")
                    .status,
                0);
    edificios.emplace_back(new TInfoAltsBuildingsCreator);
    edificios.back()->altura = 1000;
    ASSERT_TRUE(edificios.back()->LeeDeString(f.c_str(), "(0,0)|(1,0)|(1,1)|(0,1)"));
    TDatosExtraAnyade extras;
    extras.edificio = edificios.back().get();
    // Each footprint is 50 wide with a gap of 10, so the five run from x = 10 to x = 300 without
    // touching.
    const double x = 10 + 60 * i;
    auto casa = creador_test::Linea({{x, 10}, {x + 50, 10}, {x + 50, 50}, {x, 50}}, 3, 2);
    ASSERT_TRUE(nv.n->Anyade(*casa, nullptr, 0, i + 1, -1, -1, &extras, 2)) << i;
  }
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  TParamsCreateVect params;
  params.carpeta_texturas_rect = d.file("rect").c_str();
  // The cell keeps a plain pointer to params, which must therefore be set before Comprime_Texturas
  // and outlive it.
  c.params = &params;
  c.texturas = true;
  Enlaza_Atlas_Texturas();
  c.Comprime_Texturas();
  Enlaza_Fabrica_Atlas_Texturas(nullptr);

  celdas_test::Capas capas;
  DString error;
  // The checks that follow look at the cell after a round trip through its written bytes, so they
  // cover what the format keeps and not just what is in memory.
  const std::string bytes = celdas_test::Escribe(c.dib, capas.capas, 0, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect leida;
  leida.rect = c.dib.rect;
  ASSERT_TRUE(celdas_test::Lee(leida, capas.capas, bytes, 0, 15));
  ASSERT_TRUE(leida.textura);
  EXPECT_EQ(leida.textura->Width(), 512);
  EXPECT_EQ(leida.textura->AbsHeight(), 512);
  EXPECT_EQ(leida.texture_w, 512);
  ASSERT_EQ(leida.NumPolilineas(), N);
  // The rectified pictures are JPEG, which does not keep exact colours, so each channel may be off
  // by 24: pure red passes with red from 231 up and green and blue up to 24.
  auto Cerca = [](TColorIG c, uint32_t rgb) {
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return std::abs(c.Rojo() - r) <= 24 && std::abs(c.Verde() - g) <= 24 && std::abs(c.Azul() - b) <= 24;
  };
  for (int i = 0; i < N; i++) {
    SCOPED_TRACE(i);
    const Casa& k = casas[i];
    const uint8_t* r = leida.Poli(i).edificio;  // one layer: the order they were added in
    ASSERT_NE(r, nullptr);
    // The index of the building's first texture point counts from 1, leaving 0 to mean no texture.
    // A value of 5 starts at point 4, which is element 8 of the array of x, y pairs.
    const int primera = TDibVect::Edificio_u16(r, 8);
    // The name joins the source's base name and the building's index, as in c1-1.jpg.
    const std::string rectificada = d.file("rect/c" + std::to_string(i) + "-" + std::to_string(i) + ".jpg");
    if (k.izquierda == k.derecha) {
      EXPECT_EQ(primera, 0) << "untextured";
      EXPECT_EQ(TDibVect::Edificio_u16(r, 2), k.color);
      EXPECT_FALSE(Existe_Rectificada(rectificada));
      continue;
    }
    EXPECT_TRUE(Existe_Rectificada(rectificada));
    ASSERT_GT(primera, 0);
    // The four corners must all lie inside the array: primera = 1 needs at least 4 points.
    ASSERT_LE(primera - 1 + 4, leida.num_texture_coords);
    const int16_t* t = leida.texture_coords + 2 * (primera - 1);
    // The box starts inside out, so the first corner sets all four sides and the order of the
    // corners does not matter.
    int x0 = 512, y0 = 512, x1 = 0, y1 = 0;
    for (int j = 0; j < 4; j++) {
      x0 = std::min<int>(x0, t[2 * j]), x1 = std::max<int>(x1, t[2 * j]);
      y0 = std::min<int>(y0, t[2 * j + 1]), y1 = std::max<int>(y1, t[2 * j + 1]);
    }
    EXPECT_NEAR(x1 - x0, k.w, 1);
    EXPECT_NEAR(y1 - y0, k.h, 1);
    const int ym = (y0 + y1) / 2;
    // The samples sit in the middle of each half, at x0 + 16 and x0 + 48 for a width of 64, away
    // from the seam where JPEG mixes the colours. They also catch a picture mirrored left to
    // right.
    EXPECT_TRUE(Cerca(leida.textura->GetPixel(x0 + k.w / 4, ym), k.izquierda));
    EXPECT_TRUE(Cerca(leida.textura->GetPixel(x0 + 3 * k.w / 4, ym), k.derecha));
    // The average of the two halves, in 5-6-5.
    const uint32_t a = k.izquierda, z = k.derecha;
    // Red and white give (255, 127, 127).
    const int rm = (((a >> 16) & 255) + ((z >> 16) & 255)) / 2, gm = (((a >> 8) & 255) + ((z >> 8) & 255)) / 2,
              bm = ((a & 255) + (z & 255)) / 2;
    const int c565 = TDibVect::Edificio_u16(r, 2);
    // Five bits lose up to 7 of the 8-bit value, as 255 comes back as 31 << 3 = 248; the tolerance
    // of 10 covers that and a little JPEG error.
    EXPECT_NEAR((c565 >> 11) << 3, rm, 10);
    EXPECT_NEAR(((c565 >> 5) & 63) << 2, gm, 10);
    EXPECT_NEAR((c565 & 31) << 3, bm, 10);
  }

  // A texture given half its size (a retry) is its whole image scaled down, not a corner.
  const std::string mitades = d.file("mitades.bmp");
  // Each half is 64 x 32, so the appended picture is 128 x 32 and the 64 x 16 passed to Add is
  // half of it both ways.
  ASSERT_EQ(varno_test::Run("convert -size 64x32 xc:red xc:blue +append -type TrueColor BMP3:'" + mitades + "'").status, 0);
  TTextureMergerDN m;
  TStringNomFitx n(mitades.c_str());
  const vector2D entera[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};
  ASSERT_EQ(m.Add(n, entera, 4, 64, 16), 0);
  m.Merge();
  TDibIG reducida;
  ASSERT_TRUE(m.GetBitmap(reducida));
  const std::string atlas = d.file("atlas.bmp");
  ASSERT_TRUE(reducida.SaveFile_BMP(atlas.c_str(), nullptr));
  // The points are the centres of the two halves after scaling. A cropped copy would still be red
  // at x = 48, because the unscaled red half reaches x = 63. Thirteen characters hold both colours
  // and the space between them.
  EXPECT_EQ(varno_test::Run("convert '" + atlas + "' -format '%[hex:p{16,8}] %[hex:p{48,8}]' info:").output.substr(0, 13),
            "FF0000 0000FF");
}

// Two 400 x 300 textures do not fit the atlas side by side nor one above the other: the
// cell tries again at half size, where both fit, and makes their rectified pictures again at
// that size, which is what the atlas holds.
TEST(TextureMergerOracle, TexturesTooLargeForTheAtlasAreRectifiedAgainAtHalfSize) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("identify");
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir d;
  TablaCapas14.CleanStatic();
  creador_test::Nivel nv(1, 1, 1000, 1000);
  std::vector<std::unique_ptr<TInfoAltsBuildingsCreator>> edificios;
  for (int i = 0; i < 2; i++) {
    const std::string f = d.file("g" + std::to_string(i) + ".png");
    // Side by side the two need 800 pixels and stacked they need 600, both over 512; at 200 x 150
    // each, a stack is only 300 high.
    ASSERT_EQ(varno_test::Run("convert -size 400x300 gradient:" + std::string(i ? "red-blue" : "white-green") +
                              " PNG24:'" + f + "'")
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
  TParamsCreateVect params;
  params.carpeta_texturas_rect = d.file("rect").c_str();
  c.params = &params;
  c.texturas = true;
  Enlaza_Atlas_Texturas();
  c.Comprime_Texturas();
  Enlaza_Fabrica_Atlas_Texturas(nullptr);
  ASSERT_TRUE(c.dib.textura);
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const std::string jpeg = d.file("rect/g" + std::to_string(i) + "-" + std::to_string(i) + ".jpg");
    // The file under this name must hold the second attempt; a picture left from the first would
    // measure 400x300.
    EXPECT_EQ(varno_test::Run("identify -format '%wx%h' '" + jpeg + "'").output, "200x150");
    const int primera = TDibVect::Edificio_u16(c.dib.polilineas[i].edificio, 8);
    ASSERT_GT(primera, 0) << "placed at half size";
    const int16_t* t = c.dib.texture_coords + 2 * (primera - 1);
    // Elements 4 and 5 are the third point, image corner (1, 1), and elements 0 and 1 the first,
    // corner (0, 0), so the differences are the placed width and height.
    EXPECT_NEAR(t[4] - t[0], 200, 1);
    EXPECT_NEAR(t[5] - t[1], 150, 1);
  }
}

}  // namespace
