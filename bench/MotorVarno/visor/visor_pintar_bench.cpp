// Frames of the map view over one track of 10^6 points, through the viewer's full paint:
// panning and zooming in 2D (each step invalidates the base image, so every frame draws the
// maps layer and the whole track again) and, when a display is at hand, the same in the 3D
// view on Mesa's OpenGL. Beside them gdal_rasterize burns the same line into a picture of
// the same size, one whole process per run (reading the line included).
//   VARNOXIS_DATA_DIR=build/bin/data xvfb-run -a build/bench/bench_visor_pintar
// The flight rows draw a 10^5-point flight over an elevation grid in the 3D view.
// One iteration is one frame: items per second are frames per second.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/idc_gps.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/MotorVarno/tracks/track_bench.h"
#include "bench/ventana_glx.h"

namespace {

const int kAncho = 1024, kAlto = 768;
const int kPuntos = 1000000;

struct Escena {
  IDC_Varnoxis vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos{&visor};
  TDibIGrasterizable bmp;
  TRectCoord extension;

  Escena() {
    vista.clientWidth = kAncho;
    vista.clientHeight = kAlto;
    visor.SetDatos(&datos);
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    Llena_Track_Bench(*t, kPuntos, 1.7e9, true, 0);
    volgps_prueba::Recalculate(*t, true, false);
    volgps_prueba::flags(*t) |= FLAG_ELEM_VISIBLE;
    datos.Anyade_Objeto(*volgps_prueba::Elem(t));
    volgps_prueba::Incre_Extremos(*t, extension);
    visor.Modificado_Objetos(true, volgps_prueba::Elem(t));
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
void Paso(IDC_Varnoxis& vista, bool zoom, int i) {
  if (zoom)
    vista.Modifica_Escala(i % 2 ? 1.25f : 0.8f, nullptr);
  else if (i % 2)
    vista.Tecla_Left(0.1);
  else
    vista.Tecla_Right(0.1);
  vista.RepintarBase = true;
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
    Paso(e->vista, zoom, i++);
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

// The pixels of the frame just drawn (the back buffer, before the swap).
std::vector<uint32_t> Pixeles_GL() {
  std::vector<uint32_t> p((size_t)kAncho * kAlto);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kAncho, kAlto, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  return p;
}

// How many pixels a frame changes when the element is drawn: the frame without it and with it.
double Pixeles_De(TVisor_Escritorio& visor, IDC_Varnoxis& vista, TElementoGPS& e) {
  const uint8_t antes = e.flags;
  e.flags = (uint8_t)(antes & ~FLAG_ELEM_VISIBLE);
  vista.RepintarBase = true;
  visor.Pinta(false);
  glFinish();
  const std::vector<uint32_t> sin = Pixeles_GL();
  e.flags = (uint8_t)(antes | FLAG_ELEM_VISIBLE);
  vista.RepintarBase = true;
  visor.Pinta(false);
  glFinish();
  const std::vector<uint32_t> con = Pixeles_GL();
  e.flags = antes;
  size_t n = 0;
  for (size_t i = 0; i < con.size(); i++) n += con[i] != sin[i];
  return (double)n;
}

// The 3D view of scene e drawn by OpenGL in a window of its own: a first frame, untimed (it
// uploads the vertices, and takes the ground heights), then cuenta(e) for the counters, then
// the frames timed, each moving the view, then despues(e).
template <class E, class C, class D>
void Frames_3D_GL(benchmark::State& state, E* e, bool zoom, C cuenta, D despues) {
  varno_bench::VentanaGLX gl(kAncho, kAlto);
  if (!gl.ok) {
    state.SkipWithError("no OpenGL display");
    return;
  }
  // Every repetition starts from the same view: an odd count of steps leaves it moved.
  TPuntoCoord centro;
  float escala = 0;
  const bool vista_guardada = e->vista.Get_Centro_y_Escala(centro, escala);
  e->vista.modo3D = 2;
  e->vista.anguloX = 0.5f;
  e->visor.destino_gl = (void*)(uintptr_t)gl.win;
  e->vista.RepintarBase = true;
  e->visor.Pinta(false);
  glFinish();
  cuenta(e);
  int i = 0;
  for (auto _ : state) {
    Paso(e->vista, zoom, i++);
    e->visor.Pinta(false);
    glFinish();
    glXSwapBuffers(gl.dpy, gl.win);
  }
  state.SetItemsProcessed(state.iterations());
  despues(e);
  e->vista.modo3D = 0;
  e->vista.anguloX = 0;
  e->vista.Cerrar();
  e->vista.BeginPaint(e->bmp);
  if (vista_guardada) e->vista.Posiciona_Centro_y_Escala(centro, escala);
  e->vista.Calcula_Matrices();
}

void Frames_GL(benchmark::State& state, bool zoom) {
  Escena* e = La_Escena();
  if (!e) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  Frames_3D_GL(
      state, e, zoom,
      [&](Escena* e) {
        state.counters["track_pixels"] = Pixeles_De(e->visor, e->vista, volgps_prueba::Elem(e->datos.vuelos.vuelos[0]));
      },
      [](Escena*) {});
}

void BM_Panning_3D_OpenGL(benchmark::State& state) { Frames_GL(state, false); }
void BM_Zoom_3D_OpenGL(benchmark::State& state) { Frames_GL(state, true); }
BENCHMARK(BM_Panning_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zoom_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// A flight of 10^5 fixes (500 to 1500 m) over an elevation grid of 2200 x 2200 cells of
// 0.002 degrees (hills of 100 to 900 m, 16-bit BIL) covering it, the grid loaded as a relief.
struct EscenaVuelo {
  static const int kPuntosVuelo = 100000, kCeldas = 2200;
  IDC_Varnoxis vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos{&visor};
  TDibIGrasterizable bmp;
  bool ok = false;
  const std::string base = Carpeta_Bench("visor") + "/relieve";

  // The grid's files (10 MB) go with the scene.
  ~EscenaVuelo() {
    std::remove((base + ".hdr").c_str());
    std::remove((base + ".bil").c_str());
  }

  EscenaVuelo() {
    vista.clientWidth = kAncho;
    vista.clientHeight = kAlto;
    visor.SetDatos(&datos);
    const double dim = 0.002, lon0 = -1.1, lat0 = 44.1;  // the flight spans 40-44 N, 1 W-3 E
    FILE* f = std::fopen((base + ".hdr").c_str(), "w");
    if (!f) return;
    std::fprintf(f, "BYTEORDER I\nLAYOUT BIL\nNROWS %d\nNCOLS %d\nNBANDS 1\nNBITS 16\nPIXELTYPE SIGNEDINT\n"
                    "ULXMAP %.6f\nULYMAP %.6f\nXDIM %.6f\nYDIM %.6f\nNODATA -9999\n",
                 kCeldas, kCeldas, lon0, lat0, dim, dim);
    std::fclose(f);
    std::vector<uint8_t> bil((size_t)kCeldas * kCeldas * 2);
    for (int r = 0; r < kCeldas; r++)
      for (int c = 0; c < kCeldas; c++) {
        const int h = (int)(500 + 250 * std::sin(c * 0.013) * std::cos(r * 0.017) + 150 * std::sin((c + r) * 0.05));
        const size_t k = ((size_t)r * kCeldas + c) * 2;
        bil[k] = (uint8_t)(h & 0xFF), bil[k + 1] = (uint8_t)((h >> 8) & 0xFF);
      }
    f = std::fopen((base + ".bil").c_str(), "wb");
    if (!f) return;
    std::fwrite(bil.data(), 1, bil.size(), f);
    std::fclose(f);
    TRelieve* r = new TRelieve(&datos.relieves);
    DString error;
    if (!r->Lee(TStringNomFitx((base + ".hdr").c_str()), error, nullptr)) {
      std::fprintf(stderr, "elevation grid: %s\n", error.c_str());
      delete r;
      return;
    }
    datos.relieves.Anyade(*r);
    datos.charts.Actu_Relieves();
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    Llena_Track_Bench(*t, kPuntosVuelo, 1.7e9, true, 0);
    volgps_prueba::Recalculate(*t, true, false);
    volgps_prueba::flags(*t) |= FLAG_ELEM_VISIBLE;
    datos.Anyade_Objeto(*volgps_prueba::Elem(t));
    visor.Modificado_Objetos(true, volgps_prueba::Elem(t));
    bmp.Crea(kAncho, -kAlto);
    vista.BeginPaint(bmp);
    vista.Calcula_Matrices();
    ok = true;
  }
};

void Frames_Vuelo(benchmark::State& state, bool zoom) {
  static std::unique_ptr<EscenaVuelo> e;
  if (!e && Carga_Datos_Bench()) e.reset(new EscenaVuelo);
  if (!e || !e->ok) {
    state.SkipWithError("no scene (VARNOXIS_DATA_DIR, the elevation grid)");
    return;
  }
  Frames_3D_GL(state, e.get(), zoom, [&](EscenaVuelo* e) {
    state.counters["track_pixels"] = Pixeles_De(e->visor, e->vista, volgps_prueba::Elem(e->datos.vuelos.vuelos[0]));
    state.counters["relief_pixels"] = Pixeles_De(e->visor, e->vista, e->datos.relieves[0]);
    // Fixes whose ground height came from the grid (the rest lie off it).
    const TVolGPS& t = e->datos.vuelos.vuelos[0];
    int suelo = 0;
    for (int k = 0; k < volgps_prueba::puntos(t).Numero(); k++) suelo += volgps_prueba::puntos(t)[k].altura_terreno > 0;
    state.counters["ground_heights"] = suelo;
  }, [&](EscenaVuelo* e) {
    // The terrain surface's last frame: grid cells a mesh cell side, and blocks in view.
    const TSuperficieRelieve& s = e->datos.relieves[0].Superficie();
    state.counters["mesh_step"] = s.ultimo_paso;
    state.counters["mesh_blocks"] = s.ultimos_bloques;
  });
}

void BM_Vuelo_DEM_Panning_3D_OpenGL(benchmark::State& state) { Frames_Vuelo(state, false); }
void BM_Vuelo_DEM_Zoom_3D_OpenGL(benchmark::State& state) { Frames_Vuelo(state, true); }
BENCHMARK(BM_Vuelo_DEM_Panning_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vuelo_DEM_Zoom_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  for (int i = 0; i < volgps_prueba::puntos(t).Numero(); i++) {
    TPuntoGrados g;
    volgps_prueba::puntos(t)[i].coord.A_Grados(g);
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
