#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/volgps.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {

const double kMetrosPorGrado_Limpieza = 6371000.0 * 3.141592653589793 / 180;

std::vector<int> Aberrantes(TVolGPS& v) {
  VectorO<int> lista;
  v.Busca_Puntos_Aberrantes(lista);
  std::vector<int> r;
  for (int i = 0; i < lista.Numero(); i++) r.push_back(lista[i]);
  return r;
}

// 20 still points, 100 points at 10 m/s, 20 still points; one second apart.
std::vector<Punto> Despegue_Vuelo_Aterrizaje() {
  return Camino(k2020, {{19, 0, 1}, {100, 10, 1}, {20, 0, 1}});
}

}  // namespace

TEST(TVolGPSLimpieza, SpikeGoesContinuingStepStays) {
  struct Caso {
    const char* nombre;
    bool continua;  // the points after the jump stay at the new place
    std::vector<int> esperado;
  } casos[] = {{"spike", false, {10}}, {"step", true, {}}};
  for (const Caso& c : casos) {
    std::vector<Punto> p = Camino(k2020, {{20, 10, 10}});
    for (size_t i = 10; i < (c.continua ? p.size() : 11); i++) p[i].lat += 600000 / kMetrosPorGrado_Limpieza;
    TVolGPS v(nullptr);
    Llena(v, p);
    EXPECT_EQ(Aberrantes(v), c.esperado) << c.nombre;
    v.Elimina_Puntos_Aberrantes();
    EXPECT_EQ(v.NumeroPuntos(), (int)(p.size() - c.esperado.size())) << c.nombre;
  }
}

TEST(TVolGPSLimpieza, FirstPointLeavingTooFastGoes) {
  std::vector<Punto> p = Camino(k2020, {{1, 100, 1}, {10, 10, 10}});
  TVolGPS v(nullptr);
  Llena(v, p);
  EXPECT_EQ(Aberrantes(v), std::vector<int>{0});
}

TEST(TVolGPSLimpieza, AltitudesAbove10000mBecomeMissing) {
  std::vector<Punto> p = Camino(k2020, {{4, 10, 100}});
  p[2].alt = 12000;
  p[3].alt = 9999;
  TVolGPS v(nullptr);
  Llena(v, p);
  v.Elimina_Puntos_Aberrantes();
  ASSERT_EQ(v.NumeroPuntos(), 5);
  EXPECT_LE(v[2].Altura(), -999);
  EXPECT_EQ(v[3].Altura(), 9999);
  EXPECT_EQ(v[0].Altura(), 100);
}

// Early dates go only when the track spans more than 153,792,000 s: points of 1980 in a track
// spanning ten years go, in one spanning a year they stay.
TEST(TVolGPSLimpieza, EarlyDatesGoOnlyBeyondFiveYears) {
  const double k1985 = 473389261;  // 1985-01-01 01:01:01 UTC
  struct Caso {
    double inicio, lapso;
    int quedan;
  } casos[] = {{k1980, 10 * 365 * 86400.0, 10},
               {k1980, 365 * 86400.0, 13},
               {k1985 - 1000, 153792000, 13},
               {k1985 - 1000, 153792001, 10}};
  for (const Caso& c : casos) {
    // Three early points, then ten points ending lapso seconds after the first.
    std::vector<Punto> p = Camino(c.inicio, {{2, 10, 10}});
    std::vector<Punto> resto = Camino(c.inicio + c.lapso - 90, {{9, 10, 10}});
    for (Punto& q : resto) q.lat += 30 / kMetrosPorGrado_Limpieza;
    p.insert(p.end(), resto.begin(), resto.end());
    TVolGPS v(nullptr);
    Llena(v, p);
    v.Elimina_Puntos_Aberrantes();
    EXPECT_EQ(v.NumeroPuntos(), c.quedan) << c.inicio << " " << c.lapso;
  }
}

// With the live protection on, a stretch the live filter distrusts (here a fix of three
// satellites) is averaged: eight points become their mean at the last of them.
TEST(TVolGPSLimpieza, LiveProtectionAveragesDistrustedStretch) {
  Config.tiempo_real.Proteccion_Aberrantes = true;
  std::vector<Punto> p = Camino(k2020, {{39, 10, 1}});
  TVolGPS v(nullptr);
  for (const Punto& q : p) {
    TPuntVol* x = Nuevo_Punto(q);
    x->flags_punt.Set_Satelites(8);
    v.Anyade_Punto(*x, -1, false);
  }
  v[10].flags_punt.Set_Satelites(3);
  v.RecalculateTodo();
  v.Elimina_Puntos_Aberrantes();
  Config.tiempo_real.Proteccion_Aberrantes = false;
  ASSERT_EQ(v.NumeroPuntos(), 33);
  double media = 0;
  for (int i = 10; i < 18; i++) media += p[(size_t)i].lat / 8;
  EXPECT_NEAR(v[10].coord.Lat(), media, 1e-5);
  EXPECT_EQ(v[11].tiempo.segs, p[18].t);
}

TEST(TVolGPSLimpieza, StandingStillEndsAreCut) {
  TVolGPS v(nullptr);
  Llena(v, Despegue_Vuelo_Aterrizaje());
  EXPECT_TRUE(v.Hay_Parados_Despegue_Aterrizaje());
  EXPECT_FALSE(v.Elimina_Parado_Despegue_Aterrizaje(false));
  // The last still point before the take-off (18) stays first; the first still point after
  // the landing (120) goes with the rest.
  ASSERT_EQ(v.NumeroPuntos(), 102);
  EXPECT_EQ(v[0].tiempo.segs, k2020 + 18);
  EXPECT_EQ(v[101].tiempo.segs, k2020 + 119);
  EXPECT_FALSE(v.Hay_Parados_Despegue_Aterrizaje());
}

// A track that never leaves the box it starts in is kept whole, and the test form says so.
TEST(TVolGPSLimpieza, TrackInsideItsBoxIsKeptWhole) {
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
  } casos[] = {
      {"still", {{60, 0, 1}}},
      {"walking in the box", {{30, 2, 1}, {30, -2, 1}}},
      {"three points", {{2, 100, 1}}},
  };
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    std::vector<Punto> p = Camino(k2020, c.tramos);
    Llena(v, p);
    EXPECT_FALSE(v.Hay_Parados_Despegue_Aterrizaje()) << c.nombre;
    EXPECT_FALSE(v.Elimina_Parado_Despegue_Aterrizaje(false)) << c.nombre;
    EXPECT_EQ(v.NumeroPuntos(), (int)p.size()) << c.nombre;
  }
}

TEST(TVolGPSLimpieza, RepeatedPositionsKeepTheLastOfEachRun) {
  std::vector<Punto> p = Camino(k2020, {{1, 0, 1}, {1, 10, 1}, {2, 0, 1}, {1, 10, 1}});
  TVolGPS v(nullptr);
  Llena(v, p);
  v.Eliminar_Repetidos();
  ASSERT_EQ(v.NumeroPuntos(), 3);
  EXPECT_EQ(v[0].tiempo.segs, p[1].t);
  EXPECT_EQ(v[1].tiempo.segs, p[4].t);
  EXPECT_EQ(v[2].tiempo.segs, p[5].t);
}

TEST(TVolGPSLimpieza, ErroneousPointsTakeTheirValidNeighbours) {
  std::vector<Punto> p = Camino(k2020, {{5, 100, 10, 10}});
  TVolGPS v(nullptr);
  Llena(v, p);
  const double lat1 = v[1].coord.Lat(), lat4 = v[4].coord.Lat(), lat5 = v[5].coord.Lat();
  for (int i : {0, 2, 3}) v[i].flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
  v[5].flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
  v[2].flags_punt.flags &= (uint16_t)~TFlagsPunt::ALTURA_VALIDA;
  v[2].SetAlturaGPS(-9000);
  v.Interpola_Puntos_Erroneos();
  EXPECT_NEAR(v[0].coord.Lat(), lat1, 1e-7);
  EXPECT_NEAR(v[2].coord.Lat(), lat1 + (lat4 - lat1) / 3, 2e-7);
  EXPECT_NEAR(v[3].coord.Lat(), lat1 + 2 * (lat4 - lat1) / 3, 2e-7);
  EXPECT_NEAR(v[5].coord.Lat(), lat4, 1e-7);
  EXPECT_NE(v[5].coord.Lat(), lat5);
  EXPECT_NEAR(v[2].Altura(), 120, 0.01);

  // Without any valid position nothing moves.
  TVolGPS w(nullptr);
  Llena(w, p);
  for (int i = 0; i < w.NumeroPuntos(); i++) w[i].flags_punt.flags = 0;
  const std::string antes = Texto_Puntos(w);
  w.Interpola_Puntos_Erroneos();
  EXPECT_EQ(Texto_Puntos(w), antes);
}

TEST(TVolGPSLimpieza, PositionsRebuiltFromAccelerationsEndOnTheNextFix) {
  std::vector<Punto> p = Camino(k2020, {{30, 10, 1}});
  TVolGPS v(nullptr);
  Llena(v, p);
  EXPECT_TRUE(v.Elimina_Puntos_Intervalo_Temps());
  EXPECT_EQ(v[3].flags_punt.caracter_igc, 'V');
  EXPECT_TRUE(v.Calculate_Intermediate_Points_Acc());
  // No acceleration computed: a steady 10 m/s rebuilds the straight path.
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    EXPECT_NEAR(v[i].coord.Lat(), p[(size_t)i].lat, 1e-6) << i;
    EXPECT_NE(v[i].flags_punt.flags & TFlagsPunt::VALIDO, 0) << i;
  }
}

TEST(TVolGPSLimpieza, TwoRecordingsAlignWhenTheirDurationsAgree) {
  struct Caso {
    int pasos_a, pasos_b;
    bool alinea;
  } casos[] = {{400, 400, true}, {400, 440, true}, {400, 470, false}, {250, 250, false}};
  for (const Caso& c : casos) {
    TVolGPS a(nullptr), b(nullptr);
    Llena(a, Camino(k2020, {{c.pasos_a, 10, 1}}));
    // b starts 500 s later and stands still 30 s before it moves.
    Llena(b, Camino(k2020 + 470, {{30, 0, 1}, {c.pasos_b, 10, 1}}));
    const double b0 = b[0].tiempo.segs;
    EXPECT_EQ(Autoajusta_Temps_Tracks(a, b, false), c.alinea) << c.pasos_b;
    EXPECT_EQ(b[0].tiempo.segs, b0);
    EXPECT_EQ(Autoajusta_Temps_Tracks(a, b, true), c.alinea) << c.pasos_b;
    if (c.alinea) {
      EXPECT_EQ(b.NumeroPuntos(), c.pasos_b + 31);
      EXPECT_EQ(b[29].tiempo.segs, a[0].tiempo.segs) << c.pasos_b;
    } else {
      EXPECT_EQ(b[0].tiempo.segs, b0);
    }
  }
}
