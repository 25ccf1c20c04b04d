// HTML templates: text outside blocks is copied byte for byte, blocks are replaced by their
// output, parameters arrive decoded as string values (an encoded separator stays inside its
// value and nothing of them becomes script), and a failed run writes nothing.
#include "MotorVarno/script/varno_script_html.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/TestSupport.h"

namespace {

TEST(VarnoScriptHtml, QueryTextsBecomeDecodedNameValuePairs) {
  struct Caso {
    const char* consulta;
    bool ok;
    TParametrosScript pares;
  };
  const Caso casos[] = {
      {"a=1&b=2", true, {{"a", "1"}, {"b", "2"}}},
      {"a=1%3Bb%3D2", true, {{"a", "1;b=2"}}},
      {"a=1;b=2", true, {{"a", "1"}, {"b", "2"}}},
      {"t=x+y%26z&&a", true, {{"t", "x y&z"}, {"a", ""}}},
      {"a=1&a=%22q%22", true, {{"a", "\"q\""}}},
      {"", true, {}},
      {"a=%zz", false, {}},
      {"a=%4", false, {}},
      {"a=x%00y", false, {}},
      {"1a=2", false, {}},
      {"a%20b=1", false, {}},
      {"=1", false, {}},
  };
  for (const Caso& c : casos) {
    TParametrosScript pares{{"viejo", "x"}};
    DString error;
    EXPECT_EQ(Lee_Parametros_URL(c.consulta, pares, error), c.ok) << c.consulta;
    EXPECT_EQ(pares, c.pares) << c.consulta;
    EXPECT_EQ(error.strlen() > 0, !c.ok) << c.consulta;
  }
  std::string muchos;
  for (int i = 0; i < 300; i++) muchos += "p" + std::to_string(i) + "=1&";
  TParametrosScript pares;
  DString error;
  EXPECT_FALSE(Lee_Parametros_URL(muchos.c_str(), pares, error));
}

TEST(VarnoScriptHtml, BlocksAreReplacedByTheirOutputAndTheRestCopiedUnchanged) {
  varno_test::TempDir d;
  const TParametrosScript pares = {{"a", "1"}, {"b", "<@@@[a]@@@> & \"x\""}};
  struct Caso {
    std::string plantilla, pagina;
  };
  const Caso casos[] = {
      {std::string("no blocks\r\n\0bytes\xff", 19), std::string("no blocks\r\n\0bytes\xff", 19)},
      {"a<@@@[ ]@@@>b", "ab"},
      // A block's output is text, markers included: the scan goes on after it.
      {"x<@@@[VarnoScript.Echo(a);]@@@>y<@@@[\n VarnoScript.Echo(b);\t]@@@>z", "x1y<@@@[a]@@@> & \"x\"z"},
      {"<@@@[VarnoScript.Echo('<@@' + '@[a = 2;]@' + '@@>');]@@@>", "<@@@[a = 2;]@@@>"},
      {"]@@@>k<@@@[VarnoScript.Echo(a);]@@@>", "]@@@>k1"},
      {"<@@@[VarnoScript.Echo(a);]@@@> and <@@@[a", "1 and <@@@[a"},
      {"<@@<@@@[VarnoScript.Echo(a);]@@@>@[a]@@@>", "<@@1@[a]@@@>"},
      // Variables carry over from block to block; the parameters start each block afresh.
      {"<@@@[n = 3; a = 'z';]@@@><@@@[VarnoScript.Echo(a); s = ''; s << n; VarnoScript.Echo(s);]@@@>", "13"},
  };
  int i = 0;
  for (const Caso& c : casos) {
    const std::string t = d.file("t" + std::to_string(i) + ".hqvs"), p = d.file("t" + std::to_string(i++) + ".html");
    varno_test::WriteFile(t, c.plantilla);
    TVarnoScriptHtml script;
    DString error;
    ASSERT_TRUE(script.Parse(TStringNomFitx(t.c_str()), pares, TStringNomFitx(p.c_str()), error)) << error.c_str();
    EXPECT_EQ(varno_test::ReadFile(p), c.pagina) << c.plantilla;
    EXPECT_EQ(script.parametros, pares);
  }
  // Many blocks, each output moved in front of the rest in its turn, with a marker's start
  // left just before a block.
  std::string larga = "<@@", esperada = "<@@";
  const std::string relleno(300, 'x');
  for (int b = 0; b < 500; b++) larga += relleno + "<@@@[VarnoScript.Echo(a);]@@@>", esperada += relleno + "1";
  varno_test::WriteFile(d.file("larga.hqvs"), larga);
  TVarnoScriptHtml script;
  DString error;
  ASSERT_TRUE(script.Parse(TStringNomFitx(d.file("larga.hqvs").c_str()), pares,
                           TStringNomFitx(d.file("larga.html").c_str()), error)) << error.c_str();
  EXPECT_TRUE(varno_test::ReadFile(d.file("larga.html")) == esperada);
}

TEST(VarnoScriptHtml, AFailedRunWritesNothingAndSaysWhy) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("page.html"), "old");
  varno_test::WriteFile(d.file("t.hqvs"), "<@@@[x = a;]@@@><@@@[ ]@@@><@@@[x = (a;]@@@>");
  TVarnoScriptHtml script;
  DString error;
  const TStringNomFitx pagina(d.file("page.html").c_str());
  EXPECT_FALSE(script.Parse(TStringNomFitx(d.file("t.hqvs").c_str()), {{"a", "1"}}, pagina, error));
  EXPECT_STREQ(error.c_str(), "Syntax Error");
  EXPECT_EQ(varno_test::ReadFile(d.file("page.html")), "old");
  struct stat st;
  EXPECT_NE(stat((d.file("page.html") + ".$$$").c_str(), &st), 0);

  EXPECT_FALSE(script.Parse(TStringNomFitx(d.file("none.hqvs").c_str()), {}, pagina, error));
  EXPECT_EQ(std::string(error.c_str()), "The file " + d.file("none.hqvs") + " cannot be opened");

  varno_test::WriteFile(d.file("ok.hqvs"), "ok");
  const std::string fuera = d.file("missing/page.html");
  EXPECT_FALSE(script.Parse(TStringNomFitx(d.file("ok.hqvs").c_str()), {}, TStringNomFitx(fuera.c_str()), error));
  EXPECT_EQ(std::string(error.c_str()), "The file " + fuera + " cannot be written");
}

}  // namespace
