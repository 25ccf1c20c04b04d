/*
 * Converts between geographic degrees and the plane of a Lambert conformal cone, and sets up the
 * fixed French zones. Calculos reduces the parameters to n, F and the radius at the origin
 * latitude, for the datum in datum_calculado. Both conversions call Usa_Datum first, which redoes
 * those constants when the datum changes. Going forward, a latitude becomes a radius and a
 * longitude an angle; going back, the radius gives t and Latitud_De_t the latitude. Code that
 * replaces the parameters sets datum_calculado to -1, so that the next conversion recomputes.
 */
#include "Proyecciones/proy_lambert.h"

#include <cmath>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"

static constexpr double kPi_Lambert = 3.141592653589793;
static double Rad_Lambert(double g) { return g * kPi_Lambert / 180; }
static double Grad_Lambert(double r) { return r * 180 / kPi_Lambert; }

// ---------------------------------------------------------------- shared base

double TBaseLambert::Semieje() const { return Datums[datum_calculado < 0 ? -1 : datum_calculado].a; }
double TBaseLambert::Excentricidad() const { return Datums[datum_calculado < 0 ? -1 : datum_calculado].e; }

// Radius of the parallel at phi divided by the semi-major axis: 1 at the equator, 0 at the poles.
// It turns negative for a latitude beyond 90 degrees, which Calculos uses to refuse such
// parallels.
double TBaseLambert::Calcula_m(double phi) const {
  double e = Excentricidad(), s = std::sin(phi);
  return std::cos(phi) / std::sqrt(1 - e * e * s * s);
}

// t falls from 1 at the equator to 0 at the north pole and grows without bound towards the south
// pole.
bool TBaseLambert::Calcula_t(double phi, double& t) const {
  double e = Excentricidad(), s = e * std::sin(phi);
  double q = std::tan(kPi_Lambert / 4 - phi / 2);
  // Written as a negated <= so that NaN is refused along with the huge tangents near the south
  // pole.
  if (!(std::fabs(q) <= 1e10)) return false;
  t = q / std::pow((1 - s) / (1 + s), e / 2);
  return true;
}

// F has the sign of n, so on a cone opening to the south this radius is negative; the inverse
// conversions give their distance the same sign.
double TBaseLambert::Calcula_r(double t) const { return Semieje() * F * std::pow(t, n); }

void TBaseLambert::Prepara_Latitud() {
  double e = Excentricidad();
  // The third flattening of the ellipsoid, n = (1 - sqrt(1 - e^2)) / (1 + sqrt(1 - e^2)).
  double b = std::sqrt(1 - e * e), k = (1 - b) / (1 + b);
  double k2 = k * k, k3 = k2 * k, k4 = k3 * k, k5 = k4 * k, k6 = k5 * k;
  // Geodetic minus conformal latitude as a sine series of the conformal one, to sixth order
  // in the third flattening: exact to round-off on the Earth's ellipsoids.
  coef_latitud[1] = 2 * k - 2 * k2 / 3 - 2 * k3 + 116 * k4 / 45 + 26 * k5 / 45 - 2854 * k6 / 675;
  coef_latitud[2] = 7 * k2 / 3 - 8 * k3 / 5 - 227 * k4 / 45 + 2704 * k5 / 315 + 2323 * k6 / 945;
  coef_latitud[3] = 56 * k3 / 15 - 136 * k4 / 35 - 1262 * k5 / 105 + 73814 * k6 / 2835;
  coef_latitud[4] = 4279 * k4 / 630 - 332 * k5 / 35 - 399572 * k6 / 14175;
  coef_latitud[5] = 4174 * k5 / 315 - 144838 * k6 / 6237;
  coef_latitud[6] = 601676 * k6 / 22275;
  // Latitud_De_t compares this with the current eccentricity to know whether the series applies.
  // The coefficients depend on e alone, so datums that differ just in size can share them.
  e_latitud = e;
}

bool TBaseLambert::Radio_De_Latitud(double phi, double& r) const {
  double e = Excentricidad(), s = std::sin(phi), c = std::cos(phi);
  // ln tan(pi/4 - phi/2) = -ln((1 + sin) / cos), written without cancellation on either side.
  double q = s >= 0 ? (1 + s) / c : c / (1 - s);
  // A latitude past a pole has a negative cosine and stops here, before the logarithm.
  if (!(q > 0)) return false;
  double ln_q = -std::log(q);
  // ln((1 + es) / (1 - es)) / 2 = atanh(es), by its series: es is below 0.1 on the Earth.
  static constexpr double impares[] = {1.0 / 19, 1.0 / 17, 1.0 / 15, 1.0 / 13, 1.0 / 11,
                                       1.0 / 9,  1.0 / 7,  1.0 / 5,  1.0 / 3};
  double x = e * s, x2 = x * x, p = 0;
  // Horner's scheme from the highest term down, which is why the table starts at 1/19 and ends at
  // 1/3. With es = 0.08 the first term left out is below 1e-24.
  for (double k : impares) p = p * x2 + k;
  double atanh_es = x * (1 + x2 * p);
  double ln_t = ln_q + e * atanh_es;
  // The limits of Calcula_t (|tan| above 1e10) and of the forward conversion (t below 1e-8).
  if (!(ln_q <= 23.025850929940457) || !(ln_t >= -18.420680743952367)) return false;
  r = Semieje() * F * std::exp(n * ln_t);
  return std::isfinite(r);
}

// Undoes Calcula_t. The conformal latitude chi comes straight from t, and the series adds the
// small difference to the geodetic one; without matching coefficients a fixed-point iteration does
// the same work.
bool TBaseLambert::Latitud_De_t(double t, double& phi) const {
  double e = Excentricidad();
  if (e == e_latitud) {
    // Refuses NaN as well as negative values. Infinity passes and gives the south pole, since
    // atan(inf) is pi/2.
    if (!(t >= 0)) return false;
    double chi = kPi_Lambert / 2 - 2 * std::atan(t);
    // Clenshaw's sum of coef[k] sin(2k chi).
    double s2 = std::sin(2 * chi), c2 = std::cos(2 * chi), ar = 2 * c2, b1 = 0, b2 = 0;
    // Runs from the highest harmonic down, so one sine and one cosine serve all six terms. Index 0
    // of the table stays unused, which keeps k equal to the harmonic's number.
    for (int k = 6; k >= 1; k--) {
      double b0 = coef_latitud[k] + ar * b1 - b2;
      b2 = b1;
      b1 = b0;
    }
    phi = chi + s2 * b1;
    return std::isfinite(phi);
  }
  // Constants not yet made for this datum: iterated to the limit of the doubles (a looser
  // stop leaves centimetres of error).
  phi = 0;
  // Each pass puts the last latitude into the eccentricity factor and solves for a new one. After
  // 100 passes the last value is accepted if finite.
  for (int i = 0; i < 100; i++) {
    double s = e * std::sin(phi);
    double q = (1 - s) / (1 + s);
    if (q < 0) return false;
    double nuevo = kPi_Lambert / 2 - 2 * std::atan(t * std::pow(q, e / 2));
    bool fin = std::fabs(nuevo - phi) <= 1e-14;
    phi = nuevo;
    if (fin) return std::isfinite(phi);
  }
  return std::isfinite(phi);
}

// Angle of a plane point about the cone's apex; both terms take the sign of n so that
// cones opening to the south give the right quadrant.
static double Theta(double n, double dx, double dy) {
  // Example with n = -0.5, dx = 10, dy = -1000000: atan2(-10, 1000000) is about -0.00001, and
  // dividing by n gives +0.00002 radians, east of the central meridian. Without the sign change
  // the angle would be close to pi.
  return n < 0 ? std::atan2(-dx, -dy) : std::atan2(dx, dy);
}

// ---------------------------------------------------------------- two standard parallels

DString TProyeccionLambert_2SP::Nombre_Trad() const {
  if (nombre == "Lambert 2SP") return "Lambert Conformal Conic";
  return nombre;
}

// Recomputes the constants only when the resolved datum differs from the one they were made for,
// so a run of conversions on one datum pays for them once.
bool TProyeccionLambert_2SP::Usa_Datum(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return false;
  if (d != datum_calculado) {
    datum_calculado = d;
    Calculos();
  }
  return true;
}

// Works in local variables and stores the cone's constants only after the checks have passed, so
// refused parameters never leave a mixture of old and new n, F and tF.
bool TProyeccionLambert_2SP::Calculos() {
  lat1_rad = Rad_Lambert(lat1);
  lat2_rad = Rad_Lambert(lat2);
  lat_origen_rad = Rad_Lambert(lat_origen);
  lon0_rad = Rad_Lambert(lon0);
  if (Datums.Numero() == 0) return false;
  double a1, a2, b1, b2;
  a1 = Calcula_m(lat1_rad);
  a2 = Calcula_m(lat2_rad);
  if (!Calcula_t(lat1_rad, b1) || !Calcula_t(lat2_rad, b2)) return false;
  // Parallels beyond a pole give a negative m or t, whose logarithm below would be NaN.
  if (a1 < 0 || a2 < 0 || b1 < 0 || b2 < 0) return false;
  double nn;
  // With equal parallels the quotient of logarithms would be 0 / 0.
  if (std::fabs(lat1 - lat2) < 1e-12) {
    // Equal parallels: the tangent cone of that parallel.
    nn = std::sin(lat1_rad);
  } else {
    // For parallels 44 and 49 this gives about 0.7256, close to the sine of the middle latitude
    // 46.5.
    nn = (std::log(a1) - std::log(a2)) / (std::log(b1) - std::log(b2));
  }
  // Parallels such as -30 and 30 give n = 0: the cone has become a cylinder, and the divisions by
  // n have no result.
  if (!(std::fabs(nn) >= 1e-8)) return false;
  // Scales the cone so that the radius at the first parallel is a * m1 / n, which makes the scale
  // there exactly 1.
  double ff = a1 / (nn * std::pow(b1, nn));
  if (!(std::fabs(ff) >= 1e-9)) return false;
  double tf;
  if (!Calcula_t(lat_origen_rad, tf)) return false;
  m1 = a1, m2 = a2, t1 = b1, t2 = b2, n = nn, F = ff, tF = tf;
  // Calcula_r reads n and F, so they must already be stored. This radius puts the origin latitude
  // on the false northing along the central meridian.
  rF = Calcula_r(tF);
  Prepara_Latitud();
  return true;
}

bool TProyeccionLambert_2SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  if (!Usa_Datum(datum)) return false;
  double r;
  if (!Radio_De_Latitud(Rad_Lambert(g.y), r)) return false;
  // On the central meridian theta is 0, so x is the false easting and y is the false northing plus
  // rF - r.
  double theta = n * (Rad_Lambert(g.x) - lon0_rad);
  v.x = falso_este + r * std::sin(theta);
  v.y = falso_norte + rF - r * std::cos(theta);
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionLambert_2SP::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  // A cone with no usable n on a datum already tried fails at once. At -1 the constants have not
  // been made for a table entry yet, so the test is left until after Usa_Datum.
  if (!(std::fabs(n) >= 1e-9) && datum_calculado >= 0) return false;
  if (!Usa_Datum(datum)) return false;
  if (!(std::fabs(n) >= 1e-9)) return false;
  double norte = v.y;
  // Lets a derived class adjust the northing before it is used; it works on a copy because v is
  // const.
  Verifica_N_Zona(norte);
  double dx = v.x - falso_este, dy = rF - (norte - falso_norte);
  double r = std::hypot(dx, dy);
  if (n < 0) r = -r;
  double aF = Semieje() * F;
  if (!(std::fabs(aF) >= 1e-4)) return false;
  // Inverts r = a F t^n. Both r and aF carry the sign of n, so the base is not negative. At the
  // apex r is 0, and t becomes 0 for n > 0 or infinity for n < 0: the pole the cone closes at.
  double t = std::pow(r / aF, 1 / n);
  double phi;
  if (!Latitud_De_t(t, phi)) return false;
  g.y = Grad_Lambert(phi);
  g.x = Grad_Lambert(Theta(n, dx, dy) / n + lon0_rad);
  return std::isfinite(g.x) && std::isfinite(g.y);
}

void TProyeccionLambert_2SP::GetParams(TParamsProy& lista, bool para_editar) {
  // A projection filled from the standard table offers no parameters for editing, but still lists
  // them for display.
  if (para_editar && estandar) return;
  lista.Anyade_Coord(lat1, "Lat Standard 1", true);
  lista.Anyade_Coord(lat2, "Lat Standard 2", true);
  lista.Anyade_Coord(lat_origen, "Origin Lat:", true);
  lista.Anyade_Coord(lon0, "Origin Lon:", false);
  lista.Anyade_Double(falso_este, "False Easting");
  lista.Anyade_Double(falso_norte, "False Northing");
}

void TProyeccionLambert_2SP::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lat1, lat2, lat_origen, lon0, falso_este, falso_norte});
}

bool TProyeccionLambert_2SP::Lee_IMP(Vector<DString>& p) {
  // The addresses must stay in the order Guarda_IMP writes the values, or a saved projection would
  // come back with its parameters exchanged.
  if (!Lee_Numeros_Proy(p, 1, {&lat1, &lat2, &lat_origen, &lon0, &falso_este, &falso_norte})) return false;
  // Without this, Usa_Datum could find the same datum index as before and keep constants made from
  // the old parameters.
  datum_calculado = -1;
  Calculos();
  return true;
}

bool TProyeccionLambert_2SP::Lee_OZI(Vector<DString>& p) {
  // Word 7 is the last one read, so a shorter line is refused before any field changes.
  if (p.Numero() < 8) return false;
  lon0 = p[2].atof(false);
  falso_este = p[4].atof(false);
  falso_norte = p[5].atof(false);
  lat1 = p[6].atof(false);
  lat2 = p[7].atof(false);
  lat_origen = (lat1 + lat2) / 2;
  datum_calculado = -1;
  Calculos();
  return true;
}

// Takes up to six pieces separated by bars, with the central longitude ahead of the origin
// latitude, unlike the IMP order. A piece that does not parse leaves its parameter as it was.
bool TProyeccionLambert_2SP::LeeParametros_E00(const char* texto, DString&) {
  Vector<DString> palabras;
  DString(texto ? texto : "").Separa_En_Palabras("|", palabras);
  double* destino[6] = {&lat1, &lat2, &lon0, &lat_origen, &falso_este, &falso_norte};
  for (int i = 0; i < palabras.Numero() && i < 6; i++) {
    std::string w = palabras[i].c_str();
    size_t barra = w.find('/');
    // Drops whatever follows a slash: 45.5/x is read as 45.5.
    if (barra != std::string::npos) w.resize(barra);
    double x = 0;
    if (Lee_Decimal_Proy(w.c_str(), x)) *destino[i] = x;
  }
  datum_calculado = -1;
  Calculos();
  return true;
}

bool TProyeccionLambert_2SP::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) {
  // Refused before anything is assigned, so the object keeps its earlier definition.
  if (d.claves != 1023) return false;
  tipo = kind;
  nombre = d.nombre;
  lat1 = d.lat1;
  lat2 = d.lat2;
  Copia_Origen_Standard(d, lat_origen, lon0, falso_este, falso_norte);
  datum_preferido = d.datum_preferido;
  estandar = true;
  datum_calculado = -1;
  // Unlike the text readers, this passes on the outcome of Calculos, so an entry that gives no
  // cone is reported as a failure.
  return Calculos();
}

void TProyeccionLambert_2SP::Corta_Rect_Rejilla(TRectCoord& r) const {
  double m = (lat1 + lat2) / 2;
  // Keeps the band inside the poles: parallels 44 and 49 have their middle at 46.5 and give 1.5 to
  // 90, not 91.5.
  r.Excluye_Lats(std::fmax(m - 45, -90), std::fmin(m + 45, 90));
}

// Copies the definition and lets the destination work out its own constants. A new parameter must
// be added here too, or copies will lose it.
void TProyeccionLambert_2SP::Exporta_Datos_Lambert(TProyeccionLambert_2SP& c) const {
  c.lat1 = lat1;
  c.lat2 = lat2;
  c.lat_origen = lat_origen;
  c.lon0 = lon0;
  c.falso_este = falso_este;
  c.falso_norte = falso_norte;
  c.datum_preferido = datum_preferido;
  c.nombre = nombre;
  c.puntos_verif = puntos_verif;
  c.offsets_proy = offsets_proy;
  c.estandar = estandar;
  c.datum_calculado = -1;
  c.Calculos();
}

// The caller owns the returned object.
TProyeccionVirtual* TProyeccionLambert_2SP::Crea_Copia() const {
  auto* c = new TProyeccionLambert_2SP();
  Exporta_Datos_Lambert(*c);
  return c;
}

// ---------------------------------------------------------------- one standard parallel

TProyeccionLambert_1SP::TProyeccionLambert_1SP() : TProyeccionVirtual(PROY_LAMBERT_1SP) {
  lon0 = -77;
  falso_este = 250000;
  falso_norte = 150000;
}

// Adds the scale factor to the base radius. Radio_De_Latitud leaves k0 out, which is why the
// forward conversion of this class goes through Calcula_t and this method.
double TProyeccionLambert_1SP::Calcula_r(double t) const { return Semieje() * F * std::pow(t, n) * k0; }

// The constants follow the datum of each conversion, as in the two-parallel form.
bool TProyeccionLambert_1SP::Usa_Datum(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return false;
  if (d != datum_calculado) {
    datum_calculado = d;
    Calculos();
  }
  return true;
}

bool TProyeccionLambert_1SP::Calculos() {
  lat_origen_rad = Rad_Lambert(lat_origen);
  lon0_rad = Rad_Lambert(lon0);
  if (Datums.Numero() == 0) return false;
  double t;
  if (!Calcula_t(lat_origen_rad, t)) return false;
  // The cone touches the ellipsoid at the origin latitude, so n is its sine: 18 degrees gives
  // about 0.309.
  double nn = std::sin(lat_origen_rad);
  // Refuses an origin at the north pole, where t reaches 0, and one at the equator, where n does.
  if (!(t >= 1e-5) || !(std::fabs(nn) >= 1e-8)) return false;
  t0 = t;
  n = nn;
  m0 = Calcula_m(lat_origen_rad);
  F = m0 / (n * std::pow(t0, n));
  // Must follow n and F, which Calcula_r reads; k0 is already included in the result.
  r0 = Calcula_r(t0);
  Prepara_Latitud();
  return true;
}

bool TProyeccionLambert_1SP::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  if (!Usa_Datum(datum)) return false;
  double t;
  // Past the north pole t is negative, and raising it to the fractional power n would give NaN.
  if (!Calcula_t(Rad_Lambert(g.y), t) || !(t >= 0)) return false;
  double r = Calcula_r(t);
  double theta = n * (Rad_Lambert(g.x) - lon0_rad);
  v.x = falso_este + r * std::sin(theta);
  v.y = falso_norte + r0 - r * std::cos(theta);
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionLambert_1SP::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  if (!Usa_Datum(datum)) return false;
  if (!(std::fabs(n) >= 1e-9)) return false;
  double dx = v.x - falso_este, dy = r0 - (v.y - falso_norte);
  double r = std::hypot(dx, dy);
  if (n < 0) r = -r;
  double aF = Semieje() * F;
  if (!(std::fabs(aF) >= 1e-6)) return false;
  // Divides by k0 as well, since Calcula_r multiplied by it.
  double t = std::pow(r / (aF * k0), 1 / n);
  double phi;
  if (!Latitud_De_t(t, phi)) return false;
  g.y = Grad_Lambert(phi);
  g.x = Grad_Lambert(Theta(n, dx, dy) / n + lon0_rad);
  return std::isfinite(g.x) && std::isfinite(g.y);
}

void TProyeccionLambert_1SP::GetParams(TParamsProy& lista, bool) {
  Anyade_Params_Origen(lista, lat_origen, lon0, falso_este, falso_norte);
  lista.Anyade_Double(k0, "Scale Factor");
}

void TProyeccionLambert_1SP::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lat_origen, lon0, falso_este, falso_norte, k0});
}

bool TProyeccionLambert_1SP::Lee_IMP(Vector<DString>& p) {
  // The same order as in Guarda_IMP, with the scale factor last.
  if (!Lee_Numeros_Proy(p, 1, {&lat_origen, &lon0, &falso_este, &falso_norte, &k0})) return false;
  datum_calculado = -1;
  Calculos();
  return true;
}

bool TProyeccionLambert_1SP::LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) {
  if (d.claves != 255) return false;
  tipo = kind;
  nombre = d.nombre;
  Copia_Origen_Standard(d, lat_origen, lon0, falso_este, falso_norte);
  k0 = d.escala;
  datum_preferido = d.datum_preferido;
  estandar = true;
  datum_calculado = -1;
  return Calculos();
}

TProyeccionVirtual* TProyeccionLambert_1SP::Crea_Copia() const {
  auto* c = new TProyeccionLambert_1SP();
  c->lat_origen = lat_origen;
  c->lon0 = lon0;
  c->falso_este = falso_este;
  c->falso_norte = falso_norte;
  c->k0 = k0;
  c->Calculos();
  return c;
}

// ---------------------------------------------------------------- French zones

static const char* const kNTF = "NTF France";

// The table may carry the French datum under its short name only.
static int Busca_Datum_Zona(const char* nombre) {
  int d = Datums.Obten_Datum_Str(nombre);
  // Compares addresses, not text: the French zones pass kNTF itself, so the shorter name is tried
  // for them alone.
  if (d < 0 && nombre == kNTF) d = Datums.Obten_Datum_Str("NTF");
  return d;
}

TProyeccionLambertFija::TProyeccionLambertFija(EProyeccion t, const char* nombre_zona, const char* datum,
                                               double l1, double l2, double lf, double lon, double fe,
                                               double fn)
    : TProyeccionLambert_2SP(t), nombre_datum(datum) {
  nombre = nombre_zona;
  datum_preferido = Busca_Datum_Zona(datum);
  lat1 = l1;
  lat2 = l2;
  lat_origen = lf;
  lon0 = lon;
  falso_este = fe;
  falso_norte = fn;
  // If the datum table is still empty this does nothing lasting: datum_calculado stays at -1 and
  // the first conversion that finds a datum makes the constants.
  Calculos();
}

bool TProyeccionLambertFija::Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                                                     int& datum) const {
  // A zone without a check point of its own falls back on the general form's points.
  if (punto_plano.x == 0 && punto_plano.y == 0) return TProyeccionLambert_2SP::Get_Puntos_Comprovacion(grados, planos, datum);
  // Looks the datum up again when the constructor did not find it.
  int d = datum_preferido >= 0 ? datum_preferido : Busca_Datum_Zona(nombre_datum);
  if (d < 0) return false;
  datum = d;
  grados.Anyade(punto_grados);
  planos.Anyade(punto_plano);
  return true;
}

TProyeccionVirtual* TProyeccionLambertFija::Crea_Copia() const {
  TProyeccionLambertFija* c = nullptr;
  // Chooses the class by type because its constructor supplies the datum name and check point,
  // which Exporta_Datos_Lambert does not copy.
  switch (tipo) {
    case PROY_LAMBERT_I: c = new TProyeccionLambert_I(); break;
    case PROY_LAMBERT_II: c = new TProyeccionLambert_II(); break;
    case PROY_LAMBERT_III: c = new TProyeccionLambert_III(); break;
    case PROY_LAMBERT_IV: c = new TProyeccionLambert_IV(); break;
    case PROY_LAMBERT_II_ETENDU: c = new TProyeccionLambert_II_etendu(); break;
    default: c = new TProyeccionLambert_93(); break;
  }
  Exporta_Datos_Lambert(*c);
  return c;
}

// Parallels are in decimal degrees: 48.59852277777778 is 48 degrees 35 minutes 54.682 seconds. The
// Paris constant is passed as the central longitude.
TProyeccionLambert_I::TProyeccionLambert_I()
    : TProyeccionLambertFija(PROY_LAMBERT_I, "France Lambert I", kNTF, 48.59852277777778, 50.39591166666666, 49.5,
                             grados_latitud_paris, 600000, 1200000) {}

TProyeccionLambert_II::TProyeccionLambert_II()
    : TProyeccionLambertFija(PROY_LAMBERT_II, "France Lambert II", kNTF, 45.898918888888886, 47.696014444444444,
                             46.8, grados_latitud_paris, 600000, 2200000) {}

TProyeccionLambert_III::TProyeccionLambert_III()
    : TProyeccionLambertFija(PROY_LAMBERT_III, "France Lambert III", kNTF, 43.19929138888889, 44.99609388888889,
                             44.1, grados_latitud_paris, 600000, 3200000) {}

TProyeccionLambert_IV::TProyeccionLambert_IV()
    : TProyeccionLambertFija(PROY_LAMBERT_IV, "France Lambert IV", kNTF, 41.56038777777778, 42.76766333333333,
                             42.165, grados_latitud_paris, 234.358, 4185861.369) {}

static DString Nombre_II_Etendu() {
  DString t = Texto_Idioma("Opciones", 263);
  // Falls back on English when the language table gives an empty text.
  return t.strlen() ? t : DString("France Lambert II extended");
}

// The same cone and false origin as TProyeccionLambert_II; the type, the name and the check point
// set it apart.
TProyeccionLambert_II_etendu::TProyeccionLambert_II_etendu()
    : TProyeccionLambertFija(PROY_LAMBERT_II_ETENDU, "", kNTF, 45.898918888888886, 47.696014444444444, 46.8,
                             grados_latitud_paris, 600000, 2200000) {
  nombre = Nombre_II_Etendu();
  // The zone's own value for its check point on Clarke 1880 (IGN), to the millimetre.
  punto_grados = TPuntoGrados(7.737222222222222, 48.6);
  punto_plano = vector3D(998136.8835, 2413822.2492, 0);
}

// Longitude 3, latitude 46.5 lands on the false origin, 700000 east and 6600000 north, up to
// rounding.
TProyeccionLambert_93::TProyeccionLambert_93()
    : TProyeccionLambertFija(PROY_LAMBERT_93, "Lambert 93", "WGS84", 44, 49, 46.5, 3, 700000, 6600000) {
  // The projection's own value for its check point (a rounded survey value is metres off).
  punto_grados = TPuntoGrados(7.736722222222222, 48.59997222222223);
  punto_plano = vector3D(1049053.189, 6843780.226, 0);
}
