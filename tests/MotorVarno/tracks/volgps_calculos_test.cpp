#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {

// Runs the reference script on the track's points.
std::map<std::string, double> Referencia(TVolGPS& v, std::vector<double>& distancias) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("puntos.txt"), Texto_Puntos(v));
  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/tracks/recalculate_referencia.py";
  varno_test::RunResult r =
      varno_test::Run(std::string(varno_test::Python()) + " " + script + " < " + dir.file("puntos.txt"));
  EXPECT_EQ(r.status, 0);
  std::map<std::string, double> valores;
  std::istringstream in(r.output);
  std::string nombre;
  while (in >> nombre) {
    if (nombre == "d") {
      int i;
      double d;
      in >> i >> d;
      distancias.push_back(d);
    } else {
      in >> valores[nombre];
    }
  }
  return valores;
}

}  // namespace

// Fresh tracks of each kind against the reference: distances (2D moving, 3D, per point),
// stopped time, the date flags, recording interval and spacing, maximum speed.
TEST(TVolGPSRecalculate, SyntheticTracksAgreeWithTheReference) {
  struct Caso {
    const char* nombre;
    std::vector<Punto> puntos;
  };
  std::vector<Punto> atras = Camino(k2020, {{14, 3, 1}});
  atras[7].t = atras[6].t - 5;  // one step back in time
  std::vector<Punto> salto = Camino(k2020, {{12, 5, 1}, {1, 1200000, 100}, {6, 5, 1}});
  std::vector<Punto> mismo = Camino(k2020, {{4, 10, 0}});
  const Caso casos[] = {
      {"slow", Camino(k2020, {{15, 0.25, 1}})},
      {"mixed", Camino(k2020, {{12, 2, 1, 0.5}, {6, 0.1, 1}, {6, 3, 1, -1}})},
      {"undated", Camino(k1980, {{12, 2, 1}, {5, 0.1, 1}})},
      {"equal-time", mismo},
      {"backward", atras},
      {"1000 km step", salto},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TVolGPS v(nullptr);
    Llena(v, c.puntos);
    std::vector<double> dist;
    std::map<std::string, double> ref = Referencia(v, dist);
    ASSERT_EQ((int)dist.size(), v.NumeroPuntos());
    auto cerca = [](double a, double b) { return std::fabs(a - b) <= 0.01 + 1e-6 * std::fabs(b); };
    EXPECT_PRED2(cerca, v.Distancia_Total(), ref["distancia_total"]);
    EXPECT_PRED2(cerca, v.Distancia_Total_xyz(), ref["distancia_total_3d"]);
    EXPECT_NEAR(v.tiempo_parado.segs, ref["tiempo_parado"], 1e-6);
    // Speeds come from single-precision cumulative distances.
    EXPECT_NEAR(v.Velocidad_Maxima(), ref["velocidad_maxima"], 1e-3 + 1e-7 * v.Distancia_Total_Hasta(v.NumeroPuntos() - 1));
    EXPECT_EQ(v.sin_fecha, ref["sin_fecha"] != 0);
    EXPECT_EQ(v.sin_tiempos, ref["sin_tiempos"] != 0);
    EXPECT_NEAR(v.Calcula_Tiempo_Gravacion(), ref["intervalo"], 1e-4);
    EXPECT_NEAR(v.Calcula_Distancia_Gravacion(), ref["espaciado"], 1e-3);
    for (int i = 0; i < v.NumeroPuntos(); i++) EXPECT_PRED2(cerca, v.Distancia_Total_Hasta(i), dist[i]) << i;
  }
}

// The edge cases of the derived values that the reference does not reach.
TEST(TVolGPSRecalculate, EdgeCases) {
  {  // no joined point: one continuous piece
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{5, 10, 1}}), false);
    for (int i = 0; i < v.NumeroPuntos(); i++) v[i].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    v.RecalculateTodo();
    EXPECT_GT(v.Distancia_Total_Hasta(5), 49);
    EXPECT_TRUE(v[3].flags_punt.flags & TFlagsPunt::UNIDO);
  }
  {  // a segment break: the step into the point that starts the second piece adds nothing
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{5, 10, 1}, {5, 10, 1}}), false);
    v[5].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    v.RecalculateTodo();
    EXPECT_NEAR(v.Distancia_Total_Hasta(10), 90, 0.05);  // ten 10 m steps, one of them a break
    EXPECT_NEAR(v.Distancia_Total_Hasta(5), v.Distancia_Total_Hasta(4), 0.01);
  }
  {  // every heading 0: the heading field goes, every heading becomes unknown
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{5, 10, 1}}), false);
    v.CamposExtra().Anyade(16, 3);
    for (int i = 0; i < v.NumeroPuntos(); i++) v[i].flags_punt.rumbo = 0;
    v.RecalculateTodo();
    EXPECT_LT(v.CamposExtra().Busca(16), 0);
    EXPECT_EQ(v[2].flags_punt.rumbo, 255);
  }
  {  // a steady walk from its first step: the filling speed cache is no stop
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{20, 2, 1}}));
    EXPECT_EQ(v.tiempo_parado.segs, 0);
  }
  {  // start and end waypoints, indexed by their points
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{5, 10, 1}}));
    ASSERT_EQ(v.Numero(), 2);
    EXPECT_NEAR(v.Distancia_entre_wpt(0, 1), v.Distancia_Total_Hasta(5), 1e-3);
    EXPECT_EQ(v.Distancia_entre_wpt(0, 2), -1);
  }
  {  // all points styled: the styling goes, with a numbered warning giving the count
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{9, 10, 1}}), false);
    for (int i = 0; i < v.NumeroPuntos(); i++) v[i].Tramo().nombre = "x";
    v.RecalculateTodo();
    EXPECT_EQ(v[4].tramo, nullptr);
    EXPECT_EQ(Ultimo_Aviso_Codigo(), TVolGPS::AVISO_TRAMOS_BORRADOS);
    EXPECT_NE(std::string(Ultimo_Aviso_Texto().c_str()).find(" 10 "), std::string::npos);
  }
}

TEST(TVolGPSValores, SpeedsHeadingsPositionsAndIntervals) {
  TVolGPS v(nullptr);
  std::vector<Punto> p = Camino(k2020, {{4, 10, 2}});
  p.push_back(p.back());
  p.back().lat += 1;  // 111 km in one second
  p.back().t += 1;
  p.push_back(p.back());
  p.back().t += 0.0005;  // under 1 ms after the previous point
  Llena(v, p);
  EXPECT_NEAR(v.Velocidad_Punto_Inst(2, 1), 5, 1e-3);
  EXPECT_EQ(v.Velocidad_Punto_Inst(3, 0), 0);  // one point
  EXPECT_EQ(v.Velocidad_Punto_Inst(5, 1), 0);  // faster than 1000 m/s
  EXPECT_EQ(v.Velocidad_Punto_Inst(6, 1), 0);  // a step under 1 ms
  EXPECT_NEAR(v.Calcula_Rumbo_Punto(1), 0, 1e-6);  // due north
  EXPECT_EQ(v.Calcula_Rumbo_Punto(9), 0);
  EXPECT_EQ(v.Rumbo(1), v.Calcula_Rumbo_Punto(0));
  EXPECT_EQ(v.Posicion_Tiempo(TTempsUTC(TTemps64_UTC(k2020 + 3)), false), 2);
  EXPECT_EQ(v.Posicion_Tiempo(TTempsUTC(TTemps64_UTC(k2020 - 3)), false), -1);
  EXPECT_EQ(v.Posicion_Tiempo(TTempsUTC(TTemps64_UTC(k2020 + 99)), true), 6);
  EXPECT_EQ(v.NPunt_Vol(TTempsUTC(TTemps64_UTC(k2020 + 4))), 3);
  EXPECT_EQ(v.Posicion_Distancia(25), 3);

  struct Caso {
    double a, b;
    bool respuesta;
    int desde, hasta;
  } casos[] = {
      {k2020 + 2, k2020 + 6, true, 1, 3},
      {k2020 - 10, k2020 + 4, true, 0, 2},
      {k2020 + 4, k2020 + 100, true, 2, 6},
      {k2020 - 10, k2020 + 100, false, 0, 6},  // around the whole track
      {k2020 - 10, k2020 - 5, false, -1, -1},
  };
  for (const Caso& c : casos) {
    TIntervalSubtrack iv;
    iv.inicio = c.a;
    iv.fin = c.b;
    int d, h;
    EXPECT_EQ(v.Intervalo_a_Punts(iv, d, h), c.respuesta) << c.a - k2020;
    EXPECT_EQ(d, c.desde);
    EXPECT_EQ(h, c.hasta);
  }
}

TEST(TVolGPSValores, InterruptionsIgnoreAGapBeforeTheLastTwoPoints) {
  struct Caso {
    int hueco;
    bool interrumpido;
  } casos[] = {{2, true}, {7, true}, {8, false}, {9, false}};
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    std::vector<Punto> p = Camino(k2020, {{9, 10, 1}});
    for (size_t i = c.hueco; i < p.size(); i++) p[i].t += 1000;
    Llena(v, p);
    v[c.hueco].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    EXPECT_EQ(v.Hay_Interrupciones(), c.interrumpido) << c.hueco;
  }
}

TEST(TVolGPSValores, StepsToAttachedPoints) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{20, 10, 1}}));
  v[5].CreateContenedor();
  v[15].CreateContenedor();
  struct Caso {
    double t;
    bool adelante;
    double esperado;
  } casos[] = {
      {k2020 + 2, true, k2020 + 5},  {k2020 + 7, true, k2020 + 15},
      {k2020 + 16, true, k2020 + 16},  // nothing ahead: unchanged
      {k2020 + 18, false, k2020 + 5},  // 10 s before the attached point
      {k2020 + 3, false, k2020 + 3},
  };
  for (const Caso& c : casos) {
    TTempsUTC t{TTemps64_UTC(c.t)};
    if (c.adelante)
      v.FF_Next(t);
    else
      v.Rew_Previus(t);
    EXPECT_NEAR(t.Segs1970(), c.esperado, 1e-3) << c.t - k2020;
  }
}

// The state at an instant: between two points, past the end, at the first point.
TEST(TVolGPSDatosPorTiempo, MidpointEndAndStart) {
  TVolGPS v(nullptr);
  std::vector<Punto> p = Camino(k2020, {{4, 10, 2, 4}});
  Llena(v, p);
  for (int i = 0; i < v.NumeroPuntos(); i++) v[i].flags_punt.Set_Satelites(5 + i);
  struct Caso {
    double dt;  // after the start
    bool interpolado, tras_final;
    double fraccion;  // along the last step (or the one holding the instant)
    int q;            // the later point
  } casos[] = {
      {3, true, false, 0.5, 2},   // midpoint of step 1-2
      {8.5, true, false, 1.25, 4},  // up to 1 s past the end: the last step extends
      {13, true, true, 1.0, 4},     // later: the last point
      {0, false, false, 0, 0},      // the first point itself
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dt);
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::POSICION | TDatosPuntoTrack::RUMBO | TDatosPuntoTrack::RUMBO_BRUJULA |
               TDatosPuntoTrack::VELOCIDAD;
    ASSERT_TRUE(v.Datos_Por_Tiempo(TTempsUTC(TTemps64_UTC(k2020 + c.dt)), d));
    EXPECT_EQ(d.interpolado, c.interpolado);
    EXPECT_EQ(d.tras_final, c.tras_final);
    EXPECT_EQ(d.satelites, 5 + c.q);
    int r = c.q > 0 ? c.q - 1 : 0;
    double alt = p[r].alt + (p[c.q].alt - p[r].alt) * c.fraccion;
    double lat = p[r].lat + (p[c.q].lat - p[r].lat) * c.fraccion;
    EXPECT_NEAR(d.posicion.altura, alt, 1e-3);
    EXPECT_NEAR(d.posicion.Lat(), lat, 1e-6);
    EXPECT_NEAR(d.distancia, std::sqrt(116.0) * (r + c.fraccion), 0.05);  // 3D steps
    if (c.interpolado) {
      EXPECT_NEAR(d.rumbo, 0, 0.02);  // north, give or take the UTM grid convergence
      EXPECT_NEAR(d.velocidad, std::sqrt(116.0) / 2, 0.05);
    } else {
      EXPECT_EQ(d.velocidad, 0);
    }
  }
  TVolGPS vacio(nullptr);
  TDatosPuntoTrack d;
  EXPECT_FALSE(vacio.Datos_Por_Tiempo(TTempsUTC(TTemps64_UTC(k2020)), d));
}
