// Compiling a generic shapefile set of 10^6 line features (VARNO_BENCH_FEATURES sets the
// count) from a creator file into the fast vector map, in entities per second and peak
// resident memory, with the map saved in 1 and in 16 bands of cell rows; beside GDAL's
// `ogr2ogr -f GPKG` of the same shapefile. Each run is a child process of its own, so that
// its peak memory is its own. The files take about 200 MB under $TMPDIR. The layers are not
// roads unless VARNO_BENCH_ROUTABLE=1, which compiles their road network too.
//
// For runs measured from outside (mapImport_generar_vs_ogr2ogr.sh: /usr/bin/time, taskset):
//   bench_mapImport_generar --prepara DIR      writes the input and the run's folders in DIR
//   bench_mapImport_generar --compila DIR N    compiles them in N bands, in this process
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/mapfactory/proceso_bench.h"

namespace {

using bench_mapfactory::En_Hijo;
using bench_mapfactory::Escribe;

void Pon(std::string& b, const void* p, size_t n) { b.append((const char*)p, n); }
void Be(std::string& b, uint32_t v) {
  const unsigned char c[4] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v};
  Pon(b, c, 4);
}
void Le(std::string& b, int32_t v) { Pon(b, &v, 4); }
void Ld(std::string& b, double v) { Pon(b, &v, 8); }

const int kPuntos = 4;

int Entidades() {
  const char* e = std::getenv("VARNO_BENCH_FEATURES");
  return e && std::atoi(e) > 0 ? std::atoi(e) : 1000000;
}

std::string& Carpeta() {
  static std::string c;
  if (c.empty()) c = bench_mapfactory::Carpeta_Nueva("varno-bench-compile-");
  return c;
}

// n short lines of 4 points spread over a degree square, with a LAYER and a NAME column.
void Escribe_Shapefile(const std::string& base, int n) {
  std::string shp, shx, dbf;
  const int contenido = 4 + 32 + 4 + 4 + 4 + 16 * kPuntos;
  auto Cabecera = [&](std::string& b, uint32_t palabras) {
    Be(b, 9994);
    for (int i = 0; i < 5; i++) Be(b, 0);
    Be(b, palabras);
    Le(b, 1000);
    Le(b, 3);
    for (double v : {2.0, 41.0, 3.0, 42.0, 0.0, 0.0, 0.0, 0.0}) Ld(b, v);
  };
  Cabecera(shp, (uint32_t)((100 + (int64_t)n * (8 + contenido)) / 2));
  Cabecera(shx, (uint32_t)((100 + (int64_t)n * 8) / 2));
  const int lado = (int)std::ceil(std::sqrt((double)n));
  for (int i = 0; i < n; i++) {
    Be(shx, (uint32_t)(shp.size() / 2));
    Be(shx, (uint32_t)(contenido / 2));
    Be(shp, (uint32_t)(i + 1));
    Be(shp, (uint32_t)(contenido / 2));
    const double x = 2 + (i % lado) / (double)lado, y = 41 + (i / lado) / (double)lado, d = 0.6 / lado;
    Le(shp, 3);
    for (double v : {x, y, x + d, y + d}) Ld(shp, v);
    Le(shp, 1);
    Le(shp, kPuntos);
    Le(shp, 0);
    for (int k = 0; k < kPuntos; k++) {
      Ld(shp, x + d * k / (kPuntos - 1));
      Ld(shp, y + d * ((k & 1) ? 0.3 : 0.0) + d * k / (kPuntos - 1) * 0.5);
    }
  }
  // dBase III: LAYER N(4), NAME C(10).
  const uint16_t cab = 32 + 2 * 32 + 1, reg = 1 + 4 + 10;
  dbf.push_back(3);
  dbf.append("\x7A\x01\x01", 3);
  Pon(dbf, &n, 4);
  Pon(dbf, &cab, 2);
  Pon(dbf, &reg, 2);
  dbf.append(20, '\0');
  auto Campo = [&](const char* nombre, char tipo, int largo) {
    char f[32] = {0};
    std::strncpy(f, nombre, 10);
    f[11] = tipo;
    f[16] = (char)largo;
    Pon(dbf, f, 32);
  };
  Campo("LAYER", 'N', 4);
  Campo("NAME", 'C', 10);
  dbf.push_back(0x0D);
  char r[32];
  for (int i = 0; i < n; i++) {
    std::snprintf(r, sizeof r, " %4d%-10s", 1 + i % 4, ("L" + std::to_string(i % 100000)).c_str());
    dbf.append(r, reg);
  }
  dbf.push_back(0x1A);
  Escribe(base + ".shp", shp);
  Escribe(base + ".shx", shx);
  Escribe(base + ".dbf", dbf);
}

// The run's folders: configuration (map.cfg, layer styles) and the run with its creator.
void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const std::string c = Carpeta();
  for (const char* d : {"/config", "/config/Formats", "/config/Formats/prod", "/config/clay", "/run", "/run/src",
                        "/run/src/a1"})
    mkdir((c + d).c_str(), 0777);
  // Written by a child of its own: the input's buffers would otherwise stay in this
  // process's heap and count in the peak of every compile forked after it.
  double s = 0, mb = 0;
  En_Hijo(
      [&] {
        Escribe_Shapefile(c + "/run/src/a1/es_roads", Entidades());
        return true;
      },
      s, mb);
  Escribe(c + "/config/Formats/prod/map.cfg",
          "factorX=3000\nfactorY=3000\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads\nnetworkMap=roads\n");
  // VARNO_BENCH_ROUTABLE=1: the four layers are roads, and the run compiles their network.
  const bool red = std::getenv("VARNO_BENCH_ROUTABLE") && std::atoi(std::getenv("VARNO_BENCH_ROUTABLE")) == 1;
  std::string capas;
  for (int i = 1; i <= 4; i++)
    capas += "<layer name=\"" + std::string(1, (char)('a' + i - 1)) + "\"" +
             (red ? " id=\"" + std::to_string(i) + "\" routing=\"1\" speed=\"50\"" : std::string()) + "/>";
  Escribe(c + "/config/clay/layers.clay", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers>" + capas + "</layers>\n");
  Escribe(c + "/run/version.ini", std::string(red ? "NotRoutableMap=0" : "NotRoutableMap=1") +
                                      "\nserieId=3\nnombre_fecha=2010\nconfig_path=" + c + "/config/\n");
  std::printf("%d line features%s, %s\n", Entidades(), red ? " in road layers" : "", c.c_str());
}

// The creator file of a run in the given bands.
void Escribe_Creator(const std::string& c, int pinceladas) {
  std::system(("rm -rf " + c + "/run/output_2010 " + c + "/run/temp_2010").c_str());
  Escribe(c + "/run/x.creator", "lat1=41\nlon1=2\nlat2=42\nlon2=3\npinceladas=" + std::to_string(pinceladas) +
                                    "\ncfgPath=prod\\\ninternationalId=34\nKeyboard=es\nsrc1=" + c + "/run/src/\n");
}

void BM_CompilaShapefiles(benchmark::State& st) {
  if (!Carga_Datos_Bench()) {
    st.SkipWithError("the datum table did not load");
    return;
  }
  Prepara();
  const int pinceladas = (int)st.range(0);
  const std::string c = Carpeta();
  double rss = 0;
  for (auto _ : st) {
    Escribe_Creator(c, pinceladas);
    double s = 0;
    const bool ok = En_Hijo([&] { return bench_mapfactory::Importa_Creator(c + "/run/x.creator"); }, s, rss,
                            bench_mapfactory::En_Proceso());
    if (!ok) {
      st.SkipWithError("the compile failed");
      break;
    }
    st.SetIterationTime(s);
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)Entidades());
  st.counters["peak_RSS_MB"] = rss;
}
BENCHMARK(BM_CompilaShapefiles)->Arg(1)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

void BM_Ogr2ogrGPKG(benchmark::State& st) {
  Prepara();
  const std::string c = Carpeta();
  double rss = 0;
  for (auto _ : st) {
    std::remove((c + "/roads.gpkg").c_str());
    double s = 0;
    const bool ok = En_Hijo(
        [&] {
          execlp("ogr2ogr", "ogr2ogr", "-f", "GPKG", (c + "/roads.gpkg").c_str(),
                 (c + "/run/src/a1/es_roads.shp").c_str(), (char*)nullptr);
          return false;
        },
        s, rss);
    if (!ok) {
      st.SkipWithError("ogr2ogr failed");
      break;
    }
    st.SetIterationTime(s);
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)Entidades());
  st.counters["peak_RSS_MB"] = rss;
}
BENCHMARK(BM_Ogr2ogrGPKG)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--prepara") == 0) {
    mkdir(argv[2], 0777);
    Carpeta() = argv[2];
    Prepara();
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "--compila") == 0) {
    if (!Carga_Datos_Bench()) return 1;
    const int pinceladas = std::atoi(argv[3]);
    if (pinceladas < 1) return 2;
    Escribe_Creator(argv[2], pinceladas);
    return bench_mapfactory::Importa_Creator(std::string(argv[2]) + "/run/x.creator") ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::system(("rm -rf " + Carpeta()).c_str());
  return 0;
}
