/*
 * Moves length-checked blocks between memory and one file handle and keeps a sticky ok flag. The
 * first failed open, read or write clears it, later blocks are then refused, and Cierra folds it
 * into its result. A caller can thus write a whole sequence and test only the closing.
 */
#include "MotorVarno/coordenadas/fichero_bin.h"

#include <cstring>
#include <string>

#include "ModulosComunes/texto/DGstring.h"

// Values are stored as their own little-endian images (the program's platforms).
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "IEEE 754 sizes");

bool TFicheroBin::Abre_Lectura(const char* nombre) {
  escritura = false;
  ok = f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario);
  return ok;
}

bool TFicheroBin::Abre_Escritura(const char* nombre) {
  escritura = true;
  ok = f.Abre(TStringNomFitx(nombre), mfEscritura | mfBinario | mfTemporal);
  return ok;
}

bool TFicheroBin::Cierra() {
  if (!f.Abierto()) return false;
  bool r = ok;
  if (escritura && ok) ok = f.Flush();
  return f.CierraEx(!escritura || ok) && r && ok;
}

int64_t TFicheroBin::Restante() {
  if (!f.Abierto()) return 0;
  int64_t r = f.FileSize64() - f.PosActual64();
  return r > 0 ? r : 0;
}

bool TFicheroBin::LeeBloque(void* destino, int64_t n) {
  if (!ok || n < 0 || n > INT32_MAX) return ok = false;
  if (n > 0 && !f.LeeTokenBin(destino, (int)n)) ok = false;
  return ok;
}

bool TFicheroBin::Lee(DString& texto) {
  uint16_t n = 0;
  if (!LeeBloque(&n, 2)) return false;
  // The closing zero byte is read with the text: "abc" is stored as 03 00 61 62 63 00, so n is 3
  // and four more bytes follow.
  std::string s(n + 1u, '\0');
  if (!LeeBloque(&s[0], n + 1)) return false;
  s.resize(n);
  texto = s.c_str();
  return true;
}

void TFicheroBin::Escribe(const void* datos, int64_t n) {
  if (!ok || n <= 0) return;
  if (n > INT32_MAX || !f.PonTokenBin(datos, (int)n)) ok = false;
}

void TFicheroBin::Escribe(const char* texto) {
  size_t n = texto ? std::strlen(texto) : 0;
  // A longer text is cut so that its length fits the uint16 prefix.
  if (n > 65535) n = 65535;
  uint16_t len = (uint16_t)n;
  Escribe(&len, 2);
  Escribe(texto ? texto : "", (int64_t)n);
  Escribe('\0');
}
