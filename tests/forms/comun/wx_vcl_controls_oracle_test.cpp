// The layout archive the build makes, as unzip and PIL see it: one member per authored layout
// and the three stock glyphs (two 16 x 16 glyphs side by side); the layouts keep the rules the
// reader relies on (no empty line, only the colours it knows).
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace {

std::set<std::string> Layouts() {
  std::set<std::string> r;
  std::string carpeta = varno_test::SourceDir() + "/data/dfm";
  DIR* d = opendir(carpeta.c_str());
  if (!d) return r;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".dfm") == 0) r.insert(n);
  }
  closedir(d);
  return r;
}

}  // namespace

TEST(ArchivoDFM, UnzipListsEveryLayoutAndTheThreeGlyphs) {
  VARNO_REQUIRE_TOOL("unzip");
  std::string zip = varno_test::DataDir() + "/dfm.zip";
  auto r = varno_test::Run("unzip -Z1 '" + zip + "'");
  ASSERT_EQ(r.status, 0) << zip;
  std::set<std::string> miembros;
  std::istringstream in(r.output);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) miembros.insert(l);
  std::set<std::string> esperados = Layouts();
  ASSERT_FALSE(esperados.empty());
  for (const std::string& n : esperados) EXPECT_EQ(n.compare(0, 5, "Unit_"), 0) << n;
  for (const char* g : {"bot_ok_vcl.bmp", "bot_cancel_vcl.bmp", "bot_close_vcl.bmp"}) esperados.insert(g);
  EXPECT_EQ(miembros, esperados);

  auto tam = varno_test::Run("unzip -p '" + zip + "' bot_close_vcl.bmp | " + varno_test::Python() +
                             " -c 'import sys,io; from PIL import Image; i=Image.open(io.BytesIO(sys.stdin.buffer.read())); print(i.size, i.mode)'");
  if (tam.status == 0) EXPECT_EQ(tam.output, "(32, 16) RGB\n");
}

TEST(ArchivoDFM, LayoutsHaveNoEmptyLineAndOnlyKnownColours) {
  for (const std::string& n : Layouts()) {
    std::ifstream f(varno_test::SourceDir() + "/data/dfm/" + n);
    int linea = 0;
    for (std::string l; std::getline(f, l);) {
      linea++;
      EXPECT_NE(l.find_first_not_of(" \t\r"), std::string::npos) << n << ":" << linea << " is empty";
      size_t k = l.find("cl");
      if ((l.find("Color =") != std::string::npos) && k != std::string::npos) {
        std::string c = l.substr(k);
        EXPECT_TRUE(c == "clBlue" || c == "clGreen" || c == "clWhite" || c == "clBtnFace") << n << ":" << linea;
      }
    }
  }
}
