#pragma once
// Merges 1, 2, 4, 8, 16 or 32 consecutive track points into one whose position, time and
// altitude are their averages (the live recorder and the cleaning of aberrant points use it).
// Integer arithmetic with shifts: the position accumulates pre-divided by 2^level, so the
// level can rise while points are already in.
#include <cstdint>

#include "MotorVarno/tracks/punt_vol.h"

class TPuntVolAVG : public TPuntVol {
 public:
  TPuntVolAVG() { Init(); }

  // Empty at level 0. The sums stay until the next point, which restarts them.
  void Init();
  bool isFull() const { return fill >= 32; }
  bool isEmpty() const { return fill == 0; }
  bool isAveraging() const { return level != 0; }
  // Raises the level (up to 5); a lower level is ignored. Points already in count 2^(c-L)
  // times each.
  void Increase(int c);
  // Starts the sums from a copy of the point.
  void SetFirst(const TPuntVol& p);
  // Adds a point; ignored once full. The last point of a full set leaves the averages in this
  // point (position, time in whole seconds, altitude in whole metres); its other values are
  // the first point's.
  TPuntVolAVG& operator<<(const TPuntVol& p);

  int Level() const { return level; }

 private:
  int32_t level = 0;
  int32_t step = 32;
  int64_t time_sum = 0;
  int32_t fill = 0;
  int32_t missing_alt = 0;
  float last_alt = -9999;
  // Whether a valid altitude is in the sum: a sum of valid negative altitudes may lie below
  // the missing marker, so the sum alone cannot tell.
  bool con_altura = false;
};
