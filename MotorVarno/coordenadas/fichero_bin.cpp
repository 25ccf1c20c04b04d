#include "MotorVarno/coordenadas/fichero_bin.h"

#include <cstring>
#include <string>

#include "ModulosComunes/texto/DGstring.h"

// The program runs on little-endian machines only; byte images are the values themselves.
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "IEEE 754 sizes");

bool TFicheroBin::Abre_Lectura(const char* nombre) {
  Cierra();
  f = std::fopen(nombre, "rb");
  ok = f != nullptr;
  return ok;
}

bool TFicheroBin::Abre_Escritura(const char* nombre) {
  Cierra();
  f = std::fopen(nombre, "wb");
  ok = f != nullptr;
  return ok;
}

bool TFicheroBin::Cierra() {
  if (!f) return false;
  bool r = ok && std::fflush(f) == 0;
  if (std::fclose(f) != 0) r = false;
  f = nullptr;
  return r;
}

int64_t TFicheroBin::Restante() {
  if (!f) return 0;
  long pos = std::ftell(f);
  if (pos < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
  long fin = std::ftell(f);
  std::fseek(f, pos, SEEK_SET);
  return fin > pos ? fin - pos : 0;
}

bool TFicheroBin::LeeBloque(void* destino, int64_t n) {
  if (!f || !ok || n < 0) return ok = false;
  if (n > 0 && std::fread(destino, 1, (size_t)n, f) != (size_t)n) ok = false;
  return ok;
}

bool TFicheroBin::Lee(int32_t& v) { return LeeBloque(&v, 4); }
bool TFicheroBin::Lee(double& v) { return LeeBloque(&v, 8); }
bool TFicheroBin::Lee(float& v) { return LeeBloque(&v, 4); }
bool TFicheroBin::Lee(char& v) { return LeeBloque(&v, 1); }

bool TFicheroBin::Lee(DString& texto) {
  uint16_t n = 0;
  if (!LeeBloque(&n, 2)) return false;
  std::string s(n + 1u, '\0');
  if (!LeeBloque(&s[0], n + 1)) return false;
  s.resize(n);
  texto = s.c_str();
  return true;
}

void TFicheroBin::Escribe(const void* datos, int64_t n) {
  if (!f || n <= 0) return;
  if (std::fwrite(datos, 1, (size_t)n, f) != (size_t)n) ok = false;
}

void TFicheroBin::Escribe(int32_t v) { Escribe(&v, 4); }
void TFicheroBin::Escribe(double v) { Escribe(&v, 8); }
void TFicheroBin::Escribe(float v) { Escribe(&v, 4); }
void TFicheroBin::Escribe(char v) { Escribe(&v, 1); }

void TFicheroBin::Escribe(const char* texto) {
  size_t n = texto ? std::strlen(texto) : 0;
  if (n > 65535) n = 65535;
  uint16_t len = (uint16_t)n;
  Escribe(&len, 2);
  Escribe(texto ? texto : "", (int64_t)n);
  Escribe('\0');
}
