#pragma once
// A test's own protocol in the program's registry while the guard lives, taken out and deleted
// at its end: later tests find after the built-in protocols only what the plug-ins declare.
#include <utility>

#include "Protocolos_GPS/lista_protocolos.h"

template <class T>
class ProtocoloRegistrado {
 public:
  template <class... A>
  explicit ProtocoloRegistrado(A&&... a) : p(new T(std::forward<A>(a)...)) {
    LProtocolos.Init();
    LProtocolos.Anyade(p);
  }
  ~ProtocoloRegistrado() { LProtocolos.Retira(p); }
  ProtocoloRegistrado(const ProtocoloRegistrado&) = delete;
  ProtocoloRegistrado& operator=(const ProtocoloRegistrado&) = delete;

  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  T* get() const { return p; }

 private:
  T* p;  // the registry owns it
};
