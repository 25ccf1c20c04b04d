/*
 * Solves both geodesic problems on an ellipsoid: Inversa gives the distance and azimuths between
 * two points, Directa the point reached from a start, azimuth and distance. Inversa folds the
 * points into one standard arrangement and handles meridians and the equator directly. Otherwise
 * Inicio supplies a starting azimuth, or the whole answer for a very short line. The loop then
 * refines the azimuth with Lambda12 until the longitude difference fits, and Longitudes turns the
 * arc into a length. Directa iterates on a series of its own and shares only a, b and f with the
 * rest.
 */
#include "MotorVarno/coordenadas/geodesica.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

const double pi_Geodesica = 3.141592653589793;
const double grado = pi_Geodesica / 180;
const double tiny = 1.4916681462400413e-154;  // sqrt(DBL_MIN)
const double tol0 = DBL_EPSILON;
const double tol1 = 200 * tol0;
const double tol2 = 1.4901161193847656e-08;  // sqrt(DBL_EPSILON)
const double tolb = tol0;
const double xumbral = 1000 * tol2;
const int max_newton = 20;
// Twenty Newton passes, then 53 + 10 for bisection: one halving per mantissa bit and ten to spare,
// 83 in all.
const int max_iter = max_newton + DBL_MANT_DIG + 10;

inline double sq(double x) { return x * x; }

// Scales the pair to a unit vector. The two must not both be 0, which would divide 0 by 0; hypot
// keeps components as small as tiny from underflowing when squared.
inline void Normaliza(double& s, double& c) {
  double r = std::hypot(s, c);
  s /= r;
  c /= r;
}

// Sine and cosine of an angle in degrees, exact at multiples of 90 so that meridians and the
// equator are recognised as such.
void SinCosGrados(double x, double& s, double& c) {
  // remquo leaves r within 45 degrees of a quarter turn and counts the quarters in q. For x = 120,
  // q is 1 and r is 30 degrees, so s = cos 30 = 0.866 and c = -sin 30 = -0.5. The unsigned mask
  // also maps q = -1 to case 3.
  int q = 0;
  double r = std::remquo(x, 90.0, &q) * grado;
  double sr = std::sin(r), cr = std::cos(r);
  switch ((unsigned)q & 3u) {
    case 0:
      s = sr;
      c = cr;
      break;
    case 1:
      s = cr;
      c = -sr;
      break;
    case 2:
      s = -sr;
      c = -cr;
      break;
    default:
      s = -cr;
      c = sr;
      break;
  }
  // Adding 0.0 turns a cosine of -0 into +0, while a zero sine takes the sign of x; atan2 and
  // signbit would otherwise see the wrong side.
  c += 0.0;
  if (s == 0) s = std::copysign(0.0, x);
}

// Tiny angles are rounded to 0 so that a latitude like 1e-20 does not trip the equatorial
// and meridian cases with an underflowed sine.
double RedondeaAngulo(double x) {
  // Below 1/16 the double subtraction rounds y to a multiple of about 7e-18 degree. The sign
  // survives even on a zero, and Inversa reads it with signbit.
  const double z = 1.0 / 16;
  double y = std::fabs(x);
  y = y < z ? z - (z - y) : y;
  return std::copysign(y, x);
}

// Sum of c[l] sin(2 l x) for l = 1..n by Clenshaw's recurrence, from sin x and cos x.
double SerieSenos(double sx, double cx, const double* c, int n) {
  // The product form of the cosine avoids the cancellation of cx * cx - sx * sx near 45 degrees.
  // c[0] is never read, so callers may leave it unset.
  double ar = 2 * (cx - sx) * (cx + sx);  // 2 cos 2x
  double b1 = 0, b2 = 0;
  for (int l = n; l >= 1; l--) {
    double b0 = c[l] + ar * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  return 2 * sx * cx * b1;
}

// I1: A1 - 1 and the C1 coefficients; I2: A2 - 1 and the C2 coefficients.
double A1m1(double eps) {
  // Here and in the next three functions e2 is eps squared, not the eccentricity. The result
  // leaves out the leading 1 so that Longitudes can subtract two such small numbers without losing
  // digits.
  double e2 = eps * eps;
  double t = e2 * (e2 * (e2 + 4) + 64) / 256;
  return (t + eps) / (1 - eps);
}

void C1(double eps, double c[7]) {
  double e2 = eps * eps, d = eps;
  // The running factor d holds eps^l when c[l] is formed, so its update must stay between the
  // assignments.
  c[1] = d * (e2 * (6 - e2) - 16) / 32;
  d *= eps;
  c[2] = d * (e2 * (64 - 9 * e2) - 128) / 2048;
  d *= eps;
  c[3] = d * (9 * e2 - 16) / 768;
  d *= eps;
  c[4] = d * (3 * e2 - 5) / 512;
  d *= eps;
  c[5] = -7 * d / 1280;
  d *= eps;
  c[6] = -7 * d / 2048;
}

double A2m1(double eps) {
  double e2 = eps * eps;
  double t = e2 * (e2 * (-11 * e2 - 28) - 192) / 256;
  return (t - eps) / (1 + eps);
}

void C2(double eps, double c[7]) {
  double e2 = eps * eps, d = eps;
  c[1] = d * (e2 * (e2 + 2) + 16) / 32;
  d *= eps;
  c[2] = d * (e2 * (35 * e2 + 64) + 384) / 2048;
  d *= eps;
  c[3] = d * (15 * e2 + 80) / 768;
  d *= eps;
  c[4] = d * (7 * e2 + 35) / 512;
  d *= eps;
  c[5] = 63 * d / 1280;
  d *= eps;
  c[6] = 77 * d / 2048;
}

// The positive root k of k^4 + 2k^3 - (x^2 + y^2 - 1)k^2 - 2y^2 k - y^2 = 0: the first guess
// for nearly antipodal points.
double Astroide(double x, double y) {
  double p = sq(x), q = sq(y), r = (p + q - 1) / 6;
  // With y = 0 the equation reduces to k = |x| - 1, which has no positive root when |x| <= 1. For
  // x = 2, y = 0 the code below gives u = 1.5, uv = 3, w = 1 and k = 3 / (2 + 1) = 1.
  if (q == 0 && r <= 0) return 0;
  double S = p * q / 4, r2 = sq(r), r3 = r * r2;
  double disc = S * (S + 2 * r3);
  double u = r;
  if (disc >= 0) {
    double T3 = S + r3;
    // The root is added with the sign of T3, so the two terms never cancel.
    T3 += T3 < 0 ? -std::sqrt(disc) : std::sqrt(disc);
    double T = std::cbrt(T3);
    u += T + (T != 0 ? r2 / T : 0);
  } else {
    // A negative discriminant means three real roots of the cubic; the cosine form gets one
    // without complex numbers.
    double ang = std::atan2(std::sqrt(-disc), -(S + r3));
    u += 2 * r * std::cos(ang / 3);
  }
  double v = std::sqrt(sq(u) + q);
  // For negative u the sum u + v would cancel; q / (v - u) is the same value, since v^2 - u^2 = q.
  double uv = u < 0 ? q / (v - u) : u + v;
  double w = (uv - q) / (2 * v);
  return uv / (std::sqrt(uv + sq(w)) + w);
}

}  // namespace

TGeodesica::TGeodesica(double a_, double f_) : a(a_), f(f_) {
  f1 = 1 - f;
  e2 = f * (2 - f);
  ep2 = e2 / sq(f1);
  n = f / (2 - f);
  b = a * f1;
  // Arc in radians below which Inicio's spherical answer is final. For f = 1/298.257 it is about
  // 3.6e-8, some 23 cm on the earth. The floor of 0.001 keeps a sphere from dividing by zero.
  etol2 = 0.1 * tol2 / std::sqrt(std::max(0.001, std::fabs(f)) * std::min(1.0, 1 - f / 2) / 2);
  // A3 = sum a3[j] eps^j and C3[l] = sum c3[l][j] eps^j, the coefficients polynomials in n.
  double n2 = n * n;
  a3[0] = 1;
  a3[1] = -(1 - n) / 2;
  a3[2] = -(2 + n - 3 * n2) / 8;
  a3[3] = -(1 + 3 * n + n2) / 16;
  a3[4] = -(3 + 2 * n) / 64;
  a3[5] = -3.0 / 128;
  for (auto& fila : c3) std::fill(fila, fila + orden, 0.0);
  c3[1][1] = (1 - n) / 4;
  c3[1][2] = (1 - n2) / 8;
  c3[1][3] = (3 + 3 * n - n2) / 64;
  c3[1][4] = (5 + 2 * n) / 128;
  c3[1][5] = 3.0 / 128;
  c3[2][2] = (2 - 3 * n + n2) / 32;
  c3[2][3] = (3 - 2 * n - 3 * n2) / 64;
  c3[2][4] = (3 + n) / 128;
  c3[2][5] = 5.0 / 256;
  c3[3][3] = (5 - 9 * n + 5 * n2) / 192;
  c3[3][4] = (9 - 10 * n) / 384;
  c3[3][5] = 7.0 / 512;
  c3[4][4] = (7 - 14 * n) / 512;
  c3[4][5] = 7.0 / 512;
  c3[5][5] = 21.0 / 2560;
}

double TGeodesica::A3(double eps) const {
  double s = 0;
  for (int j = orden - 1; j >= 0; j--) s = s * eps + a3[j];
  return s;
}

void TGeodesica::C3(double eps, double c[orden]) const {
  double potencia = 1;
  for (int l = 1; l < orden; l++) {
    // The row is summed from its highest power down to j = l, and potencia supplies the common
    // factor eps^l. c[0] stays unset, which SerieSenos allows.
    potencia *= eps;
    double s = 0;
    for (int j = orden - 1; j >= l; j--) s = s * eps + c3[l][j];
    c[l] = s * potencia;
  }
}

// From the arc sig12 between two points on a geodesic, gives the length s12b and the reduced
// length m12b, both in units of b. The sine and cosine pairs must be normalized. With distancia
// false s12b is left untouched.
void TGeodesica::Longitudes(double eps, double sig12, double ssig1, double csig1, double dn1, double ssig2,
                            double csig2, double dn2, bool distancia, double& s12b, double& m12b) const {
  double c1[7], c2[7];
  double a1 = A1m1(eps), a2 = A2m1(eps);
  C1(eps, c1);
  C2(eps, c2);
  // Subtracted before the ones are added: both values are of the order of eps, and 1 + small would
  // drop their last digits.
  double m0 = a1 - a2;
  a1 += 1;
  a2 += 1;
  double J12;
  if (distancia) {
    double B1 = SerieSenos(ssig2, csig2, c1, 6) - SerieSenos(ssig1, csig1, c1, 6);
    s12b = a1 * (sig12 + B1);
    double B2 = SerieSenos(ssig2, csig2, c2, 6) - SerieSenos(ssig1, csig1, c2, 6);
    J12 = m0 * sig12 + (a1 * B1 - a2 * B2);
  } else {
    // Without the length wanted, the two series are merged into one set of coefficients, which
    // halves the sums and gives the same J12.
    double cb[7];
    for (int l = 1; l <= 6; l++) cb[l] = a1 * c1[l] - a2 * c2[l];
    J12 = m0 * sig12 + (SerieSenos(ssig2, csig2, cb, 6) - SerieSenos(ssig1, csig1, cb, 6));
  }
  m12b = dn2 * (csig1 * ssig2) - dn1 * (ssig1 * csig2) - csig1 * csig2 * J12;
}

// Follows the geodesic that leaves point 1 at the trial azimuth to the latitude of point 2, and
// returns its longitude difference minus the wanted one, in radians; the right azimuth gives 0. It
// relies on Inversa's arrangement, sbet1 <= 0 and |sbet2| <= -sbet1. dlam12, the slope against the
// azimuth, is set only when derivada is true.
double TGeodesica::Lambda12(double sbet1, double cbet1, double dn1, double sbet2, double cbet2, double dn2,
                            double salp1, double calp1, double slam120, double clam120, double& salp2, double& calp2,
                            double& sig12, double& ssig1, double& csig1, double& ssig2, double& csig2, double& eps,
                            bool derivada, double& dlam12) const {
  // An equatorial start is nudged off the equator so the geodesic has a vertex.
  if (sbet1 == 0 && calp1 == 0) calp1 = -tiny;
  double salp0 = salp1 * cbet1;  // Clairaut's constant
  // hypot gives the cosine directly; sqrt(1 - salp0^2) would lose digits when salp0 is near 1.
  double calp0 = std::hypot(calp1, salp1 * sbet1);
  ssig1 = sbet1;
  double somg1 = salp0 * sbet1;
  csig1 = calp1 * cbet1;
  double comg1 = csig1;
  Normaliza(ssig1, csig1);
  salp2 = cbet2 != cbet1 ? salp0 / cbet2 : salp1;
  // calp2 from the difference of the squares, which keeps its accuracy near the equator.
  calp2 = cbet2 != cbet1 || std::fabs(sbet2) != -sbet1
              ? std::sqrt(sq(calp1 * cbet1) +
                          (cbet1 < -sbet1 ? (cbet2 - cbet1) * (cbet1 + cbet2) : (sbet1 - sbet2) * (sbet1 + sbet2))) /
                    cbet2
              : std::fabs(calp1);
  ssig2 = sbet2;
  double somg2 = salp0 * sbet2;
  csig2 = calp2 * cbet2;
  double comg2 = csig2;
  Normaliza(ssig2, csig2);
  // Rounding can make the sine slightly negative; clamping it at 0 keeps the arc in 0..pi instead
  // of jumping to a negative angle.
  sig12 = std::atan2(std::max(0.0, csig1 * ssig2 - ssig1 * csig2), csig1 * csig2 + ssig1 * ssig2);
  double somg12 = std::max(0.0, comg1 * somg2 - somg1 * comg2);
  double comg12 = comg1 * comg2 + somg1 * somg2;
  // eta = omg12 - lam120, formed directly to keep its accuracy near antipodes
  double eta = std::atan2(somg12 * clam120 - comg12 * slam120, comg12 * clam120 + somg12 * slam120);
  double k2 = sq(calp0) * ep2;
  eps = k2 / (2 * (1 + std::sqrt(1 + k2)) + k2);
  double c[orden];
  C3(eps, c);
  double B312 = SerieSenos(ssig2, csig2, c, orden - 1) - SerieSenos(ssig1, csig1, c, orden - 1);
  // The correction from longitude on the auxiliary sphere to longitude on the ellipsoid; it
  // vanishes for f = 0.
  double domg12 = -f * A3(eps) * salp0 * (sig12 + B312);
  double lam12 = eta + domg12;
  if (derivada) {
    // The general slope divides by calp2, so an azimuth of exactly 90 degrees at point 2 needs its
    // limit. sbet1 is not 0 here, because an equatorial start was nudged above.
    if (calp2 == 0) {
      dlam12 = -2 * f1 * dn1 / sbet1;
    } else {
      double nada;
      Longitudes(eps, sig12, ssig1, csig1, dn1, ssig2, csig2, dn2, false, nada, dlam12);
      dlam12 *= f1 / (calp2 * cbet2);
    }
  }
  return lam12;
}

// Returns the arc (>= 0) when the line is short enough to be finished here, with both azimuths and
// dnm set. Otherwise it returns -1, and only salp1 and calp1 are meaningful, as the start for the
// iteration.
double TGeodesica::Inicio(double sbet1, double cbet1, double dn1, double sbet2, double cbet2, double dn2, double lam12,
                          double slam12, double clam12, double& salp1, double& calp1, double& salp2, double& calp2,
                          double& dnm) const {
  (void)dn1;
  (void)dn2;
  double sig12 = -1;
  double sbet12 = sbet2 * cbet1 - cbet2 * sbet1;
  double cbet12 = cbet2 * cbet1 + sbet2 * sbet1;
  double sbet12a = sbet2 * cbet1 + cbet2 * sbet1;
  // Short means less than 30 degrees apart in reduced latitude and under 0.5 radian of longitude
  // scaled by cbet2.
  bool corta = cbet12 >= 0 && sbet12 < 0.5 && cbet2 * lam12 < 0.5;
  double somg12, comg12;
  if (corta) {
    // A short line: the sphere of the mean latitude's radius gives the azimuth closely.
    double sbetm2 = sq(sbet1 + sbet2);
    sbetm2 /= sbetm2 + sq(cbet1 + cbet2);
    dnm = std::sqrt(1 + ep2 * sbetm2);
    double omg12 = lam12 / (f1 * dnm);
    somg12 = std::sin(omg12);
    comg12 = std::cos(omg12);
  } else {
    somg12 = slam12;
    comg12 = clam12;
  }
  salp1 = cbet2 * somg12;
  // Both branches equal cbet1 * sbet2 - sbet1 * cbet2 * comg12. They replace 1 - |comg12| by
  // somg12^2 / (1 + |comg12|), which keeps its digits when the cosine is near 1 or -1.
  calp1 = comg12 >= 0 ? sbet12 + cbet2 * sbet1 * sq(somg12) / (1 + comg12)
                      : sbet12a - cbet2 * sbet1 * sq(somg12) / (1 - comg12);
  double ssig12 = std::hypot(salp1, calp1);
  double csig12 = sbet1 * sbet2 + cbet1 * cbet2 * comg12;
  if (corta && ssig12 < etol2) {
    // Short enough that the spherical solution is already exact to round-off.
    salp2 = cbet1 * somg12;
    calp2 = sbet12 - cbet1 * sbet2 * (comg12 >= 0 ? sq(somg12) / (1 + comg12) : 1 - comg12);
    Normaliza(salp2, calp2);
    sig12 = std::atan2(ssig12, csig12);
  } else if (std::fabs(n) > 0.1 || csig12 >= 0 || ssig12 >= 6 * std::fabs(n) * pi_Geodesica * sq(cbet1)) {
    // Not near the antipode: the spherical guess will do.
  } else {
    // Nearly antipodal: scale to the astroid problem.
    double lam12x = std::atan2(-slam12, -clam12);  // lam12 - pi_Geodesica
    double k2 = sq(sbet1) * ep2, eps = k2 / (2 * (1 + std::sqrt(1 + k2)) + k2);
    // Never 0 on a sphere: there n is 0 and the previous branch has already been taken.
    double lamscale = f * cbet1 * A3(eps) * pi_Geodesica;
    double betscale = lamscale * cbet1;
    double x = lam12x / lamscale, y = sbet12a / betscale;
    // Practically opposite latitudes inside the astroid: the azimuth follows from x alone. With x
    // = -0.6, salp1 = 0.6 and calp1 = -0.8; min absorbs an x slightly beyond -1.
    if (y > -tol1 && x > -1 - xumbral) {
      salp1 = std::min(1.0, -x);
      calp1 = -std::sqrt(1 - sq(salp1));
    } else {
      double k = Astroide(x, y);
      // omg12a is the supplement of the spherical longitude difference, hence the minus sign on
      // its cosine below.
      double omg12a = lamscale * (-x * k / (1 + k));
      somg12 = std::sin(omg12a);
      comg12 = -std::cos(omg12a);
      salp1 = cbet2 * somg12;
      calp1 = sbet12a - cbet2 * sbet1 * sq(somg12) / (1 - comg12);
    }
  }
  // Written as a negation so that a NaN passes on into the result instead of becoming an azimuth
  // of 90 degrees.
  if (!(salp1 <= 0)) {
    Normaliza(salp1, calp1);
  } else {
    salp1 = 1;
    calp1 = 0;
  }
  return sig12;
}

// Latitudes and longitudes are in degrees, s12 is in the unit of a, and the azimuths are degrees
// clockwise from north. azi2 is the direction of travel on arriving at point 2, not the way back.
void TGeodesica::Inversa(double lat1, double lon1, double lat2, double lon2, double& s12, double& azi1,
                         double& azi2) const {
  lat1 = std::max(-90.0, std::min(90.0, lat1));
  lat2 = std::max(-90.0, std::min(90.0, lat2));
  // From 170 to -170 this gives 20, the short way across the antimeridian. -180 is made 180 so
  // that both spellings take the same route.
  double lon12 = std::remainder(lon2 - lon1, 360.0);
  if (lon12 == -180) lon12 = 180;
  // Work with lon12 >= 0, |lat1| >= |lat2| and lat1 <= 0; the signs are put back at the end.
  int lonsigno = std::signbit(lon12) ? -1 : 1;
  lon12 *= lonsigno;
  double lam12 = lon12 * grado, slam12, clam12;
  SinCosGrados(lon12, slam12, clam12);
  lat1 = RedondeaAngulo(lat1);
  lat2 = RedondeaAngulo(lat2);
  // From 10 N to 40 N the points are swapped to 40 and 10, then mirrored to -40 and -10; cambio
  // and latsigno are both -1 and undo this at the end.
  int cambio = std::fabs(lat1) < std::fabs(lat2) ? -1 : 1;
  if (cambio < 0) {
    lonsigno = -lonsigno;
    std::swap(lat1, lat2);
  }
  int latsigno = std::signbit(lat1) ? 1 : -1;
  lat1 *= latsigno;
  lat2 *= latsigno;

  double sbet1, cbet1, sbet2, cbet2;
  SinCosGrados(lat1, sbet1, cbet1);
  // Scaling the sine by 1 - f and normalizing gives the reduced latitude. The floor on the cosine
  // keeps divisions finite at the poles.
  sbet1 *= f1;
  Normaliza(sbet1, cbet1);
  cbet1 = std::max(tiny, cbet1);
  SinCosGrados(lat2, sbet2, cbet2);
  sbet2 *= f1;
  Normaliza(sbet2, cbet2);
  cbet2 = std::max(tiny, cbet2);
  // Equal or opposite latitudes are made exactly so, as the algebra below relies on it.
  if (cbet1 < -sbet1) {
    if (cbet2 == cbet1) sbet2 = std::copysign(sbet1, sbet2);
  } else if (std::fabs(sbet2) == -sbet1) {
    cbet2 = cbet1;
  }
  double dn1 = std::sqrt(1 + ep2 * sq(sbet1)), dn2 = std::sqrt(1 + ep2 * sq(sbet2));

  double sig12 = 0, s12x = 0, m12x = 0;
  double salp1 = 0, calp1 = 1, salp2 = 0, calp2 = 1;
  bool meridiano = lat1 == -90 || slam12 == 0;
  if (meridiano) {
    // Along a meridian: alpha1 = lam12, alpha2 = 0.
    calp1 = clam12;
    salp1 = slam12;
    calp2 = 1;
    salp2 = 0;
    double ssig1 = sbet1, csig1 = calp1 * cbet1, ssig2 = sbet2, csig2 = calp2 * cbet2;
    sig12 = std::atan2(std::max(0.0, csig1 * ssig2 - ssig1 * csig2), csig1 * csig2 + ssig1 * ssig2);
    // On a meridian the expansion parameter eps is exactly n, so it needs no computing.
    Longitudes(n, sig12, ssig1, csig1, dn1, ssig2, csig2, dn2, true, s12x, m12x);
    // Past a conjugate point the meridian is no longer the shortest line.
    if (sig12 < 1 || m12x >= 0) {
      if (sig12 < 3 * tiny) s12x = 0;
      s12x *= b;
    } else {
      meridiano = false;
    }
  }
  // sbet1 = 0 puts both points on the equator, as |lat2| <= |lat1|. For f = 1/298.257 the equator
  // is the shortest way only up to about 179.4 degrees; beyond that the line leaves it and needs
  // the iteration.
  if (!meridiano && sbet1 == 0 && (f <= 0 || 180 - lon12 >= f * 180)) {
    // Along the equator.
    calp1 = calp2 = 0;
    salp1 = salp2 = 1;
    s12x = a * lam12;
  } else if (!meridiano) {
    double dnm = 1;
    sig12 = Inicio(sbet1, cbet1, dn1, sbet2, cbet2, dn2, lam12, slam12, clam12, salp1, calp1, salp2, calp2, dnm);
    if (sig12 >= 0) {
      s12x = sig12 * b * dnm;
    } else {
      double ssig1 = 0, csig1 = 0, ssig2 = 0, csig2 = 0, eps = 0;
      // The bracket runs from just above 0 to just below 180 degrees; the sines are tiny, not 0,
      // because the cotangents calp1 / salp1 are compared.
      double salp1a = tiny, calp1a = 1, salp1b = tiny, calp1b = -1;
      bool tripn = false, tripb = false;
      for (int it = 0;; ++it) {
        double dv = 0;
        double v = Lambda12(sbet1, cbet1, dn1, sbet2, cbet2, dn2, salp1, calp1, slam12, clam12, salp2, calp2, sig12,
                            ssig1, csig1, ssig2, csig2, eps, it < max_newton, dv);
        // The negated comparison also ends the loop on NaN. After a nearly converged Newton step
        // the limit is relaxed to 8 * tol0, so round-off is not chased. A closed bracket (tripb)
        // stops only after this last evaluation, which brings the arc in line with the final
        // azimuth.
        if (tripb || !(std::fabs(v) >= (tripn ? 8 : 1) * tol0) || it == max_iter) break;
        // Keep the bracket [alp1a, alp1b] around the root for the bisection fallback.
        if (v > 0 && (it > max_newton || calp1 / salp1 > calp1b / salp1b)) {
          salp1b = salp1;
          calp1b = calp1;
        } else if (v < 0 && (it > max_newton || calp1 / salp1 < calp1a / salp1a)) {
          salp1a = salp1;
          calp1a = calp1;
        }
        if (it < max_newton && dv > 0) {
          double dalp1 = -v / dv;
          if (std::fabs(dalp1) < pi_Geodesica) {
            double sdalp1 = std::sin(dalp1), cdalp1 = std::cos(dalp1);
            // The azimuth is turned by dalp1 through the angle-sum formulas. A step is accepted
            // only if the sine stays positive, that is, inside 0..180 degrees; otherwise control
            // falls to the bisection.
            double nsalp1 = salp1 * cdalp1 + calp1 * sdalp1;
            if (nsalp1 > 0) {
              calp1 = calp1 * cdalp1 - salp1 * sdalp1;
              salp1 = nsalp1;
              Normaliza(salp1, calp1);
              tripn = std::fabs(v) <= 16 * tol0;
              continue;
            }
          }
        }
        // The normalized mean of the two unit vectors halves the angle between the bracket ends.
        salp1 = (salp1a + salp1b) / 2;
        calp1 = (calp1a + calp1b) / 2;
        Normaliza(salp1, calp1);
        tripn = false;
        tripb = (std::fabs(salp1a - salp1) + (calp1a - calp1) < tolb ||
                 std::fabs(salp1 - salp1b) + (calp1 - calp1b) < tolb);
      }
      double nada;
      Longitudes(eps, sig12, ssig1, csig1, dn1, ssig2, csig2, dn2, true, s12x, nada);
      s12x *= b;
    }
  }
  s12 = 0 + s12x;

  // Point 1 of the computation was the caller's point 2, so the azimuths change places before
  // their signs are restored.
  if (cambio < 0) {
    std::swap(salp1, salp2);
    std::swap(calp1, calp2);
  }
  salp1 *= cambio * lonsigno;
  calp1 *= cambio * latsigno;
  salp2 *= cambio * lonsigno;
  calp2 *= cambio * latsigno;
  azi1 = std::atan2(salp1, calp1) / grado;
  azi2 = std::atan2(salp2, calp2) / grado;
}

void TGeodesica::Directa(double lat1, double lon1, double azi1, double s12, double& lat2, double& lon2) const {
  const double pi_Geodesica = 3.14159265358979323846, gr = pi_Geodesica / 180;
  const double alfa1 = azi1 * gr, sa1 = std::sin(alfa1), ca1 = std::cos(alfa1);
  const double tu1 = (1 - f) * std::tan(lat1 * gr), cu1 = 1 / std::sqrt(1 + tu1 * tu1), su1 = tu1 * cu1;
  // The arc from the equator crossing of the geodesic to the start point.
  const double sigma1 = std::atan2(tu1, ca1);
  const double salfa = cu1 * sa1, c2alfa = 1 - salfa * salfa;
  const double u2 = c2alfa * (a * a - b * b) / (b * b);
  const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
  const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
  double sigma = s12 / (b * A), c2sm = 0, ss = 0, cs = 1;
  // sigma starts as the arc on a sphere and is corrected until it moves less than 1e-13 radian,
  // under a micrometre on the earth. A distance of 0 ends in the first pass at the start point.
  for (int i = 0; i < 200; i++) {
    c2sm = std::cos(2 * sigma1 + sigma);
    ss = std::sin(sigma);
    cs = std::cos(sigma);
    const double ds = B * ss * (c2sm + B / 4 * (cs * (-1 + 2 * c2sm * c2sm) -
                                                B / 6 * c2sm * (-3 + 4 * ss * ss) * (-3 + 4 * c2sm * c2sm)));
    const double nueva = s12 / (b * A) + ds;
    const bool hecho = std::fabs(nueva - sigma) < 1e-13;
    sigma = nueva;
    if (hecho) break;
  }
  // sigma changed after the last sines and cosines were taken, so they are renewed for the final
  // position.
  c2sm = std::cos(2 * sigma1 + sigma);
  ss = std::sin(sigma);
  cs = std::cos(sigma);
  const double x = su1 * ss - cu1 * cs * ca1;
  lat2 = std::atan2(su1 * cs + cu1 * ss * ca1, (1 - f) * std::sqrt(salfa * salfa + x * x)) / gr;
  const double lambda = std::atan2(ss * sa1, cu1 * cs - su1 * ss * ca1);
  const double C = f / 16 * c2alfa * (4 + f * (4 - 3 * c2alfa));
  const double L = lambda - (1 - C) * f * salfa * (sigma + C * ss * (c2sm + C * cs * (-1 + 2 * c2sm * c2sm)));
  // Wraps the longitude into -180..180: 170 + 20 becomes 730, then 10, then -170.
  lon2 = std::fmod(lon1 + L / gr + 540.0, 360.0) - 180;
}
