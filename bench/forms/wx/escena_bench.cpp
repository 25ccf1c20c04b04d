// One whole map frame on a 1920 x 1080 picture through the device context: 50 tile blits,
// 20,000 polyline vertices, 2,000 polygons and 500 labels in Liberation Sans 13 through the
// font renderer; beside cairo drawing the same frame on an image surface. Each part also
// alone. The frame is painted again and again, as a map is, so the renderer serves its labels
// from what it kept; one row shows them painted from scratch. Needs a display for the
// toolkit's fonts: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "forms/wx/wx_Font_Render.h"

#ifdef VARNO_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {
// kLado is the side of a tile in pixels. Both renderers take it as width and height, and cairo's
// row stride is derived from it, so the three uses stay in step.
const int W = 1920, H = 1080, kLado = 256;

// Polylines and polygons lie end to end without separators: polyline k starts at k * 100 and
// polygon k at k * 8. The drawing loops of both benchmarks repeat the counts 200, 100, 2000 and 8
// as literals, so a change here has to be made there too.
struct Cuadro {
  std::vector<std::vector<uint32_t>> teselas;  // 8 different tiles, opaque
  std::vector<TPointIG> posTeselas;           // 50
  std::vector<TPointIG> polilineas;           // 200 of 100 vertices
  std::vector<TPointIG> poligonos;            // 2000 of 8 vertices
  std::vector<TPointIG> posLabels;            // 500
  std::vector<std::string> labels;

  Cuadro() {
    // The fixed seed gives the same picture in every run. All random parts draw from this one
    // sequence in order, so an extra draw in one loop changes everything built after it.
    std::mt19937 azar(5);
    for (int t = 0; t < 8; t++) {
      std::vector<uint32_t> p((size_t)kLado * kLado);
      for (uint32_t& v : p) v = 0xFF000000u | (azar() & 0xFFFFFF);
      teselas.push_back(p);
    }
    // Ten columns and five rows of overlapping tiles. The first starts at (-60, -40) and the last
    // at (1740, 880), ending at (1996, 1136), so blits are cut at all four edges.
    for (int i = 0; i < 50; i++) posTeselas.emplace_back((i % 10) * 200 - 60, (i / 10) * 230 - 40);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 200; k++) {
      double x = u(azar) * W, y = u(azar) * H, a = u(azar) * 6.28;
      for (int i = 0; i < 100; i++) {
        polilineas.emplace_back((int)x, (int)y);
        // A wandering line: each step is 12 pixels long and turns at most 0.3 radians. Nothing
        // keeps it inside the picture.
        a += (u(azar) - 0.5) * 0.6;
        x += 12 * std::cos(a);
        y += 12 * std::sin(a);
      }
    }
    for (int k = 0; k < 2000; k++) {
      const double cx = u(azar) * W, cy = u(azar) * H, r = 5 + 20 * u(azar);
      for (int i = 0; i < 8; i++) {
        // Corners come every 45 degrees, at 0.6 to 1 times a radius of 5 to 25 pixels, which makes
        // small uneven octagons.
        const double a = i * 6.2831853 / 8, rr = r * (0.6 + 0.4 * u(azar));
        poligonos.emplace_back((int)(cx + rr * std::cos(a)), (int)(cy + rr * std::sin(a)));
      }
    }
    const char* palabras[] = {"Ridge", "Col de la Croix", "Lake", "Refuge 2140", "Summit", "Pass", "Bridge",
                              "Waypoint 17"};
    for (int i = 0; i < 500; i++) {
      // Sixteen labels to a row; the last, i = 499, falls in column 3 of row 31, at (364, 1029),
      // still inside the picture.
      posLabels.emplace_back(4 + (i % 16) * 120, 6 + (i / 16) * 33);
      // The number makes every text different, though only eight names are used.
      labels.push_back(std::string(palabras[i % 8]) + " " + std::to_string(i));
    }
  }
};
// Built on the first call, which both benchmarks make before their timed loop, and kept until the
// program ends, so pointers into its tiles stay valid.
const Cuadro& ElCuadro() {
  static Cuadro c;
  return c;
}

// Parts: 0 the whole frame, 1 tiles, 2 polylines, 3 polygons, 4 labels, 5 labels as in the
// first paint, before the renderer keeps any.
void BM_Nuestro_Cuadro(benchmark::State& state) {
  const int parte = (int)state.range(0);
  const Cuadro& q = ElCuadro();
  TFontRender letras("Liberation Sans");
  letras.Instala();
  TDibIGrasterizable bmp;
  bmp.Crea(W, -H);
  IDC dc;
  dc.BeginPaint(bmp);
  std::vector<TRasterizerQRB> fuentes(q.teselas.size());
  for (size_t t = 0; t < q.teselas.size(); t++) fuentes[t].InitEx(kLado, kLado, 565, q.teselas[t].data(), 32, nullptr, 0);
  int dibujadas = 0;
  for (auto _ : state) {
    // Clearing is timed in every part, so parts 1 to 4 added together hold four clears against one
    // in part 0.
    dc.RestoreAll();
    dc.Clear(TColoresIG::White);
    if (parte == 0 || parte == 1)
      for (size_t i = 0; i < q.posTeselas.size(); i++) {
        const TPointIG p = q.posTeselas[i];
        dc.Rasterizer()->Blt(TRectIG(p.x, p.y, p.x + kLado, p.y + kLado), TRectIG(0, 0, kLado, kLado),
                             fuentes[i % fuentes.size()], nullptr);
      }
    if (parte == 0 || parte == 2)
      for (int k = 0; k < 200; k++) {
        const int ancho = 1 + k % 4;
        // The sum peaks at k = 199 with 0xE98923, so it never carries into the top byte.
        dc.SetPen(TColorIG(0x00203040u + (uint32_t)k * 0x010305u), ancho, 0);
        dc.Polyline(&q.polilineas[(size_t)k * 100], 100, nullptr, ancho, false);
      }
    if (parte == 0 || parte == 3)
      for (int k = 0; k < 2000; k++) {
        dc.SetBrush(TColorIG(0x00406080u + (uint32_t)(k & 63) * 0x020101u));
        dc.Polygon(&q.poligonos[(size_t)k * 8], 8, false);
      }
    // Emptied inside the timed loop, on every iteration, so no label of part 5 can come from an
    // earlier frame.
    if (parte == 5) letras.VaciaCache();
    if (parte == 0 || parte == 4 || parte == 5) {
      dc.SetFont("Liberation Sans", 13, 0, 0, 0, 0, false, false, 0);
      dc.SetTextColor(TColoresIG::Black);
      for (size_t i = 0; i < q.labels.size(); i++) dc.TextOut(q.posLabels[i], q.labels[i].c_str());
      dibujadas = dc.NumeroLabels();
    }
    benchmark::DoNotOptimize(bmp.GetBits());
  }
  // The same parts that draw labels; the value is the one read in the last iteration.
  if (parte == 0 || parte >= 4) state.counters["labels"] = dibujadas;
}
BENCHMARK(BM_Nuestro_Cuadro)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

#ifdef VARNO_HAVE_CAIRO
void BM_Cairo_Cuadro(benchmark::State& state) {
  const int parte = (int)state.range(0);
  const Cuadro& q = ElCuadro();
  cairo_surface_t* sup = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* c = cairo_create(sup);
  std::vector<cairo_surface_t*> teselas;
  // cairo borrows these pixels instead of copying them; a row is 256 * 4 = 1024 bytes.
  for (const auto& t : q.teselas)
    teselas.push_back(cairo_image_surface_create_for_data((unsigned char*)t.data(), CAIRO_FORMAT_RGB24, kLado,
                                                          kLado, kLado * 4));
  cairo_select_font_face(c, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c, 13);
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
  for (auto _ : state) {
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    if (parte == 0 || parte == 1)
      for (size_t i = 0; i < q.posTeselas.size(); i++) {
        cairo_set_source_surface(c, teselas[i % teselas.size()], q.posTeselas[i].x, q.posTeselas[i].y);
        cairo_paint(c);
      }
    // This setting stays in the context, so it is put back after the polygons; otherwise the next
    // iteration would start with it off.
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    if (parte == 0 || parte == 2)
      for (int k = 0; k < 200; k++) {
        cairo_set_line_width(c, 1 + k % 4);
        cairo_set_source_rgb(c, 0.25, 0.19 + (k & 15) / 64.0, 0.125);
        const TPointIG* p = &q.polilineas[(size_t)k * 100];
        // Whole coordinates are pixel corners in cairo. The half moves a vertex at 10 to 10.5, so
        // a line of width 1 covers one pixel row instead of straddling two.
        cairo_move_to(c, p[0].x + 0.5, p[0].y + 0.5);
        for (int i = 1; i < 100; i++) cairo_line_to(c, p[i].x + 0.5, p[i].y + 0.5);
        cairo_stroke(c);
      }
    if (parte == 0 || parte == 3)
      for (int k = 0; k < 2000; k++) {
        cairo_set_source_rgb(c, 0.5, 0.38 + (k & 63) / 256.0, 0.25);
        const TPointIG* p = &q.poligonos[(size_t)k * 8];
        cairo_move_to(c, p[0].x, p[0].y);
        for (int i = 1; i < 8; i++) cairo_line_to(c, p[i].x, p[i].y);
        cairo_close_path(c);
        cairo_fill(c);
      }
    cairo_set_antialias(c, CAIRO_ANTIALIAS_DEFAULT);
    if (parte == 0 || parte == 4) {
      cairo_set_source_rgb(c, 0, 0, 0);
      for (size_t i = 0; i < q.labels.size(); i++) {
        // cairo_show_text takes the baseline, not the top: label 0, at y = 6, gets its baseline at
        // 18.
        cairo_move_to(c, q.posLabels[i].x, q.posLabels[i].y + 12);
        cairo_show_text(c, q.labels[i].c_str());
      }
    }
    // Ends any pending drawing before the pixels are reached, inside the time measured.
    cairo_surface_flush(sup);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(sup));
  }
  // Frees only the surfaces; their pixels belong to the Cuadro.
  for (cairo_surface_t* t : teselas) cairo_surface_destroy(t);
  cairo_destroy(c);
  cairo_surface_destroy(sup);
}
// No part 5 here: emptying kept labels is a step of the other benchmark only.
BENCHMARK(BM_Cairo_Cuadro)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
#endif
}  // namespace

int main(int argc, char** argv) {
  // The toolkit has to be up before any benchmark makes a font renderer, and it is closed last,
  // when those local renderers are already gone.
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
