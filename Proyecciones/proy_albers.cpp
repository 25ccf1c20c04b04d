#include "Proyecciones/proy_albers.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

static constexpr double kPi = 3.141592653589793;
static double Rad(double g) { return g * kPi / 180; }
static double Grad(double r) { return r * 180 / kPi; }

// q of the authalic sphere for a latitude of sine s.
static double qsfnz(double e, double s) {
  if (e > 1e-7) {
    double con = e * s;
    return (1 - e * e) * (s / (1 - con * con) - (0.5 / e) * std::log((1 - con) / (1 + con)));
  }
  return 2 * s;
}

// The latitude whose q is qs, by Newton steps from the spherical value.
static bool phi1z(double e, double qs, double& phi) {
  phi = std::asin(std::fmax(-1.0, std::fmin(1.0, qs / 2)));
  if (e < 1e-10) return true;
  for (int i = 0; i < 25; i++) {
    if (!(std::fabs(phi) <= 1e15)) return false;
    double s = std::sin(phi), c = std::cos(phi);
    double con = e * s, com = 1 - con * con;
    double d = 0.5 * com * com / c *
               (qs / (1 - e * e) - s / com + (0.5 / e) * std::log((1 - con) / (1 + con)));
    phi += d;
    if (std::fabs(d) <= 1e-7) return std::isfinite(phi);
  }
  return false;
}

TProyeccionAlbers::TProyeccionAlbers() : TProyeccionVirtual(PROY_ALBERS) {
  otros_nombres = "Albers Conical Equal Area";
}

bool TProyeccionAlbers::Calculos() {
  lat1_rad = Rad(lat1);
  lat2_rad = Rad(lat2);
  lat0_rad = Rad(lat0);
  lon0_rad = Rad(lon0);
  constantes_validas = false;
  if (Datums.Numero() == 0) return false;
  int d = Datums.Resuelve(datum_calculado);
  if (d < 0 || d >= Datums.Numero()) return false;
  a = Datums[d].a;
  b = Datums[d].b;
  e2 = 1 - (b / a) * (b / a);
  e = std::sqrt(std::fmax(e2, 0.0));
  double s1 = std::sin(lat1_rad), s2 = std::sin(lat2_rad);
  double ms1 = std::cos(lat1_rad) / std::sqrt(1 - e2 * s1 * s1);
  double ms2 = std::cos(lat2_rad) / std::sqrt(1 - e2 * s2 * s2);
  double qs1 = qsfnz(e, s1), qs2 = qsfnz(e, s2), qs0 = qsfnz(e, std::sin(lat0_rad));
  n = std::fabs(lat1_rad - lat2_rad) > 1e-10 ? (ms1 * ms1 - ms2 * ms2) / (qs2 - qs1) : s1;
  C = ms1 * ms1 + n * qs1;
  rho0 = a * std::sqrt(C - n * qs0) / n;
  // Parallels symmetric about the equator (n = 0) or an origin the cone cannot reach give
  // no projection: conversions then fail instead of returning NaN.
  constantes_validas = std::fabs(n) >= 1e-10 && std::isfinite(rho0) && std::isfinite(C);
  return constantes_validas;
}

// The constants follow the datum of each conversion; the internal datum is resolved each
// time, so a change of the setting is seen by the next conversion.
bool TProyeccionAlbers::Usa_Datum(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return false;
  if (d != datum_calculado) {
    datum_calculado = d;
    Calculos();
  }
  return constantes_validas;
}

bool TProyeccionAlbers::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  if (!Usa_Datum(datum)) return false;
  double q = qsfnz(e, std::sin(Rad(g.y)));
  double r2 = C - n * q;
  if (r2 < 0) {
    // Rounding at the pole the cone closes at; anything more is outside the projection.
    if (r2 < -1e-12) return false;
    r2 = 0;
  }
  double rho = a * std::sqrt(r2) / n;
  double theta = n * (Rad(g.x) - lon0_rad);
  double x = falso_este + rho * std::sin(theta);
  double y = falso_norte + rho0 - rho * std::cos(theta);
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  v.x = x;
  v.y = y;
  return true;
}

bool TProyeccionAlbers::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  if (!Usa_Datum(datum)) return false;
  double x = v.x - falso_este, y = rho0 - (v.y - falso_norte);
  double rho = std::hypot(x, y), s = 1;
  if (n < 0) {
    rho = -rho;
    s = -1;
  }
  // Both terms take the sign of n so the angle keeps its quadrant on every cone.
  double theta = rho != 0 ? std::atan2(s * x, s * y) : 0;
  double qs = (C - (rho * n / a) * (rho * n / a)) / n;
  double phi;
  if (e >= 1e-10) {
    double k = 1 - 0.5 * (1 - e2) * std::log((1 - e) / (1 + e)) / e;
    if (std::fabs(std::fabs(k) - std::fabs(qs)) > 1e-10) {
      if (!phi1z(e, qs, phi)) return false;
    } else {
      phi = qs >= 0 ? kPi / 2 : -kPi / 2;
    }
  } else if (!phi1z(e, qs, phi)) {
    return false;
  }
  double lon = Grad(theta / n + lon0_rad), lat = Grad(phi);
  if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
  g.x = lon;
  g.y = lat;
  return true;
}

void TProyeccionAlbers::GetParams(TParamsProy& lista, bool) {
  lista.Anyade_Coord(lat1, "Lat Standard 1", true);
  lista.Anyade_Coord(lat2, "Lat Standard 2", true);
  lista.Anyade_Coord(lat0, "Origin Lat:", true);
  lista.Anyade_Coord(lon0, "Origin Lon:", false);
  lista.Anyade_Double(falso_este, "False Easting");
  lista.Anyade_Double(falso_norte, "False Northing");
}

void TProyeccionAlbers::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lat1, lat2, lat0, lon0, falso_este, falso_norte});
}

bool TProyeccionAlbers::Lee_IMP(Vector<DString>& p) {
  if (!Lee_Numeros_Proy(p, 1, {&lat1, &lat2, &lat0, &lon0, &falso_este, &falso_norte})) return false;
  datum_calculado = -2;
  Calculos();
  return true;
}

void TProyeccionAlbers::Corta_Rect_Rejilla(TRectCoord& r) const {
  double m = (lat1 + lat2) / 2;
  r.Excluye_Lats(std::fmax(m - 45, -90), std::fmin(m + 45, 90));
}

TProyeccionVirtual* TProyeccionAlbers::Crea_Copia() const {
  auto* c = new TProyeccionAlbers();
  c->lat1 = lat1;
  c->lat2 = lat2;
  c->lon0 = lon0;
  c->lat0 = lat0;
  c->falso_este = falso_este;
  c->falso_norte = falso_norte;
  c->datum_preferido = datum_preferido;
  c->Calculos();
  return c;
}
