// One moving-map frame of 1000 mobiles on a 1920 x 1080 picture: each a 32 x 32 icon turned to
// its heading through the mobile's own icon painter, a range ring and a label in Liberation
// Sans 13; beside cairo drawing the same turned bitmaps, circles and texts on an image
// surface. Needs a display for the toolkit's fonts: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "forms/wx/wx_Font_Render.h"

#ifdef VARNO_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {
const int W = 1920, H = 1080, N = 1000, kIcono = 32;

struct Flota_Bench {
  std::vector<TPointIG> pos;
  std::vector<float> rumbo;
  std::vector<std::string> nombres;
  std::vector<uint32_t> icono;  // premultiplied ARGB, an opaque disc with a lighter tip
  Flota_Bench() : icono((size_t)kIcono * kIcono) {
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < N; i++) {
      pos.emplace_back(20 + (int)(u(azar) * (W - 40)), 20 + (int)(u(azar) * (H - 60)));
      rumbo.push_back((float)(u(azar) * 2 * M_PI));
      nombres.push_back("K" + std::to_string(100 + i));
    }
    for (int y = 0; y < kIcono; y++)
      for (int x = 0; x < kIcono; x++) {
        const double dx = x - 15.5, dy = y - 15.5;
        icono[(size_t)y * kIcono + x] =
            dx * dx + dy * dy < 225 ? (y < 10 ? 0xFFFFA0A0u : 0xFFDC1E1Eu) : 0x00000000u;
      }
  }
};
const Flota_Bench& LaFlota() {
  static Flota_Bench f;
  return f;
}

void BM_Nuestros_Moviles(benchmark::State& state) {
  const Flota_Bench& f = LaFlota();
  TFontRender letras("Liberation Sans");
  letras.Instala();
  TDibIGyMask icono;
  icono.Crea(kIcono, kIcono, 32, false);
  std::memcpy(icono.dib.GetBits(), f.icono.data(), f.icono.size() * 4);
  TDatosMovilMovingMap movil(nullptr, nullptr);
  movil.Icono_Movil = &icono;
  TDibIGrasterizable bmp;
  bmp.Crea(W, -H);
  IDC dc;
  dc.BeginPaint(bmp);
  for (auto _ : state) {
    dc.RestoreAll();
    dc.Clear(TColoresIG::White);
    dc.SetFont("Liberation Sans", 13, 0, 0, 0, 0, false, false, 0);
    dc.SetTextColor(TColoresIG::Black);
    for (int i = 0; i < N; i++) {
      movil.Pinta_Bitmap_Girado(f.pos[i], dc, f.rumbo[i]);
      dc.SetPen(TColorIG(0x000000u), 1, 0);
      dc.Circle(f.pos[i], 30);
      dc.TextOut(f.pos[i].x - 12, f.pos[i].y + 21, f.nombres[i].c_str());
    }
    benchmark::DoNotOptimize(bmp.GetBits());
  }
  movil.Icono_Movil = nullptr;
}
BENCHMARK(BM_Nuestros_Moviles)->Unit(benchmark::kMillisecond);

#ifdef VARNO_HAVE_CAIRO
void BM_Cairo_Moviles(benchmark::State& state) {
  const Flota_Bench& f = LaFlota();
  cairo_surface_t* sup = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* c = cairo_create(sup);
  cairo_surface_t* icono = cairo_image_surface_create_for_data((unsigned char*)f.icono.data(), CAIRO_FORMAT_ARGB32,
                                                               kIcono, kIcono, kIcono * 4);
  cairo_select_font_face(c, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c, 13);
  for (auto _ : state) {
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    for (int i = 0; i < N; i++) {
      cairo_save(c);
      cairo_translate(c, f.pos[i].x, f.pos[i].y);
      cairo_rotate(c, f.rumbo[i]);
      cairo_set_source_surface(c, icono, -kIcono / 2.0, -kIcono / 2.0);
      cairo_paint(c);
      cairo_restore(c);
      cairo_set_source_rgb(c, 0, 0, 0);
      cairo_set_line_width(c, 1);
      cairo_arc(c, f.pos[i].x, f.pos[i].y, 30, 0, 2 * M_PI);
      cairo_stroke(c);
      cairo_move_to(c, f.pos[i].x - 12, f.pos[i].y + 33);
      cairo_show_text(c, f.nombres[i].c_str());
    }
    cairo_surface_flush(sup);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(sup));
  }
  cairo_surface_destroy(icono);
  cairo_destroy(c);
  cairo_surface_destroy(sup);
}
BENCHMARK(BM_Cairo_Moviles)->Unit(benchmark::kMillisecond);
#endif
}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
