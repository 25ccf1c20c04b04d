/*
 * Checks a word of integer symbols that carries a number: its order, its copies and its use in a
 * sorted container. The order looks at length first and then at symbols, leaving the number out,
 * so a word built without a number can be used to look up the numbered one.
 */
#include "ModulosComunes/codecs/lzw_palabra.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The word is returned by value, so the tests also lean on its copying or moving.
LZW_Palabra Palabra(std::vector<int> simbolos) {
  LZW_Palabra p;
  for (int s : simbolos) p.AnyadeCaracter(s);
  return p;
}

TEST(LZWPalabra, OrderShorterFirstThenFirstDifferingSymbol) {
  struct Case {
    std::vector<int> a, b;
    int orden;  // -1: a < b, 0: equal, 1: a > b
  };
  const Case cases[] = {
      {{9}, {1, 1}, -1},           // shorter first, whatever the symbols
      {{}, {0}, -1},
      {{1, 2, 3}, {1, 2, 4}, -1},  // the first difference decides
      {{2, 0, 0}, {1, 9, 9}, 1},
      {{-5, 7}, {3, 7}, -1},       // symbols compare as signed integers
      {{4, 4}, {4, 4}, 0},
  };
  for (const Case& c : cases) {
    LZW_Palabra a = Palabra(c.a), b = Palabra(c.b);
    EXPECT_EQ(a < b, c.orden < 0);
    EXPECT_EQ(a > b, c.orden > 0);
    EXPECT_EQ(a == b, c.orden == 0);
    // The swapped comparison must mirror the first; a sorted search would go astray if both a < b
    // and b < a could hold.
    EXPECT_EQ(b < a, c.orden > 0);
  }
}

TEST(LZWPalabra, CopiesNumbersAndEmptying) {
  LZW_Palabra p = Palabra({3, 1, 4, 1, 5, 9, 2, 6});  // past the first capacity of 5
  LZW_Palabra q(p, 17);
  EXPECT_EQ(q.NumeroPalabra(), 17);
  EXPECT_TRUE(q == p) << "the number does not take part in the order";
  p.AnyadeCaracter(5);
  // p now has 9 symbols, while q must stay at the 8 it copied.
  EXPECT_EQ(q.Numero(), 8) << "a copy owns its own symbols";
  LZW_Palabra r;
  r = q;
  EXPECT_EQ(r.NumeroPalabra(), 17);
  EXPECT_EQ(r.ObtenerPalabra()[7], 6);
  r.Vacia();
  EXPECT_EQ(r.Numero(), 0);
  // After emptying, the next symbol goes to position 0 and not behind the old ones.
  r.AnyadeCaracter(2);
  EXPECT_EQ(r.ObtenerPalabra()[0], 2);
}

// A sorted owning container of words finds them by halving.
TEST(LZWPalabra, SortedDictionaryFindsWordsByHalving) {
  VectorPO<LZW_Palabra> dic(10, 25);
  std::vector<std::vector<int>> palabras = {{1, 2}, {0, 0, 1}, {7}, {1, 1}, {2, 0}, {0, 0, 0}, {5, 5, 5, 5}};
  for (size_t i = 0; i < palabras.size(); i++) {
    // The number records the order of insertion, not the sorted place: {7} gets number 2 but sorts
    // to position 0, being the shortest. The container takes over the object, so it is not deleted
    // here.
    LZW_Palabra* p = new LZW_Palabra(Palabra(palabras[i]), (int)i);
    dic.Anyade(*p);
  }
  for (int i = 1; i < dic.Numero(); i++) EXPECT_TRUE(dic[i - 1] < dic[i]);
  for (size_t i = 0; i < palabras.size(); i++) {
    int pos = dic.Busca_Numero_Dico(Palabra(palabras[i]));
    ASSERT_GE(pos, 0);
    EXPECT_EQ(dic[pos].NumeroPalabra(), (int)i);
  }
  // {1, 3} would sort between {1, 2} and {2, 0}; a missing word gives -1, not the place where it
  // would go.
  EXPECT_EQ(dic.Busca_Numero_Dico(Palabra({1, 3})), -1);
}

}  // namespace
