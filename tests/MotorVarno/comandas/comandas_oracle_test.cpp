// A command file as xmllint reads it: well formed, with the menu's items and attributes.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/comandas/comandas.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

TEST(ComandasOracle, XmllintReadsTheCommandFile) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  std::string nombre = dir.file("menu.cxml");
  TVectorComandas m, sub;
  sub.Anyade_Comanda(Command_Archivo_RecentFiles_Primero, "A & B <1>", "T");
  m.Anyade_Popup("Files \"recent\"", sub, 509);
  m.Anyade_Comanda(Command_Vuelos_Abrir);
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfEscritura | mfTexto | mfSinBOM));
    ASSERT_TRUE(m.Guarda_Vector_XML(f, 0));
  }
  // Versions of xmllint differ on a line end after a --xpath answer.
  auto xpath = [&nombre](const std::string& expr) {
    std::string s = varno_test::Run("xmllint --xpath '" + expr + "' '" + nombre + "'").output;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  };
  varno_test::RunResult r = varno_test::Run("xmllint --noout '" + nombre + "' && echo ok");
  EXPECT_EQ(r.output, "ok\n");
  EXPECT_EQ(xpath("string(/Menu/Item[1]/Submenu/Item/@name)"), "A & B <1>");
  EXPECT_EQ(xpath("string(/Menu/Item[1]/@name)"), "Files \"recent\"");
  EXPECT_EQ(xpath("string(/Menu/Item[1]/Submenu/Item/@param)"), "T");
  EXPECT_EQ(xpath("count(/Menu/Item)"), "2");
}
