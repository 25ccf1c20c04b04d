// A command file as xmllint reads it: well formed, with the menu's items and attributes.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/comandas/comandas.h"
#include "support/TestSupport.h"

TEST(ComandasOracle, XmllintReadsTheCommandFile) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  std::string nombre = dir.file("menu.cxml");
  TVectorComandas m, sub;
  sub.Anyade_Comanda(510, "A & B <1>", "T");
  m.Anyade_Popup("Files \"recent\"", sub, 509);
  m.Anyade_Comanda(701);
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfEscritura | mfTexto | mfSinBOM));
    ASSERT_TRUE(m.Guarda_Vector_XML(f, 0));
  }
  varno_test::RunResult r = varno_test::Run("xmllint --noout '" + nombre + "' && echo ok");
  EXPECT_EQ(r.output, "ok\n");
  r = varno_test::Run("xmllint --xpath 'string(/Menu/Item[1]/Submenu/Item/@name)' '" + nombre + "'");
  EXPECT_EQ(r.output, "A & B <1>");
  r = varno_test::Run("xmllint --xpath 'string(/Menu/Item[1]/@name)' '" + nombre + "'");
  EXPECT_EQ(r.output, "Files \"recent\"");
  r = varno_test::Run("xmllint --xpath 'count(/Menu/Item)' '" + nombre + "'");
  EXPECT_EQ(r.output, "2");
}
