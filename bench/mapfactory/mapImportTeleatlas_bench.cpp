// A TeleAtlas delivery of 10^5 road elements (VARNO_BENCH_ELEMENTS sets the count; a square
// street grid in two areas, the second packed as .tar.gz, written by the tests' pyshp
// generator) compiled by a "ta_creator" run into a map with both networks, in elements per
// second, peak resident memory and map size; beside mkgmap compiling the same network,
// written as OSM XML, with --route --index. Each run is a child process of its own, so that
// its peak memory is its own. The files take about 150 MB under $TMPDIR.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/routing/red_mapa.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/mapfactory/proceso_bench.h"
#include "mapfactory/mapImportTeleatlas.h"

namespace {

using bench_mapfactory::En_Hijo;
using bench_mapfactory::Escribe;

// Smallest grid side that yields about the wanted count or a little more. An unset, zero, negative
// or non-numeric variable means 100000: sqrt(50000) + 0.5 = 224.1, rounded up to 225, which gives
// 100,801 elements.
int Lado() {
  const char* e = std::getenv("VARNO_BENCH_ELEMENTS");
  const double n = e && std::atoi(e) > 0 ? std::atoi(e) : 100000;
  // The delivery's generator needs a grid of 3 x 3 at least.
  return std::max(3, (int)std::ceil(std::sqrt(n / 2) + 0.5));
}
// A square grid has Lado() lines of Lado() - 1 stretches in each direction, plus one more element;
// a side of 3 gives 13.
int Elementos() { return 2 * Lado() * (Lado() - 1) + 1; }

// The folder is made on the first call and shared by both benchmarks; main deletes it at the end.
const std::string& Carpeta() {
  static const std::string c = bench_mapfactory::Carpeta_Nueva("varno-bench-ta-");
  return c;
}

// Adds up the files directly inside the folder whose names end in the suffix, without entering
// subfolders. A folder that cannot be opened counts as 0.
long long Bytes(const std::string& carpeta, const char* sufijo) {
  long long total = 0;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* f = readdir(d)) {
      const std::string n = f->d_name, s = sufijo;
      struct stat st;
      if (n.size() > s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0 &&
          stat((carpeta + "/" + n).c_str(), &st) == 0)
        total += st.st_size;
    }
    closedir(d);
  }
  return total;
}

// Writes the delivery and the run's files once; false when the generator failed.
bool Prepara() {
  // -1 is not tried yet, 0 failed, 1 ready.
  static int hecho = -1;
  if (hecho >= 0) return hecho == 1;
  // Marked as failed before the work starts, so an early return is remembered and the second
  // benchmark does not run the generator again.
  hecho = 0;
  const std::string c = Carpeta();
  // Parents come before their children, because mkdir makes one level at a time.
  for (const char* d : {"/config", "/config/Formats", "/config/Formats/prod", "/config/clay", "/config/poi_icons",
                        "/run", "/tmp"})
    mkdir((c + d).c_str(), 0777);
  const std::string fuente = std::string(VARNO_SOURCE_DIR) + "/tests/mapfactory/mapImportTeleatlas_entrega.py";
  const std::string l = std::to_string(Lado());
  if (std::system(("/usr/bin/python3 '" + fuente + "' '" + c + "/run' --rows " + l + " --cols " + l + " --paso 0.001 --osm '" +
                   c + "/red.osm'").c_str()) != 0) {
    std::fprintf(stderr, "the generator failed\n");
    return false;
  }
  Escribe(c + "/config/Formats/prod/map.cfg",
          "factorX=3000\nfactorY=3000\nSubcarpetas=1\nNombresParciales=*_\n"
          "mapList=jc,r-nw,mn,mp,sg,si,sp,ln,lp,sr\nnetworkMap=r-nw\ncapasRed1=1,2\n");
  Escribe(c + "/config/clay/layers.clay",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><fields name=\"NAME\" layer=\"FRC\"/>"
          "<layer name=\"a\" id=\"1\" routing=\"1\"/><layer name=\"b\" id=\"2\" routing=\"1\"/>"
          "<layer name=\"c\" id=\"3\" routing=\"1\"/><layer name=\"d\" id=\"4\" routing=\"1\"/></layers>\n");
  Escribe(c + "/config/poi_icons/poi_icons.cbmp", "icons");
  Escribe(c + "/run/version.ini", "serieId=3\nnombre_fecha=2010\nconfig_path=" + c + "/config/\n");
  // Width of the grid in degrees; 0.001 has to equal the --paso given to the generator. With a
  // side of 225 it is 0.224, so the far corner of the compiled area becomes 41.234, 2.234 and
  // grows with the grid.
  const double lado = 0.001 * (Lado() - 1);
  char r[160];
  std::snprintf(r, sizeof r, "NoCargarGeocoding=1\nlat1=40.99\nlon1=1.8\nlat2=%.4f\nlon2=%.4f\n", 41.01 + lado,
                2.01 + lado);
  Escribe(c + "/run/x.ta_creator", std::string(r) + "cfgPath=prod\\\ninternationalId=34\nKeyboard=es\nsrc1=" + c +
                                         "/run/src/\n");
  std::printf("%d road elements, %s\n", Elementos(), c.c_str());
  // Set only once all the files have been written.
  hecho = 1;
  return true;
}

// The POI and settlement steps are not part of this measure: empty maps.
class TeleatlasRedes : public TMapImportTeleatlas {
 public:
  using TMapImportTeleatlas::TMapImportTeleatlas;
  bool Crea_Mapa_PI(TMapa&, TListaCapas&, DString&, TMonitorProc&, DString&) override { return true; }
  void Crea_Mapa_SM(TMapa&, TMonitorProc&) override {}
};

// These two are handed to Enlaza_Temporales_Red: the first places a temporary name in the run's
// own tmp folder, the second deletes the file when it is done with.
TStringNomFitx Temporal_Bench(const char* n) { return TStringNomFitx((Carpeta() + "/tmp/" + n).c_str()); }
void Fin_Temporal_Bench(const TStringNomFitx& f) { std::remove(f.c_str()); }

void BM_CompilaEntregaTeleatlas(benchmark::State& st) {
  if (!Carga_Datos_Bench()) {
    st.SkipWithError("the datum table did not load");
    return;
  }
  if (!Prepara()) {
    st.SkipWithError("the delivery's generator failed");
    return;
  }
  const std::string c = Carpeta();
  double rss = 0;
  for (auto _ : st) {
    // Output of an earlier run goes first, outside the measured time, so that Bytes adds up this
    // run's map only.
    std::system(("rm -rf " + c + "/run/output_2010 " + c + "/run/temp_2010").c_str());
    double s = 0;
    const bool ok = En_Hijo(
        [&] {
          // Done inside the child, so the parent process keeps its own settings.
          Enlaza_Temporales_Red({Temporal_Bench, Fin_Temporal_Bench});
          TeleatlasRedes imp(TStringNomFitx((c + "/run/x.ta_creator").c_str()));
          TMonitorProc proc;
          DString e;
          bool r = false;
          // The import may throw its message as a DString or as a plain string. Both end in e, so
          // the child prints the reason and returns false instead of dying on an uncaught
          // exception.
          try {
            r = imp.GenerateMap(proc, e);
          } catch (const DString& t) {
            e = t;
          } catch (const char* t) {
            e = t;
          }
          if (!r) std::fprintf(stderr, "%s\n", e.c_str());
          return r;
        },
        s, rss, bench_mapfactory::En_Proceso());
    if (!ok) {
      st.SkipWithError("the compile failed");
      break;
    }
    // The benchmark uses manual time: what counts is the child's time s, not the clean-up or the
    // start of the loop.
    st.SetIterationTime(s);
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)Elementos());
  st.counters["peak_RSS_MB"] = rss;
  // Read after the loop, from the files the last run left on disk; 1048576 bytes to the MB.
  st.counters["map_MB"] = Bytes(c + "/run/output_2010", ".vmap") / 1048576.0;
}
BENCHMARK(BM_CompilaEntregaTeleatlas)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

void BM_Mkgmap(benchmark::State& st) {
  if (!Prepara()) {
    st.SkipWithError("the delivery's generator failed");
    return;
  }
  const std::string c = Carpeta();
  double rss = 0;
  for (auto _ : st) {
    std::system(("rm -rf " + c + "/img && mkdir " + c + "/img").c_str());
    double s = 0;
    const bool ok = En_Hijo(
        [&] {
          const std::string salida = "--output-dir=" + c + "/img";
          // On success execlp replaces the child with mkgmap and never returns, so time and peak
          // memory are mkgmap's. The line after it is reached only when the program could not be
          // started, and reports failure.
          execlp("mkgmap", "mkgmap", "--route", "--index", salida.c_str(), (c + "/red.osm").c_str(), (char*)nullptr);
          return false;
        },
        s, rss);
    if (!ok) {
      st.SkipWithError("mkgmap failed");
      break;
    }
    st.SetIterationTime(s);
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)Elementos());
  st.counters["peak_RSS_MB"] = rss;
  st.counters["map_MB"] = Bytes(c + "/img", ".img") / 1048576.0;
}
BENCHMARK(BM_Mkgmap)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the folder can be removed after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::system(("rm -rf " + Carpeta()).c_str());
  return 0;
}
