#pragma once
// A stored point from degrees, for the tests and benches that place their own points.
#include "MotorVarno/coordenadas/punto_coord.h"

namespace coords_prueba {

inline TPuntoCoord Lon_Lat(double lon, double lat, float altura = 0) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(lon);
  p.lat = TPuntoCoord::Codifica(lat);
  p.altura = altura;
  return p;
}

inline TPuntoCoord Lat_Lon(double lat, double lon, float altura = 0) { return Lon_Lat(lon, lat, altura); }

}  // namespace coords_prueba
