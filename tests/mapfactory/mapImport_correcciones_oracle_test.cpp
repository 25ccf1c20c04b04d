// The corrections of a TeleAtlas delivery against pyshp and shapely: the network table's road
// classes and route numbers, and the simplified copy of the vendor network.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/mapStats.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"

using namespace varno_test;

namespace {

std::string Script_Correccion() { return SourceDir() + "/tests/mapfactory/mapImport_correcciones_red.py"; }

RunResult Py_Correccion(const std::string& args) {
  return varno_test::Run(std::string(Python()) + " " + Script_Correccion() + " " + args + " 2>&1");
}

bool Iguales_Correccion(const std::string& a, const std::string& b) { return Run("cmp -s '" + a + "' '" + b + "'").status == 0; }

std::set<std::string> Ficheros_Correccion(const std::string& carpeta) {
  std::set<std::string> r;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.' || std::string(e->d_name).size() > 2) r.insert(e->d_name);
    ::closedir(d);
  }
  r.erase(".");
  r.erase("..");
  return r;
}

struct Importa {
  TempDir t;
  TMapImportTeleatlas imp{TStringNomFitx("x.ta_creator")};
  std::string temp = t.file("temp") + "/";
  Importa() {
    ::mkdir(temp.c_str(), 0700);
    imp.carpetaTemp = temp.c_str();
    imp.carpetaClay = temp.c_str();
  }
  // Rewrites the table of the network "nw" of the working folder; "" or the text thrown.
  std::string Fusiona(const char* fecha) {
    imp.nombreFecha = fecha;
    try {
      imp.Fusiona_Campos_FRC_TOW(TStringNomFitx((temp + "nw.imp").c_str()), nullptr);
    } catch (const DString& e) {
      return e.c_str();
    } catch (const char* e) {
      return e;
    }
    return "";
  }
};

}  // namespace

TEST(MapImportCorreccionesOracle, TheNetworkTableTakesTheSystemsRoadClassesAndRouteNumbersOnce) {
  Registro_Iniciado();
  Importa a;
  if (Py_Correccion("red " + a.temp + " nw").status != 0) GTEST_SKIP() << "python3-pyshp or python3-shapely missing";
  ASSERT_EQ(a.Fusiona("08q1"), "");
  // Ferry before the back road; FOW before FRC; -1 mended, 9 kept. The 08q1 release (lower
  // case) reads SHIELDNUM: A-7 goes in front of a name that does not begin with it.
  EXPECT_EQ(Py_Correccion("filas " + a.temp + "nw.dbf").output,
            "26|Ferry\n8|Plaza\n23|Rotonda\n9|Camino\n21|Parking\n25|Trasera\n0|A-7  Autovia\n0|A-7 Autovia\n");
  EXPECT_EQ(ReadFile(a.temp + "nw.dbfok"), "FRC-TOW ya unidos!");
  EXPECT_EQ(Ficheros_Correccion(a.temp), (std::set<std::string>{"nw.dbf", "nw.dbfok", "nw.shp", "nw.shx"}))
      << "no temporary file stays";
  // A second run finds the marker and leaves the table as it is.
  ASSERT_EQ(varno_test::Run("cp '" + a.temp + "nw.dbf' '" + a.t.file("antes.dbf") + "'").status, 0);
  ASSERT_EQ(a.Fusiona("08q1"), "");
  EXPECT_TRUE(Iguales_Correccion(a.temp + "nw.dbf", a.t.file("antes.dbf")));

  // The 08Q1 release reads ROUTENUM.
  Importa b;
  ASSERT_EQ(Py_Correccion("red " + b.temp + " nw").status, 0);
  ASSERT_EQ(b.Fusiona("08Q1"), "");
  const std::string f = Py_Correccion("filas " + b.temp + "nw.dbf").output;
  EXPECT_NE(f.find("0|N-2  Autovia\n0|A-7 Autovia\n"), std::string::npos) << f;

  // A table without FOW stays as it is and gets no marker; one that is not there stops the run.
  Importa c;
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " -c \"import shapefile; w = shapefile.Writer('" + c.temp +
                "nw', shapeType=3); w.field('FRC', 'N', 2); w.field('NAME', 'C', 10); "
                "w.line([[(2, 41), (2.1, 41)]]); w.record(-1, 'X'); w.close()\"")
                .status,
            0);
  ASSERT_EQ(varno_test::Run("cp '" + c.temp + "nw.dbf' '" + c.t.file("antes.dbf") + "'").status, 0);
  ASSERT_EQ(c.Fusiona("07t1"), "");
  EXPECT_TRUE(Iguales_Correccion(c.temp + "nw.dbf", c.t.file("antes.dbf")));
  EXPECT_EQ(Ficheros_Correccion(c.temp).count("nw.dbfok"), 0u);
  Importa d;
  EXPECT_NE(d.Fusiona("07t1"), "");
}

TEST(MapImportCorreccionesOracle, TheVendorNetworkGetsASimplifiedCopyThatTheJoiningTakes) {
  Registro_Iniciado();
  Importa a;
  const std::string area = a.t.file("area1") + "/";
  ::mkdir(area.c_str(), 0700);
  if (Py_Correccion("red " + area + " esp_nw").status != 0) GTEST_SKIP() << "python3-pyshp or python3-shapely missing";
  a.imp.carpetas.Anyade(DString(area.c_str()));
  a.imp.simplifiedMapList = " nw ";
  TMapStats st("Process");
  a.imp.JoinFiles(nullptr, st, "r-nw", "", "esp_", 0, "", false);
  // The copy keeps shapely's vertices of every line, on the Mercator plane of the import,
  // and the rows of the vendor table.
  EXPECT_EQ(Py_Correccion("simplificada " + area + "esp_nw.shp " + area + "esp_r-nw.shp").output, "ok\n");
  EXPECT_TRUE(Iguales_Correccion(area + "esp_nw.dbf", area + "esp_r-nw.dbf"));
  EXPECT_EQ(Ficheros_Correccion(area), (std::set<std::string>{"esp_nw.dbf", "esp_nw.shp", "esp_nw.shx", "esp_r-nw.dbf",
                                                   "esp_r-nw.shp", "esp_r-nw.shx", "nw.imp"}))
      << "no temporary file stays";
  // The joining took the copy.
  EXPECT_EQ(Py_Correccion("simplificada " + area + "esp_nw.shp " + a.temp + "r-nw.shp").output, "ok\n");
  // A copy already there is kept.
  ASSERT_EQ(varno_test::Run("cp '" + area + "esp_r-nw.shp' '" + a.t.file("antes.shp") + "'").status, 0);
  ASSERT_EQ(varno_test::Run("cp '" + area + "esp_nw.shp' '" + area + "esp_r-nw.shp'").status, 0);
  a.imp.Simplifica_SHPs_Originales_TA(nullptr);
  EXPECT_TRUE(Iguales_Correccion(area + "esp_nw.shp", area + "esp_r-nw.shp"));

  // Only TeleAtlas runs simplify: the same joining of another source makes no copy.
  Importa b;
  const std::string otra = b.t.file("area1") + "/";
  ::mkdir(otra.c_str(), 0700);
  ASSERT_EQ(Py_Correccion("red " + otra + " esp_nw").status, 0);
  b.imp.flags &= ~TMapImport::TeleAtlas;
  b.imp.carpetas.Anyade(DString(otra.c_str()));
  b.imp.simplifiedMapList = "nw";
  b.imp.JoinFiles(nullptr, st, "nw", "", "esp_", 0, "", false);
  EXPECT_EQ(Ficheros_Correccion(otra).count("esp_r-nw.shp"), 0u);
}
