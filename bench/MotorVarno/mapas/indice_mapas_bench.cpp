// The catalogue's best-map search: Busca_Mejor_Mapa_En (mode 1) over 10,000 catalogue
// entries (lat/long maps of 0.05 to 0.4 degrees on a 100 x 100 grid), one call per query
// point, beside a python3-shapely STRtree answering the same rectangles for the same points
// (indice_mapas_strtree.py, run once, its microseconds per query reported as a counter).
//   build/bench/bench_indice_mapas
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/indice_mapas.h"

namespace {

constexpr int kLado = 100;

// The same rectangles as the python script: cell (i, j) at (i * 0.1, j * 0.1), size by i + j.
double Tamanyo(int i, int j) { return 0.05 + 0.05 * ((i * 7 + j * 3) % 8); }

TPuntoCoord Grados(double lon, double lat) {
  TPuntoCoordE e;
  e = TPuntoGrados(lon, lat);
  return e.coord(-1);
}

TIndiceMapas& Indice() {
  static TIndiceMapas* ind = nullptr;
  if (ind) return *ind;
  ind = new TIndiceMapas(nullptr);
  for (int i = 0; i < kLado; i++)
    for (int j = 0; j < kLado; j++) {
      TChartIndex* m = new TChartIndex(ind);
      char n[64];
      std::snprintf(n, sizeof n, "/maps/m%03d_%03d.imp", i, j);
      m->nombre = n;
      m->Proyeccion.Set_Proyeccion(PROY_LATLON);
      m->Datum = 0;
      m->BitmapWidth = m->BitmapHeight = 1000;
      m->Puntos.Vacia(true);
      const double lon = i * 0.1, lat = j * 0.1, t = Tamanyo(i, j);
      const double px[3][2] = {{0, 0}, {1000, 0}, {0, 1000}};
      const double dd[3][2] = {{0, t}, {t, t}, {0, 0}};
      for (int k = 0; k < 3; k++) {
        TPuntoUnion* p = new TPuntoUnion;
        p->x = (float)px[k][0];
        p->y = (float)px[k][1];
        p->coordenadas = TPuntoGrados(lon + dd[k][0], lat + dd[k][1]);
        m->Puntos.Anyade(*p);
      }
      DString e;
      m->Calcula_Proyecciones_Calibracion(e);
      m->Crea_Matriz();
      TIndiceMapas::Inserta_Mapa(ind->L, *m);
    }
  return *ind;
}

std::vector<TPuntoCoord> Puntos() {
  std::vector<TPuntoCoord> v;
  for (int k = 0; k < 1000; k++) v.push_back(Grados((k * 37 % 1000) * 0.01, (k * 91 % 1000) * 0.01));
  return v;
}

void BM_Busca_Mejor_Mapa_En(benchmark::State& state) {
  if (!Carga_Datos_Bench()) {
    state.SkipWithError("no data folder");
    return;
  }
  TIndiceMapas& ind = Indice();
  auto puntos = Puntos();
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ind.Busca_Mejor_Mapa_En(puntos[k], false, 0, 1, 0));
    k = (k + 1) % puntos.size();
  }
  // The STRtree's figure for the same queries, measured by the script.
  std::string cmd = "/usr/bin/python3 " VARNO_BENCH_DIR "/MotorVarno/mapas/indice_mapas_strtree.py 2>/dev/null";
  FILE* f = popen(cmd.c_str(), "r");
  double us = -1;
  if (f) {
    if (std::fscanf(f, "%lf", &us) != 1) us = -1;
    pclose(f);
  }
  state.counters["strtree_us"] = us;
}
BENCHMARK(BM_Busca_Mejor_Mapa_En)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
