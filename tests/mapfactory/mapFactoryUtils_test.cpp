// Platform-specific copies of XML files, read back by xmllint.
#include "mapfactory/mapFactoryUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "support/TestSupport.h"

namespace {

// Small XML, border and layer files are written to a temporary folder, passed through the static
// helpers of TMapFactoryUtils, and the results read back. The XML copies are checked with xmllint
// and the binary border file with python, so those checks do not depend on the project's own
// readers; the layer files are loaded again with TCapasPolilineasMain. Each helper answers with a
// bool and takes a DString for the error text, and the tables of cases pair an input with the
// result or error expected.
TEST(MapFactoryUtils, PlatformCopiesKeepOnlyTheItemsMeantForThePlatforms) {
  ASSERT_TRUE(varno_test::HaveTool("xmllint"));
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("in.cxml"),
                        "<?xml version=\"1.0\"?>\n<root><menu>"
                        "<cmd add=\"pc,mac\" remove=\"mac\" id=\"1\"/>"
                        "<cmd add=\"mac\" id=\"2\"><sub remove=\"pc\" id=\"3\"/><sub id=\"4\"/></cmd>"
                        "<cmd id=\"5\"><sub remove=\"pc\" id=\"6\"/></cmd>"
                        "</menu></root>\n");
  // An item with "add" needs at least one of the platforms; one match in "remove" drops it, even
  // if "add" matches too. So "mac" loses 1, and "pc" loses 2 along with its children 3 and 4. For
  // " pc | mac " a single match is enough either way: 1, 3 and 6 go. Platforms are separated by
  // "|" and may have spaces around them, while the attributes use commas.
  struct Caso {
    const char* plataformas;
    const char* ids;
  } casos[] = {{"mac", "2 3 4 5 6"}, {"pc", "1 5"}, {" pc | mac ", "2 4 5"}, {"linux", "5 6"}};
  for (const Caso& c : casos) {
    DString error;
    ASSERT_TRUE(TMapFactoryUtils::CreateSpecificCXML(d.file("in.cxml").c_str(), d.file("out.cxml").c_str(), "menu",
                                                     c.plataformas, error))
        << error.c_str();
    // Every id left, in document order; the platform attributes are gone.
    const std::string ids =
        varno_test::Run("xmllint --xpath '//@id' '" + d.file("out.cxml") + "' | tr -dc '0-9 '").output;
    // Runs of spaces become one and the ends are trimmed, so the comparison does not depend on how
    // xmllint spaces its output.
    std::string limpio;
    for (char ch : ids)
      if (ch != ' ' || (!limpio.empty() && limpio.back() != ' ')) limpio += ch;
    while (!limpio.empty() && limpio.back() == ' ') limpio.pop_back();
    EXPECT_EQ(limpio, c.ids) << c.plataformas;
    EXPECT_EQ(varno_test::Run("xmllint --xpath 'count(//@add|//@remove)' '" + d.file("out.cxml") + "'").output, "0\n")
        << c.plataformas;
  }
  DString error;
  EXPECT_FALSE(TMapFactoryUtils::CreateSpecificCXML(d.file("none.cxml").c_str(), d.file("o.cxml").c_str(), "menu",
                                                    "pc", error));
  EXPECT_NE(std::string(error.c_str()).find(d.file("none.cxml")), std::string::npos);
  // The input is fine here, but it has no element called "nothing" to work on.
  EXPECT_FALSE(TMapFactoryUtils::CreateSpecificCXML(d.file("in.cxml").c_str(), d.file("o.cxml").c_str(), "nothing",
                                                    "pc", error));
}

// The border file read back by python struct: header, entries sharing an item's polygon, the
// polygons in item order; bad items and names outside the folder leave the old file.
TEST(MapFactoryUtils, TheBorderFileGivesEachItemsMapsOnePolygon) {
  ASSERT_TRUE(varno_test::HaveTool("python3"));
  varno_test::TempDir d;
  // Only M0 reaches the output; neither the empty M1 nor the pair in M2 does.
  varno_test::WriteFile(d.file("ab.border"), "M0=1.5,40,2.5,40\nM1=\nM2=9,9\n");
  // Three pairs and a stray 5, which is dropped because it has no partner.
  varno_test::WriteFile(d.file("c.txt"), "3,41, 4,41, 4,42, 5");
  DString error;
  // Items are separated by commas; in each, the map numbers joined by ":" come before the "-" and
  // the file name after it.
  ASSERT_TRUE(TMapFactoryUtils::CreateBordersFile(d.path().c_str(), d.file("b.dat").c_str(), "10:11-ab.border,12-c.txt",
                                                  error))
      << error.c_str();
  // The layout read here is two 32-bit integers, version and number of entries, then a map number
  // and an absolute offset per entry. At that offset stand a point count and two doubles per
  // point.
  const std::string leido = varno_test::Run(
      "python3 -c \"import struct,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "v,n=struct.unpack_from('<ii',b,0)\n"
      "e=[struct.unpack_from('<ii',b,8+8*i) for i in range(n)]\n"
      "out=[str(v),str(n)]\n"
      "for i,p in e:\n"
      "  k=struct.unpack_from('<i',b,p)[0]\n"
      "  out.append('%d:%s' % (i,' '.join('%g' % x for x in struct.unpack_from('<%dd' % (2*k),b,p+4))))\n"
      "print(' | '.join(out), len(b))\" '" +
      d.file("b.dat") + "'").output;
  // 8 + 3 x 8 + (4 + 32) + (4 + 48) = 120 bytes. A second copy of the polygon shared by 10 and 11
  // would add 36, so the length proves the sharing.
  EXPECT_EQ(leido, "1 | 3 | 10:1.5 40 2.5 40 | 11:1.5 40 2.5 40 | 12:3 41 4 41 4 42 120\n");

  struct Caso {
    const char* especificacion;
    const char* error;
  } casos[] = {{"0:11-ab.border", "Bad map params 0:11-ab.border"},
               {"10", "Bad map params 10"},
               {"10-none.txt", "File not found none.txt"},
               {"10-../c.txt", "File not found ../c.txt"},
               {"10-/etc/hostname", "File not found /etc/hostname"}};
  // Kept to show that a refused specification does not touch the earlier output.
  const std::string antes = varno_test::ReadFile(d.file("b.dat"));
  for (const Caso& c : casos) {
    DString e;
    EXPECT_FALSE(TMapFactoryUtils::CreateBordersFile(d.path().c_str(), d.file("b.dat").c_str(), c.especificacion, e));
    EXPECT_STREQ(e.c_str(), c.error);
    EXPECT_EQ(varno_test::ReadFile(d.file("b.dat")), antes) << c.especificacion;
  }
  // A last item without a coordinate pair: the file is written, the answer is false.
  varno_test::WriteFile(d.file("vacio.txt"), "7");
  DString e;
  EXPECT_FALSE(TMapFactoryUtils::CreateBordersFile(d.path().c_str(), d.file("v.dat").c_str(), "12-c.txt,13-vacio.txt", e));
  // Header 8, two entries 16, the first polygon 4 + 48, and 4 for the second one's count, which
  // has no points after it.
  EXPECT_EQ(varno_test::ReadFile(d.file("v.dat")).size(), 8u + 16 + 4 + 48 + 4);
}

}  // namespace

// Layer-style edits: each operation's result read back from the saved file, and the errors.
TEST(MapFactoryUtils, LayerStyleEditsCleanRenameAndRetargetIcons) {
  varno_test::TempDir d;
  const std::string in = d.file("in.clay"), out = d.file("out.clay");
  varno_test::WriteFile(in,
                        "<?xml version=\"1.0\"?><layers>"
                        "<layer id=\"5\" name=\"Carreteras\" icon=\"road.bmp\"/>"
                        "<layer id=\"7\" name=\"Food\" icon=\"food.bmp\">"
                        "<layer id=\"12\" name=\"Bars\" icon=\"food.bmp\"/><layer id=\"13\" name=\"Shops\" icon=\"shop.bmp\"/>"
                        "</layer></layers>");
  // What the saved file holds: "id name icon" per layer, tree order.
  auto lee = [&]() {
    TCapasPolilineasMain c(nullptr);
    DString e;
    if (!c.LeeX(TStringNomFitx(out.c_str()), e, nullptr)) return std::string("unreadable");
    std::vector<int> ids;
    c.GetListaCapasInt(ids);
    std::string t;
    for (int id : ids) {
      TCapaPolilineas* k = c.Busca(id);
      t += std::to_string(id) + " " + k->nombre.c_str() + " " + k->nombre_icono.c_str() + ";";
    }
    return t;
  };
  struct Caso {
    const char* operacion;
    // Clean takes layer ids, and removing 7 takes its children 12 and 13 too; the 0, which no
    // layer has, is ignored. Translate takes id=name pairs: one with an empty id is skipped, but a
    // missing or second "=" or an unknown id fails the whole call. Icons takes file names, "|" and
    // a suffix that goes after the extension, as in "food.bmp_n". With empty parameters even an
    // unknown operation succeeds and leaves the layers as they were.
    const char* parametros;
    bool ok;
    const char* capas;  // the saved layers, when ok
    const char* error;  // the start of the error text, when not
  } casos[] = {
      {"Clean", "0,12", true, "5 Carreteras road.bmp;7 Food food.bmp;13 Shops shop.bmp;", ""},
      {"Clean", "7", true, "5 Carreteras road.bmp;", ""},
      {"Translate", "5=Roads,=x", true,
       "5 Roads road.bmp;7 Food food.bmp;12 Bars food.bmp;13 Shops shop.bmp;", ""},
      {"Translate", "13=Big shops", true,
       "5 Carreteras road.bmp;7 Food food.bmp;12 Bars food.bmp;13 Big shops shop.bmp;", ""},
      {"Translate", "5=Roads,12", false, "", "Bad tralation param '12'"},
      {"Translate", "5=a=b", false, "", "Bad tralation param '5=a=b'"},
      {"Translate", "99=Nothing", false, "", "Unknown layer id 99"},
      {"Icons", "food.bmp, shop.bmp | _n", true,
       "5 Carreteras road.bmp;7 Food food.bmp_n;12 Bars food.bmp_n;13 Shops shop.bmp_n;", ""},
      {"Icons", "food.bmp,shop.bmp", false, "", "Bad conversion parameters"},
      {"Merge", "1", false, "", "Operation unknown 'Merge'"},
      {"Merge", "", true, "5 Carreteras road.bmp;7 Food food.bmp;12 Bars food.bmp;13 Shops shop.bmp;", ""},
  };
  for (const Caso& c : casos) {
    // Without this, the output of an earlier case could pass for this one's, and the check that a
    // failure writes no file would mean nothing.
    std::remove(out.c_str());
    DString error;
    const bool ok = TMapFactoryUtils::ProcessCLay(in.c_str(), out.c_str(), c.operacion, c.parametros, error);
    EXPECT_EQ(ok, c.ok) << c.operacion << " " << c.parametros << ": " << error.c_str();
    if (c.ok) {
      EXPECT_EQ(lee(), c.capas) << c.operacion << " " << c.parametros;
    } else {
      // rfind from position 0 finds the text only at the very start, so this is a prefix test.
      EXPECT_EQ(std::string(error.c_str()).rfind(c.error, 0), 0u) << error.c_str();
      EXPECT_FALSE(std::ifstream(out).good()) << c.operacion;
    }
  }
  DString error;
  EXPECT_FALSE(TMapFactoryUtils::ProcessCLay(d.file("none.clay").c_str(), out.c_str(), "Clean", "1", error));
  EXPECT_NE(std::string(error.c_str()).find(d.file("none.clay")), std::string::npos);
  // Well-formed XML, but its root is not "layers", so it must be refused.
  varno_test::WriteFile(d.file("bad.clay"), "<?xml version=\"1.0\"?><other/>");
  EXPECT_FALSE(TMapFactoryUtils::ProcessCLay(d.file("bad.clay").c_str(), out.c_str(), "Clean", "1", error));
}
