// One window frame of 500 different labels on 1920 x 1080: drawn by the font renderer's
// window texts (each label its own picture, transparent outside its glyphs) into the
// off-screen bitmap and copied to the window's context by EndPaintWX; beside the same labels
// drawn by the toolkit's wxGraphicsContext (cairo and Pango on GTK) straight onto the same
// context. The labels and the copy also alone. At the end the ratios (their time / ours;
// above 1 we are faster). Needs a display for the toolkit's fonts: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/forms/wx/bench_wx.h"
#include "ModulosComunes/dibujo/idc.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/wx_PaintBox.h"

namespace {
const int W = 1920, H = 1080, N = 500;

struct Etiquetas {
  std::vector<TPointIG> pos;
  std::vector<std::string> textos;
  Etiquetas() {
    const char* palabras[] = {"Ridge", "Col de la Croix", "Lake", "Refuge 2140", "Summit", "Pass", "Bridge",
                              "Waypoint 17"};
    for (int i = 0; i < N; i++) {
      pos.emplace_back(4 + (i % 16) * 120, 6 + (i / 16) * 33);
      textos.push_back(std::string(palabras[i % 8]) + " " + std::to_string(i));
    }
  }
};
const Etiquetas& LasEtiquetas() {
  static Etiquetas e;
  return e;
}

// Parts: 0 labels and the copy, 1 labels alone, 2 the copy alone.
void BM_Nuestro(benchmark::State& state) {
  const int parte = (int)state.range(0);
  const Etiquetas& e = LasEtiquetas();
  TFontRender letras;
  wxBitmap ventana(W, H, 24);
  wxMemoryDC tdc(ventana);
  IDC dc;
  TDibIGrasterizable bmp;
  const TColorIG tinta(0x402010);
  for (auto _ : state) {
    StartPaintWX(dc, true, false, tdc, &bmp, nullptr);
    dc.Clear(TColoresIG::White);
    if (parte != 2)
      for (int i = 0; i < N; i++) {
        DString t(e.textos[i].c_str());
        TRectIG r(e.pos[i].x, e.pos[i].y, e.pos[i].x + 118, e.pos[i].y + 30);
        letras.DrawFontText(dc, tinta, nullptr, t, r, 0, 0, 0);
      }
    if (parte != 1)
      EndPaintWX(dc, true, false, tdc, &bmp, nullptr, false);
    else
      dc.EndPaint();
  }
  state.SetItemsProcessed(state.iterations() * (parte == 2 ? 1 : N));
}
BENCHMARK(BM_Nuestro)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Parts: 0 labels and the flush onto the context, 1 the labels into an image alone.
void BM_wxGraphicsContext(benchmark::State& state) {
  const int parte = (int)state.range(0);
  const Etiquetas& e = LasEtiquetas();
  wxBitmap ventana(W, H, 24);
  wxMemoryDC tdc(ventana);
  wxImage imagen(W, H);
  std::vector<wxString> textos;
  for (const std::string& t : e.textos) textos.push_back(wxString::FromUTF8(t.c_str()));
  for (auto _ : state) {
    std::unique_ptr<wxGraphicsContext> gc(parte == 0 ? wxGraphicsContext::Create(tdc)
                                                     : wxGraphicsContext::Create(imagen));
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawRectangle(0, 0, W, H);
    gc->SetFont(*wxNORMAL_FONT, wxColour(0x10, 0x20, 0x40));
    for (int i = 0; i < N; i++) {
      gc->Clip(e.pos[i].x, e.pos[i].y, 118, 30);
      gc->DrawText(textos[i], e.pos[i].x, e.pos[i].y);
      gc->ResetClip();
    }
    gc->Flush();
  }
  state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_wxGraphicsContext)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!varno_bench::Inicia_Toolkit(argv[0])) return 1;
  benchmark::Initialize(&argc, argv);
  varno_bench::TReporterTiempos rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  const double nuestro = rep.Tiempo("BM_Nuestro/0"), etiquetas = rep.Tiempo("BM_Nuestro/1");
  const double suyo = rep.Tiempo("BM_wxGraphicsContext/0"), suyoImagen = rep.Tiempo("BM_wxGraphicsContext/1");
  if (nuestro > 0 && etiquetas > 0)
    std::printf("\nratio (wxGraphicsContext / ours): frame with the copy %.2f, labels alone %.2f\n", suyo / nuestro,
                suyoImagen / etiquetas);
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
