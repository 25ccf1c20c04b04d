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
#include "MotorVarno/tracks/volgps.h"
#include "bench/MotorVarno/datos_bench.h"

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
  TVolGPS v(nullptr);
  for (int i = 0; i < kPuntos; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord.lat = TPuntoCoord::Codifica(42 + 0.00002 * i * std::cos(i * 1e-4));
    p->coord.lon = TPuntoCoord::Codifica(1 + 0.00002 * i * std::sin(i * 1e-4));
    p->SetAlturaGPS((float)(1000 + 500 * std::sin(i * 1e-3)));
    p->tiempo.segs = kT0 + i;
    v.Anyade_Punto(*p, -1, false);
  }
  DString error;
  if (!v.GravateComo(TStringNomFitx((Carpeta() + "/grande.gpx").c_str()), error, nullptr,
                     nullptr)) {
    std::fprintf(stderr, "cannot write the track: %s\n", error.c_str());
    std::exit(1);
  }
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
    return Lee_Guarda_Proceso<TVolGPS>(argv[2], argv[3], true);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
