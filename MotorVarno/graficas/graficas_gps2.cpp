#include "MotorVarno/graficas/graficas_gps2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/volgps.h"

TGraficasGPS2::TGraficasGPS2(TTrackRutaBase& t, TIntervalTempsUTC& i, bool) : intervalo(i) {
  tracks.push_back(&t);
  campos.push_back(kCampoDefecto);
}

TGraficasGPS2::TGraficasGPS2(VectorP<TTrackRutaBase>& lista, TIntervalTempsUTC& i, bool, TCampos* c,
                             TEnumCampo* extra)
    : intervalo(i) {
  for (int k = 0; k < lista.Numero(); k++)
    if (lista.Existe(k)) tracks.push_back(&lista[k]);
  if (c)
    for (int k = 0; k < c->Numero(); k++)
      if (c->Existe(k)) campos.push_back((*c)[k].campo);
  if (extra) campos.push_back(*extra);
}

TColorIG TGraficasGPS2::Color_Curva(int i) {
  static const uint32_t kColores[] = {0x0000C0, 0xC00000, 0x008000, 0x0080FF, 0x800080, 0x808000, 0x404040};
  return TColorIG(kColores[i % (sizeof kColores / sizeof kColores[0])]);
}

namespace {
struct Muestra {
  double x, y;
};

// The points of one track and field inside the interval (every point with an empty interval).
std::vector<Muestra> Muestras(TTrackRutaBase& t, TEnumCampo campo, const TIntervalTempsUTC& in) {
  std::vector<Muestra> r;
  const bool sin_fecha = t.Track_sin_Fecha();
  const int n = t.NumeroPuntos();
  r.reserve(n > 0 ? n : 0);
  TValCampo v;
  TParamsRetValCampo p;
  // Only the number is read: no display text is made for each point.
  p.solo_numero = true;
  // A track's points keep their seconds: no calendar round trip per point.
  const TVolGPS* vol = dynamic_cast<const TVolGPS*>(&t);
  for (int i = 0; i < n; i++) {
    const double x = sin_fecha ? i : vol && vol->puntos.Existe(i) ? (double)vol->puntos[i].tiempo.segs : t.Temps_Punt_UTC(i).Segs1970();
    if (!sin_fecha && in.inicio >= 1 && (x < in.inicio || x > in.fin)) continue;
    if (!t.Retorna_Val_Campo_Punto_2(campo, 0, i, v, p) || !std::isfinite(v.numero)) continue;
    r.push_back({x, v.numero});
  }
  return r;
}
}  // namespace

namespace {
// Axis lines and labels: dark on whatever background the caller chose.
const TColorIG kColorEjes(0x404040);
const int kMargen_Gps2 = 4;

DString Texto_Valor(double v) {
  char b[32];
  std::snprintf(b, sizeof b, std::fabs(v) >= 100 ? "%.0f" : "%.1f", v);
  return DString(b);
}

// The time label in local time (hours and minutes); the point number for a track without times.
DString Texto_Tiempo(double x, bool sin_fecha) {
  if (sin_fecha) return Texto_Valor(x);
  TTempsUTC u;
  u.SetSegs1970(x);
  DString t;
  TTempsLocal(u).A_str_Hora(t, true, true, false, false);
  return t;
}
// The pixels of one curve that fall in one column, reduced to what the line draws there.
struct Columna {
  int x = 0, n = 0, primero = 0, ultimo = 0, bajo = 0, alto = 0;
  int i_bajo = 0, i_alto = 0;  // when the lowest and the highest row were met
  void Anyade(int px, int py) {
    if (!n) x = px, primero = bajo = alto = py, i_bajo = i_alto = 0;
    if (py > bajo) bajo = py, i_bajo = n;
    if (py < alto) alto = py, i_alto = n;
    ultimo = py;
    n++;
  }
  void Vacia(std::vector<TPointIG>& pts) {
    if (!n) return;
    const bool bajo_antes = i_bajo < i_alto;
    const int orden[4] = {primero, bajo_antes ? bajo : alto, bajo_antes ? alto : bajo, ultimo};
    for (int y : orden)
      if (pts.empty() || pts.back().x != x || pts.back().y != y) pts.push_back(TPointIG(x, y));
    n = 0;
  }
};
}  // namespace

void TGraficasGPS2::Pinta(TPointIG& o, bool, TColorIG& fondo, TColorIG& marco, TColorIG&, TColorIG&, TColorIG&,
                          TColorIG&) {
  area = TRectIG(0, 0, 0, 0);
  if (ancho <= 0 || alto <= 0) return;
  idc.SetPen(marco, 1, 0);
  idc.SetBrush(fondo);
  idc.Rectangle(o.x, o.y, o.x + ancho, o.y + alto);
  // Every curve's samples first: the time axis is common to all of them.
  std::vector<std::vector<Muestra>> curvas;
  bool hay = false, sin_fecha = false;
  double x0 = 0, x1 = 0;
  for (TTrackRutaBase* t : tracks)
    for (TEnumCampo campo : campos) {
      curvas.push_back(Muestras(*t, campo, intervalo));
      for (const Muestra& m : curvas.back()) {
        if (!hay) x0 = x1 = m.x, sin_fecha = t->Track_sin_Fecha();
        hay = true;
        x0 = std::min(x0, m.x), x1 = std::max(x1, m.x);
      }
    }
  // The value axis is labelled with the range of the first curve drawn.
  double y0 = 0, y1 = 0;
  const std::vector<Muestra>* primera = nullptr;
  for (const std::vector<Muestra>& m : curvas)
    if (!m.empty()) {
      primera = &m;
      break;
    }
  if (primera) {
    y0 = y1 = (*primera)[0].y;
    for (const Muestra& s : *primera) y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
  }
  DString ymax = Texto_Valor(y1), ymin = Texto_Valor(y0), xini = Texto_Tiempo(x0, sin_fecha),
          xfin = Texto_Tiempo(x1, sin_fecha);
  int ancho_y = 0, alto_texto = 0;
  if (hay) {
    for (const DString* t : {&ymax, &ymin}) {
      const TSizeIG e = idc.GetTextExtent(t->c_str(), t->strlen());
      ancho_y = std::max(ancho_y, e.cx);
      alto_texto = std::max(alto_texto, e.cy);
    }
    const TSizeIG e = idc.GetTextExtent(xini.c_str(), xini.strlen());
    alto_texto = std::max(alto_texto, e.cy);
  }
  // Labels that would leave no room for the plot are left out.
  const bool etiquetas = hay && ancho_y + 2 * kMargen_Gps2 < ancho / 3 && alto_texto + 2 * kMargen_Gps2 < alto / 3;
  const int izquierda = o.x + kMargen_Gps2 + (etiquetas ? ancho_y + kMargen_Gps2 : 0);
  const int abajo = o.y + alto - kMargen_Gps2 - (etiquetas ? alto_texto + kMargen_Gps2 : 0);
  const int arriba = o.y + kMargen_Gps2, derecha = o.x + ancho - kMargen_Gps2;
  const int w = derecha - izquierda, h = abajo - arriba;
  if (w <= 1 || h <= 1) return;
  area = TRectIG(izquierda, arriba, derecha, abajo);
  idc.SetPen(kColorEjes, 1, 0);
  idc.MoveTo(TPointIG(izquierda - 1, arriba));
  idc.LineTo(TPointIG(izquierda - 1, abajo));
  idc.LineTo(TPointIG(derecha, abajo));
  if (etiquetas) {
    idc.ClearLabels();
    idc.SetTextColor(kColorEjes);
    idc.SetTextAlign(0);
    idc.TextOut(o.x + kMargen_Gps2, arriba, ymax.c_str());
    idc.TextOut(o.x + kMargen_Gps2, abajo - alto_texto, ymin.c_str());
    idc.TextOut(izquierda, abajo + kMargen_Gps2, xini.c_str());
    const TSizeIG e = idc.GetTextExtent(xfin.c_str(), xfin.strlen());
    idc.TextOut(derecha - e.cx, abajo + kMargen_Gps2, xfin.c_str());
  }
  const double dx = x1 > x0 ? x1 - x0 : 1;
  std::vector<TPointIG> pts;
  for (size_t curva = 0; curva < curvas.size(); curva++) {
    const std::vector<Muestra>& m = curvas[curva];
    if (m.empty()) continue;
    double c0 = m[0].y, c1 = m[0].y;
    for (const Muestra& s : m) c0 = std::min(c0, s.y), c1 = std::max(c1, s.y);
    const double dy = c1 > c0 ? c1 - c0 : 1;
    pts.clear();
    // Thousands of points share a column, where the line covers the rows between their lowest
    // and highest: the first, those two in the order met and the last draw the same pixels.
    Columna col;
    for (const Muestra& s : m) {
      const int x = izquierda + static_cast<int>(std::lround((s.x - x0) / dx * (w - 1)));
      const int y = arriba + (h - 1) - static_cast<int>(std::lround((s.y - c0) / dy * (h - 1)));
      if (col.n && x != col.x) col.Vacia(pts);
      col.Anyade(x, y);
    }
    col.Vacia(pts);
    idc.SetPen(Color_Curva(static_cast<int>(curva)), 2, 0);
    if (pts.size() == 1) pts.push_back(TPointIG(pts[0].x + 1, pts[0].y));
    idc.MoveTo(pts[0]);
    for (size_t k = 1; k < pts.size(); k++) idc.LineTo(pts[k]);
  }
}
