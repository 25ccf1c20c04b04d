/*
 * Exercises the rasterizer from single runs up to whole copies, drawing into small canvases and
 * comparing pixels with hand-worked values, the blend functions or a second drawing. Runs go
 * through the line function that Calcula_pLineDir picks from the pen, opacity and pattern; copies
 * go from a source raster through Blt or the matrix variants. Clip rectangle, exclusion, stencil
 * mode, pen style and dash phase are state kept in the rasterizer, so the order of calls within a
 * test matters. Canvas words are 0xRRGGBB, whereas TColorIG holds red in the low byte.
 */
#include "ModulosComunes/dibujo/rasterizer16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "ModulosComunes/geometria/matrices.h"
#include "support/LienzoRaster.h"

using varno_test::FuenteRaster;
using varno_test::LienzoRaster;

namespace {
// Channel 0 is the low byte, which is blue in a canvas word, and channel 2 is red.
int Canal_Rasterizer16(uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; }

// Opaque solid runs in black.
void RunsNegros(LienzoRaster& l) { l.r.Calcula_pLineDir(true, 0x000000, 0, nullptr, false, 0); }
}  // namespace

TEST(TRasterizerQRB16, RunsAreTrimmedClippedAndCutAroundTheExclusion) {
  LienzoRaster l(20, 8);
  RunsNegros(l);
  // The last argument says whether the end point is drawn. With both ends equal, a run without its
  // end is empty and a run with it is one pixel.
  l.r.HorizLineDirs(5, 5, 0, false);
  EXPECT_EQ(l.Pintados(), 0);
  l.r.HorizLineDirs(5, 5, 0, true);
  EXPECT_EQ(l.Fila(0), ".....#..............");
  l.r.HorizLineDirs(8, 3, 1, false);  // from the first point towards the second, without it
  EXPECT_EQ(l.Fila(1), "....#####...........");
  l.r.HorizLineDirs(-5, 40, 2, false);
  EXPECT_EQ(l.Fila(2), "####################");
  l.r.HorizLineDirs(0, 10, 8, true);  // below the buffer
  l.r.HorizLineDirs(0, 10, -1, true);

  // The clip's right side is exclusive, leaving columns 2 to 9. Its top and bottom may lie outside
  // the buffer.
  l.r.SelectClipRect(TRectIG(2, -5, 10, 100));
  l.r.HorizLineDirs(0, 19, 3, true);
  EXPECT_EQ(l.Fila(3), "..########..........");
  l.r.Fin_SelectClipRect();

  // The exclusion rectangle's bounds count inclusively; a run crossing its left edge stops
  // on that column, which is drawn.
  TRectIG ex(5, 4, 7, 7);
  // The rasterizer is given a pointer to the local rectangle, so the pointer is cleared again
  // before the test goes on.
  l.r.exclude = &ex;
  const struct {
    int x1, x2;
    const char* fila;
  } casos[] = {
      {0, 19, "####################"},  // spans it whole
      {0, 6, "######.............."},
      {6, 15, ".......#########...."},
      {5, 7, "...................."},
  };
  // The four cases take rows 4 to 7, the rows the exclusion covers with its bottom included. A
  // fifth case would fall off the canvas, and the break would skip it.
  int y = 4;
  for (const auto& k : casos) {
    l.r.HorizLineDirs(k.x1, k.x2, y, true);
    EXPECT_EQ(l.Fila(y), k.fila) << k.x1 << ".." << k.x2;
    if (++y > 7) break;
  }
  l.r.exclude = nullptr;

  LienzoRaster v(3, 10);
  RunsNegros(v);
  // The run goes from 8 towards 2 and leaves out 2. The next two calls check a run cut to the
  // whole column and one entirely below the buffer.
  v.r.VertLineDirs(1, 8, 2, false);  // 3..8
  v.r.VertLineDirs(0, -4, 100, true);
  v.r.VertLineDirs(2, 12, 20, true);
  for (int yy = 0; yy < 10; yy++) {
    EXPECT_EQ(v(1, yy) == 0, yy >= 3 && yy <= 8) << yy;
    EXPECT_EQ(v(0, yy), 0u);
    EXPECT_EQ(v(2, yy), 0xFFFFFFu);
  }
}

TEST(TRasterizerQRB16, PenOpacityAndBlends) {
  std::mt19937 azar(5);
  for (uint32_t top : {0u, 255u, 126u, 128u, 130u, 77u, 1u}) {
    LienzoRaster l(64, 1);
    for (uint32_t& p : l.px) p = azar() & 0xFFFFFF;
    std::vector<uint32_t> antes = l.px;
    uint32_t s = azar() & 0xFFFFFF;
    // The opacity travels in the top byte of the colour, above the three channels taken from s.
    l.r.SetPenColor(TColorIG(top << 24 | ColorDePixel(s).color));
    // Zero stands for an opaque pen, so 0 and 255 both end up there, and 126 to 130 are gathered
    // into 128, which selects the exact average tested below.
    EXPECT_EQ(l.r.penAlpha, top == 255 ? 0 : (top >= 126 && top <= 130 ? 128 : (int)top));
    TFuncLineDir fn = l.r.Calcula_pLineDir(true, l.r.penPixel, l.r.penAlpha, &l.r.penPrepared, false, 0);
    // The line function takes a half-open span: 1 to 61 are painted, and pixels 0 and 62 must keep
    // their old value.
    fn(&l.r, 1, 62, 0);
    EXPECT_EQ(l(0, 0), antes[0]);
    EXPECT_EQ(l(62, 0), antes[62]);
    for (int x = 1; x < 62; x++) {
      // A span gives what its pixels give one by one.
      ASSERT_TRUE(!l.r.penAlpha || l(x, 0) == AlphaFuncPreM3(antes[x], l.r.penPrepared)) << top << " " << x;
      for (int k = 0; k < 3; k++) {
        int d = Canal_Rasterizer16(antes[x], k), c = Canal_Rasterizer16(s, k), got = Canal_Rasterizer16(l(x, 0), k);
        if (top == 0 || top == 255) {
          ASSERT_EQ(got, c);
        } else if (top >= 126 && top <= 130) {
          ASSERT_EQ(got, (d + c) >> 1) << "exact average";
        } else {
          ASSERT_NEAR(got, (d * (255.0 - top) + c * (double)top) / 255.0, 2.0) << top;
        }
      }
    }
  }

  // The last argument weighs the first colour, and the second is added as already premultiplied.
  // For 128: 255 * 128 >> 8 = 127, plus 0x40 = 64, gives 191 = 0xBF.
  EXPECT_EQ(AlphaFuncPreM2(0x123456, 0xABCDEF, 255), 0x123456u);
  EXPECT_EQ(AlphaFuncPreM2(0x123456, 0xFFABCDEF, 0), 0xFFABCDEFu);  // passed through whole
  EXPECT_EQ(AlphaFuncPreM2(0xFFFFFF, 0x404040, 128), 0xBFBFBFu);
  EXPECT_EQ(PreMultM2(0xFF8040, 128), 0x7F4020u);
  EXPECT_EQ(PreMultM2(0xFF8040, 0), 0u);
  EXPECT_EQ(AlphaFuncM2(0xFF0000, 0x0000FF, 255), 0xFF0000u);
  EXPECT_EQ(AlphaFuncM2(0xFF0000, 0x0000FF, 0), 0x0000FFu);
  // The weights are 128 and 255 - 128 = 127, so the two full channels come out as 0x7F and 0x7E.
  EXPECT_EQ(AlphaFuncM2(0xFF0000, 0x0000FF, 128), 0x7F007Eu);
  EXPECT_EQ(MultFuncM2(0x80FF40, 0xFFFFFF), 0x80FF40u);
  EXPECT_EQ(MultFuncM2(0x80FF40, 0x000000), 0u);
  // The values fit multiplying by the factor plus one and dropping eight bits: 255 * 128 >> 8 =
  // 127. That is how a factor of 0xFF leaves the colour unchanged.
  EXPECT_EQ(MultFuncM2(0x80FF40, 0x7F7F7F), 0x407F20u);

  LienzoRaster p(4, 4);
  p.r.SetPenColor(TColorIG(0xFF0000FF));
  p.r.SetPixel(TPointIG(1, 2));
  EXPECT_EQ(p.r.GetPixel(TPointIG(1, 2)).color, 0x0000FFu);
  EXPECT_EQ(p(1, 2), 0xFF0000u);
  // Column 4 is one past the edge, so the write must be ignored. Under the clip set next, reading
  // an outside pixel gives 0 and blending onto it changes nothing.
  p.r.SetPixel(TPointIG(4, 0));
  p.r.SelectClipRect(TRectIG(0, 0, 1, 1));
  EXPECT_EQ(p.r.GetPixel(TPointIG(1, 2)).color, 0u);
  p.r.SetPixelAlpha(TPointIG(1, 2), 0, 128);
  EXPECT_EQ(p(1, 2), 0xFF0000u);
  p.r.Fin_SelectClipRect();
  p.r.SetPixelAlpha(TPointIG(1, 2), 0x0000FF, 128);
  // At 128 the pixel blend is the exact average, 0x7F in both channels, unlike AlphaFuncM2 above.
  EXPECT_EQ(p(1, 2), 0x7F007Fu);
}

TEST(TRasterizerQRB16, ClearAndHatchMirroredAboutTheBrushOrigin) {
  LienzoRaster l(40, 24, 0x123456);
  l.r.brushStyle = 0;
  l.r.Clear(TColorIG(0));
  // Pintados counts pixels that differ from the colour given. Zero here means that clearing with
  // brush style 0 paints nothing.
  EXPECT_EQ(l.Pintados(0x123456), 0);

  for (int estilo = 2; estilo <= 7; estilo++) {
    LienzoRaster h(40, 24);
    h.r.brushStyle = (uint8_t)estilo;
    // Neither coordinate is a multiple of 8, so a hatch aligned to the canvas corner instead of
    // the origin would be noticed.
    const TPointIG o(17, 9);
    h.r.SetBrushOrg(o);
    h.r.Clear(TColorIG(0));
    auto pintado = [&](int x, int y) { return h(x, y) == 0; };
    int n = 0;
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 40; x++) {
        n += pintado(x, y);
        int mx = 2 * o.x - x, my = 2 * o.y - y;
        bool p = pintado(x, y);
        // Mirrored about the origin, and every 8 pixels on each side of it.
        ASSERT_TRUE(mx < 0 || mx >= 40 || p == pintado(mx, y)) << estilo << " " << x << "," << y;
        ASSERT_TRUE(my < 0 || my >= 24 || p == pintado(x, my)) << estilo << " " << x << "," << y;
        ASSERT_TRUE(x < o.x || x + 8 >= 40 || p == pintado(x + 8, y)) << estilo << " " << x << "," << y;
        ASSERT_TRUE(y < o.y || y + 8 >= 24 || p == pintado(x, y + 8)) << estilo << " " << x << "," << y;
      }
    // An empty or a solid fill would pass the symmetry checks too, so both are ruled out here.
    EXPECT_GT(n, 0) << estilo;
    EXPECT_LT(n, 40 * 24) << estilo;
    if (estilo == 5) {  // horizontal lines through the origin
      EXPECT_TRUE(pintado(0, o.y));
      EXPECT_FALSE(pintado(0, o.y + 1));
    }
  }
}

TEST(TRasterizerQRB16, DashPatterns) {
  LienzoRaster l(64, 6);
  l.r.SetLineStyle(1);  // dash: 0xEE, each bit 4 pixels at width 1
  RunsNegros(l);
  l.r.runSolid = false;
  l.r.Calcula_pLineDir(true, 0, 0, nullptr, false, 1);
  l.r.HorizLineDirs(0, 32, 0, false);
  // The bits are read lowest first: in 0xEE bit 0 is clear (4 blank pixels), bits 1 to 3 are set
  // (12 painted), and the upper half repeats this. The 32 pixels are one full turn, so the next
  // run starts at bit 0 again.
  EXPECT_EQ(l.Fila(0).substr(0, 32), "....############....############");
  // Re-setting the same style keeps the phase; another style restarts it.
  l.r.HorizLineDirs(0, 10, 1, false);
  l.r.SetLineStyle(1);
  // Resuming at pixel 10, inside the painted stretch from 4 to 15, the row must read like one
  // unbroken run.
  l.r.HorizLineDirs(10, 20, 1, false);
  EXPECT_EQ(l.Fila(1).substr(0, 20), "....############....");
  l.r.SetLineStyle(2);
  l.r.SetLineStyle(1);
  l.r.HorizLineDirs(0, 8, 2, false);
  EXPECT_EQ(l.Fila(2).substr(0, 8), "....####");

  // Wide pens keep their dashes: each bit lasts at most 128 pixels.
  for (int ancho : {1, 32, 63, 64, 100, 1000}) {
    for (int estilo = 0; estilo <= 4; estilo++) {
      LienzoRaster w(512, 1);
      w.r.SetLineWidth(ancho);
      w.r.SetLineStyle(estilo);
      // A shift of 7 makes a bit last 128 pixels, so the 512 pixel run passes over four bits and
      // has to show both ink and gaps.
      EXPECT_LE(w.r.patternShift, 7);
      w.r.Calcula_pLineDir(true, 0, 0, nullptr, false, estilo);
      w.r.HorizLineDirs(0, 512, 0, false);
      int n = w.Pintados();
      if (estilo == 0) {
        EXPECT_EQ(n, 512) << ancho;
      } else {
        EXPECT_TRUE(n > 0 && n < 512) << "width " << ancho << " style " << estilo << ": " << n;
      }
    }
  }
  LienzoRaster nulo(16, 1);
  EXPECT_EQ(nulo.r.Calcula_pLineDir(true, 0, 0, nullptr, false, 5), &TRasterizerQRB16::TH_LineDirNULL);
}

TEST(TRasterizerQRB16, SoftPens) {
  LienzoRaster l(32, 2, 0xFFFFFF);
  l.r.SetPenColor(TColorIG(0));
  l.r.SetLineStyle(1240);
  // The loop below dereferences the pen, so the test must stop here if there is none.
  ASSERT_NE(l.r.advPen, nullptr);
  for (int j = 0; j < 16; j++) {
    EXPECT_EQ(l.r.advPen->alphas[j], 15 * (j + 1)) << j;
    EXPECT_EQ(l.r.advPen->alphas[31 - j], 15 * (j + 1)) << j;
  }
  // The soft pen wins over a brush fill; the profile spans the run.
  TFuncLineDir fn = l.r.Calcula_pLineDir(true, 0, 0, nullptr, true, 0);
  EXPECT_EQ(fn, &TRasterizerQRB16::TH_HorizLineDirPenAdv);
  // The run is as long as the profile of 32 entries, one entry per pixel, so the black pen darkens
  // the white row steadily up to its middle and then mirrors.
  fn(&l.r, 0, 32, 0);
  for (int x = 0; x < 16; x++) {
    EXPECT_EQ(l(x, 0), l(31 - x, 0)) << x;
    EXPECT_TRUE(x == 0 || Canal_Rasterizer16(l(x, 0), 0) < Canal_Rasterizer16(l(x - 1, 0), 0)) << x;
  }
  l.r.SetLineStyle(1241);
  for (int j = 0; j < 16; j++) EXPECT_EQ(l.r.advPen->alphas[j], 15 + 7 * j) << j;
  // Stretched over a wider run, the whole profile is used from edge to edge.
  LienzoRaster a(64, 1);
  a.r.SetPenColor(TColorIG(0));
  a.r.SetLineStyle(1240);
  a.r.Calcula_pLineDir(true, 0, 0, nullptr, false, 0)(&a.r, 0, 64, 0);
  EXPECT_EQ(a(0, 0), a(1, 0));
  // The first entry is 15, which leaves the white background a weight of 255 - 15 = 240. In the
  // middle the entry is 240 and the background keeps 15.
  EXPECT_EQ(Canal_Rasterizer16(a(0, 0), 0), (255 * 240 + 1) >> 8);
  EXPECT_EQ(Canal_Rasterizer16(a(31, 0), 0), (255 * 15 + 1) >> 8);
}

TEST(TRasterizerQRB16, StencilMasksCopies) {
  LienzoRaster l(16, 8, 0x000000);
  // Mode 1 records shapes into the stencil, mode 2 applies it to copies, and mode 0 drops it. The
  // shape has to be recorded before mode 2 is set.
  EXPECT_TRUE(l.r.SetStencilMode(1));
  l.r.SetBrushColor(TColorIG(0xFFFFFF));
  l.r.Rectangle(TRectIG(4, 2, 8, 6));  // recorded, not drawn
  EXPECT_EQ(l.Pintados(0x000000), 0);
  EXPECT_TRUE(l.r.SetStencilMode(2));
  l.r.Rectangle(TRectIG(0, 0, 1, 1));  // drawing reaches the pixels again
  EXPECT_EQ(l(0, 0), 0xFFFFFFu);
  // That rectangle lies outside the recorded shape, where revisa demands zeros, so its pixel is
  // wiped first.
  l(0, 0) = 0;

  // Every kind of copy leaves the pixels outside the recorded shape.
  FuenteRaster f24(16, 8, 24);
  std::memset(f24.datos.data(), 0x80, f24.datos.size());
  FuenteRaster f32(16, 8, 32);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) reinterpret_cast<uint32_t*>(f32.Fila(y))[x] = 0xFF808080u;
  std::vector<uint8_t> mascara(16 * 8, 100);
  const TRectIG todo(0, 0, 16, 8);
  auto revisa = [&](const char* que) {
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 16; x++) {
        bool dentro = x >= 4 && x < 8 && y >= 2 && y < 6;
        ASSERT_EQ(l(x, y) != 0, dentro) << que << " " << x << "," << y;
      }
    // The canvas is blanked after a check; otherwise pixels from one kind of copy could hide that
    // the next kind drew nothing.
    std::fill(l.px.begin(), l.px.end(), 0u);
  };
  ASSERT_TRUE(l.r.Blt(todo, todo, f24.Init(), nullptr));
  revisa("plain");
  // A mask runs parallel to the source's pixel units: 16-bit pixels here.
  FuenteRaster f16(16, 8, 16);
  std::fill(f16.datos.begin(), f16.datos.end(), 0x80);
  ASSERT_TRUE(l.r.Blt(todo, todo, f16.Init(), mascara.data()));
  revisa("masked");
  ASSERT_TRUE(l.r.Blt(todo, todo, f32.Init(), nullptr));
  revisa("32-bit row");
  TRectIG d = todo, s = todo;
  TMatriz3int m;
  ASSERT_TRUE(l.r.BltMatrix2(d, s, f24.Init(), m, nullptr, 128));
  revisa("constant alpha");
  EXPECT_TRUE(l.r.SetStencilMode(0));
  EXPECT_EQ(l.r.stencil, nullptr);
  ASSERT_TRUE(l.r.Blt(todo, todo, f24.Init(), nullptr));
  EXPECT_EQ(l.Pintados(0x000000), 16 * 8);

  int* a = l.r.SetBufferAuxInt(5);
  EXPECT_EQ(l.r.auxCapacity, 15);
  // The buffer grows to the request plus 10: 5 gives 15 and 16 gives 26. A request of 12 fits in
  // 15, so the same pointer comes back.
  EXPECT_EQ(l.r.SetBufferAuxInt(12), a);
  l.r.SetBufferAuxInt(16);
  EXPECT_EQ(l.r.auxCapacity, 26);
}

TEST(TRasterizerQRB16, SameSizeBltIsExact) {
  std::mt19937 azar(11);
  FuenteRaster f(37, 23, 24);
  for (uint8_t& b : f.datos) b = (uint8_t)azar();
  LienzoRaster l(40, 30, 0x00ABCDEF);
  // Both rectangles are 25 by 17, so no scaling takes place and a source pixel is found by the
  // plain offset between the two corners.
  const TRectIG src(5, 3, 30, 20), dst(1, 2, 26, 19);
  ASSERT_TRUE(l.r.Blt(dst, src, f.Init(), nullptr));
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 40; x++) {
      bool dentro = x >= dst.left && x < dst.right && y >= dst.top && y < dst.bottom;
      if (!dentro) {
        ASSERT_EQ(l(x, y), 0x00ABCDEFu);
        continue;
      }
      const uint8_t* p = f.Fila(y - dst.top + src.top) + 3 * (x - dst.left + src.left);
      ASSERT_EQ(l(x, y), (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0]) << x << "," << y;
    }

  // Narrow 24-bit rows carry padding: rows are found by their stride.
  for (int ancho : {1, 2, 3, 4, 8}) {
    FuenteRaster n(ancho, 3, 24);
    for (uint8_t& b : n.datos) b = (uint8_t)azar();
    LienzoRaster ln(ancho, 3, 0);
    ASSERT_TRUE(ln.r.Blt(TRectIG(0, 0, ancho, 3), TRectIG(0, 0, ancho, 3), n.Init(), nullptr));
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < ancho; x++) {
        const uint8_t* p = n.Fila(y) + 3 * x;
        ASSERT_EQ(ln(x, y), (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0]) << ancho << ": " << x << "," << y;
      }
  }

  // A 32-bit source's opaque words arrive whole; translucent ones blend premultiplied.
  FuenteRaster c(2, 1, 32);
  uint32_t* w = reinterpret_cast<uint32_t*>(c.Fila(0));
  w[0] = 0xFF123456u;
  w[1] = 0x80404040u;
  LienzoRaster d(2, 1, 0xFFFFFF);
  ASSERT_TRUE(d.r.Blt(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), c.Init(), nullptr));
  // The top byte survives the copy as well, so an opaque 32-bit source leaves 0xFF there. The
  // perspective test below relies on this to tell drawn pixels from untouched ones.
  EXPECT_EQ(d(0, 0), 0xFF123456u);
  // The source's alpha is 0x80 = 128, so the destination is weighed with 255 - 128 = 127.
  EXPECT_EQ(d(1, 0), AlphaFuncPreM2(0xFFFFFF, 0x80404040u, 127));

  // A copy reports false when there is nothing to do: an empty source or destination rectangle, a
  // source that was never initialised, or a destination outside the clip.
  EXPECT_FALSE(d.r.Blt(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 0, 1), c.Init(), nullptr));
  EXPECT_FALSE(d.r.Blt(TRectIG(0, 0, 0, 1), TRectIG(0, 0, 2, 1), c.Init(), nullptr));
  TRasterizerQRB vacia;
  EXPECT_FALSE(d.r.Blt(TRectIG(0, 0, 2, 1), TRectIG(0, 0, 2, 1), vacia, nullptr));
  EXPECT_FALSE(d.r.Blt(TRectIG(5, 5, 9, 9), TRectIG(0, 0, 2, 1), c.Init(), nullptr));  // outside the clip
}

TEST(TRasterizerQRB16, StretchesMirrorsAndSourceFormats) {
  FuenteRaster f(4, 1, 24);
  const uint32_t colores[4] = {0x000001, 0x000002, 0x000003, 0x000004};
  for (int x = 0; x < 4; x++) f.Fila(0)[3 * x] = (uint8_t)colores[x];
  // Writes the low byte of a pixel as one digit, which is readable because the source holds just
  // the values 1 to 4 and the background is 0.
  auto fila = [](LienzoRaster& l, int y) {
    std::string s;
    for (int x = 0; x < l.w; x++) s += (char)('0' + (l(x, y) & 0xFF));
    return s;
  };
  LienzoRaster l(8, 3, 0);
  ASSERT_TRUE(l.r.Blt(TRectIG(0, 0, 8, 1), TRectIG(0, 0, 4, 1), f.Init(), nullptr));
  EXPECT_EQ(fila(l, 0), "11223344");
  // A left side greater than the right one mirrors the copy; the columns written are still 0 to 3.
  ASSERT_TRUE(l.r.Blt(TRectIG(4, 1, 0, 2), TRectIG(0, 0, 4, 1), f.Init(), nullptr));  // right to left
  EXPECT_EQ(fila(l, 1), "43210000");
  ASSERT_TRUE(l.r.Blt(TRectIG(8, 2, 0, 3), TRectIG(0, 0, 4, 1), f.Init(), nullptr));
  EXPECT_EQ(fila(l, 2), "44332211");
  LienzoRaster uno(4, 4, 0);
  ASSERT_TRUE(uno.r.Blt(TRectIG(0, 0, 4, 4), TRectIG(2, 0, 3, 1), f.Init(), nullptr));  // one pixel, 16 times
  EXPECT_EQ(uno.Pintados(0x000003), 0);

  FuenteRaster v(1, 3, 8);
  v.paleta = {0x000000, 0x111111, 0x222222};
  for (int y = 0; y < 3; y++) v.Fila(y)[0] = (uint8_t)y;
  LienzoRaster lv(1, 3, 0xFFFFFF);
  ASSERT_TRUE(lv.r.Blt(TRectIG(0, 3, 1, 0), TRectIG(0, 0, 1, 3), v.Init(), nullptr));  // bottom to top
  // Top and bottom are swapped in the destination, so row 0 shows the last source row, whose index
  // 2 is 0x222222.
  EXPECT_EQ(lv(0, 0), 0x222222u);
  EXPECT_EQ(lv(0, 2), 0x000000u);

  // Palette formats read the most significant bit and the high nibble first; 16-bit
  // sources read 5-6-5 unless told 5-5-5.
  FuenteRaster b1(8, 1, 1);
  b1.paleta = {0x000000, 0xFFFFFF};
  b1.Fila(0)[0] = 0x81;
  FuenteRaster b4(2, 1, 4);
  b4.paleta.assign(16, 0);
  b4.paleta[0xA] = 0xAAAAAA;
  b4.paleta[0xB] = 0xBBBBBB;
  b4.Fila(0)[0] = 0xAB;
  FuenteRaster b16(2, 1, 16);
  reinterpret_cast<uint16_t*>(b16.Fila(0))[0] = 0xF800;
  reinterpret_cast<uint16_t*>(b16.Fila(0))[1] = 0x07E0;
  LienzoRaster p(8, 4, 0x777777);
  ASSERT_TRUE(p.r.Blt(TRectIG(0, 0, 8, 1), TRectIG(0, 0, 8, 1), b1.Init(), nullptr));
  // The second argument of Fila is the background, so # marks what is not black. The byte 0x81 has
  // its first and last bits set, and those pixels are white.
  EXPECT_EQ(p.Fila(0, 0), "#......#");
  ASSERT_TRUE(p.r.Blt(TRectIG(0, 1, 2, 2), TRectIG(0, 0, 2, 1), b4.Init(), nullptr));
  EXPECT_EQ(p(0, 1), 0xAAAAAAu);
  EXPECT_EQ(p(1, 1), 0xBBBBBBu);
  ASSERT_TRUE(p.r.Blt(TRectIG(0, 2, 2, 3), TRectIG(0, 0, 2, 1), b16.Init(565), nullptr));
  // The five or six bits are shifted up and the low bits stay zero: 0x1F becomes 0xF8 and, for
  // green in the next line, 0x3F becomes 0xFC.
  EXPECT_EQ(p(0, 2), 0xF80000u);
  EXPECT_EQ(p(1, 2), 0x00FC00u);
  ASSERT_TRUE(p.r.Blt(TRectIG(0, 3, 2, 4), TRectIG(0, 0, 2, 1), b16.Init(555), nullptr));
  EXPECT_EQ(p(0, 3), 0xF00000u);  // 0xF800 as 5-5-5: red 0x1E, green 0
  EXPECT_EQ(p(1, 3), 0x08F800u);  // 0x07E0 as 5-5-5: red 1, green 0x1F

  TRasterizerQRB mala;
  uint8_t byte = 0;
  // Depths of 2 and 12 bits are refused, the latter even with a palette supplied.
  EXPECT_FALSE(mala.InitEx(1, 1, 565, &byte, 2, nullptr, 0));
  EXPECT_FALSE(mala.InitEx(1, 1, 565, &byte, 8, nullptr, 0));  // palette formats need one
  EXPECT_FALSE(mala.InitEx(1, 1, 565, &byte, 12, b1.paleta.data(), 2));
}

TEST(TRasterizerQRB16, MasksConstantAlphaAndTextMasks) {
  FuenteRaster f(3, 1, 16);
  for (int x = 0; x < 3; x++) reinterpret_cast<uint16_t*>(f.Fila(0))[x] = 0x0000;  // black
  const uint8_t mascara[4] = {255, 0, 128, 0};
  LienzoRaster l(3, 3, 0xFFFFFF);
  ASSERT_TRUE(l.r.Blt(TRectIG(0, 0, 3, 1), TRectIG(0, 0, 3, 1), f.Init(), mascara));
  EXPECT_EQ(l(0, 0), 0xFFFFFFu);  // a weight of 255 keeps the destination
  EXPECT_EQ(l(1, 0), 0x000000u);
  // The mask holds the destination's weight: white at 128 over a black source gives 255 * 128 >> 8
  // = 127 = 0x7F.
  EXPECT_EQ(l(2, 0), 0x7F7F7Fu);

  FuenteRaster g(3, 1, 24);
  std::memset(g.datos.data(), 0x80, g.datos.size());
  l(0, 1) = 0x00FF40;
  TRectIG d(0, 1, 1, 2), s(0, 0, 1, 1);
  TMatriz3int m;
  // The matrix goes from destination to source with 16 fractional bits, so -65536 is one whole row
  // back.
  m.m[5] = -65536;  // destination row 1 reads source row 0
  // The value 257 is no opacity: it selects multiplying source and destination, as the next line
  // spells out.
  ASSERT_TRUE(l.r.BltMatrix2(d, s, g.Init(), m, nullptr, 257));
  EXPECT_EQ(l(0, 1), MultFuncM2(0x808080, 0x00FF40));
  d = TRectIG(1, 1, 2, 2);
  s = TRectIG(0, 0, 1, 1);
  // The row offset set earlier stays in the matrix; with this column offset, destination (1, 1)
  // reads source (0, 0).
  m.m[2] = -65536;
  ASSERT_TRUE(l.r.BltMatrix2(d, s, g.Init(), m, nullptr, 64));
  EXPECT_EQ(l(1, 1), AlphaFuncM2(0x808080, 0xFFFFFF, 64));

  // A text mask is drawn in the text colour, premultiplied by its coverage.
  TRasterizerQRB& t = f.Init();
  t.SetTextColor(TColorIG(0x0000FF), true);
  // The coverage is inverted like the masks: 0 gives the full text colour, 255 none, and 127 a
  // weight of 255 - 127 = 128. Over a black canvas the destination adds nothing.
  const uint8_t cobertura[4] = {0, 255, 127, 0};
  LienzoRaster txt(3, 1, 0);
  ASSERT_TRUE(txt.r.Blt(TRectIG(0, 0, 3, 1), TRectIG(0, 0, 3, 1), t, cobertura));
  EXPECT_EQ(txt(0, 0), 0xFF0000u);
  EXPECT_EQ(txt(1, 0), 0u);
  EXPECT_EQ(txt(2, 0), PreMultM2(0xFF0000, 128));
}

TEST(TRasterizerQRB16, BilinearOnlyWhereAllowed) {
  FuenteRaster f(2, 1, 24);
  std::memset(f.Fila(0), 0, 3);
  std::memset(f.Fila(0) + 3, 0xFF, 3);
  // The source is pure black and white, so a low byte in between can come from mixing. The
  // starting colour counts as grey too, which means a count of zero also shows that the whole
  // canvas was written.
  auto grises = [](const LienzoRaster& l) {
    int n = 0;
    for (uint32_t p : l.px) n += (p & 0xFF) != 0 && (p & 0xFF) != 0xFF;
    return n;
  };
  LienzoRaster l(8, 2, 0x123456);
  ASSERT_TRUE(l.r.Blt(TRectIG(0, 0, 8, 2), TRectIG(0, 0, 2, 1), f.Init(), nullptr));
  EXPECT_GT(grises(l), 0);
  for (int x = 1; x < 8; x++) EXPECT_GE(l(x, 0) & 0xFF, l(x - 1, 0) & 0xFF) << x;
  EXPECT_EQ(l(7, 0), 0xFFFFFFu);  // the last column is taken whole
  // Rows likewise: the last source row is taken whole, not mixed with the one above it.
  FuenteRaster v(1, 2, 24);
  std::memset(v.Fila(0), 0, 3);
  std::memset(v.Fila(1), 0xFF, 3);
  LienzoRaster lv(2, 8, 0x123456);
  ASSERT_TRUE(lv.r.Blt(TRectIG(0, 0, 2, 8), TRectIG(0, 0, 1, 2), v.Init(), nullptr));
  EXPECT_EQ(lv(0, 0), 0u);
  EXPECT_GT(lv(0, 2) & 0xFF, 0u);
  EXPECT_EQ(lv(0, 7), 0xFFFFFFu);
  for (int y = 1; y < 8; y++) EXPECT_GE(lv(0, y) & 0xFF, lv(0, y - 1) & 0xFF) << y;
  LienzoRaster sin(8, 2, 0x123456);
  sin.r.bilinearAllowed = false;
  ASSERT_TRUE(sin.r.Blt(TRectIG(0, 0, 8, 2), TRectIG(0, 0, 2, 1), f.Init(), nullptr));
  EXPECT_EQ(grises(sin), 0);

  // 32-bit images larger than 64 pixels are sampled by nearest pixel even when magnified.
  for (int lado : {64, 65}) {
    FuenteRaster g(lado, 2, 32);
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < lado; x++) reinterpret_cast<uint32_t*>(g.Fila(y))[x] = x % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    LienzoRaster m(8, 2, 0x123456);
    // The same 2 by 1 corner is copied both times; the size of the whole source image, not of the
    // copied part, decides whether it is smoothed.
    ASSERT_TRUE(m.r.Blt(TRectIG(0, 0, 8, 2), TRectIG(0, 0, 2, 1), g.Init(), nullptr));
    EXPECT_EQ(grises(m) > 0, lado == 64) << lado;
  }
}

TEST(TRasterizerQRB16, MatrixCopies) {
  FuenteRaster f(5, 3, 24);
  // The values run from 1 to 15 and are never 0, so on a black canvas a drawn pixel can be told
  // from an empty one.
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) f.Fila(y)[3 * x] = (uint8_t)(1 + y * 5 + x);
  // A quarter turn placed with its source row 0 on column 10: source (x, y) goes to (10 - y, x).
  TMatriz3 M;
  M.m[0][0] = 0;
  M.m[0][1] = -1;
  M.m[0][2] = 10;
  M.m[1][0] = 1;
  M.m[1][1] = 0;
  LienzoRaster l(16, 8, 0);
  ASSERT_TRUE(l.r.BltMatrix(TRectIG(0, 0, 16, 8), TRectIG(0, 0, 5, 3), f.Init(), M, nullptr, 255));
  int n = 0;
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++) {
      EXPECT_EQ(l(10 - y, x), (uint32_t)(1 + y * 5 + x)) << x << "," << y;
      n++;
    }
  // With 15 pixels found in place, an equal total shows that nothing was drawn elsewhere.
  EXPECT_EQ(l.Pintados(0), n);
  TMatriz3 singular;
  // The second row loses both of its linear terms, so the matrix cannot be inverted and the copy
  // must refuse it.
  singular.m[1][1] = 0;
  singular.m[1][0] = 0;
  EXPECT_FALSE(l.r.BltMatrix(TRectIG(0, 0, 16, 8), TRectIG(0, 0, 5, 3), f.Init(), singular, nullptr, 255));

  TMatriz3int m;
  // Shift and scale describe the same 8 fractional bits and are set before the real matrix is read
  // in, giving 10 * 256 = 2560.
  m.shift = 8;
  m.scale = 256;
  m.LeeMatriz3(M);
  EXPECT_EQ(m.m[1], -256);
  EXPECT_EQ(m.m[2], 2560);
  EXPECT_EQ(m.cvar(TPointIG(2, 1)), TPointIG(9, 2));
  TRectIG caja;
  m.cvar(TRectIG(0, 0, 4, 2), caja);
  // The corners turn into x from 10 down to 8 and y from 0 to 4, and the box comes back with its
  // sides in order.
  EXPECT_EQ(caja, TRectIG(8, 0, 10, 4));
  m.SetIdentidad();
  EXPECT_EQ(m.m[0], 256);
  EXPECT_EQ(m.m[1], 0);
}

TEST(TRasterizerQRB16, TurnedPerspectiveDividesPerPixel) {
  // A source whose pixel value is its own column and row, mapped with g != 0.
  FuenteRaster f(64, 64, 32);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) reinterpret_cast<uint32_t*>(f.Fila(y))[x] = 0xFF000000u | (uint32_t)x << 8 | (uint32_t)y;
  TMatriz3 M;  // source to target
  M.m[0][0] = 1.5;
  M.m[0][2] = 4;
  M.m[1][1] = 1.2;
  M.m[1][2] = 2;
  M.m[2][0] = 0.004;
  M.m[2][1] = 0.001;
  TMatriz3 inv;
  ASSERT_TRUE(M.Inversa(inv));
  LienzoRaster l(96, 96, 0);
  l.r.bilinearAllowed = false;
  ASSERT_TRUE(l.r.BltMatrix(TRectIG(0, 0, 96, 96), TRectIG(0, 0, 64, 64), f.Init(), M, nullptr, 255));
  int dibujados = 0, dudosos = 0;
  for (int Y = 0; Y < 96; Y++)
    for (int X = 0; X < 96; X++) {
      // The expected source position is worked out in doubles: with nonzero terms in the last row,
      // the divisor w changes from pixel to pixel.
      double w = inv.m[2][0] * X + inv.m[2][1] * Y + inv.m[2][2];
      double u = (inv.m[0][0] * X + inv.m[0][1] * Y + inv.m[0][2]) / w;
      double v = (inv.m[1][0] * X + inv.m[1][1] * Y + inv.m[1][2]) / w;
      // Within 0.01 of a pixel boundary, rounding may pick either neighbour, so a mismatch is
      // accepted there and nowhere else.
      bool cerca = std::fabs(u - std::round(u)) < 0.01 || std::fabs(v - std::round(v)) < 0.01;
      if (u < 1 || v < 1 || u > 62 || v > 62) continue;  // the edges of the source
      uint32_t p = l(X, Y);
      // The source's top byte is 0xFF and the canvas starts at 0, so another value means that the
      // pixel was not drawn.
      if ((p >> 24) != 0xFF) {
        dudosos += cerca;
        ASSERT_TRUE(cerca) << X << "," << Y;
        continue;
      }
      dibujados++;
      if (((p >> 8) & 0xFF) != (uint32_t)std::floor(u) || (p & 0xFF) != (uint32_t)std::floor(v)) {
        dudosos++;
        ASSERT_TRUE(cerca) << X << "," << Y << " got " << ((p >> 8) & 0xFF) << "," << (p & 0xFF) << " for " << u
                           << "," << v;
      }
    }
  // These bounds keep the loop from passing by skipping: many pixels must have been drawn, and the
  // doubtful ones must stay below 2 percent of them.
  EXPECT_GT(dibujados, 2000);
  EXPECT_LT(dudosos, dibujados / 50);
}

TEST(TRasterizerQRB16, FastRowsMatchTheGeneralPath) {
  // A stencil that masks nothing sends every row through the general path: the result
  // must be the same as the specialised rows give.
  std::mt19937 azar(21);
  FuenteRaster f32(37, 19, 32), f24(37, 19, 24), f8(37, 19, 8), f16(37, 19, 16);
  for (int y = 0; y < 19; y++)
    for (int x = 0; x < 37; x++) {
      // About two thirds of the pixels are opaque and the rest take a random alpha, so a row mixes
      // both kinds. The channels are then scaled by the alpha, since 32-bit sources are read as
      // premultiplied.
      uint32_t a = azar() % 3 ? 255 : azar() & 0xFF;
      uint32_t c = azar();
      uint32_t r = ((c >> 16) & 0xFF) * a / 255, g = ((c >> 8) & 0xFF) * a / 255, b = (c & 0xFF) * a / 255;
      reinterpret_cast<uint32_t*>(f32.Fila(y))[x] = a << 24 | r << 16 | g << 8 | b;
      std::memcpy(f24.Fila(y) + 3 * x, &c, 3);
      f8.Fila(y)[x] = (uint8_t)c;
      reinterpret_cast<uint16_t*>(f16.Fila(y))[x] = (uint16_t)c;
    }
  f8.paleta.resize(256);
  for (uint32_t& p : f8.paleta) p = azar() & 0xFFFFFF;
  // The cases are a same-size copy, one mirrored on both axes, an enlargement, one cut by the top
  // left corner, and one stretched in width alone.
  const struct {
    TRectIG dst, src;
  } casos[] = {
      {{3, 2, 40, 21}, {0, 0, 37, 19}},     {{50, 30, -20, -5}, {2, 1, 30, 15}}, {{0, 0, 100, 60}, {5, 3, 33, 18}},
      {{-7, -3, 20, 9}, {0, 0, 37, 19}},    {{10, 10, 70, 14}, {0, 4, 37, 8}},
  };
  for (FuenteRaster* f : {&f32, &f24, &f8, &f16})
    for (const auto& k : casos) {
      LienzoRaster rapido(64, 48, 0x00808080), general(64, 48, 0x00808080);
      // Smoothing is off on both canvases, so that the comparison is between two nearest-pixel
      // paths.
      rapido.r.bilinearAllowed = general.r.bilinearAllowed = false;
      general.r.SetStencilMode(1);
      general.r.SetBrushColor(TColorIG(0xFFFFFF));
      // The recorded shape covers the whole canvas, so the stencil is present without hiding a
      // pixel.
      general.r.Rectangle(TRectIG(0, 0, 64, 48));
      general.r.SetStencilMode(2);
      rapido.r.Blt(k.dst, k.src, f->Init(), nullptr);
      general.r.Blt(k.dst, k.src, f->Init(), nullptr);
      ASSERT_EQ(rapido.px, general.px) << f->bits << " bits, destination " << k.dst.left << "," << k.dst.top;
      // Two untouched canvases would be equal as well, so a minimum of painted pixels is required.
      EXPECT_GT(rapido.Pintados(0x00808080), 100);
    }
}
