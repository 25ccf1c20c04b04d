// A whole "ta_creator" run through the program's entry on the pyshp delivery (with its joined
// segment, structures and lanes): the compiled map, read back cell by cell as the viewer reads
// it, draws the joined segment once with the points of both its elements, its roads carry the
// speed limits, the tunnel, the levels, the lanes and the slip-road flag of the delivery, and
// it holds the POIs and built-up areas of the delivery in their layers; its address search
// finds a street of GC under the city the TA table files it in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/MapImport.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/proyecciones/registro_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"

namespace {

const char* const kClayCompleto = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><fields name="NAME" layer="FRC"/>
<layer name="motorway" id="1" routing="1" speed="120"/><layer name="main" id="2" routing="1" speed="90"/>
<layer name="secondary" id="3" routing="1" speed="60"/><layer name="street" id="4" routing="1" speed="50"/></layers>
)";

// One road of level 0 as written: its pieces (a line cut by cells gives several).
struct Via {
  int piezas = 0, puntos = 0, velocidad = 0, carriles = 0, nivel_ini = 0, nivel_fin = 0;
  bool tunel = false, rampa = false;
  double y_min = 1e300, y_max = -1e300;  // north-south extent in the map's plane
};

std::map<int, Via> Vias_Nivel0(const std::string& vmap, std::map<int, int>& por_capa) {
  std::map<int, Via> r;
  TMapaVectorialFast m(nullptr);
  DString error;
  EXPECT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  if (m.GetNiveles() < 1) return r;
  TLevelVectorialFast& n = *m.Nivel(0);
  for (int y = 0; y < n.celdas_y; y++)
    for (int x = 0; x < n.celdas_x; x++) {
      TBlockerCelda b;
      TCeldaMapaVectFast* c = m.Celda_Cache(0, y, x, b);
      if (!c) continue;
      for (int k = 0; k < c->dib.NumPolilineas(); k++) {
        const TPolilineaFast& p = c->dib.Poli(k);
        por_capa[p.GetIdCapa()]++;
        if (p.GetIdCapa() < 1 || p.GetIdCapa() > 4 || !p.TieneId()) continue;
        Via& v = r[p.GetId()];
        v.piezas++;
        v.puntos += p.GetNumPunts();
        for (int j = 0; j < p.GetNumPunts(); j++) {
          vector2D q;
          c->dib.GetPoint(p.punto_inicial + j, q);
          v.y_min = std::min(v.y_min, q.y);
          v.y_max = std::max(v.y_max, q.y);
        }
        v.velocidad = p.GetSpeed();
        v.carriles = p.GetNumCarriles();
        v.tunel = p.GetTunel();
        v.nivel_ini = p.GetNivelIni();
        v.nivel_fin = p.GetNivelFin();
        v.rampa = p.GetFlagRuta();
      }
    }
  return r;
}

// A value of contenido.json by a python expression over it (c).
int Contenido(const std::string& py, const std::string& d, const std::string& expr) {
  const varno_test::RunResult r =
      varno_test::Run(py + " -c \"import json,sys; c=json.load(open(sys.argv[1])); print(" + expr + ")\" '" + d +
                      "contenido.json'");
  return std::atoi(r.output.c_str());
}

// Record number of each element id in the network table the run joined (what the map's line
// ids are).
std::map<long long, int> Registros_Red(const std::string& py, const std::string& dbf) {
  const varno_test::RunResult r = varno_test::Run(
      py + " -c \"import shapefile,sys; [print(f['ID'], i) for i, f in enumerate(shapefile.Reader(dbf=open(sys.argv[1], "
           "'rb')).records())]\" '" + dbf + "'");
  std::map<long long, int> m;
  std::istringstream s(r.output);
  long long id;
  int i;
  while (s >> id >> i) m[id] = i;
  return m;
}

// The program binds the network's temporary files at start-up; here they go to a folder of
// the test's.
struct TemporalesCompleto {
  static varno_test::TempDir& Dir() {
    static varno_test::TempDir d;
    return d;
  }
  TemporalesCompleto() {
    Enlaza_Temporales_Red({[](const char* n) { return TStringNomFitx(Dir().file(n).c_str()); },
                           [](const TStringNomFitx& f) { std::remove(f.c_str()); }});
  }
  ~TemporalesCompleto() { Enlaza_Temporales_Red({}); }
};

}  // namespace

TEST(MapImportTeleatlasCompleto, TheCompiledMapDrawsJoinedSegmentsOnceWithTheRoadsAttributes) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapefile' 2>/dev/null && echo ok").output != "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  Registro_Iniciado();
  TemporalesCompleto temporales;
  // Version 26: the cells keep the levels and tunnels of their roads.
  mapimport_prueba::Ejecucion e("version_mpvf=26", "",
                                "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=*_\n"
                                "mapList=jc,r-nw,mn,mp,sg,si,sp,ln,lp,sr,se,as,pi,piea,sm,a0,a1,a7,a8,ta,gc\nnetworkMap=r-nw\ncapasRed1=1,2\n"
                                "mapListConfigFiles=TablaSimplif.tabla_sim\n");
  const std::string creador =
      e.Creador("x.ta_creator", "lat1=40.95\nlon1=1.8\nlat2=41.05\nlon2=2.05\n");
  const std::string gen = varno_test::SourceDir() + "/tests/mapfactory/mapImportTeleatlas_entrega.py";
  const varno_test::RunResult g = varno_test::Run(py + " '" + gen + "' '" + e.run + "' --contenido 2>&1");
  ASSERT_EQ(g.status, 0) << g.output;
  ASSERT_EQ(std::rename((e.run + "TablaSimplif.tabla_sim").c_str(),
                        (e.config + "Formats/prod/TablaSimplif.tabla_sim").c_str()),
            0);
  // The address index's tables in the first area: a country, a region, a province and the
  // city "Vila", whose street MAJOR (GC) is the bridge element, filed under it (TA).
  const std::string calle = std::to_string(Contenido(py, e.run, "c['puente']"));
  const std::string orden = "[\"ESP\",\"09\",\"\",\"\",\"\",\"\",\"\",\"08\"";
  const std::string desc =
      "{\"a0\":[{\"id\":1,\"name\":\"Espanya\",\"orders\":[\"ESP\"],\"box\":[-20000,-5000,30000]}],"
      "\"a1\":[{\"id\":10,\"name\":\"Catalunya\",\"orders\":[\"ESP\",\"09\"],\"box\":[-20000,-5000,30000]}],"
      "\"a7\":[{\"id\":707000,\"name\":\"Provincia\",\"orders\":" + orden + "],\"box\":[-20000,-5000,30000]}],"
      "\"a8\":[{\"id\":800,\"name\":\"Vila\",\"orders\":" + orden + ",\"08019\"],\"box\":[-20000,-5000,30000]}],"
      "\"ta\":[[" + calle + ",4110,800,1119,0]],"
      "\"gc\":[{\"id\":" + calle + ",\"name\":\"MAJOR\",\"l_f_add\":1,\"l_t_add\":9,\"r_f_add\":2,"
      "\"r_t_add\":10,\"l_pc\":\"08012\",\"r_pc\":\"08012\"}]}";
  const std::string tablas = e.run + "tablas/";
  ::mkdir(tablas.c_str(), 0700);
  varno_test::WriteFile(tablas + "desc.json", desc);
  const varno_test::RunResult t = varno_test::Run(
      py + " '" + varno_test::SourceDir() + "/tests/mapfactory/indice_geocodes_teleatlas_entrega.py' '" + tablas +
      "' '" + tablas + "desc.json' 2>&1 && cd '" + tablas + "' && rm desc.json && for f in *; do mv \"$f\" '" +
      e.run + "src/esp/esp_'\"$f\"; done");
  ASSERT_EQ(t.status, 0) << t.output;
  for (const std::string& c : {e.config + "clay", e.config + "poi_icons"}) ::mkdir(c.c_str(), 0700);
  varno_test::WriteFile(e.config + "clay/layers.clay", kClayCompleto);
  varno_test::WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");

  DString error;
  ASSERT_TRUE(TMapImport::MapImport(creador.c_str(), nullptr, error)) << error.c_str();
  const std::string vmap = mapimport_prueba::Mapa_Salida(e);
  ASSERT_FALSE(vmap.empty());
  {
    // The address search of the compiled map finds the street under its city, with its
    // numbers and postcode.
    TMapaVectorialFast m(nullptr);
    ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(vmap.c_str()), error, nullptr, nullptr, false)) << error.c_str();
    ASSERT_TRUE(m.indice) << "the address index";
    TGeoCode g;
    g.pais = "Espanya";
    g.ciudad = "Vila";
    g.calle = "MAJOR";
    VectorP<TGeoCode> res(10, 10, true);
    DString siguientes;
    TPuntoCoord punto;
    m.Geocode_a_Coords(g, res, 0, 100, siguientes, punto);
    std::vector<std::string> halladas;
    for (int i = 0; i < res.Numero(); i++)
      if (res.Existe(i)) {
        halladas.push_back(std::string(res[i].calle.c_str()) + " " + res[i].ciudad.c_str() + " " +
                           std::to_string(res[i].num_from) + "-" + std::to_string(res[i].num_to));
      }
    EXPECT_EQ(halladas, std::vector<std::string>{"MAJOR Vila 1-10"});
    // The street's postcode leads to its city.
    TGeoCode z;
    EXPECT_TRUE(m.indice->PostCode_a_Geocode(DString("08012"), z));
    EXPECT_STREQ(z.ciudad.c_str(), "Vila");
  }
  std::map<int, int> por_capa;
  const std::map<int, Via> vias = Vias_Nivel0(vmap, por_capa);
  ASSERT_FALSE(vias.empty());
  // The POI map's POIs in the layers of their 9F categories (253, 255); the built-up areas in
  // the settlement layer of the class their styles' layer column gives (FRC, which "sm" lacks:
  // class 0).
  for (int capa : {4606, 4607}) EXPECT_EQ(por_capa[capa], 1) << capa;
  EXPECT_GT(por_capa[8198], 0);
  for (int capa : {8193, 8194, 8195, 8196, 8197}) EXPECT_EQ(por_capa[capa], 0) << capa;

  const std::map<long long, int> registro = Registros_Red(py, e.run + "temp_2010/x/r-nw.dbf");
  ASSERT_EQ(registro.size(), 63u) << "the elements of both areas";
  auto Registro = [&](const std::string& expr) {
    const auto it = registro.find(Contenido(py, e.run, expr));
    return it == registro.end() ? -1 : it->second;
  };

  // The joined segment: one line in the place of its first element, with the points of both
  // (three each, the junction between them once or twice), running twice as far north as a
  // street of the grid; its second element is not drawn.
  const int e1 = Registro("c['chain'][0]"), e2 = Registro("c['chain'][1]");
  ASSERT_TRUE(vias.count(e1)) << "the joined segment";
  EXPECT_GE(vias.at(e1).puntos, 5);
  EXPECT_EQ(vias.count(e2), 0u);
  const int calle_grid = Registro("c['tunel']");
  ASSERT_TRUE(vias.count(calle_grid));
  const double tramo = vias.at(e1).y_max - vias.at(e1).y_min,
               calle_norte = vias.at(calle_grid).y_max - vias.at(calle_grid).y_min;
  EXPECT_NEAR(tramo / calle_norte, 2.0, 0.05);

  // Speeds of the SR table (km/h in classes of 5), structures, lanes and the slip-road flag.
  struct Caso {
    const char* elemento;  // an expression of contenido.json
    int carriles, nivel;
    bool tunel, rampa;
  } casos[] = {
      {"c['tunel']", 1, 0, true, false},
      {"c['puente']", 1, 1, false, false},
      {"c['rampa']", 3, 0, false, true},
      {"list(c['speeds'])[0]", 1, 0, false, false},
      {"list(c['speeds'])[7]", 1, 0, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.elemento);
    const int r = Registro(k.elemento);
    ASSERT_TRUE(vias.count(r));
    const Via& v = vias.at(r);
    const std::string id = std::to_string(Contenido(py, e.run, k.elemento));
    EXPECT_EQ(v.velocidad, Contenido(py, e.run, "c['speeds'].get('" + id + "', 1) // 5"));
    EXPECT_EQ(v.carriles, k.carriles);
    EXPECT_EQ(v.tunel, k.tunel);
    EXPECT_EQ(v.nivel_ini, k.nivel);
    EXPECT_EQ(v.nivel_fin, k.nivel);
    EXPECT_EQ(v.rampa, k.rampa);
  }
}
