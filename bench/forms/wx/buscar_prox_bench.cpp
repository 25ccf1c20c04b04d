// The search-nearby dialog's single-waypoint search by name over 200 catalogued waypoint files
// of 5,000 waypoints each (every file read and every name and description compared), beside
// `grep -ril` looking for the same text in the same files, as a whole process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "bench/MotorVarno/datos_bench.h"
#include "forms/wx/Unit_Form_Buscar_Prox.h"

namespace {

const int kFicheros = 200, kWaypoints = 5000;

TPuntoCoord Grados_Bench(double lon, double lat) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat, 0);
  return c;
}

std::string Carpeta() { return Carpeta_Bench("buscar_prox"); }

// The files, and a catalogue naming them; one waypoint in 50 files is the one looked for.
TIndiceMapas& Catalogo() {
  static TIndiceMapas* indice = [] {
    Carga_Datos_Bench();
    auto* ind = new TIndiceMapas(nullptr);
    for (int f = 0; f < kFicheros; f++) {
      TBalizas b(nullptr);
      for (int i = 0; i < kWaypoints; i++) {
        TBaliza* w = new TBaliza(&b);
        w->posicion = Grados_Bench(2.0 + 0.0001 * (i % 100), 41.0 + 0.0001 * (i / 100));
        char nombre[40], descripcion[60];
        std::snprintf(nombre, sizeof nombre, "WP%03d-%04d", f, i);
        std::snprintf(descripcion, sizeof descripcion, "%s %d", f % 4 == 0 && i == 4321 ? "Cabana Alta" : "punto",
                      i);
        w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
        w->SetSubString(1, descripcion);
        b.Anyade(*w, -1, false);  // one extent at the end, not one per waypoint
      }
      const std::string n = Carpeta() + "/f" + std::to_string(f) + ".wpt";
      DString error;
      if (!b.GravateComo(TStringNomFitx(n.c_str()), error, nullptr, nullptr))
        std::fprintf(stderr, "%s: %s\n", n.c_str(), error.c_str());
      TIndexElemRect* e = new TIndexElemRect;
      e->nombre = n.c_str();
      e->tipo = 3;
      e->extremos.Incrementa(Grados_Bench(2.0, 41.0), 0, true);
      e->extremos.Incrementa(Grados_Bench(2.01, 41.005), 0, true);
      ind->ListaObjetos.Anyade(*e);
    }
    return ind;
  }();
  return *indice;
}

void BM_Busca_Waypoints_Indiv(benchmark::State& st) {
  TIndiceMapas& ind = Catalogo();
  for (auto _ : st) {
    std::vector<TResultadoProx> r;
    TForm_Buscar_Prox::Busca_Waypoints_Indiv(ind, Grados_Bench(2.005, 41.002), DString("CABANA"), -1, r);
    if (r.size() != kFicheros / 4) {
      st.SkipWithError("wrong number of waypoints found");
      break;
    }
    benchmark::DoNotOptimize(r.data());
  }
  st.SetItemsProcessed(st.iterations() * kFicheros);
}
BENCHMARK(BM_Busca_Waypoints_Indiv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Grep_Proceso(benchmark::State& st) {
  Catalogo();
  Corre_Proceso(st, "grep -ril cabana " + Carpeta() + " > /dev/null", kFicheros);
}
BENCHMARK(BM_Grep_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe_Velocidad informe("BM_Busca_Waypoints_Indiv/iterations:3/real_time",
                            {{"BM_Grep_Proceso/iterations:3/real_time", "grep -ril"}}, "files/s");
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return std::system(("rm -rf " + Carpeta()).c_str());
}
