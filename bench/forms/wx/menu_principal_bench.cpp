// The main menu bar built from its command file: the file read, the bar filled
// (CreaMainMenu_WX, which asks the viewer each entry's state) and one Actu_Menu_Config. Beside
// it, the toolkit's resource loader making the same menus from an XRC file that
// bench/forms/wx/menu_xrc.py writes from the same command file, loaded afresh each time. At
// the end the ratio (toolkit time / ours; above 1 ours is faster). Needs a display and the
// program's data folder (VARNOXIS_DATA_DIR): run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/comandas/vector_comandas.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "bench/forms/wx/bench_wx.h"
#include "forms/wx/wx_menu_varno.h"

namespace {

std::string fichero_menu, fichero_xrc;

void BM_Menu_Comandas(benchmark::State& state) {
  int items = 0;
  for (auto _ : state) {
    TVectorComandas lista;
    DString error;
    if (!lista.Lee(TStringNomFitx(fichero_menu.c_str()), error)) {
      state.SkipWithError("the command file did not read");
      return;
    }
    auto* barra = new wxMenuBar;
    MenuVarnoM.CreaMainMenu_WX(barra, lista);
    items = MenuVarnoM.Actu_Menu_Config(barra);
    delete barra;
  }
  state.counters["visible"] = items;
}
BENCHMARK(BM_Menu_Comandas)->Unit(benchmark::kMicrosecond);

void BM_Menu_XRC(benchmark::State& state) {
  for (auto _ : state) {
    wxXmlResource recursos;
    recursos.InitAllHandlers();
    if (!recursos.Load(wxString::FromUTF8(fichero_xrc))) {
      state.SkipWithError("the XRC file did not load");
      return;
    }
    wxMenuBar* barra = recursos.LoadMenuBar(nullptr, "menubar");
    if (!barra) {
      state.SkipWithError("no menu bar in the XRC file");
      return;
    }
    delete barra;
  }
}
BENCHMARK(BM_Menu_XRC)->Unit(benchmark::kMicrosecond);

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
  fichero_menu = std::string(datos) + "/buttons_Land/mainL_D.cxml";
  fichero_xrc = std::string(casa) + "/menu.xrc";
  const std::string script = std::string(VARNO_SOURCE_DIR) + "/bench/forms/wx/menu_xrc.py";
  const std::string orden = "python3 '" + script + "' '" + fichero_menu + "' '" + fichero_xrc + "'";
  if (std::system(orden.c_str()) != 0) {
    std::fprintf(stderr, "the XRC script failed: %s\n", orden.c_str());
    return 1;
  }
  TStringNomFitx::Set_this_Path_de_AppData(casa);
  TStringNomFitx::Set_this_Path_Exe((std::string(datos) + "/varnoxis").c_str());
  visor_prueba::VisorPropio visor = visor_prueba::Nuevo_Visor_Ventana();  // the main window's
  MenuVarnoM.visor = visor.get();

  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Menu_Comandas"), suyo = rep.Tiempo("BM_Menu_XRC");
  if (nuestro > 0 && suyo > 0)
    std::printf("\nmain menu: command file %.1f us, XRC %.1f us; ratio (toolkit / ours) %.3f\n", nuestro, suyo,
                suyo / nuestro);
  benchmark::Shutdown();
  MenuVarnoM.visor = nullptr;
  wxEntryCleanup();
  std::system((std::string("rm -rf '") + casa + "'").c_str());
  return 0;
}
