#include "MotorVarno/graficas/calc_viento.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Ground speed and course (x north, y east) of an airspeed along a heading plus a wind.
void Suelo(double aire, double rumbo, double wx, double wy, float& vel, float& curso) {
  double x = aire * std::cos(rumbo) + wx, y = aire * std::sin(rumbo) + wy;
  vel = (float)std::hypot(x, y);
  curso = (float)std::atan2(y, x);
}
}  // namespace

TEST(TCalcVientoDir, CirclingInAWindFromTheEast) {
  TCalcVientoDir c;
  float viento = -1, dir = -1;
  bool estimado = false;
  for (int k = 0; k < 72; k++) {  // two circles, 10 degrees a step, one sample a second
    float vel, curso;
    Suelo(10, k * 10 * M_PI / 180, 0, -3, vel, curso);
    TTemps64_UTC t(1000 + k);
    c.Recalcula(vel, curso, viento, dir, t);
    if (c.Numero_Muestras() < 13) {
      EXPECT_EQ(viento, -1) << k;  // nothing before 13 sectors are held
    } else {
      estimado = true;
      EXPECT_NEAR(viento, 3, 1e-4) << k;
      EXPECT_NEAR(dir, M_PI / 2, 1e-4) << k;
    }
    EXPECT_LE(c.Numero_Muestras(), 16);
  }
  EXPECT_TRUE(estimado);
}

TEST(TCalcVientoDir, AnUnevenTurnStillCentresTheFittedCircleOnTheWind) {
  // Steps of 7 to 23 degrees and an airspeed wobbling by 0.5 m/s around 14: the circle
  // through the last turn's samples stays on the 5 m/s wind from the west.
  TCalcVientoDir c;
  float viento = 0, dir = 0;
  double rumbo = 0;
  for (int k = 0; k < 60; k++) {
    float vel, curso;
    Suelo(14 + 0.5 * std::sin(k * 1.7), rumbo, 0, 5, vel, curso);
    TTemps64_UTC t(1000 + k);
    c.Recalcula(vel, curso, viento, dir, t);
    rumbo += (15 + 8 * std::sin(k * 2.3)) * M_PI / 180;
  }
  EXPECT_NEAR(viento, 5, 0.3);
  EXPECT_NEAR(dir, 3 * M_PI / 2, 0.05);
}

TEST(TCalcVientoDir, StraightFlightKeepsOneSampleAndNoEstimate) {
  TCalcVientoDir c;
  float viento = 7, dir = 1;
  for (int k = 0; k < 40; k++) {
    TTemps64_UTC t(k);
    c.Recalcula(12, 0.3f, viento, dir, t);
  }
  EXPECT_EQ(c.Numero_Muestras(), 1);
  EXPECT_EQ(viento, 7);
  EXPECT_EQ(dir, 1);
}

TEST(TCalcVientoDir, SamplesOlderThanFiveHoursGo) {
  TCalcVientoDir c;
  float viento = 0, dir = 0;
  TTemps64_UTC t0(0), t1(10), t2(10 + 18001);
  c.Recalcula(10, 0.1f, viento, dir, t0);  // first: only the previous velocity
  c.Recalcula(10, 1.0f, viento, dir, t1);
  EXPECT_EQ(c.Numero_Muestras(), 1);
  c.Recalcula(10, 2.0f, viento, dir, t2);
  EXPECT_EQ(c.Numero_Muestras(), 1);
  EXPECT_DOUBLE_EQ(c.Muestras[0].Hora.segs, t2.segs);
  TTemps64_UTC t3(t2.segs + 18000);  // exactly five hours: kept
  c.Recalcula(10, 3.0f, viento, dir, t3);
  EXPECT_EQ(c.Numero_Muestras(), 2);
}
