#pragma once
// The flight-analysis fields of a track, as the field catalogue numbers them (never renumber:
// lists and files store these numbers).
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPO_PLANEOS = 224;           // glides between the thermals
const TEnumCampo CAMPO_FINEZA_PLANEO = 225;     // their glide ratio
const TEnumCampo CAMPO_VELOCIDAD_PLANEO = 226;  // their speed along the path flown
const TEnumCampo CAMPO_SUBIDA_MEDIA = 227;      // mean climb in the thermals
const TEnumCampo CAMPO_VIENTO_VELOCIDAD = 228;  // wind from the thermals' drift
const TEnumCampo CAMPO_VIENTO_RUMBO = 229;      // where that wind blows from
const TEnumCampo CAMPO_OLC_LIBRE = 230;         // contest claim: free distance
const TEnumCampo CAMPO_OLC_PUNTOS = 231;        // its score
const TEnumCampo CAMPO_OLC_FAI = 232;           // FAI triangle
const TEnumCampo CAMPO_OLC_PLANO = 233;         // flat triangle
