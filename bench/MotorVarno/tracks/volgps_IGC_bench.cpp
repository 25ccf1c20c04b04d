// IGC files: opening and saving a 10^6-fix flight with two extension columns as a whole
// process, beside gpsbabel reading and writing the same file as IGC; the save with the
// system's signature against the same save unsigned.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"

namespace {

const int kFixes = 1000000;

std::string Carpeta() { return Carpeta_Bench("igc"); }

// A flight recorder file of n fixes a second apart around 46 N 7 E, from 2021-06-14 08:00
// UTC (it runs past midnight), with ground speed and satellites in columns 36-40.
void Escribe_IGC(const std::string& nombre, int n) {
  FILE* f = fopen(nombre.c_str(), "wb");
  fputs("AXXXABC Bench\r\nHFDTE140621\r\nHFPLTPILOTINCHARGE:Bench\r\nHFGTYGLIDERTYPE:Test\r\n"
        "I023638GSP3940SIU\r\n", f);
  for (int i = 0; i < n; i++) {
    const int s = (8 * 3600 + i) % 86400;
    const double lat = 46 + 0.2 * std::sin(i * 1e-5), lon = 7 + 0.3 * std::cos(i * 1.3e-5);
    const int mlat = (int)std::lround(lat * 60000), mlon = (int)std::lround(lon * 60000);
    const int alt = 1500 + (int)(800 * std::sin(i * 1e-3));
    fprintf(f, "B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d%03d%02d\r\n", s / 3600, s / 60 % 60,
            s % 60, mlat / 60000, mlat % 60000, mlon / 60000, mlon % 60000, alt - 12, alt,
            30 + i % 40, 6 + i % 6);
  }
  fclose(f);
}

std::string Programa;

void Prepara() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Escribe_IGC(Carpeta() + "/grande.igc", kFixes);
}

void Corre(benchmark::State& st, const std::string& orden) {
  Prepara();
  Corre_Proceso(st, orden, kFixes);
}

void BM_Igc_Abre_Guarda_Proceso(benchmark::State& st) {
  Corre(st, Programa + " --abre-guarda " + Carpeta() + "/grande.igc " + Carpeta() + "/salida.igc");
}
BENCHMARK(BM_Igc_Abre_Guarda_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Gpsbabel_Igc_Proceso(benchmark::State& st) {
  Corre(st, "gpsbabel -t -i igc -f " + Carpeta() + "/grande.igc -o igc -F " + Carpeta() +
                "/salida_gpsbabel.igc");
}
BENCHMARK(BM_Gpsbabel_Igc_Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same loaded flight saved again and again, signed (digest over every byte) or not.
void Guardado(benchmark::State& st, bool firma) {
  Prepara();
  static TVolGPS* v = [] {
    auto* w = volgps_prueba::Crea(nullptr);
    DString error;
    if (!volgps_prueba::LeeEx(*w, TStringNomFitx((Carpeta() + "/grande.igc").c_str()), error, nullptr, false,
                  nullptr))
      fprintf(stderr, "cannot read the flight: %s\n", error.c_str());
    return w;
  }();
  volgps_prueba::nombre(*v) = (Carpeta() + (firma ? "/firmado.igc" : "/sin_firma.igc")).c_str();
  for (auto _ : st) {
    if (firma) volgps_prueba::Firma_Vuelo_Varnoxis(*v);
    DString error;
    if (!volgps_prueba::Guarda_IGC(*v, error, firma, nullptr)) {
      st.SkipWithError(error.c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * volgps_prueba::NumeroPuntos(*v));
}
void BM_Igc_Guarda_Sin_Firma(benchmark::State& st) { Guardado(st, false); }
void BM_Igc_Guarda_Firmado(benchmark::State& st) { Guardado(st, true); }
BENCHMARK(BM_Igc_Guarda_Sin_Firma)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Igc_Guarda_Firmado)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Programa = Programa_Bench(argv[0]);
  Carga_Datums_Programa(Programa);
  if (argc == 4 && strcmp(argv[1], "--abre-guarda") == 0)
    return Lee_Guarda_Proceso(volgps_prueba::Elem(*volgps_prueba::Nuevo(nullptr)), argv[2], argv[3], false);
  Corre_Benchmarks(argc, argv, Carpeta);
  return 0;
}
