// GPX tracks: opening (with Recalculate) and saving a 10^6-point track as GPX, as a whole
// process, beside gpsbabel reading and writing the same file (`gpsbabel -t`).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/documento/tcx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 1000000;
const double kT0 = 1.7e9;

std::string Carpeta() { return Carpeta_Bench("gpx"); }

std::string Programa;

// A flight of 10^6 fixes one second apart around 42 N 1 E, written once by our GPX writer.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Track_Bench(v, kPuntos, kT0, false, 0);
  Guarda_Track_Bench(v, Carpeta() + "/grande.gpx");
}

void BM_Gpx_Abre_Guarda_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, Programa + " --abre-guarda " + Carpeta() + "/grande.gpx " + Carpeta() +
                        "/salida.gpx", kPuntos);
}
BENCHMARK(BM_Gpx_Abre_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Gpx_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, "gpsbabel -t -i gpx -f " + Carpeta() + "/grande.gpx -o gpx -F " + Carpeta() +
                        "/salida_babel.gpx", kPuntos);
}
BENCHMARK(BM_Gpsbabel_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Escritor_GPX();
  Enlaza_Escritor_TCX();
  if (argc == 4 && std::strcmp(argv[1], "--abre-guarda") == 0)
    return Lee_Guarda_Proceso(volgps_prueba::Elem(*volgps_prueba::Nuevo(nullptr)), argv[2], argv[3], true);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
