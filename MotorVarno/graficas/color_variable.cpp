// Value-to-colour tables and their colour scale.
#include "MotorVarno/graficas/color_variable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"

TColorVariableHipsometrico colores_hipsometricos;

namespace {
bool EsCampoHora(TEnumCampo campo) { return campo == 2 || campo == 35; }
}  // namespace

TColorVariableParams::TColorVariableParams() { SetDegradadoNormalInv(); }

void TColorVariableParams::Anyade_Ordenado(TColorDeg* d) {
  int pos = degradado.Numero();
  while (pos > 0 && degradado[pos - 1].Valor() > d->Valor()) pos--;
  degradado.Anyade(*d, pos);
}

// A stable sort: stops of equal value keep their order.
void TColorVariableParams::Reordena() {
  std::vector<TColorDeg> stops;
  for (int i = 0; i < degradado.Numero(); i++) stops.push_back(degradado[i]);
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TColorDeg& a, const TColorDeg& b) { return a.Valor() < b.Valor(); });
  degradado.Vacia(true);
  for (const TColorDeg& d : stops) degradado.Anyade(*new TColorDeg(d));
}

TColorVariableParams& TColorVariableParams::operator=(const TColorVariableParams& o) {
  if (this == &o) return *this;
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  for (int i = 0; i < o.degradado.Numero(); i++) Anyade_Ordenado(new TColorDeg(o.degradado[i]));
  return *this;
}

void TColorVariableParams::SetDegradado(const Vector<TColorDeg>& stops) {
  if (stops.Numero() == 0) return;
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  for (int i = 0; i < stops.Numero(); i++) Anyade_Ordenado(new TColorDeg(stops[i]));
}

void TColorVariableParams::SetDegradadoNormalInv() {
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  const TColorIG colores[6] = {TColoresIG::LtBlue, TColoresIG::LtCyan, TColoresIG::LtGreen,
                               TColoresIG::Yellow, TColorIG(0x0096FF), TColoresIG::LtRed};
  for (int i = 0; i < 6; i++) Anyade_Ordenado(new TColorDeg(colores[i], false, i + 1));
}

void TColorVariableParams::SetDegradadoMarMontanya(bool mar_montanya) {
  if (!mar_montanya) {
    SetDegradadoNormalInv();
    return;
  }
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  const struct {
    TColorIG c;
    double v;
  } stops[] = {{TColoresIG::Black, -10000}, {TColoresIG::DarkBlue, -5000},
               {TColoresIG::LtBlue, -10},   {TColoresIG::LtBlue, 1},
               {TColoresIG::LtGreen, 1.001}, {TColoresIG::Yellow, 1000},
               {TColoresIG::Brown, 2000},   {TColoresIG::White, 3000},
               {TColoresIG::LtCyan, 4000}};
  for (const auto& s : stops) Anyade_Ordenado(new TColorDeg(s.c, true, s.v));
}

void TColorVariableParams::SetDegreadadoVario() {
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  Anyade_Ordenado(new TColorDeg(TColoresIG::LtBlue, false, -1));
  Anyade_Ordenado(new TColorDeg(TColoresIG::LtCyan, true, 0));
  Anyade_Ordenado(new TColorDeg(TColoresIG::Yellow, true, 0));
  Anyade_Ordenado(new TColorDeg(TColoresIG::LtRed, false, 2));
}

void TColorVariableParams::SetDegradadoDifSpeedToFly() {
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  Anyade_Ordenado(new TColorDeg(TColoresIG::LtRed, false, -1));
  Anyade_Ordenado(new TColorDeg(TColoresIG::Yellow, true, 0));
  Anyade_Ordenado(new TColorDeg(TColoresIG::Yellow, true, 0));
  Anyade_Ordenado(new TColorDeg(TColoresIG::LtGreen, false, 1));
}

void TColorVariableParams::SetExtremos(double a, double b) {
  TCriticalSectionQRBEntra l(cs_degradado);
  valor_min = std::fmin(a, b);
  valor_max = std::fmax(a, b);
  int n = degradado.Numero();
  if (n < 2) return;
  if (!degradado[0].fijo) degradado[0].valor_actual = valor_min;
  if (!degradado[n - 1].fijo) degradado[n - 1].valor_actual = valor_max;
  for (int k = 1; k <= n - 2; k++) {
    if (degradado[k].fijo) continue;
    int j = k + 1;
    while (j < n - 1 && !degradado[j].fijo) j++;
    double fin = degradado[j].fijo ? degradado[j].valor_actual : valor_max;
    double antes = degradado[k - 1].valor_actual;
    degradado[k].valor_actual = antes + (fin - antes) / (j - (k - 1));
  }
  Reordena();
}

TColorIG TColorVariableParams::ColorParam(double x, const TColorIG&) {
  TCriticalSectionQRBEntra l(cs_degradado);
  int n = degradado.Numero();
  for (int k = 0; k + 1 < n; k++) {
    double a = degradado[k].Valor(), b = degradado[k + 1].Valor();
    if (!(a <= x && x < b)) continue;
    TColorIG c0 = degradado[k].color, c1 = degradado[k + 1].color;
    if (std::fabs(b - a) < 1e-5) return TColorIG(c0.color & 0xFFFFFF);
    // Clamped in doubles: stops far apart (or past the range of numbers) give no wild weight.
    const double f = (x - a) / (b - a);
    const int t = f > 0 ? (f < 1 ? (int)(f * 256) : 256) : 0;
    auto mezcla = [t](int p, int q) { return (uint32_t)((p * (256 - t) + q * t) / 256); };
    return TColorIG(mezcla(c0.Rojo(), c1.Rojo()) | mezcla(c0.Verde(), c1.Verde()) << 8 |
                    mezcla(c0.Azul(), c1.Azul()) << 16);
  }
  if (n <= 1) return TColoresIG::Black;
  if (x < degradado[0].Valor()) return degradado[0].color;
  return degradado[n - 1].color;
}

bool TColorVariableParams::LeeBin(const TStringNomFitx& nombre, DString& error) {
  TCriticalSectionQRBEntra l(cs_degradado);
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfBinario)) {
    error = "Error opening ";
    error << nombre.nom_fitx_ext();
    return false;
  }
  degradado.Vacia(true);
  try {
    int version = 0;
    f >> version;
    if (version != 1) {
      error = "Version error in ";
      error << nombre;
      return false;
    }
    int n = 0;
    f >> valor_min >> valor_max >> n;
    if (!std::isfinite(valor_min) || !std::isfinite(valor_max)) throw 0;
    // A count the file cannot hold is a damaged file, not a reason to read past its end.
    if (n < 0 || f.FileSize64() - f.PosActual64() < 21LL * n) throw 0;
    for (int i = 0; i < n; i++) {
      auto* d = new TColorDeg();
      unsigned int color = 0;
      unsigned char fijo = 0;
      try {
        f >> color >> fijo >> d->valor_fijo >> d->valor_actual;
      } catch (...) {
        delete d;
        throw;
      }
      d->color = TColorIG(color);
      d->fijo = fijo != 0;
      // A stop at no number is a damaged table.
      if (!std::isfinite(d->valor_fijo) || !std::isfinite(d->valor_actual)) {
        delete d;
        throw 0;
      }
      Anyade_Ordenado(d);
    }
  } catch (...) {
    // A damaged table reads as no table at all.
    degradado.Vacia(true);
    error = "Error reading ";
    error << nombre;
    return false;
  }
  return true;
}

void TColorVariableParams::GetStringYLegend(TEnumCampo campo, float valor, float paso,
                                            DString& texto) const {
  if (EsCampoHora(campo)) {
    TTempsUTC t(TTemps64_UTC((double)valor));
    if (paso < 86400)
      t.A_str_Hora(texto, true, true, true, false);
    else
      t.A_Str_dd_mm_aa(texto, '-');
    return;
  }
  if (valor_max > 20) {
    DString n;
    n.Dsprintf("%.0f", (double)valor);
    texto << n;
  } else {
    texto << (double)valor;
  }
}

void TColorVariableParams::Pinta_Escala_Colores(IDC& dc, const TRectIG& r, TEnumCampo campo,
                                                int modo, TDibIG* dib) {
  TColorIG tinta = TColoresIG::Black;
  if (Config.Vision_Nocturna.Get() != 0) {
    tinta = TColoresIG::White;
    dc.SetTextColor(tinta);
  }
  int H = r.bottom - r.top;
  int m = modo == 2 ? 10 : 33;
  int U = H - 2 * m;
  double R = valor_max - valor_min;
  int barra0, barra1, marca0, marca1, col_texto;
  if (modo == 1) {
    barra0 = r.left + 10, barra1 = r.left + 30, marca0 = r.left + 10, marca1 = r.left + 40;
    col_texto = r.left + 45;
  } else {
    barra0 = r.right - 30, barra1 = r.right - 15, marca0 = r.right - 30, marca1 = r.right - 25;
    col_texto = r.right - 35;
  }
  if (U >= 10 && R >= 0.01) {
    int N = U / 15;
    double bruto = R / (N < 2 ? 2 : N);
    double L = std::log10(bruto);
    double s = std::pow(10.0, L >= 0 ? std::trunc(L + 1) : std::trunc(L));
    if (EsCampoHora(campo)) {
      if (bruto < 60) {
        if (s > 11) s = 60;
        if (s < 1) s = 1;
      }
      if (bruto > 60 && bruto < 3600) {
        s = 60 * std::pow(10.0, std::trunc(std::log10(bruto / 60) + 0.9));
        if (s > 3600) bruto = 3601;
      }
      if (bruto >= 3600 && bruto < 86400)
        s = 3600 * std::pow(10.0, std::trunc(std::log10(bruto / 3600) + 0.9));
      if (s >= 4000 && s < 1728000) s = 86400;
    }
    for (int i = 0; i < U; i++) {
      dc.SetPen(ColorParam(valor_min + i * R / U, TColoresIG::Black), 1, 0);
      int y = (int)(r.top + H - (i + m));
      dc.Line(barra0, y, barra1, y);
    }
    dc.SetPen(tinta, 1, 0);
    if (modo == 2) dc.SetTextAlign(2);
    for (double v = std::trunc(valor_min / s + 1) * s; v < valor_max; v += s) {
      int y = (int)(r.top + H - ((v - valor_min) * U / R + m));
      dc.Line(marca0, y, marca1, y);
      DString t;
      GetStringYLegend(campo, (float)v, (float)s, t);
      dc.TextOut(col_texto, y - 8, t.c_str());
    }
    dc.SetTextAlign(0);
  }
  if (dib && dib->Es_Ok(15))
    dc.StretchDIBits_Transparent(TRectIG(barra0, (int)(r.top + m), barra1, (int)(r.bottom - m)),
                                 TRectIG(0, 0, dib->Width(), dib->AbsHeight()), *dib, nullptr);
  if (modo == 1) {
    DString nombre, unidad("[");
    Nombre_Campo(campo, nombre, 0);
    dc.TextOut(barra0, (int)(r.top + H - m + 3), nombre.c_str());
    unidad << Str_Unidad_Campo(campo) << "]";
    dc.TextOut(barra0, (int)(r.top + H - m + 18), unidad.c_str());
  }
}

void TColorVariableHipsometrico::SetDefault() {
  SetDegradadoMarMontanya(true);
  SetExtremos(0, 4000);
}

void TColorVariableHipsometrico::Lee() {
  TStringNomFitx f(Config.Hypsometric_Colors.Get().c_str());
  f = f.nom_fitx_ext();
  f.Set_Path_AppData();
  DString error;
  if (!LeeBin(f, error)) SetDefault();
}
