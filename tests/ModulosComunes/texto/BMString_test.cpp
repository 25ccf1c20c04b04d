#include "ModulosComunes/texto/BMString.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(BMString, AgreesWithPlainSearch) {
  BMString vacio;
  EXPECT_EQ(vacio.Busca("abc", 3), -1);
  BMString nulo(nullptr);
  EXPECT_EQ(nulo.Longitud(), 0);
  BMString ab("ab");
  EXPECT_EQ(ab.Busca("xxabab", 6), 2);

  // Small alphabets give the periodic patterns that exercise the good-suffix table.
  std::mt19937 rnd(11);
  BMString bm;
  for (int k = 0; k < 4000; k++) {
    std::string t, p;
    int nt = 1 + rnd() % 50, np = 1 + rnd() % 8;
    for (int i = 0; i < nt; i++) t += (char)('a' + rnd() % 2);
    for (int i = 0; i < np; i++) p += (char)(rnd() % 7 ? 'a' + rnd() % 2 : '\xE9');
    bm.Init(p.c_str());  // re-initialised: earlier tables are released
    size_t w = t.find(p);
    ASSERT_EQ(bm.Busca(t.c_str(), (int)t.size()), w == std::string::npos ? -1 : (int)w) << t << " / " << p;
  }
}

}  // namespace
