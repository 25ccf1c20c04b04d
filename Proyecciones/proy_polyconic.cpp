#include "Proyecciones/proy_polyconic.h"

#include <cmath>
#include <cstdio>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"

static constexpr double kPi = 3.141592653589793;
static double Rad(double g) { return g * kPi / 180; }
static double Grad(double r) { return r * 180 / kPi; }

// Semi-major axis of the datum of the conversion; 0 for a datum the table does not hold.
static double Radio(int datum) {
  int d = Datums.Resuelve(datum);
  if (d < 0 || d >= Datums.Numero()) return 0;
  return Datums[d].a;
}

bool TProyeccionPolyconic::Calculos() {
  lon0_rad = Rad(lon0);
  return true;
}

bool TProyeccionPolyconic::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  double R = Radio(datum);
  if (!(R > 0)) return false;
  // The arc E' grows with the longitude difference itself: it is taken the short way round.
  double dl = std::remainder(Rad(g.x - lon0), 2 * kPi);
  double phi = Rad(g.y);
  double x, y;
  if (std::fabs(phi) <= 1e-10) {
    x = dl;
    y = kPi;
  } else {
    double e = dl * std::sin(phi), t = std::tan(phi);
    x = std::sin(e) / t;
    y = (1 - std::cos(e)) / t + phi + kPi;
  }
  v.x = R * x;
  v.y = R * y;
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool TProyeccionPolyconic::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double R = Radio(datum);
  if (!(R > 0) || !std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  double xp = v.x / R, A = v.y / R - kPi;
  if (std::fabs(A) <= 1e-10) {
    g.y = 0;
    g.x = lon0 + Grad(xp);
    return true;
  }
  double B = xp * xp + A * A, phi = A;
  bool converge = false;
  for (int i = 0; i < 10 && !converge; i++) {
    double t = std::tan(phi);
    double d = (A * (phi * t + 1) - phi - 0.5 * (phi * phi + B) * t) / ((phi - A) / t - 1);
    if (!std::isfinite(d)) return false;
    phi -= d;
    converge = std::fabs(d) <= 1e-10;
  }
  if (!converge) return false;
  // Outside the projection's sheet the sine would pass 1: no longitude answers there.
  double s = xp * std::tan(phi);
  if (std::fabs(s) > 1 + 1e-12) return false;
  s = std::fmax(-1.0, std::fmin(1.0, s));
  g.y = Grad(phi);
  g.x = lon0 + Grad(std::asin(s) / std::sin(phi));
  return std::isfinite(g.x) && std::isfinite(g.y);
}

void TProyeccionPolyconic::GetParams(TParamsProy& lista, bool) { lista.Anyade_Coord(lon0, "Lon Origin", false); }

void TProyeccionPolyconic::Guarda_IMP(DString& texto) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.8f,", lon0);
  texto << buf;
}

bool TProyeccionPolyconic::Lee_IMP(Vector<DString>& p) {
  if (p.Numero() < 2) return false;
  lon0 = p[1].atof(false);
  return true;
}

bool TProyeccionPolyconic::Lee_OZI(Vector<DString>& p) {
  if (p.Numero() < 3) return false;
  lon0 = p[2].atof(false);
  return true;
}

void TProyeccionPolyconic::Corta_Rect_Rejilla(TRectCoord& r) const { r.Excluye_Longs(lon0 - 90.5, lon0 + 90.5); }

TProyeccionVirtual* TProyeccionPolyconic::Crea_Copia() const {
  auto* c = new TProyeccionPolyconic();
  c->lon0 = lon0;
  c->Calculos();
  return c;
}
