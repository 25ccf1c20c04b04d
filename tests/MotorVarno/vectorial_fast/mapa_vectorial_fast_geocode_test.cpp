// Address and point-of-interest questions of compiled maps: the road under a point as an
// address (speed limit in the user's unit), points of interest ring after ring, a point of
// interest by name in the neighbouring cells, alert points, and forward geocoding that gives
// the query back untouched.
#include <gtest/gtest.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/unidades/unidades.h"
#include "mpvf_consultas_support.h"

using mpvf_consultas::Linea;
using mpvf_consultas::Mapa;
using NivelConsulta = mpvf_consultas::Nivel;
using mpvf_consultas::Punto;

namespace {

struct UnidadVelocidad {
  TEnumUnidades antes = Unidades.Unidad_Por_Defecto(MAG_VELOCIDAD);
  explicit UnidadVelocidad(TEnumUnidades u) { EXPECT_TRUE(Unidades.Cambia_Default_Unit(MAG_VELOCIDAD, u)); }
  ~UnidadVelocidad() { Unidades.Cambia_Default_Unit(MAG_VELOCIDAD, antes); }
};

const double kXY_Geocode[4] = {400000, 4500000, 403000, 4503000};

}  // namespace

TEST(MapaVectorialFastGeocode, RoadUnderAPointAsAnAddress) {
  Mapa a;
  ASSERT_TRUE(a.Abre(kXY_Geocode, {{3, 3, 50, {Linea(12, {{400100, 4500500}, {400900, 4500500}}, "High St", 10)}}}))
      << a.error.c_str();
  struct Caso {
    TEnumUnidades unidad;
    double velocidad;
  } casos[] = {{UNI_KM_H, 13.889}, {UNI_MPH, 15.647}};
  for (const Caso& k : casos) {
    UnidadVelocidad u(k.unidad);
    TGeoCode g;
    ASSERT_TRUE(a.m->Coords_a_Geocode(a.P(400400, 4500520), 100, g, 0, 0, 1, 0));
    EXPECT_NEAR(g.velocidad_max, k.velocidad, 0.001);
    EXPECT_STREQ(g.calle.c_str(), "High St");
    EXPECT_EQ(g.id_carretera, 12);
    EXPECT_STREQ(g.mapa.c_str(), "q.mpvf");
    EXPECT_LT(Distancia(g.posicion, a.P(400400, 4500500), DIST_CIRCULO_MAXIMO), 1.0);
    EXPECT_EQ(g.sentido, 0);
  }
  TGeoCode g;
  EXPECT_FALSE(a.m->Coords_a_Geocode(a.P(402500, 4502500), 100, g, 0, 0, 1, 0));
  EXPECT_FALSE(a.m->Coords_a_Geocode(a.P(399000, 4500500), 100, g, 0, 0, 1, 0));  // outside the grid
}

// All POIs: rings 0 to 8 of a 17 x 17 grid when nothing is found; with three POIs a cell the
// search ends with ring 3, where 50 are passed (1 + 4 + 8 + 12 cells, 75 POIs), nearest first.
TEST(MapaVectorialFastGeocode, PoisRingAfterRing) {
  const double xy[4] = {400000, 4500000, 417000, 4517000};
  struct Caso {
    int por_celda, pasos, resultados;
  } casos[] = {{0, 145, 0}, {3, 25, 75}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.por_celda);
    NivelConsulta n{17, 17, 50, {}};
    for (int f = 0; f < 17 && k.por_celda; f++)
      for (int c = 0; c < 17; c++)
        for (int i = 0; i < k.por_celda; i++)
          n.polis.push_back(Punto(11500, 400000 + c * 1000 + 200 + 200 * i, 4500000 + f * 1000 + 500, "poi"));
    Mapa a;
    ASSERT_TRUE(a.Abre(xy, {n})) << a.error.c_str();
    const TPuntoCoord centro = a.P(408500, 4508500);
    DString texto;
    Vector<TGeoCode> r;
    VectorP<TElementoGPS> lista(0, 4, false);
    TMonitorProc monitor;
    a.m->GetProximityPOIS(centro, 11500, texto, r, lista, monitor);
    EXPECT_EQ(monitor.pos.load(), k.pasos);
    ASSERT_EQ(r.Numero(), k.resultados);
    for (int i = 1; i < r.Numero(); i++) EXPECT_LE(r[i - 1].distancia, r[i].distancia);
    if (r.Numero()) EXPECT_EQ(r[0].id_capa, 11500);
    if (!k.por_celda) continue;
    // A name filter stops at its first find: ring 0 only, one cell read.
    Vector<TGeoCode> uno;
    TMonitorProc m2;
    a.m->GetProximityPOIS_2(centro, 11500, texto, uno, lista, m2, "poi", 0);
    EXPECT_EQ(m2.pos.load(), 1);
    EXPECT_EQ(uno.Numero(), 1);
  }
}

// A point of interest by name: the point's own cell, then its neighbours from the row below
// to the row above; the first one found gives the position and the layer.
TEST(MapaVectorialFastGeocode, PoiByNameInTheNeighbourCells) {
  const double xy[4] = {400000, 4500000, 400300, 4500300};  // 3 x 3 cells of 100 m
  Mapa a;
  ASSERT_TRUE(a.Abre(xy, {{3, 3, 50,
                           {Punto(11500, 400150, 4500150, "Pub"), Punto(3, 400150, 4500205, "Bar"),
                            Punto(3, 400150, 4500095, "Bar")}}}))
      << a.error.c_str();
  TGeoCode g;
  g.nombre = "bar";
  ASSERT_TRUE(a.m->Coords_a_Geocode(a.P(400150, 4500150), 4000, g, 8, 0, 0, -1));
  EXPECT_LT(Distancia(g.posicion, a.P(400150, 4500095), DIST_CIRCULO_MAXIMO), 0.5);
  EXPECT_EQ(g.id_capa, 3);
  TGeoCode otro;
  otro.nombre = "Inn";
  EXPECT_FALSE(a.m->Coords_a_Geocode(a.P(400150, 4500150), 4000, otro, 8, 0, 0, -1));

  // The address index's search by name around a rectangle's centre.
  TRectCoordi rect;
  rect.Incrementa(a.P(400140, 4500140));
  rect.Incrementa(a.P(400160, 4500160));
  TPuntoCoord donde;
  ASSERT_TRUE(TMapaVectorialFast::fEvGetPoiRect(a.m.get(), rect, "Pub", donde));
  EXPECT_LT(Distancia(donde, a.P(400150, 4500150), DIST_CIRCULO_MAXIMO), 0.5);
  EXPECT_FALSE(TMapaVectorialFast::fEvGetPoiRect(a.m.get(), rect, "Spa", donde));
}

// Alert points: one-point polylines of the result's layer (any when negative) on the point.
TEST(MapaVectorialFastGeocode, AlertPoints) {
  Mapa a;
  ASSERT_TRUE(a.Abre(kXY_Geocode, {{3, 3, 50, {Punto(3, 400500, 4500500, "Camera")}}})) << a.error.c_str();
  struct Caso {
    int capa;
    bool ok;
  } casos[] = {{-1, true}, {3, true}, {2, false}};
  for (const Caso& k : casos) {
    TGeoCode g;
    g.id_capa = k.capa;
    EXPECT_EQ(a.m->Coords_a_Geocode(a.P(400500.5, 4500500.5), 100, g, 4, 0, 0, -1), k.ok) << k.capa;
    if (k.ok) EXPECT_LT(Distancia(g.posicion, a.P(400500, 4500500), DIST_CIRCULO_MAXIMO), 0.5);
  }
}

// Forward geocoding: an unknown country answers false at once; the empty address index finds
// nothing for a known one; the query comes back as it was given either way.
TEST(MapaVectorialFastGeocode, ForwardGeocodingGivesTheQueryBack) {
  Mapa a;
  ASSERT_TRUE(a.Abre(kXY_Geocode, {{1, 1, 50, {}}}, 2)) << a.error.c_str();
  ASSERT_TRUE(a.m->indice);
  EXPECT_EQ(a.m->indice->ev_get_poi_rect, &TMapaVectorialFast::fEvGetPoiRect);
  // A UTF-8 query whose city the map codepage cannot hold comes back byte for byte too.
  const char* ciudad = "Girona \xE2\x98\x95";
  for (const char* pais : {"Atlantis", "espanya", "Spain", ""}) {
    SCOPED_TRACE(pais);
    TGeoCode q;
    q.codepage = 65001;
    q.pais = pais;
    q.ciudad = ciudad;
    q.calle = "Carrer Nou";
    q.nombre = "Cafe";
    VectorP<TGeoCode> candidatos;
    DString error;
    TPuntoCoord p;
    EXPECT_FALSE(a.m->Geocode_a_Coords(q, candidatos, 1, 10, error, p));
    EXPECT_STREQ(q.pais.c_str(), pais);
    EXPECT_STREQ(q.ciudad.c_str(), ciudad);
    EXPECT_STREQ(q.calle.c_str(), "Carrer Nou");
    EXPECT_STREQ(q.nombre.c_str(), "Cafe");
    EXPECT_EQ(candidatos.Numero(), 0);
  }
}
