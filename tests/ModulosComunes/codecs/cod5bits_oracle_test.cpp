#include "ModulosComunes/codecs/cod5bits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// The code groups bits as RFC 4648 base 32 does (5 bytes -> 8 characters, most significant
// first); only the alphabet differs and the last group is filled with zero bytes instead of "=".
TEST(Cod5Oracle, MatchesPythonBase32WithOurAlphabet) {
  VARNO_REQUIRE_TOOL(varno_test::Python());
  std::mt19937 g(11);
  std::vector<std::string> muestras;
  std::string args;
  for (int len = 0; len <= 40; len++) {
    std::string s;
    for (int i = 0; i < len; i++) s += (char)(g() & 0xFF);
    muestras.push_back(s);
    DString hex;
    hex.memcat(0, s.data(), len);
    args += " x" + std::string(hex.PasaHexL(len).c_str());
  }
  std::string py = std::string(varno_test::Python()) +
                   " -c \"import sys, base64\n"
                   "t = bytes.maketrans(b'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567', b'WX23456789ABCDEFGHIJKYMNZPQRSTUV')\n"
                   "for a in sys.argv[1:]:\n"
                   "  b = bytes.fromhex(a[1:]); b += bytes(-len(b) % 5)\n"
                   "  print(base64.b32encode(b).translate(t).decode())\"" + args;
  varno_test::RunResult r = varno_test::Run(py);
  ASSERT_EQ(r.status, 0) << r.output;
  std::string mine;
  for (const std::string& s : muestras) {
    DString code;
    String_to_Cod5Str(s.data(), code, (int)s.size());
    mine += code.c_str();
    mine += '\n';
  }
  EXPECT_EQ(mine, r.output);
}

}  // namespace
