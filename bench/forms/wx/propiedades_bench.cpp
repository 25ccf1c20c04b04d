// A refresh of the properties panel on an element of 200 fields (the table rebuilt from the
// field list, then painted) beside filling and painting a wxPropertyGrid with the same 200
// name/value rows. At the end the ratio (grid time / ours; above 1 ours is cheaper). Needs a
// display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/propgrid/propgrid.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/property_table.h"
#include "forms/wx/wx_Frame_Propiedades.h"
#include "forms/wx/wx_vcl_PaintBox.h"

namespace {
const int N = 200;
const int kPrimero = 6000;

std::string Valor(int i) { return "value " + std::to_string(i * 37 % 1000) + " m"; }

struct Elem : TElementoGPS {
  Elem() : TElementoGPS(TIPO_OBJ_BALIZA, nullptr) { nombre = "cima"; }
  void Obten_Campos_Props(TCampos& c) override {
    for (int i = 0; i < N; i++) c.Anyade(kPrimero + i);
  }
  bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool, bool) override {
    v.texto = Valor(f - kPrimero).c_str();
    return true;
  }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
};

std::string Nombre(int i) { return "Field " + std::to_string(i); }

void BM_Propiedades(benchmark::State& state) {
  Elem e;
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "props", wxDefaultPosition, wxSize(300, 800));
  TCFrame_Propiedades panel;
  panel.Create(marco);
  panel.Construct();
  panel.Init(&e, nullptr, false);
  marco->Show();
  auto* f = dynamic_cast<TFrame_Propiedades*>(panel.Frame());
  if (!f || !f->PaintBoxProps_) {
    state.SkipWithError("no frame");
    marco->Destroy();
    return;
  }
  const bool pinta = state.range(0) != 0;
  for (auto _ : state) {
    panel.Actu_Propiedades(-1);
    if (pinta) f->PaintBoxProps_->PintaAhora();
  }
  if (panel.Tabla().Numero() != N) state.SkipWithError("rows missing");
  marco->Destroy();
}
// 1: rebuilt and painted, as after a data change; 0: the rebuild alone.
BENCHMARK(BM_Propiedades)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_wxPropertyGrid(benchmark::State& state) {
  std::vector<wxString> nombres, valores;
  for (int i = 0; i < N; i++) {
    nombres.push_back(wxString::FromUTF8(Nombre(i).c_str()));
    valores.push_back(wxString::FromUTF8(Valor(i).c_str()));
  }
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(300, 800));
  auto* g = new wxPropertyGrid(marco, wxID_ANY, wxDefaultPosition, wxSize(300, 800));
  marco->Show();
  for (auto _ : state) {
    g->Freeze();
    g->Clear();
    for (int i = 0; i < N; i++) g->Append(new wxStringProperty(nombres[i], wxString::Format("p%d", i), valores[i]));
    g->Thaw();
    g->Refresh();
    g->Update();
  }
  marco->Destroy();
}
BENCHMARK(BM_wxPropertyGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  // The frame's layout comes from the program folder's dfm.zip (VARNOXIS_DATA_DIR, as the tests).
  if (const char* d = std::getenv("VARNOXIS_DATA_DIR")) TStringNomFitx::Set_this_Path_Exe((std::string(d) + "/varnoxis").c_str());
  Enlaza_Frame_Propiedades();
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Propiedades/1"), suyo = rep.Tiempo("BM_wxPropertyGrid");
  if (nuestro > 0 && suyo > 0) std::printf("\nratio (wxPropertyGrid fill and paint / properties refresh): %.2f\n", suyo / nuestro);
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
