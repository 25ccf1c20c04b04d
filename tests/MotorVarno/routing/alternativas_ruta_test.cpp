// Junction alternatives on a flat view of 0.5 pixels per metre: each way's arrow 40 pixels
// along it from the junction, picked within 20 pixels of its end, highlighted under the
// pointer, the priority mark, and the view's centring on the junction.
#include "MotorVarno/routing/alternativas_ruta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

namespace {

const double kX = 430000, kY = 4580000;  // UTM 31 metres at the view's centre

TPuntoCoord U(double dx, double dy) {
  TPuntoCoord p;
  p.Set_UTM("31T", kX + dx, kY + dy);
  return p;
}

// A way from the junction through the points (metres east and north of it).
TAlternativaRuta* Camino(std::initializer_list<std::pair<double, double>> puntos, int fin) {
  TAlternativaRuta* a = new TAlternativaRuta();
  a->geometria.Anyade_Punto(U(0, 0));
  for (auto& p : puntos) a->geometria.Anyade_Punto(U(p.first, p.second));
  a->punto_fin = a->geometria.Punto(a->geometria.Numero_Puntos() - 1);
  a->nodo_fin = fin;
  return a;
}

struct Vista : vista_prueba::LienzoMapa {
  Vista() : LienzoMapa(400, 400, kX, kY, 0.5f) {}
};

TEST(TAlternativasRuta, ArrowsEndFortyPixelsAlongTheirWay) {
  Carga_Tabla_Datums();
  Vista v;
  struct Caso {
    std::initializer_list<std::pair<double, double>> puntos;
    int dx, dy;  // the arrow's end from the junction, pixels
  } const casos[] = {
      {{{100, 0}}, 40, 0},                 // every point within 100 pixels: towards the last
      {{{0, 50}, {0, 150}}, 0, -40},       // the first point 100 pixels and metres away
      {{{60, 0}, {60, 600}}, 3, -39},      // towards (30, -300) pixels
      {{{0.4, 0}}, 0, 0},                  // no length on the screen: no arrow
  };
  for (const Caso& c : casos) {
    std::unique_ptr<TAlternativaRuta> a(Camino(c.puntos, 1));
    TPointIG i, f;
    a->Calcula_PuntFin(v, i, f);
    EXPECT_NEAR(i.x, 200, 1);
    EXPECT_NEAR(i.y, 200, 1);
    EXPECT_NEAR(f.x - i.x, c.dx, 1) << c.dx << " " << c.dy;
    EXPECT_NEAR(f.y - i.y, c.dy, 1) << c.dx << " " << c.dy;
  }
}

TEST(TAlternativasRuta, PickHighlightAndPriority) {
  Carga_Tabla_Datums();
  Vista v;
  TAlternativasRuta a;
  a.posicion = U(0, 0);
  TPuntoCoord p;
  float rumbo, velocidad, zoom;
  bool parado;
  int modo;
  EXPECT_FALSE(a.GetCoordsView(0, p, rumbo, parado, velocidad, modo, 0, zoom)) << "nothing to show yet";
  a.Anyade(Camino({{200, 0}}, 7));   // east: arrow end at (240, 200)
  a.Anyade(Camino({{0, 200}}, 8));   // north: (200, 160)
  ASSERT_TRUE(a.GetCoordsView(0, p, rumbo, parado, velocidad, modo, 0, zoom));
  EXPECT_EQ(p, a.posicion);
  EXPECT_EQ(rumbo, -10);
  EXPECT_TRUE(parado);
  EXPECT_EQ(modo, 2);

  TPointIG j, este, norte;
  ASSERT_TRUE(v.cvar(a.posicion, j));
  a.Alternativa(0).Calcula_PuntFin(v, j, este);
  a.Alternativa(1).Calcula_PuntFin(v, j, norte);
  EXPECT_EQ(a.Busca(v, TPointIG(este.x + 10, este.y + 9)), 0);
  EXPECT_EQ(a.Busca(v, TPointIG(este.x + 10, este.y + 10)), -1) << "20 pixels away is too far";
  EXPECT_EQ(a.Busca(v, TPointIG(norte.x, norte.y - 5)), 1);

  // Over an arrow: highlighted and drawn; over the same again: nothing drawn; off every
  // arrow: the highlight goes and the set is drawn again.
  a.Pinta_MouseOver(v, TPointIG(norte.x, norte.y + 1));
  EXPECT_EQ(a.senyalado, 1);
  EXPECT_GT(v.Pintados(), 0);
  EXPECT_EQ(v(j.x, j.y), 0x000000u) << "the junction in black";
  v.bmp.SetAllPixels(TColorIG(0xFFFFFF));
  a.Pinta_MouseOver(v, TPointIG(norte.x + 1, norte.y));
  EXPECT_EQ(v.Pintados(), 0);
  a.Pinta_MouseOver(v, TPointIG(300, 300));
  EXPECT_EQ(a.senyalado, -1);
  EXPECT_GT(v.Pintados(), 0);

  // Priority: the first way, or the second when the first goes back; then the last with
  // turn flag A that does not go back.
  a.nodo_entrada = 7;
  a.SetSenyaladoPrioritario();
  EXPECT_EQ(a.senyalado, 1);
  a.Anyade(Camino({{-200, 0}}, 9));
  a.Alternativa(2).giro_a = true;
  a.Alternativa(0).giro_a = true;
  a.SetSenyaladoPrioritario();
  EXPECT_EQ(a.senyalado, 2);
  TAlternativasRuta una;
  una.nodo_entrada = 7;
  una.Anyade(Camino({{200, 0}}, 7));
  una.SetSenyaladoPrioritario();
  EXPECT_EQ(una.senyalado, 0);

  // Emptied, the set keeps its junction and no longer asks for the view.
  a.Vacia();
  EXPECT_EQ(a.Numero(), 0);
  EXPECT_EQ(a.posicion, U(0, 0));
  EXPECT_EQ(a.senyalado, -1);
  EXPECT_FALSE(a.GetCoordsView(0, p, rumbo, parado, velocidad, modo, 0, zoom));
  EXPECT_EQ(a.Busca(v, este), -1);
}

}  // namespace
