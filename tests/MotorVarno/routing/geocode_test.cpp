#include "MotorVarno/routing/geocode.h"

#include <gtest/gtest.h>

TEST(TGeoCode, ShortTextAndOrderByDistance) {
  TGeoCode g;
  g.nombre = "  Calle Mayor 3 , Soria, Spain";
  DString corto;
  g.A_StrCurt(corto);
  EXPECT_EQ(corto, DString("Calle Mayor 3"));

  VectorP<TGeoCode> r;
  const double d[] = {300, -1, 20, 150};
  for (double x : d) {
    TGeoCode* e = new TGeoCode;
    e->distancia = x;
    r.Anyade(*e);
  }
  ReordenaPoisDist(r);
  EXPECT_EQ(r[0].distancia, 20);
  EXPECT_EQ(r[1].distancia, 150);
  EXPECT_EQ(r[2].distancia, 300);
  EXPECT_EQ(r[3].distancia, -1);
}
