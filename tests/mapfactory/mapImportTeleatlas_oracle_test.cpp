// A synthetic MultiNet delivery of two areas (the second packed as .tar.gz) written by the
// pyshp generator beside this test, compiled by a "ta_creator" run: the map's detailed network
// routes as networkx's Dijkstra over the JC/NW graph (METERS, the banned turn), and the main
// road of KPH 200 is in the simplified network at speed class 30.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/mapStats.h"
#include "mapfactory/red_creator_teleatlas.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"
#include "tests/MotorVarno/routing/red_rutas_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"
#include "tests/mapfactory/rutas_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

std::string Generador_Entrega() { return varno_test::SourceDir() + "/tests/mapfactory/mapImportTeleatlas_entrega.py"; }

// The POI and settlement steps are another unit's: here they give empty maps.
class TeleatlasSoloRedes : public TMapImportTeleatlas {
 public:
  using TMapImportTeleatlas::TMapImportTeleatlas;
  bool Crea_Mapa_PI(TMapa&, TListaCapas&, DString&, TMonitorProc&, DString&) override { return true; }
  void Crea_Mapa_SM(TMapa&, TMonitorProc&) override {}
};

const char* const kClayTeleatlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><fields name="NAME" layer="FRC" oneway="ONEWAY"/>
<layer name="motorway" id="1" routing="1" speed="120"/><layer name="main" id="2" routing="1" speed="90"/>
<layer name="secondary" id="3" routing="1" speed="60"/><layer name="street" id="4" routing="1" speed="50"/></layers>
)";

// The program's costs ("a b cost", junction ids) against networkx on the line graph of the
// road elements (METERS, no U-turn, the MN ban; FT only from F_JNCTID to T_JNCTID, TF only
// back, N closed).
const char* const kOraculoTeleatlas = R"(import json, sys
import networkx as nx
d = sys.argv[1]
g = json.load(open(d + "/grid.json"))
e_in, nodo, e_out = g["ban"]
L = nx.DiGraph()
arcos = []
for e in g["el"]:
    if e["oneway"] in ("", "FT"): arcos.append((e["f"], e["t"], e["id"], int(e["meters"])))
    if e["oneway"] in ("", "TF"): arcos.append((e["t"], e["f"], e["id"], int(e["meters"])))
salen = {}
for a in arcos: salen.setdefault(a[0], []).append(a)
for a in arcos:
    L.add_edge(("s", a[0]), a, weight=a[3])
    L.add_edge(a, ("t", a[1]), weight=0)
    for b in salen.get(a[1], []):
        if b[2] == a[2]: continue
        if a[1] == nodo and a[2] == e_in and b[2] == e_out: continue
        L.add_edge(a, b, weight=b[3])
malos, n = 0, 0
for l in open(d + "/pairs.txt"):
    if not l.strip(): continue
    a, b, c = int(l.split()[0]), int(l.split()[1]), float(l.split()[2])
    n += 1
    try: esperado = nx.dijkstra_path_length(L, ("s", a), ("t", b))
    except nx.NetworkXNoPath: esperado = -1
    if abs(esperado - c) > 1.0:
        malos += 1
        print("pair", a, b, "program", c, "networkx", esperado)
print("ok" if malos == 0 else "bad", n)
)";

// Junction id and position of every junction of grid.json.
std::vector<std::pair<long long, std::pair<double, double>>> Juntas_Entrega(const std::string& py, const std::string& d) {
  const varno_test::RunResult r = varno_test::Run(
      py + " -c \"import json,sys; g=json.load(open(sys.argv[1])); [print(k, v[0], v[1]) for k, v in g['jc'].items()]\" '" +
      d + "/grid.json'");
  std::vector<std::pair<long long, std::pair<double, double>>> v;
  std::istringstream s(r.output);
  long long id;
  double x, y;
  while (s >> id >> x >> y) v.push_back({id, {x, y}});
  return v;
}

// The layer styles of the delivery, written into the folder and read into capas.
void Estilos_Teleatlas(const std::string& carpeta, TCapasPolilineasMain& capas) {
  varno_test::WriteFile(carpeta + "/layers.clay", kClayTeleatlas);
  DString err;
  ASSERT_TRUE(capas.LeeX(TStringNomFitx((carpeta + "/layers.clay").c_str()), err, nullptr)) << err.c_str();
}

bool Existe_Teleatlas(const std::string& f) {
  struct stat st;
  return ::stat(f.c_str(), &st) == 0;
}

struct TemporalesTeleatlas {
  static varno_test::TempDir& Dir() {
    static varno_test::TempDir d;
    return d;
  }
  TemporalesTeleatlas() {
    Enlaza_Temporales_Red({[](const char* n) { return TStringNomFitx(Dir().file(n).c_str()); },
                           [](const TStringNomFitx& f) { std::remove(f.c_str()); }});
  }
  ~TemporalesTeleatlas() { Enlaza_Temporales_Red({}); }
};

}  // namespace

TEST(MapImportTeleatlasOracle, ADeliveryOfTwoAreasRoutesAsNetworkxAndKeepsItsMainRoadFast) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile, networkx' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp or python3-networkx missing";
  Registro_Iniciado();
  TemporalesTeleatlas temporales;
  Ejecucion e("", "", "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=*_\n"
                      "mapList=jc,r-nw,mn,mp,sg,si,sp,ln,lp,sr\nnetworkMap=r-nw\ncapasRed1=1,2\n");
  const std::string creador = e.Creador("x.ta_creator", "NoCargarGeocoding=1\nlat1=40.95\nlon1=1.8\nlat2=41.05\nlon2=2.05\n");
  const varno_test::RunResult g = varno_test::Run(py + " '" + Generador_Entrega() + "' '" + e.run + "' 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  ::mkdir((e.config + "clay").c_str(), 0700);
  varno_test::WriteFile(e.config + "clay/layers.clay", kClayTeleatlas);
  ::mkdir((e.config + "poi_icons").c_str(), 0700);
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
  TeleatlasSoloRedes imp(TStringNomFitx(creador.c_str()));
  TMonitorProc proc;
  DString error;
  bool hecho = false;
  try {
    hecho = imp.GenerateMap(proc, error);
  } catch (const DString& t) {
    error = t;
  } catch (const char* t) {
    error = t;
  }
  ASSERT_TRUE(hecho) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  EXPECT_TRUE(mapimport_prueba::Suma_Correcta(py, vmap)) << "the checksum";

  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0] && redes->redes[1]) << "both networks";
  TRedMapa& red = *redes->redes[0];
  const auto juntas = Juntas_Entrega(py, e.run);
  ASSERT_EQ(red.NumNodos(), (int)juntas.size()) << "a node per junction of both areas";
  std::map<long long, int> nodo;
  std::map<int, long long> junta;
  for (int n = 0; n < red.NumNodos(); n++) {
    const TPuntoCoord p = red.GetNodoCoords(n);
    for (const auto& j : juntas)
      if (std::fabs(p.Lon() - j.second.first) < 2e-6 && std::fabs(p.Lat() - j.second.second) < 2e-6) {
        nodo[j.first] = n;
        junta[n] = j.first;
      }
  }
  ASSERT_EQ(nodo.size(), juntas.size());

  // The banned turn at junction (1, 1) of the 6 x 6 grid: from (0, 1) onto (1, 2), only that one.
  {
    TNodoMapa3 v;
    red.GetNodo3(nodo[1000007], v, -1);
    std::set<std::pair<long long, long long>> prohibidos;
    for (int a = 0; a < v.num_vecinos; a++)
      for (int b = 0; b < v.num_vecinos; b++)
        if (a != b && v.nodo->GetPermisos(a, b) == 0)
          prohibidos.insert({junta[v.vecinos_node(a)], junta[v.vecinos_node(b)]});
    EXPECT_EQ(prohibidos, (std::set<std::pair<long long, long long>>{{1000006, 1000013}}));
  }

  // A car profile without walking roads: ONEWAY "N" is one, closed to it.
  rutas_prueba::Buscador buscador(red, 31 & ~8);
  std::mt19937 azar(119);
  std::uniform_int_distribution<int> u(0, (int)juntas.size() - 1);
  // The ban, the main road, and each one-way element both ways (the wrong way has to go round).
  std::vector<std::pair<long long, long long>> pares{
      {1000006, 1000013}, {1000036, 1000035}, {1000014, 1000015}, {1000015, 1000014}, {1000020, 1000021},
      {1000021, 1000020}, {1000008, 1000014}, {1000014, 1000008}, {1000016, 1000022}, {1000022, 1000016}};
  while (pares.size() < 20) {
    const long long a = juntas[(size_t)u(azar)].first, b = juntas[(size_t)u(azar)].first;
    if (a != b) pares.push_back({a, b});
  }
  std::string salida;
  for (const auto& [a, b] : pares) {
    char l[80];
    std::snprintf(l, sizeof l, "%lld %lld %.2f\n", a, b, buscador.Coste(nodo[a], nodo[b]));
    salida += l;
  }
  varno_test::WriteFile(e.run + "pairs.txt", salida);
  const varno_test::RunResult r = varno_test::Run(py + " - '" + e.run + "' <<'EOF'\n" + kOraculoTeleatlas + "EOF\n");
  EXPECT_EQ(r.output, "ok 20\n") << salida;

  // The simplified network: the motorway's 150 km/h (KPH 200 capped) is speed class 30.
  TRedMapa& rapida = *redes->redes[1];
  ASSERT_GT(rapida.NumNodos(), 1);
  int clase30 = 0;
  for (int n = 0; n < rapida.NumNodos(); n++) {
    TNodoMapa3 v;
    rapida.GetNodo3(n, v, -1);
    for (int i = 0; i < v.num_vecinos; i++) clase30 += v.vecinos_speed(i) == 30;
  }
  EXPECT_GT(clase30, 0);
}

// The main-road reader: KPH 200 is stored as 150; a shapefile whose record numbers skip one
// stops it.
TEST(MapImportTeleatlasOracle, MainRoadsCapTheirSpeedAndStopWhenTheShapesSkipARecord) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  Registro_Iniciado();
  varno_test::TempDir d;
  ASSERT_EQ(varno_test::Run(py + " '" + Generador_Entrega() + "' '" + d.path() + "' --sin-tar 2>&1").status, 0);
  const std::string shp = d.path() + "/src/esp/esp_r-nw.shp";
  Ejecucion e;
  TMapImportTeleatlas imp(TStringNomFitx((e.run + "x.creator").c_str()));
  ASSERT_NO_FATAL_FAILURE(Estilos_Teleatlas(d.path(), imp.capas));
  imp.capasRed1.Anyade(1);
  imp.capasRed1.Anyade(2);
  TMonitorProc proc;
  TMapStats stats("Simplified");
  {
    TMapa mapa(nullptr);
    TStringNomFitx f(shp.c_str());
    imp.Datos_Adicionales_NW(f, mapa, proc, stats);
    TMapaVectorial* v = mapa.GetMapaVectorialEd();
    ASSERT_TRUE(v);
    std::set<int> velocidades;
    for (int i = 0; i < v->cjto.lineas.Numero(); i++)
      if (v->cjto.lineas.Existe(i) && v->cjto.lineas[i].ruta) velocidades.insert(v->cjto.lineas[i].ruta->speed);
    EXPECT_EQ(velocidades.count(150), 1u) << "KPH 200";
    EXPECT_EQ(velocidades.count(50), 0u) << "streets are not main roads";
  }
  // The third record becomes a null shape: the roads after it are numbered one ahead.
  ASSERT_EQ(varno_test::Run(py + " - '" + shp + "' <<'EOF'\nimport struct, sys\nb = bytearray(open(sys.argv[1], 'rb').read())\n"
                                 "o = 100\nfor k in range(2):\n    o += 8 + 2 * struct.unpack('>i', b[o + 4:o + 8])[0]\n"
                                 "b[o + 8:o + 12] = struct.pack('<i', 0)\nopen(sys.argv[1], 'wb').write(b)\nEOF\n")
                .status,
            0);
  TMapa mapa(nullptr);
  TStringNomFitx f(shp.c_str());
  try {
    imp.Datos_Adicionales_NW(f, mapa, proc, stats);
    ADD_FAILURE() << "no error";
  } catch (const DString& t) {
    EXPECT_STREQ(t.c_str(), "Error de desincronizacion leyendo level2");
  }
}

// The builder's sequence on one area's tables, named as the importer leaves them: a complete
// folder compiles and waits in its temporary file; without MP the build goes on and says so;
// without the MN calibration it stops before reading anything.
TEST(MapImportTeleatlasOracle, TheBuildSequenceOnOneAreasTables) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  Registro_Iniciado();
  TemporalesTeleatlas temporales;
  struct Caso {
    const char* quita;  // a file taken out of the folder
    bool barra;         // the folder given ending in its separator
    bool resultado;
    const char* info;
  } casos[] = {
      {"", true, true, ""},
      {"", false, true, ""},
      {"mp.dbf", true, true, "Falta Archivo MP"},
      {"mn.imp", true, false, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.quita) + (k.barra ? " /" : ""));
    varno_test::TempDir d;
    ASSERT_EQ(varno_test::Run(py + " '" + Generador_Entrega() + "' '" + d.path() + "' --sin-tar 2>&1").status, 0);
    const std::string t = d.path() + "/t/";
    ::mkdir(t.c_str(), 0700);
    ASSERT_EQ(varno_test::Run("cd '" + d.path() + "/src/esp' && for f in esp_*; do cp \"$f\" '" + t +
                              "'\"${f#esp_}\"; done && touch '" + t + "jc.imp' '" + t + "mn.imp'")
                  .status,
              0);
    if (*k.quita) std::remove((t + k.quita).c_str());
    TRedCreator_Teleatlas c;
    c.carpeta_datos = k.barra ? t.c_str() : t.substr(0, t.size() - 1).c_str();
    TRedMapa red;
    TMapaVectorial vacio(nullptr);
    DString error, info;
    EXPECT_EQ(c.Crea_InformacionRed(vacio, red, nullptr, nullptr, error, -1, 0.5, info, 1, false, 1000, false),
              k.resultado)
        << error.c_str();
    EXPECT_STREQ(info.c_str(), k.info);
    EXPECT_EQ(Existe_Teleatlas(t + "TablaJC64.txt"), k.resultado) << "the junction dump";
    if (!k.resultado) continue;
    EXPECT_TRUE(Existe_Teleatlas(t + "TablaNW64.txt"));
    EXPECT_GT(red.nombre_temporal.strlen(), 0u) << "the network waits in its temporary file";
    EXPECT_EQ((int)c.velocidades_maximas.size(), c.num_registros);
    // From the west half's junctions: 6 x 3 eastward, 5 x 3 northward, and the main road.
    EXPECT_EQ(c.num_registros, 34);
  }
}

// The road elements of one area read through the style's layers: an excluded layer gives no
// road, and the simplified-network lists decide which dead ends are border joints (only the
// main road's far junction is one).
TEST(MapImportTeleatlasOracle, ExcludedLayersAndTheSimplifiedNetworkListsShapeTheRoads) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  Registro_Iniciado();
  varno_test::TempDir d;
  ASSERT_EQ(varno_test::Run(py + " '" + Generador_Entrega() + "' '" + d.path() + "' --sin-tar 2>&1").status, 0);
  TCapasPolilineasMain capas(nullptr);
  ASSERT_NO_FATAL_FAILURE(Estilos_Teleatlas(d.path(), capas));
  const std::string b = d.path() + "/src/esp/esp_";
  struct Caso {
    std::vector<int> no_usar, red1, clases;
    int carreteras, simplificadas, frontera;
  } casos[] = {
      {{}, {}, {}, 34, 0, 0},
      {{4}, {}, {}, 4, 0, 0},        // streets (FRC 4) out: the main row and the motorway
      {{}, {1, 2}, {}, 34, 4, 1},    // by layer
      {{}, {4}, {}, 34, 30, 0},      // the streets' dead ends are not the area's
      {{}, {}, {8}, 34, 34, 1},      // no routing record: network category 8
      {{}, {}, {3}, 34, 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.carreteras * 100 + k.simplificadas);
    TRedCreator_Teleatlas c;
    c.capas = &capas;
    c.capas_no_usar = k.no_usar;
    c.capas_red1 = k.red1;
    c.clases_red1 = k.clases;
    DString error;
    ASSERT_TRUE(c.Lee_JC(TStringNomFitx((b + "jc").c_str()), error)) << error.c_str();
    c.Lee_NW(TStringNomFitx((b + "nw").c_str()));
    c.Calcula_Extremos_Frontera(c.extremos, c.carreteras, nullptr);
    int simplificadas = 0, frontera = 0;
    for (const auto& r : c.carreteras) simplificadas += r->Simplificada();
    for (const auto& j : c.extremos) frontera += j->frontera != 0;
    EXPECT_EQ((int)c.carreteras.size(), k.carreteras);
    EXPECT_EQ(simplificadas, k.simplificadas);
    EXPECT_EQ(frontera, k.frontera);
    EXPECT_EQ(c.num_registros, 34) << "every record is counted";
  }
}

// Road elements whose third record's header says 4: both network readers stop, each with its
// own text, though every shape is there.
TEST(MapImportTeleatlasOracle, RoadShapesNumberedOutOfStepStopBothNetworks) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  Registro_Iniciado();
  TemporalesTeleatlas temporales;
  varno_test::TempDir d;
  ASSERT_EQ(varno_test::Run(py + " '" + Generador_Entrega() + "' '" + d.path() + "' --sin-tar 2>&1").status, 0);
  const std::string b = d.path() + "/src/esp/esp_";
  for (const char* t : {"nw", "r-nw"})
    ASSERT_EQ(varno_test::Run(py + " - '" + b + t + ".shp' <<'EOF'\nimport struct, sys\n"
                                   "b = bytearray(open(sys.argv[1], 'rb').read())\no = 100\nfor k in range(2):\n"
                                   "    o += 8 + 2 * struct.unpack('>i', b[o + 4:o + 8])[0]\n"
                                   "assert struct.unpack('>i', b[o:o + 4])[0] == 3\nb[o:o + 4] = struct.pack('>i', 4)\n"
                                   "open(sys.argv[1], 'wb').write(b)\nEOF\n")
                  .status,
              0);
  {
    TRedCreator_Teleatlas c;
    DString error;
    ASSERT_TRUE(c.Lee_JC(TStringNomFitx((b + "jc").c_str()), error)) << error.c_str();
    try {
      c.Lee_NW(TStringNomFitx((b + "nw").c_str()));
      ADD_FAILURE() << "no error";
    } catch (const DString& t) {
      EXPECT_STREQ(t.c_str(), "Desincronismo SHP-DBF-id");
    }
  }
  Ejecucion e;
  TMapImportTeleatlas imp(TStringNomFitx((e.run + "x.creator").c_str()));
  ASSERT_NO_FATAL_FAILURE(Estilos_Teleatlas(d.path(), imp.capas));
  imp.capasRed1.Anyade(1);
  TMonitorProc proc;
  TMapStats stats("Simplified");
  TMapa mapa(nullptr);
  TStringNomFitx f((b + "r-nw.shp").c_str());
  try {
    imp.Datos_Adicionales_NW(f, mapa, proc, stats);
    ADD_FAILURE() << "no error";
  } catch (const DString& t) {
    EXPECT_STREQ(t.c_str(), "Error de desincronizacion leyendo level2");
  }
}
