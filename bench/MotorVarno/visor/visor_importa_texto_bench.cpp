// Importing a 1,000,000-line CSV track (latitude, longitude, altitude) through command 722 of
// the viewer, its dialogs answered at once, as a whole process; beside gpsbabel reading the
// same file (`gpsbabel -i unicsv -f big.csv -o gpx -F /dev/null`).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/importador_datos.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "bench/MotorVarno/datos_bench.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {

// Times the import of a generated CSV track by a fresh run of this binary, beside gpsbabel on the
// same file. Each row calls Prepara for the input and then hands a command line to Corre_Proceso.
// With --importa the program becomes the child: it registers functions that answer the dialogs,
// runs the import command on a new document, and reports through its exit status whether the
// expected number of points arrived.
const int kLineas = 1000000;

std::string Carpeta() { return Carpeta_Bench("importa"); }
std::string Programa;
std::string fichero;

void Prepara() {
  // Whichever row runs first writes the file, so a filtered run still has its input.
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  std::FILE* f = std::fopen((Carpeta() + "/big.csv").c_str(), "w");
  std::fprintf(f, "lat,lon,ele\n");
  // The fixed seed repeats the same random walk on every run.
  std::mt19937 g(3);
  std::uniform_real_distribution<double> paso(-1e-4, 1e-4);
  double lat = 41.5, lon = 2.25;
  for (int i = 0; i < kLineas; i++) {
    lat += paso(g);
    lon += paso(g);
    std::fprintf(f, "%.7f,%.7f,%d\n", lat, lon, 100 + i % 500);
  }
  std::fclose(f);
}

// Takes its answer from fichero, which Importa_Proceso must set before the command runs.
bool Dialogo(TPeticionDialogoArchivo& p) {
  p.nombres.Anyade(DString(fichero.c_str()));
  return true;
}

bool Columnas(const char*, const TStringNomFitx&, const TCampos&, TSchemaImportDataGPS& s) {
  s.separador1 = ",";
  // The order follows the CSV columns: latitude is Y and comes first, then longitude as X, then
  // altitude.
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
  s.campos.Anyade(CAMPOGPS_altura_gps);
  return true;
}

// The child: one viewer and document, the file imported as the command does it.
int Importa_Proceso(const char* f) {
  fichero = f;
  Enlaza_Dialogo_Archivo(Dialogo);
  Enlaza_Dialogo_Importar_TXT(Columnas);
  // Accepts the projection question and leaves both arguments as they came.
  ElemsIO_Enlaza_Pregunta_Proyeccion([](TProyeccion&, int&) { return true; });
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  visor.Ejecuta_Comanda(Command_Vuelos_Importar, false, nullptr, 0);
  // Anything but exactly one track gives -1, which can never equal kLineas and so fails the run.
  const int n = datos.vuelos.Numero() == 1 ? volgps_prueba::NumeroPuntos(*datos.vuelos.Vuelo(0)) : -1;
  // datos is destroyed before the viewer, being declared later, so the viewer lets go of it first.
  visor.SetDatos(nullptr);
  if (n != kLineas) std::fprintf(stderr, "%d points of %d\n", n, kLineas);
  return n == kLineas ? 0 : 1;
}

void BM_Importa_722_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, Programa + " --importa " + Carpeta() + "/big.csv", kLineas);
}
BENCHMARK(BM_Importa_722_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Unicsv_Proceso(benchmark::State& st) {
  Prepara();
  Corre_Proceso(st, "gpsbabel -i unicsv -f " + Carpeta() + "/big.csv -o gpx -F /dev/null", kLineas);
}
BENCHMARK(BM_Gpsbabel_Unicsv_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  if (argc == 3 && std::strcmp(argv[1], "--importa") == 0) return Importa_Proceso(argv[2]);
  return Corre_Benchmarks(argc, argv, Carpeta) == 0 ? 0 : 1;
}
