// Frames of a compiled vector map of 200,000 polylines (8 x 8 cells of 3,125 polylines of 8
// points, two styled layers) drawn through the map's own drawing into a 1024 x 768 view that
// pans a tenth of its width to and fro, or zooms by a quarter in and out, one step a frame.
// Cold rows drop the level's cells from the cache before every frame (untimed), so each
// frame reads and decodes every visible cell; cache-only rows draw a panning view, which
// takes cells from the cache only. The 2D rows draw in software; the OpenGL rows draw the
// perspective view on a GLX window (under xvfb-run: Mesa llvmpipe). Beside them
// gdal_rasterize burns the same polylines (GeoJSON) into a picture of the same size over the
// map's extent, one whole process per run (reading the file included).
//   VARNOXIS_DATA_DIR=build/bin/data xvfb-run -a build-bench/bench/bench_mapa_vectorial_fast_pintar
// One iteration is one frame: items per second are frames per second.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vista/idc_gps.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/ventana_glx.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"

namespace {

const int kAncho = 1024, kAlto = 768;
const int kLado = 8, kPolis = 3125, kPuntos = 8;
const double kX0 = 400000, kY0 = 4500000, kL = 80000;  // UTM 31 metres
const double kCelda = kL / kLado;

struct Mapa {
  std::string carpeta, mpvf, geojson;
  std::unique_ptr<TMapaVectorialFast> m;
  bool ok = false;
};

// The map, written once: each cell's polylines wander inside it; a fifth are wide roads.
Mapa* El_Mapa() {
  static std::unique_ptr<Mapa> d;
  if (d) return d->ok ? d.get() : nullptr;
  d.reset(new Mapa);
  if (!Carga_Datos_Bench()) return nullptr;
  d->carpeta = Carpeta_Bench("mpvf-pintar");
  d->mpvf = d->carpeta + "/m.mpvf";
  d->geojson = d->carpeta + "/m.geojson";
  mpvf_test::Mapa mapa;
  mapa.xy[0] = kX0, mapa.xy[1] = kY0, mapa.xy[2] = kX0 + kL, mapa.xy[3] = kY0 + kL;
  mapa.capas = {{1, "roads"}, {2, "tracks"}};
  mapa.capas[0].color1 = 0x303030, mapa.capas[0].color2 = 0x40c0f0, mapa.capas[0].ancho = 3,
  mapa.capas[0].estilo16 = 6, mapa.capas[0].ancho_m = 60;
  mapa.capas[1].color1 = 0x206020, mapa.capas[1].ancho = 1;
  mpvf_test::Nivel nivel;
  nivel.nx = nivel.ny = kLado;
  nivel.escala = 1000;
  FILE* g = std::fopen(d->geojson.c_str(), "w");
  if (!g) return nullptr;
  std::fprintf(g, "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":{\"name\":"
                  "\"EPSG:32631\"}},\"features\":[\n");
  celdas_test::Capas capas;
  bool primera = true;
  for (int f = 0; f < kLado; f++)
    for (int c = 0; c < kLado; c++) {
      const double x0 = kX0 + c * kCelda, y0 = kY0 + f * kCelda;
      std::mt19937 azar(1000 + f * kLado + c);
      std::uniform_real_distribution<float> pos(0.02f, 0.98f), paso(-0.012f, 0.012f);
      std::vector<celdas_test::Poli> polis(kPolis);
      for (int i = 0; i < kPolis; i++) {
        celdas_test::Poli& p = polis[i];
        p.capa = i % 5 == 0 ? 1 : 2;
        float x = pos(azar), y = pos(azar);
        std::fprintf(g, "%s{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"LineString\","
                        "\"coordinates\":[",
                     primera ? "" : ",\n");
        primera = false;
        for (int j = 0; j < kPuntos; j++) {
          const float X = (float)(x0 + x * kCelda), Y = (float)(y0 + y * kCelda);
          p.pts.push_back({X, Y});
          std::fprintf(g, "%s[%.1f,%.1f]", j ? "," : "", X, Y);
          x = std::min(0.99f, std::max(0.01f, x + paso(azar)));
          y = std::min(0.99f, std::max(0.01f, y + paso(azar)));
        }
        std::fprintf(g, "]}}");
      }
      TDibVect dib;
      celdas_test::Llena(dib, polis);
      dib.rect = TRectIGd(x0, x0 + kCelda, y0 + kCelda, y0);
      DString e;
      nivel.celdas.push_back(celdas_test::Escribe(dib, capas.capas, 1, 15, e));
      if (nivel.celdas.back().empty()) {
        std::fprintf(stderr, "cell: %s\n", e.c_str());
        return nullptr;
      }
    }
  std::fprintf(g, "\n]}\n");
  std::fclose(g);
  mapa.E = 1;
  mapa.niveles = {nivel};
  const std::string bytes = mpvf_test::Escribe(mapa);
  FILE* f = std::fopen(d->mpvf.c_str(), "wb");
  if (!f) return nullptr;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  d->m.reset(new TMapaVectorialFast(nullptr));
  DString e;
  if (!d->m->Lee_Cabecera(TStringNomFitx(d->mpvf.c_str()), e, nullptr, nullptr, false)) {
    std::fprintf(stderr, "open: %s\n", e.c_str());
    return nullptr;
  }
  d->ok = true;
  return d.get();
}

struct Vista {
  IDC_Varnoxis v;
  TDibIGrasterizable bmp;
  explicit Vista(int modo) {
    v.clientWidth = kAncho;
    v.clientHeight = kAlto;
    TProyeccion p;
    p.Set_Proyeccion("NUTM31");
    v.Set_Proyeccion(p);
    v.modo3D = modo;
    v.anguloX = modo == 2 ? 0.5f : 0;
    // The whole map's width in the view.
    v.PosicionaP(vector3D(kX0 + kL / 2, kY0 + kL / 2, 0), nullptr, (float)(kAncho / kL), nullptr);
    v.Calcula_Matrices();
  }
};

void Paso(IDC_Varnoxis& v, bool zoom, int i) {
  if (zoom)
    v.Modifica_Escala(i % 2 ? 1.25f : 0.8f, nullptr);
  else if (i % 2)
    v.Tecla_Left(0.1);
  else
    v.Tecla_Right(0.1);
  v.Calcula_Matrices();
}

void Frames(benchmark::State& state, int modo, bool zoom, bool cache) {
  Mapa* m = El_Mapa();
  if (!m) {
    state.SkipWithError("map not made (VARNOXIS_DATA_DIR?)");
    return;
  }
  std::unique_ptr<varno_bench::VentanaGLX> gl;
  if (modo == 2) {
    gl.reset(new varno_bench::VentanaGLX(kAncho, kAlto));
    if (!gl->ok) {
      state.SkipWithError("no OpenGL display");
      return;
    }
  }
  Vista w(modo);
  IDC_Varnoxis& v = w.v;
  DString e;
  if (modo == 2) {
    v.BeginPaintDBuffer(nullptr, (void*)(uintptr_t)gl->win, 3, false);
    if (!v.BeginOpenGL("3D", e)) {
      state.SkipWithError(e.c_str());
      return;
    }
    v.SetOpenGLActivo(true);
  } else {
    w.bmp.Crea(kAncho, -kAlto);
    v.BeginPaint(w.bmp);
  }
  TLevelVectorialFast* nivel = m->m->Nivel(0);
  // Cache-only frames need the cells of every view of the run in the cache.
  if (cache) {
    v.Panning = false;
    for (int i = 0; i < 4; i++) {
      Paso(v, zoom, i);
      m->m->Pinta(v, 0);
    }
  }
  v.Panning = cache;
  int i = 0;
  for (auto _ : state) {
    if (!cache) {
      state.PauseTiming();
      CacheCeldasMPVF->VaciaCapa(nivel);
      state.ResumeTiming();
    }
    Paso(v, zoom, i++);
    if (modo == 2) {
      v.Activa_Matrix4x4_OpenGL(0);
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      w.bmp.SetAllPixels(TColorIG(0xFFFFFF));
    }
    m->m->Pinta(v, 0);
    if (modo == 2) {
      v.Desactiva_Matrix4x4_OpenGL();
      glFinish();
      glXSwapBuffers(gl->dpy, gl->win);
    }
  }
  state.SetItemsProcessed(state.iterations());
  v.Panning = false;
  v.Cerrar();
}

void BM_Pan_2D_Cold(benchmark::State& s) { Frames(s, 0, false, false); }
void BM_Pan_2D_CacheOnly(benchmark::State& s) { Frames(s, 0, false, true); }
void BM_Zoom_2D_Cold(benchmark::State& s) { Frames(s, 0, true, false); }
void BM_Zoom_2D_CacheOnly(benchmark::State& s) { Frames(s, 0, true, true); }
void BM_Pan_OpenGL_Cold(benchmark::State& s) { Frames(s, 2, false, false); }
void BM_Pan_OpenGL_CacheOnly(benchmark::State& s) { Frames(s, 2, false, true); }
void BM_Zoom_OpenGL_Cold(benchmark::State& s) { Frames(s, 2, true, false); }
void BM_Zoom_OpenGL_CacheOnly(benchmark::State& s) { Frames(s, 2, true, true); }
BENCHMARK(BM_Pan_2D_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pan_2D_CacheOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_2D_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_2D_CacheOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pan_OpenGL_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pan_OpenGL_CacheOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_OpenGL_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_OpenGL_CacheOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same polylines burnt by gdal_rasterize into a picture of the view's size over the
// map's extent, one whole process per run.
void BM_gdal_rasterize(benchmark::State& state) {
  Mapa* m = El_Mapa();
  if (!m || std::system("command -v gdal_rasterize >/dev/null") != 0) {
    state.SkipWithError("no map or no gdal_rasterize");
    return;
  }
  const std::string salida = m->carpeta + "/gdal.tif";
  const std::string orden = "rm -f '" + salida + "' && gdal_rasterize -q -burn 255 -ot Byte -ts " +
                            std::to_string(kAncho) + " " + std::to_string(kAlto) + " '" + m->geojson + "' '" +
                            salida + "' >/dev/null";
  Corre_Proceso(state, orden, 1);
}
BENCHMARK(BM_gdal_rasterize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
