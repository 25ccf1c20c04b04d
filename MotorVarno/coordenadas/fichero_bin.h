#pragma once
// Little-endian binary reading and writing of the datum and grid files, with the value forms
// of the program's file class (int32, double, float, char, and binary texts: uint16 length,
// the bytes, a zero byte). Every read reports failure instead of returning garbage.
#include <cstdint>
#include <cstdio>

class DString;

class TFicheroBin {
 public:
  TFicheroBin() = default;
  ~TFicheroBin() { Cierra(); }
  TFicheroBin(const TFicheroBin&) = delete;
  TFicheroBin& operator=(const TFicheroBin&) = delete;

  bool Abre_Lectura(const char* nombre);
  bool Abre_Escritura(const char* nombre);
  // False when a write failed or the data could not be flushed.
  bool Cierra();
  bool Ok() const { return f && ok; }
  // Bytes left from the current position to the end (reading).
  int64_t Restante();

  bool LeeBloque(void* destino, int64_t n);
  bool Lee(int32_t& v);
  bool Lee(double& v);
  bool Lee(float& v);
  bool Lee(char& v);
  bool Lee(DString& texto);  // binary text

  void Escribe(const void* datos, int64_t n);
  void Escribe(int32_t v);
  void Escribe(double v);
  void Escribe(float v);
  void Escribe(char v);
  void Escribe(const char* texto);  // binary text

 private:
  std::FILE* f = nullptr;
  bool ok = false;
};
