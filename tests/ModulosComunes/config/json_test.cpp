// JSON tree: parsing rules and their limits, printing forms, building and deleting, hostile
// input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "ModulosComunes/config/json.h"

namespace {

// The tree is returned even when the parse fails, so callers must look at ok before using its
// contents.
std::unique_ptr<CJSON> Lee_Json(const std::string& s, bool& ok) {
  std::unique_ptr<CJSON> j(new CJSON);
  ok = j->Parse(DString(s.c_str()));
  return j;
}

// The compact form stands for the whole tree in the comparisons below: two trees count as equal
// when they print the same.
std::string Compacto(const CJSON& j) {
  DString s;
  j.PrintUnformatted(s);
  return s.c_str();
}

}  // namespace

TEST(Json, ParsesValuesByTheirFirstCharacters) {
  struct Case {
    std::string texto;
    bool ok;
    std::string compacto;  // printed back
  } cases[] = {
      {" \r\n\t{\"a\":1}", true, "{\"a\":1}"},
      {"0123", true, "123"},
      {"00", true, "0"},
      {"[00]", false, ""},
      {"1.e5", true, "1"},
      {"-2.5e2", true, "-250"},
      {"1E-2", true, "0.0100000"},
      {"12345678901", true, "12345678901"},
      {"nullx", true, "null"},
      {"true false", true, "true"},
      {"\"\\u00e9\"", true, "\"\xC3\xA9\""},
      {"\"\\u20ac\"", true, "\"\xE2\x82\xAC\""},
      {"\"\\ud83d\\ude00\"", true, "\"\xF0\x9F\x98\x80\""},
      {"\"\\ud83dx\"", true, "\"\xEF\xBF\xBDx\""},
      {"\"a\\u0000b\"", true, "\"ab\""},
      {"\"\\u12\"", true, "\"\""},
      {"\"\\\"\\\\\\/\\q\\b\\f\\n\\r\\t\"", true, "\"\\\"\\\\/q\\b\\f\\n\\r\\t\""},
      {"\"ab\ncd\"", false, ""},
      {"\"abc", false, ""},
      {"[\"ab\ncd\"]", false, ""},
      {"[1, [2, {}], {\"k\" : [ ] }]", true, "[1,[2,{}],{\"k\":[]}]"},
      {"[1 2]", false, ""},
      {"[1,]", false, ""},
      {"{\"a\" 1}", false, ""},
      {"{\"a\":}", false, ""},
      {"{a:1}", false, ""},
      {"[", false, ""},
      {"\"\\", false, ""},
      {"-", false, ""},
      {"[-]", false, ""},
      {"-x", false, ""},
      {"", false, ""},
      {"nul", false, ""},
      {"+1", false, ""},
      {"1e99999999999999", true, "null"},
  };
  for (const Case& c : cases) {
    bool ok;
    auto j = Lee_Json(c.texto, ok);
    EXPECT_EQ(ok, c.ok) << c.texto;
    // Texts that must fail have no printed form to compare, and a wrong result has already been
    // reported above.
    if (ok && c.ok) {
      EXPECT_EQ(Compacto(*j), c.compacto) << c.texto;
    }
  }
  bool ok;
  auto n = Lee_Json("-7.9", ok);
  EXPECT_EQ(n->GetType(), CJSON::JSON_Number);
  // Integers are cut towards zero, so -7.9 gives -7 and not -8.
  EXPECT_EQ(n->GetValueInt(), -7);
  EXPECT_EQ(n->GetValueInt64(), -7);
  EXPECT_DOUBLE_EQ(n->GetValueDouble(), -7.9);
  auto g = Lee_Json("1e30", ok);
  // A number too large for the integer type gives that type's maximum instead of wrapping round.
  EXPECT_EQ(g->GetValueInt(), INT32_MAX);
  EXPECT_EQ(g->GetValueInt64(), INT64_MAX);
  // Correctly rounded, whatever the digits' count or scale; sub-normals are not lost.
  struct Exacto {
    const char* texto;
    double valor;
  } exactos[] = {{"2.2250738585072014e-300", 2.2250738585072014e-300},
                 {"5e-324", 5e-324},
                 {"-5e-324", -5e-324},
                 {"0.1", 0.1},
                 {"1.7976931348623157e308", 1.7976931348623157e308},
                 {"123456789012345678901234567890", 123456789012345678901234567890.0},
                 {"0.000000000000000000000000000000000000001e-300", 0.0},
                 {"1e-400", 0.0},
                 {"-1e400", -HUGE_VAL},
                 {"9007199254740993", 9007199254740992.0},
                 {"-0", -0.0}};
  for (const Exacto& c : exactos) {
    auto v = Lee_Json(c.texto, ok);
    ASSERT_TRUE(ok) << c.texto;
    EXPECT_EQ(v->GetValueDouble(), c.valor) << c.texto;
    // Comparing with == treats 0.0 and -0.0 as equal, so the sign is checked apart for "-0".
    EXPECT_EQ(std::signbit(v->GetValueDouble()), std::signbit(c.valor)) << c.texto;
  }
  auto t = Lee_Json("true", ok);
  EXPECT_EQ(t->GetValueInt(), 1);
  EXPECT_TRUE(t->GetValueTrue());
}

TEST(Json, ErrorsNameTheLineAndDepthIsBounded) {
  CJSON j;
  DString error;
  // The missing comma is between 2 and 3, on the fourth line of the text.
  EXPECT_FALSE(j.Parse(DString("{\n\"a\": 1,\n\"b\": [1,\n 2 3]\n}"), error));
  EXPECT_NE(std::string(error.c_str()).find("line 4"), std::string::npos) << error.c_str();

  // Hostile nesting fails cleanly; nesting within the bound works.
  for (int n : {CJSON::MaxProfundidad, 200000}) {
    std::string s(n, '[');
    s += std::string(n, ']');
    bool ok;
    auto a = Lee_Json(s, ok);
    // The bound itself is still accepted; it is the deeper text that has to be refused.
    EXPECT_EQ(ok, n <= CJSON::MaxProfundidad) << n;
    if (ok) {
      EXPECT_EQ(Compacto(*a), s);
    }
  }
  // A node already holding items is not parsed into.
  CJSON lleno;
  ASSERT_TRUE(lleno.Parse(DString("[1]")));
  // Fails although the text is valid, because the first parse left an item in the node.
  EXPECT_FALSE(lleno.Parse(DString("[2]")));
}

TEST(Json, PrintsNumbersStringsAndLayouts) {
  // Whole numbers print without decimals and others with seven, so 2.999999999 rounds to 3.0000000
  // and prints as 3. Very small values and fractions in the billions go to exponent form: 2e9 +
  // 0.5 is 2.0000000005e+09. JSON has no NaN or infinity, so both print as null.
  struct Case {
    double x;
    const char* texto;
  } numeros[] = {
      {5, "5"},          {5.5, "5.5000000"},    {1e10, "10000000000"}, {1e-7, "1e-07"},
      {-0.25, "-0.2500000"}, {2e9 + 0.5, "2.0000000005e+09"}, {12345678901.5, "1.23456789015e+10"}, {NAN, "null"}, {INFINITY, "null"},
      // Seven zero decimals: the whole number, as the next reading prints it.
      {-4.00000000000230434941, "-4"}, {2.999999999, "3"}, {999999999.99999999, "1000000000"},
  };
  for (const Case& c : numeros) {
    std::unique_ptr<CJSON> n(CJSON::CreateNumber(c.x));
    EXPECT_EQ(Compacto(*n), c.texto) << c.x;
  }

  std::unique_ptr<CJSON> o(CJSON::CreateObject());
  o->AddNumberToObject("a", 1);
  CJSON* b = CJSON::CreateArray();
  b->AddItemToArray(CJSON::CreateString("x"));
  b->AddItemToArray(CJSON::CreateString("y"));
  // From here o owns b and the strings inside it; deleting b separately would free them twice.
  o->AddItemToObject("b", b);
  DString f;
  o->Print(f);
  EXPECT_STREQ(f, "{\n\t\"a\":\t1,\n\t\"b\":\t[\"x\", \"y\"]\n}");
  EXPECT_EQ(Compacto(*o), "{\"a\":1,\"b\":[\"x\",\"y\"]}");

  CJSON* dentro = CJSON::CreateObject();
  dentro->AddStringToObject("e", "");
  // The vertical tab is left out when printed, the quote is escaped, and the slash and the
  // accented letter are written as they are. The literal is split so that the b is not read as
  // part of the hex escape.
  dentro->AddStringToObject("v", "a\x0B" "b\"/\xC3\xA9");
  o->AddItemToObject("o", dentro);
  o->AddItemToObject("z", CJSON::CreateObject());
  o->AddNullToObject("n");
  o->AddTrueToObject("t");
  o->AddFalseToObject("f");
  // Print replaces what f already held. An empty object takes two lines in this layout, and {} in
  // the compact one.
  o->Print(f);
  EXPECT_STREQ(f, "{\n\t\"a\":\t1,\n\t\"b\":\t[\"x\", \"y\"],\n\t\"o\":\t{\n\t\t\"e\":\t\"\",\n"
                  "\t\t\"v\":\t\"ab\\\"/\xC3\xA9\"\n\t},\n\t\"z\":\t{\n\t},\n\t\"n\":\tnull,\n"
                  "\t\"t\":\ttrue,\n\t\"f\":\tfalse\n}");
  EXPECT_EQ(Compacto(*o), "{\"a\":1,\"b\":[\"x\",\"y\"],\"o\":{\"e\":\"\",\"v\":\"ab\\\"/\xC3\xA9\"},"
                          "\"z\":{},\"n\":null,\"t\":true,\"f\":false}");
}

TEST(Json, BuildsLooksUpAndDeletes) {
  bool ok;
  auto j = Lee_Json("{\"Name\":\"n\",\"num\":3.5,\"big\":12345678901,\"ok\":true,\"list\":[1,2,3]}", ok);
  ASSERT_TRUE(ok);
  // Names are matched without regard to case, both here and when deleting.
  EXPECT_EQ(j->GetObjectItem("NAME"), j->GetObjectItem("name"));
  EXPECT_STREQ(j->GetObjectValueString("nAmE"), "n");
  EXPECT_EQ(j->GetObjectValueString("missing"), nullptr);
  EXPECT_EQ(j->GetObjectValueInt("num"), 3);
  EXPECT_EQ(j->GetObjectValueInt64("big"), 12345678901LL);
  EXPECT_DOUBLE_EQ(j->GetObjectValueDouble("num"), 3.5);
  EXPECT_EQ(j->GetObjectValueInt("missing"), 0);
  EXPECT_TRUE(j->GetObjectValueTrue("OK"));
  // A number is not true, even when it is not zero.
  EXPECT_FALSE(j->GetObjectValueTrue("num"));
  // The array calls see nothing in an object, though this one has five members; its members are
  // reached by name.
  EXPECT_EQ(j->GetArraySize(), 0);
  EXPECT_EQ(j->GetArrayItem(0), nullptr);
  CJSON* l = j->GetObjectItem("list");
  EXPECT_EQ(l->GetArraySize(), 3);
  EXPECT_EQ(l->GetArrayItem(2)->GetValueInt(), 3);
  EXPECT_EQ(l->GetArrayItem(3), nullptr);
  EXPECT_EQ(l->GetObjectItem("x"), nullptr);

  EXPECT_TRUE(l->DeleteItemFromArray(l->GetArrayItem(1)));
  EXPECT_EQ(Compacto(*l), "[1,3]");
  // A negative index removes the first item, so [1,3] becomes [3]. An index past the end, as in
  // the next deletion, removes nothing.
  EXPECT_TRUE(l->DeleteItemFromArray(-5));
  EXPECT_EQ(Compacto(*l), "[3]");
  EXPECT_FALSE(l->DeleteItemFromArray(1));
  EXPECT_FALSE(l->DeleteItemFromArray(nullptr));
  EXPECT_FALSE(l->DeleteItemFromArray(j->GetObjectItem("ok")));  // not its child
  EXPECT_TRUE(j->DeleteItemFromObject("NAME"));
  EXPECT_FALSE(j->DeleteItemFromObject("name"));
  EXPECT_EQ(Compacto(*j), "{\"num\":3.5000000,\"big\":12345678901,\"ok\":true,\"list\":[3]}");

  // Operations on the wrong kind of node change nothing.
  std::unique_ptr<CJSON> a(CJSON::CreateArray());
  // An array takes no named members: the call returns false and adds no child.
  EXPECT_FALSE(a->AddStringToObject("k", "v"));
  EXPECT_FALSE(a->AddItemToObject("k", nullptr));
  EXPECT_EQ(a->child, nullptr);
  std::unique_ptr<CJSON> s(CJSON::CreateString(nullptr));
  EXPECT_STREQ(s->GetValueString(), "");
  std::unique_ptr<CJSON> nulo(CJSON::CreateNull());
  EXPECT_FALSE(s->AddItemToArray(nulo.get()));  // refused: stays ours
  std::unique_ptr<CJSON> t(CJSON::CreateTrue());
  // A true made by CreateTrue has the integer value 0, while a parsed one has 1, so GetValueTrue
  // is the call that tells them apart from other nodes.
  EXPECT_EQ(t->GetValueInt(), 0);

  // A long sibling chain is freed without deep recursion.
  std::unique_ptr<CJSON> grande(CJSON::CreateArray());
  CJSON* ultimo = CJSON::CreateNumber(0);
  grande->AddItemToArray(ultimo);
  for (int i = 1; i < 300000; i++) {
    CJSON* n = CJSON::CreateNumber(i);
    // Links the new node straight after the last one. The chain hangs from the array's first
    // child, so the array counts and frees it whole.
    ultimo->SuffixObject(n);
    ultimo = n;
  }
  EXPECT_EQ(grande->GetArraySize(), 300000);
}

// A parsed tree lives in its read's memory; every edit still works on it and frees cleanly.
TEST(Json, EditsOfAParsedTree) {
  bool ok;
  auto j = Lee_Json("{\"a\":\"texto\",\"b\":[1,{\"c\":\"d\"}],\"e\":null}", ok);
  ASSERT_TRUE(ok);
  // These pointers refer to nodes inside j and are valid until the node, or a parent of it, is
  // deleted.
  CJSON* a = j->GetObjectItem("a");
  a->valuestring = "a longer text than the one read";
  a->name = "A";
  a->name = a->name.c_str();  // its own text, kept
  CJSON* b = j->GetObjectItem("b");
  CJSON* c = b->GetArrayItem(1);
  EXPECT_TRUE(c->AddStringToObject("f", "g"));
  EXPECT_TRUE(c->AddItemToObject("h", CJSON::CreateArray()));
  c->GetObjectItem("h")->AddItemToArray(CJSON::CreateNumber(7));
  c->GetObjectItem("c")->valuestring = "x";
  // A leaf of the tree reads a text of its own.
  CJSON* e = j->GetObjectItem("e");
  // Allowed because e is null and holds no items. The node keeps its name and its place in the
  // parent while its value changes.
  EXPECT_TRUE(e->Parse(DString("[\"p\",{\"q\":2}]")));
  EXPECT_STREQ(e->name.c_str(), "e");
  e->name = "E";
  EXPECT_EQ(Compacto(*j),
            "{\"A\":\"a longer text than the one read\",\"b\":[1,{\"c\":\"x\",\"f\":\"g\","
            "\"h\":[7]}],\"E\":[\"p\",{\"q\":2}]}");
  // Frees the object c points to, with the members added to it above; c must not be used
  // afterwards.
  EXPECT_TRUE(b->DeleteItemFromArray(1));
  // Finds the member renamed to "A", as the search ignores case.
  EXPECT_TRUE(j->DeleteItemFromObject("a"));
  EXPECT_EQ(Compacto(*j), "{\"b\":[1],\"E\":[\"p\",{\"q\":2}]}");
  // The root of a read can be named and added to another tree.
  std::unique_ptr<CJSON> o(CJSON::CreateObject());
  // release() hands the root over to o, which from now on frees the whole tree.
  EXPECT_TRUE(o->AddItemToObject("r", j.release()));
  EXPECT_EQ(Compacto(*o), "{\"r\":{\"b\":[1],\"E\":[\"p\",{\"q\":2}]}}");
}

// Random damage to a sample text: every parse ends, and what parses prints and parses again.
TEST(Json, MutatedTextsNeverCrash) {
  const std::string base =
      "{\"account\": {\"name\": \"A \\\"b\\\" \\u00e9\\ud83d\\ude00\", \"quota\": 1.5e10,"
      " \"used\": -0.000001, \"list\": [1, 2, [true, false, null], {\"x\": \"\\n\"}]}}";
  const char piezas[] = "{}[]\",:\\u0e-+. \n\xFF";
  // The seed is fixed unless the variable gives another, so a failing run can be repeated with the
  // same texts.
  const char* semilla = std::getenv("VARNO_FUZZ_SEED");
  std::mt19937 rnd(semilla ? (unsigned)std::atoi(semilla) : 99u);
  for (int iter = 0; iter < 5000; iter++) {
    std::string s = base;
    int cambios = 1 + (int)(rnd() % 6);
    // Stops once the text is empty, since the remainder by s.size() below would divide by zero.
    for (int k = 0; k < cambios && !s.empty(); k++) {
      size_t p = rnd() % s.size();
      switch (rnd() % 4) {
        // The size less one leaves out the terminating null, so that no null byte is put into the
        // text.
        case 0: s[p] = piezas[rnd() % (sizeof piezas - 1)]; break;
        case 1: s.erase(p, 1 + rnd() % 8); break;
        case 2: s.insert(p, s.substr(rnd() % s.size(), rnd() % 20)); break;
        default: s.resize(p); break;
      }
    }
    bool ok;
    auto j = Lee_Json(s, ok);
    // Rejecting a damaged text is a correct result; what matters is that the parse came back.
    if (!ok) continue;
    std::string impreso = Compacto(*j);
    bool ok2;
    auto k = Lee_Json(impreso, ok2);
    EXPECT_TRUE(ok2) << s << " -> " << impreso;
    if (ok2) {
      // Compared with the first print and not with s, because printing may round a number to seven
      // decimals. After that one loss, reading and printing again must change nothing.
      EXPECT_EQ(Compacto(*k), impreso);
    }
  }
}
