// Polygons and ellipses against cairo's fills without anti-aliasing on the same canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/LienzoRaster.h"
#include "support/Oracle.h"

using namespace varno_test;

namespace {
// The same side serves as canvas width, canvas height and row stride of the cairo masks, so pixel
// (px, py) sits at py * kLado + px in a mask.
const int kLado = 256;

// Rings lie back to back in pts and cuentas holds the number of points in each, so the counts must
// add up to pts.size(). With cuentas {3, 4} the second ring is pts[3] to pts[6].
struct Forma {
  std::vector<TPointIG> pts;
  std::vector<int> cuentas;
};

// True when a segment with integer ends touches the closed square of pixel (x, y).
bool TocaPixel(const TPointIG& p, const TPointIG& q, int x, int y) {
  if (std::max(p.x, q.x) < x || std::min(p.x, q.x) > x + 1 || std::max(p.y, q.y) < y || std::min(p.y, q.y) > y + 1)
    return false;
  // Widened before subtracting, so neither the differences nor the products below are computed in
  // int.
  int64_t dx = (int64_t)q.x - p.x, dy = (int64_t)q.y - p.y;
  int pos = 0, neg = 0;
  for (int cx = x; cx <= x + 1; cx++)
    for (int cy = y; cy <= y + 1; cy++) {
      // The sign of the cross product tells on which side of the segment's line this corner lies;
      // a corner exactly on the line adds to neither count.
      int64_t c = dx * (cy - p.y) - dy * (cx - p.x);
      pos += c > 0;
      neg += c < 0;
    }
  // Only four corners strictly on one side mean a miss. For (0,0)-(4,4), pixel (2,0) gives -8, -4,
  // -12, -8, so neg is 4 and it is missed; pixel (1,0) has corner (1,1) on the line, so neg is 3
  // and it is touched.
  return pos < 4 && neg < 4;
}

// Tests the edges of each ring separately: the modulo closes a ring from its last point to its
// first, and k moves on to the next ring's start, so no edge joins two rings.
bool PixelDeBorde(const Forma& f, int x, int y) {
  size_t k = 0;
  for (int n : f.cuentas) {
    for (int i = 0; i < n; i++)
      if (TocaPixel(f.pts[k + i], f.pts[k + (i + 1) % n], x, y)) return true;
    k += n;
  }
  return false;
}

// Runs the cairo filler on the lines and answers one mask of kLado x kLado per line.
std::vector<std::string> Cairo(const std::string& lineas) {
  TempDir t;
  WriteFile(t.file("formas.txt"), lineas);
  std::string script = SourceDir() + "/tests/ModulosComunes/dibujo/cairo_relleno.py";
  RunResult r = Run(std::string(Python()) + " " + script + " " + std::to_string(kLado) + " " +
                    std::to_string(kLado) + " < " + t.file("formas.txt") + " > " + t.file("mascaras.bin") +
                    " 2>/dev/null");
  // A failed run answers an empty vector, which the callers' size check turns into a test failure
  // before any mask is indexed.
  std::vector<std::string> out;
  if (r.status != 0) return out;
  std::string todo = ReadFile(t.file("mascaras.bin"));
  // Masks are cut in input order, kLado * kLado = 65536 bytes each; an incomplete tail is dropped
  // and so shows up as a missing mask.
  for (size_t i = 0; i + kLado * kLado <= todo.size(); i += kLado * kLado) out.push_back(todo.substr(i, kLado * kLado));
  return out;
}

bool CairoPresente() { return Run(std::string(Python()) + " -c 'import cairo' 2>/dev/null").status == 0; }

// A triangle (0,0), (4,0), (0,4) becomes "P 1 3 0 0 4 0 0 4". Each shape must stay on one line,
// because masks are matched to shapes by line index.
std::string Linea(const Forma& f) {
  std::string s = "P " + std::to_string(f.cuentas.size());
  for (int n : f.cuentas) s += " " + std::to_string(n);
  for (const TPointIG& p : f.pts) s += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  return s + "\n";
}

// A ring around a centre at radii within [r1, r2], its points in angle order.
void Anillo(Azar& a, Forma& f, double cx, double cy, double r1, double r2, int n) {
  for (int i = 0; i < n; i++) {
    // The jitter stays inside the point's own slot, which keeps the angles increasing: with n = 4,
    // point 0 falls between 9 and 81 degrees and point 1 between 99 and 171.
    double ang = 2 * M_PI * (i + a(0.1, 0.9)) / n, r = a(r1, r2);
    f.pts.emplace_back((int)std::lround(cx + r * std::cos(ang)), (int)std::lround(cy + r * std::sin(ang)));
  }
  f.cuentas.push_back(n);
}
}  // namespace

TEST(TRasterizerQRB16sOracle, PolygonsDifferFromCairoOnlyOnEdgePixels) {
  if (!CairoPresente()) GTEST_SKIP() << "python3-cairo not installed";
  Azar a{2024};
  std::vector<Forma> formas;
  for (int i = 0; i < 200; i++) {
    Forma f;
    if (i < 120) {  // one ring, often crossing itself and the canvas' edges
      int n = 3 + (int)a(0, 12);
      for (int k = 0; k < n; k++) f.pts.emplace_back((int)a(-20, 276), (int)a(-20, 276));
      f.cuentas.push_back(n);
    } else if (i < 160) {  // several free rings that overlap
      int rings = 2 + (int)a(0, 3);
      for (int r = 0; r < rings; r++) {
        int n = 3 + (int)a(0, 6);
        for (int k = 0; k < n; k++) f.pts.emplace_back((int)a(0, 256), (int)a(0, 256));
        f.cuentas.push_back(n);
      }
    } else {  // nested rings: islands in lakes in islands
      double cx = a(60, 196), cy = a(60, 196), r = a(90, 140);
      int rings = 2 + (int)a(0, 3);
      // Shrinking by 0.6 while vertices reach in to 0.75 keeps the vertex bands apart: r = 100
      // gives radii 75 to 100, then 45 to 60.
      for (int k = 0; k < rings; k++, r *= 0.6) Anillo(a, f, cx, cy, r * 0.75, r, 5 + (int)a(0, 20));
    }
    formas.push_back(f);
  }
  std::string lineas;
  for (const Forma& f : formas) lineas += Linea(f);
  std::vector<std::string> cairo = Cairo(lineas);
  ASSERT_EQ(cairo.size(), formas.size());

  long difieren = 0, pintados = 0;
  for (size_t i = 0; i < formas.size(); i++) {
    const Forma& f = formas[i];
    // One ring through PolygonY and PolygonX, several through PolyPolygonY.
    std::vector<LienzoRaster*> nuestros;
    // Both canvases start at 0, since the comparison below takes any non-zero pixel as filled.
    LienzoRaster y(kLado, kLado, 0), x(kLado, kLado, 0);
    if (f.cuentas.size() == 1) {
      y.r.PolygonY(f.pts.data(), f.cuentas[0], 1, false, 0);
      x.r.PolygonX(f.pts.data(), f.cuentas[0], 1, false, 0);
      nuestros = {&y, &x};
    } else {
      ASSERT_TRUE(y.r.PolyPolygonY(f.pts.data(), f.cuentas.data(), (int)f.cuentas.size(), 1, 0));
      nuestros = {&y};
    }
    for (LienzoRaster* l : nuestros)
      for (int py = 0; py < kLado; py++)
        for (int px = 0; px < kLado; px++) {
          bool nuestro = (*l)(px, py) != 0, suyo = cairo[i][py * kLado + px] != 0;
          // Counted once per canvas, as the differences are, so a single ring weighs twice on both
          // sides of the final ratio.
          pintados += suyo;
          if (nuestro == suyo) continue;
          difieren++;
          // cairo also closes a gap narrower than a pixel between two spans of a row.
          bool hueco = suyo && PixelDeBorde(f, px - 1, py) && PixelDeBorde(f, px + 1, py);
          // Away from edge pixels and such gaps, one differing pixel ends the test, and the
          // message carries the shape's own input line to reproduce it.
          ASSERT_TRUE(PixelDeBorde(f, px, py) || hueco) << "shape " << i << " pixel " << px << "," << py
                                                << (nuestro ? " filled here only" : " filled by cairo only")
                                                << (l == &x ? " (columns)" : " (rows)") << ": " << Linea(f);
        }
  }
  // The edges alone differ: a small share of what is filled.
  EXPECT_LT(difieren, pintados / 10);
}

TEST(TRasterizerQRB16sOracle, EllipsesOverlapCairosEllipses) {
  if (!CairoPresente()) GTEST_SKIP() << "python3-cairo not installed";
  const struct {
    int cx, cy, a, b;
  } casos[] = {{128, 128, 100, 60}, {128, 128, 60, 100}, {120, 130, 90, 90}, {128, 128, 120, 40}, {100, 110, 70, 50}};
  std::string lineas;
  for (const auto& k : casos)
    lineas += "E " + std::to_string(k.cx) + " " + std::to_string(k.cy) + " " + std::to_string(k.a) + " " +
              std::to_string(k.b) + "\n";
  std::vector<std::string> cairo = Cairo(lineas);
  ASSERT_EQ(cairo.size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); i++) {
    LienzoRaster l(kLado, kLado, 0);
    // The brush must be non-zero to show against the canvas's 0 background.
    l.r.SetBrushColor(TColorIG(0xFFFFFF));
    l.r.EllipseSolid(TPointIG(casos[i].cx, casos[i].cy), casos[i].a, casos[i].b, true);
    long inter = 0, uni = 0;
    for (int p = 0; p < kLado * kLado; p++) {
      bool n = l.px[p] != 0, s = cairo[i][p] != 0;
      inter += n && s;
      uni += n || s;
    }
    // Intersection over union punishes both missing and surplus pixels: with a union of 20000, at
    // most 400 may differ. If both fills were empty, 0.0 / 0 is NaN and the check fails too.
    EXPECT_GE((double)inter / uni, 0.98) << i << ": " << (double)inter / uni;
  }
}
