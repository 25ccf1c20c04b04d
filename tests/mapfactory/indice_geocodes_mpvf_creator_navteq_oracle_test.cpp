#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/area_admin_crt.h"
#include "mapfactory/red_creator_navteq.h"
#include "support/TestSupport.h"
#include "tests/mapfactory/geocode_prueba.h"

using namespace varno_test;

namespace {

bool EscribeEntrega(const std::string& carpeta, const std::string& json) {
  WriteFile(carpeta + "/spec.json", json);
  const std::string script = SourceDir() + "/tests/mapfactory/red_creator_navteq_entrega.py";
  return Run(std::string(Python()) + " " + script + " " + carpeta + " " + carpeta + "/spec.json >/dev/null 2>&1 && echo ok")
             .output == "ok\n";
}

std::string Area(int id, int nivel, const std::string& codigos, const std::string& nombre, const char* lengua = "SPA",
                 const char* tipo = "B") {
  return "[" + std::to_string(id) + "," + std::to_string(nivel) + "," + codigos + ",\"" + nombre + "\",\"" + lengua +
         "\",\"" + tipo + "\"]";
}

}  // namespace

// Levels by administrative level and country.
TEST(IndiceGeoCodesNavteq, TreeLevelsByCountry) {
  struct Caso {
    int admin, pais, nivel;
  } casos[] = {{1, 10, 0}, {2, 10, 1}, {3, 10, 8}, {3, 11, 7}, {4, 10, 9}, {4, 11, 8},
               {5, 120, 9}, {5, 11, 9}, {6, 11, -1}, {0, 10, -1}};
  for (const Caso& k : casos)
    EXPECT_EQ(TIndiceGeoCodesMPVFCreatorNavteq::NivelArbol(k.admin, k.pais), k.nivel) << k.admin << " " << k.pais;
}

// The tree of an area table: countries only with their boundary, outlines searched in the
// deeper boundary maps and then by name, repeated records once, names in other languages
// only for languages the builder knows.
TEST(IndiceGeoCodesNavteq, TreeFromTheAreaTable) {
  TempDir d;
  const std::string mtd = "[" + Area(1, 1, "10,0,0,0,0", "Alfa") + "," + Area(1, 1, "10,0,0,0,0", "Alpha", "ENG", "N") +
                          "," + Area(1, 1, "10,0,0,0,0", "Alphaxx", "XXX", "N") + "," +
                          Area(2, 1, "11,0,0,0,0", "Beta") + "," + Area(3, 1, "12,0,0,0,0", "Gamma") + "," +
                          Area(20, 2, "10,1,0,0,0", "Regio") + "," + Area(20, 2, "10,1,0,0,0", "Regio") + "," +
                          Area(30, 3, "10,1,5,0,0", "Ciutat") + "," + Area(21, 2, "11,1,0,0,0", "Reg") + "," +
                          Area(31, 3, "11,1,5,0,0", "Vila") + "," + Area(32, 3, "11,1,6,0,0", "Poble") + "," +
                          Area(33, 3, "11,1,7,0,0", "Enlloc") + "]";
  ASSERT_TRUE(EscribeEntrega(d.path(), "{\"mtdarea\":" + mtd +
                                           ",\"adminbndy\":{\"1\":[[1,\"Alfa\",0,0],[2,\"Beta\",5000,0]],"
                                           "\"4\":[[20,\"R\",0,0]],\"3\":[[999,\"Ciutat\",200,200]]},"
                                           "\"namedplc\":[[\"P\",77,3000,3000]],\"streets_areas\":[[77,32,0]]}"))
      << "python";
  std::vector<DString> idiomas;
  TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
  b.idiomas = &idiomas;
  b.carpeta_datos = d.path().c_str();
  DString error;
  ASSERT_TRUE(b.CreateAdministrativeTree(nullptr, "", error)) << error.c_str();
  struct Esperado {
    int64_t id;
    int nivel;
    bool contorno;
  } esperados[] = {{1, 0, true}, {2, 0, true}, {20, 1, true}, {30, 8, true},
                   {21, 1, false}, {31, 7, false}, {32, 7, true}, {33, 7, false}};
  for (const Esperado& e : esperados) {
    TAreaAdmin_CRT* a = b.Busca_Area_Id64_f9(e.id, 10);
    ASSERT_NE(a, nullptr) << e.id;
    EXPECT_EQ(a->nivel, e.nivel) << e.id;
    EXPECT_EQ(a->rect.Lleno(), e.contorno) << e.id;
    EXPECT_EQ(b.lista_areas.count(e.id), 1u) << e.id;
  }
  EXPECT_EQ(b.Busca_Area_Id64_f9(3, 10), nullptr);
  EXPECT_EQ(b.bndy[2].por_nombre, 1);
  EXPECT_EQ(b.lugares.por_id, 1);
  EXPECT_EQ(b.encontradas_no, 3);  // 21, 31 and 33
  EXPECT_EQ(b.Busca_Area_Id64_f9(1, 10)->otros_nombres.size(), 1u);
  // Without the area table there is no tree.
  TempDir vacia;
  TIndiceGeoCodesMPVFCreatorNavteq c(nullptr, 1252, 1252);
  c.carpeta_datos = vacia.path().c_str();
  EXPECT_FALSE(c.CreateAdministrativeTree(nullptr, "", error));
}

namespace {

// A delivery of one city and its district with their boundaries and the street table's address columns. The
// country's second square stretches the areas past the index's smallest cell.
const char* kCiudadNQ =
    "\"address\":true,"
    "\"mtdarea\":[[1,1,10,0,0,0,0,\"Alfa\",\"SPA\",\"B\"],[20,2,10,1,0,0,0,\"Regio\",\"SPA\",\"B\"],"
    "[30,3,10,1,5,0,0,\"Ciutat\",\"SPA\",\"B\"],[40,4,10,1,5,1,0,\"Barri\",\"SPA\",\"B\"]],"
    "\"adminbndy\":{\"1\":[[1,\"Alfa\",0,0],[1,\"Alfa\",9000,9000]],\"2\":[[20,\"Regio\",0,0]],\"3\":[[30,\"Ciutat\",0,0]],\"4\":[[40,\"Barri\",0,0]]},";

std::string CalleNQ(int link, int x, const std::string& nombre, const std::string& addr,
                    const std::string& attrs = "") {
  return "{\"link\":" + std::to_string(link) + ",\"pts\":[[" + std::to_string(x) + ",100],[" + std::to_string(x) +
         ",500]],\"name\":\"" + nombre + "\",\"addr\":{" + addr + "},\"attrs\":{" + attrs + "}}";
}

// The compiled network fills the builder; the map writer stores the index it compiles.
bool CompilaNQ(const std::string& carpeta, TIndiceGeoCodesMPVFCreatorNavteq& b, DString& e, bool borra = false) {
  static std::vector<DString> idiomas;
  if (!b.idiomas) b.idiomas = &idiomas;
  TRedCreator_Navteq c;
  c.carpeta_datos = carpeta.c_str();
  c.indice = &b;
  c.version_indice = 7;
  c.borra_barrios = borra;
  TMapaVectorial m(nullptr);
  TRedMapa red;
  return c.Crea_InformacionRed(m, red, nullptr, e, -1, 0.5, false, 1000, false);
}

std::set<std::string> CallesNQ(TMapaVectorialFast& m, const char* ciudad, const char* calle, const char* zip = "") {
  return geocode_prueba::Calles(m, "Alfa", ciudad, calle, zip);
}

}  // namespace

// Streets of a Navteq delivery reach the written map's address index under their city: by
// their own name (its base with the type word before it, or the whole name when no base is
// given), by their "AltStreets" name, by postcode, and with their house numbers (a number with a
// letter, "2A", counts as its numeric part); a link that
// is no road and an area without streets give nothing.
TEST(IndiceGeoCodesNavteq, StreetsAndTheirAlternativeNamesAreFoundInTheWrittenMap) {
  TempDir d;
  const std::string calles =
      "[" +
      CalleNQ(101, 100, "CARRER MAJOR",
              "\"ST_NM_BASE\":\"MAJOR\",\"ST_TYP_BEF\":\"CARRER\",\"L_REFADDR\":1,\"L_NREFADDR\":99,"
              "\"R_REFADDR\":\"2A\",\"R_NREFADDR\":100,\"L_AREA_ID\":30,\"R_AREA_ID\":30,\"L_POSTCODE\":\"08001\","
              "\"R_POSTCODE\":\"08001\"") +
      "," + CalleNQ(102, 300, "RAMBLA", "\"L_AREA_ID\":30,\"R_AREA_ID\":30") + "," +
      CalleNQ(103, 500, "SOLAR", "\"ST_NM_BASE\":\"SOLAR\",\"L_AREA_ID\":30,\"R_AREA_ID\":30",
              "\"AR_TRAFF\":\"N\",\"AR_PEDEST\":\"N\"") +
      "]";
  ASSERT_TRUE(EscribeEntrega(d.path(), std::string("{") + kCiudadNQ + "\"streets\":" + calles +
                                           ",\"altstreets\":[[101,\"AV DIAGONAL\",\"DIAGONAL\",\"AVINGUDA\",\"\"],"
                                           "[103,\"\",\"ALTRA\",\"\",\"\"]]}"))
      << "python";
  TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
  DString e;
  ASSERT_TRUE(CompilaNQ(d.path(), b, e)) << e.c_str();
  EXPECT_EQ(b.numero_calles, 3);  // MAJOR, DIAGONAL, RAMBLA
  creador_test::Escritura w;
  w.c->indice_creador = &b;
  w.c->version_formato = 26;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  TMapaVectorialFast m(nullptr);
  creador_test::Lee(w.fichero, m);
  ASSERT_TRUE(m.indice);
  struct Caso {
    const char *ciudad, *calle, *zip;
    std::set<std::string> calles;
  } casos[] = {
      {"Ciutat", "MAJOR", "", {"CARRER MAJOR"}},
      {"Ciutat", "DIAG", "", {"AVINGUDA DIAGONAL"}},
      {"Ciutat", "RAMBLA", "", {"RAMBLA"}},
      {"", "MAJOR", "08001", {"CARRER MAJOR"}},
      {"", "DIAGONAL", "08001", {"AVINGUDA DIAGONAL"}},
      {"Ciutat", "SOLAR", "", {}},
      {"Ciutat", "ALTRA", "", {}},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(CallesNQ(m, k.ciudad, k.calle, k.zip), k.calles) << k.ciudad << "/" << k.calle << "/" << k.zip;
  // The middle of the first street (road 0) lies halfway along its house numbers.
  TGeoCode h;
  DString t;
  const double lat = 41 + 300 / 111319.49;
  ASSERT_TRUE(m.indice->IdTramo_a_Geocode(creador_test::Grados(2 + 100 / (111319.49 * std::cos(41 * M_PI / 180)), lat),
                                          0, 0.5, t, h));
  EXPECT_STREQ(h.ciudad.c_str(), "Ciutat");
  EXPECT_EQ(h.streetnum, 50);
}

// Without "AltStreets" each street is filed once, and "borraBarrios" drops the districts; a table that is there but cannot be read
// stops the run with its text; a street record without the address columns stops it with the
// reader's.
TEST(IndiceGeoCodesNavteq, AlternativeNamesAreOptionalButMustBeReadable) {
  const std::string calle =
      "\"streets\":[" + CalleNQ(101, 100, "CARRER MAJOR", "\"ST_NM_BASE\":\"MAJOR\",\"L_AREA_ID\":30,\"R_AREA_ID\":30") +
      "]";
  for (bool borra : {false, true}) {
    TempDir d;
    ASSERT_TRUE(EscribeEntrega(d.path(), std::string("{") + kCiudadNQ + calle + "}")) << "python";
    TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
    DString e;
    ASSERT_TRUE(CompilaNQ(d.path(), b, e, borra)) << e.c_str();
    EXPECT_EQ(b.numero_calles, 1);
    // The district, not named like its city, goes only when every district is to go.
    EXPECT_EQ(b.numero_areas, borra ? 4 : 5) << borra;
  }
  {
    TempDir d;
    ASSERT_TRUE(EscribeEntrega(d.path(), std::string("{") + kCiudadNQ + calle + ",\"altstreets\":[]}")) << "python";
    ASSERT_EQ(std::remove((d.path() + "/AltStreets.dbf").c_str()), 0);
    TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
    DString e;
    EXPECT_FALSE(CompilaNQ(d.path(), b, e));
    EXPECT_STREQ(e.c_str(), "Error mapa_AltStreets");
  }
  {
    TempDir d;
    std::string sin_columnas = std::string("{") + kCiudadNQ + calle + "}";
    sin_columnas.replace(sin_columnas.find("\"address\":true"), 14, "\"address\":false");
    ASSERT_TRUE(EscribeEntrega(d.path(), sin_columnas)) << "python";
    TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
    DString e;
    EXPECT_FALSE(CompilaNQ(d.path(), b, e));
    EXPECT_NE(std::string(e.c_str()).find("Error Obteniento"), std::string::npos) << e.c_str();
  }
}


// The compiler's own hand-over of the tree: the builder takes the data folder and builds the
// tree, or the step stops with its text when the area table is missing.
TEST(IndiceGeoCodesNavteq, TheCompilerHandsTheTreeToTheBuilder) {
  TempDir d;
  ASSERT_TRUE(EscribeEntrega(d.path(), std::string("{") + kCiudadNQ + "\"streets\":[]}")) << "python";
  std::vector<DString> idiomas;
  TRedCreator_Navteq c;
  TMapaVectorial m(nullptr);
  {
    TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
    b.idiomas = &idiomas;
    c.carpeta_datos = d.path().c_str();
    c.Lee_Arbol_Administrativo(m, b, nullptr);
    ASSERT_NE(b.Busca_Area_Id64_f9(30, 10), nullptr);
    EXPECT_EQ(b.Busca_Area_Id64_f9(30, 10)->nivel, 8);
  }
  TempDir vacia;
  TIndiceGeoCodesMPVFCreatorNavteq b(nullptr, 1252, 1252);
  b.idiomas = &idiomas;
  c.carpeta_datos = vacia.path().c_str();
  try {
    c.Lee_Arbol_Administrativo(m, b, nullptr);
    ADD_FAILURE() << "no area table, no tree";
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error generating Administrative Tree");
  }
}
