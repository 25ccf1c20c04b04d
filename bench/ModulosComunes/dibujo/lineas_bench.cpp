// Segments per second on a 1920 x 1080 target: plain pen lines of widths 1, 3, 8 and 20 and
// anti-aliased ones of widths 1 and 3, through the device context, beside cairo stroking the
// same segments (without anti-aliasing for the plain ones, round caps, on an image surface).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

#ifdef VARNO_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {
const int W = 1920, H = 1080, N = 10000;

// N segments 20 to 200 pixels long, at every angle, inside the target.
const std::vector<TPointIG>& Segmentos() {
  static std::vector<TPointIG> s = [] {
    std::vector<TPointIG> v;
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> x(100, W - 100), y(100, H - 100), largo(20, 200), ang(0, 6.2831853);
    for (int i = 0; i < N; i++) {
      const double cx = x(azar), cy = y(azar), l = largo(azar), a = ang(azar);
      v.emplace_back((int)cx, (int)cy);
      v.emplace_back((int)(cx + l * std::cos(a)), (int)(cy + l * std::sin(a)));
    }
    return v;
  }();
  return s;
}

void BM_Nuestras_Lineas(benchmark::State& state) {
  const int ancho = (int)state.range(0);
  const bool aa = state.range(1) != 0;
  TDibIGrasterizable bmp;
  bmp.Crea(W, -H);
  IDC dc;
  dc.BeginPaint(bmp);
  dc.Clear(TColoresIG::White);
  const std::vector<TPointIG>& s = Segmentos();
  int k = 0;
  for (auto _ : state) {
    dc.SetPen(TColorIG(0x00204080 + k * 0x10101), ancho, 0);
    for (int i = 0; i < N; i++) dc.Polyline(&s[2 * i], 2, nullptr, ancho, aa);
    k = (k + 1) & 7;
    benchmark::DoNotOptimize(bmp.GetBits());
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_Nuestras_Lineas)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({20, 0})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

#ifdef VARNO_HAVE_CAIRO
void BM_Cairo_Lineas(benchmark::State& state) {
  const int ancho = (int)state.range(0);
  const bool aa = state.range(1) != 0;
  cairo_surface_t* sup = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* c = cairo_create(sup);
  cairo_set_source_rgb(c, 1, 1, 1);
  cairo_paint(c);
  cairo_set_antialias(c, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(c, ancho);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  const std::vector<TPointIG>& s = Segmentos();
  int k = 0;
  for (auto _ : state) {
    cairo_set_source_rgb(c, 0.5 + k / 16.0, 0.25, 0.125);
    // One stroke per segment, as a map draws one line after another.
    for (int i = 0; i < N; i++) {
      cairo_move_to(c, s[2 * i].x + 0.5, s[2 * i].y + 0.5);
      cairo_line_to(c, s[2 * i + 1].x + 0.5, s[2 * i + 1].y + 0.5);
      cairo_stroke(c);
    }
    k = (k + 1) & 7;
    cairo_surface_flush(sup);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(sup));
  }
  state.SetItemsProcessed(state.iterations() * N);
  cairo_destroy(c);
  cairo_surface_destroy(sup);
}
BENCHMARK(BM_Cairo_Lineas)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({20, 0})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);
#endif
}  // namespace

BENCHMARK_MAIN();
