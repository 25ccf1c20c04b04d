// Geoid height: bilinear reading of the 10-degree tables and clamping at their edges.
#include "MotorVarno/coordenadas/geoide.h"

#include <gtest/gtest.h>

namespace {
TPuntoCoord De_Geoide(double lon, double lat) {
  TPuntoCoord p;
  p.Set_xy(vector2D(lon, lat));
  return p;
}
}  // namespace

TEST(Geoide, NodesInterpolationAndClamping) {
  struct Caso {
    double lon, lat, h;
  } casos[] = {
      {0, 0, 18},          {80, 0, -102},        {5, 5, 18.75},     {0, -15, 14.5},
      {70, -20, -20},      {-70, -10, 32},       {-100, 40, -26},   {10, 85, 34},
      {-30, 90, 34},       {180, 0, 22},         {-180, 0, 22},     {45, -80, 5},
      {-5, -85, -6},       {175, 50, -3},
  };
  for (const Caso& c : casos) {
    EXPECT_NEAR(Calcula_Altura_Geoide(De_Geoide(c.lon, c.lat)), c.h, 0.01) << c.lon << "," << c.lat;
  }
  // An unset point decodes far south and is clamped to the -80 row at longitude 0.
  EXPECT_NEAR(Calcula_Altura_Geoide(TPuntoCoord()), -4, 0.01);
}

TEST(Geoide, TablesAgreeOnSharedMeridians) {
  for (int r = 0; r < 17; ++r) {
    EXPECT_EQ(tabla_geoid_E[r][0], tabla_geoid_W[r][0]) << r;
    EXPECT_EQ(tabla_geoid_E[r][18], tabla_geoid_W[r][18]) << r;
  }
}
