#include "Proyecciones/proy_mgrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"

namespace {

// The zone point the display hands over: UTM of the point's own zone, zone text such as 31T.
TPuntoProyZona Punto_Zona(double lat, double lon) {
  TPuntoUTM u;
  DString error;
  EXPECT_TRUE(Grados_a_UTM(TPuntoGrados(lon, lat), u, 0, 0, error, nullptr));
  TPuntoProyZona pz;
  pz.x = u.x;
  pz.y = u.y;
  pz.z = -1;
  pz.zona = u.zona.Str();
  return pz;
}

std::string Escribe(const TProyeccionMGRS& m, const TPuntoProyZona& pz) {
  DString t;
  if (!m.Proy_a_Str(pz, t)) return "(refused)";
  return t.c_str();
}

}  // namespace

TEST(ProyeccionMGRS, WritesAndReadsKnownReferences) {
  Carga_Tabla_Datums();
  // Texts as the independent MGRS converter writes them for the same points on WGS 84.
  struct Caso {
    double lat, lon;
    const char* mgrs;
  } casos[] = {
      {51.4778, -0.0015, "30UYC0821307224"},   {40.6892, -74.0445, "18TWL8073504695"},
      {-33.8568, 151.2153, "56HLH3490052288"}, {-54.8, -68.3, "19FEV4500027239"},
      {19.8968, -155.5828, "05QKC2957902136"},  // zones below 10 keep two digits
      {83.5, -29.5, "26XMT6841372960"},         // the twelve-degree band X
      {48, 3, "31UEP0000016300"},              // a band starts at its lower parallel
      {0, 3, "31NEA0000000000"},               // the equator is in band N
      {-80, 3, "31CEM0000018414"},             // the southern limit is in band C
  };
  TProyeccionMGRS m;
  for (const Caso& c : casos) {
    TPuntoProyZona pz = Punto_Zona(c.lat, c.lon);
    EXPECT_EQ(Escribe(m, pz), c.mgrs) << c.lat << " " << c.lon;
    DString texto(c.mgrs);
    TPuntoProyZona leido;
    leido.z = 9;
    ASSERT_TRUE(m.Str_a_Proy(texto, leido)) << c.mgrs;
    // Whole metres of the point, in its hemisphere's northing.
    double y = pz.y < 0 ? pz.y + 10000000 : pz.y;
    EXPECT_EQ(leido.x, std::floor(pz.x)) << c.mgrs;
    EXPECT_EQ(leido.y, std::fmod(std::floor(y), 10000000)) << c.mgrs;
    EXPECT_EQ(leido.zona.atoi(), std::string(c.mgrs).substr(0, 2) == "05" ? 5 : std::atoi(c.mgrs)) << c.mgrs;
    EXPECT_EQ(leido.zona.strlen(), 2);
    EXPECT_EQ(leido.norte, c.lat >= 0) << c.mgrs;
    EXPECT_EQ(leido.z, 9);
  }
  // A one-digit zone reads as its two-digit form; lower case and blanks are accepted.
  for (const char* t : {"1QCA1234567890", "01qca 12345 67890"}) {
    DString texto(t);
    TPuntoProyZona pz;
    ASSERT_TRUE(m.Str_a_Proy(texto, pz)) << t;
    EXPECT_EQ(pz.x, 312345);
    EXPECT_EQ(pz.y, 2067890);
    EXPECT_STREQ(pz.zona.c_str(), "01");
  }
}

TEST(ProyeccionMGRS, SquareLettersDigitsAndBands) {
  TProyeccionMGRS m;
  struct Caso {
    int zona, e, n;
    char columna, fila;
  } casos[] = {
      {1, 5, 0, 'E', 'A'},  {2, 5, 0, 'N', 'F'},  {3, 5, 0, 'W', 'A'},  {4, 1, 19, 'A', 'E'},
      {31, 8, 20, 'H', 'A'}, {60, 8, 99, 'Z', 'E'}, {32, 1, 100, 'J', 'F'},
  };
  for (const Caso& c : casos) {
    char col = 0, fila = 0;
    ASSERT_TRUE(m.MGRSletters(c.zona, c.e, c.n, col, fila)) << c.zona;
    EXPECT_EQ(col, c.columna) << c.zona << " " << c.e;
    EXPECT_EQ(fila, c.fila) << c.zona << " " << c.n;
  }
  char col = 0, fila = 0;
  // No letter exists outside the eight columns of a zone or outside zones 1-60.
  for (int e : {0, 9}) EXPECT_FALSE(m.MGRSletters(1, e, 0, col, fila)) << e;
  EXPECT_FALSE(m.MGRSletters(0, 5, 0, col, fila));
  EXPECT_FALSE(m.MGRSletters(61, 5, 0, col, fila));
  TPuntoMGRS d;
  TProyeccionMGRS::MGRSdigits(5300001.9, d);
  EXPECT_EQ(d.indice, 53);
  EXPECT_EQ(d.metros, 1);
  TProyeccionMGRS::MGRSdigits(10000000, d);
  EXPECT_EQ(d.indice, 0);
  EXPECT_EQ(d.metros, 0);
  EXPECT_EQ(m.zdlMedianLat('C'), -76);
  EXPECT_EQ(m.zdlMedianLat('N'), 4);
  EXPECT_EQ(m.zdlMedianLat('W'), 68);
  EXPECT_EQ(m.zdlMedianLat('X'), 78);
  for (char c : {'A', 'B', 'I', 'O', 'Y', 'Z', '\0'}) EXPECT_EQ(m.zdlMedianLat(c), -2000) << c;
}

TEST(ProyeccionMGRS, BandComesFromThePointNotFromAPlaceholderLetter) {
  Carga_Tabla_Datums();
  // A projection's zone letter may stand only for the hemisphere (T north, G south); the
  // text must still name the point's band, or it would read back 2000 km away.
  TPuntoProyZona pz = Punto_Zona(55.5, 3.3);
  ASSERT_STREQ(pz.zona.c_str(), "31U");
  TProyeccionMGRS m;
  std::string esperado = Escribe(m, pz);
  ASSERT_EQ(esperado.substr(0, 3), "31U");
  for (const char* zona : {"31T", "31", "31N"}) {
    pz.zona = zona;
    EXPECT_EQ(Escribe(m, pz), esperado) << zona;
  }
  // Without a letter the projection's own hemisphere is taken.
  TPuntoProyZona sur = Punto_Zona(-33.8568, 151.2153);
  TProyeccionMGRS m_sur;
  m_sur.norte = false;
  m_sur.Calculos();
  sur.zona = "56";
  EXPECT_EQ(Escribe(m_sur, sur), "56HLH3490052288");
  // A southern northing measured from the equator (negative) writes the same.
  sur.zona = "56G";
  sur.y -= 10000000;
  EXPECT_EQ(Escribe(m, sur), "56HLH3490052288");
  // Leading zeros of the digits.
  TPuntoProyZona cero;
  cero.x = 500000;
  cero.y = 5300001;
  cero.zona = "31T";
  EXPECT_EQ(Escribe(m, cero), "31TEP0000000001");
}

TEST(ProyeccionMGRS, RefusesWhatNoReferenceCanSay) {
  Carga_Tabla_Datums();
  TProyeccionMGRS m;
  struct Escritura {
    double x, y;
    const char* zona;
  } escrituras[] = {
      {500000, 9383000, "31Z"},      // above 84 N
      {50000, 5000000, "01U"},       // west of the first column of the zone
      {950000, 5000000, "31U"},      // east of the last
      {500000, 5000000, ""},         // no zone
      {500000, 5000000, "61U"},      {500000, 5000000, "00U"},
      {NAN, 5000000, "31U"},         {500000, 12000000, "31H"},
  };
  for (const Escritura& e : escrituras) {
    TPuntoProyZona pz;
    pz.x = e.x;
    pz.y = e.y;
    pz.zona = e.zona;
    DString t("keep");
    EXPECT_FALSE(m.Proy_a_Str(pz, t)) << e.zona << " " << e.x;
    EXPECT_STREQ(t.c_str(), "keep");
  }
  const char* lecturas[] = {
      "31IDQ4825111932",   // band I
      "61UDQ4825111932",   // zone 61
      "00UDQ4825111932",   "31ADQ4825111932",  "31YDQ4825111932",
      "31UIQ4825111932",   // column I
      "31UJQ4825111932",   // J is a column of zones 2, 5, ... not of 31
      "31UDW4825111932",   // W is never a row letter
      "31UDQ482511193",    "31UDQ48251119320", "31UDQ4825A11932", "U31DQ4825111932",
      "123UDQ4825111932",  "",                 "31U",
      "31JDA6609900000",   // row A lies 3000 km from band J
  };
  for (const char* l : lecturas) {
    DString texto(l);
    TPuntoProyZona pz;
    pz.x = 1;
    pz.y = 2;
    pz.zona = "zz";
    pz.norte = false;
    EXPECT_FALSE(m.Str_a_Proy(texto, pz)) << l;
    EXPECT_EQ(pz.x, 1) << l;
    EXPECT_EQ(pz.y, 2) << l;
    EXPECT_STREQ(pz.zona.c_str(), "zz") << l;
    EXPECT_FALSE(pz.norte) << l;
  }
}

TEST(ProyeccionMGRS, IsAUtmProjectionOfKind32) {
  std::unique_ptr<TProyeccionVirtual> p(Crea_Proyeccion_Interna(32));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tipo, 32);
  EXPECT_STREQ(p->Nombre_ID().c_str(), "MGRS");
  EXPECT_STREQ(p->Nombre_Trad().c_str(), "MGRS");
  EXPECT_TRUE(p->Usa_Coords_Str());
  EXPECT_TRUE(p->Usa_Str_Zonas());
  EXPECT_TRUE(p->Proyeccion_Publica(false));
  EXPECT_TRUE(p->Proyeccion_Con_Sistema_Publico());
  auto* m = dynamic_cast<TProyeccionMGRS*>(p.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->zona.numero, 0);
  EXPECT_TRUE(m->norte);
  m->zona.numero = 31;
  std::unique_ptr<TProyeccionVirtual> copia(p->Crea_Copia());
  auto* c = dynamic_cast<TProyeccionMGRS*>(copia.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->tipo, 32);
  EXPECT_EQ(c->zona.numero, 0);
}
