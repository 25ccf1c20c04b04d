#include "ModulosComunes/dibujo/rasterizer16_vector.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/LienzoRaster.h"

using varno_test::LienzoRaster;

namespace {
// The number of painted pixels of each row that has any.
std::vector<int> AnchosDeFilas(const LienzoRaster& l) {
  std::vector<int> v;
  for (int y = 0; y < l.h; y++) {
    int n = 0;
    for (int x = 0; x < l.w; x++) n += l(x, y) != 0xFFFFFF;
    if (n) v.push_back(n);
  }
  return v;
}

// Records the rectangles that reach the virtual fill.
struct Registra : TRasterizerQRB16s {
  std::vector<TRectIG> rects;
  void Rectangle(const TRectIG& r, uint32_t pixel) override {
    rects.push_back(r);
    TRasterizerQRB16s::Rectangle(r, pixel);
  }
};
}  // namespace

TEST(TRasterizerQRB16s, Rectangles) {
  LienzoRaster l(7, 5);
  l.r.SetBrushColor(TColorIG(0));
  l.r.Rectangle(TRectIG(0, 0, 7, 5));
  EXPECT_EQ(l.Pintados(), 35);
  LienzoRaster a(7, 5, 0);
  a.r.SetBrushColor(TColorIG(0xFFFFFF));
  a.r.RectangleA(TRectIG(-10, -10, 70, 50), 128);
  EXPECT_EQ(a.Pintados(0x7F7F7F), 0);  // every pixel, at the exact average

  LienzoRaster e(10, 6);
  e.r.SetBrushColor(TColorIG(0));
  const TRectIG vacios[] = {{5, 1, 5, 4}, {6, 1, 2, 4}, {1, 3, 4, 3}, {1, 4, 4, 2},
                            {12, 0, 20, 6}, {-9, 0, -1, 6}, {0, 7, 9, 9}, {0, -5, 9, -1}};
  for (const TRectIG& r : vacios) e.r.Rectangle(r);
  EXPECT_EQ(e.Pintados(), 0);
  e.r.SelectClipRect(TRectIG(2, 1, 6, 3));
  e.r.Rectangle(TRectIG(7, 0, 9, 6));  // wholly right of the clip
  e.r.Rectangle(TRectIG(0, 0, 10, 6));
  EXPECT_EQ(e.Pintados(), 8);
  e.r.brushStyle = 0;
  e.r.Fin_SelectClipRect();
  e.r.Rectangle(TRectIG(0, 0, 10, 6));
  EXPECT_EQ(e.Pintados(), 8);

  // Gradient: top on the first row, one step short of bottom on the last.
  LienzoRaster g(3, 4);
  TColorIG arriba(0x000000), abajo(0x0000C8);
  g.r.RectangleGradient(TRectIG(0, 1, 3, 3), true, arriba, abajo);
  EXPECT_EQ(g(1, 0), 0xFFFFFFu);
  EXPECT_EQ(g(1, 1), 0x000000u);
  EXPECT_EQ(g(1, 2), 0x640000u);  // red 0xC8 / 2
  EXPECT_EQ(g(1, 3), 0xFFFFFFu);

  LienzoRaster ar(9, 7);
  ar.r.SetBrushColor(TColorIG(0));
  ar.r.Rectangle_Arrodonit(TRectIG(1, 1, 8, 6), 0);
  EXPECT_EQ(ar.Pintados(), 35);
  LienzoRaster ar2(12, 9);
  ar2.r.SetBrushColor(TColorIG(0));
  ar2.r.Rectangle_Arrodonit(TRectIG(1, 1, 11, 8), 4);
  // The corner caps end one pixel short on the right, as the ellipse's spans do.
  EXPECT_EQ(ar2.Fila(1), "...#####....");
  EXPECT_EQ(ar2.Fila(4), ".##########.");
  EXPECT_EQ(ar2.Fila(7), "...#####....");
  EXPECT_EQ(ar2.Fila(8), "............");

  LienzoRaster av(12, 9);
  av.r.SetPenColor(TColorIG(0x0000FF));
  av.r.Rectangle_Arrodonit_Vacio(TRectIG(1, 1, 11, 8), 4);
  EXPECT_EQ(av.Fila(0), "............");
  EXPECT_EQ(av.Fila(1), "..########..");
  EXPECT_EQ(av.Fila(4), ".#........#.");
  EXPECT_EQ(av.Fila(7), "..########..");
}

TEST(TRasterizerQRB16s, CirclesAndEllipses) {
  LienzoRaster c(9, 9);
  c.r.SetBrushColor(TColorIG(0));
  c.r.CircleSolid(TPointIG(4, 4), 3);
  EXPECT_EQ(AnchosDeFilas(c), (std::vector<int>{1, 5, 7, 7, 7, 5, 1}));
  EXPECT_EQ(c.Fila(1), "....#....");
  EXPECT_EQ(c.Fila(4), ".#######.");
  LienzoRaster c0(3, 3);
  c0.r.SetBrushColor(TColorIG(0));
  c0.r.CircleSolid(TPointIG(1, 1), 0);
  EXPECT_EQ(c0.Pintados(), 1);
  EXPECT_EQ(c0(1, 1), 0u);
  c0.r.CircleSolid(TPointIG(-5, 1), 3);  // more than r outside
  EXPECT_EQ(c0.Pintados(), 1);
  for (int r = 1; r < 30; r++) {  // symmetric, 2r + 1 across and high
    LienzoRaster d(64, 64);
    d.r.SetBrushColor(TColorIG(0));
    d.r.CircleSolid(TPointIG(32, 32), r);
    std::vector<int> a = AnchosDeFilas(d);
    ASSERT_EQ((int)a.size(), 2 * r + 1) << r;
    EXPECT_EQ(a[r], 2 * r + 1) << r;
    for (int k = 0; k < r; k++) EXPECT_EQ(a[k], a[2 * r - k]) << r;
  }

  LienzoRaster o(9, 9);
  o.r.SetPenColor(TColorIG(0));
  o.r.Circle(TPointIG(4, 4), 0);
  EXPECT_EQ(o.Pintados(), 1);
  o.r.Circle(TPointIG(4, 4), 3);
  EXPECT_EQ(o.Fila(1), "...###...");
  EXPECT_EQ(o.Fila(4), ".#..#..#.");

  // EllipseSolid: x radius a - 1, centre row c.y - 1, spans one pixel short on the right.
  LienzoRaster e(9, 9);
  e.r.SetBrushColor(TColorIG(0));
  e.r.EllipseSolid(TPointIG(4, 4), 1, 1, true);  // radii (1, 1): the rows at y +-1 have x = 0
  EXPECT_EQ(e.Fila(3), "...##....");
  EXPECT_EQ(e.Pintados(), 2);
  LienzoRaster e2(16, 9);
  e2.r.SetBrushColor(TColorIG(0));
  e2.r.EllipseSolid(TPointIG(8, 5), 6, 3, true);
  EXPECT_EQ(e2.Fila(4), "...##########...");  // 8 - 5 .. 8 + 5 - 1
  EXPECT_EQ(AnchosDeFilas(e2).size(), 7u);
  LienzoRaster e3(16, 9);
  e3.r.SetPenColor(TColorIG(0));
  e3.r.EllipseSolid(TPointIG(8, 5), 6, 3, false);
  EXPECT_EQ(e3.Fila(4), "...#.........#..");
}

TEST(TRasterizerQRB16s, HatchedFillsAreAnchoredAtTheBrushOrigin) {
  LienzoRaster h(24, 24);
  h.r.SetBrushColor(TColorIG(0));
  h.r.brushStyle = 6;  // vertical lines where |org.x - x| is a multiple of 8
  h.r.SetBrushOrg(TPointIG(3, 0));
  h.r.Rectangle(TRectIG(0, 0, 24, 4));
  EXPECT_EQ(h.Fila(2), "...#.......#.......#....");
  h.r.CircleSolid(TPointIG(12, 12), 5);
  EXPECT_EQ(h.Fila(12), "...........#............");
  h.r.EllipseSolid(TPointIG(12, 21), 10, 1, true);
  EXPECT_EQ(h.Fila(20), "...#.......#.......#....");

  // A polygon's hatch starts at its own top-left corner.
  LienzoRaster p(24, 12);
  p.r.brushStyle = 5;  // horizontal lines
  const TPointIG pts[] = {{2, 3}, {20, 3}, {20, 11}, {2, 11}};
  p.r.PolygonY(pts, 4, 0, false, 0);
  EXPECT_EQ(p.r.brushOrg, TPointIG(2, 3));
  EXPECT_EQ(p.Fila(3), "..###################...");
  EXPECT_EQ(p.Fila(4), "........................");
  EXPECT_EQ(p.Fila(11), "..###################...");
}

TEST(TRasterizerQRB16s, PolygonsFillEvenOdd) {
  // A rectangle fills its corners' columns and rows, the bottom row included.
  const TPointIG rect[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
  const TPointIG rectCerrado[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}, {2, 1}};
  LienzoRaster a(9, 6), b(9, 6), x(9, 6);
  EXPECT_EQ(a.r.PolygonY(rect, 4, 0, false, 0), 1);
  EXPECT_EQ(b.r.PolygonY(rectCerrado, 5, 0, false, 0), 1);
  EXPECT_TRUE(x.r.PolygonX(rect, 4, 0, false, 0));
  EXPECT_EQ(a.px, b.px);
  EXPECT_EQ(a.px, x.px);
  EXPECT_EQ(a.Fila(0), ".........");
  for (int y = 1; y <= 4; y++) EXPECT_EQ(a.Fila(y), "..#####..") << y;
  EXPECT_EQ(a.Fila(5), ".........");

  // A bow tie fills both triangles.
  LienzoRaster bt(11, 11);
  const TPointIG lazo[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  bt.r.PolygonY(lazo, 4, 0, false, 0);
  EXPECT_EQ(bt(1, 5), 0u);
  EXPECT_EQ(bt(9, 5), 0u);
  EXPECT_EQ(bt(5, 2), 0xFFFFFFu);
  EXPECT_EQ(bt(5, 8), 0xFFFFFFu);

  // Nested rings leave a hole.
  LienzoRaster n(12, 12);
  const TPointIG anillos[] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}, {4, 4}, {7, 4}, {7, 7}, {4, 7}};
  const int cuentas[] = {4, 4};
  EXPECT_TRUE(n.r.PolyPolygonY(anillos, cuentas, 2, 0, 0));
  EXPECT_EQ(n.Fila(2), ".##########.");
  EXPECT_EQ(n.Fila(5), ".####..####.");  // the pixels holding a crossing belong to the span
  EXPECT_FALSE(n.r.PolyPolygonY(anillos, cuentas, 0, 0, 0));
  const int ceros[] = {0, 0};
  EXPECT_FALSE(n.r.PolyPolygonY(anillos, ceros, 2, 0, 0));
  EXPECT_EQ(n.r.PolygonY(anillos, 0, 0, false, 0), 0);
  EXPECT_FALSE(n.r.PolygonX(anillos, 0, 0, false, 0));
  EXPECT_FALSE(n.r.PolygonAA(anillos, 2, 0));

  // Wholly above or below: nothing, and 1.
  LienzoRaster f(8, 8);
  const TPointIG arriba[] = {{0, -9}, {5, -9}, {5, -2}};
  const TPointIG abajo[] = {{0, 9}, {5, 9}, {5, 20}};
  EXPECT_EQ(f.r.PolygonY(arriba, 3, 0, false, 0), 1);
  EXPECT_EQ(f.r.PolygonY(abajo, 3, 0, false, 0), 1);
  EXPECT_EQ(f.Pintados(), 0);

  // A vertex on the last row of the buffer, where the polygon goes on below it, keeps the
  // row's parity.
  LienzoRaster u(10, 8);
  const TPointIG bajo[] = {{1, 0}, {8, 0}, {8, 7}, {9, 12}, {1, 12}};
  u.r.PolygonY(bajo, 5, 0, false, 0);
  EXPECT_EQ(u.Fila(7), ".########.");
}

TEST(TRasterizerQRB16s, WholeBufferShortcut) {
  Registra r;
  std::vector<uint32_t> px(20 * 200, 0xFFFFFF);
  r.Init16(20, 200, 565, px.data());
  const TPointIG todo[] = {{-5, -5}, {30, -5}, {30, 300}, {-5, 300}};
  EXPECT_EQ(r.PolygonY(todo, 4, 0x00FF00, false, 0), 2);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0], TRectIG(0, 0, 20, 200));
  for (uint32_t p : px) ASSERT_EQ(p, 0x00FF00u);

  // Full width down to row 99, then narrower: rows 0-98 as one rectangle.
  r.rects.clear();
  std::fill(px.begin(), px.end(), 0xFFFFFFu);
  const TPointIG embudo[] = {{-5, -5}, {30, -5}, {30, 99}, {10, 99}, {10, 250}, {5, 250}, {5, 99}, {-5, 99}};
  EXPECT_EQ(r.PolygonY(embudo, 8, 0, false, 0), 1);
  ASSERT_EQ(r.rects.size(), 1u);
  EXPECT_EQ(r.rects[0], TRectIG(0, 0, 20, 99));
  EXPECT_EQ(px[98 * 20 + 19], 0u);
  EXPECT_EQ(px[99 * 20 + 0], 0xFFFFFFu);
  EXPECT_EQ(px[99 * 20 + 5], 0u);
  EXPECT_EQ(px[120 * 20 + 10], 0u);
  EXPECT_EQ(px[120 * 20 + 11], 0xFFFFFFu);

  // Stencil mode 3: the answer stays, nothing is drawn.
  std::fill(px.begin(), px.end(), 0xFFFFFFu);
  r.SetStencilMode(3);
  EXPECT_EQ(r.PolygonY(todo, 4, 0, false, 0), 2);
  EXPECT_EQ(r.PolygonY(embudo, 8, 0, false, 0), 1);
  for (uint32_t p : px) ASSERT_EQ(p, 0xFFFFFFu);
  r.SetStencilMode(0);

  // A hatch, a translucent fill or anti-aliasing is drawn row by row.
  r.rects.clear();
  EXPECT_EQ(r.PolygonY(todo, 4, 0, false, 100), 1);
  EXPECT_EQ(r.PolygonY(todo, 4, 0, true, 0), 1);
  r.brushStyle = 4;
  EXPECT_EQ(r.PolygonY(todo, 4, 0, false, 0), 1);
  EXPECT_TRUE(r.rects.empty());
}

TEST(TRasterizerQRB16s, AntiAliasedEdgesAndInset) {
  // The left edge crosses row 1 at x = 10.25: pixel 10 gets 255 - 64 = 191.
  LienzoRaster l(20, 6);
  const TPointIG pts[] = {{10, 0}, {16, 0}, {16, 5}, {11, 4}};
  EXPECT_EQ(l.r.PolygonY(pts, 4, 0, true, 0), 1);
  TColor16PMAsh c;
  TRasterizerQRB16::MultiplicaColorAlpha(0, 191, c);
  EXPECT_EQ(l(10, 1), AlphaFuncPreM3(0xFFFFFF, c));
  EXPECT_EQ(l(11, 1), 0u);
  EXPECT_TRUE(l.r.PolygonAA(pts, 4, 0));

  // The right edge crossing at x + 0.25 gives 64.
  LienzoRaster d(20, 6);
  const TPointIG der[] = {{2, 0}, {10, 0}, {11, 4}, {2, 4}};
  d.r.PolygonY(der, 4, 0, true, 0);
  TRasterizerQRB16::MultiplicaColorAlpha(0, 64, c);
  EXPECT_EQ(d(10, 1), AlphaFuncPreM3(0xFFFFFF, c));

  // Spans shrink by the inset, which grows by its step from span to span.
  LienzoRaster s(20, 4);
  s.r.spanInset = 2048;
  const TPointIG ancho[] = {{2, 0}, {17, 0}, {17, 3}, {2, 3}};
  s.r.PolygonY(ancho, 4, 0, false, 0);
  EXPECT_EQ(s.Fila(0), "....############....");
  s.r.spanInset = 0;
}

TEST(TRasterizerQRB16s, PreviewThreadsDrawIntoTheirOwnRasterizers) {
  // Ellipses, solid and outlined, drawn at the same time in two rasterizers give what each
  // gives alone.
  auto dibuja = [](LienzoRaster& l, bool solida, int desplaza) {
    l.r.SetBrushColor(TColorIG(0));
    l.r.SetPenColor(TColorIG(0));
    for (int i = 0; i < 300; i++) l.r.EllipseSolid(TPointIG(40 + (i + desplaza) % 30, 40), 5 + i % 25, 3 + i % 17, solida);
  };
  LienzoRaster solo1(100, 80), solo2(100, 80), a(100, 80), b(100, 80);
  dibuja(solo1, true, 0);
  dibuja(solo2, false, 7);
  std::thread t1([&] { dibuja(a, true, 0); });
  std::thread t2([&] { dibuja(b, false, 7); });
  t1.join();
  t2.join();
  EXPECT_EQ(a.px, solo1.px);
  EXPECT_EQ(b.px, solo2.px);
}
