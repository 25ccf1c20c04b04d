/*
 * Checks how a text is split into words and how a word is looked up in a comma-separated list. A
 * table of texts, separators, limits and empty-word settings goes through the TPalabrasStr
 * constructor, and the words are read back by index. A single object is then refilled with Lee,
 * from many words down to none, to show that nothing of an earlier split remains.
 */
#include "ModulosComunes/texto/palabras_str.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

namespace {

// Copies the words into std::string so that the comparison is by content, not by address.
std::vector<std::string> Palabras(const TPalabrasStr& p) {
  std::vector<std::string> r;
  for (int i = 0; i < p.Numero(); i++) r.push_back(p[i]);
  return r;
}

TEST(TPalabrasStr, SplitsInPlace) {
  using P = std::vector<std::string>;
  struct Case {
    const char* texto;
    const char* seps;
    // -1 sets no limit; with 2, "a,b,c" gives "a" and "b,c", the last word keeping the separators
    // left.
    int max;
    bool vacias;
    P esperado;
  } const cases[] = {
      {"a,,b", ",", -1, false, {"a", "b"}},
      {"a,,b", ",", -1, true, {"a", "", "b"}},
      {",a", ",", -1, false, {"a"}},
      {",a", ",", -1, true, {"", "a"}},
      {"a,b,c", ",", 2, false, {"a", "b,c"}},
      {"a,b,", ",", -1, false, {"a", "b"}},
      {"a,b,", ",", -1, true, {"a", "b"}},  // no empty last word
      {"one two\tthree", " \t", -1, false, {"one", "two", "three"}},
      {"abc", ",", -1, false, {"abc"}},
      {"", ",", -1, false, {""}},
  };
  for (const Case& c : cases) {
    DString s(c.texto);
    TPalabrasStr p(s, c.seps, c.max, c.vacias);
    EXPECT_EQ(Palabras(p), c.esperado) << c.texto << " max " << c.max << " " << c.vacias;
  }
  // The words point into the string itself.
  DString s("x y");
  TPalabrasStr p(s, " ");
  EXPECT_EQ(p[1], s.Get_str() + 2);
}

TEST(TPalabrasStr, MoreThanFiftyWordsAndReuse) {
  std::string t;
  // The space after "w119" must not add a 121st word.
  for (int i = 0; i < 120; i++) t += "w" + std::to_string(i) + " ";
  DString s(t.c_str());
  TPalabrasStr p;
  EXPECT_EQ(p.Numero(), -1);
  EXPECT_EQ(p.Lee(s, " "), 120);
  EXPECT_STREQ(p[0], "w0");
  EXPECT_STREQ(p[119], "w119");
  DString corto("a b");
  EXPECT_EQ(p.Lee(corto, " "), 2);  // back to the inline pointers
  EXPECT_STREQ(p[1], "b");
  p.Vacia();
  EXPECT_EQ(p.Numero(), 0);
  DString nula;
  // An empty text counts as one empty word, whereas Vacia leaves zero.
  EXPECT_EQ(p.Lee(nula, " "), 1);
  EXPECT_STREQ(p[0], "");
}

}  // namespace

TEST(PalabraEnLista, WholeWordsInAnyCase) {
  struct {
    const char* lista;
    const char* palabra;
    // "km" only begins "kml", so it does not match.
    bool en;
  } casos[] = {{"gpx,kml,kmz", "KML", true}, {"gpx,kml,kmz", "kmz", true}, {"gpx,kml,kmz", "km", false},
               {"gpx", "gpxx", false},        {"gpx,,plt", "", false},      {"", "gpx", false}};
  for (const auto& c : casos) EXPECT_EQ(Palabra_En_Lista(c.lista, c.palabra), c.en) << c.lista << " " << c.palabra;
}
