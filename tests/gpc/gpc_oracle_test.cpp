// The four operations on random polygons, with and without holes, against GEOS (shapely):
// the areas of the results, and of their triangle strips, must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gpc/gpc.h"
#include "support/TestSupport.h"

namespace {

using Ring = std::vector<gpc_vertex>;
// One operand of a case. Fill hands it to the clipper and Wkt writes it for the Python script, so
// both sides work from the same vertices. Rings are stored open, without repeating the first
// vertex.
struct Shape {
  Ring outer, hole;  // hole empty: none
  bool tangled = false;  // outer crosses itself: its inside is taken by even-odd parity
};

// Shoelace sum over the edges j to i, with j starting at the last vertex so that the ring closes.
// The absolute value drops the winding direction: corners (0,0), (2,0), (2,3), (0,3) sum to 12 and
// give 6 either way round. An empty ring gives 0.
double RingArea(const gpc_vertex* v, int n) {
  double a = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) a += v[j].x * v[i].y - v[i].x * v[j].y;
  return std::fabs(a) / 2;
}

// Since RingArea has no sign, the hole flags alone decide what is subtracted; with a null hole
// array each contour adds.
double Area(const gpc_polygon& p) {
  double a = 0;
  for (int c = 0; c < p.num_contours; c++)
    a += (p.hole && p.hole[c] ? -1 : 1) * RingArea(p.contour[c].vertex, p.contour[c].num_vertices);
  return a;
}

// From the third vertex on, each vertex forms a triangle with the two before it. Winding
// alternates along a strip, hence the absolute value per triangle. Overlapping triangles would
// count twice, so this equals the covered area only if the strips do not overlap.
double StripArea(const gpc_tristrip& t) {
  double a = 0;
  for (int s = 0; s < t.num_strips; s++) {
    const gpc_vertex* v = t.strip[s].vertex;
    for (int i = 2; i < t.strip[s].num_vertices; i++)
      a += std::fabs((v[i - 1].x - v[i - 2].x) * (v[i].y - v[i - 2].y) -
                     (v[i].x - v[i - 2].x) * (v[i - 1].y - v[i - 2].y)) / 2;
  }
  return a;
}

// Vertices in angular order around a centre: a simple polygon (every angular gap < pi).
Ring Star(std::mt19937& rng, double cx, double cy, int n, double rmin, double rmax) {
  std::uniform_real_distribution<double> u(0, 1);
  Ring r;
  for (int i = 0; i < n; i++) {
    // Jitter stays within 0.9 of a slot, so neighbouring angles differ by 0.1 to 1.9 slots and
    // never swap order. With the smallest n used here, 8, the widest gap is 1.9 * 45 = 85.5
    // degrees.
    double ang = 2 * M_PI * (i + 0.9 * u(rng)) / n;
    double rad = rmin + (rmax - rmin) * u(rng);
    r.push_back({cx + rad * std::cos(ang), cy + rad * std::sin(ang)});
  }
  return r;
}

Shape RandomStar(std::mt19937& rng, double cx, double cy) {
  std::uniform_int_distribution<int> nv(8, 40), coin(0, 1);
  Shape s;
  // rmin lies between 2 and 4 and the outline reaches at most twice that. The hole stops at 0.6
  // rmin, so it cannot touch the outline.
  double rmin = 2 + 2 * std::uniform_real_distribution<double>(0, 1)(rng);
  s.outer = Star(rng, cx, cy, nv(rng), rmin, rmin * 2);
  // The outline comes no nearer the centre than rmin cos(gap / 2) > 0.7 rmin.
  if (coin(rng)) s.hole = Star(rng, cx, cy, nv(rng) / 2 + 4, 0.2 * rmin, 0.6 * rmin);
  return s;
}

// Integer corners: shared edges, collinear overlaps and horizontal edges at equal heights.
Shape RandomGrid(std::mt19937& rng) {
  std::uniform_int_distribution<int> g(0, 8), kind(0, 2);
  Shape s;
  int x0 = g(rng), y0 = g(rng);
  // Sides are 2 to 6 long, because g(rng) / 2 is an integer division giving 0 to 4.
  int x1 = x0 + 2 + g(rng) / 2, y1 = y0 + 2 + g(rng) / 2;
  switch (kind(rng)) {
    case 0:
      s.outer = {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(y1)}, {double(x0), double(y1)}};
      break;
    case 1: {  // an L
      // Both arms are one unit thick; sides of at least 2 keep xm below x1 and ym below y1, so the
      // L never collapses.
      int xm = x0 + 1, ym = y0 + 1;
      s.outer = {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(ym)},
                 {double(xm), double(ym)}, {double(xm), double(y1)}, {double(x0), double(y1)}};
      break;
    }
    default:
      s.outer = {{double(x0), double(y0)}, {double(x1), double(y0)}, {double(x1), double(y1)},
                 {double(x0), double(y1)}};
      // The hole is inset by 1 on each side: a side of 3 leaves it 1 wide, while a side of 2 would
      // leave it no width.
      if (x1 - x0 >= 3 && y1 - y0 >= 3)
        s.hole = {{x0 + 1.0, y0 + 1.0}, {x0 + 1.0, y1 - 1.0}, {x1 - 1.0, y1 - 1.0}, {x1 - 1.0, y0 + 1.0}};
      break;
  }
  return s;
}

// Random points joined in random order: a ring crossing itself many times.
Shape RandomTangle(std::mt19937& rng, double cx, double cy) {
  std::uniform_real_distribution<double> u(-6, 6);
  std::uniform_int_distribution<int> nv(5, 12);
  Shape s;
  s.tangled = true;
  for (int i = nv(rng); i > 0; i--) s.outer.push_back({cx + u(rng), cy + u(rng)});
  return s;
}

// A ring on a small integer grid: crossings of several edges at one point, repeated
// vertices and edges overlapping along their length.
Shape RandomGridTangle(std::mt19937& rng) {
  std::uniform_int_distribution<int> g(0, 6), nv(4, 10);
  Shape s;
  s.tangled = true;
  for (int i = nv(rng); i > 0; i--) s.outer.push_back({double(g(rng)), double(g(rng))});
  return s;
}

// Overwrites p without freeing it, so p must not own contours yet; the caller releases the result
// with gpc_free_polygon. The casts are there because gpc_vertex_list takes a non-const pointer.
void Fill(const Shape& s, gpc_polygon* p) {
  *p = gpc_polygon{0, nullptr, nullptr};
  gpc_vertex_list l{(int32_t)s.outer.size(), const_cast<gpc_vertex*>(s.outer.data())};
  gpc_add_contour(p, &l, 0);
  if (!s.hole.empty()) {
    gpc_vertex_list h{(int32_t)s.hole.size(), const_cast<gpc_vertex*>(s.hole.data())};
    gpc_add_contour(p, &h, 1);
  }
}

// Writes either a WKT polygon or, for a tangled ring, an R followed by plain coordinates, which
// the script resolves by parity itself.
void Wkt(std::ostream& o, const Shape& s) {
  auto ring = [&](const Ring& r) {
    o << "(";
    // Runs one step past the end, and the modulo brings back the first vertex, since WKT rings
    // must be closed: 4 corners write 5 pairs.
    for (size_t i = 0; i <= r.size(); i++) {
      char buf[64];
      // 17 significant digits let a double survive the trip through text exactly, so both sides
      // clip identical input.
      std::snprintf(buf, sizeof buf, "%.17g %.17g", r[i % r.size()].x, r[i % r.size()].y);
      o << (i ? ", " : "") << buf;
    }
    o << ")";
  };
  if (s.tangled) {
    o << "R";
    for (const gpc_vertex& v : s.outer) {
      char buf[64];
      std::snprintf(buf, sizeof buf, " %.17g %.17g", v.x, v.y);
      o << buf;
    }
    return;
  }
  o << "POLYGON (";
  ring(s.outer);
  if (!s.hole.empty()) {
    o << ", ";
    ring(s.hole);
  }
  o << ")";
}

}  // namespace

TEST(GpcOracle, AreasMatchGeos) {
  const int kCases = 700;
  // The fixed seed keeps the case numbers in failure messages repeatable within one build.
  std::mt19937 rng(20261217);
  std::vector<std::pair<Shape, Shape>> cases;
  for (int i = 0; i < kCases; i++) {
    // The last 200 cases are grid tangles. Of each five before them, three are star pairs, one
    // starts with a tangle and one is a grid pair.
    if (i >= 500) {
      cases.push_back({RandomGridTangle(rng), RandomGridTangle(rng)});
    } else if (i % 5 == 4) {
      cases.push_back({RandomGrid(rng), RandomGrid(rng)});
    } else if (i % 5 == 3) {
      std::uniform_real_distribution<double> off(-3, 3);
      Shape a = RandomTangle(rng, 0, 0);
      cases.push_back({a, i % 2 ? RandomTangle(rng, off(rng), off(rng)) : RandomStar(rng, off(rng), off(rng))});
    } else {
      std::uniform_real_distribution<double> off(-5, 5);
      double cx = 10 * off(rng), cy = 10 * off(rng);
      cases.push_back({RandomStar(rng, cx, cy), RandomStar(rng, cx + off(rng), cy + off(rng))});
    }
  }

  varno_test::TempDir dir;
  std::ostringstream in;
  for (auto& c : cases) {
    Wkt(in, c.first);
    in << ";";
    Wkt(in, c.second);
    in << "\n";
  }
  varno_test::WriteFile(dir.file("in.txt"), in.str());
  // Tangled rings are split into faces at their crossings, and the faces whose inner point passes
  // the even-odd test are joined. Each case prints one line of four areas.
  varno_test::WriteFile(dir.file("areas.py"),
                        "import sys\n"
                        "from shapely import wkt\n"
                        "from shapely.geometry import LineString\n"
                        "from shapely.ops import polygonize, unary_union\n"
                        "def inside(pts, p):\n"
                        "    c = False\n"
                        "    for i in range(len(pts)):\n"
                        "        (x1, y1), (x2, y2) = pts[i], pts[i - 1]\n"
                        "        if (y1 > p.y) != (y2 > p.y) and p.x < x1 + (p.y - y1) * (x2 - x1) / (y2 - y1):\n"
                        "            c = not c\n"
                        "    return c\n"
                        "def shape(t):\n"
                        "    if not t.startswith('R'):\n"
                        "        return wkt.loads(t)\n"
                        "    v = [float(x) for x in t[1:].split()]\n"
                        "    pts = list(zip(v[0::2], v[1::2]))\n"
                        "    faces = polygonize(unary_union(LineString(pts + pts[:1])))\n"
                        "    return unary_union([f for f in faces if inside(pts, f.representative_point())])\n"
                        "for line in open(sys.argv[1]):\n"
                        "    a, b = (shape(t) for t in line.strip().split(';'))\n"
                        "    assert a.is_valid and b.is_valid\n"
                        "    r = [a.difference(b), a.intersection(b), a.symmetric_difference(b), a.union(b)]\n"
                        "    print(' '.join(repr(g.area) for g in r))\n");
  varno_test::RunResult run = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("areas.py") +
                                              " " + dir.file("in.txt"));
  // Only a failed run that printed nothing is skipped; a failure with output goes on to the
  // assertion and fails the test.
  if (run.status != 0 && run.output.empty()) GTEST_SKIP() << "python3 with shapely not available";
  ASSERT_EQ(run.status, 0);

  std::istringstream out(run.output);
  // Must keep the order of the areas in the script's r list, as the numbers are read back by
  // position.
  const gpc_op ops[] = {GPC_DIFF, GPC_INT, GPC_XOR, GPC_UNION};
  int checked = 0;
  for (int i = 0; i < kCases; i++) {
    gpc_polygon a, b;
    Fill(cases[i].first, &a);
    Fill(cases[i].second, &b);
    for (gpc_op op : ops) {
      double want = -1;
      ASSERT_TRUE(out >> want) << "case " << i;
      gpc_polygon r{0, nullptr, nullptr};
      gpc_polygon_clip(op, &a, &b, &r);
      double got = Area(r);
      // Relative tolerance with a floor: an expected area of 50 allows 5e-8, and an empty result
      // still allows 1e-12.
      double tol = 1e-9 * std::max(std::fabs(want), 1e-3);
      EXPECT_NEAR(got, want, tol) << "case " << i << " op " << op;
      gpc_tristrip t{0, nullptr};
      gpc_tristrip_clip(op, &a, &b, &t);
      // Strips of rings that run over themselves may miss pieces; on the grid they only
      // have to end.
      if (i < 500) {
        // Compared with the polygon result, not with the GEOS area, so a mismatch here points to
        // the two clip calls disagreeing.
        EXPECT_NEAR(StripArea(t), got, tol) << "strips, case " << i << " op " << op;
      }
      gpc_free_tristrip(&t);
      gpc_free_polygon(&r);
      checked++;
    }
    gpc_free_polygon(&a);
    gpc_free_polygon(&b);
  }
  EXPECT_EQ(checked, 4 * kCases);
}
