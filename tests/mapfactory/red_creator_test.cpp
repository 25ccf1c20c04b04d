// The network compiler on a small grid of lines: three west-east and three south-north lines
// 100 m apart, which meet at the corners and cross inside.
#include "mapfactory/red_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

const double kLat0 = 41.0, kLon0 = 2.0;
const double kGradoLat = 1.0 / 111319.49;
const double kGradoLon = kGradoLat / std::cos(kLat0 * M_PI / 180);

TPuntoCoord En(double x, double y) {
  TPuntoCoord p;
  p = TPuntoGrados(kLon0 + x * kGradoLon, kLat0 + y * kGradoLat);
  return p;
}

void Linea(TMapaVectorial& m, std::vector<std::pair<double, double>> pts, int tipo = TIPO_LINEA_LINEA) {
  TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
  l->tipo_linea = (uint8_t)tipo;
  for (auto& p : pts) l->Anyade_Punto(En(p.first, p.second));
  m.cjto.Anyade(l);
}

// # grid: west-east lines at y = 0, 100, 200 and south-north lines at x = 0, 100, 200, each
// 200 m long; desvio moves the east end of the northern west-east line that far north, off
// the corner it shares with the eastern line.
void Rejilla(TMapaVectorial& m, double desvio = 0) {
  for (int k = 0; k < 3; k++) Linea(m, {{0, k * 100.0}, {200, k * 100.0 + (k == 2 ? desvio : 0)}});
  for (int k = 0; k < 3; k++) Linea(m, {{k * 100.0, 0}, {k * 100.0, 200}});
}

struct Resultado {
  bool ok;
  int nodos, aristas;
};

Resultado Compila(TMapaVectorial& m, double tolerancia, bool intersecciones, TRedMapaMemoria* salida = nullptr) {
  TRedCreator c;
  TRedMapaMemoria red;
  DString error, avisos;
  bool ok = c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, tolerancia, avisos, intersecciones, true,
                                  1000, true);
  if (salida) *salida = red;
  return {ok, red.NumNodos(), (int)red.aristas.size()};
}

TEST(RedCreator, EndsMergeWithinTheToleranceAndCrossingsAreCutWhenAsked) {
  struct Caso {
    double desvio, tolerancia;
    bool intersecciones;
    int nodos, aristas;
  } casos[] = {
      // Ends only: 4 corners and 4 mid-side ends, one edge per line.
      {0, 0.5, false, 8, 6},
      // An end 0.3 m off still meets its partner within 0.5 m, not within 0.1 m.
      {0.3, 0.5, false, 8, 6},
      {0.3, 0.1, false, 9, 6},
      // Crossings: every grid point is a node and each line gives two pieces.
      {0, 0.5, true, 9, 12},
  };
  for (const Caso& k : casos) {
    TMapaVectorial m(nullptr);
    Rejilla(m, k.desvio);
    Resultado r = Compila(m, k.tolerancia, k.intersecciones);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.nodos, k.nodos) << k.desvio << " " << k.tolerancia << " " << k.intersecciones;
    EXPECT_EQ(r.aristas, k.aristas) << k.desvio << " " << k.tolerancia << " " << k.intersecciones;
  }
}

TEST(RedCreator, EdgesJoinTheNodesOfTheirLineWithItsLengthAndCodes) {
  TMapaVectorial m(nullptr);
  Rejilla(m);
  TRedMapaMemoria red;
  ASSERT_TRUE(Compila(m, 0.5, true, &red).ok);
  std::set<std::pair<int, int>> vistos;
  for (const TAristaRed& e : red.aristas) {
    EXPECT_NEAR(e.longitud, 100, 0.5);
    EXPECT_GT(e.tmc, 0);
    EXPECT_NE(e.nodo_a, e.nodo_b);
    EXPECT_TRUE(vistos.insert({std::min(e.nodo_a, e.nodo_b), std::max(e.nodo_a, e.nodo_b)}).second)
        << "no two edges join the same nodes";
  }
  // The middle node meets four edges.
  float radio = 1;
  int nodo = -1;
  TPosCarretera pos;
  ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(En(100, 100), radio, false, nodo, pos));
  EXPECT_EQ(red.Aristas_Nodo(nodo).size(), 4u);
}

TEST(RedCreator, PolygonsAndPointsAreNoRoadsAndCellsHoldAtMostTheLimit) {
  TMapaVectorial m(nullptr);
  Linea(m, {{0, 0}, {50, 0}, {50, 50}}, TIPO_LINEA_POLIGONO);
  Linea(m, {{10, 10}}, TIPO_LINEA_PUNTO);
  TRedCreator c;
  TRedMapaMemoria red;
  DString error, avisos;
  EXPECT_FALSE(c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, 0.5, avisos, false, true, 1000, false));
  EXPECT_GT(error.strlen(), 0u);

  Rejilla(m);
  Linea(m, {{500, 500}});  // one point: left out with a note
  avisos = "";
  ASSERT_TRUE(c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, 0.5, avisos, true, true, 4, false));
  EXPECT_EQ(red.num_celdas, 3);
  EXPECT_GT(avisos.strlen(), 0u);
  for (const TAristaRed& e : red.aristas) EXPECT_EQ(e.tmc, -1);
  std::vector<int> por_celda(red.num_celdas, 0);
  for (int k : red.celda_nodo) por_celda[k]++;
  for (int n : por_celda) EXPECT_LE(n, 4);
}

}  // namespace
