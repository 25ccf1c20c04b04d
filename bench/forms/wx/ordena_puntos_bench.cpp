// Sorting the rows of a 100,000-point track list by a field through the list's own sort
// (each point asked for its value, the selection kept), beside std::stable_sort over keys
// computed beforehand: the floor any field sort could reach. Both start from the track's
// order every time. At the end the ratio (peer / ours; above 1 ours is faster).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "forms/comun/tcFrame_Listas.h"

namespace {
const int N = 100000;
const TEnumCampo kAltura = 6;

TVolGPS& Track() {
  static TVolGPS* t = nullptr;
  if (t) return *t;
  t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < N; i++) {
    TPuntVol q;
    q.coord.lon = TPuntoCoord::Codifica(2.0 + 0.0001 * i);
    q.coord.lat = TPuntoCoord::Codifica(41.0 + 0.00003 * (i % 97));
    q.SetAlturaGPS((float)((i * 7919) % 3001));  // many ties, no order
    q.tiempo.segs = 1.7e9 + 2.0 * i;
    volgps_prueba::Anyade_Punto_cp(*t, q, -1, false);
  }
  volgps_prueba::TeModifique(*t, nullptr);
  return *t;
}

void BM_Lista_Reordena(benchmark::State& state) {
  TVolGPS& t = Track();
  TFrameListasDatos d;
  d.Init(volgps_prueba::Elem(&t), 0, nullptr);
  d.campos << "343,6,";
  d.Init_Header();
  VectorP<TElementoGPS> original(N, 1000, false);
  d.Rellena_Lista(original);
  d.campo_orden = kAltura;
  d.direccion_orden = 1;
  for (auto _ : state) {
    state.PauseTiming();
    d.filas.Vacia(false);
    for (int i = 0; i < original.Numero(); i++) d.filas.Anyade(original[i]);
    d.tabla.SetNumFilas(d.filas.Numero());
    d.tabla.Clear_Seleccion();
    d.tabla.Selecciona(N / 2);
    state.ResumeTiming();
    d.Reordena_Items(nullptr);
    benchmark::DoNotOptimize(d.filas.Numero());
  }
  if (d.filas.Numero() != N) state.SkipWithError("rows lost");
}
BENCHMARK(BM_Lista_Reordena)->Unit(benchmark::kMillisecond);

void BM_stable_sort_claves(benchmark::State& state) {
  TVolGPS& t = Track();
  std::vector<std::pair<double, TElementoGPS*>> original;
  original.reserve(N);
  for (int i = 0; i < N; i++) {
    TValCampo v;
    volgps_prueba::GetSubObjeto(t, i)->Retorna_Val_Campo_Global1(kAltura, v, true, false);
    original.emplace_back(v.numero, volgps_prueba::GetSubObjeto(t, i));
  }
  std::vector<std::pair<double, TElementoGPS*>> filas;
  for (auto _ : state) {
    state.PauseTiming();
    filas = original;
    state.ResumeTiming();
    std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(filas.data());
  }
}
BENCHMARK(BM_stable_sort_claves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Lista_Reordena"), suyo = rep.Tiempo("BM_stable_sort_claves");
  if (nuestro > 0 && suyo > 0)
    std::printf("\nlist sort %.2f ms, stable_sort on keys %.2f ms, ratio (stable_sort / list): %.3f\n", nuestro, suyo,
                suyo / nuestro);
  benchmark::Shutdown();
  return 0;
}
