#include "ModulosComunes/sistema/Reloj_Tierra.h"

#include <atomic>

namespace {
std::atomic<bool> ocupado{false};
}

bool TRelojTierra::Activa() { return ocupado.exchange(true); }

void TRelojTierra::Desactiva() { ocupado.store(false); }
