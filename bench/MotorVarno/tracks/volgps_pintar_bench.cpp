// Drawing a track of 10^6 points (a random walk over some 40 x 25 km, 2 pixels wide) into a
// 1920 x 1080 software view of UTM zone 31, per frame: the whole track in view, a view
// zoomed 50 times on its middle, and the whole view panned by 7 pixels a frame; and, when a
// display is at hand, into a 1024 x 768 OpenGL 3D view (tilted 0.5 rad), whole and zoomed
// 50 times on its middle point, and whole from straight above, glFinish included.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_volgps_pintar
// One iteration is one frame: the time column is ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/ventana_glx.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const double X0 = 430000, Y0 = 4580000;

bool Prepara() {
  return Carga_Datos_Bench();
}

TVolGPS& Track() {
  static volgps_prueba::Track t;
  if (t) return *t;
  t.reset(volgps_prueba::Crea(nullptr));
  volgps_prueba::flags(*t) |= FLAG_ELEM_VISIBLE;
  volgps_prueba::ancho_linea(*t) = 2;
  std::mt19937 azar(11);
  std::normal_distribution<double> paso(0, 6);
  double x = X0 - 20000, y = Y0;
  const char* n_env = std::getenv("VARNO_BENCH_PUNTOS");
  const int n = n_env ? std::atoi(n_env) : 1000000;
  for (int i = 0; i < n; i++) {
    x += 0.04 + paso(azar) * 0.2;
    y += paso(azar) * 0.2 + 0.012 * std::sin(i * 1e-4);
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(t.get()));
    p->coord.Set_UTM("31T", x, y);
    p->tiempo.segs = 1.7e9 + i;
    volgps_prueba::Anyade_Punto(*t, *p, -1, false);  // derived values once, at the end
  }
  volgps_prueba::Recalculate(*t, false);
  volgps_prueba::Calcula_Rect_Extremos(*t);
  return *t;
}

// ms per frame of the track drawn in views of the given scale (pixels per metre); each frame
// moves the centre by paso_x pixels.
void Dibuja(benchmark::State& state, float escala, int paso_x) {
  if (!Prepara()) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  TVolGPS& t = Track();
  IDC_Varnoxis v;
  v.clientWidth = 1920;
  v.clientHeight = 1080;
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  v.Set_Proyeccion(utm);
  TDibIGrasterizable bmp;
  bmp.Crea(1920, -1080);
  v.BeginPaint(bmp);
  volgps_prueba::Calcula_pant(t, v);  // the points' projected positions, kept from frame to frame
  double cx = X0;
  int frames = 0;
  for (auto _ : state) {
    TPuntoCoord c;
    c.Set_UTM("31T", cx, Y0);
    v.Posiciona_Centro_y_Escala(c, escala);
    v.Calcula_Matrices();
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    TDatosPintarTrack d;
    volgps_prueba::Pinta(t, v, d);
    benchmark::ClobberMemory();
    cx += paso_x / escala;
    if (++frames % 200 == 0) cx = X0;
  }
  v.EndPaint();
}

void BM_Track_1M_Entero(benchmark::State& s) { Dibuja(s, 1920.0f / 48000, 0); }
void BM_Track_1M_Zoom50(benchmark::State& s) { Dibuja(s, 50 * 1920.0f / 48000, 0); }
void BM_Track_1M_Panning(benchmark::State& s) { Dibuja(s, 1920.0f / 48000, 7); }
BENCHMARK(BM_Track_1M_Entero)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Track_1M_Zoom50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Track_1M_Panning)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same track in the OpenGL 3D view of a GLX window: ms per frame, the track's vertices
// uploaded by the first frame.
void Dibuja_GL(benchmark::State& state, float escala, int W = 1024, int H = 768, float angulo = 0.5f) {
  if (!Prepara()) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  varno_bench::VentanaGLX gl(W, H);
  if (!gl.ok) {
    state.SkipWithError("no OpenGL display");
    return;
  }
  TVolGPS& t = Track();
  IDC_Varnoxis v;
  v.clientWidth = W;
  v.clientHeight = H;
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  v.Set_Proyeccion(utm);
  v.modo3D = 2;
  v.anguloX = angulo;
  // Looking at the track's middle point, where the zoomed view shows a stretch of it.
  const TPuntoCoord c = volgps_prueba::Punto(t, volgps_prueba::NumeroPuntos(t) / 2).coord;
  v.Posiciona_Centro_y_Escala(c, escala * W / 1920);
  volgps_prueba::Calcula_pant(t, v);
  const vector2D medio = volgps_prueba::Pos_Proy(t, volgps_prueba::NumeroPuntos(t) / 2);
  v.PosicionaP(vector3D(medio.x, medio.y, 0), nullptr, escala * W / 1920, nullptr);
  if (!v.Calcula_Matrices()) {
    state.SkipWithError("no 3D view");
    return;
  }
  v.BeginPaintDBuffer(nullptr, (void*)(uintptr_t)gl.win, 3, false);
  DString e;
  if (!v.BeginOpenGL("3D", e)) {
    state.SkipWithError(e.c_str());
    return;
  }
  for (auto _ : state) {
    v.Activa_Matrix4x4_OpenGL(0);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    TDatosPintarTrack d;
    volgps_prueba::Pinta(t, v, d);
    glFinish();
    glXSwapBuffers(gl.dpy, gl.win);
  }
  state.counters["indices"] = volgps_prueba::Cache_Pintar(t).Indices_3D();
  v.Cerrar();
}

void BM_Track_1M_OpenGL_Entero(benchmark::State& s) { Dibuja_GL(s, 1920.0f / 48000); }
void BM_Track_1M_OpenGL_Zoom50(benchmark::State& s) { Dibuja_GL(s, 50 * 1920.0f / 48000); }
BENCHMARK(BM_Track_1M_OpenGL_Entero)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Track_1M_OpenGL_Zoom50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view a user gets on opening the file in the 3D view: the whole track seen from straight
// above, at 1920 x 1080 and 1024 x 768 (the screen must be that large: xvfb-run -s "-screen 0
// 1920x1200x24").
void BM_Track_1M_OpenGL_Cenital_1080(benchmark::State& s) { Dibuja_GL(s, 1920.0f / 48000, 1920, 1080, 0); }
void BM_Track_1M_OpenGL_Cenital_768(benchmark::State& s) { Dibuja_GL(s, 1920.0f / 48000, 1024, 768, 0); }
BENCHMARK(BM_Track_1M_OpenGL_Cenital_1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Track_1M_OpenGL_Cenital_768)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
