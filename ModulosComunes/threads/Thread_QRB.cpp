/*
 * Runs work on POSIX threads and supplies the locks, events, sleeps and monotonic clock that go
 * with them. Start hands the object to ThreadProcQRB, which calls Run, then Finally, and last sets
 * terminado; Kill reads that flag and Espera joins the thread. The main thread is recorded during
 * static initialisation and can be replaced later. The scoped guard counts its own entries so that
 * it leaves the section just as often.
 */
#include "ModulosComunes/threads/Thread_QRB.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::atomic<pthread_t>& HiloPrincipal() {
  static std::atomic<pthread_t> hilo{pthread_self()};
  return hilo;
}

// Records the thread that runs the static initialisers: the one that starts the program.
struct RegistraHiloPrincipal {
  RegistraHiloPrincipal() { HiloPrincipal(); }
} registra_hilo_principal;

}  // namespace

// Linux scheduling parameters do not apply to normal threads, but a thread may always raise
// its own nice value.
void Baja_Prioridad_Hilo(int pasos) {
  pid_t tid = gettid();
  // A nice value of -1 is legal, so the result alone cannot show a failure; errno must be cleared
  // first and tested after.
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, (id_t)tid);
  if (errno != 0) return;
  setpriority(PRIO_PROCESS, (id_t)tid, nice + pasos > 19 ? 19 : nice + pasos);  // failure: stays normal
}

// --- TThreadQRB

TThreadQRB::TThreadQRB(const DString& nombre) : nombre(nombre) {}

// The subclass part is already destroyed here, too late to protect members that Run uses; after
// the subclass's own Espera this call returns at once.
TThreadQRB::~TThreadQRB() { Espera(); }

void* ThreadProcQRB(void* objeto) {
  TThreadQRB* t = static_cast<TThreadQRB*>(objeto);
  if (t->prioridad != TThreadQRB::tpNormal) Baja_Prioridad_Hilo(2);
  t->Run();
  t->Finally();
  t->terminado.store(true);
  return nullptr;
}

bool TThreadQRB::Start() {
  if (iniciado) return false;
  // Cleared before the thread exists: a short Run may finish before pthread_create returns, and
  // clearing it later would erase that end.
  terminado.store(false);
  if (pthread_create(&hilo, nullptr, ThreadProcQRB, this) != 0) return false;
  iniciado = true;
  unido = false;
  return true;
}

bool TThreadQRB::Kill() const { return iniciado && !unido && !terminado.load(); }

void TThreadQRB::Espera() {
  if (!iniciado || unido) return;
  // Makes later calls return at once, since a POSIX thread must not be joined twice.
  unido = true;
  // A thread that destroys its own object cannot wait for itself.
  if (pthread_equal(hilo, pthread_self()))
    pthread_detach(hilo);
  else
    pthread_join(hilo, nullptr);
}

bool TThreadQRB::InMainThreadNow() { return pthread_equal(HiloPrincipal().load(), pthread_self()) != 0; }

void TThreadQRB::SetThisAsMainThread() { HiloPrincipal().store(pthread_self()); }

// --- TCriticalSectionQRB

TCriticalSectionQRB::TCriticalSectionQRB() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

TCriticalSectionQRB::~TCriticalSectionQRB() { pthread_mutex_destroy(&mutex); }

void TCriticalSectionQRB::Entra() { pthread_mutex_lock(&mutex); }

void TCriticalSectionQRB::Sale() { pthread_mutex_unlock(&mutex); }

bool TCriticalSectionQRB::TryEntra() {
  Entra();
  return true;
}

// --- TCriticalSectionQRBEntra

TCriticalSectionQRBEntra::TCriticalSectionQRBEntra(TCriticalSectionQRB* seccion, bool entrarYa)
    : seccion(seccion) {
  if (entrarYa) Entra();
}

TCriticalSectionQRBEntra::~TCriticalSectionQRBEntra() { Sale(); }

void TCriticalSectionQRBEntra::Entra() {
  if (!seccion) return;
  seccion->Entra();
  entradas++;
}

bool TCriticalSectionQRBEntra::TryEntra() {
  Entra();
  return true;
}

void TCriticalSectionQRBEntra::Sale() {
  if (!seccion) return;
  // The automatic entry plus one Entra makes 2 entries, so the recursive mutex needs 2 unlocks
  // before another thread can enter.
  for (; entradas > 0; entradas--) seccion->Sale();
  seccion = nullptr;
}

// --- TEventQRB

TEventQRB::TEventQRB() {
  pthread_mutex_init(&mutex, nullptr);
  pthread_cond_init(&condicion, nullptr);
}

TEventQRB::~TEventQRB() {
  pthread_mutex_lock(&mutex);
  pthread_cond_destroy(&condicion);
  pthread_mutex_unlock(&mutex);
  pthread_mutex_destroy(&mutex);
}

void TEventQRB::SetEvent() {
  pthread_mutex_lock(&mutex);
  // A flag, not a counter: two calls before any wait release just one wait.
  senal = true;
  pthread_cond_signal(&condicion);
  pthread_mutex_unlock(&mutex);
}

int TEventQRB::WaitForSingleObject(int timeout) {
  pthread_mutex_lock(&mutex);
  while (!senal) pthread_cond_wait(&condicion, &mutex);
  // The waiter that wakes takes the signal, still under the mutex, so others keep waiting for the
  // next SetEvent.
  senal = false;
  pthread_mutex_unlock(&mutex);
  return 0;
}

void TEventQRB::ResetEvent() {
  pthread_mutex_lock(&mutex);
  senal = false;
  pthread_mutex_unlock(&mutex);
}

// --- sleeps and ticks

void Sleep(int ms) {
  if (ms <= 0) return;
  timespec t;
  t.tv_sec = ms / 1000;
  t.tv_nsec = (long)(ms % 1000) * 1000000L;
  // An interrupted sleep writes the time left into t, so the loop sleeps the remainder and not the
  // whole span again.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &t, &t) == EINTR) {
  }
}

namespace {
// Monotonic second of the first call; -1 until then. Atomic so that a first call from two
// threads at once is still sound.
std::atomic<int64_t> origen_ticks{-1};
}  // namespace

uint32_t GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  int64_t origen = origen_ticks.load(std::memory_order_relaxed);
  if (origen < 0) {
    int64_t esperado = -1;
    // If another thread stored its second first, the failed exchange puts that value in esperado,
    // so both count from the same origin.
    origen = origen_ticks.compare_exchange_strong(esperado, (int64_t)ts.tv_sec) ? (int64_t)ts.tv_sec : esperado;
  }
  int64_t ms = ((int64_t)ts.tv_sec - origen) * 1000 + ts.tv_nsec / 1000000;
  // A thread that read 99.999 s while another stored 100 as origin gets -1 ms, which must become 0
  // and not a huge unsigned count.
  return (uint32_t)(ms < 0 ? 0 : ms);
}

uint32_t GetTickCount_c() { return GetTickCount(); }
