// The topographic import of 20 DGN v7 sheets (10 planimetry sheets of rivers in pieces,
// roads, lakes with their labels, tree alignments, and the 10 altimetry sheets of their
// contours and spot heights, ED50 / UTM 30, written by `ogr2ogr -f DGN` from python-made
// features) into one compiled map, in sheets per second and peak resident memory: a first run
// with an empty sheet cache and a second run from the cache; beside GDAL's `ogr2ogr -f GPKG`
// converting the same 20 sheets into one GeoPackage, as they are and reprojected to WGS84.
// Each run is a child process of its own, so that its peak memory is its own. VARNO_BENCH_SCALE
// multiplies the elements per sheet (default 1: about 2,350 a sheet); VARNO_BENCH_KEEP keeps
// the folder of the run (its log out/topo.txt, the cache temp/mpv) for a look afterwards.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/MotorVarno/datos_bench.h"
#include "bench/mapfactory/proceso_bench.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/MapImport.h"
#include "pda/Linux/Linux_PlugIns.h"

namespace {

const int kHojas = 20;

// Sheets of 14 x 9 km on a grid of 5 x 2 (the size of a 1:25,000 sheet there), each drawn as
// a planimetry file X<code>.dgn and an altimetry file Z<code>.dgn. Layer numbers are level +
// 64 x colour, as the reader gives them.
const char* const kHojasBench = R"(import json, sys, subprocess, random, math
d, escala = sys.argv[1], int(sys.argv[2])
random.seed(7)
def feat(capa, g, texto=None):
    p = {"Level": capa % 64, "ColorIndex": capa // 64}
    if texto: p["Text"] = texto
    return {"type": "Feature", "properties": p, "geometry": g}
def line(pts, z=0):
    return {"type": "LineString", "coordinates": [[x, y, z] for x, y in pts]}
caja = None
def walk(x, y, n, paso, rumbo):
    # A wandering line that stays on its sheet.
    pts = [(x, y)]
    for _ in range(n - 1):
        rumbo += random.uniform(-0.4, 0.4)
        x = min(max(x + paso * math.cos(rumbo), caja[0]), caja[2])
        y = min(max(y + paso * math.sin(rumbo), caja[1]), caja[3])
        pts.append((round(x, 1), round(y, 1)))
    return pts
codigos = []
for j in range(2):
    for i in range(5):
        codigos.append(("%04d" % (560 + 30 * j + i) + "A1", 430000 + 14000 * i, 4420000 + 9000 * j))
for codigo, e0, n0 in codigos:
    caja = (e0, n0, e0 + 14000, n0 + 9000)
    def dentro():
        return random.uniform(e0 + 500, e0 + 13500), random.uniform(n0 + 500, n0 + 8500)
    planim = []
    for r in range(300 * escala):
        pts = walk(*dentro(), 31, 40, random.uniform(0, 6.3))
        for k in range(3):
            planim.append(feat(271, line(pts[10 * k:10 * k + 11])))
    for r in range(800 * escala):
        planim.append(feat(100, line(walk(*dentro(), 8, 120, random.uniform(0, 6.3)))))
    for r in range(400 * escala):
        x, y = dentro(); a = random.uniform(40, 150)
        anillo = [[x + a * math.cos(t * math.pi / 6), y + a * math.sin(t * math.pi / 6), 0] for t in range(12)]
        planim.append(feat(16, {"type": "Polygon", "coordinates": [anillo + [anillo[0]]]}))
        planim.append(feat(5, {"type": "Point", "coordinates": [x, y, 0]}, "Laguna %d" % r))
    for r in range(100 * escala):
        planim.append(feat(318, line(walk(*dentro(), 3, 30, random.uniform(0, 6.3)))))
    altim = []
    for r in range(1800 * escala):
        z = 500 + 10 * random.randint(1, 120)
        altim.append(feat(62, line(walk(*dentro(), 40, 60, random.uniform(0, 6.3)), z)))
    for r in range(300 * escala):
        x, y = dentro()
        altim.append(feat(278, line([(x, y), (x + 20, y)], random.randint(500, 1700))))
    for carpeta, pref, feats in (("planim", "X", planim), ("levels", "Z", altim)):
        json.dump({"type": "FeatureCollection", "features": feats}, open(d + "/s.geojson", "w"))
        subprocess.check_call(["ogr2ogr", "-f", "DGN", "-dsco", "3D=YES", "-dsco", "SUB_UNITS_PER_MASTER_UNIT=100",
                               "-dsco", "UOR_PER_SUB_UNIT=10", "-dsco", "ORIGIN=-400000,-4400000,0",
                               "%s/%s/%s%s.dgn" % (d, carpeta, pref, codigo), d + "/s.geojson"])
    print(codigo)
)";

const char* const kClayBench = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer id="5" name="Rotulos"/><layer id="16" name="Lagos"/><layer id="62" name="Curvas"/>
<layer id="63" name="Curvas 50"/><layer id="100" name="Caminos"/><layer id="271" name="Rios"/>
<layer id="278" name="Cotas"/><layer id="318" name="Arboles"/><layer id="1051" name="Curvas 500"/>
<layer id="1061" name="Curvas 100"/><layer id="1062" name="Curvas 100 b"/><layer id="7000" name="Base"/></layers>
)";

int Escala() {
  const char* e = std::getenv("VARNO_BENCH_SCALE");
  return e && std::atoi(e) > 0 ? std::atoi(e) : 1;
}

const std::string& Carpeta() {
  static const std::string c = bench_mapfactory::Carpeta_Nueva("varno-bench-cnig-");
  return c;
}

std::string Dir(const char* n) { return Carpeta() + "/" + n + "/"; }

using bench_mapfactory::En_Hijo;
using bench_mapfactory::Escribe;

std::vector<std::string> Dgns;  // the 20 sheet files

// The sheets, the sheet table (code and zone: extents from the sheets), the layer file, the
// icons archive and a base map of one line; the creator over the sheets' area in 2 strokes.
bool Prepara() {
  static int hecho = -1;
  if (hecho >= 0) return hecho == 1;
  hecho = 0;
  for (const char* n : {"planim", "levels", "rios", "temp", "aux", "out"}) mkdir(Dir(n).c_str(), 0700);
  const std::string py = "python3 - '" + Carpeta() + "' " + std::to_string(Escala()) + " > '" + Dir("aux") +
                         "codigos.txt' <<'EOF'\n" + kHojasBench + "EOF\n";
  if (std::system(py.c_str()) != 0) return false;
  std::ifstream lista(Dir("aux") + "codigos.txt");
  std::string hojas, codigo;
  while (lista >> codigo) {
    hojas += codigo + "\t30\n";
    Dgns.push_back(Dir("planim") + "X" + codigo + ".dgn");
    Dgns.push_back(Dir("levels") + "Z" + codigo + ".dgn");
  }
  if ((int)Dgns.size() != kHojas) return false;
  Escribe(Dir("aux") + "hojas.txt", hojas);
  Escribe(Dir("aux") + "default_cnig.clay", kClayBench);
  Escribe(Dir("aux") + "default.cod", "codes\n");
  if (std::system(("cd '" + Dir("aux") + "' && echo x > t.txt && zip -q topo.zip t.txt").c_str()) != 0) return false;
  if (!Carga_Datos_Bench()) return false;
  {
    TMapaVectorial base(nullptr);
    auto* l = new TPolilineaCoords(&base.cjto);
    l->capa_id = 7000;
    for (auto [lon, lat] : {std::pair{-3.8, 39.93}, {-3.0, 40.15}}) {
      TPuntoCoord p;
      p = TPuntoGrados(lon, lat);
      l->Anyade_Punto(p);
    }
    base.cjto.Anyade_Linea(*l);
    DString e;
    if (!base.Guarda_MPV(TStringNomFitx((Dir("aux") + "spain.mpv").c_str()), e, nullptr)) return false;
  }
  std::string cfg = "lat1=39.92\nlon1=-3.83\nlat2=40.16\nlon2=-2.99\npinceladas=2\nnom_output=topo\nncapas1=2\n";
  for (const char* n : {"planim", "levels", "rios", "temp", "aux"}) cfg += std::string("carpeta_") + n + "=\"" + Dir(n) + "\"\n";
  cfg += "carpeta_output=\"" + Dir("out") + "\"\n";
  Escribe(Carpeta() + "/x.cnig_creator", cfg);
  long bytes = 0;
  for (const std::string& f : Dgns) {
    struct stat s {};
    if (stat(f.c_str(), &s) == 0) bytes += (long)s.st_size;
  }
  std::printf("%d DGN sheets, %d elements, %.1f MB, in %s\n", kHojas, 47000 * Escala(), bytes / 1e6,
              Carpeta().c_str());
  hecho = 1;
  return true;
}

// The whole import in a child: plug-ins and tables loaded there, as the program loads them.
bool Importa() {
  Enlaza_PlugIns_Imagenes();
  Linux_FijaRutaExePlugIns("");
  DString e;
  ListaMapasPlugIn.Init(e);
  Enlaza_PlugIns_Vectoriales();
  if (!Carga_Datos_Bench()) return false;
  return bench_mapfactory::Importa_Creator(Carpeta() + "/x.cnig_creator");
}

// range(0): 0 a first run with an empty cache, 1 a second run from the first run's cache.
void BM_ImportaCnig(benchmark::State& st) {
  if (!Prepara()) {
    st.SkipWithError("the sheets could not be written");
    return;
  }
  const bool de_cache = st.range(0) == 1;
  double rss = 0;
  for (auto _ : st) {
    std::system(("rm -rf '" + Dir("temp") + "' '" + Dir("out") + "'; mkdir '" + Dir("temp") + "' '" + Dir("out") + "'")
                    .c_str());
    double s = 0;
    if (de_cache && !En_Hijo(Importa, s, rss)) {
      st.SkipWithError("the import failed");
      break;
    }
    if (!En_Hijo(Importa, s, rss)) {
      st.SkipWithError("the import failed");
      break;
    }
    st.SetIterationTime(s);
  }
  // What the run made of the sheets, from its log.
  std::ifstream log(Dir("out") + "topo.txt");
  int graves = 0;
  for (std::string l; std::getline(log, l);) {
    graves += l.find("ERROR GRAVE") != std::string::npos;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.find("Resumen") != std::string::npos) std::printf("%s\n", l.c_str());
  }
  if (graves) st.SkipWithError("sheets were passed over");
  struct stat m {};
  stat((Dir("out") + "topo.mpvf").c_str(), &m);
  st.counters["map_MB"] = m.st_size / 1e6;
  st.SetItemsProcessed(st.iterations() * kHojas);
  st.counters["peak_RSS_MB"] = rss;
}
BENCHMARK(BM_ImportaCnig)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

std::string Capa(const std::string& f) { return f.substr(f.rfind('/') + 1, f.size() - f.rfind('/') - 5); }

// range(0): 0 one ogr2ogr per sheet, each adding its layer; 1 the same reprojected from
// ED50 / UTM 30 to WGS84 as our import does; 2 one ogr2ogr of all the sheets through a VRT
// of one layer per sheet, reprojected.
void BM_Ogr2ogrGPKG(benchmark::State& st) {
  if (!Prepara()) {
    st.SkipWithError("the sheets could not be written");
    return;
  }
  const std::string gpkg = Carpeta() + "/hojas.gpkg", vrt = Carpeta() + "/hojas.vrt";
  const std::string srs = " -s_srs EPSG:23030 -t_srs EPSG:4326";
  std::string guion = "set -e; rm -f '" + gpkg + "'; u=";
  if (st.range(0) == 2) {
    std::string v = "<OGRVRTDataSource>\n";
    for (const std::string& f : Dgns)
      v += "<OGRVRTLayer name=\"" + Capa(f) + "\"><SrcDataSource>" + f + "</SrcDataSource><SrcLayer>elements</SrcLayer></OGRVRTLayer>\n";
    Escribe(vrt, v + "</OGRVRTDataSource>\n");
    guion += "; ogr2ogr -f GPKG" + srs + " '" + gpkg + "' '" + vrt + "'";
  } else {
    for (const std::string& f : Dgns)
      guion += "; ogr2ogr $u -f GPKG" + std::string(st.range(0) ? srs : "") + " -nln " + Capa(f) + " '" + gpkg +
               "' '" + f + "'; u=-update";
  }
  double rss = 0;
  for (auto _ : st) {
    double s = 0;
    if (!En_Hijo([&] { execl("/bin/sh", "sh", "-c", guion.c_str(), (char*)nullptr); return false; }, s, rss)) {
      st.SkipWithError("ogr2ogr failed");
      break;
    }
    st.SetIterationTime(s);
  }
  st.SetItemsProcessed(st.iterations() * kHojas);
  st.counters["peak_RSS_MB"] = rss;
}
BENCHMARK(BM_Ogr2ogrGPKG)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (!std::getenv("VARNO_BENCH_KEEP")) std::system(("rm -rf '" + Carpeta() + "'").c_str());
  return 0;
}
