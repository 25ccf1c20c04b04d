#include "MotorVarno/movingmap/Animador09.h"

#include "MotorVarno/config/config_gps.h"

TAnimador09::TAnimador09() = default;

double TAnimador09::Get_Velocidad_Anim() const {
  if (pausado) return 0;
  double v = Config.Velocidad.Get();
  if (periodo > 0) v /= periodo;
  if (rebobinando || avance_rapido) v *= 20;
  return rebobinando ? -v : v;
}

void TAnimador09::Avanza(double ms) {
  double s = ms * Get_Velocidad_Anim() / 1000.0;
  if (s != 0) reloj += TDifTemps(s);
}
