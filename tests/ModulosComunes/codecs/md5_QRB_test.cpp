/*
 * Checks MD5 on known texts, in pieces of several sizes and at the carry of its byte counter.
 * Digest uses the one-call form, and the piecewise test must reach the same result through
 * MD5Init, repeated MD5Update and MD5Final, in that order. MD5Final also clears the context, so a
 * further digest has to begin with MD5Init.
 */
#include "ModulosComunes/codecs/md5_QRB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Hex_QRB(const unsigned char* d) {
  static const char dig[] = "0123456789abcdef";
  std::string s;
  // The digest is 16 raw bytes with no terminator and may contain zeros, so the loop counts
  // instead of looking for an end.
  for (int i = 0; i < 16; i++) {
    s += dig[d[i] >> 4];
    s += dig[d[i] & 15];
  }
  return s;
}

std::string Digest(const std::string& text) {
  char d[16];
  // The explicit length lets a text with zero bytes inside be hashed whole.
  MD5_String(text.data(), (int)text.size(), d);
  return Hex_QRB(reinterpret_cast<unsigned char*>(d));
}

TEST(MD5, RfcSuite) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Digest(c.text), c.digest) << '"' << c.text << '"';
    // Length -1 reads up to the terminator and must agree with the explicit length.
    char d[16];
    MD5_String(c.text, -1, d);
    EXPECT_EQ(Hex_QRB(reinterpret_cast<unsigned char*>(d)), c.digest) << '"' << c.text << '"';
  }
}

TEST(MD5, PiecesGiveTheSameDigestAndFinalWipes) {
  std::string text;
  // The cast keeps the low eight bits; as 7 is odd, the sequence passes through all 256 byte
  // values, zero included.
  for (int i = 0; i < 1000; i++) text += (char)(i * 7 + 3);
  const std::string whole = Digest(text);
  // The sizes sit around the 64-byte block: just under, exact, just over, and several blocks at
  // once.
  for (unsigned piece : {1u, 63u, 64u, 65u, 200u}) {
    MD5Context ctx;
    MD5Init(&ctx);
    for (size_t off = 0; off < text.size(); off += piece) {
      unsigned n = (unsigned)std::min<size_t>(piece, text.size() - off);
      MD5Update(&ctx, reinterpret_cast<const unsigned char*>(text.data()) + off, n);
    }
    unsigned char d[16];
    MD5Final(d, &ctx);
    EXPECT_EQ(Hex_QRB(d), whole) << "piece " << piece;
    MD5Context zero;
    // memcmp below looks at the whole structure, so the reference is cleared with memset, which
    // covers any padding bytes too.
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&ctx, &zero, sizeof ctx), 0) << "context not wiped";
  }
}

TEST(MD5, ByteCountCarriesIntoHighWord) {
  // Start just under 2^32 bytes hashed: the low count word must carry, and the padding's
  // bit length then takes its high bits from the high word.
  MD5Context ctx;
  MD5Init(&ctx);
  // The counter holds bytes at this point: 0xFFFFFFC0 is 2^32 - 64, and adding 128 gives 2^32 +
  // 64, so the low word becomes 0x40 and the high word 1.
  ctx.bits[0] = 0xFFFFFFC0u;  // block-aligned, so the buffer is empty
  unsigned char block[128] = {0};
  MD5Update(&ctx, block, 128);
  EXPECT_EQ(ctx.bits[0], 0x40u);
  EXPECT_EQ(ctx.bits[1], 1u);
}

}  // namespace
