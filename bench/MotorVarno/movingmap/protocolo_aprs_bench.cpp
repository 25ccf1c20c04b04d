// APRS packet decoding: 10^5 lines (plain, time-stamped, object and Mic-E packets) decoded by
// ours from memory, beside direwolf's decode_aprs on the same lines written to a file (a whole
// run of the program, its start included). Both report lines per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"

namespace {

const int kLineasAPRS = 100000;

const std::vector<std::string>& Lineas_APRS() {
  static std::vector<std::string> v = [] {
    const char* modelos[] = {
        "EA1ABC>APRS,WIDE2-1:!4903.50N/07201.75W-Test",
        "EA1ABC>APRS:@092345z4903.50N/07201.75W>moving",
        "EA1ABC>APRS:;LEADER   *092345z4903.50N/07201.75W>",
        "EA1ABC>T2SP0W:`c_Vm6hk/",
    };
    std::vector<std::string> r;
    for (int i = 0; i < kLineasAPRS; i++) r.push_back(modelos[i % 4]);
    return r;
  }();
  return v;
}

// The lambda behind the static runs on the first call only; later calls return the same path
// without writing again. mkstemp overwrites the X's in plantilla, so the array must be writable
// and holds the real name afterwards.
std::string Fichero_APRS() {
  static std::string nombre = [] {
    char plantilla[] = "/tmp/varno_aprs_XXXXXX";
    const int fd = mkstemp(plantilla);
    FILE* f = fdopen(fd, "w");
    for (const std::string& l : Lineas_APRS()) std::fprintf(f, "%s\n", l.c_str());
    std::fclose(f);
    return std::string(plantilla);
  }();
  return nombre;
}

void BM_Nuestro_APRS(benchmark::State& state) {
  const auto& lineas = Lineas_APRS();
  for (auto _ : state) {
    int validas = 0;
    for (const std::string& l : lineas) {
      // Decoder and fix are built anew for each line, so no state carries over; their construction
      // is part of the measured time.
      TProtocolo_APRS aprs;
      TDatosGPSActual fix;
      DString linea(l.c_str()), error;
      validas += aprs.Lee_Posicion_ID(linea, fix, false, error) && fix.tiene_posicion;
    }
    benchmark::DoNotOptimize(validas);
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)lineas.size());
}

void BM_DecodeAprs(benchmark::State& state) {
  // The input file is written here, before the timed loop; both output streams are discarded.
  const std::string orden = "decode_aprs '" + Fichero_APRS() + "' > /dev/null 2>&1";
  if (std::system("command -v decode_aprs > /dev/null") != 0) {
    state.SkipWithError("decode_aprs not installed");
    return;
  }
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::system(orden.c_str()));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)kLineasAPRS);
}

}  // namespace

BENCHMARK(BM_Nuestro_APRS)->Unit(benchmark::kMillisecond);
// The work happens in a child process, so the rate rests on the wall time passed to
// SetIterationTime; three runs count as 300000 lines.
BENCHMARK(BM_DecodeAprs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // If a filter left out BM_DecodeAprs, this call creates the file just before removing it.
  std::remove(Fichero_APRS().c_str());
  return 0;
}
