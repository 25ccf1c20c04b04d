// Appending to a DString beside std::string: short words, single characters and numbers,
// as the program builds lines and messages.
#include <benchmark/benchmark.h>

#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace {

void Words_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    DString s;
    for (int i = 0; i < n; i++) s << "word ";
    benchmark::DoNotOptimize(s.Get_str());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Words_StdString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    std::string s;
    for (int i = 0; i < n; i++) s += "word ";
    benchmark::DoNotOptimize(s.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Chars_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    DString s;
    for (int i = 0; i < n; i++) s << static_cast<char>('a' + i % 26);
    benchmark::DoNotOptimize(s.Get_str());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Chars_StdString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    std::string s;
    for (int i = 0; i < n; i++) s += static_cast<char>('a' + i % 26);
    benchmark::DoNotOptimize(s.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Ints_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    DString s;
    for (int i = 0; i < n; i++) s << i << ',';
    benchmark::DoNotOptimize(s.Get_str());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Ints_StdString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    std::string s;
    for (int i = 0; i < n; i++) {
      s += std::to_string(i);
      s += ',';
    }
    benchmark::DoNotOptimize(s.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

}  // namespace

BENCHMARK(Words_DString)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(Words_StdString)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(Chars_DString)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(Chars_StdString)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(Ints_DString)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(Ints_StdString)->Arg(16)->Arg(256)->Arg(4096);

BENCHMARK_MAIN();
