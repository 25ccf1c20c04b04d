// Per-run element ids: elements die on worker threads too, so the table takes a lock.
#include <mutex>
#include <unordered_map>

#include "MotorVarno/elementos/elemento_gps.h"

namespace {
std::mutex& Cerrojo() {
  static std::mutex m;
  return m;
}
std::unordered_map<uint32_t, TElementoGPS*>& Tabla() {
  static std::unordered_map<uint32_t, TElementoGPS*> t;
  return t;
}
uint32_t ultimo_id = 0;
}  // namespace

uint32_t TElementoGPS::Id_Ejecucion() {
  std::lock_guard<std::mutex> g(Cerrojo());
  if (!id_ejecucion) {
    id_ejecucion = ++ultimo_id;
    Tabla()[id_ejecucion] = this;
  }
  return id_ejecucion;
}

TElementoGPS* TElementoGPS::Busca_Id_Ejecucion(uint32_t id) {
  if (!id) return nullptr;
  std::lock_guard<std::mutex> g(Cerrojo());
  auto it = Tabla().find(id);
  return it == Tabla().end() ? nullptr : it->second;
}

void TElementoGPS::Olvida_Id_Ejecucion(uint32_t id) {
  std::lock_guard<std::mutex> g(Cerrojo());
  Tabla().erase(id);
}
