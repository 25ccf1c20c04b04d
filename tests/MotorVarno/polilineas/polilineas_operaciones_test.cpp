// Structural edits of a polyline set: cuts, end joins, polygon operations, layers and labels.
#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord G_Operaciones(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// The entity is filled before Anyade puts it in the set. Tests then name entities by the order of
// these calls, the first being 0, and keep using the returned reference to see edits made through
// the set.
TPolilineaCoords& Entidad(TCjtoPolilineasCoords& c, std::vector<std::pair<double, double>> pts,
                          int tipo = TIPO_LINEA_LINEA, int capa = 0) {
  TPolilineaCoords* l = new TPolilineaCoords(&c);
  l->tipo_linea = (uint8_t)tipo;
  l->capa_id = capa;
  for (auto& p : pts) l->Anyade_Punto(G_Operaciones(p.first, p.second));
  c.Anyade(l);
  return *l;
}

TEST(OperacionesPolilineas, CutsAnswerTheNewEntityOrMinusOne) {
  struct Caso {
    // For a line, v is the vertex to cut at and w is not read; for a polygon, v and w are the ends
    // of the chord.
    int tipo, v, w;
    int nueva;  // index, -1 refused
    // When the cut is refused, puntos_e still checks that the entity kept its 4 points, and
    // puntos_nueva is not read.
    int puntos_e, puntos_nueva;
  } casos[] = {
      {TIPO_LINEA_LINEA, 0, -1, -1, 4, 0},
      {TIPO_LINEA_LINEA, 3, -1, -1, 4, 0},
      {TIPO_LINEA_LINEA, 2, -1, 1, 3, 2},
      {TIPO_LINEA_POLIGONO, 1, 2, -1, 4, 0},
      {TIPO_LINEA_POLIGONO, 0, 2, 1, 3, 3},
      {TIPO_LINEA_POLIGONO, 1, 9, -1, 4, 0},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords c(nullptr);
    // A cut vertex belongs to both pieces. The line cut at 2 keeps vertices 0 to 2 and gives 2 and
    // 3 away, so 3 + 2 points; the polygon cut from 0 to 2 becomes two triangles, 3 + 3. A line's
    // end vertices, neighbouring polygon vertices and an index past the last point are refused.
    TPolilineaCoords& e = Entidad(c, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, k.tipo);
    e.nombre = "road";
    const int n = k.tipo == TIPO_LINEA_POLIGONO ? c.Parte_Poligono(0, k.v, k.w) : c.Parte_Linea(0, k.v);
    EXPECT_EQ(n, k.nueva) << k.tipo << " " << k.v << " " << k.w;
    EXPECT_EQ(e.Numero_Puntos(), k.puntos_e);
    if (n < 0) continue;
    EXPECT_EQ(c.lineas[n].Numero_Puntos(), k.puntos_nueva);
    EXPECT_STREQ(c.lineas[n].nombre.c_str(), "road") << "the new entity keeps the attributes";
  }
}

TEST(OperacionesPolilineas, CuttingAPolygonKeepsItsIslandsWithTheRest) {
  TCjtoPolilineasCoords c(nullptr);
  TPolilineaCoords& p = Entidad(c, {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}, {1, 1}, {2, 1}, {2, 2}},
                                TIPO_LINEA_POLIGONO);
  // Point counts per ring, in storage order: vertices 0 to 4 are the outer ring and 5 to 7 the
  // island. They add up to the entity's 8 points, so a cut has to update both.
  p.anillos = {5, 3};
  EXPECT_EQ(c.Parte_Poligono(0, 4, 6), -1) << "a chord into the island";
  // The piece takes vertices 2, 3 and 4. Only vertex 3 leaves the polygon, so the outer count
  // drops from 5 to 4 and the island keeps its 3.
  const int n = c.Parte_Poligono(0, 2, 4);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(c.lineas[n].Numero_Puntos(), 3);
  EXPECT_TRUE(c.lineas[n].anillos.empty());
  EXPECT_EQ(p.Numero_Puntos(), 7);
  EXPECT_EQ(p.anillos, (std::vector<int32_t>{4, 3}));
}

TEST(OperacionesPolilineas, LinesJoinOnlyAtTheirEndsAndWithTheirOwnKind) {
  TCjtoPolilineasCoords c(nullptr);
  Entidad(c, {{0, 0}, {1, 0}, {2, 0}});
  Entidad(c, {{3, 0}, {2, 0}});                        // meets the end, reversed
  Entidad(c, {{0, 0}, {0, 1}}, TIPO_LINEA_POLIGONO);  // another kind at the start
  EXPECT_EQ(c.Une_Lineas(0, 1, true, false, -1), -1) << "an inner vertex";
  EXPECT_EQ(c.Une_Lineas(0, 0, true, false, -1), -1) << "only a polygon there";
  // With the third argument true the answer is the index of the line that could be joined; with
  // false, below, the join is made and the answer is the index of the joined line.
  EXPECT_EQ(c.Une_Lineas(0, 2, true, false, -1), 1);
  EXPECT_EQ(c.Numero(), 3) << "finding joins nothing";
  EXPECT_EQ(c.Une_Lineas(0, 2, false, false, -1), 0);
  ASSERT_EQ(c.Numero(), 2);
  // 3 + 2 points less the shared one. The second line is stored from its far end, so it has to be
  // turned round for (3, 0) to come last.
  ASSERT_EQ(c.lineas[0].Numero_Puntos(), 4);
  EXPECT_EQ(c.lineas[0].Punto(3), G_Operaciones(3, 0));
}

TEST(OperacionesPolilineas, AnIslandComesFromADifferenceAndGoesAgain) {
  TCjtoPolilineasCoords c(nullptr);
  Entidad(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, TIPO_LINEA_POLIGONO);
  Entidad(c, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}, TIPO_LINEA_POLIGONO);
  const int indices[] = {0, 1};
  ASSERT_TRUE(c.Unifica_Poligonos(indices, 2, 1));
  ASSERT_EQ(c.Numero(), 1);
  TPolilineaCoords& p = c.lineas[0];
  ASSERT_EQ(p.Anillos().size(), 2u);
  EXPECT_EQ(p.Anillos()[0].second, 4) << "the outer square first";
  EXPECT_EQ(p.Anillos()[1].second, 4) << "then the hole";
  // The hole's corners have longitude 4 or 6, one away from 5, while the outer square's are five
  // away; the extra 0.01 leaves room for rounding.
  EXPECT_NEAR(p.Punto(p.Anillos()[1].first).Lon(), 5, 1.01);
  p.Elimina_Islas();
  EXPECT_EQ(p.Anillos().size(), 1u);
  EXPECT_EQ(p.Numero_Puntos(), 4);
  // A line and a polygon are not merged.
  Entidad(c, {{0, 0}, {5, 5}});
  const int mixtos[] = {0, 1};
  EXPECT_FALSE(c.Unifica_Poligonos(mixtos, 2, 0));
  EXPECT_EQ(c.Numero(), 2);
}

TEST(OperacionesPolilineas, LayersActiveLayerUserIdsSubLayersAndLabels) {
  TCjtoPolilineasCoords c(nullptr);
  TCapaPolilineas& base = c.capas.Anyade_Capa(0, "0");
  TCapaPolilineas& casas = c.capas.Anyade_Capa(7, "houses");
  TCapaPolilineas& sub = casas.Crea_SubCapas().Anyade_Capa(12, "sheds");
  EXPECT_EQ(c.capas.GetNumCapaActiva(false, true), -1);
  EXPECT_EQ(c.capas.GetNumCapaActiva(true, true), base.id) << "the first layer by default";
  c.capas.SetCapaActiva(&sub);
  EXPECT_EQ(c.capas.GetNumCapaActiva(false, true), 12);
  EXPECT_EQ(c.capas.GetNumCapaActiva(false, false), -1) << "a sub-layer counts only when asked";
  // The highest id in use, 12, belongs to a sub-layer, so a new id has to look below the top level
  // to be unique.
  EXPECT_GT(c.capas.CreaTipoUser(), 12);

  // Labels (named points of layer 0) name the polygon they lie in and the line they touch.
  TPolilineaCoords& poligono = Entidad(c, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, TIPO_LINEA_POLIGONO, 12);
  TPolilineaCoords& linea = Entidad(c, {{2, 0}, {3, 0}}, TIPO_LINEA_LINEA, 7);
  Entidad(c, {{0.5, 0.5}}, TIPO_LINEA_PUNTO, 0).nombre = "Barn";
  Entidad(c, {{2.5, 0}}, TIPO_LINEA_PUNTO, 0).nombre = "Lane";
  // Limited to layer 7, the pass names the line but not the polygon, whose layer 12 is a sub-layer
  // of 7.
  EXPECT_EQ(c.Vincular_Etiqutas_Entidades(0, 7, false, 1), 1);
  EXPECT_STREQ(linea.nombre.c_str(), "Lane");
  EXPECT_EQ(poligono.nombre.strlen(), 0u);
  EXPECT_EQ(c.Vincular_Etiqutas_Entidades(-1, -1, false, 1), 2);
  EXPECT_STREQ(poligono.nombre.c_str(), "Barn");

  // The sub-layer's entities move up into its layer, and the sub-layer goes.
  EXPECT_EQ(c.Fusiona_Subcapas(casas), 1);
  // The id and the layer pointer have to change together, or the entity would still point to the
  // sub-layer.
  EXPECT_EQ(poligono.capa_id, 7);
  EXPECT_EQ(poligono.capa, &casas);
  EXPECT_EQ(casas.subcapas, nullptr);
}

TEST(OperacionesPolilineas, ALayerAsAnElementShowsItsIdAndRenamesTheLayer) {
  TCjtoPolilineasCoords c(nullptr);
  TCapaPolilineas& capa = c.capas.Anyade_Capa(5, "New Layer");
  TElementoCapaPolilineas& e = c.Elemento_Capa(capa);
  EXPECT_EQ(&c.Elemento_Capa(capa), &e) << "one element per layer";
  TValCampo v;
  TParamsRetValCampo p;
  // Field 1101 is the layer's id, read as a number and not editable; field 1102 is its name, and
  // writing it changes the layer itself.
  ASSERT_TRUE(e.Retorna_Val_Campo_Global2(1101, v, p));
  EXPECT_EQ(v.numero, 5);
  EXPECT_FALSE(e.Campo_Global_Editable(1101));
  v.texto = "Rivers";
  DString error;
  ASSERT_TRUE(e.Modifica_Campo_Global2(1102, v, error));
  EXPECT_STREQ(capa.nombre.c_str(), "Rivers");
  c.Olvida_Elementos_Capa(capa);
  EXPECT_TRUE(c.elementos_capa.empty());
}

}  // namespace
