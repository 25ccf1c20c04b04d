// Per-run element ids: elements die on worker threads too, so the table takes a lock. An id
// is kept beside its element, not in it; a small table of counters by address tells most
// dying elements (a million track points) that they never had one, without the lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "MotorVarno/elementos/elemento_gps.h"

namespace {
std::mutex& Cerrojo() {
  static std::mutex m;
  return m;
}
struct TTablaIds {
  std::unordered_map<uint32_t, TElementoGPS*> por_id;
  std::unordered_map<const TElementoGPS*, uint32_t> por_elemento;
};
TTablaIds& Tabla() {
  static TTablaIds t;
  return t;
}
uint32_t ultimo_id = 0;

// Elements with an id per hash of their address: 0 means none there.
const int kCasillas = 4096;
std::atomic<uint16_t> casillas[kCasillas];
std::atomic<uint16_t>& Casilla(const TElementoGPS* e) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(e);
  return casillas[((a >> 4) ^ (a >> 16)) & (kCasillas - 1)];
}
}  // namespace

uint32_t TElementoGPS::Id_Ejecucion() {
  std::lock_guard<std::mutex> g(Cerrojo());
  TTablaIds& t = Tabla();
  auto it = t.por_elemento.find(this);
  if (it != t.por_elemento.end()) return it->second;
  const uint32_t id = ++ultimo_id;
  t.por_elemento[this] = id;
  t.por_id[id] = this;
  Casilla(this).fetch_add(1, std::memory_order_relaxed);
  return id;
}

TElementoGPS* TElementoGPS::Busca_Id_Ejecucion(uint32_t id) {
  if (!id) return nullptr;
  std::lock_guard<std::mutex> g(Cerrojo());
  auto it = Tabla().por_id.find(id);
  return it == Tabla().por_id.end() ? nullptr : it->second;
}

void TElementoGPS::Olvida_Id_Ejecucion(const TElementoGPS* e) {
  if (Casilla(e).load(std::memory_order_relaxed) == 0) return;
  std::lock_guard<std::mutex> g(Cerrojo());
  TTablaIds& t = Tabla();
  auto it = t.por_elemento.find(e);
  if (it == t.por_elemento.end()) return;
  t.por_id.erase(it->second);
  t.por_elemento.erase(it);
  Casilla(e).fetch_sub(1, std::memory_order_relaxed);
}
