// Texture atlases for 10^4 building textures: ours places them atlas after atlas (what does
// not fit goes into the next) and builds each 512 x 512 picture from the image files; beside
// ImageMagick's `montage -tile 16x16 -geometry +0+0` making 512 x 512 sheets of the same files
// (a plain grid, no packing), as a whole process. Textures are 32 x 32 BMP files of random
// colours written once by the bench. Ratio = montage's time / ours (above 1: ours faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "bench/MotorVarno/datos_bench.h"
#include "mapfactory/TextureMerger.h"

namespace {

const int kTexturas = 10000, kLadoTextura = 32;

std::string Carpeta() {
  static std::string c = [] {
    char p[] = "/tmp/varno_bench_atlas_XXXXXX";
    return std::string(mkdtemp(p) ? p : "/tmp");
  }();
  return c;
}

std::vector<std::string>& Ficheros() {
  static std::vector<std::string> f = [] {
    std::vector<std::string> v;
    std::mt19937 g(3);
    TDibIG d;
    d.Crea(kLadoTextura, -kLadoTextura, 24, 0, nullptr, false);
    for (int i = 0; i < kTexturas; i++) {
      for (int64_t b = 0; b < d.BitsSize(); b++) d.GetBits()[b] = (uint8_t)g();
      v.push_back(Carpeta() + "/t" + std::to_string(i) + ".bmp");
      d.SaveFile_BMP(v.back().c_str(), nullptr);
    }
    return v;
  }();
  return f;
}

const vector2D kEntera[4] = {vector2D(0, 0), vector2D(1, 0), vector2D(1, 1), vector2D(0, 1)};

void BM_Atlas_Varnoxis(benchmark::State& st) {
  std::vector<std::string>& f = Ficheros();
  int atlas = 0;
  for (auto _ : st) {
    std::vector<int> quedan(f.size());
    for (size_t i = 0; i < f.size(); i++) quedan[i] = (int)i;
    atlas = 0;
    TTextureMergerDN m;
    while (!quedan.empty()) {
      m.ResetItems();
      std::vector<TStringNomFitx> nombres;
      nombres.reserve(quedan.size());
      for (int i : quedan) {
        nombres.emplace_back(f[(size_t)i].c_str());
        m.Add(nombres.back(), kEntera, 4, kLadoTextura, kLadoTextura);
      }
      m.Merge();
      TDibIG salida;
      if (!m.GetBitmap(salida)) {
        st.SkipWithError("atlas not built");
        return;
      }
      std::vector<int> siguen;
      for (int k = 0; k < m.Items().Numero(); k++)
        if (!m.Items()[k].colocado) siguen.push_back(quedan[(size_t)m.Items()[k].indice]);
      quedan.swap(siguen);
      atlas++;
    }
  }
  st.counters["atlases"] = atlas;
  st.SetItemsProcessed(st.iterations() * kTexturas);
}
BENCHMARK(BM_Atlas_Varnoxis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Montage(benchmark::State& st) {
  Ficheros();
  // The shell expands the names (ImageMagick's policy may refuse a list file).
  Corre_Proceso(st, "montage " + Carpeta() + "/t*.bmp -tile 16x16 -geometry +0+0 " + Carpeta() + "/hoja_%03d.bmp",
                kTexturas);
}
BENCHMARK(BM_Montage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe_Velocidad informe("BM_Atlas_Varnoxis/iterations:3/real_time",
                            {{"BM_Montage/iterations:1/real_time", "montage"}}, "textures/s");
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return std::system(("rm -rf '" + Carpeta() + "'").c_str()) == 0 ? 0 : 1;
}
