/*
 * Checks that Enum_TimeZone_Names fills a list with 35 zones ordered by their difference from UTC,
 * in seconds, with names in code page 1252.
 */
#include "ModulosComunes/tiempo/zonas_horarias.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TimeZones, FixedTableWestToEastIn1252) {
  Vector<TTimeZonesQRB> lista;
  TTimeZonesQRB previa;
  previa.nombre = "stale";
  // A leftover entry: the count of 35 shows that the list is emptied first.
  lista.Anyade(previa);

  Enum_TimeZone_Names(lista);
  ASSERT_EQ(lista.Numero(), 35);
  for (int i = 0; i < lista.Numero(); ++i) {
    EXPECT_EQ(lista[i].nombre.GetCodepage(), 1252) << i;
    EXPECT_FALSE(lista[i].marca) << i;
    if (i > 0) {
      // Neighbours may share a difference, so equality is allowed.
      EXPECT_LE(lista[i - 1].dif_utc, lista[i].dif_utc) << i;
    }
  }
  struct Case {
    int i;
    const char* nombre;
    double dif;
  };
  // Some literals are split after a hex escape because the next letter or digit would be read as
  // part of it.
  const Case cases[] = {
      {0, "(UTC-12) Eniwetok ", -43200},
      {7, "(UTC-5) Antilles, Montr\xE9" "al, New-York, Panama, Kingston, Quito, Lima", -18000},
      {10, "(UTC\x96" "3:30) Terre-Neuve, Saint Pierre et Miquelon", -12600},
      {14, "(UTC) Greenwich : Reykjavik, London, Lisboa, Casablanca, Monrovia", 0},
      {22, "(UTC+5:30)Calcutta, Chennai, Mumbai, New Delhi", 19800},
      {23, "(UTC+5:45) Katmandu", 20700},
      {33, "(UTC+12) Auckland, Wellington", 43200},
      {34, "(UTC+13) Nuku\x92" "alofa", 46800},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(lista[c.i].nombre.c_str(), c.nombre) << c.i;
    EXPECT_EQ(lista[c.i].dif_utc, c.dif) << c.i;
  }
}

}  // namespace
