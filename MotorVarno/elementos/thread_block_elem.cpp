// Per-element reader/writer lock.
#include "MotorVarno/elementos/thread_block_elem.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
// One waiting round; the warning comes after this long.
const int kRondaMs = 10;
const uint64_t kAvisoMs = 10000;

struct Entrada {
  TElementoGPS* elemento;  // null: free
  uint64_t thread;
  bool escritura;
};

// Guards every element's counts and the table. Made on first use and never destroyed, so
// locks taken by static objects at exit still find it.
// A thread waiting for an element, in the order of arrival.
struct Espera {
  const TElementoGPS* elemento;
  bool escritura;
  uint64_t turno;
};

struct Estado {
  std::mutex mutex;
  std::condition_variable liberado;
  std::vector<Entrada> tabla;
  int usadas = 0;     // entries in use from the start
  int esperando = 0;  // threads waiting for a release
  std::vector<Espera> cola;
  uint64_t turnos = 0;
  Estado() { tabla.reserve(100); }
};

Estado& Global() {
  static Estado* e = new Estado;
  return *e;
}

std::atomic<uint64_t (*)()> reloj{nullptr};
std::atomic<void (*)(int)> duerme{nullptr};

uint64_t Ahora() {
  if (auto f = reloj.load()) return f();
  return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whether another thread's lock keeps this one out: any lock for a writer, a write lock
// for a reader.
bool Conflicto(const Estado& g, const TElementoGPS* el, uint64_t yo, bool escritura) {
  for (int i = 0; i < g.usadas; i++) {
    const Entrada& e = g.tabla[i];
    if (e.elemento == el && e.thread != yo && (escritura || e.escritura)) return true;
  }
  return false;
}

// The thread holds no lock on any element.
bool Sin_Bloqueos(const Estado& g, uint64_t yo) {
  for (int i = 0; i < g.usadas; i++)
    if (g.tabla[i].elemento && g.tabla[i].thread == yo) return false;
  return true;
}

// A thread that came before turno waits for the element with a request that excludes this one.
bool Precede(const Estado& g, const TElementoGPS* el, bool escritura, uint64_t turno) {
  for (const Espera& w : g.cola)
    if (w.elemento == el && w.turno < turno && (escritura || w.escritura)) return true;
  return false;
}

void PopSinLock(Estado& g, TElementoGPS* el, uint64_t thread, bool escritura) {
  if (!el) return;
  int cualquiera = -1, exacta = -1;
  for (int i = 0; i < g.usadas && exacta < 0; i++) {
    const Entrada& e = g.tabla[i];
    if (e.elemento != el || e.thread != thread) continue;
    if (cualquiera < 0) cualquiera = i;
    if (e.escritura == escritura) exacta = i;
  }
  int i = exacta >= 0 ? exacta : cualquiera;
  if (i < 0) return;
  g.tabla[i].elemento = nullptr;
  while (g.usadas > 0 && !g.tabla[g.usadas - 1].elemento) g.usadas--;
}

// Counts the lock in the element and enters it in the table.
void Anota(Estado& g, TElementoGPS* elemento, uint64_t thread, bool escritura) {
  uint8_t& n = escritura ? elemento->bloqueos_escritura : elemento->bloqueos_lectura;
  if (n < 255) n++;
  int libre = 0;
  while (libre < g.usadas && g.tabla[libre].elemento) libre++;
  if (libre == (int)g.tabla.size()) g.tabla.push_back(Entrada());
  g.tabla[libre] = Entrada{elemento, thread, escritura};
  if (libre == g.usadas) g.usadas++;
}

}  // namespace

uint64_t IdThreadBloqueos() { return (uint64_t)pthread_self(); }

void TThreadBlockElem::SetReloj(uint64_t (*ahora_ms)(), void (*duerme_ms)(int)) {
  reloj.store(ahora_ms);
  duerme.store(duerme_ms);
}

TThreadBlockElem::TThreadBlockElem(const TElementoGPS& e, bool escritura, const char* etiqueta)
    : TThreadBlockElem(&e, escritura, etiqueta) {}

TThreadBlockElem::TThreadBlockElem(const TElementoGPS* e, bool escritura_, const char*)
    : elemento(const_cast<TElementoGPS*>(e)), escritura(escritura_), thread(IdThreadBloqueos()) {
  if (!elemento) return;
  Estado& g = Global();
  std::unique_lock<std::mutex> lk(g.mutex);
  // A thread that re-takes an element at once would keep a waiting one out for good; one
  // holding no lock waits its turn behind those that came first (it holds nothing they
  // could wait for, so its waiting closes no cycle).
  const bool cede = Sin_Bloqueos(g, thread);
  uint64_t turno = UINT64_MAX;
  auto Espera_Turno = [&] {
    return Conflicto(g, elemento, thread, escritura) || (cede && Precede(g, elemento, escritura, turno));
  };
  if (Espera_Turno()) {
    turno = ++g.turnos;
    g.cola.push_back(Espera{elemento, escritura, turno});
    uint64_t inicio = Ahora();
    bool avisado = false;
    while (Espera_Turno()) {
      if (!avisado && Ahora() - inicio >= kAvisoMs) {
        avisado = true;
        DString texto(escritura ? "Block error W in TThreadBlockElem" : "Block R error in TThreadBlockElem");
        texto << " nblw=" << (int)elemento->bloqueos_escritura << " nblr="
              << (int)elemento->bloqueos_lectura;
        if (!escritura) texto << "\r\n";
        texto << " typ=" << elemento->Tipo();
        // The warning and the log have locks of their own: never call them holding ours.
        lk.unlock();
        Warning_Varnoxis(escritura ? 13001 : 13002, texto.c_str(), 1);
        RegistraComun(texto.c_str(), true);
        lk.lock();
        continue;
      }
      g.esperando++;
      if (auto f = duerme.load()) {
        lk.unlock();
        f(kRondaMs);
        lk.lock();
      } else {
        g.liberado.wait_for(lk, std::chrono::milliseconds(kRondaMs));
      }
      g.esperando--;
    }
    for (size_t i = 0; i < g.cola.size(); i++)
      if (g.cola[i].turno == turno) {
        g.cola.erase(g.cola.begin() + (long)i);
        break;
      }
    if (g.esperando > 0) g.liberado.notify_all();
  }
  Anota(g, elemento, thread, escritura);
}

TThreadBlockElem::TThreadBlockElem(const TElementoGPS& e, bool escritura_, const char*, SinEspera)
    : elemento(const_cast<TElementoGPS*>(&e)), escritura(escritura_), thread(IdThreadBloqueos()) {
  intentado = true;
  Estado& g = Global();
  std::lock_guard<std::mutex> lk(g.mutex);
  // A thread that tries again at once (a painting loop) would otherwise keep a waiting writer
  // out for good: holding nothing, it gives way to those waiting.
  if (Conflicto(g, elemento, thread, escritura) ||
      (Sin_Bloqueos(g, thread) && Precede(g, elemento, escritura, UINT64_MAX))) {
    elemento = nullptr;
    return;
  }
  Anota(g, elemento, thread, escritura);
}

TThreadBlockElem::~TThreadBlockElem() {
  if (!elemento) return;
  Estado& g = Global();
  std::lock_guard<std::mutex> lk(g.mutex);
  uint8_t& n = escritura ? elemento->bloqueos_escritura : elemento->bloqueos_lectura;
  if (n > 0) n--;
  PopSinLock(g, elemento, thread, escritura);
  if (g.esperando > 0) g.liberado.notify_all();
}

uint64_t TListBlockedElems::GetElemThreadId(TElementoGPS* el) {
  if (!el) return 0;
  Estado& g = Global();
  std::lock_guard<std::mutex> lk(g.mutex);
  for (int i = 0; i < g.usadas; i++)
    if (g.tabla[i].elemento == el) return g.tabla[i].thread;
  return 0;
}

void TListBlockedElems::Pop(TElementoGPS* el, uint64_t thread, bool escritura) {
  Estado& g = Global();
  std::lock_guard<std::mutex> lk(g.mutex);
  PopSinLock(g, el, thread, escritura);
  if (g.esperando > 0) g.liberado.notify_all();
}

int TListBlockedElems::Count() {
  Estado& g = Global();
  std::lock_guard<std::mutex> lk(g.mutex);
  return g.usadas;
}
