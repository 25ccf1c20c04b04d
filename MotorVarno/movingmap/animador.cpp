/*
 * Defines the default constructor of TAnimador09; its starting values come from the member
 * initialisers.
 */
#include "MotorVarno/movingmap/animador.h"

TAnimador09::TAnimador09() = default;
