// The Navteq network compile: 10^5 streets on a grid (Streets.shp with the vendor columns,
// written once by pyshp into $TMPDIR/nq_bench) through the whole pipeline into a compiled
// network, and the whole importer run ("nq_creator": joining, settlement and border maps,
// both networks, the address index and every level of the map) on the same delivery, in a
// child process of its own; beside spatialite_osm_net (spatialite-bin) building its network
// table from the same roads written as OSM XML, run as a whole process. Counters: streets/s
// and peak RSS (KiB; the peer's measured by time(1), package "time").
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/mapfactory/proceso_bench.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/MapImport.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/red_creator_navteq.h"

namespace {

// Passed to the generator as n and used as the numerator of each streets/s counter, so the rates
// hold only while the files on disk were generated with this same value.
constexpr int kN = 100000;

std::string Carpeta() { return bench_mapfactory::Carpeta_Fija("nq_bench"); }
using bench_mapfactory::Existe;

// Streets from each grid node to its east or north neighbour; the same ways in OSM XML.
void Prepara() {
  const std::string d = Carpeta();
  // roads.osm marks the folder as prepared. A change to kN or to the script below takes effect
  // only after the folder is removed.
  if (Existe(d + "/roads.osm")) return;
  std::system(("mkdir -p " + d).c_str());
  // For n = 100000, lado is 317, which gives 100489 nodes. Streets k and k + 1 (k even) leave the
  // same node k // 2, the even one east and the odd one north, so only nodes 0 to 49999 start a
  // street. In the last column the even street also goes north: k = 632 starts at node 316 and
  // ends at 633, just like k = 633. The fixed seed gives the same classes, speeds and directions
  // each time.
  std::ofstream(d + "/gen.py") << R"(import shapefile, sys, random
d = sys.argv[1]; n = int(sys.argv[2]); lado = int(n ** 0.5) + 1
random.seed(1)
def p(i): return (2 + (i % lado) * 1e-3, 41 + (i // lado) * 1e-3)
w = shapefile.Writer(d + '/Streets', shapeType=shapefile.POLYLINE)
cols = ['LINK_ID', 'FUNC_CLASS', 'FR_SPD_LIM', 'TO_SPD_LIM', 'DIR_TRAVEL', 'DIVIDER', 'INTERINTER', 'CONTRACC', 'RAMP',
        'PAVED', 'AR_PEDEST', 'AR_AUTO', 'AR_TRAFF', 'FERRY_TYPE', 'POIACCESS', 'URBAN', 'MULTIDIGIT', 'FOURWHLDR']
for c in cols: w.field(c, 'N' if c in ('LINK_ID', 'FUNC_CLASS', 'FR_SPD_LIM', 'TO_SPD_LIM') else 'C', 10 if c == 'LINK_ID' else 3)
# The address columns: streets of ten segments each, house numbers, the one area, a postcode.
for c, t, largo in (('ST_NAME', 'C', 12), ('ST_NM_BASE', 'C', 12), ('ST_TYP_BEF', 'C', 4), ('ST_TYP_AFT', 'C', 4),
                ('L_REFADDR', 'N', 6), ('L_NREFADDR', 'N', 6), ('R_REFADDR', 'N', 6), ('R_NREFADDR', 'N', 6),
                ('L_AREA_ID', 'N', 10), ('R_AREA_ID', 'N', 10), ('L_POSTCODE', 'C', 5), ('R_POSTCODE', 'C', 5)):
    w.field(c, t, largo)
osm = open(d + '/roads.osm', 'w')
osm.write("<?xml version='1.0' encoding='UTF-8'?>\n<osm version='0.6' generator='bench'>\n")
for i in range(lado * lado):
    x, y = p(i); osm.write("<node id='%d' lat='%.7f' lon='%.7f' version='1'/>\n" % (i + 1, y, x))
for k in range(n):
    i = k // 2 % (lado * lado)
    j = i + 1 if k % 2 == 0 and (i % lado) + 1 < lado else i + lado
    if j >= lado * lado: j = i - 1
    fc = random.randint(1, 5); v = random.choice([30, 50, 90]); dt = random.choice(['B', 'B', 'F', 'T'])
    w.line([[p(i), p(j)]])
    nombre = 'S%d' % (k // 10)
    w.record(k + 1, fc, v, v, dt, 'N', 'N', 'N', 'N', 'Y', 'Y', 'Y', 'Y', 'H', 'N', 'Y', 'N', 'N',
             nombre, nombre, '', '', 1, 9, 2, 10, 1, 1, '08001', '08001')
    one = {'B': '', 'F': "<tag k='oneway' v='yes'/>", 'T': "<tag k='oneway' v='-1'/>"}[dt]
    hw = ['motorway', 'trunk', 'primary', 'secondary', 'residential'][fc - 1]
    osm.write("<way id='%d' version='1'><nd ref='%d'/><nd ref='%d'/><tag k='highway' v='%s'/><tag k='maxspeed' v='%d'/>%s</way>\n"
              % (k + 1, i + 1, j + 1, hw, v, one))
osm.write('</osm>\n')
w.close()
)";
  std::system(("/usr/bin/python3 " + d + "/gen.py " + d + " " + std::to_string(kN)).c_str());
}

// Peak resident memory of this process so far, in KiB, or 0 when the VmHWM line is not found. The
// line's value follows the six characters of its label; atol skips the blanks before the number
// and stops at the unit after it.
long PicoKb() {
  std::ifstream f("/proc/self/status");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("VmHWM:", 0) == 0) return std::atol(l.c_str() + 6);
  return 0;
}

// Compiles the network in this very process, so its peak comes from PicoKb() and includes whatever
// ran here before. It is registered first, which keeps the other benchmarks out of that figure in
// a default run.
void BM_RedNavteq(benchmark::State& st) {
  Prepara();
  for (auto _ : st) {
    TRedCreator_Navteq nq;
    nq.carpeta_datos = Carpeta().c_str();
    TMapaVectorial mapa(nullptr);
    TRedMapa red;
    DString error;
    if (!nq.Crea_InformacionRed(mapa, red, nullptr, error, -1, 0.5, false, 1000, false)) st.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(red.NumNodos());
  }
  // An iteration-invariant rate is kN times the iterations over the measured time: one iteration
  // of 2 s reports 50000 streets/s.
  st.counters["streets/s"] = benchmark::Counter(kN, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["rss_kb"] = (double)PicoKb();
}
BENCHMARK(BM_RedNavteq)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The run of the importer: its configuration, and the delivery of the street map with the
// small tables a run needs (conditions, manoeuvres, one place, one area with its boundaries).
void Prepara_Importacion() {
  // The street shapefile must exist before it can be linked into the delivery folder further down.
  Prepara();
  const std::string d = Carpeta(), c = d + "/imp";
  if (Existe(c + "/run/src/a1/MtdArea.dbf")) return;
  // mkdir makes one level at a time, so parents stand before their children in this list; the
  // empty string makes the imp folder itself. An existing folder only makes its call fail, and
  // that result is ignored.
  for (const char* s : {"", "/config", "/config/Formats", "/config/Formats/prod", "/config/clay", "/run", "/run/src",
                        "/run/src/a1"})
    mkdir((c + s).c_str(), 0777);
  // A hard link gives the delivery its street files without a second copy on disk; cp takes over
  // where linking fails.
  for (const char* e : {"shp", "shx", "dbf"})
    std::system(("ln -f " + d + "/Streets." + e + " " + c + "/run/src/a1/Streets." + e + " 2>/dev/null || cp " + d + "/Streets." + e + " " + c + "/run/src/a1/").c_str());
  std::ofstream(c + "/config/Formats/prod/map.cfg")
      << "factorX=3000\nfactorY=3000\nSubcarpetas=1\nnetworkMap=Streets\nfuncClassRed1=1,2\n"
         "mapList=Streets,Cdms,Rdms,MtdArea,AdminBndy1,AdminBndy2,AdminBndy3,NamedPlc\n";
  std::ofstream(c + "/config/Formats/prod/default.prj") << "GEOGCS[\"WGS 84\"]";
  std::string clay = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers>";
  for (int i = 0; i <= 8; i++)
    clay += "<layer name=\"r" + std::to_string(i) + "\" id=\"" + std::to_string(i) + "\" routing=\"1\" speed=\"50\"/>";
  std::ofstream(c + "/config/clay/layers.clay") << clay << "</layers>\n";
  std::ofstream(c + "/run/version.ini") << "serieId=3\nnombre_fecha=2010\nconfig_path=" << c << "/config/\n";
  // The box encloses the whole node grid, which runs from 2 to 2.316 in longitude and from 41 to
  // 41.316 in latitude.
  std::ofstream(c + "/run/x.nq_creator") << "lat1=40.99\nlon1=1.99\nlat2=41.33\nlon2=2.33\ncfgPath=prod\\\n"
                                            "internationalId=34\nKeyboard=es\nsrc1=" << c << "/run/src/\n";
  // The keys tie these tables to Streets: area 1 is the one in L_AREA_ID and R_AREA_ID, and the
  // place lies on link 1, while the condition rows use link 0, which no street has because ids
  // start at 1. tabla() writes a null shape per record to keep shapes and records paired, then
  // deletes .shp and .shx so that just the .dbf remains.
  std::ofstream(c + "/tablas.py") << R"(import os, shapefile, sys
d = sys.argv[1]
def tabla(n, campos, filas):
    w = shapefile.Writer(d + '/' + n, shapeType=shapefile.NULL)
    for f in campos: w.field(*f)
    for f in filas:
        w.null(); w.record(*f)
    w.close()
    for e in ('.shp', '.shx'): os.remove(d + '/' + n + e)
tabla('Cdms', [('LINK_ID', 'N', 10), ('COND_ID', 'N', 10), ('COND_TYPE', 'N', 2)], [[0, 1, 3]])
tabla('Rdms', [('LINK_ID', 'N', 10), ('COND_ID', 'N', 10), ('MAN_LINKID', 'N', 10), ('SEQ_NUMBER', 'N', 2)], [[0, 1, 0, 1]])
tabla('MtdArea', [('AREA_ID', 'N', 10), ('ADMIN_LVL', 'N', 1)] + [('AREACODE_%d' % k, 'N', 6) for k in range(1, 6)] +
      [('AREA_NAME', 'C', 30), ('LANG_CODE', 'C', 3), ('AREA_TYPE', 'C', 1)], [[1, 1, 10, 0, 0, 0, 0, 'Land', 'SPA', 'B']])
for n in (1, 2, 3):
    w = shapefile.Writer(d + '/AdminBndy%d' % n, shapeType=shapefile.POLYGON)
    w.field('AREA_ID', 'N', 10); w.field('POLYGON_NM', 'C', 30)
    w.poly([[[1.995, 40.995], [1.995, 41.325], [2.325, 41.325], [2.325, 40.995], [1.995, 40.995]]]); w.record(1, 'Land')
    w.close()
w = shapefile.Writer(d + '/NamedPlc', shapeType=shapefile.POINT)
w.field('POI_NAME', 'C', 30); w.field('LINK_ID', 'N', 10)
w.point(2.1, 41.1); w.record('Vila', 1)
w.close()
)";
  std::system(("/usr/bin/python3 " + c + "/tablas.py " + c + "/run/src/a1").c_str());
}

// Runs the importer on the prepared delivery. The datum table is loaded here, before the fork, so
// the child inherits it and its loading stays out of the measured time.
void BM_ImportaNavteq(benchmark::State& st) {
  if (!Carga_Datos_Bench()) {
    st.SkipWithError("the datum table did not load");
    return;
  }
  Prepara_Importacion();
  const std::string c = Carpeta() + "/imp/run";
  long rss = 0;
  for (auto _ : st) {
    // Clears the folders of an earlier run so that the import starts afresh; their suffix is the
    // nombre_fecha written to version.ini. Manual timing keeps this deletion out of the result.
    std::system(("rm -rf " + c + "/output_2010 " + c + "/temp_2010").c_str());
    double s = 0;
    // rss is a long, which selects the En_Hijo overload that reports KiB; a double would select
    // the one in MB. The lambda's result becomes the child's exit status and comes back as ok.
    const bool ok =
        bench_mapfactory::En_Hijo([&] { return bench_mapfactory::Importa_Creator(c + "/x.nq_creator"); }, s, rss);
    if (!ok) {
      // The working folder stays for a look at what failed.
      st.SkipWithError("the import failed");
      return;
    }
    st.SetIterationTime(s);
  }
  std::system(("rm -rf " + c + "/output_2010 " + c + "/temp_2010").c_str());
  st.counters["streets/s"] = benchmark::Counter(kN, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["rss_kb"] = (double)rss;
}
// Manual time makes the reported figure the s measured around the child, which SetIterationTime
// must supply in each iteration.
BENCHMARK(BM_ImportaNavteq)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_SpatialiteOsmNet(benchmark::State& st) {
  Prepara();
  const std::string d = Carpeta();
  if (std::system("command -v spatialite_osm_net >/dev/null") != 0) {
    st.SkipWithError("spatialite_osm_net missing");
    return;
  }
  long rss = 0;
  // The peer's own peak through time(1): a child forked from this process would inherit its
  // high-water mark.
  const bool con_time = Existe("/usr/bin/time");
  for (auto _ : st) {
    // The network is built into a new database each time, not on top of tables left by an earlier
    // run.
    std::remove((d + "/net.sqlite").c_str());
    // With time(1), %M is the peak resident size in KiB. It goes to its own file through -o
    // because the command's normal output and errors are discarded.
    const std::string cmd = (con_time ? "/usr/bin/time -f %M -o " + d + "/rss.txt " : std::string()) +
                            "spatialite_osm_net -o " + d + "/roads.osm -d " + d + "/net.sqlite -T roads >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) st.SkipWithError("spatialite_osm_net failed");
    std::ifstream f(d + "/rss.txt");
    f >> rss;
  }
  std::remove((d + "/net.sqlite").c_str());
  st.counters["streets/s"] = benchmark::Counter(kN, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["rss_kb"] = (double)rss;
}
// The work happens in another process, whose CPU time is not this one's, so the wall clock is what
// counts.
BENCHMARK(BM_SpatialiteOsmNet)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
