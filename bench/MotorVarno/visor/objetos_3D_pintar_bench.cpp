// 3D objects on Mesa (llvmpipe under Xvfb): frames per second of a 100k-quad swept surface
// replayed from its display list beside the same elements drawn directly every frame, and
// the reading of a VRML model of as many shapes.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_vrml.h"
#include "bench/ventana_glx.h"

namespace {


// A swept surface as the readers leave it, without a text of its own.
class TSuperficie : public TElementoQuads {
 public:
  using TElementoQuads::TElementoQuads;
  void Lee(DString&, DString&) override {}
};

const int kLado = 317;  // 316 x 316 = 99,856 quads

// A wavy sheet of kLado x kLado grid points as one swept-surface element.
void Superficie(TObjeto3D& o) {
  auto* q = new TSuperficie(&o);
  const int n = kLado * kLado;
  q->puntos = new vector3D[n];
  q->num_puntos_alloc = n;
  q->normales = new vector3D[n];
  q->num_grid = n;
  q->color = TColorIG(0x00A08060u);
  for (int y = 0; y < kLado; y++)
    for (int x = 0; x < kLado; x++) {
      const int i = y * kLado + x;
      q->puntos[i] = vector3D(x / (double)kLado - 0.5, y / (double)kLado - 0.5, 0.02 * std::sin(x * 0.1));
      q->normales[i] = vector3D(0, 0, 1);
    }
  for (int y = 0; y + 1 < kLado; y++)
    for (int x = 0; x + 1 < kLado; x++) {
      auto& k = q->quads.Anyade();
      const int i = y * kLado + x;
      k.i[0] = i;
      k.i[1] = i + 1;
      k.i[2] = i + 1 + kLado;
      k.i[3] = i + kLado;
    }
  o.Anyade(*q);
}

void Vista() {
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
}

// The one GLX window of both rows, made once and kept to the end of the run, with the view
// set; false (the row skipped) without an OpenGL display.
bool Prepara_Ventana(benchmark::State& st) {
  static varno_bench::VentanaGLX& v = *new varno_bench::VentanaGLX(800, 600);
  if (!v.ok) {
    st.SkipWithError("no OpenGL display");
    return false;
  }
  Vista();
  return true;
}

void BM_Objeto3D_ListaGL(benchmark::State& st) {
  if (!Prepara_Ventana(st)) return;
  IDCOpenGL dc;
  TObjeto3D o;
  Superficie(o);
  o.Pinta(vector3D(0, 0, 0), dc, 0.3f, 1, 0.5f, 1, 0);  // records the list
  glFinish();
  for (auto _ : st) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    o.Pinta(vector3D(0, 0, 0), dc, 0.3f, 1, 0.5f, 1, 0);
    glFinish();
  }
  st.counters["fps"] = benchmark::Counter((double)st.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Objeto3D_ListaGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Objeto3D_Directo(benchmark::State& st) {
  if (!Prepara_Ventana(st)) return;
  IDCOpenGL dc;
  TObjeto3D o;
  Superficie(o);
  for (auto _ : st) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    o.Pinta_Elementos(dc);
    glFinish();
  }
  st.counters["fps"] = benchmark::Counter((double)st.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Objeto3D_Directo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeeWRL_100k(benchmark::State& st) {
  std::string t = "#VRML V2.0 utf8\n";
  for (int i = 0; i < 100000; i++) {
    const double x = i % 316, y = i / 316;
    char b[400];
    std::snprintf(b, sizeof b,
                  "Shape {\ngeometry IndexedFaceSet {\ncoord Coordinate { point [ %g %g 0, %g %g 0, %g %g 0, %g %g 0 ] "
                  "}\n}\n}\n",
                  x, y, x + 1, y, x + 1, y + 1, x, y + 1);
    t += b;
  }
  for (auto _ : st) {
    TLectorWRL l;
    TFicheroQRBdatos f(mfLectura | mfTexto, t.data(), (int)t.size());
    DString e;
    if (!l.Lee_WRL(f, e) || l.formas.size() != 100000) st.SkipWithError(e.c_str());
  }
  st.SetBytesProcessed((int64_t)st.iterations() * (int64_t)t.size());
}
BENCHMARK(BM_LeeWRL_100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
