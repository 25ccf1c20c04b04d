/*
 * Feeds polylines in plain degrees to a level of the map writer and checks the pieces that land in
 * its cells. Most tests build a grid with Nivel, add a Linea through Anyade and read the records
 * back through Dib, where punto_inicial is a record's offset into the cell's shared point pool,
 * puntsf. Cut polygons are judged mainly by their summed area, so the tests don't fix where the
 * joins fall. Later tests turn to record fields, growth of the pool, a cell loaded from an
 * editable file, and the lifetime of names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "tests/MotorVarno/vectorial_fast/mapa_vectorial_fast_creator_support.h"
#include "tests/support/TestSupport.h"

using creador_test::Area;
using creador_test::Linea;
using creador_test::Nivel;

namespace {

// Leaves out a repeated closing point, so two squares can be joined into one point list and told
// apart again by ring counts of 4.
std::vector<std::pair<double, double>> Cuadrado_Cortes(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

}  // namespace

TEST(CreadorCortes, LongLineIsSplitIntoPiecesSharingTheirEnds) {
  // x runs from 1 to 1 + 2999 * 0.002 = 6.998 and y stays within 4.5..5.5, well inside the single
  // 10 x 10 cell, so a cut can come from the point limit but not from a border.
  Nivel nv(1, 1, 10, 10);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 3000; i++) pts.push_back({1 + i * 0.002, 5 + 0.5 * std::sin(i * 0.01)});
  auto l = Linea(pts);
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 7, -1, -1, nullptr, 1));
  TDibVect& d = nv.Dib(0, 0);
  // One record holds at most 2047 points, so 3000 need two; with the join stored twice that is
  // 3001, still under 2 * 2047 = 4094.
  ASSERT_EQ(d.NumPolilineas(), 2);
  int total = 0;
  for (int k = 0; k < d.NumPolilineas(); k++) {
    EXPECT_LE(d.Poli(k).GetNumPunts(), 2047);
    EXPECT_EQ(d.Poli(k).GetId(), 7);
    total += d.Poli(k).GetNumPunts();
  }
  EXPECT_EQ(total, 3000 + 1);  // one shared point
  // The join is compared exactly, not within a tolerance: both pieces have to hold the same float
  // pair, or a gap could open between them.
  const TPolilineaFast &a = d.Poli(0), &b = d.Poli(1);
  const vector2Df fin = d.puntsf[a.punto_inicial + a.GetNumPunts() - 1], ini = d.puntsf[b.punto_inicial];
  EXPECT_EQ(fin.x, ini.x);
  EXPECT_EQ(fin.y, ini.y);
  // Every source point is there, in order.
  for (int k = 0, i = 0; k < 2; k++)
    for (int j = k ? 1 : 0; j < d.Poli(k).GetNumPunts(); j++, i++)
      ASSERT_FLOAT_EQ(d.puntsf[d.Poli(k).punto_inicial + j].x, (float)pts[(size_t)i].first) << i;
}

TEST(CreadorCortes, LinesAreCutAtCellBorders) {
  // Two cells side by side, each 0..1 degree tall.
  struct Caso {
    const char* nombre;
    std::vector<std::pair<double, double>> pts;
    int piezas_izq, piezas_der;
    // Point counts of the left cell's pieces in record order; it needs piezas_izq entries, because
    // the check indexes it that far.
    std::vector<int> puntos_izq;
  };
  // Left cell of the re-entry case: (0.2, 0.5), (0.5, 0.5) and the crossing (0.5, 1) make 3
  // points, then the crossing (0.7, 1) and (0.7, 0.5) make 2.
  const Caso casos[] = {
      // Crosses the left cell from below to above: one piece of its two crossings.
      {"through", {{0.5, -0.5}, {0.5, 1.5}}, 1, 0, {2}},
      // Leaves the left cell and comes back: the re-entry starts a new piece.
      {"re-entry", {{0.2, 0.5}, {0.5, 0.5}, {0.5, 1.5}, {0.7, 1.5}, {0.7, 0.5}}, 2, 0, {3, 2}},
      // A point on the shared border belongs to both cells.
      {"border", {{0.5, 0.5}, {1.0, 0.5}, {1.5, 0.5}}, 1, 1, {2}},
  };
  for (const Caso& c : casos) {
    // Cells are one degree wide and tall, so the points at y = -0.5 and y = 1.5 lie outside the
    // map itself and the cut falls on its outer edge.
    Nivel nv(2, 1, 2, 1);
    auto l = Linea(c.pts);
    nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 1);
    TDibVect &izq = nv.Dib(0, 0), &der = nv.Dib(1, 0);
    // Stops the test on a wrong count, since the loop below would otherwise ask for records that
    // don't exist.
    ASSERT_EQ(izq.NumPolilineas(), c.piezas_izq) << c.nombre;
    EXPECT_EQ(der.NumPolilineas(), c.piezas_der) << c.nombre;
    for (int k = 0; k < c.piezas_izq; k++) EXPECT_EQ(izq.Poli(k).GetNumPunts(), c.puntos_izq[(size_t)k]) << c.nombre;
  }
  Nivel nv(2, 1, 2, 1);
  auto l = Linea({{0.5, -0.5}, {0.5, 1.5}});
  nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 1);
  // Fetched after Anyade, because the pool grows as points are added. The two crossings come out
  // top first, the reverse of the source line's direction.
  const vector2Df* p = nv.Dib(0, 0).puntsf;
  EXPECT_FLOAT_EQ(p[0].y, 1.0f);  // the top edge is found first
  EXPECT_FLOAT_EQ(p[1].y, 0.0f);
}

TEST(CreadorCortes, PolygonWithIslandKeepsItsAreaAndLosesTheIsland) {
  // An outer square of 9 square degrees with an island of 1, cut by a 4 x 4 grid: once
  // spanning 3 columns and rows (through the row strips), once inside 2 x 2 cells.
  struct Caso {
    // The same pair serves both axes: x0..x1 is the outer square and h0..h1 the island.
    double x0, x1, h0, h1;
  };
  const Caso casos[] = {{0.5, 3.5, 1.5, 2.5}, {1.2, 2.8, 1.7, 2.3}};
  for (const Caso& c : casos) {
    // With cells of one degree, the indices x and y are also the cell's lower corner, which the
    // bounds check below relies on.
    Nivel nv(4, 4, 4, 4);
    auto pts = Cuadrado_Cortes(c.x0, c.x0, c.x1, c.x1);
    auto isla = Cuadrado_Cortes(c.h0, c.h0, c.h1, c.h1);
    pts.insert(pts.end(), isla.begin(), isla.end());
    auto l = Linea(pts, 3, 2, {4, 4});
    ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 2));
    // First case 3 * 3 - 1 * 1 = 8, second 1.6 * 1.6 - 0.6 * 0.6 = 2.2. A filled island would give
    // 9 or 2.56, far outside the 0.1% tolerance.
    const double esperada = (c.x1 - c.x0) * (c.x1 - c.x0) - (c.h1 - c.h0) * (c.h1 - c.h0);
    double suma = 0;
    int piezas = 0;
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) {
        TDibVect& d = nv.Dib(x, y);
        for (int k = 0; k < d.NumPolilineas(); k++) {
          EXPECT_TRUE(d.Poli(k).EsPoligono());
          EXPECT_EQ(d.Poli(k).GetIdCapa(), 2);
          for (int i = 0; i < d.Poli(k).GetNumPunts(); i++) {
            // Every ring lies in its own cell: an island kept as a ring would not add up.
            const vector2Df& q = d.puntsf[d.Poli(k).punto_inicial + i];
            EXPECT_TRUE(q.x >= x - 1e-4 && q.x <= x + 1 + 1e-4 && q.y >= y - 1e-4 && q.y <= y + 1 + 1e-4);
          }
          suma += Area(d, k);
          piezas++;
        }
      }
    EXPECT_NEAR(suma, esperada, esperada * 0.001) << c.x0;
    // Even the smaller square, 1.2..2.8, reaches into columns and rows 1 and 2, so four cells have
    // a part of it.
    EXPECT_GE(piezas, 4);
  }
}

TEST(CreadorCortes, LongRingIsCutAcrossItsRectangle) {
  Nivel nv(1, 1, 10, 10);
  std::vector<std::pair<double, double>> pts;
  const int n = 5000;
  // A circle of radius 4 around (5, 5) spans 1..9, clear of the cell's borders, so the point limit
  // is what forces the cuts.
  for (int i = 0; i < n; i++) pts.push_back({5 + 4 * std::cos(2 * M_PI * i / n), 5 + 4 * std::sin(2 * M_PI * i / n)});
  auto l = Linea(pts, 3);
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 1));
  TDibVect& d = nv.Dib(0, 0);
  // Two records hold at most 4094 points, too few for 5000 vertices.
  ASSERT_GE(d.NumPolilineas(), 3);
  double suma = 0;
  for (int k = 0; k < d.NumPolilineas(); k++) {
    EXPECT_LE(d.Poli(k).GetNumPunts(), 2047);
    suma += Area(d, k);
  }
  // Area of the regular n-gon itself, n / 2 * r * r * sin(2 pi / n) with r * r = 16, about 50.265;
  // pieces that overlap or leave a gap would shift the sum.
  const double circulo = 0.5 * n * 16 * std::sin(2 * M_PI / n);
  EXPECT_NEAR(suma, circulo, circulo * 1e-4);
}

TEST(CreadorCortes, PolygonOfFewerThanTwoPointsIsSkippedAndCounted) {
  Nivel nv(2, 2, 2, 2);
  auto l = Linea({{0.5, 0.5}}, 3);
  // The skip shows in two ways: Anyade returns false and the level's counter goes up, while the
  // cells stay empty.
  EXPECT_FALSE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 1));
  EXPECT_EQ(nv.n->poligonos_omitidos, 1);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 2; x++) EXPECT_EQ(nv.Dib(x, y).NumPolilineas(), 0);
  // A line of one point is a point, and goes in.
  auto p = Linea({{0.5, 0.5}}, 4);
  EXPECT_TRUE(nv.n->Anyade(*p, nullptr, 0, 1, -1, -1, nullptr, 1));
  EXPECT_EQ(nv.Dib(0, 0).NumPolilineas(), 1);
}

TEST(CreadorCortes, RecordFieldsFromTheEntityAndItsExtras) {
  Nivel nv(1, 1, 10, 10);
  auto l = Linea({{1, 1}, {2, 2}});
  l->nombre = "Main Street";
  l->byte2 = 0x81;
  const uint16_t carriles[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  TListaCarrilesAnyade lista{carriles, 9};
  TInfoAltsBuildingsCreator edificio;
  edificio.altura = 1250;
  edificio.color = 0xf800;
  edificio.altura_base = 300;
  TDatosExtraAnyade extras;
  extras.velocidad = 54;
  extras.carriles = 2;
  extras.flag = 1;
  extras.lista_carriles = &lista;
  extras.edificio = &edificio;
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 0x123457, -1, -1, &extras, 0x2abc));
  // The whole cell is needed here, not just its dib, because the building entries sit beside it.
  // CreaCelda returns the cell Anyade already filled, and the reference is used again after the
  // second Anyade.
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  const TPolilineaFast& p = c.dib.Poli(0);
  EXPECT_EQ(p.GetIdCapa(), 0x2abc);
  EXPECT_EQ(p.GetNumPunts(), 2);
  EXPECT_EQ(p.GetTipo(), 0);
  EXPECT_EQ(p.GetLabelPos(), 0);
  EXPECT_EQ(p.GetId(), 0x123457);
  // Speed is stored as a class, not as given: 54 reads back as 10.
  EXPECT_EQ(p.GetSpeed(), 10);
  // The list's length wins over extras.carriles = 2. The cap touches the count alone: the ninth
  // lane is still there at carriles[8].
  EXPECT_EQ(p.GetNumCarriles(), 7);  // the list's 9, at most 7
  EXPECT_TRUE(p.GetSentidoUnico());
  EXPECT_TRUE(p.GetSentidoContrario());
  EXPECT_TRUE(p.GetFlagRuta());
  EXPECT_EQ(p.label_index, -1);
  EXPECT_STREQ(p.nombre.c_str(), "Main Street");
  ASSERT_NE(p.carriles, nullptr);
  EXPECT_EQ(p.carriles[8], 9);
  ASSERT_NE(p.edificio, nullptr);
  // The record's building is read as 16-bit values by offset: 0 height, 2 colour, 4 base height.
  EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 0), 1250);
  EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 2), 0xf800);
  EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 4), 300);
  ASSERT_EQ(c.edificios_creador.size(), 1u);
  ASSERT_TRUE(c.edificios_creador[0]);
  EXPECT_EQ(c.edificios_creador[0]->altura, 1250);
  // A speed past the 5 bits keeps the top class.
  extras.velocidad = 200;
  // Without a list the plain count is used, and 9 meets the same cap of 7.
  extras.lista_carriles = nullptr;
  extras.carriles = 9;
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, &extras, 1));
  EXPECT_EQ(c.dib.Poli(1).GetSpeed(), 31);
  EXPECT_EQ(c.dib.Poli(1).GetNumCarriles(), 7);
  EXPECT_EQ(c.dib.Poli(1).carriles, nullptr);
}

TEST(CreadorCortes, BuildingInsideOneCellKeepsItsOutline) {
  Nivel nv(2, 2, 2, 2);
  const std::vector<std::pair<double, double>> casa = {{0.2, 0.2}, {0.2, 0.6}, {0.5, 0.7}, {0.6, 0.2}};
  auto l = Linea(casa, 3);
  TInfoAltsBuildingsCreator edificio;
  edificio.altura = 900;
  TDatosExtraAnyade extras;
  extras.edificio = &edificio;
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, &extras, 1));
  TDibVect& d = nv.Dib(0, 0);
  ASSERT_EQ(d.NumPolilineas(), 1);
  ASSERT_EQ(d.Poli(0).GetNumPunts(), 4);
  // Compares vertex by vertex, so the starting corner and the direction must survive as well as
  // the shape. Reading puntsf from 0 works because this is the cell's first record.
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(d.puntsf[i].x, casa[(size_t)i].first, 1e-6);
    EXPECT_NEAR(d.puntsf[i].y, casa[(size_t)i].second, 1e-6);
  }
}

TEST(CreadorCortes, PointPoolGrowsAndFillsWithTheUnsetMark) {
  Nivel nv(1, 1, 1, 1);
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  // The return value is the index of the first new point, which equals the count before the call:
  // 0, then 10, then 15.
  EXPECT_EQ(c.Incre_Punts(10), 0);
  EXPECT_EQ(c.capacidad_punts, 111);  // (0 + 10) x 1.1 + 100
  EXPECT_EQ(c.Incre_Punts(5), 10);
  EXPECT_EQ(c.dib.num_punts, 15);
  // Index 110 is the last slot of the 111 and lies past the 15 points in use, so it shows the mark
  // in reserved space.
  EXPECT_EQ(c.dib.puntsf[110].x, -1.0f);
  EXPECT_EQ(c.Incre_Punts(200), 15);
  // 15 + 200 = 215 no longer fits in 111, so the pool is resized to 236.5 + 100, truncated to 336.
  EXPECT_EQ(c.capacidad_punts, (int)(215 * 1.1 + 100));
}

TEST(CreadorCortes, RowLimitKeepsPiecesToTheBand) {
  Nivel nv(1, 4, 1, 4);
  auto l = Linea({{0.5, 0.5}, {0.5, 3.5}});
  // The limits 1 and 2 are rows, both included. The line crosses rows 0 to 3, but the outer two
  // get nothing; the other tests pass -1, -1 for no band.
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, 1, 2, nullptr, 1));
  const int esperadas[4] = {0, 1, 1, 0};
  for (int y = 0; y < 4; y++) EXPECT_EQ(nv.Dib(0, y).NumPolilineas(), esperadas[y]) << y;
}

TEST(CreadorCortes, WholeCellFromAnEditableVectorFile) {
  varno_test::TempDir dir;
  TMapaVectorial fuente(nullptr);
  fuente.cjto.capas.Anyade_Capa(7, "seven");
  // A line leaving the cell goes in whole; a polygon of one point is skipped.
  for (auto* l : {Linea({{0.2, 0.2}, {3.5, 0.5}, {3.5, 3.5}}, 4, 7).release(), Linea({{0.5, 0.5}}, 3, 7).release()})
    fuente.cjto.Anyade_Linea(*l);
  const std::string f = dir.file("cell.mpv");
  DString error;
  ASSERT_TRUE(fuente.Guarda_MPV(TStringNomFitx(f.c_str()), error, nullptr)) << error.c_str();

  Nivel nv(2, 2, 2, 2);
  ASSERT_TRUE(nv.n->AddCellMPV(0, 0, TStringNomFitx(f.c_str()), TStringNomFitx(""), error)) << error.c_str();
  TDibVect& d = nv.Dib(0, 0);
  ASSERT_EQ(d.NumPolilineas(), 1);
  // The line reaches 3.5, beyond this one-degree cell and the 2 x 2 map, yet keeps its 3 source
  // points: AddCellMPV does not cut as Anyade does.
  EXPECT_EQ(d.Poli(0).GetNumPunts(), 3);
  EXPECT_EQ(d.Poli(0).GetIdCapa(), 7);
  EXPECT_EQ(d.Poli(0).GetId(), 0);
  EXPECT_NEAR(d.puntsf[2].y, 3.5, 1e-6);
  EXPECT_EQ(nv.n->poligonos_omitidos, 1);
  // The line passes through this cell too, at y of about 0.3, but was stored in the cell it was
  // added to.
  EXPECT_EQ(nv.Dib(1, 0).NumPolilineas(), 0);

  EXPECT_FALSE(nv.n->AddCellMPV(0, 0, TStringNomFitx(dir.file("none.mpv").c_str()), TStringNomFitx(""), error));
  EXPECT_GT(error.strlen(), 0);
}

// Vertices on cell edges and lines on the map's edge, with the edges where the projected
// entities put them (the extent comes from the entities): every piece has two different
// points, and every cell the line runs through has its part.
TEST(CreadorCortes, VerticesOnEdgesAndLinesOnTheMapsEdgeLoseNothing) {
  // None of these sizes has an exact binary form, so a border and a vertex meant to coincide can
  // differ in their last bits.
  for (double a : {0.3, 0.7, 1.1}) {
    SCOPED_TRACE(a);
    const int N = 9;
    const double c = a / N;
    // the map's four edges
    std::vector<std::vector<std::pair<double, double>>> lineas = {
        {{a, a * 0.1}, {a, a * 0.2}}, {{a * 0.1, a}, {a * 0.2, a}}, {{0, a * 0.1}, {0, a * 0.2}}, {{a * 0.1, 0}, {a * 0.2, 0}}};
    // zigzags touching every inner edge at a vertex, from either side
    for (int k = 1; k < N; k++)
      for (int j = 0; j < N; j++)
        for (double lado : {-0.3, 0.3}) {
          // Touches vertical edge k halfway up row j. For k = 1, j = 0, lado = -0.3 the points are
          // (0.7c, 0.2c), (c, 0.5c), (0.7c, 0.8c). The next line is the same figure with the axes
          // swapped.
          lineas.push_back({{(k + lado) * c, (j + 0.2) * c}, {k * c, (j + 0.5) * c}, {(k + lado) * c, (j + 0.8) * c}});
          lineas.push_back({{(j + 0.2) * c, (k + lado) * c}, {(j + 0.5) * c, k * c}, {(j + 0.8) * c, (k + lado) * c}});
        }
    TMapaVectorialFastCreator mapa(nullptr);
    mapa.proyeccion.Set_Proyeccion(PROY_LATLON);
    std::vector<std::unique_ptr<TPolilineaCoords>> ls;
    double x1 = 0, y1 = 0;
    for (const auto& pts : lineas) {
      ls.push_back(Linea(pts));
      for (int i = 0; i < ls.back()->Numero_Puntos(); i++) {
        vector2D v;
        ASSERT_TRUE(mapa.proyeccion.Coords_a_Proyeccion(ls.back()->Punto(i), v, -1));
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
    }
    TLevelVectorialFastCreator n(&mapa, 0);
    // The far corner is the largest projected coordinate, not a, so the outer lines lie exactly on
    // the extent. This is why the level is built by hand here, after the lines are projected.
    n.InitCrea(TRectIGd(0, x1, y1, 0), N, N, 1, 12);
    for (auto& l : ls) EXPECT_TRUE(n.Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, 1));
    int edge_pieces = 0;
    for (int y = 0; y < N; y++)
      for (int x = 0; x < N; x++) {
        TDibVect& d = n.CreaCelda(x, y)->dib;
        for (int k = 0; k < d.NumPolilineas(); k++) {
          const TPolilineaFast& p = d.Poli(k);
          bool distintos = false;
          for (int j = 1; j < p.GetNumPunts(); j++) {
            const vector2Df &q = d.puntsf[p.punto_inicial + j], &r = d.puntsf[p.punto_inicial];
            // One point that differs from the first is enough; a piece whose points coincide would
            // be a mere touch stored as a line.
            distintos |= q.x != r.x || q.y != r.y;
          }
          EXPECT_TRUE(distintos) << "cell " << x << "," << y << " piece " << k;
          const vector2Df &q = d.puntsf[p.punto_inicial], &r = d.puntsf[p.punto_inicial + p.GetNumPunts() - 1];
          // True when both ends share a coordinate equal to 0 or the far edge. The edge is
          // narrowed to float because puntsf holds floats, and a double would not compare equal.
          auto en_borde = [&](float u, float v, double b) { return u == v && (u == 0.0f || u == (float)b); };
          if (en_borde(q.x, r.x, x1) || en_borde(q.y, r.y, y1)) edge_pieces++;
        }
      }
    EXPECT_EQ(edge_pieces, 4) << "the lines on the map's four edges";
  }
}

// The cell keeps its polylines' names in a store of its own: short and long names, enough of
// them to fill several of its blocks, read back whole; a name given a copy of its own stays
// after the cell goes.
TEST(CreadorCortes, PolylineNamesLiveInTheCellsStore) {
  std::vector<std::string> nombres;
  for (int i = 0; i < 900; i++) nombres.push_back("L" + std::to_string(i * 37));
  for (size_t n : {size_t(1023), size_t(1024), size_t(1025), size_t(5000)}) nombres.push_back(std::string(n, 'x'));
  nombres.push_back("");
  nombres.push_back("after the long ones");
  // Declared outside the block so that it outlives the level and its cells.
  TPolilineaFast copia;
  {
    Nivel nv(1, 1, 10, 10);
    for (size_t i = 0; i < nombres.size(); i++) {
      auto l = Linea({{1 + i * 0.001, 1}, {2 + i * 0.001, 2}});
      l->nombre = nombres[i].c_str();
      // The index goes in as the id, so a record finds its expected name whatever order the cell
      // keeps.
      ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, (int)i, -1, -1, nullptr, 1));
    }
    TDibVect& d = nv.Dib(0, 0);
    ASSERT_EQ(d.NumPolilineas(), (int)nombres.size());
    for (int k = 0; k < d.NumPolilineas(); k++) {
      const TPolilineaFast& p = d.Poli(k);
      const std::string& esperado = nombres[(size_t)p.GetId()];
      EXPECT_EQ(std::string(p.nombre.c_str()), esperado) << k;
      EXPECT_EQ(p.nombre.strlen(), (int)esperado.size()) << k;
    }
    copia = d.Poli(0);
    TNombrePoli propio;
    propio = d.Poli(0).nombre.c_str();
    // Must happen before the block ends: the name copied along with the record still refers to the
    // cell's store, which goes away with nv.
    copia.nombre = propio;
  }
  EXPECT_STREQ(copia.nombre.c_str(), nombres[(size_t)copia.GetId()].c_str());
}
