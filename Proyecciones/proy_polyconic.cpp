#include "Proyecciones/proy_polyconic.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"

static constexpr double kPi_Polyconic = 3.141592653589793;
static double Rad_Polyconic(double g) { return g * kPi_Polyconic / 180; }
static double Grad_Polyconic(double r) { return r * 180 / kPi_Polyconic; }

// Semi-major axis of the datum of the conversion; 0 for a datum the table does not hold.
static double Radio(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return 0;
  return Datums[d].a;
}

bool TProyeccionPolyconic::Calculos() {
  lon0_rad = Rad_Polyconic(lon0);
  return true;
}

bool TProyeccionPolyconic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  double R = Radio(datum);
  if (!(R > 0)) return false;
  // The arc E' grows with the longitude difference itself: it is taken the short way round.
  double dl = std::remainder(Rad_Polyconic(g.x - lon0), 2 * kPi_Polyconic);
  double phi = Rad_Polyconic(g.y);
  double x, y;
  if (std::fabs(phi) <= 1e-10) {
    x = dl;
    y = kPi_Polyconic;
  } else {
    double e = dl * std::sin(phi), t = std::tan(phi);
    x = std::sin(e) / t;
    // 1 - cos E' written as 2 sin^2(E'/2): near the equator the difference is all rounding.
    double m = std::sin(e / 2);
    y = 2 * m * m / t + phi + kPi_Polyconic;
  }
  v.x = R * x;
  v.y = R * y;
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionPolyconic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double R = Radio(datum);
  if (!(R > 0) || !std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  double xp = v.x / R, A = v.y / R - kPi_Polyconic;
  if (std::fabs(A) <= 1e-10) {
    g.y = 0;
    g.x = lon0 + Grad_Polyconic(xp);
    return true;
  }
  // Newton's steps from phi = A alone stall or leave for another root far from the central
  // meridian; the root is kept bracketed in (0, min(|A|, pi/2)) and a step that leaves the
  // bracket is replaced by halving it. Solved for |A| and mirrored.
  double a = std::fabs(A), B = xp * xp + a * a;
  double lo = 0, hi = std::fmin(a, kPi_Polyconic / 2);
  double phi = a < kPi_Polyconic / 2 ? a : hi / 2;
  bool converge = false;
  for (int i = 0; i < 200 && !converge; i++) {
    double t = std::tan(phi);
    double f = (B - 2 * a * phi + phi * phi) * t - 2 * (a - phi);
    if (f == 0) break;
    if (f > 0)
      hi = phi;
    else
      lo = phi;
    double d = (a * (phi * t + 1) - phi - 0.5 * (phi * phi + B) * t) / ((phi - a) / t - 1);
    double nuevo = phi - d;
    if (!(nuevo > lo && nuevo < hi)) nuevo = 0.5 * (lo + hi);
    converge = std::fabs(nuevo - phi) <= 1e-12 || hi - lo <= 1e-15;
    phi = nuevo;
  }
  if (!(phi > 0) || !std::isfinite(phi)) return false;
  // The arc angle from both of its sides: the plain arcsine loses the quadrant past 90
  // degrees and has no answer off the sheet.
  double t = std::tan(phi);
  double arco = std::atan2(xp * t, 1 - (a - phi) * t);
  double dl = arco / std::sin(phi);
  if (!(std::fabs(dl) <= kPi_Polyconic + 1e-9)) return false;  // off the projection's sheet
  g.y = Grad_Polyconic(A < 0 ? -phi : phi);
  g.x = lon0 + Grad_Polyconic(dl);
  return std::isfinite(g.x) && std::isfinite(g.y);
}

void TProyeccionPolyconic::GetParams(TParamsProy& lista, bool) { lista.Anyade_Coord(lon0, "Lon Origin", false); }

void TProyeccionPolyconic::Guarda_IMP(DString& texto) const {
  Anyade_Numeros_Proy(texto, {lon0});
}

bool TProyeccionPolyconic::Lee_IMP(Vector<DString>& p) {
  return Lee_Numeros_Proy(p, 1, {&lon0});
}

bool TProyeccionPolyconic::Lee_OZI(Vector<DString>& p) {
  return Lee_Numeros_Proy(p, 2, {&lon0});
}

void TProyeccionPolyconic::Corta_Rect_Rejilla(TRectCoord& r) const { r.Excluye_Longs(lon0 - 90.5, lon0 + 90.5); }

TProyeccionVirtual* TProyeccionPolyconic::Crea_Copia() const {
  auto* c = new TProyeccionPolyconic();
  c->lon0 = lon0;
  c->Calculos();
  return c;
}
