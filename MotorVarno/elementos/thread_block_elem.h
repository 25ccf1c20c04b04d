#pragma once
// Per-element reader/writer lock. Shared elements are read and changed by the main thread and
// by worker threads (live fixes, routing, painting); a caller keeps a TThreadBlockElem alive
// around the block that reads (write false) or changes (write true) the element.
//
// A thread's own locks never hold it back, so nested locks in one thread never wait for
// themselves; a reader waits for other threads' writers, a writer for every other thread's
// lock. A waiter that has waited ten seconds raises warning 13001 (writer) or 13002 (reader),
// logs it once and goes on waiting: breaking the other holders' locks would let two writers
// into the element.
#include <cstdint>

class TElementoGPS;

// The operating system's identity of the current thread, as held in the table.
uint64_t IdThreadBloqueos();

class TThreadBlockElem {
 public:
  // label names the caller for diagnostics and is not used.
  TThreadBlockElem(const TElementoGPS& elemento, bool escritura, const char* etiqueta);
  // A null element takes nothing.
  TThreadBlockElem(const TElementoGPS* elemento, bool escritura, const char* etiqueta);
  // Takes the lock only when no other thread's lock keeps it out, without waiting; Tomado()
  // tells whether it did (painting skips a frame rather than wait for a writer).
  struct SinEspera {};
  TThreadBlockElem(const TElementoGPS& elemento, bool escritura, const char* etiqueta, SinEspera);
  virtual ~TThreadBlockElem();
  TThreadBlockElem(const TThreadBlockElem&) = delete;
  TThreadBlockElem& operator=(const TThreadBlockElem&) = delete;

  // Clock in milliseconds and sleep of one waiting round (null: the real ones). Tests
  // replace them so that a ten-second wait takes no real time.
  static void SetReloj(uint64_t (*ahora_ms)(), void (*duerme_ms)(int ms));

  // False only for a lock tried without waiting that another thread kept out.
  bool Tomado() const { return elemento != nullptr || !intentado; }

 private:
  bool intentado = false;
  TElementoGPS* elemento;
  bool escritura;
  uint64_t thread;
};

// The program-wide table of held locks: one entry per lock taken, element, thread and kind.
// It grows as needed; freed entries are reused.
class TListBlockedElems {
 public:
  // The thread of the first entry that holds the element; 0 for null or an element not held.
  static uint64_t GetElemThreadId(TElementoGPS* elemento);
  // Frees the first entry of the element for the thread (a write entry when escritura,
  // else a read entry, else any), then trims free entries from the end. Null does nothing.
  static void Pop(TElementoGPS* elemento, uint64_t thread, bool escritura = false);
  // Entries in use from the start of the table (free ones inside it included).
  static int Count();
};
