/*
 * Compares the incremental MD5 calls with the md5sum tool on files of random bytes. The same bytes
 * are written to a temporary file and fed to MD5Update in pieces, and the two digests are compared
 * as lower-case hexadecimal.
 */
#include "ModulosComunes/codecs/md5_QRB.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/TestSupport.h"

namespace {

TEST(MD5Oracle, AgreesWithMd5sumOnRandomFiles) {
  VARNO_REQUIRE_TOOL("md5sum");
  varno_test::TempDir dir;
  std::mt19937 rng(1321);
  // Padding needs one byte and an 8-byte length: 55 + 9 fills a 64-byte block, while 56 spills
  // into another. 119 and 120 repeat this edge one block later.
  const size_t sizes[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 4096, 100000, 262147};
  int k = 0;
  for (size_t size : sizes) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = (char)(rng() & 0xFF);
    const std::string path = dir.file("f" + std::to_string(k++));
    varno_test::WriteFile(path, bytes);

    // Fed in random pieces, as a file reader would.
    MD5Context ctx;
    MD5Init(&ctx);
    size_t off = 0;
    while (off < bytes.size()) {
      size_t n = std::min<size_t>(bytes.size() - off, rng() % 3000 + 1);
      MD5Update(&ctx, reinterpret_cast<const unsigned char*>(bytes.data()) + off, (unsigned)n);
      off += n;
    }
    unsigned char d[16];
    MD5Final(d, &ctx);
    static const char dig[] = "0123456789abcdef";
    std::string mine;
    for (unsigned char b : d) {
      mine += dig[b >> 4];
      mine += dig[b & 15];
    }
    varno_test::RunResult r = varno_test::Run("md5sum '" + path + "'");
    ASSERT_EQ(r.status, 0);
    // md5sum prints the 32 digits first and the file name after them.
    EXPECT_EQ(r.output.substr(0, 32), mine) << "size " << size;
  }
}

}  // namespace
