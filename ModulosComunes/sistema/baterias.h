#pragma once
// Battery state of the computer, for the moving-map and logging screens.
class TBaterias {
 public:
  // status becomes 5; onMains tells whether the platform reported mains power; the answer
  // is whether the platform had battery information (percent is filled only then).
  bool GetStatus(bool& onMains, int& percent, int& status);
};
