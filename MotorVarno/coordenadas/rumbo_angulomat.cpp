#include "MotorVarno/coordenadas/rumbo_angulomat.h"

#include <cmath>

double Normaliza_AnguloRad(double a) {
  const double dos_pi = 6.283185307179586;
  if (!std::isfinite(a)) return a;
  // Subtraction is exact for the few turns that occur; far-off values are reduced first.
  if (std::fabs(a) > 1000 * dos_pi) a = std::fmod(a, dos_pi);
  while (a > dos_pi) a -= dos_pi;
  while (a < 0) a += dos_pi;
  return a;
}
