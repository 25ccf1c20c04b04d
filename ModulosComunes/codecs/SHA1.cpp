// SHA-1, HMAC-SHA1 and Base64 over big-endian word arrays.
#include "ModulosComunes/codecs/SHA1.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

namespace {

inline uint32_t U(int x) { return (uint32_t)x; }

// Packs len bytes big-endian into words (already zero-filled).
void Empaqueta(const char* data, int len, uint32_t* w) {
  for (int i = 0; i < len; i++) w[i >> 2] |= (uint32_t)(unsigned char)data[i] << (24 - 8 * (i & 3));
}

}  // namespace

int SHA1::Rol(int x, int n) {
  n &= 31;
  if (!n) return x;
  return (int)((U(x) << n) | (U(x) >> (32 - n)));
}

int SHA1::FT(int t, int b, int c, int d) {
  uint32_t B = U(b), C = U(c), D = U(d);
  if (t < 20) return (int)((B & C) | (~B & D));
  if (t < 40) return (int)(B ^ C ^ D);
  if (t < 60) return (int)((B & C) | (B & D) | (C & D));
  return (int)(B ^ C ^ D);
}

int SHA1::KT(int t) {
  return t < 20 ? 0x5A827999 : t < 40 ? 0x6ED9EBA1 : t < 60 ? (int)0x8F1BBCDC : (int)0xCA62C1D6;
}

void SHA1::CoreSHA1(const int* words, int count, int bits, int* digest) {
  if (bits < 0) bits = 0;
  if (bits > 0x7FFFFFFF - 512) bits = 0x7FFFFFFF - 512;  // keeps the block count in range
  const size_t total = 16 * (((size_t)bits + 64) / 512) + 16;
  std::vector<uint32_t> x(total, 0);
  // Only the message bits are taken: a caller's word array may hold more than bits say.
  const size_t usados = ((size_t)bits + 31) / 32;
  const size_t n = count < 0 ? 0 : ((size_t)count < usados ? (size_t)count : usados);
  for (size_t i = 0; i < n; i++) x[i] = U(words[i]);
  if (bits & 31) x[bits >> 5] &= ~(0xFFFFFFFFu >> (bits & 31));
  x[bits >> 5] |= 0x80000000u >> (bits & 31);
  x[total - 1] = (uint32_t)bits;

  uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  uint32_t w[80];
  for (size_t blk = 0; blk < total; blk += 16) {
    for (int t = 0; t < 16; t++) w[t] = x[blk + t];
    for (int t = 16; t < 80; t++) w[t] = U(Rol((int)(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16]), 1));
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; t++) {
      uint32_t tmp = U(Rol((int)a, 5)) + U(FT(t, (int)b, (int)c, (int)d)) + e + w[t] + U(KT(t));
      e = d;
      d = c;
      c = U(Rol((int)b, 30));
      b = a;
      a = tmp;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
  for (int i = 0; i < 5; i++) digest[i] = (int)h[i];
}

int* SHA1::Str2Binb(const char* data, int len, int min_words, int& count) {
  if (len < 0) len = 0;
  int n = (int)(((long long)len + 3) / 4);
  if (n < min_words) n = min_words;
  if (n < 1) n = 1;  // a valid array even for nothing
  int* w = new int[n]();
  if (data) Empaqueta(data, len, reinterpret_cast<uint32_t*>(w));
  count = n;
  return w;
}

void SHA1::Binb2b64(const int* words, int count, DString& out) {
  static const char tabla[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (count <= 0) return;
  const int bytes = 4 * count;
  auto byte = [&](int i) -> uint32_t { return (U(words[i >> 2]) >> (24 - 8 * (i & 3))) & 0xFF; };
  std::string r;
  r.reserve((size_t)(bytes + 2) / 3 * 4);
  for (int i = 0; i < bytes; i += 3) {
    uint32_t trio = byte(i) << 16;
    if (i + 1 < bytes) trio |= byte(i + 1) << 8;
    if (i + 2 < bytes) trio |= byte(i + 2);
    r += tabla[(trio >> 18) & 63];
    r += tabla[(trio >> 12) & 63];
    r += i + 1 < bytes ? tabla[(trio >> 6) & 63] : '=';
    r += i + 2 < bytes ? tabla[trio & 63] : '=';
  }
  out.Anyade(r.data(), (int)r.size());
}

bool SHA1::CoreHmacSHA1(DString& key, const char* data, int len, DString& out) {
  if (len < 0 || len > MaxBytes || (!data && len > 0)) return false;
  const char* k = key.c_str();
  const int klen = (int)std::strlen(k);

  int nk = 0;
  int* kw = Str2Binb(k, klen, 16, nk);
  std::vector<uint32_t> clave(16, 0);
  if (klen > 64) {
    int d[5];
    CoreSHA1(kw, nk, klen * 8, d);
    for (int i = 0; i < 5; i++) clave[i] = U(d[i]);
  } else {
    for (int i = 0; i < 16; i++) clave[i] = U(kw[i]);
  }
  std::memset(kw, 0, sizeof(int) * (size_t)nk);  // no copy of the secret stays behind
  delete[] kw;

  const size_t ndatos = ((size_t)len + 3) / 4;
  std::vector<int> interno(16 + ndatos, 0);
  for (int i = 0; i < 16; i++) interno[i] = (int)(clave[i] ^ 0x36363636u);
  if (len > 0) Empaqueta(data, len, reinterpret_cast<uint32_t*>(interno.data() + 16));
  int hash[5];
  CoreSHA1(interno.data(), (int)interno.size(), 512 + 8 * len, hash);

  int externo[21];
  for (int i = 0; i < 16; i++) externo[i] = (int)(clave[i] ^ 0x5C5C5C5Cu);
  for (int i = 0; i < 5; i++) externo[16 + i] = hash[i];
  int resultado[5];
  CoreSHA1(externo, 21, 512 + 160, resultado);

  std::fill(clave.begin(), clave.end(), 0u);
  std::fill(interno.begin(), interno.begin() + 16, 0);
  std::memset(externo, 0, sizeof externo);
  Binb2b64(resultado, 5, out);
  return true;
}

bool SHA1::ToString(DString& key, const char* data, int len, DString& out) {
  SHA1 sha;
  return sha.CoreHmacSHA1(key, data, len, out);
}
