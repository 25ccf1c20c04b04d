// Saving a 10,000 x 10,000 24-bit picture as the own multi-level raster file, beside
// gdal_translate (tiled, DEFLATE) plus gdaladdo (average overviews) on the same picture.
// Rows report wall time (the GDAL rows run child processes) and the file size.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"

namespace {

constexpr int kLado = 10000;

// The scratch folder, removed with the outputs at exit (kept in a plain array: the exit
// handler runs after static strings are gone).
char carpeta[64] = "";

void Borra_Carpeta() {
  for (const char* n : {"/salida.rmap", "/salida.tif", "/fuente.tif"})
    std::remove((std::string(carpeta) + n).c_str());
  rmdir(carpeta);
}

std::string Carpeta() {
  if (!carpeta[0]) {
    std::snprintf(carpeta, sizeof carpeta, "/tmp/bench_rmap_XXXXXX");
    if (mkdtemp(carpeta))
      std::atexit(Borra_Carpeta);
    else
      std::snprintf(carpeta, sizeof carpeta, "/tmp");
  }
  return carpeta;
}

// A map-like picture: flat areas of a few colours, roads, contour-like lines and some noise.
TDibIG& Imagen() {
  static TDibIG* d = [] {
    auto* p = new TDibIG;
    p->Crea(kLado, -kLado, 24, 0, nullptr, false);
    std::mt19937 g(7);
    static const uint8_t fondo[4][3] = {{200, 230, 210}, {180, 220, 240}, {240, 240, 235}, {170, 200, 170}};
    for (int y = 0; y < kLado; y++) {
      uint8_t* f = p->GetBits() + (int64_t)y * p->LineSizeBytes();
      for (int x = 0; x < kLado; x++) {
        int zona = ((x / 700) ^ (y / 500)) & 3;
        const uint8_t* c = fondo[zona];
        bool linea = (x + 3 * y / 2) % 97 < 2 || (x % 400) < 3 || ((x * x + y * y) >> 12) % 53 == 0;
        uint8_t ruido = (uint8_t)(g() & 7);
        f[3 * x] = linea ? 40 : (uint8_t)(c[0] - ruido);
        f[3 * x + 1] = linea ? 40 : (uint8_t)(c[1] - ruido);
        f[3 * x + 2] = linea ? 160 : (uint8_t)(c[2] - ruido);
      }
    }
    return p;
  }();
  return *d;
}

int64_t Tamanyo(const std::string& f) {
  struct stat st;
  return stat(f.c_str(), &st) == 0 ? (int64_t)st.st_size : -1;
}

// The same picture as an uncompressed striped TIFF, GDAL's input (written once, untimed).
std::string Fuente_TIFF() {
  static const std::string f = [] {
    std::string raw = Carpeta() + "/fuente.raw", tif = Carpeta() + "/fuente.tif";
    TDibIG& d = Imagen();
    FILE* o = std::fopen(raw.c_str(), "wb");
    for (int y = 0; y < kLado; y++) {
      // BGR rows to RGB, as the raw driver below reads them.
      std::string fila((const char*)d.GetBits() + (int64_t)y * d.LineSizeBytes(), (size_t)kLado * 3);
      for (int x = 0; x < kLado; x++) std::swap(fila[3 * x], fila[3 * x + 2]);
      std::fwrite(fila.data(), 1, fila.size(), o);
    }
    std::fclose(o);
    std::string hdr = Carpeta() + "/fuente.hdr";
    FILE* h = std::fopen(hdr.c_str(), "w");
    std::fprintf(h, "ENVI\nsamples = %d\nlines = %d\nbands = 3\nheader offset = 0\nfile type = ENVI Standard\n"
                 "data type = 1\ninterleave = bip\nbyte order = 0\n", kLado, kLado);
    std::fclose(h);
    std::string cmd = "gdal_translate -q -of GTiff " + raw + " " + tif;
    if (std::system(cmd.c_str()) != 0) return std::string();
    std::remove(raw.c_str());
    std::remove(hdr.c_str());
    return tif;
  }();
  return f;
}

void BM_Ours_RMAP(benchmark::State& st) {
  TDibIG& d = Imagen();
  std::string f = Carpeta() + "/salida.rmap";
  std::string op = " /threads=" + std::to_string(st.range(0));
  for (auto _ : st) {
    DString e;
    if (!TVisorVarnoxisFormat::Crea(d, TStringNomFitx(f.c_str()), e, nullptr, op.c_str(), "cal", -1)) {
      st.SkipWithError(e.c_str());
      return;
    }
  }
  st.counters["MB"] = Tamanyo(f) / 1e6;
}

void BM_Gdal_Tiff_Overviews(benchmark::State& st) {
  std::string fuente = Fuente_TIFF();
  if (fuente.empty()) {
    st.SkipWithError("gdal_translate not available");
    return;
  }
  std::string f = Carpeta() + "/salida.tif";
  std::string cmd = "gdal_translate -q -co TILED=YES -co COMPRESS=DEFLATE " + fuente + " " + f +
                    " && gdaladdo -q -r average --config COMPRESS_OVERVIEW DEFLATE " + f;
  for (auto _ : st) {
    std::remove(f.c_str());
    if (std::system(cmd.c_str()) != 0) {
      st.SkipWithError("gdal failed");
      return;
    }
  }
  st.counters["MB"] = Tamanyo(f) / 1e6;
}

BENCHMARK(BM_Ours_RMAP)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Gdal_Tiff_Overviews)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
