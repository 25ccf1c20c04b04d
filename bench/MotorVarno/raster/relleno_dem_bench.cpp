// Hole filling of a 4000 x 4000 elevation grid with 5 % of its cells holes, beside
// gdal_fillnodata.py on the same grid. Rows: ours in memory; ours from file to file (read,
// fill, write the hdr/BIL grid); GDAL from file to file (a child process, as it is run).
// Wall time; the file-to-file rows compare like with like.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/raster/dem.h"

namespace {

constexpr int kLado = 4000;

// Best wall time of each file-to-file row, for the ratio printed at the end.
double ms_nuestro = 0, ms_gdal = 0;

double Ms_Desde(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
void Mejor(double& m, double v) { m = m == 0 ? v : std::min(m, v); }

char carpeta[64] = "";

void Borra_Carpeta() {
  for (const char* n : {"/g.hdr", "/g.bil", "/g.prj", "/o.hdr", "/o.bil", "/o.prj", "/gdal.bil", "/gdal.hdr",
                        "/gdal.bil.aux.xml", "/g.bil.aux.xml"})
    std::remove((std::string(carpeta) + n).c_str());
  rmdir(carpeta);
}

std::string Carpeta() {
  if (!carpeta[0]) {
    std::snprintf(carpeta, sizeof carpeta, "/tmp/bench_relleno_XXXXXX");
    if (mkdtemp(carpeta))
      std::atexit(Borra_Carpeta);
    else
      std::snprintf(carpeta, sizeof carpeta, "/tmp");
  }
  return carpeta;
}

// Rolling terrain with 5 % of the cells set to the no-data value, in single cells and in
// small clusters; written once as an hdr/BIL grid in degrees.
std::string Rejilla() {
  static const std::string f = [] {
    std::vector<int16_t> h((size_t)kLado * kLado);
    for (int y = 0; y < kLado; y++)
      for (int x = 0; x < kLado; x++)
        h[(size_t)y * kLado + x] = (int16_t)(1000 + 400 * std::sin(x * 0.004) * std::cos(y * 0.003) + (x ^ y) % 17);
    std::mt19937 g(11);
    const size_t objetivo = h.size() / 20;
    size_t huecos = 0;
    while (huecos < objetivo) {
      const int x = (int)(g() % kLado), y = (int)(g() % kLado), lado = 1 + (int)(g() % 4);
      for (int j = y; j < std::min(kLado, y + lado); j++)
        for (int i = x; i < std::min(kLado, x + lado); i++) {
          int16_t& v = h[(size_t)j * kLado + i];
          if (v != -9999) v = -9999, huecos++;
        }
    }
    const std::string base = Carpeta() + "/g";
    FILE* b = std::fopen((base + ".bil").c_str(), "wb");
    for (int16_t v : h) {
      const uint16_t u = (uint16_t)v;
      std::fputc(u & 0xFF, b);
      std::fputc(u >> 8, b);
    }
    std::fclose(b);
    FILE* c = std::fopen((base + ".hdr").c_str(), "w");
    std::fprintf(c,
                 "BYTEORDER I\nLAYOUT BIL\nNROWS %d\nNCOLS %d\nNBANDS 1\nNBITS 16\nPIXELTYPE SIGNEDINT\n"
                 "ULXMAP 2.00005\nULYMAP 41.99995\nXDIM 0.0001\nYDIM 0.0001\nNODATA -9999\n",
                 kLado, kLado);
    std::fclose(c);
    return base + ".hdr";
  }();
  return f;
}

void BM_Ours_Memory(benchmark::State& st) {
  Tdem d;
  DString e;
  if (!d.Lee(TStringNomFitx(Rejilla().c_str()), e, nullptr)) {
    st.SkipWithError(e.c_str());
    return;
  }
  const std::vector<int16_t> original = d.alturas;
  for (auto _ : st) {
    st.PauseTiming();
    d.alturas = original;
    st.ResumeTiming();
    if (!d.Elimina_Agujeros_de_3DR(nullptr, -9998, e, nullptr)) st.SkipWithError(e.c_str());
  }
}

void BM_Ours_File(benchmark::State& st) {
  const std::string salida = Carpeta() + "/o.hdr";
  for (auto _ : st) {
    const auto t = std::chrono::steady_clock::now();
    Tdem d;
    DString e;
    if (!d.Lee(TStringNomFitx(Rejilla().c_str()), e, nullptr) ||
        !d.Elimina_Agujeros_de_3DR(nullptr, -9998, e, nullptr) ||
        !d.GravateComo(TStringNomFitx(salida.c_str()), e, nullptr, nullptr)) {
      st.SkipWithError(e.c_str());
      return;
    }
    Mejor(ms_nuestro, Ms_Desde(t));
  }
}

void BM_Gdal_File(benchmark::State& st) {
  Rejilla();
  const std::string cmd = "gdal_fillnodata.py -q -of EHdr " + Carpeta() + "/g.bil " + Carpeta() + "/gdal.bil";
  for (auto _ : st) {
    std::remove((Carpeta() + "/gdal.bil").c_str());
    const auto t = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      st.SkipWithError("gdal_fillnodata.py failed (gdal-bin installed?)");
      return;
    }
    Mejor(ms_gdal, Ms_Desde(t));
  }
}

BENCHMARK(BM_Ours_Memory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Ours_File)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Gdal_File)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (ms_nuestro > 0 && ms_gdal > 0)
    std::printf("ratio, file to file (gdal_fillnodata.py time / ours): %.2f\n", ms_gdal / ms_nuestro);
  return 0;
}
