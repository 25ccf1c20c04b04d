// Shapefiles made by ogr2ogr from GeoJSON read back as an editable vector map: every vertex
// where the GeoJSON put it, polygons with their islands, the layer id from the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Lines, a polygon with two islands, a plain polygon and points, each with an integer layer
// field and a name; the coordinates are printed back as "kind layer name|x y;x y|..." rings.
const char* kScript = R"PY(
import json, sys
out = sys.argv[1]
lines = [
  ([[2.1, 41.1], [2.2, 41.15], [2.35, 41.12], [2.5, 41.3]], 5, "road a"),
  ([[2.0 + i * 0.001, 41.0 + (i % 7) * 0.0003] for i in range(3000)], 6, "long"),
]
outer = [[2.0, 41.0], [2.0, 41.5], [2.5, 41.5], [2.5, 41.0], [2.0, 41.0]]
holes = [[[2.1, 41.1], [2.2, 41.1], [2.2, 41.2], [2.1, 41.2], [2.1, 41.1]],
         [[2.3, 41.3], [2.4, 41.3], [2.4, 41.4], [2.3, 41.3]]]
polys = [([outer] + holes, 7, "lake"),
         ([[[3.0, 42.0], [3.0, 42.1], [3.1, 42.1], [3.0, 42.0]]], 8, "tri")]
points = [([2.25, 41.25], 9, "peak"), ([-3.5, -40.125], 10, "south")]
def fc(feats):
  return {"type": "FeatureCollection", "features": feats}
def feat(kind, coords, capa, name):
  return {"type": "Feature", "properties": {"capa": capa, "name": name},
          "geometry": {"type": kind, "coordinates": coords}}
json.dump(fc([feat("LineString", c, k, n) for c, k, n in lines]), open(out + "/lines.geojson", "w"))
json.dump(fc([feat("Polygon", c, k, n) for c, k, n in polys]), open(out + "/polys.geojson", "w"))
json.dump(fc([feat("Point", c, k, n) for c, k, n in points]), open(out + "/points.geojson", "w"))
with open(out + "/expected.txt", "w") as f:
  for c, k, n in lines: f.write("4 %d %s|%s\n" % (k, n, ";".join("%.9f %.9f" % tuple(p) for p in c)))
  for rings, k, n in polys:
    f.write("3 %d %s|%s\n" % (k, n, "|".join(";".join("%.9f %.9f" % tuple(p) for p in r) for r in rings)))
  for c, k, n in points: f.write("9 %d %s|%.9f %.9f\n" % (k, n, c[0], c[1]))
)PY";

// Common form for what the script wrote and what the map holds, so that both sides can be compared
// field by field. The kinds are 4 for a line, 3 for a polygon and 9 for a point. Each pair is
// longitude, latitude, and a line or a point is held as a single ring.
struct Entidad {
  int tipo = 0, capa = 0;
  std::string nombre;
  std::vector<std::vector<std::pair<double, double>>> anillos;
};

// Cuts the text into lines, each line into rings at '|' and each ring into vertices at ';'. Each
// line must end in a newline: without one, find gives npos, and npos + 1 sets p back to 0, so the
// loop would start over. Entities keep the order of the text: lines, then polygons, then points.
std::vector<Entidad> Esperadas(const std::string& texto) {
  std::vector<Entidad> r;
  size_t p = 0;
  while (p < texto.size()) {
    size_t fin = texto.find('\n', p);
    std::string l = texto.substr(p, fin - p);
    p = fin + 1;
    Entidad e;
    size_t barra = l.find('|');
    // Only the two numbers are scanned here. The name may hold spaces, which %s would cut, so it
    // is taken from the header by position.
    std::sscanf(l.c_str(), "%d %d", &e.tipo, &e.capa);
    std::string cab = l.substr(0, barra);
    // In "4 5 road a" the first space is at 1 and the second at 3, so the name starts at 4 and
    // keeps its own space.
    e.nombre = cab.substr(cab.find(' ', cab.find(' ') + 1) + 1);
    // The added '|' closes the last ring, so the find below has a separator to stop at for each
    // ring. The ';' added to each ring does the same for its last vertex.
    std::string resto = l.substr(barra + 1) + "|";
    size_t q = 0;
    while (q < resto.size()) {
      size_t b = resto.find('|', q);
      std::string anillo = resto.substr(q, b - q) + ";";
      q = b + 1;
      std::vector<std::pair<double, double>> pts;
      size_t k = 0;
      while (k < anillo.size()) {
        size_t s = anillo.find(';', k);
        double x, y;
        std::sscanf(anillo.substr(k, s - k).c_str(), "%lf %lf", &x, &y);
        pts.push_back({x, y});
        // Steps past the ';'. After the last one k equals the size and the loop ends without
        // making an empty vertex.
        k = s + 1;
      }
      e.anillos.push_back(pts);
    }
    r.push_back(e);
  }
  return r;
}

// The entities of the map as rings of degrees.
std::vector<Entidad> Leidas(TMapaVectorial& m) {
  std::vector<Entidad> r;
  for (int i = 0; i < m.cjto.lineas.Numero(); i++) {
    // Indexes may have gaps, so an index without an entity is passed over and the result is
    // packed.
    if (!m.cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = m.cjto.lineas[i];
    Entidad e;
    e.tipo = l.tipo_linea;
    e.capa = l.capa_id;
    e.nombre = l.nombre.c_str();
    // A copy, because an entity without a ring list gets a single entry below, its whole point
    // count, and the map itself must not change.
    std::vector<int32_t> n = l.anillos;
    if (n.empty()) n.push_back(l.Numero_Puntos());
    // Runs on across the rings, since the points lie one ring after another and the list holds
    // only their counts. For "lake" the counts 5, 5, 4 make the rings start at points 0, 5 and 10.
    int k = 0;
    for (int32_t c : n) {
      std::vector<std::pair<double, double>> pts;
      for (int j = 0; j < c; j++, k++) pts.push_back({l.Punto(k).Lon(), l.Punto(k).Lat()});
      e.anillos.push_back(pts);
    }
    r.push_back(e);
  }
  return r;
}

// Gives each test its own directory with the GeoJSON files and expected.txt already written. A
// test then converts the file it needs, loads it and compares it with the parsed text.
class ShapefileOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once and the test body does not run, so the steps below may
    // count on the tool being there.
    if (!HaveTool("ogr2ogr")) GTEST_SKIP() << "ogr2ogr is not installed";
    Carga_Tabla_Datums();
    WriteFile(dir.file("make.py"), kScript);
    ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + dir.file("make.py") + " " + dir.path()).status, 0);
  }
  // The second argument goes into the command as it stands, so it can carry more than the
  // reference system, such as an -sql query with its own shell quotes. ogr2ogr takes the
  // destination before the source.
  std::string Convierte(const std::string& capa, const std::string& srs) {
    const std::string shp = dir.file(capa + ".shp");
    const std::string cmd = "ogr2ogr -q -f 'ESRI Shapefile' " + srs + " " + shp + " " + dir.file(capa + ".geojson");
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string. After a failure the path is still returned and the load that
    // follows fails too.
    EXPECT_EQ(varno_test::Run(cmd).status, 0) << cmd;
    return shp;
  }
  TempDir dir;
};

// Pairs the entities by index, so both lists must be in the same order. The ASSERTs on sizes
// protect the indexing after them, but they leave only this function: the calling test goes on.
void Compara(const std::vector<Entidad>& esperadas, const std::vector<Entidad>& leidas, double tolerancia) {
  ASSERT_EQ(leidas.size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); i++) {
    const Entidad &a = esperadas[i], &b = leidas[i];
    EXPECT_EQ(b.tipo, a.tipo) << a.nombre;
    EXPECT_EQ(b.capa, a.capa) << a.nombre;
    EXPECT_EQ(b.nombre, a.nombre);
    ASSERT_EQ(b.anillos.size(), a.anillos.size()) << a.nombre;
    for (size_t r = 0; r < a.anillos.size(); r++) {
      ASSERT_EQ(b.anillos[r].size(), a.anillos[r].size()) << a.nombre << " ring " << r;
      // ogr2ogr may turn rings around; the ring's vertices are the same either way.
      const bool invertido = a.anillos[r].size() > 2 && std::fabs(b.anillos[r][1].first - a.anillos[r][1].first) > tolerancia;
      // For a ring that was turned round, vertex k is checked against size - 1 - k: in a ring of
      // 5, vertex 1 against 3. The ring is closed, so its first and last vertices are equal and
      // the second one shows the direction. Rings of one or two vertices are compared as they
      // stand.
      for (size_t k = 0; k < a.anillos[r].size(); k++) {
        const auto& p = a.anillos[r][invertido ? a.anillos[r].size() - 1 - k : k];
        EXPECT_NEAR(b.anillos[r][k].first, p.first, tolerancia) << a.nombre << " " << r << " " << k;
        EXPECT_NEAR(b.anillos[r][k].second, p.second, tolerancia) << a.nombre << " " << r << " " << k;
      }
    }
  }
}

TEST_F(ShapefileOracle, LinesPolygonsWithIslandsAndPointsReadBackAsTheGeoJSON) {
  std::vector<Entidad> esperadas = Esperadas(ReadFile(dir.file("expected.txt")));
  for (const char* capa : {"lines", "polys", "points"}) {
    const std::string shp = Convierte(capa, "-a_srs EPSG:4326");
    TMapaVectorial m(nullptr);
    DString error;
    // The header is read first because the projection and datum passed to Lee_Vectores are the
    // ones the map holds after it.
    ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(shp.c_str()), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_TRUE(m.Lee_Vectores(TStringNomFitx(shp.c_str()), m.proyeccion, m.datum, error, nullptr, ""))
        << error.c_str();
    std::vector<Entidad> parte;
    // The kind comes from the letters of the file name: "lines" has 'i' second and gives 4,
    // "polys" has 'l' third and gives 3, "points" is left with 9.
    const int tipo = capa[1] == 'i' ? 4 : capa[1] == 'o' && capa[2] == 'l' ? 3 : 9;
    for (const Entidad& e : esperadas)
      if (e.tipo == tipo) parte.push_back(e);
    // Without this check, a wrong kind and a load that gave nothing would compare two empty lists
    // and pass.
    ASSERT_FALSE(parte.empty());
    // 2e-7 degrees is about 2 cm of latitude.
    Compara(parte, Leidas(m), 2e-7);
    for (const Entidad& e : parte) EXPECT_TRUE(m.cjto.capas.Busca(e.capa)) << e.capa;
  }
}

// EPSG:32631 is UTM zone 31 north, in metres, so the vertices match only if the loader takes the
// projection from the shapefile and undoes it. Both lines lie between 2 and 5 degrees east, inside
// the zone's 0 to 6.
TEST_F(ShapefileOracle, ProjectedShapefileComesBackInDegrees) {
  std::vector<Entidad> esperadas = Esperadas(ReadFile(dir.file("expected.txt")));
  const std::string shp = Convierte("lines", "-s_srs EPSG:4326 -t_srs EPSG:32631");
  TMapaVectorial m(nullptr);
  DString error;
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(shp.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  ASSERT_TRUE(m.Lee_Vectores(TStringNomFitx(shp.c_str()), m.proyeccion, m.datum, error, nullptr, ""))
      << error.c_str();
  // The script writes the two lines first, so the cut leaves just the entities of the converted
  // file.
  esperadas.resize(2);
  // Five times the tolerance of the unprojected test, about 11 cm of latitude, to leave room for
  // the rounding of the projection and its inverse.
  Compara(esperadas, Leidas(m), 1e-6);
}

// The table has both a "capa" column and one with its double, so the ids tell which was read: 9
// and 10 would mean the usual column, 18 and 20 the one the option names. The option is written in
// capitals and the column is not, so the match must ignore case.
TEST_F(ShapefileOracle, LayerFieldNamedByTheOptions) {
  const std::string shp = Convierte("points", "-a_srs EPSG:4326 -sql 'SELECT capa, capa * 2 AS other FROM points'");
  TMapaVectorial m(nullptr);
  DString error;
  ASSERT_TRUE(m.Lee_Vectores(TStringNomFitx(shp.c_str()), TProyeccion(), 0, error, nullptr, "capa=OTHER;"))
      << error.c_str();
  ASSERT_EQ(m.cjto.lineas.Numero(), 2);
  EXPECT_EQ(m.cjto.lineas[0].capa_id, 18);
  EXPECT_EQ(m.cjto.lineas[1].capa_id, 20);
}

// A road shapefile set written by pyshp, its columns related to the entity's values by the
// style file's "fields" element: every entity takes its name, layer, speed, one-way code,
// roundabout flag and (64-bit) area id from its row, multi-part records included.
const char* kScriptPyshp = R"PY(
import shapefile, sys
w = shapefile.Writer(sys.argv[1] + "/roads", shapeType=shapefile.POLYLINE)
for f in [("STREET", "C", 20, 0), ("KIND", "C", 10, 0), ("KMH", "N", 3, 0), ("DIR", "C", 2, 0),
          ("RB", "C", 1, 0), ("AREA", "N", 12, 0)]:
  w.field(*f)
w.line([[[2.0, 41.0], [2.1, 41.1]]]); w.record("Main St", "2", 50, "FT", "N", 37009)
w.line([[[3.0, 42.0], [3.1, 42.0]], [[3.2, 42.0], [3.3, 42.1]]])
w.record("Ring Rd", "Highway", 90, "TF", "Y", 12345678901)
w.line([[[4.0, 43.0], [4.0, 43.2]]]); w.record("Track", "", 0, "N", "", 0)
w.line([[[5.0, 44.0], [5.1, 44.1]]]); w.record("Lane", "12", 300, "1", "T", -5)
w.close()
w = shapefile.Writer(sys.argv[1] + "/plain", shapeType=shapefile.POLYLINE)
for f in [("name", "C", 20, 0), ("oneway", "N", 1, 0), ("LADDRA", "N", 5, 0), ("lareaid", "N", 12, 0),
          ("PolyId", "N", 9, 0)]:
  w.field(*f)
w.line([[[2.0, 41.0], [2.1, 41.1]]]); w.record("High St", 2, 11, 37009, 501)
w.close()
)PY";

TEST(ShapefileTable, EntitiesReadNameLayerAndRoutingFromTheirRowsThroughTheStyleFields) {
  TempDir dir;
  WriteFile(dir.file("make.py"), kScriptPyshp);
  // Tried apart from the script, so that a missing module skips the test while an error in the
  // script itself still fails it.
  if (varno_test::Run(std::string(Python()) + " -c 'import shapefile'").status != 0)
    GTEST_SKIP() << "python3-pyshp is not installed";
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + dir.file("make.py") + " " + dir.path()).status, 0);
  Carga_Tabla_Datums();
  WriteFile(dir.file("roads.clay"),
            "<?xml version=\"1.0\"?>\n<layers><layer id=\"7\" name=\"Highway\"/>"
            "<fields name=\"STREET\" layer=\"KIND\" speed=\"KMH\" oneway=\"DIR\" roundabout=\"RB\" lareaId=\"AREA\"/>"
            "</layers>\n");
  const TStringNomFitx shp(dir.file("roads.shp").c_str());
  TMapaVectorial m(nullptr);
  DString e;
  ASSERT_TRUE(m.Lee_CLAY(dir.file("roads.clay").c_str(), e)) << e.c_str();
  ASSERT_TRUE(m.Abre_DBF(shp, nullptr, e, false)) << e.c_str();
  ASSERT_TRUE(m.GetShapesDBF());
  // Rows, not entities: the record in two parts has one row, and the load below gives five
  // entities from these four.
  EXPECT_EQ(m.GetShapesDBF()->Numero(), 4);
  ASSERT_TRUE(m.Lee_Vectores(shp, TProyeccion(), 0, e, nullptr, "")) << e.c_str();

  // One entity as it should be read, with a layer for each of the two moments at which the map is
  // compared.
  struct Esperada {
    const char* nombre;
    int capa;  // read while the map's layers are its file's; then with the style's layers
    int capa_estilo;
    int velocidad, sentido;
    bool rotonda;
    int64_t area;
  };
  // "Ring Rd" stands twice because each of its two parts becomes an entity with the values of the
  // same row. Its area does not fit in 32 bits. "FT" and "1" give direction 1, "TF" gives 2 and
  // "N" gives 0. The speed of 300 must stop at 255, the top of a byte; wrapped round it would be
  // 44.
  const Esperada esperadas[] = {{"Main St", 2, 2, 50, 1, false, 37009},
                                {"Ring Rd", 0, 7, 90, 2, true, 12345678901LL},
                                {"Ring Rd", 0, 7, 90, 2, true, 12345678901LL},
                                {"Track", 0, 0, 0, 0, false, 0},
                                {"Lane", 12, 12, 255, 1, true, -5}};
  // The flag chooses the layer column to expect. An ASSERT in here ends only the lambda, and the
  // test goes on with its next step.
  auto compara = [&](TMapaVectorial& mm, bool estilo) {
    ASSERT_EQ(mm.cjto.lineas.Numero(), 5);
    for (int i = 0; i < 5; i++) {
      const Esperada& x = esperadas[i];
      TPolilineaCoords& l = mm.cjto.lineas[i];
      EXPECT_STREQ(l.nombre.c_str(), x.nombre) << i;
      EXPECT_EQ(l.capa_id, estilo ? x.capa_estilo : x.capa) << i;
      EXPECT_EQ(l.sentido, x.sentido) << i;
      ASSERT_TRUE(l.ruta) << i;
      EXPECT_EQ(l.ruta->speed, x.velocidad) << i;
      EXPECT_EQ((l.ruta->flags & TExtRoutingInfo::kRoutingRoundabout) != 0, x.rotonda) << i;
      EXPECT_EQ(l.ruta->lareaId, x.area) << i;
    }
  };
  compara(m, false);
  // These ids come from the rows alone, as the style file declares just layer 7, so the reading
  // itself must have added them.
  for (int c : {0, 2, 12}) EXPECT_TRUE(m.cjto.capas.Busca(c)) << c;

  // A reader's hook binding the records again once the style's layers are there: a layer
  // named by its text is found.
  ASSERT_TRUE(m.Lee_CLAY(dir.file("roads.clay").c_str(), e)) << e.c_str();
  for (int i = 0; i < m.cjto.lineas.Numero(); i++) {
    TPolilineaCoords& l = m.cjto.lineas[i];
    // Entity ids count records from 1 and table rows from 0. Both parts of "Ring Rd" have id 2 and
    // bind to row 1. The call must return the row it was asked for.
    ASSERT_EQ(m.GetShapesDBF()->NuevoDatosShape(l.datos_dbf, l.id_entidad - 1), l.id_entidad - 1);
    // Binding only ties the entity to its row; this call reads the values again, now with the
    // layers to look "Highway" up in.
    ASSERT_TRUE(l.Lee_Atributos_DBF(&m.cjto.capas));
  }
  compara(m, true);
  // The entity's pointer to its layer must follow the new id.
  EXPECT_EQ(m.cjto.lineas[1].capa, m.cjto.capas.Busca(7));
  // Without the table open the reader takes the rows from the file itself, through the same
  // relation: what the first reading with the table gave.
  {
    TMapaVectorial s(nullptr);
    ASSERT_TRUE(s.Lee_CLAY(dir.file("roads.clay").c_str(), e)) << e.c_str();
    ASSERT_TRUE(s.Lee_Vectores(shp, TProyeccion(), 0, e, nullptr, "")) << e.c_str();
    compara(s, false);
  }
  // With no relation both ways read the default columns, their names in any case.
  for (bool tabla : {false, true}) {
    SCOPED_TRACE(tabla);
    const TStringNomFitx plano(dir.file("plain.shp").c_str());
    TMapaVectorial s(nullptr);
    // The two passes differ only in this call, so the same expectations hold for the values taken
    // through the open table and for those read from the file.
    if (tabla) ASSERT_TRUE(s.Abre_DBF(plano, nullptr, e, false)) << e.c_str();
    ASSERT_TRUE(s.Lee_Vectores(plano, TProyeccion(), 0, e, nullptr, "")) << e.c_str();
    ASSERT_EQ(s.cjto.lineas.Numero(), 1);
    const TPolilineaCoords& l = s.cjto.lineas[0];
    EXPECT_STREQ(l.nombre.c_str(), "High St");
    EXPECT_EQ(l.sentido, 2);
    ASSERT_TRUE(l.ruta);
    // The house number column LADDRA lands in the first of the record's numbers.
    EXPECT_EQ(l.ruta->numeros[0], 11);
    EXPECT_EQ(l.ruta->lareaId, 37009);
    EXPECT_EQ(l.ruta->polyid, 501);
  }

  // The relation goes back into a style file that an XML tool reads.
  ASSERT_TRUE(m.cjto.capas.GravateComo(dir.file("out.clay").c_str(), e)) << e.c_str();
  // Only the outside check depends on the tool. The file is read back by the program's own reader
  // in either case.
  if (HaveTool("xmllint")) {
    const RunResult r = varno_test::Run("xmllint --xpath 'concat(/layers/fields/@layer, \",\", /layers/fields/@speed, \",\", "
                                        "/layers/fields/@lareaId)' " + dir.file("out.clay"));
    EXPECT_EQ(r.output, "KIND,KMH,AREA\n");
  }
  TCapasPolilineasMain otra(nullptr);
  ASSERT_TRUE(otra.LeeX(dir.file("out.clay").c_str(), e, nullptr)) << e.c_str();
  EXPECT_STREQ(otra.campos_dbf.columnas[TCamposDBFCapas::ONEWAY].c_str(), "DIR");
  EXPECT_STREQ(otra.campos_dbf.columnas[TCamposDBFCapas::POLYID].c_str(), "");

  // A table that is not there; the map keeps no table.
  EXPECT_FALSE(m.Abre_DBF(dir.file("none.shp").c_str(), nullptr, e, false));
  EXPECT_FALSE(m.GetShapesDBF());
  // The entities stay in the map after the failed opening, so their links to the former table must
  // have been cleared with it.
  EXPECT_FALSE(m.cjto.lineas[0].datos_dbf.tabla);

  // A map opened with its table, then loaded: a per-entity hook sees each entity bound to
  // its row already, its layer's relation read from the vector map's style.
  TMapa mapa(nullptr);
  TShapesDBFParser* tabla = mapa.Abre_y_DBF(shp);
  ASSERT_TRUE(tabla);
  EXPECT_EQ(tabla->Numero(), 4);
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  // Must be the same object and not an equal one: the table opened through the map is the one the
  // vector map uses when it loads.
  ASSERT_TRUE(v && v->GetShapesDBF() == tabla);
  ASSERT_TRUE(v->Lee_CLAY(dir.file("roads.clay").c_str(), e)) << e.c_str();
  std::vector<std::string> vistas;
  v->cjto.usuario_entidad = &vistas;
  // Captures nothing, so that it converts to a plain function pointer. It reaches the list through
  // the user pointer set just above, and the list must therefore outlive the load.
  v->cjto.manejador_entidad = [](void* u, TCjtoPolilineasCoords&, TPolilineaCoords& l) {
    auto& vs = *static_cast<std::vector<std::string>*>(u);
    // Writes name, row and speed as "Main St/0/50", with -1 as the speed of an entity that has no
    // routing record when the hook runs.
    vs.push_back(std::string(l.nombre.c_str()) + "/" + std::to_string(l.datos_dbf.indice) + "/" +
                 std::to_string(l.ruta ? l.ruta->speed : -1));
    return 0;
  };
  ASSERT_TRUE(mapa.Crea__TDib(e, false, nullptr, "")) << e.c_str();
  EXPECT_EQ(vistas, (std::vector<std::string>{"Main St/0/50", "Ring Rd/1/90", "Ring Rd/1/90", "Track/2/0", "Lane/3/255"}));
  // The hook returned 0 for the five entities it saw, and none of them may be left in the map.
  EXPECT_EQ(v->cjto.lineas.Numero(), 0);
  // Copies the shapes alone under a new name, so there is no table beside them and the opening
  // must fail.
  WriteFile(dir.file("lone.shp"), ReadFile(dir.file("roads.shp")));
  TMapa sin_tabla(nullptr);
  EXPECT_FALSE(sin_tabla.Abre_y_DBF(dir.file("lone.shp").c_str()));
}

}  // namespace

// Saved shapefiles against pyshp and shapely: every record where it was read from (a record
// read as several parts joined again, an empty record kept empty), outer rings clockwise.
TEST(ShapefileSave, RecordsComeBackInTheirPlacesWithTheirPartsAndRings) {
  Carga_Tabla_Datums();
  TempDir dir;
  const char* escribe = R"PY(
import sys, shapefile
d = sys.argv[1]
w = shapefile.Writer(d + '/lines', shapeType=3)
w.field('NAME', 'C', 8)
w.line([[(2.0, 41.0), (2.1, 41.05), (2.2, 41.0)], [(3.0, 42.0), (3.1, 42.1)]]); w.record('two')
w.null(); w.record('none')
w.line([[(2.5, 41.5), (2.6, 41.6)]]); w.record('one')
w.close()
w = shapefile.Writer(d + '/polys', shapeType=5)
w.field('NAME', 'C', 8)
w.poly([[(2.0, 41.0), (2.0, 41.5), (2.5, 41.5), (2.5, 41.0), (2.0, 41.0)],
        [(2.1, 41.1), (2.2, 41.1), (2.2, 41.2), (2.1, 41.2), (2.1, 41.1)]]); w.record('lake')
w.close()
)PY";
  // Compares record by record, so a lost or moved one shows up at its index. The Hausdorff
  // distance measures the shapes and not the vertex order, hence the separate checks on part
  // starts and point counts. The ring check reads the first island, so each polygon in the source
  // needs at least one.
  const char* compara = R"PY(
import sys, shapefile
from shapely.geometry import shape
a, b = shapefile.Reader(sys.argv[1]), shapefile.Reader(sys.argv[2])
assert len(a) == len(b), (len(a), len(b))
for i, (x, y) in enumerate(zip(a.shapes(), b.shapes())):
    assert x.shapeType == y.shapeType, (i, x.shapeType, y.shapeType)
    if x.shapeType == 0: continue
    assert list(x.parts) == list(y.parts), (i, x.parts, y.parts)
    assert len(x.points) == len(y.points) and shape(x).hausdorff_distance(shape(y)) < 1e-6, i
    if x.shapeType == 5: assert shape(y).is_valid and shape(y).interiors[0].is_ccw and not shape(y).exterior.is_ccw
print('ok')
)PY";
  WriteFile(dir.file("w.py"), escribe);
  WriteFile(dir.file("c.py"), compara);
  // The writing script needs the module as well, so its failure serves as the test for it.
  if (varno_test::Run(std::string(Python()) + " " + dir.file("w.py") + " " + dir.path()).status != 0)
    GTEST_SKIP() << "python3-pyshp missing";
  for (const std::string capa : {"lines", "polys"}) {
    TMapaVectorial m(nullptr);
    DString error;
    const std::string shp = dir.file(capa + ".shp"), copia = dir.file(capa + "_copia.shp");
    // Record "two" of the lines is read as two parts and the record after it has no shape. The
    // save must join the first again and keep the place of the second for the counts to agree.
    ASSERT_TRUE(m.Lee_Vectores(TStringNomFitx(shp.c_str()), TProyeccion(), 0, error, nullptr, "")) << error.c_str();
    ASSERT_TRUE(m.GuardaTodo(TStringNomFitx(copia.c_str()), error, nullptr)) << error.c_str();
    // The source's table has one row per record, the empty one included, so it fits the copy only
    // if the save kept their number and order.
    ASSERT_EQ(varno_test::Run("cp " + dir.file(capa + ".dbf") + " " + dir.file(capa + "_copia.dbf")).status, 0);
    // The error stream is joined to the output so that a failed Python assert appears, with its
    // values, in the message of the check below.
    const RunResult r = varno_test::Run(std::string(Python()) + " " + dir.file("c.py") + " " + shp + " " + copia + " 2>&1");
    EXPECT_EQ(r.output, "ok\n") << capa;
  }
}
