// Reading and writing 100,000 waypoints as a WPT file (read the file, write it again), beside
// gpsbabel reading and writing the same points as an OziExplorer waypoint file
// (`gpsbabel -w -i ozi -f in -o ozi -F out`, the whole process).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// Compares reading and rewriting a list of waypoints inside this process with gpsbabel doing it as
// a separate one. Prepara builds the points from PuntoN and saves them in both formats, so the two
// sides work on the same data. It runs at the top of each benchmark, outside the timed loop, and
// does its work only once. The files live in a folder named after the process id, which is deleted
// at exit.
const int kPuntos = 100000;

std::string Carpeta() {
  static std::string d = [] {
    std::string c = "/tmp/varno_bench_wpt_" + std::to_string(getpid());
    if (std::system(("mkdir -p " + c).c_str()) != 0) std::abort();
    // The handler rebuilds the path instead of using d: atexit takes a plain function, so the
    // lambda can't capture, and as it is registered before d is fully constructed it runs after d
    // has been destroyed.
    std::atexit([] { std::system(("rm -rf /tmp/varno_bench_wpt_" + std::to_string(getpid())).c_str()); });
    return c;
  }();
  return d;
}

struct Punto {
  double lat, lon, alt;
};

// Latitude steps with i % 1000 and longitude with i / 1000, so positions don't repeat; altitude
// wraps every 3000 points, i = 3000 being back at 100.
Punto PuntoN(int i) {
  return {40.0 + (i % 1000) * 0.001234, -3.0 + (i / 1000) * 0.004321, 100.0 + (i % 3000)};
}

// The same points in both forms, written once.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Config.coordenadas.Sistema_Guardar = 1;
  TBalizas f(nullptr);
  for (int i = 0; i < kPuntos; i++) {
    Punto p = PuntoN(i);
    TBaliza* w = new TBaliza(&f);
    w->posicion.lat = TPuntoCoord::Codifica(p.lat);
    w->posicion.lon = TPuntoCoord::Codifica(p.lon);
    w->posicion.altura = (float)p.alt;
    char n[32];
    std::snprintf(n, sizeof n, "WP%06d", i);
    w->SetAllSubStrings(n, "benchmark point", "", "", "");
    f.Anyade(*w, -1, false);
  }
  DString error;
  if (!f.GravateComo(TStringNomFitx((Carpeta() + "/in.wpt").c_str()), error, nullptr, nullptr)) std::abort();
  FILE* o = std::fopen((Carpeta() + "/in_ozi.wpt").c_str(), "wb");
  std::fprintf(o, "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n");
  for (int i = 0; i < kPuntos; i++) {
    Punto p = PuntoN(i);
    std::fprintf(o, "%d,WP%06d,%.6f,%.6f,,0,1,3,0,65535,benchmark point,0,0,0,%.0f,6,0,17\r\n", i + 1,
                 i, p.lat, p.lon, p.alt / 0.3048);
  }
  std::fclose(o);
}

void BM_Varnoxis_WPT_LeeYGuarda(benchmark::State& state) {
  Prepara();
  TStringNomFitx in((Carpeta() + "/in.wpt").c_str()), out((Carpeta() + "/out.wpt").c_str());
  for (auto _ : state) {
    // A new list for each iteration, so its construction and destruction are timed too and no
    // points carry over from the last read.
    TBalizas f(nullptr);
    DString error;
    // The count is checked as well, since a read that stopped early would otherwise pass for a
    // fast one.
    if (!f.LeeEx(in, error, nullptr, false, nullptr) || f.Numero() != kPuntos) std::abort();
    if (!f.GravateComo(out, error, nullptr, nullptr)) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Varnoxis_WPT_LeeYGuarda)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Gpsbabel_Ozi_LeeYGuarda(benchmark::State& state) {
  Prepara();
  std::string cmd = "gpsbabel -w -i ozi -f '" + Carpeta() + "/in_ozi.wpt' -o ozi -F '" + Carpeta() +
                    "/out_ozi.wpt' >/dev/null 2>&1";
  // Tested before the loop, so a machine without gpsbabel skips this benchmark, whereas a failed
  // conversion aborts the run.
  if (std::system("command -v gpsbabel >/dev/null") != 0) {
    state.SkipWithError("gpsbabel not installed");
    return;
  }
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) std::abort();
  state.SetItemsProcessed(state.iterations() * kPuntos);
}
BENCHMARK(BM_Gpsbabel_Ozi_LeeYGuarda)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
