// Area shapefiles written by ogr2ogr, joined by the map factory and read back by GDAL: the
// joined layer holds every feature of its parts in order, with the union of their extents.
#include <gtest/gtest.h>

#include <string>

#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"
#include "support/TestSupport.h"

namespace {


// ogr2ogr turns two small GeoJSON collections into point shapefiles, JoinFiles joins them, and the
// result is checked twice: ogrinfo reports count and extent, then a Python script compares the raw
// records with those of the parts. Without the GDAL tools the test is skipped, not failed.
TEST(MapImportFuentesOracle, OgrReadsTheJoinOfOgrWrittenParts) {
  if (!varno_test::HaveTool("ogr2ogr") || !varno_test::HaveTool("ogrinfo")) GTEST_SKIP() << "gdal-bin missing";
  varno_test::TempDir t;
  const std::string py = std::string(varno_test::Python());
  // Part one ends in a null geometry, part two in a point at 0,0.
  varno_test::WriteFile(t.file("make.py"), R"(import json, sys
def fc(feats):
    return {"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"name": n, "num": k},
         "geometry": None if p is None else {"type": "Point", "coordinates": p}} for n, k, p in feats]}
json.dump(fc([("a", 1, [1.5, 2.25]), ("b", 2, [3.0, 4.0]), ("nul", 3, None)]), open(sys.argv[1] + "/p1.geojson", "w"))
json.dump(fc([("c", 4, [-5.0, 7.0]), ("zero", 5, [0.0, 0.0])]), open(sys.argv[1] + "/p2.geojson", "w"))
)");
  ASSERT_EQ(varno_test::Run(py + " '" + t.file("make.py") + "' '" + t.path() + "'").status, 0);
  // Both parts carry the same file name, na_pts.shp, so each needs a folder of its own; the order
  // in which the folders enter carpetas below fixes the record order of the join.
  for (const char* i : {"1", "2"}) {
    const std::string d = t.file(std::string("a") + i);
    ASSERT_EQ(varno_test::Run("mkdir -p '" + d + "' && ogr2ogr -f 'ESRI Shapefile' '" + d + "/na_pts.shp' '" + t.file("p") + i +
                  ".geojson' 2>&1").status, 0);
  }
  ASSERT_EQ(varno_test::Run("mkdir -p '" + t.file("temp") + "'").status, 0);
  TMapImportRX m{TStringNomFitx("run.creator")};
  m.carpetas.Anyade(DString((t.file("a1") + "/").c_str()));
  m.carpetas.Anyade(DString((t.file("a2") + "/").c_str()));
  m.carpetaTemp = (t.file("temp") + "/").c_str();
  TMapStats st("Process");
  // Layer "pts" with prefix "na_" is read from na_pts.* in each folder and written without the
  // prefix, as pts.* in carpetaTemp.
  m.JoinFiles(nullptr, st, "pts", "", "na_", 0, "", false);

  const std::string info = varno_test::Run("ogrinfo -so -al '" + t.file("temp/pts.shp") + "' 2>&1").output;
  EXPECT_NE(info.find("Feature Count: 5"), std::string::npos) << info;
  // The x range runs from c (-5) to b (3), the y range from zero (0) to c (7). Without the point
  // at 0,0 the lowest y would be 2.25, so a join that dropped it would show here.
  EXPECT_NE(info.find("Extent: (-5.000000, 0.000000) - (3.000000, 7.000000)"), std::string::npos) << info;

  // Every record equals its source, byte for byte in the main file and the table, and as GDAL
  // reads it.
  ASSERT_EQ(varno_test::Run("ogr2ogr -f GeoJSON '" + t.file("joined.geojson") + "' '" + t.file("temp/pts.shp") + "' 2>&1").status, 0);
  // Record lengths count 16-bit words after an 8-byte header: a point has w = 10, so the walk
  // advances 8 + 20 = 28 bytes. Contents are compared apart from record numbers, because the
  // second part starts again at 1 while the join must run from 1 to 5.
  varno_test::WriteFile(t.file("check.py"), R"(import json, struct, sys
d = sys.argv[1]
def shp(p):
    b = open(p, "rb").read()
    recs, i = [], 100
    while i < len(b):
        n, w = struct.unpack(">ii", b[i:i + 8])
        recs.append((n, b[i + 8:i + 8 + 2 * w]))
        i += 8 + 2 * w
    return recs
def dbf(p):
    b = open(p, "rb").read()
    n, hl, rl = struct.unpack("<IHH", b[4:12])
    return [b[hl + k * rl:hl + (k + 1) * rl] for k in range(n)]
src = shp(d + "/a1/na_pts.shp") + shp(d + "/a2/na_pts.shp")
out = shp(d + "/temp/pts.shp")
assert [n for n, _ in out] == [1, 2, 3, 4, 5], [n for n, _ in out]
assert [c for _, c in out] == [c for _, c in src], "records differ"
assert struct.unpack("<i", out[2][1])[0] == 0, "the null shape is kept"
assert dbf(d + "/temp/pts.dbf") == dbf(d + "/a1/na_pts.dbf") + dbf(d + "/a2/na_pts.dbf"), "table records differ"
shx = open(d + "/temp/pts.shx", "rb").read()
assert len(shx) == 100 + 8 * 5
want = []
for p in ("p1", "p2"):
    want += json.load(open(d + "/" + p + ".geojson"))["features"]
got = json.load(open(d + "/joined.geojson"))["features"]
key = lambda f: (f["properties"]["name"], f["properties"]["num"], f["geometry"] and f["geometry"]["coordinates"])
assert [key(f) for f in got] == [key(f) for f in want], ([key(f) for f in got], [key(f) for f in want])
print("OK")
)");
  const std::string r = varno_test::Run(py + " '" + t.file("check.py") + "' '" + t.path() + "' 2>&1").output;
  // OK is printed only after the last assertion; a failed one sends its traceback through 2>&1
  // into r, which the failure message then shows.
  EXPECT_EQ(r, "OK\n") << r;
}

}  // namespace
