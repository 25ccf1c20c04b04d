#pragma once
// A transition: the stretch of a track between two of its points that the viewer passes as
// one piece; the thermal detection records the straight glides of a flight as transitions.
#include "MotorVarno/graficas/tramo_track.h"

class TTransicion : public TTramoTrack {
 public:
  TTransicion(TVolGPS& vol, int ini, int fin);
};

// Gives the track code its maker of transitions (at start-up).
void Enlaza_Transiciones_Visor();
