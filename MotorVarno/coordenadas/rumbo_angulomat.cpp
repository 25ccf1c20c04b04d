#include "MotorVarno/coordenadas/rumbo_angulomat.h"

#include <cmath>

namespace {
const double kPi = 3.141592653589793;
const double kDosPi = 6.283185307179586;
const float kPiF = 3.1415927f;
const float kDosPiF = 6.2831855f;

// Far-off or non-finite values would loop for ever by steps: they are reduced first.
double Acota(double d) {
  if (!std::isfinite(d)) return d;
  if (std::fabs(d) > 1000 * kDosPi) d = std::fmod(d, kDosPi);
  return d;
}
}  // namespace

double Diferencia_Rumbos(double a, double b) {
  double d = Acota(a - b);
  if (!std::isfinite(d)) return d;
  while (d > kPi) d -= kDosPi;
  while (d < -kPi) d += kDosPi;
  return d;
}

float Diferencia_Rumbos(float a, float b) {
  float d = a - b;
  if (!std::isfinite(d)) return d;
  if (std::fabs(d) > 1000 * kDosPiF) d = std::fmod(d, kDosPiF);
  while (d > kPiF) d -= kDosPiF;
  // The lower bound is the double pi, as headings in single precision are compared with it.
  while ((double)d < -kPi) d += kDosPiF;
  return d;
}

int Diferencia_Rumbos_Grados(int a, int b) {
  long long d = (long long)a - b;
  // The steps of 360 taken at once: the same result as subtracting while above 180.
  if (d > 180) d -= 360 * ((d - 180 + 359) / 360);
  if (d <= -181) return (int)(179 - (long long)((unsigned long long)(-181 - d) % 360));
  return (int)d;
}

double Normaliza_AnguloRad(double a) {
  a = Acota(a);
  if (!std::isfinite(a)) return a;
  while (a > kDosPi) a -= kDosPi;
  while (a < 0) a += kDosPi;
  return a;
}
