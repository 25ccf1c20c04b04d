/*
 * Checks how DString and its helper functions turn numbers into text and back, plus hex dumps,
 * padding, random content and the two printf-like formatters. The tables of integer and real
 * readings are shared: Comprueba_Lecturas runs them once under the "C" locale and again under one
 * with a decimal comma, and both passes must agree. Dsnprintf is the class's own formatter and
 * Dsprintf the bounded one with the usual printf conversions, so their expectations differ. The
 * locale and LOCPATH belong to the whole process, so the test that changes them must restore both.
 */
#include "ModulosComunes/texto/DGstring.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

TEST(DStringNum, DitoaRadixesAndSign) {
  struct Case {
    int v, radix;
    const char* out;
  };
  // Only radix 10 writes a minus sign. Other radixes show the 32-bit pattern: -255 is ffffff01 in
  // hex, and -1 in octal is a 3 followed by ten 7s.
  const Case cases[] = {
      {-255, 16, "ffffff01"}, {-255, 10, "-255"},   {255, 2, "11111111"},
      {35, 36, "z"},          {0, 10, "0"},         {-2147483647 - 1, 10, "-2147483648"},
      {-1, 8, "37777777777"}, {123456, 10, "123456"},
  };
  for (const Case& c : cases) {
    // The longest result, 32 binary digits and the terminator, fits in 40.
    char buf[40];
    EXPECT_STREQ(Ditoa(c.v, buf, c.radix), c.out) << c.v << " radix " << c.radix;
  }
}

struct LecturaEntera {
  const char* text;
  int atoi;
  long long atoi64;
};
// atoi reads a "0x" prefix while atoi64 stops at the "x" and gives 0. Decimal values beyond 32
// bits stop at the int limits in atoi, but 0xFFFFFFFF keeps its bits and reads as -1.
const LecturaEntera lecturas_enteras[] = {
    {"0x1A", 26, 0},
    {"0X1A", 0, 0},  // the prefix must use a lower-case x
    {"1f", 1, 1},
    {"0x1f", 31, 0},
    {"  -42abc", -42, -42},
    {"+17", 17, 17},
    {"99999999999", 2147483647, 99999999999LL},
    {"-123456789012", -2147483647 - 1, -123456789012LL},  // read in two pieces
    {"5000000000", 2147483647, 5000000000LL},
    {"", 0, 0},
    {"0xFFFFFFFF", -1, 0},
};

TEST(DStringNum, IntegerReaders) {
  for (const LecturaEntera& c : lecturas_enteras) {
    DString s(c.text);
    EXPECT_EQ(s.atoi(), c.atoi) << c.text;
    EXPECT_EQ(s.atoi64(), c.atoi64) << c.text;
  }
  EXPECT_EQ(DString("1f").ahextoi(), 31);
  EXPECT_EQ(DString("0x1f").ahextoi(), 31);
  // The "0" adds nothing and "x" counts 33, its distance from "a" (23) plus 10.
  EXPECT_EQ(DString("0x").ahextoi(), 33);  // two characters: no prefix, nibbles unchecked
  EXPECT_EQ(DString().ahextoi(), 0);
  EXPECT_EQ(DString().atoi(), 0);
  EXPECT_TRUE(DString("0123").is_numeric());
  EXPECT_FALSE(DString("12a").is_numeric());
  // A null string has no character that fails the test, so it counts as numeric.
  EXPECT_TRUE(DString().is_numeric());
  EXPECT_TRUE(DString("09afAF").ishex());
  EXPECT_FALSE(DString("0g").ishex());
  EXPECT_EQ(HexToInt("1aF", 3), 0x1AF);
  EXPECT_EQ(GetNibble('A'), 10);
  EXPECT_EQ(GetNibble('f'), 15);
  EXPECT_TRUE(IsLetraID('_') && IsLetraID('9') && !IsLetraID('0') && !IsLetraID('-'));
}

struct LecturaReal {
  const char* text;
  bool comma;
  double v;
};
// With comma set, both "," and "." serve as decimal point, and reading ends at the second one:
// "7,25.1" gives 7.25. Without it, "1,5" ends at the comma and gives 1. The long rows have more
// digits than a double can hold, so digits beyond its precision must not disturb the value.
const LecturaReal lecturas_reales[] = {
    {"-0.25", false, -0.25},  {"1,5", true, 1.5},   {"1,5", false, 1.0},
    {"2.5e2", false, 250.0},  {"12abc", false, 12}, {"  3.75", false, 3.75},
    {"-0.5", false, -0.5},    {"1.5,2", true, 1.5}, {"7,25.1", true, 7.25},
    {"", false, 0},           {"1.2E-3", true, 0.0012},
    {"1700000000123.5", false, 1700000000123.5},  // beyond 32 bits: a time in milliseconds
    {"-3000000000,25", true, -3000000000.25},
    {"123456789012345678901234", false, 123456789012345678901234.0},
    {"0.1234567890123456789012345", false, 0.123456789012345678},
    {"1.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
     false, 1.0},
};

// The expected values do not depend on the locale argument, which serves only to label failures;
// the caller must have activated that locale already.
void Comprueba_Lecturas(const char* locale) {
  for (const LecturaReal& c : lecturas_reales) {
    EXPECT_DOUBLE_EQ(Datof(c.text, c.comma), c.v) << c.text << " under " << locale;
    EXPECT_DOUBLE_EQ(DString(c.text).atof(c.comma), c.v) << c.text;
  }
  EXPECT_EQ(Datof(nullptr, true), 0.0);
  EXPECT_DOUBLE_EQ(DString("1,5").atof_formula(), 1.0);
  for (const LecturaEntera& c : lecturas_enteras) {
    EXPECT_EQ(DString(c.text).atoi(), c.atoi) << c.text << " under " << locale;
    EXPECT_EQ(DString(c.text).atoi64(), c.atoi64) << c.text << " under " << locale;
  }
  DString s;
  s << 2.5;
  EXPECT_STREQ(s.c_str(), "2.5") << locale;
  s.Dsprintf("%.2f|%g|%d", 2.5, 0.125, 1234567);
  EXPECT_STREQ(s.c_str(), "2.50|0.125|1234567") << locale;
  s.Print_Float_NoZeros(1234.5);
  EXPECT_STREQ(s.c_str(), "1234.5") << locale;
  DString w("2.5 1.25");
  double a, b;
  w >> a >> b;
  EXPECT_EQ(a, 2.5);
  EXPECT_EQ(b, 1.25);
  // No thousands separators and no local decimal point, whatever the locale writes.
  s.Dsprintf("%'d|%'.1f", 1234567, 1234.5);
  EXPECT_STREQ(s.c_str(), "1234567|1234.5") << locale;
  s.Dsnprintf("%'d|%x|%05d", 1234567, 255, -42);
  EXPECT_STREQ(s.c_str(), "1234567|ff|-0042") << locale;
  // The second argument counts significant digits, not decimals: five of them turn 3.14159 into
  // 3.1416.
  s.Print_Float_Cifras(3.14159, 5);
  EXPECT_STREQ(s.c_str(), "3.1416") << locale;
  char buf[40];
  EXPECT_STREQ(Ditoa(-1234567, buf, 10), "-1234567") << locale;
  DString u("a b,c");
  u.SetCodepage(1252);
  u.Codifica_String_url(true, true);
  EXPECT_STREQ(u.c_str(), "a%20b%2Cc") << locale;
}

// A locale that writes "," as decimal point: de_DE built into a temporary folder when the
// locale sources are there, else any installed one with a comma.
std::string Locale_Con_Coma(varno_test::TempDir& tmp) {
  // On success the locale found stays active and LOCPATH may stay set, so the caller has to undo
  // both. An empty result means no candidate worked, but the last locale tried may still be
  // active.
  const char* candidatos[] = {"de_DE.UTF-8", "de_DE.utf8", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE"};
  for (const char* c : candidatos)
    if (std::setlocale(LC_ALL, c)) return c;
  if (varno_test::HaveTool("localedef")) {
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + tmp.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    varno_test::Run(cmd);
    // Must be set before setlocale, which looks in this folder for the locale just built.
    setenv("LOCPATH", tmp.path().c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return "de_DE.UTF-8";
    // Left set, it would keep the search below away from the installed locales.
    unsetenv("LOCPATH");
  }
  for (const std::string& l :
       [] {
         std::vector<std::string> v;
         std::string todo = varno_test::Run("locale -a 2>/dev/null").output;
         size_t i = 0, j;
         while ((j = todo.find('\n', i)) != std::string::npos) v.push_back(todo.substr(i, j - i)), i = j + 1;
         return v;
       }()) {
    // localeconv describes the active locale, so setlocale has to succeed first.
    if (std::setlocale(LC_ALL, l.c_str()) && std::localeconv()->decimal_point[0] == ',') return l;
  }
  return "";
}

TEST(DStringNum, NumbersIgnoreTheProcessLocale) {
  std::setlocale(LC_ALL, "C");
  Comprueba_Lecturas("C");
  varno_test::TempDir tmp;
  std::string l = Locale_Con_Coma(tmp);
  // The fixed candidates are accepted by name alone, so the decimal point is checked again here.
  if (l.empty() || std::localeconv()->decimal_point[0] != ',') {
    // GTEST_SKIP leaves the function, so the locale and LOCPATH are restored before it.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    GTEST_SKIP() << "no locale with a decimal comma available";
  }
  char probe[32];
  // The library's snprintf follows the locale, which makes it a fair witness that the comma is in
  // force.
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  EXPECT_STREQ(probe, "2,5");  // the locale really is active
  Comprueba_Lecturas(l.c_str());
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
}

TEST(DStringNum, FloatPrinters) {
  struct Case {
    double x;
    int digits;  // -1: Print_Float_NoZeros
    const char* out;
  };
  // Digits limit only the decimals: 123456.7 with five digits rounds to 123457, and 1e20 keeps its
  // whole integer part.
  const Case cases[] = {
      {3.14159, 5, "3.1416"}, {123.456, 5, "123.46"}, {123456.7, 5, "123457"},
      {-3.25, 4, "-3.25"},    {2.5, -1, "2.5"},       {3.0, -1, "3"},
      {100.0, -1, "100"},     {-0.125, -1, "-0.125"}, {1e20, 5, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    DString s("old");
    if (c.digits < 0) s.Print_Float_NoZeros(c.x);
    else s.Print_Float_Cifras(c.x, c.digits);
    EXPECT_STREQ(s.c_str(), c.out) << c.x;
  }
}

TEST(DStringNum, HexDumpsAndPadding) {
  DString s;
  s.memcat(0, "\x0a\xff\x00\x41", 4);
  // The length is passed because the third byte is zero and would end a count based on the
  // terminator.
  s.PasaHex(4);
  EXPECT_STREQ(s.c_str(), "0AFF0041");
  EXPECT_STREQ(DString("AB").PasaHexL(-1).c_str(), "4142");
  int n = -1;
  // Undoes PasaHex: eight hex characters become 4 bytes, with n as the count. The comparison
  // covers a fifth byte, the terminator.
  EXPECT_TRUE(s.SacaHex(n));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(std::memcmp(s.Get_str(), "\x0a\xff\x00\x41\x00", 5), 0);
  DString odd("ABC");
  // An odd number of characters cannot form whole bytes, so the text is refused and left as it
  // was.
  EXPECT_FALSE(odd.SacaHex(n));
  EXPECT_STREQ(odd.c_str(), "ABC");
  DString lower("0aff");
  EXPECT_TRUE(lower.SacaHex(n));
  EXPECT_EQ((unsigned char)lower[1], 0xFF);

  struct Case {
    const char* text;
    int n, size;
  };
  // The size is rounded up to a multiple of n with the terminator included: 7 characters + 1 fit
  // in 8, but 8 + 1 need 16. With n zero or negative there is no rounding, so "abc" takes 4.
  const Case cases[] = {{"12345", 8, 8}, {"1234567", 8, 8}, {"12345678", 8, 16},
                        {"abc", 0, 4},   {"abc", -3, 4},    {"", 16, 16}};
  for (const Case& c : cases) {
    DString p(c.text);
    EXPECT_EQ(p.Padding('#', c.n), c.size) << c.text << " " << c.n;
    EXPECT_STREQ(p.c_str(), c.text);  // the visible text is unchanged
    int len = (int)std::strlen(c.text);
    // Filler exists only when room remains after the terminator. For "12345" the terminator is at
    // 5, "#" fills 6 and 7, and a further zero sits at 8.
    if (c.size > len + 1) {
      ASSERT_NE(p.Get_str(), nullptr);
      EXPECT_EQ(p.Get_str()[c.size - 1], '#');
      EXPECT_EQ(p.Get_str()[c.size], 0);
    }
  }
}

TEST(DStringNum, RandomContent) {
  DString a, b;
  a.RandomText(4000);
  b.RandomText(4000);
  ASSERT_EQ(a.strlen(), 4000);
  EXPECT_NE(a, b);  // made in the same millisecond, still different
  int vistos[256] = {0};
  for (int i = 0; i < a.strlen(); i++) vistos[(unsigned char)a[i]]++;
  for (int c = 0; c < 256; c++) {
    // Sixteen characters are permitted; an even spread over 4000 gives about 250 of each, so a
    // missing one points to a real fault rather than chance.
    bool permitido = (c >= '0' && c <= '9') || (c >= 'K' && c <= 'P');
    if (permitido) EXPECT_GT(vistos[c], 0) << (char)c;
    else EXPECT_EQ(vistos[c], 0) << c;
  }
  a.RandomText(0);
  EXPECT_STREQ(a.c_str(), "");

  DString x("previous text that is long"), y;
  x.RandomBytes(16);
  y.RandomBytes(16);
  // Sixteen random bytes and a closing zero need 17. The bytes may include zeros, which is why
  // memcmp is used instead of a text comparison.
  ASSERT_GE(x.clentot(), 17);
  EXPECT_EQ(x.Get_str()[16], 0);
  EXPECT_NE(std::memcmp(x.Get_str(), y.Get_str(), 16), 0);
  x.RandomBytes(-1);
  EXPECT_STREQ(x.c_str(), "");
}

TEST(DStringFormat, OwnFormatter) {
  struct Case {
    std::string got;
    const char* want;
  };
  // Starts from "old" to show that formatting replaces the content, and checks in every case that
  // the returned count is the length of the text.
  auto f = [](const char* fmt, auto... args) {
    DString s("old");
    int n = s.Dsnprintf(fmt, args...);
    EXPECT_EQ(n, s.strlen());
    return std::string(s.c_str());
  };
  // "%a" writes a number as two letters in base 26: 27 is 1 * 26 + 1, so "BB", and 675 is 25 * 26
  // + 25, so "ZZ". "%hd" keeps 16 bits: 70000 - 65536 = 4464. A negative "*" width aligns to the
  // left.
  const Case cases[] = {
      {f("%a_%03d", 27u, 5), "BB_005"},
      {f("x%5.2fy", 1.5), "xfy"},  // reals are not formatted: the letter alone
      {f("%a%a", 0u, 675u), "AAZZ"},
      {f("[%5s|%-5s|%.2s]", "ab", "cd", "xyz"), "[   ab|cd   |xy]"},
      {f("%s%s", (const char*)nullptr, "z"), "z"},
      {f("%+d % d %05d %-4d|", 3, 4, -5, 6), "+3  4 -0005 6   |"},
      {f("%*d|%-*d|%.*d", 4, 1, 3, 2, 3, 7), "   1|2  |007"},
      {f("%*d|", -3, 9), "9  |"},
      {f("%#x %X %o %u", 255, 255u, 8, 4000000000u), "0xff FF 10 4000000000"},
      {f("%ld %lld %hd", 5000000000L, -5000000000LL, 70000), "5000000000 -5000000000 4464"},
      {f("%D %U", -7L, 7UL), "-7 7"},
      {f("%c%c%5c", 'a', 'b', 'c'), "ab    c"},
      {f("100%% %'d", 1234567), "100% 1234567"},
      {f("%n|%q", 0), "n|q"},  // unknown conversions take no argument
      {f("end%"), "end"},
      {f("%.0d|%5.3d", 0, 7), "|  007"},
      {f("%08.3d", 5), "     005"},  // zero padding only without a precision
      {f("%100000000d", 1), ""},     // bounded width, checked below
  };
  // Stops before the last case, whose result is checked by its size alone.
  for (size_t i = 0; i + 1 < sizeof cases / sizeof cases[0]; i++)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  // The requested width of 100,000,000 is held to 100,000.
  EXPECT_EQ(cases[sizeof cases / sizeof cases[0] - 1].got.size(), 100000u);

  DString s;
  EXPECT_EQ(s.Dsnprintf(nullptr), 0);
  EXPECT_STREQ(s.c_str(), "");
  std::string largo(50000, 'x');
  s.Dsnprintf("<%s>", largo.c_str());  // nothing is cut
  EXPECT_EQ(s.strlen(), 50002);
  DString self("abc");
  // The arguments point into the string being written, so its old text must stay readable until
  // the result is complete.
  self.Dsnprintf("%s-%s", self.c_str(), self.c_str());
  EXPECT_STREQ(self.c_str(), "abc-abc");
  void* ptr = (void*)0x1234;
  s.Dsnprintf("%p", ptr);
  EXPECT_STREQ(s.c_str(), "0x1234");
}

TEST(DStringFormat, LibraryFormatterIsBoundedAndNeverWritesThroughN) {
  DString s;
  EXPECT_EQ(s.Dsprintf("%s=%d %.3f %X", "k", -4, 0.5, 255u), 13);
  EXPECT_STREQ(s.c_str(), "k=-4 0.500 FF");
  std::string largo(20000, 'y');
  // Unlike Dsnprintf, this formatter cuts: of 20000 characters 9999 remain, and the return value
  // counts those kept.
  EXPECT_EQ(s.Dsprintf("%s", largo.c_str()), 9999);
  EXPECT_EQ(s.strlen(), 9999);
  DString corto("xx");
  corto.Dsprintf("%s!", corto.c_str());
  EXPECT_STREQ(corto.c_str(), "xx!");

  int escrito = 12345;
  const char* fmt_n = "ab%ncd";  // a format as a data file could hold
  s.Dsprintf(fmt_n, &escrito);
  EXPECT_EQ(escrito, 12345);
  EXPECT_STREQ(s.c_str(), "ab%ncd");
  const char* fmt_n2 = "%d%2$hhn";
  // Only the variable is checked, as the positional form must not write to it either; the
  // resulting text is left open.
  s.Dsprintf(fmt_n2, 1, &escrito);
  EXPECT_EQ(escrito, 12345);
}

TEST(DStringFormat, CheckedFormatsFallBackOnMismatch) {
  struct Case {
    const char* format;
    const char* kinds;
    bool own, valid;
  };
  // One letter in kinds stands for each argument: "s" text, "i" int, "l" long, "L" long long, "f"
  // real, "p" pointer. A "*" width uses up an "i". The number must match exactly, so "%d" with
  // "ii" is refused although printf would ignore the extra argument. With own set, the rules of
  // Dsnprintf apply, where "%f" takes no argument.
  const Case cases[] = {
      {"Port %s busy", "s", false, true},
      {"%d of %d", "ii", false, true},
      {"%5.2f km", "f", false, true},
      {"%*d", "ii", false, true},
      {"%ld %lld %zu", "lLl", false, true},
      {"100%% %s", "s", false, true},
      {"%s", "i", false, false},
      {"%d %d %d", "ii", false, false},
      {"%d", "ii", false, false},
      {"%n", "p", false, false},
      {"%2$s %1$s", "ss", false, false},
      {"%Lf", "f", false, false},
      {"%ls", "s", false, false},
      {"abc%", "", false, false},
      {"%a_%03d", "ii", true, true},
      {"%f", "f", true, false},  // the own formatter takes no real
      {"%f", "", true, true},
      {"%D-%s", "ls", true, true},
      {"%n", "", true, true},  // written as the letter, takes nothing
      {nullptr, "", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dformato_Valido(c.format, c.kinds, c.own), c.valid)
        << (c.format ? c.format : "null") << " / " << c.kinds;

  DString s;
  const char* del_fichero = "Port %d busy";  // the translation swapped the kind
  // The kinds come first, then the program's own format, then the translated one. The translation
  // is used only if it fits the kinds; "%d" for a text does not, so the program's format is used.
  s.Dsprintf_Verificado("s", "Port %s busy", del_fichero, "COM3");
  EXPECT_STREQ(s.c_str(), "Port COM3 busy");
  s.Dsprintf_Verificado("s", "Port %s busy", "Puerto %s ocupado", "COM3");
  EXPECT_STREQ(s.c_str(), "Puerto COM3 ocupado");
  // "%s%s" would read two numbers as pointers and is rejected. The fallback writes 1 as "AB",
  // since 1 is 0 * 26 + 1.
  s.Dsnprintf_Verificado("ii", "%a_%d", "%s%s", 1u, 2);
  EXPECT_STREQ(s.c_str(), "AB_2");
  s.Dsnprintf_Verificado("ii", "%a_%d", "%a-%03d", 1u, 2);
  EXPECT_STREQ(s.c_str(), "AB-002");
}

}  // namespace
