// Painting a raster map: TMapa::Pinta of a 1280 x 1024 view over a 10000 x 10000 tiled
// GeoTIFF (UTM 31) read by the built-in TIFF reader, at 1, 4 and 16 picture pixels per
// screen pixel, in the map's projection and in spherical Mercator; beside GDAL making the
// same window (gdal_translate -srcwin ... -outsize 1280 1024, and gdalwarp -t_srs EPSG:3857
// for the reprojected view), timed as whole commands. The picture is opened once, outside
// the timing (BM_Abre_Mapa times it apart); GDAL opens and decodes its file on every run, as
// a command does.
//   build/bench/bench_chart_pintar [--benchmark_filter=...]
// Needs gdal_translate and gdalwarp; the GeoTIFF is made in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/MotorVarno/datos_bench.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// A UTM position as a coordinate point.
inline TPuntoCoord Punto_Utm(const char* zona, double x, double y) {
  TPuntoCoord c;
  c.Set_UTM(zona, x, y);
  return c;
}

constexpr int kW = 10000, kH = 10000, kAncho = 1280, kAlto = 1024;
constexpr double kX0 = 400000, kY0 = 4700000, kPaso = 2;  // upper-left corner, metres a pixel

std::string Carpeta() {
  static std::string c;
  if (c.empty()) {
    char plantilla[] = "/tmp/varno_bench_mapaXXXXXX";
    c = mkdtemp(plantilla) ? plantilla : "/tmp";
  }
  return c;
}

// The GeoTIFF and its IMP, made once.
bool Prepara_Mapa() {
  static int listo = -1;
  if (listo >= 0) return listo == 1;
  listo = 0;
  if (!Carga_Datos_Bench()) return false;
  Enlaza_PlugIns_Imagenes();
  if (!ListaMapasPlugIn.PngOk()) {
    DString error;
    ListaMapasPlugIn.Init(error);
  }
  std::string d = Carpeta();
  std::string py = "w,h=500,500\nimport sys\nsys.stdout.buffer.write(b'P6\\n%d %d\\n255\\n'%(w,h))\n"
                   "sys.stdout.buffer.write(bytes(v for y in range(h) for x in range(w) for v in "
                   "(x*255//w, y*255//h, 220 if (x//25+y//25)%2 else 30)))\n";
  FILE* f = std::fopen((d + "/gen.py").c_str(), "w");
  if (!f) return false;
  std::fputs(py.c_str(), f);
  std::fclose(f);
  char orden[1024];
  std::snprintf(orden, sizeof orden,
                "python3 %s/gen.py > %s/p.ppm && gdal_translate -q -of GTiff -outsize %d %d -r bilinear "
                "-co TILED=YES -co COMPRESS=DEFLATE -a_srs EPSG:32631 -a_ullr %.1f %.1f %.1f %.1f %s/p.ppm %s/mapa.tif",
                d.c_str(), d.c_str(), kW, kH, kX0, kY0, kX0 + kW * kPaso, kY0 - kH * kPaso, d.c_str(), d.c_str());
  if (std::system(orden) != 0) return false;
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion("NUTM31");
  m.Datum = 0;
  m.Bitmap = "mapa.tif";
  m.BitmapWidth = kW;
  m.BitmapHeight = kH;
  m.Puntos.Vacia(true);
  const double px[3][2] = {{0, 0}, {kW, 0}, {0, kH}};
  for (const auto& q : px) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)q[0];
    p->y = (float)q[1];
    p->coordenadas = Punto_Utm("31T", kX0 + q[0] * kPaso, kY0 - q[1] * kPaso);
    m.Puntos.Anyade(*p);
  }
  DString e;
  if (!m.Calcula_Proyecciones_Calibracion(e) || !m.Crea_Matriz()) return false;
  if (!m.GravateComo_IMP2(TStringNomFitx((d + "/mapa.imp").c_str()), e)) return false;
  listo = 1;
  return true;
}

TMapa* Mapa() {
  static std::unique_ptr<TMapa> m;
  if (m) return m.get();
  if (!Prepara_Mapa()) return nullptr;
  m.reset(new TMapa(nullptr));
  DString e;
  if (!m->Lee(TStringNomFitx((Carpeta() + "/mapa.imp").c_str()), e, nullptr)) {
    std::fprintf(stderr, "%s\n", e.c_str());
    m.reset();
  }
  return m.get();
}

struct Ventana : IDCcoord {
  TDibIGrasterizable bmp;
  float k = 1;
  Ventana(const TProyeccion& p, double minx, double miny, double maxx) {
    clientWidth = kAncho;
    clientHeight = kAlto;
    Set_Proyeccion(p);
    k = (float)(kAncho / (maxx - minx));
    const double maxy = miny + kAlto / (double)k;
    matriz = TMatriz3();
    matriz.m[0][0] = k;
    matriz.m[0][2] = -minx * k;
    matriz.m[1][1] = -k;
    matriz.m[1][2] = maxy * k;
    matriz.Inversa(matrizInv);
    bmp.Crea(kAncho, -kAlto);
    BeginPaint(bmp);
  }
  ~Ventana() override { EndPaint(); }
  float Escala() override { return k; }
};

// The window of `factor` picture pixels a screen pixel around the picture's centre, in UTM.
void Ventana_Utm(int factor, double& minx, double& miny, double& maxx, double& maxy) {
  double cx = kX0 + kW * kPaso / 2, cy = kY0 - kH * kPaso / 2;
  double w = kAncho * factor * kPaso, h = kAlto * factor * kPaso;
  minx = cx - w / 2;
  maxx = cx + w / 2;
  miny = cy - h / 2;
  maxy = cy + h / 2;
}

void BM_Pinta_Utm(benchmark::State& state) {
  TMapa* m = Mapa();
  if (!m) {
    state.SkipWithError("no map (gdal_translate missing?)");
    return;
  }
  double minx, miny, maxx, maxy;
  Ventana_Utm((int)state.range(0), minx, miny, maxx, maxy);
  TProyeccion utm;
  utm.Set_Proyeccion("NUTM31");
  Ventana v(utm, minx, miny, maxx);
  DString e;
  for (auto _ : state) benchmark::DoNotOptimize(m->Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));
}

void BM_Pinta_Mercator(benchmark::State& state) {
  TMapa* m = Mapa();
  if (!m) {
    state.SkipWithError("no map");
    return;
  }
  TProyeccion merc;
  merc.Set_Proyeccion(PROY_MERCATOR);
  TPuntoCoord c;
  c.Set_UTM("31T", kX0 + kW * kPaso / 2, kY0 - kH * kPaso / 2);
  vector2D p;
  merc.Coords_a_Proyeccion(c, p, 0);
  // Mercator metres are longer than the ground's by 1 / cos(latitude).
  double w = kAncho * state.range(0) * kPaso * 1.37;
  Ventana v(merc, p.x - w / 2, p.y - w * kAlto / kAncho / 2, p.x + w / 2);
  DString e;
  for (auto _ : state) benchmark::DoNotOptimize(m->Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));
}

// Opening the map: the IMP and the whole picture decoded by the TIFF reader, which GDAL's
// commands pay on every run instead.
void BM_Abre_Mapa(benchmark::State& state) {
  if (!Prepara_Mapa()) {
    state.SkipWithError("no map");
    return;
  }
  for (auto _ : state) {
    TMapa m(nullptr);
    DString e;
    if (!m.Lee(TStringNomFitx((Carpeta() + "/mapa.imp").c_str()), e, nullptr)) state.SkipWithError(e.c_str());
  }
}

void Ejecuta(benchmark::State& state, const std::string& orden) {
  for (auto _ : state)
    if (std::system(orden.c_str()) != 0) state.SkipWithError("GDAL command failed");
}

void BM_Gdal_Translate(benchmark::State& state) {
  if (!Prepara_Mapa()) {
    state.SkipWithError("no map");
    return;
  }
  int f = (int)state.range(0);
  int sw = kAncho * f, sh = kAlto * f;
  char o[1024];
  std::snprintf(o, sizeof o, "gdal_translate -q -r near -srcwin %d %d %d %d -outsize %d %d %s/mapa.tif %s/gt.tif",
                kW / 2 - sw / 2, kH / 2 - sh / 2, sw, sh, kAncho, kAlto, Carpeta().c_str(), Carpeta().c_str());
  Ejecuta(state, o);
}

void BM_Gdalwarp_Mercator(benchmark::State& state) {
  if (!Prepara_Mapa()) {
    state.SkipWithError("no map");
    return;
  }
  TProyeccion merc;
  merc.Set_Proyeccion(PROY_MERCATOR);
  TPuntoCoord c;
  c.Set_UTM("31T", kX0 + kW * kPaso / 2, kY0 - kH * kPaso / 2);
  vector2D p;
  merc.Coords_a_Proyeccion(c, p, 0);
  double w = kAncho * state.range(0) * kPaso * 1.37, h = w * kAlto / kAncho;
  char o[1024];
  std::snprintf(o, sizeof o,
                "gdalwarp -q -overwrite -r near -t_srs EPSG:3857 -te %.3f %.3f %.3f %.3f -ts %d %d %s/mapa.tif %s/gw.tif",
                p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2, kAncho, kAlto, Carpeta().c_str(),
                Carpeta().c_str());
  Ejecuta(state, o);
}

BENCHMARK(BM_Abre_Mapa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Pinta_Utm)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gdal_Translate)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pinta_Mercator)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gdalwarp_Mercator)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
