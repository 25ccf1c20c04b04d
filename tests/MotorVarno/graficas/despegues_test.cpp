// The take-off site lookup over "takeoffs.wpt" in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/graficas/despegues.h"
#include "MotorVarno/tracks/enlace_despegues.h"
#include "MotorVarno/balizas/balizas_prueba.h"
#include "MotorVarno/balizas/ruta_prueba.h"
#include "support/TestSupport.h"

namespace {

using ruta_prueba::Norte;
using ruta_prueba::P;

class Despegues : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Config.Sistema_Guardar = 1;
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((dir.path() + "/varnoxis").c_str());
  }
  void TearDown() override { TStringNomFitx::Set_this_Path_Exe((exe + "varnoxis").c_str()); }

  void Escribe(const std::string& texto) { varno_test::WriteFile(dir.file("takeoffs.wpt"), texto); }
  void Guarda(TBalizas& f) {
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(dir.file("takeoffs.wpt").c_str()), error, nullptr, nullptr))
        << error.c_str();
  }

  varno_test::TempDir dir;
  std::string exe;
};

TEST_F(Despegues, EmptyOrMissingFileFindsNothing) {
  TBasedatosDespegues db;
  DString nombre("kept");
  EXPECT_FALSE(db.Obten_Despegue(P(42, 1), nombre));
  EXPECT_STREQ(nombre.c_str(), "kept");
  EXPECT_FALSE(db.SoloLectura);
}

TEST_F(Despegues, NearestWithinOneKilometre) {
  TBalizas f(nullptr);
  Pon(f, 42.0, 1.0, 900, "Far");
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  Pon(f, 45.1, 6.0, 1500, "Col");
  Guarda(f);
  struct Caso {
    double metros;
    bool encontrado;
  } casos[] = {{0, true}, {999.9, true}, {1000.1, false}, {5000, false}};
  for (const Caso& c : casos) {
    TBasedatosDespegues db;
    DString nombre("none");
    TPuntoCoord p = Norte(P(45.0, 6.0), c.metros);
    EXPECT_EQ(db.Obten_Despegue(p, nombre), c.encontrado) << c.metros;
    EXPECT_STREQ(nombre.c_str(), c.encontrado ? "Planfait" : "none") << c.metros;
    // The sites stay in distance order from the last position asked.
    ASSERT_EQ(db.Despegues->Numero(), 3);
    EXPECT_STREQ((*db.Despegues)[0].GetSubString(0), "Planfait");
    EXPECT_STREQ((*db.Despegues)[2].GetSubString(0), "Far");
  }
}

TEST_F(Despegues, BoundThroughTheTracksHook) {
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  Guarda(f);
  DString nombre;
  Enlaza_Obten_Despegue(nullptr);
  EXPECT_FALSE(Obten_Despegue_Enlazado(P(45.0, 6.0), nombre));
  Enlaza_Obten_Despegue(Obten_Despegue_Global);
  EXPECT_TRUE(Obten_Despegue_Enlazado(P(45.0, 6.0), nombre));
  EXPECT_STREQ(nombre.c_str(), "Planfait");
  Enlaza_Obten_Despegue(nullptr);
}

TEST_F(Despegues, DamagedFileMakesTheDatabaseReadOnly) {
  Escribe("OziExplorer Waypoint File Version 9\r\n");
  TBasedatosDespegues db;
  DString nombre;
  EXPECT_FALSE(db.Obten_Despegue(P(45.0, 6.0), nombre));
  EXPECT_TRUE(db.SoloLectura);
}

}  // namespace

namespace {

TEST_F(Despegues, ListsFindsAndAddsSitesKeepingTheFileOnFailure) {
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  Pon(f, 45.003, 6.0, 1200, "Forclaz");
  Pon(f, 46.0, 6.0, 900, "Far");
  Guarda(f);
  TBasedatosDespegues db;
  Vector<DString> cerca, otros;
  db.Obten_Todos(cerca, &otros, P(45.0, 6.0), true);
  ASSERT_EQ(cerca.Numero(), 2);
  EXPECT_STREQ(cerca[0].c_str(), "Planfait");
  EXPECT_STREQ(cerca[1].c_str(), "Forclaz");
  ASSERT_EQ(otros.Numero(), 1);
  EXPECT_STREQ(otros[0].c_str(), "Far");

  EXPECT_TRUE(db.Busca_Despegue(P(45.0, 6.0), "planfait"));
  EXPECT_FALSE(db.Busca_Despegue(P(46.0, 6.0), "Planfait"));
  ASSERT_TRUE(db.Anyade_Despegue(P(44.0, 5.0), "New site"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("takeoffs.tmp.wpt")));
  TBasedatosDespegues otra;
  EXPECT_TRUE(otra.Busca_Despegue(P(44.0, 5.0), "New site"));

  // Read-only (a damaged file): nothing is added and the file stays as it was.
  Escribe("OziExplorer Waypoint File Version 9\r\n");
  TBasedatosDespegues rota;
  EXPECT_FALSE(rota.Anyade_Despegue(P(44.0, 5.0), "Other"));
  EXPECT_EQ(varno_test::ReadFile(dir.file("takeoffs.wpt")), "OziExplorer Waypoint File Version 9\r\n");
}

}  // namespace
