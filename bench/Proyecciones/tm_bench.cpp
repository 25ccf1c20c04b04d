// Transverse Mercator throughput, forward and inverse, beside PROJ's cs2cs on the same
// batch (cs2cs timed as a whole process on a file, so its start-up is included once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_transversal_mercator.h"

namespace {

const int kPuntos = 200000;

// Only success is remembered: after a failed read the next call tries again. Without
// VARNOXIS_DATA_DIR the folder is relative to the working directory. The paths have to be set
// before Datums.Lee looks for its table.
bool Prepara() {
  static bool listo = false;
  if (listo) return true;
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  std::string programa = std::string(datos ? datos : "build/bin/data") + "/varnoxis";
  TStringNomFitx::Set_this_Path_Exe(programa.c_str());
  TStringNomFitx::Set_this_Path_de_AppData("/nonexistent-varnoxis-bench");
  DString error;
  listo = Datums.Lee(error);
  return listo;
}

// The seed is local and restarts at 7, so each call returns the same batch and the rows can be
// compared.
std::vector<TPuntoGrados> Puntos() {
  std::vector<TPuntoGrados> v;
  uint64_t s = 7;
  auto azar = [&s]() {
    // The unsigned product wraps modulo 2^64, which the generator relies on. Dropping 11 bits
    // leaves 53, as many as a double holds exactly, and dividing by 2^53 gives a value from 0 up
    // to but not including 1.
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double)(s >> 11) / 9007199254740992.0;
  };
  // Longitudes run from -5.5 to 1.5, centred on the -2 meridian, and latitudes from 49 to 61; a
  // draw of 0.5 gives -2 and 55.
  for (int i = 0; i < kPuntos; i++) v.emplace_back(-2 + 7 * azar() - 3.5, 49 + 12 * azar());
  return v;
}

// These five values are repeated in the cs2cs command below; change both together or the rows time
// different projections.
void Grid(TProyeccionTransversalMercator& tm) {
  tm.datos_tm.lat0 = 49;
  tm.datos_tm.lon0 = -2;
  tm.datos_tm.k0 = 0.9996012717;
  tm.datos_tm.falso_este = 400000;
  tm.datos_tm.falso_norte = -100000;
}

void BM_TM_Directa(benchmark::State& st) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  auto pts = Puntos();
  TProyeccionTransversalMercator tm;
  Grid(tm);
  vector3D v(0, 0, 0);
  for (auto _ : st)
    for (auto& p : pts) {
      tm.Grados_a_Proyeccion(p, v, 0);
      benchmark::DoNotOptimize(v.x);
    }
  // The counter is divided by the measured time: 10 passes over 200,000 points in 0.5 s show as
  // 4,000,000 points/s.
  st.counters["points/s"] = benchmark::Counter((double)pts.size() * st.iterations(), benchmark::Counter::kIsRate);
}

void BM_TM_Inversa(benchmark::State& st) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  auto pts = Puntos();
  TProyeccionTransversalMercator tm;
  Grid(tm);
  std::vector<vector3D> planos(pts.size());
  // The inverse starts from our own forward results, worked out before the timed loop.
  for (size_t i = 0; i < pts.size(); i++) tm.Grados_a_Proyeccion(pts[i], planos[i], 0);
  TPuntoGrados g;
  for (auto _ : st)
    for (auto& v : planos) {
      tm.Proyeccion_a_Grados(v, g, 0);
      benchmark::DoNotOptimize(g.x);
    }
  st.counters["points/s"] = benchmark::Counter((double)pts.size() * st.iterations(), benchmark::Counter::kIsRate);
}

// cs2cs over a batch file; the time of the whole process is recorded.
void BM_PROJ_cs2cs(benchmark::State& st, bool inversa) {
  if (std::system("command -v cs2cs >/dev/null 2>&1") != 0) return st.SkipWithError("cs2cs not installed");
  auto pts = Puntos();
  const std::string entrada = "/tmp/varno_tm_bench_in.txt";
  FILE* f = std::fopen(entrada.c_str(), "w");
  if (!f) return st.SkipWithError("cannot write the batch file");
  if (!inversa) {
    // Longitude goes first, in degrees, the order cs2cs takes for longlat.
    for (auto& p : pts) std::fprintf(f, "%.9f %.9f\n", p.x, p.y);
  } else {
    TProyeccionTransversalMercator tm;
    Grid(tm);
    vector3D v(0, 0, 0);
    for (auto& p : pts) {
      tm.Grados_a_Proyeccion(p, v, 0);
      std::fprintf(f, "%.4f %.4f\n", v.x, v.y);
    }
  }
  // Closing flushes the batch, so cs2cs finds the whole file.
  std::fclose(f);
  // Both directions share one pair of definitions; -I swaps source and target. The output is
  // discarded, but formatting it still counts in the time.
  std::string orden = std::string("cs2cs -f %.6f ") + (inversa ? "-I " : "") +
                      "+proj=longlat +ellps=WGS84 +to +proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 "
                      "+x_0=400000 +y_0=-100000 +ellps=WGS84 < " + entrada + " > /dev/null";
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(orden.c_str()) != 0) return st.SkipWithError("cs2cs failed");
    // The rows use manual time, so each pass must report its own duration here.
    st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::remove(entrada.c_str());
  st.counters["points/s"] = benchmark::Counter((double)pts.size() * st.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TM_Directa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TM_Inversa)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PROJ_cs2cs, forward, false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PROJ_cs2cs, inverse, true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
