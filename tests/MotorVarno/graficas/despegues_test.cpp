// The take-off site lookup over "takeoffs.wpt" in the program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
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

// Each test gets its own program folder and user folder. Both paths are static settings shared by
// the whole process, so the originals are saved before being replaced and restored in TearDown.
class Despegues : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Config.coordenadas.Sistema_Guardar = 1;
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    app = TStringNomFitx::Ret_Path_AppData().c_str();
    // This setter takes the path of the program itself and keeps its folder, hence the added name.
    // The application data setter takes a folder with its closing slash.
    TStringNomFitx::Set_this_Path_Exe((dir.path() + "/varnoxis").c_str());
    // The user's folder of this run: nothing read from or left in the real one.
    TStringNomFitx::Set_this_Path_de_AppData((usuario.path() + "/").c_str());
  }
  void TearDown() override {
    // The saved value is only the folder, so a program name is added again.
    TStringNomFitx::Set_this_Path_Exe((exe + "varnoxis").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }

  // Writes raw text, for files that a waypoint list would not produce; Guarda goes through the
  // real writer. A failed assertion in Guarda leaves only that helper, not the calling test.
  void Escribe(const std::string& texto) { varno_test::WriteFile(dir.file("takeoffs.wpt"), texto); }
  void Guarda(TBalizas& f) {
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(dir.file("takeoffs.wpt").c_str()), error, nullptr, nullptr))
        << error.c_str();
  }

  varno_test::TempDir dir, usuario;
  std::string exe, app;
};

TEST_F(Despegues, EmptyOrMissingFileFindsNothing) {
  TBasedatosDespegues db;
  DString nombre("kept");
  EXPECT_FALSE(db.Obten_Despegue(P(42, 1), nombre));
  // A failed lookup must not touch the caller's name.
  EXPECT_STREQ(nombre.c_str(), "kept");
  // A missing file is not a damaged one: sites can still be added.
  EXPECT_FALSE(db.SoloLectura);
}

TEST_F(Despegues, NearestWithinOneKilometre) {
  TBalizas f(nullptr);
  // The farthest site is stored first, so finding it last below proves that the list was sorted.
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
    // Moving north also approaches "Col", about 11 km away. At 5000 m "Planfait" is still the
    // nearest, so only the distance limit can refuse it.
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
  // With nothing bound the lookup simply reports no site. The hook outlives the test, so it is
  // cleared again at the end.
  Enlaza_Obten_Despegue(nullptr);
  EXPECT_FALSE(Obten_Despegue_Enlazado(P(45.0, 6.0), nombre));
  Enlaza_Obten_Despegue(Obten_Despegue_Global);
  EXPECT_TRUE(Obten_Despegue_Enlazado(P(45.0, 6.0), nombre));
  EXPECT_STREQ(nombre.c_str(), "Planfait");
  Enlaza_Obten_Despegue(nullptr);
}

TEST_F(Despegues, DamagedFileMakesTheDatabaseReadOnly) {
  // A header with nothing after it counts as damage: no site is found and the database refuses
  // later writes.
  Escribe("OziExplorer Waypoint File Version 9\r\n");
  TBasedatosDespegues db;
  DString nombre;
  EXPECT_FALSE(db.Obten_Despegue(P(45.0, 6.0), nombre));
  EXPECT_TRUE(db.SoloLectura);
}

}  // namespace

namespace {

// The great-circle distance, computed here on its own (haversine, R 6371000 m).
double Haversine(const TPuntoCoord& a, const TPuntoCoord& b) {
  // Kept apart from the program's own distance code, so an error there cannot hide itself. One
  // kilometre north is about 0.008993 degrees.
  const double r = M_PI / 180, R = 6371000;
  const double dlat = (b.Lat() - a.Lat()) * r, dlon = (b.Lon() - a.Lon()) * r;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(a.Lat() * r) * std::cos(b.Lat() * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2 * R * std::asin(std::sqrt(h));
}

TEST_F(Despegues, OneKilometreIsTheBoundBySphericalDistance) {
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  Guarda(f);
  const TPuntoCoord sitio = P(45.0, 6.0);
  TPuntoCoord dentro = Norte(sitio, 999);
  // Checks the helper that places the point before relying on it.
  ASSERT_LT(Haversine(sitio, dentro), 1000);
  // The first encodable point at 1000 m or more.
  TPuntoCoord fuera = Norte(sitio, 1000);
  while (Haversine(sitio, fuera) >= 1000) fuera.lat--;
  while (Haversine(sitio, fuera) < 1000) fuera.lat++;
  TBasedatosDespegues db;
  DString nombre;
  EXPECT_TRUE(db.Obten_Despegue(dentro, nombre));
  // The first position not below 1000 m is already too far.
  EXPECT_FALSE(db.Obten_Despegue(fuera, nombre));
}

TEST_F(Despegues, ListsEverySiteWithItsDistanceText) {
  TBalizas f(nullptr);
  // Stored first but moved 2.5 km north, so it has to come out second.
  Pon(f, 45.0, 6.0, 1200, "Far").posicion = Norte(P(45.0, 6.0), 2500);
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  Guarda(f);
  TBasedatosDespegues db;
  Vector<DString> nombres, textos;
  // Leftover entries must be cleared, not added to.
  nombres.Anyade(DString("stale"));
  struct Caso {
    bool con_posicion, distancia_primero;
    const char* textos[2];
  } casos[] = {
      {true, true, {"0.0 km   Planfait", "2.5 km   Far"}},
      {true, false, {"Planfait\t0.0 km", "Far\t2.5 km"}},
      {false, true, {nullptr, nullptr}},
      {false, false, {nullptr, nullptr}},
  };
  for (const Caso& c : casos) {
    // A default point stands for no position. The distance is then left out: the name alone, or
    // the name followed by a tab and a bare " km".
    TPuntoCoord p = c.con_posicion ? P(45.0, 6.0) : TPuntoCoord();
    ASSERT_TRUE(db.Obten_Todos(nombres, textos, p, c.distancia_primero));
    ASSERT_EQ(nombres.Numero(), 2);
    ASSERT_EQ(textos.Numero(), 2);
    if (c.con_posicion) {
      EXPECT_STREQ(nombres[0].c_str(), "Planfait");
      EXPECT_STREQ(nombres[1].c_str(), "Far");
      for (int i = 0; i < 2; i++) EXPECT_STREQ(textos[i].c_str(), c.textos[i]) << i;
    } else {
      for (int i = 0; i < 2; i++) {
        // Without a position no order is expected, so each text is checked against the name beside
        // it.
        const std::string esperado =
            std::string(nombres[i].c_str()) + (c.distancia_primero ? "" : "\t km");
        EXPECT_EQ(textos[i].c_str(), esperado) << i;
      }
    }
  }
  TBasedatosDespegues vacia;
  // Removed after the database is constructed: the false below shows that the file is read on the
  // first query, not in the constructor.
  std::filesystem::remove(dir.file("takeoffs.wpt"));
  EXPECT_FALSE(vacia.Obten_Todos(nombres, textos, P(45.0, 6.0), true));
  EXPECT_EQ(nombres.Numero(), 0);
  EXPECT_EQ(textos.Numero(), 0);
}

TEST_F(Despegues, NamesAreExactAndAPresentNameWritesNothing) {
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Site");
  Guarda(f);
  const std::string antes = varno_test::ReadFile(dir.file("takeoffs.wpt"));
  TBasedatosDespegues db;
  // The position plays no part in finding a name.
  EXPECT_TRUE(db.Busca_Despegue(P(10.0, 10.0), "Site"));
  EXPECT_FALSE(db.Busca_Despegue(P(45.0, 6.0), "site"));
  // A name already present counts as success even at another position, and no second entry is
  // made.
  EXPECT_TRUE(db.Anyade_Despegue(P(30.0, 3.0), "Site"));
  EXPECT_EQ(varno_test::ReadFile(dir.file("takeoffs.wpt")), antes);
  EXPECT_EQ(db.Despegues->Numero(), 1);
  // Differing only in case is a different name, so a second site is stored at the same position.
  ASSERT_TRUE(db.Anyade_Despegue(P(45.0, 6.0), "site"));
  // A fresh database has to read the file, which proves the site was saved and not just kept in
  // memory.
  TBasedatosDespegues otra;
  EXPECT_TRUE(otra.Busca_Despegue(P(0, 0), "site"));
  EXPECT_TRUE(otra.Busca_Despegue(P(0, 0), "Site"));
  EXPECT_EQ(otra.Despegues->Numero(), 2);
}

TEST_F(Despegues, ReadFromApplicationDataElseProgramFolderAndWrittenToApplicationData) {
  varno_test::TempDir datos;
  // This folder does not exist yet: saving has to create it.
  const std::string carpeta = datos.path() + "/new";
  TStringNomFitx::Set_this_Path_de_AppData((carpeta + "/").c_str());
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Shipped");
  Guarda(f);
  const std::string instalado = varno_test::ReadFile(dir.file("takeoffs.wpt"));
  {
    // Nothing is in the user's folder at this point, so the site comes from the program folder.
    // The block ends before the next database reads what was saved.
    TBasedatosDespegues db;
    EXPECT_TRUE(db.Busca_Despegue(P(0, 0), "Shipped"));
    ASSERT_TRUE(db.Anyade_Despegue(P(44.0, 5.0), "Mine"));
  }
  // The program folder's copy is left as shipped; the user's copy holds both.
  EXPECT_EQ(varno_test::ReadFile(dir.file("takeoffs.wpt")), instalado);
  ASSERT_TRUE(std::filesystem::exists(carpeta + "/takeoffs.wpt"));
  {
    TBasedatosDespegues db;
    EXPECT_TRUE(db.Busca_Despegue(P(0, 0), "Shipped"));
    EXPECT_TRUE(db.Busca_Despegue(P(0, 0), "Mine"));
  }
}

TEST_F(Despegues, ListsFindsAndAddsSitesKeepingTheFileOnFailure) {
  TBalizas f(nullptr);
  Pon(f, 45.0, 6.0, 1200, "Planfait");
  // 0.003 degrees is about 334 m, so this site comes between the other two.
  Pon(f, 45.003, 6.0, 1200, "Forclaz");
  Pon(f, 46.0, 6.0, 900, "Far");
  Guarda(f);
  TBasedatosDespegues db;
  Vector<DString> nombres, textos;
  ASSERT_TRUE(db.Obten_Todos(nombres, textos, P(45.0, 6.0), true));
  ASSERT_EQ(nombres.Numero(), 3);
  EXPECT_STREQ(nombres[0].c_str(), "Planfait");
  EXPECT_STREQ(nombres[1].c_str(), "Forclaz");
  EXPECT_STREQ(nombres[2].c_str(), "Far");

  EXPECT_TRUE(db.Busca_Despegue(P(45.0, 6.0), "Planfait"));
  ASSERT_TRUE(db.Anyade_Despegue(P(44.0, 5.0), "New site"));
  // No temporary file may remain after a successful save.
  EXPECT_FALSE(std::filesystem::exists(usuario.file("takeoffs.tmp.wpt")));
  TBasedatosDespegues otra;
  EXPECT_TRUE(otra.Busca_Despegue(P(44.0, 5.0), "New site"));

  // Read-only (a damaged file): nothing is added and the file stays as it was.
  varno_test::WriteFile(usuario.file("takeoffs.wpt"), "OziExplorer Waypoint File Version 9\r\n");
  // The user's damaged copy is taken even though the program folder still has a good one.
  TBasedatosDespegues rota;
  EXPECT_FALSE(rota.Anyade_Despegue(P(44.0, 5.0), "Other"));
  EXPECT_EQ(varno_test::ReadFile(usuario.file("takeoffs.wpt")), "OziExplorer Waypoint File Version 9\r\n");
}

}  // namespace
