#pragma once
// Shared by the catalogue's units: the range of built-in numbers and the lookups of the name
// table (dictionary texts, magnitudes and units).
#include "MotorVarno/elementos/campos.h"

const TEnumCampo CAMPO_MAX_BUILTIN = 3109;

// Sections of the name table's dictionary lookup used outside the names.
enum TSeccionTextoCampo { SECC_DIRIZAVE = 0, SECC_MENU = 3, SECC_MAPAS = 5, SECC_WINDOWS = 12 };

// Appends text n of the name table's section s (a missing text reads "_???_").
void Texto_Diccionario_Campo(int seccion, int n, DString& texto);
// Whether the number has a built-in name (rules included).
bool Existe_Nombre_Campo(TEnumCampo campo);
// The magnitude and the unit a built-in number's row states: MAG_TEXTO without a row, and -1
// for the unit when it is the magnitude's default.
TEnumTipoMagnitudes Magnitud_Fila_Campo(TEnumCampo campo);
int Unidad_Fila_Campo(TEnumCampo campo);
