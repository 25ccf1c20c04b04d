#include "ModulosComunes/texto/DGstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int Defecto() {
  DString s;
  return s.GetCodepage();
}

TEST(DString, IsOnePointerWithHeaderInFront) {
  static_assert(sizeof(DString) == sizeof(char*), "one pointer wide");
  DString s("abc");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.Get_str());
  ASSERT_NE(p, nullptr);
  int32_t cap;
  uint16_t cp;
  int16_t dec;
  std::memcpy(&cap, p - 8, 4);
  std::memcpy(&cp, p - 4, 2);
  std::memcpy(&dec, p - 2, 2);
  EXPECT_EQ(cap, 3 + 15);  // new block, grow flag
  EXPECT_EQ(cp, Defecto());
  EXPECT_EQ(dec, 1);
  EXPECT_EQ(s.memsize(), cap + 8);
}

TEST(DString, NullAndEmptyReadAlikeExceptHeaderAndEquality) {
  DString n(""), e;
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

TEST(DString, GrowthRule) {
  DString s;
  s.Incre_A(10, false);
  EXPECT_EQ(s.clentot(), 10);  // new, exact
  s.Incre_A(10, false);
  EXPECT_EQ(s.clentot(), 10);  // already big enough
  s.Incre_A(9, true);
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

TEST(DString, ConstructionAndAssignmentCodepageRules) {
  DString src("x\xe9");
  src.SetCodepage(1252);
  DString copia(src);
  EXPECT_EQ(copia.f_codepageC(), 1252);
  EXPECT_STREQ(copia.c_str(), "x\xe9");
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
  cero << "q";
  t = cero;  // tag 0 is stored as the current default number
  EXPECT_EQ(t.f_codepageC(), Defecto());

  DString vacia;
  vacia.SetCodepage(1252);
  DString de_vacia(vacia);
  EXPECT_TRUE(de_vacia.Es_Null());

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
  self = self.c_str() + 2;  // source inside our own block
  EXPECT_STREQ(self.c_str(), "cdef");
  self << self.c_str();
  EXPECT_STREQ(self.c_str(), "cdefcdef");
}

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

TEST(DString, WritableIndexAndFill) {
  DString s;
  EXPECT_THROW(s[-1], char*);
  try {
    s[-1] = 'x';
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error DString n<0");
  }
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

  u.rellena('-', 2);
  EXPECT_STREQ(u.c_str(), "--Z");
  u.rellena('*', 5);
  EXPECT_STREQ(u.c_str(), "*****");

  DString m("abcdef");
  m.memcat(2, "XY", 2);
  EXPECT_STREQ(m.c_str(), "abXYef");
  m.memcat(1, "Q", 0);
  EXPECT_STREQ(m.c_str(), "abXYef");
}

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

}  // namespace
