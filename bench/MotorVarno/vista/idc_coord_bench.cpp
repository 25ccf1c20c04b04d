// Geographic points to pixels through the map view, beside PROJ on the same UTM conversion:
// IDCcoord::cvar (projection and transform, flat and perspective), the fixed-point path
// cvar_matrixInt on cell-local integer points, and proj_trans_generic followed by the same
// affine transform to pixels. PROJ gets radians, prepared outside the timing.
//   build/bench/bench_idc_coord [--benchmark_filter=...]
// Counter: points/s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/vista/idc_gps.h"

#ifdef VARNO_HAVE_PROJ
#include <proj.h>
#endif

namespace {

const double kRad = 0.017453292519943295;

bool Prepara() {
  return Carga_Datos_Bench();
}

// A 1920 x 1080 view of UTM zone 31 at a pixel per 500 m, flat or tilted.
IDC_Varnoxis& Vista(int modo) {
  static std::map<int, std::unique_ptr<IDC_Varnoxis>> vistas;
  auto& v = vistas[modo];
  if (v) return *v;
  v.reset(new IDC_Varnoxis);
  v->clientWidth = 1920;
  v->clientHeight = 1080;
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  v->Set_Proyeccion(utm);
  v->modo3D = modo;
  v->anguloX = modo ? 0.8f : 0;
  v->SetRumboVista(0.3f);
  TPuntoCoord c;
  c = TPuntoGrados(3, 46, 0);
  v->Posiciona_Centro_y_Escala(c, 0.002f);
  v->Calcula_Matrices();
  return *v;
}

struct Lote {
  std::vector<TPuntoCoord> coords;
  std::vector<double> lon, lat;  // radians, for PROJ
  std::vector<TPointIG> locales;
};

const Lote& Puntos(int n) {
  static std::map<int, Lote> lotes;
  Lote& l = lotes[n];
  if (!l.coords.empty()) return l;
  uint64_t s = 7;
  auto azar = [&s]() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (double)(s >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < n; i++) {
    TPuntoCoord c;
    c = TPuntoGrados(1 + 4 * azar(), 44 + 4 * azar(), 0);
    l.coords.push_back(c);
    l.lon.push_back(c.Lon() * kRad);
    l.lat.push_back(c.Lat() * kRad);
    l.locales.emplace_back(4 + (int)(4076 * azar()), 4 + (int)(4076 * azar()));
  }
  return l;
}

void Ritmo(benchmark::State& st, size_t n) {
  st.counters["points/s"] = benchmark::Counter((double)n * st.iterations(), benchmark::Counter::kIsRate);
}

void Coord(benchmark::State& st, int modo) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos((int)st.range(0));
  IDC_Varnoxis& v = Vista(modo);
  TPointIG p;
  for (auto _ : st)
    for (const TPuntoCoord& c : l.coords) {
      v.cvar(c, p);
      benchmark::DoNotOptimize(p.x);
    }
  Ritmo(st, l.coords.size());
}

// Integer points of a cell of 4080 units of 25 m pushed on the view, as bulk drawing does.
void Entero(benchmark::State& st, int modo) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos((int)st.range(0));
  IDC_Varnoxis& v = Vista(modo);
  vector2D origen(v.centroVista.x - 51000, v.centroVista.y - 51000);
  v.Empila_Transformacion(TMatriz3Desp(origen) * TMatrizEscala(25), false, true, 1);
  v.CalculaMatrixInts(true);
  if (!v.matrizIntValida) {
    v.Desempila_Transformacion();
    return st.SkipWithError("no fixed-point copy");
  }
  TPointIG p;
  for (auto _ : st)
    for (const TPointIG& q : l.locales) {
      v.cvar_matrixInt(q, p, 4080);
      benchmark::DoNotOptimize(p.x);
    }
  v.Desempila_Transformacion();
  Ritmo(st, l.locales.size());
}

#ifdef VARNO_HAVE_PROJ
void Proj(benchmark::State& st, int) {
  if (!Prepara()) return st.SkipWithError("no datum table (set VARNOXIS_DATA_DIR)");
  const Lote& l = Puntos((int)st.range(0));
  IDC_Varnoxis& v = Vista(0);
  const TMatriz3 m = v.matriz;
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* P = proj_create(ctx, "+proj=utm +zone=31 +ellps=WGS84");
  if (!P) {
    proj_context_destroy(ctx);
    return st.SkipWithError("PROJ refused the projection");
  }
  size_t n = l.coords.size();
  std::vector<double> x(n), y(n);
  std::vector<TPointIG> pixeles(n);
  for (auto _ : st) {
    st.PauseTiming();
    x = l.lon;
    y = l.lat;
    st.ResumeTiming();
    proj_trans_generic(P, PJ_FWD, x.data(), sizeof(double), n, y.data(), sizeof(double), n, nullptr, 0, 0, nullptr, 0,
                       0);
    for (size_t i = 0; i < n; i++) {
      vector2D q = m * vector2D(x[i], y[i]);
      pixeles[i] = TPointIG((int)q.x, (int)q.y);
    }
    benchmark::DoNotOptimize(pixeles.data());
  }
  // The same pixels as ours, to a pixel.
  int distintos = 0;
  TPointIG p;
  for (size_t i = 0; i < n; i++) {
    v.cvar(l.coords[i], p);
    distintos += std::abs(p.x - pixeles[i].x) > 1 || std::abs(p.y - pixeles[i].y) > 1;
  }
  st.counters["pixels_apart"] = distintos;
  Ritmo(st, n);
  proj_destroy(P);
  proj_context_destroy(ctx);
}
#endif

void Tamanos(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)->Arg(1 << 15)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK_CAPTURE(Coord, flat, 0)->Apply(Tamanos);
BENCHMARK_CAPTURE(Coord, perspective, 1)->Apply(Tamanos);
BENCHMARK_CAPTURE(Entero, flat, 0)->Apply(Tamanos);
BENCHMARK_CAPTURE(Entero, perspective, 1)->Apply(Tamanos);
#ifdef VARNO_HAVE_PROJ
BENCHMARK_CAPTURE(Proj, utm_to_pixels, 0)->Apply(Tamanos);
#endif
BENCHMARK_MAIN();
