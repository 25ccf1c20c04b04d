// The main window's check marks after one command: MyFrame::Actu_Checks_Global asks the
// viewer's command state for every item of the shipped main menu and every button of the
// three bars and sets their marks. Beside it, the toolkit's own way: a second window with the
// same menu and bars, whose EVT_UPDATE_UI handler gives the same answers from the same
// viewer, refreshed by UpdateWindowUI. Both rows change one setting per iteration (the map
// hints, command 107's effect) so the answers move as after a command. At the end the ratio
// (toolkit time / ours; above 1 ours is faster). Needs a display and the program's data folder
// (VARNOXIS_DATA_DIR): run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "bench/forms/wx/bench_wx.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

MyFrame* marco = nullptr;
wxFrame* par = nullptr;  // the toolkit's window with the same menu and bars

void Alterna_Hints() { Config.windows.Ver_Hints_Mapa = !Config.windows.Ver_Hints_Mapa.Get(); }

void BM_Actu_Checks_Global(benchmark::State& state) {
  for (auto _ : state) {
    Alterna_Hints();
    marco->Actu_Checks_Global();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Actu_Checks_Global)->Unit(benchmark::kMicrosecond);

void BM_UpdateWindowUI(benchmark::State& state) {
  for (auto _ : state) {
    Alterna_Hints();
    par->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateWindowUI)->Unit(benchmark::kMicrosecond);

// The same menu and three bars in a plain window; every item's state comes from an
// EVT_UPDATE_UI handler asking the main window's viewer.
wxFrame* Crea_Par(TVisor_Varnoxis& visor) {
  auto* f = new wxFrame(nullptr, wxID_ANY, "toolkit", wxDefaultPosition, wxSize(1000, 700));
  auto* barra = new wxMenuBar;
  MenuVarnoM.CreaMainMenu_WX(barra, CjtoComandas_MenuPpal);
  f->SetMenuBar(barra);
  // Check items and toggle buttons are made once, as the first refresh makes them.
  MenuVarnoM.Actu_Menu_Config(barra);
  auto* panel = new wxPanel(f);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (ETipoComandasVarnoxis tipo : {TipoComandas_ToolBar, TipoComandas_ToolBar_MovingMap, TipoComandas_Menu_Boton}) {
    auto* t = new wxToolBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    t->SetToolBitmapSize(wxSize(24, 24));
    if (const TVectorComandas* lista = GetVectorComandas_porTipo(tipo)) MenuVarnoM.Crea_Botones(t, *lista, &visor);
    MenuVarnoM.Actu_Botones_Config(t, &visor);
    sizer->Add(t, 0, wxEXPAND);
  }
  panel->SetSizer(sizer);
  TVisor_Escritorio& escritorio = *Escritorio_Visor(&visor);
  f->Bind(wxEVT_UPDATE_UI, [&escritorio](wxUpdateUIEvent& e) {
    int comanda = e.GetId();
    DString parametro;
    MenuVarnoM.GetCommandString(comanda, parametro);
    int tipo = 0, valor = 0;
    bool visible = true, enabled = true;
    escritorio.Obten_Estado_Boton_2(comanda, tipo, valor, visible, enabled, parametro.c_str());
    e.Enable(enabled);
    if (tipo == 1) e.Check(valor != 0);
  });
  f->Show();
  return f;
}

// Counts the items each side refreshes.
int Items_Menu(wxMenu* m) {
  int n = 0;
  for (size_t i = 0; i < m->GetMenuItemCount(); i++) {
    wxMenuItem* item = m->FindItemByPosition(i);
    n += item->IsSubMenu() ? Items_Menu(item->GetSubMenu()) : item->IsSeparator() ? 0 : 1;
  }
  return n;
}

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
  if (casa) TStringNomFitx::Set_this_Path_de_AppData(casa);
  TStringNomFitx::Set_this_Path_Exe((std::string(datos) + "/varnoxis").c_str());
  Application_MessageBox_Guion([](void*, const char*, const char*, int) { return 1; }, nullptr);
  Config.vistas.View_Tree = false;
  marco = new MyFrame();
  marco->Show();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  // One command first: the zoom-window mode presses its button.
  marco->Ejecuta_Comanda(Command_Vistas_Zoom_Ventana, "", false, nullptr, nullptr);
  par = Crea_Par(*Visor_Varnoxis(&marco->Visor()));
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);

  int items = 0, botones = 0;
  for (size_t m = 0; marco->GetMenuBar() && m < marco->GetMenuBar()->GetMenuCount(); m++)
    items += Items_Menu(marco->GetMenuBar()->GetMenu(m));
  for (int b = 0; b < TFrame_ToolBarVarno::NumBarras; b++)
    if (const TToolBarQRB* t = marco->Barras()->Pila().Existe(b)) botones += (int)t->tools.size();
  std::printf("menu items %d, bar tools %d\n", items, botones);

  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Actu_Checks_Global"), suyo = rep.Tiempo("BM_UpdateWindowUI");
  if (nuestro > 0 && suyo > 0)
    std::printf("\nrefresh: Actu_Checks_Global %.1f us, UpdateWindowUI %.1f us; ratio (toolkit / ours) %.3f\n",
                nuestro, suyo, suyo / nuestro);
  benchmark::Shutdown();
  Config.windows.Ver_Hints_Mapa.ResetValor();
  par->Destroy();
  marco->Destroy();
  for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
  wxEntryCleanup();
  if (casa) std::system((std::string("rm -rf '") + casa + "'").c_str());
  return 0;
}
