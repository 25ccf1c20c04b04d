/*
 * Checks the text converter on its own, with exact inputs and outputs. UTF-8 and the built-in byte
 * rules run on a fresh TCodePageHelper with no tables; the table tests write small files into a
 * temporary folder with TablaFichero, load them and convert through them. Two tests load or look
 * up tables while other threads use the same helper. Result lengths follow different rules: UTF-8
 * with an explicit length leaves the terminator out of the count, while decoding a byte code page
 * includes it. One test swaps the global converter and has to put it back.
 */
#include "ModulosComunes/texto/codepages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "support/TestSupport.h"

namespace {

using Unidades = std::vector<uint32_t>;

// Converts in two passes: a null buffer asks for the length, then a buffer of that length plus a
// terminator is filled. A new helper without tables is enough, because UTF-8 needs none.
Unidades DecodificaUTF8(const std::string& s) {
  TCodePageHelper cp;
  int n = cp.char8_to_UTF16(65001, s.data(), static_cast<int>(s.size()), nullptr, 0);
  // The filler makes a missing terminator show, since w[n] would still be a hash sign.
  std::vector<wchar_t> w(n + 1, L'#');
  int r = cp.char8_to_UTF16(65001, s.data(), static_cast<int>(s.size()), w.data(), n + 1);
  EXPECT_EQ(r, n) << "the length asked first must be the length converted";
  EXPECT_EQ(w[n], 0);
  return Unidades(w.begin(), w.begin() + n);
}

// The way back, with the same two passes. wchar_t has 32 bits on Linux, so a unit such as 0x1F600
// reaches the converter whole.
std::string CodificaUTF8(const Unidades& u) {
  TCodePageHelper cp;
  std::vector<wchar_t> w(u.begin(), u.end());
  int n = cp.UTF16_to_char8(65001, w.data(), static_cast<int>(w.size()), nullptr, 0);
  std::string out(n + 1, '#');
  int r = cp.UTF16_to_char8(65001, w.data(), static_cast<int>(w.size()), &out[0], n + 1);
  EXPECT_EQ(r, n);
  EXPECT_EQ(out[n], 0);
  out.resize(n);
  return out;
}

// Malformed input becomes U+FFFD and decoding goes on after it. The count depends on the damage:
// E2 82 41 gives one for the two bytes that began well and then the A, while the cut sequence F0
// 9F 98 gives one for each byte.
TEST(CodePagesUTF8, DecodesValidAndInvalidSequences) {
  struct Case {
    const char* bytes;
    Unidades units;
  } const cases[] = {
      {"a\xC3\xA9z", {'a', 0xE9, 'z'}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xEF\xBF\xBD", {0xFFFD}},  // one replacement character, not two
      {"\xC3", {0xFFFD}},
      {"\xE2\x82\x41", {0xFFFD, 'A'}},
      {"\xE2\x41", {0xFFFD, 'A'}},
      {"\x82", {0xFFFD}},
      {"\xF8\xFF", {0xFFFD, 0xFFFD}},
      // overlong forms
      {"\xC0\x80", {0xFFFD, 0xFFFD}},
      {"\xC1\xBF", {0xFFFD, 0xFFFD}},
      {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xF0\x80\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      // encoded surrogates and values beyond U+10FFFF
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xED\xBF\xBFx", {0xFFFD, 0xFFFD, 0xFFFD, 'x'}},
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xF5\x80", {0xFFFD, 0xFFFD}},
      // the largest valid values of each length
      {"\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", {0x7FF, 0xFFFF, 0xDBFF, 0xDFFF}},
      // a four-byte sequence cut short
      {"\xF0\x9F\x98", {0xFFFD, 0xFFFD, 0xFFFD}},
      // long ASCII runs next to other characters
      {"abcdefghijklmnop\xC3\xB1qrstuvwxyz0123", {'a','b','c','d','e','f','g','h','i','j','k','l','m','n','o','p',0xF1,'q','r','s','t','u','v','w','x','y','z','0','1','2','3'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodificaUTF8(c.bytes), c.units) << c.bytes;
}

// A surrogate pair is joined first: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. A lone surrogate or a value past 0x10FFFF becomes one question mark.
TEST(CodePagesUTF8, Encodes) {
  struct Case {
    Unidades units;
    const char* bytes;
  } const cases[] = {
      {{'a', 0xE9, 0x7FF, 0x800, 0xFFFF}, "a\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {{0x1F600}, "\xF0\x9F\x98\x80"},  // a whole code point in one wchar_t
      {{0xD83D, 'A'}, "?A"},            // the unit after a lone high surrogate is kept
      {{'x', 0xD83D}, "x?"},
      {{0xDE00, 'b'}, "?b"},  // lone low surrogates are no characters either
      {{0x110000}, "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodificaUTF8(c.units), c.bytes) << c.bytes;
}

TEST(CodePagesUTF8, ShortOutputsFailWithoutOverrun) {
  TCodePageHelper cp;
  wchar_t w[4] = {L'#', L'#', L'#', L'#'};
  // Three units hold two letters and the terminator; the 0 reports that the text did not fit.
  EXPECT_EQ(cp.char8_to_UTF16(65001, "abcd", 4, w, 3), 0);
  EXPECT_EQ(w[2], 0) << "what fitted is terminated";
  EXPECT_EQ(cp.char8_to_UTF16(65001, "\xF0\x9F\x98\x80", 4, w, 1), 0) << "no half surrogate pair";
  EXPECT_EQ(w[0], 0);
  // Exactly the units, no room for the terminator: converted, not terminated.
  w[2] = L'#';
  EXPECT_EQ(cp.char8_to_UTF16(65001, "ab", 2, w, 2), 2);
  EXPECT_EQ(w[2], L'#');
  // A length of 0 is an empty text: only the terminator is written, and here it is counted, so the
  // answer is 1.
  EXPECT_EQ(cp.char8_to_UTF16(65001, "ab", 0, w, 4), 1);
  EXPECT_EQ(w[0], 0);

  char b[4] = {'#', '#', '#', '#'};
  const wchar_t euros[] = {0x20AC, 0x20AC, 0};
  // A length of -1 reads up to the zero. Each euro sign takes three bytes, so one fits with its
  // terminator in b[3] and the call fails with 0.
  EXPECT_EQ(cp.UTF16_to_char8(65001, euros, -1, b, 4), 0);
  EXPECT_EQ(b[3], 0) << "only whole characters are written";
  EXPECT_EQ(cp.UTF16_to_char8(65001, euros, 0, b, 4), 1);
  EXPECT_EQ(b[0], 0);
}

TEST(CodePagesBytes, WithoutTablesBytesMapOneToOne) {
  TCodePageHelper cp;
  wchar_t w[8];
  // For a byte code page the answer includes the terminator, so two bytes give 3 even with an
  // explicit length.
  EXPECT_EQ(cp.char8_to_UTF16(1252, "\xE9\x80", 2, nullptr, 0), 3);
  EXPECT_EQ(cp.char8_to_UTF16(1252, "\xE9\x80", 2, w, 8), 3);
  EXPECT_EQ(w[0], 0xE9);
  EXPECT_EQ(w[1], 0x80);
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(cp.char8_to_UTF16(1252, "\xE9\x80", -1, w, 2), 0) << "no room for the terminator";

  char b[8];
  // With no table a unit above 0xFF has no byte, so 0x141 is written as a question mark; the key
  // lookup below returns it unchanged instead.
  const wchar_t latin[] = {0xE9, 0x141, 'x', 0};
  EXPECT_EQ(cp.UTF16_to_char8(1252, latin, -1, b, 8), 4);
  EXPECT_STREQ(b, "\xE9?x");
  EXPECT_EQ(cp.KeyFromUTFToCodepage(0x141, 1252), 0x141);
}

// Writes table files the way the format describes them.
class TablaFichero {
 public:
  // Writes the header: the counted text, the version, the code page, two fields of 128 and, in
  // version 2 only, the number of planes. The caller then adds Mapa and, for version 2, Tablas, in
  // that order, because the fields have no markers.
  TablaFichero(int version, int cp, int planos = 1) {
    Texto("Varnoxis-codepage table file");
    Int32(version);
    Int32(cp);
    Int32(128);
    Int32(128);
    if (version == 2) Int32(planos);
    version_ = version;
  }
  // The count leaves out the zero byte that follows the text, so the 28 letters of the header take
  // 2 + 28 + 1 = 31 bytes.
  void Texto(const std::string& s) {
    Uint16(static_cast<uint16_t>(s.size()));
    bytes += s;
    bytes += '\0';
  }
  // Writes the low byte first whatever the machine's own order; going through unsigned keeps the
  // shifts well defined for negative values.
  void Int32(int32_t v) {
    for (int i = 0; i < 4; i++) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  }
  void Uint16(uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  // Version 1 stores an entry in four bytes, any other in two, so the constructor must have set
  // version_ before.
  void Mapa(const std::vector<int>& valores) {
    for (int v : valores) version_ == 1 ? Int32(v) : Uint16(static_cast<uint16_t>(v));
  }
  // Four tables of 256 bytes that map each byte to itself, except q to Q in the third. That one
  // change lets a test tell the file's rules from the built-in ones.
  void Tablas() {
    for (int t = 0; t < 4; t++)
      for (int b = 0; b < 256; b++) bytes += static_cast<char>(t == 2 && b == 'q' ? 'Q' : b);
  }
  // Public so that a test can copy a valid file and damage a single byte.
  std::string bytes;

 private:
  int version_;
};

// Gives 128 entries a plane, for bytes 0x80 to 0xFF, and one closing zero after the last plane:
// 129 values for one plane, 641 for five.
std::vector<int> MapaLatin1(int planos = 1) {
  std::vector<int> m;
  for (int p = 0; p < planos; p++)
    for (int b = 0x80; b < 0x100; b++) m.push_back(b);
  m.push_back(0);
  return m;
}

TEST(CodePagesTablas, LoadsValidFilesAndDropsBrokenOnes) {
  varno_test::TempDir dir;
  // Writes over the same file on each round and returns its path, so every case is loaded from
  // t.dat.
  auto guarda = [&](const std::string& nombre, const std::string& bytes) {
    varno_test::WriteFile(dir.file(nombre), bytes);
    return dir.file(nombre);
  };
  TablaFichero v1(1, 1252);
  std::vector<int> m = MapaLatin1();
  m[0] = 0x20AC;
  v1.Mapa(m);

  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  };
  std::vector<Case> cases;
  cases.push_back({"v1", v1.bytes, true});
  {
    TablaFichero t(1, 1252);
    t.Mapa(std::vector<int>(m.begin(), m.end() - 1));  // 128 values where 129 are due
    cases.push_back({"short map", t.bytes, false});
  }
  {
    std::string b = v1.bytes;
    b[2] = 'v';  // header text differs
    cases.push_back({"magic", b, false});
  }
  {
    TablaFichero t(3, 1252);
    t.Mapa(m);
    cases.push_back({"version 3", t.bytes, false});
  }
  {
    std::string b = v1.bytes;
    // The text takes 31 bytes and the version and code page four each, so index 39 is the low byte
    // of the range start and 128 becomes 127.
    b[39] = 127;  // range start, the fourth field
    cases.push_back({"range start 127", b, false});
  }
  {
    TablaFichero t(2, 1250, 6);
    // The map and the byte tables are complete for six planes, so only the number of planes can be
    // the reason for refusing the file.
    t.Mapa(MapaLatin1(6));
    t.Tablas();
    cases.push_back({"six planes", t.bytes, false});
  }
  {
    TablaFichero t(2, 1250);
    t.Mapa(MapaLatin1());
    cases.push_back({"v2 without byte tables", t.bytes, false});
  }
  {
    TablaFichero t(2, 1250);
    t.Mapa(MapaLatin1());
    t.Tablas();
    cases.push_back({"v2", t.bytes, true});
  }
  for (const Case& c : cases) {
    // A new helper for each file, so the table count shows whether this file was kept and a
    // refused one left nothing behind.
    TCodePageHelper cp;
    EXPECT_EQ(cp.AbreCodepage(guarda("t.dat", c.bytes).c_str()), c.loads) << c.name;
    EXPECT_EQ(cp.NumTablas(), c.loads ? 1 : 0) << c.name;
  }
  TCodePageHelper cp;
  EXPECT_FALSE(cp.AbreCodepage(dir.file("missing.dat").c_str()));
}

TEST(CodePagesTablas, TableConvertsBothWays) {
  varno_test::TempDir dir;
  TablaFichero t(1, 1252);
  std::vector<int> m = MapaLatin1();
  m[0] = 0x20AC;  // 0x80
  m[5] = 0x20AC;  // 0x85 too: the last entry answers back
  t.Mapa(m);
  varno_test::WriteFile(dir.file("codepage1252.dat"), t.bytes);
  TCodePageHelper cp;
  ASSERT_TRUE(cp.AbreCodepage(dir.file("codepage1252.dat").c_str()));

  wchar_t w[4];
  EXPECT_EQ(cp.char8_to_UTF16(1252, "\x80\xE9", 2, w, 4), 3);
  EXPECT_EQ(w[0], 0x20AC);
  EXPECT_EQ(w[1], 0xE9);
  // Codepages 0 and 1 are served by the 1252 table.
  EXPECT_EQ(cp.char8_to_UTF16(0, "\x80", 1, w, 4), 2);
  EXPECT_EQ(w[0], 0x20AC);
  // CodepagePropio answers the position of the table that serves a code page, 0 for the first one
  // loaded, and -1 when there is none.
  EXPECT_EQ(cp.CodepagePropio(1), 0);

  char b[8];
  const wchar_t euro[] = {0x20AC, 'a', 0x3A9, 0};
  // Asking for the size counts the terminator and gives 4; the conversion through a table answers
  // the 3 bytes written without it.
  EXPECT_EQ(cp.UTF16_to_char8(1252, euro, -1, nullptr, 0), 4);
  EXPECT_EQ(cp.UTF16_to_char8(1252, euro, -1, b, 8), 3);
  EXPECT_STREQ(b, "\x85" "a?");
  EXPECT_EQ(cp.KeyFromUTFToCodepage(0x20AC, 1252), 0x85);
  EXPECT_EQ(cp.KeyFromUTFToCodepage(0x3A9, 1252), '?');
  // The built-in 1252 rules fill a version 1 table's byte rules.
  EXPECT_EQ(cp.SimplifyText('\xD7', 1252, true), '-');
  EXPECT_EQ(cp.CodepagePropio(1253), -1);
}

TEST(CodePagesTablas, FivePlaneTableShapesArabicLetters) {
  // Plane p of byte 0xC8 (beh) holds 0x0628 and then its isolated, initial, medial and final
  // forms; 0xC7 is alef, which joins only to the letter before it.
  varno_test::TempDir dir;
  TablaFichero t(2, 1256, 5);
  std::vector<int> m = MapaLatin1(5);
  const int beh[5] = {0x628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90};
  const int alef[5] = {0x627, 0xFE8D, 0xFE8D, 0xFE8E, 0xFE8E};
  for (int p = 0; p < 5; p++) {
    // A plane has 128 entries and byte 0xC8 is entry 0xC8 - 0x80 = 0x48 of it, so the medial beh
    // lands at 3 * 128 + 0x48 = 456.
    m[p * 128 + 0x48] = beh[p];
    m[p * 128 + 0x47] = alef[p];
  }
  t.Mapa(m);
  t.Tablas();
  varno_test::WriteFile(dir.file("a.dat"), t.bytes);
  TCodePageHelper cp;
  ASSERT_TRUE(cp.AbreCodepage(dir.file("a.dat").c_str()));

  struct Case {
    const char* bytes;
    Unidades units;
  } const cases[] = {
      {"\xC8", {0xFE8F}},
      {"\xC8\xC8\xC8", {0xFE91, 0xFE92, 0xFE90}},
      {"\xC8\xC7", {0xFE91, 0xFE8E}},
      {"\xC7\xC8", {0xFE8D, 0xFE8F}},  // alef does not join the next letter
      {"\xC8 \xC8", {0xFE8F, ' ', 0xFE8F}},
  };
  for (const Case& c : cases) {
    wchar_t w[8];
    int n = cp.char8_to_UTF16(1256, c.bytes, -1, w, 8);
    ASSERT_GT(n, 0);
    // n counts the terminator, so the text is the first n - 1 units.
    EXPECT_EQ(Unidades(w, w + n - 1), c.units) << c.bytes;
  }
  // Back to bytes: every plane is searched.
  const wchar_t formas[] = {0xFE92, 0xFE8E, 0x628, 0};
  char b[8];
  cp.UTF16_to_char8(1256, formas, -1, b, 8);
  EXPECT_STREQ(b, "\xC8\xC7\xC8");
  // A version 2 table's byte rules answer, not the built-in ones.
  EXPECT_EQ(cp.ToUpper('q', 1256), 'Q');
  EXPECT_EQ(cp.ToUpper('r', 1256), 'r');
}

TEST(CodePagesTablas, InitLoadsTheShippedTables) {
  TCodePageHelper cp;
  EXPECT_GE(cp.Init(varno_test::DataDir().c_str()), 4);
  for (int c : {1252, 1254, 1255, 1256}) EXPECT_GE(cp.CodepagePropio(c), 0) << c;
  wchar_t w[4];
  cp.char8_to_UTF16(1253, "\xE1", 1, w, 4);  // alpha
  EXPECT_EQ(w[0], 0x3B1);
  EXPECT_EQ(cp.ToUpper('\xE1', 1253), '\xC1');
  EXPECT_EQ(cp.SimplifyText('\xA3', 1250, false), 'L');  // L with stroke
  EXPECT_TRUE(cp.AbreCodepage(1252)) << "already loaded";
  // No table exists for this number, so opening it by code page must report failure.
  EXPECT_FALSE(cp.AbreCodepage(4242));

  TCodePageHelper vacio;
  EXPECT_EQ(vacio.Init("/nonexistent/folder"), 0);
}

TEST(CodePagesTablas, LookupCacheHoldsUnderThreads) {
  TCodePageHelper cp;
  ASSERT_GE(cp.Init(varno_test::DataDir().c_str()), 4);
  // Read before the threads start, so they compare with fixed values.
  const int esperado1252 = cp.CodepagePropio(1252), esperado1255 = cp.CodepagePropio(1255);
  std::vector<std::thread> hilos;
  std::vector<int> errores(4, 0);
  for (int h = 0; h < 4; h++)
    hilos.emplace_back([&, h] {
      for (int i = 0; i < 20000; i++) {
        // Neighbouring threads ask for different code pages on the same round, so an answer cached
        // for one page and given for another shows as a wrong position. 4242 checks that a miss
        // stays a miss.
        int c = (i + h) % 3 == 0 ? 1252 : (i + h) % 3 == 1 ? 1255 : 4242;
        int e = c == 1252 ? esperado1252 : c == 1255 ? esperado1255 : -1;
        if (cp.CodepagePropio(c) != e) errores[h]++;
      }
    });
  for (auto& t : hilos) t.join();
  for (int e : errores) EXPECT_EQ(e, 0);
}

// The start-up threads convert texts while the window's thread loads the tables: a reader
// sees a table whole or not at all, and a table once seen stays (under TSan, no race).
TEST(CodePagesTablas, LoadingWhileOthersConvert) {
  varno_test::TempDir dir;
  const int kTablas = 40;
  // Init is given the parent folder and finds the files in codepages below it, by names such as
  // codepage2000.dat.
  std::string carpeta = dir.file("codepages");
  ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
  for (int k = 0; k < kTablas; k++) {
    TablaFichero t(1, 2000 + k);
    std::vector<int> m = MapaLatin1();
    // Byte 0x80 gets a value of its own in each table, so the reader can tell table k from another
    // table and from the one-to-one 0x80 used when none is loaded.
    m[0] = 0x1000 + k;
    t.Mapa(m);
    varno_test::WriteFile(carpeta + "/codepage" + std::to_string(2000 + k) + ".dat", t.bytes);
  }
  TCodePageHelper cp;
  std::atomic<bool> fin{false};
  std::atomic<int> errores{0};
  std::thread lector([&] {
    // Only the reader thread touches visto, so it needs no lock; fin and errores are shared and
    // therefore atomic.
    std::vector<bool> visto(kTablas, false);
    // Runs while the tables load and for at least 4 * 40 = 160 rounds, so each table is tried four
    // times or more even if loading ends first.
    for (int i = 0; !fin.load() || i < 4 * kTablas; i++) {
      const int k = i % kTablas;
      wchar_t w[4];
      // One byte and the terminator make 2, with or without the table.
      if (cp.char8_to_UTF16(2000 + k, "\x80", 1, w, 4) != 2) errores++;
      // Before the table appears 0x80 is accepted; once its own value has been seen, 0x80 counts
      // as an error, and so does any third value at any time.
      if (w[0] == 0x1000 + k)
        visto[k] = true;
      else if (w[0] != 0x80 || visto[k])
        errores++;
    }
  });
  EXPECT_EQ(cp.Init(dir.path().c_str()), kTablas);
  EXPECT_EQ(cp.Init(dir.path().c_str()), kTablas) << "a second start keeps the tables";
  // Set after both loads, so the reader also runs through the second one; joining comes before the
  // helper is filled further.
  fin = true;
  lector.join();
  EXPECT_EQ(errores.load(), 0);
  EXPECT_EQ(cp.NumTablas(), kTablas);

  // Beyond the fixed room a table is refused, the loaded ones unchanged.
  for (int k = kTablas; k <= TCodePageHelper::kMaxTablas; k++) {
    TablaFichero t(1, 2000 + k);
    t.Mapa(MapaLatin1());
    varno_test::WriteFile(dir.file("t.dat"), t.bytes);
    // k starts at 40, the number of tables already loaded, so the calls up to kMaxTablas - 1 fill
    // the room and the last one must fail.
    EXPECT_EQ(cp.AbreCodepage(dir.file("t.dat").c_str()), k < TCodePageHelper::kMaxTablas) << k;
  }
  EXPECT_EQ(cp.NumTablas(), TCodePageHelper::kMaxTablas);
}

TEST(CodePagesReglas, BuiltInByteRules) {
  // With no tables loaded, 1254, 1255 and 1256 have rules of their own here, while 65001, 0 and
  // 1250 answer as 1252 does: 0xE9 gives e in all three. The dash flag changes results too: 0xD7
  // in 1252 becomes a hyphen only when it is set.
  TCodePageHelper cp;
  struct Case {
    int cp;
    unsigned char byte;
    bool dash;
    char plain;
  } const cases[] = {
      {1252, 0xC6, false, 'A'}, {1252, 0x8C, false, 'O'}, {1252, 0xDF, false, 's'},
      {1252, 0xFF, false, 'y'}, {1252, '\'', false, ' '}, {1252, '\'', true, '\''},
      {1252, '_', false, ' '},  {1252, 0xD7, false, '\xD7'}, {1252, 0xD7, true, '-'},
      {65001, 0xE9, false, 'e'}, {0, 0xE9, false, 'e'}, {1250, 0xE9, false, 'e'},
      {1254, 0xDD, false, 'I'}, {1254, 0xFE, true, 's'}, {1254, 0xDF, false, '\xDF'},
      {1254, 0xDF, true, '-'},   {1254, 0xC0, false, 'A'},
      {1255, 0xC4, false, ' '}, {1255, 0xC4, true, ' '}, {1255, 0xEA, false, ' '},
      {1255, 0xEA, true, '-'},   {1255, 0xE0, false, '\xE0'}, {1255, 0xCA, false, '\xCA'},
      {1256, 0xC7, false, '\xC7'}, {1256, 0xC7, true, '-'}, {1256, '-', false, ' '},
      {1256, 0xE9, false, '\xE9'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp.SimplifyText(static_cast<char>(c.byte), c.cp, c.dash), c.plain)
        << c.cp << " " << int(c.byte) << " " << c.dash;

  EXPECT_EQ(cp.ToUpper('a', 1252), 'A');
  EXPECT_EQ(cp.ToUpper('a', 65001), 'A');
  EXPECT_EQ(cp.ToLower('A', 1255), 'a');
  // The built-in rules of these three leave a plain a as it is. The next loop leaves out 1255,
  // whose ToLower does change A, as checked above.
  for (int c : {1254, 1255, 1256}) EXPECT_EQ(cp.ToUpper('a', c), 'a') << c;
  for (int c : {1254, 1256}) EXPECT_EQ(cp.ToLower('A', c), 'A') << c;
  char ch = 'q';
  cp.ToUpperCase(ch, 1252);
  EXPECT_EQ(ch, 'Q');
  cp.ToLowerCase(ch, 1252);
  EXPECT_EQ(ch, 'q');
}

TEST(CodePagesReglas, NamesAndDirection) {
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("utf-8"), 65001);
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("Iso-8859-1"), 28591);
  // Names are matched without regard to case, but an unknown alias or a null name gives -1. The
  // other direction answers an empty string, not null, for a number without a name.
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum("latin1"), -1);
  EXPECT_EQ(TCodePageHelper::CodepageNameToNum(nullptr), -1);
  EXPECT_STREQ(TCodePageHelper::CodepageNumToName(65001), "UTF-8");
  EXPECT_STREQ(TCodePageHelper::CodepageNumToName(1252), "");
  EXPECT_TRUE(TCodePageHelper::IsCodePage_RigtToLeft(1255));
  EXPECT_TRUE(TCodePageHelper::IsCodePage_RigtToLeft(1256));
  EXPECT_FALSE(TCodePageHelper::IsCodePage_RigtToLeft(65001));
}

TEST(CodePagesArabe, DisplayFormsAreAnExplicitStep) {
  // beh beh alef hamza, then alef maksura before beh, and a presentation form read back.
  wchar_t w[] = {0x628, 0x628, 0x627, 0x621, ' ', 0x649, 0x628, ' ', 0xFE92, 0xFBE9, 0};
  // Rewrites the text in place, one unit for one, up to the zero. The letter's place in its word
  // decides: 0x628 closing the second word becomes 0xFE8F, while 0xFE92 opening the third becomes
  // 0xFE91.
  TCodePageHelper::FormasArabes(w, -1);
  const Unidades esperado = {0xFE91, 0xFE91, 0xFE8D, 0xFE80, ' ', 0xFBE8, 0xFE8F, ' ', 0xFE91, 0xFEEF};
  EXPECT_EQ(Unidades(w, w + 10), esperado);

  // Conversions keep Arabic text as it is, so it survives a round trip.
  const std::string arabe = "\xD8\xA8\xD8\xA7";
  EXPECT_EQ(DecodificaUTF8(arabe), (Unidades{0x628, 0x627}));
}

TEST(CodePagesGlobal, FreeFunctionsWorkWithoutTheConverter) {
  // The global pointer has to be restored before the test ends, since other code uses it. The
  // checks in between are EXPECT ones, which do not leave the function, so a failure cannot skip
  // that step.
  TCodePageHelper* guardado = CodePageHelper;
  CodePageHelper = nullptr;
  wchar_t w[4];
  EXPECT_EQ(char8_to_UTF16(65001, "\xC3\xA9", 2, w, 4), 1);
  EXPECT_EQ(w[0], 0xE9);
  char b[4];
  EXPECT_EQ(UTF16_to_char8(65001, w, 1, b, 4), 2);
  EXPECT_STREQ(b, "\xC3\xA9");
  CodePageHelper = guardado;
  ASSERT_NE(CodePageHelper, nullptr);
  // With the converter back, a byte code page counts its terminator again, so one byte gives 2.
  EXPECT_EQ(char8_to_UTF16(1252, "\xE9", 1, w, 4), 2);
}

TEST(CodePagesUTF8, CharacterWalk) {
  struct Case {
    const char* bytes;
    uint32_t code;
    int len;
  } const cases[] = {
      {"A", 'A', 1},           {"\xC3\xA9", 0xE9, 2},     {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},                  {"\xC3", 0xFFFD, 1},
      {"\xE2\x82\x41", 0xFFFD, 2},                        {"\x80", 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    uint32_t code = 0;
    // GetChar answers how many bytes to step over. For E2 82 41 that is 2, so the walk goes on at
    // the A and does not lose it.
    EXPECT_EQ(TCodePageHelper::GetChar(c.bytes, static_cast<int>(std::strlen(c.bytes)), code), c.len) << c.bytes;
    EXPECT_EQ(code, c.code) << c.bytes;
    // The replacement character does not encode back to the malformed bytes, so only valid input
    // makes the return trip.
    if (c.code != 0xFFFD) {
      char out[4];
      ASSERT_EQ(TCodePageHelper::PutChar(c.code, out), c.len);
      EXPECT_EQ(std::string(out, c.len), c.bytes);
    }
  }
}


// A case change can alter the number of bytes, so the text may shrink: the second case goes from
// six bytes to four, because the dotless i and the long s both become one-byte capitals.
TEST(CodePagesTexto, UTF8LetterRulesResizeTheText) {
  TCodePageHelper cp;
  struct Case {
    const char* texto;
    int op;  // 0 upper, 1 lower, 2 lower keeping the first, 3 simplify, 4 simplify with dash
    const char* esperado;
    bool cambia;
  } const cases[] = {
      {"\xC3\x9F", 0, "\xC3\x9F", false},                   // sharp s has no simple capital
      {"\xC3\xBF\xC4\xB1\xC5\xBF", 0, "\xC5\xB8IS", true},  // to longer and shorter forms
      {"\xC8\x80\xC6\x80", 0, "\xC8\x80\xC9\x83", true},    // outside the known ranges: kept
      {"\xC4\xB0x", 1, "ix", true},                         // narrowed by one byte
      {"\xE1\xBA\x9E", 1, "\xC3\x9F", true},
      {"AB\xC3\x80", 2, "Ab\xC3\xA0", true},
      {"\xC3\x80" "B", 2, "\xC3\x80" "b", true},
      {"\xC3\x80\xC4\x9B-x_\xC3\x97\xC3", 3, "Ae x \xC3\x97\xC3", true},  // invalid byte kept
      {"\xC3\x80\xC4\x9B-x_\xC3\x97", 4, "Ae-x_?", true},
      {"plain", 3, "plain", false},
  };
  for (const Case& c : cases) {
    DString s(c.texto);
    // Only the simplify operations return whether the text changed; for the others r is not
    // compared.
    bool r = true;
    switch (c.op) {
      case 0: cp.ToUpper(s, 65001); break;
      case 1: cp.ToLower(s, 65001); break;
      case 2: cp.ToLower(s, 65001, false); break;
      case 3: r = cp.SimplifyText(s, 65001, false); break;
      case 4: r = cp.SimplifyText(s, 65001, true); break;
    }
    EXPECT_STREQ(s.c_str(), c.esperado) << c.texto << " op " << c.op;
    if (c.op >= 3) EXPECT_EQ(r, c.cambia) << c.texto;
  }
}

TEST(CodePagesTexto, ByteRulesAndExpansion) {
  TCodePageHelper cp;
  // The literal is split before bing because b is a hex digit and would be read as part of the
  // escape.
  DString s("\xC6r\xF8sk\xF8" "bing");
  EXPECT_TRUE(cp.SimplifyText(s, 1252, false));
  EXPECT_STREQ(s.c_str(), "Aroskobing");
  DString d("x\xD7'");
  EXPECT_TRUE(cp.SimplifyText(d, 1252, true));
  EXPECT_STREQ(d.c_str(), "x-'");
  DString h("\xE0\xC4\xEA");  // Hebrew letter, vowel point, final form
  EXPECT_TRUE(cp.SimplifyText(h, 1255, false));
  // The vowel point and the final form each turn into a space, so the text keeps its length.
  EXPECT_STREQ(h.c_str(), "\xE0  ");

  struct Case {
    const char* texto;
    int cp;
    const char* esperado;
  } const expande[] = {
      {"on", 1252, "on\x9C\xF8\xF1"},
      {"ASY", 1250, "ASY\xC6\xDF\xDE"},  // any codepage without rules of its own uses 1252's
      {"on", 1254, "on"},
      {"\xC3\xB1n", 65001, "\xC3\xB1n\xC3\xB1"},
      {"s", 65001, "s\xC3\x9F"},
  };
  for (const Case& c : expande) {
    DString t(c.texto);
    // The text stays in front and the special forms of its letters are appended in letter order: o
    // adds 9C and F8, then n adds F1. The call answers true even for 1254, where nothing is added.
    EXPECT_TRUE(cp.ExpandText(t, c.cp));
    EXPECT_STREQ(t.c_str(), c.esperado) << c.texto << " " << c.cp;
  }
  DString vacia;
  // An empty text has nothing to expand, and here the answer is false.
  EXPECT_FALSE(cp.ExpandText(vacia, 1252));
}
}  // namespace
