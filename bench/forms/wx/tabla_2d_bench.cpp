// One repaint of the element lists' table on a window, 40 rows in view out of 10^6 (and out
// of 10^3, to show that the row count does not matter) with 10^4 rows selected, beside a
// wxGrid over a virtual wxGridTableBase giving the same cell texts, scrolled to the same rows
// with the same rows selected. Both windows are repainted at once (Refresh, Update) in each
// iteration; the counter `celdas` is the cell texts asked for per repaint. At the end the
// ratio (wxGrid time / ours; above 1 ours is faster). Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/forms/wx/bench_wx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "forms/comun/property_table_2d.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/wx_PaintBox.h"

namespace {
const int kVisibles = 40, kAltoFila = 20, kColumnas = 4, kSeleccionadas = 10000;
const int kAncho = 640;

// The same text for both sides: a row number, a name, a value and a time.
std::string Texto(int fila, int columna) {
  switch (columna) {
    case 0: return std::to_string(fila + 1);
    case 1: return "Point " + std::to_string(fila % 9973);
    case 2: return std::to_string(100 + fila % 1500) + ".5 m";
    default: {
      const int s = fila % 86400;
      char b[16];
      std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
      return b;
    }
  }
}

long celdas_pedidas = 0;

bool TextoCelda(void*, int fila, int columna, DString& t) {
  celdas_pedidas++;
  t = Texto(fila, columna).c_str();
  return true;
}
bool PintaCelda(void*, IDC&, const TRectIG&, int, int) { return false; }

class Caja : public TwxPaintBoxC {
 public:
  explicit Caja(wxWindow* padre) : TwxPaintBoxC(padre) {}
  void OnPaintIDC(IDC& dc) override { tabla.Paint(dc); }
  TPropertyTable2D_QRB tabla;
};

class TablaVirtual : public wxGridTableBase {
 public:
  explicit TablaVirtual(int n) : filas(n) {}
  int GetNumberRows() override { return filas; }
  int GetNumberCols() override { return kColumnas; }
  wxString GetValue(int fila, int columna) override {
    celdas_pedidas++;
    return wxString::FromUTF8(Texto(fila, columna).c_str());
  }
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int, int) override { return false; }
  wxString GetColLabelValue(int columna) override { return wxString::Format("Field %d", columna + 1); }

 private:
  int filas;
};

// Until the window has painted once (it is mapped and exposed), at most two seconds.
bool Espera_Primer_Pintado() {
  celdas_pedidas = 0;
  for (int i = 0; i < 200 && celdas_pedidas == 0; i++) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return celdas_pedidas > 0;
}

// The first row in view: the middle of the table.
int Primera(int filas) { return filas / 2; }

void BM_Tabla2D(benchmark::State& state) {
  const int filas = (int)state.range(0);
  // The frame and the margins around the table area take 22 pixels.
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "tabla", wxDefaultPosition, wxDefaultSize);
  auto* caja = new Caja(marco);
  marco->SetClientSize(kAncho, 22 + kAltoFila + kVisibles * kAltoFila);
  caja->SetSize(marco->GetClientSize());
  TPropertyTable2D_QRB& t = caja->tabla;
  for (int c = 0; c < kColumnas; c++) t.columnas.push_back({DString(("Field " + std::to_string(c + 1)).c_str()), 120});
  t.altura_fila = t.altura_header = kAltoFila;
  t.fn_texto = TextoCelda;
  t.fn_pinta = PintaCelda;
  t.SetNumFilas(filas);
  for (int i = 0; i < kSeleccionadas; i++) t.Selecciona((int)((int64_t)i * filas / kSeleccionadas));
  t.scroll = Primera(filas) * kAltoFila;
  marco->Show();
  if (!Espera_Primer_Pintado()) state.SkipWithError("the window never painted");
  celdas_pedidas = 0;
  for (auto _ : state) {
    caja->Refresh();
    caja->Update();
  }
  state.counters["celdas"] = (double)celdas_pedidas / (double)state.iterations();
  if (celdas_pedidas < (long)state.iterations() * kVisibles * kColumnas) state.SkipWithError("rows not painted");
  marco->Destroy();
  wxTheApp->Yield(true);
}
BENCHMARK(BM_Tabla2D)->Arg(1000000)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_wxGrid(benchmark::State& state) {
  const int filas = (int)state.range(0);
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxDefaultSize);
  auto* g = new wxGrid(marco, wxID_ANY);
  g->SetTable(new TablaVirtual(filas), true, wxGrid::wxGridSelectRows);
  g->SetRowLabelSize(0);
  g->SetColLabelSize(kAltoFila);
  g->SetDefaultRowSize(kAltoFila);
  for (int c = 0; c < kColumnas; c++) g->SetColSize(c, 140);
  g->DisableDragRowSize();
  marco->SetClientSize(kAncho, kAltoFila + kVisibles * kAltoFila);
  g->SetSize(marco->GetClientSize());
  g->BeginBatch();
  for (int i = 0; i < kSeleccionadas; i++) g->SelectRow((int)((int64_t)i * filas / kSeleccionadas), true);
  g->EndBatch();
  int px, py;
  g->GetScrollPixelsPerUnit(&px, &py);
  g->Scroll(0, Primera(filas) * kAltoFila / (py > 0 ? py : 1));
  marco->Show();
  if (!Espera_Primer_Pintado()) state.SkipWithError("the window never painted");
  celdas_pedidas = 0;
  for (auto _ : state) {
    g->Refresh();
    g->Update();
  }
  state.counters["celdas"] = (double)celdas_pedidas / (double)state.iterations();
  if (celdas_pedidas < (long)state.iterations() * kVisibles * kColumnas) state.SkipWithError("rows not painted");
  marco->Destroy();
  wxTheApp->Yield(true);
}
BENCHMARK(BM_wxGrid)->Arg(1000000)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  // The skin's pictures come from the program folder (VARNOXIS_DATA_DIR, as the tests).
  if (const char* d = std::getenv("VARNOXIS_DATA_DIR"))
    TStringNomFitx::Set_this_Path_Exe((std::string(d) + "/varnoxis").c_str());
  SkinVarnoxis.Init(true);
  TFontRender letras;
  letras.Instala();
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  for (const char* n : {"1000000", "1000"}) {
    const double nuestro = rep.Tiempo(std::string("BM_Tabla2D/") + n), suyo = rep.Tiempo(std::string("BM_wxGrid/") + n);
    if (nuestro > 0 && suyo > 0)
      std::printf("%s rows: table %.1f us, wxGrid %.1f us, ratio (wxGrid / table) %.2f\n", n, nuestro, suyo,
                  suyo / nuestro);
  }
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
