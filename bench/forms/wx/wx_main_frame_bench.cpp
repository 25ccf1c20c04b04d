// Commands through the main window: MyFrame::Ejecuta_Comanda offers each to the docked
// panels, passes it to the viewer (which answers 1 without work of its own) and then refreshes
// the command states of the bars and of the shipped main menu; beside ProcessEvent of a
// wxCommandEvent to a plain bound handler, the toolkit's own dispatch. At the end the ratio
// (commands per second of the window / events per second of the toolkit). Needs a display and
// the program's data folder (VARNOXIS_DATA_DIR): run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "bench/forms/wx/bench_wx.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_main_frame.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Answers every command as done, so the window's refresh runs after each.
struct VisorHecho : TVisor_Varnoxiswx {
  bool Ejecuta_Comanda_Obj(TComandasVarnoxis, TElementoGPS*, bool, const char*, int) override { return true; }
};

MyFrame* marco = nullptr;

void BM_Ejecuta_Comanda(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(marco->Ejecuta_Comanda(Command_Vistas_Click_Comand_Popup_Vistas_Buscar,
       "", false, nullptr, nullptr));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ejecuta_Comanda)->Unit(benchmark::kMicrosecond);

void BM_ProcessEvent(benchmark::State& state) {
  wxEvtHandler h;
  long n = 0;
  h.Bind(wxEVT_MENU, [&n](wxCommandEvent&) { n++; });
  for (auto _ : state) {
    wxCommandEvent e(wxEVT_MENU, 152);
    benchmark::DoNotOptimize(h.ProcessEvent(e));
  }
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProcessEvent)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  if (!datos || !*datos) {
    std::fprintf(stderr, "set VARNOXIS_DATA_DIR to the program's data folder\n");
    return 1;
  }
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  // Settings in a folder of their own; the command files from the data folder.
  char plantilla[] = "/tmp/varnoxis-bench-XXXXXX";
  const char* casa = mkdtemp(plantilla);
  if (casa) TStringNomFitx::Set_this_Path_de_AppData(casa);
  TStringNomFitx::Set_this_Path_Exe((std::string(datos) + "/varnoxis").c_str());
  Application_MessageBox_Guion([](void*, const char*, const char*, int) { return 1; }, nullptr);
  Config.vistas.View_Tree = false;
  marco = new MyFrame(new VisorHecho);
  marco->Show();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);

  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double ventana = rep.Tiempo("BM_Ejecuta_Comanda"), evento = rep.Tiempo("BM_ProcessEvent");
  if (ventana > 0 && evento > 0)
    std::printf("\ncommands per second: window %.0f, toolkit event %.0f; ratio (window / toolkit) %.4f\n",
                1e6 / ventana, 1e6 / evento, evento / ventana);
  benchmark::Shutdown();
  marco->Destroy();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  wxEntryCleanup();
  if (casa) std::system((std::string("rm -rf '") + casa + "'").c_str());
  return 0;
}
