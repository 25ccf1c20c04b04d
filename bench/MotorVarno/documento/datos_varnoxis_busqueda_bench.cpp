// Picking the waypoint under the pointer (Localiza_Baliza) in a document holding one waypoint
// file of 100,000 waypoints spread at random over 40 x 40 km near 46 N 3 E, in a 1920 x 1080
// UTM zone 31 view at 25 m a pixel; each call points near a random waypoint. Beside it, a
// shapely STRtree (GEOS) nearest query for the same pointers over the same points in the same
// UTM metres, run by Debian's python3; the script times the queries alone, not the tree build.
//   build/bench/bench_datos_varnoxis_busqueda
// Rows report microseconds per call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/shapely_bench.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

int Numero() {
  const char* n = std::getenv("VARNO_BENCH_PUNTOS");
  return n ? std::atoi(n) : 100000;
}

constexpr int kConsultas = 1000;

struct Escena {
  TDatos_Varnoxis datos;
  IDC_Varnoxis vista;
  std::vector<double> este, norte;      // UTM metres of the waypoints
  std::vector<TPuntoCoord> punteros;    // where each call points
  std::vector<TPointIG> pixeles;
  bool ok = false;

  Escena() {
    if (!Carga_Datos_Bench()) return;
    vista.clientWidth = 1920;
    vista.clientHeight = 1080;
    TProyeccion utm;
    utm.Set_Proyeccion("NUTM31");
    vista.Set_Proyeccion(utm);
    TPuntoCoord centro;
    centro = TPuntoGrados(3, 46, 0);
    vista.Posiciona_Centro_y_Escala(centro, 0.04f);
    vista.Calcula_Matrices();
    TPuntoUTM uc;
    centro.A_UTM(uc);
    std::mt19937 azar(104);
    std::uniform_real_distribution<double> lado(-20000, 20000);
    TBalizas* b = new TBalizas(nullptr, 0);
    b->nombre = "/tmp/bench.wpt";
    const int n = Numero();
    for (int i = 0; i < n; i++) {
      double e = uc.x + lado(azar), no = uc.y + lado(azar);
      TBaliza* w = new TBaliza(b);
      w->posicion.Set_UTM("31T", e, no);
      b->Anyade(*w, -1, false);
      este.push_back(e);
      norte.push_back(no);
    }
    datos.Anyade_Objeto(*b);
    std::uniform_int_distribution<int> cual(0, n - 1);
    std::uniform_real_distribution<double> cerca(-40, 40);
    for (int k = 0; k < kConsultas; k++) {
      int i = cual(azar);
      TPuntoCoord p;
      p.Set_UTM("31T", este[i] + cerca(azar), norte[i] + cerca(azar));
      TPointIG q;
      vista.cvar(p, q);
      punteros.push_back(p);
      pixeles.push_back(q);
    }
    ok = true;
  }
};

Escena& La_Escena() {
  static Escena e;
  return e;
}

void BM_Localiza_Baliza(benchmark::State& st) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  int k = 0, halladas = 0;
  for (auto _ : st) {
    float d = -1;
    TBaliza* w = e.datos.Localiza_Baliza(e.pixeles[k], e.punteros[k], d, e.vista);
    halladas += w != nullptr;
    benchmark::DoNotOptimize(w);
    k = (k + 1) % kConsultas;
  }
  st.counters["hit%"] = 100.0 * halladas / st.iterations();
  st.counters["us/call"] = benchmark::Counter(st.iterations(), benchmark::Counter::kIsRate |
                                                                   benchmark::Counter::kInvert);
}

// shapely's STRtree nearest query for the same pointers; the script reports the seconds of
// the queries alone.
void BM_Shapely_STRtree(benchmark::State& st) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  Shapely_STRtree_Nearest(st, e.este, e.norte, e.punteros);
}

}  // namespace

BENCHMARK(BM_Localiza_Baliza)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shapely_STRtree)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
