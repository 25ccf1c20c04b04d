#include "ModulosComunes/codecs/crypt_QRB.h"

#include <cstring>
#include <utility>

#include "ModulosComunes/codecs/md5_QRB.h"
#include "ModulosComunes/codecs/bytes_le.h"

namespace {

inline uint32_t Rotl(uint32_t x, unsigned s) {
  s &= 31;
  return s ? (x << s) | (x >> (32 - s)) : x;
}
inline uint32_t Rotr(uint32_t x, unsigned s) {
  s &= 31;
  return s ? (x >> s) | (x << (32 - s)) : x;
}

// ---------------------------------------------------------------------------------------------
// Twofish tables

// Product in GF(2^8) modulo the given polynomial (0x169 for MDS, 0x14D for RS).
uint8_t MulGF(uint8_t a, uint8_t b, unsigned poly) {
  unsigned r = 0, x = a;
  while (b) {
    if (b & 1) r ^= x;
    x <<= 1;
    if (x & 0x100) x ^= poly;
    b >>= 1;
  }
  return (uint8_t)r;
}

struct TTablasQ {
  uint8_t q[2][256];
  TTablasQ() {
    static const uint8_t t[2][4][16] = {
        {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
         {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
         {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
         {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
        {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
         {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
         {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
         {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}}};
    auto ror4 = [](unsigned x) { return ((x >> 1) | (x << 3)) & 15; };
    for (int w = 0; w < 2; w++)
      for (unsigned x = 0; x < 256; x++) {
        unsigned a = x >> 4, b = x & 15;
        unsigned a1 = a ^ b, b1 = (a ^ ror4(b) ^ (8 * a)) & 15;
        unsigned a2 = t[w][0][a1], b2 = t[w][1][b1];
        unsigned a3 = a2 ^ b2, b3 = (a2 ^ ror4(b2) ^ (8 * a2)) & 15;
        unsigned a4 = t[w][2][a3], b4 = t[w][3][b3];
        q[w][x] = (uint8_t)(16 * b4 + a4);
      }
  }
};

const TTablasQ& TablasQ() {
  static const TTablasQ tablas;
  return tablas;
}

const uint8_t MDS[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B}, {0x5B, 0xEF, 0xEF, 0x01}, {0xEF, 0x5B, 0x01, 0xEF}, {0xEF, 0x01, 0xEF, 0x5B}};
const uint8_t RS[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                          {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                          {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                          {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};

// Column j of MDS times the byte y, as a little-endian word.
uint32_t ColumnaMDS(int j, uint8_t y) {
  uint32_t r = 0;
  for (int i = 0; i < 4; i++) r |= (uint32_t)MulGF(MDS[i][j], y, 0x169) << (8 * i);
  return r;
}

// The q permutations byte j of the word goes through in h for a 256-bit key, outermost last.
// Index 0: the q applied first (with L[3]), up to index 4: the q applied last (before MDS).
const int ORDEN_Q[4][5] = {{1, 1, 0, 0, 1}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1}, {1, 0, 1, 1, 0}};

// Byte j of h(x, L) before MDS, for four key words L.
uint8_t HByte(int j, uint8_t y, const uint32_t L[4]) {
  const TTablasQ& t = TablasQ();
  const int* o = ORDEN_Q[j];
  y = t.q[o[0]][y] ^ (uint8_t)(L[3] >> (8 * j));
  y = t.q[o[1]][y] ^ (uint8_t)(L[2] >> (8 * j));
  y = t.q[o[2]][y] ^ (uint8_t)(L[1] >> (8 * j));
  y = t.q[o[3]][y] ^ (uint8_t)(L[0] >> (8 * j));
  return t.q[o[4]][y];
}

uint32_t H(uint32_t x, const uint32_t L[4]) {
  uint32_t r = 0;
  for (int j = 0; j < 4; j++) r ^= ColumnaMDS(j, HByte(j, (uint8_t)(x >> (8 * j)), L));
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Twofish

TCryptTwoFish::TCryptTwoFish(const char* key, int length, const char* iv) {
  if (length < 0 || !key) length = 0;
  if (length > 255) length = 255;
  long_llave = length;
  if (iv) {
    std::memcpy(vector_ini, iv, 16);
  } else {
    char d[16];
    MD5_String(key ? key : "", length, d);
    std::memcpy(vector_ini, d, 16);
  }
  // Longer keys use their first 32 bytes: the cipher's key is 256 bits.
  unsigned char m[32] = {0};
  if (length) std::memcpy(m, key, length < 32 ? length : 32);

  uint32_t me[4], mo[4], s[4];
  for (int i = 0; i < 4; i++) {
    me[i] = LeeLE32(m + 8 * i);
    mo[i] = LeeLE32(m + 8 * i + 4);
    uint32_t w = 0;
    for (int r = 0; r < 4; r++) {
      uint8_t acc = 0;
      for (int c = 0; c < 8; c++) acc ^= MulGF(RS[r][c], m[8 * i + c], 0x14D);
      w |= (uint32_t)acc << (8 * r);
    }
    s[3 - i] = w;  // the S words are taken in reverse order
  }
  const uint32_t rho = 0x01010101;
  for (uint32_t i = 0; i < 20; i++) {
    uint32_t a = H(2 * i * rho, me);
    uint32_t b = Rotl(H((2 * i + 1) * rho, mo), 8);
    k[2 * i] = a + b;
    k[2 * i + 1] = Rotl(a + 2 * b, 9);
  }
  for (int j = 0; j < 4; j++)
    for (int x = 0; x < 256; x++) sbox[j][x] = ColumnaMDS(j, HByte(j, (uint8_t)x, s));
}

void TCryptTwoFish::CifraBloque(uint32_t b[4]) const {
  uint32_t r0 = b[0] ^ k[0], r1 = b[1] ^ k[1], r2 = b[2] ^ k[2], r3 = b[3] ^ k[3];
  for (int r = 0; r < 16; r++) {
    uint32_t t0 = G(r0), t1 = G(Rotl(r1, 8));
    uint32_t f0 = t0 + t1 + k[2 * r + 8];
    uint32_t f1 = t0 + 2 * t1 + k[2 * r + 9];
    uint32_t n0 = Rotr(r2 ^ f0, 1), n1 = Rotl(r3, 1) ^ f1;
    r2 = r0;
    r3 = r1;
    r0 = n0;
    r1 = n1;
  }
  b[0] = r2 ^ k[4];
  b[1] = r3 ^ k[5];
  b[2] = r0 ^ k[6];
  b[3] = r1 ^ k[7];
}

void TCryptTwoFish::DescifraBloque(uint32_t b[4]) const {
  uint32_t r2 = b[0] ^ k[4], r3 = b[1] ^ k[5], r0 = b[2] ^ k[6], r1 = b[3] ^ k[7];
  for (int r = 15; r >= 0; r--) {
    // (r0, r1) is the new pair of round r; (r2, r3) its old (r0, r1).
    uint32_t t0 = G(r2), t1 = G(Rotl(r3, 8));
    uint32_t f0 = t0 + t1 + k[2 * r + 8];
    uint32_t f1 = t0 + 2 * t1 + k[2 * r + 9];
    uint32_t o2 = Rotl(r0, 1) ^ f0;
    uint32_t o3 = Rotr(r1 ^ f1, 1);
    r0 = r2;
    r1 = r3;
    r2 = o2;
    r3 = o3;
  }
  b[0] = r0 ^ k[0];
  b[1] = r1 ^ k[1];
  b[2] = r2 ^ k[2];
  b[3] = r3 ^ k[3];
}

bool TCryptTwoFish::EncriptaB(void* buffer, int length) {
  if (length < 0 || length % 16) return false;
  if (length == 0) return true;
  if (long_llave == 0) return false;
  unsigned char* p = static_cast<unsigned char*>(buffer);
  unsigned char prev[16];
  std::memcpy(prev, vector_ini, 16);
  for (int off = 0; off < length; off += 16) {
    uint32_t b[4];
    for (int i = 0; i < 4; i++) b[i] = LeeLE32(p + off + 4 * i) ^ LeeLE32(prev + 4 * i);
    CifraBloque(b);
    for (int i = 0; i < 4; i++) EscribeLE32(p + off + 4 * i, b[i]);
    std::memcpy(prev, p + off, 16);
  }
  return true;
}

bool TCryptTwoFish::DesencriptaB(void* buffer, int length) {
  if (length < 0 || length % 16) return false;
  unsigned char* p = static_cast<unsigned char*>(buffer);
  unsigned char prev[16], cifrado[16];
  std::memcpy(prev, vector_ini, 16);
  for (int off = 0; off < length; off += 16) {
    std::memcpy(cifrado, p + off, 16);
    uint32_t b[4];
    for (int i = 0; i < 4; i++) b[i] = LeeLE32(p + off + 4 * i);
    DescifraBloque(b);
    for (int i = 0; i < 4; i++) EscribeLE32(p + off + 4 * i, b[i] ^ LeeLE32(prev + 4 * i));
    std::memcpy(prev, cifrado, 16);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// RC5

TCryptRC5::TCryptRC5(const char* key, int length, const char* iv, int rounds) {
  if (length < 0 || !key) length = 0;
  if (length > 255) length = 255;
  if (rounds < 0) rounds = 0;
  if (rounds > 255) rounds = 255;
  long_llave = length;
  rondas = rounds;
  if (iv) {
    std::memcpy(vector_ini, iv, 8);
  } else {
    char d[16];
    MD5_String(key ? key : "", length, d);
    std::memcpy(vector_ini, d, 8);
  }
  // The key is zero-padded to at least 16 bytes, so there are never fewer than 4 key words.
  int c = (length + 3) / 4;
  if (c < 4) c = 4;
  uint32_t L[64] = {0};
  unsigned char m[256] = {0};
  if (length) std::memcpy(m, key, length);
  for (int i = 0; i < c; i++) L[i] = LeeLE32(m + 4 * i);

  long_tabla = 2 * rondas + 2;
  tabla = new uint32_t[long_tabla];
  tabla[0] = 0xB7E15163;
  for (int i = 1; i < long_tabla; i++) tabla[i] = tabla[i - 1] + 0x9E3779B9;
  uint32_t a = 0, b = 0;
  int i = 0, j = 0;
  int pasos = 3 * (long_tabla > c ? long_tabla : c);
  for (int s = 0; s < pasos; s++) {
    a = tabla[i] = Rotl(tabla[i] + a + b, 3);
    b = L[j] = Rotl(L[j] + a + b, a + b);
    i = (i + 1) % long_tabla;
    j = (j + 1) % c;
  }
}

TCryptRC5::~TCryptRC5() { delete[] tabla; }

void TCryptRC5::CifraBloque(uint32_t& a, uint32_t& b) const {
  a += tabla[0];
  b += tabla[1];
  for (int i = 1; i <= rondas; i++) {
    a = Rotl(a ^ b, b) + tabla[2 * i];
    b = Rotl(b ^ a, a) + tabla[2 * i + 1];
  }
}

void TCryptRC5::DescifraBloque(uint32_t& a, uint32_t& b) const {
  for (int i = rondas; i >= 1; i--) {
    b = Rotr(b - tabla[2 * i + 1], a) ^ a;
    a = Rotr(a - tabla[2 * i], b) ^ b;
  }
  b -= tabla[1];
  a -= tabla[0];
}

bool TCryptRC5::EncriptaB(void* buffer, int length) {
  if (length < 0 || length % 8) return false;
  if (length == 0) return true;
  if (long_llave == 0) return false;
  unsigned char* p = static_cast<unsigned char*>(buffer);
  uint32_t pa = LeeLE32(vector_ini), pb = LeeLE32(vector_ini + 4);
  for (int off = 0; off < length; off += 8) {
    uint32_t a = LeeLE32(p + off) ^ pa, b = LeeLE32(p + off + 4) ^ pb;
    CifraBloque(a, b);
    EscribeLE32(p + off, a);
    EscribeLE32(p + off + 4, b);
    pa = a;
    pb = b;
  }
  return true;
}

bool TCryptRC5::DesencriptaB(void* buffer, int length) {
  if (length < 0 || length % 8) return false;
  unsigned char* p = static_cast<unsigned char*>(buffer);
  uint32_t pa = LeeLE32(vector_ini), pb = LeeLE32(vector_ini + 4);
  for (int off = 0; off < length; off += 8) {
    uint32_t ca = LeeLE32(p + off), cb = LeeLE32(p + off + 4);
    uint32_t a = ca, b = cb;
    DescifraBloque(a, b);
    EscribeLE32(p + off, a ^ pa);
    EscribeLE32(p + off + 4, b ^ pb);
    pa = ca;
    pb = cb;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Text ciphers

namespace {

bool EsHexValido(const char* s) {
  for (; *s; s++)
    if (!IsHex((unsigned char)*s)) return false;
  return true;
}

// The bytes of out become n bytes of src followed by a zero byte.
void AsignaBytes(DString& out, const unsigned char* src, int n) {
  out = "";
  if (n > 0) out.memcat(0, src, n);
  out[n] = 0;
}

}  // namespace

void TCryptTwoFishQRB::Encripta(const DString& plain, DString& out) {
  DString aleatorio;
  aleatorio.RandomBytes(16);
  const unsigned char* iv = reinterpret_cast<const unsigned char*>(aleatorio.Get_str());
  DString bloque(plain);
  if (bloque.Es_Null()) bloque = "";
  int total = bloque.Padding(0, 16);
  TCryptTwoFish tf(llave.c_str(), llave.strlen(), reinterpret_cast<const char*>(iv));
  if (!tf.EncriptaB(bloque.Get_str(), total)) return;
  DString r;
  r.memcat(0, iv, 16);
  r.memcat(16, bloque.Get_str(), total);
  r[16 + total] = 0;
  r.PasaHex(16 + total);
  out = r;
}

bool TCryptTwoFishQRB::Desencripta(const DString& coded, DString& out) {
  if (!EsHexValido(coded.c_str())) return false;
  DString bytes(coded);
  int n = 0;
  if (!bytes.SacaHex(n)) return false;
  if (n <= 16) return true;
  unsigned char* p = reinterpret_cast<unsigned char*>(bytes.Get_str());
  TCryptTwoFish tf(llave.c_str(), llave.strlen(), reinterpret_cast<const char*>(p));
  if (!tf.DesencriptaB(p + 16, n - 16)) return false;
  // SacaHex left a zero after the n bytes, so the text always ends inside the buffer.
  out = reinterpret_cast<const char*>(p + 16);
  return true;
}

// Starting shift of crypt23; the zone-map texts are written with the same one.
// A byte that shifts to 0 ends the enciphered text early: ASCII texts of up to 55 bytes are
// safe, longer or 8-bit texts may not come back whole. The zone-map format fixes this form.
static const int INICIO_CRYPT23 = 23;

void TCrypt23::Encripta(const DString& plain, DString& out) {
  int n = plain.strlen();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(plain.c_str());
  DString r;
  r.Incre_A(n + 1, false);
  for (int i = 0; i < n; i++) r[i] = (char)(unsigned char)(s[i] + (INICIO_CRYPT23 - i));
  r[n] = 0;
  out = r;
}

bool TCrypt23::Desencripta(const DString& coded, DString& out) {
  int n = coded.strlen();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(coded.c_str());
  DString r;
  r.Incre_A(n + 1, false);
  for (int i = 0; i < n; i++) r[i] = (char)(unsigned char)(s[i] - (INICIO_CRYPT23 - i));
  r[n] = 0;
  out = r;
  return true;
}

namespace {

unsigned char MascaraQRB7(int i) { return (unsigned char)((i * 0x9D) ^ 0x5A); }

// Reverses each whole group of four bytes; an incomplete last group stays as it is.
void InvierteGrupos(unsigned char* p, int n) {
  for (int g = 0; g + 4 <= n; g += 4) {
    std::swap(p[g], p[g + 3]);
    std::swap(p[g + 1], p[g + 2]);
  }
}

DString MD5Hex(const char* text, int n) {
  char d[16];
  MD5_String(text, n, d);
  DString h;
  h.memcat(0, d, 16);
  h[16] = 0;
  return h.PasaHex(16);
}

}  // namespace

void TCryptQRB7::Encripta(const DString& plain, DString& out) {
  int n = plain.strlen();
  DString r;
  if (n) {
    r.memcat(0, plain.c_str(), n);
    r[n] = 0;
    unsigned char* p = reinterpret_cast<unsigned char*>(r.Get_str());
    InvierteGrupos(p, n);
    for (int i = 0; i < n; i++) p[i] ^= MascaraQRB7(i);
    r.PasaHex(n);
  } else {
    r = "";
  }
  r << MD5Hex(plain.c_str(), n);
  out = r;
}

bool TCryptQRB7::Desencripta(const DString& coded, DString& out) {
  int len = coded.strlen();
  if (len <= 33) {
    out = "";
    return false;
  }
  DString cuerpo = coded.Mid(0, len - 32);
  DString firma = coded.Mid(len - 32, 32);
  int n = 0;
  if (!EsHexValido(cuerpo.c_str()) || !cuerpo.SacaHex(n)) {
    out = "";
    return false;
  }
  unsigned char* p = reinterpret_cast<unsigned char*>(cuerpo.Get_str());
  for (int i = 0; i < n; i++) p[i] ^= MascaraQRB7(i);
  InvierteGrupos(p, n);
  if (MD5Hex(cuerpo.c_str(), n) != firma) {
    out = "";
    return false;
  }
  AsignaBytes(out, p, n);
  return true;
}

bool TCryptMD5::Firma(const DString& text, DString& out) {
  out = MD5Hex(text.c_str(), text.strlen());
  return false;
}

namespace {
const unsigned char DESPLAZA_NSM[5] = {3, 11, 7, 1, 13};
}

void TCryptNSM::Encripta(const DString& plain, DString& out) {
  int n = plain.strlen();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(plain.c_str());
  DString r;
  r.Incre_A(n + 1, false);
  for (int i = 0; i < n; i++) r[i] = (char)(unsigned char)(s[i] + DESPLAZA_NSM[i % 5]);
  r[n] = 0;
  out = r;
}

bool TCryptNSM::Desencripta(const DString& coded, DString& out) {
  int n = coded.strlen();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(coded.c_str());
  DString r;
  r.Incre_A(n + 1, false);
  for (int i = 0; i < n; i++) r[i] = (char)(unsigned char)(s[i] - DESPLAZA_NSM[i % 5]);
  r[n] = 0;
  out = r;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Front end

TCryptQRB::TCryptQRB(const char* name) {
  const char* n = name ? name : "";
  if (!std::strcmp(n, "TwoFish"))
    cifrado = new TCryptTwoFishQRB;
  else if (!std::strcmp(n, "crypt23"))
    cifrado = new TCrypt23;
  else if (!std::strcmp(n, "QRB7"))
    cifrado = new TCryptQRB7;
  else if (!std::strcmp(n, "MD5"))
    cifrado = new TCryptMD5;
  else if (!std::strcmp(n, "NSM"))
    cifrado = new TCryptNSM;
  else
    cifrado = new TCryptNulo;
}

TCryptQRB::~TCryptQRB() { delete cifrado; }

void TCryptQRB::Carga_Llaves(TLlaveQRB& publica, TLlaveQRB& privada) { cifrado->Carga_Llaves(publica, privada); }

void TCryptQRB::Carga_Llave(const char* key) {
  llave = key;
  cifrado->Carga_Llave(key);
}

void TCryptQRB::Encripta(const DString& plain, DString& out) { cifrado->Encripta(plain, out); }

bool TCryptQRB::Desencripta(const DString& coded, DString& out) { return cifrado->Desencripta(coded, out); }

bool TCryptQRB::Firma(const DString& text, DString& out) { return cifrado->Firma(text, out); }
