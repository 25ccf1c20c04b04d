// Field names and magnitudes over every built-in number, and reading a 200-entry field list,
// each beside the plainest code that does the same work: an array indexed by number holding
// the finished names and magnitudes, and strtol splitting of the same text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos.h"

namespace {

// The highest number, itself included in the loops: 3,110 fields, the same figure Lista200 uses as
// its modulus.
const int kMaxCampo = 3109;

// The shipped dictionary of the build (build/bench -> build/bin/data).
void Carga_Diccionario() {
  // Tried once only. If the path or the dictionary can't be read, PtrIdiomaDef stays as it was and
  // the benchmarks still run.
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
  char exe[PATH_MAX] = {};
  if (readlink("/proc/self/exe", exe, sizeof(exe) - 1) <= 0) return;
  std::string dir(exe);
  dir = dir.substr(0, dir.rfind('/'));
  std::string def = dir + "/../bin/data/idioma.def";
  // Static because PtrIdiomaDef keeps pointing at it after the function returns.
  static TIdiomaDefGPS dic(def.c_str());
  DString error;
  if (dic.Init2(0, error, -1, -1)) PtrIdiomaDef = &dic;
}

void BM_NombreYMagnitud(benchmark::State& st) {
  Carga_Diccionario();
  DString t;
  for (auto _ : st) {
    // Adding up both results gives each call a visible use, so the compiler can't drop the work.
    int suma = 0;
    for (int c = 0; c <= kMaxCampo; c++) {
      Nombre_Campo(c, t, 0);
      suma += (int)Magnitud_Campo(c) + t.strlen();
    }
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_NombreYMagnitud);

// The tables are filled before timing through the same two calls, so the loop measures only lookup
// and string assignment.
void BM_NombreYMagnitud_Array(benchmark::State& st) {
  Carga_Diccionario();
  std::vector<DString> nombres(kMaxCampo + 1);
  std::vector<unsigned char> magnitudes(kMaxCampo + 1);
  for (int c = 0; c <= kMaxCampo; c++) {
    Nombre_Campo(c, nombres[c], 0);
    magnitudes[c] = (unsigned char)Magnitud_Campo(c);
  }
  DString t;
  for (auto _ : st) {
    int suma = 0;
    for (int c = 0; c <= kMaxCampo; c++) {
      t = nombres[c];
      suma += magnitudes[c] + t.strlen();
    }
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_NombreYMagnitud_Array);

// Builds the text both list readers parse, beginning 0:40,37,74,111:43, with a second number on
// every third entry. As 37 and 3110 share no factor, the 200 field numbers are all different.
std::string Lista200() {
  std::string s;
  for (int i = 0; i < 200; i++) {
    s += std::to_string((i * 37) % 3110);
    if (i % 3 == 0) s += ":" + std::to_string(40 + i % 90);
    s += ",";
  }
  return s;
}

void BM_LeeLista200(benchmark::State& st) {
  std::string texto = Lista200();
  for (auto _ : st) {
    TCampos l;
    l << texto.c_str();
    benchmark::DoNotOptimize(l.Numero());
  }
}
BENCHMARK(BM_LeeLista200);

void BM_LeeLista200_strtol(benchmark::State& st) {
  std::string texto = Lista200();
  for (auto _ : st) {
    std::vector<std::pair<int, int>> l;
    const char* p = texto.c_str();
    // For 111:43, the first strtol stops at the colon, the second reads 43 and stops at the comma,
    // which is then skipped. Without a colon ancho stays -1.
    while (*p) {
      char* fin;
      int campo = (int)std::strtol(p, &fin, 10);
      int ancho = -1;
      if (*fin == ':') ancho = (int)std::strtol(fin + 1, &fin, 10);
      if (campo >= 0) l.emplace_back(campo, ancho);
      p = *fin == ',' ? fin + 1 : fin;
      // Stops at a character that is neither a digit nor a minus sign, where strtol might not
      // advance.
      if (*p && (*p < '0' || *p > '9') && *p != '-') break;
    }
    benchmark::DoNotOptimize(l.data());
  }
}
BENCHMARK(BM_LeeLista200_strtol);

}  // namespace

BENCHMARK_MAIN();
