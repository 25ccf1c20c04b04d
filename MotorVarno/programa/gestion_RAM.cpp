/*
 * Checks a requested size against a byte limit; the comparison is strict, so a request that
 * exactly reaches the limit is refused.
 */
#include "MotorVarno/programa/gestion_RAM.h"

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"

TGestorRAM GestorRAM;

void TGestorRAM::Init(unsigned int (*f)(void*), void* ctx) {
  func_usada = f;
  contexto = ctx;
}

uint64_t TGestorRAM::Limite() const {
  const int mb = Config.mapa.Maximum_MegaRAM_for_Maps.Get();
  // The cast precedes the product, which is therefore computed in 64 bits: 4096 MB gives
  // 4294967296, not 0.
  return mb > 0 ? (uint64_t)mb * 1048576u : memoria_total;
}

bool TGestorRAM::HayMemoriaTotal(int bytes) const {
  const uint64_t limite = Limite();
  return limite == 0 || (int64_t)bytes < (int64_t)limite;
}

bool TGestorRAM::HayMemoriaDisponible(int bytes) const {
  const uint64_t limite = Limite();
  if (limite == 0) return true;
  const int64_t usada = func_usada ? (int64_t)func_usada(contexto) : 0;
  return (int64_t)bytes + usada < (int64_t)limite;
}
