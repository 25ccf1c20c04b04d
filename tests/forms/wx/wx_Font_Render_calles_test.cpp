// Street names along the lines of a cell drawn with the real glyph font: "arial" built by the
// toolkit's font renderer (fontconfig gives Liberation Sans) and its glyphs laid along the line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/gl_Font.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/LienzoRaster.h"

namespace {

struct Caso {
  const char* que;
  TPointIG a, b;
};

}  // namespace

TEST(StreetNamesArial, ElNombreSigueLaLinea) {
  VARNO_REQUIRE_WX();
  TFontRender f("Liberation Sans");
  f.Instala();
  GLFont16 arial;
  ASSERT_TRUE(arial.CreatedFont("arial", 16, 1, true, false));
  const TSizeIG ext = arial.GetTextExtentsW(L"Gran Via");
  EXPECT_GE(ext.cx, 40);
  EXPECT_LE(ext.cx, 90);
  const Caso casos[] = {
      {"horizontal", {20, 100}, {300, 100}},
      {"rising to the right", {40, 250}, {280, 110}},
      {"drawn right to left", {300, 100}, {20, 100}},
  };
  for (const Caso& k : casos) {
    varno_test::LienzoIDC l(320, 300);
    TStackLabelStreets pila;
    pila.Vacia();
    const TPointIG pts[2] = {k.a, k.b};
    pila.Push_Pants_StreetName(l.dc, pts, 2, "Gran Via", 9, TRectIG(0, 0, 320, 300), 0, 0, 0);
    ASSERT_TRUE(pila.Pinta_StreetName(l.dc, TRectIG(0, 0, 320, 300), 0)) << k.que;
    // Glyph pixels lie within the text's height of the line, across most of the text's width.
    const double dx = k.b.x - k.a.x, dy = k.b.y - k.a.y, L = std::sqrt(dx * dx + dy * dy);
    int pintados = 0;
    double t0 = 1e9, t1 = -1e9;
    for (int y = 0; y < l.h(); y++)
      for (int x = 0; x < l.w(); x++) {
        if (l(x, y) == 0xFFFFFF) continue;
        pintados++;
        const double px = x - k.a.x, py = y - k.a.y;
        EXPECT_LE(std::fabs((px * dy - py * dx) / L), ext.cy) << k.que << " " << x << "," << y;
        const double t = (px * dx + py * dy) / L;
        t0 = std::min(t0, t), t1 = std::max(t1, t);
      }
    EXPECT_GT(pintados, 50) << k.que;
    EXPECT_GE(t1 - t0, ext.cx * 0.8) << k.que;
    EXPECT_LE(t1 - t0, ext.cx + 4) << k.que;
  }
  DeleteGlobals_StreetNames();
}
