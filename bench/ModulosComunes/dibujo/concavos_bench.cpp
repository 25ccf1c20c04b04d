// Concave polygons split into triangles: our ear clipping beside the GLU tessellator
// (libglu1-mesa) on the same star-shaped polygons of 10, 100 and 1000 vertices; and the time
// of one frame of a 3D scene (solids shaded on the CPU, concave fills) drawn through the
// OpenGL back end on the display there is (xvfb-run, Mesa's software renderer).
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "bench/ventana_glx.h"

namespace {

std::vector<int16_t> Estrella(int n, unsigned semilla) {
  std::mt19937 rng(semilla);
  std::uniform_real_distribution<double> radio(4000, 12000);
  std::vector<int16_t> v;
  for (int i = 0; i < n; i++) {
    const double a = -2 * M_PI * i / n, r = radio(rng);
    v.push_back((int16_t)std::lround(r * std::cos(a)));
    v.push_back((int16_t)std::lround(r * std::sin(a)));
    v.push_back(0);
  }
  return v;
}

void BM_Triangula_Nuestro(benchmark::State& st) {
  const int n = (int)st.range(0);
  const std::vector<int16_t> v = Estrella(n, 7);
  std::vector<int> t;
  std::vector<double> extra;
  for (auto _ : st) {
    t.clear();
    extra.clear();
    Triangula_Concavo(v.data(), n, 3, t, &extra);
    benchmark::DoNotOptimize(t.data());
  }
  st.counters["triangles"] = (double)t.size() / 3;
}
BENCHMARK(BM_Triangula_Nuestro)->Arg(10)->Arg(100)->Arg(1000);

void BM_Triangula_GLU(benchmark::State& st) {
  const int n = (int)st.range(0);
  const std::vector<int16_t> v = Estrella(n, 7);
  std::vector<int> t;
  std::vector<double> extra;
  for (auto _ : st) {
    t.clear();
    extra.clear();
    Triangula_GLU(v.data(), n, 3, t, &extra);
    benchmark::DoNotOptimize(t.data());
  }
  st.counters["triangles"] = (double)t.size() / 3;
}
BENCHMARK(BM_Triangula_GLU)->Arg(10)->Arg(100)->Arg(1000);


void BM_Escena3D(benchmark::State& st) {
  // Made once and kept to the end of the run.
  static varno_bench::VentanaGLX& v = *new varno_bench::VentanaGLX(800, 600);
  if (!v.ok) {
    st.SkipWithError("no OpenGL display");
    return;
  }
  IDCOpenGL d;
  DString e;
  d.SetWindow((void*)(uintptr_t)v.win, 0, TColoresIG::Black, TRectIG(0, 0, 800, 600), 1024, e, "");
  glViewport(0, 0, 800, 600);
  std::vector<std::vector<int16_t>> poligonos;
  for (int i = 0; i < 50; i++) {
    std::vector<int16_t> p = Estrella(40, 100 + i);
    for (size_t k = 0; k < p.size(); k += 3) {
      p[k] = (int16_t)(p[k] / 100 + (i % 10) * 60 - 270);
      p[k + 1] = (int16_t)(p[k + 1] / 100 + (i / 10) * 60 - 120);
    }
    poligonos.push_back(p);
  }
  for (auto _ : st) {
    d.IniPaint();
    d.SetDepthTest(true);
    d.perspectiva = true;
    d.fov = 60;
    d.planoCercano = 1;
    d.planoLejano = 5000;
    TMatriz4 modelo;
    modelo.m[2][3] = -800;
    d.SetMatrizOpenGL(modelo, TMatriz4(), false, true);
    for (int i = 0; i < 20; i++) d.Esfera(vector3D(-300 + i * 30, 100, 0), 12, TColorIG(0x0030C0F0), 2, 8);
    for (int i = 0; i < 20; i++)
      d.Cilindro(vector3D(-300 + i * 30, -100, 0), vector3D(-300 + i * 30, -60, 40), 8, 4, TColorIG(0x00F0A030), 2,
                 nullptr);
    d.SetColor(TColorIG(0x0060A060));
    for (auto& p : poligonos) d.DrawElements_sh_concavos(p.data(), (int)p.size() / 3, nullptr, GL_SHORT);
    glFinish();
  }
}
BENCHMARK(BM_Escena3D)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
