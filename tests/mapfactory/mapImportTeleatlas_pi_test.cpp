// The TeleAtlas POI map in its two layouts, its categories and the settlement classes.
#include "mapfactory/mapImportTeleatlas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportRX.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"

namespace {

// Three POIs (ids 10, 11, 12 in areas 500, 501, 502) and their categories.
const char* const kEntrega = R"(
import sys, shapefile
d = sys.argv[1]
w = shapefile.Writer(d + '/pi', shapeType=shapefile.POINT)
for n, t, l in [('ID', 'N', 15), ('FEATTYP', 'N', 4), ('MUNID', 'N', 15), ('SUBCAT', 'N', 6), ('NAME', 'C', 20)]:
    w.field(n, t, l)
for i in range(3):
    w.point(2.0 + 0.01 * i, 41.0)
    w.record(10 + i, 7315, 500 + i, 0, 'P%d' % i)
w.close()
t = shapefile.Writer(dbf=open(d + '/piea.dbf', 'wb'))
for n, l in [('ID', 15), ('FEATTYP', 4), ('ATTTYP', 2), ('ATTVALUE', 10)]:
    t.field(n, 'C' if n.startswith('ATT') else 'N', l)
for r in [(10, 7315, '9F', '253'), (10, 7380, 'RY', '3'), (11, 7315, '9F', '254'), (11, 7380, 'RY', '3'),
          (12, 7315, '9F', '255')]:
    t.record(*r)
t.close()
)";

// Writes the generator script into a folder of its own and runs it there, with the importer's
// temporary and style folders both set to that folder. listo stays false when the script fails,
// for example because pyshp is missing, so a test has to look at it before calling Lee.
struct PI {
  varno_test::TempDir t;
  TMapImportTeleatlas imp{TStringNomFitx("x.ta_creator")};
  bool listo = false;
  PI() {
    imp.carpetaTemp = t.file("").c_str();
    imp.carpetaClay = imp.carpetaTemp;
    varno_test::WriteFile(t.file("e.py"), kEntrega);
    listo = varno_test::Run(std::string(varno_test::Python()) + " " + t.file("e.py") + " " + t.path()).status == 0;
  }
  // Layer and left area of each POI by name; false when the step fails.
  bool Lee(const char* extras, std::map<std::string, std::pair<int, long long>>& r, DString& err) {
    TMapa m(nullptr);
    TListaCapas no;
    DString x(extras);
    TMonitorProc proc;
    if (!imp.Crea_Mapa_PI(m, no, x, proc, err)) return false;
    TMapaVectorial* v = m.GetMapaVectorialEd();
    if (!v) return false;
    for (int i = 0; i < v->cjto.Numero(); i++) {
      const TPolilineaCoords& l = v->cjto.lineas[i];
      // Entries are added to r under the POI's name and nothing is removed first, so a caller that
      // reuses the map has to clear it. An area of -1 stands for a line without route data.
      r[l.nombre.c_str()] = {l.capa_id, l.ruta ? (long long)l.ruta->lareaId : -1};
    }
    return true;
  }
};

}  // namespace

TEST(MapImportTeleatlasPI, CategoriesGiveTheLayerOfTheirPOIs) {
  TListaCapas no;
  TMapaVectorial v(nullptr);
  // One d takes all the rows in order, so an id's later rows meet the item its earlier ones left:
  // id 4 gets 4354 from its 9F row and keeps it when RY 3 comes, which gives 4611 to id 5, where
  // it is the first row.
  TDataFuncAnyadirPOI d(v, no);
  // id, FEATTYP, ATTTYP, ATTVALUE, items added, layer of the id afterwards (0: none).
  const std::vector<std::tuple<long long, int, const char*, const char*, int, int>> filas = {
      {1, 7315, "9F", "253", 1, 4606}, {2, 7315, "9F", "254", 0, 0},    {3, 7315, "9F", "255", 1, 4607},
      {4, 7315, "9F", "1", 1, 4354},   {4, 7380, "RY", "3", 0, 4354},   {5, 7380, "RY", "3", 1, 4611},
      {5, 7380, "RY", "9", 0, 4611},   {6, 7380, "RY", "9", 1, 4612},   {7, 7315, "9F", "0", 0, 0},
      {8, 7315, "9F", "5", 1, 4358},   {8, 7315, "9F", "6", 1, 4358},   {9, 7316, "9F", "5", 0, 0},
      {9, 7315, "RY", "3", 0, 0},      {9, 7380, "9F", "3", 0, 0},
  };
  for (const auto& [id, feattyp, atttyp, valor, anyade, capa] : filas) {
    DString a(atttyp), b(valor);
    EXPECT_EQ(d.Trata_Registro_PIEA(id, feattyp, a, b), anyade) << id << " " << atttyp << " " << valor;
    const TData_piea* i = d.BuscaItem64(id);
    EXPECT_EQ(i ? i->capa : 0, capa) << id << " " << atttyp << " " << valor;
  }
  // This is the sum of the items-added column: one item each for ids 1, 3, 4, 5 and 6, and two for
  // id 8, whose second 9F row is stored as well although the lookup still gives the layer of the
  // first.
  EXPECT_EQ(d.items.size(), 7u);
}

TEST(MapImportTeleatlasPI, SettlementClassesBecomeCityLayers) {
  TMapImportTeleatlas imp{TStringNomFitx("x.ta_creator")};
  const std::map<int, int> capas = {{0, 8198},  {-3, 8198}, {1, 8193}, {2, 8193},  {3, 8194},
                                    {4, 8194},  {5, 8195},  {8, 8195}, {9, 8196},  {10, 8196},
                                    {11, 8197}, {12, 8198}, {13, 8198}};
  for (const auto& [clase, capa] : capas) {
    TPolilineaCoords e(nullptr);
    // The class goes in through capa_id and the layer comes back in the same field.
    e.capa_id = clase;
    // The result only tells whether the class lies in 1 to 12; the layer is set either way.
    // Classes 0, -3 and 13 give false and still end in 8198, the layer that class 12 gets with
    // true.
    EXPECT_EQ(imp.Cambia_Capa_SM(e), clase >= 1 && clase <= 12) << clase;
    EXPECT_EQ(e.capa_id, capa) << clase;
  }
}

TEST(MapImportTeleatlasPI, TheMainExtrasParameterChoosesTheLayout) {
  Registro_Iniciado();
  PI p;
  if (!p.listo) GTEST_SKIP() << "python3-pyshp missing";
  // The older layout: the layer of the id's first category, the area of MUNID.
  const std::map<std::string, std::pair<int, long long>> antiguo = {
      {"P0", {4606, 500}}, {"P1", {4611, 501}}, {"P2", {4607, 502}}};
  // A missing parameter counts as mainExtras=0, and other parameters may follow it. P1 shows how
  // the categories combine: its 9F value 254 adds nothing, so RY 3 gives it 4611, while P0 keeps
  // the 4606 of its 9F value 253 although an RY 3 row follows.
  for (const char* extras : {"/mainExtras=0", "", "/mainExtras=0 /otro=3"}) {
    std::map<std::string, std::pair<int, long long>> r;
    DString err;
    ASSERT_TRUE(p.Lee(extras, r, err)) << extras << ": " << err.c_str();
    EXPECT_EQ(r, antiguo) << "'" << extras << "'";
  }
  // The newer layout does not read the categories nor give the POIs an area.
  std::map<std::string, std::pair<int, long long>> r;
  DString err;
  ASSERT_TRUE(p.Lee("/mainExtras=2", r, err)) << err.c_str();
  ASSERT_EQ(r.size(), 3u);
  for (const auto& [n, c] : r) {
    // 4354 is the layer of 9F value 1, the lowest category layer in these tests, so a smaller
    // number shows that no category was applied.
    EXPECT_LT(c.first, 4354) << n;
    EXPECT_LE(c.second, 0) << n;
  }
  // A POI map without POIs is an empty map.
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " -c \"import shapefile; w = shapefile.Writer('" +
                            p.t.file("pi") + "', shapeType=1); w.field('ID', 'N', 5); w.close()\"")
                .status,
            0);
  // r still holds the three POIs of the previous run, and Lee would leave them in place.
  r.clear();
  EXPECT_TRUE(p.Lee("/mainExtras=1", r, err)) << err.c_str();
  EXPECT_TRUE(r.empty());
  // A folder without "pi" fails the step.
  ::unlink(p.t.file("pi.shp").c_str());
  r.clear();
  // Only pi.shp is gone; its .dbf and .shx and the category table are still there, so missing
  // shapes alone are enough to fail the step.
  EXPECT_FALSE(p.Lee("", r, err));
}
