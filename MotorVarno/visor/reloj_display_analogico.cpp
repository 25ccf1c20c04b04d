/*
 * Draws a round gauge sized by the smaller side of its rectangle: marks with their values, finer
 * marks, the ring, the needle and last the value in figures at the centre. ValToAng turns a value
 * into an angle and AngToPoint turns the angle into a point; marks and needle go through the same
 * pair, which keeps the needle in step with the scale.
 */
#include "MotorVarno/visor/reloj_display_analogico.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/idc.h"

namespace {
// Ticks are counted, not added up, so that a long scale ends on its last mark; a step that
// would draw an absurd number of them draws none.
const int kMaxMarcas = 10000;

int Cuenta_Marcas(double desde, double hasta, double paso) {
  if (!(paso > 0) || !(hasta >= desde)) return 0;
  // The small addend saves a last mark lost to rounding: 0.3 / 0.1 comes out just under 3 and
  // still gives 4 marks, from 0 to 0.3.
  double n = std::floor((hasta - desde) / paso + 1e-9) + 1;
  return n > kMaxMarcas ? 0 : (int)n;
}

void Texto_Centrado(IDC& dc, const DString& t, const TPointIG& c) {
  TSizeIG s = dc.GetTextExtent(t.c_str(), (int)t.strlen());
  const int w = std::max(1, s.cx), h = std::max(1, s.cy);
  TRectIG r(c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h);
  dc.DrawTextA(t.c_str(), (int)t.strlen(), r, 8);
}
}  // namespace

double TRelojAnalogico::ValToAng(double x) const {
  const double rango = valor_max - valor_min;
  if (rango == 0) return angulo_max;
  // valor_max falls on angulo_max. With factor_angulo at -1, valor_min falls on angulo_min; with 1
  // it falls as far on the other side of angulo_max.
  return angulo_max + (angulo_min - angulo_max) * factor_angulo * (x - valor_max) / rango;
}

TPointIG TRelojAnalogico::AngToPoint(const TPointIG& c, double a, double radio) {
  // Radians, with the sine subtracted because y grows downwards: from (100, 100) with radius 100,
  // a quarter turn gives (100, 0).
  return TPointIG((int)(c.x + radio * std::cos(a)), (int)(c.y - radio * std::sin(a)));
}

void TRelojAnalogico::Pinta(IDC& dc, const TRectIG& rect, double x) {
  const int lado = std::min(rect.Width(), rect.Height());
  if (lado <= 0) return;
  const TPointIG c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  const int r = lado / 2;
  const TColorIG negro(0u), blanco(0xFFFFFFu);

  dc.SetPen(negro, 1, 0);
  dc.SetTextColor(negro);
  dc.SetBkMode(4);
  dc.SetFont(fuente.c_str(), tam_fuente, 0, 0, 0, 0, false, false, 0);
  const int marcas = Cuenta_Marcas(valor_min, valor_max, paso_marcas);
  for (int i = 0; i < marcas; i++) {
    const double v = valor_min + i * paso_marcas;
    const double a = ValToAng(v);
    dc.Line(AngToPoint(c, a, r), AngToPoint(c, a, r - 20), 0);
    DString t;
    t.Set_prec_float(decimales);
    t << v;
    Texto_Centrado(dc, t, AngToPoint(c, a, r - 20));
  }
  const int submarcas = Cuenta_Marcas(valor_min, valor_max, paso_submarcas);
  for (int i = 0; i < submarcas; i++) {
    const double a = ValToAng(valor_min + i * paso_submarcas);
    dc.Line(AngToPoint(c, a, r), AngToPoint(c, a, r - 6), 0);
  }
  dc.SetPen(negro, 2, 0);
  dc.Circle(c, (float)r);

  TColorIG aguja = negro;
  if (color_por_signo) aguja = x < 0 ? TColoresIG::LtRed : TColoresIG::LtBlue;
  dc.SetPen(aguja, 3, 0);
  dc.SetBrush(aguja);
  const double a = ValToAng(x);
  // The needle starts at a quarter of the radius, leaving the middle to the figures.
  dc.Flecha(AngToPoint(c, a, r / 4.0), AngToPoint(c, a, r), 15, 10, true, 0, -1, 0.32f);

  dc.SetFont("Arial", 28, 0, 0, 0, 0, false, false, 0);
  dc.SetPen(negro, 2, 0);
  dc.SetTextColor(negro);
  dc.SetBkColor(blanco);
  dc.SetBkMode(5);
  DString t;
  t.Set_prec_float(1);
  t << x;
  Texto_Centrado(dc, t, c);
}
