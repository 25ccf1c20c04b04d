// Appending to a DString beside std::string: short words, single characters and numbers,
// as the program builds lines and messages. Three sizes of the same loop show the growth:
// building from n pieces must cost O(n).
#include <benchmark/benchmark.h>

#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace {

// Times n appends to a string that starts empty in every iteration, with DString's << in one row
// and std::string's += in its partner. Creating, growing and freeing the string all fall inside
// the measured time. Items are loop steps, so a rate that holds steady as n grows means linear
// cost, and a falling one means that appending gets dearer with length.
void Words_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    DString s;
    for (int i = 0; i < n; i++) s << "word ";
    benchmark::DoNotOptimize(s.c_str());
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

// Pieces that are strings themselves, of varied lengths.
const char* const kPiezas[] = {"Puerto", " de la ", "Cruz", ", ", "camino del collado", "\n"};

void Pieces_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  DString piezas[6];
  // The pieces become DString objects before timing, so the loop measures appending one string to
  // another and not the conversion from char pointers.
  for (int k = 0; k < 6; k++) piezas[k] = kPiezas[k];
  for (auto _ : st) {
    DString s;
    // The six pieces take turns and add 38 bytes per round.
    for (int i = 0; i < n; i++) s << piezas[i % 6];
    benchmark::DoNotOptimize(s.c_str());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Pieces_StdString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  std::string piezas[6];
  for (int k = 0; k < 6; k++) piezas[k] = kPiezas[k];
  for (auto _ : st) {
    std::string s;
    for (int i = 0; i < n; i++) s += piezas[i % 6];
    benchmark::DoNotOptimize(s.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

void Chars_DString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    DString s;
    // 'a' + i % 26 is an int; without the cast it would be appended as a number, as in
    // Ints_DString.
    for (int i = 0; i < n; i++) s << static_cast<char>('a' + i % 26);
    benchmark::DoNotOptimize(s.c_str());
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
    benchmark::DoNotOptimize(s.c_str());
  }
  // One item is a number together with its comma, so each counts for two appends.
  st.SetItemsProcessed(st.iterations() * n);
}

void Ints_StdString(benchmark::State& st) {
  int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    std::string s;
    for (int i = 0; i < n; i++) {
      // std::to_string makes a temporary string for each number, and that cost belongs to this
      // row.
      s += std::to_string(i);
      s += ',';
    }
    benchmark::DoNotOptimize(s.data());
  }
  st.SetItemsProcessed(st.iterations() * n);
}

}  // namespace

// Each pair side by side at 4k, 16k and 64k appends.
#define VARNO_TAMANYOS ->Arg(4096)->Arg(16384)->Arg(65536)
// The macro expands to three Arg calls chained onto the registration. From one size to the next n
// grows fourfold, so linear building takes about four times as long.
BENCHMARK(Words_DString) VARNO_TAMANYOS;
BENCHMARK(Words_StdString) VARNO_TAMANYOS;
BENCHMARK(Pieces_DString) VARNO_TAMANYOS;
BENCHMARK(Pieces_StdString) VARNO_TAMANYOS;
BENCHMARK(Chars_DString) VARNO_TAMANYOS;
BENCHMARK(Chars_StdString) VARNO_TAMANYOS;
BENCHMARK(Ints_DString) VARNO_TAMANYOS;
BENCHMARK(Ints_StdString) VARNO_TAMANYOS;

BENCHMARK_MAIN();
