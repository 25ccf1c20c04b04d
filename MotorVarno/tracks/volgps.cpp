// Track value categories.
#include "MotorVarno/tracks/volgps.h"

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
// English texts used when the dictionary has none.
const char* const kActividades[21] = {
    "Hiking",   "Running",      "Cycling",       "Mountain biking", "Road cycling", "Walking",
    "Trail running", "Skiing",  "Cross-country skiing", "Snowshoeing", "Mountaineering",
    "Climbing", "Kayaking",     "Sailing",       "Horse riding",    "Motorcycling", "Driving",
    "Paragliding", "Hang gliding", "Gliding",    "Other"};
const char* const kDificultades[5] = {"Easy", "Moderate", "Difficult", "Very difficult",
                                      "Extreme"};

DString Idioma(int n) {
  DString t("");
  if (!PtrIdiomaDef || n < 0 || n >= PtrIdiomaDef->Numero_Idiomas()) return t;
  t = PtrIdiomaDef->Nombre_Idioma(n);
  int barra = t.strchr('|');
  if (barra >= 0) t = t.Mid(0, barra);
  t.Elimina_Caracter_Todos('&');
  return t;
}
}  // namespace

void TCategoria::Get_Descripcion(DString& texto) const {
  int v = valor;
  switch (tipo) {
    case 403:
      texto = v >= 1 && v <= 21 ? Texto_Lengua("Menu", 488 + v, kActividades[v - 1])
                                : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 402:
      texto = v >= 1 && v <= 5 ? Texto_Lengua("Menu", 509 + v, kDificultades[v - 1])
                               : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 401:
      // The value is a signed byte here: 255 (unset) reads as -1.
      texto = (int8_t)valor >= 0 ? Idioma((int8_t)valor) : Texto_Lengua("Layers", 18, "Unknown");
      break;
    default: break;
  }
}

int TCategoria::Get_Min_Value(int tipo) { return tipo == 402 || tipo == 403 ? 1 : 0; }

int TCategoria::Get_Max_Value(int tipo) {
  switch (tipo) {
    case 401: return PtrIdiomaDef ? PtrIdiomaDef->Numero_Idiomas() - 1 : -1;
    case 402: return 5;
    case 403: return 21;
    default: return -1;
  }
}

void TCategoria::Get_Lista_Campo(VectorP<TValCampo>& lista) const {
  for (int v = Get_Min_Value(tipo); v <= Get_Max_Value(tipo); v++) {
    DString d("");
    TCategoria(tipo, (uint8_t)v).Get_Descripcion(d);
    if (d.strlen() > 0) lista.Anyade(*new TValCampo(v, d.c_str()));
  }
}
