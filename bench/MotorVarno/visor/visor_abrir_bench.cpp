// Opening a 500k-point GPX track through the viewer's file road (Abre_Archivos, inline), as a
// whole process, beside gpsbabel reading the same file (`gpsbabel -i gpx -f big.gpx -o gpx
// -F /dev/null`).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 500000;

std::string Carpeta() { return Carpeta_Bench("abrir"); }
std::string Programa;

void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  TVolGPS v(nullptr);
  Llena_Track_Bench(v, kPuntos, 1.7e9, false, 0);
  Guarda_Track_Bench(v, Carpeta() + "/big.gpx");
}

// The child: one viewer and document, the file opened as the program opens it.
int Abre_Proceso(const char* fichero) {
  TVisor_Varnoxis visor;
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  Vector<TStringNomFitx> lista(0, 10);
  lista.Anyade(TStringNomFitx(fichero));
  TElementoGPS* e = visor.Abre_Archivos(lista, nullptr, false, -1, "/nothread");
  int r = e && datos.vuelos.Numero() == 1 ? 0 : 1;
  if (r) std::fprintf(stderr, "not opened: %s\n", fichero);
  visor.SetDatos(nullptr);
  return r;
}

void BM_Abre_Archivos_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, Programa + " --abre " + Carpeta() + "/big.gpx", kPuntos);
}
BENCHMARK(BM_Abre_Archivos_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Lee_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, "gpsbabel -i gpx -f " + Carpeta() + "/big.gpx -o gpx -F /dev/null", kPuntos);
}
BENCHMARK(BM_Gpsbabel_Lee_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Servicios_Archivos_Documento();
  if (argc == 3 && std::strcmp(argv[1], "--abre") == 0) return Abre_Proceso(argv[2]);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
