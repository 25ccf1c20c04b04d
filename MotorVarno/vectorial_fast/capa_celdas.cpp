#include "MotorVarno/vectorial_fast/capa_celdas.h"

#include <chrono>

#include "MotorVarno/avisos/Callback_Warnings.h"

namespace {
uint32_t Tick() {
  using namespace std::chrono;
  return (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::mutex& Cerrojo_Bloqueo_Celdas() {
  static std::mutex m;
  return m;
}

int32_t TBlockedCell::Bloqueos() const {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  return bloqueos;
}

TBlockerCelda::~TBlockerCelda() {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  if (celda) Libera_Con_Cerrojo();
}

void TBlockerCelda::Bloquea(TBlockedCell* c) {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  Bloquea_Con_Cerrojo(c);
}

void TBlockerCelda::Bloquea_Con_Cerrojo(TBlockedCell* c) {
  if (celda) {
    Warning_Varnoxis(1211, "Cell blocked twice", 0);
    Libera_Con_Cerrojo();
  }
  if (!c) return;
  celda = c;
  celda->bloqueos++;
  celda->tick = Tick();
}

void TBlockerCelda::Libera() {
  std::lock_guard<std::mutex> l(Cerrojo_Bloqueo_Celdas());
  if (!celda) {
    Warning_Varnoxis(1210, "Cell released without a block", 0);
    return;
  }
  Libera_Con_Cerrojo();
}

void TBlockerCelda::Libera_Con_Cerrojo() {
  if (celda->bloqueos > 0) celda->bloqueos--;
  else Warning_Varnoxis(1210, "Cell released without a block", 0);
  celda = nullptr;
}
