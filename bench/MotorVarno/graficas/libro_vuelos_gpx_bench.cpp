// The logbook GPX of 5,000 flights (ten reduced-track points each) written and read back into
// a fresh logbook; beside gpsbabel reading the same file and writing it as GPX, as a whole
// process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "MotorVarno/graficas/libro_vuelos.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

const int kVuelos = 5000;

void Llena(TLibro_de_Vuelos& libro) {
  auto vacio_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vacio = *vacio_propio;
  DString error;
  int id = 0;
  for (int i = 0; i < kVuelos; i++) {
    const TTempsLocal salida(2015 + i % 10, 1 + i % 12, 1 + i % 28, 10 + i % 6, i % 60, 0);
    libro.Anyade(vacio, error, id, "bench", &salida);
    TCabeceraVol& c = libro.Vuelos[libro.Vuelos.Numero() - 1];
    c.Despegue = "Take-off site";
    c.Piloto = "Pilot";
    c.DistRecorrida = 1000.0 * (i % 200);
    c.DistOLC = 800.0 * (i % 200);
    c.Duracion = 60.0 * (i % 300);
    for (int j = 0; j < 10; j++) {
      c.Puntos[j].coord.lat = TPuntoCoord::Codifica(45 + 0.01 * j + 0.0001 * (i % 100));
      c.Puntos[j].coord.lon = TPuntoCoord::Codifica(6 + 0.02 * j);
      c.Puntos[j].coord.altura = 1000 + 10 * j;
      c.Puntos[j].tiempo = TTemps(2020, 6, 1, 10, j, 0).Segs1970() + 86400.0 * (i % 1000);
    }
    c.NumPuntos = 10;
  }
}

std::string fichero;

void BM_Libro_GPX_Guarda_Lee(benchmark::State& st) {
  Carga_Datos_Bench();
  TLibro_de_Vuelos libro;
  Llena(libro);
  fichero = Carpeta_Bench("libro_gpx") + "/libro.gpx";
  for (auto _ : st) {
    DString error;
    if (!libro.Guarda_Libro_GPX(TStringNomFitx(fichero.c_str()), error)) st.SkipWithError(error.c_str());
    TLibro_de_Vuelos leido;
    if (!leido.Lee_Libro_GPX(TStringNomFitx(fichero.c_str()), error) || leido.Vuelos.Numero() != kVuelos)
      st.SkipWithError("not read back");
  }
  st.SetItemsProcessed(st.iterations() * kVuelos);
}
BENCHMARK(BM_Libro_GPX_Guarda_Lee)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Proceso(benchmark::State& st) {
  if (fichero.empty()) {
    st.SkipWithError("no file");
    return;
  }
  Corre_Proceso(st, "gpsbabel -t -i gpx -f " + fichero + " -o gpx -F /dev/null", kVuelos);
}
BENCHMARK(BM_Gpsbabel_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Informe_Velocidad informe("BM_Libro_GPX_Guarda_Lee/iterations:3/real_time",
                            {{"BM_Gpsbabel_Proceso/iterations:3/real_time", "gpsbabel"}}, "flights/s");
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return 0;
}
