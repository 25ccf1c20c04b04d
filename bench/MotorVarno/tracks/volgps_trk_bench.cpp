// Track files: opening (with Recalculate) and saving a 10^6-point TRK as a whole process,
// beside gpsbabel reading and writing the same track as GPX; Recalculate per point and per
// live fix on a 28,800-point track (8 hours at one fix a second).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

// Runs in one of two roles. With --abre-guarda and two file names it loads and saves a single
// track and exits; otherwise it runs the benchmarks. The process benchmarks go through Corre,
// which has Prepara write the input files before it launches a command, and that command is this
// same program or gpsbabel. The Recalculate benchmarks build their own track in memory and need no
// files.
const int kPuntos = 1000000;
const double kT0 = 1.7e9;

std::string Carpeta() { return Carpeta_Bench("trk"); }

void Llena(TVolGPS& v, int n) { Llena_Track_Bench(v, n, kT0, true, 0); }

// The same track as GPX 1.1, as gpsbabel reads it.
void Escribe_GPX(TVolGPS& v, const std::string& nombre) {
  FILE* f = fopen(nombre.c_str(), "w");
  fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>bench</name><trkseg>\n", f);
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) {
    TPuntVol& p = volgps_prueba::Punto(v, i);
    time_t t = (time_t)p.tiempo.segs;
    struct tm tm;
    // Broken down as UTC to match the Z suffix. tm counts years from 1900 and months from 0, so
    // 1.7e9 comes out as 2023-11-14T22:13:20Z.
    gmtime_r(&t, &tm);
    fprintf(f,
            "<trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.1f</ele>"
            "<time>%04d-%02d-%02dT%02d:%02d:%02dZ</time></trkpt>\n",
            p.coord.Lat(), p.coord.Lon(), p.Altura(), tm.tm_year + 1900, tm.tm_mon + 1,
            tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  fputs("</trkseg></trk>\n</gpx>\n", f);
  fclose(f);
}

std::string Programa;

void Prepara() {
  // The files are made on first use and once per process, so a run filtered to the Recalculate
  // benchmarks does not write them.
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena(v, kPuntos);
  Guarda_Track_Bench(v, Carpeta() + "/grande.trk");
  Escribe_GPX(v, Carpeta() + "/grande.gpx");
}

void Corre(benchmark::State& st, const std::string& orden) {
  Prepara();
  Corre_Proceso(st, orden, kPuntos);
}

void BM_Trk_Abre_Guarda_Proceso(benchmark::State& st) {
  Corre(st, Programa + " --abre-guarda " + Carpeta() + "/grande.trk " + Carpeta() + "/salida.trk");
}
// Real time, because the work happens in a child process whose CPU time is not counted as this
// one's.
BENCHMARK(BM_Trk_Abre_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Gpx_Proceso(benchmark::State& st) {
  Corre(st, "gpsbabel -t -i gpx -f " + Carpeta() + "/grande.gpx -o gpx -F " + Carpeta() +
                "/salida.gpx");
}
BENCHMARK(BM_Gpsbabel_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// por_punto is the loop's time divided by 28800 times the iterations: 2.88 ms per iteration shows
// as 100n.
void BM_Recalculate_Por_Punto(benchmark::State& st) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena(v, 28800);
  for (auto _ : st) {
    volgps_prueba::recalcular(v) = true;
    volgps_prueba::Recalculate(v, true, false);
    benchmark::DoNotOptimize(volgps_prueba::distancia_total(v));
  }
  // Seconds per point, shown with its SI prefix.
  st.counters["por_punto"] = benchmark::Counter(
      28800, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Recalculate_Por_Punto)->Unit(benchmark::kMillisecond);

// A live fix: the point appended as the moving map does, then the full recalculation.
void BM_Recalculate_Por_Fix_Vivo(benchmark::State& st) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena(v, 28800);
  volgps_prueba::Recalculate(v, true, false);
  // Continues the clock: the loaded track ends at kT0 + 28799.
  int i = 28800;
  for (auto _ : st) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    p->coord = volgps_prueba::Punto(v, volgps_prueba::NumeroPuntos(v) - 1).coord;
    p->coord.lat += 20;
    p->SetAlturaGPS(1000);
    p->tiempo.segs = kT0 + i++;
    volgps_prueba::Anyade_Punt(v, *p, false, true);
  }
}
// The track keeps each appended fix, so the fixed count bounds its growth: 300 iterations end at
// 29,100 points, about 1% more than at the start.
BENCHMARK(BM_Recalculate_Por_Fix_Vivo)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  // Tested before the benchmarks start, so the child process does its one conversion and never
  // launches benchmarks itself.
  if (argc == 4 && strcmp(argv[1], "--abre-guarda") == 0)
    return Lee_Guarda_Proceso(volgps_prueba::Elem(*volgps_prueba::Nuevo(nullptr)), argv[2], argv[3], false);
  Corre_Benchmarks(argc, argv, Carpeta);
  return 0;
}
