// The border map of an RX source against shapely: its lines are the union of the outlines
// of the border sources, each shared boundary once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "support/TestSupport.h"
#include "tests/mapfactory/mapImport_prueba.h"

namespace {

// Planar length in degrees of every line of the map, as shapely measures it.
double Longitud_Grados(TMapa& m, int* lineas = nullptr) {
  // Adds up straight segments with longitude and latitude taken as plane coordinates, so the sum
  // can be compared with shapely's. A map without vectorial data measures 0 and leaves lineas as
  // it was. Every line must be of the plain line type, so an area left in the border map is
  // reported.
  TMapaVectorial* v = m.GetMapaVectorialEd();
  double t = 0;
  if (!v) return 0;
  for (int i = 0; i < v->cjto.Numero(); i++) {
    const TPolilineaCoords& l = v->cjto.lineas[i];
    EXPECT_EQ(l.tipo_linea, TIPO_LINEA_LINEA);
    for (int k = 1; k < l.Numero_Puntos(); k++)
      t += std::hypot(l.Punto(k).Lon() - l.Punto(k - 1).Lon(), l.Punto(k).Lat() - l.Punto(k - 1).Lat());
  }
  if (lineas) *lineas = v->cjto.Numero();
  return t;
}

// shapely's length of the union of the outlines of a GeoJSON file's polygons.
double Longitud_Shapely(const std::string& geojson) {
  // The union is taken over the boundaries, not the polygons, which keeps inner borders and merges
  // overlapping stretches into one: two unit squares side by side give 7, where their outlines add
  // up to 8. A union of the polygons themselves would lose the shared side and give 6.
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " - '" + geojson +
                                                  "' <<'EOF'\n"
                                                  "import json, sys\n"
                                                  "from shapely.geometry import shape\n"
                                                  "from shapely.ops import unary_union\n"
                                                  "f = json.load(open(sys.argv[1]))['features']\n"
                                                  "print('%.9f' % unary_union([shape(x['geometry']).boundary for x in f]).length)\n"
                                                  "EOF\n");
  // A length is never negative, so -1 lets the caller tell a failed script from a measured 0 and
  // skip the test.
  if (r.status != 0) return -1;
  return std::atof(r.output.c_str());
}

// An RX importer and the map it fills, with one private folder serving as both temporary and style
// folder. The style file is present but defines no layers.
struct Bordes {
  varno_test::TempDir t;
  TMapImportRX imp{TStringNomFitx("x.creator")};
  TMapa m{nullptr};
  Bordes() {
    imp.carpetaTemp = t.file("").c_str();
    imp.carpetaClay = imp.carpetaTemp;
    varno_test::WriteFile(t.file("layers.clay"), "<layers/>\n");
  }
  void Crea(const char* lista) {
    // The list holds source names without extension, which are looked up in the importer's
    // temporary folder: "zonas" stands for zonas.shp. A source that is not there makes the step
    // throw a DString, so Crea does not return in that case.
    imp.mapListBorders = lista;
    TMonitorProc proc;
    imp.Crea_Mapa_Borde_Exterior(m, proc);
  }
};

}  // namespace

TEST(MapImportBordesOracle, SharedBoundariesOfHandMadeAreasAreKeptOnce) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Bordes b;
  // Three squares in a row (the middle one with a hole), a fourth touching one corner only,
  // and a triangle whose base runs along half of a square's top.
  varno_test::WriteFile(b.t.file("a.geojson"), R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[0,0],[1,0],[1,1],[0,1],[0,0]]]}},
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[1,0],[2,0],[2,1],[1,1],[1,0]], [[1.2,0.2],[1.2,0.4],[1.4,0.4],[1.2,0.2]]]}},
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[2,0],[3,0],[3,1],[2.5,1],[2,1],[2,0]]]}},
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[3,1],[4,1],[4,2],[3,2],[3,1]]]}},
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[2.5,1],[3,1],[2.75,1.5],[2.5,1]]]}}
]})");
  // The importer gets a shapefile converted from the GeoJSON, while shapely measures the GeoJSON
  // itself, so both start from the same coordinates.
  ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + b.t.file("zonas.shp") + "' '" + b.t.file("a.geojson") +
                            "' 2>&1").status,
            0);
  // The outlines add up to about 18.301: 16 for the four squares, 0.683 for the hole and 1.618 for
  // the triangle. The two sides between neighbouring squares and the 0.5 of the triangle's base
  // must count once, which leaves about 15.801. The fourth square only touches at (3, 1), so it
  // loses nothing.
  const double esperado = Longitud_Shapely(b.t.file("a.geojson"));
  if (esperado < 0) GTEST_SKIP() << "python3-shapely missing";
  b.Crea("zonas");
  int lineas = 0;
  EXPECT_NEAR(Longitud_Grados(b.m, &lineas), esperado, 1e-6);
  // The total length does not depend on how the outlines are cut, so the count is checked apart:
  // there must be more lines than the five polygons.
  EXPECT_GT(lineas, 5);
  TMapaVectorial* v = b.m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < v->cjto.Numero(); i++) EXPECT_EQ(v->cjto.lineas[i].capa_id, 5) << "the source's own layers";
  EXPECT_TRUE(v->extremos.lleno);
  EXPECT_NE(varno_test::ReadFile(b.t.file("zonas.imp")).find("VectorMap=" + b.t.file("zonas.shp")), std::string::npos)
      << "the border source opens as a map";

  // An RX source without border maps leaves the map empty; a missing one stops the run.
  Bordes vacio;
  vacio.Crea("");
  // Holds for a map without vectorial data as well as for one without lines, since both measure 0.
  EXPECT_EQ(Longitud_Grados(vacio.m), 0);
  Bordes falta;
  try {
    falta.Crea("nada");
    ADD_FAILURE() << "a missing border map is an error";
  } catch (const DString& e) {
    // The text has to name the file that was looked for, which is the list entry with .shp added.
    EXPECT_NE(std::string(e.c_str()).find("nada.shp"), std::string::npos) << e.c_str();
  }
}

TEST(MapImportBordesOracle, CountryBordersOfTheWorldAreTheUnionOfTheirOutlines) {
  const std::string ne = "/usr/lib/python3/dist-packages/geopandas/datasets/naturalearth_lowres/naturalearth_lowres";
  if (::access((ne + ".shp").c_str(), R_OK) != 0) GTEST_SKIP() << "python3-geopandas missing";
  Bordes b;
  for (const char* ext : {".shp", ".shx", ".dbf"})
    ASSERT_EQ(varno_test::Run("cp '" + ne + ext + "' '" + b.t.file(std::string("paises") + ext) + "'").status, 0);
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) +
                                                  " -c \"import geopandas as g; from shapely.ops import unary_union; "
                                                  "w = g.read_file('" + ne + ".shp'); "
                                                  "print('%.9f' % unary_union(list(w.geometry.boundary)).length)\"");
  ASSERT_EQ(r.status, 0) << r.output;
  const double esperado = std::atof(r.output.c_str());
  // atof gives 0 for text that is not a number, and with 0 as both expected length and tolerance
  // an empty map would pass.
  ASSERT_GT(esperado, 1000);
  b.Crea("paises");
  EXPECT_NEAR(Longitud_Grados(b.m), esperado, esperado * 0.01);
}

TEST(MapImportBordesOracle, TeleAtlasCountriesSplitIntoCoastAndLandBordersAtTheSeaAreas) {
  const std::string ne = "/usr/lib/python3/dist-packages/geopandas/datasets/naturalearth_lowres/naturalearth_lowres";
  if (::access((ne + ".shp").c_str(), R_OK) != 0) GTEST_SKIP() << "python3-geopandas missing";
  varno_test::TempDir t;
  // The countries and one sea area ("$" names it): a box a little larger than the world
  // without the land. Empty subdivision maps.
  const varno_test::RunResult r = varno_test::Run(
      std::string(varno_test::Python()) + " - '" + t.path() + "' '" + ne + ".shp' <<'EOF'\n"
      "import sys, geopandas as g, shapefile\n"
      "from shapely.geometry import box\n"
      "from shapely.ops import unary_union\n"
      "w = g.read_file(sys.argv[2])\n"
      "paises = list(w.geometry)\n"
      "tierra = unary_union(paises)\n"
      "mar = box(-181, -91, 181, 91).difference(tierra)\n"
      "g.GeoDataFrame({'NAME': list(w['name']) + ['$Mar']}, geometry=paises + [mar], crs=w.crs)"
      ".to_file(sys.argv[1] + '/a0.shp')\n"
      "for n in ('a1', 'a7'):\n"
      "    s = shapefile.Writer(sys.argv[1] + '/' + n, shapeType=5); s.field('NAME', 'C', 10); s.close()\n"
      "print('%.9f %.9f' % (tierra.boundary.length, sum(p.boundary.length for p in paises)))\n"
      "EOF\n");
  ASSERT_EQ(r.status, 0) << r.output;
  // costa is the outline of all the land merged, so borders between countries drop out of it.
  // contornos adds up the outline of each country, so a border between two countries is in it
  // twice. For two unit squares side by side they would be 6 and 8.
  double costa = 0, contornos = 0;
  ASSERT_EQ(std::sscanf(r.output.c_str(), "%lf %lf", &costa, &contornos), 2) << r.output;
  ASSERT_GT(costa, 1000);
  TMapImportTeleatlas imp{TStringNomFitx("x.ta_creator")};
  imp.carpetaTemp = t.file("").c_str();
  imp.carpetaClay = imp.carpetaTemp;
  varno_test::WriteFile(t.file("layers.clay"), "<layers/>\n");
  TMapa m(nullptr);
  TMonitorProc proc;
  // mapListBorders is not set here: unlike the RX importer, this one finds the countries in a0
  // without being given the name.
  imp.Crea_Mapa_Borde_Exterior(m, proc);
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  std::map<int, double> largo;
  for (int i = 0; i < v->cjto.Numero(); i++) {
    const TPolilineaCoords& l = v->cjto.lineas[i];
    for (int k = 1; k < l.Numero_Puntos(); k++)
      largo[l.capa_id] += std::hypot(l.Punto(k).Lon() - l.Punto(k - 1).Lon(), l.Punto(k).Lat() - l.Punto(k - 1).Lat());
  }
  // This check has to come before the lookups below, because operator[] adds an entry for a layer
  // that is not there.
  EXPECT_EQ(largo.size(), 2u) << "coast and land borders only";
  // Layer 7681 is the coast. The outline of the sea area also includes the outer frame of its box,
  // 2 * (362 + 182) = 1088 degrees, which is not part of costa and so must not turn up as lines.
  EXPECT_NEAR(largo[7681], costa, costa * 0.01);
  // Each country brings its whole outline: its coast and its land borders.
  EXPECT_NEAR(largo[7681] + largo[7682], contornos, contornos * 0.01);
}

TEST(MapImportBordesOracle, ACreatorRunWritesItsBorderLinesIntoEveryLevel) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  mapimport_prueba::Ejecucion e("NotRoutableMap=1\n", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\n",
                                "factorX=3000\nfactorY=3000\nSubcarpetas=1\nNombresParciales=es_\n"
                                "mapList=roads,zonas\nnetworkMap=roads\nmapListBorders=zonas\n");
  ::mkdir((e.run + "src/a1").c_str(), 0700);
  // Two fields side by side, and one road.
  varno_test::WriteFile(e.dir.file("zonas.geojson"), R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[2.02,41.02],[2.1,41.02],[2.1,41.08],[2.02,41.08],[2.02,41.02]]]}},
{"type": "Feature", "properties": {"LAYER": 5}, "geometry": {"type": "Polygon", "coordinates": [[[2.1,41.02],[2.18,41.02],[2.18,41.08],[2.1,41.08],[2.1,41.02]]]}}]})");
  varno_test::WriteFile(e.dir.file("roads.geojson"), R"({"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"LAYER": 1}, "geometry": {"type": "LineString", "coordinates": [[2.01,41.01],[2.19,41.09]]}}]})");
  // Both sources go into the subfolder a1 with the es_ prefix, to match Subcarpetas=1 and
  // NombresParciales=es_, while mapList and mapListBorders use the bare names.
  for (const char* n : {"roads", "zonas"})
    ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_" + n + ".shp' '" +
                              e.dir.file(n) + ".geojson' 2>&1").status,
              0);
  ::mkdir((e.config + "clay").c_str(), 0700);
  varno_test::WriteFile(e.config + "clay/layers.clay", R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer name="roads"/><layer name="fields"/></layers>
)");
  DString error;
  // Runs the whole import from the creator file, not just the border step as the tests above do,
  // so what is measured below is read back from the written map.
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  // The outlines as lines: seven sides, the shared one once, measured in the map's plane.
  TMapaVectorialFast m(nullptr);
  std::map<int, double> largo;
  // Lengths are kept apart by level, because the border is repeated in the upper levels and a
  // single sum would count it several times. Layer 5 is the LAYER of both fields; the road has
  // LAYER 1 and is left out.
  for (const creador_test::Leida& l : creador_test::Lee(vmap, m))
    if (l.capa == 5)
      for (size_t k = 1; k < l.pts.size(); k++)
        largo[l.nivel] += std::hypot(l.pts[k].x - l.pts[k - 1].x, l.pts[k].y - l.pts[k - 1].y);
  // Projects a corner with the map's own projection, so it is used only after Lee has opened the
  // file into m. The distances then have the same units as the points read back.
  auto P = [&](double lon, double lat) {
    vector2D v;
    EXPECT_TRUE(m.proyeccion.Coords_a_Proyeccion(creador_test::Grados(lon, lat), v, -1));
    return v;
  };
  double esperado = 0;
  // Each entry holds the longitude and latitude of one end, then of the other. The last one is the
  // side shared at longitude 2.1.
  const double lados[7][4] = {{2.02, 41.02, 2.1, 41.02},  {2.1, 41.02, 2.18, 41.02}, {2.18, 41.02, 2.18, 41.08},
                              {2.18, 41.08, 2.1, 41.08},  {2.1, 41.08, 2.02, 41.08}, {2.02, 41.08, 2.02, 41.02},
                              {2.1, 41.02, 2.1, 41.08}};
  for (const auto& s : lados) {
    const vector2D a = P(s[0], s[1]), b = P(s[2], s[3]);
    esperado += std::hypot(b.x - a.x, b.y - a.y);
  }
  // count does not add a missing level, while largo[0] would, and the size check at the end would
  // then count that empty entry as a level.
  ASSERT_GT(largo.count(0), 0u) << "level 0 holds the border lines";
  // In degrees the seven sides measure 4 * 0.08 + 3 * 0.06 = 0.5, and a second copy of the shared
  // side would add 0.06, far more than the half percent allowed.
  EXPECT_NEAR(largo[0], esperado, esperado * 0.005);
  EXPECT_GT(largo.size(), 1u) << "so do the upper levels";
}
