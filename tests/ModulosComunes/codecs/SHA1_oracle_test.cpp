/*
 * Checks SHA1::ToString, called with a key and a message, against the HMAC-SHA1 that the openssl
 * tool gives for the same bytes. The test writes each message to its own file and lists keys and
 * paths in a text file, which a small Python script turns into openssl calls. The script prints
 * one hex digest per message, in the order of the pairs, and the test reads them back by position.
 * Since ToString answers in Base64, the helpers turn its text into hex before the comparison.
 */
#include "ModulosComunes/codecs/SHA1.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "support/TestSupport.h"

namespace {

// The loop variable is unsigned so that bytes from 0x80 up give an index of 0 to 15, not a
// negative one.
std::string Hex(const std::string& bytes) {
  static const char dig[] = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    s += dig[b >> 4];
    s += dig[b & 15];
  }
  return s;
}

std::string Base64AHex(const std::string& b64) {
  static const std::string t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned acc = 0;
  int nbits = 0;
  for (char c : b64) {
    if (c == '=') break;
    acc = (acc << 6) | (unsigned)t.find(c);
    nbits += 6;
    // Bits left at the end are dropped: a 20-byte digest takes 27 characters before the '=', 162
    // bits, so 2 remain unused.
    if (nbits >= 8) {
      nbits -= 8;
      bytes += (char)((acc >> nbits) & 0xFF);
    }
  }
  return Hex(bytes);
}

// 1000 random key/message pairs against "openssl dgst -sha1 -hmac": 200 keys of 1 to 140
// bytes, five messages each (one openssl call per key, the calls run four at a time).
TEST(SHA1Oracle, HmacAgreesWithOpenssl) {
  VARNO_REQUIRE_TOOL("openssl");
  varno_test::TempDir dir;
  // A fixed seed gives the same pairs on each run, so a reported pair number can be reproduced.
  std::mt19937 rng(2104);
  struct Par {
    std::string key, data;
  };
  const int claves = 200, por_clave = 5;
  std::vector<Par> pares;
  std::ostringstream lista;
  for (int i = 0; i < claves; i++) {
    // Keys around the 64-byte block (hashed when longer); no zero bytes, since a key is a text.
    std::string key;
    // The first 130 keys take each length from 1 to 130 once, so 63, 64 and 65 are certain to
    // occur.
    const int klen = i < 130 ? i + 1 : (int)(rng() % 140) + 1;
    for (int j = 0; j < klen; j++) key += (char)(rng() % 255 + 1);
    lista << Hex(key);
    for (int m = 0; m < por_clave; m++) {
      Par p{key, {}};
      // Either range can give 0, an empty message.
      const int dlen = m == 0 ? (int)(rng() % 70) : (int)(rng() % 300);
      for (int j = 0; j < dlen; j++) p.data += (char)(rng() & 0xFF);
      const std::string f = dir.file("d" + std::to_string(pares.size()));
      varno_test::WriteFile(f, p.data);
      lista << ' ' << f;
      pares.push_back(p);
    }
    lista << '\n';
  }
  varno_test::WriteFile(dir.file("pares.txt"), lista.str());
  // ex.map returns results in input order although calls overlap; check=True makes a failed
  // openssl call end the script with an error status.
  varno_test::WriteFile(dir.file("hmac.py"),
                        "import subprocess, sys\n"
                        "from concurrent.futures import ThreadPoolExecutor\n"
                        "def hmac(line):\n"
                        "    k, *files = line.split()\n"
                        "    r = subprocess.run([b'openssl', b'dgst', b'-sha1', b'-hmac', bytes.fromhex(k)] +\n"
                        "                       [f.encode() for f in files], capture_output=True, check=True)\n"
                        "    return [l.split('= ')[-1] for l in r.stdout.decode().splitlines()]\n"
                        "with ThreadPoolExecutor(4) as ex:\n"
                        "    for res in ex.map(hmac, open(sys.argv[1]).read().splitlines()):\n"
                        "        print('\\n'.join(res))\n");
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " '" +
                                            dir.file("hmac.py") + "' '" + dir.file("pares.txt") + "'");
  ASSERT_EQ(r.status, 0);
  std::istringstream salida(r.output);
  int fallos = 0;
  for (size_t i = 0; i < pares.size(); i++) {
    std::string esperado;
    ASSERT_TRUE(std::getline(salida, esperado)) << "no answer for pair " << i;
    DString key(pares[i].key.c_str());
    DString out;
    ASSERT_TRUE(SHA1::ToString(key, pares[i].data.data(), (int)pares[i].data.size(), out));
    // The count rises on every mismatch, but only the first five are described.
    if (Base64AHex(out.c_str()) != esperado && ++fallos <= 5)
      ADD_FAILURE() << "pair " << i << ": key " << pares[i].key.size() << " bytes, data "
                    << pares[i].data.size() << " bytes";
  }
  EXPECT_EQ(fallos, 0);
}

}  // namespace
