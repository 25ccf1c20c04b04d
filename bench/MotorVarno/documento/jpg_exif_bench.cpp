// Reading the positions of 1,000 geotagged JPEGs (TJpegExif::Abre and GetCoordinates on each)
// beside `exiftool -fast2 -n -GPS:all` on the same folder, the whole process. The photos are
// one picture made by convert and written 1,000 times by our own writer, each at its own
// position. Prints both times and the ratio (their time / ours: above 1 we are faster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/documento/jpg_exif.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

const int kFotos = 1000;

std::string Carpeta() { return Carpeta_Bench("exif"); }
// Four digits keep the names the same length: 7 gives /foto0007.jpg.
std::string Foto(int i) {
  char n[32];
  std::snprintf(n, sizeof n, "/foto%04d.jpg", i);
  return Carpeta() + n;
}

// Lat and Lon compute a photo's position from its number, so the reader can be checked without a
// stored table. Latitudes run from -40 to 32.369 and repeat every 100 photos, when the integer
// division moves the longitude by 23.17. Photo 257 lies at 1.667, -73.5985.
double Lat(int i) { return -40 + (i % 100) * 0.731; }
double Lon(int i) { return -120 + (i / 100) * 23.17 + (i % 7) * 0.0123; }

// Makes the photos once for whichever row runs first, outside the timed loops. A failure ends the
// process, so no row runs on a partial set.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const std::string base = Carpeta() + "/base.jpg";
  if (std::system(("convert -size 320x240 gradient:navy-orange -quality 85 '" + base + "'").c_str()) != 0) {
    std::fprintf(stderr, "convert failed\n");
    std::exit(1);
  }
  FILE* f = std::fopen(base.c_str(), "rb");
  std::string bytes;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, f)) > 0) bytes.append(b, n);
  std::fclose(f);
  // exiftool is given the whole folder, so the base picture must go or it would count as an extra
  // photo.
  std::remove(base.c_str());
  for (int i = 0; i < kFotos; i++) {
    FILE* g = std::fopen(Foto(i).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), g);
    std::fclose(g);
    TJpegExif x;
    DString error;
    TPuntoCoord p;
    // TPuntoGrados takes the longitude first.
    p = TPuntoGrados(Lon(i), Lat(i), (float)(i % 3000));
    // The copy is opened, given its position and saved over itself under the same name.
    if (!x.Abre(TStringNomFitx(Foto(i).c_str()), error) || !x.GuardaCoordinates(p) ||
        !x.Guarda(TStringNomFitx(Foto(i).c_str()), error)) {
      std::fprintf(stderr, "cannot geotag %s: %s\n", Foto(i).c_str(), error.c_str());
      std::exit(1);
    }
  }
}

void BM_Varnoxis_Exif_Posiciones(benchmark::State& st) {
  Prepara();
  std::vector<TStringNomFitx> nombres;
  for (int i = 0; i < kFotos; i++) nombres.emplace_back(Foto(i).c_str());
  for (auto _ : st) {
    for (int i = 0; i < kFotos; i++) {
      TJpegExif x;
      DString error;
      TPuntoCoord p;
      // The latitude must match within 0.00001 degree, about a metre on the ground, so a wrong
      // decode stops the row.
      if (!x.Abre(nombres[i], error) || !x.GetCoordinates(p, error) || std::fabs(p.Lat() - Lat(i)) > 1e-5) {
        st.SkipWithError(error.c_str());
        return;
      }
      benchmark::DoNotOptimize(p);
    }
  }
  st.SetItemsProcessed(st.iterations() * kFotos);
}
BENCHMARK(BM_Varnoxis_Exif_Posiciones)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration times a whole exiftool process, start-up included, over the folder; its output is
// discarded.
void BM_Exiftool_Fast2_Posiciones(benchmark::State& st) {
  Prepara();
  if (std::system("command -v exiftool >/dev/null") != 0) {
    st.SkipWithError("exiftool not installed");
    return;
  }
  Corre_Proceso(st, "exiftool -fast2 -n -GPS:all '" + Carpeta() + "' >/dev/null 2>&1", kFotos);
}
BENCHMARK(BM_Exiftool_Fast2_Posiciones)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The console report, keeping each benchmark's real time per iteration.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Failed runs and aggregates such as means are left out; with repetitions, the last one
    // replaces the earlier ones.
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)
        ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  Carga_Datos_Bench();
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  double nuestro = 0, suyo = 0;
  // Names are matched by their beginning because the library appends suffixes such as
  // /iterations:3/real_time. Both rows use milliseconds, so the times divide directly.
  for (const auto& [nombre, t] : informe.ms) {
    if (nombre.rfind("BM_Varnoxis_Exif_Posiciones", 0) == 0) nuestro = t;
    if (nombre.rfind("BM_Exiftool_Fast2_Posiciones", 0) == 0) suyo = t;
  }
  // A skipped or filtered-out row leaves its time at 0, and then no ratio is printed.
  if (nuestro > 0 && suyo > 0)
    std::printf("\n1000 photos: ours %.1f ms, exiftool -fast2 %.1f ms, ratio %.1f\n", nuestro, suyo, suyo / nuestro);
  return std::system(("rm -rf '" + Carpeta() + "'").c_str());
}
