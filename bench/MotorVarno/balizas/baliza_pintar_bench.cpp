// Drawing 5,000 labelled waypoints (name and altitude on an opaque background, a missing
// symbol's cross, a 50 m proximity circle) into a 1920 x 1080 software view of UTM zone 31,
// per frame. Labels go through a font renderer that fills their boxes, so that the cost is
// the engine's (measuring, placing, circles), not a glyph renderer's.
//   build/bench/bench_baliza_pintar
// One iteration is one frame: the time column is ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

TSizeIG Mide(void*, const char* t, int n, int, int) {
  if (n < 0) n = (int)std::strlen(t);
  return TSizeIG(7 * n, 13);
}

bool Pinta(void*, IDC& dc, TColorIG, TColorIG* fondo, DString&, TRectIG& r, int, int, int, int) {
  if (fondo) dc.Rasterizer()->SetBrushColor(*fondo), dc.Rasterizer()->Rectangle(r);
  return true;
}

bool Prepara() {
  if (!Carga_Datos_Bench()) return false;
  IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, nullptr);
  return true;
}

void BM_Balizas_5000(benchmark::State& state) {
  if (!Prepara()) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  IDC_Varnoxis v;
  v.clientWidth = 1920;
  v.clientHeight = 1080;
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  v.Set_Proyeccion(utm);
  TPuntoCoord centro;
  centro.Set_UTM("31T", 430000, 4580000);
  v.Posiciona_Centro_y_Escala(centro, 0.2f);  // 5 m a pixel: the view spans 9.6 x 5.4 km
  v.Calcula_Matrices();
  TDibIGrasterizable bmp;
  bmp.Crea(1920, -1080);
  v.BeginPaint(bmp);

  std::mt19937 azar(7);
  std::uniform_real_distribution<double> dx(-4800, 4800), dy(-2700, 2700);
  std::vector<std::unique_ptr<TBaliza>> balizas;
  for (int i = 0; i < 5000; i++) {
    auto b = std::make_unique<TBaliza>();
    b->flags |= FLAG_ELEM_VISIBLE;
    b->posicion.Set_UTM("31T", 430000 + dx(azar), 4580000 + dy(azar));
    b->posicion.altura = 100 + i % 900;
    std::string nombre = "WPT" + std::to_string(i);
    b->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
    b->SetSubString(TBaliza::TXT_SIMBOLO, "no such symbol");
    b->presentacion.w = TModoPresentacion::NOMBRE | TModoPresentacion::ALTURA | TModoPresentacion::SIMBOLO |
                        TModoPresentacion::CIRCULO;
    b->radio = 50.0f;
    balizas.push_back(std::move(b));
  }
  for (auto _ : state) {
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    for (auto& b : balizas) b->Pinta(v, true, true, 0, true);
    benchmark::ClobberMemory();
  }
  v.EndPaint();
}
BENCHMARK(BM_Balizas_5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
