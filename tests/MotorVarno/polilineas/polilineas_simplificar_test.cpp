// Simplification of entities in a projection's plane: what stays, rings, and rejection.
#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"

namespace {

// Sets the kind first, then encodes each (lon, lat) pair through TPuntoGrados, longitude first.
// Ring sizes are left alone, so a polygon with islands must fill anillos afterwards.
void Pon(TPolilineaCoords& l, uint8_t tipo, const std::vector<std::pair<double, double>>& v) {
  l.tipo_linea = tipo;
  for (auto [lon, lat] : v) {
    TPuntoCoord p;
    p = TPuntoGrados(lon, lat);
    l.Anyade_Punto(p);
  }
}

// Registro_Iniciado() runs before Set_Proyeccion, so the projection is chosen with the registry
// already started.
TProyeccion Mercator() {
  Registro_Iniciado();
  TProyeccion p;
  p.Set_Proyeccion(PROY_MERCATOR);
  return p;
}

}  // namespace

TEST(PolilineasSimplificar, LinesKeepTheirEndsAndWhatLiesBeyondTheTolerance) {
  const TProyeccion m = Mercator();
  // A wiggle of about 0.1 m in a 220 m line, then a 110 m corner.
  for (auto [tolerancia, quedan] : {std::pair{0.01, 4}, {1.0, 3}, {1000.0, 2}}) {
    TPolilineaCoords l(nullptr);
    Pon(l, TIPO_LINEA_LINEA, {{0, 0}, {0.001, 0.000001}, {0.002, 0}, {0.002, 0.001}});
    // False means the entity is kept. The 0.000001 degree wiggle is about 0.11 m: a tolerance of
    // 0.01 keeps all 4 points, 1.0 drops the wiggle, and 1000 also swallows the 110 m corner,
    // leaving the two ends.
    EXPECT_FALSE(l.Reduccion_Douglas_Peucker(m, tolerancia, tolerancia * tolerancia)) << tolerancia;
    EXPECT_EQ(l.Numero_Puntos(), quedan) << tolerancia;
    EXPECT_EQ(l.puntos_planos.Numero(), quedan) << "the plane vertices follow";
    EXPECT_EQ(l.Punto(quedan - 1).lat, TPuntoCoord::Codifica(0.001));
  }
  TPolilineaCoords punto(nullptr);
  Pon(punto, TIPO_LINEA_PUNTO, {{1, 1}});
  EXPECT_FALSE(punto.Reduccion_Douglas_Peucker(m, 1e6, 1e12));
  EXPECT_EQ(punto.Numero_Puntos(), 1);
}

TEST(PolilineasSimplificar, PolygonsLoseCollapsedIslandsAndAreRejectedWhenSmall) {
  const TProyeccion m = Mercator();
  // A square of about 1.1 km with a 11 m square island.
  auto poligono = [](TPolilineaCoords& l) {
    Pon(l, TIPO_LINEA_POLIGONO,
        {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}, {0, 0},
         {0.004, 0.004}, {0.0041, 0.004}, {0.0041, 0.0041}, {0.004, 0.0041}, {0.004, 0.004}});
    // Points per ring, in order. Each ring repeats its first point to close, so the two squares
    // take 5 + 5 of the 10 points.
    l.anillos = {5, 5};
  };
  TPolilineaCoords a(nullptr);
  poligono(a);
  EXPECT_FALSE(a.Reduccion_Douglas_Peucker(m, 1, 1));
  EXPECT_EQ(a.anillos, (std::vector<int32_t>{5, 5}));

  TPolilineaCoords b(nullptr);
  poligono(b);
  // The 11 m island collapses under 50 m. The outer square, about 1.2 million square metres,
  // passes the 2500 minimum. With one ring left, anillos becomes empty instead of {5}.
  EXPECT_FALSE(b.Reduccion_Douglas_Peucker(m, 50, 2500));
  EXPECT_EQ(b.Numero_Puntos(), 5) << "the island is gone";
  EXPECT_TRUE(b.anillos.empty());

  TPolilineaCoords c(nullptr);
  poligono(c);
  EXPECT_TRUE(c.Reduccion_Douglas_Peucker(m, 1, 1e7)) << "smaller than the area";
  TPolilineaCoords d(nullptr);
  poligono(d);
  EXPECT_TRUE(d.Reduccion_Douglas_Peucker(m, 1e5, 1)) << "the ring collapses";
}
