// The lists panel on a track of 100,000 points: filling the rows, sorting them by speed and
// the first paint of the element table, beside a wxDataViewCtrl with a virtual list model over
// the same points (the same cell texts, read as the rows come into view; the rows' order an
// index vector sorted by speed). At the end the ratio (theirs / ours; above 1 ours is faster).
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "forms/wx/wx_Frame_Listas.h"

namespace {
const int N = 100000;
const TEnumCampo kVelocidad = 3;

TVolGPS& Track() {
  static TVolGPS* t = nullptr;
  if (t) return *t;
  t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < N; i++) {
    TPuntVol q;
    q.coord.lon = TPuntoCoord::Codifica(2.0 + 0.0001 * i + 0.00005 * (i % 13));
    q.coord.lat = TPuntoCoord::Codifica(41.0 + 0.00003 * (i % 97));
    q.coord.altura = 100.0f + (float)(i % 50);
    q.tiempo.segs = 1.7e9 + 2.0 * i;
    volgps_prueba::Anyade_Punto_cp(*t, q, -1, false);  // one recalculation at the end, not one per point
  }
  volgps_prueba::TeModifique(*t, nullptr);
  return *t;
}

void BM_Panel_Listas(benchmark::State& state) {
  TVolGPS& t = Track();
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "listas", wxDefaultPosition, wxSize(800, 400));
  marco->Show();
  for (auto _ : state) {
    auto* panel = new TCFrame_Listas;
    panel->Create(marco);
    panel->Construct();
    panel->GetFrame()->SetSize(marco->GetClientSize());
    panel->Activa(volgps_prueba::Elem(&t), 0, nullptr, nullptr);
    panel->datos.campo_orden = kVelocidad;
    panel->datos.Reordena_Items(nullptr);
    auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
    f->Tabla()->Refresh();
    f->Tabla()->Update();
    state.PauseTiming();
    if (panel->datos.filas.Numero() != N) state.SkipWithError("not every point listed");
    delete panel;
    state.ResumeTiming();
  }
  marco->Destroy();
}
BENCHMARK(BM_Panel_Listas)->Unit(benchmark::kMillisecond);

// The same columns the panel shows by default, read from the points on demand.
class Modelo : public wxDataViewVirtualListModel {
 public:
  Modelo(std::vector<TElementoGPS*>& filas, const TCampos& campos)
      : wxDataViewVirtualListModel((unsigned)filas.size()), filas(filas), campos(campos) {}
  unsigned GetColumnCount() const override { return (unsigned)campos.Numero(); }
  wxString GetColumnType(unsigned) const override { return "string"; }
  void GetValueByRow(wxVariant& v, unsigned fila, unsigned col) const override {
    TValCampo val;
    filas[fila]->Retorna_Val_Campo_Global1(campos[(int)col].campo, val, false, false);
    v = wxString::FromUTF8(val.texto.c_str());
  }
  bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

 private:
  std::vector<TElementoGPS*>& filas;
  const TCampos& campos;
};

void BM_wxDataViewCtrl(benchmark::State& state) {
  TVolGPS& t = Track();
  TCampos campos;
  campos << "15,14,1,2,24,6,3,";
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "listas", wxDefaultPosition, wxSize(800, 400));
  marco->Show();
  for (auto _ : state) {
    std::vector<TElementoGPS*> filas;
    filas.reserve(N);
    for (int i = 0; i < N; i++) filas.push_back(volgps_prueba::GetSubObjeto(t, i));
    std::vector<double> vel(N);
    for (int i = 0; i < N; i++) {
      TValCampo v;
      filas[i]->Retorna_Val_Campo_Global1(kVelocidad, v, true, false);
      vel[i] = v.numero;
    }
    std::vector<int> orden(N);
    for (int i = 0; i < N; i++) orden[i] = i;
    std::sort(orden.begin(), orden.end(), [&](int a, int b) { return vel[a] < vel[b]; });
    std::vector<TElementoGPS*> ordenadas(N);
    for (int i = 0; i < N; i++) ordenadas[i] = filas[orden[i]];
    auto* dv = new wxDataViewCtrl(marco, wxID_ANY, wxDefaultPosition, marco->GetClientSize());
    wxObjectDataPtr<Modelo> m(new Modelo(ordenadas, campos));
    dv->AssociateModel(m.get());
    for (int c = 0; c < campos.Numero(); c++) {
      DString n;
      Abreviacion_Campo(campos[c].campo, n);
      dv->AppendTextColumn(wxString::FromUTF8(n.c_str()), (unsigned)c, wxDATAVIEW_CELL_INERT, 100);
    }
    dv->Refresh();
    dv->Update();
    state.PauseTiming();
    dv->Destroy();
    state.ResumeTiming();
  }
  marco->Destroy();
}
BENCHMARK(BM_wxDataViewCtrl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  Enlaza_Frame_Listas();
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Panel_Listas"), suyo = rep.Tiempo("BM_wxDataViewCtrl");
  if (nuestro > 0 && suyo > 0) std::printf("\nratio (wxDataViewCtrl / lists panel): %.2f\n", suyo / nuestro);
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
