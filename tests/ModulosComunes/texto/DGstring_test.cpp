/*
 * Pins down the exact behaviour of the DString text class, from its memory layout to its file
 * formats, including results on null, empty, malformed and out-of-range input. Most tests loop
 * over a local table and build a fresh string per row, so one row cannot disturb the next. Results
 * are read back as bytes through c_str, as a length through strlen and as the raw header tag
 * through f_codepageC, while GetCodepage gives the effective code page. Two pieces of state
 * outlive a string: the default code page, which DefectoTemporal swaps and restores, and the
 * tables loaded through CodePageHelper, which stay loaded. Several expectations need UTF-8 (65001)
 * as the starting default.
 */
#include "ModulosComunes/texto/DGstring.h"

#include <gtest/gtest.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/BMString.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

namespace {

// A string without a block has no tag of its own, so its effective code page is the program
// default at the moment of the call. Tests compare against this rather than a fixed number where
// the default is what matters.
int Defecto() {
  DString s;
  return s.GetCodepage();
}

// The object is a bare pointer to the text, and its bookkeeping sits in the 8 bytes before it: a
// 32-bit capacity at -8, a 16-bit code page at -4 and a 16-bit count of decimals at -2. Moving or
// resizing a field breaks this test.
TEST(DString, IsOnePointerWithHeaderInFront) {
  static_assert(sizeof(DString) == sizeof(char*), "one pointer wide");
  DString s("abc");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.Get_str());
  ASSERT_NE(p, nullptr);
  int32_t cap;
  uint16_t cp;
  int16_t dec;
  // The fields are copied out with memcpy because reading them through a cast pointer would break
  // the aliasing rules of C++.
  std::memcpy(&cap, p - 8, 4);
  std::memcpy(&cp, p - 4, 2);
  std::memcpy(&dec, p - 2, 2);
  EXPECT_EQ(cap, 3 + 15);  // new block, grow flag
  EXPECT_EQ(cp, Defecto());
  EXPECT_EQ(dec, 1);
  // The capacity counts text bytes without the header, so three letters give 18 and memsize
  // reports 26.
  EXPECT_EQ(s.memsize(), cap + 8);
}

// A null string has no block at all, while an empty one owns a block whose first byte is the
// terminator. The raw tag shows the difference, 0 against 1252, and so does the comparison with a
// C text; the reading queries in the loop must not.
TEST(DString, NullAndEmptyReadAlikeExceptHeaderAndEquality) {
  DString n(""), e;
  // The tag needs a header to live in, so this creates the block, and the assignment that follows
  // keeps both.
  e.SetCodepage(1252);
  e = "";
  EXPECT_TRUE(n.Es_Null());
  EXPECT_FALSE(e.Es_Null());
  for (const DString* s : {&n, &e}) {
    EXPECT_EQ(s->strlen(), 0);
    EXPECT_STREQ(s->c_str(), "");
    EXPECT_EQ((*s)[0], 0);
    EXPECT_EQ(s->Ultimo_Caracter(), 0);
  }
  EXPECT_EQ(n.clentot(), 0);
  EXPECT_EQ(n.memsize(), 0);
  EXPECT_EQ(n.f_codepageC(), 0);
  EXPECT_EQ(n.GetCodepage(), Defecto());
  EXPECT_EQ(n.prec_floatC(), 1);
  EXPECT_EQ(e.f_codepageC(), 1252);

  // Only the comparison with a C text tells them apart.
  EXPECT_FALSE(n == "");
  EXPECT_TRUE(n == (const char*)nullptr);
  EXPECT_TRUE(e == "");
  EXPECT_FALSE(e == (const char*)nullptr);
  EXPECT_TRUE(n == e);  // two strings compare by text
  EXPECT_TRUE("" == e);
}

// Incre_A with false sets the capacity to exactly what is asked, and with true it adds slack.
// Neither form shrinks the block, and a negative request is ignored.
TEST(DString, GrowthRule) {
  DString s;
  s.Incre_A(10, false);
  EXPECT_EQ(s.clentot(), 10);  // new, exact
  s.Incre_A(10, false);
  EXPECT_EQ(s.clentot(), 10);  // already big enough
  s.Incre_A(9, true);
  // Asking for 9 in the growing form counts as needing 11, which no longer fits in 10. Integer
  // division makes 33 / 2 equal 16, and 16 + 11 gives 27.
  EXPECT_EQ(s.clentot(), 11 * 3 / 2 + 11);  // required 11 -> 27
  s.Incre_A(100, false);
  EXPECT_EQ(s.clentot(), 100);
  s.Incre_A(-5, true);
  EXPECT_EQ(s.clentot(), 100);

  // Assignments allocate exactly; appends in a loop grow amortised and keep every byte.
  DString a;
  a = "hello";
  EXPECT_EQ(a.clentot(), 6);
  a = "hi";
  EXPECT_EQ(a.clentot(), 6);
  std::string ref = "hi";
  // Each change of capacity counts as one reallocation. Growing by a fixed 15 bytes would need
  // over 300 of them for 5000 letters, so the limit of 25 holds only if the step grows with the
  // size. The comparison with ref checks that no move lost a byte.
  int crecimientos = 0, cap = a.clentot();
  for (int i = 0; i < 5000; i++) {
    char c = (char)('a' + i % 26);
    a << c;
    ref += c;
    if (a.clentot() != cap) crecimientos++, cap = a.clentot();
  }
  EXPECT_EQ(ref, a.c_str());
  EXPECT_LT(crecimientos, 25);
}

// The tag follows the static type of the source. A DString hands over its code page, while a C
// text or the CDString base hands over bytes alone, so a new string gets the default and an
// existing one keeps its own tag.
TEST(DString, ConstructionAndAssignmentCodepageRules) {
  DString src("x\xe9");
  src.SetCodepage(1252);
  DString copia(src);
  EXPECT_EQ(copia.f_codepageC(), 1252);
  EXPECT_STREQ(copia.c_str(), "x\xe9");
  // The cast picks the base-class overload. Without it the copy constructor would run and bring
  // 1252 along.
  DString desde_base(static_cast<const CDString&>(src));
  EXPECT_EQ(desde_base.f_codepageC(), Defecto());

  DString t("abc");
  t.SetCodepage(1255);
  t = "zz";  // C text keeps the tag
  EXPECT_EQ(t.f_codepageC(), 1255);
  t = static_cast<const CDString&>(src);
  EXPECT_EQ(t.f_codepageC(), 1255);
  t = src;  // the only assignment that takes the source's tag
  EXPECT_EQ(t.f_codepageC(), 1252);

  DString cero;
  cero.SetCodepage(0);
  // The text is needed here, since copying a string that has a tag but no text gives a null
  // string, as the next block shows.
  cero << "q";
  t = cero;  // tag 0 is stored as the current default number
  EXPECT_EQ(t.f_codepageC(), Defecto());

  DString vacia;
  vacia.SetCodepage(1252);
  DString de_vacia(vacia);
  EXPECT_TRUE(de_vacia.Es_Null());

  // Numbers that are not accepted as a code page, such as -7 and 2, are replaced by the default
  // instead of being stored.
  t.SetCodepage(-7);
  EXPECT_EQ(t.f_codepageC(), Defecto());
  t.SetCodepage(2);
  EXPECT_EQ(t.f_codepageC(), Defecto());

  DString n;
  n = 123;
  EXPECT_STREQ(n.c_str(), "123");
  n.itoa(-45);
  EXPECT_STREQ(n.c_str(), "-45");
  n.strncpy("abcdef", 3);
  EXPECT_STREQ(n.c_str(), "abc");
  n.strncpy("ab", 10);
  EXPECT_STREQ(n.c_str(), "ab");

  DString self("abcdef");
  // The source starts two bytes into the block being overwritten, so the block must not be freed
  // or cleared before the copy, and the copy must cope with overlap.
  self = self.c_str() + 2;  // source inside our own block
  EXPECT_STREQ(self.c_str(), "cdef");
  // Appending may need a larger block, and the source pointer refers to the old one. The old bytes
  // must stay readable until they have been copied.
  self << self.c_str();
  EXPECT_STREQ(self.c_str(), "cdefcdef");
}

// Appending never converts. An empty target can adopt the tag of what arrives, but one that
// already holds text keeps its own, because retagging would change the meaning of the bytes
// already there.
TEST(DString, AppendingDStringTakesTagOnlyWhenEmpty) {
  DString w("\xe9");
  w.SetCodepage(1252);
  DString vacia;
  vacia.SetCodepage(65001);
  vacia << w;
  EXPECT_EQ(vacia.f_codepageC(), 1252);
  DString llena("a");
  llena.SetCodepage(65001);
  llena << w;
  EXPECT_EQ(llena.f_codepageC(), 65001);
  EXPECT_STREQ(llena.c_str(), "a\xe9");  // bytes copied unconverted

  DString sin_buffer;
  DString t;
  t.SetCodepage(1252);
  t += sin_buffer;  // += with a null other does nothing at all
  EXPECT_EQ(t.f_codepageC(), 1252);
  t << sin_buffer;  // << takes the default
  EXPECT_EQ(t.f_codepageC(), Defecto());

  DString c("x");
  c.SetCodepage(1254);
  DString r = c + "y";
  EXPECT_EQ(r.f_codepageC(), 1254);
  EXPECT_STREQ((c + 'z').c_str(), "xz");
  EXPECT_STREQ((c + r).c_str(), "xxy");
}

TEST(DString, AppendingScalars) {
  struct Case {
    const char* esperado;
    void (*anyade)(DString&);
  };
  // Each row starts from a fresh string, so the default of one decimal applies unless the row
  // changes it: 2.5 prints as is, three decimals give 2.500 and -1 gives six. Zero decimals turn
  // 3.1 into 3. The integer rows sit at the ends of their ranges, where a narrower type or a
  // careless negation would show. A zero char and a null pointer append nothing.
  const Case cases[] = {
      {"-12", [](DString& s) { s << -12; }},
      {"0", [](DString& s) { s << 0; }},
      {"-2147483648", [](DString& s) { s << (int)0x80000000u; }},
      {"5000000000", [](DString& s) { s << 5000000000LL; }},
      {"-9223372036854775808", [](DString& s) { s << (long long)(-9223372036854775807LL - 1); }},
      {"-7", [](DString& s) { s << (short)-7; }},
      {"4294967295", [](DString& s) { s << 4294967295u; }},
      {"18446744073709551615", [](DString& s) { s << 18446744073709551615UL; }},
      {"10", [](DString& s) { s << true << false; }},
      {"A", [](DString& s) { s << (unsigned char)65; }},
      {"ab", [](DString& s) { s << 'a' << (char)0 << 'b'; }},
      {"x", [](DString& s) { s << (const char*)nullptr << "x"; }},
      {"2.5", [](DString& s) { s << 2.5; }},
      {"2.500", [](DString& s) { s.SetPrecision_Floats(3); s << 2.5; }},
      {"2.500000", [](DString& s) { s.SetPrecision_Floats(-1); s << 2.5; }},
      {"3", [](DString& s) { s.SetPrecision_Floats(0); s << 2.5f + 0.6f; }},
      {"-0.2", [](DString& s) { s << -0.25; }},  // the C library's rounding (to even)
  };
  for (const Case& c : cases) {
    DString s;
    c.anyade(s);
    EXPECT_STREQ(s.c_str(), c.esperado);
  }
}

// Writing through an index enlarges the block when needed but leaves the text length to the
// caller, since the length follows from where the terminator ends up. An index below zero throws a
// text pointer, not an exception object.
TEST(DString, WritableIndexAndFill) {
  DString s;
  EXPECT_THROW(s[-1], char*);
  try {
    s[-1] = 'x';
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error DString n<0");
  }
  // The access alone makes room for index 100 plus a terminator, hence at least 101. The text
  // still reads as empty because its first byte is the terminator.
  s[100];
  EXPECT_GE(s.clentot(), 101);
  EXPECT_STREQ(s.c_str(), "");
  s[0] = 'a';
  EXPECT_STREQ(s.c_str(), "a");

  DString u;
  *u.Ultimo_Caracter() = 0;  // empty string: the terminator, buffer created
  EXPECT_FALSE(u.Es_Null());
  u = "abc";
  *u.Ultimo_Caracter() = 'Z';
  EXPECT_STREQ(u.c_str(), "abZ");

  // Filling overwrites from the start and leaves the remaining letters: two dashes over abZ give
  // --Z. When the count passes the length, as with 5 over 3, the text grows and gets a new
  // terminator.
  u.rellena('-', 2);
  EXPECT_STREQ(u.c_str(), "--Z");
  u.rellena('*', 5);
  EXPECT_STREQ(u.c_str(), "*****");

  DString m("abcdef");
  // memcat writes raw bytes at an offset and does not end the text after them, so ef survives
  // behind XY. A count of 0 must write nothing, not even a terminator.
  m.memcat(2, "XY", 2);
  EXPECT_STREQ(m.c_str(), "abXYef");
  m.memcat(1, "Q", 0);
  EXPECT_STREQ(m.c_str(), "abXYef");
}

// A move carries both the text and its tag, through the constructor and through assignment. The
// thrown string must still hold its text when the handler reads it.
TEST(DString, DeleteaAndMoves) {
  DString s("abc");
  s.Deletea();
  EXPECT_TRUE(s.Es_Null());
  DString a("xyz");
  a.SetCodepage(1256);
  DString b(std::move(a));
  EXPECT_STREQ(b.c_str(), "xyz");
  EXPECT_EQ(b.f_codepageC(), 1256);
  DString c;
  c = std::move(b);
  EXPECT_STREQ(c.c_str(), "xyz");
  EXPECT_EQ(c.f_codepageC(), 1256);
  try {
    throw DString("mensaje");
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "mensaje");
  }
}


// The string keeps its length; every way a caller can write into the text by hand (a
// pointer, a reference, binary bytes, in-place decoding) must be seen by what follows.
TEST(DString, HandWrittenBytesAreSeenByWhatFollows) {
  // Each row takes the text in antes, changes it by hand through escribe and states in despues
  // what the string must hold from then on. A length remembered from before the change would give
  // a wrong strlen or put the next append in the wrong place.
  struct Case {
    const char* nombre;
    const char* antes;
    std::function<void(DString&)> escribe;
    const char* despues;
  } const cases[] = {
      {"pointer cuts", "abcdef", [](DString& s) { s.Get_str()[2] = 0; }, "ab"},
      {"pointer extends", "ab",
       [](DString& s) {
         // Room comes first because raw writes do not enlarge the block. The copy is 4 bytes long
         // so that it brings its own terminator.
         s.Incre_A(10, false);
         std::memcpy(s.Get_str() + 2, "cde", 4);
       },
       "abcde"},
      {"pointer kept across a reading query", "abcdef",
       [](DString& s) {
         // Once a writable pointer has been handed out, a query such as strlen may not settle the
         // length for good, because the caller can still write through the same pointer
         // afterwards.
         char* p = s.Get_str();
         EXPECT_EQ(s.strlen(), 6);
         p[1] = 0;
       },
       "a"},
      {"index cuts", "abc", [](DString& s) { s[1] = 0; }, "a"},
      {"index extends", "ab",
       [](DString& s) {
         s[2] = 'c';
         s[3] = 'd';
         s[4] = 0;  // past the terminator, bytes are not initialised
       },
       "abcd"},
      {"last character", "abc", [](DString& s) { *s.Ultimo_Caracter() = 0; }, "ab"},
      {"binary bytes over the terminator", "ab", [](DString& s) { s.memcat(2, "cd\0", 3); }, "abcd"},
      {"binary bytes inside", "abcd", [](DString& s) { s.memcat(1, "\0", 1); }, "a"},
      {"appended bytes with a zero", "ab", [](DString& s) { s.Anyade("c\0d", 3); }, "abc"},
      {"decoded zero", "a%00b,c", [](DString& s) { s.DescodificaComasRet(); }, "a"},
      {"hex zero", "610062", [](DString& s) { int n; s.SacaHex(n); }, "a"},
      {"replaced by zero", "abcb", [](DString& s) { s.Sustituye('b', '\0'); }, "a"},
      {"wide zero", "xyz", [](DString& s) { s.Lee_Unicode(L"ab\0cd", 5); }, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    DString s(c.antes);
    c.escribe(s);
    std::string esperado = c.despues;
    EXPECT_EQ(s.strlen(), (int)esperado.size());
    // The cast selects the reading overload. The other one returns a writable pointer, which would
    // itself count as a possible change by hand and could hide a stale length.
    EXPECT_EQ(static_cast<const DString&>(s).Ultimo_Caracter(), esperado.back());
    // The appended text must land at the new end: abcdef cut to ab becomes ab!?7, not ab, a zero
    // and then the rest out of sight.
    s << "!" << '?' << 7;
    esperado += "!?7";
    EXPECT_EQ(std::string(s.c_str()), esperado);
    EXPECT_EQ(s.strlen(), (int)esperado.size());
    // Removing, inserting and appending the string to itself each rely on the length left by the
    // step before. For ab!?7 the text becomes b!?7, then <b!?7, and finally that text twice.
    s.Elimina(0, 1);
    s.Inserta("<", 0);
    s << s;
    esperado = "<" + esperado.substr(1);
    EXPECT_EQ(std::string(s.c_str()), esperado + esperado);
  }
  // The bytes after an appended zero stay in the block for the binary readers.
  DString b("ab");
  b.Anyade("c\0d", 3);
  // The block holds a, b, c, zero, d, so a search by byte count passes the zero and finds d at 4,
  // although the text ends at 3.
  EXPECT_EQ(b.memchr('d', 6), 4);
}

TEST(DStringSearch, CharacterAndSubstringPositions) {
  DString s("abcabc");
  DString n;
  struct Case {
    int got, want;
  };
  // Results are positions from the start of the text or -1, even when the search starts further
  // on. Looking for the zero byte finds the terminator, at 6 here and at 0 in a null string. A
  // forward start past the end finds nothing, while a backward start past the end is pulled in to
  // the last letter, so 99 finds c at 5. With a set of characters the earliest position wins: from
  // 1, xca gives 2.
  const Case cases[] = {
      {s.strchr('c'), 2},          {s.strchr('z'), -1},        {s.strchr('\0'), 6},
      {n.strchr('a'), -1},         {n.strchr('\0'), 0},        {s.strchr(3, 'a'), 3},
      {s.strchr(4, 'a'), -1},      {s.strchr(99, 'a'), -1},    {s.strchrs(1, "xca"), 2},
      {s.strchrs(0, ""), -1},      {s.strchrs(4, "a"), -1},    {s.strchr_inv('a'), 3},
      {n.strchr_inv('\0'), 0},     {n.strchr_inv('a'), -1},    {s.strchr_inv(2, 'a'), 0},
      {s.strchr_inv(99, 'c'), 5},  {s.Cuenta_Caracter('b'), 2}, {s.strstr("ca"), 2},
      {s.strstr("x"), -1},         {n.strstr("a"), -1},        {s.strstr_inv("abc"), 3},
      {s.strstr_inv("abcabc"), -1},  // not longer than the pattern
      {s.search("cab"), 2},        {s.search(""), -1},         {n.search("a"), -1},
      {s.search("abcabcx"), -1},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;

  // The mem searches take the number of bytes to look at instead of stopping at a zero. The bytes
  // are a, 0, b, 0, c, b, so c at 4 lies outside the first 4, and cb would need bytes 4 and 5, one
  // more than a limit of 5 allows.
  DString bin;
  bin.memcat(0, "a\0b\0cb", 6);
  EXPECT_EQ(bin.memchr('b', 6), 2);
  EXPECT_EQ(bin.memchr('c', 4), -1);
  EXPECT_EQ(bin.memstr("\0c", 2, 6), 3);
  EXPECT_EQ(bin.memstr("cb", 2, 5), -1);  // p + len must stay within n
}

// Three letters and short patterns make repeats and near matches frequent, which is where a skip
// that is too long misses a hit. Some patterns exceed the text. The fixed seed makes a failure
// repeatable.
TEST(DStringSearch, BoyerMooreAgreesWithPlainSearch) {
  std::mt19937 rnd(7);
  for (int k = 0; k < 3000; k++) {
    std::string t, p;
    int nt = 1 + rnd() % 40, np = 1 + rnd() % 6;
    for (int i = 0; i < nt; i++) t += (char)('a' + rnd() % 3);
    for (int i = 0; i < np; i++) p += (char)('a' + rnd() % 3);
    DString s(t.c_str());
    size_t w = t.find(p);
    ASSERT_EQ(s.search(p.c_str()), w == std::string::npos ? -1 : (int)w) << t << " / " << p;
  }
}

TEST(DStringSearch, WordsGroupsAndBrackets) {
  // The result is where the next word starts, after the whole run of separators, or -1 when
  // nothing follows. Separators inside double quotes do not count, so the quoted word is skipped
  // as one and c is found at 6.
  EXPECT_EQ(DString("ab  cd").Obten_Siguiente_Palabra(" "), 4);
  EXPECT_EQ(DString("\"a b\" c").Obten_Siguiente_Palabra(" "), 6);
  EXPECT_EQ(DString("\"a b\"").Obten_Siguiente_Palabra(" "), -1);
  EXPECT_EQ(DString("ab  ").Obten_Siguiente_Palabra(" "), -1);
  struct Case {
    const char* text;
    int open, close;
    bool ok;
  };
  // The first closing parenthesis decides, paired with the nearest opening one before it: in
  // (a(b)c) that is 4 with 2. Success depends on the closing one alone, so a) succeeds with -1 as
  // the opening position.
  const Case cases[] = {
      {"(a(b)c)", 2, 4, true}, {"a)", -1, 1, true}, {"(a", 0, -1, false}, {"abc", -1, -1, false}};
  for (const Case& c : cases) {
    // Starting from 9 shows that both positions are written even when the call fails.
    int o = 9, cl = 9;
    EXPECT_EQ(DString(c.text).Busca_Parentesis_Internos(o, cl), c.ok) << c.text;
    EXPECT_EQ(o, c.open) << c.text;
    EXPECT_EQ(cl, c.close) << c.text;
  }
  EXPECT_TRUE(DString("[a]").Es_String_Corchetes());
  EXPECT_FALSE(DString("[]").Es_String_Corchetes());
}

// Null handling differs between the two comparisons: a null string equals an empty C text for
// Strcmp, but strncmp gives 1 for the same pair and 0 only against a null pointer. Callers cannot
// swap one for the other.
TEST(DStringCompare, OrderAndPrefixRules) {
  DString vacia, a("a"), b("b"), a2("a");
  EXPECT_EQ(vacia.Strcmp("x"), -1);
  EXPECT_EQ(a.Strcmp(nullptr), 1);
  EXPECT_EQ(vacia.Strcmp(""), 0);
  EXPECT_LT(a.Strcmp("b"), 0);
  EXPECT_TRUE(a < b && b > a && a < "b" && b > "a");
  EXPECT_TRUE(a >= a2 && a <= a2 && !(a > a2) && !(a < a2));
  EXPECT_TRUE(DString("\xe9") > "z");  // bytes compare unsigned, no code page rule
  EXPECT_EQ(a.strncmp(nullptr, 3), 1);
  EXPECT_EQ(vacia.strncmp(nullptr, 3), 0);
  EXPECT_EQ(vacia.strncmp("", 3), 1);
  // A count of -1 compares over the length of the argument, which makes it a prefix test: abcdef
  // matches abc, abx does not.
  EXPECT_EQ(DString("abcdef").strncmp("abc", -1), 0);
  EXPECT_NE(DString("abx").strncmp("abc", -1), 0);
  EXPECT_EQ(DString("abx").strncmp("abc", 2), 0);
  EXPECT_EQ(Dstrncmpi("HeLLo", "hellO!", 5), 0);
  EXPECT_LT(Dstrncmpi("a", "B", 1), 0);
}

TEST(DStringEdit, OperationsTable) {
  struct Case {
    const char* in;
    std::function<void(DString&)> op;
    const char* out;
  };
  // Positions and counts past the end are cut to the text, except that an insertion beyond the end
  // does nothing. For Reverse, -1 or a large last index means the final byte. Removing the last
  // character follows the tag: the same bytes lose a whole sequence under 65001 but one byte under
  // 1252. The plain space trimmer leaves tabs alone, so a tab at the front also shields the spaces
  // behind it.
  const Case cases[] = {
      {"abcdef", [](DString& s) { s.SkipFirsts(2); }, "cdef"},
      {"abc", [](DString& s) { s.SkipFirsts(5); }, ""},
      {"abcdef", [](DString& s) { s.Elimina(1, 2); }, "adef"},
      {"abcdef", [](DString& s) { s.Elimina(3, 10); }, "abc"},
      {"abc", [](DString& s) { s.Inserta("XY", 1); }, "aXYbc"},
      {"abc", [](DString& s) { s.Inserta("XY", 3); }, "abcXY"},
      {"abc", [](DString& s) { s.Inserta("XY", 4); }, "abc"},
      {"&File &x", [](DString& s) { s.Elimina_Umpersand(); }, "File &x"},
      {"a-b-c", [](DString& s) { s.Elimina_Caracter_Todos('-'); }, "abc"},
      {"a-b+c", [](DString& s) { s.Elimina_Caracteres_Todos("+-"); }, "abc"},
      {"a\\b\\c", [](DString& s) { s.Arregla_dir_carac(); }, "a/b/c"},
      {"abcd", [](DString& s) { s.Reverse(0, -1); }, "dcba"},
      {"abcd", [](DString& s) { s.Reverse(1, 2); }, "acbd"},
      {"abcd", [](DString& s) { s.Reverse(2, 99); }, "abdc"},
      {"abc", [](DString& s) { s.Elimina_Ultimo(); }, "ab"},
      {"a\xc3\xa9", [](DString& s) { s.SetCodepage(65001); s.Elimina_Ultimo(); }, "a"},
      {"a\xe2\x82\xac", [](DString& s) { s.SetCodepage(65001); s.Elimina_Ultimo(); }, "a"},
      {"a\xc3\xa9", [](DString& s) { s.SetCodepage(1252); s.Elimina_Ultimo(); }, "a\xc3"},
      {"hola", [](DString& s) { s.Primera_Letra_Mayusculas(); }, "Hola"},
      {"&hola", [](DString& s) { s.Primera_Letra_Mayusculas(); }, "&Hola"},
      {"\xe9t\xe9", [](DString& s) { s.Primera_Letra_Mayusculas(); }, "\xe9t\xe9"},
      {"  a b  ", [](DString& s) { s.Saca_Espacios_AntesDespues(); }, "a b"},
      {"\t a\t ", [](DString& s) { s.Saca_Espacios_AntesDespues(); }, "\t a\t"},
      {"\t a\t ", [](DString& s) { s.Saca_EspaciosTabs_AntesDespues(); }, "a"},
      {" \ta ", [](DString& s) { s.TrimLeft(); }, "a "},
      {"\r\na\r\n", [](DString& s) { s.Saca_Returns_AntesDespues(); }, "a"},
      {"a   b  c", [](DString& s) { s.Saca_Espacios_Duplicados(); }, "a b c"},
      {"   ", [](DString& s) { s.Saca_Espacios_AntesDespues(); }, ""},
  };
  for (const Case& c : cases) {
    DString s(c.in);
    c.op(s);
    EXPECT_STREQ(s.c_str(), c.out) << "input " << c.in;
  }
}

TEST(DStringEdit, ReplaceCountsAndWholeWords) {
  struct Case {
    const char* in;
    const char* from;
    const char* to;
    bool whole;
    int n;
    const char* out;
  };
  // The return value counts replacements, and replacing a text with itself counts as 0. With whole
  // words, a letter or the digit 1 beside the match blocks it, but 0 does not: of the four AB in
  // the third row the second and the last change.
  const Case cases[] = {
      {"aba", "a", "aa", false, 2, "aabaa"},  // replacements are not searched again
      {"aaa", "a", "", false, 3, ""},
      {"xAB AB AB1 AB0", "AB", "C", true, 2, "xAB C AB1 C0"},
      {"abc", "abc", "abc", false, 0, "abc"},
      {"abc", "", "x", false, 0, "abc"},
      {"a.a", "a", "b_", true, 2, "b_.b_"},
  };
  for (const Case& c : cases) {
    DString s(c.in);
    EXPECT_EQ(s.Sustituye(c.from, c.to, c.whole), c.n) << c.in;
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
  DString t("a.b.c");
  t.SetCodepage(1252);
  EXPECT_EQ(t.Sustituye('.', '/'), 2);
  EXPECT_STREQ(t.c_str(), "a/b/c");
  EXPECT_EQ(t.Sustituye('/', '/'), 0);
  EXPECT_EQ(t.f_codepageC(), 1252);
  // This removes the first match only, so a/b/c becomes ab/c, and the result tells whether there
  // was one.
  EXPECT_TRUE(t.Elimina_Caracter('/'));
  EXPECT_FALSE(t.Elimina_Caracter('#'));
  EXPECT_STREQ(t.c_str(), "ab/c");
}

TEST(DStringEdit, Unwrapping) {
  struct Case {
    const char* in;
    int cual;  // 0 quotes, 1 brackets, 2 parentheses, 3 angle brackets
    bool ok;
    const char* out;
  };
  // False does not mean untouched. A closing mark without its opening one still cuts the text
  // there, so x]y becomes x and fails, while a lone opening quote or a closing mark in first
  // position leaves the text as it was. Outer blanks are dropped first, and the last closing
  // parenthesis counts, which keeps the inner pair in a(b).
  const Case cases[] = {
      {" \"abc\" ", 0, true, "abc"}, {"abc\"", 0, false, "abc"}, {"\"", 0, false, "\""},
      {"\"abc", 0, false, "\"abc"},  {"[x]y", 1, true, "x"},     {"x]y", 1, false, "x"},
      {"]xy", 1, false, "]xy"},      {"xy", 1, false, "xy"},     {"(a(b))z", 2, true, "a(b)"},
      {" <a@b> ", 3, true, "a@b"},   {"a@b>", 3, false, "a@b"},  {"", 3, false, ""},
  };
  for (const Case& c : cases) {
    DString s(c.in);
    bool ok = c.cual == 0 ? s.Saca_Comillas(0)
            : c.cual == 1 ? s.Saca_Corchetes()
            : c.cual == 2 ? s.Saca_Parententesis()
                          : s.Saca_Comillas_MayorMenor();
    EXPECT_EQ(ok, c.ok) << c.in;
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
  DString q("'x'");
  EXPECT_TRUE(q.Saca_Comillas('\''));
  EXPECT_STREQ(q.c_str(), "x");
}

TEST(DStringPieces, SubstringsAndSplitInTwo) {
  DString s("abcdef");
  // The three cutters read their numbers differently. Mid takes a start and a count, Mid2 a start
  // and a last index that is included, with -1 for the end, and SubString a start and an end that
  // is left out. So (1, 3) gives bcd from Mid2 but bc from SubString.
  EXPECT_STREQ(s.Mid(2, 3).c_str(), "cde");
  EXPECT_STREQ(s.Mid(4, 10).c_str(), "ef");
  EXPECT_TRUE(s.Mid(9, 2).Es_Null());
  EXPECT_STREQ(s.Mid2(1, 3).c_str(), "bcd");
  EXPECT_STREQ(s.Mid2(2, -1).c_str(), "cdef");
  EXPECT_TRUE(s.Mid2(3, 1).Es_Null());
  EXPECT_STREQ(s.SubString(1, 3).c_str(), "bc");
  EXPECT_STREQ(s.SubString(4, 99).c_str(), "ef");
  for (std::pair<int, int> r : {std::make_pair(-1, 3), std::make_pair(7, 9), std::make_pair(3, 2)}) {
    DString e = s.SubString(r.first, r.second);  // moved, not copied: the buffer stays
    EXPECT_FALSE(e.Es_Null());
    EXPECT_TRUE(e == "");
  }
  EXPECT_TRUE(DString().SubString(0, 1).Es_Null());

  // The position is a byte offset, and the tag decides how many bytes make a character. The
  // two-byte letter starts at 1, so the next character is at 3 and the terminator at 4, which
  // gives a null string.
  DString u("a\xc3\xa9z");
  u.SetCodepage(1252);
  EXPECT_STREQ(u.GetNextChar(1).c_str(), "\xc3");  // not tagged 65001 in its header
  u.SetCodepage(65001);
  EXPECT_STREQ(u.GetNextChar(1).c_str(), "\xc3\xa9");
  EXPECT_STREQ(u.GetNextChar(3).c_str(), "z");
  EXPECT_TRUE(u.GetNextChar(4).Es_Null());

  DString k("x"), v("y");
  EXPECT_TRUE(DString("key=val=2").Separa_Por_Asignacion(k, v));
  EXPECT_STREQ(k.c_str(), "key");
  EXPECT_STREQ(v.c_str(), "val=2");
  // A separator in first position leaves no name, so it fails just like a missing separator. On
  // failure both outputs keep what the earlier success put in them.
  EXPECT_FALSE(DString("=val").Separa_Por_Asignacion(k, v));
  EXPECT_FALSE(DString("val").Separa_en_Dos_Por(k, v, ':'));
  EXPECT_STREQ(k.c_str(), "key");
}

TEST(DStringEscapes, CommaFieldRoundTripsEveryByte) {
  DString s("a,b\n");
  s.CodificaComasRet();
  EXPECT_STREQ(s.c_str(), "a%2Cb%0A");
  s.DescodificaComasRet();
  EXPECT_STREQ(s.c_str(), "a,b\n");

  std::string todos;
  // The range starts at 1 because a zero byte would end the text. Encoding must remove the three
  // bytes that structure a comma-separated file, and decoding must restore the full sequence
  // without touching the tag.
  for (int b = 1; b < 256; b++) todos += (char)b;
  DString t(todos.c_str());
  t.SetCodepage(1252);
  t.CodificaComasRet();
  EXPECT_EQ(t.strchr(','), -1);
  EXPECT_EQ(t.strchr('\n'), -1);
  EXPECT_EQ(t.strchr('\r'), -1);
  t.DescodificaComasRet();
  EXPECT_EQ(todos, t.c_str());
  EXPECT_EQ(t.f_codepageC(), 1252);

  struct Case {
    const char* in;
    const char* out;
  };
  // Broken escapes are tolerated. A percent sign at the end is dropped, and one followed by a
  // single digit vanishes while the digit stays as a letter. Hex digits are read in either case.
  const Case dec[] = {{"ab%", "ab"}, {"ab%4", "ab4"}, {"%2c%2C", ",,"}, {"sin", "sin"}};
  for (const Case& c : dec) {
    DString d(c.in);
    d.DescodificaComasRet();
    EXPECT_STREQ(d.c_str(), c.out) << c.in;
  }
}

TEST(DStringEscapes, UrlEncodeDecodeAndParameters) {
  struct Case {
    const char* in;
    bool f1, f2;
    int cp;
    const char* out;
  };
  // The first flag also encodes the question mark and the second the ampersand, while the slash
  // stays and the equals sign is encoded either way. Under 65001 the bytes of a non-ASCII letter
  // pass through as they are, but under 1252 each becomes an escape.
  const Case cases[] = {
      {"a/b?c=d&e", false, false, 1252, "a/b?c%3Dd&e"},
      {"a/b?c=d&e", true, true, 1252, "a/b%3Fc%3Dd%26e"},
      {"a b", false, false, 1252, "a%20b"},
      {"\xc3\xa9", true, true, 1252, "%C3%A9"},
      {"\xc3\xa9", true, true, 65001, "\xc3\xa9"},
      {"~-._", true, true, 1252, "~-._"},
  };
  for (const Case& c : cases) {
    DString s(c.in);
    s.SetCodepage(c.cp);
    s.Codifica_String_url(c.f1, c.f2);
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
    EXPECT_EQ(s.f_codepageC(), c.cp);
  }
  // This decoder differs from the comma one on a cut escape: x%4 yields the byte 4, where the
  // other keeps the digit. A plus becomes a space, and an escaped zero is skipped so that it
  // cannot end the text. The middle fields of the rows are fillers.
  const Case dec[] = {{"a+b%41", 0, 0, 0, "a bA"}, {"x%4", 0, 0, 0, "x\x04"},
                      {"x%", 0, 0, 0, "x"},        {"%00y", 0, 0, 0, "y"},
                      {"%e9", 0, 0, 0, "\xe9"}};
  for (const Case& c : dec) {
    DString s(c.in);
    s.URLDecode();
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }

  // The name is passed with its equals sign, and the value runs to the next ampersand or to the
  // end. GetParam does the same between two marks and takes the rest of the text when the closing
  // one is missing.
  DString url("x?code=12&y=3");
  EXPECT_STREQ(url.GetUrlParam("code=").c_str(), "12");
  EXPECT_STREQ(url.GetUrlParam("y=").c_str(), "3");
  EXPECT_TRUE(url.GetUrlParam("zz=").Es_Null());
  DString marcado("<a>uno</a><b>dos");
  EXPECT_STREQ(marcado.GetParam("<a>", "</a>").c_str(), "uno");
  EXPECT_STREQ(marcado.GetParam("<b>", "</b>").c_str(), "dos");
  EXPECT_TRUE(marcado.GetParam("<c>", "</c>").Es_Null());
  EXPECT_STREQ(DString().GetParam("", "x").c_str(), "");  // a null text never crashes
  EXPECT_STREQ(DString().GetUrlParam("").c_str(), "");
  EXPECT_TRUE(DString().GetUrlParam("a=").Es_Null());

  // On success the text is replaced by what lies between the body tags, without the line breaks
  // next to them but with its spaces. On failure it stays as it was.
  DString html("<html><BODY>\r\n hola \r\n</BODY></html>");
  EXPECT_TRUE(html.Select_Body_url());
  EXPECT_STREQ(html.c_str(), " hola ");
  DString sin("<body>x</body>");
  EXPECT_FALSE(sin.Select_Body_url());
  EXPECT_STREQ(sin.c_str(), "<body>x</body>");
}

// The check also has an effect: when it finds UTF-8 it sets the tag to 65001 without changing a
// byte. E9 announces a three-byte sequence that a space cannot continue, so that text fails and
// keeps its tag.
TEST(DStringEscapes, Utf8Detection) {
  DString a("\xe9 ");
  a.SetCodepage(1252);
  EXPECT_FALSE(a.IsUTF8());
  EXPECT_EQ(a.f_codepageC(), 1252);
  DString b("x\xc3\xa9");
  b.SetCodepage(1252);
  EXPECT_TRUE(b.IsUTF8());
  EXPECT_EQ(b.f_codepageC(), 65001);
  DString c("\xe2\x82");  // cut by the end
  c.SetCodepage(1252);
  EXPECT_FALSE(c.IsUTF8());
}

TEST(DStringWords, TakingWordsOffTheFront) {
  struct Case {
    const char* in;
    const char* word;
    const char* rest;
  };
  // The word ends at the first space, which is removed with it, so a leading space gives an empty
  // word. An empty source leaves the target as it was, hence prev.
  const Case cases[] = {{"12 34", "12", "34"}, {"12", "12", ""}, {" 12", "", ""}, {"", "prev", ""}};
  for (const Case& c : cases) {
    DString s(c.in), w("prev");
    s.Lee_Palabra_Space(w);
    EXPECT_STREQ(w.c_str(), c.word) << c.in;
    EXPECT_STREQ(s.c_str(), c.rest) << c.in;
  }

  // Each extraction removes one word from the front, so the reads depend on their order and each
  // starts where the last one stopped.
  DString s("0x10 -3 2,5 1.25 70000 4294967295 rest of it");
  int i;
  short h;
  double d;
  float f;
  unsigned long ul;
  s >> i;
  // The 0x prefix switches the integer reader to hexadecimal.
  EXPECT_EQ(i, 16);
  s >> i;
  EXPECT_EQ(i, -3);
  s >> d;
  EXPECT_EQ(d, 2.0);  // only "." separates decimals here
  s >> f;
  EXPECT_EQ(f, 1.25f);
  s >> h;
  // The value is read as an int and then narrowed to 16 bits: 70000 - 65536 leaves 4464.
  EXPECT_EQ(h, (short)70000);
  s >> ul;
  EXPECT_EQ(ul, 2147483647UL);  // atoi holds the value at the 32-bit limit
  DString resto;
  resto.SetCodepage(1252);
  s.SetCodepage(1255);
  // Extraction into a string takes everything left, spaces included, along with the source's tag,
  // which is why the target's 1252 gives way to 1255.
  s >> resto;
  EXPECT_STREQ(resto.c_str(), "rest of it");
  EXPECT_EQ(resto.f_codepageC(), 1255);
  EXPECT_STREQ(s.c_str(), "");
  // Unlike a word, a number read from an empty text is written, as 0. Before this call d still
  // held 2.
  s >> d;
  EXPECT_EQ(d, 0.0);

  DString b("0 1"), b2("7 x");
  bool v = true;
  b >> v;
  EXPECT_FALSE(v);
  EXPECT_STREQ(b.c_str(), "1");
  b2 >> v;
  EXPECT_TRUE(v);
  char ch;
  DString c("xyz");
  // One letter is returned, but the whole word is taken off, so yz is lost.
  c >> ch;
  EXPECT_EQ(ch, 'x');
  EXPECT_STREQ(c.c_str(), "");
}


// Sets the program default code page for one scope.
struct DefectoTemporal {
  // The member initialiser runs before the constructor body, so the old value is saved before it
  // is overwritten. The destructor restores it even when a failed assertion leaves the scope
  // early.
  int antes = DUString::default_codepage;
  explicit DefectoTemporal(int cp) { DUString::default_codepage = cp; }
  ~DefectoTemporal() { DUString::default_codepage = antes; }
};

// SetCodepage with one argument records the tag and leaves the bytes alone, which lets a case
// state exactly which bytes it means in which code page.
DString Etiquetada(const char* bytes, int cp) {
  DString s(bytes);
  s.SetCodepage(cp);
  return s;
}

// ChangeCodepage converts the bytes and the tag together. A character without a counterpart in the
// target becomes a question mark. Some literals are split before a letter because a hex escape in
// C++ takes in every hex digit that follows, and d is one.
TEST(DStringCodepage, ConversionOnRequestOnly) {
  struct Case {
    const char* bytes;
    int desde, hasta;
    const char* esperado;
    int etiqueta;  // raw header value after the conversion
  } const cases[] = {
      {"caf\xE9", 1252, 65001, "caf\xC3\xA9", 65001},
      {"caf\xC3\xA9", 65001, 1252, "caf\xE9", 1252},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", 65001, 1252, "?\xF3" "d?", 1252},  // no such letters in 1252
      {"\xC3\xB1", 65001, 1, "\xF1", 0},  // raw bytes are recorded as 0
      {"\xF1", 1, 65001, "\xC3\xB1", 65001},
      {"\xE9", 1252, 1252, "\xE9", 1252},  // equal: nothing happens
      {"\xC3", 65001, 1252, "?", 1252},  // invalid UTF-8 arrives as U+FFFD
      {"\xEF\xBF\xBDx", 65001, 1252, "?x", 1252},  // a valid U+FFFD is one character
      {"\xED\xA0\x80", 65001, 1252, "???", 1252},  // an encoded surrogate is no character
      {"\xC0\xAF", 65001, 1252, "??", 1252},        // nor is an overlong "/"
  };
  for (const Case& c : cases) {
    DString s = Etiquetada(c.bytes, c.desde);
    s.ChangeCodepage(c.hasta);
    EXPECT_STREQ(s.c_str(), c.esperado) << c.bytes << " " << c.hasta;
    EXPECT_EQ(s.f_codepageC(), c.etiqueta) << c.bytes;
    if (c.etiqueta == 0) continue;  // tag 0 reads as the default code page again
    s.ChangeCodepage(c.hasta);      // again: nothing changes
    EXPECT_STREQ(s.c_str(), c.esperado);
  }

  DString t("\xE9");
  t.SetCodepage(1252, 65001);
  EXPECT_STREQ(t.c_str(), "\xC3\xA9");
  // The text now holds C3 A9, which the new tag declares to be two separate letters. Each of them
  // becomes two UTF-8 bytes, so a wrong tag doubles the encoding instead of being noticed.
  t.SetCodepage(1254, 2);  // recorded as 1254, then converted to the default (UTF-8)
  EXPECT_STREQ(t.c_str(), "\xC3\x83\xC2\xA9");
  EXPECT_EQ(t.f_codepageC(), 65001);

  // Lone continuation bytes each become a character: the room asked first must hold them.
  DString sueltos(std::string(1000, '\x80').c_str());
  // The text counts as UTF-8 by default, and none of its 1000 bytes begins a character. Each
  // becomes its own replacement, so an estimate based on well-formed sequences would be too small.
  sueltos.ChangeCodepage(1252);
  EXPECT_EQ(std::string(sueltos.c_str()), std::string(1000, '?'));

  // A long text grows through the conversion.
  std::string largo(5000, '\xE9');
  // Each byte becomes two, from 5000 to 10000, so the block must grow during the conversion, and
  // the way back must return the same bytes.
  DString l = Etiquetada(largo.c_str(), 1252);
  l.ChangeCodepage(65001);
  EXPECT_EQ(l.strlen(), 10000);
  l.ChangeCodepage(1252);
  EXPECT_EQ(std::string(l.c_str()), largo);
}

// 8-bit text to UTF-8 goes in one pass through a table of each byte's form, in place from
// the end: the result and the room are those of the route through wide text, with the
// shipped tables and without them, whatever the mix of ASCII runs and other letters.
TEST(DStringCodepage, ToUtf8InOnePassMatchesTheWideRoute) {
  std::mt19937 rnd(11);
  // The pass without tables has to come first, because loading them changes a shared helper and
  // nothing here unloads them.
  for (bool tablas : {false, true}) {
    if (tablas) ASSERT_GE(CodePageHelper->Init(varno_test::DataDir().c_str()), 1);
    // Header code page and the converter's: raw bytes (1) convert as 1252.
    for (std::pair<int, int> cp : {std::make_pair(1252, 1252), std::make_pair(1251, 1251), std::make_pair(1, 0)}) {
      // The first 60 rounds take each length from 0 to 59, where the edges of short runs matter,
      // and the others pick random lengths below 2000.
      for (int k = 0; k < 150; k++) {
        std::string t;
        int n = k < 60 ? k : (int)(rnd() % 2000);
        while ((int)t.size() < n) {
          int trozo = 1 + rnd() % (rnd() % 2 ? 40 : 4);
          bool alto = rnd() % 2;
          // High bytes span 80 to FF and low ones 20 to 7E, so a zero never occurs. Runs reach 40
          // bytes or just 4, giving both long stretches and quick changes between the two kinds.
          for (int i = 0; i < trozo; i++) t += (char)(alto ? 0x80 + rnd() % 0x80 : 0x20 + rnd() % 0x5F);
        }
        // With no output buffer the converter reports the room it needs, and the second call fills
        // it. The extra zeroed units guarantee a terminator for the count below.
        int unidades = char8_to_UTF16(cp.second, t.data(), (int)t.size(), nullptr, 0);
        std::vector<wchar_t> w((size_t)unidades + 4);
        char8_to_UTF16(cp.second, t.data(), (int)t.size(), w.data(), unidades + 4);
        int nw = 0;
        while (nw < (int)t.size() && w[(size_t)nw]) nw++;
        std::string esperado;
        // Empty input is skipped, leaving the expected text empty, so the converter is not called
        // with a length of 0.
        if (nw) {
          // The buffer gets one spare byte beyond the reported size, and the second call's return
          // value then trims it to the bytes really written.
          esperado.assign((size_t)UTF16_to_char8(65001, w.data(), nw, nullptr, 0) + 1, '#');
          esperado.resize((size_t)UTF16_to_char8(65001, w.data(), nw, &esperado[0], (int)esperado.size()));
        }

        DString s(t.c_str());
        s.SetCodepage(cp.first);
        int antes = s.clentot();
        s.ChangeCodepage(65001);
        ASSERT_EQ(std::string(s.c_str()), esperado) << tablas << " " << cp.first << " " << k;
        EXPECT_EQ(s.strlen(), (int)esperado.size());
        EXPECT_EQ(s.f_codepageC(), 65001);
        // The capacity is part of the contract: the old block stays if it is large enough,
        // otherwise the new one has the size of the result plus 12.
        if (n) EXPECT_EQ(s.clentot(), std::max(antes, (int)esperado.size() + 12));
      }
    }
  }
}

// A new block is stamped with the default of that moment and keeps it. A tag of 0 or a missing
// block is resolved again at each use, so such strings follow later changes of the default.
TEST(DStringCodepage, DefaultCodepageIsReadWhenUsed) {
  DString antes("a");
  EXPECT_EQ(antes.GetCodepage(), 65001);
  {
    DefectoTemporal d(1252);
    DString n;
    EXPECT_EQ(n.GetCodepage(), 1252);
    DString nueva("x");
    EXPECT_EQ(nueva.f_codepageC(), 1252) << "a new buffer takes the default of the moment";
    // With tag 0 the byte E9 is read as 1252 because that is the default inside this scope. It
    // converts to C3 A9, and -1 leads back to the default and so to E9.
    DString cero("\xE9");
    cero.SetCodepage(0);
    EXPECT_EQ(cero.GetCodepage(), 1252);
    cero.ChangeCodepage(65001);
    EXPECT_STREQ(cero.c_str(), "\xC3\xA9");
    cero.ChangeCodepage(-1);  // back to the default
    EXPECT_STREQ(cero.c_str(), "\xE9");
    DString w(L"\u00f1");
    EXPECT_STREQ(w.c_str(), "\xF1");
  }
  EXPECT_EQ(antes.GetCodepage(), 65001);
}

TEST(DStringCodepage, WideText) {
  DString w(L"a\u00f1\u20ac");
  EXPECT_STREQ(w.c_str(), "a\xC3\xB1\xE2\x82\xAC");
  // The two units are a surrogate pair for one character, U+1F600, which must become a single
  // four-byte sequence and not two of three bytes. Writing the units out avoids depending on how
  // wide wchar_t is.
  const wchar_t par[] = {0xD83D, 0xDE00, 0};
  w = par;
  EXPECT_STREQ(w.c_str(), "\xF0\x9F\x98\x80");
  EXPECT_TRUE(DString((const wchar_t*)nullptr).Es_Null());

  DString c = Etiquetada("old", 1252);
  c.Lee_Unicode(L"\u00e9t\u00e9", -1);
  EXPECT_STREQ(c.c_str(), "\xE9t\xE9") << "converted into the string's own code page";
  EXPECT_EQ(c.f_codepageC(), 1252);
  c.Lee_Unicode(L"abc", 2);
  EXPECT_STREQ(c.c_str(), "ab");
  c.Lee_Unicode(nullptr, 5);
  EXPECT_STREQ(c.c_str(), "");
  // A counted text that starts with a zero unit converts to nothing, and this is reported as text
  // in the string itself rather than by an exception.
  c.Lee_Unicode(L"\0", 1);
  EXPECT_STREQ(c.c_str(), "utf16 error!");
  c = (const wchar_t*)nullptr;
  EXPECT_STREQ(c.c_str(), "");

  DString a("a");
  // Wide text is converted to the string's code page before it is appended, and a null pointer
  // adds nothing.
  a += L"\u00f1";
  a += (const wchar_t*)nullptr;
  EXPECT_STREQ(a.c_str(), "a\xC3\xB1");
  EXPECT_EQ(DString("abc").CompareNoCase(L"ABC"), 0);
  EXPECT_EQ(DString::KeyFromUTFToCodepage('A', 1252), 'A');
}

// UTF-8 text changes case beyond ASCII, though the sharp s has no single capital here and stays.
// Under 1252 the accented byte is left alone. Passing false to A_Minusculas keeps the first
// character and lowers the rest, so ABC becomes Abc. No operation may change the tag.
TEST(DStringCase, RulesFollowTheCodepage) {
  struct Case {
    const char* texto;
    int cp;
    DString& (*op)(DString&);
    const char* esperado;
  } const cases[] = {
      {"stra\xC3\x9F" "e \xC3\xB1" "and\xC3\xBA \xC4\xB1", 65001,
       [](DString& s) -> DString& { return s.A_Mayusculas(); }, "STRA\xC3\x9F" "E \xC3\x91" "AND\xC3\x9A I"},
      {"\xC4\xB0STANBUL", 65001, [](DString& s) -> DString& { return s.A_Minusculas(); }, "istanbul"},
      {"ABC", 65001, [](DString& s) -> DString& { return s.A_Minusculas(false); }, "Abc"},
      {"\xC3\x89T\xC3\x89", 65001, [](DString& s) -> DString& { return s.A_Minusculas(false); },
       "\xC3\x89t\xC3\xA9"},
      {"abc\xE9", 1252, [](DString& s) -> DString& { return s.A_Mayusculas(); }, "ABC\xE9"},
      {"abc", 1254, [](DString& s) -> DString& { return s.A_Mayusculas(); }, "abc"},
      {"hello wORLD-foo", 1252, [](DString& s) -> DString& { return s.ProperCase(); },
       "Hello World-Foo"},
      {"a\xD7" "b'c", 1252, [](DString& s) -> DString& { return s.Elimina_Caracteres_128(); },
       "a-b'c"},
  };
  for (const Case& c : cases) {
    DString s = Etiquetada(c.texto, c.cp);
    c.op(s);
    EXPECT_STREQ(s.c_str(), c.esperado) << c.texto;
    EXPECT_EQ(s.f_codepageC(), c.cp);
  }

  // A null string against x gives 1 here but -1 in Strcmp, so with null involved the sign shows a
  // difference and not an order.
  EXPECT_EQ(DString().Strcmpi("x"), 1);
  EXPECT_EQ(DString("x").Strcmpi(""), 1);
  EXPECT_EQ(DString().Strcmpi(nullptr), 0);
  EXPECT_EQ(DString("abc").Strcmpi("ABC"), 0);
  EXPECT_EQ(DString("\xC3\xB1u").Strcmpi("\xC3\x91U"), 0);
  EXPECT_LT(DString("abc").Strcmpi("ABD"), 0);
  EXPECT_EQ(Dstrcmpi("\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9"), 0);
}

// Simplifying replaces special letters by one plain letter each, and the result tells whether
// anything changed, so a second call returns false. Expanding does the reverse by appending at the
// end the special letters related to those in the text: o brings two, n brings one, and a capital
// S brings the capital sharp s.
TEST(DStringCase, SimplifyAndExpand) {
  DString u("\xC3\x86r\xC3\xB8sk\xC3\xB8" "bing");
  EXPECT_TRUE(u.SimplificaAcentosEnyesEtc());
  EXPECT_STREQ(u.c_str(), "Aroskobing");
  EXPECT_FALSE(u.SimplificaAcentosEnyesEtc());
  DString b = Etiquetada("\xC6r\xF8sk\xF8" "bing", 1252);
  EXPECT_TRUE(b.SimplificaAcentosEnyesEtc());
  EXPECT_STREQ(b.c_str(), "Aroskobing");

  DString e = Etiquetada("on", 1252);
  EXPECT_TRUE(e.ExpandeEnyesStrassenEtc());
  EXPECT_STREQ(e.c_str(), "on\x9C\xF8\xF1");
  DString e8("So");
  EXPECT_TRUE(e8.ExpandeEnyesStrassenEtc());
  EXPECT_STREQ(e8.c_str(), "So\xE1\xBA\x9E\xC5\x93\xC3\xB8");
  DString vacia;
  EXPECT_FALSE(vacia.ExpandeEnyesStrassenEtc());
}

TEST(DStringSearch, PositionsWithOptions) {
  struct Case {
    const char* texto;
    const char* patron;
    int off;
    bool palabra, mayus, acentos;
    int esperado;
  } const cases[] = {
      {"xAB AB", "AB", 0, true, false, false, 4},
      {"AB0", "AB", 0, true, false, false, 0},  // 0 is no identifier character
      {"AB1", "AB", 0, true, false, false, -1},
      {"_AB", "AB", 0, true, false, false, -1},
      {"xxabc", "ABC", 0, false, true, false, 2},
      {"xxabc", "ABC", 3, false, true, false, -1},
      {"abcabc", "abc", 1, false, false, false, 3},
      {"caf\xE9 x", "CAFE", 0, true, true, true, 0},
      {"caf\xE9", "CAFE", 0, false, true, false, -1},
      {"ab", "abc", 0, false, true, false, -1},
      {"ab", "b", 9, false, false, false, -1},
  };
  for (const Case& c : cases) {
    DString s = Etiquetada(c.texto, 1252);
    EXPECT_EQ(s.strstrpos(c.patron, c.off, c.palabra, c.mayus, c.acentos), c.esperado)
        << c.texto << " / " << c.patron;
  }
  EXPECT_EQ(DString().strstrpos("a", 0, false, false, false), -1);

  // Searching with a prepared pattern must agree with the plain search, also for a single letter,
  // a null text and a pattern longer than the text.
  BMString bm("ab");
  EXPECT_EQ(DString("xxabab").search(bm), 2);
  BMString uno("b");
  EXPECT_EQ(DString("xxabab").search(uno), 3);
  EXPECT_EQ(DString().search(uno), -1);
  BMString largo("abcdefg");
  EXPECT_EQ(DString("abc").search(largo), -1);
}

// Copying the parts into standard strings lets a whole list be compared at once and printed when
// it differs.
std::vector<std::string> Partes(const Vector<DString>& v) {
  std::vector<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.push_back(v[i].c_str());
  return r;
}

TEST(DStringSplit, PartsAndJoin) {
  using P = std::vector<std::string>;
  struct Case {
    const char* texto;
    const char* seps;
    int max;
    bool vacias;
    int modo;  // 0 plain, 1 trimmed, 2 keeping separators
    P esperado;
  } const cases[] = {
      {"a,,b", ",", -1, false, 0, {"a", "b"}},
      {"a,,b", ",", -1, true, 0, {"a", "", "b"}},
      {"a,b,c", ",", 2, false, 0, {"a", "b,c"}},
      {"a;b,c", ",;", 1, false, 0, {"a;b,c"}},
      {",a", ",", -1, false, 0, {",a"}},
      {",a", ",", -1, true, 0, {"", "a"}},
      {"a,b,", ",", -1, true, 0, {"a", "b"}},
      {"", ",", -1, true, 0, {}},
      {" a , b ,", ",", -1, false, 1, {"a", "b"}},
      {"one two three", " ", -1, false, 2, {"one ", "two ", "three "}},
      {"a-b c", " -", -1, false, 2, {"a-", "b ", "c-"}},
  };
  for (const Case& c : cases) {
    DString s(c.texto);
    Vector<DString> v;
    // The leftover element shows that splitting empties the list first, even when the text yields
    // no parts.
    v.Anyade(DString("stale"));
    int n = c.modo == 0   ? s.Separa_En_Palabras(c.seps, v, c.max, c.vacias, 1252)
            : c.modo == 1 ? s.Separa_En_Palabras_SinEspacios(c.seps, v, c.max, c.vacias)
                          : s.Separa_En_Palabras_Y_Mantiene(c.seps, v, c.max, c.vacias, 1252);
    EXPECT_EQ(Partes(v), c.esperado) << c.texto;
    EXPECT_EQ(n, v.Numero());
    if (c.modo != 1)
      for (int i = 0; i < v.Numero(); i++) EXPECT_EQ(v[i].f_codepageC(), 1252);
  }

  Vector<DString> v;
  v.Anyade(DString(""));
  v.Anyade(Etiquetada("a", 1252));
  v.Anyade(Etiquetada("b", 1254));
  DString j = Etiquetada("old", 65001);
  // The old text is replaced, the element without text adds no separator, and the result takes the
  // tag of a, not its own former 65001 or the 1254 of b.
  j.VectorToString(v, "");
  EXPECT_STREQ(j.c_str(), "a,b");
  EXPECT_EQ(j.f_codepageC(), 1252);
  j.VectorToString(v, " | ");
  EXPECT_STREQ(j.c_str(), "a | b");
}

TEST(DStringFiles, LengthPrefixedLines) {
  FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  // The text is longer than the 16-bit signed length field can state, which forces the cut at
  // 32767 checked below.
  std::string largo(40000, 'x');
  EXPECT_TRUE(DString("hola").Grava(f));
  EXPECT_TRUE(DString().Grava(f));
  EXPECT_TRUE(DString(largo.c_str()).Grava(f));
  EXPECT_TRUE(DString("abcdef").Grava(f));
  EXPECT_TRUE(DString("cut").Grava(f));
  // The C library requires a repositioning call between writing and reading the same stream. The
  // second rewind returns to the first record after its raw bytes were inspected.
  std::rewind(f);
  const unsigned char cabeza[] = {4, 0, 'h', 'o', 'l', 'a', '\n'};
  unsigned char leido[sizeof cabeza];
  ASSERT_EQ(std::fread(leido, 1, sizeof leido, f), sizeof leido);
  EXPECT_EQ(0, std::memcmp(leido, cabeza, sizeof cabeza)) << "little-endian length, bytes, line feed";
  std::rewind(f);

  DString s("previous");
  EXPECT_TRUE(s.Lee(f, 100));
  EXPECT_STREQ(s.c_str(), "hola");
  EXPECT_TRUE(s.Lee(f, 100));
  EXPECT_STREQ(s.c_str(), "");
  EXPECT_TRUE(s.Lee(f, 40000));
  EXPECT_EQ(s.strlen(), 32767) << "cut at the largest length the field holds";
  DString t("untouched");
  // The stored length is 6 and the limit 5, so the read is refused and the target keeps its text.
  // This also shows that the reader was correctly placed after the oversized record.
  EXPECT_FALSE(t.Lee(f, 5));
  EXPECT_STREQ(t.c_str(), "untouched");
  std::fclose(f);

  // A file cut in the middle of a text.
  FILE* g = std::tmpfile();
  ASSERT_TRUE(g);
  // The length promises 10 bytes but 2 follow. The target may be changed only once the full text
  // has arrived.
  const unsigned char corto[] = {10, 0, 'a', 'b'};
  std::fwrite(corto, 1, sizeof corto, g);
  std::rewind(g);
  EXPECT_FALSE(t.Lee(g, 100));
  EXPECT_STREQ(t.c_str(), "untouched");
  std::fclose(g);
}

TEST(DStringFiles, TokensOfTheFileClass) {
  varno_test::TempDir d;
  std::string p = d.file("t.txt");
  for (int modo : {mfTexto, mfBinario}) {
    {
      // The writer lives in its own block so that it is destroyed, and its file closed, before the
      // same path is opened for reading.
      TFicheroQRB f;
      ASSERT_TRUE(f.Abre(p.c_str(), mfEscritura | modo));
      int inicio = f.PosActual();  // after any byte-order mark
      // Serialize writes or reads according to how the file was opened, and in both directions
      // returns the position where the token began.
      EXPECT_EQ(DString("uno").Serialize(f), inicio);
      DString nula;
      int antes = f.PosActual();
      EXPECT_EQ(nula.Serialize(f), antes);
      EXPECT_GT(f.PosActual(), antes) << "a null string writes the empty text";
      DString("tres").Serialize(f);
    }
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | modo));
    DString a, b, c;
    int inicio = f.PosActual();
    EXPECT_EQ(a.Serialize(f), inicio);
    b.Read(f);
    int pos = c.Read(f);
    EXPECT_GT(pos, 0);
    EXPECT_STREQ(a.c_str(), "uno") << modo;
    if (modo == mfBinario) EXPECT_STREQ(b.c_str(), "") << "the empty text reads back";
    // In text mode the empty token leaves nothing to read back, so the second read already gets
    // tres. In binary mode it is a token of its own and tres comes third.
    EXPECT_STREQ((modo == mfBinario ? c : b).c_str(), "tres") << modo;
  }
}

}  // namespace
