// What a route leg needs of its polyline: splitting and joining at waypoints, drawing,
// positions along it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/IDC_coord.h"

void TPolilineaCoords::Separate_Por(int i, TPolilineaCoords& otra, int hasta) {
  otra.tipo_linea = tipo_linea;
  otra.attr = attr;
  otra.hay_attr = hay_attr;
  otra.capa_id = capa_id;
  otra.capa = capa;
  otra.sentido = sentido;
  otra.nivel_red = nivel_red;
  otra.ruta.reset(ruta ? new TExtRoutingInfo(*ruta) : nullptr);
  otra.puntos.Vacia();
  otra.acumuladas.clear();
  int n = puntos.Numero();
  if (i < 0 || i >= n) return;
  int fin = (hasta < 0 || hasta >= n) ? n - 1 : hasta;
  otra.puntos.Anyade(puntos[i]);
  for (int k = i + 1; k <= fin; k++) otra.puntos.Anyade(puntos[k]);
  // The moved points leave this line; the split point stays in both.
  for (int k = fin; k > i; k--) puntos.Elimina(k);
  acumuladas.clear();
}

TAttrLines& TPolilineaCoords::Act_AttrLines() {
  hay_attr = true;
  return attr;
}

void TPolilineaCoords::Crea_Rects() {
  rect.Vacia();
  const int n = puntos.Numero();
  if (n == 0) return;
  // The first point makes both corners (as Incrementa does with an empty rectangle).
  const TPuntoCoord& p0 = puntos[0];
  rect.extremo_sw = p0;
  rect.extremo_ne = p0;
  rect.lleno = true;
  // Corners in degrees take the extremes of the points one by one (TRectCoord::Incrementa):
  // the same extremes found on the units, which order as the degrees they stand for (but
  // for the unset value), and decoded once.
  bool extremos = rect.extremo_sw.tipo == 1 && rect.extremo_ne.tipo == 1;
  int32_t lon_min = p0.lon, lon_max = p0.lon, lat_min = p0.lat, lat_max = p0.lat;
  float alt_min = p0.altura, alt_max = p0.altura;
  for (int i = 0; i < n && extremos; i++) {
    const TPuntoCoord& p = puntos[i];
    if (p.lon == TPuntoCoord::lat_no_fijada || p.lat == TPuntoCoord::lat_no_fijada) extremos = false;
    lon_min = std::min(lon_min, p.lon);
    lon_max = std::max(lon_max, p.lon);
    lat_min = std::min(lat_min, p.lat);
    lat_max = std::max(lat_max, p.lat);
    if (alt_min > p.altura) alt_min = p.altura;
    if (p.altura > alt_max) alt_max = p.altura;
  }
  if (!extremos) {
    for (int i = 0; i < n; i++) rect.Incrementa(puntos[i], 0, false);
    return;
  }
  if (lon_min < p0.lon) {
    rect.extremo_sw.xy.x = TPuntoCoord::Decodifica(lon_min);
    rect.extremo_sw.zona = TZona();
  }
  if (lon_max > p0.lon) {
    rect.extremo_ne.xy.x = TPuntoCoord::Decodifica(lon_max);
    rect.extremo_ne.zona = TZona();
  }
  rect.extremo_sw.xy.y = std::min(TPuntoCoord::Decodifica(lat_min), rect.extremo_sw.xy.y);
  rect.extremo_ne.xy.y = std::max(TPuntoCoord::Decodifica(lat_max), rect.extremo_ne.xy.y);
  rect.extremo_sw.altura = alt_min;
  rect.extremo_ne.altura = alt_max;
}

int TPolilineaCoords::Pinta(IDCcoord& dc, int modo, int, int, const TAttrLines* a, bool) {
  const TAttrLines& at = a ? *a : attr;
  if (modo == 24) return Pinta_Relleno(dc, at);
  int n = puntos.Numero();
  if (n < 2) return 0;
  TPointIG* pts = dc.SetBufferPoints(n);
  if (!pts) return 0;
  int k = 0;
  for (int i = 0; i < n; i++) {
    TPointIG p;
    if (!dc.cvar(puntos[i], p)) continue;
    if (k > 0 && pts[k - 1].x == p.x && pts[k - 1].y == p.y) continue;
    pts[k++] = p;
  }
  if (k < 2) return 0;
  int ancho = at.ancho_pix;
  if (at.ancho_metros > 0) {
    int m = (int)(at.ancho_metros * dc.Escala());
    if (m > ancho) ancho = m;
  }
  if (ancho < 1) ancho = 1;
  dc.SetPen(TColorIG(at.color), ancho, 0);
  dc.Polyline(pts, k, nullptr, ancho, false);
  if (modo == 25) {
    dc.SetBrush(TColorIG(at.color));
    dc.Circle(pts[0], (float)(ancho + 2));
  }
  return 1;
}

bool TPolilineaCoords::Extrapola_Posicion(float distancia, TPuntoCoord& posicion, float& rumbo,
                                          const TPuntoCoord& antes, const TPuntoCoord& despues) {
  int n = puntos.Numero();
  if (n == 0) return false;
  if (n == 1) {
    posicion = puntos[0];
    rumbo = (float)Demora_Coords(antes, despues, false);
    return true;
  }
  const std::vector<double>& l = Acumuladas();
  double d = distancia;
  if (d <= 0) {
    posicion = puntos[0];
    rumbo = (float)Demora_Coords(antes.Rellenado() ? antes : puntos[0], puntos[1], false);
    return true;
  }
  if (d >= l[n - 1]) {
    posicion = puntos[n - 1];
    rumbo = (float)Demora_Coords(puntos[n - 2], despues.Rellenado() ? despues : puntos[n - 1],
                                 false);
    return true;
  }
  int s = 1;
  while (s < n - 1 && l[s] < d) s++;
  double largo = l[s] - l[s - 1];
  double t = largo > 0 ? (d - l[s - 1]) / largo : 0;
  const TPuntoCoord& a = puntos[s - 1];
  const TPuntoCoord& b = puntos[s];
  posicion = a;
  posicion.lon = (int32_t)std::llround((double)a.lon + t * ((double)b.lon - a.lon));
  posicion.lat = (int32_t)std::llround((double)a.lat + t * ((double)b.lat - a.lat));
  posicion.altura = (float)(a.altura + t * (b.altura - a.altura));
  rumbo = (float)Demora_Coords(a, b, false);
  return true;
}

// ---- bearings and stretches of a leg

float TPolilineaCoords::RumboPunto(int extremo, float metros) const {
  const int n = puntos.Numero();
  if (n < 2) return 0;
  if (metros < 0) metros = 20;
  if (extremo == 1) {
    if (metros == 0) return 0;
    const TPuntoCoord& u = puntos[n - 1];
    int k = 0;
    double d = 0;
    for (int i = n - 2; i >= 0; i--) {
      d = Distancia(puntos[i], u, DIST_CIRCULO_MAXIMO);
      k = i;
      if (d >= metros) break;
    }
    if (d < 0.5) return 0;
    return (float)Demora_Coords(puntos[k], u, false);
  }
  // Two points: the bearing of the only segment, however long it is.
  if (metros == 0 || n == 2) return (float)Demora_Coords(puntos[0], puntos[1], false);
  int j = n - 1;
  for (int i = 1; i < n; i++)
    if (Distancia(puntos[0], puntos[i], DIST_CIRCULO_MAXIMO) >= metros) {
      j = i;
      break;
    }
  return (float)Demora_Coords(puntos[j - 1], puntos[j], false);
}

namespace {

// The stretch of pts between two distances along them, each segment's length from largo(i)
// (segment i-1..i), appended to otra; sin_repetir leaves out a point equal to otra's last.
template <class Puntos, class Largo>
void Copia_Tramo(const Puntos& puntos, TPolilineaCoords& destino, float desde, float hasta, bool sin_repetir,
                 Largo largo_de) {
  struct {
    TPolilineaCoords& l;
    bool sin_repetir;
    void Anyade_Punto(const TPuntoCoord& p) {
      const int k = l.Numero_Puntos();
      if (!sin_repetir || k == 0 || p != l.Punto(k - 1)) l.Anyade_Punto(p);
    }
  } otra{destino, sin_repetir};
  const int n = puntos.Numero();
  if (n == 0) return;
  if (n == 1 || hasta < desde) {
    otra.Anyade_Punto(puntos[0]);
    return;
  }
  // The point at distance d within segment i-1..i, which starts at acumulado.
  auto Punto_En = [&](int i, double acumulado, double largo, double d) {
    const TPuntoCoord &a = puntos[i - 1], &b = puntos[i];
    const double f = largo > 0 ? std::max(0.0, std::min(1.0, (d - acumulado) / largo)) : 0;
    TPuntoCoord p = a;
    p.lon = TPuntoCoord::Codifica(a.Lon() + (b.Lon() - a.Lon()) * f);
    p.lat = TPuntoCoord::Codifica(a.Lat() + (b.Lat() - a.Lat()) * f);
    p.altura = (float)(a.altura + (b.altura - a.altura) * f);
    return p;
  };
  double acumulado = 0;
  bool dentro = desde <= 0;
  if (dentro) otra.Anyade_Punto(puntos[0]);
  for (int i = 1; i < n; i++) {
    const double largo = largo_de(i);
    const double fin = acumulado + largo;
    if (!dentro && desde <= fin) {
      otra.Anyade_Punto(Punto_En(i, acumulado, largo, desde));
      dentro = true;
    }
    if (dentro) {
      if (hasta <= fin) {
        otra.Anyade_Punto(Punto_En(i, acumulado, largo, hasta));
        return;
      }
      otra.Anyade_Punto(puntos[i]);
    }
    acumulado = fin;
  }
  if (!dentro) otra.Anyade_Punto(puntos[n - 1]);
}

}  // namespace

void TPolilineaCoords::CopiaTramoA(TPolilineaCoords& otra, float desde, float hasta, bool sin_repetir) const {
  Copia_Tramo(puntos, otra, desde, hasta, sin_repetir,
              [&](int i) { return Largo_Tramo(puntos[i - 1], puntos[i]); });
}

void TPolilineaCoords::CopiaFinalA(TPolilineaCoords& otra, float metros) {
  // The segments' lengths once, for the length and for the walk to the stretch: a leg runs
  // to thousands of points and only its last metres are copied.
  thread_local std::vector<double> largos;
  const int n = puntos.Numero();
  largos.resize((size_t)std::max(n, 1));
  longitud = 0;
  for (int i = 1; i < n; i++) {
    largos[(size_t)i] = Largo_Tramo(puntos[i - 1], puntos[i]);
    longitud += largos[(size_t)i];
  }
  const float largo = (float)longitud;
  Copia_Tramo(puntos, otra, std::max(0.0f, largo - metros), largo, false, [&](int i) { return largos[(size_t)i]; });
}

bool TPolilineaCoords::Anyade_Flecha(const TPolilineaCoords* otra, int n) {
  if (!otra || puntos.Numero() <= n + 1) return false;
  // An arrow keeps its rectangle from Crea_Rects: most pairs do not touch, and rebuilding
  // both point by point was most of the test's cost.
  if (!rect.Rect_Contacto(otra->rect)) return false;
  for (int i = 0; i < n; i++) puntos.Elimina(puntos.Numero() - 1);
  for (int i = 0; i < otra->puntos.Numero(); i++) puntos.Anyade(otra->puntos[i]);
  Compacta();
  Crea_Rects();
  return true;
}
