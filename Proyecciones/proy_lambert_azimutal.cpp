/*
 * Maps degrees to an equal-area plane about a chosen origin and back, working on the authalic
 * latitude beta, whose sine is q/qP. Each conversion starts with Usa_Datum, which reruns Calculos
 * when the resolved datum differs from the cached one or calculado is false. Code that changes the
 * origin must therefore clear calculado, as the parameter readers do, or the cached radians stay
 * stale. The conversions write to this cache and to q or qO, so one object must not convert on two
 * threads at once.
 */
#include "Proyecciones/proy_lambert_azimutal.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"

static constexpr double kPi_Azimutal = 3.141592653589793;
static double Rad_Azimutal(double g) { return g * kPi_Azimutal / 180; }

// Beyond this ratio of q to its polar value a point (or the origin) counts as a pole.
static constexpr double kLimitePolo = 0.9999999999999;

TProyeccionLambert_AzimuthalEqualArea::TProyeccionLambert_AzimuthalEqualArea()
    : TProyeccionVirtual(PROY_LAMBERT_AZIMUTAL) {
  otros_nombres = "(A)Lambert Azimuthual Equal Area";
}

// Odd in phi, so the south mirrors the north. It reads e and e2, which Calculos must have loaded
// first.
double TProyeccionLambert_AzimuthalEqualArea::Calcula_q(double phi) const {
  double s = std::sin(phi);
  // On a sphere q is the limit of the ellipsoidal form, 2 sin phi.
  if (e < 1e-10) return 2 * s;
  // atanh(e s)/e is -(1/2e) ln((1 - e s)/(1 + e s)) without the cancellation of a small e.
  return (1 - e2) * (s / (1 - e2 * s * s) + std::atanh(e * s) / e);
}

bool TProyeccionLambert_AzimuthalEqualArea::Calculos() {
  lat_origen_rad = Rad_Azimutal(lat_origen);
  lon_origen_rad = Rad_Azimutal(lon_origen);
  if (Datums.Numero() == 0) return false;
  int d = Datums.Resuelve(datum_calculado);
  if (d < 0 || d >= Datums.Numero()) return false;
  a = Datums[d].a;
  e = Datums[d].e;
  e2 = e * e;
  e4 = e2 * e2;
  e6 = e4 * e2;
  qO = Calcula_q(lat_origen_rad);
  qP = Calcula_q(kPi_Azimutal / 2);
  // Radius of the sphere with the ellipsoid's area: with e = 0, qP is 2 and Rq equals a.
  Rq = a * std::sqrt(qP / 2);
  calculado = true;
  return true;
}

// The constants are those of the datum each conversion is given.
bool TProyeccionLambert_AzimuthalEqualArea::Usa_Datum(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return false;
  if (d != datum_calculado || !calculado) {
    // Set before the call, because Calculos picks the ellipsoid from datum_calculado.
    datum_calculado = d;
    if (!Calculos()) return false;
  }
  return qP > 0 && Rq > 0;
}

// Divides by cos(beta0), so callers first reject an origin at a pole. On a sphere beta0 is the
// origin's latitude and Rq is a, which makes D exactly 1 apart from rounding.
double TProyeccionLambert_AzimuthalEqualArea::Calcula_D(double beta0) const {
  double s = std::sin(lat_origen_rad);
  return a * (std::cos(lat_origen_rad) / std::sqrt(1 - e2 * s * s)) / (Rq * std::cos(beta0));
}

bool TProyeccionLambert_AzimuthalEqualArea::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  if (!Usa_Datum(datum)) return false;
  // dlon needs no wrapping, since only its sine and cosine are used.
  double phi = Rad_Azimutal(g.y), dlon = Rad_Azimutal(g.x) - lon_origen_rad;
  q = Calcula_q(phi);
  qO = Calcula_q(lat_origen_rad);
  // Written as negated comparisons so that a NaN is refused too; past this point both arcsines are
  // in range.
  if (!(std::fabs(q / qP) <= kLimitePolo) || !(std::fabs(qO / qP) <= kLimitePolo)) return false;
  double beta = std::asin(q / qP), beta0 = std::asin(qO / qP);
  double sb, cb, sb0, cb0, sl, cl;
  sincos(beta, sb, cb);
  sincos(beta0, sb0, cb0);
  sincos(dlon, sl, cl);
  // One plus the cosine of the angular distance from the origin: 2 at the origin, where B is Rq,
  // and 1 a quarter turn away, where B is Rq times the square root of 2.
  double den = 1 + sb0 * sb + cb0 * cb * cl;
  // The antipode of the origin is a whole circle on the plane: no single point.
  if (!(den > 1e-15)) return false;
  double B = Rq * std::sqrt(2 / den);
  double D = Calcula_D(beta0);
  // x is multiplied by D and y divided by it, so the stretch cancels in the product and areas
  // hold.
  double x = falso_este + B * D * cb * sl;
  double y = falso_norte + (B / D) * (cb0 * sb - sb0 * cb * cl);
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  v.x = x;
  v.y = y;
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  if (!Usa_Datum(datum)) return false;
  qO = Calcula_q(lat_origen_rad);
  if (!(std::fabs(qO / qP) <= kLimitePolo)) return false;
  double beta0 = std::asin(qO / qP);
  double D = Calcula_D(beta0);
  double dx = v.x - falso_este, dy = v.y - falso_norte;
  // Removes the D stretch from both axes, leaving the chord from the origin on the authalic
  // sphere.
  double rho = std::hypot(dx / D, D * dy);
  // Half the chord over the radius is the sine of half the angle: r = 0.5 gives C = 60 degrees,
  // and r above 1 lies outside the map.
  double r = rho / (2 * Rq);
  if (!(std::fabs(r) <= 1) || r < -0.99999999 || rho < 1e-4) return false;
  double C = 2 * std::asin(r);
  double sC, cC, sb0, cb0;
  sincos(C, sC, cC);
  sincos(beta0, sb0, cb0);
  double sb = cC * sb0 + D * dy * sC * cb0 / rho;
  // Rounding can push sb slightly past 1 or -1, where the arcsine would be NaN.
  double beta = std::asin(std::fmax(-1.0, std::fmin(1.0, sb)));
  // Two-argument arctangent: points more than a quarter turn round the origin keep their side.
  double lon = lon_origen_rad + std::atan2(dx * sC, D * rho * cb0 * cC - D * D * dy * sb0 * sC);
  double phi = beta + (e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040) * std::sin(2 * beta) +
               (23 * e4 / 360 + 251 * e6 / 3780) * std::sin(4 * beta) + (761 * e6 / 45360) * std::sin(6 * beta);
  // The series stops at e^6 and leaves up to 1.4e-8 degree; Newton steps on q finish it.
  double qb = qP * std::sin(beta);
  if (e >= 1e-10) {
    for (int i = 0; i < 5; i++) {
      double s = std::sin(phi), c = std::cos(phi);
      // The slope of q vanishes at the poles, so the step would divide by almost zero; the value
      // reached so far is kept.
      if (!(std::fabs(c) > 1e-12)) break;
      double com = 1 - e2 * s * s;
      double d = (qb - Calcula_q(phi)) * com * com / (2 * (1 - e2) * c);
      phi += d;
      if (std::fabs(d) <= 1e-15) break;
    }
  }
  double lat = phi / 0.017453292519943295, lonG = lon / 0.017453292519943295;
  if (!std::isfinite(lat) || !std::isfinite(lonG)) return false;
  // Longitude is not normalised: an origin at 170 and a point 20 degrees east of it give 190.
  g.x = lonG;
  g.y = lat;
  return true;
}

void TProyeccionLambert_AzimuthalEqualArea::GetParams(TParamsProy& lista, bool) {
  Anyade_Params_Origen(lista, lat_origen, lon_origen, falso_este, falso_norte);
}

// Writes the four numbers in the order Lee_IMP reads them.
void TProyeccionLambert_AzimuthalEqualArea::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lat_origen, lon_origen, falso_este, falso_norte});
}

bool TProyeccionLambert_AzimuthalEqualArea::Lee_IMP(Vector<DString>& p) {
  if (!Lee_Numeros_Proy(p, 1, {&lat_origen, &lon_origen, &falso_este, &falso_norte})) return false;
  calculado = false;
  // The result is ignored: if no datum is available yet, calculado stays false and the next
  // conversion computes the constants.
  Calculos();
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::Lee_OZI(Vector<DString>& p) {
  if (!Lee_Numeros_Proy(p, 1, {&lat_origen, &lon_origen})) return false;
  // Only the origin is read here, so offsets left by an earlier read must be cleared.
  falso_este = 0;
  falso_norte = 0;
  calculado = false;
  Calculos();
  return true;
}

bool TProyeccionLambert_AzimuthalEqualArea::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) {
  if (d.claves != 1023) return false;
  tipo = kind;
  Copia_Origen_Standard(d, lat_origen, lon_origen, falso_este, falso_norte);
  datum_preferido = d.datum_preferido;
  calculado = false;
  Calculos();
  return true;
}

// The copy starts with calculado false and derives its constants at its first conversion.
TProyeccionVirtual* TProyeccionLambert_AzimuthalEqualArea::Crea_Copia() const {
  auto* c = new TProyeccionLambert_AzimuthalEqualArea();
  c->lat_origen = lat_origen;
  c->lon_origen = lon_origen;
  c->falso_este = falso_este;
  c->falso_norte = falso_norte;
  c->datum_preferido = datum_preferido;
  return c;
}
