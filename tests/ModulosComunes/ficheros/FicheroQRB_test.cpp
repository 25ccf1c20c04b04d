#include "ModulosComunes/ficheros/FicheroQRB.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "tests/support/TestSupport.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

std::string S(const CDString& s) { return s.c_str(); }

// Reads every line of a file with get_linea, with or without the read cache.
struct Linea {
  std::string texto;
  int num;
};
std::vector<Linea> Lineas(const std::string& path, int modo) {
  std::vector<Linea> r;
  TFicheroQRB f;
  EXPECT_TRUE(f.Abre(path.c_str(), modo));
  DString t;
  while (!f.eof()) {
    int n = f.get_linea(t);
    if (t.strlen() == 0 && f.eof()) break;
    r.push_back({S(t), n});
  }
  return r;
}

TEST(FicheroQRB, TextValuesRoundTrip) {
  TempDir d;
  std::string p = d.file("v.txt");
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(p.c_str(), mfEscritura | mfTexto));
    f << 12 << -7 << 3.25 << (long long)5000000000LL << "abc" << true << (unsigned int)4000000000u;
    ASSERT_TRUE(f.CierraEx(true));
  }
  // Default code page UTF-8: the file starts with the mark.
  EXPECT_EQ(ReadFile(p), "\xEF\xBB\xBF" "12 -7 3.2 5000000000 abc 1 4000000000 ");
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfTexto));
  EXPECT_EQ(f.CodepageFitx, 65001);
  int a = 0, b = 0;
  double x = 0;
  long long g = 0;
  DString s;
  bool v = false;
  unsigned int u = 0;
  f >> a >> b >> x >> g >> s >> v >> u;
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  EXPECT_DOUBLE_EQ(x, 3.2);
  EXPECT_EQ(g, 5000000000LL);
  EXPECT_EQ(S(s), "abc");
  EXPECT_TRUE(v);
  EXPECT_EQ(u, 4000000000u);
}

TEST(FicheroQRB, BinaryValuesRoundTrip) {
  TempDir d;
  std::string p = d.file("v.bin");
  {
    TFicheroQRB f(p.c_str(), mfEscritura | mfBinario);
    f << (short)-2 << 123456 << (long)-5 << 2.5 << 1.5f << "abc" << "" << (long long)-9;
  }
  std::string bytes = ReadFile(p);
  EXPECT_EQ(bytes.size(), 2u + 4 + 4 + 8 + 4 + 6 + 3 + 8);
  EXPECT_EQ(bytes.substr(22, 6), std::string("\x03\x00" "abc\x00", 6));
  TFicheroQRB f(p.c_str(), mfLectura | mfBinario);
  short s = 0;
  int i = 0;
  unsigned long l = 0;
  double x = 0;
  float y = 0;
  DString t1, t2;
  long long g = 0;
  f >> s >> i >> l >> x >> y >> t1 >> t2 >> g;
  EXPECT_EQ(s, -2);
  EXPECT_EQ(i, 123456);
  EXPECT_EQ((int32_t)l, -5);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(y, 1.5f);
  EXPECT_EQ(S(t1), "abc");
  EXPECT_EQ(S(t2), "");
  EXPECT_EQ(g, -9);
}

TEST(FicheroQRB, LinesSkipBlanksCommentsAndVoid) {
  TempDir d;
  std::string p = d.file("l.txt");
  WriteFile(p, "  ; first comment\n\nabc ; rest\r\nVOID\n\t x y \t\nlast");
  for (int modo : {mfLectura | mfTexto, mfLectura | mfTexto | mfCache}) {
    SCOPED_TRACE(modo);
    auto l = Lineas(p, modo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].texto, "abc");
    EXPECT_EQ(l[0].num, 2);
    EXPECT_EQ(l[1].texto, "");
    EXPECT_EQ(l[1].num, 3);
    EXPECT_EQ(l[2].texto, "x y");
    EXPECT_EQ(l[2].num, 4);
    // The last character survives without a final line end, cache or not.
    EXPECT_EQ(l[3].texto, "last");
    EXPECT_EQ(l[3].num, 5);
  }
}

TEST(FicheroQRB, MemoryFileBinaryText) {
  TFicheroQRBdatos m(mfEscritura | mfBinario, 0);
  m << "abc";
  int n = 0;
  unsigned char* b = m.Cierra_Retornando_Ptr(n);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(std::string((char*)b, 6), std::string("\x03\x00" "abc\x00", 6));
  delete[] b;
}

}  // namespace
