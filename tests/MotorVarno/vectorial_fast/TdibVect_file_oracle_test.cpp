// Zlib-encoded cell records against Python's zlib: the stored bytes inflate to the raw
// length the record gives, and the inflated body is the body the direct encoding stores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TdibVect_support.h"
#include "support/TestSupport.h"

using namespace celdas_test;

// Writes the same two-polyline cell zlib-compressed and direct, in formats 13 and 15, and hands
// both payloads to a Python process. The compressed payload can be cut out only once the layout of
// the record's two length codes is known, and that layout changes with the format. The decoded
// lengths are then held against the payload and the direct body.
TEST(TDibVectCodecOracle, StoredBytesInflateToTheRawLength) {
  Capas capas;
  varno_test::TempDir dir;
  for (int F : {13, 15}) {
    Poli a;
    a.pts = {{10, 10}, {20, 15}, {400, 300}, {401, 302}, {990, 990}};
    a.nombre = "Ring Road|RIN ROD";
    a.id = 77;
    a.speed = 12;
    TDibVect w1, w0;
    Llena(w1, {a, a});
    Llena(w0, {a, a});
    DString error;
    std::string rec = Escribe(w1, capas.capas, 1, F, error);
    std::string body = Escribe(w0, capas.capas, 0, F, error);
    ASSERT_FALSE(rec.empty() || body.empty()) << error.c_str();
    if (F >= 14) body = body.substr(1);  // the non-empty marker of the direct encoding
    int64_t stored, raw;
    std::string zdata;
    if (F <= 13) {
      int32_t c1, c2;
      memcpy(&c1, rec.data(), 4);
      memcpy(&c2, rec.data() + 4, 4);
      ASSERT_TRUE(TDibVect::DecodificaLongitud(c1, stored));
      ASSERT_TRUE(TDibVect::DecodificaLongitud(c2, raw));
      zdata = rec.substr(8);
    } else {
      int N = (uint8_t)rec[0];
      ASSERT_EQ(N, 6);  // two signed 21-bit codes
      uint64_t bits = 0;
      memcpy(&bits, rec.data() + 1, N);
      // Shifting left by 43 puts bit 20 in the sign place and drops what lies above it, and
      // shifting back extends the sign: 0x1fffff becomes -1.
      auto code = [](uint64_t v) { return (int64_t)(((int64_t)(v << 43)) >> 43); };
      ASSERT_TRUE(TDibVect::DecodificaLongitud(code(bits & 0x1fffff), stored));
      ASSERT_TRUE(TDibVect::DecodificaLongitud(code(bits >> 21), raw));
      // Skips the size byte and the N bytes of codes, 7 in all.
      zdata = rec.substr(1 + N);
    }
    EXPECT_EQ((int64_t)zdata.size(), stored);
    EXPECT_EQ(raw, (int64_t)body.size());
    std::string z = dir.file("cell" + std::to_string(F) + ".z"), b = dir.file("body" + std::to_string(F));
    varno_test::WriteFile(z, zdata);
    varno_test::WriteFile(b, body);
    // Python prints the inflated length and 1 if the bytes equal the direct body, so a body of
    // equal length but different content still fails.
    std::string cmd = std::string(varno_test::Python()) +
                      " -c \"import sys,zlib; d=zlib.decompress(open(sys.argv[1],'rb').read()); "
                      "print(len(d), int(d == open(sys.argv[2],'rb').read()))\" " + z + " " + b;
    varno_test::RunResult r = varno_test::Run(cmd);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.output, std::to_string(raw) + " 1\n") << "F " << F;
  }
}
