// Block files: saving and reading 100,000 waypoints as BWPT and a 10^6-point track as BTRK,
// and the same waypoints carrying one attached document (the multiple-file form).
#include <benchmark/benchmark.h>

#include <string>

#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"

namespace {

// Both the fill and the items-per-second figure use this count, and the read rows compare it with
// what they loaded, so all of them must keep using the same constant.
const int kBalizas = 100000;
const int kPuntos = 1000000;

// Carpeta_Bench keeps the folder made on its first call, so the save rows, the read rows and the
// removal in main all meet in one place.
std::string Carpeta() { return Carpeta_Bench("bwpt"); }

// Fills f with n waypoints along a diagonal, each 0.00001 degree further north and west: number 0
// lies at 40, -3 and number 99,999 at 40.99999, -3.99999. Altitudes run from 0 to 1999 and start
// again. A null adjunto means no attachments.
void Llena(TBalizas& f, int n, const char* adjunto) {
  for (int i = 0; i < n; i++) {
    TBaliza* w = new TBaliza(&f);
    w->posicion.lat = TPuntoCoord::Codifica(40 + i * 1e-5);
    w->posicion.lon = TPuntoCoord::Codifica(-3 - i * 1e-5);
    w->posicion.altura = (float)(i % 2000);
    w->SetSubString(TBaliza::TXT_NOMBRE, ("WP" + std::to_string(i)).c_str());
    w->SetSubString(TBaliza::TXT_DESCRIPCION, "A waypoint of the benchmark");
    // One waypoint in a hundred gets the document, so 100,000 waypoints carry 1,000 references to
    // the same file.
    if (adjunto && i % 100 == 0) w->CreateContenedor()->Anyade_Archivo(adjunto, "notes", 0);
    f.Anyade(*w, -1, false);
  }
}

// The attachment and the waypoints are prepared before the loop, so only GravateComo is timed.
// Each iteration saves over the same name, and the last file stays behind for BM_Lee_BWPT.
void BM_Guarda_BWPT(benchmark::State& st, bool con_adjunto) {
  Carga_Datos_Bench();
  Enlaza_Ficheros_Bloques();
  std::string doc = Carpeta() + "/notes.pdf";
  if (con_adjunto) {
    FILE* f = fopen(doc.c_str(), "wb");
    // Plain text despite the extension: 20,000 numbered lines, 708,890 bytes in all.
    for (int i = 0; i < 20000; i++) fprintf(f, "line %d of the attached document\n", i);
    fclose(f);
  }
  TBalizas w(nullptr);
  Llena(w, kBalizas, con_adjunto ? doc.c_str() : nullptr);
  std::string nombre = Carpeta() + (con_adjunto ? "/adj.bwpt" : "/w.bwpt");
  for (auto _ : st) {
    DString error;
    if (!w.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) {
      st.SkipWithError(error.c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kBalizas);
}

// Needs the file that BM_Guarda_BWPT saved with the same con_adjunto; the two build the same name,
// so change both together.
void BM_Lee_BWPT(benchmark::State& st, bool con_adjunto) {
  StartMultipeFiles();
  std::string nombre = Carpeta() + (con_adjunto ? "/adj.bwpt" : "/w.bwpt");
  for (auto _ : st) {
    // A new list for each iteration keeps the count check honest; building and destroying it is
    // part of the measured time.
    TBalizas w(nullptr);
    DString error;
    if (!w.LeeEx(TStringNomFitx(nombre.c_str()), error, nullptr, false, nullptr) || w.Numero() != kBalizas) {
      st.SkipWithError(error.c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kBalizas);
}

// The track is filled once outside the loop, so the row times the save alone.
void BM_Guarda_BTRK(benchmark::State& st) {
  Carga_Datos_Bench();
  Enlaza_Ficheros_Bloques();
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Track_Bench(v, kPuntos, 1.7e9, true, 0);
  std::string nombre = Carpeta() + "/t.btrk";
  for (auto _ : st) {
    DString error;
    if (!volgps_prueba::GravateComo(v, TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) {
      st.SkipWithError(error.c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

void BM_Lee_BTRK(benchmark::State& st) {
  std::string nombre = Carpeta() + "/t.btrk";
  for (auto _ : st) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    DString error;
    // A read that succeeds but yields another number of points also stops the row, so a short read
    // can't pass as a fast one.
    if (!volgps_prueba::Lee_BTRK(v, TStringNomFitx(nombre.c_str()), error, nullptr, false) || volgps_prueba::NumeroPuntos(v) != kPuntos) {
      st.SkipWithError(error.c_str());
      break;
    }
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

// Benchmarks run in the order registered here, so each save must stay ahead of the read that opens
// its file.
BENCHMARK_CAPTURE(BM_Guarda_BWPT, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lee_BWPT, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Guarda_BWPT, attached, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lee_BWPT, attached, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Guarda_BTRK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lee_BTRK)->Unit(benchmark::kMillisecond);

}  // namespace

// Carpeta is passed as a function, called again after the runs to learn which folder to remove.
int main(int argc, char** argv) { return Corre_Benchmarks(argc, argv, Carpeta); }
