// Projection throughput beside PROJ (proj_trans_generic) in the same run, on the same points:
// transverse Mercator and UTM both ways, Lambert conformal conic inverse (and forward), at
// three batch sizes. PROJ gets its natural input (radians) prepared outside the timing.
//   build/bench/bench_proyecciones [--benchmark_filter=...]
// Counters: points/s; the PROJ rows also give the largest distance between its answers and
// ours for the same input on the batch (max_gap_mm: plane points, forward; max_gap_mm_ground:
// degree points, inverse, as millimetres on the ground).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_lambert.h"
#include "Proyecciones/proy_transversal_mercator.h"

#ifdef VARNO_HAVE_PROJ
#include <proj.h>
#endif

namespace {

const double kRad = 0.017453292519943295;

bool Prepara() {
  static bool listo = false;
  if (listo) return true;
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  std::string programa = std::string(datos ? datos : "build/bin/data") + "/varnoxis";
  TStringNomFitx::Set_this_Path_Exe(programa.c_str());
  TStringNomFitx::Set_this_Path_de_AppData("/nonexistent-varnoxis-bench");
  DString error;
  listo = Datums.Lee(error);
  return listo;
}

// One projection of each row, its PROJ string and the area its points are drawn from.
struct Fila {
  const char* proj;
  double lon0, lon1, lat0, lat1;
};

const Fila kTM = {"+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=WGS84", -5.5, 1.5,
                  49, 61};
const Fila kUTM = {"+proj=utm +zone=31 +ellps=WGS84", 0, 6, 0, 80};
const Fila kLCC = {"+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=WGS84", -5, 10,
                   41, 52};

TProyeccionVirtual* Nuestra(const Fila& f) {
  static TProyeccionTransversalMercator tm;
  static TProyeccionUTM utm(31, true);
  static TProyeccionLambert_2SP lcc;
  static bool hecho = false;
  if (!hecho) {
    tm.datos_tm.lat0 = 49;
    tm.datos_tm.lon0 = -2;
    tm.datos_tm.k0 = 0.9996012717;
    tm.datos_tm.falso_este = 400000;
    tm.datos_tm.falso_norte = -100000;
    lcc.lat1 = 44;
    lcc.lat2 = 49;
    lcc.lat_origen = 46.5;
    lcc.lon0 = 3;
    lcc.falso_este = 700000;
    lcc.falso_norte = 6600000;
    lcc.datum_calculado = 0;
    lcc.Calculos();
    hecho = true;
  }
  if (&f == &kTM) return &tm;
  if (&f == &kUTM) return &utm;
  return &lcc;
}

// The same seeded points for every run: degrees, the plane points ours gives for them, and
// ours back from those plane points.
struct Lote {
  std::vector<TPuntoGrados> grados;
  std::vector<vector3D> plano;
  std::vector<TPuntoGrados> vuelta;
};

const Lote& Puntos(const Fila& f, int n) {
  static std::map<std::pair<const Fila*, int>, Lote> lotes;
  Lote& l = lotes[{&f, n}];
  if (!l.grados.empty()) return l;
  uint64_t s = 7;
  auto azar = [&s]() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double)(s >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < n; i++) {
    l.grados.emplace_back(f.lon0 + (f.lon1 - f.lon0) * azar(), f.lat0 + (f.lat1 - f.lat0) * azar());
    vector3D v(0, 0, 0);
    Nuestra(f)->Grados_a_Proyeccion(l.grados.back(), v, 0);
    l.plano.push_back(v);
    TPuntoGrados g;
    Nuestra(f)->Proyeccion_a_Grados(v, g, 0);
    l.vuelta.push_back(g);
  }
  return l;
}

void Ritmo(benchmark::State& st, size_t n) {
  st.counters["points/s"] = benchmark::Counter((double)n * st.iterations(), benchmark::Counter::kIsRate);
}

void Directa(benchmark::State& st, const Fila* f) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos(*f, (int)st.range(0));
  TProyeccionVirtual* p = Nuestra(*f);
  vector3D v(0, 0, 0);
  for (auto _ : st)
    for (const TPuntoGrados& g : l.grados) {
      p->Grados_a_Proyeccion(g, v, 0);
      benchmark::DoNotOptimize(v.x);
    }
  Ritmo(st, l.grados.size());
}

void Inversa(benchmark::State& st, const Fila* f) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos(*f, (int)st.range(0));
  TProyeccionVirtual* p = Nuestra(*f);
  TPuntoGrados g;
  for (auto _ : st)
    for (const vector3D& v : l.plano) {
      p->Proyeccion_a_Grados(v, g, 0);
      benchmark::DoNotOptimize(g.x);
    }
  Ritmo(st, l.plano.size());
}

#ifdef VARNO_HAVE_PROJ
void Proj(benchmark::State& st, const Fila* f, bool inversa) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos(*f, (int)st.range(0));
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* P = proj_create(ctx, f->proj);
  if (!P) {
    proj_context_destroy(ctx);
    return st.SkipWithError("PROJ refused the projection");
  }
  size_t n = l.grados.size();
  std::vector<double> x0(n), y0(n), x(n), y(n);
  for (size_t i = 0; i < n; i++) {
    x0[i] = inversa ? l.plano[i].x : l.grados[i].x * kRad;
    y0[i] = inversa ? l.plano[i].y : l.grados[i].y * kRad;
  }
  for (auto _ : st) {
    st.PauseTiming();
    x = x0;
    y = y0;
    st.ResumeTiming();
    proj_trans_generic(P, inversa ? PJ_INV : PJ_FWD, x.data(), sizeof(double), n, y.data(), sizeof(double), n, nullptr,
                       0, 0, nullptr, 0, 0);
    benchmark::DoNotOptimize(x.data());
  }
  // The same answers as ours for the same input: the largest gap on the batch.
  double peor = 0;
  for (size_t i = 0; i < n; i++) {
    if (inversa) {
      const TPuntoGrados& g = l.vuelta[i];
      double dx = (x[i] / kRad - g.x) * std::cos(g.y * kRad), dy = y[i] / kRad - g.y;
      peor = std::fmax(peor, std::hypot(dx, dy) * 111195e3);
    } else {
      peor = std::fmax(peor, std::hypot(x[i] - l.plano[i].x, y[i] - l.plano[i].y) * 1000);
    }
  }
  st.counters[inversa ? "max_gap_mm_ground" : "max_gap_mm"] = peor;
  Ritmo(st, n);
  proj_destroy(P);
  proj_context_destroy(ctx);
}
#endif

void Tamanos(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)->Arg(1 << 15)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK_CAPTURE(Directa, tmerc, &kTM)->Apply(Tamanos);
BENCHMARK_CAPTURE(Inversa, tmerc, &kTM)->Apply(Tamanos);
BENCHMARK_CAPTURE(Directa, utm, &kUTM)->Apply(Tamanos);
BENCHMARK_CAPTURE(Inversa, utm, &kUTM)->Apply(Tamanos);
BENCHMARK_CAPTURE(Directa, lcc, &kLCC)->Apply(Tamanos);
BENCHMARK_CAPTURE(Inversa, lcc, &kLCC)->Apply(Tamanos);
#ifdef VARNO_HAVE_PROJ
BENCHMARK_CAPTURE(Proj, tmerc_fwd, &kTM, false)->Apply(Tamanos);
BENCHMARK_CAPTURE(Proj, tmerc_inv, &kTM, true)->Apply(Tamanos);
BENCHMARK_CAPTURE(Proj, utm_fwd, &kUTM, false)->Apply(Tamanos);
BENCHMARK_CAPTURE(Proj, utm_inv, &kUTM, true)->Apply(Tamanos);
BENCHMARK_CAPTURE(Proj, lcc_fwd, &kLCC, false)->Apply(Tamanos);
BENCHMARK_CAPTURE(Proj, lcc_inv, &kLCC, true)->Apply(Tamanos);
#endif
BENCHMARK_MAIN();
