// Reading text lines and tokens through the file class beside the C++ library's
// std::getline and operator>> on the same generated 100 MB file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

const int64_t kTamanyo = 100LL * 1024 * 1024;

// Plain storage: the exit handler runs after static strings are gone.
char g_nombre[64];
void Borra() { unlink(g_nombre); }

const std::string& Fichero() {
  static std::string nombre = [] {
    std::string n = "/tmp/varno_bench_lineas_" + std::to_string(getpid()) + ".txt";
    snprintf(g_nombre, sizeof(g_nombre), "%s", n.c_str());
    std::atexit(Borra);
    FILE* f = fopen(n.c_str(), "wb");
    int64_t escrito = 0;
    char linea[160];
    for (int i = 0; escrito < kTamanyo; i++) {
      int k = snprintf(linea, sizeof(linea), "WPT%07d %.6f %.6f %d %s\r\n", i, 41.0 + i * 1e-6,
                       2.0 - i * 1e-6, i % 3000, (i % 7) ? "Punto de paso del camino" : "X");
      fwrite(linea, 1, (size_t)k, f);
      escrito += k;
    }
    fclose(f);
    return n;
  }();
  return nombre;
}

void BM_FicheroQRB_get_linea(benchmark::State& state) {
  const std::string& n = Fichero();
  int modo = mfLectura | mfTexto | (state.range(0) ? mfCache : 0);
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
  state.SetBytesProcessed(state.iterations() * kTamanyo);
  state.counters["lines"] = (double)lineas / state.iterations();
}
BENCHMARK(BM_FicheroQRB_get_linea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_std_getline(benchmark::State& state) {
  const std::string& n = Fichero();
  int64_t lineas = 0;
  for (auto _ : state) {
    std::ifstream in(n, std::ios::binary);
    std::string s;
    while (std::getline(in, s)) lineas++;
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * kTamanyo);
  state.counters["lines"] = (double)lineas / state.iterations();
}
BENCHMARK(BM_std_getline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FicheroQRB_tokens(benchmark::State& state) {
  const std::string& n = Fichero();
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
  state.SetBytesProcessed(state.iterations() * kTamanyo);
  state.counters["tokens"] = (double)tokens / state.iterations();
}
BENCHMARK(BM_FicheroQRB_tokens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_std_tokens(benchmark::State& state) {
  const std::string& n = Fichero();
  int64_t tokens = 0;
  for (auto _ : state) {
    std::ifstream in(n, std::ios::binary);
    std::string s;
    while (in >> s) tokens++;
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * kTamanyo);
  state.counters["tokens"] = (double)tokens / state.iterations();
}
BENCHMARK(BM_std_tokens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
