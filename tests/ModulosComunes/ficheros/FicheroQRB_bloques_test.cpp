// Block copy and block move inside the file class: a piece that fails ends the operation
// with false instead of going on with garbage.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Datos(size_t n) {
  std::string r(n, '\0');
  for (size_t i = 0; i < n; i++) r[i] = char('a' + i % 26);
  return r;
}

TEST(FicheroBloques, CopyFileDataStopsAtAFailedPiece) {
  varno_test::TempDir tmp;
  std::string src = tmp.file("src"), dst = tmp.file("dst");
  varno_test::WriteFile(src, Datos(10000));
  struct Case {
    int64_t n;
    bool grande;
    bool destinoLegible;  // destination opened for reading only: every write fails
    bool ok;
    size_t escrito;       // bytes in the destination afterwards
  };
  const Case cases[] = {
      {10000, false, false, true, 10000},
      {10001, false, false, false, 8192},  // the third 4 KiB piece reads short
      {300000, true, false, false, 0},     // the first 256 KiB piece reads short
      {10000, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    varno_test::WriteFile(dst, "");
    TFicheroQRB a, b;
    ASSERT_TRUE(a.Abre(TStringNomFitx(src.c_str()), mfLectura | mfBinario));
    ASSERT_TRUE(b.Abre(TStringNomFitx(dst.c_str()), c.destinoLegible ? mfLectura | mfBinario : mfEscritura | mfBinario));
    EXPECT_EQ(a.CopyFileData(b, c.n, nullptr, c.grande), c.ok);
    b.CierraEx();
    std::string d = varno_test::ReadFile(dst);
    EXPECT_EQ(d.size(), c.escrito);
    EXPECT_TRUE(d == Datos(10000).substr(0, c.escrito));
  }
  TFicheroQRB cerrado, b;
  ASSERT_TRUE(b.Abre(TStringNomFitx(dst.c_str()), mfEscritura | mfBinario));
  EXPECT_FALSE(cerrado.CopyFileData(b, 1, nullptr, false)) << "a closed source";
}

TEST(FicheroBloques, MoveBytesEndStopsAtAFailedPiece) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("m.bin");
  struct Case {
    int start, shift, chunk, end;
    bool ok;
    const char* despues;
  };
  const Case cases[] = {
      // A gap over bytes that are not there: the last piece is read first and fails.
      {2, 3, 4, 30, false, "0123456789ABCDEFGHIJKLMN"},
      // Closing a gap over missing bytes: the pieces before the missing ones were moved.
      {8, -3, 4, 30, false, "0123489ABCDEFGHIJKLMNLMN"},
      {20, 2, 4, -1, true, "0123456789ABCDEFGHIJKLKLMN"},  // the whole tail, in pieces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    varno_test::WriteFile(f, "0123456789ABCDEFGHIJKLMN");
    TFicheroQRB m;
    ASSERT_TRUE(m.Abre(TStringNomFitx(f.c_str()), mfLectura | mfActualizar | mfBinario));
    EXPECT_EQ(m.MoveBytesEnd(c.start, c.shift, c.chunk, c.end), c.ok);
    m.CierraEx();
    EXPECT_EQ(varno_test::ReadFile(f), c.despues);
  }
}

}  // namespace
