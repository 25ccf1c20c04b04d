// Frames of the map view over one track of 10^6 points, through the viewer's full paint:
// panning and zooming in 2D (each step invalidates the base image, so every frame draws the
// maps layer and the whole track again) and, when a display is at hand, the same in the 3D
// view on Mesa's OpenGL. Beside them gdal_rasterize burns the same line into a picture of
// the same size, one whole process per run (reading the line included).
//   VARNOXIS_DATA_DIR=build/bin/data xvfb-run -a build/bench/bench_visor_pintar
// One iteration is one frame: items per second are frames per second.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"
#include "bench/ventana_glx.h"

namespace {

const int kAncho = 1024, kAlto = 768;
const int kPuntos = 1000000;

struct Escena {
  IDC_Varnoxis vista;
  TVisor_Varnoxis visor{vista};
  TDatos_Varnoxis datos{&visor};
  TDibIGrasterizable bmp;
  TRectCoord extension;

  Escena() {
    vista.clientWidth = kAncho;
    vista.clientHeight = kAlto;
    visor.SetDatos(&datos);
    TVolGPS* t = new TVolGPS(nullptr);
    Llena_Track_Bench(*t, kPuntos, 1.7e9, true, 0);
    t->Recalculate(true, false);
    t->flags |= FLAG_ELEM_VISIBLE;
    datos.Anyade_Objeto(*t);
    t->Incre_Extremos(extension);
    visor.Modificado_Objetos(true, t);
    bmp.Crea(kAncho, -kAlto);
    vista.BeginPaint(bmp);
    vista.Calcula_Matrices();
  }
};

Escena* La_Escena() {
  static std::unique_ptr<Escena> e;
  if (!e && Carga_Datos_Bench()) e.reset(new Escena);
  return e.get();
}

// Pans a tenth of the view to and fro, or zooms in and out by a quarter, one step a frame.
void Paso(Escena& e, bool zoom, int i) {
  if (zoom)
    e.vista.Modifica_Escala(i % 2 ? 1.25f : 0.8f, nullptr);
  else if (i % 2)
    e.vista.Tecla_Left(0.1);
  else
    e.vista.Tecla_Right(0.1);
  e.vista.RepintarBase = true;
}

void Frames(benchmark::State& state, bool zoom) {
  Escena* e = La_Escena();
  if (!e) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  e->vista.modo3D = 0;
  int i = 0;
  for (auto _ : state) {
    Paso(*e, zoom, i++);
    e->visor.Pinta(false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Panning_2D(benchmark::State& state) { Frames(state, false); }
void BM_Zoom_2D(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_Panning_2D)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_2D)->Unit(benchmark::kMillisecond)->UseRealTime();

// A double-buffered GLX window of the view's size on the display of the run.

void Frames_GL(benchmark::State& state, bool zoom) {
  Escena* e = La_Escena();
  if (!e) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  varno_bench::VentanaGLX gl(kAncho, kAlto);
  if (!gl.ok) {
    state.SkipWithError("no OpenGL display");
    return;
  }
  e->vista.modo3D = 2;
  e->vista.anguloX = 0.5f;
  e->visor.destino_gl = (void*)(uintptr_t)gl.win;
  // The first frame of the window uploads the track's vertices; the frames timed move the view.
  e->vista.RepintarBase = true;
  e->visor.Pinta(false);
  glFinish();
  int i = 0;
  for (auto _ : state) {
    Paso(*e, zoom, i++);
    e->visor.Pinta(false);
    glFinish();
    glXSwapBuffers(gl.dpy, gl.win);
  }
  state.SetItemsProcessed(state.iterations());
  e->vista.modo3D = 0;
  e->vista.Cerrar();
  e->vista.BeginPaint(e->bmp);
}

void BM_Panning_3D_OpenGL(benchmark::State& state) { Frames_GL(state, false); }
void BM_Zoom_3D_OpenGL(benchmark::State& state) { Frames_GL(state, true); }
BENCHMARK(BM_Panning_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same line as GeoJSON in degrees, burnt by gdal_rasterize into a picture of the view's
// size over the track's extent.
void BM_gdal_rasterize(benchmark::State& state) {
  Escena* e = La_Escena();
  if (!e || std::system("command -v gdal_rasterize >/dev/null") != 0) {
    state.SkipWithError("no scene or no gdal_rasterize");
    return;
  }
  std::string carpeta = Carpeta_Bench("visor");
  std::string linea = carpeta + "/linea.geojson";
  FILE* f = std::fopen(linea.c_str(), "w");
  std::fprintf(f, "{\"type\":\"FeatureCollection\",\"name\":\"linea\",\"features\":[{\"type\":\"Feature\","
                  "\"properties\":{},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[");
  TVolGPS& t = e->datos.vuelos.vuelos[0];
  for (int i = 0; i < t.puntos.Numero(); i++) {
    TPuntoGrados g;
    t.puntos[i].coord.A_Grados(g);
    std::fprintf(f, "%s[%.7f,%.7f]", i ? "," : "", g.x, g.y);
  }
  std::fprintf(f, "]}}]}\n");
  std::fclose(f);
  std::string orden = "gdal_rasterize -q -burn 255 -ot Byte -ts " + std::to_string(kAncho) + " " +
                      std::to_string(kAlto) + " -l linea '" + linea + "' '" + carpeta + "/linea.tif' >/dev/null";
  Corre_Proceso(state, "rm -f '" + carpeta + "/linea.tif' && " + orden, 1);
}
BENCHMARK(BM_gdal_rasterize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
