#include "mapfactory/mapStats.h"

#include <gtest/gtest.h>

#include "ModulosComunes/codecs/packet_bits.h"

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

TEST(SerieEncoder, ReportsSizesToTheStatistics) {
  TMapStats raiz("root", true, 5);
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

}  // namespace
