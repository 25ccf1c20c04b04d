/*
 * Implements three cylindrical maps in which x is proportional to longitude and only the spacing
 * of the parallels differs. The two Mercators scale by the datum's semi-major axis, while the
 * equirectangular one ignores the datum and uses fixed factors. Nothing is cached between calls,
 * so conversions can run in any order. Height passes through v.z and is narrowed to float on the
 * way back.
 */
#include "Proyecciones/proy_mercator.h"

#include <cmath>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"

static constexpr double kGradosRad = 57.29577951308232;
static constexpr double kExc = 0.08181919084262188;

static double Semieje(int datum) { return Datums[datum].a; }

DString TProyeccionMercator::Nombre_Trad() const {
  DString t = Texto_Idioma("Mapas", 22);
  return t.strlen() ? t : DString("Mercator");
}

bool TProyeccionMercator::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  double a = Semieje(datum);
  double t = std::tan(g.y * M_PI / 180 * 0.5 + M_PI / 4);
  // t is 1 at the equator, giving y = 0, and falls to 0 at the south pole, where the logarithm
  // diverges. The negated test also stops NaN.
  if (!(t >= 1e-9)) return false;
  v.x = M_PI * g.x / 180 * a;
  v.y = a * std::log(t);
  v.z = g.altura;
  return true;
}

bool TProyeccionMercator::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double a = Semieje(datum);
  double l = v.x / a, u = v.y / a;
  // Keeps the exponential finite, as a double overflows a little above 709, and refuses NaN.
  if (!(std::fabs(u) <= 500)) return false;
  g.y = (std::atan(std::exp(u)) - M_PI / 4) * 2 * kGradosRad;
  g.x = l * kGradosRad;
  g.altura = (float)v.z;
  return true;
}

// Mercator stretches both axes by 1/cos(latitude), so at 60 degrees each factor is 0.5.
void TProyeccionMercator::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
  kx = ky = std::cos(p.Lat() * M_PI / 180);
}

bool TProyeccionMercatorElliptical::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  double a = Semieje(datum);
  double phi = g.y * M_PI / 180;
  double t = std::tan(0.5 * phi + M_PI / 4);
  if (!(t >= 1e-9)) return false;
  double s = kExc * std::sin(phi);
  v.x = M_PI * g.x / 180 * a;
  // The power term corrects for the flattening; at the equator s is 0 and the term is 1.
  v.y = a * std::log(t * std::pow((1 - s) / (1 + s), 0.04090959542131094));
  v.z = g.altura;
  return true;
}

bool TProyeccionMercatorElliptical::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  double a = Semieje(datum);
  double l = v.x / a, u = v.y / a;
  if (!(std::fabs(u) <= 500)) return false;
  // chi is the conformal latitude. The forward formula has no closed inverse, so the sine series
  // below turns chi into geodetic latitude.
  double chi = M_PI / 2 - 2 * std::atan(1 / std::exp(u));
  g.y = (chi + 0.003356551468879694 * std::sin(2 * chi) + 6.57187271079536e-6 * std::sin(4 * chi) +
         1.764564338702e-8 * std::sin(6 * chi) + 5.328478445e-11 * std::sin(8 * chi)) *
        kGradosRad;
  g.x = l * kGradosRad;
  g.altura = (float)v.z;
  return true;
}

void TProyeccionMercatorElliptical::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
  kx = ky = std::cos(p.Lat() * M_PI / 180);
}

// Fixed constants of the plate carree; the inverse divides by exactly the factors the
// forward multiplies by, so a point comes back where it started.
static constexpr double kPiSimple = 3.1415927410125732;  // pi held in single precision
// About 76627 metres per degree of longitude, against about 111319 per degree of latitude in
// kEquiY.
static constexpr double kEquiX = kPiSimple * 6378137 * 0.6883545593117408 / 180;
static constexpr double kEquiY = kPiSimple * 6378137 / 180;

bool TProyeccionEquirectangular::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int) {
  v.x = g.x * kEquiX;
  v.y = g.y * kEquiY;
  v.z = g.altura;
  return true;
}

bool TProyeccionEquirectangular::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) {
  g.x = v.x / kEquiX;
  g.y = v.y / kEquiY;
  g.altura = (float)v.z;
  return true;
}
