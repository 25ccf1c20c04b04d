#pragma once
// The build's data folder (or $VARNOXIS_DATA_DIR) as the program's own, no user settings:
// the datum table and, when asked, the projections. The folder is found from this program's
// path (build/bench/ beside build/bin/data), so that a run from any folder finds it. Loaded
// once; answers whether it loaded, its error on stderr when not.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

inline std::string Carpeta_Datos_Bench() {
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  if (datos && *datos) return datos;
  char buf[4096];
  const ssize_t largo = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (largo <= 0) return "build/bin/data";
  const std::string programa(buf, (size_t)largo);
  return programa.substr(0, programa.rfind('/')) + "/../bin/data";
}

inline bool Carga_Datos_Bench() {
  static int listo = -1;
  if (listo >= 0) return listo == 1;
  const std::string carpeta = Carpeta_Datos_Bench();
  TStringNomFitx::Set_this_Path_Exe((carpeta + "/varnoxis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData("/nonexistent-varnoxis-bench");
  DString error;
  listo = Datums.Lee(error) && ListaProyecciones->Init(error) ? 1 : 0;
  if (!listo)
    std::fprintf(stderr, "the program data of %s did not load (build the varno_data target or set "
                 "VARNOXIS_DATA_DIR): %s\n", carpeta.c_str(), error.c_str());
  return listo == 1;
}

// For benchmarks that run themselves as a whole process: this program's path, and the datum
// table of the data folder beside the build's bench folder (or $VARNOXIS_DATA_DIR).
#include <cstdio>
#include <unistd.h>

inline std::string Programa_Bench(const char* argv0) {
  char buf[4096];
  ssize_t largo = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return largo > 0 ? std::string(buf, (size_t)largo) : std::string(argv0);
}

inline void Carga_Datums_Programa(const std::string& programa) {
  std::string carpeta = programa.substr(0, programa.rfind('/'));
  const char* env = std::getenv("VARNOXIS_DATA_DIR");
  std::string datos = env && *env ? env : carpeta + "/../bin/data";
  TStringNomFitx::Set_this_Path_Exe((datos + "/varnoxis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData((datos + "/no-such-folder").c_str());
  DString error;
  if (!Datums.Lee(error)) std::fprintf(stderr, "datum table: %s\n", error.c_str());
}

// Runs a whole-process command once per iteration; a failing command stops the benchmark.
#include <benchmark/benchmark.h>

inline void Corre_Proceso(benchmark::State& st, const std::string& orden, long long elementos) {
  for (auto _ : st) {
    if (std::system(orden.c_str()) != 0) {
      st.SkipWithError(("failed: " + orden).c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * elementos);
}

// Prints our items per second over each peer's once the runs are done: "ratio ours / <peer> =
// r (ours vs theirs <unit>)". Names are the benchmarks' full names, e.g. "BM_X/iterations:3/real_time".
#include <map>
#include <utility>
#include <vector>

class Informe_Velocidad : public benchmark::ConsoleReporter {
 public:
  Informe_Velocidad(std::string nuestro, std::vector<std::pair<std::string, std::string>> pares, std::string unidad)
      : nuestro_(std::move(nuestro)), pares_(std::move(pares)), unidad_(std::move(unidad)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("items_per_second");
      if (it != r.counters.end()) velocidad_[r.benchmark_name()] = it->second;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double ours = velocidad_[nuestro_];
    for (const auto& [nombre, etiqueta] : pares_) {
      const double v = velocidad_[nombre];
      if (ours > 0 && v > 0)
        std::printf("ratio ours / %s = %.2f (%.0f vs %.0f %s)\n", etiqueta.c_str(), ours / v, ours, v, unidad_.c_str());
    }
  }

 private:
  std::string nuestro_;
  std::vector<std::pair<std::string, std::string>> pares_;
  std::string unidad_;
  std::map<std::string, double> velocidad_;
};

// This run's folder for its files, /tmp/varno-bench-<tipo>-XXXXXX, made on the first call.
inline std::string Carpeta_Bench(const char* tipo) {
  static std::string c = [tipo] {
    std::string plantilla = std::string("/tmp/varno-bench-") + tipo + "-XXXXXX";
    return std::string(mkdtemp(&plantilla[0]));
  }();
  return c;
}

// The child side of a whole-process benchmark: reads entrada into a T (a track, a waypoint
// list) and saves it as salida. Answers the exit code: 1 unread, 2 unsaved; dice_error writes
// the reason to stderr.
#include "ModulosComunes/texto/DGstring.h"

#include "MotorVarno/elementos/elemento_gps.h"

inline int Lee_Guarda_Proceso(TElementoGPS& x, const char* entrada, const char* salida, bool dice_error) {
  DString error;
  if (!x.LeeEx(TStringNomFitx(entrada), error, nullptr, false, nullptr)) {
    if (dice_error) std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!x.GravateComo(TStringNomFitx(salida), error, nullptr, nullptr)) {
    if (dice_error) std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return 0;
}

template <class T>
int Lee_Guarda_Proceso(const char* entrada, const char* salida, bool dice_error) {
  T x(nullptr);
  return Lee_Guarda_Proceso(x, entrada, salida, dice_error);
}

// Runs the benchmarks the command line asks for, then removes the run's folder; answers the
// removal's exit status.
inline int Corre_Benchmarks(int& argc, char** argv, std::string (*carpeta)()) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::string c = carpeta();
  return std::system(("rm -rf " + c).c_str());
}
