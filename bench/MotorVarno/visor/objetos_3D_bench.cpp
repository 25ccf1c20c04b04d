// Reading a 3D object of 100,000 quadrilaterals: our 3DI reader in this process, and as a
// whole process beside `assimp info` reading the same mesh written as Wavefront OBJ.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MotorVarno/visor/objetos_3D.h"

namespace {

// Times the reading of one wavy quad mesh three ways: in this process, as a whole process that
// reruns this binary with --lee, and through assimp info on an OBJ of the same surface. main
// stores the binary's path in Programa and has both mesh files written to a temporary folder, kept
// in Carpeta, before the rows run. The rows build their paths and commands from those two strings.
const int Lado = 317;  // 316 x 316 cells, 99,856 quadrilaterals
std::string Carpeta;
std::string Programa;

double Altura(int i, int j) { return 0.25 * std::sin(i * 0.1) * std::cos(j * 0.07); }

void Escribe_Mallas() {
  char plantilla[] = "/tmp/varno_obj3d_bench_XXXXXX";
  if (!mkdtemp(plantilla)) std::abort();
  Carpeta = plantilla;
  FILE* t = std::fopen((Carpeta + "/malla.3di").c_str(), "w");
  FILE* o = std::fopen((Carpeta + "/malla.obj").c_str(), "w");
  if (!t || !o) std::abort();
  std::fputs("version=1.0\ncolor=(120,160,90)\n", t);
  auto punto = [](int i, int j, char* buf) {
    std::snprintf(buf, 64, "[%d,%d,%.6f]", i, j, Altura(i, j));
  };
  char a[64], b[64], c[64], d[64];
  for (int i = 0; i + 1 < Lado; i++)
    for (int j = 0; j + 1 < Lado; j++) {
      // The corners go round the cell's edge, so the quad does not cross itself.
      punto(i, j, a), punto(i + 1, j, b), punto(i + 1, j + 1, c), punto(i, j + 1, d);
      std::fprintf(t, "quad=%s:%s:%s:%s\n", a, b, c, d);
    }
  for (int i = 0; i < Lado; i++)
    for (int j = 0; j < Lado; j++) std::fprintf(o, "v %d %d %.6f\n", i, j, Altura(i, j));
  for (int i = 0; i + 1 < Lado; i++)
    for (int j = 0; j + 1 < Lado; j++) {
      // OBJ numbers vertices from 1, and the loop above wrote them with j running fastest. Cell
      // (1,0) gives v = 318 and the face 318 635 636 319, the same corner order as the 3DI quad.
      const int v = i * Lado + j + 1;
      std::fprintf(o, "f %d %d %d %d\n", v, v + Lado, v + Lado + 1, v + 1);
    }
  std::fclose(t);
  std::fclose(o);
}

int Lee_Proceso(const char* fichero) {
  TObjeto3D o;
  DString error;
  if (!o.Lee(fichero, error, nullptr)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%d elements\n", o.Numero());
  return 0;
}

void BM_Lee3DI_EnProceso(benchmark::State& s) {
  for (auto _ : s) {
    TObjeto3D o;
    DString error;
    if (!o.Lee((Carpeta + "/malla.3di").c_str(), error, nullptr)) s.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(o.Numero());
  }
}

void Proceso(benchmark::State& s, const std::string& cmd) {
  // Both process rows pass through here, so each time includes starting a shell and the program.
  for (auto _ : s)
    if (std::system((cmd + " > /dev/null").c_str()) != 0) s.SkipWithError(cmd.c_str());
}
void BM_Lee3DI_Proceso(benchmark::State& s) { Proceso(s, Programa + " --lee " + Carpeta + "/malla.3di"); }
void BM_AssimpInfo_OBJ(benchmark::State& s) {
  if (std::system("command -v assimp > /dev/null") != 0) {
    s.SkipWithError("assimp not installed (assimp-utils)");
    return;
  }
  Proceso(s, "assimp info " + Carpeta + "/malla.obj");
}

}  // namespace

BENCHMARK(BM_Lee3DI_EnProceso)->Unit(benchmark::kMillisecond)->Iterations(3);
// Wall time is needed because the work happens in a child, outside this process's own CPU time.
BENCHMARK(BM_Lee3DI_Proceso)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AssimpInfo_OBJ)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
  // The child leaves here, before the meshes would be written again.
  if (argc == 3 && std::strcmp(argv[1], "--lee") == 0) return Lee_Proceso(argv[2]);
  char buf[4096];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  Programa = n > 0 ? std::string(buf, (size_t)n) : argv[0];
  Escribe_Mallas();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::system(("rm -rf " + Carpeta).c_str());
  return 0;
}
