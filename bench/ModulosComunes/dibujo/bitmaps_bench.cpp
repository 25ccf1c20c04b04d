// Bitmaps drawn through the device context beside pixman, and CBMP files beside libpng at
// the same zlib level, on the same input.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/DGstring.h"

#ifdef VARNO_HAVE_PIXMAN
#include <pixman.h>
#endif
#ifdef VARNO_HAVE_PNG
#include <png.h>
#endif

namespace {

constexpr int kLado = 512;
// Icons drawn in each iteration; the item counts multiply by it, so the rates are icons per
// second.
constexpr int kIconos = 64;

// A round icon: opaque inside, a soft edge, transparent corners (premultiplied).
void Icono(TDibIG& d) {
  d.Crea(32, -32, 32, 0, nullptr, false);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      // 15.5 is the middle of the pixels 0 to 31, which makes the icon symmetric.
      double r = std::hypot(x - 15.5, y - 15.5);
      // Alpha falls in a straight line from 255 at radius 12 to 0 at 16; radius 14 gives 255 * 2 /
      // 4 = 127.
      int a = r < 12 ? 255 : r < 16 ? (int)(255 * (16 - r) / 4) : 0;
      uint8_t* p = d.GetBits() + y * d.LineSizeBytes() + 4 * x;
      // Each colour is scaled by alpha, in the order blue, green, red, alpha. With a = 127 the
      // bytes are 99, 39, 14 and 127.
      p[0] = (uint8_t)(200 * a / 255), p[1] = (uint8_t)(80 * a / 255), p[2] = (uint8_t)(30 * a / 255), p[3] = (uint8_t)a;
    }
  // Has to agree with the bytes above, whose colours are already multiplied by alpha.
  d.premultiplicado = true;
}

// A map-like picture: smooth areas, lines and some noise.
void Mapa(TDibIG& d, int w, int h) {
  d.Crea(w, -h, 24, 0, nullptr, false);
  uint32_t s = 1;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // A fixed seed and unsigned wrap-around give the same noise on each call, so all the
      // benchmarks get the same picture for the same size. It advances on line pixels too.
      s = s * 1103515245u + 12345u;
      uint8_t* p = d.GetBits() + (int64_t)y * d.LineSizeBytes() + 3 * x;
      bool linea = (x % 37) == 0 || (y % 53) == 0;
      // Blue changes every 16 columns: x = 100 gives 180 + 6 = 186. These flat steps compress
      // well, unlike the noise in red.
      p[0] = linea ? 40 : (uint8_t)(180 + (x >> 4) % 20);
      p[1] = linea ? 40 : (uint8_t)(200 + (y >> 5) % 30);
      // Two bits of the generator add 0 to 3 to red.
      p[2] = linea ? 200 : (uint8_t)(220 + ((s >> 24) & 3));
    }
}

// The remainder by 480 keeps a 32-pixel icon inside the 512-pixel target: i = 5 lands at (5, 305).
// Both icon benchmarks use these positions.
TPointIG Posicion(int i) { return TPointIG((i * 97) % (kLado - 32), (i * 61) % (kLado - 32)); }

void BM_IconosNuestro(benchmark::State& st) {
  TDibIGrasterizable destino;
  destino.Crea(kLado, -kLado);
  IDC dc;
  dc.BeginPaint(destino);
  TDibIG icono;
  // Built once outside the loop, so only the drawing is timed. The target is not cleared between
  // iterations, and the icons keep blending over earlier ones.
  Icono(icono);
  for (auto _ : st) {
    for (int i = 0; i < kIconos; i++) {
      TPointIG p = Posicion(i);
      dc.StretchDIBits_Transparent(TRectIG(p.x, p.y, p.x + 32, p.y + 32), TRectIG(0, 0, 32, 32), icono, nullptr);
    }
    benchmark::DoNotOptimize(destino.GetBits());
  }
  st.SetItemsProcessed(st.iterations() * kIconos);
}
BENCHMARK(BM_IconosNuestro);

void BM_EstiradoNuestro(benchmark::State& st) {
  TDibIGrasterizable destino;
  destino.Crea(kLado, -kLado);
  IDC dc;
  dc.BeginPaint(destino);
  // Turns off bilinear sampling to match the nearest filter set in BM_EstiradoPixman.
  dc.Rasterizer()->bilinearAllowed = false;
  TDibIG fuente;
  Mapa(fuente, 256, 256);
  // Mapa makes 24-bit pixels; the pixman benchmark makes the same conversion, so both start from
  // 32-bit sources.
  fuente.ConvertDIB_Bits(32, -1);
  for (auto _ : st) {
    dc.StretchDIBits(TRectIG(0, 0, 400, 400), TRectIG(0, 0, 256, 256), fuente);
    benchmark::DoNotOptimize(destino.GetBits());
  }
  // Items are target pixels, not source pixels.
  st.SetItemsProcessed(st.iterations() * 400 * 400);
}
BENCHMARK(BM_EstiradoNuestro);

#ifdef VARNO_HAVE_PIXMAN
void BM_IconosPixman(benchmark::State& st) {
  std::vector<uint32_t> dst((size_t)kLado * kLado, 0xFFFFFFFF);
  TDibIG icono;
  Icono(icono);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kLado, kLado, dst.data(), kLado * 4);
  // Pixman uses the icon's own memory without copying it, so icono must outlive s. Its OVER
  // operator expects premultiplied colours, which Icono writes.
  pixman_image_t* s =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, 32, 32, reinterpret_cast<uint32_t*>(icono.GetBits()), 32 * 4);
  for (auto _ : st) {
    for (int i = 0; i < kIconos; i++) {
      TPointIG p = Posicion(i);
      pixman_image_composite(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, p.x, p.y, 32, 32);
    }
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  st.SetItemsProcessed(st.iterations() * kIconos);
}
BENCHMARK(BM_IconosPixman);

void BM_EstiradoPixman(benchmark::State& st) {
  std::vector<uint32_t> dst((size_t)kLado * kLado, 0xFFFFFFFF);
  TDibIG fuente;
  Mapa(fuente, 256, 256);
  fuente.ConvertDIB_Bits(32, -1);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kLado, kLado, dst.data(), kLado * 4);
  pixman_image_t* s =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, reinterpret_cast<uint32_t*>(fuente.GetBits()), 256 * 4);
  pixman_transform_t t;
  // The transform goes from target to source, so the scale is 256 / 400 = 0.64 for an enlargement.
  // The last target column, centred on 399.5, falls on 255.68, still inside the source.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(256.0 / 400), pixman_double_to_fixed(256.0 / 400));
  pixman_image_set_transform(s, &t);
  pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : st) {
    pixman_image_composite(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, 400, 400);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  st.SetItemsProcessed(st.iterations() * 400 * 400);
}
BENCHMARK(BM_EstiradoPixman);
#endif

void BM_CbmpGuarda(benchmark::State& st) {
  TDibIG m;
  Mapa(m, 1024, 1024);
  DString e;
  int64_t bytes = 0;
  for (auto _ : st) {
    TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
    m.Guarda_CBMP(f, e, nullptr);
    // The size of the written file, reported so that it can be set against the PNG's.
    bytes = f.Len();
  }
  st.counters["bytes"] = (double)bytes;
  // The rate counts the raw pixel bytes, not the compressed ones, so it compares with BM_PngGuarda
  // despite the different file sizes.
  st.SetBytesProcessed(st.iterations() * m.BitsSize());
}
BENCHMARK(BM_CbmpGuarda);

void BM_CbmpLee(benchmark::State& st) {
  TDibIG m;
  Mapa(m, 1024, 1024);
  DString e;
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
  m.Guarda_CBMP(f, e, nullptr);
  int n = 0;
  // Takes the buffer out of the file, with its length in n. Every iteration reads it again, so it
  // is released only after the loop.
  unsigned char* b = f.Cierra_Retornando_Ptr(n);
  for (auto _ : st) {
    TFicheroQRBdatos l(mfLectura | mfBinario, b, n);
    TDibIG r;
    r.Lee_CBMP(l, e, nullptr);
    benchmark::DoNotOptimize(r.GetBits());
  }
  delete[] b;
  st.SetBytesProcessed(st.iterations() * m.BitsSize());
}
BENCHMARK(BM_CbmpLee);

#ifdef VARNO_HAVE_PNG
// Libpng hands over its output in pieces; each is appended to the vector given to
// png_set_write_fn.
void Escribe(png_structp png, png_bytep p, png_size_t n) {
  auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  v->insert(v->end(), p, p + n);
}
// Flush callback: a vector in memory has nothing to flush.
void Nada(png_structp) {}

std::vector<uint8_t> Png(const TDibIG& m) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Escribe, Nada);
  // The zlib level of CBMP blocks (zlib's default, 6).
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, m.Width(), m.AbsHeight(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The rows hold blue first while PNG stores red first, so libpng swaps them as it writes.
  png_set_bgr(png);
  // Rows are located by LineSizeBytes, so any padding at their ends is skipped.
  for (int y = 0; y < m.AbsHeight(); y++) png_write_row(png, m.GetBits() + (int64_t)y * m.LineSizeBytes());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

void BM_PngGuarda(benchmark::State& st) {
  TDibIG m;
  Mapa(m, 1024, 1024);
  size_t bytes = 0;
  // Each iteration also creates and frees the libpng structures and grows the output vector, so
  // that work is timed as well.
  for (auto _ : st) bytes = Png(m).size();
  st.counters["bytes"] = (double)bytes;
  st.SetBytesProcessed(st.iterations() * m.BitsSize());
}
BENCHMARK(BM_PngGuarda);

// A read position over a borrowed vector, which must outlive it; Lee moves pos on so that the next
// call continues from there.
struct Lectura {
  const std::vector<uint8_t>* v;
  size_t pos;
};
void Lee(png_structp png, png_bytep out, png_size_t n) {
  auto* l = static_cast<Lectura*>(png_get_io_ptr(png));
  std::memcpy(out, l->v->data() + l->pos, n);
  l->pos += n;
}

void BM_PngLee(benchmark::State& st) {
  TDibIG m;
  Mapa(m, 1024, 1024);
  std::vector<uint8_t> datos = Png(m);
  for (auto _ : st) {
    // Starts again at byte 0 for each iteration, over the same encoded data.
    Lectura l{&datos, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &l, Lee);
    png_read_info(png, info);
    // Gives the rows back in the blue-first order that Mapa used.
    png_set_bgr(png);
    TDibIG r;
    // Allocated inside the loop, as BM_CbmpLee also makes its bitmap anew each time. Size and
    // depth must match the encoded picture, because rows are decoded straight into it.
    r.Crea(1024, -1024, 24, 0, nullptr, false);
    for (int y = 0; y < 1024; y++) png_read_row(png, r.GetBits() + (int64_t)y * r.LineSizeBytes(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(r.GetBits());
  }
  st.SetBytesProcessed(st.iterations() * m.BitsSize());
}
BENCHMARK(BM_PngLee);
#endif

}  // namespace

BENCHMARK_MAIN();
