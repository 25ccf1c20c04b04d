// A graph of 10 tracks x 50,000 points x 5 series (altitude, speed, vario, point number, wind
// speed) in the filled style 3, every point coloured by its altitude through a value-to-colour
// table, drawn into a 1200 x 300 software context: one iteration builds the graph over the
// tracks and paints it (every point read from its track). Beside it gnuplot (Debian's
// gnuplot-nox, tools/install_deps.sh --with-bench) as a whole process plotting the same 50
// series from a binary file of doubles to a 1200 x 300 PNG with pngcairo, each line coloured
// per point by its track's altitude (lc palette). Wall-clock times; at the end the ratio
// (gnuplot's time / ours; above 1 ours is faster).
//   build/bench/bench_graficas_series
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/graficas_gps2.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

const int kTracks = 10, kPuntos = 50000, kSeries = 5, kAncho = 1200, kAlto = 300;
const double kInicio = 1700000000;
const int kCampos[kSeries] = {6, 3, 10, 15, 8};

std::string carpeta;
VectorP<TTrackRutaBase> lista;
TColorVariableParams tabla;

double Altura_Bench(int k, int i) {
  return 500 + 40 * k + 800 * std::sin(3.14159 * i / kPuntos) + 60 * std::sin(i / (300.0 + 37 * k));
}

// One graph of every track, built and painted; the number of curves drawn.
int Pinta_Grafica_Bench(TDibIGrasterizable& bmp) {
  TIntervalTempsUTC intervalo;
  TCampos campos;
  for (int c : kCampos) campos.Anyade(c);
  TGraficasGPS2 g(lista, intervalo, false, &campos, nullptr);
  g.estilo = 3;
  g.idc.BeginPaint(bmp);
  g.idc.ancho = g.idc.clientWidth = kAncho;
  g.idc.alto = g.idc.clientHeight = kAlto;
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  g.idc.EndPaint();
  return g.ejes_y.Numero() * lista.Numero();
}

void BM_Grafica_Estilo3(benchmark::State& state) {
  TDibIGrasterizable bmp;
  bmp.Crea(kAncho, -kAlto);
  int curvas = 0;
  for (auto _ : state) {
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    curvas = Pinta_Grafica_Bench(bmp);
  }
  state.counters["curvas"] = curvas;
  if (curvas != kTracks * kSeries) state.SkipWithError("the graph did not take every series of every track");
}
BENCHMARK(BM_Grafica_Estilo3)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Orden_Gnuplot() {
  const int columnas = 1 + kTracks * kSeries;
  return "gnuplot -e \"set terminal pngcairo size " + std::to_string(kAncho) + "," + std::to_string(kAlto) +
         "; set output '" + carpeta + "/gnuplot.png'; unset key; unset colorbox; plot for [k=0:" +
         std::to_string(kTracks - 1) + "] for [j=0:" + std::to_string(kSeries - 1) + "] '" + carpeta +
         "/series.bin' binary format='%" + std::to_string(columnas) + "float64' using 1:(column(2+" +
         std::to_string(kSeries) + "*k+j)):(column(2+" + std::to_string(kSeries) +
         "*k)) with lines lc palette\" 2>/dev/null";
}

void BM_gnuplot(benchmark::State& state) {
  const std::string orden = Orden_Gnuplot();
  for (auto _ : state)
    if (std::system(orden.c_str()) != 0) {
      state.SkipWithError("gnuplot failed (tools/install_deps.sh --with-bench installs it)");
      break;
    }
}
BENCHMARK(BM_gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();

// Mean wall-clock milliseconds of n runs of f.
template <class F>
double Media_ms(int n, F f) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; i++) f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

}  // namespace

int main(int argc, char** argv) {
  char plantilla[] = "/tmp/varnoxis-bench-XXXXXX";
  const char* casa = mkdtemp(plantilla);
  if (!casa) return 1;
  carpeta = casa;
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  Ajuste_Set_Int("Campos", "Colorear", 6);
  tabla.SetDegradadoNormal();
  tabla.SetExtremos(0, 2000);

  // The tracks, and the same values as rows of doubles (time, then the five series of each
  // track) for gnuplot.
  std::vector<double> filas;
  filas.reserve((size_t)kPuntos * (1 + kTracks * kSeries));
  std::vector<TVolGPS*> tracks;
  for (int k = 0; k < kTracks; k++) {
    TVolGPS* t = new TVolGPS(nullptr);
    for (int i = 0; i < kPuntos; i++) {
      TPuntVol q;
      q.coord = TPuntoGrados(2.0 + 0.00001 * i + 0.000003 * std::sin(i / 50.0), 41.0 + 0.01 * k);
      q.tiempo.segs = kInicio + i;
      q.SetAlturaGPS(static_cast<float>(Altura_Bench(k, i)));
      t->Anyade_Punto_cp(q, -1, false);
    }
    t->Recalculate(true);
    t->color_variable = &tabla;  // the tracks are never freed: the table is not theirs
    tracks.push_back(t);
    lista.Anyade(*t);
  }
  for (int i = 0; i < kPuntos; i++) {
    filas.push_back(kInicio + i);
    for (int k = 0; k < kTracks; k++)
      for (int c : kCampos) {
        TValCampo v;
        TParamsRetValCampo p;
        filas.push_back(tracks[k]->Retorna_Val_Campo_Punto(c, i, v, p) ? v.numero : 0);
      }
  }
  std::ofstream(carpeta + "/series.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(filas.data()), (std::streamsize)(filas.size() * sizeof(double)));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  TDibIGrasterizable bmp;
  bmp.Crea(kAncho, -kAlto);
  const double nuestro = Media_ms(5, [&] { Pinta_Grafica_Bench(bmp); });
  const std::string orden = Orden_Gnuplot();
  bool ok = true;
  const double suyo = Media_ms(3, [&] { ok = ok && std::system(orden.c_str()) == 0; });
  if (ok)
    std::printf("\n10 tracks x 50,000 points x 5 series, style 3 with per-point colours at 1200 x 300: graph %.1f ms, "
                "gnuplot %.1f ms; ratio (gnuplot / ours) %.2f\n",
                nuestro, suyo, suyo / nuestro);
  benchmark::Shutdown();
  if (std::getenv("VARNO_BENCH_PNG")) std::system(("cp '" + carpeta + "/gnuplot.png' /tmp/varno_gnuplot.png").c_str());
  std::system((std::string("rm -rf '") + carpeta + "'").c_str());
  return 0;
}
