#include "Proyecciones/proy_stereographic.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"

static constexpr double kPi_Stereographic = 3.141592653589793;
static double Rad_Stereographic(double g) { return g * kPi_Stereographic / 180; }
static double Grad_Stereographic(double r) { return r * 180 / kPi_Stereographic; }

static bool Datum_Valido(int d) {
  d = Datums.Resuelve(d);
  return d >= 0 && d < Datums.Numero();
}

// Check points of a definition file, on the datum the file named (the class keeps it in its
// own datum field, so the base's reading of the text is redone here with that datum).
static bool Puntos_Fichero(const DString& texto, int datum_puntos, Vector<TPuntoGrados>& grados,
                           Vector<vector3D>& planos, int& datum) {
  if (texto.strlen() == 0 || !Lee_Puntos_Verif(texto, grados, planos)) return false;
  datum = datum_puntos < 0 ? -1 : datum_puntos;
  return true;
}

// Longitude difference brought into [-pi, pi]: the forms whose angle is scaled (n, sin phi)
// are not periodic in it.
static double Ajusta_Lon(double d) {
  d = std::remainder(d, 2 * kPi_Stereographic);
  return d;
}

// ---------------------------------------------------------------- shared by both forms

void TBaseStereographic::GetParams(TParamsProy& lista, bool para_editar) {
  if (para_editar && estandar) return;
  Anyade_Params_Origen(lista, lat0, lon0, falso_este, falso_norte);
  if (con_escala) lista.Anyade_Double(k0, "Scale Factor");
}

void TBaseStereographic::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lat0, lon0, falso_este, falso_norte});
  if (con_escala) Anyade_Numeros_Proy(texto, {k0});
}

bool TBaseStereographic::Lee_IMP(Vector<DString>& p) {
  bool leido = con_escala ? Lee_Numeros_Proy(p, 1, {&lat0, &lon0, &falso_este, &falso_norte, &k0})
                          : Lee_Numeros_Proy(p, 1, {&lat0, &lon0, &falso_este, &falso_norte});
  if (!leido) return false;
  Calculos();
  return true;
}

bool TBaseStereographic::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) {
  if (d.claves != 255) return false;
  tipo = kind;
  nombre = d.nombre;
  Copia_Origen_Standard(d, lat0, lon0, falso_este, falso_norte);
  if (con_escala) k0 = d.escala;
  datum = d.datum_preferido;
  estandar = true;
  return Calculos();
}

TProyeccionVirtual* TBaseStereographic::Completa_Copia(TBaseStereographic* c) const {
  c->tipo = tipo;  // a copy of a file-defined system keeps the kind its points are typed with
  c->lat0 = lat0;
  c->lon0 = lon0;
  c->falso_este = falso_este;
  c->falso_norte = falso_norte;
  if (con_escala) c->k0 = k0;
  c->datum = datum;
  c->nombre = nombre;
  c->estandar = estandar;
  c->Calculos();
  return c;
}

// ---------------------------------------------------------------- sphere

TProyeccionStereographic::TProyeccionStereographic()
    : TBaseStereographic(PROY_STEREOGRAPHIC, "Stereographic", false) {
  if (Datums.Numero() > 0) Calculos();
}

bool TProyeccionStereographic::Calculos() {
  lat0_rad = Rad_Stereographic(lat0);
  lon0_rad = Rad_Stereographic(lon0);
  sincos(lat0_rad, sin_lat0, cos_lat0);
  if (!Datum_Valido(datum)) {
    R = 0;
    return false;
  }
  R = Datums[datum].a;
  return R > 0 && std::fabs(lat0) <= 90;
}

// The table may be read after the object was made: the sphere is taken at first use then.
bool TProyeccionStereographic::Preparada() {
  if (R <= 0) Calculos();
  return R > 0;
}

bool TProyeccionStereographic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int) {
  if (!Preparada()) return false;
  double sf, cf, sl, cl;
  sincos(Rad_Stereographic(g.y), sf, cf);
  sincos(Rad_Stereographic(g.x) - lon0_rad, sl, cl);
  double d = 1 + sin_lat0 * sf + cos_lat0 * cf * cl;
  if (!(std::fabs(d) > 1e-10)) return false;  // antipode of the origin
  double k = 2 / d;
  v.x = falso_este + R * k * cf * sl;
  v.y = falso_norte + R * k * (cos_lat0 * sf - sin_lat0 * cf * cl);
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionStereographic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  if (!Preparada()) return false;
  double x = v.x - falso_este, y = v.y - falso_norte;
  double rho = std::hypot(x, y);
  if (!std::isfinite(rho)) return false;
  if (rho <= 1e-10) {
    g.x = lon0;
    g.y = lat0;
    return true;
  }
  double c = 2 * std::atan(rho / (2 * R));
  double sc, cc;
  sincos(c, sc, cc);
  // Rounding can carry the sine a hair past 1 near the poles.
  double s = std::fmax(-1.0, std::fmin(1.0, cc * sin_lat0 + y * sc * cos_lat0 / rho));
  double phi = std::asin(s);
  double lam;
  if (std::fabs(std::fabs(lat0_rad) - kPi_Stereographic / 2) <= 1e-10) {
    lam = lat0 >= 0 ? lon0_rad + std::atan2(x, -y) : lon0_rad - std::atan2(-x, y);
  } else {
    double d = cc - sin_lat0 * std::sin(phi);
    if (std::fabs(d) < 1e-10 && std::fabs(x) < 1e-10)
      lam = lon0_rad;
    else
      lam = lon0_rad + std::atan2(x * sc * cos_lat0, d * rho);
  }
  g.x = Grad_Stereographic(lam);
  g.y = Grad_Stereographic(phi);
  return true;
}

bool TProyeccionStereographic::Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                                                       int& d) const {
  // The published point of the ellipsoidal oblique form cannot be met on a sphere: only the
  // points a definition file gives test this class.
  return Puntos_Fichero(puntos_verif, datum_preferido >= 0 ? datum_preferido : datum, grados, planos, d);
}

TProyeccionVirtual* TProyeccionStereographic::Crea_Copia() const { return Completa_Copia(new TProyeccionStereographic()); }

// ---------------------------------------------------------------- ellipsoid, conformal sphere

// The worked example of the method: the Dutch national grid on the Bessel 1841 ellipsoid.
static const double kEjemploLat0 = 52 + 9 / 60.0 + 22.178 / 3600;
static const double kEjemploLon0 = 5 + 23 / 60.0 + 15.5 / 3600;
static const double kEjemploK0 = 0.9999079, kEjemploFE = 155000, kEjemploFN = 463000;
static const double kBesselA = 6377397.155, kBesselInvF = 299.1528128;

static bool Es_Bessel(int d) {
  if (!Datum_Valido(d)) return false;
  const TDatum& t = Datums[d];
  return std::fabs(t.a - kBesselA) < 1e-3 && std::fabs(t.inv_f - kBesselInvF) < 1e-6;
}

TProyeccionObliqueStereographic::TProyeccionObliqueStereographic()
    : TBaseStereographic(PROY_OBLIQUE_STEREOGRAPHIC, "Oblique Stereographic", true) {
  k0 = 0.9995341;
  if (Datums.Numero() > 0) Calculos();
}

double TProyeccionObliqueStereographic::Excentricidad() const { return Datums[datum].e; }

double TProyeccionObliqueStereographic::Radio() const {
  double e2 = Datums[datum].e2;
  return a * std::sqrt(1 - e2) / (1 - e2 * sin_lat0 * sin_lat0);
}

bool TProyeccionObliqueStereographic::Calculos() {
  lat0_rad = Rad_Stereographic(lat0);
  lon0_rad = Rad_Stereographic(lon0);
  if (!Datum_Valido(datum) || !(std::fabs(lat0) <= 90)) {
    a = 0;
    return false;
  }
  const TDatum& t = Datums[datum];
  a = t.a;
  double e = t.e, e2 = t.e2;
  sincos(lat0_rad, sin_lat0, cos_lat0);
  if (std::fabs(std::fabs(lat0) - 90) <= 1e-9) {
    // Polar origin: both tangents of K vanish together at the south pole (0/0); the limit
    // makes the form the polar stereographic of the ellipsoid.
    n = 1;
    chi0 = lat0 > 0 ? kPi_Stereographic / 2 : -kPi_Stereographic / 2;
    K = std::pow((1 + e) / (1 - e), (lat0 > 0 ? e : -e) / 2);
    sin_lat0 = lat0 > 0 ? 1 : -1;
    cos_lat0 = 0;
    return a > 0;
  }
  double c2 = cos_lat0 * cos_lat0;
  n = std::sqrt(1 + e2 * c2 * c2 / (1 - e2));
  chi0 = std::asin(sin_lat0 / n);
  K = std::tan(chi0 / 2 + kPi_Stereographic / 4) /
      (std::pow(std::tan(lat0_rad / 2 + kPi_Stereographic / 4), n) *
       std::pow((1 - e * sin_lat0) / (1 + e * sin_lat0), n * e / 2));
  return a > 0 && std::isfinite(K);
}

bool TProyeccionObliqueStereographic::Usa_Datum(int d) {
  d = Datums.Resuelve(d);
  if (d < 0 || d >= Datums.Numero()) return false;
  if (d != datum || a <= 0) {
    datum = d;
    Calculos();
  }
  return a > 0;
}

bool TProyeccionObliqueStereographic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int d) {
  if (!Usa_Datum(d)) return false;
  double e = Excentricidad();
  double phi = Rad_Stereographic(g.y), s = std::sin(phi);
  double chi = 2 * std::atan(K * std::pow(std::tan(phi / 2 + kPi_Stereographic / 4), n) *
                             std::pow((1 - e * s) / (1 + e * s), n * e / 2)) -
               kPi_Stereographic / 2;
  double L = n * Ajusta_Lon(Rad_Stereographic(g.x) - lon0_rad);
  double sc, cc, sL, cL;
  sincos(chi, sc, cc);
  sincos(L, sL, cL);
  double sc0, cc0;
  sincos(chi0, sc0, cc0);
  double den = 1 + sc0 * sc + cc0 * cc * cL;
  if (!(std::fabs(den) > 1e-10)) return false;  // antipode of the origin
  double k = 2 * Radio() * k0 / den;
  v.x = falso_este + k * cc * sL;
  v.y = falso_norte + k * (cc0 * sc - sc0 * cc * cL);
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionObliqueStereographic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int d) {
  if (!Usa_Datum(d)) return false;
  if (!Calculos()) return false;
  double e = Excentricidad(), e2 = e * e;
  // c is K squared; the guidance's expression through w1 divides by zero at a polar origin.
  double c = K * K;
  if (cos_lat0 > 0) {
    double w1 = std::pow((1 + sin_lat0) / (1 - sin_lat0) * std::pow((1 - e * sin_lat0) / (1 + e * sin_lat0), e), n);
    double s = (w1 - 1) / (w1 + 1);
    double cw = (n + sin_lat0) * (1 - s) / ((n - sin_lat0) * (1 + s));
    if (std::isfinite(cw) && cw > 0) c = cw;
  }
  double R2 = 2 * Radio() * k0;
  double g_ = R2 * std::tan(kPi_Stereographic / 4 - chi0 / 2);
  // The guidance's 4Rk0 tan(chi0) + g, written as the one tangent it equals: the sum of
  // two huge terms of opposite sign leaves nothing at a southern polar origin.
  double h = R2 * std::tan(kPi_Stereographic / 4 + chi0 / 2);
  double x = v.x - falso_este, y = v.y - falso_norte;
  double i = std::atan2(x, h + y);
  double j = std::atan2(x, g_ - y) - i;
  double chi = chi0 + 2 * std::atan((y - x * std::tan(j / 2)) / R2);
  double lam = (j + 2 * i) / n + lon0_rad;
  double sx = std::sin(chi);
  double psi = 0.5 * std::log((1 + sx) / (c * (1 - sx))) / n;
  double phi = 2 * std::atan(std::pow(2.718281828459045, psi)) - kPi_Stereographic / 2;
  // At least 20 refinements; past them only until the step is below the doubles' reach.
  for (int it = 0; it < 200; it++) {
    double sp = std::sin(phi);
    double psi_i = std::log(std::tan(phi / 2 + kPi_Stereographic / 4) * std::pow((1 - e * sp) / (1 + e * sp), e / 2));
    double nuevo = phi - (psi_i - psi) * std::cos(phi) * (1 - e2 * sp * sp) / (1 - e2);
    bool fin = !(std::fabs(nuevo - phi) > 1e-14);
    if (std::isfinite(nuevo)) phi = nuevo;
    if (fin && it >= 19) break;
  }
  g.x = Grad_Stereographic(lam);
  g.y = Grad_Stereographic(phi);
  return std::isfinite(g.x) && std::isfinite(g.y);
}

bool TProyeccionObliqueStereographic::Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados,
                                                              Vector<vector3D>& planos, int& d) const {
  if (puntos_verif.strlen())
    return Puntos_Fichero(puntos_verif, datum_preferido >= 0 ? datum_preferido : datum, grados, planos, d);
  // The published point holds only for the example's own system; offered for any other
  // parameters it would fail every self-test (or, unchecked, pass a wrong one).
  bool ejemplo = std::fabs(lat0 - kEjemploLat0) < 1e-7 && std::fabs(lon0 - kEjemploLon0) < 1e-7 &&
                 std::fabs(k0 - kEjemploK0) < 1e-10 && std::fabs(falso_este - kEjemploFE) < 1e-3 &&
                 std::fabs(falso_norte - kEjemploFN) < 1e-3;
  if (!ejemplo) return false;
  int bessel = Es_Bessel(datum) ? Datums.Resuelve(datum) : -1;
  for (int i = 0; bessel < 0 && i < Datums.Numero(); i++)
    if (Es_Bessel(i)) bessel = i;
  if (bessel < 0) return false;
  grados.Anyade(TPuntoGrados(6, 53, 0));
  planos.Anyade(vector3D(196105.283, 557057.739, 0));
  d = bessel;
  return true;
}

TProyeccionVirtual* TProyeccionObliqueStereographic::Crea_Copia() const { return Completa_Copia(new TProyeccionObliqueStereographic()); }
