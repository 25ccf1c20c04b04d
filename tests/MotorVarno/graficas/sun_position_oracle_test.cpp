// Sunrise, sunset and daylight against PyEphem's rising and setting of the sun (its upper limb
// on the refracted horizon) at places from the tropics to the polar circle.
#include "MotorVarno/graficas/sun_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord Lugar_Sol(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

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

TEST(TSunPosition, PolarDayAndNightOnAGridUpTo89DegreesAgainstPyEphem) {
  // Wherever the sun's daily path clears the rising height by more than its diameter, the
  // state of the day is PyEphem's; the times agree with its up to 60 degrees.
  const auto filas = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                                                "/tests/MotorVarno/graficas/sol_polar_referencia.py",
                                            "");
  ASSERT_GT(filas.size(), 1000u);
  int juzgados = 0;
  double peor = 0;
  for (const auto& f : filas) {
    ASSERT_EQ(f.size(), 8u);
    const int estado = (int)f[5];
    if (estado == 9) continue;
    juzgados++;
    TSunPosition sol;
    const TTempsUTC mediodia((int)f[2], (int)f[3], (int)f[4], 12, 0, 0);
    sol.calcSun(Lugar_Sol(f[0], f[1]), mediodia);
    TTempsUTC salida, puesta;
    const bool sale = sol.getSunRise(salida);
    EXPECT_EQ(sale, estado == 0) << f[0] << " " << f[3] << "/" << f[4];
    EXPECT_EQ(sol.getSunSet(puesta), estado == 0) << f[0] << " " << f[3] << "/" << f[4];
    if (estado != 0) {
      EXPECT_EQ(sol.IsSunOn(mediodia), estado > 0) << f[0] << " " << f[3] << "/" << f[4];
      continue;
    }
    if (!sale || std::fabs(f[0]) > 60) continue;
    // The same event a day apart is the same time of day.
    auto reloj = [](double a, double b) {
      const double d = std::fmod(std::fabs(a - b), 86400.0);
      return d > 43200 ? 86400 - d : d;
    };
    const double d = std::max(reloj(salida.Segs1970(), f[6]), reloj(puesta.Segs1970(), f[7]));
    peor = std::max(peor, d);
    EXPECT_LE(d, 60) << f[0] << " " << f[1] << " " << f[3] << "/" << f[4];
  }
  EXPECT_GT(juzgados, 1200);
  std::printf("worst %.0f s from PyEphem up to 60 degrees\n", peor);

  // The two days that were judged wrong: 126 minutes of sun at 67 N on 11 December, the
  // midnight sun at 66 N on 21 June.
  TSunPosition invierno, verano;
  invierno.calcSun(Lugar_Sol(67, 25), TTempsUTC(2024, 12, 11, 12, 0, 0));
  TTempsUTC salida, puesta;
  ASSERT_TRUE(invierno.getSunRise(salida) && invierno.getSunSet(puesta));
  EXPECT_NEAR(puesta.Segs1970() - salida.Segs1970(), 126 * 60, 5 * 60);
  verano.calcSun(Lugar_Sol(66, 25), TTempsUTC(2024, 6, 21, 12, 0, 0));
  EXPECT_FALSE(verano.getSunRise(salida));
  EXPECT_TRUE(verano.IsSunOn(TTempsUTC(2024, 6, 21, 22, 0, 0)));
}

// Seconds between two instants counted on the clock face: the same event a day apart is
// the same time of day.
double Reloj(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 86400.0);
  return d > 43200 ? 86400 - d : d;
}

TEST(TSunPosition, EveryAlgorithmAgreesWithAstralAndTheRefinedEquationsOnRandomDatesAndPlaces) {
  // Per row: astral's rise and set, and the same equations refined at the events' own times
  // in double precision (astral evaluates the sun once, at 0 h UTC: up to 2.5 min away).
  const auto filas = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                                                "/tests/MotorVarno/graficas/sol_noaa_referencia.py",
                                            "");
  ASSERT_EQ(filas.size(), 500u);
  const struct {
    SunPositionAlgotithm algoritmo;
    double astral, refinado;  // seconds allowed from each oracle (0: not compared)
  } algoritmos[] = {{SUN_NOAA, 200, 60}, {SUN_NOAA_FULL, 200, 60}, {SUN_SERVIASTRO, 240, 60}};
  for (const auto& a : algoritmos) {
    double peor_astral = 0, peor_refinado = 0;
    for (const auto& f : filas) {
      ASSERT_EQ(f.size(), 9u);
      TSunPosition sol;
      sol.SetAlgorithm(a.algoritmo);
      TTempsUTC t((int)f[2], (int)f[3], (int)f[4], 12, 0, 0);
      sol.calcSun(Lugar_Sol(f[0], f[1]), t);
      TTempsUTC salida, puesta;
      ASSERT_TRUE(sol.getSunRise(salida) && sol.getSunSet(puesta));
      EXPECT_LT(salida.Segs1970(), puesta.Segs1970());
      EXPECT_LT(puesta.Segs1970() - salida.Segs1970(), 86400);
      const double da = std::max(Reloj(salida.Segs1970(), f[5]), Reloj(puesta.Segs1970(), f[6]));
      const double dr = std::max(Reloj(salida.Segs1970(), f[7]), Reloj(puesta.Segs1970(), f[8]));
      peor_astral = std::max(peor_astral, da);
      peor_refinado = std::max(peor_refinado, dr);
      EXPECT_LE(da, a.astral) << a.algoritmo << " " << f[0] << " " << f[1];
      if (a.refinado > 0) EXPECT_LE(dr, a.refinado) << a.algoritmo << " " << f[0] << " " << f[1];
    }
    std::printf("algorithm %d: worst %.0f s from astral, %.0f s from the refined equations\n", (int)a.algoritmo,
                peor_astral, peor_refinado);
  }
}

TEST(TSunPosition, BarcelonaAndSydneyInJune) {
  struct {
    double lat, lon;
    int salida_h, salida_m, puesta_h, puesta_m, puesta_dia;
  } casos[] = {{41.4, 2.2, 4, 17, 19, 28, 21}, {-33.9, 151.2, 21, 0, 6, 53, 22}};
  for (const auto& c : casos) {
    TSunPosition sol;
    sol.calcSun(Lugar_Sol(c.lat, c.lon), TTempsUTC(2010, 6, 21, 10, 0, 0));
    TTempsUTC salida, puesta;
    ASSERT_TRUE(sol.getSunRise(salida) && sol.getSunSet(puesta));
    EXPECT_NEAR(salida.Segs1970(), TTempsUTC(2010, 6, 21, c.salida_h, c.salida_m, 0).Segs1970(), 60) << c.lat;
    EXPECT_NEAR(puesta.Segs1970(), TTempsUTC(2010, 6, c.puesta_dia, c.puesta_h, c.puesta_m, 0).Segs1970(), 60)
        << c.lat;
  }
  TSunPosition sydney(Lugar_Sol(-33.9, 151.2), 21, 6, 2010);
  EXPECT_TRUE(sydney.IsSunOn(TTempsUTC(2010, 6, 21, 23, 0, 0)));
  EXPECT_FALSE(sydney.IsSunOn(TTempsUTC(2010, 6, 21, 12, 0, 0)));
}

TEST(TSunPosition, WesternSunsetsMoveToTheNextDate) {
  // 157.8 W: the UTC date's sunset falls early next morning; the pair is still one day.
  TSunPosition sol;
  sol.calcSun(Lugar_Sol(21.3, -157.8), TTempsUTC(2010, 6, 21, 20, 0, 0));
  TTempsUTC salida, puesta;
  ASSERT_TRUE(sol.getSunRise(salida) && sol.getSunSet(puesta));
  EXPECT_LT(salida.Segs1970(), puesta.Segs1970());
  EXPECT_NEAR(puesta.Segs1970() - salida.Segs1970(), 13.4 * 3600, 1800);
  EXPECT_TRUE(sol.IsSunOn(TTempsUTC(2010, 6, 22, 0, 0, 0)));  // 14:00 local
  EXPECT_FALSE(sol.IsSunOn(TTempsUTC(2010, 6, 22, 12, 0, 0)));  // 02:00 local
}

TEST(TSunPosition, IsSunOnMovesTheStoredTimesByWholeDays) {
  TSunPosition sol(Lugar_Sol(41.4, 2.2), 21, 6, 2010);
  TTempsUTC salida0, puesta0, salida, puesta;
  sol.getSunRise(salida0);
  sol.getSunSet(puesta0);
  EXPECT_TRUE(sol.IsSunOn(TTempsUTC(2010, 6, 23, 12, 0, 0)));
  sol.getSunRise(salida);
  sol.getSunSet(puesta);
  EXPECT_DOUBLE_EQ(salida.Segs1970() - salida0.Segs1970(), 2 * 86400);
  EXPECT_DOUBLE_EQ(puesta.Segs1970() - puesta0.Segs1970(), 2 * 86400);
  EXPECT_FALSE(sol.IsSunOn(TTempsUTC(2010, 6, 23, 22, 0, 0)));
  EXPECT_FALSE(sol.IsSunOn(TTempsUTC(2010, 5, 1, 2, 0, 0)));  // weeks earlier, before dawn
  EXPECT_TRUE(sol.IsSunOn(TTempsUTC(2010, 5, 1, 12, 0, 0)));
}

TEST(TSunPosition, RecomputesAfterThreeMinutesOrOutsideItsBox) {
  struct {
    int minuto;
    double dlat, dlon;
    bool recalcula;
  } casos[] = {{2, 0, 0, false}, {3, 0, 0, true}, {1, 0.05, 0, false}, {1, 0, -0.05, false},
               {1, 0.15, 0, true}, {1, 0, -0.15, true}};
  for (const auto& c : casos) {
    TSunPosition sol;
    EXPECT_TRUE(sol.MustRecalculate(Lugar_Sol(41.4, 2.2), true, 21, 6, 2010, 10, 0, 0));
    EXPECT_EQ(sol.MustRecalculate(Lugar_Sol(41.4 + c.dlat, 2.2 + c.dlon), true, 21, 6, 2010, 10, c.minuto, 0),
              c.recalcula)
        << c.minuto << " " << c.dlat << " " << c.dlon;
  }
  TSunPosition sol;
  sol.calcSun(Lugar_Sol(41.4, 2.2), TTempsUTC(2010, 6, 21, 10, 0, 0));
  EXPECT_FALSE(sol.MustRecalculate(Lugar_Sol(41.4, 2.2), false, 21, 6, 2010, 0, 0, 0));
  EXPECT_TRUE(sol.MustRecalculate(Lugar_Sol(41.4, 2.2), true, 22, 6, 2010, 10, 0, 0));  // another date
  // A cached calculator gives a moved place's times once the box is left.
  TSunPosition cache;
  TTempsUTC r1, r2;
  cache.calcSun(Lugar_Sol(41.4, 2.2), TTempsUTC(2010, 6, 21, 10, 0, 0));
  cache.getSunRise(r1);
  cache.calcSun(Lugar_Sol(41.4, 12.2), TTempsUTC(2010, 6, 21, 10, 1, 0));
  cache.getSunRise(r2);
  EXPECT_NEAR(r1.Segs1970() - r2.Segs1970(), 40 * 60, 60);  // ten degrees east: 40 min earlier
  TSunPosition nueva;
  nueva.SetAlgorithm(SUN_NOAA);
  nueva.calcSun(Lugar_Sol(41.4, 2.2), TTempsUTC(2010, 6, 21, 10, 0, 0));
  EXPECT_TRUE(nueva.MustRecalculate(Lugar_Sol(41.4, 2.2), true, 21, 6, 2010, 10, 0, 0) == false);
  nueva.SetAlgorithm(SUN_NOAA_FULL);
  EXPECT_TRUE(nueva.MustRecalculate(Lugar_Sol(41.4, 2.2), true, 21, 6, 2010, 10, 0, 0));
}

TEST(TSunPosition, PolarSummerAndWinterAt78North) {
  for (auto algoritmo : {SUN_NOAA, SUN_NOAA_FULL, SUN_SERVIASTRO}) {
    TSunPosition junio, diciembre;
    junio.SetAlgorithm(algoritmo);
    diciembre.SetAlgorithm(algoritmo);
    junio.calcSun(Lugar_Sol(78.2, 15.6), TTempsUTC(2010, 6, 21, 12, 0, 0));
    diciembre.calcSun(Lugar_Sol(78.2, 15.6), TTempsUTC(2010, 12, 21, 12, 0, 0));
    TTempsUTC t;
    EXPECT_FALSE(junio.getSunRise(t)) << algoritmo;
    EXPECT_FALSE(diciembre.getSunSet(t)) << algoritmo;
    EXPECT_EQ(junio.DiaPolar, 1) << algoritmo;
    EXPECT_EQ(diciembre.DiaPolar, -1) << algoritmo;
    for (int h : {0, 6, 12, 23}) {
      EXPECT_TRUE(junio.IsSunOn(TTempsUTC(2010, 6, 21, h, 0, 0))) << algoritmo << " " << h;
      EXPECT_FALSE(diciembre.IsSunOn(TTempsUTC(2010, 12, 21, h, 0, 0))) << algoritmo << " " << h;
    }
    EXPECT_FALSE(std::isnan(junio.Salida.Segs1970()) || std::isnan(diciembre.Puesta.Segs1970()));
  }
}

TEST(TSunPosition, FullVariantGivesTheSunsPosition) {
  // Against PyEphem's apparent altitude and azimuth of the sun at Barcelona, 10:00 UTC.
  TSunPosition sol;
  sol.SetAlgorithm(SUN_NOAA_FULL);
  sol.calcSun(Lugar_Sol(41.4, 2.2), TTempsUTC(2010, 6, 21, 10, 0, 0));
  const auto fila = varno_test::RunNumbers(
      std::string(varno_test::Python()) +
          " -c \"import ephem,math; o=ephem.Observer(); o.lat='41.4'; o.lon='2.2'; o.date='2010/6/21 10:00';"
          " s=ephem.Sun(o); print(math.degrees(s.alt), math.degrees(s.az))\"",
      "");
  ASSERT_EQ(fila.size(), 1u);
  EXPECT_NEAR(sol.Elevacion, fila[0][0], 0.05);
  EXPECT_NEAR(sol.Azimut, fila[0][1], 0.05);
  EXPECT_NEAR(sol.CosZenit, std::cos((90 - fila[0][0]) * M_PI / 180), 1e-3);
  EXPECT_NEAR(sol.MediodiaSolar, 12 * 60 - 4 * 2.2 + 1.8, 1);  // the equation of time is -1.8 min
}

}  // namespace
