// Reading and writing a route of 100,000 waypoints as GPX (read the file into a route, write
// it again), beside gpsbabel doing the same with the same file
// (`gpsbabel -r -i gpx -f in -o gpx -F out`, the whole process).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/gpx.h"

namespace {

const int kPuntos = 100000;

std::string Carpeta() {
  static std::string d = [] {
    std::string c = "/tmp/varno_bench_rte_gpx_" + std::to_string(getpid());
    if (std::system(("mkdir -p " + c).c_str()) != 0) std::abort();
    std::atexit([] { std::system(("rm -rf /tmp/varno_bench_rte_gpx_" + std::to_string(getpid())).c_str()); });
    return c;
  }();
  return d;
}

// The route written once by the program itself.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Enlaza_Lectores_GPX_TXT();
  TRuta r(nullptr);
  r.nombre = (Carpeta() + "/in.gpx").c_str();
  for (int i = 0; i < kPuntos; i++) {
    TBaliza* w = new TBaliza(&r);
    w->posicion.lat = TPuntoCoord::Codifica(40.0 + (i % 1000) * 0.001234);
    w->posicion.lon = TPuntoCoord::Codifica(-3.0 + (i / 1000) * 0.004321);
    w->posicion.altura = (float)(100 + i % 3000);
    char n[32];
    std::snprintf(n, sizeof n, "RP%06d", i);
    w->SetAllSubStrings(n, "benchmark point", "", "", "");
    r.Anyade(*w, -1, false);
  }
  DString error;
  TMonitorProc m;
  if (!r.Guarda_GPX(r.nombre, error, m)) std::abort();
}

void BM_Varnoxis_Ruta_GPX_LeeYGuarda(benchmark::State& state) {
  Prepara();
  TStringNomFitx in((Carpeta() + "/in.gpx").c_str()), out((Carpeta() + "/out.gpx").c_str());
  for (auto _ : state) {
    TRuta r(nullptr);
    DString error;
    TMonitorProc m;
    if (!r.Lee_GPX(in, error, m, false) || r.Numero() != kPuntos) std::abort();
    if (!r.Guarda_GPX(out, error, m)) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Varnoxis_Ruta_GPX_LeeYGuarda)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Gpsbabel_Ruta_GPX_LeeYGuarda(benchmark::State& state) {
  Prepara();
  std::string cmd = "gpsbabel -r -i gpx -f '" + Carpeta() + "/in.gpx' -o gpx -F '" + Carpeta() +
                    "/out_gpsbabel.gpx' >/dev/null 2>&1";
  if (std::system("command -v gpsbabel >/dev/null") != 0) {
    state.SkipWithError("gpsbabel not installed");
    return;
  }
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) std::abort();
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Gpsbabel_Ruta_GPX_LeeYGuarda)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
