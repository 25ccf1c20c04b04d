#include "Proyecciones/proy_ecef.h"

#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"

static constexpr double kPi_Ecef = 3.141592653589793;
// 1e-4 arc-second: the latitude iteration stops once a step is smaller.
static constexpr double kPasoFinal = 4.84813681109536e-10;

TProyeccionECEF::TProyeccionECEF(EProyeccion kind) : TProyeccionVirtual(kind), esfera(kind == PROY_ECEF_ESFERA) {
  usa_metros = true;
}

bool TProyeccionECEF::Elipsoide(double& a, double& e2) const {
  if (Datums.Numero() == 0) return false;
  const TDatum& d = Datums.datums[0];
  a = d.a;
  e2 = esfera ? 0 : d.e2;
  return std::isfinite(a) && a > 0 && std::isfinite(e2) && e2 >= 0 && e2 < 1;
}

bool TProyeccionECEF::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int) {
  double a, e2;
  if (!Elipsoide(a, e2)) return false;
  const double phi = g.y * kPi_Ecef / 180, lambda = g.x * kPi_Ecef / 180, h = g.altura;
  double sphi, cphi, slam, clam;
  sincos(phi, sphi, cphi);
  sincos(lambda, slam, clam);
  const double n = a / std::sqrt(1 - e2 * sphi * sphi);
  const double x = (n + h) * cphi * clam, y = (n + h) * cphi * slam, z = ((1 - e2) * n + h) * sphi;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  v.x = x;
  v.y = y;
  v.z = z;
  return true;
}

bool TProyeccionECEF::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  double a, e2;
  if (!Elipsoide(a, e2)) return false;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  // On the polar axis the longitude is undefined; receivers without a fix report (0, 0, 0).
  if (v.x == 0 && v.y == 0) return false;
  const double lambda = std::atan2(v.y, v.x);
  const double p = std::hypot(v.x, v.y);
  double phi = std::atan2(v.z, (1 - e2) * p), nuevo = phi;
  for (int i = 0; i < 20; i++) {
    const double s = std::sin(phi);
    const double n = a / std::sqrt(1 - e2 * s * s);
    nuevo = std::atan2(v.z + e2 * n * s, p);
    if (std::fabs(nuevo - phi) < kPasoFinal) break;
    phi = nuevo;
  }
  // The height along the normal in a form that holds up to the poles: p / cos(phi) - N
  // loses metres there, where cos(phi) keeps few significant digits.
  double s, c;
  sincos(nuevo, s, c);
  const double w = std::sqrt(1 - e2 * s * s);
  const double h = p * c + v.z * s - a * w;
  g.x = lambda * 180 / kPi_Ecef;
  g.y = nuevo * 180 / kPi_Ecef;
  g.altura = (float)h;
  return true;
}

TProyeccionVirtual* TProyeccionECEF::Crea_Copia() const {
  auto* c = new TProyeccionECEF(tipo);
  c->usa_metros = usa_metros;
  c->datum_preferido = datum_preferido;
  return c;
}
