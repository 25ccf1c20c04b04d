// Reads of binary records that fail, instead of reading past the end, when the file is short.
#pragma once

#include <cstdint>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

// Bytes left to read in a file or memory file (memory files answer only the 32-bit size).
inline int64_t Bytes_Quedan(TFicheroQRB& f) {
  int64_t tam = f.FileSize64();
  if (tam <= 0) tam = f.FileSize();
  const int64_t r = tam - f.PosActual64();
  return r > 0 ? r : 0;
}

// Fixed-width fields, texts and dates; after the first short read every read fails (ok false).
struct TLectorAcotado {
  TFicheroQRB& f;
  bool ok = true;
  template <class T>
  void operator()(T& v) {
    if (!ok) return;
    if (Bytes_Quedan(f) < (int64_t)sizeof(T)) {
      ok = false;
      return;
    }
    f >> v;
  }
  // A 16-bit length, the bytes and a zero.
  void Texto(DString& t) {
    if (!ok) return;
    uint16_t n = 0;
    if (Bytes_Quedan(f) < 3) {
      ok = false;
      return;
    }
    f >> n;
    if (Bytes_Quedan(f) < (int64_t)n + 1) {
      ok = false;
      return;
    }
    std::string b((size_t)n + 1, '\0');
    if (!f.LeeTokenBin(&b[0], n + 1)) {
      ok = false;
      return;
    }
    b.resize(n);
    t = b.c_str();
  }
  void Fecha(TTemps& t) {
    if (!ok) return;
    if (Bytes_Quedan(f) < TTemps::BYTES_BINARIO) {
      ok = false;
      return;
    }
    f >> t;
  }
};
