// NMEA track logs: opening (with Recalculate) and saving a 10^6-point track as NMEA, a whole
// process, beside gpsbabel converting the same file from NMEA to NMEA.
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
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 1000000;
const double kT0 = 1.7e9;

std::string Carpeta() { return Carpeta_Bench("nmea"); }

// 11.6 days: written one fix per point.
void Llena(TVolGPS& v, int n) { Llena_Track_Bench(v, n, kT0, true, 8); }

// Set at the start of main, before any benchmark runs; the open-and-save row builds its command
// from it, so this same program is started again as the timed process.
std::string Programa;

// Writes grande.nmea, the input of both rows, once per process: hecho makes later calls return at
// once. A failed save ends the program, since neither row would have a file to read.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena(v, kPuntos);
  volgps_prueba::Recalculate(v, true, false);
  DString error;
  if (!volgps_prueba::Guarda_NMEA(v, TStringNomFitx((Carpeta() + "/grande.nmea").c_str()), error)) {
    fprintf(stderr, "cannot write the track: %s\n", error.c_str());
    exit(1);
  }
}

// The input is made before the command is handed over, so generating the million points is no part
// of the measured process.
void Corre(benchmark::State& st, const std::string& orden) {
  Prepara();
  Corre_Proceso(st, orden, kPuntos);
}

void BM_Nmea_Abre_Guarda_Proceso(benchmark::State& st) {
  Corre(st, Programa + " --abre-guarda " + Carpeta() + "/grande.nmea " + Carpeta() + "/salida.nmea");
}
BENCHMARK(BM_Nmea_Abre_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Nmea_Proceso(benchmark::State& st) {
  Corre(st, "gpsbabel -t -i nmea -f " + Carpeta() + "/grande.nmea -o nmea -F " + Carpeta() +
                "/salida_gpsbabel.nmea");
}
BENCHMARK(BM_Gpsbabel_Nmea_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  // Registered ahead of the mode checks, so the timed child, the preparation and the benchmark run
  // all have the codec.
  Registra_Codec_NMEA();
  // The timed child: program, flag, input and output make argc 4. It exits with 1 if reading
  // fails, 3 on a wrong point count and 2 if saving fails.
  if (argc == 4 && strcmp(argv[1], "--abre-guarda") == 0) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    DString error;
    if (!volgps_prueba::LeeEx(v, TStringNomFitx(argv[2]), error, nullptr, false, nullptr)) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // A file read only in part would give a flattering time, so any count other than 1,000,000
    // fails the process.
    if (volgps_prueba::NumeroPuntos(v) != kPuntos) {
      fprintf(stderr, "%d points read of %d\n", volgps_prueba::NumeroPuntos(v), kPuntos);
      return 3;
    }
    if (!volgps_prueba::GravateComo(v, TStringNomFitx(argv[3]), error, nullptr, nullptr)) {
      fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  // Makes the input and prints its folder without running a benchmark.
  if (argc == 2 && strcmp(argv[1], "--prepara") == 0) {
    Prepara();
    printf("%s\n", Carpeta().c_str());
    return 0;
  }
  Corre_Benchmarks(argc, argv, Carpeta);
  return 0;
}
