#pragma once
// Bit switches held in profile settings, shared by the moving-map option commands and the
// external navigation interface.
#include "ModulosComunes/config/configuracion.h"

// The setting with the bits set (on) or cleared.
void SetBitConfig(TintConfigRtng& ajuste, int bits, bool on);
// Clears the bits when any of them is set, else sets them all.
void SwapBitConfig(TintConfigRtng& ajuste, int bits);
