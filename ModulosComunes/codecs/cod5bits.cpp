// Base-32 codes: every 5 hexadecimal digits (20 bits) become 4 characters.
#include "ModulosComunes/codecs/cod5bits.h"

#include <cstring>

namespace {

// Values 0..31; 0, 1, L and O are replaced by W, X, Y and Z.
const char digitos_cod5[] = "WX23456789ABCDEFGHIJKYMNZPQRSTUV";
static_assert(sizeof digitos_cod5 == 33, "32 digits");

}  // namespace

void Int2Cod5(int value, int digits, DString& code) {
  unsigned v = (unsigned)value;
  if (digits < 1) digits = value > 0 ? 1 : 0;
  code = "";
  if (!digits) return;
  // Digits beyond the 7th of a 32-bit value are the character for 0.
  code.rellena(digitos_cod5[0], digits);
  char* p = code.Get_str();
  for (int i = digits - 1; i >= 0 && v; i--) {
    p[i] = digitos_cod5[v & 31];
    v >>= 5;
  }
}

void Hex2Cod5(const DString& hex, DString& code) {
  DString h(hex);
  while (h.strlen() % 5) h << "00";
  DString r, grupo;
  const char* p = h.c_str();
  for (int i = 0, n = h.strlen(); i < n; i += 5) {
    Int2Cod5(HexToInt(p + i, 5), 4, grupo);
    r << grupo;
  }
  code = r;
}

bool String_to_Cod5Str(const char* bytes, DString& code, int length) {
  if (!bytes) length = 0;
  else if (length < 0) length = (int)std::strlen(bytes);
  if (length == 0) {
    code = "";
    return true;
  }
  DString hex;
  hex.memcat(0, bytes, length);
  hex.PasaHex(length);
  Hex2Cod5(hex, code);
  return true;
}
