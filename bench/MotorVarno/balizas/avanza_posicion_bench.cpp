// Following a mobile along a route leg of 100,000 vertices: one Avanza_Posicion per fix, as the
// moving-map navigation calls it on every new position. Own baseline; no outside tool does this.
#include <benchmark/benchmark.h>

#include <cmath>

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "tests/MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord P(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

class Ruta : public TTrackRutaBase {
 public:
  Ruta() : TTrackRutaBase(TIPO_OBJ_RUTA, nullptr) {}
  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
  double Distancia_entre_wpt(int a, int b) const override {
    double d = 0;
    for (int k = a; k < b; k++) d += (*this)[k + 1].polilinea->longitud;
    return d;
  }
  bool HayPolilinea_Tras_wpt(int k) const override { return Existe(k + 1); }
  bool Localiza_Punto_Polilinea(int k, const TPuntoCoord& p, TDatosBuscarPunto& b) override {
    return Existe(k + 1) && (*this)[k + 1].polilinea->Localiza_Punto_Polilinea(p, b);
  }
  bool Incre_Extremos_2(TRectCoord&, int, int) override { return false; }
};

// A winding leg of n vertices about 10 m apart.
std::vector<TPuntoCoord> Sinuoso(int n) {
  std::vector<TPuntoCoord> v;
  const double paso = 10 / 111195.0;
  for (int i = 0; i < n; i++) v.push_back(P(40 + i * paso, -3 + 0.002 * std::sin(i * 0.01)));
  return v;
}

void BM_Avanza_Posicion_Polilinea(benchmark::State& st) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  const int n = 100000;
  std::vector<TPuntoCoord> v = Sinuoso(n);
  Ruta r;
  TBaliza* a = new TBaliza();
  a->posicion = v.front();
  r.Anyade(*a);
  TBaliza* b = new TBaliza();
  b->posicion = v.back();
  TPolilineaCoords* l = new TPolilineaCoords(nullptr);
  for (const TPuntoCoord& p : v) l->Anyade_Punto(p);
  l->Calcula_Longitud_Tramos(0);
  b->Set_Polilinea(l);
  r.Anyade(*b);
  // Fixes 15 m east of every 97th vertex, walking the leg.
  std::vector<TPuntoCoord> fixes;
  for (int i = 0; i < n; i += 97) fixes.push_back(P(v[i].Lat(), v[i].Lon() + 15 / 85000.0));
  size_t k = 0;
  for (auto _ : st) {
    float pos = 0.5f, dist = 0, rumbo = -1;
    bool en = false;
    TPuntoCoord proy;
    r.Avanza_Posicion(pos, dist, fixes[k], en, proy, 0, 0, rumbo, 0, 100, 0);
    benchmark::DoNotOptimize(dist);
    k = (k + 1) % fixes.size();
  }
  st.SetLabel("one fix, 10^5-vertex leg");
}
BENCHMARK(BM_Avanza_Posicion_Polilinea)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
