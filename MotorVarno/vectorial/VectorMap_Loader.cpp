#include "MotorVarno/vectorial/VectorMap_Loader.h"

#include <atomic>

static std::atomic<TCreaVectorMapLoader> crea_loader{nullptr};

void Enlaza_Crea_VectorMapLoader(TCreaVectorMapLoader f) { crea_loader.store(f); }

std::unique_ptr<TVectorMapLoader> Crea_VectorMapLoader(const TStringNomFitx& fichero) {
  TCreaVectorMapLoader f = crea_loader.load();
  return f ? f(fichero) : nullptr;
}
