#pragma once
// Tick counts in the forms the timers use, and the stopwatch for time-outs and statistics.
#include <cstdint>

// The value of GetTickCount(), as an integer and as a double.
uint32_t GetTickCountAdv();
double GetTickCountAdvD();
// Milliseconds from one tick count to a later one, in uint32_t arithmetic: across a wrap of
// the count (every 49.7 days) the difference stays small and positive.
inline uint32_t Ticks_Transcurridos(uint32_t desde, uint32_t hasta) { return hasta - desde; }
// The same for tick counts kept in doubles (as GetTickCountAdvD gives them).
inline uint32_t Ticks_Transcurridos(double desde, double hasta) {
  return (uint32_t)(int64_t)hasta - (uint32_t)(int64_t)desde;
}
// Keeping fractions of a millisecond: a step back of more than half the count's range is a
// wrap, not time running backwards.
inline double Ticks_TranscurridosD(double desde, double hasta) {
  double d = hasta - desde;
  if (d < -2147483648.0) d += 4294967296.0;
  return d;
}

class TCronometro {
 public:
  TCronometro() { Start(); }
  void Start();
  // Elapsed seconds.
  double TiempoPasado() const;
  // Elapsed milliseconds.
  float TiempoPasadoMs() const;

 private:
  // Taken in uint32_t, so the count's wrap after 49.7 days does not break it.
  uint32_t Transcurrido() const;

  double inicio = 0;  // tick at the start, in milliseconds
};
