/*
 * Checks SHA1 against published digests, from the whole keyed call down to its single steps.
 * ToString is compared in Base64 through Hmac and HexABase64, while Sha1Hex runs packing and
 * hashing without a key and compares hexadecimal. The remaining tests cover appending, refused
 * lengths, the bit count, word packing and the round functions. Raw hashing needs a fixed order:
 * Str2Binb makes the word array, CoreSHA1 hashes it, and the caller then frees it.
 */
#include "ModulosComunes/codecs/SHA1.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace {

// Independent Base64 of a hexadecimal digest, so expected values can be copied from the RFCs.
std::string HexABase64(const std::string& hex) {
  // The position of a character in this table is its six-bit value, so 0 gives 'A' and 63 gives
  // '/'.
  static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  // Two digits make one byte. The bound i + 1 drops a lone last digit, and std::stoi throws if a
  // pair does not start with a hexadecimal digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
  std::string r;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes fill 24 bits, high byte first; the casts stop bytes from 0x80 up from spreading
    // their sign over the others. A 20-byte digest makes six full groups and one of two bytes,
    // hence 28 characters with a single '=' at the end.
    unsigned v = (unsigned char)bytes[i] << 16;
    if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) v |= (unsigned char)bytes[i + 2];
    r += t[(v >> 18) & 63];
    r += t[(v >> 12) & 63];
    r += i + 1 < bytes.size() ? t[(v >> 6) & 63] : '=';
    r += i + 2 < bytes.size() ? t[v & 63] : '=';
  }
  return r;
}

std::string Hmac(const std::string& key, const std::string& data) {
  // The key goes in as a zero-terminated text, but the data goes with its explicit size, so only
  // the key is cut at a zero byte.
  DString k(key.c_str());
  DString out;
  EXPECT_TRUE(SHA1::ToString(k, data.data(), (int)data.size(), out));
  return out.c_str();
}

std::string Hex(const int* d, int n) {
  char buf[9];
  std::string s;
  for (int i = 0; i < n; i++) {
    // The padding to eight digits keeps leading zeros, without which the joined digest would lose
    // digits. Eight digits and the terminator fill buf exactly.
    snprintf(buf, sizeof buf, "%08x", (unsigned)d[i]);
    s += buf;
  }
  return s;
}

std::string Sha1Hex(const std::string& msg) {
  int count = 0;
  // The caller owns the returned array and must free it with delete[]. CoreSHA1 takes the message
  // length in bits, so 1000000 bytes are passed as 8000000.
  int* w = SHA1::Str2Binb(msg.data(), (int)msg.size(), 0, count);
  int d[5];
  SHA1::CoreSHA1(w, count, (int)msg.size() * 8, d);
  delete[] w;
  return Hex(d, 5);
}

TEST(SHA1, Rfc2202HmacVectorsInBase64) {
  struct Case {
    std::string key, data;
    const char* hex;
  };
  std::string k4;
  // Bytes 1 to 25 in order; there is no zero among them, so the key survives being passed as a
  // terminated text.
  for (int i = 1; i <= 25; i++) k4 += (char)i;
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {k4, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::string(80, '\xaa'),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
      // Empty key and message, and a plain text message.
      {"", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
      {"key", "The quick brown fox jumps over the lazy dog", "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9"},
  };
  for (const Case& c : cases) {
    const std::string b64 = Hmac(c.key, c.data);
    EXPECT_EQ(b64, HexABase64(c.hex)) << c.hex;
    EXPECT_EQ(b64.size(), 28u);
    EXPECT_EQ(b64.back(), '=');
  }
}

TEST(SHA1, AppendsAndLeavesTheKeyAlone) {
  DString key("12345");
  DString out("x");
  // The 'x' already in out must stay in front: 1 + 28 Base64 characters give 29.
  ASSERT_TRUE(SHA1::ToString(key, "", 0, out));
  EXPECT_EQ(out.strlen(), 29);
  EXPECT_EQ(out[0], 'x');
  EXPECT_STREQ(key.c_str(), "12345");
  EXPECT_EQ(key.strlen(), 5);
  // The same call into an empty text gives exactly the appended part.
  DString solo;
  SHA1::ToString(key, "", 0, solo);
  EXPECT_STREQ(out.c_str() + 1, solo.c_str());
  // A key is read up to its first zero byte.
  EXPECT_EQ(Hmac(std::string("ab\0cd", 5), "m"), Hmac("ab", "m"));
}

TEST(SHA1, RefusesMessagesItCannotCount) {
  DString key("k");
  DString out("keep");
  EXPECT_FALSE(SHA1::ToString(key, "abc", -1, out));
  EXPECT_FALSE(SHA1::ToString(key, nullptr, 3, out));
  // The text is far shorter than the length claimed, so the refusal has to come before any byte of
  // the message is read. As in the two calls above, out must keep its old content.
  EXPECT_FALSE(SHA1::ToString(key, "abc", SHA1::MaxBytes + 1, out));
  EXPECT_STREQ(out.c_str(), "keep");
}

TEST(SHA1, Fips180Digests) {
  struct Case {
    std::string msg;
    const char* hex;
  };
  const Case cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      // 56 bytes: the length no longer fits in the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha1Hex(c.msg), c.hex) << c.msg.size() << " bytes";
}

TEST(SHA1, DigestReadsOnlyTheMessageBits) {
  // Words past the bit count, or stray bits in the last word, must not change the digest.
  int count = 0;
  // The third argument asks for at least 8 words, although three bytes would fit in one; that
  // makes w[5] below a valid element.
  int* w = SHA1::Str2Binb("abc", 3, 8, count);
  EXPECT_EQ(count, 8);
  // "abc" packs as 0x61626300, so this sets only the eight bits beyond the 24 passed to CoreSHA1.
  w[0] |= 0xFF;  // the byte after "abc"
  w[5] = 0x12345678;
  int d[5];
  SHA1::CoreSHA1(w, count, 24, d);
  delete[] w;
  EXPECT_EQ(Hex(d, 5), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(SHA1, PackingAndBase64) {
  int count = 0;
  int* w = SHA1::Str2Binb("\x01\x02\x03\x04\x05", 5, 0, count);
  ASSERT_EQ(count, 2);
  // The first byte lands in the top of the word, and the unused low bytes of the last word are
  // zero.
  EXPECT_EQ((unsigned)w[0], 0x01020304u);
  EXPECT_EQ((unsigned)w[1], 0x05000000u);
  delete[] w;

  struct Case {
    unsigned words[2];
    int count;
    const char* b64;
  };
  const Case cases[] = {
      {{0x4d616e00u, 0}, 1, "TWFuAA=="},        // "Man\0": one pad block
      {{0x666f6f62u, 0x61720000u}, 2, "Zm9vYmFyAAA="},  // RFC 4648 "foobar" and two zeros
      {{0xfbff0000u, 0}, 1, "+/8AAA=="},        // both non-alphanumeric characters
  };
  for (const Case& c : cases) {
    DString out("=");
    // The count is in words: one word is 4 bytes and gives 8 characters, two words are 8 bytes and
    // give 12. The leading "=" must survive, since the result is appended.
    SHA1::Binb2b64(reinterpret_cast<const int*>(c.words), c.count, out);
    EXPECT_EQ(std::string(out.c_str()), std::string("=") + c.b64);
  }
}

TEST(SHA1, RoundHelpers) {
  // The top bit comes round to the bottom: 0x80000001 gives 2 | 1 = 3. Zero is an edge worth
  // keeping here, because shifting a 32-bit value by 32 - 0 is undefined in C++.
  EXPECT_EQ((unsigned)SHA1::Rol((int)0x80000001u, 1), 0x00000003u);
  EXPECT_EQ((unsigned)SHA1::Rol(0x12345678, 8), 0x34567812u);
  EXPECT_EQ(SHA1::Rol(0x12345678, 0), 0x12345678);
  const unsigned k[4] = {0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu, 0xCA62C1D6u};
  for (int t = 0; t < 80; t++) EXPECT_EQ((unsigned)SHA1::KT(t), k[t / 20]) << t;
  // Choose, parity, majority, parity.
  const int b = (int)0xF0F0F0F0u, c = (int)0xCCCCCCCCu, d = (int)0xAAAAAAAAu;
  // The bytes F0, CC and AA put all eight combinations of three bits side by side, so each result
  // byte is a full truth table. For the choice, the high half copies c (C) and the low half copies
  // d (A), giving CA.
  EXPECT_EQ((unsigned)SHA1::FT(0, b, c, d), 0xCACACACAu);
  EXPECT_EQ((unsigned)SHA1::FT(20, b, c, d), 0x96969696u);
  EXPECT_EQ((unsigned)SHA1::FT(40, b, c, d), 0xE8E8E8E8u);
  EXPECT_EQ((unsigned)SHA1::FT(79, b, c, d), 0x96969696u);
}

}  // namespace
