/*
 * Checks the block ciphers first on raw buffers and then through TCryptQRB, which picks a cipher
 * by name and works with texts. The raw classes encipher in place, refuse lengths that are not
 * whole blocks and restart their chain in each call. The text class adds a vector, padding or a
 * digest depending on the cipher, so the tests follow the length of its output as well as the way
 * back.
 */
#include "ModulosComunes/codecs/crypt_QRB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/md5_QRB.h"

namespace {

std::vector<unsigned char> DeHex(const char* h) {
  std::vector<unsigned char> v;
  // Testing h[i] before h[i + 1] keeps the read inside the text, and a lone last digit is ignored.
  for (size_t i = 0; h[i] && h[i + 1]; i += 2) v.push_back((unsigned char)std::stoi(std::string(h + i, 2), nullptr, 16));
  return v;
}

// Upper case matters, since the results are compared as texts with the upper-case vectors in the
// tests.
std::string AHex(const unsigned char* p, size_t n) {
  static const char dig[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; i++) {
    s += dig[p[i] >> 4];
    s += dig[p[i] & 15];
  }
  return s;
}

TEST(Twofish, PublishedVectorsThroughAZeroVector) {
  // With a zero vector the first CBC block is the bare cipher.
  struct Case {
    const char* key;  // zero-padded to 32 bytes
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
       "57FF739D4DC92C1BD7FC01700CC8216F"},
      {"0123456789ABCDEFFEDCBA987654321000112233445566778899AABBCCDDEEFF", "00000000000000000000000000000000",
       "37527BE0052334B89F0CFCCAE87CFA20"},
  };
  const char iv[16] = {0};
  for (const Case& c : cases) {
    std::vector<unsigned char> key = DeHex(c.key), buf = DeHex(c.plain);
    TCryptTwoFish tf(reinterpret_cast<const char*>(key.data()), (int)key.size(), iv);
    ASSERT_TRUE(tf.EncriptaB(buf.data(), 16));
    EXPECT_EQ(AHex(buf.data(), 16), c.cipher) << c.key;
    ASSERT_TRUE(tf.DesencriptaB(buf.data(), 16));
    EXPECT_EQ(AHex(buf.data(), 16), c.plain);
  }
}

// The numbers in the name are the word size in bits, the rounds and the key bytes. From the second
// case on, the plain block is the cipher block of the case before.
TEST(RC5, PublishedVectors32_12_16) {
  struct Case {
    const char *key, *plain, *cipher;
  };
  const Case cases[] = {
      {"00000000000000000000000000000000", "0000000000000000", "21A5DBEE154B8F6D"},
      {"915F4619BE41B2516355A50110A9CE91", "21A5DBEE154B8F6D", "F7C013AC5B2B8952"},
      {"783348E75AEB0F2FD7B169BB8DC16787", "F7C013AC5B2B8952", "2F42B3B70369FC92"},
      {"DC49DB1375A5584F6485B413B5F12BAF", "2F42B3B70369FC92", "65C178B284D197CC"},
      {"5269F149D41BA0152497574D7F153125", "65C178B284D197CC", "EB44E415DA319824"},
  };
  // An RC5 block is two 32-bit words, so its vector has 8 bytes where Twofish needs 16.
  const char iv[8] = {0};
  for (const Case& c : cases) {
    std::vector<unsigned char> key = DeHex(c.key), buf = DeHex(c.plain);
    TCryptRC5 rc5(reinterpret_cast<const char*>(key.data()), 16, iv, 12);
    ASSERT_TRUE(rc5.EncriptaB(buf.data(), 8));
    EXPECT_EQ(AHex(buf.data(), 8), c.cipher) << c.key;
    ASSERT_TRUE(rc5.DesencriptaB(buf.data(), 8));
    EXPECT_EQ(AHex(buf.data(), 8), c.plain);
  }
}

TEST(BlockCiphers, LengthsKeysAndVectors) {
  std::mt19937 rng(7);
  std::vector<unsigned char> orig(96);
  for (auto& b : orig) b = (unsigned char)rng();
  std::vector<unsigned char> buf = orig;

  TCryptRC5 rc5("secret", 6, nullptr, 12);
  // 12 is not a multiple of the 8-byte block. Twofish is tried below with 24, which would do for
  // RC5 but is one and a half of its own blocks.
  EXPECT_FALSE(rc5.EncriptaB(buf.data(), 12));
  EXPECT_FALSE(rc5.DesencriptaB(buf.data(), 12));
  EXPECT_EQ(buf, orig) << "a refused length must leave the buffer untouched";
  // Zero is a whole number of blocks, so it succeeds with nothing to do.
  EXPECT_TRUE(rc5.EncriptaB(buf.data(), 0));
  TCryptTwoFish tf("secret", 6, nullptr);
  EXPECT_FALSE(tf.EncriptaB(buf.data(), 24));
  EXPECT_EQ(buf, orig);
  EXPECT_TRUE(tf.EncriptaB(buf.data(), 0));

  // An empty key refuses to encipher.
  TCryptRC5 rc5_vacio("", 0, nullptr, 12);
  EXPECT_FALSE(rc5_vacio.EncriptaB(buf.data(), 8));
  // A null key counts as empty even though the length given with it is 5.
  TCryptTwoFish tf_vacio(nullptr, 5, nullptr);
  EXPECT_FALSE(tf_vacio.EncriptaB(buf.data(), 16));
  EXPECT_EQ(buf, orig);

  // A short RC5 key expands as the same bytes zero-padded to 16.
  const char k16[16] = {'a', 'b', 'c', 'd', 'e'};
  // The initialiser of k16 leaves its last 11 bytes at zero, so both keys hold the same 16 bytes.
  // The vector is given explicitly because one derived from the key would depend on the key's
  // length.
  TCryptRC5 corta("abcde", 5, "12345678", 12), larga(k16, 16, "12345678", 12);
  std::vector<unsigned char> a = orig, b = orig;
  corta.EncriptaB(a.data(), 96);
  larga.EncriptaB(b.data(), 96);
  EXPECT_EQ(a, b);

  // Without a vector both ciphers take it from the key's MD5 digest.
  char d[16];
  // The digest covers the 5 key bytes as given, without padding, and its 16 bytes fill a Twofish
  // vector. Passing it explicitly must match passing null.
  MD5_String("clave", 5, d);
  a = b = orig;
  TCryptTwoFish(  "clave", 5, nullptr).EncriptaB(a.data(), 96);
  TCryptTwoFish("clave", 5, d).EncriptaB(b.data(), 96);
  EXPECT_EQ(a, b);
  a = b = orig;
  TCryptRC5("clave", 5, nullptr, 12).EncriptaB(a.data(), 96);
  TCryptRC5("clave", 5, d, 12).EncriptaB(b.data(), 96);
  EXPECT_EQ(a, b);

  // Chaining: equal plain blocks give different cipher blocks; both ciphers invert.
  std::vector<unsigned char> ceros(64, 0);
  TCryptTwoFish tf2("k", 1, nullptr);
  ASSERT_TRUE(tf2.EncriptaB(ceros.data(), 64));
  // All four plain blocks are zero, so without chaining the first two cipher blocks would be
  // equal.
  EXPECT_NE(std::memcmp(ceros.data(), ceros.data() + 16, 16), 0);
  ASSERT_TRUE(tf2.DesencriptaB(ceros.data(), 64));
  EXPECT_EQ(ceros, std::vector<unsigned char>(64, 0));
  // Even with 0 rounds RC5 adds two key words to the block, so the output still has to differ from
  // the input.
  for (int rounds : {0, 1, 12, 20}) {
    a = orig;
    TCryptRC5 r("llave larga de prueba", 21, nullptr, rounds);
    ASSERT_TRUE(r.EncriptaB(a.data(), 96));
    EXPECT_NE(a, orig);
    ASSERT_TRUE(r.DesencriptaB(a.data(), 96));
    EXPECT_EQ(a, orig) << rounds << " rounds";
  }
}

TEST(CryptQRB, TwofishTextForm) {
  TCryptQRB c("TwoFish");
  c.Carga_Llave("mi clave");
  struct Case {
    const char* text;
    int digits;
  };
  // The output is a 16-byte vector and the padded text, two digits per byte. Padding adds at least
  // one byte: 15 bytes become 16, giving 32 + 32 = 64 digits, while 16 become 32, giving 96. The
  // last text has 14 characters but 18 bytes in UTF-8, so it also needs two blocks.
  const Case cases[] = {{"", 64}, {"123456789012345", 64}, {"1234567890123456", 96}, {"contraseña ñ €", 96}};
  for (const Case& k : cases) {
    DString out1, out2, back;
    c.Encripta(k.text, out1);
    c.Encripta(k.text, out2);
    EXPECT_EQ(out1.strlen(), k.digits) << k.text;
    EXPECT_NE(out1, out2) << "a fresh vector each time";
    for (const DString* o : {&out1, &out2}) {
      for (const char* p = o->c_str(); *p; p++) ASSERT_TRUE(std::strchr("0123456789ABCDEF", *p)) << o->c_str();
      // The leftover "x" shows that Desencripta replaces its output, which matters most for the
      // empty text.
      back = "x";
      EXPECT_TRUE(c.Desencripta(*o, back));
      EXPECT_STREQ(back.c_str(), k.text);
    }
  }
  // Another key deciphers to something else, without noticing.
  DString out, back;
  c.Encripta("password", out);
  TCryptQRB otra("TwoFish");
  otra.Carga_Llave("otra clave");
  otra.Desencripta(out, back);
  EXPECT_STRNE(back.c_str(), "password");

  // Bad hexadecimal, a short text, a ragged ciphertext.
  struct Mal {
    const char* coded;
    bool answer;
  };
  // The rows are an odd number of digits, digits that are not hexadecimal, a vector with no blocks
  // after it, nothing at all, and two bytes after the vector where a block needs 16. The output is
  // left alone in every row, so a true answer does not imply that something was written.
  const Mal malos[] = {{"ABC", false},
                       {"ZZ00000000000000000000000000000000000000000000000000000000000000", false},
                       {"00112233445566778899AABBCCDDEEFF", true},  // vector only: out kept
                       {"", true},
                       {"00112233445566778899AABBCCDDEEFF0011", false}};
  for (const Mal& m : malos) {
    DString o("sin tocar");
    EXPECT_EQ(c.Desencripta(m.coded, o), m.answer) << m.coded;
    EXPECT_STREQ(o.c_str(), "sin tocar") << m.coded;
  }
}

TEST(CryptQRB, SelectionByExactNameAndSimpleCiphers) {
  // An unknown name, even "twofish" in lower case, selects the cipher that does nothing.
  for (const char* name : {"twofish", "", "RC5"}) {
    // "RC5" is in the list because the cipher exists as a class of its own but is not a name that
    // this class knows.
    TCryptQRB c(name);
    c.Carga_Llave("k");
    DString out("antes");
    c.Encripta("texto", out);
    EXPECT_STREQ(out.c_str(), "antes");
    EXPECT_FALSE(c.Desencripta("texto", out));
    EXPECT_FALSE(c.Firma("texto", out));
    EXPECT_STREQ(out.c_str(), "antes");
  }

  // The last literal is split because a hexadecimal escape takes as many digits as follow: joined,
  // the 'a' of "and" would be read as part of \xB1.
  const char* textos[] = {"", "a", "Hola, mundo", "abcdefghijklmnopqrstuvwxyz0123456789 ABCDEFGHIJKLMNOP",
                          "\xC3\xB1" "and\xC3\xBA"};
  for (const char* name : {"crypt23", "NSM", "QRB7"}) {
    TCryptQRB c(name);
    for (const char* t : textos) {
      // QRB7 needs more than its 32-digit digest to decipher: the empty text has no way back.
      if (!*t && !std::strcmp(name, "QRB7")) continue;
      DString out, back;
      // No key is loaded for these three ciphers, so they must work without a call to Carga_Llave.
      c.Encripta(t, out);
      if (*t && std::strcmp(name, "QRB7")) {
        EXPECT_STRNE(out.c_str(), t) << name;
      }
      EXPECT_TRUE(c.Desencripta(out, back)) << name << " " << t;
      EXPECT_STREQ(back.c_str(), t) << name;
    }
  }
  // crypt23 keeps the length and shifts by a falling amount.
  DString c23;
  // Four equal letters make the shift visible: each output character must be one less than the one
  // before it.
  TCryptQRB("crypt23").Encripta("AAAA", c23);
  ASSERT_EQ(c23.strlen(), 4);
  for (int i = 1; i < 4; i++) EXPECT_EQ((unsigned char)c23[i - 1] - (unsigned char)c23[i], 1);

  // QRB7 carries the digest of the plain text: a changed digit is refused and empties out.
  TCryptQRB q("QRB7");
  DString out, back("x");
  q.Encripta("Hola, mundo", out);
  // Two digits for each of the 11 characters and 32 for the digest, 54 in all.
  EXPECT_EQ(out.strlen(), 2 * 11 + 32);
  // The replacement is still a valid hexadecimal digit, so the refusal must come from the digest
  // and not from the reading of digits.
  out[0] = out[0] == '0' ? '1' : '0';
  EXPECT_FALSE(q.Desencripta(out, back));
  EXPECT_STREQ(back.c_str(), "");
  back = "x";
  EXPECT_FALSE(q.Desencripta("D41D8CD98F00B204E9800998ECF8427E", back));  // 32 characters: too short

  TCryptQRB m("MD5");
  DString firma;
  // Firma answers false here and still writes the digest, so its answer cannot be used to tell
  // whether out was filled. The second call replaces the first digest.
  EXPECT_FALSE(m.Firma("", firma));
  EXPECT_STREQ(firma.c_str(), "D41D8CD98F00B204E9800998ECF8427E");
  m.Firma("abc", firma);
  EXPECT_STREQ(firma.c_str(), "900150983CD24FB0D6963F7D28E17F72");
}

}  // namespace
