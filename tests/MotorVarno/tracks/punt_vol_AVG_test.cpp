#include "MotorVarno/tracks/punt_vol_AVG.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const float SIN_ALTURA = -9999;

TPuntVol Punto_AVG(int32_t lon, int32_t lat, double t, float altura) {
  TPuntVol p;
  p.coord.lon = lon;
  p.coord.lat = lat;
  p.tiempo.segs = t;
  p.SetAltura(altura);
  return p;
}
}  // namespace

TEST(TPuntVolAVG, LevelZeroGivesThePointWithWholeSecondsAndMetres) {
  TPuntVolAVG avg;
  EXPECT_TRUE(avg.isEmpty());
  EXPECT_FALSE(avg.isAveraging());
  TPuntVol p = Punto_AVG(-123457, 654321, 1700000000.75, 812.9f);
  p.velocidad = 7.5f;
  avg << p;
  EXPECT_TRUE(avg.isFull());
  EXPECT_EQ(avg.coord.lon, -123457);
  EXPECT_EQ(avg.coord.lat, 654321);
  EXPECT_EQ(avg.tiempo.segs, 1700000000.0);
  EXPECT_EQ(avg.Altura(), 812.0f);
  EXPECT_EQ(avg.velocidad, 7.5f);  // the first point's other values
}

// Four points at level 2, positions west and south (negative), one without altitude: that
// one counts with the last valid altitude (100 + 104 + 106 + 106 = 416, average 104).
TEST(TPuntVolAVG, FourPointsAverageAndAMissingAltitudeTakesTheLastValidOne) {
  TPuntVolAVG avg;
  avg.Increase(2);
  const float alturas[] = {100, SIN_ALTURA, 104, 106};
  const int32_t lons[] = {-1000, -1004, -1008, -1012};  // each a multiple of 4
  for (int i = 0; i < 4; i++) {
    EXPECT_FALSE(avg.isFull());
    avg << Punto_AVG(lons[i], -400 + 4 * i, 1000 + i, alturas[i]);
  }
  ASSERT_TRUE(avg.isFull());
  EXPECT_EQ(avg.coord.lon, -1006);
  EXPECT_EQ(avg.coord.lat, -394);
  EXPECT_EQ(avg.tiempo.segs, 1001.0);  // 4006 / 4, truncated
  EXPECT_EQ(avg.Altura(), 104.0f);
  EXPECT_EQ(avg.altura_gps, 104.0f);
  EXPECT_EQ(avg.altura_baro, 104.0f);

  // Full: a fifth point is ignored until Init.
  avg << Punto_AVG(999999, 999999, 5000, 3000);
  EXPECT_EQ(avg.coord.lon, -1006);
  EXPECT_EQ(avg.tiempo.segs, 1001.0);
  avg.Init();
  EXPECT_TRUE(avg.isEmpty());
  EXPECT_FALSE(avg.isAveraging());
}

TEST(TPuntVolAVG, RaisingTheLevelWeighsThePointsAlreadyIn) {
  TPuntVolAVG avg;
  avg.Increase(1);
  avg << Punto_AVG(800, 1600, 100, 200);
  avg.Increase(3);  // the first point now counts 4 times of 8
  EXPECT_EQ(avg.Level(), 3);
  for (int i = 0; i < 4; i++) {
    EXPECT_FALSE(avg.isFull()) << i;
    avg << Punto_AVG(0, 0, 200, 40);
  }
  ASSERT_TRUE(avg.isFull());
  EXPECT_EQ(avg.coord.lon, 400);
  EXPECT_EQ(avg.coord.lat, 800);
  EXPECT_EQ(avg.tiempo.segs, 150.0);   // (4 x 100 + 4 x 200) / 8
  EXPECT_EQ(avg.Altura(), 120.0f);     // (4 x 200 + 4 x 40) / 8

  // A lower level or one above 5 changes nothing.
  TPuntVolAVG otro;
  otro.Increase(3);
  otro.Increase(2);
  otro.Increase(6);
  EXPECT_EQ(otro.Level(), 3);
  for (int i = 0; i < 3; i++) otro << Punto_AVG(0, 0, 0, 0);
  EXPECT_FALSE(otro.isFull());
}

// A sum of valid altitudes below the missing marker (below sea level) stays a sum, and points
// that all lack altitude give a missing altitude, not a number.
TEST(TPuntVolAVG, AltitudesBelowSeaLevelAndAllMissing) {
  TPuntVolAVG avg;
  avg.Increase(2);
  for (int i = 0; i < 4; i++) avg << Punto_AVG(0, 0, 0, -430);
  ASSERT_TRUE(avg.isFull());
  EXPECT_EQ(avg.Altura(), -430.0f);

  TPuntVolAVG sin;
  sin.Increase(5);
  for (int i = 0; i < 32; i++) sin << Punto_AVG(0, 0, 0, SIN_ALTURA);
  ASSERT_TRUE(sin.isFull());
  EXPECT_LE(sin.Altura(), -999.0f);

  // The first point without altitude, the others with: only valid ones are summed.
  TPuntVolAVG mezcla;
  mezcla.Increase(1);
  mezcla << Punto_AVG(0, 0, 0, SIN_ALTURA) << Punto_AVG(0, 0, 0, 50);
  ASSERT_TRUE(mezcla.isFull());
  EXPECT_EQ(mezcla.Altura(), 50.0f);  // (50 + the missing one as 50) / 2
}
