// The polyline set's edits under the pointer that need no view: growing at either end, the
// point entity's single point, insertion places, repeated vertices, joinable lines and the
// nearest segment.
#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

TPuntoCoord G(double lon, double lat) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat, 0);
  return c;
}

TPolilineaCoords& Linea(TCjtoPolilineasCoords& s, std::vector<std::pair<double, double>> pts, int tipo = 4) {
  TPolilineaCoords* l = new TPolilineaCoords(&s);
  l->tipo_linea = (uint8_t)tipo;
  for (auto& p : pts) l->Anyade_Punto(G(p.first, p.second));
  s.Anyade_Linea(*l);
  return *l;
}

TEST(PolilineasClick, GrowingGoesToTheSelectedEnd) {
  struct Caso {
    int vertice;   // selected before
    int puntos;    // of the line before
    int posicion;  // of the new vertex
  };
  for (const Caso& c : {Caso{0, 3, 0}, Caso{2, 3, 3}, Caso{-1, 3, 3}, Caso{0, 1, 1}, Caso{-1, 0, 0}}) {
    SCOPED_TRACE(c.vertice * 10 + c.puntos);
    TCjtoPolilineasCoords s(nullptr);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < c.puntos; i++) pts.push_back({2 + 0.01 * i, 41});
    TPolilineaCoords& l = Linea(s, pts);
    s.linea_select = 0;
    s.vertice_select = c.vertice;
    ASSERT_TRUE(s.Click_Crecer_Linea(G(3, 42), -1, -1, nullptr, true));
    EXPECT_EQ(l.Punto(c.posicion), G(3, 42));
    EXPECT_EQ(s.vertice_select, c.posicion);
  }
}

TEST(PolilineasClick, SnapsToAnotherLinesVertexAndRefusesASecondPointOfAPointEntity) {
  TCjtoPolilineasCoords s(nullptr);
  TPolilineaCoords& a = Linea(s, {{2, 41}, {2.1, 41}});
  Linea(s, {{2.5, 41.5}, {2.6, 41.5}});
  TPolilineaCoords& p = Linea(s, {{2.2, 41.2}}, TIPO_LINEA_PUNTO);
  s.Selecciona_Vertices(0, 1);
  ASSERT_TRUE(s.Click_Crecer_Linea(G(3, 42), 1, 0, nullptr, true));
  EXPECT_EQ(a.Punto(2), G(2.5, 41.5));
  EXPECT_TRUE(s.Lineas_Interseccionables(0, 1));
  EXPECT_FALSE(s.Lineas_Interseccionables(0, 2));
  EXPECT_FALSE(s.Lineas_Interseccionables(0, -1));
  s.Selecciona_Vertices(2, 0);
  EXPECT_FALSE(s.Click_Crecer_Linea(G(3, 42), -1, -1, nullptr, true));
  EXPECT_EQ(p.Numero_Puntos(), 1);
}

TEST(PolilineasClick, InsertionGoesIntoTheSegmentOrBeforeTheFirstPoint) {
  TCjtoPolilineasCoords s(nullptr);
  TPolilineaCoords& l = Linea(s, {{2, 41}, {2.1, 41}, {2.2, 41}});
  s.Selecciona_Vertices(0, 0);
  s.segmento_insercion[0] = 1, s.segmento_insercion[1] = 2;
  ASSERT_TRUE(s.Click_Crecer_Linea_Insert(G(2.15, 41.1), 0, nullptr, true));
  EXPECT_EQ(l.Punto(2), G(2.15, 41.1));
  s.segmento_insercion[0] = 0, s.segmento_insercion[1] = -1;
  ASSERT_TRUE(s.Click_Crecer_Linea_Insert(G(1.9, 41), 0, nullptr, true));
  EXPECT_EQ(l.Punto(0), G(1.9, 41));
  EXPECT_EQ(l.Numero_Puntos(), 5);
  // Without a segment: after the selected vertex.
  s.Selecciona_Vertices(0, 4);
  ASSERT_TRUE(s.Click_Crecer_Linea_Insert(G(2.3, 41), 0, nullptr, true));
  EXPECT_EQ(l.Punto(5), G(2.3, 41));
}

TEST(PolilineasClick, RepeatedVerticesAndTheNearestSegment) {
  TCjtoPolilineasCoords s(nullptr);
  // A ring closed on its first vertex that touches itself at vertex 4.
  TPolilineaCoords& r = Linea(s, {{2, 41}, {2.1, 41}, {2.1, 41.1}, {2, 41.1}, {2.1, 41}, {2, 41}}, TIPO_LINEA_POLIGONO);
  int otro;
  EXPECT_FALSE(r.Complex_Punto_Doble(0, otro));
  EXPECT_FALSE(r.Complex_Punto_Doble(5, otro));
  ASSERT_TRUE(r.Complex_Punto_Doble(4, otro));
  EXPECT_EQ(otro, 1);
  EXPECT_FALSE(r.Complex_Punto_Doble(2, otro));
  int a, b;
  TPuntoCoord cercano;
  ASSERT_TRUE(r.Localiza_Segmento_Polilinea(G(2.12, 41.05), a, b, 0, 0, &cercano));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_NEAR(cercano.Lon(), 2.1, 1e-6);
  EXPECT_NEAR(cercano.Lat(), 41.05, 1e-5);  // a metre, on the tangent plane
  // About 1.7 km away: refused within a kilometre.
  EXPECT_FALSE(r.Localiza_Segmento_Polilinea(G(2.12, 41.05), a, b, 1000, 0, nullptr));
}

}  // namespace
