// Drawing the map set into a 1024 x 768 view: twenty rasters that each fill the view, with or
// without a covering raster at the front (the maps behind it are not drawn), and with a
// triangular useful area at the front (clipped through the stencil).
#include <benchmark/benchmark.h>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {
const int kAncho = 1024, kAlto = 768;

// A flat view of one pixel per metre in UTM zone 31.
struct Lienzo : IDCcoord {
  TDibIGrasterizable bmp;
  Lienzo() {
    clientWidth = kAncho;
    clientHeight = kAlto;
    TProyeccion p;
    p.Set_Proyeccion("NUTM31");
    Set_Proyeccion(p);
    matriz = TMatriz3();
    matriz.m[0][0] = 1;
    matriz.m[0][2] = kAncho / 2.0 - 430000;
    matriz.m[1][1] = -1;
    matriz.m[1][2] = kAlto / 2.0 + 4580000;
    matriz.Inversa(matrizInv);
    CalculaMatrixInts(false);
    bmp.Crea(kAncho, -kAlto);
    BeginPaint(bmp);
  }
  ~Lienzo() override { EndPaint(); }
  float Escala() override { return 1; }
};

// A raster that fills the view with its 256 x 192 picture; it covers the view when its
// useful area does.
struct Mapa : TMapa {
  TDibIG dib;
  explicit Mapa(double escala, uint32_t color) : TMapa(nullptr) {
    nombre = "bench.imp";
    Escala_pixM_Cache = (float)escala;
    dib.Crea(256, -192, 24, 0, nullptr, false);
    dib.SetAllPixels(TColorIG(color));
  }
  bool Pinta(IDCcoord& dc, DString&, bool, bool, TMonitorProc*, bool, TParamsSubTDib*, int, int) override {
    return dc.StretchDIBits(dc.GetClientRect(), TRectIG(0, 0, 256, 192), dib);
  }
  bool Pintaria_Toda_Pantalla(IDCcoord& dc) override {
    if (ZonaUtil.Numero_Vertices() < 3 || !dc.SetStencilMode(3)) return false;
    const int r = ZonaUtil.Pinta(dc, 24, -1, -1, nullptr, true);
    dc.SetStencilMode(0);
    return r == 2;
  }
  void Zona(IDCcoord& dc, std::initializer_list<vector2D> pixeles) {
    for (const vector2D& p : pixeles) {
      TPuntoCoord c;
      dc.cvar_inv(p, c);
      ZonaUtil.Anyade_Punto(c);
    }
    ZonaUtil_Definida = 1;
  }
};

// 0: nothing covers; 1: the front map covers the view; 2: the front map is a triangle.
void BM_PintaSet(benchmark::State& st) {
  Lienzo dc;
  TCjtoCharts set(nullptr);
  for (int i = 0; i < 20; i++) {
    Mapa* m = new Mapa(1 + i, 0x102030u * (uint32_t)(i + 1));
    if (i == 19 && st.range(0) == 1)
      m->Zona(dc, {vector2D(-10, -10), vector2D(kAncho + 10, -10), vector2D(kAncho + 10, kAlto + 10),
                   vector2D(-10, kAlto + 10)});
    if (i == 19 && st.range(0) == 2) m->Zona(dc, {vector2D(0, 0), vector2D(kAncho, kAlto), vector2D(0, kAlto)});
    DString error;
    set.Anyade_Chart(*m, error, nullptr, "");
  }
  TParamsPintarCharts p;
  p.Borrar = true;
  for (auto _ : st) {
    set.Pinta(dc, p, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PintaSet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
