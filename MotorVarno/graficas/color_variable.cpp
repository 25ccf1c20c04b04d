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
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"

TColorVariableHipsometrico colores_hipsometricos;

namespace {
bool EsCampoHora(TEnumCampo campo) { return campo == CAMPOGPS_hora_utc || campo == CAMPOGPS_hora; }
}  // namespace

TColorVariableParams::TColorVariableParams() { SetDegradadoNormalInv(); }

TColorVariableParams::~TColorVariableParams() { VaciaFast(); }

// Every change of the stops goes through here or through Reordena, which drop the fast tables.
void TColorVariableParams::Anyade_Ordenado(TColorDeg* d) {
  fast.reset();
  int pos = degradado.Numero();
  while (pos > 0 && degradado[pos - 1].Valor() > d->Valor()) pos--;
  degradado.Anyade(*d, pos);
}

// A stable sort: stops of equal value keep their order.
void TColorVariableParams::Reordena() {
  fast.reset();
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
  fast.reset();
  for (int i = 0; i < o.degradado.Numero(); i++) Anyade_Ordenado(new TColorDeg(o.degradado[i]));
  return *this;
}

void TColorVariableParams::SetDegradado(const Vector<TColorDeg>& stops) {
  if (stops.Numero() == 0) return;
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  for (int i = 0; i < stops.Numero(); i++) Anyade_Ordenado(new TColorDeg(stops[i]));
}

void TColorVariableParams::CambiaValor(int i, double valor) {
  TCriticalSectionQRBEntra l(cs_degradado);
  if (i < 0 || i >= degradado.Numero()) return;
  TColorDeg& d = degradado[i];
  (d.fijo ? d.valor_fijo : d.valor_actual) = valor;
  Reordena();
}

void TColorVariableParams::Borra(int i) {
  TCriticalSectionQRBEntra l(cs_degradado);
  if (i < 0 || i >= degradado.Numero()) return;
  fast.reset();
  degradado.Elimina(i);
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

void TColorVariableParams::SetDegradadoEnteros() {
  TCriticalSectionQRBEntra l(cs_degradado);
  degradado.Vacia(true);
  const TColorIG relativos[10] = {TColoresIG::LtRed,     TColoresIG::Yellow,   TColoresIG::LtGreen,
                                  TColoresIG::LtCyan,    TColoresIG::LtBlue,   TColoresIG::Brown,
                                  TColoresIG::DarkGreen, TColoresIG::DarkBlue, TColoresIG::DarkRed,
                                  TColoresIG::Magenta};
  for (int i = 0; i < 10; i++) Anyade_Ordenado(new TColorDeg(relativos[i], false, i - 1));
  for (int v = 9; v <= 19; v++) {
    TColorIG c;
    c.SetRandom();
    Anyade_Ordenado(new TColorDeg(c, true, v));
  }
}

void TColorVariableParams::RecalculaExtremos() {
  TCriticalSectionQRBEntra l(cs_degradado);
  for (int i = 0; i < degradado.Numero(); i++) {
    double v = degradado[i].Valor();
    if (v < valor_min) valor_min = v;
    if (v > valor_max) valor_max = v;
  }
}

int TColorVariableParams::ColorParam256(double x, int defecto) const {
  if (x < valor_min) return 0;
  if (x >= valor_max) return 255;
  double R = valor_max - valor_min;
  if (R < 0.001) return defecto;
  int i = (int)((x - valor_min) / R * 256);
  return i > 255 ? 255 : i;
}

int TColorVariableParams::ParamAPixY(const TRectIG& r, double x, int modo) const {
  double R = valor_max - valor_min;
  if (R < 1e-7) return 0;
  int m = modo == 2 ? 10 : 33;
  int H = r.bottom - r.top;
  return (int)(r.top + H - (m + (H - 2 * m) * (x - valor_min) / R));
}

namespace {
// 255 x 2^40 still fits the 64-bit sums.
constexpr int kShiftFast = 40;
// A stop's value as the integer table's stop; values past the int range are held at its ends.
int ValorFastColorVar(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return (int)v;
}
}  // namespace

void TColorVariableParams::InitFast() {
  TCriticalSectionQRBEntra l(cs_degradado);
  if (fast) return;
  auto t = std::make_unique<TTablasFast>();
  int n = t->n = degradado.Numero();
  t->rgb.reset(new int[4 * (n ? n : 1)]());
  t->inv.reset(new int64_t[n ? n : 1]());
  t->valor.reset(new int[n ? n : 1]());
  for (int k = 0; k < n; k++) {
    TColorIG c = degradado[k].color;
    t->rgb[4 * k] = c.Rojo(), t->rgb[4 * k + 1] = c.Verde(), t->rgb[4 * k + 2] = c.Azul();
    t->valor[k] = ValorFastColorVar(degradado[k].Valor());
  }
  if (n) t->primero = degradado[0].Valor();
  // The inverse is taken over the truncated stops the lookup brackets with, so the two
  // weights of a bracket add up to 2^kShiftFast less one width at most: full colours stay
  // full even on segments as wide as the int range.
  for (int k = 0; k + 1 < n; k++) {
    int64_t ancho = (int64_t)t->valor[k + 1] - t->valor[k];
    double ancho_real = degradado[k + 1].Valor() - degradado[k].Valor();
    t->inv[k] = (ancho > 0 && std::fabs(ancho_real) >= 0.01) ? (int64_t(1) << kShiftFast) / ancho : 0;
  }
  fast = std::move(t);
}

void TColorVariableParams::VaciaFast() {
  TCriticalSectionQRBEntra l(cs_degradado);
  fast.reset();
}

TColorIG TColorVariableParams::ColorParamFi(int x, const TColorIG&) const {
  if (!fast || fast->n <= 1) return TColoresIG::Black;
  const TTablasFast& t = *fast;
  for (int k = 0; k + 1 < t.n; k++) {
    if (!(t.valor[k] <= x && x < t.valor[k + 1])) continue;
    int64_t wa = ((int64_t)t.valor[k + 1] - x) * t.inv[k];
    int64_t wb = ((int64_t)x - t.valor[k]) * t.inv[k];
    const int* a = &t.rgb[4 * k];
    const int* b = a + 4;
    uint32_t c = 0;
    for (int ch = 0; ch < 3; ch++) {
      int64_t v = (a[ch] * wa + b[ch] * wb + (int64_t(1) << (kShiftFast - 1))) >> kShiftFast;
      c |= (uint32_t)(v > 255 ? 255 : v) << (8 * ch);
    }
    return TColorIG(c);
  }
  int u = 4 * (x < t.primero ? 0 : t.n - 1);
  return TColorIG((uint32_t)t.rgb[u] | (uint32_t)t.rgb[u + 1] << 8 | (uint32_t)t.rgb[u + 2] << 16);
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
  // Read into a scratch list: the live stops are replaced only by a file read whole.
  std::vector<TColorDeg> stops;
  double vmin = 0, vmax = 0;
  try {
    int version = 0;
    f >> version;
    if (version != 1) {
      error = "Version error in ";
      error << nombre;
      return false;
    }
    int n = 0;
    f >> vmin >> vmax >> n;
    if (!std::isfinite(vmin) || !std::isfinite(vmax)) throw 0;
    // A count the file cannot hold is a damaged file, not a reason to read past its end.
    if (n < 0 || f.FileSize64() - f.PosActual64() < 21LL * n) throw 0;
    stops.reserve(n);
    for (int i = 0; i < n; i++) {
      TColorDeg d(TColoresIG::White, true, 0);
      unsigned int color = 0;
      unsigned char fijo = 0;
      f >> color >> fijo >> d.valor_fijo >> d.valor_actual;
      d.color = TColorIG(color);
      d.fijo = fijo != 0;
      // A stop at no number is a damaged table.
      if (!std::isfinite(d.valor_fijo) || !std::isfinite(d.valor_actual)) throw 0;
      stops.push_back(d);
    }
    // A table without stops colours nothing: the live table stays.
    if (stops.empty()) throw 0;
  } catch (...) {
    error = "Error reading ";
    error << nombre;
    return false;
  }
  degradado.Vacia(true);
  for (const TColorDeg& d : stops) Anyade_Ordenado(new TColorDeg(d));
  valor_min = vmin;
  valor_max = vmax;
  fast.reset();
  return true;
}

bool TColorVariableParams::GuardaBin(const TStringNomFitx& nombre, DString& error) {
  TCriticalSectionQRBEntra l(cs_degradado);
  TFicheroQRB f;
  bool ok = f.Abre(nombre, mfEscritura | mfBinario | mfTemporal);
  if (ok) {
    try {
      f << 1 << valor_min << valor_max << degradado.Numero();
      for (int i = 0; i < degradado.Numero(); i++) {
        const TColorDeg& d = degradado[i];
        f << (unsigned int)d.color.color << d.fijo << d.valor_fijo << d.valor_actual;
      }
      ok = f.Cierra();
    } catch (...) {
      f.CierraEx(false);
      ok = false;
    }
  }
  if (!ok) {
    error = "Error opening ";
    error << nombre.nom_fitx_ext();
  }
  return ok;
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

int TColorVariableParams::GetWidthEscala(IDC& dc, TEnumCampo campo) {
  int ancho = 0;
  for (double v : {valor_min, valor_max}) {
    DString t;
    GetStringYLegend(campo, (float)v, 1, t);
    TSizeIG s = dc.GetTextExtent(t.c_str(), t.strlen());
    if (s.cx > ancho) ancho = s.cx;
  }
  return ancho + 42;
}

void TColorVariableParams::Pinta_Escala_Colores(IDC& dc, const TRectIG& r, TEnumCampo campo,
                                                int modo, TDibIG* dib) {
  TColorIG tinta = TColoresIG::Black;
  if (Config.windows.Vision_Nocturna.Get() != 0) {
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

namespace {
TStringNomFitx FicheroHipsometrico() {
  TStringNomFitx f(Config.colores.Hypsometric_Colors.Get().c_str());
  f = f.nom_fitx_ext();
  f.Set_Path_AppData();
  return f;
}
}  // namespace

void TColorVariableHipsometrico::Lee() {
  DString error;
  if (!LeeBin(FicheroHipsometrico(), error)) SetDefault();
}

bool TColorVariableHipsometrico::Guarda(DString& error) {
  VaciaFast();
  return GuardaBin(FicheroHipsometrico(), error);
}
