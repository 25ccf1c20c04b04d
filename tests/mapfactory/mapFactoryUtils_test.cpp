// Platform-specific copies of XML files, read back by xmllint.
#include "mapfactory/mapFactoryUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace {

TEST(MapFactoryUtils, PlatformCopiesKeepOnlyTheItemsMeantForThePlatforms) {
  ASSERT_TRUE(varno_test::HaveTool("xmllint"));
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("in.cxml"),
                        "<?xml version=\"1.0\"?>\n<root><menu>"
                        "<cmd add=\"pc,mac\" remove=\"mac\" id=\"1\"/>"
                        "<cmd add=\"mac\" id=\"2\"><sub remove=\"pc\" id=\"3\"/><sub id=\"4\"/></cmd>"
                        "<cmd id=\"5\"><sub remove=\"pc\" id=\"6\"/></cmd>"
                        "</menu></root>\n");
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
  EXPECT_FALSE(TMapFactoryUtils::CreateSpecificCXML(d.file("in.cxml").c_str(), d.file("o.cxml").c_str(), "nothing",
                                                    "pc", error));
}

// The border file read back by python struct: header, entries sharing an item's polygon, the
// polygons in item order; bad items and names outside the folder leave the old file.
TEST(MapFactoryUtils, TheBorderFileGivesEachItemsMapsOnePolygon) {
  ASSERT_TRUE(varno_test::HaveTool("python3"));
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("ab.border"), "M0=1.5,40,2.5,40\nM1=\nM2=9,9\n");
  varno_test::WriteFile(d.file("c.txt"), "3,41, 4,41, 4,42, 5");
  DString error;
  ASSERT_TRUE(TMapFactoryUtils::CreateBordersFile(d.path().c_str(), d.file("b.dat").c_str(), "10:11-ab.border,12-c.txt",
                                                  error))
      << error.c_str();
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
  EXPECT_EQ(leido, "1 | 3 | 10:1.5 40 2.5 40 | 11:1.5 40 2.5 40 | 12:3 41 4 41 4 42 120\n");

  struct Caso {
    const char* especificacion;
    const char* error;
  } casos[] = {{"0:11-ab.border", "Bad map params 0:11-ab.border"},
               {"10", "Bad map params 10"},
               {"10-none.txt", "File not found none.txt"},
               {"10-../c.txt", "File not found ../c.txt"},
               {"10-/etc/hostname", "File not found /etc/hostname"}};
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
  EXPECT_EQ(varno_test::ReadFile(d.file("v.dat")).size(), 8u + 16 + 4 + 48 + 4);
}

}  // namespace
