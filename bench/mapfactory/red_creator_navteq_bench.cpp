// The Navteq network compile: 10^5 streets on a grid (Streets.shp with the vendor columns,
// written once by pyshp into $TMPDIR/nq_bench) through the whole pipeline into a compiled
// network, beside spatialite_osm_net (spatialite-bin) building its network table from the same
// roads written as OSM XML, run as a whole process. Counters: streets/s and peak RSS (KiB;
// the peer's measured by time(1), package "time").
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/red_creator_navteq.h"

namespace {

constexpr int kN = 100000;

std::string Carpeta() {
  const char* t = std::getenv("TMPDIR");
  return std::string(t && *t ? t : "/tmp") + "/nq_bench";
}

bool Existe(const std::string& f) {
  struct stat s;
  return stat(f.c_str(), &s) == 0;
}

// Streets from each grid node to its east or north neighbour; the same ways in OSM XML.
void Prepara() {
  const std::string d = Carpeta();
  if (Existe(d + "/roads.osm")) return;
  std::system(("mkdir -p " + d).c_str());
  std::ofstream(d + "/gen.py") << R"(import shapefile, sys, random
d = sys.argv[1]; n = int(sys.argv[2]); lado = int(n ** 0.5) + 1
random.seed(1)
def p(i): return (2 + (i % lado) * 1e-3, 41 + (i // lado) * 1e-3)
w = shapefile.Writer(d + '/Streets', shapeType=shapefile.POLYLINE)
cols = ['LINK_ID', 'FUNC_CLASS', 'FR_SPD_LIM', 'TO_SPD_LIM', 'DIR_TRAVEL', 'DIVIDER', 'INTERINTER', 'CONTRACC', 'RAMP',
        'PAVED', 'AR_PEDEST', 'AR_AUTO', 'AR_TRAFF', 'FERRY_TYPE', 'POIACCESS', 'URBAN', 'MULTIDIGIT', 'FOURWHLDR']
for c in cols: w.field(c, 'N' if c in ('LINK_ID', 'FUNC_CLASS', 'FR_SPD_LIM', 'TO_SPD_LIM') else 'C', 10 if c == 'LINK_ID' else 3)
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
    w.record(k + 1, fc, v, v, dt, 'N', 'N', 'N', 'N', 'Y', 'Y', 'Y', 'Y', 'H', 'N', 'Y', 'N', 'N')
    one = {'B': '', 'F': "<tag k='oneway' v='yes'/>", 'T': "<tag k='oneway' v='-1'/>"}[dt]
    hw = ['motorway', 'trunk', 'primary', 'secondary', 'residential'][fc - 1]
    osm.write("<way id='%d' version='1'><nd ref='%d'/><nd ref='%d'/><tag k='highway' v='%s'/><tag k='maxspeed' v='%d'/>%s</way>\n"
              % (k + 1, i + 1, j + 1, hw, v, one))
osm.write('</osm>\n')
w.close()
)";
  std::system(("/usr/bin/python3 " + d + "/gen.py " + d + " " + std::to_string(kN)).c_str());
}

long PicoKb() {
  std::ifstream f("/proc/self/status");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("VmHWM:", 0) == 0) return std::atol(l.c_str() + 6);
  return 0;
}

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
  st.counters["streets/s"] = benchmark::Counter(kN, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["rss_kb"] = (double)PicoKb();
}
BENCHMARK(BM_RedNavteq)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
    std::remove((d + "/net.sqlite").c_str());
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
BENCHMARK(BM_SpatialiteOsmNet)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
