// The TeleAtlas working graph: reading junction (JC) and road-element (NW) shapefiles of 10^6
// records each into joints and roads, beside ogr2ogr converting the same two shapefiles to
// GeoPackage; and 10^7 lookups of vendor ids in the id table of 10^6 entries, beside an
// indexed in-memory sqlite3 table of the same ids. The shapefiles are written once by pyshp
// (Debian's python3-pyshp) into $TMPDIR/ta_bench. Counters: records/s and peak RSS (KiB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "bench/mapfactory/proceso_bench.h"
#include "mapfactory/red_creator_teleatlas.h"

#ifdef VARNO_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

// A perfect square, so the generator's side is exactly 1000 and the junctions fill the grid.
constexpr int kN = 1000000;

std::string Carpeta() { return bench_mapfactory::Carpeta_Fija("ta_bench"); }
using bench_mapfactory::Existe;

// JC: a 1000 x 1000 grid; NW: a road from each junction to its east or north neighbour.
void Prepara() {
  const std::string d = Carpeta();
  // nw.dbf marks the input as ready; a changed kN or script needs the folder removed first.
  if (Existe(d + "/nw.dbf")) return;
  std::system(("mkdir -p " + d).c_str());
  // Ids start at 10^10 for junctions and 2 * 10^10 for roads, beyond 32 bits. A road's end is
  // clamped to the last junction: from 999500, a road not going east would end at 1000500 and gets
  // 999999 instead. Junction 999999 would then join itself, so its road goes back to 999998.
  std::ofstream(d + "/gen.py") << R"(import shapefile, sys, random
d = sys.argv[1]; n = int(sys.argv[2]); lado = int(n ** 0.5)
random.seed(1)
jc = shapefile.Writer(d + '/jc', shapeType=shapefile.POINT)
jc.field('ID', 'N', 15); jc.field('FEATTYP', 'N', 4); jc.field('JNCTTYP', 'N', 2)
for i in range(n):
    jc.point(2 + (i % lado) * 1e-3, 41 + (i // lado) * 1e-3); jc.record(10**10 + i, 4120, 0)
jc.close()
nw = shapefile.Writer(d + '/nw', shapeType=shapefile.POLYLINE)
for c, t, w in [('ID', 'N', 15), ('FEATTYP', 'N', 4), ('FRC', 'N', 2), ('FOW', 'N', 2), ('KPH', 'N', 3), ('ONEWAY', 'C', 2),
                ('TOLLRD', 'C', 4), ('F_JNCTID', 'N', 15), ('T_JNCTID', 'N', 15), ('LANES', 'N', 2), ('PJ', 'N', 1),
                ('METERS', 'N', 10)]:
    nw.field(c, t, w, 1 if c == 'METERS' else 0)
for i in range(n):
    j = i + 1 if (i % lado) + 1 < lado and random.random() < 0.5 else min(i + lado, n - 1)
    if j == i: j = i - 1
    nw.line([[(2 + (i % lado) * 1e-3, 41 + (i // lado) * 1e-3), (2 + (j % lado) * 1e-3, 41 + (j // lado) * 1e-3)]])
    nw.record(2 * 10**10 + i, 4110, random.randint(0, 7), random.choice([1, 2, 3, 4, 10]), random.choice([30, 50, 90]),
              random.choice(['', 'FT', 'TF']), '', 10**10 + i, 10**10 + j, 1, 0, 100.0)
nw.close()
)";
  std::system(("/usr/bin/python3 " + d + "/gen.py " + d + " " + std::to_string(kN)).c_str());
}

// Peak resident memory of the whole process so far in KiB, 0 if it cannot be read; it never falls
// between benchmarks.
long PicoKb() {
  std::ifstream f("/proc/self/status");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("VmHWM:", 0) == 0) return std::atol(l.c_str() + 6);
  return 0;
}

// Junctions are read before roads because NW records name their two ends by JC ids. The graph is
// local to the loop body, so freeing it is part of the measured time.
void BM_GrafoJCNW(benchmark::State& st) {
  Prepara();
  const std::string d = Carpeta();
  for (auto _ : st) {
    TRedCreator_Teleatlas t;
    DString e;
    if (!t.Lee_JC((d + "/jc").c_str(), e)) st.SkipWithError(e.c_str());
    t.Lee_NW((d + "/nw").c_str());
    benchmark::DoNotOptimize(t.carreteras.size());
  }
  // Both files count, 10^6 records each.
  st.counters["records/s"] = benchmark::Counter(2.0 * kN, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["rss_kb"] = (double)PicoKb();
}
BENCHMARK(BM_GrafoJCNW)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Ogr2ogrJCNW(benchmark::State& st) {
  Prepara();
  const std::string d = Carpeta();
  if (std::system("command -v ogr2ogr >/dev/null") != 0) {
    st.SkipWithError("ogr2ogr missing");
    return;
  }
  for (auto _ : st) {
    // The first ogr2ogr creates the GeoPackage, so none may be left over; the second adds the
    // roads to it with -update and runs only if the first succeeded.
    std::remove((d + "/out.gpkg").c_str());
    std::system(("ogr2ogr -f GPKG " + d + "/out.gpkg " + d + "/jc.shp && ogr2ogr -update -f GPKG " + d +
                 "/out.gpkg " + d + "/nw.shp")
                    .c_str());
  }
  std::remove((d + "/out.gpkg").c_str());
  st.counters["records/s"] = benchmark::Counter(2.0 * kN, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Ogr2ogrJCNW)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Shifting by 20 leaves 44 bits, so the ids are non-negative yet wider than 32 bits. The fixed
// seed hands the same ids to both lookup benchmarks.
std::vector<int64_t> Ids() {
  std::vector<int64_t> v(kN);
  std::mt19937_64 g(3);
  for (auto& x : v) x = (int64_t)(g() >> 20);
  return v;
}

constexpr int kBusquedas = 10000000;

void BM_TablaIds(benchmark::State& st) {
  const std::vector<int64_t> ids = Ids();
  // Filling and sorting stay outside the timed loop; Ordena comes after the last insertion and
  // before the first lookup.
  TTablaTeleAtlasVarno t(kN);
  for (int i = 0; i < kN; i++) t.AnyadeEq(ids[(size_t)i], i);
  t.Ordena();
  for (auto _ : st) {
    int64_t s = 0;
    // 7919 shares no factor with 10^6, so the steps 0, 7919, 15838... visit each index ten times
    // in scattered order. The LL is needed because the product reaches about 7.9 * 10^10.
    for (int i = 0; i < kBusquedas; i++) s += t.Teleatlas64_a_Varno32(ids[(size_t)((i * 7919LL) % kN)]);
    benchmark::DoNotOptimize(s);
  }
  st.counters["lookups/s"] = benchmark::Counter(kBusquedas, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TablaIds)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

#ifdef VARNO_HAVE_SQLITE
void BM_SqliteIds(benchmark::State& st) {
  const std::vector<int64_t> ids = Ids();
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  // One transaction around all the inserts avoids a commit per row; the index is built once, after
  // the load.
  sqlite3_exec(db, "CREATE TABLE t(id INTEGER, v INTEGER); BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?)", -1, &s, nullptr);
  for (int i = 0; i < kN; i++) {
    sqlite3_bind_int64(s, 1, ids[(size_t)i]);
    sqlite3_bind_int(s, 2, i);
    sqlite3_step(s);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "COMMIT; CREATE INDEX ti ON t(id)", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db, "SELECT v FROM t WHERE id = ?", -1, &s, nullptr);
  for (auto _ : st) {
    int64_t suma = 0;
    for (int i = 0; i < kBusquedas; i++) {
      sqlite3_bind_int64(s, 1, ids[(size_t)((i * 7919LL) % kN)]);
      if (sqlite3_step(s) == SQLITE_ROW) suma += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(suma);
  }
  // The statement is finalized first, since sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(s);
  sqlite3_close(db);
  st.counters["lookups/s"] = benchmark::Counter(kBusquedas, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SqliteIds)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
