// Sunrise, sunset and daylight against PyEphem's rising and setting of the sun (its upper limb
// on the refracted horizon) at places from the tropics to the polar circle.
#include "MotorVarno/graficas/sun_position.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "support/TestSupport.h"

namespace {

TPuntoCoord Lugar_Sol(double lat, double lon) {
  TPuntoCoord p;
  p.lat = TPuntoCoord::Codifica(lat);
  p.lon = TPuntoCoord::Codifica(lon);
  return p;
}

TEST(TSunPosition, RiseAndSetAgreeWithPyEphemWithinTwoMinutes) {
  struct Caso {
    double lat, lon;
    const char* fecha;  // UTC day
    double segs;        // 12:00 UTC of that day
  } casos[] = {
      {41.39, 2.17, "2024/3/5", 1709640000},     {51.48, -0.0, "2024/6/21", 1718971200},
      {-33.87, 151.21, "2024/12/21", 1734782400}, {64.15, -21.94, "2024/9/22", 1727006400},
      {19.43, -99.13, "2024/1/15", 1705320000},
  };
  std::ostringstream py;
  py << "import ephem,calendar\n"
        "for lat,lon,d in [";
  for (const Caso& c : casos) py << "(" << c.lat << "," << c.lon << ",'" << c.fecha << "'),";
  py << "]:\n"
        "  o=ephem.Observer(); o.lat=str(lat); o.lon=str(lon); o.date=d\n"
        "  s=ephem.Sun()\n"
        "  r=o.next_rising(s); t=o.next_setting(s)\n"
        "  print(calendar.timegm(r.datetime().timetuple()), calendar.timegm(t.datetime().timetuple()))\n";
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("sol.py"), py.str());
  const auto filas = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("sol.py"), "");
  ASSERT_EQ(filas.size(), sizeof casos / sizeof casos[0]);
  for (size_t i = 0; i < filas.size(); i++) {
    const Caso& c = casos[i];
    TSunPosition sol;
    TTempsUTC t;
    t.SetSegs1970(c.segs);
    sol.calcSun(Lugar_Sol(c.lat, c.lon), t);
    TTempsUTC salida, puesta;
    ASSERT_TRUE(sol.getSunRise(salida));
    ASSERT_TRUE(sol.getSunSet(puesta));
    // PyEphem answers the next event after 0 h UTC, which far from Greenwich belongs to the
    // local day before or after: compared with the same event of a day apart at most.
    auto mismo_dia = [](double propio, double otro) {
      while (propio - otro > 43200) propio -= 86400;
      while (otro - propio > 43200) propio += 86400;
      return propio;
    };
    EXPECT_NEAR(mismo_dia(salida.Segs1970(), filas[i][0]), filas[i][0], 120) << c.fecha << " " << c.lat;
    EXPECT_NEAR(mismo_dia(puesta.Segs1970(), filas[i][1]), filas[i][1], 120) << c.fecha << " " << c.lat;
    TTempsUTC medio, noche;
    medio.SetSegs1970((salida.Segs1970() + puesta.Segs1970()) / 2);
    noche.SetSegs1970(medio.Segs1970() + 43200);
    EXPECT_TRUE(sol.IsSunOn(medio)) << c.fecha;
    EXPECT_FALSE(sol.IsSunOn(noche)) << c.fecha;
  }
}

TEST(TSunPosition, PolarDayAndNightHaveNoRiseOrSet) {
  TSunPosition sol;
  TTempsUTC t, r;
  EXPECT_FALSE(sol.getSunRise(r)) << "nothing computed yet";
  t.SetSegs1970(1718971200);  // 21 June
  sol.calcSun(Lugar_Sol(78.22, 15.65), t);
  EXPECT_FALSE(sol.getSunRise(r));
  EXPECT_TRUE(sol.IsSunOn(t));
  sol.calcSun(Lugar_Sol(-78.22, 15.65), t);
  EXPECT_FALSE(sol.getSunSet(r));
  EXPECT_FALSE(sol.IsSunOn(t));
}

}  // namespace
