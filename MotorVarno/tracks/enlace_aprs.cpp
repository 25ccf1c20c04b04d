/*
 * Keeps the bound reader in an atomic pointer, null until bound.
 */
#include "MotorVarno/tracks/enlace_aprs.h"

#include <atomic>

namespace {
std::atomic<TLectorAPRS> lector_aprs{nullptr};
}

void Enlaza_Lector_APRS(TLectorAPRS f) { lector_aprs = f; }

TLectorAPRS Lector_APRS_Enlazado() { return lector_aprs; }
