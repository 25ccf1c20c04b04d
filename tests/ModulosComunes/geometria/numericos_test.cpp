#include "ModulosComunes/geometria/numericos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ModulosComunes/geometria/math_int.h"

TEST(Numericos, RoundingTiesGoDown) {
  struct Case {
    double x;
    double d;
    int i;
  };
  const Case cases[] = {{2.5, 2, 2}, {-2.5, -3, -3}, {2.9999999, 3, 3}, {-0.4, -0.0, 0}, {7.6, 8, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundIntD(c.x), c.d) << c.x;
    EXPECT_EQ(RoundIntI(c.x), c.i) << c.x;
  }
  EXPECT_TRUE(EsInt(3.0004, 0.001));
  EXPECT_FALSE(EsInt(3.0004, 0.0003));
}

TEST(Numericos, MinMaxReturnSecondWhenComparisonFails) {
  EXPECT_EQ(min_i(3, 2), 2);
  EXPECT_EQ(max_i(3u, 2u), 3u);
  EXPECT_TRUE(std::isnan(max_i(1.0, NAN)));
  EXPECT_EQ(min_i(NAN, 1.0), 1.0);
}

TEST(Numericos, AngleReduction) {
  float a = 3.1415927f;
  Normaliza_Angulo_Radianes(a);
  EXPECT_EQ(a, 3.1415927f);
  a = 7.0f;
  Normaliza_Angulo_Radianes(a);
  EXPECT_NEAR(a, 0.7168, 1e-4);
  double d = 2 * M_PI;
  Normaliza_Angulo_Radianes_0_2PI(d);
  EXPECT_EQ(d, 2 * M_PI);
  d = -0.5;
  Normaliza_Angulo_Radianes_0_2PI(d);
  EXPECT_NEAR(d, 5.7832, 1e-4);
  // Values where subtracting a turn changes nothing must not hang.
  float big = 1e20f;
  Normaliza_Angulo_Radianes(big);
  EXPECT_LE(std::fabs(big), 3.1415927f);
  double inf = INFINITY;
  Normaliza_Angulo_Radianes_0_2PI(inf);
  EXPECT_TRUE(std::isinf(inf));
  double huge = 1e300;
  Normaliza_Angulo_Radianes_0_2PI(huge);
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, 2 * M_PI);
}

TEST(Numericos, MatherrThrowsItsText) {
  try {
    _matherr(nullptr);
    FAIL();
  } catch (const char* t) {
    EXPECT_STREQ(t, "An error occurred in maths function: ");
  }
}

TEST(MathInt, Logarithms) {
  struct Case {
    int n, exp2;
  };
  const Case cases[] = {{1, 0}, {3, 1}, {1024, 10}, {0, -1}, {-8, 0}};
  for (const Case& c : cases) EXPECT_EQ(Exp2(c.n), c.exp2) << c.n;
  EXPECT_EQ(IsPow2(1), 0);
  EXPECT_EQ(IsPow2(2), 1);
  EXPECT_EQ(IsPow2(6), 0);
  EXPECT_EQ(IsPow2(0), 0);
  EXPECT_EQ(IsPow2(0x80000000u), 31);
  EXPECT_EQ(math_int::log2(1), 0);
  EXPECT_EQ(math_int::log2(1023), 9);
  EXPECT_EQ(math_int::log2(1024), 10);
  EXPECT_EQ(math_int::log2(int64_t(1) << 62), 62);
}

TEST(MathInt, SquareRoots) {
  struct Case {
    int n, floor, rounded;
  };
  const Case cases[] = {{0, 0, 0},   {1, 1, 1},   {2, 1, 1},       {3, 1, 2},
                        {6, 2, 2},   {7, 2, 3},   {12, 3, 3},      {15, 3, 4},
                        {16, 4, 4},  {20, 4, 4},  {2147395600, 46340, 46340}};
  for (const Case& c : cases) {
    EXPECT_EQ(Isqrt(c.n), c.floor) << c.n;
    EXPECT_EQ(IsqrtR(c.n), c.rounded) << c.n;
    EXPECT_EQ(Isqrt64(c.n), c.floor) << c.n;
    EXPECT_EQ(IsqrtR64(c.n), c.rounded) << c.n;
  }
  // From 2^29 IsqrtR falls back to the floor; IsqrtR64 keeps rounding.
  EXPECT_EQ(IsqrtR(536872071), 23170);
  EXPECT_EQ(IsqrtR(536870912), 23170);
  EXPECT_EQ(IsqrtR64(536872071), 23171);
  EXPECT_EQ(IsqrtR(536870911), 23170);
  // Exhaustive check of the small range against the floating root.
  for (int n = 0; n < 20000; n++) {
    int f = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
    ASSERT_EQ(Isqrt(n), f) << n;
    ASSERT_EQ(IsqrtR(n), static_cast<int>(std::floor(std::sqrt(static_cast<double>(n)) + 0.5))) << n;
  }
  const int64_t big = (int64_t(1) << 61) - 1;
  int64_t r = Isqrt64(big);
  EXPECT_LE(r * r, big);
  EXPECT_GT((r + 1) * (r + 1), big);
}
