// A street grid written by python as GeoJSON, turned into shapefiles by ogr2ogr (one feature
// per block side, some one-way, one turn banned through the restriction tables), and the same
// grid as a Polish MP file, each compiled by a creator file: the map's networks, read back by
// the program's own map reader, route as networkx's Dijkstra over the source segments
// (haversine lengths, the one-ways, the ban); the MP map's address index finds its streets.
// Two neighbouring grids compiled apart link their border nodes through a link file.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/MapImport.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"
#include "tests/MotorVarno/routing/red_rutas_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"
#include "tests/mapfactory/rutas_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

// N x N crossings 0.002 degrees apart from (2 E, 41 N); crossing n at column n % N, row n / N.
// The ban: at crossing 14, from the side coming from 13 onto the side going to 20.
const char* const kRejillaCalles = R"(import json, random, sys, csv
d, N, paso = sys.argv[1], 6, 0.002
random.seed(11)
segs, feats = [], []
for j in range(N):
    for i in range(N):
        for di, dj in ((1, 0), (0, 1)):
            if i + di >= N or j + dj >= N:
                continue
            a, b = j * N + i, (j + dj) * N + i + di
            ow = 0 if (a, b) in ((13, 14), (14, 20)) else random.choice([0, 0, 0, 1, 2])
            segs.append((a, b, ow))
            pa = [2 + i * paso, 41 + j * paso]
            pb = [2 + (i + di) * paso, 41 + (j + dj) * paso]
            feats.append({"type": "Feature", "properties": {"LAYER": 1, "NAME": "St %d" % len(feats), "ONEWAY": ow},
                          "geometry": {"type": "LineString", "coordinates": [pa, pb]}})
json.dump({"type": "FeatureCollection", "features": feats}, open(d + "/roads.geojson", "w"))
json.dump({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {"KIND": 2103, "KEY": 1, "X": 0},
     "geometry": {"type": "Point", "coordinates": [2 + 2 * paso, 41 + 2 * paso]}}]}, open(d + "/turns.geojson", "w"))
s1, s2 = segs.index((13, 14, 0)), segs.index((14, 20, 0))
# Shapefile record numbers count from 1.
open(d + "/seq.csv", "w").write("KEY,POS,ROAD\n1,2,%d\n1,1,%d\n" % (s2 + 1, s1 + 1))
json.dump({"segs": segs, "s1": s1, "s2": s2}, open(d + "/grid.json", "w"))
)";

// Reads the program's costs ("a b cost", crossings) and checks each against the shortest way
// over the segments with no U-turn and the ban, on the line graph.
const char* const kOraculoRutas = R"(import json, math, sys
import networkx as nx
d, N, paso = sys.argv[1], 6, 0.002
g = json.load(open(d + "/grid.json"))
def pos(n):
    return 2 + (n % N) * paso, 41 + (n // N) * paso
arcos = []
for a, b, ow in g["segs"]:
    if ow in (0, 1): arcos.append((a, b))
    if ow in (0, 2): arcos.append((b, a))
ban = {(13, 14, 20)}
)";

const char* const kClayRejilla = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer name="roads" id="1" routing="1" speed="50"/></layers>
)";

// The same grid as one Polish MP file: each side a street of its own with its road id, its
// routing nodes, its one-way flag (a side one-way against its crossings' order is written
// backwards) and its city; the ban as a node triplet. Expected answers of the address index:
// "Q|city|text|streets" and "R|road|lon|lat|city" (a street's first road).
const char* const kRejillaMP = R"PY(import json, sys
d, N, paso = sys.argv[1], 6, 0.002
src = sys.argv[2]
g = json.load(open(d + "/grid.json"))
filas = ["Oak", "Elm", "Pine", "Ash", "Birch", "Cedar"]
columnas = ["First", "Second", "Oakley", "Fourth", "Fifth", "Sixth"]
ciudades = {1: "Vila", 2: "Poble"}
o = ["[IMG ID]", "ID=1", "Name=Grid", "[END-IMG ID]", "[Countries]", "Country1=Testland~[0x1d]TL", "[END-Countries]",
     "[Regions]", "Region1=Comarca", "CountryIdx1=1", "[END-Regions]",
     "[Cities]", "City1=Vila", "RegionIdx1=1", "City2=Poble", "RegionIdx2=1", "[END-Cities]"]
calles, esperado = [], []
for k, (a, b, ow) in enumerate(g["segs"]):
    nombre = filas[a // N] if b == a + 1 else columnas[a % N]
    ciudad = 1 if a % N < 3 else 2
    p, q = (b, a) if ow == 2 else (a, b)
    pos = lambda n: (41 + (n // N) * paso, 2 + (n % N) * paso)
    o += ["[POLYLINE]", "Type=0x06", "Label=" + nombre, "RoadID=%d" % (k + 1),
          "RouteParam=3,3,%d,0,0,0,0,0,0,0,0,0" % (1 if ow else 0), "CityIdx=%d" % ciudad,
          "Data0=(%.6f,%.6f),(%.6f,%.6f)" % (pos(p) + pos(q)), "Nod0=0,%d,0" % (1000 + p), "Nod1=1,%d,0" % (1000 + q),
          "[END]"]
    # A street without house numbers keeps its first road only: that one is found back.
    primera = (ciudades[ciudad], nombre) not in calles
    calles.append((ciudades[ciudad], nombre))
    (y1, x1), (y2, x2) = pos(a), pos(b)
    if primera: esperado.append("R|%d|%r|%r|%s" % (k + 1, (x1 + x2) / 2, (y1 + y2) / 2, ciudades[ciudad]))
# Each city's outline, its half of the grid.
for c, (x1, x2) in ((1, (1.999, 2.0055)), (2, (2.0055, 2.011))):
    o += ["[POI]", "Type=0x0B00", "Label=" + ciudades[c], "City=Y", "CityIdx=%d" % c,
          "Data0=(40.999,%r),(41.011,%r),(41.011,%r),(40.999,%r)" % (x1, x1, x2, x2), "[END]"]
o += ["[Restrict]", "Nod=1014", "TraffPoints=1013,1014,1020", "TraffRoads=%d,%d" % (g["s1"] + 1, g["s2"] + 1),
      "[END-Restrict]"]
open(src + "/todo.mp", "w").write("\n".join(o) + "\n")
for c, t in [("Vila", "OAK"), ("Poble", "OAK"), ("Poble", "E"), ("Vila", "FIF")]:
    esperado.append("Q|%s|%s|%s" % (c, t, " ".join(sorted({n for ci, n in calles if ci == c and t in n.upper()}))))
open(d + "/esperado.txt", "w").write("\n".join(esperado) + "\n")
)PY";

// The detailed network of the 6 x 6 grid: one node per crossing, the one turn banned at
// crossing 14 (from 13 onto 20), and seeded routes costed as networkx costs them.
void Rejilla_Como_Networkx(TRedMapa& red, const Ejecucion& e, const std::string& py) {
  DString error;
  const int N = 6;
  ASSERT_EQ(red.NumNodos(), N * N);
  // Network node -> crossing by position.
  std::vector<int> cruce(N * N, -1), nodo(N * N, -1);
  for (int n = 0; n < N * N; n++) {
    const TPuntoCoord p = red.GetNodoCoords(n);
    const int i = (int)std::lround((p.Lon() - 2) / 0.002), j = (int)std::lround((p.Lat() - 41) / 0.002);
    ASSERT_TRUE(i >= 0 && i < N && j >= 0 && j < N) << p.Lon() << " " << p.Lat();
    cruce[(size_t)n] = j * N + i;
    ASSERT_EQ(nodo[(size_t)(j * N + i)], -1);
    nodo[(size_t)(j * N + i)] = n;
  }

  // The one turn banned at crossing 14 is the listed one.
  {
    TNodoMapa3 v;
    red.GetNodo3(nodo[14], v, -1);
    std::set<std::pair<int, int>> prohibidos;
    for (int a = 0; a < v.num_vecinos; a++)
      for (int b = 0; b < v.num_vecinos; b++)
        if (a != b && v.nodo->GetPermisos(a, b) == 0)
          prohibidos.insert({cruce[(size_t)v.vecinos_node(a)], cruce[(size_t)v.vecinos_node(b)]});
    EXPECT_EQ(prohibidos, (std::set<std::pair<int, int>>{{13, 20}}));
  }

  // Seeded pairs and the one through the ban, searched by the program's route search.
  const std::string salida =
      rutas_prueba::Costes(red, nodo, rutas_prueba::Pares({{13, 20}, {7, 26}}, 22, N * N, 116));
  varno_test::WriteFile(e.dir.file("pairs.txt"), salida);
  const varno_test::RunResult r = varno_test::Run(py + " - '" + e.dir.path() + "' <<'EOF'\n" + kOraculoRutas +
                                                  rutas_prueba::kRutasNetworkx + "EOF\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "ok 22\n") << salida;
}

// A map version and the network format it writes.
struct VersionRed {
  const char* mpvf;
  int red;
};
void PrintTo(const VersionRed& v, std::ostream* o) { *o << "network format " << v.red; }
}  // namespace

class RedCreatorRXVersiones : public ::testing::TestWithParam<VersionRed> {};

TEST_P(RedCreatorRXVersiones, AStreetGridRoutesAsNetworkxWithItsOneWaysAndItsBannedTurn) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + std::string(" -c 'import networkx' 2>&1")).status != 0) GTEST_SKIP() << "no networkx";
  Registro_Iniciado();
  Ejecucion e("", std::string(GetParam().mpvf) + "lat1=40.99\nlon1=1.99\nlat2=41.02\nlon2=2.02\n",
              "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads,turns,seq\n"
              "networkMap=roads\ncapasRed1=1\nroadRestrictionsMap=turns|KIND|KEY|X#seq|KEY|POS|ROAD\n");
  ASSERT_EQ(varno_test::Run(py + " - '" + e.dir.path() + "' <<'EOF'\n" + kRejillaCalles + "EOF\n").status, 0);
  ::mkdir((e.run + "src/a1").c_str(), 0700);
  for (const std::pair<const char*, const char*> f :
       {std::pair{"roads.shp", "roads.geojson"}, {"turns.shp", "turns.geojson"}, {"seq.dbf", "seq.csv"}}) {
    const varno_test::RunResult r = varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_" + f.first +
                                                    "' '" + e.dir.file(f.second) + "' 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  ::mkdir((e.config + "clay").c_str(), 0700);
  varno_test::WriteFile(e.config + "clay/layers.clay", kClayRejilla);
  ::mkdir((e.config + "poi_icons").c_str(), 0700);
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
  DString error;
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  EXPECT_EQ(vmap.find("_NoRed"), std::string::npos) << vmap;

  EXPECT_EQ(varno_test::Run(py + " -c \"import zlib,struct,sys; b=open(sys.argv[1],'rb').read(); "
                                 "sys.exit(0 if struct.unpack('<I', b[-4:])[0] == zlib.crc32(b[:-4]) else 1)\" '" +
                            vmap + "'")
                .status,
            0)
      << "the checksum of a map with networks";
  // The side file of TMC codes beside the map: its head, and no record (no road is coded).
  std::string tmc = vmap.substr(0, vmap.size() - 5) + ".TMCTables.dat";
  EXPECT_EQ(varno_test::Run(py + " -c \"import struct,sys; b=open(sys.argv[1],'rb').read(); "
                                 "sys.exit(0 if struct.unpack('<BBHHI', b[:10]) == (1, 1, 0x0E11, 0, 10) and "
                                 "len(b) == 10 else 1)\" '" + tmc + "'")
                .status,
            0)
      << tmc;

  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0] && redes->redes[1]);
  TRedMapa& red = *redes->redes[0];
  EXPECT_EQ(red.version, GetParam().red) << GetParam().mpvf;
  // The simplified network of layer 1 has no one-way road.
  TRedMapa& rapida = *redes->redes[1];
  EXPECT_GT(rapida.NumNodos(), 1);
  for (int n = 0; n < rapida.NumNodos(); n++) {
    TNodoMapa3 v;
    rapida.GetNodo3(n, v, -1);
    for (int i = 0; i < v.num_vecinos; i++) EXPECT_GT(v.vecinos_speed(i), 0) << n << " " << i;
  }
  Rejilla_Como_Networkx(red, e, py);

  // A routable map whose layers route nothing is not built.
  varno_test::WriteFile(e.config + "clay/layers.clay",
                        "<?xml version=\"1.0\"?><layers><layer name=\"roads\" id=\"1\"/></layers>");
  error = "";
  EXPECT_FALSE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error));
  EXPECT_NE(std::string(error.c_str()).find("usable for routing"), std::string::npos) << error.c_str();
}

INSTANTIATE_TEST_SUITE_P(Versiones, RedCreatorRXVersiones,
                         ::testing::Values(VersionRed{"", 55}, VersionRed{"version_mpvf=23\n", 57},
                                           VersionRed{"version_mpvf=25\n", 58}, VersionRed{"version_mpvf=26\n", 59}),
                         [](const ::testing::TestParamInfo<VersionRed>& i) {
                           return "red" + std::to_string(i.param.red);
                         });

namespace {

// Two street grids side by side: the west one's crossings at columns 0-2, the east one's at
// 4-6, each with its streets running on to column 3, the shared border line (rows 0-3,
// 0.002 degrees apart from 2 E, 41 N). Each map's area is a rectangle just outside its
// grid whose shared side has a vertex at every street end on it.
const char* const kRejillasVecinas = R"(import json, sys
d, paso = sys.argv[1], 0.002
for nombre, cols, borde in (("w", range(0, 3), 3), ("e", range(4, 7), 3)):
    feats = []
    for j in range(4):
        for i in cols:
            for di, dj in ((1, 0), (0, 1)):
                a, b = (i, j), (i + di, j + dj)
                if b[1] > 3: continue
                if b[0] not in cols and not (b[0] == borde and di): continue
                feats.append({"type": "Feature", "properties": {"LAYER": 1, "NAME": "St", "ONEWAY": 0},
                              "geometry": {"type": "LineString", "coordinates": [
                                  [2 + a[0] * paso, 41 + a[1] * paso], [2 + b[0] * paso, 41 + b[1] * paso]]}})
        if nombre == "e":
            feats.append({"type": "Feature", "properties": {"LAYER": 1, "NAME": "St", "ONEWAY": 0},
                          "geometry": {"type": "LineString", "coordinates": [
                              [2 + 3 * paso, 41 + j * paso], [2 + 4 * paso, 41 + j * paso]]}})
    if nombre == "w":
        lejos = 2 - 0.001
    else:
        lejos = 2 + 6 * paso + 0.001
    x = 2 + borde * paso
    lado = [[x, 41 + j * paso] for j in range(4)]
    anillo = [[x, 41 - 0.001]] + lado + [[x, 41 + 3 * paso + 0.001], [lejos, 41 + 3 * paso + 0.001],
                                          [lejos, 41 - 0.001], [x, 41 - 0.001]]
    json.dump({"type": "FeatureCollection", "features": feats}, open(d + "/roads_" + nombre + ".geojson", "w"))
    json.dump({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"LAYER": 2, "NAME": "Area"},
         "geometry": {"type": "Polygon", "coordinates": [anillo]}}]}, open(d + "/area_" + nombre + ".geojson", "w"))
)";

// The map compiled by creator n (source folder src_n), as the one new file of the output.
std::string Compila_Vecina(mapimport_prueba::Ejecucion& e, const std::string& n, int id) {
  const std::string salida = e.run + "output_2010/";
  const std::vector<std::string> antes = mapimport_prueba::Mapas_Salida(salida);
  const std::string c = e.Creador(n + ".creator", "internationalId=" + std::to_string(id) + "\nsrc1=" + e.run + "src_" + n +
                                                      "/\nversion_mpvf=23\nlat1=40.99\nlon1=1.99\nlat2=41.02\nlon2=2.03\n");
  DString error;
  EXPECT_TRUE(TMapImport::MapImport(c.c_str(), nullptr, error)) << error.c_str();
  for (const std::string& m : mapimport_prueba::Mapas_Salida(salida))
    if (std::find(antes.begin(), antes.end(), m) == antes.end()) return m;
  return "";
}

}  // namespace

TEST(RedCreatorRXOracle, NeighbouringGridsOfOneSeriesLinkTheirBorderNodesBothWays) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  VARNO_REQUIRE_TOOL("cmp");
  const std::string py = varno_test::Python();
  Registro_Iniciado();
  Ejecucion e("", "", "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads,area\n"
                      "mapListBorders=area\nnetworkMap=roads\ncapasRed1=1\n");
  ASSERT_EQ(varno_test::Run(py + " - '" + e.dir.path() + "' <<'EOF'\n" + kRejillasVecinas + "EOF\n").status, 0);
  for (const char* n : {"w", "e"}) {
    const std::string src = e.run + "src_" + n + "/";
    ::mkdir(src.c_str(), 0700);
    ::mkdir((src + "a1").c_str(), 0700);
    for (const char* f : {"roads", "area"}) {
      const varno_test::RunResult r =
          varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + src + "a1/es_" + f + ".shp' '" +
                          e.dir.file(std::string(f) + "_" + n + ".geojson") + "' 2>&1");
      ASSERT_EQ(r.status, 0) << r.output;
    }
  }
  ::mkdir((e.config + "clay").c_str(), 0700);
  varno_test::WriteFile(e.config + "clay/layers.clay", kClayRejilla);
  ::mkdir((e.config + "poi_icons").c_str(), 0700);
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
  const std::string oeste = Compila_Vecina(e, "w", 34), este = Compila_Vecina(e, "e", 35);
  ASSERT_FALSE(oeste.empty());
  ASSERT_FALSE(este.empty());
  const std::string carpeta = e.run + "output_2010/";
  auto Nombre = [&](const std::string& m) { return m.substr(carpeta.size()); };
  const std::string link = e.run + "x.creatorX";
  varno_test::WriteFile(link, "path=" + carpeta + "\nlinkA1=" + Nombre(oeste) + "\nlinkB1=" + Nombre(este) + "\n");

  // Each map's street ends on the shared side are its international nodes, not yet linked.
  auto Nodos = [&](const std::string& m, int32_t& id) {
    TMapaVectorialFast v(nullptr);
    DString error;
    std::vector<std::pair<TNodoMapaEx, TPuntoCoord>> r;
    EXPECT_TRUE(v.Abre(TStringNomFitx(m.c_str()), error, false, nullptr, nullptr)) << error.c_str();
    TRedesMapa* redes = v.GetRedesMapa();
    if (!redes || !redes->redes[0]) return r;
    id = v.id_internacional;
    for (int i = 0; i < redes->redes[0]->nodos_ex.Numero(); i++) {
      const TNodoMapaEx& x = redes->redes[0]->nodos_ex[i];
      r.push_back({x, redes->redes[0]->GetNodoCoords(x.id)});
    }
    return r;
  };
  int32_t id_o = 0, id_e = 0;
  for (const std::string& m : {oeste, este}) {
    const auto n = Nodos(m, m == oeste ? id_o : id_e);
    ASSERT_EQ(n.size(), 4u) << m;
    for (const auto& [x, p] : n) {
      EXPECT_NEAR(p.Lon(), 2.006, 1e-5);
      EXPECT_EQ(x.id_mapa, 0);
    }
  }
  EXPECT_EQ(id_o, 34);
  EXPECT_EQ(id_e, 35);

  DString error;
  ASSERT_TRUE(TMapImport::MapImport(link.c_str(), nullptr, error)) << error.c_str();
  const auto no = Nodos(oeste, id_o), ne = Nodos(este, id_e);
  ASSERT_EQ(no.size(), 4u);
  ASSERT_EQ(ne.size(), 4u);
  // Every border node names its neighbour's node at the same place, and that one names it back.
  for (const auto& [x, p] : no) {
    EXPECT_EQ(x.id_mapa, 35);
    int vuelta = 0;
    for (const auto& [y, q] : ne)
      if (y.id == x.nodo_mapa) {
        EXPECT_NEAR(q.Lon(), p.Lon(), 1e-5);
        EXPECT_NEAR(q.Lat(), p.Lat(), 1e-5);
        EXPECT_EQ(y.id_mapa, 34);
        EXPECT_EQ(y.nodo_mapa, x.id);
        vuelta++;
      }
    EXPECT_EQ(vuelta, 1) << p.Lat();
  }
  const std::string crc = py + " -c \"import zlib,struct,sys; b=open(sys.argv[1],'rb').read(); "
                               "sys.exit(0 if struct.unpack('<I', b[-4:])[0] == zlib.crc32(b[:-4]) else 1)\" ";
  for (const std::string& m : {oeste, este}) EXPECT_EQ(varno_test::Run(crc + "'" + m + "'").status, 0) << m;

  // Linking again changes nothing.
  for (const std::string& m : {oeste, este}) ASSERT_EQ(varno_test::Run("cp '" + m + "' '" + m + ".1'").status, 0);
  ASSERT_TRUE(TMapImport::MapImport(link.c_str(), nullptr, error)) << error.c_str();
  for (const std::string& m : {oeste, este})
    EXPECT_EQ(varno_test::Run("cmp '" + m + "' '" + m + ".1'").status, 0) << m;

  // A map of another series is refused and neither file is touched.
  e.Version("serieId=4");
  const std::string otra = Compila_Vecina(e, "e", 36);
  ASSERT_FALSE(otra.empty());
  ASSERT_EQ(varno_test::Run("cp '" + otra + "' '" + otra + ".1'").status, 0);
  varno_test::WriteFile(link, "path=" + carpeta + "\nlinkA1=" + Nombre(oeste) + "\nlinkB1=" + Nombre(otra) + "\n");
  error = "";
  EXPECT_FALSE(TMapImport::MapImport(link.c_str(), nullptr, error));
  EXPECT_STREQ(error.c_str(), "Los idSerie deben ser identicos!");
  for (const std::string& m : {oeste, otra})
    EXPECT_EQ(varno_test::Run("cmp '" + m + "' '" + m + ".1'").status, 0) << m;
}

TEST(RedCreatorMPOracle, AnMPStreetGridRoutesAsNetworkxAndItsAddressIndexFindsItsCitysStreets) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + std::string(" -c 'import networkx' 2>&1")).status != 0) GTEST_SKIP() << "no networkx";
  Registro_Iniciado();
  Ejecucion e("", "lat1=40.99\nlon1=1.99\nlat2=41.02\nlon2=2.02\n",
              "factorX=3000\nfactorY=555\nformatoFuentes=MP\ntheMap=todo.mp\nmapList=todo.mp\nnetworkMap=todo\n"
              "capasRed1=6\nroadRestrictionsMap=todo\n");
  ASSERT_EQ(varno_test::Run(py + " - '" + e.dir.path() + "' <<'EOF'\n" + kRejillaCalles + "EOF\n").status, 0);
  ASSERT_EQ(varno_test::Run(py + " - '" + e.dir.path() + "' '" + e.run + "src' <<'EOF'\n" + kRejillaMP + "EOF\n").status, 0);
  ::mkdir((e.config + "clay").c_str(), 0700);
  ::mkdir((e.config + "poi_icons").c_str(), 0700);
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
  varno_test::WriteFile(e.config + "clay/layers.clay", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                       "<layers><layer name=\"streets\" id=\"6\" routing=\"1\" speed=\"50\"/></layers>\n");
  DString error;
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0]);
  Rejilla_Como_Networkx(*redes->redes[0], e, py);

  // Streets by city and text, and each road's midpoint back to its city.
  ASSERT_TRUE(m.indice);
  std::istringstream in(varno_test::ReadFile(e.dir.file("esperado.txt")));
  int filas = 0;
  for (std::string linea; std::getline(in, linea); filas++) {
    std::vector<std::string> p;
    std::stringstream ss(linea);
    for (std::string c; std::getline(ss, c, '|');) p.push_back(c);
    if (p[0] == "Q") {
      std::set<std::string> esperadas, halladas;
      std::istringstream w(p.size() > 3 ? p[3] : "");
      for (std::string s; w >> s;) esperadas.insert(s);
      TGeoCode g;
      g.pais = "Testland";
      g.ciudad = p[1].c_str();
      g.calle = p[2].c_str();
      VectorP<TGeoCode> res(10, 10, true);
      DString siguientes;
      TPuntoCoord punto;
      m.Geocode_a_Coords(g, res, 0, 100, siguientes, punto);
      for (int i = 0; i < res.Numero(); i++)
        if (res.Existe(i)) halladas.insert(res[i].calle.c_str());
      EXPECT_EQ(halladas, esperadas) << linea;
    } else {
      TGeoCode g;
      DString t;
      TPuntoCoord q;
      q.lon = TPuntoCoord::Codifica(std::stod(p[2]));
      q.lat = TPuntoCoord::Codifica(std::stod(p[3]));
      ASSERT_TRUE(m.indice->IdTramo_a_Geocode(q, std::stoi(p[1]), 0.5, t, g)) << linea;
      EXPECT_STREQ(g.ciudad.c_str(), p[4].c_str()) << linea;
    }
  }
  EXPECT_EQ(filas, 22);
}
