// Frames of the map view while the camera glides, over a large compiled vector map (8 x 8
// cells of 6,000 polylines) and one track of 10^6 points: each frame is one timer step (the
// glide moves) and one full paint (the follow step places the view, the base image is drawn
// again). Every glide is 7 s long (its target is off screen) and the next one goes back.
// Beside it: the same view standing still and painted in full every frame, and
// gdal_rasterize burning the same track into a picture of the view's size (one process per
// run). 2D, and the 3D view on a GLX window (Mesa llvmpipe under xvfb-run).
//   VARNOXIS_DATA_DIR=build/bin/data xvfb-run -a build/bench/bench_Transicionador
// One iteration is one frame: items per second are frames per second. The two ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "tests/MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/idc_gps.h"
#include "bench/MotorVarno/datos_bench.h"
#include "bench/ventana_glx.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"

namespace {

const int kAncho = 1024, kAlto = 768;
const int kPuntos = 1000000;
const int kLado = 8;  // cells per axis of the map
const int kPolis = 6000;

std::string Carpeta() { return Carpeta_Bench("transiciones"); }

// The compiled map: UTM 31 N over 2..3 E, 41..42 N, one level of kLado x kLado cells.
std::string Escribe_Mapa() {
  static mpvf_test::CacheUsuario cache(Carpeta());
  mpvf_test::Mapa m;
  m.niveles[0].nx = m.niveles[0].ny = kLado;
  m.niveles[0].celdas.resize(kLado * kLado);
  celdas_test::Capas capas;
  std::mt19937 azar(99);
  std::uniform_real_distribution<float> pos(20, 980), paso(-15, 15);
  for (int k = 0; k < kLado * kLado; k++) {
    std::vector<celdas_test::Poli> polis(kPolis);
    for (int i = 0; i < kPolis; i++) {
      celdas_test::Poli& p = polis[i];
      p.capa = i % 5 == 0 ? 2 : 1;
      p.nombre = i % 3 == 0 ? "Street " + std::to_string(i) : "";
      float x = pos(azar), y = pos(azar);
      for (int j = 0; j < 8; j++) {
        p.pts.push_back({x, y});
        x = std::min(990.f, std::max(10.f, x + paso(azar)));
        y = std::min(990.f, std::max(10.f, y + paso(azar)));
      }
    }
    TDibVect c;
    celdas_test::Llena(c, polis);
    DString error;
    m.niveles[0].celdas[k] = celdas_test::Escribe(c, capas.capas, 0, 15, error);
    if (m.niveles[0].celdas[k].empty()) std::fprintf(stderr, "cell not written: %s\n", error.c_str());
  }
  const std::string nombre = Carpeta() + "/grande.mpvf";
  const std::string b = mpvf_test::Escribe(m);
  std::FILE* f = std::fopen(nombre.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  return nombre;
}

struct Escena {
  IDC_Varnoxis vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos{&visor};
  TDibIGrasterizable bmp;
  TVolGPS* track = nullptr;
  bool hay_mapa = false;
  int sentido = 1;

  Escena() {
    vista.clientWidth = kAncho;
    vista.clientHeight = kAlto;
    visor.SetDatos(&datos);
    visor_prueba::Pon_StartTimerPlay(*propio, [](void*, bool) { return true; });
    Enlaza_Servicios_Archivos_Documento();
    hay_mapa = visor.Abre_Archivo(Escribe_Mapa().c_str(), nullptr, "/nothread", false, -1) != nullptr;
    // A wandering loop over the middle of the map.
    track = volgps_prueba::Crea(nullptr);
    for (int i = 0; i < kPuntos; i++) {
      TPuntVol* p = new TPuntVol(volgps_prueba::Elem(track));
      const double a = i * 2e-5;
      p->coord.lat = TPuntoCoord::Codifica(41.5 + 0.35 * std::sin(a * 3.1) * std::cos(a * 0.7));
      p->coord.lon = TPuntoCoord::Codifica(2.5 + 0.35 * std::sin(a * 2.3 + 1));
      p->tiempo.segs = 1.7e9 + i;
      volgps_prueba::Anyade_Punto(*track, *p, -1, false);
    }
    volgps_prueba::Recalculate(*track, true, false);
    volgps_prueba::flags(*track) |= FLAG_ELEM_VISIBLE;
    datos.Anyade_Objeto(volgps_prueba::Elem(*track));
    visor.Modificado_Objetos(false, volgps_prueba::Elem(track));
    visor.Set_IDC_Projection();
    TPuntoCoord c;
    c = TPuntoGrados(2.5, 41.5, 0);
    vista.Posiciona_Centro_y_Escala(c, kAncho / 10000.0f);  // 10 km across
    bmp.Crea(kAncho, -kAlto);
    vista.BeginPaint(bmp);
    vista.Calcula_Matrices();
  }
  // A glide of 7 s to a point 30 km away (3000 pixels, off screen), back and forth.
  void Desliza() {
    if (visor.transicionador.en_curso) return;
    TPuntoCoord c = vista.GetCoordCenter(), d;
    vector3D v;
    vista.Coord_a_Proy(c, v);
    v.x += sentido * 30000.0;
    sentido = -sentido;
    vista.Proyeccion()->Proyeccion_a_Coords(v, d, -1);
    visor.StartTransicionadorCoord(d, -1, -100);
  }
};

Escena* La_Escena() {
  static std::unique_ptr<Escena> e;
  if (!e && Carga_Datos_Bench()) e.reset(new Escena);
  return e.get();
}

void Frames(benchmark::State& state, bool glide, bool tres_d) {
  Escena* e = La_Escena();
  if (!e) {
    state.SkipWithError("data folder not found (VARNOXIS_DATA_DIR)");
    return;
  }
  std::unique_ptr<varno_bench::VentanaGLX> gl;
  if (tres_d) {
    gl.reset(new varno_bench::VentanaGLX(kAncho, kAlto));
    if (!gl->ok) {
      state.SkipWithError("no OpenGL display");
      return;
    }
    e->vista.modo3D = 2;
    e->vista.anguloX = 0.5f;
    e->visor.destino_gl = (void*)(uintptr_t)gl->win;
  } else {
    e->vista.modo3D = 0;
  }
  int deslizamientos = 0;
  for (auto _ : state) {
    if (glide) {
      if (!e->visor.transicionador.en_curso) deslizamientos++;
      e->Desliza();
      visor_prueba::Reloj(*e->propio, -1);
    }
    e->vista.RepintarBase = true;
    e->visor.Pinta(false);
    if (tres_d) {
      glFinish();
      glXSwapBuffers(gl->dpy, gl->win);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["glides"] = deslizamientos;
  state.counters["map"] = e->hay_mapa;
  if (tres_d) {
    e->vista.modo3D = 0;
    e->vista.Cerrar();
    e->vista.BeginPaint(e->bmp);
  }
}

void BM_Glide_2D(benchmark::State& s) { Frames(s, true, false); }
void BM_Still_2D(benchmark::State& s) { Frames(s, false, false); }
void BM_Glide_3D_OpenGL(benchmark::State& s) { Frames(s, true, true); }
void BM_Still_3D_OpenGL(benchmark::State& s) { Frames(s, false, true); }
BENCHMARK(BM_Glide_2D)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(7.0);
BENCHMARK(BM_Still_2D)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(7.0);
BENCHMARK(BM_Glide_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(7.0);
BENCHMARK(BM_Still_3D_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(7.0);

// The same track as GeoJSON in degrees, burnt by gdal_rasterize at the view's size.
void BM_gdal_rasterize(benchmark::State& state) {
  Escena* e = La_Escena();
  if (!e || std::system("command -v gdal_rasterize >/dev/null") != 0) {
    state.SkipWithError("no scene or no gdal_rasterize");
    return;
  }
  const std::string linea = Carpeta() + "/linea.geojson";
  std::FILE* f = std::fopen(linea.c_str(), "w");
  std::fprintf(f, "{\"type\":\"FeatureCollection\",\"name\":\"linea\",\"features\":[{\"type\":\"Feature\","
                  "\"properties\":{},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[");
  for (int i = 0; i < volgps_prueba::puntos(*e->track).Numero(); i++) {
    TPuntoGrados g;
    volgps_prueba::puntos(*e->track)[i].coord.A_Grados(g);
    std::fprintf(f, "%s[%.7f,%.7f]", i ? "," : "", g.x, g.y);
  }
  std::fprintf(f, "]}}]}\n");
  std::fclose(f);
  const std::string orden = "rm -f '" + Carpeta() + "/linea.tif' && gdal_rasterize -q -burn 255 -ot Byte -ts " +
                            std::to_string(kAncho) + " " + std::to_string(kAlto) + " -l linea '" + linea + "' '" +
                            Carpeta() + "/linea.tif' >/dev/null";
  Corre_Proceso(state, orden, 1);
}
BENCHMARK(BM_gdal_rasterize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Frames per second of each row, taken from the reporter.
struct Informe : benchmark::ConsoleReporter {
  std::vector<std::pair<std::string, double>> filas;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.real_accumulated_time > 0)
        filas.push_back({r.benchmark_name(), (double)r.iterations / r.real_accumulated_time});
  }
  double De(const std::string& nombre) const {
    for (auto& f : filas)
      if (f.first.find(nombre) == 0) return f.second;
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  const double gdal = informe.De("BM_gdal_rasterize");
  for (const char* modo : {"2D", "3D_OpenGL"}) {
    const double g = informe.De(std::string("BM_Glide_") + modo), q = informe.De(std::string("BM_Still_") + modo);
    if (g <= 0) continue;
    std::printf("%s: glide %.2f frames/s, still %.2f frames/s", modo, g, q);
    if (q > 0) std::printf(", glide / still %.2f", g / q);
    if (gdal > 0) std::printf(", glide / gdal_rasterize (%.3f runs/s) %.1f", gdal, g / gdal);
    std::printf("\n");
  }
}
