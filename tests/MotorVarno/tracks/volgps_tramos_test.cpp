#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ModulosComunes/geometria/matrizNM.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/graficas/polar.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_tramos.h"
#include "MotorVarno/visor/transiciones.h"

using pistas_prueba::Pon_Punto;
using pistas_prueba::Trazo;

namespace {
// One point every 20 s (each its own climb step) at the given altitude changes.
void Alturas(TVolGPS& t, const std::vector<double>& cambios, double inicio = 1000) {
  double a = inicio;
  Pon_Punto(t, 0, 0, a, 0);
  for (size_t i = 0; i < cambios.size(); i++) {
    a += cambios[i];
    Pon_Punto(t, 0, 0, a, 20.0 * (i + 1));
  }
}
}  // namespace

TEST(TVolGPS_Tramos, AccumulatedClimb) {
  struct Case {
    std::vector<double> cambios;
    bool subida;
    double esperado;
  } casos[] = {
      {{+4, -6}, true, 0},
      {{+8, -6}, true, 8},
      {{+8, -3, -3}, true, 0},      // the drop of 6 m ends it at 2 m
      {{+8, -3, -3, +7}, true, 7},
      {{+8, -5}, true, 8},          // exactly the threshold neither grows nor ends it
      {{+6, +6, -20, +9}, true, 21},
      {{-8, +6}, false, 8},
      {{}, true, 0},
  };
  for (const Case& c : casos) {
    TVolGPS t(nullptr);
    Alturas(t, c.cambios);
    EXPECT_NEAR(t.Calcula_Ascension_Acumulada(0, -1, c.subida), c.esperado, 1e-4)
        << c.cambios.size() << " " << c.esperado;
  }
  // Points under -1000 m are skipped as the start and take the reference altitude later.
  TVolGPS t(nullptr);
  Alturas(t, {+8, +1, +8});
  t[0].SetAlturaGPS(-9000);
  t[2].SetAlturaGPS(-9000);
  EXPECT_NEAR(t.Calcula_Ascension_Acumulada(0, 3, true), 9, 1e-4);
  // Points closer than 10 s and 50 m make one step.
  TVolGPS c(nullptr);
  for (int i = 0; i < 5; i++) Pon_Punto(c, 0, 0, 1000 + 3 * i, 4.0 * i, 0);
  EXPECT_NEAR(c.Calcula_Ascension_Acumulada(0, -1, true), 12, 1e-4);
  EXPECT_EQ(c.Calcula_Ascension_Acumulada(0, -1, false), 0);
}

// The pass's steepest slopes up and down are those of the points' own slopes, on tracks whose
// steps are slower than the slope window (hundreds of points in it), stop (equal distances) or
// jump across it.
TEST(TVolGPS_Tramos, RecalculatedSlopeExtremesMatchEachPointsSlope) {
  struct Case {
    const char* que;
    std::vector<double> pasos;  // metres east per second, repeated
    int n;
  } cases[] = {{"slow steps", {0.3, 0.4, 0.2}, 1500},
               {"stops between moves", {0, 0, 5, 0, 12, 0, 0, 0, 40}, 600},
               {"steps longer than the window", {150, 3, 250, 1}, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.que);
    TVolGPS t(nullptr);
    double x = 0;
    for (int i = 0; i < c.n; i++) {
      x += c.pasos[(size_t)i % c.pasos.size()];
      Pon_Punto(t, x, 0, 1000 + 30 * std::sin(i * 0.05) + (i % 7), i);
    }
    t.recalcular = true;
    t.Recalculate(true, false);
    double maximo = 0, minimo = 0;
    for (int j = 1; j < t.NumeroPuntos(); j++) {
      if (!(t[j - 1].flags_punt.flags & TFlagsPunt::UNIDO)) continue;
      maximo = std::max(maximo, (double)t.Calcula_Pendiente_Punto(j));
      minimo = std::min(minimo, (double)t.Calcula_Pendiente_Punto(j));
    }
    EXPECT_NE(maximo, 0);
    EXPECT_NE(minimo, 0);
    EXPECT_DOUBLE_EQ(t.pendiente_max, maximo);
    EXPECT_DOUBLE_EQ(t.pendiente_min, minimo);
  }
}

TEST(TVolGPS_Tramos, VarioGlideSlopeAndPower) {
  TVolGPS t(nullptr);
  Pon_Punto(t, 0, 0, 1000, 0);
  Pon_Punto(t, 100, 0, 1020, 10).vario = -1000;  // computed from its neighbours
  Pon_Punto(t, 200, 0, 1030, 20).vario = 2.5f;
  Pon_Punto(t, 300, 0, 1031, 20.0005);
  EXPECT_NEAR(t.Vario(1), 1.5, 1e-5);
  EXPECT_FLOAT_EQ(t.Vario(2), 2.5f);
  EXPECT_EQ(t.Vario(3), 0);  // 0.0005 s from its neighbour
  EXPECT_EQ(t.Vario(0), 0);
  EXPECT_EQ(t.Vario(9), 0);
  t[2].velocidad = 10;
  EXPECT_NEAR(t.Calcula_Fineza_Punto(2), -4, 1e-5);
  t[2].vario = 0.005f;
  EXPECT_EQ(t.Calcula_Fineza_Punto(2), 0);

  // Slopes: 10 m steps; 1 m up a step, then 30 m up a step.
  TVolGPS s(nullptr);
  for (int i = 0; i <= 20; i++) Pon_Punto(s, 10 * i, 0, 1000 + i, i, 10 * i);
  for (int i = 21; i <= 40; i++) Pon_Punto(s, 10 * i, 0, 1020 + 30 * (i - 20), i, 10 * i);
  EXPECT_NEAR(s.Calcula_Pendiente_Punto(5), 0.1, 1e-5);  // 50 m back, 100 m ahead
  EXPECT_EQ(s.Calcula_Pendiente_Punto(30), 2);
  EXPECT_EQ(s.Calcula_Pendiente_Punto(0), 0);
  EXPECT_EQ(s.Calcula_Pendiente_Punto(41), 0);

  // Power: 80 kg climbing 1 m/s at 5 m/s with a drag factor of 0.5.
  TVolGPS p(nullptr);
  for (int i = 0; i < 9; i++) Pon_Punto(p, 5 * i, 0, 1000 + i, i).velocidad = 5;
  p.masa = 80;
  p.factor_arrastre = 0.5;
  EXPECT_NEAR(p.Potencia_Punto(4), 80 * 9.8 + 125 * 0.5, 1e-3);  // no cadence: counts
  p[4].cadencia = 0;
  EXPECT_EQ(p.Potencia_Punto(4), 0);
  p[4].cadencia = 60;
  EXPECT_NEAR(p.Potencia_Punto(4), 80 * 9.8 + 125 * 0.5, 1e-3);
  EXPECT_NEAR(p.Calcula_Potencia_Tramo(0, 8), 80 * 8 * 9.81 / 8, 1e-3);
  p[1].tiempo.segs = p[0].tiempo.segs + 0.4;
  EXPECT_EQ(p.Calcula_Potencia_Tramo(0, 1), 0);
  EXPECT_EQ(p.Calcula_Potencia_Tramo(0, 9), 0);
}

TEST(TVolGPS_Tramos, TurningAngleAndTurns) {
  TVolGPS t(nullptr);
  Trazo tr;
  tr.Inicia(t);
  tr.Pasos(t, 1, 0);
  tr.Pasos(t, 1, 80);
  tr.Pasos(t, 1, -80);
  tr.Pasos(t, 2, 0);
  ASSERT_EQ(t.NumeroPuntos(), 6);
  const double a = 80 * M_PI / 180;
  double esperado[] = {0, a, -a, 0, 0, 0};  // the last two points give 0
  for (int p = 0; p < 6; p++) EXPECT_NEAR(t.Calcula_Angulo_Giro(p), esperado[p], 1e-3) << p;

  // Quarter turns of 91 degrees, one a point: 4 make a turn, 1 none, 2 one.
  TVolGPS c(nullptr);
  Trazo q;
  q.Inicia(c);
  q.Pasos(c, 1, 0, 100);
  q.Pasos(c, 4, 91, 100);
  q.Pasos(c, 3, 0, 100);
  struct Case {
    int hasta, vueltas;
  } casos[] = {{1, 0}, {2, 1}, {4, 1}};
  for (const Case& k : casos) {
    int izq = -1, der = -1;
    bool fiable = false;
    c.Calcula_Vueltas(0, k.hasta, izq, der, fiable);
    EXPECT_EQ(izq, k.vueltas) << k.hasta;
    EXPECT_EQ(der, 0);
    EXPECT_TRUE(fiable);
  }
  c[3].tiempo.segs += 0.5;
  c[4].tiempo.segs += 7;
  int izq, der;
  bool fiable;
  c.Calcula_Vueltas(0, 4, izq, der, fiable);
  EXPECT_FALSE(fiable);
}

TEST(TVolGPS_Tramos, LandStages) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  for (int i = 0; i < 10; i++) Pon_Punto(t, 100 * i, 0, 1000, 10 * i, 100 * i);
  t.Calcula_Tramos();
  EXPECT_EQ(t.Numero_Tramos(), 0);  // no segment data: no stages

  t[4].Tramo();
  t[7].Tramo();
  t.Calcula_Tramos();
  ASSERT_EQ(t.Numero_Tramos(), 3);
  int esperado[3][2] = {{0, 3}, {4, 6}, {7, 9}};
  std::vector<TTramoTrack*> antes;
  for (int i = 0; i < 3; i++) {
    auto* e = dynamic_cast<TTramoTrackLand*>(t.Busca_Tramo_Punt(esperado[i][0]));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->PuntoIni, esperado[i][0]);
    EXPECT_EQ(e->PuntoFin, esperado[i][1]);
    EXPECT_EQ(e->NumTramo, i + 1);
    antes.push_back(e);
  }
  // Recomputing keeps the stages that start where they did.
  delete t[7].tramo;
  t[7].tramo = nullptr;
  t.Calcula_Tramos();
  ASSERT_EQ(t.Numero_Tramos(), 2);
  EXPECT_EQ(t.Busca_Tramo_Punt(0), antes[0]);
  EXPECT_EQ(t.Busca_Tramo_Punt(4), antes[1]);
  EXPECT_EQ(t.Busca_Tramo_Punt(9)->PuntoFin, 9);

  // A segment start at the last point makes no stage of its own.
  delete t[4].tramo;
  t[4].tramo = nullptr;
  t[9].Tramo();
  t.Calcula_Tramos();
  ASSERT_EQ(t.Numero_Tramos(), 1);
  EXPECT_EQ(t.Busca_Tramo_Punt(0)->PuntoFin, 8);
  EXPECT_EQ(t.Busca_Tramo_Punt(9), nullptr);

  // Segment bounds of the drawn segments.
  EXPECT_EQ(t.Punto_Inicio_Tramo(8), 0);
  EXPECT_EQ(t.Punto_Inicio_Tramo(20), 9);
  EXPECT_EQ(t.Punto_Final_Tramo(2), 9);  // segment data on the last point does not end it
  EXPECT_EQ(t.Punto_Final_Tramo(9), 10);
  t[5].Tramo();
  t[7].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  EXPECT_EQ(t.Punto_Final_Tramo(2), 4);
  EXPECT_EQ(t.Punto_Final_Tramo(5), 7);  // the first point not joined ends it, included
}

namespace {
// Straight east, one point a second (no straight run lasts 60 s), at the given altitudes.
void Recta_Tramos(TVolGPS& t, const std::vector<double>& alturas) {
  for (size_t i = 0; i < alturas.size(); i++) Pon_Punto(t, 10.0 * i, 0, alturas[i], (double)i);
}
}  // namespace

TEST(TVolGPS_Tramos, ThermalStartsAndEnds) {
  Modos modos(true, false);
  struct Case {
    std::vector<double> alturas;
    int termicas, ini, fin;
  } casos[] = {
      {{1000, 1000, 1050, 1100, 1100}, 0, 0, 0},        // exactly 100 m: no thermal
      {{1000, 1000, 1050, 1100.5, 1110, 1120}, 1, 1, 5},
      {{1000, 1101, 1110}, 0, 0, 0},                     // three points: dropped
      {{1000, 1101, 1110, 1120}, 1, 0, 3},
      // Ends 101 m below its top: its points stop before the top (index 6).
      {{1000, 1000, 1000, 1050, 1101, 1150, 1200, 1150, 1120, 1099, 1099}, 1, 2, 5},
  };
  for (const Case& c : casos) {
    TVolGPS t(nullptr);
    Recta_Tramos(t, c.alturas);
    t.Calcula_Tramos();
    SCOPED_TRACE(c.alturas.size());
    ASSERT_EQ(t.Numero_Tramos(), c.termicas);
    if (!c.termicas) continue;
    auto* th = dynamic_cast<TTermica*>(t.Busca_Tramo_Punt(c.ini));
    ASSERT_NE(th, nullptr);
    EXPECT_EQ(th->PuntoIni, c.ini);
    EXPECT_EQ(th->PuntoFin, c.fin);
  }
  // Outside the air mode the same climb gives no thermal.
  modos_prueba::aire = false;
  TVolGPS t(nullptr);
  Recta_Tramos(t, {1000, 1101, 1110, 1120});
  t.Calcula_Tramos();
  EXPECT_EQ(t.Numero_Tramos(), 0);
}

TEST(TVolGPS_Tramos, GlideThenCirclingClimb) {
  Modos modos(true, false);
  Enlaza_Transiciones_Visor();
  TVolGPS t(nullptr);
  Trazo tr;
  tr.altura = 1500;
  tr.Inicia(t);
  tr.Pasos(t, 100, 0, 10, -1);  // a straight glide
  tr.Pasos(t, 90, 10, 10, 2);   // two and a half turns to the left, 2 m/s up
  tr.Pasos(t, 100, 0, 10, -1);
  t.Recalculate(true);
  ASSERT_EQ(t.Numero_Tramos(), 2);
  std::vector<TTramoTrack*> tramos;
  for (int p : {0, 150}) tramos.push_back(t.Busca_Tramo_Punt(p));
  auto* planeo = dynamic_cast<TTransicion*>(tramos[0]);
  ASSERT_NE(planeo, nullptr);
  EXPECT_EQ(planeo->PuntoIni, 0);
  EXPECT_GT(planeo->PuntoFin, 100);
  EXPECT_LT(planeo->PuntoFin, 110);
  // 10 m/s forward, 1 m/s down until the turn begins: a glide near 10 either way.
  EXPECT_EQ(planeo->TipoTramo, TRAMO_PLANEO);
  EXPECT_NEAR(planeo->Velocidad, 10, 0.1);
  EXPECT_LT(planeo->VelVertical, -0.8);
  for (double g : {planeo->Planeo_Velocidades(), planeo->Planeo_Distancia()}) {
    EXPECT_GT(g, 9);
    EXPECT_LT(g, 13);
  }
  auto* th = dynamic_cast<TTermica*>(tramos[1]);
  ASSERT_NE(th, nullptr);
  EXPECT_EQ(th->PuntoIni, planeo->PuntoFin);  // the lowest point where the glide ended
  EXPECT_EQ(th->GirosIzquierda, 2);
  EXPECT_EQ(th->GirosDerecha, 0);
  EXPECT_GT(th->DifAltura, -200);
  EXPECT_LT(th->DifAltura, -100);
  EXPECT_EQ(th->VarioMax, 2);
  EXPECT_EQ(t.Numero_Tramos(), 2);
  Enlaza_Crea_Transicion(nullptr);
  t.recalcular = true;
  t.Recalculate(true);
  EXPECT_EQ(t.Numero_Tramos(), 1);  // without the viewer, glides are not recorded
}

TEST(TVolGPS_Tramos, WindFromCirclingAndSpeedToFly) {
  // 10 m/s airspeed turning 10 degrees a second in a 3 m/s wind from the east.
  TVolGPS t(nullptr);
  double x = 0, y = 0;
  const double viento_este = -3;
  Pon_Punto(t, x, y, 1000, 0);
  for (int k = 1; k <= 80; k++) {
    double rumbo = k * 10 * M_PI / 180;  // clockwise from north
    double este = 10 * std::sin(rumbo) + viento_este, norte = 10 * std::cos(rumbo);
    t[k - 1].velocidad = (float)std::hypot(este, norte);  // the speed of the step it starts
    x += este;
    y += norte;
    Pon_Punto(t, x, y, 1000, k);
  }
  EXPECT_TRUE(t.Calcula_Vientos());
  EXPECT_LT(t[5].viento_vel, 0);  // too few sectors yet
  for (int i = 40; i < 80; i++) {
    EXPECT_NEAR(t[i].viento_vel, 3, 0.05) << i;
    EXPECT_NEAR(t[i].viento_dir, 90, 1) << i;
    EXPECT_NEAR(t[i].velocidad_aire, 10, 0.1) << i;
  }
  EXPECT_NEAR(t[5].velocidad_aire, t[5].velocidad, 1e-4);  // no estimate: ground speed
  EXPECT_NEAR(t.Vel_Viento_Punto(60), t[60].viento_vel, 1e-6);
  EXPECT_EQ(t.Vel_Viento_Punto(81), -1);

  // Speed to fly from the track's own polar: no wind along a course across it, still air.
  auto* polar = new TPolar();
  for (int v = 20; v <= 70; v += 10)
    polar->Puntos.Anyade(TPuntPolar{0.0006 * v * v - 0.04 * v + 1.8, (double)v, false});
  polar->Calcula_Grafica();
  t.polar = polar;
  for (int i = 0; i <= 80; i++) {
    t[i].viento_vel = 0;
    t[i].vario = 0;
  }
  EXPECT_NEAR(t.Calcula_VelocidadMcCready(50), 54.772 / 3.6, 1e-3);
}

TEST(TVolGPS_Tramos, LeastSquaresAndArea) {
  // x(i) from two steps and two pair means that agree: exact.
  double medias[] = {1.5, 2.5}, pasos[] = {1, 1}, x[3] = {0, 0, 0};
  ASSERT_TRUE(Calculate_Real_Speed(3, medias, pasos, x));
  EXPECT_NEAR(x[0], 1, 1e-9);
  EXPECT_NEAR(x[1], 2, 1e-9);
  EXPECT_NEAR(x[2], 3, 1e-9);
  TMatrizNM cuadrada(2, 2);
  double b[2] = {1, 1};
  EXPECT_FALSE(Resuelve_Equacion_Sobredimensionada(cuadrada, b, x));

  TVolGPS dos(nullptr);
  Pon_Punto(dos, 0, 0, 0, 0);
  Pon_Punto(dos, 100, 0, 0, 1);
  EXPECT_EQ(dos.Area_Track(), 0);
  TVolGPS cuadro(nullptr);  // 1 km square, counter-clockwise
  for (auto [e, n] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) Pon_Punto(cuadro, e, n, 0, 0);
  EXPECT_NEAR(std::fabs(cuadro.Area_Track()), 1e6, 1e3);
}

TEST(TVolGPS_Tramos, EditingDrawnSegmentsAndKilometrePosts) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  for (int i = 0; i < 8; i++) Pon_Punto(t, 100 * i, 0, 1000, 10 * i);
  t.Crea_Nuevo_Tramo(3);  // a copy of point 3 starts the new segment
  ASSERT_EQ(t.NumeroPuntos(), 9);
  ASSERT_NE(t[4].tramo, nullptr);
  EXPECT_FALSE(t[4].flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_EQ(t[4].coord, t[3].coord);
  EXPECT_NE(t[4].tramo->color.color, t.color_vol.color);
  EXPECT_EQ(t.Numero_Tramos(), 2);
  t.Crea_Nuevo_Tramo(4);  // already starts a piece
  EXPECT_EQ(t.NumeroPuntos(), 9);

  // Only a start less than 25 m from the point before it is cancelled.
  t.Crea_Nuevo_Tramo(6);
  t[7].coord = t[6].coord;
  t[7].coord.lon += TPuntoCoord::Codifica(40 / (pistas_prueba::kMetrosGrado * std::cos(M_PI / 4)));
  ASSERT_NE(t[7].tramo, nullptr);
  EXPECT_TRUE(t.Cancela_Tramos(true));  // the start at 4 lies on point 3
  EXPECT_EQ(t[4].tramo, nullptr);
  EXPECT_NE(t[7].tramo, nullptr);
  EXPECT_FALSE(t.Cancela_Tramos(true));
  EXPECT_TRUE(t.Cancela_Tramos(false));
  EXPECT_EQ(t[7].tramo, nullptr);
  EXPECT_TRUE(t[7].flags_punt.flags & TFlagsPunt::UNIDO);

  t.Crea_Pk_Punt(5, 12);
  EXPECT_NEAR(t.Calcula_Pk_Punt(5), 12, 1e-9);
  EXPECT_NEAR(t.Calcula_Pk_Punt(7), 12 + (t[7].distancia - t[5].distancia) / 1000, 1e-6);
  EXPECT_NEAR(t.Calcula_Pk_Punt(2), t[2].distancia / 1000, 1e-6);
}
