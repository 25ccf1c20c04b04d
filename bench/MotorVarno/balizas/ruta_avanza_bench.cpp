// Following a mobile along a detailed route (every leg a road polyline): one Avanza_Posicion
// per fix, as the moving-map navigation calls it on every new position, on the route element
// itself. Own baseline; no outside tool does this.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "tests/MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord P(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

const int kTramos = 200, kVertices = 100;  // 200 legs of 100 vertices about 10 m apart

struct RutaDetallada {
  TRuta ruta{nullptr};
  std::vector<TPuntoCoord> fixes;
  std::vector<float> posiciones;

  RutaDetallada() {
    const double paso = 10 / 111195.0;
    auto punto = [&](int k) { return P(40 + k * paso, -3 + 0.002 * std::sin(k * 0.01)); };
    for (int i = 0; i <= kTramos; i++) ruta.Anyade_coord(punto(i * kVertices), "w");
    for (int i = 0; i < kTramos; i++) {
      TPolilineaCoords* l = new TPolilineaCoords(nullptr);
      for (int k = 0; k <= kVertices; k++) l->Anyade_Punto(punto(i * kVertices + k));
      ruta.Inserta_Polilinea(l, i, false);
    }
    // Fixes 15 m east of every 7th vertex, walking the route, with the leg they are in.
    for (int k = 0; k < kTramos * kVertices; k += 7) {
      TPuntoCoord v = punto(k);
      fixes.push_back(P(v.Lat(), v.Lon() + 15 / 85000.0));
      posiciones.push_back((float)(k / kVertices) + 0.5f);
    }
  }
};

void Avanza(benchmark::State& st, int rango) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  static RutaDetallada d;
  size_t k = 0;
  for (auto _ : st) {
    float pos = d.posiciones[k], dist = 0, rumbo = -1;
    bool en = false;
    TPuntoCoord proy;
    d.ruta.Avanza_Posicion(pos, dist, d.fixes[k], en, proy, 0, 0, rumbo, rango, 100, 0);
    benchmark::DoNotOptimize(dist);
    k = (k + 1) % d.fixes.size();
  }
}

void BM_Ruta_Avanza_Tramo_Actual(benchmark::State& st) {
  Avanza(st, 0);
  st.SetLabel("current leg, 200 legs x 100 vertices");
}
BENCHMARK(BM_Ruta_Avanza_Tramo_Actual)->Unit(benchmark::kMicrosecond);

void BM_Ruta_Avanza_Tres_Tramos(benchmark::State& st) {
  Avanza(st, 1);
  st.SetLabel("current leg and two more");
}
BENCHMARK(BM_Ruta_Avanza_Tres_Tramos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
