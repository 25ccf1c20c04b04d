// The fast integer lookup of the hypsometric tints over a 4096 x 4096 Int16 elevation model
// (a ramp from -11000 to 9000 with a ripple, so every segment of the tints is hit), beside
// gdaldem color-relief on the same model as a GeoTIFF with the same stops (run once, timed
// by the wall clock around the tool; the GeoTIFF is written by Debian's python3 with numpy and
// GDAL, not timed). Then the thermals and stages of a 50,000-point circling flight.
//   build-bench/bench/bench_color_variable
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

namespace {

constexpr int kLado = 4096;

int16_t AlturaBench(int x, int y) {
  return (int16_t)(-11000 + (20000.0 * x) / (kLado - 1) + 300 * std::sin(y * 0.01));
}

void BM_ColorParamFi_DEM4096(benchmark::State& s) {
  std::vector<int16_t> dem((size_t)kLado * kLado);
  for (int y = 0; y < kLado; y++)
    for (int x = 0; x < kLado; x++) dem[(size_t)y * kLado + x] = AlturaBench(x, y);
  std::vector<uint32_t> rgb(dem.size());
  TColorVariableHipsometrico h;
  h.SetDefault();
  for (auto _ : s) {
    TCriticalSectionQRBEntra l(h.Bloqueo());
    h.InitFast();
    for (size_t i = 0; i < dem.size(); i++) rgb[i] = h.ColorParamFi(dem[i], 0).color;
    benchmark::DoNotOptimize(rgb.data());
  }
  s.counters["Mpixel/s"] = benchmark::Counter((double)dem.size() * s.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ColorParamFi_DEM4096)->Unit(benchmark::kMillisecond);

// gdaldem on the same model: one run, its wall time reported as the iteration time.
void BM_Gdaldem_ColorRelief_DEM4096(benchmark::State& s) {
  const std::string dir = "/tmp/bench_color_variable";
  TColorVariableHipsometrico h;
  h.SetDefault();
  std::string stops;
  for (int i = 0; i < h.Numero(); i++) {
    TColorIG c = h[i].color;
    stops += std::to_string(h[i].Valor()) + " " + std::to_string(c.Rojo()) + " " + std::to_string(c.Verde()) +
             " " + std::to_string(c.Azul()) + "\n";
  }
  std::string prep = "mkdir -p " + dir + " && /usr/bin/python3 -c \"import numpy, math\nfrom osgeo import gdal\n"
                     "n=4096\nx=numpy.arange(n)\ny=numpy.arange(n).reshape(-1,1)\n"
                     "d=(-11000+(20000.0*x)/(n-1)+300*numpy.sin(y*0.01)).astype(numpy.int16)\n"
                     "ds=gdal.GetDriverByName('GTiff').Create('" + dir + "/dem.tif',n,n,1,gdal.GDT_Int16)\n"
                     "ds.SetGeoTransform((0,1,0,0,0,-1))\nds.GetRasterBand(1).WriteArray(d)\nds=None\"";
  if (std::system(prep.c_str()) != 0) {
    s.SkipWithError("python3 with numpy and GDAL is needed");
    return;
  }
  if (FILE* f = std::fopen((dir + "/stops.txt").c_str(), "w")) {
    std::fputs(stops.c_str(), f);
    std::fclose(f);
  }
  const std::string cmd = "gdaldem color-relief -q " + dir + "/dem.tif " + dir + "/stops.txt " + dir + "/rgb.tif";
  for (auto _ : s) {
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      s.SkipWithError("gdaldem failed");
      return;
    }
    s.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  s.counters["Mpixel/s"] =
      benchmark::Counter((double)kLado * kLado * s.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Gdaldem_ColorRelief_DEM4096)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// 50,000 points a second apart: circles of 50 m climbing 2 m/s, broken every 600 s by a
// 300 s straight glide sinking 1 m/s, drifting east.
void Vuelo50000(TVolGPS& v) {
  const double lat0 = 46.0, lon0 = 7.5, RT = 6371000;
  double alt = 1000, x = 0, y = 0;
  for (int i = 0; i < 50000; i++) {
    const int fase = i % 900;
    if (fase < 600) {
      const double a = 0.2 * fase;
      x = 50 * std::cos(a) + 2.0 * i;
      y = 50 * std::sin(a);
      alt += 2;
    } else {
      x += 10;
      alt -= 4;
    }
    auto& p = *new TPuntVol(nullptr);
    p.coord.lat = TPuntoCoord::Codifica(lat0 + y / RT * 180 / M_PI);
    p.coord.lon = TPuntoCoord::Codifica(lon0 + x / (RT * std::cos(lat0 * M_PI / 180)) * 180 / M_PI);
    p.SetAlturaGPS((float)alt);
    p.tiempo = TTemps64_UTC(1.6e9 + i);
    volgps_prueba::Anyade_Punto(v, p, -1, false);  // recomputed once at the end
  }
  volgps_prueba::Recalculate(v, false);
}

void BM_Termica_Calculate_50000(benchmark::State& s) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo50000(v);
  for (auto _ : s) {
    TTermica th(&v);
    th.Calculate(v, 0);
    benchmark::DoNotOptimize(th.RadioMedio);
  }
  s.counters["points/s"] = benchmark::Counter(50000.0 * s.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Termica_Calculate_50000)->Unit(benchmark::kMillisecond);

void BM_Etapas_Init_50000(benchmark::State& s) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo50000(v);
  for (auto _ : s) {
    for (int a = 0; a + 1 < 50000; a += 900) {
      TTramoTrackLand e(v, a, std::min(a + 899, 49999), a / 900 + 1);
      benchmark::DoNotOptimize(e.AscensoAcum);
    }
  }
  s.counters["points/s"] = benchmark::Counter(50000.0 * s.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Etapas_Init_50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
