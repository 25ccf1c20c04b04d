// The document's GPX reader and writer on a 10^6-point track with heart rates and cadences,
// as a whole process (read the file into elements, write them to a new file), beside gpsbabel
// reading and writing the same file. Each row reports the wall time and the peak resident
// memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

const int kPuntos = 1000000;
const double kT0 = 1.7e9;

std::string Carpeta() { return Carpeta_Bench("gpx-documento"); }

std::string Programa;

// A track of 10^6 fixes one second apart, each with a heart rate and a cadence, written once
// by our GPX writer.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  TVolGPS* v = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*v) = "grande";
  Llena_Track_Bench(*v, kPuntos, kT0, true, 0);
  for (int i = 0; i < volgps_prueba::NumeroPuntos(*v); i++) {
volgps_prueba::Punto((*v), i).pulso = (int16_t)(100 + i % 60);
volgps_prueba::Punto((*v), i).cadencia = (float)(70 + i % 30);
  }
  VectorP<TElementoGPS> lista(1, 1, true);
  lista.Anyade(volgps_prueba::Elem(*v));
  TGestorGPXvarno gpx;
  DString error;
  if (!gpx.Guarda(TStringNomFitx((Carpeta() + "/grande.gpx").c_str()), lista, error, nullptr)) {
    std::fprintf(stderr, "cannot write the track: %s\n", error.c_str());
    std::exit(1);
  }
}

// Runs the command once per iteration through the shell; its own peak memory is taken from
// the kernel's accounting of that child.
void Corre_Con_Memoria(benchmark::State& st, const std::string& orden) {
  long pico_kb = 0;
  for (auto _ : st) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", orden.c_str(), (char*)nullptr);
      _exit(127);
    }
    int estado = 0;
    struct rusage uso;
    if (pid < 0 || wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) ||
        WEXITSTATUS(estado) != 0) {
      st.SkipWithError(("failed: " + orden).c_str());
      break;
    }
    pico_kb = std::max(pico_kb, uso.ru_maxrss);
  }
  st.counters["peak_MB"] = (double)pico_kb / 1024.0;
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

void BM_Documento_Gpx_Lee_Guarda(benchmark::State& st) {
  Prepara();
  Corre_Con_Memoria(st, Programa + " --lee-guarda " + Carpeta() + "/grande.gpx " + Carpeta() +
                            "/salida.gpx");
}
BENCHMARK(BM_Documento_Gpx_Lee_Guarda)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Gpx_Lee_Guarda(benchmark::State& st) {
  Prepara();
  Corre_Con_Memoria(st, "gpsbabel -t -i gpx -f " + Carpeta() + "/grande.gpx -o gpx -F " +
                            Carpeta() + "/salida_babel.gpx");
}
BENCHMARK(BM_Gpsbabel_Gpx_Lee_Guarda)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The child: the document's reader into a list of elements, its writer to the new file.
int Lee_Guarda(const char* entrada, const char* salida) {
  VectorP<TElementoGPS> lista(4, 4, true);
  DString error;
  TGestorGPXvarno gpx;
  if (!gpx.Lee(TStringNomFitx(entrada), TStringNomFitx(entrada), lista, error, nullptr)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!gpx.Guarda(TStringNomFitx(salida), lista, error, nullptr)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  Enlaza_Lectores_GPX_TXT();
  Enlaza_Escritor_GPX();
  if (argc == 4 && std::strcmp(argv[1], "--lee-guarda") == 0) return Lee_Guarda(argv[2], argv[3]);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
