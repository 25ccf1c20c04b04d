#include "ModulosComunes/codecs/md5_QRB.h"

#include <cstring>

#include "ModulosComunes/codecs/bytes_le.h"

namespace {

inline uint32_t Rotl_QRB(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// floor(abs(sin(i + 1)) * 2^32), the table RFC 1321 gives.
const uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                   5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                   6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

void Transforma(uint32_t buf[4], const unsigned char block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; i++) x[i] = LeeLE32(block + 4 * i);
  uint32_t a = buf[0], b = buf[1], c = buf[2], d = buf[3];
  for (int i = 0; i < 64; i++) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) & 15;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) & 15;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) & 15;
    }
    uint32_t t = d;
    d = c;
    c = b;
    b = b + Rotl_QRB(a + f + K[i] + x[g], S[i]);
    a = t;
  }
  buf[0] += a;
  buf[1] += b;
  buf[2] += c;
  buf[3] += d;
}

}  // namespace

void MD5Init(MD5Context* ctx) {
  ctx->buf[0] = 0x67452301;
  ctx->buf[1] = 0xefcdab89;
  ctx->buf[2] = 0x98badcfe;
  ctx->buf[3] = 0x10325476;
  ctx->bits[0] = 0;
  ctx->bits[1] = 0;
}

void MD5Update(MD5Context* ctx, const unsigned char* data, unsigned int length) {
  uint32_t usados = ctx->bits[0] & 63;
  uint32_t bajo = ctx->bits[0] + length;
  if (bajo < ctx->bits[0]) ctx->bits[1]++;  // carry into the high word
  ctx->bits[0] = bajo;
  if (usados) {
    uint32_t libres = 64 - usados;
    if (length < libres) {
      std::memcpy(ctx->in + usados, data, length);
      return;
    }
    std::memcpy(ctx->in + usados, data, libres);
    Transforma(ctx->buf, ctx->in);
    data += libres;
    length -= libres;
  }
  while (length >= 64) {
    Transforma(ctx->buf, data);
    data += 64;
    length -= 64;
  }
  if (length) std::memcpy(ctx->in, data, length);
}

void MD5Final(unsigned char* digest, MD5Context* ctx) {
  uint32_t usados = ctx->bits[0] & 63;
  unsigned char* p = ctx->in + usados;
  *p++ = 0x80;
  uint32_t libres = 63 - usados;
  if (libres < 8) {
    std::memset(p, 0, libres);
    Transforma(ctx->buf, ctx->in);
    std::memset(ctx->in, 0, 56);
  } else {
    std::memset(p, 0, libres - 8);
  }
  // Length in bits, 64-bit little-endian.
  uint32_t bits_bajo = ctx->bits[0] << 3;
  uint32_t bits_alto = (ctx->bits[1] << 3) | (ctx->bits[0] >> 29);
  EscribeLE32(ctx->in + 56, bits_bajo);
  EscribeLE32(ctx->in + 60, bits_alto);
  Transforma(ctx->buf, ctx->in);
  for (int i = 0; i < 4; i++) EscribeLE32(digest + 4 * i, ctx->buf[i]);
  // Volatile writes so the wipe is not dropped as a dead store.
  volatile unsigned char* v = reinterpret_cast<volatile unsigned char*>(ctx);
  for (size_t i = 0; i < sizeof(*ctx); i++) v[i] = 0;
}

void MD5_String(const char* text, int length, char* digest) {
  if (length < 0) length = text ? (int)std::strlen(text) : 0;
  MD5Context ctx;
  MD5Init(&ctx);
  if (length > 0) MD5Update(&ctx, reinterpret_cast<const unsigned char*>(text), (unsigned)length);
  MD5Final(reinterpret_cast<unsigned char*>(digest), &ctx);
}
