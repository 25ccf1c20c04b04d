// Thin, wide and anti-aliased lines, polylines and anti-aliased circles of the rasterizer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/LienzoRaster.h"

using varno_test::LienzoRaster;

namespace {
// Coverage of a black pen on white, from the green channel.
int Cobertura(const LienzoRaster& l, int x, int y) { return 255 - (int)((l(x, y) >> 8) & 0xFF); }

std::set<std::pair<int, int>> Pintados(const LienzoRaster& l) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < l.h; y++)
    for (int x = 0; x < l.w; x++)
      if (l(x, y) != 0xFFFFFF) s.insert({x, y});
  return s;
}
}  // namespace

TEST(TRasterizerQRB16sLineas, ThinLinesKeepOrLeaveTheirEndPoint) {
  const struct Caso {
    TPointIG a, b;
    int pixeles;
    bool fin;  // the end point is drawn
  } casos[] = {
      {{2, 5}, {10, 5}, 8, false},   // horizontal
      {{5, 2}, {5, 10}, 8, false},   // vertical
      {{2, 2}, {12, 6}, 10, false},  // flat
      {{2, 2}, {6, 12}, 11, true},   // steep
      {{2, 2}, {8, 8}, 6, false},    // 45 degrees goes the flat way
      {{4, 4}, {4, 4}, 1, true},     // a single point
  };
  for (const Caso& c : casos) {
    LienzoRaster l(20, 20);
    l.r.Line1(c.a, c.b, 0);
    EXPECT_EQ(l.Pintados(), c.pixeles) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    EXPECT_EQ(l(c.a.x, c.a.y), 0u);
    EXPECT_EQ(l(c.b.x, c.b.y) == 0, c.fin) << c.b.x << "," << c.b.y;
  }
  LienzoRaster d(20, 20);
  d.r.Line1({2, 2}, {8, 8}, 0);
  for (int i = 0; i < 6; i++) EXPECT_EQ(d(2 + i, 2 + i), 0u) << i;  // y steps on every pixel after the first
}

TEST(TRasterizerQRB16sLineas, SegmentsAreClippedOnceAndFarEndsAreSafe) {
  LienzoRaster l(20, 10);
  const struct {
    TPointIG a, b;
    int resultado;
  } casos[] = {{{1, 1}, {5, 5}, 7}, {{1, 1}, {40, 5}, 5}, {{-30, 2}, {5, 5}, 6}, {{-30, 2}, {50, 6}, 4},
               {{-30, 2}, {-5, 6}, 0}, {{1, -3}, {30, -1}, 0}, {{25, 1}, {30, 40}, 0}};
  for (const auto& c : casos) {
    TPointIG p, q;
    int t1 = -1, t2 = -1;
    EXPECT_EQ(l.r.ClipLine(c.a, c.b, p, q, t1, t2, 0), c.resultado) << c.a.x << "," << c.a.y;
    if (c.resultado) {
      EXPECT_TRUE(p.x >= 0 && p.x < 20 && p.y >= 0 && p.y < 10) << p.x << "," << p.y;
      EXPECT_TRUE(q.x >= 0 && q.x < 20 && q.y >= 0 && q.y < 10) << q.x << "," << q.y;
    }
  }
  // A width carried along is interpolated in y.
  TPointIG p, q;
  int t1 = 10, t2 = 30;
  EXPECT_EQ(l.r.ClipLine({5, 0}, {5, 20}, p, q, t1, t2, 0), 5);
  EXPECT_EQ(q.y, 9);
  EXPECT_EQ(t2, 19);

  for (int w : {1, 9}) {
    LienzoRaster f(40, 30);
    f.r.SetLineWidth(w);
    f.r.Line({-2000000000, 3}, {2000000000, 25}, 0);
    f.r.Line({20, -2000000000}, {21, 2000000000}, 0);
    EXPECT_GT(f.Pintados(), 60) << w;
  }
}

TEST(TRasterizerQRB16sLineas, WideLinesRunAcrossTheirMajorAxis) {
  // Slope 1:2 at width 6: each row across a steep line is 6 * sqrt(1.25) = 6.7 -> 7 pixels.
  LienzoRaster l(60, 80);
  l.r.SetLineWidth(6);
  l.r.SetLineStyle(0);
  l.r.Line({20, 10}, {40, 50}, 0);
  for (int y = 15; y < 45; y++) {
    std::string f = l.Fila(y);
    EXPECT_EQ((int)std::count(f.begin(), f.end(), '#'), 7) << y << " " << f;
    EXPECT_EQ(f.find_last_of('#') - f.find('#'), 6u) << y;
  }
  // It reaches beyond its ends only within the box of its true outline.
  EXPECT_EQ(l.Fila(5).find('#'), std::string::npos);

  // The railed style: whole cross-sections on the dash bits, the two edge pixels in the gaps.
  for (TPointIG b : {TPointIG(30, 70), TPointIG(55, 40)}) {
    LienzoRaster r(60, 80);
    r.r.SetLineWidth(5);
    r.r.SetLineStyle(8);
    r.r.Line({10, 10}, b, 0);
    const bool steep = std::abs(b.y - 10) > std::abs(b.x - 10);
    int llenas = 0, rieles = 0;
    for (int k = 15; k < (steep ? 65 : 50); k++) {
      std::vector<int> pos;
      for (int j = 0; j < (steep ? r.w : r.h); j++)
        if ((steep ? r(j, k) : r(k, j)) != 0xFFFFFF) pos.push_back(j);
      ASSERT_GE(pos.size(), 2u) << k;
      if ((int)pos.size() == pos.back() - pos.front() + 1)
        llenas++;
      else if (pos.size() == 2)
        rieles++;
      else
        ADD_FAILURE() << "cross-section " << k << " is neither whole nor two rails";
    }
    EXPECT_GT(llenas, 5);
    EXPECT_GT(rieles, 5);
  }
}

TEST(TRasterizerQRB16sLineas, PolylinesGetRoundCapsAndJoinsAboveWidthFive) {
  const TPointIG pts[] = {{10, 10}, {40, 12}, {45, 40}, {15, 45}};
  for (int w : {5, 6}) {
    LienzoRaster poli(60, 60), tramos(60, 60);
    for (TRasterizerQRB16s* r : {&poli.r, &tramos.r}) {
      r->SetLineWidth(w);
      r->SetLineStyle(0);
    }
    poli.r.Polyline(pts, 4, false, nullptr);
    for (int i = 1; i < 4; i++) tramos.r.Line(pts[i], pts[i - 1], 0);
    auto a = Pintados(poli), b = Pintados(tramos);
    if (w == 5) {
      EXPECT_EQ(a, b);
    } else {
      EXPECT_TRUE(std::includes(a.begin(), a.end(), b.begin(), b.end()));
      EXPECT_GT(a.size(), b.size() + 10);
      EXPECT_NE(poli(9, 7), 0xFFFFFFu) << "the start cap";
    }
  }
  // Per-point colours: each segment in the colour of its end point.
  LienzoRaster c(60, 20);
  const TPointIG recta[] = {{5, 10}, {25, 10}, {50, 10}};
  const TColorIG colores[] = {TColorIG(0x0000FF), TColorIG(0x00FF00), TColorIG(0xFF0000)};
  c.r.Polyline(recta, 3, false, colores);
  EXPECT_EQ(c(15, 10), 0x00FF00u);
  EXPECT_EQ(c(40, 10), 0x0000FFu);
}

TEST(TRasterizerQRB16sLineas, TranslucentPolylinesBlendTheirJointsOnce) {
  LienzoRaster l(80, 80);
  l.r.SetPenColor(TColorIG(0x80000000u));  // black at the exact average
  l.r.SetLineWidth(7);
  l.r.SetLineStyle(0);
  const TPointIG pts[] = {{10, 10}, {40, 13}, {70, 16}, {72, 60}};
  l.r.Polyline(pts, 4, false, nullptr);
  int medias = 0;
  for (uint32_t p : l.px) {
    EXPECT_TRUE(p == 0xFFFFFF || p == 0x7F7F7F) << std::hex << p;
    medias += p == 0x7F7F7F;
  }
  EXPECT_GT(medias, 300);
}

// The box of the last translucent segment belongs to its rasterizer: another one drawing at
// the same place meanwhile (a preview thread) draws its whole line.
TEST(TRasterizerQRB16sLineas, EachRasterizerKeepsItsOwnJointBox) {
  auto dibuja = [](LienzoRaster& l) {
    l.r.SetPenColor(TColorIG(0x80000000u));
    l.r.SetLineWidth(7);
    l.r.SetLineStyle(0);
    l.r.Line({10, 10}, {50, 30}, 0);
  };
  LienzoRaster a(60, 40), b(60, 40), solo(60, 40);
  dibuja(a);
  dibuja(b);
  dibuja(solo);
  EXPECT_EQ(b.px, solo.px);
  EXPECT_EQ(a.px, solo.px);
}

TEST(TRasterizerQRB16sLineas, ThinSmoothLinesShareOnePixelOfCoverage) {
  // Slope 1:2: pixel pairs of 255 - f and f with f alternately 128 and 0 (127 and 128 both
  // blend as the exact average).
  LienzoRaster l(120, 220);
  l.r.Line1AA({0, 0}, {100, 200}, 0, 0, -1, nullptr, nullptr);
  for (int y = 1; y < 200; y++) {
    const int x = y / 2, f = (y & 1) ? 128 : 0;
    EXPECT_EQ(Cobertura(l, x, y), f ? 128 : 255) << y;
    EXPECT_EQ(Cobertura(l, x + 1, y), f) << y;
  }
  // 200 pixels along the major axis at any slope: about 200 pixels of coverage in all.
  for (TPointIG fin : {TPointIG(210, 37), TPointIG(210, 130), TPointIG(70, 210), TPointIG(160, 210)}) {
    LienzoRaster s(230, 230);
    const TPointIG ini(10, 10);
    s.r.Line1AA(ini, fin, 0, 0, -1, nullptr, nullptr);
    long suma = 0;
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++) suma += Cobertura(s, x, y);
    EXPECT_NEAR(suma, 200.0 * 255, 200.0 * 255 * 0.03) << fin.x << "," << fin.y;
  }
  // Horizontal, vertical and 45-degree lines need no smoothing.
  for (TPointIG fin : {TPointIG(30, 5), TPointIG(5, 30), TPointIG(30, 30)}) {
    LienzoRaster aa(40, 40), plana(40, 40);
    aa.r.Line1AA({5, 5}, fin, 0, 0, -1, nullptr, nullptr);
    plana.r.Line1({5, 5}, fin, 0);
    EXPECT_EQ(aa.px, plana.px);
  }
}

TEST(TRasterizerQRB16sLineas, WideSmoothLinesHaveAnOpaqueCoreBetweenTwoEdgePixels) {
  // Width 4 at a shallow slope of 1:4: columns of 4 * sqrt(1.0625) -> 4 pixels, less one, of
  // core, with a partial pixel above and below.
  LienzoRaster l(120, 60);
  l.r.SetLineWidth(4);
  l.r.SetLineStyle(0);
  l.r.LineAA({10, 20}, {90, 40});
  for (int x = 20; x < 80; x++) {
    std::vector<int> cob;
    for (int y = 0; y < l.h; y++)
      if (Cobertura(l, x, y)) cob.push_back(Cobertura(l, x, y));
    int llenos = 0;
    for (int c : cob) llenos += c >= 254;
    EXPECT_GE(llenos, 3) << x;
    EXPECT_LE(cob.size(), 5u) << x;
    int suma = 0;
    for (int c : cob) suma += c;
    EXPECT_NEAR(suma, 4 * 255, 3) << x;
  }
  // From width 5 up the smooth polyline rounds its joins, where the plain one starts at 6.
  const TPointIG pts[] = {{10, 10}, {60, 25}, {15, 40}};
  for (int w : {4, 5}) {
    LienzoRaster poli(80, 60), tramos(80, 60);
    for (TRasterizerQRB16s* r : {&poli.r, &tramos.r}) {
      r->SetLineWidth(w);
      r->SetLineStyle(0);
      r->capStyle = 0;
    }
    poli.r.PolylineAA(pts, 3, false);
    tramos.r.LineAA(pts[1], pts[0]);
    tramos.r.LineAA(pts[2], pts[1]);
    auto a = Pintados(poli), b = Pintados(tramos);
    EXPECT_TRUE(std::includes(a.begin(), a.end(), b.begin(), b.end())) << w;
    EXPECT_EQ(a.size() > b.size(), w == 5) << w;
  }
}

TEST(TRasterizerQRB16sLineas, SmoothCircles) {
  LienzoRaster l(40, 40);
  l.r.CircleAA({20, 20}, 10);
  EXPECT_EQ(Cobertura(l, 20, 10), 255);
  EXPECT_EQ(Cobertura(l, 20, 30), 255);
  EXPECT_EQ(Cobertura(l, 10, 20), 255);
  EXPECT_EQ(Cobertura(l, 20, 9), 0);
  EXPECT_EQ(Cobertura(l, 20, 31), 0);
  EXPECT_EQ(Cobertura(l, 20, 20), 0);
  // Every pixel of the rim lies within a pixel of radius 10.
  for (int y = 0; y < l.h; y++)
    for (int x = 0; x < l.w; x++)
      if (Cobertura(l, x, y)) {
        EXPECT_NEAR(std::hypot(x - 20, y - 20), 10, 1.5) << x << "," << y;
      }

  LienzoRaster d(40, 40);
  d.r.SetBrushColor(TColorIG(0));
  d.r.CircleSolidAA({20, 20}, 10);
  long suma = 0;
  for (int y = 0; y < d.h; y++)
    for (int x = 0; x < d.w; x++) suma += Cobertura(d, x, y);
  EXPECT_NEAR(suma / 255.0, M_PI * 100, M_PI * 100 * 0.05);
  EXPECT_EQ(Cobertura(d, 19, 20), 255);
  EXPECT_EQ(Cobertura(d, 19, 1), 0);
}

// Random lines of every kind, ends far outside included, write only inside the buffer: the
// rows around it stay untouched.
TEST(TRasterizerQRB16sLineas, RandomLinesStayInsideTheBuffer) {
  const int w = 61, h = 47, guarda = 3;
  std::vector<uint32_t> mem((size_t)w * (h + 2 * guarda), 0xABCDEF);
  TRasterizerQRB16s r;
  r.Init16(w, h, 565, mem.data() + (size_t)w * guarda);
  uint64_t s = 99;
  auto azar = [&s](int a, int b) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (int)((s >> 33) % (uint64_t)(b - a + 1));
  };
  auto punto = [&]() {
    const int lejos = azar(0, 3) == 0 ? 3000000 : 80;
    return TPointIG(azar(-lejos, w + lejos), azar(-lejos, h + lejos));
  };
  for (int i = 0; i < 3000; i++) {
    const TPointIG a = punto(), b = punto(), c = punto();
    const int ancho = azar(1, 30), estilo = azar(0, 9);
    r.SetPenColor(TColorIG(azar(0, 1) ? 0x80102030u : 0x00102030u));
    r.SetLineWidth(ancho);
    r.SetLineStyle(estilo <= 5 ? estilo : estilo == 6 ? 8 : estilo == 7 ? 1236 : estilo == 8 ? 1240 : 0);
    if (i % 5 == 1) r.SelectClipRect(TRectIG(azar(0, 20), azar(0, 20), azar(30, 70), azar(25, 60)));
    const TPointIG pts[] = {a, b, c};
    const int anchos[] = {ancho, azar(1, 30), azar(1, 30)};
    switch (i % 7) {
      case 0: r.Line1(a, b, 0x112233); break;
      case 1: r.Line(a, b, 1); break;
      case 2: r.Polyline(pts, 3, i & 8, nullptr); break;
      case 3: r.LineAA(a, b); break;
      case 4: r.PolylineAA(pts, 3, i & 8); break;
      case 5: r.PolylineTrapz(pts, anchos, 3, azar(16384, 65536), i & 8); break;
      case 6: r.PolylineTrapzAA(pts, anchos, 3, 0); break;
    }
    r.Fin_SelectClipRect();
  }
  for (int k = 0; k < w * guarda; k++) {
    ASSERT_EQ(mem[k], 0xABCDEFu) << "row " << k / w - guarda;
    ASSERT_EQ(mem[mem.size() - 1 - k], 0xABCDEFu) << "row " << h + guarda - 1 - k / w;
  }
}
