#include "MotorVarno/programa/hilo_principal.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "ModulosComunes/threads/Thread_QRB.h"

namespace {

struct TPeticion {
  void (*fn)(void*);
  void* datos;
  bool hecha = false;
};

std::mutex& Cerrojo() {
  static std::mutex m;
  return m;
}
std::condition_variable& Hecha() {
  static std::condition_variable c;
  return c;
}
std::deque<TPeticion*>& Cola() {
  static std::deque<TPeticion*> c;
  return c;
}
std::atomic<void (*)()> despertador{nullptr};

}  // namespace

void Enlaza_Despierta_Hilo_Principal(void (*despierta)()) { despertador = despierta; }

bool Ejecuta_En_Hilo_Principal(void (*fn)(void*), void* datos) {
  if (!fn) return false;
  if (TThreadQRB::InMainThreadNow()) {
    fn(datos);
    return true;
  }
  TPeticion p{fn, datos};
  {
    std::lock_guard<std::mutex> g(Cerrojo());
    Cola().push_back(&p);
  }
  if (void (*d)() = despertador.load()) d();
  std::unique_lock<std::mutex> g(Cerrojo());
  Hecha().wait(g, [&] { return p.hecha; });
  return true;
}

void Atiende_Hilo_Principal() {
  if (!TThreadQRB::InMainThreadNow()) return;
  // A request may itself wait in a loop that calls us again: one request at a time, taken
  // off the queue before it runs, so nothing runs twice.
  for (;;) {
    TPeticion* p;
    {
      std::lock_guard<std::mutex> g(Cerrojo());
      if (Cola().empty()) return;
      p = Cola().front();
      Cola().pop_front();
    }
    try {
      p->fn(p->datos);
    } catch (...) {
      // The worker must not wait for ever on a request that failed.
    }
    {
      std::lock_guard<std::mutex> g(Cerrojo());
      p->hecha = true;
    }
    Hecha().notify_all();
  }
}
