#include "ModulosComunes/texto/DGstring.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace {

// Percent-encoding of every byte value against Python's urllib.parse.quote with the same
// safe set (letters, digits and "_.-~" are always kept by both).
TEST(DStringOracle, UrlEncodingMatchesPythonQuote) {
  VARNO_REQUIRE_TOOL(varno_test::Python());
  for (int flags = 0; flags < 4; flags++) {
    bool f1 = flags & 1, f2 = flags & 2;
    std::string safe = std::string("/") + (f1 ? "" : ":?@#[]") + (f2 ? "" : "!$&'()*+,;");
    std::string py = std::string(varno_test::Python()) +
                     " -c \"import sys, urllib.parse as u\n"
                     "safe = bytes.fromhex(sys.argv[1]).decode()\n"
                     "for b in range(1, 256): print(u.quote(bytes([b]), safe=safe))\" " + DString(safe.c_str()).PasaHexL(-1).c_str();
    varno_test::RunResult r = varno_test::Run(py);
    ASSERT_EQ(r.status, 0) << py;
    std::string mine;
    for (int b = 1; b < 256; b++) {
      char t[2] = {(char)b, 0};
      DString s(t);
      s.SetCodepage(1252);
      s.Codifica_String_url(f1, f2);
      mine += s.c_str();
      mine += '\n';
    }
    EXPECT_EQ(mine, r.output) << "flags " << f1 << f2;

    // The whole range in one text gives the concatenation.
    std::string all;
    for (int b = 1; b < 256; b++) all += (char)b;
    DString s(all.c_str());
    s.SetCodepage(1252);
    s.Codifica_String_url(f1, f2);
    std::string joined;
    for (char c : mine)
      if (c != '\n') joined += c;
    EXPECT_EQ(joined, s.c_str());
    s.URLDecode();
    std::string back = all;
    for (char& c : back)
      if (c == '+' && !f2) c = ' ';  // a "+" left by the encoder reads back as a space
    EXPECT_EQ(back, s.c_str());
  }
}

}  // namespace
