// Symbol searches by bare name over 5,000 symbols in three packs of a symbols folder (a zip
// archive, a folder named like one and a compiled ".cbmp" pack): the first search of a fresh
// cache, which builds the index, and warm searches of symbols already loaded, each a
// different name from the last (so the memory of the last search never answers).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/balizas/cache_bmp.h"

namespace {

const int kPorPack = 5000 / 3 + 1;  // 1,667 a pack, 5,001 in all

std::string Carpeta() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char plantilla[] = "/tmp/varno-bench-iconos-XXXXXX";
  dir = mkdtemp(plantilla);
  std::string simbolos = dir + "/prog/symbols";
  std::string cmd = "mkdir -p '" + simbolos + "/carpeta.zip' '" + dir + "/a' '" + dir + "/c'";
  if (std::system(cmd.c_str()) != 0) std::abort();
  TDibIG d;
  d.Crea(16, -16, 24, 0, nullptr, false);
  const char* destinos[3] = {"/a/", "/prog/symbols/carpeta.zip/", "/c/"};
  for (int p = 0; p < 3; p++)
    for (int i = 0; i < kPorPack; i++) {
      d.SetAllPixels(TColorIG((uint32_t)(i * 2654435761u) & 0xFFFFFF));
      std::string f = dir + destinos[p] + "s" + std::to_string(p) + "_" + std::to_string(i) + ".bmp";
      d.SaveFile_BMP(f.c_str(), nullptr);
    }
  cmd = "cd '" + dir + "/a' && zip -q -r '" + simbolos + "/archivo.zip' . && cd '" + dir + "/c' && zip -q -r '" +
        simbolos + "/compilado.zip' .";
  if (std::system(cmd.c_str()) != 0) std::abort();
  TStringNomFitx::Set_this_Path_Exe((dir + "/prog/varnoxis").c_str());
  TCacheBMP cache;
  TStringNomFitx zip((simbolos + "/compilado.zip").c_str());
  DString error;
  if (!cache.CompilaZIP(zip, error)) std::abort();
  std::remove((simbolos + "/compilado.zip").c_str());
  return dir;
}

std::string Nombre(int k) { return "s" + std::to_string(k % 3) + "_" + std::to_string((k / 3) % kPorPack); }

void BM_PrimeraBusqueda_CreaIndice(benchmark::State& st) {
  Carpeta();
  for (auto _ : st) {
    TCacheBMP cache;
    benchmark::DoNotOptimize(cache.Carga_DIB_searching("s1_7"));
  }
}
BENCHMARK(BM_PrimeraBusqueda_CreaIndice)->Unit(benchmark::kMicrosecond);

void BM_Busqueda_Caliente(benchmark::State& st) {
  Carpeta();
  static TCacheBMP cache;
  static bool cargado = false;
  const int total = 3 * kPorPack;
  std::string nombres[3 * kPorPack];
  for (int k = 0; k < total; k++) nombres[k] = Nombre(k);
  if (!cargado) {
    cargado = true;
    // The compiled pack loads whole, under the names its index entries give; the other two
    // icon by icon.
    TStringNomFitx cbmp = TCacheBMP::GetFitxZipSymbols("compilado");
    cbmp.Cambia_Ext("cbmp");
    cache.CargaTodoZip(cbmp.c_str());
    for (int k = 0; k < total; k++)
      if (!cache.Carga_DIB_searching(nombres[k].c_str())) std::abort();
  }
  int k = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(cache.Carga_DIB_searching(nombres[k].c_str()));
    if (++k == total) k = 0;
  }
}
BENCHMARK(BM_Busqueda_Caliente)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
