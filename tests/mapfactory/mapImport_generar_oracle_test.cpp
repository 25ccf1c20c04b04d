// A shapefile set made by ogr2ogr from python-written GeoJSON, compiled by a creator file:
// the map is read back by the program's own fast vector map reader, its checksum by zlib,
// its entity counts against ogrinfo.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/MapImport.h"
#include "support/TestSupport.h"
#include "tests/mapfactory/mapImport_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

// Every step text the run shows, in order.
struct TMonitorRegistro : TMonitorProc {
  // Texts pile up in call order and repeats are kept, so a step shown five times stands here five
  // times. The band checks below count on that.
  std::vector<std::string> pasos;
  void Actu() override { pasos.push_back(str_paso.Texto().c_str()); }
};

// Gives bare names, not paths, in whatever order readdir yields them, so callers search the list
// instead of indexing it. Names starting with a dot are left out, which drops "." and "..". A
// folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> Ficheros(const std::string& carpeta) {
  std::vector<std::string> r;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') r.push_back(e->d_name);
    ::closedir(d);
  }
  return r;
}

// Writes one GeoJSON per source into the folder given as argv[1]. The statistics asserted below
// come from these shapes: roads of 3, 2 and 3 points make np=8, and the lake's outer ring, its
// hole and the park, five points each with the closing one, make np=15. Changing a coordinate list
// means changing those numbers too.
const char* const kFuentes = R"(import json, sys
d = sys.argv[1]
def fc(feats):
    return {"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"LAYER": c, "NAME": n}, "geometry": g} for c, n, g in feats]}
def line(*p):
    return {"type": "LineString", "coordinates": list(p)}
def poly(*rings):
    return {"type": "Polygon", "coordinates": [list(r) for r in rings]}
def pt(x, y):
    return {"type": "Point", "coordinates": [x, y]}
roads = [(1, "Main", line([2.01, 41.01], [2.10, 41.05], [2.19, 41.09])),
         (1, "North", line([2.02, 41.08], [2.18, 41.085])),
         (1, "", line([2.05, 41.002], [2.05, 41.098], [2.06, 41.099]))]
areas = [(2, "Lake", poly([[2.02, 41.02], [2.08, 41.02], [2.08, 41.07], [2.02, 41.07], [2.02, 41.02]],
                          [[2.04, 41.04], [2.05, 41.04], [2.05, 41.05], [2.04, 41.05], [2.04, 41.04]])),
         (2, "Park", poly([[2.12, 41.01], [2.18, 41.01], [2.18, 41.04], [2.12, 41.04], [2.12, 41.01]]))]
pois = [(3, "Well", pt(2.03, 41.03)), (3, "Inn", pt(2.15, 41.06)), (3, "Bridge", pt(2.11, 41.095)),
        (0, "unlayered", pt(2.16, 41.02))]
towns = [(4, "Vila", pt(2.07, 41.08)), (4, "Poble", pt(2.17, 41.03))]
for n, f in (("roads", roads), ("areas", areas), ("pois", pois), ("towns", towns)):
    json.dump(fc(f), open(d + "/" + n + ".geojson", "w"))
)";

// The names stand in the order of the LAYER numbers 1 to 4 that kFuentes gives its features, and
// the entries carry no id of their own.
const char* const kClay = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer name="roads"/><layer name="areas"/><layer name="pois"/><layer name="towns"/></layers>
)";

}  // namespace

// Calls MapImport four times on one run folder, and the number in the map's name moves on even
// when a call fails: the first fails for lack of styles, the second makes _NoRed_2, the third
// fails at _NoRed_3 and the fourth makes _NoRed_4. Adding or removing a call shifts the names
// expected after it.
TEST(MapImportGenerarOracle, AShapefileSetBecomesAChecksummedMap) {
  if (!varno_test::HaveTool("ogr2ogr") || !varno_test::HaveTool("ogrinfo")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  // 0.1 degrees of latitude over 555 m rows: 20 rows of cells, in three bands.
  Ejecucion e("NotRoutableMap=1\n", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\npinceladas=3\n",
              "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads,areas,pois,towns\n"
              "networkMap=roads\nmapListPoligons=areas\nmapListPOIs=pois\nlocalityMap=towns\n");
  const std::string py = varno_test::Python();
  // The "-" makes Python read the script from standard input, and the folder follows as its
  // argument. Quoting 'EOF' keeps the shell from expanding anything inside the script.
  ASSERT_EQ(varno_test::Run(py + " - '" + e.dir.path() + "' <<'EOF'\n" + kFuentes + "EOF\n").status, 0);
  ::mkdir((e.run + "src/a1").c_str(), 0700);
  // The files carry the es_ prefix named in NombresParciales and sit one folder below src, while
  // mapList and the other keys use the bare names. The prepared copies read back from temp_2010
  // have lost the prefix.
  for (const char* n : {"roads", "areas", "pois", "towns"})
    ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_" + n + ".shp' '" +
                              e.dir.file(n) + ".geojson' 2>&1")
                  .status,
              0);
  ::mkdir((e.config + "clay").c_str(), 0700);

  // Without its layer styles the run fails and leaves no map.
  DString error;
  // The clay folder already exists at this point, so what is missing is the layers.clay file
  // itself, and the error has to name it.
  EXPECT_FALSE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error));
  EXPECT_NE(std::string(error.c_str()).find("layers.clay"), std::string::npos) << error.c_str();
  EXPECT_TRUE(Ficheros(e.run + "output_2010").empty());

  varno_test::WriteFile(e.config + "clay/layers.clay", kClay);
  ASSERT_EQ(varno_test::ReadFile(e.config + "clay/layers.clay"), kClay);
  TMonitorRegistro monitor;
  // The same string still holds the text of the failed run, which would otherwise be printed as
  // the reason if this run failed without writing one.
  error = "";
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), &monitor, error)) << error.c_str();
  std::string vmap, stats;
  // The failed run left nothing here, so there is a single .vmap to find. The length test must
  // come before substr: for a name shorter than five characters size() - 5 would wrap round and
  // substr would throw.
  for (const std::string& f : Ficheros(e.run + "output_2010")) {
    EXPECT_EQ(f.find(".part"), std::string::npos) << f;
    EXPECT_EQ(f.find(".xml"), std::string::npos) << "developer mode only: " << f;
    if (f.size() > 5 && f.substr(f.size() - 5) == ".vmap") vmap = e.run + "output_2010/" + f;
    if (f.find(".mpvf_stats") != std::string::npos) stats = e.run + "output_2010/" + f;
  }
  ASSERT_FALSE(vmap.empty());
  EXPECT_NE(vmap.find("_NoRed"), std::string::npos) << vmap;
  // This one is an ASSERT because the names of the later runs are made by replacing "_NoRed_2" in
  // this path, and replace throws when find has returned npos.
  ASSERT_NE(vmap.find("_NoRed_2"), std::string::npos) << vmap;

  // The checksum of everything before it, little-endian, as zlib computes it.
  EXPECT_EQ(varno_test::Run(py + " -c \"import zlib,struct,sys; b=open(sys.argv[1],'rb').read(); "
                                 "sys.exit(0 if struct.unpack('<I', b[-4:])[0] == zlib.crc32(b[:-4]) else 1)\" '" +
                            vmap + "'")
                .status,
            0);

  // Level 0 holds every feature GDAL counts, each once by its index, in the layer its table
  // names; the unlayered point is not a POI.
  std::map<int, std::set<int>> porCapa;
  // Settlement ids seen on level 1, kept apart from porCapa, which holds level 0 alone.
  std::set<int> pueblos1;
  {
    // The block ends the reader's life before the later runs write to the same output folder. The
    // hole check stays inside it because it needs the projection of the map that Lee has opened.
    TMapaVectorialFast m(nullptr);
    std::vector<vector2D> areas;
    for (const creador_test::Leida& l : creador_test::Lee(vmap, m)) {
      if (l.nivel == 1 && l.capa == 4) pueblos1.insert(l.id);
      if (l.nivel == 0) {
        // A feature cut by cell borders is read back as several pieces with one id. The set folds
        // them together, so its size can be compared with a count of features.
        porCapa[l.capa].insert(l.id);
        if (l.capa == 2) areas.insert(areas.end(), l.pts.begin(), l.pts.end());
      }
    }
    // The lake's hole is carried: each of its corners within a metre of some written point.
    for (auto [lon, lat] : {std::pair{2.04, 41.04}, {2.05, 41.04}, {2.05, 41.05}, {2.04, 41.05}}) {
      // The written corner goes through the map's own projection, so both points are in the same
      // units. The outer ring's corners are more than a kilometre from the hole's and cannot stand
      // in for them.
      vector2D c;
      ASSERT_TRUE(m.proyeccion.Coords_a_Proyeccion(creador_test::Grados(lon, lat), c, -1));
      // Starts far above any real distance, so if no area point was read at all the check below
      // fails instead of passing.
      double mejor = 1e30;
      for (const vector2D& v : areas) mejor = std::min(mejor, std::hypot(v.x - c.x, v.y - c.y));
      EXPECT_LT(mejor, 1.0) << lon << " " << lat;
    }
  }
  const std::map<int, std::string> capas = {{1, "roads"}, {2, "areas"}, {3, "pois"}, {4, "towns"}};
  for (const auto& [id, n] : capas) {
    // Counts the features of the prepared copy in temp_2010, the one the map was compiled from,
    // not those of the file in src.
    const std::string info = varno_test::Run("ogrinfo -so -al '" + e.run + "temp_2010/x/" + n + ".shp' 2>&1").output;
    const size_t k = info.find("Feature Count: ");
    ASSERT_NE(k, std::string::npos) << info;
    // 15 is the length of "Feature Count: ", so atoi starts at the first digit and stops at the
    // line end.
    int cuenta = std::atoi(info.c_str() + k + 15);
    // The pois table has four records, and the one with LAYER 0 is in the table but not in layer
    // 3: 4 - 1 = 3.
    if (id == 3) cuenta -= 1;
    // operator[] makes an empty set for a layer that was never read, so a lost layer shows up as 0
    // against its count.
    EXPECT_EQ((int)porCapa[id].size(), cuenta) << n;
  }
  EXPECT_EQ(porCapa[1], (std::set<int>{0, 1, 2})) << "the network map comes first, from index 0";
  EXPECT_EQ(pueblos1.size(), 2u) << "the settlement map goes into the upper levels too";

  // Each prepared source opens as a map through its calibration file.
  for (const auto& [n, cuenta] : {std::pair{"roads", 3}, {"areas", 2}}) {
    TMapa m(nullptr);
    DString err;
    ASSERT_TRUE(m.LeeEx(TStringNomFitx((e.run + "temp_2010/x/" + n + ".imp").c_str()), err, nullptr, false, nullptr))
        << n << " " << err.c_str();
    TMapaVectorial* v = m.GetMapaVectorialEd();
    ASSERT_NE(v, nullptr) << n;
    // The count is of entities, not rings: the lake with its hole is one, and with the park that
    // makes the 2 expected for areas.
    EXPECT_EQ(v->cjto.Numero(), cuenta) << n;
  }
  EXPECT_NE(varno_test::ReadFile(e.run + "temp_2010/x/roads.imp").find("<layers>"), std::string::npos)
      << "the layer styles follow the calibration";
  // The roads take indexes 0, 1 and 2, index 3 stays unused, and the two areas follow as 4 and 5.
  EXPECT_EQ(porCapa[2], (std::set<int>{4, 5})) << "one index is left unused after each entry";

  // Three bands over the twenty rows, every entry rendered in each.
  for (const char* banda : {"Rendering L0 0-6 / 20  ", "Rendering L0 7-13 / 20  ", "Rendering L0 14-19 / 20  "}) {
    // Twenty rows in three bands split as 7, 7 and 6. rfind with position 0 can match only at the
    // start of the text, so this counts the steps that begin with the band's label.
    int veces = 0;
    for (const std::string& p : monitor.pasos) veces += p.rfind(banda, 0) == 0;
    EXPECT_EQ(veces, 5) << banda << ": roads, areas and the POI, border and settlement maps";
  }

  const std::string texto = varno_test::ReadFile(stats);
  // Each entity counted once over the bands, with its points.
  for (const char* linea : {"   capa=1   nv=3  np=8    (roads)\r\n", "   capa=2   nv=2  np=15    (areas)\r\n",
                            "   capa=3   nv=3  np=3    (pois)\r\n"})
    EXPECT_NE(texto.find(linea), std::string::npos) << linea << texto;
  EXPECT_NE(texto.find("Started at "), std::string::npos);
  // Takes the last "Time used ". The first line end after it must then be the file's final two
  // bytes, which proves that nothing follows the time outside developer mode.
  const size_t t = texto.rfind("Time used ");
  ASSERT_NE(t, std::string::npos) << texto;
  EXPECT_EQ(texto.find("\r\n", t), texto.size() - 2) << "the file ends with the time used";
  // The point with LAYER 0 must not bring a section on orphan layers into the statistics.
  EXPECT_EQ(texto.find("Capas Huerfanas"), std::string::npos);

  // A run that cannot give the map its name fails, and leaves no partial map behind.
  std::string siguiente = vmap;
  // A directory is put where the next run would write its map, since a file cannot replace a
  // directory. mkdir returning 0 also proves that the name was still free, so the blocked name is
  // truly the next in the series.
  siguiente.replace(siguiente.find("_NoRed_2"), 8, "_NoRed_3");
  ASSERT_EQ(::mkdir(siguiente.c_str(), 0700), 0);
  error = "";
  EXPECT_FALSE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error));
  EXPECT_NE(std::string(error.c_str()).find(siguiente), std::string::npos) << error.c_str();
  for (const std::string& f : Ficheros(e.run + "output_2010")) EXPECT_EQ(f.find(".part"), std::string::npos) << f;

  // In developer mode the statistics tree follows the times, and goes to XML files too,
  // hidden nodes included in the full one.
  // More bands than rows: one row per band.
  e.Creador("x.creator", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\nShowFullStats=1\npinceladas=50\n");
  // The hook stays in force until it is replaced, so it is set just before the run that needs it.
  Enlaza_Modo_Desarrollador([] { return true; });
  TMonitorRegistro filas;
  const bool ok = TMapImport::MapImport((e.run + "x.creator").c_str(), &filas, error);
  // The hook is taken off before the result is asserted. A failing ASSERT_TRUE returns from the
  // test at once, and would leave developer mode switched on for the tests that run after it in
  // this process.
  Enlaza_Modo_Desarrollador(nullptr);
  ASSERT_TRUE(ok) << error.c_str();
  std::vector<std::string> bandas;
  // Other steps may also begin with "Saving ", so the text must name the total of 20 rows as well
  // to count as a band.
  for (const std::string& p : filas.pasos)
    if (p.rfind("Saving ", 0) == 0 && p.find(" / 20") != std::string::npos) bandas.push_back(p);
  // Fifty bands are asked for and there are 20 rows, so the run has to settle on 20 bands of one
  // row, from 0-0 to 19-19.
  ASSERT_EQ(bandas.size(), 20u);
  EXPECT_EQ(bandas.front(), "Saving 0-0 / 20");
  EXPECT_EQ(bandas.back(), "Saving 19-19 / 20");
  // Drops the five characters of ".vmap". The blocked run used up number 3, so this run's files
  // carry 4.
  std::string base = vmap.substr(0, vmap.size() - 5);
  base.replace(base.find("_NoRed_2"), 8, "_NoRed_4");
  const std::string arbol = varno_test::ReadFile(base + ".mpvf_stats");
  EXPECT_GT(arbol.find("Map", arbol.find("Time used ")), arbol.find("Time used ")) << arbol;
  for (const std::string& x : {base + ".xml", base + "_Full.xml"}) {
    const varno_test::RunResult r = varno_test::Run("xmllint --noout '" + x + "' 2>&1");
    EXPECT_EQ(r.status, 0) << x << r.output;
  }
}

// Names of a shapefile table written in CP1252 reach the map in the output code page, as an
// MP source's do.
TEST(MapImportGenerarOracle, ShapefileNamesAreWrittenInTheOutputCodePage) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  // U with diaeresis is the single byte DC in code page 1252 and the two bytes C3 9C in UTF-8,
  // code page 65001. The literals are split before "ber" because b and e are hex digits and would
  // be taken into the escape.
  const struct {
    const char* ajustes;
    const char* esperado;
  } casos[] = {
      {"codepage=1252\noutputCodepage=65001\n", "\xc3\x9c" "ber"},
      {"codepage=1252\noutputCodepage=1252\n", "\xdc" "ber"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajustes);
    // Each case gets a run folder of its own, so the search for the map below cannot pick up the
    // one from the case before.
    Ejecucion e("NotRoutableMap=1\n", std::string("lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\n") + c.ajustes,
                "factorX=3000\nfactorY=3000\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads\nnetworkMap=roads\n");
    // GeoJSON is UTF-8, so the name goes in as C3 9C. It is ogr2ogr, through ENCODING=CP1252, that
    // turns it into the single byte the creator's codepage=1252 declares.
    varno_test::WriteFile(e.dir.file("roads.geojson"),
                          "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
                          "{\"LAYER\":1,\"NAME\":\"\xc3\x9c" "ber\"},\"geometry\":{\"type\":\"LineString\","
                          "\"coordinates\":[[2.01,41.01],[2.19,41.09]]}}]}");
    ::mkdir((e.run + "src/a1").c_str(), 0700);
    ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=CP1252 '" + e.run + "src/a1/es_roads.shp' '" +
                              e.dir.file("roads.geojson") + "' 2>&1")
                  .status,
              0);
    ::mkdir((e.config + "clay").c_str(), 0700);
    varno_test::WriteFile(e.config + "clay/layers.clay",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><layer name=\"roads\"/></layers>\n");
    DString error;
    ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
    std::string vmap;
    for (const std::string& f : Ficheros(e.run + "output_2010"))
      if (f.size() > 5 && f.substr(f.size() - 5) == ".vmap") vmap = e.run + "output_2010/" + f;
    ASSERT_FALSE(vmap.empty());
    TMapaVectorialFast m(nullptr);
    // The road may be cut into several pieces that each carry its name. The set folds them, and
    // comparing whole sets also fails on a second, wrongly converted name.
    std::set<std::string> nombres;
    for (const creador_test::Leida& l : creador_test::Lee(vmap, m))
      if (l.nivel == 0 && l.capa == 1) nombres.insert(l.nombre);
    EXPECT_EQ(nombres, std::set<std::string>{c.esperado});
  }
}

// An RX creator with geocoding: streets with house numbers, areas and postcodes in their
// table, a state and two counties as area maps, city centres; the compiled map's index finds
// what sqlite3 selects of the same rows ("street, county", postcode, and a road's middle
// back to its county and house number). It needs the pipeline to compile the detailed network, which drives
// the index; until it does, the map carries no network and the check is skipped.
TEST(MapImportGenerarOracle, AnRXMapsAddressIndexAnswersWhatSqliteSelects) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  Ejecucion e("", "lat1=35\nlon1=-81\nlat2=35.2\nlon2=-80.6\nversion_mpvf=26\n",
              "factorX=3000\nfactorY=3000\nSubcarpetas=1\nNombresParciales=es_\nmapList=calles,a0,a1,cc\n"
              "networkMap=calles\n"
              "administrativeTree=a0|0,a1|8\ncityCenter=cc\n");
  // Ashe (37001) spans longitude -81 to -80.8 and Wake (37003) -80.8 to -80.6, both pointing to
  // state 37. Street i runs north to south through latitude 35.1 with left numbers from a = 1 +
  // 10i to a + 40 and right numbers one higher, so OAK1 in Ashe lies at -80.95 with 1-41 and 2-42.
  // The same rows go into sqlite3, which writes the expected answers: Q lines for searches, R
  // lines for points.
  const char* py =
      "import json,sqlite3,sys\n"
      "d=sys.argv[1]\n"
      "def sq(x,y,s): return [[[x,y],[x,y+s],[x+s,y+s],[x+s,y],[x,y]]]\n"
      "def fc(fs,t): return {'type':'FeatureCollection','features':[{'type':'Feature','properties':p,"
      "'geometry':{'type':t,'coordinates':g}} for p,g in fs]}\n"
      "json.dump(fc([({'NAME':'North Carolina','lareaId':37,'rareaId':0},sq(-81,35,0.4))],'Polygon'),"
      "open(d+'/a0.geojson','w'))\n"
      "cs=[({'NAME':n,'lareaId':37001+2*k,'rareaId':37},sq(-81+0.2*k,35,0.2)) for k,n in enumerate(['Ashe','Wake'])]\n"
      "json.dump(fc(cs,'Polygon'),open(d+'/a1.geojson','w'))\n"
      "json.dump(fc([({'lareaId':37001+2*k,'lpostcode':'2700%d'%k},[-80.9+0.2*k,35.1]) for k in range(2)],'Point'),"
      "open(d+'/cc.geojson','w'))\n"
      "db=sqlite3.connect(':memory:'); db.execute('CREATE TABLE s(county,street,zip,polyid,a,b,x,y)')\n"
      "ss=[]\n"
      "for i,(k,n) in enumerate([(0,'OAK1'),(0,'ELM2'),(0,'OAKLEY3'),(1,'OAK1'),(1,'PINE4')]):\n"
      "  x=-81+0.2*k+0.05+0.03*i; a=1+10*i; b=a+40; c=['Ashe','Wake'][k]\n"
      "  ss.append(({'LAYER':1,'NAME':n,'laddrA':a,'laddrB':b,'raddrA':a+1,'raddrB':b+1,'lareaId':37001+2*k,"
      "'rareaId':37001+2*k,'lpostcode':'2700%d'%k,'polyid':500+i},[[x,35.03],[x,35.17]]))\n"
      "  db.execute('INSERT INTO s VALUES(?,?,?,?,?,?,?,?)',(c,n,'2700%d'%k,500+i,a,b,x,35.1))\n"
      // Among the streets and after them, lines no road is made of and a road with no
      // numbers: the streets keep the numbers of their records all the same.
      "  if i==0: ss+=[({'LAYER':1,'NAME':'RING'},[[-80.99,35.18],[-80.98,35.18],[-80.98,35.19],[-80.99,35.18]]),"
      "({'LAYER':1,'NAME':'LANE'},[[-80.99,35.186],[-80.97,35.196]])]\n"
      "ss+=[({'LAYER':1,'NAME':'RING2'},[[-80.7,35.18],[-80.69,35.18],[-80.69,35.19],[-80.7,35.18]])]\n"
      "json.dump(fc(ss,'LineString'),open(d+'/calles.geojson','w'))\n"
      "o=open(d+'/esperado.txt','w')\n"
      "for c,z,p in [('Ashe','','OAK'),('Wake','','OAK'),('','27001','P'),('Ashe','','E')]:\n"
      "  cc=c or db.execute('SELECT county FROM s WHERE zip=?',(z,)).fetchone()[0]\n"
      "  r=db.execute('SELECT DISTINCT street FROM s WHERE county=? AND street LIKE ? ORDER BY street',(cc,'%'+p+'%'))\n"
      "  o.write('Q|%s|%s|%s|%s\\n'%(c,z,p,' '.join(x[0] for x in r)))\n"
      "for c,pid,a,b,x,y in db.execute('SELECT county,polyid,a,b,x,y FROM s'):\n"
      "  o.write('R|%d|%r|%r|%s|%d\\n'%(pid,x,y,c,a+(b-a)//2))\n";
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " - '" + e.dir.path() + "' <<'EOF'\n" + py + "EOF\n")
                .status,
            0);
  ::mkdir((e.run + "src/a1").c_str(), 0700);
  for (const char* n : {"calles", "a0", "a1", "cc"})
    ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_" + n + ".shp' '" + e.dir.file(n) +
                              ".geojson' 2>&1")
                  .status,
              0);
  ::mkdir((e.config + "clay").c_str(), 0700);
  ::mkdir((e.config + "poi_icons").c_str(), 0700);
  // The icon file holds a plain word instead of icons, and the run still has to succeed with it.
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
  varno_test::WriteFile(e.config + "clay/layers.clay",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><layer name=\"calles\" routing=\"1\"/>"
                        "</layers>\n");
  DString error;
  ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  TMapaVectorialFast m(nullptr);
  // Called for its effect of opening the map in m; the entities it returns are not needed. The
  // network and index checks below depend on it.
  creador_test::Lee(vmap, m);
  ASSERT_TRUE(m.HayInfoRed()) << "the map has its road network";
  ASSERT_TRUE(m.indice);
  const std::string esperado = varno_test::ReadFile(e.dir.file("esperado.txt"));
  std::istringstream in(esperado);
  int filas = 0;
  for (std::string linea; std::getline(in, linea); filas++) {
    std::vector<std::string> p;
    std::stringstream ss(linea);
    // getline yields no field after a final separator, so a Q line with no streets gives four
    // fields instead of five.
    for (std::string c; std::getline(ss, c, '|');) p.push_back(c);
    if (p[0] == "Q") {
      std::set<std::string> esperadas, halladas;
      // An empty list of streets has no fifth field, hence the size test before p[4] is read.
      std::istringstream w(p.size() > 4 ? p[4] : "");
      for (std::string s; w >> s;) esperadas.insert(s);
      // The state goes in as pais and the county as ciudad. The search by postcode leaves ciudad
      // empty: 27001 must lead to Wake by itself and, with "P", to PINE4.
      TGeoCode g;
      g.pais = "North Carolina";
      g.ciudad = p[1].c_str();
      g.postcode = p[2].c_str();
      g.calle = p[3].c_str();
      VectorP<TGeoCode> res(10, 10, true);
      DString siguientes;
      TPuntoCoord punto;
      m.Geocode_a_Coords(g, res, 0, 100, siguientes, punto);
      // A slot of the result can be empty, so Existe is asked before it is read. Names go into a
      // set, which leaves order and repeats out of the comparison.
      for (int i = 0; i < res.Numero(); i++)
        if (res.Existe(i)) halladas.insert(res[i].calle.c_str());
      EXPECT_EQ(halladas, esperadas) << linea;
    } else {
      // The road drawn at the point, its house number and county: the map carries the road's
      // own id, not the source's polyid, and the index answers under it.
      TGeoCode g;
      // The point is the middle of the street: latitude 35.1 between 35.03 and 35.17. Fields 2 and
      // 3 are its longitude and latitude, 4 the county and 5 the middle house number.
      ASSERT_TRUE(m.Coords_a_Geocode(creador_test::Grados(std::stod(p[2]), std::stod(p[3])), 50, g, 16, 0, 1, -1))
          << linea;
      EXPECT_STREQ(g.ciudad.c_str(), p[4].c_str()) << linea;
      // The expected number is the middle of the left side, for OAK1 in Ashe 1 + 40 / 2 = 21. The
      // right side has 22 at the same place, so a difference of one lets either side answer.
      EXPECT_NEAR(g.streetnum, std::stoi(p[5]), 1) << linea;
    }
  }
  // Four searches and five streets. Without this count an empty file of expected answers would
  // pass with nothing checked.
  EXPECT_EQ(filas, 9);
}

// A source compiled in one band and in several gives the same level 0: the later bands pass
// over the records that cover none of their rows, and still number the ones after them.
TEST(MapImportGenerarOracle, ManyBandsWriteTheLevelOneBandWrites) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  // Lines across every row, lines inside one row, lines on the rows' edges and polygons
  // over several bands, in file order mixed.
  const char* fuentes = R"(import json, sys
d = sys.argv[1]
def f(c, n, g):
    return {"type": "Feature", "properties": {"LAYER": c, "NAME": n}, "geometry": g}
roads, areas = [], []
for i in range(40):
    x = 2.005 + i * 0.0045
    if i % 4 == 0:
        g = [[x, 41.001], [x + 0.002, 41.05], [x, 41.099]]
    elif i % 4 == 1:
        y = 41.002 + (i * 0.0023) % 0.095
        g = [[x, y], [x + 0.003, y + 0.001]]
    elif i % 4 == 2:
        y = 41 + 0.1 * (i % 20) / 20
        g = [[x, y], [x + 0.004, y]]
    else:
        g = [[x, 41.03], [x + 0.001, 41.071]]
    roads.append(f(1, "R%d" % i, {"type": "LineString", "coordinates": g}))
for i in range(6):
    x, y = 2.01 + i * 0.03, 41.01 + (i % 3) * 0.02
    areas.append(f(2, "A%d" % i, {"type": "Polygon", "coordinates": [
        [[x, y], [x + 0.02, y], [x + 0.02, y + 0.05], [x, y + 0.05], [x, y]]]}))
for n, l in (("roads", roads), ("areas", areas)):
    json.dump({"type": "FeatureCollection", "features": l}, open(d + "/" + n + ".geojson", "w"))
)";
  // One list per band count, each holding the level 0 pieces as sorted text, so the order in which
  // the pieces were stored does not matter.
  std::vector<std::vector<std::string>> mapas;
  for (int pinceladas : {1, 6}) {
    SCOPED_TRACE(pinceladas);
    Ejecucion e("NotRoutableMap=1\n",
                "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\npinceladas=" + std::to_string(pinceladas) + "\n",
                "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads,areas\n"
                "networkMap=roads\nmapListPoligons=areas\n");
    ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " - '" + e.dir.path() + "' <<'EOF'\n" + fuentes + "EOF\n").status,
              0);
    ::mkdir((e.run + "src/a1").c_str(), 0700);
    for (const char* n : {"roads", "areas"})
      ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_" + n + ".shp' '" +
                                e.dir.file(n) + ".geojson' 2>&1")
                    .status,
                0);
    ::mkdir((e.config + "clay").c_str(), 0700);
    // kClay names four layers though this run has two sources; the entries for pois and towns have
    // nothing to match here.
    varno_test::WriteFile(e.config + "clay/layers.clay", kClay);
    DString error;
    ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
    const std::string vmap = mapimport_prueba::Mapa_Salida(e);
    ASSERT_FALSE(vmap.empty());
    TMapaVectorialFast m(nullptr);
    std::vector<std::string> piezas;
    for (const creador_test::Leida& l : creador_test::Lee(vmap, m)) {
      if (l.nivel != 0) continue;
      std::ostringstream t;
      t << l.capa << " " << l.id << " " << l.nombre;
      // Coordinates are rounded to a hundredth of a unit, so noise in the last decimals does not
      // count as a difference, while a piece cut elsewhere does.
      for (const vector2D& p : l.pts) t << " " << std::lround(p.x * 100) << "," << std::lround(p.y * 100);
      piezas.push_back(t.str());
    }
    std::sort(piezas.begin(), piezas.end());
    mapas.push_back(piezas);
    const std::string stats = varno_test::ReadFile(vmap.substr(0, vmap.size() - 5) + ".mpvf_stats");
    // The blanks after the number keep 40 from matching 400. A record touched by several bands
    // must still be counted once, so both runs have to give these figures.
    for (const char* linea : {"   capa=1   nv=40  ", "   capa=2   nv=6  "})
      EXPECT_NE(stats.find(linea), std::string::npos) << linea << stats;
  }
  ASSERT_EQ(mapas.size(), 2u);
  // 46 is the 40 roads plus the 6 areas. With no more pieces than that nothing would have been
  // cut, and the comparison would say little about bands.
  EXPECT_GT(mapas[0].size(), 46u) << "lines across the rows are cut into a piece per cell";
  EXPECT_EQ(mapas[0], mapas[1]);
}

// A street grid whose pieces meet at the crossings, in road layers: the map with its road
// network is the same file whichever number of bands writes it, and the run leaves no
// working copy of it beside it.
TEST(MapImportGenerarOracle, ARoadMapIsTheSameFileInOneBandAndInSixteen) {
  if (!varno_test::HaveTool("ogr2ogr")) GTEST_SKIP() << "gdal-bin missing";
  Registro_Iniciado();
  // The grid has 132 pieces along and 132 across, joined end to end, so inner crossings are shared
  // by four of them. The pieces along alternate between layers 1 and 2, and "Loose" touches
  // nothing, which puts an isolated road into the network as well.
  const char* fuentes = R"(import json, sys
d = sys.argv[1]
def f(c, n, g):
    return {"type": "Feature", "properties": {"LAYER": c, "NAME": n}, "geometry": {"type": "LineString", "coordinates": g}}
roads = []
for i in range(12):
    for j in range(12):
        x, y = 2.01 + i * 0.015, 41.005 + j * 0.0075
        if i < 11:
            roads.append(f(1 + (i + j) % 2, "H%d" % j, [[x, y], [x + 0.007, y + 0.0004], [x + 0.015, y]]))
        if j < 11:
            roads.append(f(1, "V%d" % i, [[x, y], [x, y + 0.0075]]))
roads.append(f(2, "Loose", [[2.001, 41.099], [2.004, 41.0995]]))
json.dump({"type": "FeatureCollection", "features": roads}, open(d + "/roads.geojson", "w"))
)";
  // Both rounds share this one run folder and its shapefile; the loop rewrites the creator file
  // and changes nothing in it but the number of bands.
  Ejecucion e("NotRoutableMap=0\n", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\npinceladas=1\n",
              "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=es_\nmapList=roads\nnetworkMap=roads\n");
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " - '" + e.dir.path() + "' <<'EOF'\n" + fuentes + "EOF\n").status,
            0);
  ::mkdir((e.run + "src/a1").c_str(), 0700);
  ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + e.run + "src/a1/es_roads.shp' '" + e.dir.file("roads") +
                            ".geojson' 2>&1")
                .status,
            0);
  ::mkdir((e.config + "clay").c_str(), 0700);
  // Here the layers have explicit ids, matching LAYER 1 and 2 in the source. Both are marked for
  // routing, with different speeds.
  varno_test::WriteFile(e.config + "clay/layers.clay",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><layer name=\"roads\" id=\"1\" "
                        "routing=\"1\" speed=\"50\"/><layer name=\"lanes\" id=\"2\" routing=\"1\" speed=\"20\"/></layers>\n");
  std::vector<std::string> bytes;
  for (int pinceladas : {1, 16}) {
    SCOPED_TRACE(pinceladas);
    e.Creador("x.creator", "lat1=41\nlon1=2\nlat2=41.1\nlon2=2.2\npinceladas=" + std::to_string(pinceladas) + "\n");
    DString error;
    ASSERT_TRUE(TMapImport::MapImport((e.run + "x.creator").c_str(), nullptr, error)) << error.c_str();
    const std::string vmap = mapimport_prueba::Mapa_Salida(e);
    ASSERT_FALSE(vmap.empty());
    TMapaVectorialFast m(nullptr);
    creador_test::Lee(vmap, m);
    // Checked in each round, since two maps that both lacked a network could still be equal byte
    // for byte.
    EXPECT_TRUE(m.HayInfoRed()) << "the map has its road network";
    // The bytes are read before the loop below empties the output folder.
    bytes.push_back(varno_test::ReadFile(vmap));
    for (const std::string& n : Ficheros(e.run + "output_2010")) {
      const size_t punto = n.rfind('.');
      const std::string ext = punto == std::string::npos ? "" : n.substr(punto);
      // A list of what may remain, so a leftover of any other kind fails the test, and so does a
      // name without an extension.
      EXPECT_TRUE(ext == ".vmap" || ext == ".mpvf_stats" || ext == ".dat") << n;
      ::unlink((e.run + "output_2010/" + n).c_str());  // the next run's map is then the only one
    }
  }
  ASSERT_EQ(bytes.size(), 2u);
  // Two empty or cut-off files would also be equal, so the map must first have a real size.
  EXPECT_GT(bytes[0].size(), 1000u);
  // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the binary
  // contents, as EXPECT_EQ would.
  EXPECT_TRUE(bytes[0] == bytes[1]) << "the maps differ: " << bytes[0].size() << " and " << bytes[1].size() << " bytes";
}
