#include "MotorVarno/graficas/calc_viento.h"

#include <cmath>

#include "ModulosComunes/geometria/matrizNM.h"

namespace {
const int kMinMuestras = 13;
const double kVidaMuestra = 18000;  // seconds: samples older than five hours go
}  // namespace

int TCalcVientoDir::Recalcula(float vel, float rumbo, float& viento, float& dir,
                              TTemps64_UTC& hora) {
  vector2D v(vel * std::cos((double)rumbo), vel * std::sin((double)rumbo));
  if (Muestras.Numero() == 0 && !HayAnterior) {
    VelAnterior = v;
    HayAnterior = true;
    return 0;
  }
  double r = std::fmod((double)rumbo, 2 * M_PI);
  if (r < 0) r += 2 * M_PI;
  float grados = (float)r * 180.0f;
  int sector = (int)((double)grados / M_PI * 16 / 360);
  if (sector > 15) sector = 15;

  for (int i = Muestras.Numero() - 1; i >= 0; i--) {
    const TDatoPuntVel& m = Muestras[i];
    if (m.Sector == sector || m.Hora.segs < hora.segs - kVidaMuestra) Muestras.Elimina(i);
  }
  TDatoPuntVel& m = Muestras.Anyade();
  m.Vel = v;
  m.Hora = hora;
  m.Sector = sector;
  m.Medio = (v + VelAnterior) / 2;
  m.Perp = (v - VelAnterior).perpendicular();
  VelAnterior = v;
  m.A = m.Perp.y;
  m.B = -m.Perp.x;
  m.C = m.Perp.y * m.Medio.x - m.Perp.x * m.Medio.y;

  int n = Muestras.Numero();
  if (n < kMinMuestras) return n;
  TMatrizNM M(n, 2), Mt(2, n), N, Ninv(2, 2);
  vectorN c(n);
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (int i = 0; i < n; i++) {
    const TDatoPuntVel& s = Muestras[i];
    M.Set_Fila_2D(i, vector2D(s.A, s.B), 0);
    c[i] = s.C;
    xmin = std::fmin(xmin, s.Vel.x);
    xmax = std::fmax(xmax, s.Vel.x);
    ymin = std::fmin(ymin, s.Vel.y);
    ymax = std::fmax(ymax, s.Vel.y);
  }
  M.Transpuesta(Mt);
  N = Mt * M;
  if (!N.Inversa(Ninv)) return n;
  vectorN w = Ninv * (Mt * c);
  double wx = w[0], wy = w[1];
  if (!(xmin < wx && wx < xmax && ymin < wy && wy < ymax)) return n;
  viento = (float)std::sqrt(wx * wx + wy * wy);
  dir = viento > 0.00001 ? (float)(std::atan2(wy, wx) + M_PI) : 0.0f;
  return n;
}
