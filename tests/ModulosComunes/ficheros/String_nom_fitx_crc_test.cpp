/*
 * Runs CRC-32 and MD5 over files through TStringNomFitx: computing them on a whole file or a byte
 * range, appending them to the file and checking them there. The order of calls matters, since
 * adding changes the file that the later check reads. Expected values come from a known CRC
 * constant and from MD5_String over the same bytes in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModulosComunes/codecs/md5_QRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/support/TestSupport.h"

namespace {

// Lowest byte first on any host: 0xCBF43926 gives 26 39 F4 CB.
std::string Le32(uint32_t v) {
  std::string r(4, '\0');
  for (int i = 0; i < 4; i++) r[i] = char(v >> (8 * i));
  return r;
}

std::string Md5(const std::string& bytes) {
  char d[17];
  MD5_String(bytes.data(), int(bytes.size()), d);
  return std::string(d, 16);
}

TEST(FileChecksums, Crc32ComputeRangesAddAndCheck) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("check.dat");
  varno_test::WriteFile(f, "xx123456789yy");
  TStringNomFitx n(f.c_str());

  struct Case {
    int64_t from, to;
    bool ok;
    uint32_t crc;
  };
  // Ranges are half open and -1 as the end means the end of the file: {2, 11} takes bytes 2 to 10,
  // the nine digits.
  const Case cases[] = {
      {2, 11, true, 0xCBF43926u},   // the standard check value of "123456789"
      {0, 0, true, 0u},             // an empty range
      {13, -1, true, 0u},           // from the end to the end
      {5, 3, false, 0u},            // inverted
      {-1, 4, false, 0u},           // negative start
      {20, -1, false, 0u},          // start past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Starts at 1 so that the empty ranges, which expect 0, prove that the result is written.
    uint32_t crc = 1;
    EXPECT_EQ(n.FileCrc32(crc, fcaCompute, nullptr, c.from, c.to), c.ok);
    if (c.ok) {
      EXPECT_EQ(crc, c.crc);
    }
  }

  varno_test::WriteFile(f, "123456789");
  uint32_t crc = 0;
  ASSERT_TRUE(n.FileCrc32(crc, fcaAdd));
  EXPECT_EQ(crc, 0xCBF43926u);
  EXPECT_EQ(varno_test::ReadFile(f), "123456789" + Le32(0xCBF43926u)) << "little-endian at the end";
  TMonitorProc m;
  ASSERT_TRUE(n.FileCrc32(crc, fcaCheck, &m));
  EXPECT_EQ(m.pos.load(), 9) << "the monitor walks the checked bytes";
  EXPECT_EQ(m.npasos.load(), 9);
  EXPECT_STREQ(m.str_proceso.Texto().c_str(), "") << "texts are emptied at the end";
  EXPECT_STREQ(m.str_paso.Texto().c_str(), "");

  // Any changed byte, in the data or in the stored value, fails the check.
  for (size_t pos : {size_t(0), size_t(8), size_t(9), size_t(12)}) {
    std::string bytes = varno_test::ReadFile(f);
    bytes[pos] ^= 0x20;
    std::string g = tmp.file("bad.dat");
    varno_test::WriteFile(g, bytes);
    EXPECT_FALSE(TStringNomFitx(g.c_str()).FileCrc32(crc, fcaCheck)) << pos;
  }
  varno_test::WriteFile(tmp.file("short.dat"), "abc");
  EXPECT_FALSE(TStringNomFitx(tmp.file("short.dat").c_str()).FileCrc32(crc, fcaCheck))
      << "too short to hold a stored value";
  EXPECT_FALSE(TStringNomFitx(tmp.file("none.dat").c_str()).FileCrc32(crc));
}

TEST(FileChecksums, Md5WithPrefixAddAndCheck) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("m.dat");
  std::string data;
  // The i / 256 term makes successive runs of 256 bytes differ, so a block read twice or out of
  // order would change the digest.
  for (int i = 0; i < 10000; i++) data += char(i * 7 + i / 256);  // spans several read blocks
  varno_test::WriteFile(f, data);
  TStringNomFitx n(f.c_str());

  char d[17];
  // Filled with a nonzero byte, so the zero found later in d[16] must come from FileMd5.
  std::memset(d, 'z', sizeof d);
  ASSERT_TRUE(n.FileMd5(d, "key:"));
  EXPECT_EQ(std::string(d, 16), Md5("key:" + data));
  EXPECT_EQ(d[16], 0);
  ASSERT_TRUE(n.FileMd5(d, nullptr, fcaCompute, 100, 5000));
  EXPECT_EQ(std::string(d, 16), Md5(data.substr(100, 4900)));

  ASSERT_TRUE(n.FileMd5(d, "k", fcaAdd));
  EXPECT_EQ(varno_test::ReadFile(f), data + Md5("k" + data));
  EXPECT_TRUE(n.FileMd5(d, "k", fcaCheck));
  EXPECT_FALSE(n.FileMd5(d, "other", fcaCheck)) << "the prefix is part of the digest";
  EXPECT_FALSE(TStringNomFitx(tmp.file("none").c_str()).FileMd5(d, ""));
}

}  // namespace
