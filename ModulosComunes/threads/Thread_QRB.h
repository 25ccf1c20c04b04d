#pragma once
// Worker threads, recursive locks and wake-up events over POSIX threads; the record of the
// main thread (the only one that may touch windows); millisecond sleeps and tick counts.
#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

// Lowers the calling thread's priority by that many nice steps (up to the lowest); a failure
// leaves it as it was.
void Baja_Prioridad_Hilo(int pasos);

// Base of every worker thread: a subclass overrides Run. Destroying the object joins the
// thread, so the subclass makes Run return first (its own stop flag and event) and waits
// for it with Espera() in its own destructor, before its members go away.
class TThreadQRB {
 public:
  enum EnumThreadPriority {
    tpIdle = 0,
    tpLowest = 1,
    tpBelowNormal = 2,
    tpNormal = 3,
    tpAboveNormal = 4,
    tpHighest = 5,
    tpTimeCritical = 6
  };

  explicit TThreadQRB(const DString& nombre);
  virtual ~TThreadQRB();
  TThreadQRB(const TThreadQRB&) = delete;
  TThreadQRB& operator=(const TThreadQRB&) = delete;

  // The thread's body; its answer is not used.
  virtual int Run() = 0;
  // Runs on the thread right after Run returns.
  virtual void Finally() {}

  // Priority for the next Start. Anything but tpNormal runs the thread below the normal
  // priority (a raised nice value, which Linux allows any thread); it never fails a start.
  void SetPriority(int p) { prioridad = p; }
  void SetPriority_s(int) {}
  int GetPriority() const { return prioridad; }

  // Starts a thread running Run(); false when it could not be created or was started already.
  bool Start();
  // Runs Run() on the calling thread.
  int Execute() { return Run(); }
  // Whether the started thread still runs; it stops nothing.
  bool Kill() const;

  const DString& Nombre() const { return nombre; }

  static bool InMainThreadNow();
  static void SetThisAsMainThread();

 protected:
  // Waits until the started thread has ended (join); at once when it never started.
  void Espera();

 private:
  friend void* ThreadProcQRB(void* objeto);

  DString nombre;
  pthread_t hilo{};
  bool iniciado = false;
  bool unido = false;
  int prioridad = tpNormal;
  std::atomic<bool> terminado{false};
};

// Thread procedure: runs the object's Run() and ends the thread with 0.
void* ThreadProcQRB(void* objeto);

// Recursive lock: the thread that holds it may enter again and leaves as often as it entered.
class TCriticalSectionQRB {
 public:
  TCriticalSectionQRB();
  ~TCriticalSectionQRB();
  TCriticalSectionQRB(const TCriticalSectionQRB&) = delete;
  TCriticalSectionQRB& operator=(const TCriticalSectionQRB&) = delete;

  void Entra();
  void Sale();
  // Enters, blocking like Entra, and answers true.
  bool TryEntra();

 private:
  pthread_mutex_t mutex;
};

// The same lock for polymorphic global objects.
class TCriticalSectionQRB2 : public TCriticalSectionQRB {
 public:
  virtual ~TCriticalSectionQRB2() {}
};

// Scoped guard: leaves the section on destruction when it still holds it.
class TCriticalSectionQRBEntra {
 public:
  explicit TCriticalSectionQRBEntra(TCriticalSectionQRB* seccion, bool entrarYa = true);
  explicit TCriticalSectionQRBEntra(TCriticalSectionQRB& seccion, bool entrarYa = true)
      : TCriticalSectionQRBEntra(&seccion, entrarYa) {}
  ~TCriticalSectionQRBEntra();
  TCriticalSectionQRBEntra(const TCriticalSectionQRBEntra&) = delete;
  TCriticalSectionQRBEntra& operator=(const TCriticalSectionQRBEntra&) = delete;

  void Entra();
  bool TryEntra();
  // Leaves every entry this guard made and detaches: later calls and the destructor do nothing.
  void Sale();

 private:
  TCriticalSectionQRB* seccion;
  int entradas = 0;
};

// Wake-up signal between threads. A SetEvent given while nobody waits is remembered for the
// next wait; waiters still test their own condition before waiting and after waking.
class TEventQRB {
 public:
  TEventQRB();
  ~TEventQRB();
  TEventQRB(const TEventQRB&) = delete;
  TEventQRB& operator=(const TEventQRB&) = delete;

  // Wakes one waiting thread.
  void SetEvent();
  // Blocks until a SetEvent; the time-out is not used. Answers 0.
  int WaitForSingleObject(int timeout);
  // Forgets a signal nobody has taken yet.
  void ResetEvent();

 private:
  pthread_mutex_t mutex;
  pthread_cond_t condicion;
  bool senal = false;
};

// Suspends the calling thread for ms milliseconds.
void Sleep(int ms);

// Milliseconds since the start of the clock second of the first call, on the monotonic
// clock (it neither jumps with the wall clock nor stops); wraps after 49.7 days, so callers
// take differences as uint32_t.
uint32_t GetTickCount();
uint32_t GetTickCount_c();
