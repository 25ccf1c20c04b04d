#include "MotorVarno/superposiciones/rejilla.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ModulosComunes/geometria/numericos.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/superposiciones/gestor_tags.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Whole latitudes of the zone edges: the UTM latitudes, north first.
constexpr int lat_norte_utm = 84;
constexpr int lat_sur_utm = -80;
constexpr int puntos_borde = lat_norte_utm - lat_sur_utm + 1;

// More lines than this in one grid drawing means a spacing absurdly small for the view.
constexpr double max_lineas = 10000;

int32_t Trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}

double Trunc_d(double v) { return std::trunc(v); }

// The grid's datum and the internal one as table rows, looked up once per line rather than
// once per point (the internal one is a setting).
struct TDatumsRejilla {
  int rejilla, interno;
  explicit TDatumsRejilla(int datum) {
    interno = Datums.Numero() ? Datums.Indice_Interno() : 0;
    rejilla = datum < 0 ? interno : datum;
  }
};

// A point in degrees of the internal datum to its pixel, without the rounding of the compact
// point, so the grid vertices land where the conversion puts them.
bool Coloca(IDCcoord& dc, const TPuntoCoordE& e, TPointIG& p) {
  vector2D v;
  if (!dc.cvar(e, v)) return false;
  p = TPointIG(Trunc(v.x), Trunc(v.y));
  return true;
}

// Degrees on the grid datum to a pixel.
bool Coloca_Grados(IDCcoord& dc, double lon, double lat, const TDatumsRejilla& d, TPointIG& p) {
  TPuntoCoordE e;
  e = TPuntoGrados(lon, lat);
  if (d.rejilla != d.interno) e.Convierte_Datum(d.rejilla, d.interno);
  return Coloca(dc, e, p);
}

// A UTM point of the grid datum to a pixel.
bool Coloca_UTM(IDCcoord& dc, double x, double y, const TZona& z, const TDatumsRejilla& d, TPointIG& p) {
  TPuntoUTM u;
  u.x = x;
  u.y = y;
  u.zona = z;
  u.altura = 0;
  TPuntoGrados g;
  DString error;
  if (!UTM_a_Grados(u, g, d.rejilla, d.interno, error)) return false;
  TPuntoCoordE e;
  e = g;
  return Coloca(dc, e, p);
}

// A polyline fed one point at a time through the context's point buffer. A point that did
// not convert ends the piece drawn so far: the line breaks there rather than joining
// whatever pixel the failed conversion left.
class Trazo {
 public:
  Trazo(IDCcoord& dc, int capacidad, TGestorTags* tags, const char* texto)
      : dc(dc), pts(dc.SetBufferPoints(capacidad)), capacidad(capacidad), tags(tags), texto(texto) {}
  ~Trazo() { Fin(); }
  Trazo(const Trazo&) = delete;
  Trazo& operator=(const Trazo&) = delete;

  void Punto(bool ok, const TPointIG& p) {
    if (!ok) {
      Fin();
      return;
    }
    if (n < capacidad) pts[n++] = p;
  }
  void Fin() {
    if (n >= 2) {
      dc.Polyline16(pts, n);
      if (tags) tags->Anyade(pts, n, texto);
    }
    n = 0;
  }

 private:
  IDCcoord& dc;
  TPointIG* pts;
  int capacidad;
  int n = 0;
  TGestorTags* tags;
  const char* texto;
};

// The crossings of a grid line with the zone's edges, as TPoliLinea2D's own searches find
// them (first crossing in edge order), passing over first the edges whose span on the line's
// axis stays more than a metre away from it: a 1 km grid asks for thousands of crossings per
// paint, and nearly every edge is far from the line.
bool Lejos(double a, double b, double v) { return (a < v - 1 && b < v - 1) || (a > v + 1 && b > v + 1); }

// A zone edge: UTM points of whole latitudes, north first.
struct TBorde {
  vector2D p[puntos_borde];
};

// The first crossing (code 1 or 3) of the edge's segments, in order, with s at northing y.
bool Cruce(const TBorde& borde, const segmento2D& s, double y, vector2D& out) {
  for (int i = 0; i + 1 < puntos_borde; i++) {
    if (Lejos(borde.p[i].y, borde.p[i + 1].y, y)) continue;
    segmento2D lado;
    lado.SetExtremos(borde.p[i], borde.p[i + 1]);
    vector2D x;
    const int k = Interseccion(lado, s, x, -1);
    if (k == 1 || k == 3) {
      out = x;
      return true;
    }
  }
  return false;
}

// The first two crossings (code 1) of the zone outline with s at easting x. The outline runs
// down the west edge, across the south end, up the east edge and back across the north end.
int Cruces_Contorno(const TBorde& oeste, const TBorde& este, const segmento2D& s, double x, vector2D& p1,
                    vector2D& p2) {
  int encontrados = 0;
  const int n = puntos_borde;
  for (int i = 0; i < 2 * n; i++) {
    const vector2D& a = i < n ? oeste.p[i] : este.p[2 * n - 1 - i];
    const vector2D& b = i + 1 < n ? oeste.p[i + 1] : (i + 1 < 2 * n ? este.p[2 * n - 2 - i] : oeste.p[0]);
    if (Lejos(a.x, b.x, x)) continue;
    segmento2D lado;
    lado.SetExtremos(a, b);
    vector2D c;
    if (Interseccion(lado, s, c, -1) != 1) continue;
    if (encontrados == 0) {
      p1 = c;
      encontrados = 1;
    } else {
      p2 = c;
      return 2;
    }
  }
  return encontrados;
}

// The eastings of an edge where it crosses the northings y_s, y_n and, between them, the
// equator (where an edge is furthest from the central meridian).
void Eastings_Borde(const TBorde& borde, double y_s, double y_n, double& minimo, double& maximo) {
  minimo = 1e9;
  maximo = -1e9;
  for (double y : {y_s, y_n, 0.0}) {
    if (y == 0.0 && !(y_s < 0 && y_n > 0)) continue;
    segmento2D seg;
    seg.SetExtremos(vector2D(100000, y), vector2D(900000, y));
    vector2D p;
    if (!Cruce(borde, seg, y, p)) continue;
    minimo = std::min(minimo, p.x);
    maximo = std::max(maximo, p.x);
  }
}

// The part of the easting range [x_w, x_e] that lies inside the zone over the northing range:
// a view that only touches a zone asks for the range up to 100,000 or 900,000, of which only
// the stretch up to the edge can hold lines.
double Oeste_Visible(const TBorde& oeste, double y_s, double y_n, double x_w) {
  double minimo, maximo;
  Eastings_Borde(oeste, y_s, y_n, minimo, maximo);
  return minimo < 1e9 ? std::max(x_w, minimo) : x_w;
}

double Este_Visible(const TBorde& este, double y_s, double y_n, double x_e) {
  double minimo, maximo;
  Eastings_Borde(este, y_s, y_n, minimo, maximo);
  return maximo > -1e9 ? std::min(x_e, maximo) : x_e;
}

void Texto_Entero(double v, DString& t) {
  t = "";
  t << (long long)v;
}

// The label of a graticule line: whole degrees with the degree text and the hemisphere, or
// the minutes alone.
void Texto_Grados(double v, bool paralelo, DString& t) {
  // Lines are multiples of the step; take off the last bits of the sum so that a whole
  // degree a hair below itself is still one.
  v = std::nearbyint(v * 1e9) / 1e9;
  t = "";
  const double entero = Trunc_d(v);
  if (std::fabs(v - entero) < 0.01) {
    t << (int)std::fabs(entero);
    t << Texto_Idioma("DirizAVE", 97);
    if (v > 0) t << (paralelo ? 'N' : 'E');
    if (v < 0) t << (paralelo ? 'S' : 'W');
    return;
  }
  const double a = std::fabs(v);
  const int minutos = paralelo ? (int)((a + 0.000001) * 60) % 60 : (int)(a * 60 + 0.01) % 60;
  t << minutos << "'";
}

}  // namespace

void TRejilla::Pinta(IDCcoord& dc, int datum) {
  if (Config.mapa.Escala_Rejilla_UTM.Get() > 0 && Config.mapa.Pinta_Rejilla_UTM.Get()) Pinta_Rejilla_UTM(dc, datum);
  if (Config.mapa.Escala_Rejilla_Grados.Get() > 0 && Config.mapa.Pinta_Rejilla_Grados.Get()) Pinta_Rejilla_Grados(dc, datum);
}

// ---------------------------------------------------------------- UTM grid

void TRejilla::Pinta_Rejilla_UTM(IDCcoord& dc, int datum) {
  try {
    const TRectIG area = dc.GetClientRectV();
    const TPointIG esquinas[4] = {TPointIG(area.left, area.top), TPointIG(area.right, area.top),
                                  TPointIG(area.right, area.bottom), TPointIG(area.left, area.bottom)};
    TRectCoord R;
    for (const TPointIG& p : esquinas) {
      TPuntoCoord c;
      dc.cvar_inv(p, c);
      if (!c.Rellenado() || !c.Verifica_NoAberrante()) return;
      R.Incrementa(c, 0, true);
    }
    if (!R.lleno) return;
    const TPuntoCoord sw = R.ExtremoSW(), ne = R.ExtremoNE();
    if (Distancia(sw, ne, DIST_CIRCULO_MAXIMO) > max_diagonal_utm) return;
    const float s = Config.mapa.Escala_Rejilla_UTM.Get() * 1000.0f;
    if (s * dc.Escala() < min_pixels_linea) return;
    const int sistema = Config.coordenadas.Coordenadas_Sistema.Get();
    if (sistema != PROY_UTM && sistema != PROY_LATLON) {
      Pinta_Rejilla_Grid(dc, R, datum);
      return;
    }
    TPuntoUTM uw, ue;
    if (!sw.A_UTM(uw, -1) || !ne.A_UTM(ue, -1)) return;
    uw.SetBaseNorte();
    ue.SetBaseNorte();
    const int W = uw.zona.numero, E = ue.zona.numero;
    if (W == E) {
      Pinta_Malla_Uso(dc, W, uw.y, ue.y, uw.x, ue.x, datum);
      return;
    }
    Pinta_Malla_Uso(dc, W, uw.y, ue.y, uw.x, 900000, datum);
    Pinta_Malla_Uso(dc, E, uw.y, ue.y, 100000, ue.x, datum);
    // Every zone between them, eastwards from the west one (across 180 degrees too).
    const int entre = (E - W + 60) % 60;
    for (int i = 1; i < entre; i++) Pinta_Malla_Uso(dc, (W - 1 + i) % 60 + 1, uw.y, ue.y, 100000, 900000, datum);
  } catch (...) {
  }
}

void TRejilla::Pinta_Malla_Uso(IDCcoord& dc, int zona, double y_s, double y_n, double x_w, double x_e, int datum) {
  TZona Z;
  Z.numero = (int8_t)zona;
  Z.letra = 'T';  // northern-based: southern northings are negative
  const TDatumsRejilla d(datum);

  // Zone edges, in UTM of the grid datum for the crossings and on screen for drawing.
  TBorde oeste, este;
  TPointIG pix_oeste[puntos_borde], pix_este[puntos_borde];
  bool ok_oeste[puntos_borde], ok_este[puntos_borde];
  DString error;
  for (int i = 0; i < puntos_borde; i++) {
    const double lat = lat_norte_utm - i;
    TPuntoUTM u;
    TPuntoGrados g(Z.MeridianoW(), lat);
    if (!Grados_a_UTM(g, u, d.rejilla, d.rejilla, error, &Z)) return;
    oeste.p[i] = u;
    ok_oeste[i] = Coloca_Grados(dc, g.x, lat, d, pix_oeste[i]);
    g = TPuntoGrados(Z.MerifianoE(), lat);
    if (!Grados_a_UTM(g, u, d.rejilla, d.rejilla, error, &Z)) return;
    este.p[i] = u;
    ok_este[i] = Coloca_Grados(dc, g.x, lat, d, pix_este[i]);
  }
  dc.SetPen(Config.colores.Color_Malla_UTM.GetColor(), 1, 0);
  {
    Trazo t(dc, puntos_borde, nullptr, "");
    for (int i = 0; i < puntos_borde; i++) t.Punto(ok_oeste[i], pix_oeste[i]);
    t.Fin();
    for (int i = 0; i < puntos_borde; i++) t.Punto(ok_este[i], pix_este[i]);
  }

  const float s = Config.mapa.Escala_Rejilla_UTM.Get() * 1000.0f;
  // Lines fall on whole metres: a spacing below one metre would never advance.
  if (!(s >= 1)) return;
  const TRectIG area = dc.GetClientRectV();
  TGestorTags tags(area, "4524000", dc);
  const bool etiquetas = Config.mapa.Pinta_Labels_Rejilla_Proy.Get();
  if (Trunc_d((Este_Visible(este, y_s, y_n, x_e) - Oeste_Visible(oeste, y_s, y_n, x_w)) / s) > max_lineas_zona) return;
  if ((y_n - y_s) / s > max_lineas) return;

  // Northing lines, from one edge to the other within the easting range.
  const double primera = Trunc_d((Trunc_d(y_s / s) - 1) * s);
  double X_w = std::max(x_w, 500000.0), X_e = std::min(x_e, 500000.0);
  DString texto;
  for (double y = primera; y <= y_n + s; y = Trunc_d(y + s)) {
    segmento2D seg;
    seg.SetExtremos(vector2D(100000, y), vector2D(900000, y));
    vector2D a, b;
    // Beyond the UTM latitudes a line misses an edge: only that line is left out.
    if (!Cruce(oeste, seg, y, a) || !Cruce(este, seg, y, b)) continue;
    if (a.x < x_w) a.x = x_w;
    if (b.x > x_e) b.x = x_e;
    Texto_Entero(y < 0 ? y + 10000000 : y, texto);
    {
      Trazo t(dc, 2, etiquetas ? &tags : nullptr, texto.c_str());
      TPointIG p;
      bool ok = Coloca_UTM(dc, a.x, y, Z, d, p);
      t.Punto(ok, p);
      ok = Coloca_UTM(dc, b.x, y, Z, d, p);
      t.Punto(ok, p);
    }
    X_e = std::max(b.x, X_e);
    X_w = std::min(a.x, X_w);
  }

  // Easting lines across the zone outline, with a vertex at every grid northing in the
  // northing window.
  const double y_lo = primera - s, y_hi = y_n + s;
  for (double x = Trunc_d((Trunc_d(X_w / s) - 1) * s); x < X_e; x = Trunc_d(x + s)) {
    segmento2D seg;
    seg.SetExtremos(vector2D(x, -10000000), vector2D(x, 10000000));
    vector2D A, B;
    if (Cruces_Contorno(oeste, este, seg, x, A, B) != 2) continue;
    if (A.y > B.y) std::swap(A, B);
    double a = Trunc_d(A.y);
    if (y_lo > a) a = Trunc_d(y_lo);
    double b = Trunc_d(B.y);
    if (b > y_hi) b = Trunc_d(y_hi);
    const double desde = Trunc_d((std::floor(a / s) + 1) * s);
    const double hasta = Trunc_d(Trunc_d(std::floor(b / s) * s) + s);
    const int interiores = hasta >= desde ? (int)((hasta - desde) / s) + 1 : 0;
    Texto_Entero(x, texto);
    Trazo t(dc, interiores + 3, etiquetas ? &tags : nullptr, texto.c_str());
    TPointIG p;
    t.Punto(Coloca_UTM(dc, A.x, A.y, Z, d, p), p);
    for (double y = desde; y <= hasta && y < B.y; y = Trunc_d(y + s)) t.Punto(Coloca_UTM(dc, A.x, y, Z, d, p), p);
    t.Punto(Coloca_UTM(dc, B.x, B.y, Z, d, p), p);
  }
  if (etiquetas) tags.Pinta(dc);
}

// ---------------------------------------------------------------- grid of another projection

void TRejilla::Pinta_Rejilla_Grid(IDCcoord& dc, TRectCoord& r, int datum) {
  try {
    TProyeccionVirtual* P = ListaProyecciones ? ListaProyecciones->Proyeccion_Config() : nullptr;
    if (!P || !r.lleno) return;
    TPuntoCoordE sw = r.extremo_sw, ne = r.extremo_ne;
    sw.Set_Tipo_Coords(1, true, -1);
    ne.Set_Tipo_Coords(1, true, -1);
    sw.Convierte_Datum(-1, datum);
    ne.Convierte_Datum(-1, datum);
    vector3D A(0, 0, 0), B(0, 0, 0);
    if (!P->Coords_a_Proyeccion(sw, A, datum) || !P->Coords_a_Proyeccion(ne, B, datum)) return;
    dc.SetPen(Config.colores.Color_Malla_UTM.GetColor(), 1, 0);
    TGestorTags tags(dc.GetClientRectV(), "4231000", dc);
    const float s = Config.mapa.Escala_Rejilla_UTM.Get() * 1000.0f;
    if (!(s > 0)) return;
    const double x0 = (Trunc_d(A.x / s) - 1) * s, y0 = (Trunc_d(A.y / s) - 1) * s;
    if ((B.x - x0) / s + (B.y - y0) / s > max_lineas) return;
    for (int i = 0;; i++) {
      const double y = y0 + i * (double)s;
      if (!(y <= B.y)) break;
      Pinta_Paralelo_Grid(dc, y, x0, B.x, tags, *P, datum);
    }
    for (int i = 0;; i++) {
      const double x = x0 + i * (double)s;
      if (!(x <= B.x)) break;
      Pinta_Meridiano_Grid(dc, x, y0, B.y, tags, *P, datum);
    }
    if (Config.mapa.Pinta_Labels_Rejilla_Proy.Get()) tags.Pinta(dc);
  } catch (...) {
  }
}

namespace {

// One line of the projected grid: a plane line from `desde` to `hasta` along one axis at
// `fijo` on the other, a vertex at most every 30 km.
void Linea_Grid(IDCcoord& dc, bool constante_y, double fijo, double desde, double hasta, TGestorTags& tags,
                TProyeccionVirtual& P, int datum) {
  const double h = std::max((hasta - desde) / 10, 30000.0);
  const double fin = hasta + h;
  DString texto;
  Texto_Entero(fijo, texto);
  const int n = (int)((fin - desde) / h + 2);
  if (n < 2) return;
  Trazo t(dc, n + 1, Config.mapa.Pinta_Labels_Rejilla_Proy.Get() ? &tags : nullptr, texto.c_str());
  for (int i = 0;; i++) {
    const double v = desde + i * h;
    if (!(v < fin)) break;
    const vector3D plano = constante_y ? vector3D(v, fijo, 0) : vector3D(fijo, v, 0);
    TPuntoCoordE e;
    TPointIG p;
    bool ok = P.Proyeccion_a_Coords(plano, e, datum) && e.Set_Tipo_Coords(1, true, datum);
    if (ok) {
      e.Convierte_Datum(datum, -1);
      ok = Coloca(dc, e, p);
    }
    t.Punto(ok, p);
  }
}

}  // namespace

void TRejilla::Pinta_Paralelo_Grid(IDCcoord& dc, double y, double x_desde, double x_hasta, TGestorTags& tags,
                                   TProyeccionVirtual& p, int datum) {
  Linea_Grid(dc, true, y, x_desde, x_hasta, tags, p, datum);
}

void TRejilla::Pinta_Meridiano_Grid(IDCcoord& dc, double x, double y_desde, double y_hasta, TGestorTags& tags,
                                    TProyeccionVirtual& p, int datum) {
  Linea_Grid(dc, false, x, y_desde, y_hasta, tags, p, datum);
}

// ---------------------------------------------------------------- graticule

void TRejilla::Pinta_Rejilla_Grados(IDCcoord& dc, int datum) {
  try {
    TProyeccion* proy = dc.Proyeccion();
    if (!proy) return;
    const TRectIG area = dc.GetClientRectV();
    TRectIG g = area;
    g.Inflate(10, 10);
    const int mx = (g.left + g.right) / 2, my = (g.top + g.bottom) / 2;
    const TPointIG muestras[8] = {TPointIG(g.left, g.top),     TPointIG(g.right, g.top), TPointIG(g.right, g.bottom),
                                  TPointIG(g.left, g.bottom),  TPointIG(mx, g.top),      TPointIG(g.right, my),
                                  TPointIG(mx, g.bottom),      TPointIG(g.left, my)};
    TRectCoord R;
    for (const TPointIG& p : muestras) {
      TPuntoCoord c;
      if (!dc.cvar_inv(p, c)) continue;
      c.Asegura_LimitesY();
      R.Incrementa(c, 0, true);
    }
    // A pole in sight takes in every longitude.
    for (double polo : {88.0, -88.0}) {
      TPuntoCoord c;
      c = TPuntoGrados(0, polo);
      TPointIG p;
      if (!dc.cvar(c, p)) continue;
      if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom) continue;
      TPuntoCoord w, e;
      w = TPuntoGrados(-180, polo);
      e = TPuntoGrados(180, polo);
      R.Incrementa(w, 0, true);
      R.Incrementa(e, 0, true);
    }
    if (!R.lleno) return;
    proy->Corta_Rect_Rejilla(R);
    TPuntoGrados sw, ne;
    if (!R.extremo_sw.A_Grados(sw, -1) || !R.extremo_ne.A_Grados(ne, -1)) return;
    const double lon_w = sw.x, lat_s = sw.y, lon_e = ne.x, lat_n = ne.y;

    const double k = Config.mapa.Escala_Rejilla_Grados.Get();
    const double paso = (k < 1 && std::max(lon_e - lon_w, lat_n - lat_s) > 5) ? 1 : k;
    if (!(paso > 0)) return;
    if ((lon_e - lon_w) / paso + (lat_n - lat_s) / paso > max_lineas) return;
    const double L = proy->Get_Proyeccion() == PROY_MERCATOR ? 85 : 90;
    TGestorTags tags(area, "129o", dc);
    const double lon0 = (Trunc_d(lon_w / paso) - 1) * paso;
    const double lat0 = (Trunc_d(lat_s / paso) - 1) * paso;
    const TColorIG grados = Config.colores.Color_Malla_Grados.GetColor(), minutos = Config.colores.Color_Malla_Minutos.GetColor();

    for (int i = 0;; i++) {
      const double lat = lat0 + i * paso;
      if (!(lat <= std::min(L, lat_n))) break;
      if (lat < -(L + 0.00001)) continue;
      dc.SetPen(EsInt(lat, 0.001) ? grados : minutos, 1, 0);
      Pinta_Paralelo(dc, lat, std::max(-180.0, lon0), lon_e, tags, datum);
    }
    for (int i = 0;; i++) {
      const double lon = lon0 + i * paso;
      if (!(lon <= lon_e)) break;
      if (lon < -180.00001) continue;
      dc.SetPen(EsInt(lon, 0.001) ? grados : minutos, 1, 0);
      Pinta_Meridiano(dc, lon, std::max(-L, lat0), std::min(L, lat_n), tags, datum);
    }
    if (Config.mapa.Pinta_Labels_Rejilla_Grad.Get()) tags.Pinta(dc);
  } catch (...) {
  }
}

void TRejilla::Pinta_Paralelo(IDCcoord& dc, double lat, double lon_desde, double lon_hasta, TGestorTags& tags,
                              int datum) {
  const double g = (lon_hasta - lon_desde) / 20;
  if (!(g > 0)) return;
  const double fin = lon_hasta + g;
  const TDatumsRejilla d(datum);
  DString texto;
  Texto_Grados(lat, true, texto);
  Trazo t(dc, 23, Config.mapa.Pinta_Labels_Rejilla_Grad.Get() ? &tags : nullptr, texto.c_str());
  for (int i = 0;; i++) {
    const double lon = lon_desde + i * g;
    if (!(lon < fin)) break;
    TPointIG p;
    t.Punto(Coloca_Grados(dc, lon, lat, d, p), p);
  }
}

void TRejilla::Pinta_Meridiano(IDCcoord& dc, double lon, double lat_desde, double lat_hasta, TGestorTags& tags,
                               int datum) {
  const double g = (lat_hasta - lat_desde) / 10;
  if (!(std::fabs(g) >= 0.000001)) return;
  const double fin = lat_hasta + g;
  const TDatumsRejilla d(datum);
  DString texto;
  Texto_Grados(lon, false, texto);
  TPointIG* pts = dc.SetBufferPoints(13);
  int n = 0;
  for (int i = 0;; i++) {
    const double lat = lat_desde + i * g;
    if (!(lat < fin) || n >= 13) break;
    TPointIG p;
    if (Coloca_Grados(dc, lon, lat, d, p)) pts[n++] = p;
  }
  if (n < 2) return;
  dc.Polyline16(pts, n);
  if (Config.mapa.Pinta_Labels_Rejilla_Grad.Get()) tags.Anyade(pts, n, texto.c_str());
}
