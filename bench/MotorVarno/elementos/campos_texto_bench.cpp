// Field value text beside the C library's snprintf("%.*f") of the same numbers, and sorting
// elements by a numeric field beside std::sort of the extracted keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "MotorVarno/elementos/elemento_gps.h"

namespace {

const int kN = 100000;

// Distances, targets, altitudes, speeds, durations, headings and scales of every size.
struct Muestra {
  TEnumCampo campo;
  double numero;
};

const std::vector<Muestra>& Muestras() {
  static const std::vector<Muestra> m = [] {
    std::mt19937 rnd(7);
    std::uniform_real_distribution<double> u(0, 1);
    const TEnumCampo campos[] = {14, 300, 6, 3, 83, 16, 706};
    std::vector<Muestra> r;
    for (int i = 0; i < kN; i++) {
      double x = std::pow(10.0, u(rnd) * 7 - 1) * (u(rnd) < 0.1 ? -1 : 1);
      r.push_back({campos[i % 7], x});
    }
    return r;
  }();
  return m;
}

void BM_Prepara_String_Campo(benchmark::State& st) {
  const auto& m = Muestras();
  TParamsRetValCampo p;
  std::vector<TEnumTipoMagnitudes> mag;
  for (const Muestra& x : m) mag.push_back(Magnitud_Campo(x.campo));
  TValCampo v;
  for (auto _ : st) {
    for (size_t i = 0; i < m.size(); i++) {
      v.numero = m[i].numero;
      v.unidad = 0;
      TElementoGPS::Prepara_String_Campo_S(m[i].campo, v, p, mag[i]);
      benchmark::DoNotOptimize(v.texto.c_str());
    }
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)m.size());
}
BENCHMARK(BM_Prepara_String_Campo)->Unit(benchmark::kMillisecond);

// The peer: the same numbers printed with one or three decimals, no units or rules.
void BM_snprintf(benchmark::State& st) {
  const auto& m = Muestras();
  char buf[512];
  for (auto _ : st) {
    for (size_t i = 0; i < m.size(); i++) {
      std::snprintf(buf, sizeof buf, "%.*f", (int)(i & 1) * 2 + 1, m[i].numero);
      benchmark::DoNotOptimize(buf);
    }
  }
  st.SetItemsProcessed(st.iterations() * (int64_t)m.size());
}
BENCHMARK(BM_snprintf)->Unit(benchmark::kMillisecond);

class Elemento : public TElementoGPS {
 public:
  explicit Elemento(double x) : TElementoGPS(2, nullptr), altura(x) {}
  double altura;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) override {
    if (campo != 6) return false;
    v.numero = altura;
    return true;
  }
};

struct Conjunto {
  std::vector<Elemento*> elementos;
  Conjunto() {
    std::mt19937 rnd(11);
    std::uniform_real_distribution<double> u(-500, 9000);
    for (int i = 0; i < kN; i++) elementos.push_back(new Elemento(u(rnd)));
  }
  ~Conjunto() {
    for (Elemento* e : elementos) delete e;
  }
};

void BM_Sort_VectorP_ElementosGPS(benchmark::State& st) {
  Conjunto c;
  VectorP<TElementoGPS> lista(kN, 1000, false);
  for (auto _ : st) {
    st.PauseTiming();
    lista.Vacia(false);
    for (Elemento* e : c.elementos) lista.Anyade(*e);
    st.ResumeTiming();
    Sort_VectorP_ElementosGPS(lista, 6, 1, nullptr);
    benchmark::DoNotOptimize(&lista[0]);
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_Sort_VectorP_ElementosGPS)->Unit(benchmark::kMillisecond);

// The peer: the keys taken out through the same virtual query, then std::sort of the pairs.
void BM_std_sort_claves(benchmark::State& st) {
  Conjunto c;
  std::vector<std::pair<double, TElementoGPS*>> pares;
  for (auto _ : st) {
    pares.clear();
    for (Elemento* e : c.elementos) {
      TValCampo v;
      e->Retorna_Val_Campo_Global1(6, v, true, false);
      pares.emplace_back(v.numero, e);
    }
    std::sort(pares.begin(), pares.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(pares.data());
  }
  st.SetItemsProcessed(st.iterations() * kN);
}
BENCHMARK(BM_std_sort_claves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
