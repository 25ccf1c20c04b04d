#pragma once
// Language texts for the units below the language dictionary. The dictionary links itself
// here when it loads; until then (and in tools without one) each caller's built-in English
// text is used.
#include "ModulosComunes/texto/DGstring.h"

// The one rule for a text the dictionary lacks: none, empty, or its missing-text mark "_???_".
bool Es_Texto_Lengua_Ausente(const char* t);
inline const char* Texto_O_Defecto(const char* t, const char* defecto) {
  return Es_Texto_Lengua_Ausente(t) ? defecto : t;
}

typedef bool (*TFuncTextoLengua)(const char* seccion, int n, DString& texto);

// Text n of the section, or defecto when no dictionary answers or the text is empty.
DString Texto_Lengua(const char* seccion, int n, const char* defecto);
void Enlaza_Texto_Lengua(TFuncTextoLengua funcion);

// The error for a file that cannot be opened for reading (n = 50) or for writing (51): the
// language text with the file's name in its place.
void Error_Fichero_Lengua(DString& error, int n, const char* nombre);

// Replaces the references "{" letter number "}" of a text by the dictionary's texts; without
// a dictionary linked the text stays as it is.
typedef void (*TFuncReferenciasLengua)(DString& texto);
void Sustituye_Referencias_Lengua(DString& texto);
void Enlaza_Referencias_Lengua(TFuncReferenciasLengua funcion);
