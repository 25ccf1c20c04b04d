// Command files as xmllint checks them against the schema shipped with the data.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// The shell folds stderr into the output because xmllint reports its verdict there. A good file
// gives "validates" and a bad one "fails to validate", so callers search for "validates", which
// the second text does not contain.
std::string Valida(const std::string& fichero) {
  const std::string rng = varno_test::DataDir() + "/cxml.rng";
  return varno_test::Run("xmllint --noout --relaxng '" + rng + "' '" + fichero + "' 2>&1 && echo ok").output;
}

// Flattens a menu into one string so that two menus compare in a single check; a submenu follows
// its item in brackets, at any depth. The item's version and default mark are left out, so a
// difference there goes unseen.
std::string Ids(const TVectorComandas& m) {
  std::string s;
  for (int i = 0; i < m.Numero(); i++) {
    s += std::to_string(m[i].comanda) + "/" + m[i].nombre.c_str() + "/" + m[i].parametro.c_str() + "/" +
         m[i].icono.c_str() + "/" + m[i].vista.c_str() + "/" + std::to_string(m[i].tecla);
    if (m[i].submenu) s += "[" + Ids(*m[i].submenu) + "]";
    s += ";";
  }
  return s;
}

}  // namespace

TEST(VectorComandasOracle, ShippedDefaultsFollowTheSchema) {
  VARNO_REQUIRE_TOOL("xmllint");
  int n = 0;
  for (const char* carpeta : {"buttons_Land", "buttons_Air", "buttons_Sea"}) {
    for (const char* v : {"buttons", "buttons2D", "buttons3D", "keys", "MovingMap", "main", "left", "EditPol"}) {
      // Index 8 is the letter after "buttons_", so buttons_Land gives buttonsL_D.cxml and
      // buttons_Air gives buttonsA_D.cxml.
      const std::string f = varno_test::DataDir() + "/" + carpeta + "/" + v + carpeta[8] + "_D.cxml";
      ASSERT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) << f;
      EXPECT_NE(Valida(f).find("validates"), std::string::npos) << f;
      n++;
    }
  }
  EXPECT_EQ(n, 24);
}

TEST(VectorComandasOracle, SavedMenusFollowTheSchemaAndReadBackEqual) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  TVectorComandas m((dir.file("main.cxml")).c_str(), 0);
  TVectorComandas tercero, segundo;
  tercero.Anyade_Comanda(Command_Archivo_RecentFiles_Primero, "A & B <1>", "T");
  int i = tercero.Anyade_Comanda(Command_Vuelos_ColorVariable, false, nullptr, "24", ".campo3", -1, false);
  tercero[i].vista = "2D";
  tercero[i].tecla = 65;
  // The menus are filled from the inside out, so each is complete before it is added to its
  // parent. These quotes, like the & and < above, must be escaped in XML to read back equal.
  segundo.Anyade_Popup("Recent \"files\"", tercero, 509);
  segundo.Anyade_Comanda(Command_Separador);
  m.Anyade_Popup("File", segundo, -1);
  m.Anyade_Comanda(Command_Vuelos_Abrir);
  ASSERT_TRUE(m.GuardaXML());
  // The constructor can add the letter of the mode to the name, so the saved file is found through
  // NomFitx and not as main.cxml.
  const std::string f = m.NomFitx.c_str();
  EXPECT_NE(Valida(f).find("validates"), std::string::npos) << varno_test::ReadFile(f);
  TVectorComandas leido;
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(f.c_str()), error)) << error.c_str();
  EXPECT_EQ(Ids(leido), Ids(m));
  EXPECT_EQ(leido.version, m.version);

  // The schema is not a blank cheque: an item without its command is refused.
  varno_test::WriteFile(dir.file("bad.cxml"), "<Menu><Item name=\"x\"/></Menu>");
  EXPECT_EQ(Valida(dir.file("bad.cxml")).find("validates"), std::string::npos);
}
