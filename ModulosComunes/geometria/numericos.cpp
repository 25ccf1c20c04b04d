#include "ModulosComunes/geometria/numericos.h"

#include <cmath>

double RoundIntD(double x) {
  double f = std::floor(x), c = std::ceil(x);
  return (x - f <= c - x) ? f : c;
}

int RoundIntI(double x) {
  double r = RoundIntD(x);
  return r > 0 ? static_cast<int>(r + 0.001) : static_cast<int>(r - 0.001);
}

bool EsInt(double x, double tolerancia) { return std::fabs(RoundIntI(x) - x) < tolerancia; }

// The loops add whole turns one at a time. A value so large that a turn no longer changes
// it would loop forever, so it is first brought near the range with fmod; infinities and
// NaN are left as they are.
void Normaliza_Angulo_Radianes(float& a) {
  const float pi = 3.1415927f, dos_pi = 6.2831855f;
  if (!std::isfinite(a)) return;
  if (std::fabs(a) > 1e5f) a = std::fmod(a, dos_pi);
  while (a > pi) a -= dos_pi;
  while (a < -pi) a += dos_pi;
}

void Normaliza_Angulo_Radianes_0_2PI(double& a) {
  const double dos_pi = 2 * M_PI;
  if (!std::isfinite(a)) return;
  if (std::fabs(a) > 1e9) a = std::fmod(a, dos_pi);
  while (a > dos_pi) a -= dos_pi;
  while (a < 0) a += dos_pi;
}

int _matherr(struct _exception*) { throw "An error occurred in maths function: "; }
