// A result list of 100,000 rows (a name and a distance) filled and sorted by the distance: a
// TListView filled through Items->Add and sorted by AlphaSort with the form's OnCompare, beside
// a virtual wxListCtrl (wxLC_VIRTUAL) that shows the same rows from a vector sorted with
// std::sort. At the end the ratio (theirs / ours; above 1 we are faster). Needs a display:
// run under xvfb-run. The plain widget filled and sorted without the control layer is a third row.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "forms/wx/wx_vcl_ListView.h"

namespace {
const int N = 100000;

struct Fila {
  std::string nombre;
  double distancia;
  std::string texto;
};

const std::vector<Fila>& LasFilas() {
  static std::vector<Fila> filas = [] {
    std::vector<Fila> v;
    uint32_t s = 12345;
    for (int i = 0; i < N; i++) {
      s = s * 1664525u + 1013904223u;
      const double d = (s >> 8) / 1000.0;
      char t[32];
      std::snprintf(t, sizeof t, "%.3f", d);
      v.push_back({"Waypoint " + std::to_string(i), d, t});
    }
    return v;
  }();
  return filas;
}

// The form's side: the distance of each item, compared as numbers.
class TReceptor : public TControl {
 public:
  TReceptor() : TControl(nullptr) {}
  void* Creat(TControl*) override { return this; }
  void ListaCompare(TvclObject*, TListItem* a, TListItem* b, int, int& compare) {
    const double x = distancia[a], y = distancia[b];
    compare = x < y ? -1 : x > y ? 1 : 0;
  }
  std::unordered_map<TListItem*, double> distancia;
};

// The window the lists live in, as a parent control.
class TVentana : public TControl {
 public:
  explicit TVentana(wxWindow* w) : TControl(w) {}
  ~TVentana() override { Libera_Ventana(); }
  void* Creat(TControl*) override { return nullptr; }
};

wxFrame* Marco() {
  static wxFrame* f = [] {
    auto* m = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
    m->Show();
    return m;
  }();
  return f;
}

void BM_TListView(benchmark::State& state) {
  const std::vector<Fila>& filas = LasFilas();
  TVentana ventana(Marco());
  for (auto _ : state) {
    auto* lv = new TListView;
    lv->dfm.ViewStyle = "vsReport";
    lv->dfm.Columns = "<\r\n item\r\n Caption = 'Name'\r\n Width = 120\r\n end\r\n item\r\n Caption = 'Distance'";
    lv->dfm.Width = 300;
    lv->dfm.Height = 200;
    lv->Creat(&ventana);
    TReceptor receptor;
    receptor.distancia.reserve(N);
    lv->AddEvent_RunTime(&receptor, EventoVCL(&TReceptor::ListaCompare), evOnCompare);
    for (const Fila& f : filas) {
      TListItem* it = lv->Items->Add();
      it->Caption = f.nombre.c_str();
      it->SubItems.Add(f.texto.c_str());
      receptor.distancia[it] = f.distancia;
    }
    lv->AlphaSort();
    state.PauseTiming();
    delete lv;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_TListView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same non-virtual widget without the control layer: the rows' data point at the rows and
// the toolkit's sort compares them directly. Shows what the widget itself costs.
int wxCALLBACK Compara_Directo(wxIntPtr a, wxIntPtr b, wxIntPtr) {
  const double x = reinterpret_cast<const Fila*>(a)->distancia, y = reinterpret_cast<const Fila*>(b)->distancia;
  return x < y ? -1 : x > y ? 1 : 0;
}

void BM_wxListView_directo(benchmark::State& state) {
  const std::vector<Fila>& filas = LasFilas();
  for (auto _ : state) {
    auto* lc = new wxListView(Marco(), wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT);
    lc->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 120);
    lc->InsertColumn(1, "Distance", wxLIST_FORMAT_LEFT, 120);
    long i = 0;
    for (const Fila& f : filas) {
      const long r = lc->InsertItem(i++, wxString::FromUTF8(f.nombre));
      lc->SetItem(r, 1, wxString::FromUTF8(f.texto));
      lc->SetItemPtrData(r, (wxUIntPtr)&f);
    }
    lc->SortItems(Compara_Directo, 0);
    state.PauseTiming();
    delete lc;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_wxListView_directo)->Unit(benchmark::kMillisecond)->Iterations(3);

class ListaVirtual : public wxListCtrl {
 public:
  ListaVirtual(wxWindow* p, const std::vector<Fila>& f)
      : wxListCtrl(p, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT | wxLC_VIRTUAL), filas(f) {}
  wxString OnGetItemText(long item, long col) const override {
    const Fila& f = filas[orden[item]];
    return wxString::FromUTF8(col == 0 ? f.nombre : f.texto);
  }
  const std::vector<Fila>& filas;
  std::vector<int> orden;
};

void BM_wxListCtrl_virtual(benchmark::State& state) {
  const std::vector<Fila>& filas = LasFilas();
  for (auto _ : state) {
    auto* lc = new ListaVirtual(Marco(), filas);
    lc->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 120);
    lc->InsertColumn(1, "Distance", wxLIST_FORMAT_LEFT, 120);
    lc->orden.resize(N);
    for (int i = 0; i < N; i++) lc->orden[i] = i;
    lc->SetItemCount(N);
    std::sort(lc->orden.begin(), lc->orden.end(),
              [&](int a, int b) { return filas[a].distancia < filas[b].distancia; });
    lc->Refresh();
    state.PauseTiming();
    lc->Destroy();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_wxListCtrl_virtual)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_TListView"), suyo = rep.Tiempo("BM_wxListCtrl_virtual");
  const double directo = rep.Tiempo("BM_wxListView_directo");
  if (nuestro > 0 && suyo > 0)
    std::printf("\nratio (virtual wxListCtrl with std::sort / TListView): %.4f\n", suyo / nuestro);
  if (nuestro > 0 && directo > 0)
    std::printf("ratio (plain wxListView sorted directly / TListView): %.2f\n", directo / nuestro);
  benchmark::Shutdown();
  Marco()->Destroy();
  wxEntryCleanup();
  return 0;
}
