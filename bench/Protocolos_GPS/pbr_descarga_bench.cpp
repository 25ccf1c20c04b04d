// A 10-hour 1 Hz flight (36000 B records, some 1.3 MB of IGC text) downloaded from the PBR
// instrument emulator on a pseudo-terminal and read into the track: ours from the flight
// request to the recalculated track; beside it gpsbabel reading the same file as a whole
// process (gpsbabel -i igc -f flight.igc -o gpx -F /dev/null). Wall-clock times; the ratio is
// gpsbabel's time over ours (above 1: ours is faster, though ours carries the transfer too).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_pbr.h"
#include "Protocolos_GPS/puerto_com.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

const int PUNTOS = 36000;
const char* SCRIPT = VARNO_SOURCE_DIR "/tests/Protocolos_GPS/emuladores/instrumento_pbr.py";

std::string Carpeta() {
  static std::string c;
  if (c.empty()) {
    char plantilla[] = "/tmp/pbr_bench_XXXXXX";
    c = mkdtemp(plantilla) ? plantilla : "/tmp";
  }
  return c;
}

std::string Vuelo() {
  static std::string f;
  if (f.empty()) {
    f = Carpeta() + "/flight.igc";
    std::string orden = std::string("python3 '") + SCRIPT + "' --flight " + std::to_string(PUNTOS) + " '" + f + "'";
    if (std::system(orden.c_str()) != 0) f.clear();
  }
  return f;
}

double segundos_nuestros = 0, segundos_gpsbabel = 0;

// The emulator, started once and kept for every iteration.
struct Emulador {
  int pid = 0;
  std::string ruta;
  Emulador() {
    const std::string d = Carpeta();
    std::string orden = "PBR_DELAY=0 python3 '" + std::string(SCRIPT) + "' '" + d + "/path' '" + d + "/log' '" +
                        Vuelo() + "' >/dev/null 2>&1 & echo $! > '" + d + "/pid'";
    if (std::system(orden.c_str()) != 0) return;
    std::ifstream(d + "/pid") >> pid;
    for (int i = 0; i < 500 && access((d + "/path").c_str(), 0); i++) usleep(10000);
    std::ifstream(d + "/path") >> ruta;
  }
  ~Emulador() {
    if (pid > 0) kill(pid, SIGTERM);
  }
};

void BM_PBR_Descarga(benchmark::State& state) {
  if (Vuelo().empty() || !Carga_Datos_Bench()) {
    state.SkipWithError("no flight or no data folder");
    return;
  }
  static Emulador e;
  TPuertoCom puerto;
  puerto.SetDispositivo(e.ruta.c_str());
  if (e.ruta.empty() || !puerto.Init(0, 57600, false)) {
    state.SkipWithError("the emulator did not start");
    return;
  }
  TProtocoloGalileo p;
  p.pausa_descarga_ms = 0;
  p.silencio_descarga_ms = 200;  // the silence that ends the flight is part of every download
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    TEventoGPSMonitor monitor;
    const auto t0 = std::chrono::steady_clock::now();
    try {
      p.Bajar_Track(monitor, tracks, puerto, false, 0);
    } catch (const TErrorPr& x) {
      state.SkipWithError(x.mensaje.c_str());
      break;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    n++;
    if (volgps_prueba::NumeroPuntos(tracks[0]) != PUNTOS) {
      state.SkipWithError("points lost");
      break;
    }
  }
  puerto.Cierra();
  if (n) segundos_nuestros = total / n;
  state.counters["points"] = PUNTOS;
}
BENCHMARK(BM_PBR_Descarga)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Gpsbabel_IGC(benchmark::State& state) {
  if (Vuelo().empty()) {
    state.SkipWithError("no flight");
    return;
  }
  const std::string orden = "gpsbabel -i igc -f '" + Vuelo() + "' -o gpx -F /dev/null";
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(orden.c_str()) != 0) {
      state.SkipWithError("gpsbabel failed");
      break;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    n++;
  }
  if (n) segundos_gpsbabel = total / n;
}
BENCHMARK(BM_Gpsbabel_IGC)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (segundos_nuestros > 0 && segundos_gpsbabel > 0)
    std::printf("PBR download and read %.1f ms, gpsbabel read %.1f ms, ratio (gpsbabel / ours) %.2f\n",
                segundos_nuestros * 1e3, segundos_gpsbabel * 1e3, segundos_gpsbabel / segundos_nuestros);
  std::system(("rm -rf '" + Carpeta() + "'").c_str());
  return 0;
}
