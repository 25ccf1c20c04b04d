#include "mapfactory/red_creator_navteq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// A delivery folder written by pyshp from a JSON description (see the script).
struct Entrega {
  TempDir d;
  bool Escribe(const std::string& json) {
    WriteFile(d.path() + "/spec.json", json);
    const std::string script = SourceDir() + "/tests/mapfactory/red_creator_navteq_entrega.py";
    return Run(std::string(Python()) + " " + script + " " + d.path() + " " + d.path() + "/spec.json >/dev/null 2>&1 && echo ok")
               .output == "ok\n";
  }
  std::string path() const { return d.path(); }
};

// A compiler that also records the turns it forbids, by road id.
class NavteqPrueba : public TRedCreator_Navteq {
 public:
  std::set<std::pair<int, int>> prohibidas;

 protected:
  void Prohibe(TRedMapa& red, int desde, int nodo, int hacia) override {
    prohibidas.insert({desde, hacia});
    TRedCreator_Navteq::Prohibe(red, desde, nodo, hacia);
  }
};

bool Compila(NavteqPrueba& c, const Entrega& e, TRedMapa& red, DString& error) {
  c.carpeta_datos = e.path().c_str();
  TMapaVectorial mapa(nullptr);
  return c.Crea_InformacionRed(mapa, red, nullptr, error, -1, 0.5, false, 1000, false);
}

// Road id -> toll flag of the links at the node at (0, 0).
std::map<int, bool> Peajes(TRedMapa& red) {
  float lim = 1e-5f;
  int nodo = -1;
  TCarretPunt cp;
  TPuntoCoord n;
  n = TPuntoGrados(2, 41);
  std::map<int, bool> m;
  if (!red.Localiza_Nodo_o_Carretera(n, lim, true, nodo, cp)) return m;
  TNodoMapa3 v;
  red.GetNodo3(nodo, v, -1);
  for (int i = 0; i < v.num_vecinos; i++) {
    const auto& l = v.links[v.nodo->Enlace(i)];
    m[l.IdTramo()] = l.Peaje();
  }
  return m;
}

// A street in JSON: LINK_ID, points in metres and extra members.
std::string Calle(int link, const std::string& pts, const std::string& extra = "") {
  return "{\"link\":" + std::to_string(link) + ",\"pts\":" + pts + (extra.empty() ? "" : "," + extra) + "}";
}

// Three streets meeting at (0, 0): west (link 1), east (2) and north (3).
const std::string kTe = "[" + Calle(1, "[[-100,0],[0,0]]") + "," + Calle(2, "[[0,0],[100,0]]") + "," +
                        Calle(3, "[[0,0],[0,100]]") + "]";

}  // namespace

// The class and speed rules, one street table row per case: the layer chosen (-1 no road)
// and the routing speed after the adjustment.
TEST(RedCreatorNavteq, ClassAndSpeedRules) {
  struct Caso {
    int fc, velocidad;
    const char* attrs;
    int capa, velocidad_final;
  } casos[] = {
      {5, 15, "", 4, 10},                              // 15 - 20 is below 10
      {3, 12, "\"RAMP\":\"Y\"", 2, 10},                 // 12 - 10 raised to 10
      {1, 50, "", 1, 70},                               // class 1 adds 20
      {2, 50, "", 1, 60},
      {4, 50, "\"POIACCESS\":\"Y\"", 3, 10},
      {1, 90, "\"CONTRACC\":\"Y\"", 0, 110},
      {3, 90, "\"CONTRACC\":\"Y\"", 1, 90},
      {5, 50, "\"URBAN\":\"Y\"", 6, 30},
      {4, 50, "\"FERRY_TYPE\":\"B\",\"AR_TRAFF\":\"N\",\"AR_PEDEST\":\"N\"", 26, 40},
      {4, 50, "\"FOURWHLDR\":\"Y\"", 28, 40},
      {4, 50, "\"AR_AUTO\":\"N\"", 8, 40},             // pedestrian only
      {4, 50, "\"AR_TRAFF\":\"N\",\"AR_PEDEST\":\"N\"", -1, 40},
      {4, 50, "\"PAVED\":\"N\"", 25, 40},
      {2, 50, "\"TOLLWAY\":\"Y\"", 0, 60},              // toll below class 4: motorway layer
      {4, 50, "\"TOLLWAY\":\"Y\"", 3, 40},
  };
  std::string calles;
  int link = 1;
  for (const Caso& k : casos) {
    if (!calles.empty()) calles += ",";
    calles += Calle(link++, "[[0,0],[10,0]]",
                    "\"fc\":" + std::to_string(k.fc) + ",\"fr\":" + std::to_string(k.velocidad) + ",\"to\":0" +
                        ",\"attrs\":{" + k.attrs + "}");
  }
  Entrega e;
  ASSERT_TRUE(e.Escribe("{\"streets\":[" + calles + "]}")) << "python";
  TShapesDBFParser t;
  DString error;
  ASSERT_TRUE(t.Abre((e.path() + "/Streets.dbf").c_str(), error, nullptr, false)) << error.c_str();
  TCamposStreetNQ f;
  f.Busca();
  for (int i = 0; i < (int)(sizeof casos / sizeof casos[0]); i++) {
    const Caso& k = casos[i];
    TDatosShapeDBF d;
    ASSERT_EQ(t.NuevoDatosShape(d, i), i);
    TPolilineaCoords p(nullptr);
    TRedCreator_Navteq::Lee_Atributos_Street(p, d, f, false);
    ASSERT_EQ(p.capa_id, k.fc);
    TRedCreator_Navteq::Ajusta_Velocidad_Routing(p, d, f);
    const bool rutable = TRedCreator_Navteq::Calcula_Capa_Navteq(p, d, f);
    EXPECT_EQ(rutable ? p.capa_id : -1, k.capa) << "case " << i;
    EXPECT_EQ((int)p.ruta->speed, k.velocidad_final) << "case " << i;
  }
  // The speed of a pair of limits.
  struct Par {
    int desde, hacia, v;
  } pares[] = {{0, 50, 50}, {70, 50, 50}, {50, 70, 50}, {200, 0, 0}, {0, 0, 0}, {160, 0, 160}};
  for (const Par& p : pares)
    EXPECT_EQ(TRedCreator_Navteq::Velocidad_Limites(p.desde, p.hacia, false), p.v) << p.desde << "," << p.hacia;
  EXPECT_EQ(TRedCreator_Navteq::Velocidad_Limites(0, 50, true), 80);
}

// Conditions, z-levels and the failures of the collection.
TEST(RedCreatorNavteq, CollectionConditionsAndFailures) {
  {
    // Link 3 is under construction: its road and its LINK_ID are gone; link 2 repeated further
    // on keeps one road.
    // Condition 12 marks link 1 toll; the toll column of link 2 gives way to the table.
    const std::string calles = "[" + Calle(1, "[[-100,0],[0,0]]") + "," +
                               Calle(2, "[[0,0],[100,0]]", "\"attrs\":{\"TOLLWAY\":\"Y\"}") + "," +
                               Calle(3, "[[0,0],[0,100]]") + "," + Calle(2, "[[0,0],[0,-100]]") + "," +
                               Calle(5, "[[0,0],[-50,50]]") + "]";
    Entrega e;
    ASSERT_TRUE(e.Escribe("{\"streets\":" + calles + ",\"cdms\":[[3,70,3],[1,71,12]],\"rdms\":[],\"zlevels\":[]}"));
    NavteqPrueba c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(Compila(c, e, red, error)) << error.c_str();
    EXPECT_EQ(c.tabla_links.Teleatlas64_a_Varno32(3), -1);
    EXPECT_EQ(c.tabla_links.Teleatlas64_a_Varno32(1), 0);
    EXPECT_EQ(c.tabla_links.Teleatlas64_a_Varno32(2), 1);
    EXPECT_EQ(c.tabla_links.Numero(), 3);
    EXPECT_EQ(red.NumNodos(), 4);  // (-100, 0), (0, 0), (100, 0), (-50, 50)
    EXPECT_EQ(Peajes(red), (std::map<int, bool>{{0, true}, {1, false}, {4, false}}));
    EXPECT_EQ(std::string(c.avisos.c_str()).find("25017"), std::string::npos);
  }
  {
    // No condition table: a warning and the run goes on; the toll column stands.
    Entrega e;
    ASSERT_TRUE(e.Escribe("{\"streets\":[" + Calle(1, "[[-100,0],[0,0]]", "\"attrs\":{\"TOLLWAY\":\"Y\"}") + "," +
                          Calle(2, "[[0,0],[100,0]]") + "," + Calle(3, "[[0,0],[0,100]]") + "]}"));
    NavteqPrueba c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(Compila(c, e, red, error)) << error.c_str();
    EXPECT_NE(std::string(c.avisos.c_str()).find("25017 Error abriendo Cmds.dbf"), std::string::npos);
    EXPECT_NE(std::string(c.avisos.c_str()).find("25010"), std::string::npos);
    EXPECT_EQ(red.NumNodos(), 4);
    EXPECT_EQ(Peajes(red), (std::map<int, bool>{{0, true}, {1, false}, {2, false}}));
  }
  struct Malo {
    std::string spec, texto;
  } malos[] = {
      {"{\"streets\":[" + Calle(1, "[[0,0],[100,0]]") + "," + Calle(2, "[[100,0],[200,0]]", "\"fr\":0,\"to\":0") + "]}",
       TRedCreator_Navteq::kVelocidadCero},
      {"{\"streets\":" + kTe + ",\"cdms\":[]}", "Error abriendo Rmds.dbf"},
  };
  for (const Malo& m : malos) {
    Entrega e;
    ASSERT_TRUE(e.Escribe(m.spec));
    NavteqPrueba c;
    TRedMapa red;
    DString error;
    EXPECT_FALSE(Compila(c, e, red, error)) << m.spec;
    EXPECT_NE(std::string(error.c_str()).find(m.texto), std::string::npos) << error.c_str();
  }
  {
    // Cut inside the second record: the first alone is no network, and the text is the
    // reader's own.
    Entrega e;
    ASSERT_TRUE(e.Escribe("{\"streets\":" + kTe + ",\"truncate\":220}"));
    TCjtoPolilineasCoords cjto(nullptr);
    DString leido, error;
    Lee_Shapefile_Datos(ReadFile(e.path() + "/Streets.shp"), ReadFile(e.path() + "/Streets.shx"), "", TProyeccion(), 0,
                        "", cjto, leido);
    NavteqPrueba c;
    TRedMapa red;
    ASSERT_FALSE(Compila(c, e, red, error));
    EXPECT_GT(leido.strlen(), 0);
    EXPECT_STREQ(error.c_str(), leido.c_str());
  }
}

// A z-level at a road end keeps it apart from the other roads there; records of node 0 or
// level 0 change nothing.
TEST(RedCreatorNavteq, ZLevelsKeepCrossingRoadsApart) {
  const std::string calles = "[" + Calle(1, "[[-100,0],[0,0]]") + "," + Calle(2, "[[0,0],[100,0]]") + "]";
  struct Caso {
    const char* zlevels;
    int nodos;
  } casos[] = {{"[]", 3}, {"[[1,2,1,500]]", 4}, {"[[2,1,2,500]]", 4}, {"[[1,2,1,0]]", 3}, {"[[1,2,0,500]]", 3}};
  for (const Caso& k : casos) {
    Entrega e;
    ASSERT_TRUE(e.Escribe("{\"streets\":" + calles + ",\"zlevels\":" + k.zlevels + "}"));
    NavteqPrueba c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(Compila(c, e, red, error)) << error.c_str();
    EXPECT_EQ(red.NumNodos(), k.nodos) << k.zlevels;
  }
}

// A divided road's carriageway R ends at N where its other carriageway Q leaves; side roads
// east (X1), west (X2, drawn towards N), just east of north (X3) and just west of north (X4,
// drawn towards N). East of the carriageways is inside: with right-hand traffic R may not
// turn into and Q may not be reached from an inside road, and the other way round outside;
// left-hand traffic swaps the sides. R arrives from just east and from just west of south.
TEST(RedCreatorNavteq, DividedCarriagewaysForbidTheTurnsOfTheirSide) {
  enum { R, Q, X1, X2, X3, X4 };
  const std::set<std::pair<int, int>> derecha = {{R, X1}, {X1, Q}, {R, X3}, {X3, Q},
                                                 {X2, R}, {Q, X2}, {X4, R}, {Q, X4}};
  std::set<std::pair<int, int>> izquierda;
  for (auto p : derecha) izquierda.insert({p.second, p.first});
  const std::string dividida = "\"dir\":\"F\",\"attrs\":{\"DIVIDER\":\"A\"}";
  for (int lado : {-5, 5}) {
    const std::string s = std::to_string(lado), m = std::to_string(-lado);
    const std::string calles = "[" + Calle(10, "[[" + s + ",-100],[0,0]]", dividida) + "," +
                               Calle(11, "[[0,0],[" + m + ",-100]]", dividida) + "," + Calle(21, "[[0,0],[100,0]]") +
                               "," + Calle(22, "[[-100,0],[0,0]]") + "," + Calle(23, "[[0,0],[10,100]]") + "," +
                               Calle(24, "[[-10,100],[0,0]]") + "]";
    for (bool izq : {false, true}) {
      Entrega e;
      ASSERT_TRUE(e.Escribe("{\"streets\":" + calles + ",\"cdms\":[],\"rdms\":[]}"));
      NavteqPrueba c;
      c.izquierda = izq;
      TRedMapa red;
      DString error;
      ASSERT_TRUE(Compila(c, e, red, error)) << error.c_str();
      EXPECT_EQ(c.prohibidas, izq ? izquierda : derecha) << "side " << lado << " left " << izq;
      // The compiled node reads the same turns.
      float lim = 1e-5f;
      int nodo = -1;
      TCarretPunt cp;
      TPuntoCoord n;
      n = TPuntoGrados(2, 41);
      ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(n, lim, true, nodo, cp));
      TNodoMapa3 v;
      red.GetNodo3(nodo, v, -1);
      ASSERT_EQ(v.num_vecinos, 6);
      int slot[6];
      for (int i = 0; i < 6; i++) slot[v.links[v.nodo->Enlace(i)].IdTramo()] = i;
      for (int a = 0; a < 6; a++)
        for (int b = 0; b < 6; b++)
          if (a != b && c.prohibidas.count({a, b})) EXPECT_EQ(v.nodo->GetPermisos(slot[a], slot[b]), 0) << a << ">" << b;
    }
  }
}

// Directions leaving a joint are compared in [0, 2π): negative headings included.
TEST(RedCreatorNavteq, DirectionsLeavingAJointAreReducedWhateverTheirSign) {
  const double pi = M_PI;
  const struct {
    float rumbo;
    double salida;
  } casos[] = {{0.5f, 0.5}, {(float)(-pi / 2), 1.5 * pi}, {(float)(5 * pi), pi}, {(float)(-4 * pi - 1), 2 * pi - 1},
               {(float)(2 * pi), 0}};
  for (const auto& k : casos) {
    TCarretera3 c;
    c.extremo1 = 7, c.extremo2 = 8;
    c.rumbo_inicio = k.rumbo, c.rumbo_fin = k.rumbo;
    for (int nodo : {7, 8}) {
      const double d = TRedCreator_Navteq::Direccion_Salida(c, nodo);
      EXPECT_NEAR(d, k.salida, 1e-5) << k.rumbo;
      EXPECT_GE(d, 0);
      EXPECT_LT(d, 2 * pi);
    }
  }
}

// Only a manoeuvre of one record whose condition is of type 7 forbids its turn.
TEST(RedCreatorNavteq, ManoeuvreTablesForbidSingleRecordTurns) {
  Entrega e;
  ASSERT_TRUE(e.Escribe("{\"streets\":" + kTe +
                        ",\"cdms\":[[0,50,7],[0,51,7],[0,52,5],[0,54,7]],"
                        "\"rdms\":[[2,52,3,1],[1,51,3,1],[1,51,2,2],[1,50,2,1],[1,53,3,1],[3,54,99,1]]}"));
  NavteqPrueba c;
  TRedMapa red;
  DString error;
  ASSERT_TRUE(Compila(c, e, red, error)) << error.c_str();
  EXPECT_EQ(c.prohibidas, (std::set<std::pair<int, int>>{{0, 1}}));
}

// The text of a sign: one segment a record, the exit number only once, sign texts in proper
// case for kinds B and T; the segment marker by map version.
TEST(RedCreatorNavteq, SignpostTexts) {
  Entrega e;
  ASSERT_TRUE(e.Escribe("{\"signs\":[[1,2,7,1,\"12\",\"A-7\",\"B\",\"BARCELONA NORD\",\"\"],"
                        "[1,2,7,2,\"13\",\"\",\"T\",\"girona\",\"C-31\"],[1,3,8,1,\"\",\"N-2\",\"X\",\"LLEIDA\",\"\"],"
                        "[1,3,9,1,\"\",\"\",\"\",\"\",\"\"]]}"));
  TShapesDBFParser t;
  DString error;
  ASSERT_TRUE(t.Abre((e.path() + "/Signs.dbf").c_str(), error, nullptr, false)) << error.c_str();
  struct Caso {
    int version, primero, n;
    std::string texto;
  } casos[] = {{26, 0, 2, "@412~2A-7~1Barcelona Nord@1Girona~2C-31"},
               {25, 0, 2, "\xAC" "412~2A-7~1Barcelona Nord\xAC" "1Girona~2C-31"},
               {26, 2, 1, "@2N-2"},
               {26, 3, 1, ""}};
  for (const Caso& k : casos) {
    TRedCreator_Navteq c;
    c.version_mapa = k.version;
    DString texto;
    c.Get_Signpost_Info(t, k.primero, k.n, texto);
    EXPECT_EQ(std::string(texto.c_str()), k.texto) << k.version << " " << k.primero;
  }
}

// Roads with the same codes share one entry of the code list; the last link of the table
// gets its index too; place 0 stays "no code".
TEST(RedCreatorNavteq, TrafficCodesAreSharedBetweenRoads) {
  Entrega e;
  ASSERT_TRUE(e.Escribe("{\"traffic\":[[10,\"C2\"],[10,\"C1\"],[99,\"C9\"],[11,\"C1\"],[11,\"C2\"],[12,\"C3\"]]}"));
  TRedCreator_Navteq c;
  c.carpeta_datos = e.path().c_str();
  TListaCarreteras carreteras;
  for (int i = 0; i < 3; i++) {
    carreteras.emplace_back(new TCarretera2());
    carreteras.back()->id = i;
    c.tabla_links.AnyadeEq(10 + i, i);
  }
  c.tabla_links.Ordena();
  TRedMapa red;
  TMapaVectorial mapa(nullptr);
  ASSERT_TRUE(c.Lee_Extras_TMC(red, mapa, nullptr, carreteras));
  EXPECT_EQ(carreteras[0]->tmc, 1);
  EXPECT_EQ(carreteras[1]->tmc, 1);
  EXPECT_EQ(carreteras[2]->tmc, 3);
  std::vector<DString> lista;
  c.Anyade_Info_TMC({{12, "C3"}, {11, "C2"}, {10, "C1"}, {10, "C2"}, {11, "C1"}}, carreteras, lista);
  std::vector<std::string> textos;
  for (const DString& d : lista) textos.push_back(d.c_str());
  EXPECT_EQ(textos, (std::vector<std::string>{"", "C1 ;", "C2", "C3"}));
  c.carpeta_datos = (e.path() + "/none").c_str();
  EXPECT_FALSE(c.Lee_Extras_TMC(red, mapa, nullptr, carreteras));
}

// Border joints: on a vertex of a country border, or the one end of a lone road of the
// simplified network (a ferry far from any border included); without the border map a warning.
TEST(RedCreatorNavteq, BorderJoints) {
  const double mlon = 111319.49 * std::cos(41 * M_PI / 180), mlat = 111319.49;
  struct J {
    double x, y;
    int tipo;
    bool simplificada, frontera;
  } juntas[] = {{0, 0, 1, false, true},          // on the border's vertex
                {5000, 0, 4, true, true},        // a lone ferry end
                {9000, 0, 1, true, true},        // a lone road of the simplified network
                {7000, 0, 5, true, false},       // a walkway is no border
                {3000, 0, 1, false, false}};
  for (bool con_mapa : {true, false}) {
    Entrega e;
    ASSERT_TRUE(e.Escribe(con_mapa ? "{\"carto\":[[[0,-500],[0,0],[0,500]]]}" : "{}"));
    TRedCreator_Navteq c;
    c.carpeta_datos = e.path().c_str();
    TListaExtremos extremos;
    TListaCarreteras carreteras;
    for (const J& j : juntas) {
      extremos.emplace_back(new TExtremoLinea());
      extremos.back()->pos[0] = (float)(2 + j.x / mlon), extremos.back()->pos[1] = (float)(41 + j.y / mlat);
      extremos.back()->carreteras.push_back((int)carreteras.size());
      carreteras.emplace_back(new TCarretera2());
      carreteras.back()->SetTipo(j.tipo);
      carreteras.back()->SetSimplificada(j.simplificada);
    }
    c.Calcula_Extremos_Frontera(extremos, carreteras, nullptr);
    for (size_t i = 0; i < extremos.size(); i++)
      EXPECT_EQ(extremos[i]->frontera != 0, juntas[i].frontera && (con_mapa || i > 0)) << i << " " << con_mapa;
    EXPECT_EQ(std::string(c.avisos.c_str()).find("25015") != std::string::npos, !con_mapa);
  }
}
