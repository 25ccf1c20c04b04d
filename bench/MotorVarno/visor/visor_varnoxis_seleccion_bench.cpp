// The element under the pointer as every mouse position asks it (Busca_Objeto_en, all the
// hit rules in their order) over a document of one waypoint file of 10,000 waypoints and 5
// visible tracks of 100,000 points each (510,000 points) over 40 x 40 km near 46 N 3 E, on a
// blank map in a 1920 x 1080 UTM zone 31 view at 25 m a pixel. Each call points within 40 m
// of a random point: even calls near a waypoint, odd ones near a track point. Beside it, a
// shapely STRtree (GEOS) nearest query for the same pointers over the same 510,000 points in
// UTM metres, run by Debian's python3; the script times the queries alone, not the tree build.
//   build/bench/bench_visor_varnoxis_seleccion
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/shapely_bench.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

constexpr int kBalizas = 10000;
constexpr int kTracks = 5;
constexpr int kPuntos = 100000;
constexpr int kConsultas = 1000;

struct Escena {
  IDC_Varnoxis vista;
  TVisor_Escritorio* visor = nullptr;
  TDatos_Varnoxis* datos = nullptr;
  std::vector<double> este, norte;  // waypoints first, then the track points
  std::vector<TPuntoCoord> punteros;
  std::vector<TPointIG> pixeles;
  bool ok = false;

  Escena() {
    if (!Carga_Datos_Bench()) return;
    vista.clientWidth = 1920;
    vista.clientHeight = 1080;
    visor = Escritorio_Visor(visor_prueba::Crea_Visor(&vista));
    datos = new TDatos_Varnoxis(visor);
    visor->SetDatos(datos);
    TPuntoCoord centro;
    centro = TPuntoGrados(3, 46, 0);
    TPuntoUTM uc;
    centro.A_UTM(uc);
    // The blank map the program puts under loose data.
    TProyeccion utm;
    utm.Set_Proyeccion("NUTM31");
    TRectCoord zona;
    TPuntoCoord a, b;
    a.Set_UTM("31T", uc.x - 25000, uc.y - 25000);
    b.Set_UTM("31T", uc.x + 25000, uc.y + 25000);
    zona.Incrementa(a, 0, true);
    zona.Incrementa(b, 0, true);
    visor->Recarga_Chart_Vacia(zona, &utm);
    vista.Posiciona_Centro_y_Escala(centro, 0.04f);
    vista.Calcula_Matrices();

    std::mt19937 azar(108);
    std::uniform_real_distribution<double> lado(-20000, 20000), paso(-30, 30);
    TBalizas* wpts = new TBalizas(nullptr, 0);
    wpts->nombre = "/tmp/bench.wpt";
    for (int i = 0; i < kBalizas; i++) {
      const double e = uc.x + lado(azar), n = uc.y + lado(azar);
      TBaliza* w = new TBaliza(wpts);
      w->posicion.Set_UTM("31T", e, n);
      wpts->Anyade(*w, -1, false);
      este.push_back(e);
      norte.push_back(n);
    }
    datos->Anyade_Objeto(*wpts);
    for (int k = 0; k < kTracks; k++) {
      TVolGPS* t = volgps_prueba::Crea(nullptr);
      double e = uc.x + lado(azar), n = uc.y + lado(azar);
      for (int i = 0; i < kPuntos; i++) {
        e += paso(azar);
        n += paso(azar);
        TPuntVol q;
        q.coord.Set_UTM("31T", e, n);
        const int j = volgps_prueba::Anyade_Punto_cp(*t, q, -1, false);
        // Where the last paint drew it.
        TPointIG px;
        vista.cvar(volgps_prueba::Punto((*t), j).coord, px);
        volgps_prueba::Set_Pos_Pantalla(*t, j, px);
        este.push_back(e);
        norte.push_back(n);
      }
      datos->Anyade_Objeto(volgps_prueba::Elem(*t));
    }
    std::uniform_int_distribution<int> wpt(0, kBalizas - 1), punto(kBalizas, (int)este.size() - 1);
    std::uniform_real_distribution<double> cerca(-40, 40);
    for (int k = 0; k < kConsultas; k++) {
      const int i = k % 2 == 0 ? wpt(azar) : punto(azar);
      TPuntoCoord p;
      p.Set_UTM("31T", este[i] + cerca(azar), norte[i] + cerca(azar));
      TPointIG q;
      vista.cvar(p, q);
      punteros.push_back(p);
      pixeles.push_back(q);
    }
    ok = true;
  }
};

Escena& La_Escena() {
  static Escena e;
  return e;
}

void BM_Busca_Objeto_en(benchmark::State& st) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  int k = 0, hallados = 0;
  for (auto _ : st) {
    int64_t sub = 0;
    TElementoGPS* x = e.visor->Busca_Objeto_en(e.pixeles[k], sub, false);
    hallados += x != nullptr;
    benchmark::DoNotOptimize(x);
    k = (k + 1) % kConsultas;
  }
  st.counters["found%"] = 100.0 * hallados / st.iterations();
}

void BM_Shapely_STRtree(benchmark::State& st) {
  Escena& e = La_Escena();
  if (!e.ok) {
    st.SkipWithError("no data folder");
    return;
  }
  Shapely_STRtree_Nearest(st, e.este, e.norte, e.punteros);
}

}  // namespace

BENCHMARK(BM_Busca_Objeto_en)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shapely_STRtree)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// The console rows, then the ratio: shapely's seconds per query over ours (above 1: ours faster).
class Cociente : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const double t = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("Busca_Objeto_en") != std::string::npos) nuestro = t;
      if (r.benchmark_name().find("Shapely") != std::string::npos) peer = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double nuestro = -1, peer = -1;
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Cociente informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  if (informe.nuestro > 0 && informe.peer > 0)
    std::printf("ratio (shapely time / ours, above 1 ours faster): %.3f\n", informe.peer / informe.nuestro);
  benchmark::Shutdown();
  return 0;
}
