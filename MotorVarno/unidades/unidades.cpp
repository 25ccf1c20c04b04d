/*
 * Converts values between units and names those units, working from a table of unit factors and a
 * table of magnitudes with the units each offers. Most conversions resolve the user's unit through
 * Unidad_Por_Defecto, then multiply by its factor to reach metric or divide by it to leave;
 * temperatures and min/km take paths of their own. The user's choice is read from the settings on
 * each call, so no copy is kept here. Typed text and combo boxes find a unit by its displayed
 * name, so Nombre_Unidad and Busca_Unidad must agree.
 */
#include "MotorVarno/unidades/unidades.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/geometria/numericos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/lista_combo.h"
#include "MotorVarno/coordenadas/punto_grados.h"

// The shared instance; its only state is the two cached temperature names.
TUnidades Unidades;

namespace {

// Exact statute and nautical miles and standard gravity.
const double milla = 1609.344;
const double milla_nautica = 1852;
const double gravedad = 9.80665;

struct TUnidad {
  int codigo;
  const char* nombre;
  // Metric units in one of this unit: multiplying goes to metric, dividing comes back.
  double factor;
  int decimales;
};

// Temperatures (30, 31) are converted by formula; 40 and 81 take their name or factor at
// run time.
const TUnidad tabla[] = {
    {10, "m", 1, 1},
    {11, "km", 1000, 3},
    {12, "Mi", milla, 3},
    {13, "nm", milla_nautica, 3},
    {14, "ft", 0.3048, 0},
    {15, "brazas", 1.8288, 1},
    {20, "m/s", 1, 1},
    {21, "km/h", 1 / 3.6, 1},
    {22, "MPH", milla / 3600, 1},
    {23, "kt", milla_nautica / 3600, 1},
    {24, "ft/min", 0.00508, 0},
    {25, "m/min", 1.0 / 60, 0},
    {26, "m/h", 1.0 / 3600, 0},
    {27, "min/km", 1000.0 / 60, 1},
    {30, "", 1, 0},
    {31, "", 1, 1},
    {32, "K", 1, 1},
    {40, "", 0.017453292519943295, 0},
    {41, "rad", 1, 1},
    {50, "m/s\xC2\xB2", 1, 2},
    {51, "g", gravedad, 3},
    {52, "km/h/s", 1 / 3.6, 2},
    {53, "cm/s\xC2\xB2", 0.01, 1},
    {60, "W", 1, 1},
    {70, "", 1, 2},
    {71, "%", 0.01, 1},
    {80, "m/pixel", 1, 0},
    {81, "", 1, 0},
    {82, "pixel/m", 1, 1},
    {90, "", 1, 1},
    {100, "s", 1, 1},
    {101, "min", 60, 1},
    {102, "h", 3600, 1},
    {110, "m\xC2\xB2", 1, 1},
    {111, "hect", 10000, 3},
    {112, "km\xC2\xB2", 1000000, 3},
    {120, "", 1, 0},
    {121, "", 1, 2},
    {122, "", 1, 1},
    {130, "J", 1, 1},
    {131, "KJ", 1000, 1},
    {132, "cal", 4.186, 1},
    {133, "Kcal", 4186, 1},
    {134, "MJ", 1000000, 1},
    {135, "KWh", 3600000, 1},
    {140, "Kg", 1, 1},
    {150, "Mb", 1, 1},
    {160, "Pa", 1, 0},
    {161, "hP", 100, 0},
    {162, "p/m", 1, 0},
    {163, "rpm", 1, 0},
};

// Null for a code without a row; callers then fall back to an empty name, factor 1 or one decimal.
const TUnidad* Busca_Lineal(int codigo) {
  for (const TUnidad& u : tabla)
    if (u.codigo == codigo) return &u;
  return nullptr;
}

// Readers convert a value per point: the codes in use are looked up through an index of
// the table, built once, which answers the first row of a code as the scan does.
const int kCodigosIndexados = 256;

const TUnidad* Busca(int codigo) {
  static const std::vector<const TUnidad*> indice = [] {
    std::vector<const TUnidad*> v(kCodigosIndexados, nullptr);
    for (int c = 0; c < kCodigosIndexados; c++) v[(size_t)c] = Busca_Lineal(c);
    return v;
  }();
  // The range test comes before the cast, since a negative code would become a huge index.
  return codigo >= 0 && codigo < kCodigosIndexados ? indice[(size_t)codigo] : Busca_Lineal(codigo);
}

// A magnitude's units offered to the user, its international and IGC units, its "Units"
// setting with the family base, and its default when the setting is unset.
struct TMagnitud {
  // Magnitude codes that share this row.
  std::vector<int> magnitudes;
  // In the order the lists show them; empty when there is nothing to choose.
  std::vector<int> ofrecidas;
  int internacional, igc;
  // Null when the unit is fixed: por_defecto is then the answer and no setting is read.
  const char* clave;
  // The setting stores the unit code minus base: km/h (21) with base 20 is stored as 1.
  int base, por_defecto;
};

// Every offered code is at or above its row's base, so a stored choice is never negative and
// cannot be mistaken for the -1 that means unset.
const TMagnitud magnitudes[] = {
    {{1}, {11, 12, 13, 10, 14}, 10, 11, "Unidad_Distancia", 10, 11},
    {{2}, {10, 14, 15}, 10, 10, "Unidad_Alturas", 10, 10},
    {{3}, {21, 22, 23, 27}, 20, 21, "Unidad_Velocidad", 20, 21},
    {{4}, {20, 24, 25, 26}, 20, 20, "Unidad_Vario", 20, 26},
    {{5}, {30, 31, 32}, 32, 32, "Unidad_Temperatura", 30, 30},
    {{6}, {40, 41}, 41, 40, nullptr, 0, 40},
    {{7}, {50, 51, 52}, 50, 53, "Unidad_Aceleracion", 50, 50},
    {{8}, {11, 12, 13, 10, 14}, 10, 11, "Unidad_Anillo", 10, 10},
    {{9}, {}, 60, 60, nullptr, 0, 60},
    {{11}, {}, 0, 0, nullptr, 0, 70},
    {{12}, {}, 70, 70, nullptr, 0, 71},
    {{13}, {80, 81, 82}, 0, 0, "Unidad_Escala_Mapa", 80, 80},
    {{14}, {}, 0, 0, nullptr, 0, 90},
    {{15}, {}, 100, 100, nullptr, 0, 102},
    {{17}, {110, 111, 112}, 110, 110, "Unidad_Area", 110, 110},
    {{20, 38, 39}, {}, 0, 0, nullptr, 0, 120},
    {{21, 40}, {}, 0, 0, nullptr, 0, 121},
    {{22}, {}, 0, 0, nullptr, 0, 122},
    {{23}, {130, 131, 132, 133, 134, 135}, 0, 0, "Unidad_Energia", 130, 130},
    {{24}, {140}, 140, 140, nullptr, 0, 140},
    {{31}, {}, 0, 0, nullptr, 0, 150},
    {{35}, {160, 161}, 160, 160, nullptr, 0, 161},
    {{43}, {}, 162, 162, nullptr, 0, 162},
    {{44}, {}, 163, 163, nullptr, 0, 163},
    {{46}, {10, 14, 15}, 10, 10, "Unidad_Profundidad", 10, 10},
};

const TMagnitud* Magnitud_Lineal(int m) {
  for (const TMagnitud& g : magnitudes)
    for (int v : g.magnitudes)
      if (v == m) return &g;
  return nullptr;
}

// Covers the magnitude enum, whose highest code is 101.
const int kMagnitudesIndexadas = 128;

const TMagnitud* Magnitud(int m) {
  static const std::vector<const TMagnitud*> indice = [] {
    std::vector<const TMagnitud*> v(kMagnitudesIndexadas, nullptr);
    for (int k = 0; k < kMagnitudesIndexadas; k++) v[(size_t)k] = Magnitud_Lineal(k);
    return v;
  }();
  return m >= 0 && m < kMagnitudesIndexadas ? indice[(size_t)m] : Magnitud_Lineal(m);
}

// While this holds, distance and speed are in nautical miles and knots whatever the user chose;
// the stored choices stay as they are and count again afterwards.
bool Regla_Marina() {
  return Ajuste_Bool("Units", "Usar_Unidades_Marinas", true) && Ajuste_Tipo_Vehiculo() == 3;
}

// A speed near zero has no usable pace, so 0 is returned instead of a huge number or infinity; NaN
// also gives 0.
double Inverso(double x) { return std::fabs(x) > 1e-5 ? 1 / x : 0; }

// Only the codes listed here can be found from a name; if two names were equal, the earlier code
// would win.
const int orden_busqueda[] = {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 27, 26, 30, 31, 32, 40, 41, 50, 51,
                              52, 70, 71, 80, 81, 82, 110, 111, 112, 130, 131, 132, 133, 134, 135, 140, 160, 161, 162, 163};

}  // namespace

DString TUnidades::Nombre_Unidad(TEnumUnidades u, bool alternativo) {
  DString r;
  switch (u) {
    case UNI_CELSIUS:
    case UNI_FAHRENHEIT: {
      // Built once and kept in the member, which is why this method is not const.
      DString& n = u == UNI_CELSIUS ? nombre_celsius : nombre_fahrenheit;
      if (n.strlen() == 0) {
        n = TPuntoGrados::CharGrados();
        n << (u == UNI_CELSIUS ? 'C' : 'F');
      }
      r = n;
      return r;
    }
    case UNI_GRADO:
      return Texto_Idioma("DirizAVE", 97);
    case UNI_ESCALA:
      // The scale has no ordinary name; lists need some text for it, and Busca_Unidad asks for
      // this same alternative so that the text leads back to the code.
      r = alternativo ? "1:XXX.XXX" : "";
      return r;
    default: {
      const TUnidad* t = Busca(u);
      r = t ? t->nombre : "";
      return r;
    }
  }
}

DString TUnidades::Nombre_Unidad_Mag(TEnumTipoMagnitudes m) { return Nombre_Unidad(Unidad_Por_Defecto(m), false); }

TEnumUnidades TUnidades::Busca_Unidad(const char* texto) {
  if (!texto || !*texto) return UNI_NINGUNA;
  for (int c : orden_busqueda)
    if (std::strcmp(Nombre_Unidad((TEnumUnidades)c, c == UNI_ESCALA).c_str(), texto) == 0) return (TEnumUnidades)c;
  return UNI_NINGUNA;
}

double TUnidades::Factor_Conversion_Unidad(TEnumUnidades u) const {
  // The setting is in millimetres per pixel, the factor in metres: with 0.48, a scale of 1:100000
  // becomes 100000 * 0.00048 = 48 m/pixel.
  if (u == UNI_ESCALA) return Ajuste_Float("Mapa", "Resolucion_Pant_mmPIX", 0.48) / 1000;
  const TUnidad* t = Busca(u);
  return t ? t->factor : 1;
}

TEnumUnidades TUnidades::Unidad_Por_Defecto(TEnumTipoMagnitudes m) const {
  // Tested before the settings, because the marine rule overrides a stored choice.
  if ((m == MAG_DISTANCIA || m == MAG_VELOCIDAD) && Regla_Marina())
    return m == MAG_DISTANCIA ? UNI_MILLA_NAUTICA : UNI_NUDO;
  const TMagnitud* g = Magnitud(m);
  if (!g) return UNI_NINGUNA;
  if (!g->clave) return (TEnumUnidades)g->por_defecto;
  int v = Ajuste_Int("Units", g->clave, -1);
  if (v == -1) {
    if (m == MAG_VELOCIDAD_VERTICAL && Modo_Uso_Aire()) return UNI_M_S;
    // Short lengths not chosen follow the distance's system: miles go down to feet.
    if (m == MAG_DISTANCIA_CORTA && Unidad_Por_Defecto(MAG_DISTANCIA) == UNI_MILLA) return UNI_PIE;
    return (TEnumUnidades)g->por_defecto;
  }
  // A stored 2 for speed gives 20 + 2 = 22, MPH.
  return (TEnumUnidades)(g->base + v);
}

TEnumUnidades TUnidades::Unidad_Internacional(TEnumTipoMagnitudes m) const {
  const TMagnitud* g = Magnitud(m);
  return (TEnumUnidades)(g ? g->internacional : 0);
}

// Can differ from the international unit: speed gives km/h here and m/s there.
TEnumUnidades TUnidades::Unidad_Standard_IGC(TEnumTipoMagnitudes m) const {
  const TMagnitud* g = Magnitud(m);
  return (TEnumUnidades)(g ? g->igc : 0);
}

// None of these codes has a row in the magnitudes table, so their default unit is UNI_NINGUNA.
bool TUnidades::IsMagnitudeString(TEnumTipoMagnitudes m) {
  return m == 0 || m == 28 || m == 29 || m == 32 || m == 101;
}

int TUnidades::Decimales_Display(TEnumUnidades u, TEnumTipoMagnitudes m) const {
  // Altitudes in metres are shown whole, while other magnitudes in metres keep the table's one
  // decimal.
  if (u == UNI_M && m == MAG_ALTURA) return 0;
  const TUnidad* t = Busca(u);
  return t ? t->decimales : 1;
}

int TUnidades::Decimales_Display(TEnumTipoMagnitudes m) const { return Decimales_Display(Unidad_Por_Defecto(m), m); }

bool TUnidades::Cambia_Default_Unit(TEnumTipoMagnitudes m, TEnumUnidades u) {
  const TMagnitud* g = Magnitud(m);
  // A magnitude with a fixed unit has no setting to write to.
  if (!g || !g->clave) return false;
  bool ofrecida = false;
  for (int v : g->ofrecidas) ofrecida |= v == u;
  if (!ofrecida) return false;
  Ajuste_Set_Int("Units", g->clave, u - g->base);
  return true;
}

double TUnidades::Convierte(double x, TEnumTipoMagnitudes m, TEnumUnidades desde, TEnumUnidades hasta) const {
  if (desde == hasta) return x;
  if (m == MAG_TEMPERATURA) {
    // Celsius is the middle step: 212 °F becomes 100, then 373.15 if kelvin is wanted.
    if (desde == UNI_FAHRENHEIT) x = (x - 32) / 1.8;
    else if (desde == UNI_KELVIN) x = x - 273.15;
    if (hasta == UNI_KELVIN) x += 273.15;
    else if (hasta == UNI_FAHRENHEIT) x = x * 1.8 + 32;
    return x;
  }
  // A pace is the inverse of a speed, so it is turned over before its factor applies: 5 min/km is
  // 0.2 km/min, times 1000/60 is 3.33 m/s.
  if (desde == UNI_MIN_KM) x = Inverso(x);
  double r = x * Factor_Conversion_Unidad(desde) / Factor_Conversion_Unidad(hasta);
  if (hasta == UNI_MIN_KM) r = Inverso(r);
  return r;
}

double TUnidades::Convierte_a_Metrico(double x, TEnumTipoMagnitudes m, int unidad) const {
  TEnumUnidades u = unidad == -1 ? Unidad_Por_Defecto(m) : (TEnumUnidades)unidad;
  // The metric temperature is kelvin, so 50 °F gives 10 + 273.15 = 283.15; a unit that is neither
  // Fahrenheit nor kelvin is taken as Celsius.
  if (m == MAG_TEMPERATURA) {
    if (u == UNI_FAHRENHEIT) return (x - 32) / 1.8 + 273.15;
    if (u == UNI_KELVIN) return x;
    return x + 273.15;
  }
  if (u == UNI_MIN_KM) x = Inverso(x);
  return x * Factor_Conversion_Unidad(u);
}

double TUnidades::Convierte_a_Usuario(double x, TEnumTipoMagnitudes m) const {
  TEnumUnidades u = Unidad_Por_Defecto(m);
  // Brought into one turn first, so that -pi/2 is shown as 270 degrees and not -90.
  if (m == MAG_ANGULO) Normaliza_Angulo_Radianes_0_2PI(x);
  if (m == MAG_TEMPERATURA) {
    if (u == UNI_KELVIN) return x;
    if (u == UNI_CELSIUS) return x - 273.15;
    return (x - 273.15) * 1.8 + 32;
  }
  // With km/h chosen, 10 m/s gives 10 / (1 / 3.6) = 36.
  double r = x / Factor_Conversion_Unidad(u);
  if (u == UNI_MIN_KM) r = Inverso(r);
  return r;
}

void TUnidades::Invierte_Valor(double& x, TEnumUnidades u) {
  if (u == UNI_MIN_KM) x = Inverso(x);
}

double TUnidades::Lee_String_Unit(TEnumTipoMagnitudes m, const DString& texto) {
  const char* t = texto.c_str();
  size_t n = 0;
  while (t[n] && ((t[n] >= '0' && t[n] <= '9') || t[n] == '.' || t[n] == '-')) n++;
  // Blanks are dropped from the unit part, so "10 km" and "10km" name the same unit.
  std::string numero(t, n), resto;
  for (const char* p = t + n; *p; p++)
    if (*p != ' ' && *p != '\t') resto += *p;
  double v = Datof(numero.c_str(), false);
  TEnumUnidades u = Busca_Unidad(resto.c_str());
  // Without a known unit the number is taken to be in the user's unit already. Otherwise it is
  // converted to it: "10 km" gives about 6.21 when miles are chosen. The result is not metric.
  if (u == UNI_NINGUNA) return v;
  return Convierte(v, m, u, Unidad_Por_Defecto(m));
}

void TUnidades::Convierte_a_Longitud_Oportuna(double& x, TEnumUnidades& unidad, DString& texto, bool permite_corta,
                                              int modo, bool con_nombre) {
  TEnumTipoMagnitudes m = MAG_DISTANCIA;
  double u = Convierte_a_Usuario(x, MAG_DISTANCIA);
  // The limit is in the user's distance unit: 1500 m is 1.5 km, so it moves to the short unit.
  // Written as a negation so that NaN takes this branch too.
  if (!(u > 2.1) && permite_corta) {
    u = Convierte_a_Usuario(x, MAG_DISTANCIA_CORTA);
    m = MAG_DISTANCIA_CORTA;
  }
  unidad = Unidad_Por_Defecto(m);
  // From here x is no longer in metres but in unidad.
  x = u;
  int cifras = 4;
  if (modo == 1) {
    cifras = 0;
    // The logarithm of zero is infinite and does not fit an int, so the rounding below is skipped
    // for lengths under 1e-11.
    double a = std::fabs(u);
    // A negative length keeps its sign; NaN and infinities are printed as they are.
    if (a >= 1e-11 && std::isfinite(a)) {
      int k = (int)(std::log(a) / std::log(10.0));
      // Splits the length into a power of ten and a multiplier, then picks the nearest round step:
      // 430 gives g = 100, q = 4.3, f = 5, so the bar becomes 500.
      double g = std::pow(10.0, k), q = a / g, f;
      if (q < 1.25) f = 1;
      else if (q < 1.75) f = 1.5;
      else if (q < 2.5) f = 2;
      else if (q < 4) f = 3;
      else if (q < 6.25) f = 5;
      else if (q < 8.75) f = 7.5;
      else f = 10;
      // These two steps have a second significant digit, which must be printed.
      if (f == 1.5 || f == 7.5) cifras = 2;
      x = std::copysign(g * f, u);
    }
  }
  texto = "";
  texto.Print_Float_Cifras(x, cifras);
  if (con_nombre) texto << " " << Nombre_Unidad(unidad, false);
}

void TUnidades::Rellena_Lista_Combo(Vector<TEnumUnidades>& lista, TEnumTipoMagnitudes m) const {
  const TMagnitud* g = Magnitud(m);
  if (!g) return;
  // Appends without emptying the list first; both overloads keep the same order, so positions
  // match between codes and names.
  for (int v : g->ofrecidas) lista.Anyade((TEnumUnidades)v);
}

void TUnidades::Rellena_Lista_Combo(Vector<DString>& lista, TEnumTipoMagnitudes m) {
  const TMagnitud* g = Magnitud(m);
  if (!g) return;
  for (int v : g->ofrecidas) lista.Anyade(Nombre_Unidad((TEnumUnidades)v, true));
}

void TUnidades::Rellena_Combo(TListaCombo* box, TEnumTipoMagnitudes m, int unidad) {
  if (!box) return;
  box->Inicio_Lote();
  box->Vacia_Lista();
  Vector<DString> nombres(20, 10);
  Rellena_Lista_Combo(nombres, m);
  const TEnumUnidades u = unidad == -1 ? Unidad_Por_Defecto(m) : (TEnumUnidades)unidad;
  // The alternative name, as in the list just filled; otherwise the scale's item would not match.
  const DString buscado = Nombre_Unidad(u, true);
  int elegido = -1;
  for (int i = 0; i < nombres.Numero(); i++) {
    if (elegido < 0 && nombres[i] == buscado) elegido = i;
    box->Anyade_Texto(nombres[i].c_str());
  }
  box->Fin_Lote();
  // A unit the magnitude does not offer matches no item, and nothing is selected.
  if (elegido >= 0) box->Selecciona(elegido);
}

TEnumUnidades TUnidades::Lee_Combo(TListaCombo* box, TEnumTipoMagnitudes m, bool guarda) {
  DString texto("");
  if (box) {
    const int i = box->Indice_Seleccionado();
    // The index is checked first; with no valid choice the text stays empty and the result is
    // UNI_NINGUNA.
    if (i >= 0 && i < box->Numero_Textos()) texto = box->Texto_Item(i);
  }
  const TEnumUnidades u = Busca_Unidad(texto.c_str());
  // Cambia_Default_Unit may refuse a unit that m does not offer; u is returned all the same.
  if (guarda && u != UNI_NINGUNA) Cambia_Default_Unit(m, u);
  return u;
}
