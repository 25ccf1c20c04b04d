// The MapSource names of the symbol table against the list of Garmin symbol names published
// with gpsbabel (package gpsbabel-doc).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "MotorVarno/balizas/garmin_icons.h"

namespace {
const char kListaGarmin[] = "/usr/share/doc/gpsbabel/html/GarminIcons.html";

std::string Mayusculas(const std::string& t) {
  DString d(t.c_str());
  d.A_Mayusculas();
  return d.c_str();
}

std::string Desescapa(std::string t) {
  const char* const entidades[][2] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                      {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& e : entidades)
    for (size_t p; (p = t.find(e[0])) != std::string::npos;) t.replace(p, std::strlen(e[0]), e[1]);
  return t;
}
}  // namespace

TEST(TGarminIconsOracle, MapSourceNamesAreGarminSymbolNames) {
  std::ifstream f(kListaGarmin);
  if (!f) GTEST_SKIP() << kListaGarmin << " not found (install gpsbabel-doc)";
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string html = ss.str();
  std::set<std::string> nombres;
  for (size_t p = 0; (p = html.find("<td>", p)) != std::string::npos;) {
    size_t fin = html.find("</td>", p);
    if (fin == std::string::npos) break;
    nombres.insert(Mayusculas(Desescapa(html.substr(p + 4, fin - p - 4))));
    p = fin;
  }
  ASSERT_GT(nombres.size(), 250u) << "the list's layout changed";

  // Rows of ours the published list names otherwise or not at all: the first rows of 15 and
  // 16 (the list has their later "Square, ..." rows), and symbols it leaves out.
  const std::set<std::string> excepciones = {"Residence 2", "Green Square", "Red Square",
                                             "Transparent", "Null Symbol", "Reference Point",
                                             "Bike Trial"};
  GarminIcons.Init();
  int comparadas = 0;
  for (int i = 0; i < GarminIcons.Numero(); i++) {
    const TGarminIcon& fila = GarminIcons[i];
    std::string ms = fila.StrIconMapsource;
    if (fila.GarminID < 0 || ms.rfind("__", 0) == 0 || excepciones.count(ms)) continue;
    comparadas++;
    EXPECT_TRUE(nombres.count(Mayusculas(ms))) << fila.GarminID << " \"" << ms << "\"";
  }
  EXPECT_GT(comparadas, 200);
}
