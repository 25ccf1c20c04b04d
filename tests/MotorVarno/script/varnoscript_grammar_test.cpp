// Script tokens and their tree, checked through the printed form of the whole tree.
#include "MotorVarno/script/varnoscript_grammar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds short scripts to the parser and checks what comes back: the printed tree, the error text
// and its position, or the tokens' offsets and values. Arbol reduces one parse to one string,
// either the tree from StrUnCompile or "!" with the message left in error, so accepted and refused
// scripts can share a table. Tests that need offsets or error positions call the parser directly
// and look at the root token or the exception.
std::string Arbol(const std::string& script, std::string* error = nullptr) {
  TTokenCS raiz;
  try {
    TVarnoScriptGrammarParser().TokenString(script, raiz);
  } catch (const TXErrorScript& e) {
    // Written only on a refusal, so after a good parse error keeps whatever the caller put in it.
    if (error) *error = e.mensaje;
    return "!";
  }
  return raiz.StrUnCompile();
}

TEST(VarnoScriptGrammar, ScriptsBecomeTheirTrees) {
  struct Caso {
    const char* script;
    const char* arbol;  // "!" and the error when the script is refused
    const char* error;
  };
  // In the printed form "{}" is a block and the root, and "linea" opens a statement. A lone "a =
  // 1" with no semicolon hangs straight from the root, but in "a = 1; b = 2" both parts get a
  // "linea". A function declared at the top level is moved to a "functions" part after the
  // statements, while one inside a block stays in its place.
  const Caso casos[] = {
      {"", "{}", ""},
      {"  // line\n /* block */ \r\n", "{}", ""},
      {"a = 1 /* open", "{} a = 1", ""},
      {"x=-1;", "{} linea x = - 1", ""},
      {"a+=b;", "{} linea a += b", ""},
      {"'it\\'s';", "{} linea it's", ""},
      {"'a\\qb';", "{} linea ab", ""},
      {"\"q\\\"\\\\\\n\" 'x\"';", "{} linea q\"\\\nx\"", ""},
      {"1.5.3;", "{} linea 1.5.3", ""},
      {"x = .5;", "{} linea x = .5", ""},
      {"0x1f;", "{} linea 0x1f", ""},
      {"true; false;", "{} linea 1 linea 0", ""},
      {"a = 1", "{} a = 1", ""},
      {"a = 1; b = 2", "{} linea a = 1 linea b = 2", ""},
      {"a;;b;", "{} linea a linea linea b", ""},
      {"f(a, b);", "{} linea f  item, a item, b", ""},
      {"a.b(1);", "{} linea a . b  1", ""},
      {"x[1];", "{} linea x [] 1", ""},
      {"return (-1);", "{} linea return () - 1", ""},
      {"if (a) { b = 1; } else { c = 2; };", "{} linea if () a {} linea b = 1 else {} linea c = 2", ""},
      {"if (a) b = 1; else c = 2;", "{} linea if () a {} linea b = 1 linea else c = 2", ""},
      {"if (a) if (b) c = 1;", "{} linea if () a {} linea if () b {} linea c = 1", ""},
      {"do { i++; } while (i < 3);", "{} linea do {} linea i ++ while () i < 3", ""},
      {"for (i = 0; i < 3; i++) { n += 1; };", "{} linea for () linea i = 0 linea i < 3 linea i ++ {} linea n += 1", ""},
      {"function f(x) { return (x * 2); }; y = 1;",
       "{} linea y = 1 functions function decl f  x {} linea return () x * 2", ""},
      {"{ function f(x) { return (x); }; };", "{} linea {} linea function decl f  x {} linea return () x",
       ""},
      {"12ab;", "!", "Syntax Error"},
      {"x+++y;", "!", "Syntax Error: Unknown symbol: +++"},
      {"a & b;", "!", "Syntax Error: Unknown symbol: &"},
      {"a =& b;", "!", "Syntax Error: Unknown symbol: &"},
      {"'abc", "!", "Syntax Error"},
      // The words are classified as they are read; the faults still come in their old order: a
      // text left open anywhere, then a bad number anywhere, then an unknown symbol.
      {"a = @ 12ab;", "!", "Syntax Error"},
      {"a = 12ab @ 'open", "!", "Syntax Error"},
      {"a = @ b & c;", "!", "Syntax Error: Unknown symbol: @"},
      {"x = true.5 'a' 'b' false;", "{} linea x = 1 .5 ab 0", ""},
      {"'abc\\", "!", "Syntax Error"},
      {".5;", "!", "Syntax Error"},
      {"a.", "!", "Syntax Error"},
      {"return -1;", "!", "Syntax Error"},
      {"return;", "!", "Syntax Error"},
      {"return x + 1;", "!", "Syntax Error"},
      {"(a;", "!", "Syntax Error"},
      {"a);", "!", "Syntax Error"},
      {"{ (a; };", "!", "Syntax Error"},
      {"do { i++; };", "!", "Syntax Error"},
      {"while (a);", "!", "Syntax Error"},
      {"if a { b; };", "!", "Syntax Error"},
      {"if (a) { b; } c;", "!", "Syntax Error"},
  };
  for (const Caso& c : casos) {
    // Fresh for each row: a message left from a refused script would fail the next accepted one,
    // which expects "".
    std::string error;
    EXPECT_EQ(Arbol(c.script, &error), c.arbol) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(VarnoScriptGrammar, TokensKeepTheirOffsetsAndNumbersTheirValues) {
  TTokenCS raiz;
  TVarnoScriptGrammarParser().TokenString("x = 'ab' 'c';\n y = 0x1F;", raiz);
  ASSERT_EQ(raiz.Numero(), 2);
  // Third token of the first statement, after x and =. Two quoted texts side by side make one
  // token, which runs from the first opening quote at 4 to the last closing quote at 11. So fin is
  // the last character's own offset, and the statement's fin leaves out the semicolon at 12.
  const TTokenCS& s = raiz[0][2];
  EXPECT_EQ(s.AsString(), "abc");
  EXPECT_EQ(s.inicio, 4);
  EXPECT_EQ(s.fin, 11);
  EXPECT_EQ(raiz[0].inicio, 0);
  EXPECT_EQ(raiz[0].fin, 11);
  EXPECT_EQ(raiz[1][2].AsInteger(), 31);
  EXPECT_EQ(raiz[1][2].AsDouble(), 31.0);
  EXPECT_THROW(s.AsDouble(), TXErrorScript);
  EXPECT_THROW(raiz[1][2].AsString(), TXErrorScript);
  EXPECT_THROW(raiz[0][0][0], TXErrorScript);  // a word has no child list

  struct Caso {
    const char* texto;
    double valor;
  };
  // Reading stops at a second decimal point, so "1.5.3" gives 1.5; a sign may stand before a
  // hexadecimal number, and empty text counts as 0.
  const Caso casos[] = {{"12", 12}, {"1.5.3", 1.5}, {".5", 0.5}, {"-0x10", -16}, {"2.000000000000000", 2},
                        {"1e3", 1000}, {"", 0}};
  for (const Caso& c : casos) EXPECT_EQ(Valor_Texto_Numero(c.texto), c.valor) << c.texto;

  TTokenCS n;
  n.SetAsDouble(2);
  EXPECT_EQ(n.texto, "2.000000000000000");
  // 3e9 is past 2147483647, the top of a signed 32-bit integer, and has to be refused instead of
  // wrapped.
  n.SetAsDouble(3e9);
  EXPECT_THROW(n.AsInteger(), TXErrorScript);
  n.SetAsPointer(42);
  EXPECT_EQ(n.StrDescript(), "tipo=15 $42");
  n.SetAsString("q");
  EXPECT_EQ(n.StrDescript(), "\"string\" q");
}

TEST(VarnoScriptGrammar, NestingUpToTheLimitBuildsAndDeeperIsRefusedWithItsText) {
  const int n = TVarnoScriptGrammarParser::kMaxProfundidad;
  struct Caso {
    std::string abre, cierra;
  };
  // The last two have no closer: their depth comes from each statement being the body of the one
  // before, as in "if (a) if (a) x;".
  const Caso casos[] = {{"(", ")"}, {"{", "}"}, {"[", "]"}, {"if (a) ", ""}, {"while (a) ", ""}};
  for (const Caso& c : casos) {
    // The last depth accepted, the first refused, and one so deep that the refusal must come as an
    // ordinary exception there too.
    for (int niveles : {n, n + 1, 200000}) {
      std::string s;
      for (int i = 0; i < niveles; i++) s += c.abre;
      s += "x";
      for (int i = 0; i < niveles; i++) s += c.cierra;
      s += ";";
      std::string error;
      const std::string arbol = Arbol(s, &error);
      if (niveles <= n) {
        EXPECT_NE(arbol, "!") << c.abre << niveles << ": " << error;
      } else {
        EXPECT_EQ(arbol, "!") << c.abre << niveles;
        // The text tells the depth limit apart from a plain "Syntax Error", which would also print
        // "!".
        EXPECT_EQ(error, kErrAnidamientoScript) << c.abre << niveles;
      }
    }
  }
  // Unbalanced groups are still syntax errors, at the group left open or the stray closer.
  struct Error {
    const char* script;
    int32_t posicion;
  };
  // Positions count from 0 and point at the start of the offending token: in "{ (a; };" the inner
  // parenthesis at 2, not the brace that closes too early, and in "x = 12ab;" the number's first
  // digit at 4.
  const Error errores[] = {{"a = (1;", 4}, {"a = 1);", 5}, {"{ (a; };", 2}, {"x = 'abc;", 4}, {"x = 12ab;", 4},
                           {"a & b;", 2}, {"while (a);", 6}};
  for (const Error& e : errores) {
    TTokenCS raiz;
    try {
      TVarnoScriptGrammarParser().TokenString(e.script, raiz);
      // Without this a script that parses would pass unnoticed, as the position is checked only in
      // the handler.
      ADD_FAILURE() << e.script;
    } catch (const TXErrorScript& x) {
      EXPECT_EQ(x.posicion, e.posicion) << e.script;
    }
  }
}

TEST(VarnoScriptGrammar, LongScriptsStayLinear) {
  // Many groups, strings, decimals and split symbols side by side: one pass each, not one
  // pass per token.
  std::string largo;
  for (int i = 0; i < 50000; i++) largo += "{} x=-1.5 'a' 'b' (y) ";
  TTokenCS raiz;
  TVarnoScriptGrammarParser().TokenString(largo, raiz);
  // Each round leaves seven tokens directly under the root, as there is no semicolon to make
  // statements: {}, x, =, -, 1.5, the joined text ab, and the group (y).
  EXPECT_EQ(raiz.Numero(), 50000 * 7);
}

}  // namespace
