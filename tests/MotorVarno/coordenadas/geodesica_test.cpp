// The exact inverse geodesic on the cases where simpler methods fail: along the equator
// and meridians, over the poles and at or near antipodes (values from GeodSolve).
#include "MotorVarno/coordenadas/geodesica.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geodesica, HardCasesOnWgs84) {
  const TGeodesica g(6378137, 1 / 298.257223563);
  struct Caso {
    double lat1, lon1, lat2, lon2, azi1, azi2, s12;
  } casos[] = {
      {0, 0, 0, 179.5, 55.96649514015864, 124.03350485984137, 19980861.908890963},    // equatorial, past the limit
      {0, 0, 0.5, 179.7, 15.55688279349054, 164.44251389085494, 19944127.420750458},  // nearly antipodal
      {-90, 0, 90, 0, 0, 0, 20003931.458625447},                                      // pole to pole
      {30, 0, -30, 180, 0, 180, 20003931.458625447},                                  // antipodes
      {0, 0, 0, 90, 90, 90, 10018754.171394622},                                      // along the equator
      {40.64, -73.78, 1.36, 103.99, 3.30577347801761, 177.48784020815515, 15347512.940512940},
      {-41.32, 174.81, 40.96, -5.50, 161.06766998616015, 18.82519512324706, 19959679.267353822},
      {89.9, 10, 89.9, -170, 0, 180, 22338.795682520},  // over the pole
  };
  for (const Caso& c : casos) {
    double s12, azi1, azi2;
    g.Inversa(c.lat1, c.lon1, c.lat2, c.lon2, s12, azi1, azi2);
    EXPECT_NEAR(s12, c.s12, 1e-9 * c.s12) << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2;
    EXPECT_NEAR(std::remainder(azi1 - c.azi1, 360.0), 0, 1e-9) << c.lat1 << " " << c.lon1;
    EXPECT_NEAR(std::remainder(azi2 - c.azi2, 360.0), 0, 1e-9) << c.lat1 << " " << c.lon1;
  }
  double s12, azi1, azi2;
  g.Inversa(10, 20, 10, 20, s12, azi1, azi2);
  EXPECT_EQ(s12, 0);
  // Swapping the ends gives the same length and the reversed azimuths.
  double t12, b1, b2;
  g.Inversa(40.64, -73.78, 1.36, 103.99, s12, azi1, azi2);
  g.Inversa(1.36, 103.99, 40.64, -73.78, t12, b1, b2);
  EXPECT_NEAR(t12, s12, 1e-6);
  EXPECT_NEAR(std::remainder(b1 - (azi2 + 180), 360.0), 0, 1e-9);
  EXPECT_NEAR(std::remainder(b2 - (azi1 + 180), 360.0), 0, 1e-9);
}
