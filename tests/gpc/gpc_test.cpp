#include "gpc/gpc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace {

using Ring = std::vector<gpc_vertex>;

// A polygon owned by the test; the clipper's results are released through the same type.
struct Poly {
  gpc_polygon p{0, nullptr, nullptr};
  Poly() = default;
  Poly(std::initializer_list<Ring> rings) {
    for (const Ring& r : rings) Add(r, 0);
  }
  ~Poly() { gpc_free_polygon(&p); }
  Poly(const Poly&) = delete;
  Poly& operator=(const Poly&) = delete;
  void Add(const Ring& r, int hole) {
    gpc_vertex_list l{(int32_t)r.size(), const_cast<gpc_vertex*>(r.data())};
    gpc_add_contour(&p, &l, hole);
  }
  gpc_polygon* operator->() { return &p; }
  gpc_polygon* get() { return &p; }
};

Ring Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

double RingArea(const gpc_vertex_list& l) {
  double a = 0;
  for (int i = 0, j = l.num_vertices - 1; i < l.num_vertices; j = i++)
    a += l.vertex[j].x * l.vertex[i].y - l.vertex[i].x * l.vertex[j].y;
  return std::fabs(a) / 2;
}

// Outer contours add, contours flagged as holes subtract.
double Area_Gpc(const gpc_polygon& p) {
  double a = 0;
  for (int c = 0; c < p.num_contours; c++) a += (p.hole && p.hole[c] ? -1 : 1) * RingArea(p.contour[c]);
  return a;
}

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

std::set<std::pair<double, double>> Corners(const gpc_vertex_list& l) {
  std::set<std::pair<double, double>> s;
  for (int i = 0; i < l.num_vertices; i++) s.insert({l.vertex[i].x, l.vertex[i].y});
  return s;
}

}  // namespace

// The test executable is linked with malloc and realloc wrapped, so that calls from the
// clipper come here: allocations can be made to fail, counted and measured.
extern "C" void* __real_malloc(size_t n);
extern "C" void* __real_realloc(void* p, size_t n);
namespace {
long g_malloc_countdown = -1;  // -1: no failure armed
long g_mallocs = 0;
size_t g_largest = 0;  // the largest block asked for
}  // namespace
extern "C" void* __wrap_malloc(size_t n) {
  g_mallocs++;
  g_largest = std::max(g_largest, n);
  if (g_malloc_countdown >= 0 && g_malloc_countdown-- == 0) return nullptr;
  return __real_malloc(n);
}
extern "C" void* __wrap_realloc(void* p, size_t n) {
  g_largest = std::max(g_largest, n);
  return __real_realloc(p, n);
}

TEST(Gpc, OverlappingSquaresAndSquareWithHole) {
  Poly a{Rect(0, 0, 2, 2)}, b{Rect(1, 1, 3, 3)}, r;
  gpc_polygon_clip(GPC_INT, a.get(), b.get(), r.get());
  ASSERT_EQ(r->num_contours, 1);
  EXPECT_EQ(r->hole[0], 0);
  EXPECT_EQ(Corners(r->contour[0]), Corners(gpc_vertex_list{4, Rect(1, 1, 2, 2).data()}));

  Poly big{Rect(0, 0, 10, 10)}, small{Rect(4, 4, 6, 6)}, d;
  gpc_polygon_clip(GPC_DIFF, big.get(), small.get(), d.get());
  ASSERT_EQ(d->num_contours, 2);
  int h = d->hole[0] ? 0 : 1;
  EXPECT_EQ(d->hole[h], 1);
  EXPECT_EQ(d->hole[1 - h], 0);
  EXPECT_EQ(Corners(d->contour[h]), Corners(gpc_vertex_list{4, Rect(4, 4, 6, 6).data()}));
  EXPECT_EQ(Corners(d->contour[1 - h]), Corners(gpc_vertex_list{4, Rect(0, 0, 10, 10).data()}));
  EXPECT_DOUBLE_EQ(Area_Gpc(d.p), 96);
}

// Areas of the four operations on small shapes whose edges meet, overlap, cross at vertices
// and run horizontally: the cases a sweep is most likely to get wrong.
TEST(Gpc, OperationAreasOnTouchingShapes) {
  struct Case {
    const char* name;
    std::vector<Ring> a, b;
    double diff, inter, xr, uni;
    int uni_contours;  // -1: not checked (shapes touching at a point)
  };
  const Case cases[] = {
      {"shared edge", {Rect(0, 0, 2, 2)}, {Rect(2, 0, 4, 2)}, 4, 0, 8, 8, 1},
      {"identical", {Rect(0, 0, 2, 2)}, {Rect(0, 0, 2, 2)}, 0, 4, 0, 4, 1},
      {"collinear part of an edge", {Rect(0, 0, 4, 2)}, {Rect(1, 2, 3, 5)}, 8, 0, 14, 14, 1},
      {"corner to corner", {Rect(0, 0, 1, 1)}, {Rect(1, 1, 2, 2)}, 1, 0, 2, 2, -1},
      {"nested", {Rect(0, 0, 10, 10)}, {Rect(2, 2, 3, 3)}, 99, 1, 99, 100, 1},
      {"cross", {Rect(0, 1, 3, 2)}, {Rect(1, 0, 2, 3)}, 2, 1, 4, 5, 1},
      {"triangles", {{{0, 0}, {4, 0}, {2, 4}}}, {{{0, 4}, {4, 4}, {2, 0}}}, 4, 4, 8, 12, 1},
      {"bow tie subject (even-odd)", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, {Rect(0, 0, 1, 2)}, 1, 1, 2, 3, -1},
      {"extra vertex on a horizontal edge", {{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}}, {Rect(1, 1, 3, 3)}, 3, 1,
       6, 7, 1},
      {"edge ending along a right edge", {Rect(0, 0, 2, 4)}, {{{2, 0}, {4, 0}, {2, 2}}}, 8, 0, 10, 10, 1},
      {"edge ending along a left edge", {Rect(0, 0, 2, 4)}, {{{0, 0}, {0, 2}, {-2, 0}}}, 8, 0, 10, 10, 1},
      {"shared edge inside", {Rect(0, 0, 4, 4)}, {{{4, 1}, {4, 3}, {2, 2}}}, 14, 2, 14, 16, 1},
  };
  for (const Case& c : cases) {
    Poly a, b;
    for (const Ring& r : c.a) a.Add(r, 0);
    for (const Ring& r : c.b) b.Add(r, 0);
    const std::pair<gpc_op, double> ops[] = {
        {GPC_DIFF, c.diff}, {GPC_INT, c.inter}, {GPC_XOR, c.xr}, {GPC_UNION, c.uni}};
    for (auto [op, want] : ops) {
      Poly r;
      gpc_polygon_clip(op, a.get(), b.get(), r.get());
      EXPECT_NEAR(Area_Gpc(r.p), want, 1e-12) << c.name << " op " << op;
      // Coinciding edges are bundled: no seam is left between shapes that share an edge.
      if (op == GPC_UNION && c.uni_contours >= 0) {
        EXPECT_EQ(r->num_contours, c.uni_contours) << c.name;
      }
      gpc_tristrip t{0, nullptr};
      gpc_tristrip_clip(op, a.get(), b.get(), &t);
      EXPECT_NEAR(StripArea(t), want, 1e-12) << c.name << " strips op " << op;
      for (int s = 0; s < t.num_strips; s++) EXPECT_GE(t.strip[s].num_vertices, 3);
      gpc_free_tristrip(&t);
    }
  }
}

// A large outline: thousands of bands and long output contours. A regular polygon cut in
// halves along its axis of symmetry by a 400 x 200 box leaves half its area on each side.
TEST(Gpc, LargeOutlineCutInHalves) {
  const int n = 4000;
  Ring ring(n);
  for (int i = 0; i < n; i++) ring[i] = {100 * std::cos(2 * M_PI * i / n), 100 * std::sin(2 * M_PI * i / n)};
  const double area = n / 2.0 * 100 * 100 * std::sin(2 * M_PI / n);
  Poly p{ring}, lower{Rect(-200, -200, 200, 0)};
  const std::pair<gpc_op, double> ops[] = {
      {GPC_INT, area / 2}, {GPC_DIFF, area / 2}, {GPC_XOR, 80000}, {GPC_UNION, 80000 + area / 2}};
  for (auto [op, want] : ops) {
    Poly r;
    gpc_polygon_clip(op, p.get(), lower.get(), r.get());
    EXPECT_NEAR(Area_Gpc(r.p), want, 1e-6 * want) << "op " << op;
    gpc_tristrip t{0, nullptr};
    gpc_tristrip_clip(op, p.get(), lower.get(), &t);
    EXPECT_NEAR(StripArea(t), want, 1e-6 * want) << "strips, op " << op;
    gpc_free_tristrip(&t);
  }
}

TEST(Gpc, EmptyInputsAndPretest) {
  Poly sq{Rect(0, 0, 1, 1)}, none, r1, r2, r3;
  gpc_polygon_clip(GPC_INT, sq.get(), none.get(), r1.get());
  EXPECT_EQ(r1->num_contours, 0);
  EXPECT_EQ(r1->contour, nullptr);
  gpc_polygon_clip(GPC_DIFF, none.get(), sq.get(), r2.get());
  EXPECT_EQ(r2->num_contours, 0);
  gpc_polygon_clip(GPC_UNION, sq.get(), none.get(), r3.get());  // still swept
  ASSERT_EQ(r3->num_contours, 1);
  EXPECT_DOUBLE_EQ(Area_Gpc(r3.p), 1);

  // A clip contour far from the subject changes nothing, and every count comes back.
  Poly subj{Rect(0, 0, 2, 2), Rect(5, 5, 6, 6)}, clip{Rect(1, 1, 3, 3), Rect(100, 100, 101, 101)};
  for (gpc_op op : {GPC_INT, GPC_DIFF}) {
    Poly r;
    gpc_polygon_clip(op, subj.get(), clip.get(), r.get());
    EXPECT_DOUBLE_EQ(Area_Gpc(r.p), op == GPC_INT ? 1 : 4);
    for (int c = 0; c < 2; c++) {
      EXPECT_EQ(subj->contour[c].num_vertices, 4);
      EXPECT_EQ(clip->contour[c].num_vertices, 4);
    }
  }
  // Degenerate contours contribute nothing.
  Poly flat{{{0, 0}, {1, 0}, {2, 0}}, {{3, 3}}, {{0, 0}, {5, 5}}}, r4;
  gpc_polygon_clip(GPC_UNION, flat.get(), sq.get(), r4.get());
  EXPECT_DOUBLE_EQ(Area_Gpc(r4.p), 1);
  // Coordinates that are not numbers give an empty result rather than a broken sweep.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Poly bad{{{0, 0}, {nan, 0}, {1, 1}}}, r5;
  gpc_polygon_clip(GPC_UNION, bad.get(), sq.get(), r5.get());
  EXPECT_EQ(r5->num_contours, 0);
}

TEST(Gpc, ResultMayBeAnInput) {
  Poly a{Rect(0, 0, 2, 2)}, b{Rect(1, 1, 3, 3)};
  gpc_polygon_clip(GPC_UNION, a.get(), b.get(), a.get());
  EXPECT_DOUBLE_EQ(Area_Gpc(a.p), 7);
  gpc_polygon_clip(GPC_INT, a.get(), b.get(), b.get());
  EXPECT_DOUBLE_EQ(Area_Gpc(b.p), 4);
  Poly none;
  gpc_polygon_clip(GPC_INT, a.get(), none.get(), a.get());  // trivial result replaces a
  EXPECT_EQ(a->num_contours, 0);
}

namespace {
// A case that does not end within the limit stops the run and names itself.
char g_case[256];
void OnOverrun(int) {
  const char msg[] = "clip did not end: ";
  (void)!write(2, msg, sizeof msg - 1);
  (void)!write(2, g_case, std::strlen(g_case));
  _exit(1);
}
}  // namespace

// Several edges crossing at one point (three in the first case, at (1, 11/3)) once tied the
// active edge table into a ring and the sweep never ended. Integer corners on a small grid
// give such points, repeated vertices and edges overlapping along their length at random.
TEST(Gpc, SelfCrossingAndDegenerateInputsEnd) {
  std::signal(SIGALRM, OnOverrun);
  struct Case {
    Ring a, b;
    double diff, inter, xr, uni;
  };
  const Case cases[] = {
      {{{0, 2}, {3, 7}, {8, 10}, {3, 3}, {0, 4}, {2, 8}}, Rect(1, 1, 9, 9), 373 / 210.0, 2945 / 210.0,
       10868 / 210.0, 13813 / 210.0},
      {{{0, 3}, {4, 1}, {1, 4}, {1, 1}, {4, 3}, {2, 0}}, Rect(1, 1, 3, 3), 67 / 30.0, 2.2534798534798535,
       3.97985347985348, 187 / 30.0},
  };
  const gpc_op ops[] = {GPC_DIFF, GPC_INT, GPC_XOR, GPC_UNION};
  for (const Case& c : cases) {
    Poly a{c.a}, b{c.b};
    const double want[] = {c.diff, c.inter, c.xr, c.uni};
    for (int k = 0; k < 4; k++) {
      std::snprintf(g_case, sizeof g_case, "table case %d op %d\n", int(&c - cases), ops[k]);
      alarm(5);
      Poly r;
      gpc_polygon_clip(ops[k], a.get(), b.get(), r.get());
      gpc_tristrip t{0, nullptr};
      gpc_tristrip_clip(ops[k], a.get(), b.get(), &t);
      alarm(0);
      EXPECT_NEAR(Area_Gpc(r.p), want[k], 1e-9) << g_case;
      EXPECT_NEAR(StripArea(t), want[k], 1e-9) << g_case;
      gpc_free_tristrip(&t);
    }
  }

  // Random rings: each operation ends, and the areas agree with one another
  // (|A - B| + |A and B| = |A|, |A xor B| + |A and B| = |A or B|).
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> grid(0, 6), count(1, 10);
  Poly none;
  for (int i = 0; i < 3000; i++) {
    Ring ra(count(rng)), rb(count(rng));
    for (gpc_vertex& v : ra) v = {double(grid(rng)), double(grid(rng))};
    for (gpc_vertex& v : rb) v = {double(grid(rng)), double(grid(rng))};
    Poly a{ra}, b{rb}, alone;
    double area[4];
    std::snprintf(g_case, sizeof g_case, "random case %d\n", i);
    alarm(5);
    for (int k = 0; k < 4; k++) {
      Poly r;
      gpc_polygon_clip(ops[k], a.get(), b.get(), r.get());
      area[k] = Area_Gpc(r.p);
      gpc_tristrip t{0, nullptr};
      gpc_tristrip_clip(ops[k], a.get(), b.get(), &t);
      gpc_free_tristrip(&t);
    }
    gpc_polygon_clip(GPC_UNION, a.get(), none.get(), alone.get());
    alarm(0);
    ASSERT_NEAR(area[0] + area[1], Area_Gpc(alone.p), 1e-9) << g_case;
    ASSERT_NEAR(area[2] + area[1], area[3], 1e-9) << g_case;
  }
}

TEST(Gpc, AddContourKeepsFlags) {
  Poly p;
  p.Add(Rect(0, 0, 1, 1), 0);
  p.Add(Rect(0.2, 0.2, 0.4, 0.4), 1);
  ASSERT_EQ(p->num_contours, 2);
  EXPECT_EQ(p->hole[0], 0);
  EXPECT_EQ(p->hole[1], 1);
  EXPECT_EQ(p->contour[1].vertex[2].x, 0.4);
  // A polygon without a hole table gets external flags for the contours it had.
  std::free(p->hole);
  p->hole = nullptr;
  p.Add(Rect(5, 5, 6, 6), 1);
  EXPECT_EQ(p->hole[0], 0);
  EXPECT_EQ(p->hole[1], 0);
  EXPECT_EQ(p->hole[2], 1);
}

TEST(Gpc, TextForm) {
  varno_test::TempDir dir;
  std::string path = dir.file("p.txt");
  Poly p{{{0, 0}, {1, 0}, {0, 1}}};
  FILE* f = std::fopen(path.c_str(), "w");
  gpc_write_polygon(f, 1, p.get());
  std::fclose(f);
  EXPECT_EQ(varno_test::ReadFile(path),
            "1\n3\n0\n"
            " 0.000000000000000  0.000000000000000\n"
            " 1.000000000000000  0.000000000000000\n"
            " 0.000000000000000  1.000000000000000\n");
  Poly q;
  f = std::fopen(path.c_str(), "r");
  EXPECT_EQ(gpc_read_polygon(f, 1, q.get()), 1);
  std::fclose(f);
  ASSERT_EQ(q->num_contours, 1);
  ASSERT_NE(q->hole, nullptr);
  EXPECT_EQ(q->hole[0], 0);
  ASSERT_EQ(q->contour[0].num_vertices, 3);
  EXPECT_EQ(q->contour[0].vertex[1].x, 1);
  EXPECT_EQ(q->contour[0].vertex[2].y, 1);

  // Text that is not a polygon is refused with nothing left allocated, and counts it cannot
  // back with vertices allocate nothing near their claim.
  struct Bad {
    const char* text;
    int flags;
  };
  const Bad bad[] = {{"", 0},
                     {"-1\n", 0},
                     {"1\n-3\n", 0},
                     {"2\n1\n0 0\n", 0},
                     {"1\n2\n0 0\nx", 0},
                     {"1\n1\n", 1},
                     {"one\n", 0},
                     {"2147483647\n", 0},
                     {"2147483647\n1\n0\n1 2\n3\n", 1},
                     {"1\n2147483647\n0 0\n1 1\n", 0}};
  for (const Bad& b : bad) {
    varno_test::WriteFile(path, b.text);
    Poly r;
    f = std::fopen(path.c_str(), "r");
    g_largest = 0;
    EXPECT_EQ(gpc_read_polygon(f, b.flags, r.get()), 0) << b.text;
    EXPECT_LT(g_largest, 4096u) << b.text;
    std::fclose(f);
    EXPECT_EQ(r->num_contours, 0);
    EXPECT_EQ(r->contour, nullptr);
  }
}

TEST(Gpc, TriangleStrips) {
  Poly sq{Rect(0, 0, 1, 1)}, none;
  gpc_tristrip t{0, nullptr};
  gpc_polygon_to_tristrip(sq.get(), &t);
  ASSERT_GT(t.num_strips, 0);
  EXPECT_DOUBLE_EQ(StripArea(t), 1);
  gpc_free_tristrip(&t);
  EXPECT_EQ(t.num_strips, 0);
  EXPECT_EQ(t.strip, nullptr);

  gpc_polygon_to_tristrip(none.get(), &t);
  EXPECT_EQ(t.num_strips, 0);

  Poly far{Rect(5, 5, 6, 6)};
  gpc_tristrip_clip(GPC_INT, sq.get(), far.get(), &t);
  EXPECT_EQ(t.num_strips, 0);

  // A square with a hole: the strips cover the ring only.
  Poly ring;
  ring.Add(Rect(0, 0, 10, 10), 0);
  ring.Add(Rect(4, 4, 6, 6), 1);
  gpc_polygon_to_tristrip(ring.get(), &t);
  EXPECT_DOUBLE_EQ(StripArea(t), 96);
  gpc_free_tristrip(&t);
}

// Every allocation of an operation made to fail in turn: each run ends with either the
// right result or an empty one and the message, never a crash, a leak or a changed input.
TEST(Gpc, AllocationFailure) {
  // Enough vertices for several chunks of working records; one contour left out by the
  // pre-test (its count negated meanwhile).
  const int n = 600;
  Ring a(n), b(n);
  for (int i = 0; i < n; i++) {
    double t = 2 * M_PI * i / n;
    a[i] = {std::cos(t) * (1 + 0.1 * std::sin(40 * t)), std::sin(t)};
    b[i] = {0.5 + std::cos(t), 0.3 + std::sin(t) * (1 + 0.1 * std::cos(30 * t))};
  }
  Poly pa, pb;
  pa.Add(a, 0);
  pb.Add(b, 0);
  pb.Add(Rect(50, 50, 51, 51), 0);
  for (bool strips : {false, true}) {
    auto run = [&](double& area) {
      if (strips) {
        gpc_tristrip t{0, nullptr};
        gpc_tristrip_clip(GPC_INT, pa.get(), pb.get(), &t);
        area = StripArea(t);
        bool empty = t.num_strips == 0 && t.strip == nullptr;
        gpc_free_tristrip(&t);
        return empty;
      }
      gpc_polygon r{0, nullptr, nullptr};
      gpc_polygon_clip(GPC_INT, pa.get(), pb.get(), &r);
      area = Area_Gpc(r);
      bool empty = r.num_contours == 0 && r.contour == nullptr && r.hole == nullptr;
      gpc_free_polygon(&r);
      return empty;
    };
    double want = 0;
    g_mallocs = 0;
    ASSERT_FALSE(run(want));
    const long total = g_mallocs;
    ASSERT_GT(total, 10);
    for (long k = 0; k < total; k++) {
      testing::internal::CaptureStderr();
      g_malloc_countdown = k;
      double area = -1;
      bool empty = run(area);
      g_malloc_countdown = -1;
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(empty) << "allocation " << k << (strips ? " (strips)" : "");
      EXPECT_EQ(err.rfind("gpc malloc failure: ", 0), 0u) << "allocation " << k << ": " << err;
      EXPECT_EQ(pa->contour[0].num_vertices, n);
      EXPECT_EQ(pb->contour[1].num_vertices, 4);
    }
    double again = 0;
    EXPECT_FALSE(run(again));
    EXPECT_EQ(again, want);
  }
}
