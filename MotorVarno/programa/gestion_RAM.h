#pragma once
// The memory budget the map catalogue consults before it loads a map: the setting
// "Mapa"/"Maximum_MegaRAM_for_Maps" in megabytes, else the measured total memory; 0 sets no
// limit. This system never measures the total, so by default every map fits.
#include <cstdint>

class TGestorRAM {
 public:
  void* contexto;
  unsigned int (*func_usada)(void* contexto);  // bytes in use; null: 0
  uint64_t memoria_total;                       // bytes; 0: not measured

  // Zero-initialised storage makes the global ready before any constructor runs.
  TGestorRAM() = default;

  void Init(unsigned int (*f)(void*), void* ctx);
  unsigned GetFreeMemBytes() const { return 0; }
  // Whether a block of that many bytes fits the limit.
  bool HayMemoriaTotal(int bytes) const;
  // Whether that many more bytes fit next to the memory in use.
  bool HayMemoriaDisponible(int bytes) const;

 private:
  uint64_t Limite() const;
};

extern TGestorRAM GestorRAM;
