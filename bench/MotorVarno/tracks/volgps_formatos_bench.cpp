// PLT track files: opening and saving a 10^6-point track as a whole process, beside gpsbabel
// converting the same file to the same format.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 1000000;
const double kT0 = 1.7e9;

std::string Carpeta() { return Carpeta_Bench("plt"); }

std::string Programa;

// A flight of 10^6 fixes one second apart wandering around 42 N 1 E, written by our writer.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Track_Bench(v, kPuntos, kT0, false, 0);
  Guarda_Track_Bench(v, Carpeta() + "/grande.plt");
}

void Corre(benchmark::State& st, const std::string& orden) {
  Prepara();
  Corre_Proceso(st, orden, kPuntos);
}

void BM_Plt_Abre_Guarda_Proceso(benchmark::State& st) {
  Corre(st, Programa + " --abre-guarda " + Carpeta() + "/grande.plt " + Carpeta() + "/salida.plt");
}
BENCHMARK(BM_Plt_Abre_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Plt_Proceso(benchmark::State& st) {
  Corre(st, "gpsbabel -t -i ozi -f " + Carpeta() + "/grande.plt -o ozi -F " + Carpeta() +
                "/gpsbabel.plt");
}
BENCHMARK(BM_Gpsbabel_Plt_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  if (argc == 4 && strcmp(argv[1], "--abre-guarda") == 0)
    return Lee_Guarda_Proceso(volgps_prueba::Elem(*volgps_prueba::Nuevo(nullptr)), argv[2], argv[3], false);
  Corre_Benchmarks(argc, argv, Carpeta);
  return 0;
}
