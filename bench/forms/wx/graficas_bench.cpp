// The charts panel of the main window rebuilt and painted for 20 tracks of 50,000 points
// (the altitude of each against time, 1 s apart) in a 1200 x 300 paint box: one iteration is
// the panel's Activate (the graph made again) and Refresh, Update of the box (every point read
// from its track, the curves and the labelled axes drawn, the picture copied to the window).
// Beside it gnuplot 5.4 (Debian's gnuplot-nox, tools/install_deps.sh --with-bench) as a whole
// process plotting the same series from a binary file of doubles to a 1200 x 300 PNG with
// pngcairo. Wall-clock times; at the end the ratio (gnuplot's time / ours; above 1 ours is
// faster). Needs a display and the program's data folder (VARNOXIS_DATA_DIR): run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/visor/visor_fwd.h"
#include "bench/forms/wx/bench_wx.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/graficas_gps2.h"
#include "MotorVarno/tracks/volgps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Graficas_2011.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_Graficas.h"
#include "forms/wx/wx_main_frame.h"

namespace {
const int kTracks = 20, kPuntos = 50000, kAncho = 1200, kAlto = 300;
const double kInicio = 1700000000;  // seconds since 1970 of every track's first point

// Altitudes of track k: a slow climb and descent with a wave of its own and some noise.
std::vector<std::vector<double>> Series() {
  std::mt19937 gen(20261219);
  std::normal_distribution<double> ruido(0, 3);
  std::vector<std::vector<double>> s(kTracks, std::vector<double>(kPuntos));
  for (int k = 0; k < kTracks; k++)
    for (int i = 0; i < kPuntos; i++)
      s[k][i] = 500 + 40 * k + 800 * std::sin(3.14159 * i / kPuntos) + 60 * std::sin(i / (300.0 + 37 * k)) + ruido(gen);
  return s;
}

MyFrame* marco = nullptr;
std::string carpeta;

void BM_Panel_Graficas(benchmark::State& state) {
  TDatos_Varnoxis& datos = marco->Datos();
  TVolGPS* primero = datos.vuelos.vuelos.Existe(0) ? &datos.vuelos.vuelos[0] : nullptr;
  marco->EvMuestraGraficas(primero);
  TCFrame_Graficas_2011* panel = marco->Gestor()->Busca<TCFrame_Graficas_2011>();
  auto* caja = panel ? dynamic_cast<TPaintBoxGraf*>(panel->PaintBox()) : nullptr;
  if (!caja) {
    state.SkipWithError("the charts panel did not open");
    return;
  }
  caja->SetSize(kAncho, kAlto);
  // Until the window is mapped and has painted once at its size.
  for (int i = 0; i < 300 && caja->Contexto().Bitmap().Width() != kAncho; i++) {
    caja->SetSize(kAncho, kAlto);
    caja->Refresh();
    caja->Update();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  if (caja->Contexto().Bitmap().Width() != kAncho || caja->Contexto().Bitmap().AbsHeight() != kAlto) {
    state.SkipWithError("the paint box never painted at 1200 x 300");
    return;
  }
  TVisor_Varnoxis* visor = Visor_Varnoxis(&marco->Visor());
  for (auto _ : state) {
    panel->Activate(nullptr, visor);
    caja->Refresh();
    caja->Update();
  }
  // VARNO_BENCH_PPM names a file for the last picture, to set beside gnuplot's by eye.
  if (const char* ppm = std::getenv("VARNO_BENCH_PPM")) {
    const TDibIG& b = caja->Contexto().Bitmap();
    std::ofstream f(ppm, std::ios::binary);
    f << "P6\n" << b.Width() << " " << b.AbsHeight() << "\n255\n";
    for (int y = 0; y < b.AbsHeight(); y++)
      for (int x = 0; x < b.Width(); x++) {
        const uint32_t c = b.GetPixel(x, b.Height() < 0 ? y : b.AbsHeight() - 1 - y).color;
        const char rgb[3] = {(char)(c & 0xFF), (char)(c >> 8 & 0xFF), (char)(c >> 16 & 0xFF)};
        f.write(rgb, 3);
      }
  }
  TGraficasGPS2* g = panel->Grafica();
  state.counters["curvas"] = g ? g->Numero_Curvas() : 0;
  if (!g || g->Numero_Curvas() != kTracks || g->cvarxmetr(g->mapeo_x.total) <= g->cvarxmetr(0))
    state.SkipWithError("the graph did not draw every track");
}
BENCHMARK(BM_Panel_Graficas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_gnuplot(benchmark::State& state) {
  const std::string png = carpeta + "/gnuplot.png";
  std::string orden = "gnuplot -e \"set terminal pngcairo size " + std::to_string(kAncho) + "," +
                      std::to_string(kAlto) + "; set output '" + png +
                      "'; set xdata time; set format x '%H:%M'; unset key; plot for [i=2:" +
                      std::to_string(kTracks + 1) + "] '" + carpeta + "/series.bin' binary format='%" +
                      std::to_string(kTracks + 1) + "float64' using 1:i with lines\" 2>/dev/null";
  for (auto _ : state)
    if (std::system(orden.c_str()) != 0) {
      state.SkipWithError("gnuplot failed (tools/install_deps.sh --with-bench installs it)");
      break;
    }
}
BENCHMARK(BM_gnuplot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  if (!datos || !*datos) {
    std::fprintf(stderr, "set VARNOXIS_DATA_DIR to the program's data folder\n");
    return 1;
  }
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  char plantilla[] = "/tmp/varnoxis-bench-XXXXXX";
  const char* casa = mkdtemp(plantilla);
  if (!casa) return 1;
  carpeta = casa;
  TStringNomFitx::Set_this_Path_de_AppData(casa);
  TStringNomFitx::Set_this_Path_Exe((std::string(datos) + "/varnoxis").c_str());
  Application_MessageBox_Guion([](void*, const char*, const char*, int) { return 1; }, nullptr);
  Config.vistas.View_Tree = false;
  Ajuste_Set_Str("Campos", "Graficas", "6,");
  marco = new MyFrame();
  marco->SetSize(kAncho + 100, 900);
  marco->Show();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);

  // The same series for both: as tracks of the document, and as rows of doubles (time, then
  // one altitude per track) for gnuplot.
  const std::vector<std::vector<double>> s = Series();
  std::vector<double> filas;
  filas.reserve((size_t)kPuntos * (kTracks + 1));
  for (int i = 0; i < kPuntos; i++) {
    filas.push_back(kInicio + i);
    for (int k = 0; k < kTracks; k++) filas.push_back(s[k][i]);
  }
  std::ofstream(carpeta + "/series.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(filas.data()), (std::streamsize)(filas.size() * sizeof(double)));
  for (int k = 0; k < kTracks; k++) {
    TVolGPS* t = new TVolGPS(nullptr);
    for (int i = 0; i < kPuntos; i++) {
      TPuntVol q;
      q.coord = TPuntoGrados(2.0 + 0.00001 * i, 41.0 + 0.01 * k);
      q.tiempo.segs = kInicio + i;
      q.SetAlturaGPS(static_cast<float>(s[k][i]));
      t->Anyade_Punto_cp(q, -1, false);
    }
    marco->Datos().Anyade_Objeto(*t);
  }

  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Panel_Graficas/real_time"), suyo = rep.Tiempo("BM_gnuplot/real_time");
  if (nuestro > 0 && suyo > 0)
    std::printf("\n20 tracks x 50,000 points at 1200 x 300: charts panel %.1f ms, gnuplot %.1f ms; ratio (gnuplot / "
                "ours) %.2f\n",
                nuestro, suyo, suyo / nuestro);
  benchmark::Shutdown();
  marco->Destroy();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  wxEntryCleanup();
  if (std::getenv("VARNO_BENCH_PPM")) std::system(("cp '" + carpeta + "/gnuplot.png' /tmp/varno_gnuplot.png").c_str());
  std::system((std::string("rm -rf '") + carpeta + "'").c_str());
  return 0;
}
