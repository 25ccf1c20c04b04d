/*
 * Pins how an address record turns into text and back, and how lists of such records are ordered,
 * trimmed and stored. Records are filled field by field, written to a one-line form whose fields
 * each end in a bar, and read into another record, sometimes one that still holds earlier values,
 * so that leftovers show. The last test carries records through a file and reads them into a list
 * that already holds an entry. Expected strings and counts are exact, so a changed separator,
 * field order or default value breaks them.
 */
#include "MotorVarno/routing/geocode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "tests/support/TestSupport.h"

TEST(TGeoCode, ShortTextAndOrderByDistance) {
  TGeoCode g;
  g.nombre = "  Calle Mayor 3 , Soria, Spain";
  DString corto;
  // With a name present, the short text is that name up to its first comma, trimmed at both ends.
  g.A_StrCurt(corto);
  EXPECT_EQ(corto, DString("Calle Mayor 3"));

  VectorP<TGeoCode> r;
  // A distance of -1 goes behind the real ones, so the order is 20, 150, 300, -1 and not the plain
  // numeric one.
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
  // Longitude comes first, then latitude.
  g.posicion = TPuntoGrados(2.1234567, 41.7654321);
  g.tipo = 10;
  g.nombre = "Plaza Mayor";
  g.pais = "ES|FR";  // a separator in a text shifts no field and comes back
  g.calle_corta = "Gran Via";
  DString linea;
  g.Guarda_Str_wptg(linea);
  EXPECT_EQ(std::string(linea.c_str()).back(), '|');

  TGeoCode h;
  ASSERT_TRUE(h.Lee_Str_wptg(linea.c_str()));
  EXPECT_EQ(h.tipo, 10);
  EXPECT_STREQ(h.nombre.c_str(), "Plaza Mayor");
  EXPECT_STREQ(h.calle.c_str(), "Gran Via");  // rebuilt from the short street
  EXPECT_STREQ(h.pais.c_str(), "ES|FR");
  EXPECT_NEAR(h.posicion.Lon(), 2.1234567, 1e-6);
  EXPECT_NEAR(h.posicion.Lat(), 41.7654321, 1e-6);

  // Fewer than 13 fields, or nothing at all: false and the address untouched.
  for (const char* corta : {(const char*)"", "1 N 2 E|10|ES|", (const char*)nullptr}) {
    // h still holds the record read above, so a refused line that cleared or half filled it would
    // lose the name.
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
  // h carries the position -3.5, -20.25 from the line before, so the empty first field has to
  // clear it, not just be skipped.
  ASSERT_TRUE(h.Lee_Str_wptg(l2.c_str()));
  EXPECT_FALSE(h.posicion.Rellenado());
  EXPECT_STREQ(h.nombre.c_str(), "nowhere");
}

TEST(TGeoCode, TextsSurviveTheLineFormAndShortLinesReadWithoutSource) {
  TGeoCode g;
  g.posicion = TPuntoGrados(-3.7038, 40.4168);
  g.tipo = 4;
  g.pais = "ES";
  g.ciudad = "Madrid";
  g.prefix = "Calle";
  g.calle_corta = "Gran Via";
  g.postcode = "28013";
  g.poi_name = "Bar | Cafe; 100% \"bueno\"";
  g.telefono = "91 1\r\n22";
  g.streetnum = 12;
  g.nombre = "casa;trabajo";
  g.mapa = "spain.mpvf";
  g.wpt_name = "W|1";
  DString linea;
  g.Guarda_Str_wptg(linea);
  const std::string l = linea.c_str();
  // Fifteen fields, each closed by one bar. The bars inside poi_name and wpt_name must not appear
  // as bars in the line, or the count would be 17.
  EXPECT_EQ(std::count(l.begin(), l.end(), '|'), 15) << l;
  EXPECT_EQ(l.find_first_of(";\r\n"), std::string::npos) << "nothing the line reader would cut";
  TGeoCode h;
  ASSERT_TRUE(h.Lee_Str_wptg(linea.c_str()));
  for (auto c : {&TGeoCode::pais, &TGeoCode::ciudad, &TGeoCode::prefix, &TGeoCode::calle_corta, &TGeoCode::postcode,
                 &TGeoCode::poi_name, &TGeoCode::telefono, &TGeoCode::nombre, &TGeoCode::mapa, &TGeoCode::wpt_name})
    EXPECT_STREQ((h.*c).c_str(), (g.*c).c_str());
  // The full street was never set in g: reading joins prefix and short street with a space, and
  // without a prefix gives the short street alone.
  EXPECT_STREQ(h.calle.c_str(), "Calle Gran Via");
  EXPECT_EQ(h.streetnum, 12);
  EXPECT_EQ(h.tipo, 4);
  EXPECT_EQ(h.posicion, g.posicion) << "positions read back exactly";

  // 13 fields: no source and no waypoint name; 14: the source only.
  struct Caso {
    const char* linea;
    const char* fuente;
    const char* wpt;
  };
  // Seven empty fields between the street and the name make "casa" the thirteenth; source and
  // waypoint name follow it.
  const Caso casos[] = {{"|1|ES|Soria|Mayor||||||||casa|", "", ""},
                        {"|1|ES|Soria|Mayor||||||||casa|mapa.mpvf|", "mapa.mpvf", ""},
                        {"|1|ES|Soria|Mayor||||||||casa|mapa.mpvf|w1|", "mapa.mpvf", "w1"}};
  for (const Caso& c : casos) {
    TGeoCode x;
    // A leftover source shows whether a 13-field line clears the field or leaves it as it was.
    x.mapa = "old";
    ASSERT_TRUE(x.Lee_Str_wptg(c.linea));
    EXPECT_STREQ(x.mapa.c_str(), c.fuente);
    EXPECT_STREQ(x.wpt_name.c_str(), c.wpt);
    EXPECT_STREQ(x.nombre.c_str(), "casa");
  }
}

TEST(TGeoCode, AddressTextsParametersAndFreeText) {
  TGeoCode vacio;
  DString t;
  EXPECT_FALSE(vacio.A_StrTot(t, true));
  TGeoCode pos;
  pos.posicion = TPuntoGrados(2.5, 41.5);
  EXPECT_TRUE(pos.A_StrTot(t, false));
  DString esperado;
  pos.posicion.Coord_a_String(esperado, false, -1);
  EXPECT_EQ(t, esperado);

  TGeoCode d;
  d.pais = "ES";
  d.ciudad = "Soria";
  d.calle = "Mayor";
  d.num_from = 10;
  d.num_to = 20;
  ASSERT_TRUE(d.A_StrTot(t, true));
  // Two spaces follow each part, the last one too. The number range appears here but not in the
  // short text below.
  EXPECT_STREQ(t.c_str(), "ES  Soria  Mayor  [10-20]  ");
  d.A_StrCurt(t);
  EXPECT_STREQ(t.c_str(), "ES  Soria  Mayor  ");
  d.pk = 12;
  // The metres are cut, not rounded: 345.6 shows as 345.
  d.pk_metres = 345.6f;
  d.A_StrPk(t);
  EXPECT_STREQ(t.c_str(), "12+345");

  TGeoCode p;
  // Entries end at a semicolon or a line break, blanks and tabs around key and value drop out, and
  // 12.7 is cut to 12. The malformed entries at the end must not disturb the fields already read.
  p.Lee_StrParams(DString("city = Soria ; pk=12.7\r\nstreet=\tMayor\nbad;=x"));
  EXPECT_STREQ(p.ciudad.c_str(), "Soria");
  EXPECT_STREQ(p.calle.c_str(), "Mayor");
  EXPECT_EQ(p.pk, 12);
  EXPECT_EQ(p.streetnum, 0) << "no house number given";

  TGeoCode f;
  f.tipo = 4;
  ASSERT_TRUE(f.ParseString(DString("Soria")));
  EXPECT_STREQ(f.ciudad.c_str(), "Soria");
  // The literal is split in two because a hex escape takes in all the hex digits that follow, and
  // the final A is one.
  EXPECT_STREQ(f.pais.c_str(), "ESPA\xC3\x91" "A");
  EXPECT_EQ(f.tipo, 4) << "one word leaves the kind";
  ASSERT_TRUE(f.ParseString(DString(" Soria , Mayor, 7")));
  EXPECT_STREQ(f.calle.c_str(), "Mayor");
  EXPECT_EQ(f.streetnum, 7);
  EXPECT_EQ(f.tipo, 11);
  // A third word that is no number names the crossing street.
  struct Tercero {
    const char *texto, *cruce;
    // A third word that starts with digits counts as a number: "7 bis" gives 7 and no crossing,
    // while the other two leave the number at -1.
    int numero;
  } terceros[] = {{"Nou", "Nou", -1}, {"*", "*", -1}, {"7 bis", "", 7}};
  for (const Tercero& k : terceros) {
    TGeoCode c;
    ASSERT_TRUE(c.ParseString(DString((std::string("Soria|Mayor|") + k.texto).c_str())));
    EXPECT_STREQ(c.cross_street.c_str(), k.cruce);
    EXPECT_EQ(c.streetnum, k.numero);
    // A crossing shows the street it crosses.
    c.calle = "Nou";
    c.cross_street = k.cruce;
    DString t;
    c.A_StrTot(t, false);
    const std::string texto = t.c_str();
    if (*k.cruce)
      EXPECT_NE(texto.find(std::string("Nou  & ") + k.cruce), std::string::npos) << texto;
    else
      EXPECT_EQ(texto.find("&"), std::string::npos) << texto;
  }

  // Emptied, the postcode, the phone and the waypoint name stay.
  f.postcode = "42001";
  f.telefono = "975";
  f.wpt_name = "w";
  f.Vacia();
  EXPECT_STREQ(f.postcode.c_str(), "42001");
  EXPECT_STREQ(f.telefono.c_str(), "975");
  EXPECT_STREQ(f.wpt_name.c_str(), "w");
  EXPECT_STREQ(f.ciudad.c_str(), "");
  EXPECT_EQ(f.streetnum, -1);
}

TEST(TListaGeoCodes, HomeOrderNearestPoisAndTheFileReadBackAppended) {
  TListaGeoCodes l;
  for (const char* n : {"b", "a", "c"}) {
    auto* g = new TGeoCode;
    g->nombre = n;
    l.paradas.Anyade(*g);
  }
  // Adding the home removes both of these: three named stops plus the new home make the 4 expected
  // below.
  for (int i = 0; i < 2; i++) {
    auto* h = new TGeoCode;
    h->tipo = 5;
    l.paradas.Anyade(*h);
  }
  auto* casa = new TGeoCode;
  l.Anyade_Home(*casa);
  ASSERT_EQ(l.paradas.Numero(), 4);
  EXPECT_EQ(&l.paradas[0], casa);
  EXPECT_EQ(l.GetHome(), casa);
  // Sorting by name leaves the home in front, although its own name is empty.
  l.SortBy(3);
  EXPECT_EQ(&l.paradas[0], casa);
  EXPECT_STREQ(l.paradas[1].nombre.c_str(), "a");
  EXPECT_STREQ(l.paradas[3].nombre.c_str(), "c");

  VectorP<TGeoCode> pois;
  for (int i = 0; i < 60; i++) {
    auto* g = new TGeoCode;
    // 37 and 60 share no factor, so each distance from 0 to 59 comes up once, out of order (0, 37,
    // 14, ...). The sort then keeps just the 50 nearest.
    g->distancia = (i * 37) % 60;
    pois.Anyade(*g);
  }
  ReordenaPoisDist(pois);
  ASSERT_EQ(pois.Numero(), 50);
  for (int i = 0; i < 50; i++) EXPECT_EQ(pois[i].distancia, i);

  varno_test::TempDir dir;
  const TStringNomFitx f(dir.file("lista.gwpt").c_str());
  DString error;
  // The extension decides: the same list is refused as .txt and written as .gwpt.
  EXPECT_FALSE(l.GravateComo(TStringNomFitx(dir.file("lista.txt").c_str()), error, nullptr, nullptr));
  ASSERT_TRUE(l.GravateComo(f, error, nullptr, nullptr)) << error.c_str();
  const std::string bytes = varno_test::ReadFile(f.c_str());
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "|\r\n");
  TListaGeoCodes otra;
  auto* ya = new TGeoCode;
  otra.paradas.Anyade(*ya);
  ASSERT_TRUE(otra.Lee(f, error, nullptr)) << error.c_str();
  ASSERT_EQ(otra.paradas.Numero(), 5) << "appended to what it held";
  // The test never set this kind on the home: it comes from Anyade_Home and survives the file.
  EXPECT_EQ(otra.paradas[1].tipo, 5);
  EXPECT_STREQ(otra.paradas[2].nombre.c_str(), "a");
  EXPECT_FALSE(otra.Lee(TStringNomFitx(dir.file("falta.gwpt").c_str()), error, nullptr));
  EXPECT_GT(error.strlen(), 0);
}
