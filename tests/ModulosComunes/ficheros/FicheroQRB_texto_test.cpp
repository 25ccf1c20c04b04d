/*
 * Checks how TFicheroQRB reads and writes text: lines, tokens, typed values, single characters,
 * code page marks and the text forms inside binary files. Many tests send the same bytes through a
 * disk file, a disk file with the read cache and the in-memory TFicheroQRBdatos, and expect the
 * same answers from each. Input is written raw with WriteFile into a TempDir, so line ends and
 * marks reach the reader as spelled. The default code page is shared static state, which tests
 * change only through a scoped guard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "tests/support/TestSupport.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

std::string S_Texto(const CDString& s) { return s.c_str(); }

// The program default code page, restored after each use.
struct CodepageDefecto {
  // The value in force before the guard. Guards restore in reverse order of creation, so nested
  // ones unwind correctly.
  int antes;
  explicit CodepageDefecto(int cp) : antes(DUString::default_codepage) { DUString::default_codepage = cp; }
  ~CodepageDefecto() { DUString::default_codepage = antes; }
};

struct Linea {
  std::string texto;
  // What get_linea returned: the physical line number, counted from 0. The cache window test also
  // keeps file positions here.
  int num;
};

// Every line of a file through get_linea: on disk, on disk with the read cache, and in memory.
enum Fuente { Disco, DiscoCache, Memoria };
// The memory reader is built in every case, and f moves to the disk reader only for the two disk
// sources. With max at -1 the reader applies its own cut.
std::vector<Linea> Lineas(const std::string& path, Fuente fu, int max = -1) {
  std::vector<Linea> r;
  std::string bytes = ReadFile(path);
  TFicheroQRB disco;
  TFicheroQRBdatos mem(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
  TFicheroQRB* f = &mem;
  if (fu != Memoria) {
    EXPECT_TRUE(disco.Abre(path.c_str(), mfLectura | mfTexto | (fu == DiscoCache ? mfCache : 0)));
    f = &disco;
  }
  DString t;
  // The guard ends the loop after 100 lines, so a reader that never reports the end fails on the
  // line count and does not hang.
  for (int guard = 0; guard < 100 && !f->eof(); guard++) {
    int n = f->get_linea(t, max);
    // A comment or blank tail gives one last empty text with the end reached. It is not a line, so
    // ";only a comment" yields an empty list.
    if (t.strlen() == 0 && f->eof()) break;
    r.push_back({S_Texto(t), n});
  }
  return r;
}

TEST(FicheroQRBTexto, LinesSkipBlanksCommentsAndVoid) {
  TempDir d;
  std::string p = d.file("l.txt");
  WriteFile(p, "  ; first comment\n\nabc ; rest\r\nVOID\n\t x y \t\nlast");
  for (Fuente fu : {Disco, DiscoCache, Memoria}) {
    SCOPED_TRACE(fu);
    auto l = Lineas(p, fu);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].texto, "abc");
    EXPECT_EQ(l[0].num, 2);
    EXPECT_EQ(l[1].texto, "");
    EXPECT_EQ(l[1].num, 3);
    EXPECT_EQ(l[2].texto, "x y");
    EXPECT_EQ(l[2].num, 4);
    // The last character survives without a final line end, on every backend.
    EXPECT_EQ(l[3].texto, "last");
    EXPECT_EQ(l[3].num, 5);
  }
}

TEST(FicheroQRBTexto, LineEndsCountAndLongLinesAreCut) {
  TempDir d;
  struct Case {
    std::string bytes;
    std::vector<std::string> lineas;
    std::vector<int> nums;
  } cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}, {0, 1, 2, 3}},
      {"a\n\r\nb", {"a", "b"}, {0, 2}},
      {std::string("x\0y\nz\xFFw\n", 9), {"x", "y", "z", "w"}, {0, 0, 1, 1}},
      {";only a comment", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    std::string p = d.file("c.txt");
    WriteFile(p, c.bytes);
    for (Fuente fu : {Disco, DiscoCache, Memoria}) {
      SCOPED_TRACE(c.bytes + " " + std::to_string(fu));
      auto l = Lineas(p, fu);
      ASSERT_EQ(l.size(), c.lineas.size());
      for (size_t i = 0; i < l.size(); i++) {
        EXPECT_EQ(l[i].texto, c.lineas[i]);
        EXPECT_EQ(l[i].num, c.nums[i]);
      }
    }
  }
  std::string p = d.file("long.txt");
  // The rest of a line that is too long is dropped, not handed out as another line: after 19999 of
  // the 25000 characters the next text is "next". The text is one shorter than the limit, so max 5
  // gives four characters.
  WriteFile(p, std::string(25000, 'q') + "\nnext\n");
  for (Fuente fu : {Disco, DiscoCache, Memoria}) {
    auto l = Lineas(p, fu);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].texto, std::string(19999, 'q'));
    EXPECT_EQ(l[1].texto, "next");
    EXPECT_EQ(Lineas(p, fu, 5)[0].texto, "qqqq");
  }
}

// The cached readers copy whole runs out of their 64 KB window: every kind of line end,
// comment, cut, blank and separator placed across the window's edge reads, as lines, as
// physical lines (with the position after each) and as tokens, as it does without the cache.
TEST(FicheroQRBTexto, LinesAndTokensAcrossTheCacheWindowReadAsWithoutIt) {
  TempDir d;
  std::string p = d.file("edge.txt");
  // The max argument also picks the mode: -2 reads physical lines, 0 reads tokens, and other
  // values go to get_linea as the limit. Empty results at the end are kept here, so the readers
  // must also agree on when the end is reported.
  auto todas = [&](Fuente fu, int max) {
    std::vector<Linea> r;
    TFicheroQRB f;
    std::string bytes = ReadFile(p);
    TFicheroQRBdatos mem(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
    TFicheroQRB* g = &mem;
    if (fu != Memoria) {
      EXPECT_TRUE(f.Abre(p.c_str(), mfLectura | mfTexto | (fu == DiscoCache ? mfCache : 0)));
      g = &f;
    }
    DString t;
    if (max == -2) {  // physical lines
      while (g->get_linea_CR(t)) r.push_back({S_Texto(t), (int)g->PosActual64()});
      return r;
    }
    while (!g->eof()) {
      if (max == 0) {  // tokens
        // Reading a token appends to the string, so it has to be emptied before each one.
        t = "";
        *g >> t;
        r.push_back({S_Texto(t), 0});
        continue;
      }
      int n = g->get_linea(t, max);
      r.push_back({S_Texto(t), n});
    }
    return r;
  };
  const int kVentana = 65536;
  // Literals such as "ab\xFF" "cd" are split because c and d are hex digits and would otherwise
  // join the escape. Shapes holding a 0 byte need their length given.
  const std::string formas[] = {"ab\r\ncd", "ab;note\r\ncd", std::string("ab\0cd", 5), "ab\xFF" "cd",
                                "ab  \t\n\n  cd", "VOID \ncd", "\r\r\n\n", "ab\rcd", "ab \n\rcd",
                                std::string("ab\r\0cd", 6), " \t\r\ncd"};
  std::string relleno;
  // Numbered words make lost or repeated bytes visible. The filler is twice the window long, so
  // the cut at 65536 + 2 stays within it.
  for (int i = 0; relleno.size() < 2 * kVentana; i++) relleno += "w" + std::to_string(i) + (i % 9 ? " " : "\n");
  // At offset -3 the shape "ab\r\ncd" starts at byte 65533, which puts \r at 65535 and \n at
  // 65536, so the pair is split by the edge.
  for (const std::string& forma : formas)
    for (int antes = -3; antes <= 2; antes++) {
      // The shape starts "antes" bytes from the edge; once, a long line spans the next window
      // whole and the shape follows it.
      std::string bytes = relleno.substr(0, kVentana + antes) + forma + "\n";
      if (antes == 0) bytes += std::string(kVentana + 100, 'L') + "\n" + forma + "\n";
      bytes += "end";
      WriteFile(p, bytes);
      for (int max : {-1, 3, 0, -2}) {
        SCOPED_TRACE(std::to_string(antes) + " " + std::to_string(max) + " " + forma);
        // The uncached disk reader sets the expected result, so this test checks agreement between
        // readers, not the right text itself.
        auto ref = todas(Disco, max);
        for (Fuente fu : {DiscoCache, Memoria}) {
          auto l = todas(fu, max);
          ASSERT_EQ(l.size(), ref.size());
          for (size_t i = 0; i < l.size(); i++) {
            EXPECT_EQ(l[i].texto, ref[i].texto) << i;
            // The memory file's position leaves out a character put back after a line.
            if (max != -2 || fu != Memoria) EXPECT_EQ(l[i].num, ref[i].num) << i;
          }
        }
      }
    }
}

TEST(FicheroQRBTexto, PhysicalLines) {
  // After "d", the doubled \r counts as one end and the \n left over makes the empty entry. The
  // two \n after "c" make no empty entry, being a doubled end themselves.
  std::string bytes = "  a b \r\nc\n\nd\r\r\n\xFF" "e\n\nlast";
  TFicheroQRBdatos f(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
  std::vector<std::string> got;
  DString t;
  while (f.get_linea_CR(t)) got.push_back(S_Texto(t));
  // A doubled line end counts as one; 0 and FF are dropped.
  EXPECT_EQ(got, (std::vector<std::string>{"a b", "c", "d", "", "e", "last"}));
}

TEST(FicheroQRBTexto, TokensAndTypedValues) {
  TempDir d;
  std::string p = d.file("t.txt");
  WriteFile(p, "12  -7\n3.25\tword\r\n  x");
  for (int cache : {0, (int)mfCache}) {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfTexto | cache));
    EXPECT_EQ(f.CodepageFitx, 1);
    int a = 0, b = 0;
    double x = 0;
    DString w("pre:"), last;
    // Runs of blanks, a tab and line ends all separate tokens, and a double blank gives no empty
    // token between 12 and -7.
    f >> a >> b >> x >> w >> last;
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -7);
    EXPECT_DOUBLE_EQ(x, 3.25);
    EXPECT_EQ(S_Texto(w), "pre:word");  // tokens are appended
    EXPECT_EQ(S_Texto(last), "x");      // the last token keeps its last character
  }
  // Tokens only from files opened to read text.
  TFicheroQRB f(p.c_str(), mfLectura | mfBinario);
  DString t;
  // The error is thrown as a plain const char*, so a handler for std::exception would not catch
  // it.
  EXPECT_THROW(f.get_dato_texto(t), const char*);
}

TEST(FicheroQRBTexto, TextFormsWritten) {
  TFicheroQRBdatos f(mfEscritura | mfTexto, 0);
  TTemps t;
  t.dia = 5;
  t.mes = 3;
  t.anyo = 2024;
  t.hora = 7;
  t.minuto = 8;
  t.segundos = 9;
  // A separator follows each value, and reals come out with one decimal: 3.14159 becomes 3.1 and
  // 2.25 becomes 2.2.
  f << 3.14159 << 'c' << (unsigned short)65535 << (short)-3 << false << TDifTemps(2.25) << t
    << -6000000000L << 7000000000UL;
  // With no output separator the final "|" is written bare, which shows that the blank before it
  // belongs to the previous number.
  f.SeparadorSalida = 0;
  f << "|";
  int n = 0;
  // The buffer passes to the caller, who frees it with delete[]. Its length comes back in n, so
  // the text is built from both.
  unsigned char* b = f.Cierra_Retornando_Ptr(n);
  std::string s((char*)b, n);
  delete[] b;
  DString fecha;
  // The expected date text is taken from the same object, so the check does not depend on how the
  // month is spelled.
  t.A_str_dd_mmm_aa__hora(fecha);
  EXPECT_EQ(s, "3.1 c 65535 -3 0 2.2 " + S_Texto(fecha) + " -6000000000 7000000000 |");

  // And the date-time reads back from its two tokens.
  std::string texto = S_Texto(fecha) + " 1";
  TFicheroQRBdatos r(mfLectura | mfTexto, texto.data(), (int)texto.size());
  TTemps u;
  r >> u;
  EXPECT_EQ(u.dia, 5);
  EXPECT_EQ(u.mes, 3);
  EXPECT_EQ(u.anyo, 2024);
  EXPECT_EQ(u.hora, 7);
  EXPECT_EQ(u.minuto, 8);
}

TEST(FicheroQRBTexto, CharactersPushBackAndDelimiters) {
  std::string bytes = "  x,rest;tail";
  TFicheroQRBdatos f(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
  f.Skip(" \t");
  EXPECT_EQ(f.fgetc(), 'x');
  // Text put back is read again in its own order, 'a' then 'b', ahead of what remains in the file.
  f.Unget("ab");
  EXPECT_EQ(f.fgetc(), 'a');
  EXPECT_EQ(f.fgetc(), 'b');
  DString t;
  // The comma is the very next character, so the text is empty but the call succeeds. The comma is
  // consumed, since the next read starts at "rest".
  EXPECT_TRUE(f.Lee_Str_Hasta(t, ','));
  EXPECT_EQ(S_Texto(t), "");
  char found = 0;
  EXPECT_TRUE(f.Lee_Str_Hasta_alguno(t, ";,", found));
  EXPECT_EQ(S_Texto(t), "rest");
  EXPECT_EQ(found, ';');
  t = "";
  // False means the delimiter was not found before the end. The text read up to there is still
  // delivered.
  EXPECT_FALSE(f.Lee_Str_Hasta(t, ','));
  EXPECT_EQ(S_Texto(t), "tail");
}

TEST(FicheroQRBTexto, MarksAndCodePages) {
  TempDir d;
  const std::string e_utf8 = "caf\xC3\xA9", e_1252 = "caf\xE9";
  struct Case {
    // The expected line is in the default code page def. Under 65001 an unmarked E9 is converted
    // to C3 A9, while under 1252 a marked C3 A9 becomes E9. After an FF FE mark, reported as 0,
    // the bytes stay unconverted.
    std::string bytes;
    int def;
    int codepage;
    std::string line;
  } cases[] = {
      {"\xEF\xBB\xBF" + e_utf8, 65001, 65001, e_utf8},
      {"\xEF\xBB\xBF" + e_utf8, 1252, 65001, e_1252},
      {e_1252, 65001, 1, e_utf8},
      {e_1252, 1252, 1, e_1252},
      {"\xFF\xFE" "ab\xE9", 65001, 0, "ab\xE9"},
      // Not a whole mark: read as text without a mark.
      {"\xEF" "ab", 65001, 1, "\xC3\xAF" "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The guard comes before the file and outlives it, so both opening and reading see the chosen
    // default.
    CodepageDefecto cp(c.def);
    std::string p = d.file("cp.txt");
    WriteFile(p, c.bytes);
    TFicheroQRB f(p.c_str(), mfLectura | mfTexto);
    EXPECT_EQ(f.CodepageFitx, c.codepage);
    DString t;
    f.get_linea(t);
    EXPECT_EQ(S_Texto(t), c.line);
    f.CierraEx();
    f.Abre(p.c_str(), mfLectura | mfTexto);
    f.Lee_Todo_Str(t);
    EXPECT_EQ(S_Texto(t), c.line);
  }
  // The mark is written only for a UTF-8 default and never with mfSinBOM or when appending.
  struct W {
    int def;
    int modo;
    std::string bytes;
  } ws[] = {{65001, mfEscritura | mfTexto, "\xEF\xBB\xBFz "},
            {1252, mfEscritura | mfTexto, "z "},
            {65001, mfEscritura | mfTexto | mfSinBOM, "z "}};
  for (const W& w : ws) {
    CodepageDefecto cp(w.def);
    std::string p = d.file("w.txt");
    {
      // The inner block destroys the file object first, so its bytes are on disk before ReadFile
      // looks at them.
      TFicheroQRB f(p.c_str(), w.modo);
      f << 'z';
    }
    EXPECT_EQ(ReadFile(p), w.bytes);
    {
      TFicheroQRB f(p.c_str(), mfAnyadir | mfTexto);
      f << 'y';
    }
    EXPECT_EQ(ReadFile(p), w.bytes + "y ");
  }
  // Update of an empty file writes the mark; of a full one reads it.
  std::string p = d.file("u.txt");
  // The guards of the loops are gone here, so the mark expected below relies on the program's own
  // default being UTF-8.
  WriteFile(p, "");
  {
    TFicheroQRB f(p.c_str(), mfLectura | mfActualizar | mfTexto);
    // Opening for update adds the write flag to Modo although only reading and updating were asked
    // for.
    EXPECT_TRUE(f.Modo & mfEscritura);
    f << 'a';
  }
  EXPECT_EQ(ReadFile(p), "\xEF\xBB\xBF" "a ");
  TFicheroQRB f(p.c_str(), mfLectura | mfActualizar | mfTexto);
  EXPECT_EQ(f.CodepageFitx, 65001);
  char c = 0;
  f >> c;
  EXPECT_EQ(c, 'a');
}

TEST(FicheroQRBTexto, VersionAndBinaryTextWidths) {
  TFicheroQRBdatos w(mfEscritura | mfBinario, 0);
  w.SetVersion(7);
  EXPECT_EQ(w.Version, 7);
  w << "hi";
  int n = 0;
  unsigned char* b = w.Cierra_Retornando_Ptr(n);
  // Nine bytes: the version as four little-endian bytes, a two-byte length of 2, "hi" and a
  // closing zero.
  EXPECT_EQ(std::string((char*)b, n), std::string("\x07\0\0\0\x02\0hi\0", 9));
  delete[] b;

  struct Case {
    int width;
    std::string bytes;
    std::string text;
  } cases[] = {{1, std::string("\x02" "ab\0", 4), "ab"},
               {4, std::string("\x03\0\0\0" "abc\0", 8), "abc"},
               {3, std::string("xy\0", 3), "xy"},  // no length read: two bytes taken
               {2, std::string("\0\0\0", 3), ""},
               // A damaged length beyond the data gives an empty text, not a huge buffer.
               {4, std::string("\xFF\xFF\xFF\x7F" "abc", 7), ""}};
  // The width says how many bytes hold the length: with 1, the byte 02 announces "ab". The last
  // case announces 2147483647 characters with only three present.
  for (const Case& c : cases) {
    TFicheroQRBdatos r(mfLectura | mfBinario, c.bytes.data(), (int)c.bytes.size());
    r.BytesLongitudTexto = c.width;
    // Binary reading replaces the old text, unlike tokens from a text file, which are appended.
    DString t("old");
    r >> t;
    EXPECT_EQ(S_Texto(t), c.text);
  }
  TempDir d;
  std::string p = d.file("ver.bin");
  WriteFile(p, std::string("\x05\0\0\0\x01", 5));
  // With mfVersion, opening takes the first four bytes as the version, so the remaining 01 is what
  // the bool reads.
  TFicheroQRB f(p.c_str(), mfLectura | mfBinario | mfVersion);
  EXPECT_EQ(f.Version, 5);
  bool v = false;
  f >> v;
  EXPECT_TRUE(v);
}

TEST(FicheroQRBTexto, FormattedWrite) {
  TFicheroQRBdatos f(mfEscritura | mfTexto, 0);
  f.SeparadorSalida = 0;
  EXPECT_EQ(f.fprintf("%d;%s\r\n", 5, "x"), 5);
  std::string largo(3000, 'L');
  // The result is the number of characters written, also for a long text. The final length, 5 +
  // 3000, shows that nothing else was added.
  EXPECT_EQ(f.fprintf("%s", largo.c_str()), 3000);
  EXPECT_EQ(f.Len(), 3005);
}

}  // namespace

namespace {

TEST(FicheroQRBTexto, SeparatorSetsChange) {
  std::string bytes = "a,b c\r\nd";
  struct Case {
    const char* seps;
    std::vector<std::string> tokens;
  } cases[] = {{" \t\n", {"a,b", "c", "d"}}, {",", {"a", "b c", "d"}}, {"", {"a,b c", "d"}}};
  for (const Case& c : cases) {
    TFicheroQRBdatos f(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
    std::vector<std::string> got;
    for (size_t i = 0; i < c.tokens.size(); i++) {
      // The set is assigned again before each token, so a change between reads must not lose the
      // place. Line ends split tokens even when the set is empty or holds only a comma.
      f.Separadores = c.seps;
      DString t;
      f >> t;
      got.push_back(S_Texto(t));
    }
    EXPECT_EQ(got, c.tokens) << c.seps;
  }
}

}  // namespace
