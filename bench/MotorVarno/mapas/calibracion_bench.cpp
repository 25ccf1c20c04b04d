// Picture positions to coordinates through a map calibrated by 20 points (least squares, UTM
// zone 31 N), beside gdaltransform fitting the same 20 ground control points at order 1 and
// transforming the same 10^5 positions. Rows: ours to the projection's plane (the fit alone),
// ours to geographic coordinates (what a pick on the map computes); gdaltransform as a whole
// process reading the positions from a file (as it is run). Wall time; the program prints both
// times for 10^5 points and the ratios last, with the largest gap between the two answers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/proyeccion.h"

namespace {

constexpr int kPuntos = 100000;
constexpr int kControl = 20;
constexpr int kAncho = 4000, kAlto = 3000;

double ms_plano = 0, ms_geo = 0, ms_gdal = 0, ms_gdal_uno = 0, desvio_max = 0;

double Ms_Desde(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
void Mejor(double& m, double v) { m = m == 0 ? v : std::min(m, v); }

// The picture's ground: 2.5 m a pixel, turned by 3 degrees, from (430000, 4600000).
vector2D Terreno(double px, double py) {
  const double a = 3 * M_PI / 180, s = 2.5;
  return vector2D(430000 + s * (px * std::cos(a) + py * std::sin(a)),
                  4600000 + s * (px * std::sin(a) - py * std::cos(a)));
}

struct Control {
  double px, py, e, n;
};

// Twenty control points over the picture, their ground read to some 0.3 m.
const std::vector<Control>& Puntos_Control() {
  static const std::vector<Control> c = [] {
    std::mt19937 g(5);
    std::uniform_real_distribution<double> x(0, kAncho), y(0, kAlto);
    std::normal_distribution<double> ruido(0, 0.3);
    std::vector<Control> v;
    for (int i = 0; i < kControl; i++) {
      const double px = x(g), py = y(g);
      const vector2D t = Terreno(px, py);
      v.push_back({px, py, t.x + ruido(g), t.y + ruido(g)});
    }
    return v;
  }();
  return c;
}

const std::vector<vector2D>& Posiciones() {
  static const std::vector<vector2D> p = [] {
    std::mt19937 g(9);
    std::uniform_real_distribution<double> x(0, kAncho), y(0, kAlto);
    std::vector<vector2D> v(kPuntos);
    for (vector2D& q : v) q = vector2D(x(g), y(g));
    return v;
  }();
  return p;
}

TMapa& Mapa() {
  static TMapa* m = [] {
    auto* mapa = new TMapa(nullptr);
    mapa->Proyeccion.Set_Proyeccion("NUTM31");
    mapa->BitmapWidth = kAncho;
    mapa->BitmapHeight = kAlto;
    mapa->Puntos.Vacia();
    for (const Control& c : Puntos_Control()) {
      auto* p = new TPuntoUnion;
      p->x = (float)c.px;
      p->y = (float)c.py;
      TPuntoUTM u;
      u.x = c.e;
      u.y = c.n;
      u.zona.numero = 31;
      u.zona.letra = 'T';
      p->coordenadas = u;
      mapa->Puntos.Anyade(*p);
    }
    DString e;
    if (!mapa->Calcula_Proyecciones_Calibracion(e) || !mapa->Crea_Matriz()) {
      std::fprintf(stderr, "calibration failed: %s\n", e.c_str());
      std::exit(1);
    }
    return mapa;
  }();
  return *m;
}

void BM_Ours_Plane(benchmark::State& st) {
  TMapa& m = Mapa();
  const std::vector<vector2D>& p = Posiciones();
  for (auto _ : st) {
    const auto t = std::chrono::steady_clock::now();
    double suma = 0;
    for (const vector2D& q : p) {
      vector3D v;
      m.bitmap_a_Proy(q, v);
      suma += v.x;
    }
    benchmark::DoNotOptimize(suma);
    Mejor(ms_plano, Ms_Desde(t));
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

void BM_Ours_Geographic(benchmark::State& st) {
  TMapa& m = Mapa();
  const std::vector<vector2D>& p = Posiciones();
  for (auto _ : st) {
    const auto t = std::chrono::steady_clock::now();
    double suma = 0;
    for (const vector2D& q : p) {
      TPuntoCoord c;
      m.bitmap_a_Coord(q, c, -1);
      suma += c.Lat();
    }
    benchmark::DoNotOptimize(suma);
    Mejor(ms_geo, Ms_Desde(t));
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
}

std::string carpeta;

void Borra() {
  for (const char* n : {"/entrada.txt", "/salida.txt", "/uno.txt", "/salida_uno.txt"}) std::remove((carpeta + n).c_str());
  rmdir(carpeta.c_str());
}

std::string Orden_Gdal(const char* entrada, const char* salida);

void Prepara_Entrada() {
  if (carpeta.empty()) {
    char plantilla[] = "/tmp/bench_calibracion_XXXXXX";
    carpeta = mkdtemp(plantilla) ? plantilla : "/tmp";
    std::atexit(Borra);
    FILE* f = std::fopen((carpeta + "/entrada.txt").c_str(), "w");
    for (const vector2D& q : Posiciones()) std::fprintf(f, "%.6f %.6f\n", q.x, q.y);
    std::fclose(f);
    FILE* u = std::fopen((carpeta + "/uno.txt").c_str(), "w");
    std::fprintf(u, "10 10\n");
    std::fclose(u);
  }
}

std::string Orden_Gdal(const char* entrada, const char* salida) {
  std::string cmd = "gdaltransform -order 1 -output_xy";
  char t[160];
  for (const Control& c : Puntos_Control()) {
    std::snprintf(t, sizeof t, " -gcp %.6f %.6f %.4f %.4f", c.px, c.py, c.e, c.n);
    cmd += t;
  }
  return cmd + " < " + carpeta + "/" + entrada + " > " + carpeta + "/" + salida;
}

// The process alone: start-up, the fit and one position.
void BM_Gdaltransform_One(benchmark::State& st) {
  Prepara_Entrada();
  const std::string cmd = Orden_Gdal("uno.txt", "salida_uno.txt");
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      st.SkipWithError("gdaltransform failed (gdal-bin installed?)");
      return;
    }
    Mejor(ms_gdal_uno, Ms_Desde(t0));
  }
}

void BM_Gdaltransform(benchmark::State& st) {
  Prepara_Entrada();
  const std::string cmd = Orden_Gdal("entrada.txt", "salida.txt");
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      st.SkipWithError("gdaltransform failed (gdal-bin installed?)");
      return;
    }
    Mejor(ms_gdal, Ms_Desde(t0));
  }
  st.SetItemsProcessed(st.iterations() * kPuntos);
  // How far apart the two fits put the same positions.
  FILE* f = std::fopen((carpeta + "/salida.txt").c_str(), "r");
  if (!f) return;
  TMapa& m = Mapa();
  for (const vector2D& q : Posiciones()) {
    double e = 0, n = 0;
    if (std::fscanf(f, "%lf %lf", &e, &n) != 2) break;
    vector3D v;
    m.bitmap_a_Proy(q, v);
    desvio_max = std::max(desvio_max, std::hypot(v.x - e, v.y - n));
  }
  std::fclose(f);
  st.counters["max_gap_m"] = desvio_max;
}

BENCHMARK(BM_Ours_Plane)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_Ours_Geographic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Gdaltransform)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Gdaltransform_One)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("10^5 positions, best wall time: ours to the plane %.2f ms, ours to coordinates %.2f ms, "
              "gdaltransform %.1f ms\n",
              ms_plano, ms_geo, ms_gdal);
  if (ms_plano > 0 && ms_geo > 0 && ms_gdal > 0)
    std::printf("ratio (gdaltransform time / ours): plane %.1f, coordinates %.1f; largest gap %.2f mm\n",
                ms_gdal / ms_plano, ms_gdal / ms_geo, desvio_max * 1000);
  const double sin_arranque = ms_gdal - ms_gdal_uno;
  if (ms_gdal_uno > 0 && sin_arranque > 0)
    std::printf("gdaltransform less its start-up (%.1f ms): %.1f ms; ratio plane %.1f, coordinates %.1f\n",
                ms_gdal_uno, sin_arranque, sin_arranque / ms_plano, sin_arranque / ms_geo);
  return 0;
}
