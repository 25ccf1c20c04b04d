// The contest-route search beside the npm optimiser igc-xc-score on the same flights and
// rules (its XContest set: closed when the gap is at most 20% of the triangle, the gap
// subtracted): free distance with three turn points, flat and FAI triangles. The flights are
// written by genera_vuelos_igc.py (beside this file) into $VARNO_BENCH_VUELOS_OLC, or into a
// temporary folder. The peer runs from $VARNO_IGC_XC_SCORE (its package folder, installed
// with npm outside the tree); without it, or without node, only our rows run. Each peer row
// times its solver alone (the file parsed first) and measures its route on our sphere:
// "razon" is our scored distance over the peer's, "km" ours. $VARNO_BENCH_TOLERANCIA sets
// our search's tolerance (default 2e-4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/optimiza_ruta_olc.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

struct TVueloBench {
  std::string fichero;
  std::vector<TPuntoCoord> pts;
  std::map<int, double> nuestro;  // scored metres by kind
};

std::string Carpeta_Fuente() {
  const std::string f(__FILE__);
  return f.substr(0, f.rfind('/'));
}

std::string Carpeta_Vuelos() {
  const char* c = std::getenv("VARNO_BENCH_VUELOS_OLC");
  return c && *c ? std::string(c) : Carpeta_Bench("olc");
}

std::vector<TVueloBench>& Vuelos() {
  static std::vector<TVueloBench> v = [] {
    std::vector<TVueloBench> r;
    Carga_Datos_Bench();
    const std::string carpeta = Carpeta_Vuelos();
    std::vector<std::string> nombres;
    auto lista = [&] {
      nombres.clear();
      if (DIR* d = opendir(carpeta.c_str())) {
        while (dirent* e = readdir(d)) {
          const std::string n = e->d_name;
          if (n.size() > 4 && n.substr(n.size() - 4) == ".igc") nombres.push_back(carpeta + "/" + n);
        }
        closedir(d);
      }
    };
    lista();
    if (nombres.empty()) {
      const std::string orden = "python3 " + Carpeta_Fuente() + "/genera_vuelos_igc.py " + carpeta;
      if (std::system(orden.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", orden.c_str());
      lista();
    }
    std::sort(nombres.begin(), nombres.end());
    for (const std::string& n : nombres) {
      auto vol_propio = volgps_prueba::Nuevo(nullptr);
      TVolGPS& vol = *vol_propio;
      DString error;
      if (!volgps_prueba::Lee_IGC(vol, TStringNomFitx(n.c_str()), error, nullptr, false)) {
        std::fprintf(stderr, "%s: %s\n", n.c_str(), error.c_str());
        continue;
      }
      TVueloBench b;
      b.fichero = n;
      for (int i = 0; i < volgps_prueba::NumeroPuntos(vol); i++)
        if (volgps_prueba::PuntoExiste(vol, i)) b.pts.push_back(volgps_prueba::Punto(vol, i).coord);
      r.push_back(std::move(b));
    }
    return r;
  }();
  return v;
}

const struct {
  ETrackRutaOLC tipo;
  const char* codigo;  // the peer's
} kTipos[] = {{OLC_LIBRE_5, "od"}, {OLC_TRIANGULO, "tri"}, {OLC_TRIANGULO_FAI, "fai"}};

double Optimiza(const TVueloBench& v, int k) {
  TReglasCierre reglas;  // 20% of the triangle, the gap subtracted
  TMonitorProc monitor;
  std::vector<int> f;
  const char* tol = std::getenv("VARNO_BENCH_TOLERANCIA");
  const double r = Optimiza_Ruta_OLC(v.pts.data(), (int)v.pts.size(), kTipos[k].tipo, reglas, monitor, f,
                                     tol && *tol ? std::atof(tol) : 2e-4);
  return r;
}

void BM_Nuestro(benchmark::State& st, size_t vuelo, int k) {
  TVueloBench& v = Vuelos()[vuelo];
  double valor = 0;
  for (auto _ : st) benchmark::DoNotOptimize(valor = Optimiza(v, k));
  v.nuestro[k] = valor;
  st.counters["km"] = valor / 1000;
  st.counters["fijos"] = (double)v.pts.size();
}

// Metres between two positions given in degrees, on our sphere.
double D(const std::vector<std::array<double, 2>>& p, size_t a, size_t b) {
  return Distancia_Grados(TPuntoGrados(p[a][1], p[a][0]), TPuntoGrados(p[b][1], p[b][0]), DIST_CIRCULO_MAXIMO);
}

void BM_Par(benchmark::State& st, size_t vuelo, int k) {
  const char* par = std::getenv("VARNO_IGC_XC_SCORE");
  if (!par || !*par) {
    st.SkipWithError("VARNO_IGC_XC_SCORE is not set");
    return;
  }
  TVueloBench& v = Vuelos()[vuelo];
  const std::string orden = "node " + Carpeta_Fuente() + "/igc_xc_score_tipos.mjs " + par + " " + v.fichero + " " +
                            kTipos[k].codigo;
  double metros = 0;
  for (auto _ : st) {
    FILE* p = popen(orden.c_str(), "r");
    char linea[4096] = {0};
    const bool leida = p && std::fgets(linea, sizeof linea, p);
    if (p) pclose(p);
    double ms = -1;
    std::vector<std::array<double, 2>> ruta;
    if (leida) {
      const char* t = std::strstr(linea, "\"ms\":");
      if (t) ms = std::atof(t + 5);
      // "ruta":[[lat,lon,fix],...]
      if (const char* r = std::strstr(linea, "\"ruta\":[")) {
        r += 8;
        while (*r == '[') {
          double lat, lon;
          if (std::sscanf(r, "[%lf,%lf", &lat, &lon) != 2) break;
          ruta.push_back({lat, lon});
          r = std::strchr(r, ']');
          if (!r) break;
          r++;
          if (*r == ',') r++;
        }
      }
    }
    if (ms < 0 || ruta.size() != 5) {
      st.SkipWithError(("the peer answered nothing: " + orden).c_str());
      return;
    }
    st.SetIterationTime(ms / 1000);
    if (kTipos[k].tipo == OLC_LIBRE_5) {
      metros = D(ruta, 0, 1) + D(ruta, 1, 2) + D(ruta, 2, 3) + D(ruta, 3, 4);
    } else {
      metros = D(ruta, 1, 2) + D(ruta, 2, 3) + D(ruta, 3, 1) - D(ruta, 0, 4);
    }
  }
  st.counters["km"] = metros / 1000;
  if (!v.nuestro.count(k)) v.nuestro[k] = Optimiza(v, k);
  if (metros > 0) st.counters["razon"] = v.nuestro[k] / metros;
}

int Registra() {
  for (size_t i = 0; i < Vuelos().size(); i++) {
    std::string nombre = Vuelos()[i].fichero;
    nombre = nombre.substr(nombre.rfind('/') + 1);
    for (int k = 0; k < 3; k++) {
      const std::string fila = nombre + "/" + kTipos[k].codigo;
      benchmark::RegisterBenchmark(("BM_Nuestro/" + fila).c_str(), BM_Nuestro, i, k)
          ->Unit(benchmark::kMillisecond)->Iterations(1);
      benchmark::RegisterBenchmark(("BM_Par/" + fila).c_str(), BM_Par, i, k)
          ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Registra();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
