#include "MotorVarno/vista/alt_server.h"

#include <chrono>

namespace {

int64_t Ahora_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const int64_t presupuesto_us = 10000;

}  // namespace

bool TAltServer::RestartTimer() {
  if (gastado_us > presupuesto_us) return false;
  inicio_us = Ahora_us();
  return true;
}

void TAltServer::StopTimer() {
  if (inicio_us < 0) return;
  gastado_us += Ahora_us() - inicio_us;
  inicio_us = -1;
}
