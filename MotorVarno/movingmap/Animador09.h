#pragma once
// TAnimador09: the track-playback clock of the document: a UTC time (zero at start), the
// paused, rewinding and fast-forward flags, the track being played and the clock period.
#include "ModulosComunes/tiempo/tiempo.h"

class TElementoGPS;

class TAnimador09 {
 public:
  TAnimador09();

  // Seconds of playback per real second: "Play"/"Velocidad" over the period, 20 times when
  // winding either way, negative when rewinding, 0 when paused.
  double Get_Velocidad_Anim() const;
  // Moves the clock by ms real milliseconds at the current speed.
  void Avanza(double ms);
  // The element's own time for the clock: every element plays on the one clock.
  TTempsUTC TempsVol(const TElementoGPS* e) const { return reloj; }

  TTempsUTC reloj;
  bool pausado = false;
  bool rebobinando = false;
  bool avance_rapido = false;
  TElementoGPS* animado = nullptr;  // the track being played, not owned
  double periodo = 1.0;
};
