// File checksums against independent tools: md5sum and Python's zlib.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Hex_Crc(const char* d, int n) {
  std::string r;
  char b[3];
  for (int i = 0; i < n; i++) {
    std::snprintf(b, sizeof b, "%02x", (unsigned char)d[i]);
    r += b;
  }
  return r;
}

TEST(FileChecksumsOracle, RandomFilesMatchMd5sumAndZlib) {
  VARNO_REQUIRE_TOOL("md5sum");
  varno_test::TempDir tmp;
  std::mt19937 rng(20261217);
  for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(70001),
                      size_t(1 << 20)}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(rng());
    std::string f = tmp.file("r" + std::to_string(size) + ".bin");
    varno_test::WriteFile(f, bytes);

    char d[17];
    ASSERT_TRUE(TStringNomFitx(f.c_str()).FileMd5(d, ""));
    varno_test::RunResult md5 = varno_test::Run("md5sum '" + f + "'");
    ASSERT_EQ(md5.status, 0);
    EXPECT_EQ(Hex_Crc(d, 16), md5.output.substr(0, 32));

    uint32_t crc = 0;
    ASSERT_TRUE(TStringNomFitx(f.c_str()).FileCrc32(crc));
    varno_test::RunResult z = varno_test::Run(std::string(varno_test::Python()) +
                                              " -c 'import sys,zlib; print(zlib.crc32(open(sys.argv[1],\"rb\").read()))' '" +
                                              f + "'");
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(std::to_string(crc) + "\n", z.output);
  }
}

}  // namespace
