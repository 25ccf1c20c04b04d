// Key/value side files: line rules, lookups, setting, numbered values and file reading.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "support/TestSupport.h"

namespace {

// Brackets around the value make kept blanks and empty values visible. The cast to long selects
// access by position; a text subscript looks up a key.
std::string Pares(const TDiccionarioQRB& d) {
  std::string r;
  for (int i = 0; i < d.Numero(); i++)
    r += std::string(d[(long)i].clave.c_str()) + "->[" + d[(long)i].valor.c_str() + "]";
  return r;
}

}  // namespace

// A line is split at its first "=", so "x=a=b" gives the value "a=b". The key loses its blanks and
// tabs, the value keeps them, and a line without "=" or with an empty key is dropped.
TEST(DiccionarioQRB, LinesIntoPairs) {
  struct Case {
    const char *texto, *separadores, *pares;
  } cases[] = {
      {"a=1\r\nno equals\r\n\r\n=2\r\n \tb =3\r\n", nullptr, "a->[1]b->[3]"},
      {"k=\r\nx=a=b\r\nv=  pad  ", nullptr, "k->[]x->[a=b]v->[  pad  ]"},
      {"a=1\nb=2\rc=3", nullptr, "a->[1]b->[2]c->[3]"},
      {"a=1;b=2;;c", ";", "a->[1]b->[2]"},
      {" \t=x\r\na=first\r\na=second", nullptr, "a->[first]a->[second]"},
      // Blank lines before the first key leave it whole.
      {"\na=1\n", nullptr, "a->[1]"},
      {"\n\r\n\na=1\nb=2", nullptr, "a->[1]b->[2]"},
      {";;a=1", ";", "a->[1]"},
      {"", nullptr, ""},
  };
  TDiccionarioQRB d;
  for (const Case& c : cases) {
    // One dictionary serves all the cases, so each reading must replace the pairs of the one
    // before.
    d.Lee_Lineas(DString(c.texto), c.separadores);
    EXPECT_EQ(Pares(d), c.pares) << c.texto;
  }
  // Repeated keys: lookups find the first.
  EXPECT_STREQ(d["a"], "");
  d.Lee_Lineas(DString("a=first\na=second\nk=\nv= x\t"));
  EXPECT_STREQ(d["a"], "first");
  // Keys compare with case, and a missing key reads as empty text.
  EXPECT_STREQ(d["A"], "");
  DString v("unchanged");
  // Unlike the subscript, this tells a missing key from an empty value: on a miss the output is
  // left alone, while "k=" succeeds and empties it.
  EXPECT_FALSE(d.BuscaItem("missing", v));
  EXPECT_STREQ(v, "unchanged");
  EXPECT_TRUE(d.BuscaItem("k", v));
  EXPECT_STREQ(v, "");
  // Trimming values is a separate step: until it runs, "v" still holds " x" and a tab.
  d.Saca_EspaciosTabs_AntesDespues();
  EXPECT_STREQ(d["v"], "x");
}

TEST(DiccionarioQRB, SettingAndNumberedValues) {
  TDiccionarioQRB d;
  d.Lee_Lineas(DString("File1=a.map\nFile2=b.map\nFile4=d.map\nEmpty1=\n"));
  // An empty or null value does not create a key, so the count stays at 4.
  EXPECT_FALSE(d.SetItem("new", ""));
  EXPECT_FALSE(d.SetItem("new", nullptr));
  EXPECT_EQ(d.Numero(), 4);
  EXPECT_TRUE(d.SetItem(" spaced\t", "v"));
  EXPECT_STREQ(d["spaced"], "v");
  EXPECT_TRUE(d.SetItem("File2", "c.map"));
  // On an existing key null is accepted: it empties the value but keeps the entry, which is why
  // the count below is 5.
  EXPECT_TRUE(d.SetItem("spaced", nullptr));
  EXPECT_STREQ(d["spaced"], "");
  EXPECT_EQ(d.Numero(), 5);

  DString prefijo("/maps/"), raiz("File");
  Vector<DString> lista;
  // The numbering stops at the first gap: without File3, File4 is not listed although it lies
  // within 1 to 9.
  d.ListItems(prefijo, raiz, lista, 1, 9);
  ASSERT_EQ(lista.Numero(), 2);
  EXPECT_STREQ(lista[0], "/maps/a.map");
  EXPECT_STREQ(lista[1], "/maps/c.map");
  DString vacio("Empty");
  // Emptied so that the zero below speaks for the next call alone: Empty1 exists, but its value is
  // empty.
  lista.Vacia();
  d.ListItems(prefijo, vacio, lista, 1, 9);
  EXPECT_EQ(lista.Numero(), 0);
}

TEST(DiccionarioQRB, ReadsFiles) {
  varno_test::TempDir dir;
  std::string nombre = dir.file("info.txt");
  // The byte-order mark must not become part of the first key, and the UTF-8 bytes of the value
  // pass through unchanged.
  varno_test::WriteFile(nombre, "\xEF\xBB\xBFName=Caf\xC3\xA9\r\nVersion=2\r\n");
  TDiccionarioQRB d;
  DString error;
  ASSERT_TRUE(d.LeeFitx(TStringNomFitx(nombre.c_str()), error));
  EXPECT_EQ(Pares(d), "Name->[Caf\xC3\xA9]Version->[2]");

  // A failed read names the file in the error and leaves the earlier pairs in place.
  EXPECT_FALSE(d.LeeFitx(TStringNomFitx(dir.file("missing.txt").c_str()), error));
  EXPECT_NE(std::string(error.c_str()).find("missing.txt"), std::string::npos);
  EXPECT_EQ(d.Numero(), 2);  // contents unchanged
}
