// Navteq deliveries written by pyshp (red_creator_navteq_entrega.py): the importer's own steps
// on a working folder (settlement classes, POI name types, streets closed for construction),
// and a whole "nq_creator" run whose compiled map is read back by the program's map reader:
// its detailed network routes as networkx's Dijkstra over the delivery's streets (the one-ways,
// the forbidden turn, the closed street gone), its simplified network lacks the closed street and
// its address index finds the city's streets by their own and their AltStreets names.
#include "mapfactory/mapImportNavteq.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"
#include "tests/MotorVarno/routing/red_rutas_prueba.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "tests/mapfactory/geocode_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"
#include "tests/mapfactory/rutas_prueba.h"

namespace {

bool Existe_NQ(const std::string& f) {
  struct stat st;
  return ::stat(f.c_str(), &st) == 0;
}

bool Entrega_NQ(const std::string& carpeta, const std::string& json) {
  varno_test::WriteFile(carpeta + "/spec.json", json);
  const std::string script = varno_test::SourceDir() + "/tests/mapfactory/red_creator_navteq_entrega.py";
  return varno_test::Run(varno_test::Python() + std::string(" ") + script + " " + carpeta + " " + carpeta +
                         "/spec.json 2>&1 && echo ok")
             .output == "ok\n";
}

const char* const kClayNQ = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer name="streets" id="0" routing="1" speed="50"/><layer name="main" id="1" routing="1" speed="50"/>
<layer name="second" id="2" routing="1" speed="50"/><layer name="local" id="3" routing="1" speed="50"/>
<layer name="minor" id="4" routing="1" speed="50"/><layer name="poi" id="4353"/><layer name="poi2" id="4354"/>
<layer name="city" id="8195"/><layer name="rail" id="7937"/></layers>
)";

// An importer on a working folder of its own, as the pipeline leaves it.
struct ImportacionNQ {
  varno_test::TempDir d;
  TMapImportNavteq imp{TStringNomFitx("x.nq_creator")};
  TMonitorProc proc;
  ImportacionNQ() {
    const std::string t = d.file("temp") + "/", f = d.file("formats") + "/", c = d.file("clay") + "/";
    for (const std::string& x : {t, f, c}) ::mkdir(x.c_str(), 0700);
    varno_test::WriteFile(c + "layers.clay", kClayNQ);
    varno_test::WriteFile(f + "poi.prt", "fields");
    imp.carpetaTemp = t.c_str();
    imp.carpetaFormats = f.c_str();
    imp.carpetaClay = c.c_str();
  }
  std::string Temp() const { return imp.carpetaTemp.c_str(); }
};

}  // namespace

// The settlement class of each named place, in the file's order: layers 1 to 3 first, then the
// population (its low 32 bits; blank or none is no population).
TEST(MapImportNavteq, SettlementClassesByLayerAndPopulation) {
  ImportacionNQ x;
  struct Caso {
    int capa;
    const char* poblacion;
    int clase;
  } casos[] = {{0, "12000", 8196},  {0, "99999", 8196}, {0, "100000", 8195}, {0, "9999", 8197},
               {0, "1", 8197},      {0, "0", 8198},     {0, "-5", 8198},     {0, "null", 8198},
               {1, "500000", 8193}, {2, "5", 8194},     {3, "0", 8194},      {0, "4294987296", 8196}};
  std::string filas;
  int n = 0;
  for (const Caso& k : casos) {
    if (n) filas += ",";
    filas += "[\"p\"," + std::to_string(n + 1) + "," + std::to_string(n * 100) + ",0," + std::to_string(k.capa) + "," +
             k.poblacion + "]";
    n++;
  }
  ASSERT_TRUE(Entrega_NQ(x.Temp(), "{\"namedplc\":[" + filas + "]}")) << "python";
  TMapa mapa(nullptr);
  x.imp.Crea_Mapa_SM(mapa, x.proc);
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->cjto.Numero(), n);
  for (int i = 0; i < n; i++)
    EXPECT_EQ(v->cjto.lineas[i].capa_id, casos[i].clase) << casos[i].capa << " " << casos[i].poblacion;
  // The source opens as a map of its own.
  EXPECT_TRUE(Existe_NQ(x.Temp() + "NamedPlc.imp"));
}

// Only the points named as base names ("B") reach the POI map, from every file in turn; a file
// that is not there ends the step with its name.
TEST(MapImportNavteq, POIMapKeepsBaseNamesOnly) {
  ImportacionNQ x;
  ASSERT_TRUE(Entrega_NQ(x.Temp(), "{\"pois\":{\"PoiA\":[[\"a\",\"B\",4353,0,0],[\"e\",\"E\",4353,100,0],"
                                   "[\"b\",\"B\",4354,200,0]],\"PoiB\":[[\"x\",\"X\",4353,0,0],[\"c\",\"B\",4353,300,0]]}}"))
      << "python";
  x.imp.mapListPOIs = "PoiA,PoiB";
  TMapa mapa(nullptr);
  TListaCapas ninguna;
  DString extras, err;
  ASSERT_TRUE(x.imp.Crea_Mapa_PI(mapa, ninguna, extras, x.proc, err)) << err.c_str();
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  ASSERT_TRUE(v);
  std::vector<std::pair<int, long>> puntos;
  for (int i = 0; i < v->cjto.Numero(); i++)
    puntos.push_back({v->cjto.lineas[i].capa_id, std::lround((v->cjto.lineas[i].Punto(0).Lon() - 2) * 1e5)});
  const long m = std::lround(100 / (111319.49 * std::cos(41 * M_PI / 180)) * 1e5);
  EXPECT_EQ(puntos, (std::vector<std::pair<int, long>>{{4353, 0}, {4354, 2 * m}, {4353, 3 * m}}));
  for (const char* f : {"PoiA.imp", "PoiA.prt", "PoiB.prt"}) EXPECT_TRUE(Existe_NQ(x.Temp() + f)) << f;

  x.imp.mapListPOIs = "PoiA,Falta";
  TMapa otro(nullptr);
  EXPECT_FALSE(x.imp.Crea_Mapa_PI(otro, ninguna, extras, x.proc, err));
  EXPECT_NE(std::string(err.c_str()).find("Falta.shp"), std::string::npos) << err.c_str();
}

// Streets closed for construction go by their LINK_ID: an unknown LINK_ID removes nothing, a
// street listed twice goes once, other conditions keep their street.
TEST(MapImportNavteq, StreetsClosedForConstructionGoOnce) {
  ImportacionNQ x;
  ASSERT_TRUE(Entrega_NQ(x.Temp(), "{\"cdms\":[[2,70,3],[999,71,3],[2,72,3],[3,73,12],[4,74,3]]}")) << "python";
  TMapaVectorial v(nullptr);
  const int ids[] = {1, 2, 3, 0, 4, 5};
  for (int id : ids) {
    TPolilineaCoords* e = new TPolilineaCoords(&v.cjto);
    e->Anyade_Punto(red_rutas::M(id, 0));
    e->Anyade_Punto(red_rutas::M(id, 10));
    e->Act_Routing().id = id;
    v.cjto.Anyade(e);
  }
  x.imp.Elimina_Tramos_Obras(v, TStringNomFitx((x.Temp() + "Cdms.dbf").c_str()), x.proc);
  std::vector<int> quedan;
  for (int i = 0; i < v.cjto.lineas.Numero(); i++)
    if (v.cjto.lineas.Existe(i)) quedan.push_back(v.cjto.lineas[i].ruta->id);
  EXPECT_EQ(quedan, (std::vector<int>{1, 3, 0, 5}));
  EXPECT_EQ(v.cjto.Numero(), 4);
  // No table removes nothing; a table that is there but unreadable stops the run.
  x.imp.Elimina_Tramos_Obras(v, TStringNomFitx((x.Temp() + "none.dbf").c_str()), x.proc);
  EXPECT_EQ(v.cjto.Numero(), 4);
  varno_test::WriteFile(x.Temp() + "bad.dbf", "not a table");
  try {
    x.imp.Elimina_Tramos_Obras(v, TStringNomFitx((x.Temp() + "bad.dbf").c_str()), x.proc);
    ADD_FAILURE() << "an unreadable table, no throw";
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error abriendo Cmds.dbf");
  }
}

namespace {

// The program's costs ("a b cost", crossings) against the shortest way over the streets with no
// U-turn and the forbidden turn, on the line graph; lengths in whole metres as the network keeps them.
const char* const kOraculoNQ = R"(import json, math, sys
import networkx as nx
d, N, paso = sys.argv[1], 4, 300
M_LAT = 111319.49
M_LON = M_LAT * math.cos(math.radians(41))
g = json.load(open(d + "/grid.json"))
def pos(n):
    return 2 + (n % N) * paso / M_LON, 41 + (n // N) * paso / M_LAT
arcos = []
for a, b, dt in g["segs"]:
    if dt in ("B", "F"): arcos.append((a, b))
    if dt in ("B", "T"): arcos.append((b, a))
ban = {tuple(g["ban"])}
)";

// Whether a link of the network joins the nodes at x1, y1 and x2, y2 metres (either way).
bool Enlazados(TRedMapa& red, double x1, double y1, double x2, double y2) {
  auto Nodo = [&](double x, double y) {
    const TPuntoCoord q = red_rutas::M(x, y);
    for (int n = 0; n < red.NumNodos(); n++) {
      const TPuntoCoord p = red.GetNodoCoords(n);
      if (std::fabs(p.Lon() - q.Lon()) < 5e-5 && std::fabs(p.Lat() - q.Lat()) < 5e-5) return n;
    }
    return -1;
  };
  const int a = Nodo(x1, y1), b = Nodo(x2, y2);
  if (a < 0 || b < 0) return false;
  for (const auto& [de, a_] : {std::pair{a, b}, std::pair{b, a}}) {
    TNodoMapa3 v;
    red.GetNodo3(de, v, -1);
    for (int i = 0; i < v.num_vecinos; i++)
      if (v.vecinos_node(i) == a_) return true;
  }
  return false;
}

// The costs of seeded pairs of crossings by the program's route search, as "a b cost" lines.
std::string Costes_NQ(TRedMapa& red, const std::vector<int>& nodo, int n) {
  return rutas_prueba::Costes(red, nodo, rutas_prueba::Pares({{9, 14}, {5, 6}, {6, 5}}, 20, n, 123));
}

// A run folder with the Navteq formats folder, the layer styles and the delivery in src/a1.
struct EjecucionNQ {
  mapimport_prueba::Ejecucion e;
  std::string creador, py;
  EjecucionNQ()
      : e("", "", "factorX=3000\nfactorY=555\nSubcarpetas=1\nnetworkMap=Streets\nfuncClassRed1=1,2,3\n"
                  "mapList=Streets,RailRds,Cdms,Rdms,Signs,Traffic,zlevels,MtdArea,AdminBndy1,AdminBndy2,AdminBndy3,"
                  "AdminBndy4,AdminBndy5,NamedPlc,AltStreets,CartoCountry,Pois\nmapListPOIs=Pois\nmapListPoligons=RailRds\n"),
        py(varno_test::Python()) {
    creador = e.Creador("x.nq_creator", "lat1=40.99\nlon1=1.99\nlat2=41.02\nlon2=2.02\n");
    for (const std::string& c : {e.config + "clay", e.config + "poi_icons", e.run + "src/a1"}) ::mkdir(c.c_str(), 0700);
    varno_test::WriteFile(e.config + "clay/layers.clay", kClayNQ);
    varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
    varno_test::WriteFile(e.config + "Formats/prod/default.prj", "GEOGCS[\"WGS 84\"]");
    varno_test::WriteFile(e.config + "Formats/prod/poi.prt", "fields");
  }
  // The delivery, with the street map cut at corte bytes when corte > 0; calles, when given,
  // the streets in place of the grid's.
  bool Entrega(long corte = 0, const std::string& calles = "") {
    // The grid (red_creator_navteq_rejilla.py) writes spec.json and grid.json.
    if (varno_test::Run(py + " '" + varno_test::SourceDir() + "/tests/mapfactory/red_creator_navteq_rejilla.py' '" +
                        e.dir.path() + "'")
            .status != 0)
      return false;
    std::string spec = varno_test::ReadFile(e.dir.file("spec.json"));
    if (corte > 0) spec = spec.substr(0, spec.size() - 1) + ",\"truncate\":" + std::to_string(corte) + "}";
    if (!calles.empty()) spec = "{\"streets\":" + calles + "," + spec.substr(spec.find("\"address\""));
    return Entrega_NQ(e.run + "src/a1", spec);
  }
};

}  // namespace

TEST(MapImportNavteqOracle, ADeliveryBecomesACheckedMapThatRoutesAsNetworkx) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + std::string(" -c 'import networkx, shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no networkx or pyshp";
  Registro_Iniciado();
  EjecucionNQ x;
  ASSERT_TRUE(x.Entrega()) << "python";
  DString error;
  ASSERT_TRUE(TMapImport::MapImport(x.creador.c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(x.e);
  ASSERT_FALSE(vmap.empty());
  EXPECT_TRUE(mapimport_prueba::Suma_Correcta(py, vmap)) << "the checksum";
  EXPECT_TRUE(Existe_NQ(x.e.run + "temp_2010/x/default.prj"));

  {
    // Level 0 draws every street once (the closed one too, the repeated one once) in the layer of its class, and
    // the railway in its own layer.
    TMapaVectorialFast dibujo(nullptr);
    std::map<int, std::set<int>> por_capa;
    for (const creador_test::Leida& l : creador_test::Lee(vmap, dibujo))
      if (l.nivel == 0 && (l.capa < 100 || l.capa == 7937)) por_capa[l.capa].insert(l.id);
    ASSERT_EQ(por_capa.size(), 2u);
    EXPECT_EQ(por_capa[2].size(), 24u);
    EXPECT_EQ(por_capa[7937].size(), 1u);
  }

  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  ASSERT_TRUE(m.indice) << "the address index";
  // The streets of the city by their own and their AltStreets names; the closed one is no road.
  const std::string grid = varno_test::ReadFile(x.e.dir.file("grid.json"));
  const size_t c = grid.find("\"cerrada\": \"");
  ASSERT_NE(c, std::string::npos);
  const std::string cerrada = grid.substr(c + 12, 3);
  struct Busqueda {
    std::string calle;
    std::set<std::string> halladas;
  } busquedas[] = {{"S07", {"S07"}}, {"S24", {"S24"}}, {"OTHER", {"OTHER"}}, {cerrada, {}}};
  for (const Busqueda& b : busquedas)
    EXPECT_EQ(geocode_prueba::Calles(m, "Testland", "Vila", b.calle.c_str()), b.halladas) << b.calle;
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0] && redes->redes[1]);
  TRedMapa& red = *redes->redes[0];
  TRedMapa& rapida = *redes->redes[1];
  // The closed street (crossings 5 and 6) is in neither network; the street beside it is in both.
  for (TRedMapa* r : {&red, &rapida}) {
    EXPECT_FALSE(Enlazados(*r, 300, 300, 600, 300)) << (r == &red ? "detailed" : "simplified");
    EXPECT_TRUE(Enlazados(*r, 300, 600, 600, 600)) << (r == &red ? "detailed" : "simplified");
  }

  const int N = 4;
  ASSERT_EQ(red.NumNodos(), N * N);
  std::vector<int> nodo(N * N, -1);
  const double m_lon = 111319.49 * std::cos(41 * M_PI / 180), m_lat = 111319.49;
  for (int n = 0; n < red.NumNodos(); n++) {
    const TPuntoCoord p = red.GetNodoCoords(n);
    const int i = (int)std::lround((p.Lon() - 2) * m_lon / 300), j = (int)std::lround((p.Lat() - 41) * m_lat / 300);
    ASSERT_TRUE(i >= 0 && i < N && j >= 0 && j < N) << p.Lon() << " " << p.Lat();
    ASSERT_EQ(nodo[(size_t)(j * N + i)], -1);
    nodo[(size_t)(j * N + i)] = n;
  }
  const std::string costes = Costes_NQ(red, nodo, N * N);
  varno_test::WriteFile(x.e.dir.file("pairs.txt"), costes);
  const varno_test::RunResult r =
      varno_test::Run(py + " - '" + x.e.dir.path() + "' <<'EOF'\n" + kOraculoNQ + rutas_prueba::kRutasNetworkx +
                      "EOF\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "ok 20\n") << costes;
}

// A street map cut short stops the whole run with the reader's text, and no map is left.
TEST(MapImportNavteqOracle, AStreetMapCutShortFailsTheRunAndLeavesNoMap) {
  if (varno_test::Run(varno_test::Python() + std::string(" -c 'import shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no pyshp";
  Registro_Iniciado();
  EjecucionNQ x;
  ASSERT_TRUE(x.Entrega(400)) << "python";
  // The first to read the street map whole is the joining of the delivery.
  DString error;
  EXPECT_FALSE(TMapImport::MapImport(x.creador.c_str(), nullptr, error));
  EXPECT_EQ(std::string(error.c_str()), "Registro cortado en " + x.e.run + "src/a1/Streets.shp");
  EXPECT_TRUE(mapimport_prueba::Mapa_Salida(x.e).empty());
  EXPECT_EQ(varno_test::Run("find '" + x.e.run + "output_2010' -name '*.vmap*' | grep -q .").status, 1);
}

// A delivery without Cdms.dbf: the detailed network warns once (25017) and the run goes on to
// a map with both networks, the street closed for construction now a road of both.
TEST(MapImportNavteqOracle, WithoutConditionsTheRunWarnsOnceAndGoesOn) {
  if (varno_test::Run(varno_test::Python() + std::string(" -c 'import shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no pyshp";
  Registro_Iniciado();
  EjecucionNQ x;
  ASSERT_TRUE(x.Entrega()) << "python";
  ASSERT_EQ(std::remove((x.e.run + "src/a1/Cdms.dbf").c_str()), 0);
  std::map<int, std::vector<std::string>> avisos;
  CallbackWarningsVarnoxis.Reinicia();
  CallbackWarningsVarnoxis.Instala(
      [](void* c, int codigo, const char* t, int) {
        (*static_cast<std::map<int, std::vector<std::string>>*>(c))[codigo].push_back(t);
      },
      &avisos);
  DString error;
  const bool ok = TMapImport::MapImport(x.creador.c_str(), nullptr, error);
  CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
  ASSERT_TRUE(ok) << error.c_str();
  EXPECT_EQ(avisos[25017], (std::vector<std::string>{"Error abriendo Cmds.dbf"}));
  const std::string vmap = mapimport_prueba::Mapa_Salida(x.e);
  ASSERT_FALSE(vmap.empty());
  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0] && redes->redes[1]);
  for (int k : {0, 1}) EXPECT_TRUE(Enlazados(*redes->redes[k], 300, 300, 600, 300)) << k;
}

// Streets that fuse into a ring, the delivery's only ones, are still both networks' roads.
TEST(MapImportNavteqOracle, AStreetRingIsARoadOfBothNetworks) {
  if (varno_test::Run(varno_test::Python() + std::string(" -c 'import shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no pyshp";
  Registro_Iniciado();
  EjecucionNQ x;
  std::string calles;
  const int esquinas[5][2] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 0}};
  for (int k = 0; k < 4; k++)
    calles += std::string(k ? "," : "[") + "{\"link\":" + std::to_string(k + 1) + ",\"name\":\"R" + std::to_string(k) +
              "\",\"fc\":3,\"dir\":\"B\",\"addr\":{\"L_AREA_ID\":3,\"R_AREA_ID\":3},\"pts\":[[" +
              std::to_string(esquinas[k][0]) + "," + std::to_string(esquinas[k][1]) + "],[" +
              std::to_string(esquinas[k + 1][0]) + "," + std::to_string(esquinas[k + 1][1]) + "]]}";
  ASSERT_TRUE(x.Entrega(0, calles + "]")) << "python";
  DString error;
  ASSERT_TRUE(TMapImport::MapImport(x.creador.c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(x.e);
  ASSERT_FALSE(vmap.empty());
  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TRedesMapa* redes = m.GetRedesMapa();
  ASSERT_TRUE(redes && redes->redes[0] && redes->redes[1]);
  EXPECT_TRUE(Enlazados(*redes->redes[0], 0, 300, 0, 0));
  // The simplified ring: its halves join the same two crossings, both ways.
  TRedMapa& rapida = *redes->redes[1];
  ASSERT_EQ(rapida.NumNodos(), 2);
  for (int n : {0, 1}) {
    TNodoMapa3 v;
    rapida.GetNodo3(n, v, -1);
    EXPECT_GE(v.num_vecinos, 1) << n;
    for (int i = 0; i < v.num_vecinos; i++) EXPECT_EQ(v.vecinos_node(i), 1 - n) << n;
  }
}
