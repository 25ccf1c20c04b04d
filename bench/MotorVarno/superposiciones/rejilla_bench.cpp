// One paint of the coordinate grids over a 1920 x 1080 map view of UTM zone 31, beside the
// same lines computed with PROJ (proj_trans_generic) and stroked by cairo:
// - Utm1km: the labelled 1 km UTM grid at 0.2 pixels a metre (zone edges, 6 northing and
//   10 easting lines, about 30 labels placed; no glyphs: the measuring renderer is a stub,
//   as the peer places its labels without drawing glyphs either);
// - Grados01: the 0.1 degree graticule at 0.005 pixels a metre (about 50 meridians of 11
//   points and 23 parallels of 21).
// Ours: TRejilla::Pinta through IDC_Varnoxis into a bound 32-bit bitmap. Peer: the same
// vertices (UTM points of zone 31, or degrees) through one proj_trans_generic call of a
// pipeline back to geographic and into the view's UTM, the view's affine matrix, then one
// cairo path per line and cairo_stroke at width 1 without antialiasing on an ARGB32 surface
// of the same size.
//   build/bench/bench_rejilla [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/superposiciones/rejilla.h"
#include "MotorVarno/vista/idc_gps.h"

#if defined(VARNO_HAVE_PROJ) && defined(VARNO_HAVE_CAIRO)
#include <cairo.h>
#include <proj.h>
#define VARNO_PEER 1
#endif

namespace {

const double kRad = 0.017453292519943295;

bool Prepara() {
  if (!Carga_Datos_Bench()) return false;
  // Labels are measured as 7 x 11 pixels a character and never rendered.
  IDC::SetFontFunctionCallbacks(
      [](void*, IDC&, TColorIG, TColorIG*, DString&, TRectIG&, int, int, int, int) { return true; },
      [](void*, const char*, int n, int, int) { return TSizeIG(7 * n, 11); }, nullptr, nullptr);
  return true;
}

struct Vista : IDC_Varnoxis {
  TDibIGrasterizable bmp;
  Vista(float escala) {
    clientWidth = 1920;
    clientHeight = 1080;
    bmp.Crea(1920, -1080);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
    TProyeccion utm;
    utm.Set_Proyeccion("NUTM31");
    Set_Proyeccion(utm);
    TPuntoCoord c;
    c = TPuntoGrados(3.2, 42.1, 0);
    Posiciona_Centro_y_Escala(c, escala);
    Calcula_Matrices();
  }
  ~Vista() override { EndPaint(); }
  TRectIG GetClientRect() override { return TRectIG(0, 0, 1920, 1080); }
};

void Ajusta(bool utm) {
  Config.mapa.Pinta_Rejilla_UTM = utm;
  Config.mapa.Escala_Rejilla_UTM = 1.0f;
  Config.mapa.Pinta_Labels_Rejilla_Proy = true;
  Config.mapa.Pinta_Rejilla_Grados = !utm;
  Config.mapa.Escala_Rejilla_Grados = 0.1f;
  Config.mapa.Pinta_Labels_Rejilla_Grad = false;
  Config.coordenadas.Coordenadas_Sistema = 1;
}

const float kEscalaUtm = 0.2f, kEscalaGrados = 0.005f;

void BM_Ours(benchmark::State& st, bool utm) {
  if (!Prepara()) {
    st.SkipWithError("no datum table");
    return;
  }
  Ajusta(utm);
  Vista v(utm ? kEscalaUtm : kEscalaGrados);
  TRejilla r;
  for (auto _ : st) {
    v.ClearLabels();
    r.Pinta(v, -1);
    benchmark::ClobberMemory();
  }
  st.counters["labels"] = v.NumeroLabels();
}
BENCHMARK_CAPTURE(BM_Ours, Utm1km, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Ours, Grados01, false)->Unit(benchmark::kMicrosecond);

#ifdef VARNO_PEER

// The lines of the grid as the peer receives them: points in its input system, and the
// length of each line.
struct Lineas {
  std::vector<PJ_COORD> puntos;
  std::vector<int> largos;
  void Linea(const std::vector<PJ_COORD>& p) {
    puntos.insert(puntos.end(), p.begin(), p.end());
    largos.push_back((int)p.size());
  }
};

PJ_COORD Punto(double a, double b) {
  PJ_COORD c;
  c.xyzt.x = a;
  c.xyzt.y = b;
  c.xyzt.z = 0;
  c.xyzt.t = 0;
  return c;
}

// The view's corners in zone 31 and in degrees, as the grid finds them.
void Esquinas(Vista& v, double& x0, double& y0, double& x1, double& y1, double& lon0, double& lat0, double& lon1,
              double& lat1) {
  TPuntoCoord a, b;
  v.cvar_inv(TPointIG(0, 1080), a);
  v.cvar_inv(TPointIG(1920, 0), b);
  TPuntoUTM ua, ub;
  a.A_UTM(ua, -1);
  b.A_UTM(ub, -1);
  x0 = ua.x, y0 = ua.y, x1 = ub.x, y1 = ub.y;
  lon0 = a.Lon(), lat0 = a.Lat(), lon1 = b.Lon(), lat1 = b.Lat();
}

// The UTM grid's lines: the two zone edges (degrees, 84 N to 80 S), the northing lines
// across the view and the easting lines with a vertex every kilometre over the view.
void Lineas_Utm(Vista& v, Lineas& grados, Lineas& utm) {
  double x0, y0, x1, y1, lon0, lat0, lon1, lat1;
  Esquinas(v, x0, y0, x1, y1, lon0, lat0, lon1, lat1);
  for (double lon : {0.0, 6.0}) {
    std::vector<PJ_COORD> p;
    for (int lat = 84; lat >= -80; lat--) p.push_back(Punto(lon * kRad, lat * kRad));
    grados.Linea(p);
  }
  const double s = 1000;
  for (double y = (std::trunc(y0 / s) - 1) * s; y <= y1 + s; y += s) utm.Linea({Punto(x0, y), Punto(x1, y)});
  for (double x = (std::trunc(x0 / s) - 1) * s; x < x1; x += s) {
    std::vector<PJ_COORD> p;
    p.push_back(Punto(x, y0 - 3 * s));
    for (double y = (std::trunc(y0 / s) - 1) * s; y <= y1 + s; y += s) p.push_back(Punto(x, y));
    p.push_back(Punto(x, y1 + 3 * s));
    utm.Linea(p);
  }
}

// The graticule's lines: parallels of 21 points and meridians of 11, every 0.1 degree.
void Lineas_Grados(Vista& v, Lineas& grados) {
  double x0, y0, x1, y1, lon0, lat0, lon1, lat1;
  Esquinas(v, x0, y0, x1, y1, lon0, lat0, lon1, lat1);
  const double k = 0.1, l0 = (std::trunc(lon0 / k) - 1) * k, b0 = (std::trunc(lat0 / k) - 1) * k;
  for (double lat = b0; lat <= lat1; lat += k) {
    std::vector<PJ_COORD> p;
    for (int i = 0; i <= 20; i++) p.push_back(Punto((l0 + i * (lon1 - l0) / 20) * kRad, lat * kRad));
    grados.Linea(p);
  }
  for (double lon = l0; lon <= lon1; lon += k) {
    std::vector<PJ_COORD> p;
    for (int i = 0; i <= 10; i++) p.push_back(Punto(lon * kRad, (b0 + i * (lat1 - b0) / 10) * kRad));
    grados.Linea(p);
  }
}

// Crossings of a pixel polyline with the four band lines 7 pixels (rows) and 26 pixels
// (columns) inside the edges, as the label collector finds them.
int Cruces(const std::vector<double>& x, const std::vector<double>& y) {
  int n = 0;
  for (size_t i = 0; i + 1 < x.size(); i++) {
    for (double b : {7.0, 1073.0})
      if ((y[i + 1] - b) * (y[i] - b) < 0) n += (x[i] - (y[i] - b) * (x[i + 1] - x[i]) / (y[i + 1] - y[i])) > 0;
    for (double b : {26.0, 1894.0})
      if ((x[i + 1] - b) * (x[i] - b) < 0) n += (y[i] - (x[i] - b) * (y[i + 1] - y[i]) / (x[i + 1] - x[i])) > 0;
  }
  return n;
}

// Transforms a copy of the points, takes them to pixels and strokes one path per line;
// answers the label places found when asked.
int Traza(PJ* pj, const Lineas& l, std::vector<PJ_COORD>& trabajo, const TMatriz3& m, cairo_t* cr, bool etiquetas) {
  if (l.puntos.empty()) return 0;
  trabajo = l.puntos;
  proj_trans_generic(pj, PJ_FWD, &trabajo[0].xyzt.x, sizeof(PJ_COORD), trabajo.size(), &trabajo[0].xyzt.y,
                     sizeof(PJ_COORD), trabajo.size(), nullptr, 0, 0, nullptr, 0, 0);
  size_t i = 0;
  int lugares = 0;
  std::vector<double> xs, ys;
  for (int n : l.largos) {
    xs.clear();
    ys.clear();
    for (int k = 0; k < n; k++, i++) {
      if (trabajo[i].xyzt.x == HUGE_VAL) continue;
      const vector2D q = m * vector2D(trabajo[i].xyzt.x, trabajo[i].xyzt.y);
      const double px = (int)q.x + 0.5, py = (int)q.y + 0.5;
      if (xs.empty())
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
      xs.push_back(px);
      ys.push_back(py);
    }
    cairo_stroke(cr);
    if (etiquetas) lugares += Cruces(xs, ys);
  }
  return lugares;
}

void BM_Peer(benchmark::State& st, bool utm) {
  if (!Prepara()) {
    st.SkipWithError("no datum table");
    return;
  }
  Vista v(utm ? kEscalaUtm : kEscalaGrados);
  Lineas grados, planos;
  if (utm)
    Lineas_Utm(v, grados, planos);
  else
    Lineas_Grados(v, grados);
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* fwd = proj_create(ctx, "+proj=utm +zone=31 +ellps=WGS84");
  PJ* ida_vuelta = proj_create(ctx, "+proj=pipeline +step +inv +proj=utm +zone=31 +ellps=WGS84 "
                                    "+step +proj=utm +zone=31 +ellps=WGS84");
  cairo_surface_t* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
  cairo_t* cr = cairo_create(sup);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  std::vector<PJ_COORD> trabajo;
  const TMatriz3 m = v.matriz;
  int etiquetas = 0;
  for (auto _ : st) {
    etiquetas = Traza(fwd, grados, trabajo, m, cr, false);
    etiquetas += Traza(ida_vuelta, planos, trabajo, m, cr, utm);
    benchmark::DoNotOptimize(etiquetas);
    cairo_surface_flush(sup);
  }
  st.counters["points"] = (double)(grados.puntos.size() + planos.puntos.size());
  st.counters["labels"] = etiquetas;
  cairo_destroy(cr);
  cairo_surface_destroy(sup);
  proj_destroy(fwd);
  proj_destroy(ida_vuelta);
  proj_context_destroy(ctx);
}
BENCHMARK_CAPTURE(BM_Peer, Utm1km, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Peer, Grados01, false)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace

BENCHMARK_MAIN();
