#include "MotorVarno/graficas/graficas_gps2.h"

#include <algorithm>
#include <cmath>

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/elementos/campos.h"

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
  for (int i = 0; i < n; i++) {
    const double x = sin_fecha ? i : t.Temps_Punt_UTC(i).Segs1970();
    if (!sin_fecha && in.inicio >= 1 && (x < in.inicio || x > in.fin)) continue;
    if (!t.Retorna_Val_Campo_Punto_2(campo, 0, i, v, p) || !std::isfinite(v.numero)) continue;
    r.push_back({x, v.numero});
  }
  return r;
}
}  // namespace

void TGraficasGPS2::Pinta(TPointIG& o, bool, TColorIG& fondo, TColorIG& marco, TColorIG&, TColorIG&, TColorIG&,
                          TColorIG&) {
  if (ancho <= 0 || alto <= 0) return;
  idc.SetPen(marco, 1, 0);
  idc.SetBrush(fondo);
  idc.Rectangle(o.x, o.y, o.x + ancho, o.y + alto);
  const int margen = 4;
  const int w = ancho - 2 * margen, h = alto - 2 * margen;
  if (w <= 1 || h <= 1) return;
  int curva = 0;
  std::vector<TPointIG> pts;
  for (TTrackRutaBase* t : tracks)
    for (TEnumCampo campo : campos) {
      const TColorIG color = Color_Curva(curva++);
      std::vector<Muestra> m = Muestras(*t, campo, intervalo);
      if (m.empty()) continue;
      double x0 = m[0].x, x1 = m[0].x, y0 = m[0].y, y1 = m[0].y;
      for (const Muestra& s : m) {
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
      }
      const double dx = x1 > x0 ? x1 - x0 : 1, dy = y1 > y0 ? y1 - y0 : 1;
      pts.clear();
      for (const Muestra& s : m) {
        TPointIG q(o.x + margen + static_cast<int>(std::lround((s.x - x0) / dx * (w - 1))),
                   o.y + margen + (h - 1) - static_cast<int>(std::lround((s.y - y0) / dy * (h - 1))));
        // Thousands of points share a column: keep only the ones that change the drawing.
        if (pts.empty() || pts.back().x != q.x || pts.back().y != q.y) pts.push_back(q);
      }
      idc.SetPen(color, 2, 0);
      if (pts.size() == 1) pts.push_back(TPointIG(pts[0].x + 1, pts[0].y));
      idc.MoveTo(pts[0]);
      for (size_t k = 1; k < pts.size(); k++) idc.LineTo(pts[k]);
    }
}
