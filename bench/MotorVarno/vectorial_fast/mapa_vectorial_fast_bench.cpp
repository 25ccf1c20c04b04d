// Decoding dense cells of a compiled vector map (6,000 polylines of 8 points each per cell)
// through the shared cell cache, beside ogr2ogr reading the same polylines of each cell's
// rectangle from a FlatGeobuf file (`ogr2ogr -spat x0 y0 x1 y1 -f GeoJSON /dev/stdout`, and
// `ogrinfo -al -q -spat`), one process per cell. The ratios printed at the end are our cells
// per second over theirs (from the last repetition).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "bench/MotorVarno/datos_bench.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"

namespace {

const int kLado = 4;  // cells per axis
const int kCeldas = kLado * kLado;
const int kPolis = 6000;
const int kPuntosPoli = 8;
const double kMetros = 1000;  // cell side in map units

std::string Carpeta() { return Carpeta_Bench("mpvf"); }

// One cell's polylines, inside the cell with a margin so that no bounding box touches a
// neighbour's rectangle.
std::vector<celdas_test::Poli> Polis_Celda(int k) {
  std::mt19937 azar(1234 + k);
  std::uniform_real_distribution<float> pos(20, 980), paso(-15, 15);
  std::vector<celdas_test::Poli> r(kPolis);
  for (int i = 0; i < kPolis; i++) {
    celdas_test::Poli& p = r[i];
    p.capa = i % 5 == 0 ? 2 : 1;
    p.nombre = i % 3 == 0 ? "Street " + std::to_string(i) : "";
    float x = pos(azar), y = pos(azar);
    for (int j = 0; j < kPuntosPoli; j++) {
      p.pts.push_back({x, y});
      x = std::min(990.f, std::max(10.f, x + paso(azar)));
      y = std::min(990.f, std::max(10.f, y + paso(azar)));
    }
  }
  return r;
}

struct Datos {
  int64_t bytes_celdas = 0;
  std::string mpvf, fgb;
  bool ok = false;
};

// The compiled map (F 15, E as asked) and, once, the same polylines as FlatGeobuf.
Datos& Prepara(int E) {
  static Datos d[3];
  Datos& r = d[E];
  if (!r.mpvf.empty()) return r;
  Carga_Datos_Bench();
  static mpvf_test::CacheUsuario cache(Carpeta());
  mpvf_test::Mapa m;
  m.E = E;
  m.niveles[0].nx = m.niveles[0].ny = kLado;
  m.niveles[0].celdas.resize(kCeldas);
  const bool geojson = !std::ifstream(Carpeta() + "/celdas.fgb").good();
  std::FILE* g = geojson ? std::fopen((Carpeta() + "/celdas.geojson").c_str(), "w") : nullptr;
  if (g) std::fputs("{\"type\":\"FeatureCollection\",\"features\":[\n", g);
  bool primero = true;
  celdas_test::Capas capas;
  for (int k = 0; k < kCeldas; k++) {
    const auto polis = Polis_Celda(k);
    TDibVect c;
    celdas_test::Llena(c, polis);
    DString error;
    m.niveles[0].celdas[k] = celdas_test::Escribe(c, capas.capas, E, 15, error);
    if (m.niveles[0].celdas[k].empty()) std::fprintf(stderr, "cell not written: %s\n", error.c_str());
    r.bytes_celdas += (int64_t)m.niveles[0].celdas[k].size();
    if (!g) continue;
    const double x0 = (k % kLado) * kMetros, y0 = (k / kLado) * kMetros;
    for (auto& p : polis) {
      std::fprintf(g, "%s{\"type\":\"Feature\",\"properties\":{\"layer\":%d,\"name\":\"%s\"},"
                   "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[",
                   primero ? "" : ",\n", p.capa, p.nombre.c_str());
      primero = false;
      for (size_t j = 0; j < p.pts.size(); j++)
        std::fprintf(g, "%s[%.3f,%.3f]", j ? "," : "", x0 + p.pts[j].first, y0 + p.pts[j].second);
      std::fputs("]}}", g);
    }
  }
  if (g) {
    std::fputs("\n]}\n", g);
    std::fclose(g);
    const std::string orden = "ogr2ogr -f FlatGeobuf " + Carpeta() + "/celdas.fgb " + Carpeta() + "/celdas.geojson";
    if (std::system(orden.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", orden.c_str());
  }
  r.fgb = Carpeta() + "/celdas.fgb";
  r.mpvf = Carpeta() + "/celdas_E" + std::to_string(E) + ".mpvf";
  std::FILE* f = std::fopen(r.mpvf.c_str(), "wb");
  const std::string b = mpvf_test::Escribe(m);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  r.ok = true;
  return r;
}

double ms_nuestro[3] = {0, 0, 0}, ms_ogr[2] = {0, 0};

// Every cell of the level decoded through the cache; the cache is emptied (untimed) first.
void BM_Celdas_Cache(benchmark::State& st) {
  const int E = (int)st.range(0);
  Datos& d = Prepara(E);
  TMapaVectorialFast mapa(nullptr);
  TPolilineaCoords borde(nullptr);
  DString error;
  if (!mapa.Lee_Cabecera(TStringNomFitx(d.mpvf.c_str()), error, nullptr, &borde, false)) {
    st.SkipWithError(error.c_str());
    return;
  }
  double total = 0;
  for (auto _ : st) {
    st.PauseTiming();
    TMapaVectorialFast::GetCache()->VaciaCapa(mapa.Nivel(0));
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kCeldas; k++) {
      TBlockerCelda b;
      TCeldaMapaVectFast* c = mapa.Celda_Cache(0, k / kLado, k % kLado, b);
      if (!c || c->dib.NumPolilineas() != kPolis) {
        st.SkipWithError("cell not decoded");
        return;
      }
      benchmark::DoNotOptimize(c->dib.num_punts);
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  TMapaVectorialFast::GetCache()->VaciaCapa(mapa.Nivel(0));
  ms_nuestro[E] = total / (double)st.iterations() / kCeldas;
  st.SetBytesProcessed((int64_t)st.iterations() * d.bytes_celdas);
  st.counters["per_cell"] = benchmark::Counter(kCeldas, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  st.counters["cell_bytes"] = (double)d.bytes_celdas / kCeldas;
}
BENCHMARK(BM_Celdas_Cache)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One process per cell rectangle: ogr2ogr writes the rectangle's features as GeoJSON (0), or
// ogrinfo lists them (1).
void BM_Ogr_Spat(benchmark::State& st) {
  const int peer = (int)st.range(0);
  Datos& d = Prepara(0);
  std::vector<std::string> ordenes;
  for (int k = 0; k < kCeldas; k++) {
    const double x0 = (k % kLado) * kMetros, y0 = (k / kLado) * kMetros;
    char o[512];
    std::snprintf(o, sizeof o,
                  peer == 0 ? "ogr2ogr -spat %g %g %g %g -f GeoJSON /dev/stdout %s > /dev/null"
                            : "ogrinfo -ro -al -q -spat %g %g %g %g %s > /dev/null",
                  x0, y0, x0 + kMetros, y0 + kMetros, d.fgb.c_str());
    ordenes.push_back(o);
  }
  // Each rectangle holds exactly its cell's polylines.
  const std::string cuenta = "ogrinfo -ro -so -al -spat 0 0 1000 1000 " + d.fgb + " | grep -q 'Feature Count: " +
                             std::to_string(kPolis) + "$'";
  if (std::system(cuenta.c_str()) != 0) {
    st.SkipWithError("the first rectangle does not hold one cell's polylines");
    return;
  }
  double total = 0;
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    for (auto& o : ordenes) {
      if (std::system(o.c_str()) != 0) {
        st.SkipWithError(("failed: " + o).c_str());
        return;
      }
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  ms_ogr[peer] = total / (double)st.iterations() / kCeldas;
  st.SetBytesProcessed((int64_t)st.iterations() * d.bytes_celdas);
  st.counters["per_cell"] = benchmark::Counter(kCeldas, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_Ogr_Spat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const char* peers[2] = {"ogr2ogr -spat -f GeoJSON", "ogrinfo -al -q -spat"};
  for (int E = 0; E < 3; E++) {
    for (int p = 0; p < 2; p++) {
      if (ms_nuestro[E] > 0 && ms_ogr[p] > 0)
        std::printf("E %d: %.3f ms per cell; %s: %.1f ms per cell; ratio %.0f\n", E, ms_nuestro[E], peers[p],
                    ms_ogr[p], ms_ogr[p] / ms_nuestro[E]);
    }
  }
  return 0;
}
