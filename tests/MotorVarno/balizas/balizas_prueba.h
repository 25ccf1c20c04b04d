#pragma once
// A waypoint appended to a waypoint file, for the file tests.
#include "MotorVarno/balizas/balizas.h"

inline TBaliza& Pon(TBalizas& f, double lat, double lon, float alt, const char* nombre) {
  TBaliza* w = new TBaliza(&f);
  w->posicion.lat = TPuntoCoord::Codifica(lat);
  w->posicion.lon = TPuntoCoord::Codifica(lon);
  w->posicion.altura = alt;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  f.Anyade(*w, -1, false);
  return *w;
}
