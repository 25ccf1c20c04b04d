// Clipping large outlines: the four operations on two overlapping wavy outlines of 10^3 to
// 10^5 vertices each, beside GEOS and Debian's Clipper library on the same outlines when
// present. Each run reports the area of its result, so the peers' answers can be compared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "gpc/gpc.h"

#ifdef VARNO_HAVE_POLYCLIPPING
#include <clipper.hpp>
#endif
#ifdef VARNO_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// A wavy star outline with a small zigzag, like a traced coastline or map border.
std::vector<gpc_vertex> Outline(int n, double cx, double cy, double phase, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<gpc_vertex> v(n);
  for (int i = 0; i < n; i++) {
    double a = 2 * M_PI * i / n;
    double r = 1000 * (1 + 0.25 * std::sin(7 * a + phase) + 0.1 * std::sin(23 * a)) + 3000.0 / n * u(rng);
    v[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return v;
}

struct Input {
  std::vector<gpc_vertex> a, b;
  explicit Input(int n) : a(Outline(n, 0, 0, 0, 1)), b(Outline(n, 300, 200, 1.3, 2)) {}
};

const Input& Get(int n) {
  static Input i3(1000), i4(10000), i5(100000);
  return n == 1000 ? i3 : n == 10000 ? i4 : i5;
}

void BM_Gpc(benchmark::State& state) {
  const Input& in = Get((int)state.range(1));
  gpc_vertex_list la{(int32_t)in.a.size(), const_cast<gpc_vertex*>(in.a.data())};
  gpc_vertex_list lb{(int32_t)in.b.size(), const_cast<gpc_vertex*>(in.b.data())};
  gpc_polygon a{1, nullptr, &la}, b{1, nullptr, &lb};
  for (auto _ : state) {
    gpc_polygon r;
    gpc_polygon_clip((gpc_op)state.range(0), &a, &b, &r);
    benchmark::DoNotOptimize(r.contour);
    gpc_free_polygon(&r);
  }
  // The result once more, outside the timing, for its size and area.
  gpc_polygon r;
  gpc_polygon_clip((gpc_op)state.range(0), &a, &b, &r);
  size_t out = 0;
  double area = 0;
  for (int c = 0; c < r.num_contours; c++) {
    const gpc_vertex_list& l = r.contour[c];
    out += (size_t)l.num_vertices;
    double s = 0;
    for (int i = 0, j = l.num_vertices - 1; i < l.num_vertices; j = i++)
      s += l.vertex[j].x * l.vertex[i].y - l.vertex[i].x * l.vertex[j].y;
    area += (r.hole && r.hole[c] ? -1 : 1) * std::fabs(s) / 2;
  }
  gpc_free_polygon(&r);
  state.counters["out_vertices"] = (double)out;
  state.counters["area"] = area;
}

#ifdef VARNO_HAVE_POLYCLIPPING
ClipperLib::Path ToPath(const std::vector<gpc_vertex>& v) {
  // Clipper works on integers: a millimetre grid over outlines of a few kilometres.
  ClipperLib::Path p;
  p.reserve(v.size());
  for (const gpc_vertex& x : v) p.push_back(ClipperLib::IntPoint((ClipperLib::cInt)std::llround(x.x * 1000),
                                                                 (ClipperLib::cInt)std::llround(x.y * 1000)));
  return p;
}

void BM_Clipper(benchmark::State& state) {
  const Input& in = Get((int)state.range(1));
  ClipperLib::Path a = ToPath(in.a), b = ToPath(in.b);
  const ClipperLib::ClipType types[] = {ClipperLib::ctDifference, ClipperLib::ctIntersection, ClipperLib::ctXor,
                                        ClipperLib::ctUnion};
  size_t out = 0;
  for (auto _ : state) {
    ClipperLib::Clipper c;
    c.AddPath(a, ClipperLib::ptSubject, true);
    c.AddPath(b, ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(types[state.range(0)], r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    out = 0;
    for (const auto& p : r) out += p.size();
  }
  state.counters["out_vertices"] = (double)out;
}
#endif

#ifdef VARNO_HAVE_GEOS
// GEOS on the same outlines as ready-made polygons (built outside the timed loop), the
// operation and the release of its result timed, as a program keeping its shapes would.
GEOSGeometry* ToGeos(GEOSContextHandle_t h, const std::vector<gpc_vertex>& v) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, (unsigned)v.size() + 1, 2);
  for (size_t i = 0; i <= v.size(); i++) {
    const gpc_vertex& p = v[i % v.size()];
    GEOSCoordSeq_setXY_r(h, seq, (unsigned)i, p.x, p.y);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

void BM_Geos(benchmark::State& state) {
  const Input& in = Get((int)state.range(1));
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSGeometry* a = ToGeos(h, in.a);
  GEOSGeometry* b = ToGeos(h, in.b);
  auto op = [&]() -> GEOSGeometry* {
    switch (state.range(0)) {
      case 0: return GEOSDifference_r(h, a, b);
      case 1: return GEOSIntersection_r(h, a, b);
      case 2: return GEOSSymDifference_r(h, a, b);
      default: return GEOSUnion_r(h, a, b);
    }
  };
  for (auto _ : state) {
    GEOSGeometry* r = op();
    benchmark::DoNotOptimize(r);
    GEOSGeom_destroy_r(h, r);
  }
  GEOSGeometry* r = op();
  double area = 0;
  GEOSArea_r(h, r, &area);
  GEOSGeom_destroy_r(h, r);
  state.counters["area"] = area;
  GEOSGeom_destroy_r(h, a);
  GEOSGeom_destroy_r(h, b);
  GEOS_finish_r(h);
}
#endif

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"op", "n"});
  for (int n : {1000, 10000, 100000})
    for (int op = 0; op < 4; op++) b->Args({op, n});
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Gpc)->Apply(Sizes);
#ifdef VARNO_HAVE_GEOS
BENCHMARK(BM_Geos)->Apply(Sizes);
#endif
#ifdef VARNO_HAVE_POLYCLIPPING
BENCHMARK(BM_Clipper)->Apply(Sizes);
#endif

BENCHMARK_MAIN();
