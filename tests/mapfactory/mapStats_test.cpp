#include "mapfactory/mapStats.h"

#include <gtest/gtest.h>

namespace {

TEST(MapStats, ChildrenByNameWithSumsAndUseCounts) {
  TMapStats raiz("root", true, 5);
  TMapStats& a = raiz.Get("Points", false, 5);
  a.Add(10);
  a.Add(2000000000);
  a.Add(2000000000);  // 64-bit sums
  a.AddOriginalSize(7);
  a.SetBits(12);
  a.SetElements(3);
  TMapStats& a2 = raiz.Get("Points", true, 1);
  EXPECT_EQ(&a, &a2) << "the same name gives the same node";
  EXPECT_FALSE(a2.Sumariza()) << "an existing node keeps its own flag";
  raiz.Get("points", false, 5);  // names are exact
  EXPECT_EQ(raiz.NumHijos(), 2);
  EXPECT_EQ(a.Codificados(), 4000000010LL);
  EXPECT_EQ(a.Originales(), 7);
  EXPECT_EQ(a.Bits(), 12);
  EXPECT_EQ(a.Elementos(), 3);
  EXPECT_EQ(a.Usos(), 2) << "a summing parent counts each call";

  // A node that does not sum leaves its children's use counts alone.
  TMapStats& sub = a.Get("Algorithm1", false, 5);
  a.Get("Algorithm1", false, 5);
  EXPECT_EQ(sub.Usos(), 0);
  EXPECT_EQ(a.NumHijos(), 1);
}

}  // namespace
