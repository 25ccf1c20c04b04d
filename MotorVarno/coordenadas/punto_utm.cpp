#include "MotorVarno/coordenadas/punto_utm.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/geometria/numericos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"

namespace {

// Northing limits of the bands, from the equator outwards.
const double limites_norte[] = {0, 884308, 1768957, 2654263, 3540490, 4427834,
                                5316405, 6206218, 7097190, 7989151, 9328381};
const char letras_norte[] = "NPQRSTUVWX";
const double limites_sur[] = {0, 884308, 1768957, 2654263, 3540490, 4427834,
                              5316405, 6206218, 7097190, 7989151, 8881849};
const char letras_sur[] = "MLKJHGFEDC";

// The ellipsoid a conversion runs on: the internal datum for a negative index; null for a
// row the table lacks. An empty table (before start-up loads it) computes on WGS 84.
const TDatum* Elipsoide(int datum) {
  if (Datums.Numero() == 0) {
    static TDatum wgs84 = [] {
      TDatum d;
      d.nombre = "WGS 84";
      d.a = 6378137.0;
      d.inv_f = 298.257223563;
      d.Calcula();
      return d;
    }();
    return datum < 0 || datum == 0 ? &wgs84 : nullptr;
  }
  if (datum < 0) return &Datums[-1];
  if (datum >= Datums.Numero()) return nullptr;
  return &Datums[datum];
}

const TDatum& ElipsoideOInterno(int datum) {
  const TDatum* d = Elipsoide(datum);
  return d ? *d : *Elipsoide(-1);
}

// The northing limit is a distance from the equator: a southern zone's northings carry the
// false northing, so points just south of the equator (up to 10000000) are in range.
double Norte_Desde_Ecuador(const TPuntoUTM& u) { return u.zona.Es_Sur() ? u.y - 10000000 : u.y; }

// The zone of a longitude: taken into -180..180 first, so 180 and -180 are both zone 1 (the
// zone that starts at the antimeridian) and no longitude gives a zone outside 1..60.
int8_t Zona_De_Longitud(double lon) {
  if (!std::isfinite(lon)) return 31;
  lon = std::remainder(lon, 360.0);
  if (lon >= 180) lon -= 360;
  int n = (int)(lon / 6) - (lon < 0 ? 1 : 0) + 31;
  return (int8_t)(n < 1 ? 1 : (n > 60 ? 60 : n));
}

// The zone of a position, with the grid's two exceptions: south-west Norway belongs to zone
// 32, and Svalbard to the odd zones 31 to 37 (32X, 34X and 36X do not exist).
int8_t Zona_De_Grados(double lon, double lat) {
  const int8_t n = Zona_De_Longitud(lon);
  if (!std::isfinite(lat) || !std::isfinite(lon)) return n;
  const double l = std::remainder(lon, 360.0);
  if (lat >= 56 && lat < 64 && l >= 3 && l < 12) return 32;
  if (lat >= 72 && lat < 84 && l >= 0 && l < 42) return l < 9 ? 31 : l < 21 ? 33 : l < 33 ? 35 : 37;
  return n;
}

int Resuelve(int datum) {
  return datum < 0 ? (Datums.Numero() ? Datums.Indice_Interno() : 0) : datum;
}

}  // namespace

void TZona::Set_Letra_Grados(double lat) {
  if (lat > 84) {
    letra = 'Z';
  } else if (lat > 0) {
    int k = (int)std::ceil(lat / 8) - 1;  // (8k, 8k + 8]
    letra = letras_norte[k > 9 ? 9 : k];
  } else if (lat > -80) {
    int k = (int)std::floor(-lat / 8);  // (-8k - 8, -8k]
    letra = letras_sur[k > 9 ? 9 : k];
  } else if (lat < -80) {
    letra = 'A';
  }
}

void TZona::Set_Letra_UTMs(double norte, bool es_norte) {
  if (es_norte) {
    if (norte <= 0) return;
    if (norte > limites_norte[10]) {
      letra = 'Z';
      return;
    }
    for (int k = 0; k < 10; k++)
      if (norte > limites_norte[k] && norte <= limites_norte[k + 1]) {
        letra = letras_norte[k];
        return;
      }
    return;
  }
  if (norte < 0) {
    letra = 'T';
    return;
  }
  double s = 10000000 - norte;
  if (s < 0) return;
  if (s > limites_sur[10]) {
    letra = 'A';
    return;
  }
  for (int k = 0; k < 10; k++)
    if (s >= limites_sur[k] && s < limites_sur[k + 1]) {
      letra = letras_sur[k];
      return;
    }
}

DString TZona::Str() const {
  DString t;
  if (numero == 0 && letra == 0) {
    t = "";
    return t;
  }
  t.Dsprintf("%02d", numero);
  t << letra;
  return t;
}

TZona& TZona::operator=(const char* texto) {
  if (!texto || std::strlen(texto) < 2) return *this;
  char dos[3] = {texto[0], texto[1], 0};
  numero = (int8_t)std::atoi(dos);
  letra = texto[2] ? (char)std::toupper((unsigned char)texto[2]) : 'T';
  return *this;
}

// ---------------------------------------------------------------------------

void TPuntoUTM::SetBaseNorte() {
  if (!zona.Es_Sur()) return;
  y -= 10000000;
  zona.letra = 'T';
}

void TPuntoUTM::Set_Zona_UTM(const TZona& z) {
  if (zona.numero == z.numero) return;
  DString error;
  Convierte_Zona__UTM(*this, z, error);
}

bool TPuntoUTM::Lee_X_Y(const char* xTexto, const char* yTexto, int numero, char ns) {
  x = Datof(xTexto, false);
  y = Datof(yTexto, false);
  zona.numero = (int8_t)numero;
  zona.Set_Letra_NS(ns);
  return true;
}

bool TPuntoUTM::Lee_X_Y(const char* xTexto, const char* yTexto, const char* zonaTexto, DString& error) {
  x = Datof(xTexto, false);
  y = Datof(yTexto, false);
  zona = zonaTexto;
  if (!zona.Ok()) {
    error = "Error in the UTM zome. It must be a value between 1 and 60";
    return false;
  }
  if (std::fabs(Norte_Desde_Ecuador(*this)) > 9886785) {
    error = "Error in the Y Coordinate";
    error << "(" << y << ")";
    return false;
  }
  if (x < 50000 || x > 950000) {
    error = "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000";
    return false;
  }
  return true;
}

void TPuntoUTM::Str_X(DString& texto) const {
  if (Ajuste_Int("Coordenadas", "Precision_Display", 0) == 2) texto.Dsprintf("%.2f", x);
  else texto.Dsprintf("%d", RoundIntI(x));
}

void TPuntoUTM::Str_Y(DString& texto) const {
  if (Ajuste_Int("Coordenadas", "Precision_Display", 0) == 2) texto.Dsprintf("%.2f", y);
  else texto.Dsprintf("%d", RoundIntI(y));
}

int Compara_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  if (a.zona.numero != b.zona.numero) return a.zona.numero < b.zona.numero ? -1 : 1;
  return a.x < b.x ? -1 : (a.x > b.x ? 1 : 0);
}

int Compara_UTMY(const TPuntoUTM& a, const TPuntoUTM& b) { return a.y < b.y ? -1 : (a.y > b.y ? 1 : 0); }

TPuntoUTM maximo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  TPuntoUTM r(a);
  if (b.zona.numero > a.zona.numero || (b.zona.numero == a.zona.numero && a.x < b.x)) {
    r.x = b.x;
    r.zona = b.zona;
  }
  return r;
}

TPuntoUTM minimo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b) {
  TPuntoUTM r(a);
  if (b.zona.numero < a.zona.numero || (b.zona.numero == a.zona.numero && a.x > b.x)) {
    r.x = b.x;
    r.zona = b.zona;
  }
  return r;
}

// ---------------------------------------------------------------------------

void TDatosProyTransversalMercator::Set_UTM(const TZona& zona) {
  lon0 = 6.0 * zona.numero - 183;
  lat0 = 0;
  falso_norte = zona.Es_Sur() ? 10000000 : 0;
  falso_este = 500000;
  k0 = 0.9996;
}

double Calcula_M(double phi, int datum) {
  if (std::fabs(phi) < 1e-10) return 0;
  const TDatum& d = ElipsoideOInterno(datum);
  double e2 = d.e2, e4 = e2 * e2, e6 = e4 * e2;
  return d.a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));
}

double Calcula_u1(double M, int datum) {
  const TDatum& d = ElipsoideOInterno(datum);
  double e2 = d.e2, e4 = e2 * e2, e6 = e4 * e2;
  return M / (d.a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
}

double Calcula_CasiniProj(double mu, int datum) {
  const TDatum& d = ElipsoideOInterno(datum);
  double e1 = d.e1, e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1;
  return mu + (3 * e1 / 2 - 27 * e13 / 32) * std::sin(2 * mu) + (21 * e12 / 16 - 55 * e14 / 32) * std::sin(4 * mu) +
         (151 * e13 / 96) * std::sin(6 * mu) + (1097 * e14 / 512) * std::sin(8 * mu);
}

bool Calcula_vnu(double phi, double& N, int datum) {
  const TDatum& d = ElipsoideOInterno(datum);
  double s = std::sin(phi);
  double w = 1 - d.e2 * s * s;
  if (w < 0) return false;
  N = d.a / std::sqrt(w);
  return true;
}

namespace {

const double rad_tm = 0.017453292519943295;
const double grados_tm = 57.29577951308232;

// Everything of the series that depends only on the ellipsoid and the projection's
// parameters, computed once for each pair rather than for each point.
struct TConstantesTM {
  // what they were computed for
  double a = 0, e2 = -1, lon0 = 0, lat0 = 0, k0 = 0, fe = 0, fn = 0;
  // the series' own
  double ep2 = 0, e1 = 0;
  double am0 = 0, am2 = 0, am4 = 0, am6 = 0;  // M(phi) = am0 phi - am2 sin 2phi + am4 sin 4phi - am6 sin 6phi
  double M0 = 0;                              // the meridian arc of the latitude of origin
  double j2 = 0, j4 = 0, j6 = 0, j8 = 0;      // footpoint latitude from the rectifying latitude
  double una_e2 = 0;                          // 1 - e^2
  double k_forward_x = 0, k_forward_y = 0;    // coefficients of the fifth and sixth powers
  // Reciprocals, so that a point costs multiplications rather than divisions.
  double inv_k0 = 0, inv_am0 = 0, inv_una_e2 = 0, inv_ak0 = 0;

  bool Vale(const TDatum& d, const TDatosProyTransversalMercator& p) const {
    return a == d.a && e2 == d.e2 && lon0 == p.lon0 && lat0 == p.lat0 && k0 == p.k0 && fe == p.falso_este &&
           fn == p.falso_norte;
  }

  void Calcula(const TDatum& d, const TDatosProyTransversalMercator& p) {
    a = d.a;
    e2 = d.e2;
    lon0 = p.lon0;
    lat0 = p.lat0;
    k0 = p.k0;
    fe = p.falso_este;
    fn = p.falso_norte;
    ep2 = d.ep2;
    e1 = d.e1;
    double e4 = e2 * e2, e6 = e4 * e2;
    am0 = a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256);
    am2 = a * (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024);
    am4 = a * (15 * e4 / 256 + 45 * e6 / 1024);
    am6 = a * (35 * e6 / 3072);
    M0 = Arco(lat0 * rad_tm);
    double e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1;
    j2 = 3 * e1 / 2 - 27 * e13 / 32;
    j4 = 21 * e12 / 16 - 55 * e14 / 32;
    j6 = 151 * e13 / 96;
    j8 = 1097 * e14 / 512;
    una_e2 = 1 - e2;
    k_forward_x = -58 * ep2;
    k_forward_y = -330 * ep2;
    inv_k0 = 1 / k0;
    inv_am0 = 1 / am0;
    inv_una_e2 = 1 / una_e2;
    inv_ak0 = 1 / (a * k0);
  }

  // The meridian arc from the sine and cosine of the latitude, the multiple angles by
  // recurrence rather than by three more sines.
  double Arco(double phi, double s, double c) const {
    if (std::fabs(phi) < 1e-10) return 0;
    double s2 = 2 * s * c, c2 = (c - s) * (c + s);
    double s4 = 2 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
    double s6 = s4 * c2 + c4 * s2;
    return am0 * phi - am2 * s2 + am4 * s4 - am6 * s6;
  }
  double Arco(double phi) const { return Arco(phi, std::sin(phi), std::cos(phi)); }
};

// A few recent sets per thread: the callers convert many points of one projection, or go
// back and forth between two zones. The set used last is tried first, without a call.
thread_local TConstantesTM cache_tm[4];
thread_local int ultimo_tm = 0;

const TConstantesTM& Busca_Constantes_TM(const TDatum& d, const TDatosProyTransversalMercator& p) {
  for (int i = 0; i < 4; i++)
    if (cache_tm[i].Vale(d, p)) return cache_tm[ultimo_tm = i];
  ultimo_tm = (ultimo_tm + 1) % 4;
  cache_tm[ultimo_tm].Calcula(d, p);
  return cache_tm[ultimo_tm];
}

inline const TConstantesTM& Constantes_TM(const TDatum& d, const TDatosProyTransversalMercator& p) {
  const TConstantesTM& c = cache_tm[ultimo_tm];
  return c.Vale(d, p) ? c : Busca_Constantes_TM(d, p);
}

const TDatum* Elipsoide_Resuelto(int datum) { return Elipsoide(Resuelve(datum)); }

// Sine and cosine of x + d from those of x, for a small d; false beyond 0.2 rad. The Taylor
// terms left out are under 1e-18 (a few terms below 0.01 rad, more up to 0.2).
[[gnu::always_inline]] inline bool Gira(double s, double c, double d, double& sd, double& cd) {
  constexpr double k6 = 1.0 / 6, k20 = 1.0 / 20, k42 = 1.0 / 42, k72 = 1.0 / 72, k110 = 1.0 / 110;
  constexpr double k12 = 1.0 / 12, k30 = 1.0 / 30, k56 = 1.0 / 56, k90 = 1.0 / 90, k132 = 1.0 / 132;
  double d2 = d * d, sn, cs;
  if (d2 < 1e-4) {
    sn = d * (1 - d2 * k6 * (1 - d2 * k20));
    cs = 1 - d2 * 0.5 * (1 - d2 * k12 * (1 - d2 * k30));
  } else if (d2 < 0.04) {
    sn = d * (1 - d2 * k6 * (1 - d2 * k20 * (1 - d2 * k42 * (1 - d2 * k72 * (1 - d2 * k110)))));
    cs = 1 - d2 * 0.5 * (1 - d2 * k12 * (1 - d2 * k30 * (1 - d2 * k56 * (1 - d2 * k90 * (1 - d2 * k132)))));
  } else {
    return false;
  }
  sd = s * cs + c * sn;
  cd = c * cs - s * sn;
  return true;
}

const double un_6 = 1.0 / 6, un_24 = 1.0 / 24, un_120 = 1.0 / 120, un_720 = 1.0 / 720;

// The forward series at latitude phi (radians, with its sine, cosine and the cosine's
// reciprocal) and dlon radians from the central meridian; N the prime-vertical radius there.
[[gnu::always_inline]] inline void Serie_Directa(const TConstantesTM& k, double phi, double s, double c, double inv_c,
                                                 double dlon, double N, double& x, double& y) {
  double t = s * inv_c;
  double T = t * t, C = k.ep2 * c * c;
  double A = dlon * c;
  double A2 = A * A;
  x = k.k0 * N * A * (1 + A2 * ((1 - T + C) * un_6 + A2 * (5 - 18 * T + T * T + 72 * C + k.k_forward_x) * un_120)) +
      k.fe;
  y = k.k0 * (k.Arco(phi, s, c) - k.M0 +
              N * t * A2 *
                  (0.5 + A2 * ((5 - T + 9 * C + 4 * C * C) * un_24 +
                               A2 * (61 - 58 * T + T * T + 600 * C + k.k_forward_y) * un_720))) +
      k.fn;
}

// The longitude difference is taken the short way round (a point just across the
// antimeridian is a few degrees from a zone-1 meridian, not 357). The series describes the
// hemisphere of the central meridian only: beyond 90 degrees, or off the globe, the point
// has no place on the projection.
inline bool En_Dominio(double dlon_grados, double lat_grados) {
  return std::fabs(dlon_grados) <= 90 && std::fabs(lat_grados) < 90.01;
}

bool Directa_TM(const TConstantesTM& k, const TPuntoGrados& grados, vector2D& salida) {
  double dlon = grados.x - k.lon0;
  if (!(std::fabs(dlon) <= 180)) dlon = std::remainder(dlon, 360.0);
  if (!En_Dominio(dlon, grados.y)) return false;
  double phi = grados.y * rad_tm, s = std::sin(phi), c = std::cos(phi);
  double w = 1 - k.e2 * s * s;
  if (w < 0) return false;
  Serie_Directa(k, phi, s, c, 1 / c, dlon * rad_tm, k.a / std::sqrt(w), salida.x, salida.y);
  return true;
}

// The inverse series: latitude and longitude difference in radians, and the footpoint
// latitude with its sine, cosine, w1 = 1 - e^2 sin^2, sqrt(w1) and 1 / sqrt(w1).
struct TInversa {
  double lat, dlon, phi1, s1, c1, w1, raiz_w1, inv_raiz_w1;
};

[[gnu::always_inline]] inline bool Serie_Inversa(const TConstantesTM& k, const vector2D& xy, TInversa& r) {
  double M1 = k.M0 + (xy.y - k.fn) * k.inv_k0;
  double mu = M1 * k.inv_am0;
  double smu = std::sin(mu), cmu = std::cos(mu);
  double s2 = 2 * smu * cmu, c2 = (cmu - smu) * (cmu + smu);
  double s4 = 2 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
  double s6 = s4 * c2 + c4 * s2, s8 = 2 * s4 * c4;
  double d1 = k.j2 * s2 + k.j4 * s4 + k.j6 * s6 + k.j8 * s8;
  r.phi1 = mu + d1;
  double s, c;
  if (!Gira(smu, cmu, d1, s, c)) {
    s = std::sin(r.phi1);
    c = std::cos(r.phi1);
  }
  double w = 1 - k.e2 * s * s;
  if (w < 0) return false;
  double raiz_w = std::sqrt(w);
  // One division gives both 1 / cos and 1 / sqrt(w).
  double inv = 1 / (c * raiz_w), inv_c = raiz_w * inv;
  r.s1 = s;
  r.c1 = c;
  r.w1 = w;
  r.raiz_w1 = raiz_w;
  r.inv_raiz_w1 = c * inv;
  double t = s * inv_c;
  double T1 = t * t, C1 = k.ep2 * c * c;
  // N1 / R1, with R1 = a (1 - e^2) / w^1.5 the meridional radius; D = (x - FE) / (N1 k0).
  double N1_R1 = w * k.inv_una_e2;
  double D = (xy.x - k.fe) * r.raiz_w1 * k.inv_ak0;
  double D2 = D * D;
  r.lat =
      r.phi1 - N1_R1 * t * D2 *
                   (0.5 - D2 * ((5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * k.ep2) * un_24 -
                                D2 * (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * k.ep2 - 3 * C1 * C1) * un_720));
  r.dlon = D *
           (1 - D2 * ((1 + 2 * T1 + C1) * un_6 -
                      D2 * (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * k.ep2 + 24 * T1 * T1) * un_120)) *
           inv_c;
  return true;
}

bool Inversa_TM(const TConstantesTM& k, const vector2D& xy, TPuntoGrados& grados) {
  TInversa r;
  if (!Serie_Inversa(k, xy, r)) return false;
  double lat = r.lat * grados_tm;
  double lon = (k.lon0 * rad_tm + r.dlon) * grados_tm;
  grados.x = lon;
  grados.y = lat;
  return std::fabs(lat) < 90.01 && std::fabs(lon) < 1800;
}

}  // namespace

bool Grados_a_TM(const TPuntoGrados& grados, vector2D& salida, int datum, const TDatosProyTransversalMercator& p) {
  const TDatum* d = Elipsoide_Resuelto(datum);
  return d && Directa_TM(Constantes_TM(*d, p), grados, salida);
}

bool TM_a_Grados(const vector2D& xy, TPuntoGrados& grados, int datum, const TDatosProyTransversalMercator& p) {
  const TDatum* d = Elipsoide_Resuelto(datum);
  return d && Inversa_TM(Constantes_TM(*d, p), xy, grados);
}

bool TM_a_Grados_Ajustado(const vector2D& xy, TPuntoGrados& g, int datum, const TDatosProyTransversalMercator& p) {
  const TDatum* d = Elipsoide_Resuelto(datum);
  if (!d) return false;
  const TConstantesTM& k = Constantes_TM(*d, p);
  TInversa r;
  if (!Serie_Inversa(k, xy, r)) return false;
  g.x = (k.lon0 * rad_tm + r.dlon) * grados_tm;
  g.y = r.lat * grados_tm;
  if (!(std::fabs(g.y) < 90.01 && std::fabs(g.x) < 1800)) return false;
  // The inverse series is up to a few millimetres short of the forward one (its footpoint
  // and the meridian arc disagree by a millimetre at mid latitudes, its powers of D by more
  // at 3 degrees from the central meridian); one Newton step on the forward series closes the
  // gap. The projection is conformal, so its Jacobian is the scale times the rotation by the
  // meridians' convergence; to first order that is plenty for a step of millimetres. The
  // forward series starts from what the footpoint already gave.
  if (!En_Dominio(r.dlon * grados_tm, g.y)) return true;
  double s, c, w, raiz_w, inv_raiz_w;
  if (Gira(r.s1, r.c1, r.lat - r.phi1, s, c)) {
    // sqrt(w) and its reciprocal from the footpoint's: w = w1 (1 + u), |u| below 2e-3.
    w = 1 - k.e2 * s * s;
    double u = (w - r.w1) * r.inv_raiz_w1 * r.inv_raiz_w1;
    raiz_w = r.raiz_w1 * (1 + u * (0.5 - u * (0.125 - u * (0.0625 - u * (5.0 / 128)))));
    inv_raiz_w = r.inv_raiz_w1 * (1 - u * (0.5 - u * (0.375 - u * (0.3125 - u * (35.0 / 128)))));
  } else {
    s = std::sin(r.lat);
    c = std::cos(r.lat);
    w = 1 - k.e2 * s * s;
    raiz_w = std::sqrt(std::fmax(w, 0.0));
    inv_raiz_w = 1 / raiz_w;
  }
  if (!(w > 0) || !(std::fabs(c) > 1e-12)) return true;
  double inv_c = 1 / c, N = k.a * inv_raiz_w;
  double fx, fy;
  Serie_Directa(k, r.lat, s, c, inv_c, r.dlon, N, fx, fy);
  double rx = xy.x - fx, ry = xy.y - fy;
  if (std::fabs(rx) < 1e-5 && std::fabs(ry) < 1e-5) return true;
  // Scale k0 (1 + e), so 1 / (k N) = sqrt(w) / (a k0) (1 - e) to well within what a step of
  // millimetres needs; the meridional radius is N (1 - e^2) / w.
  double A = r.dlon * c;
  double e = (1 + k.ep2 * c * c) * A * A * 0.5;
  double inv_kN = raiz_w * k.inv_ak0 * (1 - e);
  // The convergence is a few degrees at most here: its sine and cosine to fourth order.
  double gamma = r.dlon * s, g2 = gamma * gamma;
  double sg = gamma * (1 - g2 * un_6), cg = 1 - g2 * 0.5 * (1 - g2 * (1.0 / 12));
  // The east and north unit steps are (cos gamma, sin gamma) and (-sin gamma, cos gamma).
  double este = cg * rx + sg * ry, norte = -sg * rx + cg * ry;
  g.x += este * inv_kN * inv_c * grados_tm;
  g.y += norte * inv_kN * w * k.inv_una_e2 * grados_tm;
  return true;
}

bool Grados_a_UTM(const TPuntoGrados& grados, TPuntoUTM& utm, int desde, int hasta, DString& error,
                  const TZona* zona) {
  desde = Resuelve(desde);
  hasta = Resuelve(hasta);
  TPuntoGrados copia(grados);
  if (desde != hasta && !Transforma_Grados_Datum(copia, desde, hasta, error)) return false;
  utm.altura = copia.altura;
  auto pon_zona = [&] {
    if (zona) {
      utm.zona = *zona;
    } else {
      utm.zona.numero = Zona_De_Grados(copia.x, copia.y);
      utm.zona.Set_Letra_Grados(copia.y);
    }
  };
  pon_zona();
  TDatosProyTransversalMercator p;
  p.Set_UTM(utm.zona);
  vector2D xy;
  if (!Grados_a_TM(copia, xy, hasta, p)) return false;
  utm.x = xy.x;
  utm.y = xy.y;
  pon_zona();
  return true;
}

bool Paso_UTM_Local(const TPuntoGrados& g, TPasoUTM& paso) {
  if (!(g.y >= -80 && g.y <= 84) || !std::isfinite(g.x)) return false;
  const TDatum& d = ElipsoideOInterno(-1);
  const double phi = g.y * rad_tm, s = std::sin(phi), c = std::cos(phi), t2 = s * s / (c * c);
  const double dl = std::remainder(g.x - (6.0 * Zona_De_Grados(g.x, g.y) - 183), 360.0) * rad_tm;
  const double n2 = d.ep2 * c * c, l2 = dl * dl * c * c;
  paso.convergencia = dl * s * (1 + l2 / 3 * (1 + 3 * n2 + 2 * n2 * n2) + l2 * l2 / 15 * (2 - t2));
  paso.k = 0.9996 * (1 + l2 / 2 * (1 + n2) + l2 * l2 / 24 * (5 - 4 * t2 + 14 * n2 - 28 * t2 * n2));
  const double w = 1 - d.e2 * s * s, rw = std::sqrt(w);
  paso.metros_lat = d.a * (1 - d.e2) / (w * rw) * rad_tm;
  paso.metros_lon = d.a / rw * c * rad_tm;
  return paso.metros_lon > 0;
}

bool UTM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& grados, int desde, int hasta, DString& error) {
  desde = Resuelve(desde);
  hasta = Resuelve(hasta);
  if (std::fabs(Norte_Desde_Ecuador(utm)) > 9886785) {
    error = "utm.y superior a 9886785";
    return false;
  }
  if (std::fabs(utm.x) > 40000000) {
    error = "utm.x big out of domail value";
    return false;
  }
  grados.altura = utm.altura;
  TDatosProyTransversalMercator p;
  p.Set_UTM(utm.zona);
  if (!TM_a_Grados(utm, grados, desde, p)) {
    error = "error in TM_a_Grados";
    return false;
  }
  if (desde == hasta) return true;
  return Transforma_Grados_Datum(grados, desde, hasta, error);
}

bool Convierte_Zona__UTM(TPuntoUTM& utm, const TZona& zona, DString& error) {
  if (utm.zona.numero == zona.numero) return true;
  TPuntoGrados g;
  if (!UTM_a_Grados(utm, g, -1, -1, error)) return false;
  return Grados_a_UTM(g, utm, -1, -1, error, &zona);
}

bool Convierte_UTM_Datums(TPuntoUTM& utm, int desde, int hasta, DString& error) {
  int interno = Ajuste_Int("Coordenadas", "Datum", 0);
  if (!Datums.Existe(interno)) Ajuste_Set_Int("Coordenadas", "Datum", 0);
  desde = Resuelve(desde);
  hasta = Resuelve(hasta);
  if (desde == hasta) return true;
  TPuntoGrados g;
  if (!UTM_a_Grados(utm, g, desde, desde, error)) return false;
  if (!Transforma_Grados_Datum(g, desde, hasta, error)) return false;
  return Grados_a_UTM(g, utm, hasta, hasta, error, nullptr);
}
