// Tapered lines: the outline of a segment whose width changes, its fill, and the railed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/LienzoRaster.h"

using varno_test::LienzoRaster;

namespace {
// Distance from c to the line through a and b.
double DistanciaRecta(const TPointIG& c, const TPointIG& a, const TPointIG& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::abs(dx * (c.y - a.y) - dy * (c.x - a.x)) / std::hypot(dx, dy);
}
}  // namespace

TEST(Calculos_LineaTrap, OutlinesTouchTheCircleOfEachEnd) {
  TPointIG q[4];
  // Equal widths: a band with parallel edges.
  ASSERT_TRUE(Calculos_LineaTrap({10, 10}, 12, {70, 40}, 12, 65536, 8, q));
  EXPECT_EQ(q[2] - TPointIG(70, 40), q[0] - TPointIG(10, 10));
  EXPECT_EQ(q[3] - TPointIG(70, 40), q[1] - TPointIG(10, 10));

  // Widths 20 and 4: both long sides touch circles of radius 10 around p1 and 2 around p2.
  const TPointIG p1(40, 30), p2(140, 90);
  ASSERT_TRUE(Calculos_LineaTrap(p1, 20, p2, 4, 65536, 8, q));
  for (int lado : {0, 1}) {
    EXPECT_NEAR(DistanciaRecta(p1, q[lado], q[lado + 2]), 10, 0.8) << lado;
    EXPECT_NEAR(DistanciaRecta(p2, q[lado], q[lado + 2]), 2, 0.8) << lado;
    EXPECT_NEAR(std::hypot(q[lado].x - p1.x, q[lado].y - p1.y), 10, 1) << lado;
  }
  // Half the y-scale: the vertical parts of the cap offsets are halved.
  TPointIG h[4];
  ASSERT_TRUE(Calculos_LineaTrap({40, 30}, 20, {140, 30}, 20, 32768, 8, h));
  ASSERT_TRUE(Calculos_LineaTrap({40, 30}, 20, {140, 30}, 20, 65536, 8, q));
  EXPECT_EQ(q[0].y - 30, 10);
  EXPECT_EQ(h[0].y - 30, 5);
  EXPECT_EQ(h[0].x, q[0].x);

  EXPECT_FALSE(Calculos_LineaTrap({0, 0}, 10, {0, 0}, 4, 65536, 8, q));
  EXPECT_FALSE(Calculos_LineaTrap({0, 0}, 10, {20001, 5}, 4, 65536, 8, q));
  EXPECT_FALSE(Calculos_LineaTrap({0, 0}, 10, {200, 5}, 4, 0, 8, q));
}

TEST(TRasterizerQRB16sTrapz, TaperedSegmentsFillTheirOutline) {
  // Either end first: the same picture.
  LienzoRaster a(120, 80), b(120, 80);
  a.r.LineaTrapz({10, 20}, 16, {100, 60}, 4, 65536, false);
  b.r.LineaTrapz({100, 60}, 4, {10, 20}, 16, 65536, false);
  EXPECT_EQ(a.px, b.px);
  EXPECT_GT(a.Pintados(), 700);
  EXPECT_EQ(a(10, 20), 0u);
  EXPECT_EQ(a(10, 12), 0xFFFFFFu);  // the wide end is the cone's tangent, not a square cap

  // A road narrower than about 3 pixels at both ends is drawn as a 3-pixel line.
  LienzoRaster r(120, 80), tres(120, 80);
  r.r.SetLineStyle(1235);
  r.r.LineaTrapz({10, 20}, 3, {100, 60}, 2, 65536, false);
  tres.r.SetLineWidth(3);
  tres.r.SetLineStyle(1235);
  tres.r.Line({10, 20}, {100, 60}, 0);
  EXPECT_EQ(r.px, tres.px);

  // The vertex ellipses of a polyline at half the y-scale are half as tall as wide.
  LienzoRaster e(100, 60);
  const TPointIG pts[] = {{20, 30}, {80, 30}};
  const int anchos[] = {30, 30};
  e.r.PolylineTrapz(pts, anchos, 2, 32768, false);
  int alto = 0, ancho = 0;
  for (int y = 0; y < e.h; y++) alto += e(20, y) == 0;
  for (int x = 0; x < 20; x++) ancho += e(x, 28) == 0;
  EXPECT_NEAR(alto, 15, 1);
  EXPECT_NEAR(ancho, 14, 1);
}

TEST(TRasterizerQRB16sTrapz, RailedSegmentsPutRailsOnTheRunsCrossSection) {
  for (TPointIG fin : {TPointIG(60, 110), TPointIG(110, 40)}) {
    LienzoRaster l(120, 120);
    l.r.SetLineWidth(5);
    l.r.SetLineStyle(8);
    l.r.LineaTrapz({10, 10}, 14, fin, 6, 65536, false);
    const bool steep = std::abs(fin.y - 10) >= std::abs(fin.x - 10);
    // Cross-sections in order: whole runs, and in the gaps two rails on the run's edges. The
    // runs dash too, so a dash may end inside one.
    std::vector<std::vector<int>> secciones;
    const int hasta = steep ? fin.y : fin.x;
    for (int k = 12; k < hasta - 2; k++) {
      std::vector<int> pos;
      for (int j = 0; j < 120; j++)
        if ((steep ? l(j, k) : l(k, j)) != 0xFFFFFF) pos.push_back(j);
      secciones.push_back(pos);
    }
    auto entera = [](const std::vector<int>& p) { return p.size() > 2 && (int)p.size() == p.back() - p.front() + 1; };
    int llenas = 0, rieles = 0;
    for (size_t k = 1; k + 1 < secciones.size(); k++) {
      llenas += entera(secciones[k]);
      if (secciones[k].size() != 2 || secciones[k][1] - secciones[k][0] < 3) continue;
      rieles++;
      // Beside a run, the first rail lies on the run's start, give or take the edge's step
      // (a run may stop early where its dash ends, never start late).
      for (size_t v : {k - 1, k + 1})
        if (entera(secciones[v])) {
          EXPECT_NEAR(secciones[k][0], secciones[v].front(), 1) << k;
        }
    }
    EXPECT_GT(llenas, 10) << fin.x;
    EXPECT_GT(rieles, 10) << fin.x;
  }
}
