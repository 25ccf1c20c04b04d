#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapfactory/area_admin_crt.h"
#include "support/TestSupport.h"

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
