#include "MotorVarno/graficas/escala_grafica_campo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/unidades/unidades.h"

bool TEscalaGraficaCampo::Calcula() {
  if (orientacion == 1) {
    punto_inicio = TPointIG(rect.left, rect.bottom);
    punto_fin = TPointIG(rect.right, rect.bottom);
  } else if (orientacion == 0) {
    punto_inicio = TPointIG(rect.left, rect.bottom);
    punto_fin = TPointIG(rect.left, rect.top);
  } else {
    return false;
  }
  longitud = std::abs(punto_fin.x - punto_inicio.x) + std::abs(punto_fin.y - punto_inicio.y);
  const TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  min_usuario = Unidades.Convierte_a_Usuario(min_campo, m);
  max_usuario = Unidades.Convierte_a_Usuario(max_campo, m);
  if (min_usuario > 0 && max_usuario > 0) min_usuario = 0;
  if (min_usuario < 0 && max_usuario < 0) max_usuario = 0;
  rango = max_usuario - min_usuario;
  return true;
}

double TEscalaGraficaCampo::Normaliza_125_10(double x) {
  const double L = std::log10(2 * x);
  const int e = static_cast<int>(L);
  const double p = std::pow(10.0, L >= 0 ? e : e - 1);
  const double q = 2 * x / p;
  const double m = q > 5 ? 5 : q > 2 ? 2 : 1;
  return m * p;
}

double TEscalaGraficaCampo::Paso(bool* enteros) const {
  if (longitud < 10 || std::fabs(rango) < 0.001) return 0;
  int n = static_cast<int>(longitud / 15);
  if (n < 2) n = 2;
  const double bruto = rango / n;
  const int d = Decimales_Display_Campo(campo);
  if (enteros) *enteros = d <= 0 || bruto > 0.8;
  return std::max(Normaliza_125_10(bruto), std::pow(10.0, -d));
}

void TEscalaGraficaCampo::Pinta(IDC& dc) {
  if (!Calcula()) return;
  dc.SetPen(TColorIG(0), 1, 0);
  dc.Line(punto_inicio, punto_fin, 0);
  bool enteros = true;
  const double paso = Paso(&enteros);
  if (paso <= 0) {
    dc.RestorePen();
    return;
  }
  const int d = Decimales_Display_Campo(campo);
  dc.SetTextAlign(0);
  for (double v = static_cast<long long>(min_usuario / paso) * paso; v <= max_usuario + paso * 1e-9; v += paso) {
    const int y = static_cast<int>(rect.bottom - (v - min_usuario) * longitud / rango);
    dc.Line(rect.left, y, rect.left - 5, y);
    DString t;
    if (enteros)
      t.Dsprintf("%d", static_cast<int>(std::lround(v)));
    else
      t.Dsprintf("%.*f", d, v);
    const TSizeIG e = dc.GetTextExtent(t.c_str(), t.strlen());
    dc.TextOut(rect.left - e.cx - 10, y - 5, t.c_str());
  }
  dc.RestorePen();
}
