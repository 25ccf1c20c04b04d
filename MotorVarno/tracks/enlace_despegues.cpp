/*
 * Calls the take-off lookup through an atomic hook.
 */
#include "MotorVarno/tracks/enlace_despegues.h"

#include <atomic>

namespace {
std::atomic<TObtenDespegue> obten_despegue{nullptr};
}

void Enlaza_Obten_Despegue(TObtenDespegue f) { obten_despegue = f; }

bool Obten_Despegue_Enlazado(const TPuntoCoord& p, DString& nombre) {
  // Loaded once, so test and call use the same pointer.
  TObtenDespegue f = obten_despegue;
  return f && f(p, nombre);
}
