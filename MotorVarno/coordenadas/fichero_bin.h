#pragma once
// Checked little-endian reading and writing of the datum and grid files through the file
// class: int32, double, float, char and binary texts (uint16 length, the bytes, a zero
// byte). Every read reports failure instead of leaving a default value; writing goes to a
// temporary name that replaces the file only when everything was written.
#include <cstdint>

#include "ModulosComunes/ficheros/FicheroQRB.h"

class DString;

class TFicheroBin {
 public:
  bool Abre_Lectura(const char* nombre);
  bool Abre_Escritura(const char* nombre);
  // Closes; for a file being written, false (and the old file kept) when a write failed.
  bool Cierra();
  // Bytes left from the current position to the end (reading).
  int64_t Restante();

  bool LeeBloque(void* destino, int64_t n);
  bool Lee(int32_t& v) { return LeeBloque(&v, 4); }
  bool Lee(double& v) { return LeeBloque(&v, 8); }
  bool Lee(float& v) { return LeeBloque(&v, 4); }
  bool Lee(char& v) { return LeeBloque(&v, 1); }
  bool Lee(DString& texto);

  void Escribe(const void* datos, int64_t n);
  void Escribe(int32_t v) { Escribe(&v, 4); }
  void Escribe(double v) { Escribe(&v, 8); }
  void Escribe(float v) { Escribe(&v, 4); }
  void Escribe(char v) { Escribe(&v, 1); }
  void Escribe(const char* texto);

 private:
  TFicheroQRB f;
  bool ok = false;
  bool escritura = false;
};
