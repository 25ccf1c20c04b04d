#pragma once
// Tick counts in the forms the timers use, and the stopwatch for time-outs and statistics.
#include <cstdint>

// The value of GetTickCount(), as an integer and as a double.
uint32_t GetTickCountAdv();
double GetTickCountAdvD();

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
