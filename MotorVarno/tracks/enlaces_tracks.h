#pragma once
// The tracks' hooks into the program, bound together at start-up.
#include "MotorVarno/tracks/enlace_despegues.h"

struct TEnlacesTracks {
  // The take-off site database of flight analysis.
  TObtenDespegue obten_despegue = nullptr;
};
void Enlaza_Tracks(const TEnlacesTracks& e);
