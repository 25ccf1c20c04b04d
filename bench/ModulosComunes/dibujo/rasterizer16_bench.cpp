// The software rasterizer on a 1920 x 1080 target: opaque, half and general-alpha fills,
// 1000 random 20-vertex polygons and nearest-pixel stretches, beside cairo and pixman on
// the same input when they are present.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"

#ifdef VARNO_HAVE_CAIRO
#include <cairo.h>
#include <pixman.h>
#endif

namespace {
// Each benchmark sets up its 1920 x 1080 buffer of 32-bit pixels and its input before the timed
// loop, then draws over the same buffer again and again without clearing it. The polygons and
// pictures live in function statics with fixed seeds, so the rasterizer and the libraries it is
// measured against get identical data. The pixel pointer goes through DoNotOptimize inside the
// loop so that the compiler can't drop the drawing. Fills and stretches report destination pixels
// per second, while the polygon rows report time alone.
const int W = 1920, H = 1080;

// One flat array holds the polygons back to back, so polygon i starts at pts[i * 20]: polygon 3 is
// points 60 to 79. The distribution bounds are inclusive, hence W - 1 and H - 1.
struct Poligonos {
  std::vector<TPointIG> pts;  // 20 a polygon
  Poligonos() {
    std::mt19937 azar(7);
    std::uniform_int_distribution<int> x(0, W - 1), y(0, H - 1);
    for (int i = 0; i < 1000 * 20; i++) pts.emplace_back(x(azar), y(azar));
  }
};
const Poligonos& LosPoligonos() {
  static Poligonos p;
  return p;
}

// A source picture of w x h with every pixel different: 32 bits (premultiplied, alpha 255)
// and 24 bits.
struct Fuente {
  int w, h;
  std::vector<uint32_t> p32;
  std::vector<uint8_t> p24;
  int stride24;
  // Rows of the 24-bit picture are rounded up to a multiple of 4 bytes: a width of 5 would need 15
  // bytes and get 16. p24 is declared before stride24, so it is sized in the body, once the stride
  // is known.
  Fuente(int w_, int h_) : w(w_), h(h_), p32((size_t)w_ * h_), stride24((w_ * 3 + 3) / 4 * 4) {
    p24.resize((size_t)stride24 * h);
    std::mt19937 azar(3);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        uint32_t c = azar() & 0xFFFFFF;
        p32[(size_t)y * w + x] = 0xFF000000u | c;
        uint8_t* q = &p24[(size_t)y * stride24 + 3 * x];
        // Low byte first: c = 0x123456 is stored as 56 34 12, so both pictures show the same
        // colours.
        q[0] = (uint8_t)c;
        q[1] = (uint8_t)(c >> 8);
        q[2] = (uint8_t)(c >> 16);
      }
  }
};
// 640 x 360 to stretch onto the target, or the target's size to shrink onto 640 x 360.
const Fuente& LaFuente(bool grande) {
  // The first call builds both pictures. They last until exit, so pointers to their pixels stay
  // valid for the benchmarks.
  static Fuente p(640, 360), g(W, H);
  return grande ? g : p;
}

// px must stay declared before r: the buffer has to exist when its address is passed to Init16,
// and it must not be resized afterwards.
struct Destino {
  std::vector<uint32_t> px = std::vector<uint32_t>((size_t)W * H, 0x00336699u);
  TRasterizerQRB16s r;
  Destino() { r.Init16(W, H, 565, px.data()); }
};

void BM_Nuestro_Relleno(benchmark::State& state) {
  Destino d;
  d.r.SetBrushColor(TColorIG(0x00204080));
  int alpha = (int)state.range(0);
  for (auto _ : state) {
    if (alpha == 255)
      d.r.Rectangle(TRectIG(0, 0, W, H));
    else
      d.r.RectangleA(TRectIG(0, 0, W, H), alpha);
    benchmark::DoNotOptimize(d.px.data());
  }
  state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_Nuestro_Relleno)->Arg(255)->Arg(128)->Arg(77)->Unit(benchmark::kMicrosecond);

void BM_Nuestro_Poligonos(benchmark::State& state) {
  Destino d;
  const Poligonos& p = LosPoligonos();
  for (auto _ : state) {
    // Adding i varies the colour, and from 256 on it carries into the second byte: i = 300 gives
    // 0x00FF812C.
    for (int i = 0; i < 1000; i++) d.r.PolygonY(&p.pts[(size_t)i * 20], 20, 0x00FF8000u + i, false, 0);
    benchmark::DoNotOptimize(d.px.data());
  }
}
BENCHMARK(BM_Nuestro_Poligonos)->Unit(benchmark::kMillisecond);

// range(0): source bits; range(1): 0 stretches 640 x 360 onto the whole target, 1 shrinks
// a 1920 x 1080 picture onto 640 x 360 of it.
void BM_Nuestro_Estirado(benchmark::State& state) {
  Destino d;
  // Keeps the stretch to nearest pixel, to match PIXMAN_FILTER_NEAREST in the pixman row.
  d.r.bilinearAllowed = false;
  const Fuente& f = LaFuente(state.range(1));
  const int dw = state.range(1) ? 640 : W, dh = state.range(1) ? 360 : H;
  TRasterizerQRB q;
  if (state.range(0) == 32)
    q.InitEx(f.w, f.h, 565, f.p32.data(), 32, nullptr, 0);
  else
    q.InitEx(f.w, f.h, 565, f.p24.data(), 24, nullptr, 0);
  for (auto _ : state) {
    d.r.Blt(TRectIG(0, 0, dw, dh), TRectIG(0, 0, f.w, f.h), q, nullptr);
    benchmark::DoNotOptimize(d.px.data());
  }
  // Destination pixels are counted, not source ones: 2,073,600 a pass when enlarging and 230,400
  // when shrinking.
  state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(BM_Nuestro_Estirado)->Args({32, 0})->Args({24, 0})->Args({32, 1})->Args({24, 1})->Unit(benchmark::kMicrosecond);

#ifdef VARNO_HAVE_CAIRO
// The pixman image draws straight into px and does not own it. The destructor body releases the
// image before the vector is freed; a copy of this struct would release it twice.
struct DestinoPixman {
  std::vector<uint32_t> px = std::vector<uint32_t>((size_t)W * H, 0x00336699u);
  pixman_image_t* im;
  DestinoPixman() { im = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, px.data(), W * 4); }
  ~DestinoPixman() { pixman_image_unref(im); }
};

void BM_Pixman_Relleno(benchmark::State& state) {
  DestinoPixman d;
  int alpha = (int)state.range(0);
  // The same colour, premultiplied by the opacity, in 16-bit channels.
  auto canal = [&](int c) { return (uint16_t)(c * alpha / 255 * 257); };
  // The factor 257 widens 8 bits to 16, as 255 * 257 = 65535. With alpha 128, red 0x80 gives 128 *
  // 128 / 255 = 64, then 16448, and the alpha channel is 32896.
  pixman_color_t color = {canal(0x80), canal(0x40), canal(0x20), (uint16_t)(alpha * 257)};
  pixman_image_t* solido = pixman_image_create_solid_fill(&color);
  pixman_op_t op = alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  for (auto _ : state) {
    pixman_image_composite32(op, solido, nullptr, d.im, 0, 0, 0, 0, 0, 0, W, H);
    benchmark::DoNotOptimize(d.px.data());
  }
  pixman_image_unref(solido);
  state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_Pixman_Relleno)->Arg(255)->Arg(128)->Arg(77)->Unit(benchmark::kMicrosecond);

void BM_Cairo_Poligonos(benchmark::State& state) {
  DestinoPixman d;
  cairo_surface_t* s =
      cairo_image_surface_create_for_data((unsigned char*)d.px.data(), CAIRO_FORMAT_RGB24, W, H, W * 4);
  cairo_t* c = cairo_create(s);
  cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
  const Poligonos& p = LosPoligonos();
  for (auto _ : state) {
    for (int i = 0; i < 1000; i++) {
      const TPointIG* q = &p.pts[(size_t)i * 20];
      cairo_move_to(c, q[0].x, q[0].y);
      for (int k = 1; k < 20; k++) cairo_line_to(c, q[k].x, q[k].y);
      cairo_close_path(c);
      cairo_set_source_rgb(c, 1.0, 0.5, (i & 0xFF) / 255.0);
      // cairo_fill also clears the current path, so the next polygon starts from an empty one.
      cairo_fill(c);
    }
    cairo_surface_flush(s);
    benchmark::DoNotOptimize(d.px.data());
  }
  // The context and surface go before d, whose buffer they draw into.
  cairo_destroy(c);
  cairo_surface_destroy(s);
}
BENCHMARK(BM_Cairo_Poligonos)->Unit(benchmark::kMillisecond);

void BM_Pixman_Estirado(benchmark::State& state) {
  DestinoPixman d;
  const Fuente& f = LaFuente(state.range(1));
  const int dw = state.range(1) ? 640 : W, dh = state.range(1) ? 360 : H;
  bool es32 = state.range(0) == 32;
  pixman_image_t* src =
      es32 ? pixman_image_create_bits(PIXMAN_a8r8g8b8, f.w, f.h, const_cast<uint32_t*>(f.p32.data()), f.w * 4)
           : pixman_image_create_bits(PIXMAN_r8g8b8, f.w, f.h,
                                      reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(f.p24.data())), f.stride24);
  pixman_transform_t t;
  // The transform maps destination to source, so the scale is source over destination: 640 / 1920
  // = 0.333 to enlarge, 3 to shrink.
  pixman_transform_init_scale(&t, pixman_double_to_fixed((double)f.w / dw), pixman_double_to_fixed((double)f.h / dh));
  pixman_image_set_transform(src, &t);
  pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
  // A 32-bit source blends by its alpha as ours does; a 24-bit one is copied.
  pixman_op_t op = es32 ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
  for (auto _ : state) {
    pixman_image_composite32(op, src, nullptr, d.im, 0, 0, 0, 0, 0, 0, dw, dh);
    benchmark::DoNotOptimize(d.px.data());
  }
  pixman_image_unref(src);
  state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(BM_Pixman_Estirado)->Args({32, 0})->Args({24, 0})->Args({32, 1})->Args({24, 1})->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
