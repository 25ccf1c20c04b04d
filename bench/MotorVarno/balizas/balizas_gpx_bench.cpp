// Waypoint files to GPX: converting 10^5 waypoints OziExplorer -> GPX and GPX -> GPX, each a
// whole process, beside gpsbabel doing the same conversions (`gpsbabel -w`).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/documento/gpx.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

// Times whole conversion processes, with one executable playing two parts. Started normally, main
// runs the benchmarks, and Prepara writes both input files the first time one of them needs them.
// Ours then has Corre_Proceso start this same program with --convierte, which main handles before
// any benchmark could begin, while Babel gives the same input to gpsbabel. Programa must be set
// before the benchmarks run, because Ours builds its command from it.
const int kPuntos = 100000;

std::string Carpeta() { return Carpeta_Bench("wgpx"); }

std::string Programa;

// The same points as an OziExplorer file and as GPX (name, position, altitude, description).
void Prepara() {
  // The benchmarks share one pair of inputs, so later calls return here and leave the files as
  // they are.
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  FILE* o = std::fopen((Carpeta() + "/in_ozi.wpt").c_str(), "wb");
  FILE* g = std::fopen((Carpeta() + "/in.gpx").c_str(), "wb");
  if (!o || !g) std::exit(1);
  std::fprintf(o, "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n");
  std::fprintf(g, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
                  "creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
  for (int i = 0; i < kPuntos; i++) {
    // A grid of 1000 latitudes by 100 longitudes, so no two points coincide: i = 1234 gives
    // 40.288756, -2.995679 and altitude 1334.
    const double lat = 40.0 + (i % 1000) * 0.001234, lon = -3.0 + (i / 1000) * 0.004321;
    const double alt = 100.0 + (i % 3000);
    // The altitude goes out in whole feet here but in metres in the GPX: 1334 m becomes 4377.
    std::fprintf(o, "%d,WP%06d,%.6f,%.6f,,0,1,3,0,65535,benchmark point,0,0,0,%.0f,6,0,17\r\n",
                 i + 1, i, lat, lon, alt / 0.3048);
    std::fprintf(g, "<wpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele><name>WP%06d</name>"
                    "<desc>benchmark point</desc></wpt>\n", lat, lon, alt, i);
  }
  std::fprintf(g, "</gpx>\n");
  std::fclose(o);
  std::fclose(g);
}

void Ours(benchmark::State& st, const char* entrada) {
  Prepara();
  Corre_Proceso(st, Programa + " --convierte " + Carpeta() + "/" + entrada + " " + Carpeta() +
                        "/salida.gpx", kPuntos);
}

void Babel(benchmark::State& st, const char* formato, const char* entrada) {
  Prepara();
  Corre_Proceso(st, std::string("gpsbabel -w -i ") + formato + " -f " + Carpeta() + "/" +
                        entrada + " -o gpx -F " + Carpeta() + "/salida_babel.gpx", kPuntos);
}

void BM_Ozi_a_Gpx_Proceso(benchmark::State& st) { Ours(st, "in_ozi.wpt"); }
void BM_Gpsbabel_Ozi_a_Gpx_Proceso(benchmark::State& st) { Babel(st, "ozi", "in_ozi.wpt"); }
void BM_Gpx_a_Gpx_Proceso(benchmark::State& st) { Ours(st, "in.gpx"); }
void BM_Gpsbabel_Gpx_a_Gpx_Proceso(benchmark::State& st) { Babel(st, "gpx", "in.gpx"); }
BENCHMARK(BM_Ozi_a_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Gpsbabel_Ozi_a_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Gpx_a_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Gpsbabel_Gpx_a_Gpx_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  Enlaza_Lectores_GPX_TXT();
  // The child started by Ours has exactly four arguments: program, option, input and output. Any
  // other command line falls through to the benchmarks.
  if (argc == 4 && std::strcmp(argv[1], "--convierte") == 0)
    return Lee_Guarda_Proceso<TBalizas>(argv[2], argv[3], true);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
