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

bool Grados_a_TM(const TPuntoGrados& grados, vector2D& salida, int datum, const TDatosProyTransversalMercator& p) {
  datum = Resuelve(datum);
  const TDatum* d = Elipsoide(datum);
  if (!d) return false;
  const double rad = 0.017453292519943295;
  // The longitude difference is taken the short way round (a point just across the
  // antimeridian is a few degrees from a zone-1 meridian, not 357). The series describes the
  // hemisphere of the central meridian only: beyond 90 degrees, or off the globe, the point
  // has no place on the projection.
  double dlon = std::remainder(grados.x - p.lon0, 360.0);
  if (!(std::fabs(dlon) <= 90) || !(std::fabs(grados.y) < 90.01)) return false;
  double phi = grados.y * rad, N;
  if (!Calcula_vnu(phi, N, datum)) return false;
  double ep2 = d->ep2;
  double t = std::tan(phi), c = std::cos(phi);
  double T = t * t, C = ep2 * c * c;
  double A = dlon * rad * c;
  double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
  salida.x = p.k0 * N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * ep2) * A5 / 120) +
             p.falso_este;
  salida.y = p.k0 * (Calcula_M(phi, datum) - Calcula_M(p.lat0 * rad, datum) +
                     N * t * (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
                              (61 - 58 * T + T * T + 600 * C - 330 * ep2) * A6 / 720)) +
             p.falso_norte;
  return true;
}

bool TM_a_Grados(const vector2D& xy, TPuntoGrados& grados, int datum, const TDatosProyTransversalMercator& p) {
  datum = Resuelve(datum);
  const TDatum* d = Elipsoide(datum);
  if (!d) return false;
  const double rad = 0.017453292519943295;
  double M1 = Calcula_M(p.lat0 * rad, datum) + (xy.y - p.falso_norte) / p.k0;
  double mu = Calcula_u1(M1, datum);
  double phi1 = Calcula_CasiniProj(mu, datum), N1;
  if (!Calcula_vnu(phi1, N1, datum)) return false;
  double e2 = d->e2, ep2 = d->ep2;
  double t = std::tan(phi1), c = std::cos(phi1), s = std::sin(phi1);
  double T1 = t * t, C1 = ep2 * c * c;
  double R1 = d->a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
  double D = (xy.x - p.falso_este) / (N1 * p.k0);
  double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;
  double lat = (phi1 - (N1 * t / R1) * (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * ep2) * D4 / 24 +
                                        (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * ep2 - 3 * C1 * C1) * D6 / 720)) *
               57.29577951308232;
  double lon = (p.lon0 * rad + (D - (1 + 2 * T1 + C1) * D3 / 6 +
                                (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * ep2 + 24 * T1 * T1) * D5 / 120) / c) *
               57.29577951308232;
  grados.x = lon;
  grados.y = lat;
  return std::fabs(lat) < 90.01 && std::fabs(lon) < 1800;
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
      utm.zona.numero = Zona_De_Longitud(copia.x);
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
