// Where a line of sight meets the terrain of the loaded reliefs.
#include <algorithm>
#include <cmath>

#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/relieves.h"

namespace {

constexpr float kSinAltura = -9999;

// The ground height under a projected point, or kSinAltura.
float Suelo(TRelieves& r, const TProyeccion& proy, const vector3D& v, TPuntoCoord& c) {
  if (!proy.Proyeccion_a_Coords(v, c, -1)) return kSinAltura;
  return r.Altura__Punto(c, true, kSinAltura);
}

}  // namespace

bool TRelieves::Calcula_Punto_Colision(const vector3D& ojo, const vector3D& objetivo, const TProyeccion& proy,
                                       TPuntoCoord& punto) {
  if (Numero() == 0) return false;
  vector3D d(objetivo.x - ojo.x, objetivo.y - ojo.y, objetivo.z - ojo.z);
  const double largo = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (!(largo > 1e-9)) return false;
  d = vector3D(d.x / largo, d.y / largo, d.z / largo);
  double paso = Resolucion_Minima_Actual();
  if (!(paso > 0)) paso = 30;
  // Far enough to reach a target beyond the ground plane, bounded so a ray along the horizon
  // ends.
  const double alcance = std::max(largo * 4, 200000.0);
  const int pasos = (int)std::min(alcance / paso, 200000.0);
  TPuntoCoord c;
  double t_ant = 0, h_ant = ojo.z - Suelo(*this, proy, ojo, c);
  for (int i = 1; i <= pasos; i++) {
    const double t = i * paso;
    const vector3D v(ojo.x + d.x * t, ojo.y + d.y * t, ojo.z + d.z * t);
    const float g = Suelo(*this, proy, v, c);
    if (g <= kSinAltura) {
      h_ant = 1;
      t_ant = t;
      continue;
    }
    const double h = v.z - g;  // height of the ray above the ground
    if (h <= 0) {
      // Between the last point above and this one, by the heights above ground.
      const double f = h_ant > 0 ? h_ant / (h_ant - h) : 1;
      const double tt = t_ant + (t - t_ant) * f;
      const vector3D w(ojo.x + d.x * tt, ojo.y + d.y * tt, ojo.z + d.z * tt);
      if (!proy.Proyeccion_a_Coords(w, punto, -1)) return false;
      const float gw = Altura__Punto(punto, true, kSinAltura);
      punto.altura = gw > kSinAltura ? gw : (float)w.z;
      return true;
    }
    h_ant = h;
    t_ant = t;
  }
  return false;
}
