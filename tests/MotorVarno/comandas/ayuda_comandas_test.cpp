// The manual's pages and the commands' one-line help, by the program's language.
#include "MotorVarno/comandas/ayuda_comandas.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using varno_test::TempDir;

// A program folder of the test's own, with a manual of one page in each language and its help
// file; the program folder and the language are put back afterwards, and the help read again.
class AyudaComandas : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Run("mkdir -p '" + d.file("manual/en") + "' '" + d.file("manual/es") + "'");
    varno_test::WriteFile(d.file("manual/en/index.html"), "<html></html>");
    varno_test::WriteFile(d.file("manual/en/contents.html"), "<html></html>");
    varno_test::WriteFile(d.file("manual/es/index.html"), "<html></html>");
    varno_test::WriteFile(d.file("manual/menu_help.txt"),
                          "# comment | 1 | 2\n"
                          "701 | Opens a track | Abre un track\n"
                          "  702|Lists the tracks|  \n"
                          "703 | Graphs\n"
                          "x704 | not a number | no\n"
                          "99999999 | too long | no\n"
                          "\n"
                          "705 | Adds | Añade | extra column\n");
    TStringNomFitx::Set_this_Path_Exe(d.file("varnoxis").c_str());
    Olvida_Ayuda_Comandas();
  }
  void TearDown() override {
    Config.general.num_idioma = idioma;
    TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
    Olvida_Ayuda_Comandas();
  }
  std::string Ayuda(int comanda) {
    DString t;
    return Ayuda_Comanda(comanda, t) ? std::string(t.c_str()) : std::string("(none)");
  }

  TempDir d;
  std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  int idioma = Config.general.num_idioma.Get();
};

TEST_F(AyudaComandas, EachCommandHasItsTextInTheLanguageOrTheEnglishOne) {
  struct Caso {
    int comanda;
    const char *ingles, *espanol;
  };
  const Caso casos[] = {
      {701, "Opens a track", "Abre un track"},
      {702, "Lists the tracks", "Lists the tracks"},  // no Spanish text: the English one
      {703, "Graphs", "Graphs"},
      {705, "Adds", "Añade"},
      {704, "(none)", "(none)"},  // a row that does not start with a number is skipped
      {706, "(none)", "(none)"},
  };
  for (int idioma = 0; idioma < 3; idioma++) {
    Config.general.num_idioma = idioma;
    for (const Caso& c : casos)
      EXPECT_EQ(Ayuda(c.comanda), idioma == 1 ? c.espanol : c.ingles) << c.comanda << " language " << idioma;
  }
}

TEST_F(AyudaComandas, APageTheLanguageLacksComesFromTheEnglishManual) {
  Config.general.num_idioma = 1;
  EXPECT_EQ(std::string(Pagina_Manual("index.html").c_str()), d.file("manual/es/index.html"));
  EXPECT_EQ(std::string(Pagina_Manual("contents.html").c_str()), d.file("manual/en/contents.html"));
  EXPECT_EQ(std::string(Pagina_Manual("index.html#open").c_str()), d.file("manual/es/index.html#open"));
  Config.general.num_idioma = 7;  // a language the manual is not written in
  EXPECT_EQ(std::string(Pagina_Manual("index.html").c_str()), d.file("manual/en/index.html"));
}

TEST_F(AyudaComandas, WithoutAHelpFileNoCommandHasHelp) {
  varno_test::Run("rm '" + d.file("manual/menu_help.txt") + "'");
  Olvida_Ayuda_Comandas();
  EXPECT_EQ(Ayuda(Command_Vuelos_Abrir), "(none)");
}

}  // namespace
