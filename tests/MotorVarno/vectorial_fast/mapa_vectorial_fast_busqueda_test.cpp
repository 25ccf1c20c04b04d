// Polylines of compiled maps as entities: a road gathered over the cells it crosses, the
// piece between two places, the level a road reference names, and the polyline under a
// position for picking.
#include <gtest/gtest.h>

#include "MotorVarno/elementos/elemento_gps.h"
#include "mpvf_consultas_support.h"

using mpvf_consultas::Linea;
using mpvf_consultas::Mapa;
using mpvf_consultas::Punto;

namespace {

// Three cells of 1 km in a row; road 7 crosses them all in three pieces, road 9 lies in the
// last cell only, road 11 in the first one only.
const double kXY[4] = {400000, 4500000, 403000, 4501000};
const std::vector<std::pair<double, double>> kRoad7 = {{400100, 4500500}, {401000, 4500500}, {402000, 4500600},
                                                       {402900, 4500600}};

bool Abre_Tres_Celdas(Mapa& a) {
  return a.Abre(kXY, {{3, 1, 50,
                       {Linea(7, {{400100, 4500500}, {401000, 4500500}}, "Main St"),
                        Linea(7, {{401000, 4500500}, {402000, 4500600}}, "Main St"),
                        Linea(7, {{402000, 4500600}, {402900, 4500600}}, "Main St"),
                        Linea(9, {{402200, 4500200}, {402800, 4500200}}),
                        Linea(11, {{400200, 4500200}, {400800, 4500200}})}}});
}

}  // namespace

TEST(MapaVectorialFastBusqueda, RoadOverThreeCellsComesBackJoined) {
  Mapa a;
  ASSERT_TRUE(Abre_Tres_Celdas(a)) << a.error.c_str();
  TLevelVectorialFast* n = a.m->Nivel(0);
  ASSERT_NE(n, nullptr);
  const double fuente = a.Longitud(kRoad7);
  struct Caso {
    double ax, ay, bx, by;  // where the search starts, and the other end for mode 2
    int id, modo;
    bool con_puntero, ok;
  } casos[] = {
      {400500, 4500500, 402700, 4500300, 7, 0, false, true},  // from the first cell
      {402500, 4500600, 402700, 4500300, 7, 0, false, true},  // from the last cell
      {401500, 4500550, 402700, 4500300, 7, 0, true, true},
      {400500, 4500500, 402700, 4500300, 9, 0, false, false},  // the required first cell lacks road 9
      {400500, 4500500, 402700, 4500300, 9, 2, false, true},   // mode 2 searches the cells from a to b
      {400500, 4500500, 401500, 4500300, 11, 2, false, true},
      // ... but with the pointer the first cell searched (the last of the row) must hold it
      {400500, 4500500, 401500, 4500300, 11, 2, true, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.ax << " id " << k.id << " mode " << k.modo << " " << k.con_puntero);
    const TPuntoCoord pa = a.P(k.ax, k.ay), pb = a.P(k.bx, k.by);
    TPolilineaCoords l(nullptr);
    EXPECT_EQ(n->Extract_PolylineId(pa, pb, k.id, l, k.con_puntero ? &pa : nullptr, k.modo), k.ok);
    if (!k.ok || k.id != 7) continue;
    EXPECT_EQ(l.Numero_Puntos(), 4);
    EXPECT_NEAR(l.Calcula_Longitud(), fuente, 1.0);
    EXPECT_STREQ(l.nombre.c_str(), "Main St");
    EXPECT_EQ(l.tipo_linea, TIPO_LINEA_LINEA);
    EXPECT_EQ(l.capa_id, 1);
  }
  // The network's whole road (mode 1) is the same joined line.
  TRedMapaMPVF red(a.m.get());
  int ref = 7;
  TPolilineaCoords l(nullptr);
  ASSERT_TRUE(red.GetPolilineaMapa(ref, 0, a.P(400500, 4500500), a.P(402500, 4500600), l, 1));
  EXPECT_NEAR(l.longitud, fuente, 1.0);
}

// The piece between two places: the road found at a (its id written back), cut at a and b,
// in the direction from a to b.
TEST(MapaVectorialFastBusqueda, PieceBetweenTwoPlaces) {
  Mapa a;
  ASSERT_TRUE(Abre_Tres_Celdas(a)) << a.error.c_str();
  TRedMapaMPVF red(a.m.get());
  const TPuntoCoord pa = a.P(402500, 4500600), pb = a.P(400600, 4500500);
  int ref = ID_POLI_NINGUNO;
  TPolilineaCoords l(nullptr);
  ASSERT_TRUE(red.GetPolilineaMapa(ref, 0, pa, pb, l, 0));
  EXPECT_EQ(ref, 7);
  ASSERT_EQ(l.Numero_Puntos(), 4);  // a, the two vertices between, b
  EXPECT_LT(Distancia(l.Punto(0), pa, DIST_CIRCULO_MAXIMO), 1.0);
  EXPECT_LT(Distancia(l.Punto(3), pb, DIST_CIRCULO_MAXIMO), 1.0);
  EXPECT_NEAR(l.longitud, a.Longitud({{402500, 4500600}, {402000, 4500600}, {401000, 4500500}, {400600, 4500500}}),
              1.0);

  // Ends on the road's own vertices get no extra points.
  TPolilineaCoords entera(nullptr);
  ASSERT_TRUE(red.GetPolilineaMapa(ref, 0, a.P(400100, 4500500), a.P(402900, 4500600), entera, 0));
  EXPECT_EQ(entera.Numero_Puntos(), 4);

  // A point 40 m north of the road, measured against the piece of road 7 and with the road
  // found at a: the squared distance in degrees comes down from the bound given, and a bound
  // already nearer finds nothing.
  for (int r : {7, (int)ID_POLI_NINGUNO}) {
    int carretera = r;
    double d = 1;
    float pos = -1;
    TPuntoCoord cercano;
    ASSERT_TRUE(red.LocalizaPuntoPolilinea(carretera, pb, pa, a.P(401500, 4500590), d, pos, cercano));
    EXPECT_NEAR(std::sqrt(d) * 111319.49, 40, 1.5) << r;
    EXPECT_LT(Distancia(cercano, a.P(401500, 4500550), DIST_CIRCULO_MAXIMO), 5.0) << r;
    EXPECT_GT(pos - (int)pos, 0.0f);
    double mas_cerca = d / 2;
    EXPECT_FALSE(red.LocalizaPuntoPolilinea(carretera, pb, pa, a.P(401500, 4500590), mas_cerca, pos, cercano));
    EXPECT_EQ(carretera, 7);
  }
}

// A reference above 0x0FFFFFFF names the road of level 1 by its low 24 bits.
TEST(MapaVectorialFastBusqueda, LevelOneReference) {
  Mapa a;
  ASSERT_TRUE(a.Abre(kXY, {{3, 1, 50, {Linea(5, {{400100, 4500500}, {400900, 4500500}})}},
                           {1, 1, 500, {Linea(5, {{400100, 4500300}, {402900, 4500300}})}}}))
      << a.error.c_str();
  TRedMapaMPVF red(a.m.get());
  const double corto = a.Longitud({{400100, 4500500}, {400900, 4500500}});
  const double largo = a.Longitud({{400100, 4500300}, {402900, 4500300}});
  struct Caso {
    int ref;
    double largo;
  } casos[] = {{5, corto}, {0x10000005, largo}, {0x11000005, largo}};
  for (const Caso& k : casos) {
    int ref = k.ref;
    TPolilineaCoords l(nullptr);
    ASSERT_TRUE(red.GetPolilineaMapa(ref, 0, a.P(400500, 4500400), a.P(400500, 4500400), l, 1)) << std::hex << k.ref;
    EXPECT_NEAR(l.longitud, k.largo, 1) << std::hex << k.ref;
  }
}

// The polyline under a position, from cells already read only; picking turns it into a
// read-only entity of the map.
TEST(MapaVectorialFastBusqueda, PolylineUnderAPosition) {
  Mapa a;
  ASSERT_TRUE(a.Abre(kXY, {{3, 1, 50,
                            {Linea(7, {{400100, 4500500}, {400900, 4500500}}, "Main St"),
                             Punto(3, 400500, 4500800, "Cafe")}}}))
      << a.error.c_str();
  TDatosBuscarPunto d;
  const TPuntoCoord p = a.P(400500, 4500503);
  EXPECT_FALSE(a.m->Localiza_Polilinea(p, d, 10, 1));  // the cell is not read yet
  TBlockerCelda b;
  ASSERT_NE(a.m->Celda_Cache(0, 0, 0, b), nullptr);
  ASSERT_TRUE(a.m->Localiza_Polilinea(p, d, 10, 1));
  EXPECT_EQ(d.id_polilinea[0], 0 << 8 | 0);
  EXPECT_EQ(d.id_polilinea[1], 0);
  EXPECT_EQ(d.vertice, 0);
  EXPECT_FALSE(a.m->Localiza_Polilinea(a.P(400500, 4500700), d, 10, 1));
  EXPECT_EQ(d.id_polilinea[0], -1);

  struct Caso {
    double x, y;
    const char* nombre;
    uint8_t tipo;
  } casos[] = {{400500, 4500503, "Main St", TIPO_LINEA_LINEA}, {400500, 4500790, "Cafe", TIPO_LINEA_PUNTO}};
  for (const Caso& k : casos) {
    VectorP<TElementoGPS> hallados(0, 4, false);
    ASSERT_TRUE(a.m->Busca_Objetos_en(a.P(k.x, k.y), 1, hallados)) << k.nombre;
    ASSERT_EQ(hallados.Numero(), 1);
    auto* l = dynamic_cast<TPolilineaCoords*>(&hallados[0]);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l, a.m->Picado());
    EXPECT_STREQ(l->nombre.c_str(), k.nombre);
    EXPECT_EQ(l->tipo_linea, k.tipo);
    EXPECT_TRUE(l->flags & FLAG_ELEM_SOLO_LECTURA);
    EXPECT_EQ(l->Padre(), a.m.get());
    EXPECT_NE(l->capa, nullptr);
  }
}
