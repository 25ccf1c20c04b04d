// The network compiler on small vector maps: which lines become roads, their speed classes,
// the cuts at shared vertices, the joints and the crowded joints of the compiled network.
#include "MotorVarno/vectorial/red_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "red_creator_prueba.h"

using red_creator_prueba::Mapa;

namespace {

TNodoMapa2* NodoMapaCrt(TRedMapa& red, int id) {
  TNodoMapa3 v;
  red.GetNodo3(id, v, -1);
  return v.nodo;
}

TEST(RedCreator, SpeedClassesComeFromTheLayerAndTheRoutingRecord) {
  struct Caso {
    float capa;   // m/s
    int record;   // km/h, 0 none
    int clase;
  } casos[] = {{0, 0, 1}, {-5, 0, 1}, {13.8889f, 0, 10}, {50, 0, 31}, {1000, 0, 31}, {13.9f, 200, 31}, {13.9f, 50, 10}};
  for (const Caso& k : casos) {
    Mapa m(k.capa);
    TPolilineaCoords& l = m.Linea({{0, 0}, {100, 0}});
    if (k.record) l.Act_Routing().speed = (uint8_t)k.record;
    TRedCreator c;
    TListaCarreteras v;
    c.Rellena_Vector_TCarretera3(m.m, v, nullptr, -1, 0, false);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->Velocidad(), k.clase) << k.capa << " " << k.record;
  }
}

TEST(RedCreator, OnlyOpenRoutableLinesBecomeRoads) {
  Mapa m;
  m.Linea({{0, 0}, {100, 0}});
  m.Linea({{0, 0}, {100, 0}, {100, 100}, {0, 0}});  // closed
  m.Linea({{0, 0}, {0, 0.05}});                      // 0.05 m
  m.Linea({{0, 0}, {100, 0}}).tipo_linea = TIPO_LINEA_POLIGONO;
  m.Linea({{0, 0}, {100, 0}}, 7);                    // no such layer
  m.Linea({{0, 0}, {100, 0}}).Act_Routing().flags = TExtRoutingInfo::kRoutingRoundabout | TExtRoutingInfo::kRoutingRamp;
  TRedCreator c;
  TListaCarreteras v;
  c.Rellena_Vector_TCarretera3(m.m, v, nullptr, -1, 0, false);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->Tipo(), 1);
  EXPECT_EQ(v[1]->Tipo(), 0) << "a ramp flag after the roundabout flag";
}

// A vertex shared by two other roads' ends is recorded twice but cut once; roads that cross
// between vertices are not cut; a shared vertex is.
TEST(RedCreator, RoadsAreCutOnceAtSharedVertices) {
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::pair<double, double>>> lineas;
    int nodos, enlaces;
  } casos[] = {
      {"two ends on one vertex", {{{0, 0}, {100, 0}, {200, 0}}, {{100, 0}, {100, 100}}, {{100, 0}, {100, -100}}}, 5, 4},
      {"crossing without vertex", {{{0, 0}, {200, 0}}, {{100, -100}, {100, 100}}}, 4, 2},
      {"crossing at vertices", {{{0, 0}, {100, 0}, {200, 0}}, {{100, -100}, {100, 0}, {100, 100}}}, 5, 4},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Mapa m;
    for (auto& l : k.lineas) m.Linea(l);
    TRedCreator c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 1.0, true, 1000, false)) << error.c_str();
    EXPECT_EQ(red.NumNodos(), k.nodos);
    int entradas = 0;
    for (int n = 0; n < red.NumNodos(); n++) entradas += NodoMapaCrt(red, n)->NumVecinos();
    EXPECT_EQ(entradas, 2 * k.enlaces);
  }
}

// Ends within the tolerance share a joint at their mean position; ends beyond it do not.
TEST(RedCreator, EndsWithinTheToleranceJoinAtTheirMean) {
  Mapa m;
  m.Linea({{0, 0}, {100, 0}});
  m.Linea({{100.6, 0}, {200, 0}});
  m.Linea({{100.3, 0}, {100.3, 100}});
  m.Linea({{0.4, 0}, {0.4, 100}});
  TRedCreator c;
  TRedMapa red;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 2.0, false, 1000, false));
  // Three ends meet near (100, 0) and two near (0, 0): 8 ends, 5 joints.
  EXPECT_EQ(red.NumNodos(), 5);
  float lim = 1e-6f;
  int nodo = -1;
  TCarretPunt cp;
  ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(red_creator_prueba::Pm(100.3, 0), lim, true, nodo, cp));
  EXPECT_NEAR(red.GetNodoCoords(nodo).Lon(), red_creator_prueba::Pm(100.3, 0).Lon(), 1e-6);
  EXPECT_EQ(NodoMapaCrt(red, nodo)->NumVecinos(), 3);
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 0.01, false, 1000, false));
  EXPECT_EQ(red.NumNodos(), 8);
}

// Eight roads meeting in one place: a joint of 7 and one of 3, in the detailed and in the
// simplified network.
TEST(RedCreator, AJointOfEightRoadsSplitsInEveryNetwork) {
  for (int nivel : {-1, 1}) {
    Mapa m;
    for (int i = 0; i < 8; i++) {
      const double a = i * M_PI / 4;
      m.Linea({{0, 0}, {100 * std::cos(a), 100 * std::sin(a)}}).nivel_red = 1;
    }
    TRedCreator c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, nivel, 1.0, false, 1000, false)) << error.c_str();
    ASSERT_EQ(red.NumNodos(), 10);
    std::vector<int> cuentas;
    for (int n = 0; n < red.NumNodos(); n++)
      if (NodoMapaCrt(red, n)->NumVecinos() > 1) cuentas.push_back(NodoMapaCrt(red, n)->NumVecinos());
    EXPECT_EQ(cuentas, (std::vector<int>{7, 3})) << nivel;
  }
}

}  // namespace
