#include "MotorVarno/polilineas/une_tracks.h"

#include <gtest/gtest.h>

#include <vector>

#include "../tracks/tracks_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"

using namespace tracks_prueba;

namespace {
const double kGrado = 111194.93;  // metres per degree of latitude

// A straight track northwards: n points 100 m and 10 s apart, from the latitude 40 + desde
// metres.
TVolGPS* Track(const char* nombre, double desde, double t0, int n = 3) {
  auto* v = volgps_prueba::Crea(nullptr);
  std::vector<Punto> p = Camino(t0, {{n - 1, 100, 10}});
  for (Punto& q : p) q.lat += desde / kGrado;
  Llena(*v, p);
  volgps_prueba::nombre(*v) = nombre;
  return v;
}

double Lat(TVolGPS& v, int i) { return (volgps_prueba::Punto(v, i).coord.Lat() - 40) * kGrado; }
}  // namespace

TEST(Une_Tracks, RefusesTooFewTracksAndEmptyOnes) {
  auto lista_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& lista = *lista_propio;
  DString error;
  lista.Anyade(*Track("/t/a.trk", 0, k2020));
  EXPECT_FALSE(Une_Tracks(lista, error, false, false));
  EXPECT_GT(error.strlen(), 0);
  auto* vacio = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*vacio) = "/t/empty.trk";
  lista.Anyade(*vacio);
  EXPECT_FALSE(Une_Tracks(lista, error, false, true));
  EXPECT_STREQ(error.c_str(), "El tracks empty.trk no tiene puntos. Este track no puede unirse.");
  EXPECT_EQ(volgps_prueba::NumeroPuntos(lista[0]), 3);
}

// In time order the list itself is put in departure order and the earliest track takes the
// others; the join is signed again only when every track carried the program's signature and
// no gap exceeds 600 s.
TEST(Une_Tracks, ByTime) {
  struct Caso {
    double t_segundo;  // departure of the track listed second, after the first's arrival
    bool firmados;
    bool firma;
  };
  const Caso casos[] = {{600, true, true}, {601, true, false}, {10, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.t_segundo);
    auto lista_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& lista = *lista_propio;
    TVolGPS* tarde = Track("/t/late.trk", 5000, k2020 + 20 + c.t_segundo);
    TVolGPS* pronto = Track("/t/early.trk", 0, k2020);
    lista.Anyade(*tarde);
    lista.Anyade(*pronto);
    if (c.firmados) {
      volgps_prueba::Firma_Vuelo_Varnoxis(*tarde);
      volgps_prueba::Firma_Vuelo_Varnoxis(*pronto);
    }
    DString error;
    ASSERT_TRUE(Une_Tracks(lista, error, true, true)) << error.c_str();
    ASSERT_EQ(&lista[0], pronto);
    ASSERT_EQ(volgps_prueba::NumeroPuntos(*pronto), 6);
    EXPECT_DOUBLE_EQ(volgps_prueba::Hora__Llegada(*pronto).Segs1970(), k2020 + 40 + c.t_segundo);
    EXPECT_EQ(volgps_prueba::Tipo_Firma(*pronto), c.firma ? 1 : 0);
    EXPECT_STREQ(volgps_prueba::nombre(*pronto).c_str(), "/t/early_unified.trk");
    EXPECT_TRUE(volgps_prueba::flags(*pronto) & FLAG_ELEM_GUARDAR_COMO);
    EXPECT_EQ(volgps_prueba::NumeroPuntos(*tarde), 3);
  }
}

TEST(Une_Tracks, OverlappingTimesRefuse) {
  auto lista_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& lista = *lista_propio;
  lista.Anyade(*Track("/t/a.trk", 0, k2020));
  lista.Anyade(*Track("/t/b.trk", 0, k2020 + 10));
  DString error;
  EXPECT_FALSE(Une_Tracks(lista, error, false, true));
  EXPECT_NE(error.strstr("b.trk"), -1);
  EXPECT_NE(error.strstr("a.trk"), -1);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(lista[0]), 3);
}

// By nearest ends the second track goes before or after the first, reversed when its
// nearer end faces the wrong way.
TEST(Une_Tracks, ByNearestEnds) {
  struct Caso {
    const char* que;
    double desde;  // where the second track starts (metres north of the first's start)
    bool invertido_antes;  // the second track built southwards
    std::vector<double> lat;  // latitudes of the result, metres
  };
  // The first track covers 0..200 m northwards.
  const Caso casos[] = {
      {"end-start: after, unchanged", 300, false, {0, 100, 200, 300, 400, 500}},
      {"end-end: after, reversed", 300, true, {0, 100, 200, 300, 400, 500}},
      {"start-end: before, unchanged", -500, false, {-500, -400, -300, 0, 100, 200}},
      {"start-start: before, reversed", -500, true, {-500, -400, -300, 0, 100, 200}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto lista_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& lista = *lista_propio;
    TVolGPS* a = Track("/t/a.trk", 0, k2020);
    TVolGPS* b = Track("/t/b.trk", c.desde, k2020 + 1000);
    if (c.invertido_antes) volgps_prueba::Invertir(*b);
    lista.Anyade(*a);
    lista.Anyade(*b);
    DString error;
    ASSERT_TRUE(Une_Tracks(lista, error, false, false)) << error.c_str();
    ASSERT_EQ(volgps_prueba::NumeroPuntos(*a), 6);
    for (int i = 0; i < 6; i++) EXPECT_NEAR(Lat(*a, i), c.lat[i], 0.5) << i;
    EXPECT_EQ(volgps_prueba::Tipo_Firma(*a), 0);
  }
}
