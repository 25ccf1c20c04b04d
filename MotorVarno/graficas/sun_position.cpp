#include "MotorVarno/graficas/sun_position.h"

#include <cmath>

#include "ModulosComunes/tiempo/AstronomicalAlgorithms.h"

namespace {

const double kGrad = M_PI / 180;
const double kHorizonte = 90.833;  // zenith of rise and set: refraction and the sun's radius

// Declination (radians) and equation of time (minutes) at a Julian day, after the solar
// position series of Meeus as the US ocean agency's calculator uses them.
void Declinacion_Ecuacion(double jd, double& decl, double& eqtime) {
  const double t = (jd - 2451545.0) / 36525.0;
  const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
  const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double c = std::sin(m * kGrad) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                   std::sin(2 * m * kGrad) * (0.019993 - 0.000101 * t) + std::sin(3 * m * kGrad) * 0.000289;
  const double omega = 125.04 - 1934.136 * t;
  const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(omega * kGrad);
  const double eps0 = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double eps = eps0 + 0.00256 * std::cos(omega * kGrad);
  decl = std::asin(std::sin(eps * kGrad) * std::sin(lambda * kGrad));
  double y = std::tan(eps * kGrad / 2);
  y *= y;
  const double l = l0 * kGrad, mr = m * kGrad;
  eqtime = 4 / kGrad *
           (y * std::sin(2 * l) - 2 * e * std::sin(mr) + 4 * e * y * std::sin(mr) * std::cos(2 * l) -
            0.5 * y * y * std::sin(4 * l) - 1.25 * e * e * std::sin(2 * mr));
}

double Jd_Segs(double segs1970) { return segs1970 / 86400.0 + 2440587.5; }

}  // namespace

void TSunPosition::calcSun(const TPuntoCoord& lugar, const TTempsUTC& t) {
  lat = lugar.Lat();
  lon = lugar.Lon();
  dia0 = std::floor(t.Segs1970() / 86400.0) * 86400.0;
  TTempsUTC d;
  d.SetSegs1970(dia0);
  jd0 = TAstronomicalMaths::calcJD(d.anyo, d.mes, d.dia);
  calculado = true;
}

bool TSunPosition::Evento(bool salida, TTempsUTC& t) const {
  if (!calculado) return false;
  double minutos = 720;  // first guess: noon, then twice at the event found
  for (int i = 0; i < 3; i++) {
    double decl, eq;
    Declinacion_Ecuacion(jd0 + minutos / 1440.0, decl, eq);
    const double c = std::cos(kHorizonte * kGrad) / (std::cos(lat * kGrad) * std::cos(decl)) -
                     std::tan(lat * kGrad) * std::tan(decl);
    if (c < -1 || c > 1) return false;
    const double ha = std::acos(c) / kGrad;
    minutos = 720 - 4 * (lon + (salida ? ha : -ha)) - eq;
  }
  t.SetSegs1970(dia0 + minutos * 60);
  return true;
}

bool TSunPosition::getSunRise(TTempsUTC& t) const { return Evento(true, t); }
bool TSunPosition::getSunSet(TTempsUTC& t) const { return Evento(false, t); }

double TSunPosition::Elevacion(const TTempsUTC& t) const {
  const double s = t.Segs1970();
  double decl, eq;
  Declinacion_Ecuacion(Jd_Segs(s), decl, eq);
  const double minutos = std::fmod(s, 86400.0) / 60.0;
  const double solar = minutos + eq + 4 * lon;  // true solar time, minutes
  const double ha = (solar / 4 - 180) * kGrad;
  double cz = std::sin(lat * kGrad) * std::sin(decl) + std::cos(lat * kGrad) * std::cos(decl) * std::cos(ha);
  cz = cz > 1 ? 1 : cz < -1 ? -1 : cz;
  return 90 - std::acos(cz) / kGrad;
}

bool TSunPosition::IsSunOn(const TTempsUTC& t) const { return calculado && Elevacion(t) > 90 - kHorizonte; }
