#pragma once
// DStringF: a DString whose small buffers are recycled through a process-wide pool, for
// temporaries in hot loops (XML reading, NMEA sentences, track-file lines).
#include <mutex>

#include "ModulosComunes/texto/DGstring.h"

// The pool: a stack of recycled buffers (text pointers of DString blocks) behind one lock.
// Zero-initialised before any constructor runs, so a DStringF built or destroyed before the
// pool exists (or after Close) simply allocates and frees as a DString does.
struct DStringFManager {
  static constexpr int MaxBuffers = 256;
  static constexpr int MaxCapacidad = 256;  // larger buffers are freed, not kept

  DStringFManager();
  ~DStringFManager() { Close(); }
  DStringFManager(const DStringFManager&) = delete;
  DStringFManager& operator=(const DStringFManager&) = delete;

  char* Toma();             // a buffer off the top, or null
  bool Devuelve(char* s);   // false when the pool does not keep it
  int SizeCache();
  void Close();

  int count;
  std::mutex* lock;
  char* buffers[MaxBuffers];
};

class DStringF : public DString {
 public:
  // Takes the most recently pooled buffer when there is one: its text is emptied, its
  // header (code page and decimals of its last owner) comes along.
  DStringF();
  DStringF(const DStringF& o) : DStringF() { *this = o; }
  ~DStringF();
  using DString::operator=;
  DStringF& operator=(const DStringF& o) {
    DString::operator=(o);
    return *this;
  }

  // Sum of the capacities of the pooled buffers.
  static int SizeCache() { return Manager.SizeCache(); }
  // Frees every pooled buffer and the lock; at program exit.
  static void Close() { Manager.Close(); }

  static DStringFManager Manager;
};
