// Twofish in CBC form against libgcrypt on random keys, vectors and buffers.
#include "ModulosComunes/codecs/crypt_QRB.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#ifdef VARNO_HAVE_GCRYPT
#include <gcrypt.h>
#endif

namespace {

// For each random case both libraries encipher the same bytes, the results are compared, and ours
// is then deciphered back. The fixed seed makes a failing case repeat.
TEST(TwofishOracle, AgreesWithLibgcryptOnRandomBuffers) {
#ifndef VARNO_HAVE_GCRYPT
  GTEST_SKIP() << "libgcrypt not installed";
#else
  // libgcrypt expects this call before its other functions, as it initialises the library.
  ASSERT_TRUE(gcry_check_version(nullptr));
  std::mt19937 rng(2040);
  for (int iter = 0; iter < 200; iter++) {
    int keylen = 1 + (int)(rng() % 32);
    unsigned char key[32] = {0};  // our key is the given bytes zero-padded to 256 bits
    for (int i = 0; i < keylen; i++) key[i] = (unsigned char)rng();
    unsigned char iv[16];
    for (auto& b : iv) b = (unsigned char)rng();
    // CBC takes whole blocks only, so the size is a multiple of 16, from 16 to 1024 bytes.
    std::vector<unsigned char> plain(16 * (1 + rng() % 64));
    for (auto& b : plain) b = (unsigned char)rng();

    gcry_cipher_hd_t h;
    ASSERT_EQ(gcry_cipher_open(&h, GCRY_CIPHER_TWOFISH, GCRY_CIPHER_MODE_CBC, 0), 0);
    ASSERT_EQ(gcry_cipher_setkey(h, key, 32), 0);
    ASSERT_EQ(gcry_cipher_setiv(h, iv, 16), 0);
    std::vector<unsigned char> esperado(plain.size());
    ASSERT_EQ(gcry_cipher_encrypt(h, esperado.data(), esperado.size(), plain.data(), plain.size()), 0);
    gcry_cipher_close(h);

    // EncriptaB works in place, so plain is kept apart for the last comparison.
    std::vector<unsigned char> buf = plain;
    TCryptTwoFish tf(reinterpret_cast<const char*>(key), keylen, reinterpret_cast<const char*>(iv));
    ASSERT_TRUE(tf.EncriptaB(buf.data(), (int)buf.size()));
    ASSERT_EQ(buf, esperado) << "key length " << keylen << ", " << plain.size() << " bytes";
    // The same object deciphers straight after enciphering, so each call must start its chain
    // again from iv.
    ASSERT_TRUE(tf.DesencriptaB(buf.data(), (int)buf.size()));
    ASSERT_EQ(buf, plain);
  }
#endif
}

}  // namespace
