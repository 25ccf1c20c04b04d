// Compiling the detailed road network of a synthetic city: an N x N street grid (a vertex at
// every crossing, each street's copy of it jittered below the tolerance), about 2N(N+1)
// segments, through the network compiler with cutting at shared vertices; beside it Debian's
// routino planetsplitter on the same streets written as OSM XML (crossings one node), one
// process per iteration. Both report segments per second; the reporter prints the ratio.
//
// usage: bench_red_creator [--streets=N] (default 707: about 10^6 segments)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

// Builds one street grid in two forms and times a compiler on each. Ciudad makes it in memory as
// jittered polylines for TRedCreator, and Escribe_OSM writes it without jitter as text for
// planetsplitter, which runs through the shell. The grid size, its spacing and the conversion to
// degrees are shared, so both rates count the same Segmentos(). main must set the grid size before
// the benchmarks run, since all of them read it.
int calles = 707;
const double kPaso = 100, kTolerancia = 5;

// Metres to degrees on a flat approximation: 0.7547 is the cosine of 41 degrees, so 100 m is about
// 0.00119 degrees of longitude.
double Lon(double x) { return 2 + x / (111319.49 * 0.7547); }
double Lat(double y) { return 41 + y / 111319.49; }

// There are 2N streets of N + 2 vertices, hence N + 1 segments each: 707 gives 1,001,112. The 2LL
// keeps the product in 64 bits.
long long Segmentos() { return 2LL * calles * (calles + 1); }

void Ciudad(TMapaVectorial& m) {
  TCapaPolilineas& c = m.cjto.capas.Anyade_Capa(1, "streets");
  c.apta_routing = true;
  c.velocidad_routing = 13.9f;
  std::mt19937 g(2026);
  // Each copy of a crossing moves at most 1.25 per axis, so two copies lie at most about 3.54
  // apart, within the tolerance of 5 that must join them.
  std::uniform_real_distribution<double> j(-kTolerancia / 4, kTolerancia / 4);
  for (int k = 0; k < 2; k++)
    for (int s = 0; s < calles; s++) {
      TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
      l->capa_id = 1;
      // Runs one step past the grid at both ends, which leaves a dangling end that no other street
      // meets; those ends get no jitter.
      for (int i = -1; i <= calles; i++) {
        const bool cruce = i >= 0 && i < calles;
        const double a = i * kPaso + (cruce ? j(g) : 0), b = s * kPaso + (cruce ? j(g) : 0);
        TPuntoCoord p;
        p = k == 0 ? TPuntoGrados(Lon(a), Lat(b)) : TPuntoGrados(Lon(b), Lat(a));
        l->Anyade_Punto(p);
      }
      m.cjto.Anyade(l);
    }
}

// Crossing (i, s) is node 1 + s * N + i; the dangling ends follow.
void Escribe_OSM(const std::string& fichero) {
  std::FILE* f = std::fopen(fichero.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='varnoxis-bench'>\n");
  const long long n = calles;
  for (long long s = 0; s < n; s++)
    for (long long i = 0; i < n; i++)
      std::fprintf(f, " <node id='%lld' lat='%.7f' lon='%.7f' version='1'/>\n", 1 + s * n + i, Lat(s * kPaso),
                   Lon(i * kPaso));
  // Dangling ends are numbered from N * N + 1, low end then high end of each street. The way loop
  // below restarts this counter and must consume it in the same order, or streets would get each
  // other's ends.
  long long extremo = n * n + 1;
  for (int k = 0; k < 2; k++)
    for (long long s = 0; s < n; s++)
      for (long long i : {-1LL, n}) {
        const double a = i * kPaso, b = s * kPaso;
        std::fprintf(f, " <node id='%lld' lat='%.7f' lon='%.7f' version='1'/>\n", extremo++, Lat(k == 0 ? b : a),
                     Lon(k == 0 ? a : b));
      }
  extremo = n * n + 1;
  for (int k = 0; k < 2; k++)
    for (long long s = 0; s < n; s++) {
      std::fprintf(f, " <way id='%lld' version='1'>", 1 + k * n + s);
      std::fprintf(f, "<nd ref='%lld'/>", extremo++);
      // Streets of the first direction step through ids by 1, those of the second by N. With N =
      // 707, street 2 at i = 3 and cross street 3 at i = 2 both give 1418, and that shared id is
      // what connects them.
      for (long long i = 0; i < n; i++) std::fprintf(f, "<nd ref='%lld'/>", k == 0 ? 1 + s * n + i : 1 + i * n + s);
      std::fprintf(f, "<nd ref='%lld'/><tag k='highway' v='residential'/></way>\n", extremo++);
    }
  std::fprintf(f, "</osm>\n");
  std::fclose(f);
}

std::string Carpeta() { return Carpeta_Bench("red_creator"); }

void BM_RedCreator_Detallada(benchmark::State& st) {
  // The city is built once, outside the timed loop; each iteration compiles it into a fresh
  // network.
  TMapaVectorial m(nullptr);
  Ciudad(m);
  int nodos = 0;
  for (auto _ : st) {
    TRedMapa red;
    TRedCreator c;
    DString error;
    if (!c.Crea_InformacionRed(m, red, nullptr, error, -1, kTolerancia, true, 1000, false)) {
      st.SkipWithError(error.c_str());
      break;
    }
    nodos = red.NumNodos();
  }
  st.counters["nodes"] = nodos;
  st.SetItemsProcessed(st.iterations() * Segmentos());
}
BENCHMARK(BM_RedCreator_Detallada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Routino_Planetsplitter(benchmark::State& st) {
  if (std::system("command -v planetsplitter > /dev/null 2>&1") != 0) {
    st.SkipWithError("no planetsplitter (Debian's routino)");
    return;
  }
  const std::string d = Carpeta();
  Escribe_OSM(d + "/ciudad.osm");
  Corre_Proceso(st,
                "cd " + d + " && planetsplitter --dir=" + d + " --prefix=bench --loggable ciudad.osm > " + d +
                    "/planetsplitter.log 2>&1",
                Segmentos());
}
BENCHMARK(BM_Routino_Planetsplitter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The last --streets wins, and text that is not a number becomes 0 and is raised to 2.
  for (int i = 1; i < argc; i++)
    if (std::strncmp(argv[i], "--streets=", 10) == 0) calles = std::max(2, std::atoi(argv[i] + 10));
  Carga_Datos_Bench();
  // These names must match the registered ones in full, including the suffixes that Iterations(3)
  // and UseRealTime() add.
  Informe_Velocidad informe("BM_RedCreator_Detallada/iterations:3/real_time",
                            {{"BM_Routino_Planetsplitter/iterations:3/real_time", "routino planetsplitter"}},
                            "segments/s");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return std::system(("rm -rf " + Carpeta()).c_str());
}
