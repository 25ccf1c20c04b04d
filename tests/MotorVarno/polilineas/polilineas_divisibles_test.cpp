// Whole-set passes run box by box: roundabouts, short pieces, one-way joins, border joints,
// cutting a line against the set, and the bearing at a line's ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// Metres to degrees of latitude (and of longitude at the equator), on the sphere the
// distances use.
const double kMetrosGradoDiv = 6371008.8 * M_PI / 180;

TPuntoCoord G_Div(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

TPolilineaCoords& Linea_Div(TCjtoPolilineasCoords& c, std::vector<std::pair<double, double>> pts, int capa = 1) {
  TPolilineaCoords* l = new TPolilineaCoords(&c);
  l->tipo_linea = TIPO_LINEA_LINEA;
  l->capa_id = capa;
  for (auto& p : pts) l->Anyade_Punto(G_Div(p.first, p.second));
  c.Anyade(l);
  return *l;
}

int Pasa(TCjtoPolilineasCoords& c, TFuncDivisible f, TFuncDivisibleParams p = TFuncDivisibleParams()) {
  TMonitorProc m;
  return c.Divide_y_Venceras(f, p, m, "test");
}

bool Cerca_Div(const TPuntoCoord& a, double lon, double lat) {
  return std::fabs(a.Lon() - lon) < 1e-6 && std::fabs(a.Lat() - lat) < 1e-6;
}

}  // namespace

TEST(DivisiblesPolilineas, ARoundaboutGivesWayToOneJointAtItsCentre) {
  TCjtoPolilineasCoords c(nullptr);
  // A ring of eight points around (0, 0) in two pieces, and four roads ending on it.
  const double r = 0.0003;
  std::vector<std::pair<double, double>> anillo;
  for (int k = 0; k <= 8; k++) anillo.push_back({r * std::cos(k * M_PI / 4), r * std::sin(k * M_PI / 4)});
  TPolilineaCoords& a = Linea_Div(c, {anillo.begin(), anillo.begin() + 5});
  TPolilineaCoords& b = Linea_Div(c, {anillo.begin() + 4, anillo.end()});
  a.Act_Routing().flags = TExtRoutingInfo::kRoutingRoundabout;
  b.Act_Routing().flags = TExtRoutingInfo::kRoutingRoundabout;
  Linea_Div(c, {{0.01, 0}, {r, 0}});
  Linea_Div(c, {{0, r}, {0, 0.01}});
  Linea_Div(c, {{-0.01, 0}, {-r, 0}});
  Linea_Div(c, {{0, -r}, {0, -0.01}});
  Linea_Div(c, {{0.02, 0.02}, {0.03, 0.03}});  // elsewhere
  TFuncDivisibleParams p;
  p.entidades = 2;  // the roundabout's pieces and its roads fall in different boxes
  EXPECT_EQ(Pasa(c, &TCjtoPolilineasCoords::Elimina_Rotondas, p), 2);
  ASSERT_EQ(c.Numero(), 5);
  int en_centro = 0;
  for (int i = 0; i < 4; i++) {
    const TPolilineaCoords& l = c.lineas[i];
    EXPECT_EQ(l.Numero_Puntos(), 3) << i;
    en_centro += Cerca_Div(l.Punto(0), 0, 0) + Cerca_Div(l.Punto(l.Numero_Puntos() - 1), 0, 0);
    EXPECT_FALSE(l.ruta) << "no roundabout is left";
  }
  EXPECT_EQ(en_centro, 4);
  EXPECT_EQ(c.lineas[4].Numero_Puntos(), 2) << "a road off the roundabout is not touched";

  // Then the roads through the centre join in pairs only where two ends meet: four meet.
  EXPECT_EQ(Pasa(c, &TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas), 0);
}

TEST(DivisiblesPolilineas, ShortPiecesGoByTheLimit) {
  // A piece between two roads, a dead end off one, or a loop; the limit is 100 m.
  struct Caso {
    const char* que;
    double metros;
    int forma;  // 0 between roads, 1 dead end, 2 loop, 3 between a road's end and a road's inner vertex
    int quedan;
    bool unidas;  // the roads then meet
  } casos[] = {
      {"between, 99 m", 99, 0, 2, true},   {"between, 101 m", 101, 0, 3, false},
      {"dead end, 99 m", 99, 1, 2, false}, {"dead end, 101 m", 101, 1, 3, false},
      {"loop, 80 m", 80, 2, 2, false},     {"loop, 120 m", 120, 2, 3, false},
      {"to an inner vertex, 99 m", 99, 3, 3, false},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords c(nullptr);
    const double d = k.metros / kMetrosGradoDiv;
    Linea_Div(c, {{-0.01, 0}, {0, 0}});
    if (k.forma == 3)
      Linea_Div(c, {{d, -0.01}, {d, 0}, {0.01 + d, 0}});
    else
      Linea_Div(c, {{d, 0}, {0.01 + d, 0}});
    if (k.forma == 0 || k.forma == 3) Linea_Div(c, {{0, 0}, {d, 0}});
    if (k.forma == 1) Linea_Div(c, {{0, 0}, {0, d}});
    // A square loop from the first road's end, closing on itself.
    if (k.forma == 2) Linea_Div(c, {{0, 0}, {0, d / 4}, {d / 4, d / 4}, {d / 4, 0}, {0, 0}});
    TFuncDivisibleParams p;
    p.tramo_corto = 100;
    Pasa(c, &TCjtoPolilineasCoords::Elimina_Tramos_Cortos, p);
    ASSERT_EQ(c.Numero(), k.quedan) << k.que;
    const TPuntoCoord fin = c.lineas[0].Punto(1), ini = c.lineas[1].Punto(k.forma == 3 ? 1 : 0);
    EXPECT_EQ(fin == ini, k.unidas) << k.que;
    if (k.unidas) EXPECT_TRUE(Cerca_Div(fin, d / 2, 0)) << k.que << ": the joints meet at the middle";
    if (!k.unidas) EXPECT_TRUE(Cerca_Div(fin, 0, 0)) << k.que << ": the road stays where it was";
  }
}

TEST(DivisiblesPolilineas, LinesJoinOnlyWhereTheyMayContinueEachOther) {
  struct Caso {
    const char* que;
    uint8_t sentido_b;
    bool invertida_b;  // b runs from the far end back to the joint
    const char* nombre_b;
    int capa_b;
    int quedan;
  } casos[] = {
      {"two-way, either direction", 0, true, "A", 1, 1},
      {"one-way head to tail", 1, false, "A", 1, 1},
      {"one-way head to head", 1, true, "A", 1, 2},
      {"another name", 0, false, "B", 1, 2},
      {"another layer", 0, false, "A", 2, 2},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords c(nullptr);
    TPolilineaCoords& a = Linea_Div(c, {{0, 0}, {0.001, 0}});
    TPolilineaCoords& b = k.invertida_b ? Linea_Div(c, {{0.002, 0.0005}, {0.001, 0}}, k.capa_b)
                                        : Linea_Div(c, {{0.001, 0}, {0.002, 0.0005}}, k.capa_b);
    a.nombre = "A";
    b.nombre = k.nombre_b;
    a.sentido = k.sentido_b;
    b.sentido = k.sentido_b;
    Pasa(c, &TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas);
    ASSERT_EQ(c.Numero(), k.quedan) << k.que;
    if (k.quedan == 1) {
      ASSERT_EQ(c.lineas[0].Numero_Puntos(), 3) << k.que;
      EXPECT_TRUE(Cerca_Div(c.lineas[0].Punto(1), 0.001, 0)) << k.que;
      if (k.sentido_b) EXPECT_TRUE(Cerca_Div(c.lineas[0].Punto(0), 0, 0)) << "the one-way direction stays";
    }
  }
  // Three ends at a joint: nothing joins there.
  TCjtoPolilineasCoords c(nullptr);
  Linea_Div(c, {{0, 0}, {0.001, 0}});
  Linea_Div(c, {{0.001, 0}, {0.002, 0}});
  Linea_Div(c, {{0.001, 0}, {0.001, 0.001}});
  EXPECT_EQ(Pasa(c, &TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas), 0);
  EXPECT_EQ(c.Numero(), 3);
}

TEST(DivisiblesPolilineas, OverlappingPolygonsOfALayerBecomeTheirUnion) {
  TCjtoPolilineasCoords c(nullptr);
  auto Cuadrado = [&](double x, double y, double lado, int capa) {
    TPolilineaCoords& p = Linea_Div(c, {{x, y}, {x, y + lado}, {x + lado, y + lado}, {x + lado, y}, {x, y}}, capa);
    p.tipo_linea = TIPO_LINEA_POLIGONO;
  };
  Cuadrado(0, 0, 0.02, 1);
  Cuadrado(0.5, 0.5, 0.02, 1);  // apart
  Cuadrado(0.01, 0.01, 0.02, 1);
  Cuadrado(0.005, 0.005, 0.01, 2);  // another layer
  TFuncDivisibleParams p;
  p.entidades = 2;
  EXPECT_EQ(Pasa(c, &TCjtoPolilineasCoords::Unifica_Poligonos, p), 1);
  ASSERT_EQ(c.Numero(), 3);
  // The united one: 4 + 4 - 1 squares of 0.01 degrees.
  const TPolilineaCoords& u = c.lineas[0];
  double area = 0;
  for (int k = 0; k + 1 < u.Numero_Puntos(); k++)
    area += u.Punto(k).Lon() * u.Punto(k + 1).Lat() - u.Punto(k + 1).Lon() * u.Punto(k).Lat();
  const int n = u.Numero_Puntos();
  area += u.Punto(n - 1).Lon() * u.Punto(0).Lat() - u.Punto(0).Lon() * u.Punto(n - 1).Lat();
  EXPECT_NEAR(std::fabs(area) / 2, 7e-4, 1e-7);
  EXPECT_EQ(c.lineas[1].capa_id, 1);
  EXPECT_EQ(c.lineas[2].capa_id, 2);
}

TEST(DivisiblesPolilineas, JointsOnAVertexOfTheSetBecomeBorderJoints) {
  TCjtoPolilineasCoords c(nullptr);
  for (int i = 0; i < 6; i++) Linea_Div(c, {{i * 0.1, 0}, {i * 0.1 + 0.05, 0.01}, {i * 0.1 + 0.1, 0}});
  std::vector<TExtremoDivisible> j = {
      {0.1, 0, 0},            // a line end, on two lines
      {0.35, 0.01, 0},        // an inner vertex
      {0.35 + 1e-5, 0.01, 0}, // within a joint's precision
      {0.35, 0.0105, 0},      // 55 m away
      {0.02, 0, 0},           // on a segment, not a vertex
      {0.6, 0, 1},            // already marked
  };
  TFuncDivisibleParams p;
  p.entidades = 2;
  p.extremos = &j;
  Pasa(c, &TCjtoPolilineasCoords::Calcula_Extremos_Frontera, p);
  const uint8_t esperado[] = {1, 1, 1, 0, 0, 1};
  for (size_t i = 0; i < j.size(); i++) EXPECT_EQ(j[i].frontera, esperado[i]) << i;
  EXPECT_EQ(c.Numero(), 6) << "the set is not changed";
}

TEST(DivisiblesPolilineas, ALineIsCutIntoRunsOnAndOffTheSet) {
  TCjtoPolilineasCoords c(nullptr);
  Linea_Div(c, {{0, 0}, {1, 0}, {1, 1}});
  struct Caso {
    const char* que;
    std::vector<std::pair<double, double>> linea;
    std::vector<int> fuera, en;  // point counts of the pieces
  } casos[] = {
      {"along, then away", {{0.5, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {3, 0.5}}, {3}, {3}},
      {"away, along, away", {{0, -1}, {0, 0}, {1, 0}, {2, 0}}, {2, 2}, {2}},
      // Both ends lie on the set, the chord between them does not.
      {"a chord", {{0.5, 0}, {1, 0.5}}, {2}, {}},
      {"wholly on", {{0.2, 0}, {0.8, 0}}, {}, {2}},
      {"wholly off", {{5, 5}, {6, 6}}, {2}, {}},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords l(nullptr), fuera(nullptr), en(nullptr);
    TPolilineaCoords& x = Linea_Div(l, k.linea, 7);
    x.nombre = "frontier";
    c.Recorta_Por_Polilineas_Nuevas(x, fuera, en, 0);
    std::vector<int> nf, ne;
    for (int i = 0; i < fuera.Numero(); i++) nf.push_back(fuera.lineas[i].Numero_Puntos());
    for (int i = 0; i < en.Numero(); i++) ne.push_back(en.lineas[i].Numero_Puntos());
    EXPECT_EQ(nf, k.fuera) << k.que;
    EXPECT_EQ(ne, k.en) << k.que;
    for (TCjtoPolilineasCoords* s : {&fuera, &en})
      for (int i = 0; i < s->Numero(); i++) {
        EXPECT_STREQ(s->lineas[i].nombre.c_str(), "frontier") << k.que;
        EXPECT_EQ(s->lineas[i].capa_id, 7) << k.que;
      }
  }
}

TEST(DivisiblesPolilineas, TheBearingAtAnEndLooksAsFarAsAsked) {
  // East 100 m, then north 100 m, then 0.3 m east.
  TCjtoPolilineasCoords c(nullptr);
  const double d = 100 / kMetrosGradoDiv, e = 0.3 / kMetrosGradoDiv;
  TPolilineaCoords& l = Linea_Div(c, {{0, 0}, {d, 0}, {d, d}, {d + e, d}});
  struct Caso {
    int extremo;
    float metros;
    double rumbo;
  } casos[] = {
      {0, 0, M_PI / 2},        // the first segment
      {0, 50, M_PI / 2},       // reached within the first segment
      {0, 120, 0},             // the segment that ends at the first vertex 120 m away: north
      {0, -1, M_PI / 2},       // 20 m
      {1, 50, 0.003},          // from the vertex 100 m back, nearly north
      {1, 120, M_PI / 4 + 0.0015},  // from the first point, north-east
  };
  for (const Caso& k : casos)
    EXPECT_NEAR(std::remainder(l.RumboPunto(k.extremo, k.metros) - k.rumbo, 2 * M_PI), 0, 0.01)
        << k.extremo << " " << k.metros;
  // The last vertex: nothing lies half a metre back from it.
  TPolilineaCoords& corta = Linea_Div(c, {{0, 0}, {e, 0}});
  EXPECT_EQ(corta.RumboPunto(1, 20), 0);
}
