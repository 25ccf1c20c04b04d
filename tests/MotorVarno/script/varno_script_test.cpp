// The runner bound to the program: command strings, the root functions, settings through a
// real settings file, and elements held by id so that a closed one fails cleanly.
#include "MotorVarno/script/varno_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/programa/version.h"
#include "support/TestSupport.h"

namespace {

std::string Texto_Var(const TVarnoScript& r, const char* nombre) {
  const TVarVarnoScript* v = r.Variable(nombre);
  const TVarVarno* x = v ? dynamic_cast<const TVarVarno*>(v->Elemento()) : nullptr;
  if (!x) return "-";
  if (x->clase == TVarVarno::kTexto) return x->texto;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", x->numero);
  return buf;
}

std::string Error_De(TVarnoScript& r, const std::string& script) {
  DString error;
  return r.Ejecuta(script, error) ? std::string("ok") : std::string(error.c_str());
}

TEST(VarnoScript, CommandStringsSubstituteTheirPartsInOrder) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("a.qvs"), "X Y A B");
  struct Caso {
    std::string partes, script;
  };
  const Caso casos[] = {
      {"|X=1|Y", "1 Y A B"},
      {"|A=1=2", "X Y A B"},
      {"|A=B|B=C", "X Y C C"},
      {"||=5|X=XX", "XX Y A B"},
  };
  for (const Caso& c : casos) {
    std::string script = "old";
    EXPECT_TRUE(TVarnoScript::ParseScript(d.file("a.qvs") + c.partes, script));
    EXPECT_EQ(script, c.script) << c.partes;
  }
  std::string script = "old";
  EXPECT_TRUE(TVarnoScript::ParseScript(d.file("none.qvs") + "|X=1", script));
  EXPECT_EQ(script, "old");
}

TEST(VarnoScript, RootFunctionsAnswerAndRefuse) {
  const int v = Version_Programa_100();
  char pide_igual[32], pide_mas[32];
  std::snprintf(pide_igual, sizeof pide_igual, "%d.%02d", v / 100, v % 100);
  std::snprintf(pide_mas, sizeof pide_mas, "%d.%02d", (v + 1) / 100, (v + 1) % 100);
  struct Caso {
    std::string script, error, var, valor;
  };
  const Caso casos[] = {
      {"a = VarnoScript.RoundInt(2.5);", "ok", "a", "3"},
      {"a = VarnoScript.RoundInt(-2.5);", "ok", "a", "-3"},
      {"a = VarnoScript.RoundInt(0);", "ok", "a", "0"},
      {"a = VarnoScript.max(2, 7.5); b = VarnoScript.min(2, 7.5);", "ok", "b", "2"},
      {"a = VarnoScript.GetVersion();", "ok", "a", std::to_string(v)},
      {std::string("VarnoScript.RequiredVersion(") + pide_igual + "); a = 1;", "ok", "a", "1"},
      {std::string("VarnoScript.RequiredVersion(") + pide_mas + "); a = 1;",
       "This VarnoScript is designed for a newer version or Varnoxis", "a", "-"},
      {"a = VarnoScript.CreateRandom(5, 5);", "ok", "a", "5"},
      {"a = VarnoScript.RoundInt(1, 2);", "Too few parametes in call to 'RoundInt' ", "a", "-"},
      {"a = VarnoScript.RoundInt('x');", "Should be Numeric!", "a", "-"},
      {"Monitor.Pause();", "Unknown function 'Pause' ", "", ""},
      {"VarnoScript.Nada();", "Unknown function 'Nada' ", "", ""},
      {"f(1);", "Alone Functions not allowed", "", ""},
      {"a = b;", "Unknown variable 'b' ", "", ""},
      {"a = {};", "{} Not admited in assing.", "", ""},
      {"Varnoxis.Config.A = 1;", "Wrong Config Property", "", ""},
      {"a = Varnoxis.Config.A.B.C;", "Wrong Config Property", "", ""},
      {"a = VarnoScript.ObjectAtPtr(4000000000);", "Integer Overflow", "", ""},
      {"a = VarnoScript.ObjectAtPtr(0);", "Error, wrong ptr at ObjectAtPtr", "", ""},
      {"a = TBroadcast;", "ok", "a", "TBroadcast"},
  };
  for (const Caso& c : casos) {
    TVarnoScript r;
    EXPECT_EQ(Error_De(r, c.script), c.error) << c.script;
    if (!c.var.empty()) EXPECT_EQ(Texto_Var(r, c.var.c_str()), c.valor) << c.script;
  }
}

TEST(VarnoScript, CreateRandomDrawsEveryValueOfItsRange) {
  TVarnoScript r;
  ASSERT_EQ(Error_De(r, "s = ''; for (i = 0; i < 600; i++) { s << VarnoScript.CreateRandom(1, 6); };"), "ok");
  const std::string s = Texto_Var(r, "s");
  ASSERT_EQ(s.size(), 600u);
  std::set<char> vistos(s.begin(), s.end());
  EXPECT_EQ(vistos, (std::set<char>{'1', '2', '3', '4', '5', '6'}));
}

TEST(VarnoScript, SettingsAreReadAndWrittenThroughTheSettingsFile) {
  varno_test::EntornoConfig env;
  Config.Init();
  TVarnoScript r;
  std::string cambiada;
  r.hooks.config_cambiada = [&](const char* s, const char* k) {
    cambiada = std::string(s) + "/" + k;
    return true;
  };
  ASSERT_EQ(Error_De(r, "Varnoxis.Config.Tracks.Default_IGC_Name = 'abc'; x = Varnoxis.Config.Tracks.Default_IGC_Name;"),
            "ok");
  EXPECT_EQ(Texto_Var(r, "x"), "abc");
  EXPECT_EQ(cambiada, "Tracks/Default_IGC_Name");
  ASSERT_TRUE(Config.Flush());
  const auto leido = varno_test::Run(std::string(varno_test::Python()) +
                                     " -c \"import configparser,sys; c=configparser.ConfigParser(strict=False, "
                                     "interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding='utf-8-sig'); "
                                     "print(c['Tracks']['Default_IGC_Name'])\" '" +
                                     env.App("gps.ini") + "'");
  EXPECT_EQ(leido.status, 0);
  EXPECT_EQ(leido.output, "abc\n");
}

TEST(VarnoScript, ElementsAreHeldByIdAndAClosedOneFailsCleanly) {
  auto e = std::make_unique<TElementoGPS>(255, nullptr);
  const std::string id = std::to_string(e->Id_Ejecucion());
  {
    TVarnoScript r;
    ASSERT_EQ(Error_De(r, "o = VarnoScript.ObjectAtPtr(" + id + "); p = o; x = 5; x = o;"), "ok");
    EXPECT_EQ(r.Variable("x")->Elemento(), e.get());
    EXPECT_FALSE(r.Variable("x")->propio);
    r.hooks.verifica_objeto = [](TElementoGPS*) { return false; };
    EXPECT_EQ(Error_De(r, "q = VarnoScript.ObjectAtPtr(" + id + ");"), "Error, wrong ptr at ObjectAtPtr");
  }
  // The runner does not destroy what it only refers to.
  EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion((uint32_t)std::stoul(id)), e.get());

  TVarnoScript r;
  ASSERT_EQ(Error_De(r, "o = VarnoScript.ObjectAtPtr(" + id + ");"), "ok");
  e.reset();
  EXPECT_EQ(Error_De(r, "p = o;"), "Internal VarnoScript Error");
  EXPECT_EQ(Error_De(r, "p = VarnoScript.ObjectAtPtr(" + id + ");"), "Error, wrong ptr at ObjectAtPtr");
}

}  // namespace
