// Thinning a 10^6-point random walk (steps of about 20 m, integer coordinates near 45 N 6 E):
// Douglas-Peucker at 1105 units and the ordered reduction to the count Douglas-Peucker
// keeps, beside GEOS through shapely (LineString.simplify(1105, preserve_topology=False) on
// the same raw integer coordinates, run by Debian's python3; only the simplify call is timed, by
// the script itself). A 10^6-point inward spiral shows the Douglas-Peucker worst shape.
//   build/bench/bench_Reductor_Puntos_Tracks
// One iteration is one whole reduction of a fresh copy (the copy is not timed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

namespace {

int Numero() {
  const char* n = std::getenv("VARNO_BENCH_PUNTOS");
  return n ? std::atoi(n) : 1000000;
}

const std::vector<TPuntoCoord>& Camino() {
  static std::vector<TPuntoCoord> c;
  if (!c.empty()) return c;
  std::mt19937 azar(39);
  std::normal_distribution<double> giro(0, 0.25);
  const int n = Numero();
  double x = 6.0 * TPuntoCoord::unidades_por_grado, y = 45.0 * TPuntoCoord::unidades_por_grado;
  double rumbo = 0;
  for (int i = 0; i < n; i++) {
    TPuntoCoord p;
    p.lon = (int32_t)x;
    p.lat = (int32_t)y;
    p.altura = 500;
    c.push_back(p);
    rumbo += giro(azar);
    x += 1500 * std::cos(rumbo);  // about 20 m of longitude at 45 N
    y += 1100 * std::sin(rumbo);
  }
  return c;
}

const std::vector<TPuntoCoord>& Espiral() {
  static std::vector<TPuntoCoord> c;
  if (!c.empty()) return c;
  const int n = Numero();
  for (int i = 0; i < n; i++) {
    const double r = 4.0e6 * (1.0 - (double)i / n) + 2000, a = i * 0.005;
    TPuntoCoord p;
    p.lon = (int32_t)(6.0 * TPuntoCoord::unidades_por_grado + r * std::cos(a));
    p.lat = (int32_t)(45.0 * TPuntoCoord::unidades_por_grado + r * std::sin(a));
    c.push_back(p);
  }
  return c;
}

volgps_prueba::Track Track(const std::vector<TPuntoCoord>& pts) {
  volgps_prueba::Track v(volgps_prueba::Crea(nullptr));
  double t = 1.7e9;
  for (const TPuntoCoord& c : pts) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(v.get()));
    p->coord = c;
    p->tiempo.segs = t;
    t += 1;
    volgps_prueba::Anyade_Punto(*v, *p, -1, false);
  }
  return v;
}

int kept_dp = 0;

void DP(benchmark::State& st, const std::vector<TPuntoCoord>& (*puntos)()) {
  const std::vector<TPuntoCoord>& pts = puntos();
  for (auto _ : st) {
    st.PauseTiming();
    volgps_prueba::Track v = Track(pts);
    st.ResumeTiming();
    int quedan = 0;
    ReductorTrack_DP(*v, -1, -1, quedan);
    st.counters["kept"] = quedan;
    if (puntos == Camino) kept_dp = quedan;
    st.PauseTiming();
    v.reset();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * (long long)pts.size());
}

void BM_ReductorTrack_DP(benchmark::State& st) { DP(st, Camino); }
void BM_ReductorTrack_DP_Espiral(benchmark::State& st) { DP(st, Espiral); }

void BM_Reduce(benchmark::State& st) {
  if (!Carga_Datos_Bench()) {
    st.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  const std::vector<TPuntoCoord>& pts = Camino();
  if (kept_dp == 0) {
    volgps_prueba::Track v = Track(pts);
    ReductorTrack_DP(*v, -1, -1, kept_dp);
  }
  for (auto _ : st) {
    st.PauseTiming();
    volgps_prueba::Track v = Track(pts);
    st.ResumeTiming();
    TVolPolilinea vista(*v);
    TReductorPuntosTrack r(vista);
    r.Reduce(kept_dp);
    st.counters["kept"] = volgps_prueba::NumeroPuntos(*v);
    st.PauseTiming();
    v.reset();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * (long long)pts.size());
}

// shapely's simplify of the same points; the script reports the seconds of the call alone.
void BM_Shapely_simplify(benchmark::State& st) {
  const std::vector<TPuntoCoord>& pts = Camino();
  char plantilla[] = "/tmp/varno_bench_dpXXXXXX";
  int fd = mkstemp(plantilla);
  if (fd < 0) {
    st.SkipWithError("no temporary file");
    return;
  }
  FILE* f = fdopen(fd, "w");
  for (const TPuntoCoord& p : pts) std::fprintf(f, "%d %d\n", p.lon, p.lat);
  std::fclose(f);
  const std::string orden =
      "/usr/bin/python3 -c 'import sys, time\n"
      "from shapely.geometry import LineString\n"
      "pts = [tuple(map(float, l.split())) for l in open(sys.argv[1])]\n"
      "ls = LineString(pts)\n"
      "t = time.perf_counter(); s = ls.simplify(1105, preserve_topology=False); t = time.perf_counter() - t\n"
      "print(t, len(s.coords))' " +
      std::string(plantilla);
  for (auto _ : st) {
    FILE* p = popen(orden.c_str(), "r");
    double segundos = -1;
    int quedan = 0;
    if (!p || std::fscanf(p, "%lf %d", &segundos, &quedan) != 2) {
      if (p) pclose(p);
      st.SkipWithError("python3 with shapely not available");
      break;
    }
    pclose(p);
    st.SetIterationTime(segundos);
    st.counters["kept"] = quedan;
  }
  unlink(plantilla);
  st.SetItemsProcessed(st.iterations() * (long long)pts.size());
}

}  // namespace

BENCHMARK(BM_ReductorTrack_DP)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Shapely_simplify)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Reduce)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReductorTrack_DP_Espiral)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
