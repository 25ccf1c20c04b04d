#include "MotorVarno/coordenadas/distancias.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/geodesica.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"

namespace {

const double rad = 0.017453292519943295;
const double pi = 3.141592653589793;

// Ellipsoid of a row (-1: the internal datum); WGS 84 while the table is not loaded.
struct TElipsoide {
  double a, f, e2, ep2, c;
};

TElipsoide Elipsoide_De(int datum) {
  if (Datums.Numero() == 0 || (datum >= Datums.Numero())) {
    const double a = 6378137.0, f = 1 / 298.257223563;
    double e2 = 2 * f - f * f, b = a * std::sqrt(1 - e2);
    return {a, f, e2, e2 / (1 - e2), a * a / b};
  }
  const TDatum& d = Datums[datum < 0 ? -1 : datum];
  return {d.a, 1 / d.inv_f, d.e2, d.ep2, d.c};
}

// Up to this length the short-line series agrees with the exact geodesic to about 1e-10 in
// distance and 1e-8 degree in bearing; longer lines (up to 0.3 % off at 10000 km) are solved
// exactly.
const double serie_hasta = 2000;

// The longitude difference from a to b in -180..180: a line across the antimeridian is the
// short way round, not the long one.
double Dif_Longitud(const TPuntoGrados& a, const TPuntoGrados& b) { return std::remainder(b.x - a.x, 360.0); }

// The short-line series on the ellipsoid, from its mid latitude. The curvature term is
// V^2 = 1 + e'^2 cos^2(phi_m), with the second eccentricity: the prime-vertical radius
// there is c/V (c the polar radius of curvature a^2/b).
struct TSerieElipsoide {
  double phim, T, v, V2, D, u, F, U, S;
  TSerieElipsoide(double phia, double phib, double w, double ep2) {
    phim = (phia + phib) / 2;
    double t = std::tan(phim), cm = std::cos(phim);
    T = t * t;
    v = ep2 * cm * cm;
    V2 = 1 + v;
    D = std::sin((phib - phia) / (2 * V2)) * std::cos(w);
    u = cm * std::sin(w);
    F = D * (1 - v * u * u / 3 + (V2 - (5 - 4 * V2) * T) * D * D * v / 2);
    U = u * (1 + (D * D * v / 6) * (T * (2 * V2 + 7) + 1));
    S = std::sqrt(F * F + U * U);
  }
};

// The cosine of a latitude in radians. A track asks for the distances of its steps in
// order, so each latitude comes twice in a row (the end of one step starts the next): the
// last two are kept, per thread. The same argument gives the same bits.
double Cos_Latitud(double x) {
  thread_local double arg[2] = {0, 0}, val[2] = {1, 1};
  thread_local int siguiente = 0;
  if (x == arg[0]) return val[0];
  if (x == arg[1]) return val[1];
  const int k = siguiente;
  siguiente ^= 1;
  arg[k] = x;
  val[k] = std::cos(x);
  return val[k];
}

double Plana(const TPuntoGrados& a, const TPuntoGrados& b) {
  double dx = (a.x - b.x) * Cos_Latitud(a.y * rad), dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) * rad * radio_tierra_distancias;
}

double Plano_UTM(TPuntoUTM a, TPuntoUTM b, vector2D& d) {
  // One zone, one basis: a southern point carries the false northing, so both are taken
  // from the equator before their northings are subtracted.
  a.SetBaseNorte();
  b.SetBaseNorte();
  d.x = b.x - a.x;
  d.y = b.y - a.y;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

double Distancia_Grados(const TPuntoGrados& a, const TPuntoGrados& b, EAlgoritmoDistancia alg) {
  switch (alg) {
    case DIST_CIRCULO_MAXIMO:
    case DIST_CIRCULO_MAXIMO2: {
      // The haversine form: the cosine form loses digits on short distances (1e-8 at 600 m).
      const double pa = a.y * rad, pb = b.y * rad;
      // Both differences bound the arc from above (each sine is below its angle, each cosine
      // at most 1): a step surely under 10 m is the plane formula's, as below, without the
      // series. Two equal points give 0 either way; a NaN fails the test.
      const double df = pb - pa, dl = (a.x - b.x) * rad, s2 = df * df + dl * dl;
      const double corta = 9.9 / radio_tierra_distancias;
      if (s2 < corta * corta && (s2 > 1e-200 || (df == 0 && dl == 0))) return Plana(a, b);
      const double sf = std::sin((pb - pa) / 2), sl = std::sin((a.x - b.x) * rad / 2);
      const double h = std::min(1.0, sf * sf + Cos_Latitud(pa) * Cos_Latitud(pb) * sl * sl);
      if (h <= 0) return 0;
      const double d = 2 * std::asin(std::sqrt(h)) * radio_tierra_distancias;
      if (d >= 10) return d;
      return Plana(a, b);
    }
    case DIST_ELIPSOIDE: {
      TElipsoide e = Elipsoide_De(0);
      TSerieElipsoide s(a.y * rad, b.y * rad, Dif_Longitud(a, b) * rad / 2, e.ep2);
      double d = s.S <= 1 ? std::fabs(2 * e.c * std::asin(s.S) / std::sqrt(s.V2)) : serie_hasta;
      if (d < serie_hasta) return d;
      double azi1, azi2;
      TGeodesica(e.a, e.f).Inversa(a.y, a.x, b.y, b.x, d, azi1, azi2);
      return d;
    }
    case DIST_PLANA:
      return Plana(a, b);
    case DIST_RAPIDA: {
      float dx = (float)((a.x - b.x) * 0.7), dy = (float)(a.y - b.y);
      return (std::fabs(dx) + std::fabs(dy)) * 0.017453292f * 6371000.0f;
    }
    default:
      return 0;
  }
}

double Distancia(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg) {
  if (alg == DIST_UTM) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    return Distancia_UTM(ua, ub);
  }
  TPuntoGrados ga, gb;
  a.A_Grados(ga, -1);
  b.A_Grados(gb, -1);
  return Distancia_Grados(ga, gb, alg);
}

double Distancia_UTM(const TPuntoUTM& a, const TPuntoUTM& b) {
  vector2D d;
  if (a.zona.numero == b.zona.numero) return Plano_UTM(a, b, d);
  DString error;
  if (std::abs(a.zona.numero - b.zona.numero) > 2) {
    TPuntoGrados ga, gb;
    if (!UTM_a_Grados(a, ga, -1, -1, error) || !UTM_a_Grados(b, gb, -1, -1, error)) return -1;
    return Distancia_Grados(ga, gb, DIST_CIRCULO_MAXIMO2);
  }
  TPuntoUTM c(b);
  if (!Convierte_Zona__UTM(c, a.zona, error)) return -1;
  return Plano_UTM(a, c, d);
}

bool DistanciaXY(const TPuntoUTM& a, const TPuntoUTM& b, vector2D& d) {
  if (a.zona.numero == b.zona.numero) {
    Plano_UTM(a, b, d);
    return true;
  }
  TPuntoUTM c(b);
  DString error;
  if (!Convierte_Zona__UTM(c, a.zona, error)) {
    d = vector2D(0, 0);
    return false;
  }
  Plano_UTM(a, c, d);
  return true;
}

bool DistanciaXY(const TPuntoCoord& a, const TPuntoCoord& b, vector2D& d) {
  if (!a.Verifica_NoAberrante() || !b.Verifica_NoAberrante()) return false;
  try {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    return DistanciaXY(ua, ub, d);
  } catch (...) {
    d = vector2D(0, 0);
    return false;
  }
}

int DistanciaRomb(const TPuntoCoord& a, const TPuntoCoord& b) {
  int64_t dl = (int64_t)a.lon - b.lon, dp = (int64_t)a.lat - b.lat;
  int64_t ex = std::llabs((11 * dl) >> 4);
  if (ex > (1 << 24)) return -1;
  int64_t ey = std::llabs(dp);
  if (ey > (1 << 24)) return -1;
  return (int)((((ex + ey) >> 8) * 1221) >> 8);
}

double DistanciaAlts(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg) {
  return DistanciaAlts2(a, b, Distancia(a, b, alg));
}

float DistanciaAlts2(const TPuntoCoord& a, const TPuntoCoord& b, double h) {
  float za = a.altura < -950 ? 0.0f : a.altura, zb = b.altura < -950 ? 0.0f : b.altura;
  float dz = za - zb;
  float dz2 = dz * dz;
  return (float)std::sqrt(h * h + dz2);
}

bool Demora_Dist_Grados(const TPuntoGrados& a, const TPuntoGrados& b, double& dist, double& rumbo) {
  dist = -1;
  rumbo = -1;
  TElipsoide e = Elipsoide_De(-1);
  double dl = Dif_Longitud(a, b);
  double pa = a.y * rad, pb = b.y * rad, w = -dl * rad / 2;
  double sm = std::sin((pa + pb) / 2);
  if (1 - e.e2 * sm * sm < 0) return false;
  TSerieElipsoide s(pa, pb, w, e.ep2);
  if (1 - s.S * s.S >= 0) {
    double d = std::fabs(2 * e.c * std::asin(s.S) / std::sqrt(s.V2));
    if (d < serie_hasta) {
      // Half the convergence of the meridians: the longitude difference is stretched by V
      // (not V^2), which keeps the bearing on the geodesic's.
      double H = std::atan(sm * std::tan(w * std::sqrt(s.V2)) / std::cos((pb - pa) / 2) * (1 + s.D * s.D * s.v / 6));
      // The guard against F = 0 only where F is 0: added to a short line's small F it would
      // turn the bearing by up to a microdegree.
      double I = (std::atan(s.U / (s.F != 0 ? s.F : 1e-13)) - H / std::sqrt(s.V2)) * 180 / pi;
      if (I < 0 && dl > 0) I = -I;
      else if (I > 0 && dl > 0) I = 180 - I;
      else if (I > 0 && dl < 0) I = 360 - I;
      else if (I < 0 && dl < 0) I = 180 - I;
      dist = d;
      if (I == 0 && s.F > 0) I = 360;
      rumbo = (I == 0 && s.F < 0) ? pi : I * pi / 180;
      return true;
    }
  }
  double azi1, azi2;
  TGeodesica(e.a, e.f).Inversa(a.y, a.x, b.y, b.x, dist, azi1, azi2);
  // Clockwise from north in (0, 360]: due north is a full turn, as on the short lines.
  if (azi1 <= 0) azi1 += 360;
  rumbo = azi1 * pi / 180;
  return true;
}

double Demora_Grados(const TPuntoGrados& a, const TPuntoGrados& b, bool plano) {
  if (!plano) {
    double d, r;
    if (!Demora_Dist_Grados(a, b, d, r)) return -1;
    return (float)r;
  }
  double x = (b.x - a.x) * std::cos(a.y * rad), y = b.y - a.y;
  if (std::fabs(x) < 1e-8 && std::fabs(y) < 1e-8) return -1;
  return (float)Normaliza_AnguloRad(AnguloMat_a_Rumbo(std::atan2(y, x)));
}

double Demora_Coords(const TPuntoCoord& a, const TPuntoCoord& b, bool plano) {
  TPuntoGrados ga, gb;
  a.A_Grados(ga, -1);
  b.A_Grados(gb, -1);
  return Demora_Grados(ga, gb, plano);
}

double Demora_Coords_Corta(const TPuntoCoord& a, const TPuntoCoord& b) {
  TPuntoGrados ga, gb;
  a.A_Grados(ga, -1);
  b.A_Grados(gb, -1);
  const TElipsoide e = Elipsoide_De(-1);
  const double dl = Dif_Longitud(ga, gb) * rad, phim = (ga.y + gb.y) * (rad / 2);
  const double s = std::sin(phim), c = std::cos(phim), w = 1 - e.e2 * s * s, rw = std::sqrt(w);
  const double norte = (gb.y - ga.y) * rad * e.a * (1 - e.e2) / (w * rw), este = dl * e.a / rw * c;
  if (norte == 0 && este == 0) return 0;
  if (norte * norte + este * este > 2000.0 * 2000.0 || !(w > 0)) return Demora_Grados(ga, gb, false);
  // Clockwise from north in (0, 2 pi], due north a full turn, as the series gives it.
  double r = std::atan2(este, norte) - dl * s / 2;
  if (r <= 0) r += 2 * pi;
  if (r > 2 * pi) r -= 2 * pi;
  return (float)r;
}

double Demora_Proys(const vector3D& a, const vector3D& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) + std::fabs(dy) < 0.1) return 0;
  double g = std::atan2(dy, dx) * 180 / (-pi) + 90;
  if (g < 0) g += 360;
  return (float)(g * pi / 180);
}

void Calcula_Punto_con_Rumbo_y_Dist(const vector3D& p, vector3D& salida, double rumbo, double dist) {
  salida.x = p.x + dist * std::cos(pi / 2 - rumbo);
  salida.y = p.y + dist * std::sin(pi / 2 - rumbo);
  salida.z = p.z;
}

void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoCoord& p, TPuntoCoord& salida, double rumbo, double dist) {
  TPuntoUTM u;
  p.A_UTM(u, -1);
  vector3D v(u.x, u.y, 0), r;
  Calcula_Punto_con_Rumbo_y_Dist(v, r, rumbo, dist);
  u.x = r.x;
  u.y = r.y;
  float dato = salida.dato_aux;
  salida = u;
  salida.dato_aux = dato;
  salida.altura = p.altura;
}
