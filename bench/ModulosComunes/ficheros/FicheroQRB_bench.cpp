// Reading text lines and tokens through the file class beside the C++ library's
// std::getline and operator>> on the same generated files. Lines with the read cache on are
// measured at 10, 100 and 300 MB; the rest on the 100 MB file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

// Times whole passes over generated text files, by line and by token, with the file class and with
// std::ifstream. Fichero() writes a file the first time its size is asked for, before the timed
// loop, and afterwards returns the stored name. Every iteration opens the file again, so opening
// and closing are part of the result. The names are also copied to g_nombres, from which Borra
// deletes the files at exit.
const int64_t kMB = 1024 * 1024;

// Plain storage: the exit handler runs after static strings are gone.
char g_nombres[3][64];
// Slots used in g_nombres. There is one for each size in use, 10, 100 and 300 MB, so a fourth size
// needs a larger array.
int g_num_nombres = 0;
void Borra() {
  for (int i = 0; i < g_num_nombres; i++) unlink(g_nombres[i]);
}

// Waypoint-like lines ending in CR LF, generated once per size.
const std::string& Fichero(int64_t tamanyo) {
  // References to map values survive later insertions, so callers can keep the returned name.
  static std::map<int64_t, std::string> nombres;
  std::string& n = nombres[tamanyo];
  if (!n.empty()) return n;
  n = "/tmp/varno_bench_lineas_" + std::to_string(getpid()) + "_" + std::to_string(tamanyo / kMB) + ".txt";
  if (g_num_nombres == 0) std::atexit(Borra);
  snprintf(g_nombres[g_num_nombres++], sizeof(g_nombres[0]), "%s", n.c_str());
  FILE* f = fopen(n.c_str(), "wb");
  int64_t escrito = 0;
  char linea[160];
  // Whole lines are written until the size is reached, so the file can end a little over it;
  // Tamanyo() measures the real length for the throughput.
  for (int i = 0; escrito < tamanyo; i++) {
    int k = snprintf(linea, sizeof(linea), "WPT%07d %.6f %.6f %d %s\r\n", i, 41.0 + i * 1e-6,
                     2.0 - i * 1e-6, i % 3000, (i % 7) ? "Punto de paso del camino" : "X");
    fwrite(linea, 1, (size_t)k, f);
    escrito += k;
  }
  fclose(f);
  return n;
}

int64_t Tamanyo(const std::string& n) {
  std::ifstream in(n, std::ios::binary | std::ios::ate);
  return (int64_t)in.tellg();
}

// Arguments: megabytes, read cache on.
void BM_FicheroQRB_get_linea(benchmark::State& state) {
  const std::string& n = Fichero(state.range(0) * kMB);
  int modo = mfLectura | mfTexto | (state.range(1) ? mfCache : 0);
  int64_t lineas = 0;
  for (auto _ : state) {
    TFicheroQRB f(n.c_str(), modo);
    DString t;
    while (!f.eof()) {
      f.get_linea(t);
      lineas++;
    }
    benchmark::DoNotOptimize(t.c_str());
  }
  state.SetBytesProcessed(state.iterations() * Tamanyo(n));
  // lineas adds up over the iterations; dividing gives the lines of one pass, which should agree
  // between readers.
  state.counters["lines"] = (double)lineas / state.iterations();
}
BENCHMARK(BM_FicheroQRB_get_linea)
    ->Args({10, 1})->Args({100, 1})->Args({300, 1})->Args({100, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_std_getline(benchmark::State& state) {
  const std::string& n = Fichero(state.range(0) * kMB);
  int64_t lineas = 0;
  for (auto _ : state) {
    // std::getline cuts at LF only, so s keeps the CR at its end.
    std::ifstream in(n, std::ios::binary);
    std::string s;
    while (std::getline(in, s)) lineas++;
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * Tamanyo(n));
  state.counters["lines"] = (double)lineas / state.iterations();
}
BENCHMARK(BM_std_getline)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FicheroQRB_tokens(benchmark::State& state) {
  const std::string& n = Fichero(100 * kMB);
  int modo = mfLectura | mfTexto | (state.range(0) ? mfCache : 0);
  int64_t tokens = 0;
  for (auto _ : state) {
    TFicheroQRB f(n.c_str(), modo);
    DString t;
    while (!f.eof()) {
      t = "";
      f >> t;
      tokens++;
    }
    benchmark::DoNotOptimize(t.c_str());
  }
  state.SetBytesProcessed(state.iterations() * Tamanyo(n));
  state.counters["tokens"] = (double)tokens / state.iterations();
}
BENCHMARK(BM_FicheroQRB_tokens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_std_tokens(benchmark::State& state) {
  const std::string& n = Fichero(100 * kMB);
  int64_t tokens = 0;
  for (auto _ : state) {
    std::ifstream in(n, std::ios::binary);
    std::string s;
    while (in >> s) tokens++;
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * Tamanyo(n));
  // A line ending in X has 5 tokens and the others have 9, so seven consecutive lines give 5 + 6 *
  // 9 = 59.
  state.counters["tokens"] = (double)tokens / state.iterations();
}
BENCHMARK(BM_std_tokens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
