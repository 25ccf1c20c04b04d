// Mapped pieces and the reserve of freed ones.
#include "ModulosComunes/sistema/piezas_mapeadas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

const size_t kPaginaGrandeMapeada = (size_t)2 << 20;

struct TReservaPiezas {
  struct TGuardada {
    void* p;
    size_t tam;
    bool devuelta;  // handed back to the system until written again
  };
  std::mutex m;
  std::vector<TGuardada> piezas;
  size_t total = 0;
  size_t sin_devolver = 0;  // the part of total not handed back
  size_t limite;
  // Up to this much is kept as it stands, like any allocator's free memory: handing pages
  // back costs the system a flush per 2 MB page, and small pieces come and go often.
  static const size_t kSinDevolver = (size_t)64 << 20;
  TReservaPiezas() {
    long paginas = sysconf(_SC_PHYS_PAGES), tam = sysconf(_SC_PAGESIZE);
    size_t fisica = paginas > 0 && tam > 0 ? (size_t)paginas * (size_t)tam : 0;
    limite = std::min(fisica / 8, (size_t)1 << 30);
  }
};

TReservaPiezas& Reserva_Piezas() {
  // Never destroyed: pieces may be freed while the program ends.
  static TReservaPiezas* r = new TReservaPiezas;
  return *r;
}

// The smallest kept piece of at least tam bytes; its size goes to tam.
void* Pieza_Guardada(size_t& tam) {
  TReservaPiezas& r = Reserva_Piezas();
  std::lock_guard<std::mutex> l(r.m);
  size_t mejor = r.piezas.size();
  for (size_t i = 0; i < r.piezas.size(); i++)
    if (r.piezas[i].tam >= tam && (mejor == r.piezas.size() || r.piezas[i].tam < r.piezas[mejor].tam))
      mejor = i;
  if (mejor == r.piezas.size()) return nullptr;
  TReservaPiezas::TGuardada g = r.piezas[mejor];
  r.piezas.erase(r.piezas.begin() + (long)mejor);
  r.total -= g.tam;
  if (!g.devuelta) r.sin_devolver -= g.tam;
  tam = g.tam;
  return g.p;
}

}  // namespace

void* Toma_Pieza_Mapeada(size_t& tam) {
  tam = (tam + kPaginaGrandeMapeada - 1) / kPaginaGrandeMapeada * kPaginaGrandeMapeada;
  if (void* g = Pieza_Guardada(tam)) return g;
  // Mapped with a page of slack so the piece can start on a page boundary.
  const size_t total = tam + kPaginaGrandeMapeada;
  void* r = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (r == MAP_FAILED) return nullptr;
  const uintptr_t ini = reinterpret_cast<uintptr_t>(r);
  const uintptr_t al = (ini + kPaginaGrandeMapeada - 1) & ~(uintptr_t)(kPaginaGrandeMapeada - 1);
  if (al > ini) munmap(r, al - ini);
  const size_t cola = (ini + total) - (al + tam);
  if (cola) munmap(reinterpret_cast<void*>(al + tam), cola);
  void* m = reinterpret_cast<void*>(al);
#ifdef MADV_HUGEPAGE
  madvise(m, tam, MADV_HUGEPAGE);
#endif
  return m;
}

void Suelta_Pieza_Mapeada(void* p, size_t tam) {
  TReservaPiezas& r = Reserva_Piezas();
  {
    std::lock_guard<std::mutex> l(r.m);
    if (r.total + tam <= r.limite) {
      bool devuelta = false;
#ifdef MADV_FREE
      devuelta = r.sin_devolver + tam > TReservaPiezas::kSinDevolver && madvise(p, tam, MADV_FREE) == 0;
#endif
      r.piezas.push_back({p, tam, devuelta});
      r.total += tam;
      if (!devuelta) r.sin_devolver += tam;
      return;
    }
  }
  munmap(p, tam);
}
