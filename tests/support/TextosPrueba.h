#pragma once
// Dictionary texts for tests that check where a text lands rather than its wording:
// "DirizAVE" n reads "T<n>", and 97 (the degree text) is the degree sign.
#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace textos_prueba {

inline bool TextosConGrado(const char* seccion, int n, DString& t) {
  if (std::string(seccion) != "DirizAVE") return false;
  if (n == 97) {
    t = "\xC2\xBA";
    return true;
  }
  t = "T";
  t << n;
  return true;
}

}  // namespace textos_prueba
