#include "ModulosComunes/codecs/lzw_palabra.h"

LZW_Palabra& LZW_Palabra::operator=(const LZW_Palabra& o) {
  if (this != &o) {
    palabra = o.palabra;
    numero = o.numero;
  }
  return *this;
}

int LZW_Palabra::Compara(const LZW_Palabra& o) const {
  int n = palabra.Numero(), m = o.palabra.Numero();
  if (n != m) return n < m ? -1 : 1;
  for (int i = 0; i < n; i++) {
    int a = palabra[i], b = o.palabra[i];
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}
