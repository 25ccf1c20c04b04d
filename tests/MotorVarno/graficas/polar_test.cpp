#include "MotorVarno/graficas/polar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestSupport.h"

using varno_test::TempDir;

namespace {
double Parabola(double x) { return 0.0006 * x * x - 0.04 * x + 1.8; }

// Points of the parabola, fastest first, with lines the reader must pass over.
std::string FicheroParabola() {
  std::string s = "version=1\r\n; a comment\r\n\r\nPoint=70.0,9.9\r\nOther=1,2,3\r\n"
                  // lines whose numbers do not read
                  "Point=abc,1.2,0\r\nPoint=50,x,0\r\nPoint=60 km/h,1.1,0\r\nPoint=0,0.9,0\r\n"
                  "Point=55,1.0,yes\r\n";
  for (int x = 70; x >= 20; x -= 10) {
    char linea[80];
    snprintf(linea, sizeof linea, "Point=%d.0,%.6f,%d\r\n", x, Parabola(x), x == 40);
    s += linea;
  }
  return s;
}
}  // namespace

TEST(TPolar, FitsTheParabolaOfASortedFile) {
  TempDir dir;
  varno_test::WriteFile(dir.file("p.pol"), FicheroParabola());
  TPolar polar;
  DString error;
  ASSERT_TRUE(polar.Lee(TStringNomFitx(dir.file("p.pol").c_str()), error, nullptr));
  // the two-value line, the other key and the lines that do not read are skipped
  ASSERT_EQ(polar.Puntos.Numero(), 6);
  for (int i = 0; i < 6; i++) EXPECT_DOUBLE_EQ(polar.Puntos[i].VelPolar, 20 + 10 * i);
  EXPECT_TRUE(polar.Puntos[2].Marca);
  EXPECT_FALSE(polar.Puntos[3].Marca);
  auto* f = dynamic_cast<TFormulaParabolica*>(polar.Formula);
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->A, 0.0006, 1e-9);
  EXPECT_NEAR(f->B, -0.04, 1e-7);
  EXPECT_NEAR(f->C, 1.8, 1e-6);
  EXPECT_NEAR(polar.VelMinDescenso, 33.333, 1e-3);
  EXPECT_NEAR(polar.VelMejorPlaneo, 54.772, 1e-3);
  EXPECT_NEAR(polar.MinDescenso, Parabola(100.0 / 3), 1e-6);
  EXPECT_NEAR(polar.MejorPlaneo, 54.772 / Parabola(54.772), 1e-3);
}

TEST(TPolar, SpeedToFly) {
  TPolar polar;
  for (int x = 20; x <= 70; x += 10) polar.Puntos.Anyade(TPuntPolar{Parabola(x), (double)x, false});
  polar.Calcula_Grafica();
  const double rumbo = 0.7;
  struct Case {
    double vario, viento, dir_viento, esperado;
  } casos[] = {
      {0, 0, 0, 54.772 / 3.6},           // best glide
      {-2, 0, 0, 79.582 / 3.6},          // sinking air: sqrt(3.8 / 0.0006)
      {2, 0, 0, 0},                      // rising air beyond the curve
      {0, 5, rumbo, (std::sqrt(2124.0) + 18) / 3.6},         // 18 km/h of wind from ahead
      {0, 5, rumbo + M_PI, (std::sqrt(4524.0) - 18) / 3.6},  // and from behind
      {0, 5, rumbo + M_PI / 2, 54.772 / 3.6},         // across the course: no effect
  };
  for (const Case& c : casos)
    EXPECT_NEAR(polar.Vel_McCready(c.vario, rumbo, c.viento, c.dir_viento, 1500, 15), c.esperado,
                1e-3)
        << c.vario << " " << c.viento << " " << c.dir_viento;
}

TEST(TPolar, WithoutAFitEverySpeedIsZero) {
  TPolar pocos;
  pocos.Puntos.Anyade(TPuntPolar{1.0, 30, false});
  pocos.Puntos.Anyade(TPuntPolar{1.5, 50, false});
  pocos.Calcula_Grafica();
  EXPECT_EQ(pocos.Formula, nullptr);
  EXPECT_EQ(pocos.Vel_McCready(-2, 0, 0, 0, 1500, 15), 0);
  // C / A negative: a curve through negative sinks near zero airspeed.
  TPolar negativa;
  for (int x = 10; x <= 30; x += 10) negativa.Puntos.Anyade(TPuntPolar{0.01 * x * x - 1, (double)x, false});
  negativa.Calcula_Grafica();
  EXPECT_EQ(negativa.Formula, nullptr);
  EXPECT_NEAR(negativa.VelMinDescenso, 0, 1e-6);
}

TEST(TPolar, SavesAndReadsBack) {
  TempDir dir;
  TPolar polar;
  polar.Puntos.Anyade(TPuntPolar{1.24, 20, false});
  polar.Puntos.Anyade(TPuntPolar{1.0, 30.5, true});
  polar.Puntos.Anyade(TPuntPolar{1.36, 60, false});
  DString error;
  TStringNomFitx nombre(dir.file("s.pol").c_str());
  ASSERT_TRUE(polar.GravateComo(nombre, error, nullptr, nullptr)) << error.c_str();
  EXPECT_EQ(varno_test::ReadFile(dir.file("s.pol")),
            "version=1\r\nPoint=20.000000,1.240000,0\r\nPoint=30.500000,1.000000,1\r\n"
            "Point=60.000000,1.360000,0\r\n");
  TPolar otra;
  ASSERT_TRUE(otra.Lee(nombre, error, nullptr));
  ASSERT_EQ(otra.Puntos.Numero(), 3);
  EXPECT_DOUBLE_EQ(otra.Puntos[1].VelPolar, 30.5);
  EXPECT_TRUE(otra.Puntos[1].Marca);
  EXPECT_NE(otra.Formula, nullptr);
}

TEST(TPolar, MissingFileAndDefaultPolar) {
  TempDir dir;
  TPolar polar;
  DString error;
  EXPECT_FALSE(polar.Lee(TStringNomFitx(dir.file("no_such.pol").c_str()), error, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_NE(strstr(error.c_str(), "no_such.pol"), nullptr);
  EXPECT_EQ(polar.Puntos.Numero(), 0);
  EXPECT_EQ(GetDefaultPolar(false), nullptr);
}
