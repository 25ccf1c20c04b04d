// Opening members of a 10,000-member zip archive through the file class (member lists
// cached) beside a batch of `unzip -p` runs on the same archive. Both read the whole member.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

namespace {

const int kMiembros = 10000;

const std::string& Carpeta() {
  static std::string c = [] {
    std::string d = "/tmp/varno_bench_zip_" + std::to_string(getpid());
    std::string cmd = "mkdir -p " + d + "/src/icons && cd " + d +
                      "/src/icons && seq -f 'i%05g.txt' 1 " + std::to_string(kMiembros) +
                      " | xargs -n 2000 sh -c 'for f; do printf \"%s %0200d\\n\" \"$f\" 0 > "
                      "\"$f\"; done' x && cd .. && zip -q -r ../icons.zip icons";
    if (std::system(cmd.c_str()) != 0) std::abort();
    std::atexit([] { std::system(("rm -rf " + Carpeta()).c_str()); });
    return d;
  }();
  return c;
}

std::string Miembro(int i) {
  char n[32];
  snprintf(n, sizeof n, "icons/i%05d.txt", 1 + (i * 7919) % kMiembros);
  return n;
}

void BM_AbreMiembro(benchmark::State& state) {
  std::string zip = Carpeta() + "/icons.zip";
  Registra_Zip_Backend();
  int i = 0;
  char buf[512];
  for (auto _ : state) {
    TFicheroQRB f;
    if (!f.Abre((zip + "!/" + Miembro(i++)).c_str(), mfLectura | mfBinario)) {
      state.SkipWithError("member did not open");
      break;
    }
    int n = f.FileSize();
    f.LeeTokenBin(buf, n < (int)sizeof buf ? n : (int)sizeof buf);
    benchmark::DoNotOptimize(buf[0]);
  }
  state.counters["opens/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AbreMiembro)->UseRealTime();

// One iteration: 50 members, each through its own `unzip -p` process, as a caller without
// the member cache would fetch them.
void BM_UnzipP(benchmark::State& state) {
  std::string zip = Carpeta() + "/icons.zip";
  const int kLote = 50;
  int i = 0;
  for (auto _ : state) {
    std::string cmd = "for m in";
    for (int k = 0; k < kLote; k++) cmd += " " + Miembro(i++);
    cmd += "; do unzip -p " + zip + " \"$m\"; done > /dev/null";
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("unzip failed");
      break;
    }
  }
  state.counters["opens/s"] =
      benchmark::Counter((double)state.iterations() * kLote, benchmark::Counter::kIsRate);
}
// Real time: the work happens in child processes, outside this one's CPU time.
BENCHMARK(BM_UnzipP)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
