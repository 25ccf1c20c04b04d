#pragma once
// TAnimador09: the track-playback clock of the document: a UTC time (zero at start), the
// paused, rewinding and fast-forward flags, the track being played and the clock period.
#include "ModulosComunes/tiempo/tiempo.h"

class TElementoGPS;

class TAnimador09 {
 public:
  TAnimador09();

  TTempsUTC reloj;
  bool pausado = false;
  bool rebobinando = false;
  bool avance_rapido = false;
  TElementoGPS* animado = nullptr;  // the track being played, not owned
  double periodo = 1.0;
};
