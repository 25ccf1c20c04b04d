#include "ModulosComunes/config/textos_lengua.h"

#include <atomic>

namespace {
std::atomic<TFuncTextoLengua> funcion_lengua{nullptr};
}

DString Texto_Lengua(const char* seccion, int n, const char* defecto) {
  DString t;
  TFuncTextoLengua f = funcion_lengua.load();
  if (f && f(seccion, n, t) && t.strlen() > 0) return t;
  return DString(defecto);
}

void Enlaza_Texto_Lengua(TFuncTextoLengua funcion) { funcion_lengua.store(funcion); }

void Error_Fichero_Lengua(DString& error, int n, const char* nombre) {
  const char* defecto = n == 50 ? "The file %s cannot be opened" : "The file %s cannot be written";
  DString fmt = Texto_Lengua("DirizAVE", n, defecto);
  error.Dsprintf_Verificado("s", defecto, fmt.c_str(), nombre);
}

namespace {
std::atomic<TFuncReferenciasLengua> funcion_referencias{nullptr};
}

void Sustituye_Referencias_Lengua(DString& texto) {
  TFuncReferenciasLengua f = funcion_referencias.load();
  if (f && texto.strchr('{') >= 0) f(texto);
}

void Enlaza_Referencias_Lengua(TFuncReferenciasLengua funcion) { funcion_referencias.store(funcion); }
