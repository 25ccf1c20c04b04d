/*
 * Keeps the running total of terrain work that ResetTimer clears; each piece is timed between a
 * RestartTimer that answered true and its StopTimer.
 */
#include "MotorVarno/vista/alt_server.h"

#include <chrono>
#include <cmath>

namespace {

double Ahora_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const double presupuesto_ms = 10;

}  // namespace

double (*TAltServer::Reloj_ms)() = nullptr;

void TAltServer::ResetTimer() {
  Acumulado = Veces = 0;
  Agotado = false;
}

bool TAltServer::RestartTimer() {
  // Tested only before a piece starts, so a long one can overrun the budget.
  if (Acumulado > presupuesto_ms) {
    Agotado = true;
    return false;
  }
  Inicio = Reloj_ms ? Reloj_ms() : Ahora_ms();
  midiendo = true;
  return true;
}

void TAltServer::StopTimer() {
  if (!midiendo) return;
  midiendo = false;
  // The end is read in whole milliseconds, as the tick count gives it.
  const double t = std::floor(Reloj_ms ? Reloj_ms() : Ahora_ms()) - Inicio;
  // Flooring can put the end before the start: 5.4 to 5.9 gives -0.4, which adds nothing.
  if (t > 0) Acumulado += t;
  Veces += 1;
}
