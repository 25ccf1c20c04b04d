// The language file's line reader: mark check, line rules and blocks of language lines.
#include "ModulosComunes/config/Fichero_Idioma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utf16_Test.h"
#include "support/TestSupport.h"

using varno_test::TempDir;
using varno_test::Utf16LE;
using varno_test::WriteFile;

namespace {

// Opens a language file made from UTF-8 text. The folder is declared before the reader, so the
// reader is destroyed first, while the folder still exists.
struct Lector {
  TempDir tmp;
  TFicheroIdioma f;
  explicit Lector(const std::string& utf8) {
    WriteFile(tmp.file("idioma.def"), Utf16LE(utf8));
    DString err;
    EXPECT_TRUE(f.AbreRead(tmp.file("idioma.def").c_str(), err)) << err.c_str();
  }
  // Gives the line as UTF-8, so the expected texts can be written plainly. An empty result may be
  // a VOID line or the end of the file; only eof() tells them apart.
  std::string Linea() {
    DString s;
    f.get_linea(s);
    return s.c_str();
  }
};

}  // namespace

TEST(FicheroIdioma, OpeningChecksTheMark) {
  TempDir tmp;
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"\xFE\xFF\0a", "File idioma.def should be in unicode format"},
      {"plain", "File idioma.def should be in unicode format"},
      {"", "File idioma.def should be in unicode format"},
  };
  // The three contents are refused with one text, which says idioma.def whatever the real file
  // name is, and the reader is left closed.
  for (const Case& c : cases) {
    WriteFile(tmp.file("x.def"), c.bytes);
    TFicheroIdioma f;
    DString err;
    EXPECT_FALSE(f.AbreRead(tmp.file("x.def").c_str(), err));
    EXPECT_STREQ(err.c_str(), c.error);
    EXPECT_FALSE(f.Abierto());
  }
  TFicheroIdioma f;
  DString err;
  std::string falta = tmp.file("none.def");
  EXPECT_FALSE(f.AbreRead(falta.c_str(), err));
  // The path follows the message directly, with no separator.
  EXPECT_EQ(std::string(err.c_str()), "File idioma.def not found!" + falta);
}

TEST(FicheroIdioma, LineRules) {
  Lector l(
      "\r\n  \t\n"
      "word \\; ; comment\r\n"
      "x\n"
      "@@twice\n"
      "  @;kept\n"
      "VOID\n"
      "tail \t \n"
      "\xE2\x82\xAC" "\"\n"
      "\"a\\;b\"\n");
  // Blank lines are skipped, "\;" gives a plain semicolon, a bare one starts a comment, and the
  // blanks left before it are cut.
  EXPECT_EQ(l.Linea(), "word ;");
  EXPECT_EQ(l.Linea(), "x");
  // One leading "@" is removed and the character after it is taken literally, so "@@" gives "@"
  // and "@;" does not start a comment.
  EXPECT_EQ(l.Linea(), "@twice");
  EXPECT_EQ(l.Linea(), ";kept");
  // VOID yields an empty line on purpose, unlike the blank lines above, which yield nothing.
  EXPECT_EQ(l.Linea(), "");
  EXPECT_EQ(l.Linea(), "tail");
  EXPECT_EQ(l.Linea(), "\xE2\x82\xAC\"");
  EXPECT_EQ(l.Linea(), "\"a;b\"");
  EXPECT_EQ(l.Linea(), "");  // end of file
  EXPECT_TRUE(l.f.eof());
}

TEST(FicheroIdioma, StrayMarksSkippedAndLongLinesCut) {
  TempDir tmp;
  std::string bytes = Utf16LE("a");
  bytes += std::string("\xFF\xFE", 2);  // a mark inside the text
  // The false leaves out a second mark; the only stray one is that between "a" and "b".
  bytes += Utf16LE("b\n" + std::string(3000, 'z') + "\nend\n", false);
  WriteFile(tmp.file("i.def"), bytes);
  TFicheroIdioma f;
  DString err, s;
  ASSERT_TRUE(f.AbreRead(tmp.file("i.def").c_str(), err));
  f.get_linea(s);
  EXPECT_STREQ(s.c_str(), "ab");
  f.get_linea(s);
  // The rest of the long line is thrown away, not returned as another line: the next read gives
  // "end".
  EXPECT_EQ(s.strlen(), TFicheroIdioma::MaxUnidades - 1);
  f.get_linea(s);
  EXPECT_STREQ(s.c_str(), "end");
}

TEST(FicheroIdioma, PushedBackLineReturnedOnce) {
  Lector l("one\ntwo\n");
  EXPECT_EQ(l.Linea(), "one");
  l.f.Unget("  \"raw\"  ");
  // The line comes back exactly as pushed, blanks and quotes included, since the line rules are
  // not applied to it.
  EXPECT_EQ(l.Linea(), "  \"raw\"  ");
  EXPECT_EQ(l.Linea(), "two");
  // The file has two lines; the third counted is the one pushed back.
  EXPECT_EQ(l.f.NumLineas, 3);
}

TEST(FicheroIdioma, LanguageBlocks) {
  struct Case {
    const char* bloque;
    int idioma;
    const char* texto;
  } cases[] = {
      {"\"word\"\n\"\"\nFINIDIOMA\n", 0, "word"},
      {"\"word\"\n\"\"\nFINIDIOMA\n", 1, "word"},
      {"\"word\"\n\"\"\nFINIDIOMA\n", 5, "word"},
      {"\"en\"\n\"es\"\nFINIDIOMA\n", 1, "es"},
      {"\"en\"\nVOID\n\"fr\"\nFINIDIOMA\n", 1, "en"},
      {"\"en\"\nVOID\n\"fr\"\nFINIDIOMA\n", 2, "fr"},
  };
  for (const Case& c : cases) {
    Lector l(c.bloque);
    DString t;
    // The index picks a quoted line of the block and the quotes are removed. An empty text, VOID
    // or an index past the block, such as 5, falls back to the first language.
    l.f.get_linea_idioma(t, c.idioma);
    EXPECT_STREQ(t.c_str(), c.texto) << c.bloque << " / " << c.idioma;
  }
}

TEST(FicheroIdioma, MalformedBlocksThrowTheirMessages) {
  std::string sin_fin;
  for (int i = 0; i < 34; i++) sin_fin += "\"t\"\n";
  {
    // FINIDIOMA does come, but after 34 texts, more than a block may hold, so the search has
    // already been given up.
    Lector l(sin_fin + "FINIDIOMA\n");
    DString t;
    try {
      l.f.get_linea_idioma(t, 0);
      // Without this, a call that returns normally would pass unnoticed. The message is thrown as
      // a DString, so a handler for const char* would miss it.
      FAIL();
    } catch (const DString& e) {
      EXPECT_STREQ(e.c_str(), "Error en IDIOMA: No hay FINIDIOMA");
    }
  }
  {
    Lector l("\"a\"\nunquoted\nl1\nl2\n");
    DString t;
    try {
      l.f.get_linea_idioma(t, 0);
      FAIL();
    } catch (const DString& e) {
      // The message gives the number and text of the offending line and then the lines that follow
      // it, to help find the place.
      EXPECT_STREQ(e.c_str(),
                   "Error en IDIOMA.DEF: L\xC3\xADnea 2 'unquoted' deber\xC3\xAD" "a tener comillas. "
                   "\xC2\xBF" "Falta el FINIDIOMA?\r\n\r\nl1\r\nl2\r\n");
    }
  }
}

TEST(FicheroIdioma, BlocksOfBytes) {
  Lector l("abc");
  int n = 0;
  // The file holds 2 bytes of mark and 6 of text. Starting at byte 2 skips the mark, and -1 reads
  // up to the end.
  char* b = l.f.Lee_Bloque(2, -1, n);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(std::string(b, n), std::string("a\0b\0c\0", 6));
  // The block belongs to the caller and is released with delete[].
  delete[] b;
  EXPECT_EQ(l.f.Lee_Bloque(5, 2, n), nullptr);
}
