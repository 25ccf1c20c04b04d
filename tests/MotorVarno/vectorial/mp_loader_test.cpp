// Polish MP files read entity by entity: layer keys of the three kinds, islands, routing
// nodes in the points, restrictions to their hook, and the faults of a file.
#include "MotorVarno/vectorial/mp_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "support/TestSupport.h"

namespace {

// Feeds Polish map text to the loader and checks the entities, routing data and error messages
// that come out. Lee_Texto reads a string as if it were a text file, so most cases need no disk;
// the hook test writes a real file and goes through the vector map, where the entity hook can drop
// what is read. The sample kMapa serves both routes, and the other tests build short sections of
// their own.
bool Lee_Texto(const std::string& t, TCjtoPolilineasCoords& c, DString& e) {
  TFicheroQRBdatos f(mfLectura | mfTexto, t.data(), (int)t.size());
  return Lee_MP(f, c, e);
}

// Five sections here become entities. The header, the restriction and the unknown section add
// none. Coordinates are written latitude first, and the polygon lists Data1 before Data0 so that
// picking the level cannot rest on order.
const char* const kMapa =
    "; a comment\n"
    "[IMG ID]\nID=1\nName=Test\n[END-IMG ID]\n\n"
    "[POI]\nType=0x2A00\nLabel=Inn\nData0=(41.5,2.25)\n[END]\n"
    "[RGN10]\nType=0x2A\nSubType=0x06\nLabel=Bar\nData0=(41.6,2.3)\n[END]\n"
    "[POI]\nType=0x0B00\nLabel=Town\nData0=(41.7,2.4)\n[END]\n"
    "[POLYLINE]\nType=0x16\nLabel=Path\nRoadID=77\nRouteParam=3,2,1,1,0,0,0,0,0,0,0,0\nCityIdx=3\n"
    "Data0=(41.0,2.0),(41.1,2.1),(41.2,2.2)\nNod0=0,1001,0\nNod1=2,1002,0\n[END]\n"
    "[POLYGON]\nType=0x53\nLabel=Lake\nData1=(40,1),(40,1.5),(40.5,1.5)\n"
    "Data0=(41,1),(41,2),(42,2),(42,1),(41,1)\nData0=(41.2,1.2),(41.4,1.2),(41.4,1.4),(41.2,1.2)\n[END]\n"
    "[Restrict]\nNod=1002\nTraffPoints=1001,1002,1003\nTraffRoads=77,78\n[END-Restrict]\n"
    "[WHATEVER]\nKey=value\n[END]\n";

}  // namespace

TEST(MPLoader, SectionsBecomeEntitiesWithTheirLayerKeys) {
  TCjtoPolilineasCoords c(nullptr);
  std::vector<std::tuple<int, int, int>> restricciones;
  c.usuario_restriccion = &restricciones;
  // A lambda without captures, so it reaches the vector through the untyped user pointer set just
  // above.
  c.manejador_restriccion = [](void* u, TCjtoPolilineasCoords&, int a, int b, int d) {
    static_cast<std::vector<std::tuple<int, int, int>>*>(u)->emplace_back(a, b, d);
    return true;
  };
  DString e;
  ASSERT_TRUE(Lee_Texto(kMapa, c, e)) << e.c_str();
  ASSERT_EQ(c.Numero(), 5);
  // Lines use the bare type as key, polygons add 0x100000 and points 0x300000. A separate SubType
  // goes into the low byte: type 0x2A with subtype 0x06 gives 0x2A06, hence 0x302A06.
  struct Esperada {
    uint8_t tipo;
    int capa;
    const char* nombre;
    int puntos;
  } esperadas[] = {{9, 0x302A00, "Inn", 1},
                   {9, 0x302A06, "Bar", 1},
                   {9, 0x300B00, "Town", 1},
                   {4, 0x16, "Path", 3},
                   {3, 0x100053, "Lake", 9}};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const TPolilineaCoords& l = c.lineas[i];
    EXPECT_EQ(l.tipo_linea, esperadas[i].tipo);
    EXPECT_EQ(l.capa_id, esperadas[i].capa);
    EXPECT_STREQ(l.nombre.c_str(), esperadas[i].nombre);
    EXPECT_EQ(l.Numero_Puntos(), esperadas[i].puntos);
  }
  EXPECT_EQ(c.lineas[0].Punto(0).lat, TPuntoCoord::Codifica(41.5));
  EXPECT_EQ(c.lineas[0].Punto(0).lon, TPuntoCoord::Codifica(2.25));
  // The road: its id, routing values and the nodes of its first and last points.
  const TPolilineaCoords& r = c.lineas[3];
  EXPECT_EQ(r.id_entidad, 77);
  ASSERT_TRUE(r.ruta);
  EXPECT_EQ(r.ruta->polyid, 77);
  // RouteParam starts 3,2,1,1. The first value is a class that turns into a speed of 56; the next
  // three are the category, the direction and the toll flag.
  EXPECT_EQ(r.ruta->speed, 56);
  EXPECT_EQ(r.ruta->netCategory, 2);
  EXPECT_EQ(r.sentido, 1);
  EXPECT_TRUE(r.ruta->flags & TExtRoutingInfo::kRoutingToll);
  // City 3 of the first map part, on both sides.
  EXPECT_EQ(r.ruta->lareaId, 262144 + 131072 + 3);
  EXPECT_EQ(r.ruta->rareaId, r.ruta->lareaId);
  EXPECT_EQ(Nodo_MP(r.Punto(0).dato_aux), 1001);
  // Nod lines name a point by its index, as in Nod1=2,1002,0. No line names point 1, and its node
  // reads as 0.
  EXPECT_EQ(Nodo_MP(r.Punto(1).dato_aux), 0);
  EXPECT_EQ(Nodo_MP(r.Punto(2).dato_aux), 1002);
  // The polygon: the lowest level only, its second ring an island.
  EXPECT_EQ(c.lineas[4].anillos, (std::vector<int32_t>{5, 4}));
  EXPECT_EQ(restricciones, (std::vector<std::tuple<int, int, int>>{{1001, 1002, 1003}}));
  EXPECT_TRUE(c.capas.Busca(0x16));
}

TEST(MPLoader, TheMapsHooksSeeEveryEntityAndRestrictionAndDropWhatTheyRefuse) {
  TMapaVectorial v(nullptr);
  int vistas = 0;
  // Both hooks must be set before the map is read, because they are called during the reading.
  v.Set_Func_Entidad(
      [](void* u, TCjtoPolilineasCoords& c, TPolilineaCoords& l) -> int {
        ++*static_cast<int*>(u);
        // Returning 0 drops the entity. The three points go and the road and the lake stay, so 5
        // are seen and 2 kept.
        return &c == l.Padre() && l.tipo_linea != TIPO_LINEA_PUNTO;
      },
      &vistas);
  int restricciones = 0;
  v.Set_Func_Restriccion(
      [](void* u, TCjtoPolilineasCoords&, int a, int b, int c) {
        *static_cast<int*>(u) += a == 1001 && b == 1002 && c == 1003;
        return true;
      },
      &restricciones);
  varno_test::TempDir d;
  const std::string f = d.file("m.mp");
  varno_test::WriteFile(f, kMapa);
  DString e;
  ASSERT_TRUE(v.Lee_Vectores(TStringNomFitx(f.c_str()), TProyeccion(), 0, e, nullptr, "")) << e.c_str();
  EXPECT_EQ(vistas, 5);
  EXPECT_EQ(v.cjto.Numero(), 2);
  EXPECT_EQ(restricciones, 1);
}

TEST(MPLoader, AFaultyFileEndsWithItsLineAndKeepsWhatCameBefore) {
  const std::string bueno = "[POI]\nType=0x2A00\nData0=(41.5,2.25)\n[END]\n";
  struct Caso {
    const char* texto;
    const char* error;
  } casos[] = {
      {"[POI]\nType=0x2A00\nData0=(41.5,2.25)\n", "the file ends inside a section"},
      {"[POI]\nType=0x2A00\nData0=(41.5,2.25)\n[POLYGON]\n", "(line 8): [END] expected"},
      {"[POI]\nType=0x2A00\nData0=(91,2)\n[END]\n", "bad coordinates"},
      {"[POLYLINE]\nType=0x16\nData0=(41,2),(41.1\n[END]\n", "bad coordinates"},
      {"[POLYLINE]\nData0=(41,2),(41.1,2)\n[END]\n", "the section has no Type"},
      {"[POLYLINE]\nType=0x16\n[END]\n", "the section has no Data"},
      {"[POLYLINE]\nType=zz\nData0=(41,2),(41.1,2)\n[END]\n", "bad Type"},
      {"[Restrict]\nTraffPoints=1,2\n[END]\n", "bad TraffPoints"},
      {"[POLYLINE]\nType=0x16\nCityIdx=65536\nData0=(41,2),(41.1,2)\n[END]\n", "bad CityIdx"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    TCjtoPolilineasCoords c(nullptr);
    DString e;
    EXPECT_FALSE(Lee_Texto(bueno + k.texto, c, e));
    EXPECT_NE(std::string(e.c_str()).find(k.error), std::string::npos) << e.c_str();
    // Only the sound point remains: the faulty section leaves no half-read entity behind.
    EXPECT_EQ(c.Numero(), 1);
  }
  // Nodes naming points the line lacks are passed over.
  TCjtoPolilineasCoords c(nullptr);
  DString e;
  ASSERT_TRUE(Lee_Texto("[POLYLINE]\nType=1\nData0=(41,2),(41.1,2)\nNod0=5,9,0\nNod1=-1,9,0\n[END]\n", c, e));
  // The line has points 0 and 1, so indices 5 and -1 match nothing and neither point receives node
  // 9.
  EXPECT_EQ(Nodo_MP(c.lineas[0].Punto(0).dato_aux) + Nodo_MP(c.lineas[0].Punto(1).dato_aux), 0);
}

TEST(MPLoader, NumbersLinesGiveTheStreetsHouseNumbersAndPostcodes) {
  struct Caso {
    // The fields are the point index, then style, first and last number for the left side, the
    // same for the right, and optional postcodes. In the second case the left side runs 1 to 11
    // and then 13 to 21, giving 1 and 21; a postcode of -1 means none.
    const char* numeros;
    uint16_t esperados[4];  // left A, left B, right A, right B
    const char* lzip;
  } casos[] = {
      // One interval: each side from start to end, the postcodes after them.
      {"Numbers1=0,O,1,11,E,2,12,08001,08002\n", {1, 11, 2, 12}, "08001"},
      // Two intervals (given out of order): the first one's start, the last one's end.
      {"Numbers2=1,O,13,21,E,14,22\nNumbers1=0,O,1,11,E,2,12,-1,-1\n", {1, 21, 2, 22}, ""},
      // A side with none; letters after a number keep the numeric part.
      {"Numbers1=0,N,0,0,B,12A,30B\n", {0, 0, 12, 30}, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.numeros);
    TCjtoPolilineasCoords c(nullptr);
    DString e;
    // The street has three points, so an interval starting at point 1 has a vertex to start from.
    ASSERT_TRUE(Lee_Texto(std::string("[POLYLINE]\nType=0x6\nLabel=Main St\nRoadID=5\n") + k.numeros +
                              "Data0=(41,2),(41.1,2),(41.2,2)\n[END]\n",
                          c, e))
        << e.c_str();
    ASSERT_EQ(c.Numero(), 1);
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(c.lineas[0].ruta, nullptr);
    const TExtRoutingInfo& r = *c.lineas[0].ruta;
    for (int i = 0; i < 4; i++) EXPECT_EQ(r.numeros[i], k.esperados[i]) << i;
    EXPECT_STREQ(r.lpostcode.c_str(), k.lzip);
  }
  TCjtoPolilineasCoords c(nullptr);
  DString e;
  // X is not an accepted side style, and it makes the whole read fail instead of skipping the
  // line.
  EXPECT_FALSE(Lee_Texto("[POLYLINE]\nType=0x6\nNumbers1=0,X,1,3,E,2,4\nData0=(41,2),(41.1,2)\n[END]\n", c, e));
  EXPECT_NE(std::string(e.c_str()).find("bad Numbers line"), std::string::npos) << e.c_str();
}
