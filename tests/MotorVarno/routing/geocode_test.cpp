#include "MotorVarno/routing/geocode.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/coordenadas/punto_grados.h"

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

TEST(TGeoCode, TheOneLineFormKeepsPositionKindAndNameAndRefusesShortLines) {
  TGeoCode g;
  g.posicion = TPuntoGrados(2.1234567, 41.7654321);
  g.tipo = 10;
  g.nombre = "Plaza Mayor";
  g.pais = "ES|FR";  // a separator in a text shifts no field
  g.calle_corta = "Gran Via";
  DString linea;
  g.Guarda_Str_wptg(linea);
  EXPECT_EQ(std::string(linea.c_str()).back(), '|');

  TGeoCode h;
  ASSERT_TRUE(h.Lee_Str_wptg(linea.c_str()));
  EXPECT_EQ(h.tipo, 10);
  EXPECT_STREQ(h.nombre.c_str(), "Plaza Mayor");
  EXPECT_STREQ(h.calle.c_str(), "Gran Via");  // rebuilt from the short street
  EXPECT_STREQ(h.pais.c_str(), "ES FR");
  EXPECT_NEAR(h.posicion.Lon(), 2.1234567, 1e-6);
  EXPECT_NEAR(h.posicion.Lat(), 41.7654321, 1e-6);

  // Fewer than 13 fields, or nothing at all: false and the address untouched.
  for (const char* corta : {(const char*)"", "1 N 2 E|10|ES|", (const char*)nullptr}) {
    EXPECT_FALSE(h.Lee_Str_wptg(corta));
    EXPECT_STREQ(h.nombre.c_str(), "Plaza Mayor");
  }
  // West and south keep their signs.
  TGeoCode sur;
  sur.posicion = TPuntoGrados(-3.5, -20.25);
  DString l1;
  sur.Guarda_Str_wptg(l1);
  ASSERT_TRUE(h.Lee_Str_wptg(l1.c_str()));
  EXPECT_NEAR(h.posicion.Lon(), -3.5, 1e-6);
  EXPECT_NEAR(h.posicion.Lat(), -20.25, 1e-6);
  // An address without a position writes an empty first field and reads back without one.
  TGeoCode sin;
  sin.nombre = "nowhere";
  DString l2;
  sin.Guarda_Str_wptg(l2);
  ASSERT_TRUE(h.Lee_Str_wptg(l2.c_str()));
  EXPECT_FALSE(h.posicion.Rellenado());
  EXPECT_STREQ(h.nombre.c_str(), "nowhere");
}
