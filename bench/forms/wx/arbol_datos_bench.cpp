// The data tree's in-place check of 5,000 loaded elements (a data-change notice that finds the
// tree still matching: texts, icons and marks compared, nothing rebuilt) beside filling the
// toolkit's wxTreeCtrl with the same 5,000 items from scratch, which is what a rebuild on every
// notice would cost at least. The panel's own rebuild is listed too. At the end the ratios
// (fill time / ours; above 1 ours is cheaper). Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/wx/wx_Frame_Arbol_Datos.h"

namespace {
const int N = 5000;

struct Elem : TElementoGPS {
  VectorP<TElementoGPS> hijos{0, 1000, true};
  explicit Elem(const char* n, TElementoGPS* padre = nullptr) : TElementoGPS(TIPO_OBJ_TRACK, padre) { nombre = n; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) l.Anyade(hijos[i]);
    return l.Numero();
  }
  bool TieneHijos() const override { return hijos.Numero() > 0; }
  bool Visible_Modificable() override { return true; }
};

std::vector<std::string> Nombres() {
  std::vector<std::string> v;
  for (int i = 0; i < N; i++) v.push_back("track " + std::to_string(i) + ".gpx");
  return v;
}

// A root with one expanded list of N elements, shown in a panel of a real window.
struct Arbol {
  Elem raiz{"raiz"};
  Elem* lista;
  wxFrame* marco;
  TCFrame_Arbol_Datos panel;
  Arbol() {
    lista = new Elem("lista", &raiz);
    raiz.hijos.Anyade(*lista);
    lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
    for (const std::string& n : Nombres()) lista->hijos.Anyade(*new Elem(n.c_str(), lista));
    marco = new wxFrame(nullptr, wxID_ANY, "arbol", wxDefaultPosition, wxSize(300, 600));
    panel.Create(marco);
    panel.Construct();
    panel.use_icons = false;
    panel.Init(nullptr, &raiz);
    marco->Show();
  }
  ~Arbol() { marco->Destroy(); }
};

void BM_Comprobacion(benchmark::State& state) {
  Arbol a;
  bool ok = true;
  for (auto _ : state) ok &= a.panel.Verifica_Arbol_Modifs();
  if (!ok || a.panel.Arbol()->GetCount() < (size_t)N) state.SkipWithError("the tree does not match");
}
BENCHMARK(BM_Comprobacion)->Unit(benchmark::kMillisecond);

void BM_Regeneracion(benchmark::State& state) {
  Arbol a;
  for (auto _ : state) a.panel.Regenera_Todo();
}
BENCHMARK(BM_Regeneracion)->Unit(benchmark::kMillisecond);

void BM_wxTreeCtrl(benchmark::State& state) {
  const std::vector<std::string> nombres = Nombres();
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "arbol", wxDefaultPosition, wxSize(300, 600));
  auto* t = new wxTreeCtrl(marco, wxID_ANY, wxDefaultPosition, wxSize(300, 600),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_MULTIPLE);
  marco->Show();
  for (auto _ : state) {
    t->Freeze();
    t->DeleteAllItems();
    wxTreeItemId r = t->AddRoot("raiz");
    wxTreeItemId l = t->AppendItem(r, "lista");
    for (const std::string& n : nombres) t->AppendItem(l, wxString::FromUTF8(n.c_str()));
    t->Expand(l);
    t->Thaw();
  }
  marco->Destroy();
}
BENCHMARK(BM_wxTreeCtrl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  Enlaza_Frame_Arbol_Datos();
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Comprobacion"), suyo = rep.Tiempo("BM_wxTreeCtrl");
  const double rebuild = rep.Tiempo("BM_Regeneracion");
  if (nuestro > 0 && suyo > 0)
    std::printf("\nratio (wxTreeCtrl fill / tree check): %.2f; (wxTreeCtrl fill / panel rebuild): %.2f\n",
                suyo / nuestro, rebuild > 0 ? suyo / rebuild : 0.0);
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
