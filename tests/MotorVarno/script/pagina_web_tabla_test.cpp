// The HTML table page: the table and its header appear only with the first row, cells are
// split per column, titles are escaped, bitmaps become PNGs in images/ (reused on a second
// export), image sources are percent-encoded and a page that cannot be written says so
// without touching the old one.
#include "MotorVarno/script/pagina_web_tabla.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

int Cuenta(const std::string& s, const std::string& que) {
  int n = 0;
  for (size_t p = s.find(que); p != std::string::npos; p = s.find(que, p + 1)) n++;
  return n;
}

TEST(PaginaWebTabla, TheTableAndItsHeaderComeWithTheFirstRowOnly) {
  TPaginaWEBTabla vacia("t", TStringNomFitx("/tmp/x.html"), false);
  vacia.Anyade_Header("A", 1);
  EXPECT_EQ(std::string(vacia.Texto().c_str()).find("<table"), std::string::npos);

  TPaginaWEBTabla p("<T&>", TStringNomFitx("/tmp/x.html"), false);
  p.Anyade_Header("a<b", 1);
  p.Anyade_Header("B", 3);
  p.Anyade_Header("C", 0);
  p.Anyade_Item_Tabla(DString("x"));
  p.Anyade_Item_Tabla(DString("y"));
  p.Fin_Linea();
  p.Anyade_Linea_Tabla(DString("a\t\tc"));
  p.Anyade_Linea_Tabla(DString("solo"));
  const std::string t = p.Texto().c_str();
  EXPECT_NE(t.find("<title>&lt;T&amp;&gt;</title>"), std::string::npos);
  EXPECT_NE(t.find("<meta name=\"GENERATOR\" content=\"Varnoxis\">"), std::string::npos);
  EXPECT_NE(t.find("<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">"), std::string::npos);
  EXPECT_NE(t.find("   <td width=\"25%\">&nbsp;a&lt;b</td>"), std::string::npos);
  EXPECT_NE(t.find("   <td width=\"75%\">&nbsp;B</td>"), std::string::npos);
  EXPECT_EQ(Cuenta(t, "<table"), 1);
  EXPECT_EQ(Cuenta(t, "<tr>"), 4);  // header, one row of cells, two whole rows
  EXPECT_NE(t.find("&nbsp;x</td>\r\n   <td width=\"75%\">&nbsp;y</td>\r\n</tr>"), std::string::npos);
  EXPECT_NE(t.find("&nbsp;a</td>\r\n   <td width=\"75%\">&nbsp;</td>\r\n   <td width=\"0%\">&nbsp;c</td>"),
            std::string::npos);
  EXPECT_NE(t.find("&nbsp;solo</td>\r\n   <td width=\"75%\">&nbsp;</td>\r\n   <td width=\"0%\">&nbsp;</td>"),
            std::string::npos);
}

TEST(PaginaWebTabla, EscapingAndEncodingTables) {
  struct Caso {
    const char* entrada;
    const char* html;
    const char* url;
  };
  const Caso casos[] = {
      {"<b>&\"x", "&lt;b&gt;&amp;&quot;x", "%3Cb%3E%26%22x"},
      {"it's", "it&#39;s", "it%27s"},
      {"images/a b.png", "images/a b.png", "images/a%20b.png"},
      {"caf\xc3\xa9", "caf\xc3\xa9", "caf%C3%A9"},
  };
  for (const Caso& c : casos) {
    EXPECT_STREQ(TPaginaWEBTabla::Escapa_HTML(c.entrada).c_str(), c.html) << c.entrada;
    EXPECT_STREQ(TPaginaWEBTabla::Codifica_URL(c.entrada).c_str(), c.url) << c.entrada;
  }
}

TEST(PaginaWebTabla, BitmapsGoToImagesAsPngsAndAreReusedOnTheNextExport) {
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  TDibIGyMask bmp;
  ASSERT_TRUE(bmp.Crea(6, 4, 24, false));
  bmp.nom_fitx = "/x/icons/flag.bmp";
  const std::string png = dir.file("images/icons_flag.png");
  for (int vez = 0; vez < 2; vez++) {
    TPaginaWEBTabla p("t", TStringNomFitx(dir.file("p.html").c_str()), false);
    p.Anyade_Header("I", 1);
    DString error;
    ASSERT_TRUE(p.Anyade_Imagen_Tabla(bmp, error)) << error.c_str();
    p.Fin_Linea();
    EXPECT_NE(std::string(p.Texto().c_str()).find("<img src=\"images/icons_flag.png\" height=\"4\"  width=\"6\" border=\"0\" >"),
              std::string::npos);
    ASSERT_TRUE(p.Guarda(error)) << error.c_str();
    if (vez == 0) varno_test::WriteFile(png, "kept");  // a second export must not rewrite it
  }
  EXPECT_EQ(varno_test::ReadFile(png), "kept");
}

TEST(PaginaWebTabla, AFailedWriteReportsTheFileAndLeavesTheOldPage) {
  varno_test::TempDir dir;
  const std::string viejo = dir.file("p.html");
  varno_test::WriteFile(viejo, "old");
  TPaginaWEBTabla p("t", TStringNomFitx(dir.file("no/such/p.html").c_str()), false);
  DString error;
  EXPECT_FALSE(p.Guarda(error));
  EXPECT_NE(std::string(error.c_str()).find("no/such/p.html"), std::string::npos);
  EXPECT_EQ(varno_test::ReadFile(viejo), "old");
}

}  // namespace
