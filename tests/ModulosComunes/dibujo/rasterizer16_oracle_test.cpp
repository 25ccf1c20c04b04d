// Nearest-pixel stretches against ImageMagick's -sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/rasterizer16.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {
struct Imagen {
  int w = 0, h = 0;
  std::string rgb;  // 3 bytes a pixel, rows top-down
};

// A binary PPM with maxval 255, as convert writes it.
bool LeePPM(const std::string& camino, Imagen& im) {
  std::string s = ReadFile(camino);
  int max = 0, n = 0;
  // The %n conversion is not counted in sscanf's result, hence 3 and not 4. It leaves n just after
  // the maxval, so n + 1 steps over the single whitespace byte that ends the header.
  if (std::sscanf(s.c_str(), "P6 %d %d %d%n", &im.w, &im.h, &max, &n) != 3 || max != 255) return false;
  im.rgb = s.substr(n + 1);
  return (int)im.rgb.size() >= im.w * im.h * 3;
}

void EscribePPM(const std::string& camino, const LienzoRaster& l) {
  std::string s = "P6\n" + std::to_string(l.w) + " " + std::to_string(l.h) + "\n255\n";
  // A canvas pixel is 0xRRGGBB, so the shifts put out red, green, blue as the format wants; the
  // top byte is dropped.
  for (uint32_t p : l.px) {
    s += (char)(p >> 16);
    s += (char)(p >> 8);
    s += (char)p;
  }
  WriteFile(camino, s);
}

// compare's count of differing pixels.
std::string Diferencia(const std::string& a, const std::string& b) {
  // The tool prints its metric on the error stream, so that stream is redirected into the captured
  // output.
  RunResult r = Run("compare -metric AE " + a + " " + b + " null: 2>&1");
  return r.output;
}

// Stretches the bitmap by the factor with the halftone switch off and compares the result
// with convert -sample of the picture the bitmap was made from.
void CompruebaEstirado(TDibIG& dib, const std::string& original, int factor, TempDir& t, const std::string& que) {
  TRasterizerQRB fuente;
  ASSERT_TRUE(fuente.InitEx(dib.Width(), dib.AbsHeight(), 565, dib.GetBits(), dib.Bits_Per_Pixel(), dib.GetPallete(),
                            dib.GetNumColorsPallete()));
  LienzoRaster l(dib.Width() * factor, dib.AbsHeight() * factor, 0);
  // Sampling picks whole source pixels; interpolation would mix new colours in and no enlarged
  // picture could match.
  l.r.bilinearAllowed = false;
  ASSERT_TRUE(l.r.Blt(TRectIG(0, 0, l.w, l.h), dib.Rect(), fuente, nullptr));
  std::string nuestro = t.file(que + "_nuestro.ppm"), suyo = t.file(que + "_suyo.ppm");
  EscribePPM(nuestro, l);
  ASSERT_EQ(Run("convert " + original + " -sample " + std::to_string(factor * 100) + "% " + suyo).status, 0);
  EXPECT_EQ(Diferencia(nuestro, suyo), "0") << que << " x" << factor;
}
}  // namespace

TEST(TRasterizerQRB16Oracle, StretchesOfRoseEqualConvertSample) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("compare");
  TempDir t;
  const std::string rosa = t.file("rose.ppm"), paleta = t.file("rose256.ppm");
  ASSERT_EQ(varno_test::Run("convert rose: " + rosa).status, 0);
  ASSERT_EQ(varno_test::Run("convert rose: -colors 256 " + paleta).status, 0);

  // 24 bits, blue green red, top-down.
  Imagen im;
  ASSERT_TRUE(LeePPM(rosa, im));
  TDibIG d24;
  // The negative height asks for top-down rows, which lets y run the same way in the bitmap and in
  // the PPM.
  ASSERT_TRUE(d24.Crea(im.w, -im.h, 24, 0, nullptr, false));
  for (int y = 0; y < im.h; y++)
    for (int x = 0; x < im.w; x++) {
      const unsigned char* p = (const unsigned char*)im.rgb.data() + 3 * (y * im.w + x);
      // TColorIG keeps red in its low byte, the reverse of the canvas word.
      d24.SetPixel(x, y, TColorIG(p[0] | p[1] << 8 | p[2] << 16), -1);
    }

  // 8 bits through a colour table of the picture's colours.
  Imagen ip;
  ASSERT_TRUE(LeePPM(paleta, ip));
  // The first pass gathers the distinct colours, since the table's size must be known before the
  // bitmap is created. The indices are placeholders until the loop after Crea numbers them.
  std::map<uint32_t, int> indices;
  for (int i = 0; i < ip.w * ip.h; i++) {
    const unsigned char* p = (const unsigned char*)ip.rgb.data() + 3 * i;
    indices.emplace(p[0] | p[1] << 8 | p[2] << 16, 0);
  }
  ASSERT_LE(indices.size(), 256u);
  TDibIG d8;
  ASSERT_TRUE(d8.Crea(ip.w, -ip.h, 8, (int)indices.size(), nullptr, false));
  int n = 0;
  // One walk assigns the index and fills the table entry, so the two agree. The pixel loop below
  // then looks up colours that are sure to be in the map, as they come from the same picture.
  for (auto& e : indices) {
    e.second = n;
    d8.SetColorIndex(n++, TColorIG(e.first));
  }
  for (int y = 0; y < ip.h; y++)
    for (int x = 0; x < ip.w; x++) {
      const unsigned char* p = (const unsigned char*)ip.rgb.data() + 3 * (y * ip.w + x);
      d8.SetPixel(x, y, indices[p[0] | p[1] << 8 | p[2] << 16]);
    }

  for (int factor : {2, 3}) {
    CompruebaEstirado(d24, rosa, factor, t, "rose24");
    CompruebaEstirado(d8, paleta, factor, t, "rose8");
  }
}
