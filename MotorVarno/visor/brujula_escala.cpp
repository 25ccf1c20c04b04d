#include "MotorVarno/visor/brujula_escala.h"

#include <cmath>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

TStringNomFitx Dib_Interno(const char* nombre) {
  TStringNomFitx carpeta;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
  TStringNomFitx interna;
  interna.Set_Path_y_Fitx(carpeta.c_str(), "internal");
  TStringNomFitx f;
  f.Set_Path_y_Fitx(interna.c_str(), nombre);
  return f;
}

int Px(double v) { return (int)std::lround(v); }

// Down to three significant digits: 1234567 -> 1230000.
int64_t Tres_Cifras(int64_t n) {
  int64_t p = 1;
  while (n / p >= 1000) p *= 10;
  return n / p * p;
}

}  // namespace

// ------------------------------------------------------------------------------ compass rose

TBrujula::TBrujula(bool g) : grande(g) {}

void TBrujula::Pinta(IDC& dc, double angulo, const TRectIG& rect) {
  if (error_lectura) return;
  if (!leida) {
    leida = true;
    DString error;
    if (!dib_brujula.Lee(Dib_Interno(Nombre_Dib()).c_str(), error) || dib_brujula.Width() <= 0) {
      error_lectura = true;
      return;
    }
  }
  TDibIG& d = dib_brujula.dib;
  const int w = d.Width(), h = d.AbsHeight();
  const vector2D centro((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
  // Picture pixels to view pixels: centred, turned, unscaled.
  TMatriz3 m = TMatriz3Desp(centro) * TMatriz3Giro(-angulo) * TMatriz3Desp(vector2D(-w / 2.0, -h / 2.0));
  TAdvStetchDIBitsData o;
  o.flags = 33;
  o.transparentColor = TColorIG(0u);
  o.matrix = &m;
  const int r = (int)std::ceil(std::sqrt((double)w * w + (double)h * h) / 2) + 1;
  TRectIG destino(Px(centro.x) - r, Px(centro.y) - r, Px(centro.x) + r, Px(centro.y) + r);
  dc.StretchDIBits_Adv(destino, TRectIG(0, 0, w, h), d, &o);
}

bool TBrujula::Pinta(IDC_Varnoxis& vista, const TRectIG& rect, bool siempre) {
  TPointIG c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  TPuntoCoord g;
  if (!vista.cvar_inv(c, g)) return false;
  vector2D p, q;
  if (!vista.cvar(g, p)) return false;
  TPuntoCoord sur = g;
  sur.lat -= (int32_t)TPuntoCoord::unidades_por_grado;
  if (!vista.cvar(sur, q)) return false;
  const vector2D v = q - p;
  if (std::fabs(v.x) < 0.1 && std::fabs(v.y) < 0.1) return false;
  // 0 when south points straight down.
  const double angulo = std::atan2(v.x, v.y);
  if (std::fabs(angulo) < 0.1 && !siempre) return false;
  Pinta((IDC&)vista, angulo, rect);
  return !error_lectura;
}

// ------------------------------------------------------------------------------ scale bar

double TBrujulaEscala::Metros_Pixel_Centro(IDCcoord& vista, int ancho, bool vertical) {
  const TRectIG R = vista.GetClientRect();
  const TPointIG c((R.left + R.right) / 2, (R.top + R.bottom) / 2);
  const TPointIG a = vertical ? TPointIG(c.x, c.y - ancho / 2) : TPointIG(c.x - ancho / 2, c.y);
  const TPointIG b = vertical ? TPointIG(a.x, a.y + ancho) : TPointIG(a.x + ancho, a.y);
  TPuntoCoord ga, gb;
  if (ancho <= 0 || !vista.cvar_inv(a, ga) || !vista.cvar_inv(b, gb)) return 0;
  return Distancia(ga, gb, DIST_ELIPSOIDE) / ancho;
}

void TBrujulaEscala::Pinta(IDC_Varnoxis& vista, bool izquierda) {
  if (Config.vistas.Map_Scale_Roler.GetValor() == 0) return;
  TRectIG rect_brujula;
  Pinta_Escala(vista, rect_brujula, izquierda);
  const int modo = Config.mapa.PintarBrujula.Get();
  if (modo != 0) brujula.Pinta(vista, rect_brujula, modo == 2);
}

void TBrujulaEscala::Pinta_Escala(IDC_Varnoxis& vista, TRectIG& rect_brujula, bool izquierda) {
  const double d = vista.factorDensidad > 0 ? vista.factorDensidad : 1.0;
  const TRectIG R = vista.GetClientRect();
  TPointIG a(izquierda ? R.left + Px(20 * d) : R.right - Px(120 * d), R.bottom - Px(24 * d));
  TPointIG b(a.x + Px(100 * d), a.y);
  const TPointIG l(a.x, a.y - Px(16 * d));
  const int medio = a.x + Px(50 * d);
  rect_brujula = TRectIG(medio - Px(50 * d), a.y - Px(120 * d), medio + Px(50 * d), a.y - Px(20 * d));

  // Ground metres are measured across the view's centre, where the eye is, and the bar at the
  // corner takes that length: on a map whose scale changes across the view (Mercator, wide
  // areas) the bar and the metres per pixel read below it tell the same.
  DString texto;
  double metros = 0;
  const TPointIG centro((R.left + R.right) / 2, (R.top + R.bottom) / 2);
  TPointIG ca(centro.x - (b.x - a.x) / 2, centro.y), cb(ca.x + (b.x - a.x), centro.y);
  const int medido = cb.x - ca.x;
  if (!Calcula_Distancia_Escala(texto, metros, ca, cb, vista)) return;
  const double metros_pixel = medido > 0 ? Metros_Pixel_Centro(vista, medido) : 0;
  b.x = a.x + (cb.x - ca.x);
  const int w = b.x - a.x;
  const int fila = Px(4 * d);
  const TColorIG negro(0u), blanco(0xFFFFFFu);
  for (int s = 0; s < 4; s++)
    for (int f = 0; f < 2; f++) {
      const TColorIG c = (s + f) % 2 ? blanco : negro;
      vista.SetPen(c, 1, 0);
      vista.SetBrush(c);
      vista.Rectangle(a.x + s * w / 4, a.y + f * fila, a.x + (s + 1) * w / 4, a.y + (f + 1) * fila);
    }
  vista.SetPen(negro, 1, 0);
  for (int f = 0; f <= 2; f++) vista.Line(a.x, a.y + f * fila, b.x, b.y + f * fila);
  vista.Line(a.x, a.y - Px(5 * d), a.x, a.y + Px(13 * d));
  vista.Line(b.x, b.y - Px(5 * d), b.x, b.y + Px(13 * d));

  vista.SetFontStock(3);
  vista.SetBkColor(blanco);
  vista.SetBkMode(5);
  vista.SetTextAlign(0);
  vista.SetTextColor(negro);
  // The label has precedence over map labels: no placement test.
  auto escribe = [&vista](const DString& t, int x, int y) {
    TSizeIG s = vista.GetTextExtent(t.c_str(), (int)t.strlen());
    TRectIG r(x, y, x + (s.cx > 0 ? s.cx : 1), y + (s.cy > 0 ? s.cy : 1));
    vista.DrawTextA(t.c_str(), (int)t.strlen(), r, 0);
  };
  const TSizeIG ext = vista.GetTextExtent(texto.c_str(), (int)texto.strlen());
  const TPointIG t(l.x + w / 2 - (ext.cx > 0 ? ext.cx : 0) / 2, l.y);
  escribe(texto, t.x, t.y);

  if (d > 1 || Modo_Desarrollador()) {
    const double p = vista.Get_PPMM();
    if (p >= 1 && w > 0) {
      DString r("1:");
      r << (int64_t)Tres_Cifras((int64_t)(metros * 1002 / (w / p)));
      escribe(r, t.x + (d == 1 ? 150 : 0), t.y + Px(25 * d));
    }
  }
  if (d <= 1 && vista.Escala() > 0.00001f && metros_pixel > 0) {
    DString m;
    m.Print_Float_Cifras(metros_pixel, 3);
    m << " m/pix";
    escribe(m, t.x, t.y + 25);
  }
}

bool TBrujulaEscala::Calcula_Distancia_Escala(DString& texto, double& metros, TPointIG& a, TPointIG& b,
                                              IDCcoord& vista) {
  TPuntoCoord ga, gb;
  if (!vista.cvar_inv(a, ga) || !vista.cvar_inv(b, gb)) return false;
  metros = Distancia(ga, gb, DIST_ELIPSOIDE);
  if (!(metros > 0.0001)) return false;
  double x = metros;
  TEnumUnidades unidad = UNI_M;
  Unidades.Convierte_a_Longitud_Oportuna(x, unidad, texto, true, 1, true);
  const double r = Unidades.Convierte(x, MAG_DISTANCIA, unidad, UNI_M);
  b.x = a.x + (int)((b.x - a.x) * r / metros);
  metros = r;
  return true;
}
