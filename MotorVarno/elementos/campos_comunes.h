#pragma once
// Fields that several kinds answer: the values every element shares and a route point's leg,
// which tracks answer for their points too. Never renumber: lists and files store the numbers.
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPOPUNTORUTA_distancia_tramo = 1301;   // distance from the previous route point
const TEnumCampo CAMPOELEM_memoria = 2706;                // memory the element takes
const TEnumCampo CAMPOELEM_visible = 2708;
