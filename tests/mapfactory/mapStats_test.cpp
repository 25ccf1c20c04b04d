#include "mapfactory/mapStats.h"

#include <gtest/gtest.h>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "support/TestSupport.h"

namespace {

TEST(MapStats, ChildrenByNameWithSumsAndUseCounts) {
  TMapStats raiz("root", false, 5);
  raiz.SumarizeIt(true);
  TMapStats& a = raiz.Get("Points", false, 5);
  a.Add(10);
  a.Add(2000000000);
  a.Add(2000000000);  // 64-bit sums
  a.AddOriginalSize(7);
  a.SetBits(12);
  a.SetElements(3);
  TMapStats& a2 = raiz.Get("Points", true, 1);
  EXPECT_EQ(&a, &a2) << "the same name gives the same node";
  EXPECT_TRUE(a2.CuentaHijos()) << "a child made by a counting node counts too";
  raiz.Get("points", false, 5);  // names are exact
  EXPECT_EQ(raiz.NumHijos(), 2);
  EXPECT_EQ(a.Codificados(), 4000000010LL);
  EXPECT_EQ(a.Originales(), 7);
  EXPECT_EQ(a.Bits(), 12);
  EXPECT_EQ(a.Elementos(), 3);
  EXPECT_EQ(a.Usos(), 2) << "a summing parent counts each call";

  // The counting passes down; a node that does not count leaves its children's counts alone.
  TMapStats& sub = a.Get("Algorithm1", false, 5);
  a.Get("Algorithm1", false, 5);
  EXPECT_EQ(sub.Usos(), 2);
  EXPECT_EQ(a.NumHijos(), 1);
  TMapStats suelto("loose");
  TMapStats& h = suelto.Get("x");
  suelto.Get("x");
  EXPECT_EQ(h.Usos(), 0);
}

TEST(SerieEncoder, ReportsSizesToTheStatistics) {
  TMapStats raiz("root", false, 5);
  TEncoderPacketBits w;
  w.InitDynamic(256);
  TEncoderPacketBits::TSerie s(40, 12, false);
  for (int i = 0; i < 40; i++) s << 1000 + i;
  w << s;
  s.SetStats(raiz, "Points");
  s.SetStats(raiz, "Points");
  TMapStats& nodo = raiz.Get("Points", false, 5);
  DString nombre("Algorithm");
  nombre << s.Algoritmo();
  TMapStats& hijo = nodo.Get(nombre.c_str(), false, 5);
  EXPECT_EQ(nodo.Codificados(), 2 * w.TotalSizeBytes());
  EXPECT_EQ(nodo.Originales(), 2 * (40 * 12 / 8 + 1));
  EXPECT_EQ(hijo.Codificados(), nodo.Codificados());
  EXPECT_EQ(hijo.Bits(), s.BitsElemento());
  EXPECT_EQ(hijo.Elementos(), 40);
  EXPECT_EQ(nodo.NumHijos(), 1);

  TEncoderPacketBits::TSerie vacia(0, 12, false);
  w << vacia;
  vacia.SetStats(raiz, "Empty");
  EXPECT_EQ(raiz.NumHijos(), 1) << "a series without values reports nothing";
}

std::string Texto(TMapStats& s, bool full = false) {
  DString t;
  s.ToString(t, full);
  return t.c_str();
}

std::string Xml(TMapStats& s, const std::string& fichero, bool full = false) {
  {
    TFicheroQRB f;
    EXPECT_TRUE(f.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario));
    EXPECT_TRUE(s.ToXML(f, full));
  }
  return varno_test::ReadFile(fichero);
}

TEST(MapStats, PlainNodesRenderAsTheirNameAlone) {
  varno_test::TempDir tmp;
  TMapStats hoja("Leaf");
  EXPECT_EQ(Texto(hoja), "\r\nLeaf");
  EXPECT_EQ(Xml(hoja, tmp.file("a.xml")), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Leaf/>\r\n");
}

// A run's tree: a leaf fetched twice under a counting parent, a summarised layer list, a
// hidden node, sizes that leave an unknown share and a name XML does not take as it is.
TEST(MapStats, TextAndXmlOfARunTree) {
  varno_test::TempDir tmp;
  TMapStats raiz("Map", false, 5);
  raiz.Add(1000);
  TMapStats& celdas = raiz.Get("Cells");
  celdas.SumarizeIt(true);
  celdas.Add(600);
  celdas.Get("Cell").Add(600);
  EXPECT_EQ(celdas.Get("Cell").Usos(), 2);
  TMapStats& capas = raiz.Get("Layers & <more>");
  capas.SumarizeIt(false);
  capas.Get("Layer0").Add(150);
  capas.Get("Layer1").Add(50);
  capas.Add(200);
  raiz.Get("Secret").HideIt()->Add(100);

  const std::string t = Texto(raiz);
  EXPECT_NE(t.find("\r\n\t\tCell [Num Elements: 2]\r\n\t\t Size: 600 %Size (Parent): 100.0% %Size (Total): 60.0%"),
            std::string::npos) << t;
  EXPECT_NE(t.find("\r\nMap\r\n Size: 1000\r\n Unknown Size: 100\r\n\tCells\r\n\t Size: 600 %Size (Parent): 60.0% "
                   "%Size (Total): 60.0%"), std::string::npos) << "1000 less 600, 200 and the hidden 100\n" << t;
  EXPECT_NE(t.find("\r\n\t\tTotal Layers & <more> [Num Elements: 2]\r\n\t\t Size: 200"), std::string::npos)
      << "the summary follows the layers\n" << t;
  EXPECT_EQ(t.find("Secret"), std::string::npos) << "hidden nodes stay out of the short form";
  EXPECT_NE(Texto(raiz, true).find("Secret"), std::string::npos);
  EXPECT_EQ(t.find("Unknown", t.find("Layers")), std::string::npos) << "the layers' bytes are all accounted for";

  const std::string fichero = tmp.file("stats.xml");
  const std::string x = Xml(raiz, fichero);
  EXPECT_EQ(x.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Map Size=\"1000\">\r\n", 0), 0u) << x;
  EXPECT_NE(x.find("\t\t<Total Element=\"Cell\" Count=\"2\" Size=\"600\" ParentSize=\"100.0%\" TotalSize=\"60.0%\"/>"),
            std::string::npos) << x;
  EXPECT_NE(x.find("<Total Element=\"TotalLayers &amp; &lt;more&gt;\" Count=\"2\" Size=\"200\""), std::string::npos) << x;
  EXPECT_NE(x.find("\t<Unknown Element=\"Map\" Size=\"100\"/>\r\n</Map>\r\n"), std::string::npos) << x;
  EXPECT_EQ(x.find("Secret"), std::string::npos);
  if (varno_test::HaveTool("xmllint")) {
    varno_test::RunResult r = varno_test::Run("xmllint --noout '" + fichero + "' 2>&1 && echo OK");
    EXPECT_NE(r.output.find("OK"), std::string::npos) << r.output << x;
    Xml(raiz, fichero, true);
    r = varno_test::Run("xmllint --noout '" + fichero + "' 2>&1 && echo OK");
    EXPECT_NE(r.output.find("OK"), std::string::npos) << r.output;
  }
}

TEST(MapStats, MergeAndCopy) {
  TMapStats a("A"), b("B");
  b.Add(10);
  b.AddOriginalSize(40);
  b.SetBits(7);
  b.SetElements(5);
  b.Get("Child").Add(3);
  b.Anyade_Duracion(2);
  a += b;
  b.SetBits(3);
  b.SetElements(9);
  a += b;
  EXPECT_EQ(a.Usos(), 2);
  EXPECT_EQ(a.Codificados(), 20);
  EXPECT_EQ(a.Originales(), 80);
  EXPECT_EQ(a.Duracion(), 4);
  EXPECT_EQ(a.Bits(), 10);
  EXPECT_EQ(a.BitsMin(), 3);
  EXPECT_EQ(a.BitsMax(), 7);
  EXPECT_EQ(a.ElementosMin(), 5);
  EXPECT_EQ(a.ElementosMax(), 9);
  EXPECT_EQ(a.Get("Child").Codificados(), 6);
  EXPECT_EQ(Texto(a).rfind("\r\nA :: Bits: [3/5.0/7] Elements Serie: [5/7.0/9] [Num Elements: 2]\r\n Size: 20 "
                           "Original Size: 80 %Compression Ratio: 25.0%\r\n Time: 00:00:04.000", 0), 0u) << Texto(a);

  TMapStats c("C");
  c.Copy(b);
  c.Copy(b);
  EXPECT_EQ(c.Codificados(), 20);
  EXPECT_EQ(c.Bits(), 3) << "copied bits are taken, not added";
  EXPECT_EQ(c.Elementos(), 18);
  EXPECT_EQ(c.Get("Child").Codificados(), 6);
  EXPECT_EQ(c.Duracion(), 0);
}

}  // namespace
