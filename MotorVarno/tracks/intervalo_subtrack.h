#pragma once
// The marked stretch of a track, small enough for the viewer's header to hold one.
#include "ModulosComunes/tiempo/tiempo.h"

// A stretch of a track, by time (the two instants) or by distance along it (metres; -1 unset).
class TIntervalSubtrack : public TIntervalTempsUTC {
 public:
  bool por_distancia = false;
  float distancia_inicio = -1;
  float distancia_fin = -1;

  bool Es_NULL() const;
  void Normalizate();
};
