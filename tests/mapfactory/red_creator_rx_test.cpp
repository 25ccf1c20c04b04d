// Turn restrictions of generic sources: the restriction tables of a shapefile source (written
// by ogr2ogr from CSV) and the node triplets of an MP source forbid exactly the turns they
// list, at a star of four roads whose first road has id 0 and whose centre is MP node 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mapfactory/MapImport.h"
#include "mapfactory/red_creator_mp.h"
#include "mapfactory/red_creator_rx.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial/red_creator_prueba.h"

namespace {

// Roads 0 west, 1 east, 2 north, 3 south of the centre; 3 runs towards it. The MP node
// numbers of their ends: the centre is node 0.
struct Estrella : red_creator_prueba::Mapa {
  Estrella() {
    const std::vector<std::pair<double, double>> puntas[4] = {{{-100, 0}, {0, 0}}, {{0, 0}, {100, 0}},
                                                              {{0, 0}, {0, 100}}, {{0, -100}, {0, 0}}};
    const int nodos[4][2] = {{5, 0}, {0, 7}, {0, 8}, {9, 0}};
    for (int r = 0; r < 4; r++) {
      TPolilineaCoords& l = Linea(puntas[r]);
      l.id_entidad = r;
      std::memcpy(&l.puntos[0].dato_aux, &nodos[r][0], 4);
      std::memcpy(&l.puntos[1].dato_aux, &nodos[r][1], 4);
    }
  }
};

// The forbidden turns (from road, to road) at the centre of a compiled star.
std::set<std::pair<int, int>> Prohibidos(TRedMapa& red) {
  float lim = 1e-6f;
  int nodo = -1;
  TCarretPunt cp;
  std::set<std::pair<int, int>> r;
  if (!red.Localiza_Nodo_o_Carretera(red_creator_prueba::Pm(0, 0), lim, true, nodo, cp)) {
    ADD_FAILURE() << "no centre";
    return r;
  }
  TNodoMapa3 v;
  red.GetNodo3(nodo, v, -1);
  EXPECT_EQ(v.num_vecinos, 4);
  int tramo[4];
  for (int i = 0; i < v.num_vecinos && i < 4; i++) tramo[i] = v.links[v.nodo->Enlace(i)].IdTramo();
  for (int a = 0; a < v.num_vecinos && a < 4; a++)
    for (int b = 0; b < v.num_vecinos && b < 4; b++)
      if (a != b && v.nodo->GetPermisos(a, b) == 0) r.insert({tramo[a], tramo[b]});
  return r;
}

void Tabla(const varno_test::TempDir& dir, const std::string& nombre, const std::string& csv) {
  varno_test::WriteFile(dir.file(nombre + ".csv"), csv);
  const varno_test::RunResult r = varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + dir.file(nombre + ".dbf") + "' '" +
                                                  dir.file(nombre + ".csv") + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace

TEST(RedCreatorRX, RestrictionTablesForbidExactlyTheirTurns) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  varno_test::TempDir dir;
  // Key 1 from road 0 (id 0) onto 1; key 2 from 3 onto 2; key 3 has a via road and key 4 is
  // of another kind, so neither is a forbidden turn.
  // Key 5: the U-turn on road 3 at its first joint, the south end, joint 0.
  Tabla(dir, "seq", "KEY,POS,ROAD\n3,3,1\n1,2,1\n2,1,3\n1,1,0\n3,1,0\n2,2,2\n3,2,2\n4,1,1\n4,2,2\n5,1,3\n5,2,3\n");
  Tabla(dir, "turns", "KIND,KEY,X\n2103,1,0\n2103,2,0\n2103,3,0\n2104,4,0\n2103,5,0\n");
  Tabla(dir, "bare", "restrA1,restrA2\n1,0\n,2\n");
  struct Caso {
    const char* texto;
    std::set<std::pair<int, int>> prohibidos;
    const char* aviso;
  } casos[] = {
      {"turns|KIND|KEY|X#seq|KEY|POS|ROAD", {{0, 1}, {3, 2}}, nullptr},
      {"turns#seq|KEY|POS", {}, "111000  roadRestrictionsMap bad defined turns#seq|KEY|POS"},
      {"turns|KIND|KEY#seq|KEY|POS|ROAD", {}, "111000 "},
      {"bare", {{1, 0}}, nullptr},  // an empty cell names no road
      {"missing", {}, "11001 "},
      {"", {}, nullptr},
  };
  for (const Caso& k : casos) {
    Estrella m;
    TRedCreatorRX c;
    c.roadRestrictionsMap = k.texto;
    c.carpeta_datos = dir.path().c_str();
    TRedMapa red;
    DString error;
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 0.5, false, 1000, false)) << error.c_str();
    EXPECT_EQ(Prohibidos(red), k.prohibidos) << k.texto;
    // The U-turn at each dead end: forbidden only at joint 0 and only by the tables.
    for (const auto& [x, y] : {std::pair{0.0, -100.0}, {-100.0, 0.0}, {100.0, 0.0}, {0.0, 100.0}}) {
      const TPuntoCoord p = red_creator_prueba::Pm(x, y);
      int nodo = -1;
      double mejor = 1e30;
      for (int n = 0; n < red.NumNodos(); n++) {
        const TPuntoCoord q = red.GetNodoCoords(n);
        const double d = std::hypot(q.Lon() - p.Lon(), q.Lat() - p.Lat());
        if (d < mejor) mejor = d, nodo = n;
      }
      ASSERT_LT(mejor, 1e-5) << x << " " << y;
      TNodoMapa3 v;
      red.GetNodo3(nodo, v, -1);
      ASSERT_EQ(v.num_vecinos, 1);
      const bool tablas = std::string(k.texto) == "turns|KIND|KEY|X#seq|KEY|POS|ROAD";
      EXPECT_EQ(nodo == 0, y < 0) << "the south end is joint 0";
      EXPECT_EQ(v.nodo->GetPermisos(0, 0), tablas && nodo == 0 ? 0 : 3) << k.texto << " " << x << " " << y;
    }
    if (k.aviso)
      EXPECT_NE(std::string(c.avisos.c_str()).find(k.aviso), std::string::npos) << k.texto << ": " << c.avisos.c_str();
    else
      EXPECT_EQ(c.avisos.strlen(), 0) << k.texto << ": " << c.avisos.c_str();
    // The fast network never takes them.
    TRedMapa rapida(false);
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, rapida, nullptr, error, -1, 0.5, false, 1000, false)) << error.c_str();
    EXPECT_TRUE(Prohibidos(rapida).empty()) << k.texto;
  }
}

namespace {

// Reads its triplets in place of an MP file's restriction records.
struct CreadorMP : TRedCreatorMP {
  std::vector<std::vector<int>> tripletes;
  std::vector<bool> hechos;
  void Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc*) override {
    for (const std::vector<int>& t : tripletes) hechos.push_back(Restriccion(red, carreteras, t[0], t[1], t[2]));
  }
};

}  // namespace

TEST(RedCreatorMP, ATripletBindsOnlyInTheDigitisedDirection) {
  Estrella m;
  CreadorMP c;
  // 5-0-7: road 0 onto road 1 through node 0. 7-0-5 runs against both roads' digitising;
  // 9-0-8: road 3 (digitised towards the centre) onto road 2; 8-0-9 runs against both.
  c.tripletes = {{5, 0, 7}, {7, 0, 5}, {9, 0, 8}, {8, 0, 9}, {5, 0, 9}};
  TRedMapa red;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 0.5, false, 1000, false)) << error.c_str();
  EXPECT_EQ(c.hechos, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(Prohibidos(red), (std::set<std::pair<int, int>>{{0, 1}, {3, 2}}));

  // A restriction file that cannot be read leaves the network without restrictions.
  TRedCreatorMP f;
  f.roadRestrictionsMap = "nowhere";
  f.carpeta_datos = "/nonexistent/";
  TRedMapa otra;
  ASSERT_TRUE(f.Crea_InformacionRed(m.m, otra, nullptr, error, -1, 0.5, false, 1000, false)) << error.c_str();
  EXPECT_TRUE(Prohibidos(otra).empty());
  EXPECT_EQ(std::string(f.avisos.c_str()).rfind("11001 ", 0), 0u) << f.avisos.c_str();
}

// The simplified network takes one road per routing id: the first of the map, in map order.
TEST(RedCreatorRX, RepeatedRoutingIdsLeaveTheFirstEntity) {
  red_creator_prueba::Mapa m;
  const int ids[] = {7, 3, 7, -1, 0, 3, 0};  // -1: no routing record; 0 is no id
  for (int k = 0; k < 7; k++) {
    TPolilineaCoords& l = m.Linea({{0, 10.0 * k}, {100, 10.0 * k}});
    l.nombre << k;
    if (ids[k] >= 0) l.Act_Routing().id = ids[k];
  }
  EXPECT_EQ(TMapImport::Elimina_IDs_repetidas(m.m, nullptr), 2);
  std::string quedan;
  for (int i = 0; i < m.m.cjto.lineas.Numero(); i++) {
    ASSERT_TRUE(m.m.cjto.lineas.Existe(i));
    quedan += m.m.cjto.lineas[i].nombre.c_str();
  }
  EXPECT_EQ(quedan, "01346");
  TMapImport::Borra_Velocidad_Routing(m.m);
  for (int i = 0; i < m.m.cjto.lineas.Numero(); i++) EXPECT_FALSE(m.m.cjto.lineas[i].ruta);
}
