/*
 * Holds two atomic function pointers, null until linked, through which text lookups and reference
 * replacement reach the dictionary; file errors are built on the same lookup.
 */
#include "ModulosComunes/config/textos_lengua.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<TFuncTextoLengua> funcion_lengua{nullptr};
}

bool Es_Texto_Lengua_Ausente(const char* t) { return !t || !*t || std::strcmp(t, "_???_") == 0; }

DString Texto_Lengua(const char* seccion, int n, const char* defecto) {
  DString t;
  // Loaded once, so the null test and the call see the same pointer even if another thread links
  // meanwhile.
  TFuncTextoLengua f = funcion_lengua.load();
  if (f && f(seccion, n, t) && !Es_Texto_Lengua_Ausente(t.c_str())) return t;
  return DString(defecto);
}

void Enlaza_Texto_Lengua(TFuncTextoLengua funcion) { funcion_lengua.store(funcion); }

void Error_Fichero_Lengua(DString& error, int n, const char* nombre) {
  // Any n other than 50 gets the writing text, not just 51.
  const char* defecto = n == 50 ? "The file %s cannot be opened" : "The file %s cannot be written";
  DString fmt = Texto_Lengua("DirizAVE", n, defecto);
  error.Dsprintf_Verificado("s", defecto, fmt.c_str(), nombre);
}

namespace {
std::atomic<TFuncReferenciasLengua> funcion_referencias{nullptr};
}

void Sustituye_Referencias_Lengua(DString& texto) {
  TFuncReferenciasLengua f = funcion_referencias.load();
  // A text without "{" skips the call.
  if (f && texto.strchr('{') >= 0) f(texto);
}

void Enlaza_Referencias_Lengua(TFuncReferenciasLengua funcion) { funcion_referencias.store(funcion); }
