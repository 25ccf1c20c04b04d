// The window texts of the font renderer: measuring, line breaks and wrapping, and the picture
// drawn over a context without disturbing its fill.
#include <gtest/gtest.h>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/LienzoRaster.h"

using varno_test::LienzoIDC;

namespace {
TRectIG Mide(TFontRender& f, const char* texto, int ancho, int flags, int longitud = 0) {
  LienzoIDC l(8, 8);
  DString t(texto);
  TRectIG r(10, 20, 10 + ancho, 20 + 500);
  f.DrawFontText(l.dc, TColorIG(0), nullptr, t, r, flags | 0x400, 0, longitud);
  EXPECT_EQ(l.Pintados(), 0) << "measuring draws nothing";
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  return r;
}
}  // namespace

TEST(TFontRender, WindowTextsMeasureAsTheyWouldDraw) {
  VARNO_REQUIRE_WX();
  TFontRender f;
  const TSizeIG abc = f.DrawFont_GetExtents("abc", 0);
  ASSERT_GT(abc.cx, 5);
  ASSERT_GT(abc.cy, 5);
  const int linea = abc.cy;

  // Its own width on a wide rectangle, not the rectangle's.
  TRectIG r = Mide(f, "abc", 1000, 0);
  EXPECT_EQ(r.right - r.left, abc.cx);
  EXPECT_EQ(r.bottom - r.top, linea);
  // A cut text measures as its cut.
  EXPECT_EQ(Mide(f, "abcdef", 1000, 0, 3).right - 10, abc.cx);
  EXPECT_EQ(f.DrawFont_GetExtents("abcdef", 3).cx, abc.cx);

  const int tres = f.DrawFont_GetExtents("uno dos tres ", 0).cx;
  struct Caso {
    const char* texto;
    int ancho, flags, lineas;
  };
  const Caso casos[] = {
      {"abc\n", 1000, 0, 1},                     // a closing break adds no empty line
      {"abc\ndef", 1000, 0, 2},                  // breaks without the wrap flag still break
      {"abc\r\ndef\nghi", 1000, 0x10, 3},        // CR LF is one break
      {"uno dos tres cuatro", 1000, 0x10, 1},    // all on one line when it fits
      {"uno dos tres cuatro", tres, 0x10, 2},    // the last word goes to a line of its own
      {"uno dos tres cuatro", 1, 0x10, 4},       // one word a line, none lost
  };
  for (const Caso& c : casos) {
    const TRectIG m = Mide(f, c.texto, c.ancho, c.flags);
    EXPECT_EQ(m.bottom - m.top, c.lineas * linea) << c.texto << " " << c.ancho;
    EXPECT_LE(m.right - m.left, c.ancho) << c.texto;
  }
  // Without wrapping a long line is clipped at the rectangle's width.
  const TRectIG largo = Mide(f, "a long line that runs far\nb", abc.cx, 0);
  EXPECT_EQ(largo.right - largo.left, abc.cx);
  EXPECT_EQ(largo.bottom - largo.top, 2 * linea);
}

TEST(TFontRender, WindowTextsLeaveTheFillAndTakeTheTextColour) {
  VARNO_REQUIRE_WX();
  TFontRender f;
  const TColorIG azul(0xFF0000), fondo(0x00FF00);
  LienzoIDC l(120, 40);
  l.bmp.SetAllPixels(fondo);
  DString t("Wg Wg");
  TRectIG r(4, 4, 116, 36);
  f.DrawFontText(l.dc, azul, nullptr, t, r, 0, 0, 0);
  int tinta = 0, otros = 0;
  for (int y = 0; y < l.h(); y++)
    for (int x = 0; x < l.w(); x++) {
      const uint32_t p = l(x, y);
      if (p == 0x00FF00) continue;
      // Glyph cores in blue, their edges blended with the green under them; never red.
      EXPECT_LT(p >> 16 & 0xFF, 16u) << x << "," << y;
      if ((p & 0xFF) >= 0xF0 && (p >> 8 & 0xFF) < 16) tinta++;
      otros++;
    }
  EXPECT_GT(tinta, 20);
  EXPECT_GT(otros, tinta);
  // Nothing at all outside the text's own box.
  for (int x = 0; x < l.w(); x++) EXPECT_EQ(l(x, 2), 0x00FF00u);

  // With a background the whole box is painted, opaque; a box 3 pixels high draws nothing.
  const TColorIG blanco(0xFFFFFF);
  TRectIG caja(4, 4, 116, 36);
  f.DrawFontText(l.dc, azul, &blanco, t, caja, 0, 0, 0);
  EXPECT_EQ(l(5, 5), 0xFFFFFFu);
  LienzoIDC bajo(40, 10);
  TRectIG fina(0, 0, 40, 3);
  f.DrawFontText(bajo.dc, azul, &blanco, t, fina, 0, 0, 0);
  EXPECT_EQ(bajo.Pintados(), 0);
}
