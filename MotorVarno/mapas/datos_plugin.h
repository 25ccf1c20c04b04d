#pragma once
// The point record that crosses the boundary of format plug-ins. Positions are WGS 84
// degrees; times seconds since 1970 (0: none). Texts belong to the side that filled them.
#include <cstdint>

struct TDataPointPlugIn {
  double lon = 0;
  double lat = 0;
  double altura = -9999;       // GPS altitude, metres
  double altura_baro = -9999;  // barometric altitude, metres
  double tiempo = 0;
  const char* nombre = nullptr;
  const char* descripcion = nullptr;
  const char* simbolo = nullptr;
  float radio = 0;
};
