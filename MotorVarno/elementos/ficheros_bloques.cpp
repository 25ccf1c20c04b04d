#include "MotorVarno/elementos/ficheros_bloques.h"

#include <atomic>

namespace {
std::atomic<const TFormatoBloques*> formato{nullptr};
}

void Enlaza_Formato_Bloques(const TFormatoBloques* f) { formato.store(f); }

const TFormatoBloques* Formato_Bloques() { return formato.load(); }
