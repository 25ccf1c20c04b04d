// The interpreter's statements and operator passes, run through the program's runner so that
// assignments land in real variables.
#include "MotorVarno/script/varnoscript_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/script/varno_script.h"
#include "support/TestSupport.h"

namespace {

// "n:" and the number, "s:" and the text, "-" when the variable does not exist.
std::string Valor_Var(const TVarnoScript& r, const std::string& nombre) {
  const TVarVarnoScript* v = r.Variable(nombre);
  if (!v) return "-";
  const TVarVarno* x = dynamic_cast<const TVarVarno*>(v->Elemento());
  if (!x) return "obj";
  if (x->clase == TVarVarno::kTexto) return "s:" + x->texto;
  char buf[64];
  std::snprintf(buf, sizeof buf, "n:%.10g", x->numero);
  return buf;
}

TEST(VarnoScriptBase, StatementsAndPassesGiveTheirValuesAndErrors) {
  struct Caso {
    const char* script;
    const char* error;  // "" when the run succeeds; a prefix of the error text otherwise
    std::vector<std::pair<const char*, const char*>> vars;
  };
  const Caso casos[] = {
      {"", "", {}},
      {"x = 1; x; 3;", "", {{"x", "n:1"}}},
      {"a = 1 + 2 * 3;", "", {{"a", "n:7"}}},
      {"a = 10 - 2 + 3;", "", {{"a", "n:5"}}},
      {"a = 2 * 3 + 4 * 5;", "", {{"a", "n:26"}}},
      {"a = 8 / 2 * 2;", "", {{"a", "n:2"}}},
      {"a = 7 % 3;", "Syntax Error", {{"a", "n:7"}}},
      {"a = (7 % 3); b = (-7 % 3);", "", {{"a", "n:1"}, {"b", "n:-1"}}},
      {"a = -3; b = a * -2; c = 4 - -a;", "", {{"b", "n:6"}, {"c", "n:1"}}},
      {"b = !0; c = !2.5;", "", {{"b", "n:1"}, {"c", "n:0"}}},
      {"b = !'x';", "Syntax Error", {{"b", "-"}}},
      {"i = 5; i++; j = 1; j--; y = i++;", "", {{"i", "n:7"}, {"j", "n:0"}, {"y", "n:7"}}},
      {"i = 5; ++i;", "Syntax Error", {{"i", "n:5"}}},
      {"s = 'ab'; s << 3 << 'c';", "", {{"s", "s:ab3c"}}},
      {"s = ''; s << 2.5 << (1 + 1.5) << (1.5 * 2);", "", {{"s", "s:2.52.5000000000000003"}}},
      {"s = 'ab' + 'cd';", "", {{"s", "s:abcd"}}},
      {"n = 1 + 'a';", "Syntax Error", {{"n", "-"}}},
      {"a = 'b' > 'a'; b = 'B' < 'a'; c = '' < 'a'; d = 'a' == 'a';", "",
       {{"a", "n:1"}, {"b", "n:1"}, {"c", "n:1"}, {"d", "n:1"}}},
      {"x = 0; if (0.5) { x = 1; };", "", {{"x", "n:0"}}},
      {"x = 0; if ('') { x = 1; };", "", {{"x", "n:0"}}},
      {"x = 0; if ('0') { x = 1; };", "", {{"x", "n:1"}}},
      {"x = 0; if (0x10) { x = 1; };", "", {{"x", "n:1"}}},
      {"if (0) { a = 1; } else { a = 2; };", "", {{"a", "n:2"}}},
      {"if (0) a = 1; else a = 2;", "Syntax Error in linea", {{"a", "n:2"}}},
      {"n = 0; for (i = 0; i < 3; i++) { n += 1; };", "", {{"n", "n:3"}, {"i", "n:3"}}},
      {"i = 0; do { i++; } while (i < 3); j = 0; while (j < 4) { j += 2; };", "", {{"i", "n:3"}, {"j", "n:4"}}},
      {"i = 5; do { i++; } while (i < 3);", "", {{"i", "n:6"}}},
      {"n += 1;", "Unknown variable 'n' ", {}},
      {"function f(a, b) { return (a + b); }; x = f(1, 2);", "", {{"x", "n:3"}, {"a", "n:1"}, {"b", "n:2"}}},
      {"function f(a, b) { return (a + b); }; f(1);", "Wrong number of variables in call to declfunction", {}},
      {"function f() { x = 1; }; y = f();", "Value not accepted in assign.", {{"x", "n:1"}}},
      {"{ function g(x) { return (x); }; }; y = g(1);", "Alone Functions not allowed", {}},
      {"return (1);", "Undef Error in TVarnoScriptBase::Ejecuta", {}},
      {"x = 0; for (;;) { x = 1; };", "Undef Error in TVarnoScriptBase::Ejecuta", {{"x", "n:0"}}},
      {"a = 1 b = 2;", "Syntax Error in linea", {{"a", "n:1"}, {"b", "n:2"}}},
      {"a = 1 < 2 && 2 > 3 || 1; b = 0 && 1; c = 0 || 0;", "", {{"a", "n:1"}, {"b", "n:0"}, {"c", "n:0"}}},
      {"a = 0x1F + 1; b = -0x10;", "", {{"a", "n:32"}, {"b", "n:-16"}}},
      {"a = (5 % 0);", "Division by Zero", {{"a", "-"}}},
      {"a = (3000000000 % 2);", "Integer Overflow", {{"a", "-"}}},
      {"a = (-2147483648 % -1);", "", {{"a", "n:0"}}},
      {"function r(n) { return (r(n)); }; r(1);", "Too Many Nested Calls", {}},
      {"a = 1; b = .5;", "", {{"b", "n:0.5"}}},
      {"a = 1", "Unknown token to execute", {}},
      {"a = ();", "Syntax Error", {}},
      {"x = 1; x.y = 2;", "Should be an Object!", {}},
  };
  for (const Caso& c : casos) {
    TVarnoScript r;
    DString error;
    const bool ok = r.Ejecuta(c.script, error);
    EXPECT_EQ(ok, *c.error == 0) << c.script << " -> " << error.c_str();
    EXPECT_EQ(std::string(error.c_str()).substr(0, strlen(c.error)), c.error) << c.script;
    for (const auto& v : c.vars) EXPECT_EQ(Valor_Var(r, v.first), v.second) << c.script << " " << v.first;
  }
}

TEST(VarnoScriptBase, VariablesAndOutputSurviveFromRunToRunAndExitKeepsWhatRan) {
  TVarnoScript r;
  DString error;
  ASSERT_TRUE(r.Ejecuta("n = 0; for (i = 0; i < 1000; i++) { n += i; };", error));
  EXPECT_EQ(Valor_Var(r, "n"), "n:499500");
  ASSERT_TRUE(r.Ejecuta("VarnoScript.Echo('a' + n); ", error) == false);
  EXPECT_STREQ(error.c_str(), "Syntax Error");
  EXPECT_EQ(r.lugar_error, "line 1: VarnoScript.Echo('a' + n);");
  ASSERT_TRUE(r.Ejecuta("s = ''; s << n; VarnoScript.Echo(s); VarnoScript.Exit(); VarnoScript.Echo('x');", error));
  EXPECT_EQ(r.salida, "499500");
}

// An error names its line and the text there, in the file when the runner knows it; a prefix
// put before the file's text does not count.
TEST(VarnoScriptBase, AnErrorNamesItsFileLineAndText) {
  struct Caso {
    const char* script;
    const char* error;
    const char* lugar;
  };
  const Caso casos[] = {
      {"a = 1;\nb = (2;\nc = 3;", "Syntax Error", "s.qvs, line 2: b = (2;"},
      {"a = 1;\n\n  x = 'open;", "Syntax Error", "s.qvs, line 3: x = 'open;"},
      {"a = 1;\nb = 2 c;\n", "Syntax Error in linea", "s.qvs, line 2: b = 2 c;"},
      {"a = 1;\nif (1) {\n  q = z + 1;\n};", "Unknown variable 'z' ", "s.qvs, line 3: q = z + 1;"},
      {"function f() {\n  return (w);\n};\nx = 1;\ny = f() + 1;", "Unknown variable 'w' ", "s.qvs, line 2: return (w);"},
      {"a = 1;", "", ""},
  };
  for (const Caso& c : casos) {
    TVarnoScript r;
    r.fichero = "s.qvs";
    r.inicio_fichero = 4;
    DString error;
    r.Ejecuta(std::string("k=0;") + c.script, error);
    EXPECT_EQ(std::string(error.c_str()).substr(0, strlen(c.error)), c.error) << c.script;
    EXPECT_EQ(r.lugar_error, c.lugar) << c.script;
  }
}

// Nesting as deep as the parser allows runs; deeper evaluation, as recursion through deeply
// nested calls, stops with the nesting text instead of running out of stack; texts and
// scripts past their sizes stop with theirs.
TEST(VarnoScriptBase, DeepNestingRunsWithinTheLimitAndStopsWithItsTextBeyond) {
  const int n = TVarnoScriptGrammarParser::kMaxProfundidad;
  std::string abre, cierra, bloques, fin;
  for (int i = 0; i < n - 1; i++) abre += "(", cierra += ")", bloques += "{ ", fin += "}; ";
  TVarnoScript r;
  DString error;
  EXPECT_TRUE(r.Ejecuta("x = " + abre + "1 + 2" + cierra + ";", error)) << error.c_str();
  EXPECT_EQ(Valor_Var(r, "x"), "n:3");
  EXPECT_TRUE(r.Ejecuta(bloques + "y = 4; " + fin, error)) << error.c_str();
  EXPECT_EQ(Valor_Var(r, "y"), "n:4");
  std::string ifs;
  for (int i = 0; i < n; i++) ifs += "if (1) ";
  EXPECT_TRUE(r.Ejecuta(ifs + "z = 5;", error)) << error.c_str();
  EXPECT_EQ(Valor_Var(r, "z"), "n:5");
  EXPECT_FALSE(r.Ejecuta("function f(k) { return (" + abre + "f(k)" + cierra + "); }; f(1);", error));
  EXPECT_TRUE(std::string(error.c_str()) == kErrAnidamientoScript || std::string(error.c_str()) == "Too Many Nested Calls")
      << error.c_str();
  EXPECT_FALSE(r.Ejecuta("x = " + abre + "((1" + cierra + "));", error));
  EXPECT_STREQ(error.c_str(), kErrAnidamientoScript);
  // A text that doubles every round stops at its limit, not at the end of the memory.
  EXPECT_FALSE(r.Ejecuta("s = 'x'; while (1) { s << s; };", error));
  EXPECT_STREQ(error.c_str(), kErrTamanyoScript);
  EXPECT_FALSE(r.Ejecuta("s = 'x'; while (1) { s = s + s; };", error));
  EXPECT_STREQ(error.c_str(), kErrTamanyoScript);
  EXPECT_FALSE(r.Ejecuta(std::string(TVarnoScriptGrammarParser::kMaxTokens + 1, ';'), error));
  EXPECT_STREQ(error.c_str(), kErrTamanyoScript);
}

// One long expression takes time in proportion to its length: four times the terms, about
// four times the time (a quadratic pass gives sixteen; 10^5 terms once took 21 s).
TEST(VarnoScriptBase, ALongExpressionIsEvaluatedInLinearTime) {
  auto Tiempo = [](int terminos) {
    std::string s = "x = 0";
    for (int i = 0; i < terminos; i++) s += i % 3 == 0 ? " + 1" : i % 3 == 1 ? " * 1" : " - -1";
    s += ";";
    double mejor = 1e9;
    for (int k = 0; k < 3; k++) {
      TVarnoScript r;
      DString error;
      const auto t0 = std::chrono::steady_clock::now();
      EXPECT_TRUE(r.Ejecuta(s, error)) << error.c_str();
      mejor = std::min(mejor, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return mejor;
  };
  // Both lengths well past the caches, and a bound between linear (4, some 6 with the memory
  // the longer one touches) and quadratic (16). A loaded machine can slow one measure: the
  // best of a few rounds counts.
  double t1 = 0, t4 = 0, mejor = 1e9;
  for (int ronda = 0; ronda < 4 && mejor >= 11.0; ronda++) {
    t1 = Tiempo(50000);
    t4 = Tiempo(200000);
    mejor = std::min(mejor, t4 / t1);
  }
  EXPECT_LT(t4, 6.0);
  EXPECT_LT(mejor, 11.0) << t1 << " s, then " << t4 << " s";
}

// The compiled evaluator gives what the token passes give: the same error, output and
// variables, for the odd corners of the passes as for plain arithmetic.
TEST(VarnoScriptBase, CompiledRunsMatchTheTokenPasses) {
  const char* const scripts[] = {
      "a = 10 - 2 + 3; b = 8 / 2 * 2; c = 2 * -3; d = 4 - -a; e = -a - 1; f = !0 + !a;",
      "a = 7 % 3;", "a = (7 % 3); b = (-7 % 3); c = (5 % 0);", "a = (3000000000 % 2);",
      "x = 0.1 + 0.2; y = 1 / 3; z = x * 3; w = 0.123456789012345678; v = w + 0;",
      "x = 1e300 * 1e300; y = -x; z = (x - x); s = ''; s << z << ' ' << x;",
      "i = 5; i++; j = 1; j--; y = i++; k = (i)++;", "i = 5; ++i;", "i = 'a'; i++;",
      "s = 'ab'; s << 3 << 'c' << 2.5 << (1 + 1.5) << (1.5 * 2) << -1;", "s = 'a' + 'b' + 'c'; t = 'x' - 'y';",
      "a = 'b' > 'a'; b = 'B' < 'a'; c = '' < 'a'; d = 'a' == 'a'; e = 'a' != 'b'; f = 'a' <= 'a';",
      "n = 1 + 'a';", "x = 1; x += 2; x -= 0.5; x *= 4; x /= 3; y = (x += 1) * 2;",
      "x = 1; y = x += 2; z = (x = 5);", "a = 1 < 2 && 2 > 3 || 1; b = 0 && 1; c = 0 || 0; d = 1 == 1 == 1;",
      "a = 0x1F + 1; b = -0x10; c = 0x10 * 2;", "a = 1 b = 2;", "a = ();", "a = (1;", "a = 1 +;", "+ 1;",
      "x = 0; for (i = 0; i < 10; i++) { x += i * i; if (x > 20) { x -= 3; } else { x += 1; }; };",
      "i = 0; do { i = i + 2; } while (i < 9); j = 10; while (j > 0) { j -= 3; };",
      "function f(a, b) { return (a * b + 1); }; x = f(2, 3) + f(1, 1); y = f(f(1, 2), 2);",
      "function g(n) { if (n < 2) { return (1); }; return (n * g(n - 1)); }; x = g(10);",
      "function h() { return (w); }; w = 3; v = h() + 1; u = -h();", "function k(a) { a = a + 1; }; a = 1; r = k(5);",
      "function m(a, b) { return (a); }; m(1);", "x = 0; for (;;) { x = 1; };", "return (1);",
      "VarnoScript.Echo('a'); VarnoScript.Echo('b' + 'c'); x = VarnoScript.max(2, 5) - 1;",
      "x = VarnoScript.max(2, 5) * -VarnoScript.min(1, 3); s = ''; s << VarnoScript.RoundInt(2.5);",
      "v = Varnoxis.new('TArray'); v.SetValues(3, 1.5); n = v.Count(); e = v[1] + v.Elem(2);",
      "v = Varnoxis.Split('b,a,c', ','); v.Sort(); s = v[0] + v[2]; t = v.Elem(1);",
      "c = Varnoxis.new('TCoord'); c.lat = 41.5; c.lon = 2.25; x = c.lat + c.lon; y = c.lat - 1;",
      "s = 'abc'; n = s.strlen() + 1; t = s.strlen();", "x = 1; x.y = 2;", "n += 1;", "a = zz + 1;",
      "if (0) { a = 1; } else { a = 2; }; if ('') { b = 1; }; if ('0') { c = 1; }; if (0.5) { d = 1; };",
      "x = 0; if (x) { y = 1; }; if (!x) { z = 1; };", "a = -(1 + 2); b = 2 * -(a); c = (1) - 1;",
      "a = 1; b = a-1; c = a -1; d = a - - 1; e = 3 - 1 - 1;", "x = 5; y = x; x = 'now text'; z = y + 1;",
      "a = 2.5; b = a % 2; s = '' + 'q'; s << a;", "VarnoScript.Exit(); x = 1;",
      // Loops of one operator on numbers in each part, run in place.
      "x = 0; for (i = 0; i < 300; i++) x += 0.1; y = 1; for (j = 10; j > 0; j--) y *= 1.5; "
      "for (k = 0; k != 7; k += 1) x /= 3; for (m = -3; m++; m + 1) y -= 0.25; for (n = 1; n < 2; n *= 1) n = 2;",
      "s = 'a'; for (i = 0; i < 3; i++) s += 1; t = 0; for (j = 0; j < 3; j++) t += s;",
      // Results of steps whose slots are taken again by later steps of the same statement.
      "x = 2; y = (x + 2) * (x - 3) + VarnoScript.max(x * 2, 4 - x) - -(x) * 2 / (1 + x) + !x * 3 - (x += 1) * x;",
      "s = 'a'; t = (s + 'b') + (s + 'c') + ('d' + s); u = 1 + 2 * 3 - 4 / 2 + (5 - 1) * (2 + 2) - -(3 * 3);",
  };
  for (const char* script : scripts) {
    TVarnoScript pasos, compilado;
    pasos.solo_pasos = true;
    DString e1, e2;
    const bool ok1 = pasos.Ejecuta(script, e1), ok2 = compilado.Ejecuta(script, e2);
    EXPECT_EQ(ok1, ok2) << script;
    EXPECT_STREQ(e1.c_str(), e2.c_str()) << script;
    EXPECT_EQ(pasos.salida, compilado.salida) << script;
    // Every digit of the numbers, the kind of what is not one.
    auto Exacto = [](const TVarnoScript& r, const char* nombre) {
      const TVarVarnoScript* v = r.Variable(nombre);
      const TVarVarno* x = v ? dynamic_cast<const TVarVarno*>(v->Elemento()) : nullptr;
      if (!x) return std::string(v ? "obj" : "-");
      char buf[64];
      std::snprintf(buf, sizeof buf, "%d:%.17g:%d:", x->clase, x->numero, x->entero);
      return buf + x->texto;
    };
    for (const char* v : {"a", "b", "c", "d", "e", "f", "i", "j", "k", "n", "r", "s", "t", "u", "v", "w", "x", "y", "z"})
      EXPECT_EQ(Exacto(pasos, v), Exacto(compilado, v)) << script << " " << v;
  }
}

// Expressions drawn by tools/gen_script_expresiones.py with the values of its own model of
// the passes.
TEST(VarnoScriptBase, RandomExpressionsMatchAnIndependentModelOfThePasses) {
  std::ifstream f(varno_test::FixturesDir() + "/script/expresiones.txt");
  ASSERT_TRUE(f.good());
  std::string linea;
  int n = 0;
  TVarnoScript r;
  while (std::getline(f, linea)) {
    const size_t tab = linea.find('\t');
    ASSERT_NE(tab, std::string::npos);
    const std::string expresion = linea.substr(0, tab);
    const double esperado = std::stod(linea.substr(tab + 1));
    DString error;
    ASSERT_TRUE(r.Ejecuta("r = (" + expresion + ");", error)) << expresion << " -> " << error.c_str();
    const TVarVarno* v = dynamic_cast<const TVarVarno*>(r.Variable("r")->Elemento());
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->numero, esperado, 1e-9 * std::max(1.0, std::fabs(esperado))) << expresion;
    n++;
  }
  EXPECT_EQ(n, 2000);
}

}  // namespace
