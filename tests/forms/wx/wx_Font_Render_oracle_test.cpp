// The window texts of the font renderer beside ImageMagick and Pillow: a wrapped paragraph
// equals its reference picture, and the picture of a label is transparent where it is not
// text and in the text colour where it is. The drawing runs in a child of this program with
// fontconfig pinned to one face, since fontconfig reads its setup once per process. The
// reference is that child's parrafo.png (FONTCONFIG_FILE and VARNO_TEXTOS_SALIDA as below).
#include <gtest/gtest.h>
#include <wx/image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {
const char* const kParrafo =
    "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.\n"
    "Sphinx of black quartz, judge my vow.";

std::string Referencia_Render() { return FixturesDir() + "/fuentes/parrafo.png"; }

// Draws both pictures into the folder the parent names; skipped when run on its own.
void Pinta_Render(const std::string& carpeta) {
  TFontRender f;
  LienzoIDC l(240, 120);
  DString t(kParrafo);
  TRectIG r(6, 4, 206, 116);
  f.DrawFontText(l.dc, TColorIG(0x602000), nullptr, t, r, 0x10, 0, 0);
  wxImage parrafo(l.w(), l.h());
  for (int y = 0; y < l.h(); y++)
    for (int x = 0; x < l.w(); x++) {
      const uint32_t p = l(x, y);
      parrafo.SetRGB(x, y, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }
  ASSERT_TRUE(parrafo.SaveFile(carpeta + "/parrafo.png", wxBITMAP_TYPE_PNG));

  // The label's own picture, its transparency as alpha: pure blue text.
  TDibIG bmp;
  DString e("Etiqueta 42");
  TRectIG caja(0, 0, 200, 40);
  ASSERT_TRUE(f.DrawFontBitmap(TColorIG(0xFF0000), nullptr, e, caja, 0, 0, bmp));
  ASSERT_EQ(bmp.Bits_Per_Pixel(), 16);
  ASSERT_NE(bmp.alphas, nullptr);
  const int w = bmp.Width(), h = bmp.AbsHeight();
  wxImage etiqueta(w, h);
  etiqueta.SetAlpha();
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Colours come premultiplied by their opacity: undone for the file.
      const int opaco = 255 - bmp.alphas[(size_t)y * w + x];
      const TColorIG c = bmp.GetPixel(x, y);
      auto sin = [&](int v) { return opaco ? std::min(255, v * 255 / opaco) : 0; };
      etiqueta.SetRGB(x, y, sin(c.Rojo()), sin(c.Verde()), sin(c.Azul()));
      etiqueta.SetAlpha(x, y, (unsigned char)opaco);
    }
  ASSERT_TRUE(etiqueta.SaveFile(carpeta + "/etiqueta.png", wxBITMAP_TYPE_PNG));
}
}  // namespace

TEST(TFontRenderOracle, DibujoDelHijo) {
  const char* carpeta = std::getenv("VARNO_TEXTOS_SALIDA");
  if (!carpeta) GTEST_SKIP() << "run by WindowTextsMatchTheirReferences";
  VARNO_REQUIRE_WX();
  wxInitAllImageHandlers();
  Pinta_Render(carpeta);
}

TEST(TFontRenderOracle, WindowTextsMatchTheirReferences) {
  VARNO_REQUIRE_WX();
  if (!HaveTool("compare")) GTEST_SKIP() << "no ImageMagick";
  TempDir d;
  const std::string hijo = "FONTCONFIG_FILE=" + FixturesDir() + "/fuentes/fonts.conf XDG_CACHE_HOME=" + d.path() +
                           " VARNO_TEXTOS_SALIDA=" + d.path() +
                           " /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=TFontRenderOracle.DibujoDelHijo";
  const RunResult r = varno_test::Run(hijo + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;

  // compare prints the number of pixels that differ by more than the fuzz on stderr.
  const RunResult c = varno_test::Run("compare -metric AE -fuzz 2% " + d.file("parrafo.png") + " " + Referencia_Render() + " null: 2>&1");
  EXPECT_EQ(c.output, "0") << "pixels differing from " << Referencia_Render();

  const std::string py = std::string(Python()) + " -c \"\n"
                         "from PIL import Image\n"
                         "im = Image.open('" + d.file("etiqueta.png") + "').convert('RGBA')\n"
                         "px = list(im.getdata())\n"
                         "claros = sum(1 for p in px if p[3] == 0)\n"
                         "opacos = [p for p in px if p[3] == 255]\n"
                         "malos = [p for p in opacos if p[0] > 8 or p[1] > 8 or p[2] < 240]\n"
                         "print(len(px), claros, len(opacos), len(malos), im.getpixel((0, 0))[3])\n"
                         "\"";
  const auto n = RunNumbers(py, "");
  ASSERT_EQ(n.size(), 1u) << py;
  ASSERT_EQ(n[0].size(), 5u);
  const double total = n[0][0], claros = n[0][1], opacos = n[0][2], malos = n[0][3];
  EXPECT_GT(claros, total / 2) << "the fill is transparent";
  EXPECT_GT(opacos, 15) << "the glyphs' cores are opaque";
  EXPECT_EQ(malos, 0) << "and in the text colour";
  EXPECT_EQ(n[0][4], 0) << "the corner is fill";
}
