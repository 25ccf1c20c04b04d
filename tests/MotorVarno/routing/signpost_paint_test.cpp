// The sign panel: items and lines of a sign text, its measures with a font of fixed-width
// blocks (each character half the font size wide), the coloured boxes, a missing pictogram
// drawn as text, and the lane pictograms' names.
#include "MotorVarno/routing/signpost_paint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "support/LienzoRaster.h"

namespace {

struct Bloques {
  Bloques() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~Bloques() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static TSizeIG Mide(void*, const char* t, int n, int tam, int) {
    return TSizeIG((n < 0 ? (int)std::strlen(t) : n) * (tam / 2), tam);
  }
  static bool Pinta(void*, IDC&, TColorIG, TColorIG*, DString&, TRectIG&, int, int, int, int) { return true; }
};

std::string Items(const TSignPostPaint& s) {
  std::string r;
  for (const auto& i : s.items) r += std::string(i.nueva_linea ? "/" : "") + i.tipo + i.texto + " ";
  return r;
}

TEST(TSignPostPaint, ItemsLinesAndMeasures) {
  Bloques b;
  // 16-pixel font: 8 pixels a character, 11 more after each item, lines 16 high and 2 apart.
  struct Caso {
    const char* texto;
    int max_lineas;
    const char* items;
    int ancho, alto;
  } const casos[] = {
      // A green box A-7, the exit prefix with Lleida; then the empty item "#" starts line 2.
      {"~BA-7~4Lleida#~0Huesca", 0, "BA-7 4Lleida /# 0Huesca ", (3 * 8 + 11) + (11 * 8 + 11), 16 + 2 + 16},
      // Only the first line counts; the room before the second stays.
      {"~BA-7~4Lleida#~0Huesca", 1, "BA-7 4Lleida /# 0Huesca ", (3 * 8 + 11) + (11 * 8 + 11), 2 + 16},
      {"~CN-2", 0, "CN-2 ", 3 * 8 + 11, 16},
      // A pictogram that is not installed is measured as its text.
      {"~6fuel@~DE-15", 0, "6fuel /DE-15 ", 4 * 8 + 11, 16 + 2 + 16},
      {"", 0, "", 0, 16},
  };
  for (const Caso& c : casos) {
    varno_test::LienzoIDC l(400, 120);
    TSignPostPaint s;
    const bool hay = s.NewSignPost(l.dc, c.texto, nullptr, 16, 0, TColorIG(0u), c.max_lineas, 2);
    EXPECT_EQ(Items(s), c.items) << c.texto;
    EXPECT_EQ(hay, std::strlen(c.items) > 0) << c.texto;
    EXPECT_EQ(s.tam.cx, c.ancho) << c.texto << " " << c.max_lineas;
    EXPECT_EQ(s.tam.cy, c.alto) << c.texto << " " << c.max_lineas;
  }
}

TEST(TSignPostPaint, BoxesFrameAndTransparentPanel) {
  Bloques b;
  varno_test::LienzoIDC l(200, 80);
  TSignPostPaint s;
  ASSERT_TRUE(s.NewSignPost(l.dc, "~BA-7~Fzz~0plain", nullptr, 16, 0, TColorIG(0u), 0, 2));
  s.Pinta(l.dc, TPointIG(10, 10), false, true, 16, 0, TColorIG(0u), 0, 2);
  // B at 10 (24 + 8 wide), F at 10 + 35 (16 + 8), the plain item at 10 + 35 + 27.
  ASSERT_EQ(s.tam.cx, 35 + 27 + 5 * 8 + 11);
  EXPECT_EQ(l(10 + s.tam.cx - 1, 18), 0xC0C0C0u) << "light grey frame";
  EXPECT_EQ(l(12, 20), 0x007700u) << "box B is dark green";
  EXPECT_EQ(l(10 + 35 + 2, 20), 0xFFFF00u) << "box F is yellow";
  EXPECT_EQ(l(10 + 35 + 27 + 5, 20), 0xFFFFFFu) << "a plain item has no box";
  // Without a frame nothing but the boxes is painted.
  varno_test::LienzoIDC m(200, 80);
  s.Pinta(m.dc, TPointIG(10, 10), false, false, 16, 0, TColorIG(0u), 0, 2);
  EXPECT_EQ(m(10 + s.tam.cx - 1, 18), 0xFFFFFFu) << "no frame";
  EXPECT_EQ(m(12, 20), 0x007700u);
}

TEST(TSignPostPaint, LanePictogramNamesAndTheFirstMissingOne) {
  EXPECT_EQ(Nombre_Lane_Char('L'), "li-lS.bmp");
  EXPECT_EQ(Nombre_Lane_Char('r'), "li-r.bmp");
  static int pedidos = 0;
  static TDibIGyMask flecha;
  flecha.dib.Crea(8, -8, 24, 0, nullptr, false);
  Enlaza_Iconos_Signpost({nullptr, [](const char* pack, const char* n) -> TDibIGyMask* {
                            pedidos++;
                            EXPECT_STREQ(pack, "icons_lanes.zip");
                            return std::string(n) == "li-s.bmp" ? &flecha : nullptr;
                          }});
  EXPECT_EQ(GetDibLaneInfoChar('s'), &flecha);
  EXPECT_EQ(GetDibLaneInfoChar('x'), nullptr);
  const int tras_falta = pedidos;
  // After one missing picture nothing is looked up again.
  EXPECT_EQ(GetDibLaneInfoChar('s'), nullptr);
  EXPECT_EQ(pedidos, tras_falta);
  Enlaza_Iconos_Signpost({});
}

}  // namespace
