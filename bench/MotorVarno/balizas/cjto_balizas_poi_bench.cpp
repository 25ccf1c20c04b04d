// Speed-camera proximity per fix over 100,000 radar points held as a radar folder's files
// (eight category files sorted by latitude, as the folder reader leaves them): the waypoint
// lists' search beside a brute-force scan of every point with the same distance.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "tests/MotorVarno/coordenadas/punto_prueba.h"

namespace {

const int kPuntos = 100000;
const int kFicheros = 8;
const int kFixes = 1000;

TPuntoCoord P(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

struct Datos {
  std::unique_ptr<TVecBalizasPOIs> lista;
  std::vector<TPuntoCoord> puntos;
  std::vector<TPuntoCoord> fixes;
  int discrepancias = 0;  // fixes where the two disagree on whether a camera is in range
};

bool Fuerza_Bruta(const std::vector<TPuntoCoord>& puntos, const TPuntoCoord& p) {
  for (const TPuntoCoord& q : puntos)
    if (Distancia(p, q, DIST_CIRCULO_MAXIMO) < 300) return true;
  return false;
}

// Points over a country-sized box; fixes on a drive across it, so some pass near a camera.
Datos& Los_Datos() {
  static Datos d = [] {
    Datos r;
    Config.tiempo_real.Waypoint_Alarm = true;  // proximity of points without attachments
    Config.tiempo_real.DefaultRADAR_radius = 300;
    r.lista.reset(new TVecBalizasPOIs(nullptr));
    std::mt19937 g(7);
    std::uniform_real_distribution<double> lat(36, 44), lon(-9, 3);
    std::vector<TBalizasPOIs*> f;
    for (int k = 0; k < kFicheros; k++) {
      f.push_back(new TBalizasPOIs(r.lista.get(), true));
      r.lista->ficheros.Anyade(*f.back());
    }
    for (int i = 0; i < kPuntos; i++) {
      TBaliza* w = new TBaliza(f[i % kFicheros]);
      w->posicion = P(lat(g), lon(g));
      r.puntos.push_back(w->posicion);
      f[i % kFicheros]->Anyade(*w, -1, false);
    }
    for (TBalizasPOIs* x : f) {
      x->Reordena(TBalizasBase::FuncOrdenarBalizas_latitud);
      x->CompactaQ();
      x->TeModifique();
    }
    for (int i = 0; i < kFixes; i++) {
      const TPuntoCoord& cerca = r.puntos[(size_t)i * 97 % r.puntos.size()];
      r.fixes.push_back(i % 2 ? cerca : P(lat(g), lon(g)));
    }
    for (const TPuntoCoord& p : r.fixes) {
      float dist = -1;
      bool lista = r.lista->Busca_Proximidad(p, -1, 0, dist) != nullptr;
      r.discrepancias += lista != Fuerza_Bruta(r.puntos, p);
    }
    return r;
  }();
  return d;
}

void BM_Radar_Proximidad_Listas(benchmark::State& st) {
  Datos& d = Los_Datos();
  size_t i = 0;
  int hallados = 0;
  for (auto _ : st) {
    float dist = -1;
    TBaliza* w = d.lista->Busca_Proximidad(d.fixes[i++ % d.fixes.size()], -1, 0, dist);
    hallados += w != nullptr;
    benchmark::DoNotOptimize(w);
  }
  st.counters["found_%"] = 100.0 * hallados / (double)st.iterations();
  st.counters["disagree"] = d.discrepancias;
}
BENCHMARK(BM_Radar_Proximidad_Listas);

void BM_Radar_Proximidad_Fuerza_Bruta(benchmark::State& st) {
  Datos& d = Los_Datos();
  size_t i = 0;
  int hallados = 0;
  for (auto _ : st) {
    const TPuntoCoord& p = d.fixes[i++ % d.fixes.size()];
    double mejor = 300;
    int k = -1;
    for (size_t j = 0; j < d.puntos.size(); j++) {
      double x = Distancia(p, d.puntos[j], DIST_CIRCULO_MAXIMO);
      if (x < mejor) {
        mejor = x;
        k = (int)j;
      }
    }
    hallados += k >= 0;
    benchmark::DoNotOptimize(k);
  }
  st.counters["found_%"] = 100.0 * hallados / (double)st.iterations();
}
BENCHMARK(BM_Radar_Proximidad_Fuerza_Bruta);

}  // namespace

BENCHMARK_MAIN();
