/*
 * Keeps the bound factory in one pointer for the whole program; a later binding replaces the
 * earlier one.
 */
#include "MotorVarno/routing/ruta_routing.h"

namespace {
TRutaRouting* (*fabrica_rutas_routing)() = nullptr;
}  // namespace

TRutaRouting* TRutaRouting::Nueva() { return fabrica_rutas_routing ? fabrica_rutas_routing() : nullptr; }

void TRutaRouting::Enlaza_Fabrica(TRutaRouting* (*fabrica)()) { fabrica_rutas_routing = fabrica; }
