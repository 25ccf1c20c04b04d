#pragma once
// Field catalogue: the display names of the data fields. Built-in names are texts of the
// language dictionary (with English texts when it has none); registered run-time fields
// take their caption.
#include "MotorVarno/elementos/elemento_gps.h"

// The name of a field in the current language: variant 0 full, 1 short, 2 shortest (a
// dictionary text may hold the three forms separated by "|").
void Nombre_Campo(TEnumCampo campo, DString& texto, int variante = 0);

// The unit of a field's values as the user sees them, and its short name.
TEnumUnidades Unidad_Campo(TEnumCampo campo);
DString Str_Unidad_Campo(TEnumCampo campo);
