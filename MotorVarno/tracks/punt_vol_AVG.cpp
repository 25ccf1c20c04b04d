#include "MotorVarno/tracks/punt_vol_AVG.h"

#include <cmath>

void TPuntVolAVG::Init() {
  level = 0;
  step = 32;
  fill = 0;
  missing_alt = 0;
  last_alt = -9999;
  con_altura = false;
}

void TPuntVolAVG::Increase(int c) {
  if (c < level || c > 5) return;
  int d = c - level;
  time_sum = (int64_t)((uint64_t)time_sum << d);
  if (con_altura) SetAltura((float)(int32_t)((uint32_t)(int32_t)coord.altura << d));
  level = c;
  step = 32 >> c;
}

void TPuntVolAVG::SetFirst(const TPuntVol& p) {
  TPuntVol::operator=(p);
  coord.lon = 0;
  coord.lat = 0;
  SetAltura(0);
  time_sum = 0;
}

TPuntVolAVG& TPuntVolAVG::operator<<(const TPuntVol& p) {
  if (isFull()) return *this;
  bool primero = isEmpty();
  if (primero) {
    SetFirst(p);
    con_altura = false;
  }
  // Arithmetic shifts: points west of Greenwich or south of the equator sum as negatives.
  coord.lon = (int32_t)((int64_t)coord.lon + (p.coord.lon >> level));
  coord.lat = (int32_t)((int64_t)coord.lat + (p.coord.lat >> level));
  time_sum += (int64_t)std::trunc(p.tiempo.segs);

  float a = p.Altura();
  if (a > -1000) {
    // The first valid altitude replaces whatever stood in the sum (a missing marker).
    float suma = con_altura ? coord.altura : 0.0f;
    SetAltura(suma + a);
    last_alt = a;
    con_altura = true;
  } else {
    if (primero) SetAltura(a);  // stays missing until a valid altitude comes
    missing_alt++;
  }

  fill += step;
  if (fill >= 32) {
    tiempo.segs = (double)(time_sum >> level);
    if (con_altura) {
      float suma = coord.altura;
      // Each point without altitude counts with the last valid one.
      if (missing_alt > 0 && last_alt > -1000) suma += missing_alt * last_alt;
      SetAltura((float)((int32_t)suma >> level));
    }
  }
  return *this;
}
