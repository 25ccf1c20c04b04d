// Cell content: coordinates, names, bearings, bridges, and the searches inside one cell.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "TdibVect_support.h"

using namespace celdas_test;

namespace {

// The cell as the reader leaves it: written and read back (packed points).
void Celda_TdibVect(TDibVect& r, Capas& capas, const std::vector<Poli>& polis) {
  // Writes polis with the default 12 bits and reads the bytes into r, so r holds what the codec
  // kept rather than the floats given. The polylines keep the order of polis, which is why the
  // tests use positions in that list as indices. A failed ASSERT leaves only this helper; the
  // calling test carries on with r.
  TDibVect w;
  Llena(w, polis);
  DString error;
  std::string bytes = Escribe(w, capas.capas, 0, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  ASSERT_TRUE(Lee(r, capas.capas, bytes, 0, 15));
}

// The id is kept only for layer 1, the routing layer of Capas; a line on another layer gets
// ID_POLI_NINGUNO whatever id is passed.
Poli Linea_TdibVect(std::vector<std::pair<float, float>> pts, int id = 7, int capa = 1) {
  Poli p;
  p.capa = capa;
  p.pts = std::move(pts);
  p.id = capa == 1 ? id : ID_POLI_NINGUNO;
  return p;
}

}  // namespace

TEST(TDibVect, CellCoordinatesClampAndMap) {
  struct Case {
    int bits, lo, hi, mask;
  };
  // With 10 and 11 bits the top is the mask less 1, with 12 it is the mask less 2. A negative 12
  // keeps the 12-bit mask but halves the usable range to 1024..3072, and 9 gets the limits of 12
  // bits with its own mask of 511.
  const Case cases[] = {{10, 2, 1022, 1023}, {11, 2, 2046, 2047}, {-12, 1024, 3072, 4095}, {12, 2, 4093, 4095},
                        {9, 2, 4093, 511}};
  for (const Case& c : cases) {
    TDibVect d;
    d.SetBitsCodif(c.bits);
    EXPECT_EQ(d.min_codif, c.lo) << c.bits;
    EXPECT_EQ(d.max_codif, c.hi) << c.bits;
    EXPECT_EQ(d.mascara, c.mask) << c.bits;
  }
  TDibVect d;
  d.rect = TRectIGd(0, 1000, 1000, 0);
  d.SetBitsCodif(12);
  d.CalculaMatrix12();
  d.num_punts = 3;
  d.puntsf = (vector2Df*)malloc(3 * sizeof(vector2Df));
  // The first point is outside the cell and the second on its corner, so both must end at the same
  // limits: x at 2, y at 4093.
  d.puntsf[0] = {-50, 2000};
  d.puntsf[1] = {0, 1000};
  d.puntsf[2] = {500, 250};
  ASSERT_TRUE(d.CreaVectorShorts12());
  int x, y;
  d.GetPunts12(0, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 4093);
  d.GetPunts12(1, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 4093);
  // With the float points gone, GetPoint has to work from the packed ones, so the result is exact
  // only to one paso.
  free(d.puntsf);
  d.puntsf = nullptr;
  vector2D v;
  d.GetPoint(2, v);
  EXPECT_NEAR(v.x, 500, d.paso);
  EXPECT_NEAR(v.y, 250, d.paso);
}

TEST(TDibVect, NameOffsets) {
  TDibVect d;
  const char tabla[] = "A\0\0B\0\0";
  d.num_bytes_strings = sizeof tabla;  // with the final zero
  d.strings = new char[sizeof tabla + 2]();
  memcpy(d.strings, tabla, sizeof tabla);
  // Label position 1 before any 2 takes offset 0; a table with fewer names than positions 2
  // leaves the last polylines without one.
  const int lp[] = {1, 2, 0, 1, 2, 2, 1, 2, 1};
  for (int p : lp) d.polilineas.Anyade(-1).SetLabelPos(p);
  EXPECT_FALSE(d.Calcula_labelindex_9());
  // In this table an entry is a letter and two zeros, so entries start at 0, 3 and 6, the last
  // being just the final zero. A position 2 moves to the next entry and a 1 repeats the current
  // one: the 2s give 0, 3, 6 and then -1 once the table is used up. Offset 6 is an empty text,
  // hence the null names of polylines 5 and 6.
  const int esperado[] = {0, 0, -1, 0, 3, 6, 6, -1, -1};
  for (int k = 0; k < 9; k++) EXPECT_EQ(d.Poli(k).label_index, esperado[k]) << k;
  EXPECT_STREQ(d.NombrePolilinea(0), "A");
  EXPECT_STREQ(d.NombrePolilinea(4), "B");
  for (int k : {2, 5, 6, 7}) EXPECT_EQ(d.NombrePolilinea(k), nullptr) << k;
}

TEST(TDibVect, BearingsContinuitiesAndBridges) {
  Capas capas;
  Poli oeste = Linea_TdibVect({{600, 500}, {400, 500}});  // bearing 270, one-way against its points
  oeste.contraria = true;
  Poli norte = Linea_TdibVect({{500, 0}, {500, 1000}, {500, 1000}});
  norte.h1 = norte.h2 = 1;
  Poli punto;
  punto.capa = 3;
  punto.tipo = TPolilineaFast::PUNTO;
  punto.pts = {{0, 0}};
  TDibVect c;
  Celda_TdibVect(c, capas, {oeste, norte, punto});
  EXPECT_EQ(c.GetRumboPunto(0, 0), -1);
  // Several threads asking at once build the bearings once.
  std::vector<std::thread> hilos;
  for (int i = 0; i < 4; i++) hilos.emplace_back([&c] { c.Calcula_Rumbos(); });
  for (auto& h : hilos) h.join();
  // The points run west, 270, but the direction against them turns that into 90. The array holds
  // half the degrees, 45, and GetRumboPunto doubles it.
  EXPECT_EQ(c.rumbos[c.Poli(0).punto_inicial], 45);
  EXPECT_EQ(c.GetRumboPunto(0, 0), 90);
  EXPECT_EQ(c.GetRumboPunto(1, 0), 0);
  EXPECT_EQ(c.GetRumboPunto(1, 1), 90);  // a segment of no length counts as east
  EXPECT_EQ(c.Calc_Diferencia_Rumbos(180, 1, 0), 0);  // two-way: the reversed segment
  // This line runs from y 0 to y 1000, edge to edge of the cell, and gives both bits; the single
  // point gives none even though it sits on the corner.
  EXPECT_EQ(c.GetContinuidadesPolilinea(1), 2 | 1);
  EXPECT_EQ(c.GetContinuidadesPolilinea(2), 0);

  c.alturas = new int16_t[c.num_punts]();
  for (int i = 0; i < c.num_punts; i++) c.alturas[i] = 100;
  c.alturas[c.Poli(1).punto_inicial + 2] = 120;
  c.Poli(0).SetNiveles(1, 1, false);
  c.ModificaAltsPuentes();
  const int16_t* h = c.alturas;
  // Level 1 raises the ends of a line by 5: 100 becomes 105 and 120 becomes 125. The inner point
  // of the second line does not keep its own 100 but lands halfway between the raised ends, at
  // 115, although on the map it coincides with the last point.
  EXPECT_EQ(h[0], 105);
  EXPECT_EQ(h[1], 105);
  int b = c.Poli(1).punto_inicial;
  EXPECT_EQ(h[b], 105);
  EXPECT_EQ(h[b + 1], 115);
  EXPECT_EQ(h[b + 2], 125);
}

TEST(TDibVect, NearestPolyline) {
  Capas capas;
  Poli area;
  area.capa = 2;
  area.tipo = TPolilineaFast::POLIGONO;
  area.pts = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  Poli poi;
  poi.capa = 3;
  poi.tipo = TPolilineaFast::PUNTO;
  poi.pts = {{500, 520}};
  Poli calle = Linea_TdibVect({{400, 500}, {600, 500}}, 42);
  Poli sin_id = Linea_TdibVect({{400, 800}, {600, 800}}, ID_POLI_NINGUNO);
  TDibVect c;
  Celda_TdibVect(c, capas, {area, poi, calle, sin_id});
  struct Case {
    const char* nombre;
    double x, y;
    float tol;
    bool roads, puntos;
    float rumbo;
    int indice;
  };
  // Indices follow the list above: 0 area, 1 point, 2 street, 3 line without id. In the first case
  // the point is 15 units from the query and the street only 5, and the point still wins.
  const Case cases[] = {
      {"a point within reach wins over a nearer line", 500, 505, 10, false, true, 0, 1},
      {"roads only: the line", 500, 505, 10, true, true, 0, 2},
      {"without points: the line", 500, 505, 10, false, false, 0, 2},
      {"a heading of 0 is no heading", 500, 505, 10, false, false, 0, 2},
      {"polygon edge when no line is near", 200, 101, 10, false, true, 0, 0},
      {"roads only never gives a polygon", 200, 101, 10, true, true, 0, -1},
      {"roads only skips lines without id", 500, 801, 10, true, false, 0, -1},
      {"lines without id otherwise", 500, 801, 10, false, false, 0, 3},
      {"a negative tolerance counts as 2", 500, 500.1, -5, false, false, 0, 2},
      {"nothing near", 900, 100, 10, false, true, 0, -1},
  };
  for (const Case& k : cases) {
    vector2D q(k.x, k.y), cerca;
    // Neither -9 is a valid answer, so the cases expecting -1 also check that a failed search
    // writes the index.
    int indice = -9;
    float pos = -9;
    c.Localiza_Polilinea(q, indice, pos, k.tol, 1.0f, false, k.roads, k.rumbo, &cerca, k.puntos);
    EXPECT_EQ(indice, k.indice) << k.nombre;
  }
  // The foot of the perpendicular is the nearest point of the line.
  vector2D q(450, 510), cerca;
  int indice;
  float pos;
  ASSERT_TRUE(c.Localiza_Polilinea(q, indice, pos, 20, 1.0f, false, true, 0, &cerca, false));
  EXPECT_EQ(indice, 2);
  EXPECT_EQ(pos, 0);
  EXPECT_NEAR(cerca.x, 450, 1);
  EXPECT_NEAR(cerca.y, 500, 1);
}

TEST(TDibVect, SegmentFootBeatsVertexAndHeadingPenalty) {
  Capas capas;
  TDibVect c;
  Celda_TdibVect(c, capas, {Linea_TdibVect({{0, 0}, {1000, 0}, {1000, 1000}})});
  vector2D q = c.matriz_mapa * vector2D(2000, 60), no;  // cell units
  vector2D qm(500, 10), cerca;
  float pos, mejor = 1e12f, f = 0;
  // Both ends of the first segment are about 500 units away and its foot only 10, so a search by
  // vertices alone would miss the place.
  ASSERT_TRUE(c.Localiza_Punto_Polilinea(0, qm, pos, mejor, no, f, 3, 0, &cerca));
  EXPECT_EQ(pos, 0);
  EXPECT_NEAR(cerca.x, 500, 1);
  EXPECT_NEAR(cerca.y, 0, 1);
  // Near the corner the northbound segment is nearer; heading east keeps the eastbound one.
  c.Calcula_Rumbos();
  vector2D esquina(995, 8);
  // Each row is a heading and the segment expected. The query is 5 units from the northbound
  // segment and 8 from the eastbound one. As 0 means no heading, north is asked for as 1; at 90
  // the penalty on the northbound segment outweighs its lead of 3 units.
  const int rumbos[][2] = {{0, 1}, {1, 1}, {90, 0}};
  for (auto& r : rumbos) {
    // Reset for each heading, so that the best distance of one search does not limit the next.
    mejor = 1e12f;
    ASSERT_TRUE(c.Localiza_Punto_Polilinea(0, esquina, pos, mejor, no, f, 2, r[0], nullptr));
    EXPECT_EQ(pos, r[1]) << r[0];
  }
  (void)q;
}

TEST(TDibVect, PointsOfInterestByLayerAndName) {
  Capas capas;
  auto poi = [](float x, const char* nombre) {
    Poli p;
    p.capa = 3;
    p.tipo = TPolilineaFast::PUNTO;
    p.pts = {{x, 500}};
    p.nombre = nombre;
    return p;
  };
  TDibVect c;
  Celda_TdibVect(c, capas, {poi(520, "Bar"), poi(500, "Cafe nu"), poi(505, "Bar"), Linea_TdibVect({{500, 500}, {510, 500}})});
  struct Case {
    const char* nombre;
    int capa, desde, indice;
  };
  // The search takes the first match after index desde in cell order, not the nearest: the first
  // case gives 0, at x 520, though point 1 lies right on the query. An empty name matches any
  // name, layer -1 any layer, and capitals match the mixed-case names. Layer 1 holds just a line,
  // so it yields no point.
  const Case cases[] = {
      {"", 3, -1, 0}, {"", -1, -1, 0}, {"", 3, 0, 1}, {"BAR", 3, -1, 0}, {"BAR", 3, 0, 2}, {"CAFE NU", 3, -1, 1},
      {"", 1, -1, -1}, {"PUB", 3, -1, -1},
  };
  for (const Case& k : cases) {
    vector2D q(500, 500);
    int indice = k.desde;
    float pos = -1;
    DString nombre(k.nombre);
    bool ok = c.Localiza_POI(q, indice, pos, 100, nombre, k.capa, nullptr);
    EXPECT_EQ(ok ? indice : -1, k.indice) << k.nombre << " " << k.capa << " " << k.desde;
  }
  // Alert points: the first point of the layer on top of q, by its vertex, and where it is.
  vector2D q(500, 500), cercano(-1, -1);
  int indice = -1;
  float pos;
  EXPECT_TRUE(c.Localiza_POI_Alert(q, indice, pos, 0, 0, 3, &cercano));
  EXPECT_EQ(indice, 1);
  EXPECT_NEAR(cercano.x, 500, 0.5);
  EXPECT_NEAR(cercano.y, 500, 0.5);
  // Set back to -1 because the previous call left 1 here; a failed search must leave it at -1.
  indice = -1;
  EXPECT_FALSE(c.Localiza_POI_Alert(q, indice, pos, 0, 0, 1, nullptr));
  EXPECT_EQ(indice, -1);
}
