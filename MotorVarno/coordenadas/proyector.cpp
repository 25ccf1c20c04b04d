#include "MotorVarno/coordenadas/proyector.h"

#include <atomic>

namespace {
std::atomic<TProyector* (*)(int)> busca_proyector{nullptr};
}

TProyector* Proyector_Tipo(int tipo) {
  auto busca = busca_proyector.load();
  return busca ? busca(tipo) : nullptr;
}

void Enlaza_Proyector_Tipo(TProyector* (*busca)(int tipo)) { busca_proyector.store(busca); }
