/*
 * Pins down the arithmetic, polar forms, rotations and limits of the vector types. Values that
 * doubles hold exactly are compared for equality, and results that pass through trigonometry get a
 * tiny tolerance. Several tests feed vectors too short to have a direction and fix what happens
 * then, since callers get a defined value or an unchanged vector instead of a division by almost
 * zero.
 */
#include "ModulosComunes/geometria/vectores.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/dibujo/vector3Dex.h"

TEST(Vectores, DefaultsAreMinusOneNotTheOrigin) {
  vector2D a;
  vector3D b;
  vector3Dex c;
  EXPECT_EQ(a.x, -1);
  EXPECT_EQ(a.y, -1);
  EXPECT_EQ(b.x, -1);
  EXPECT_EQ(b.y, -1);
  EXPECT_EQ(b.z, -1);
  EXPECT_EQ(c.z, -1);
  EXPECT_EQ(c.color.color, 0u);
}

TEST(Vectores, ArithmeticAndProducts) {
  vector2D a(1, 2), b(3, -4);
  EXPECT_EQ((a + b).x, 4);
  EXPECT_EQ((a - b).y, 6);
  EXPECT_EQ(a * b, -5);
  // In 2D the cross product is a single signed number, here -10.
  EXPECT_EQ(Producto_Vectorial(a, b), 1 * -4 - 2 * 3);
  vector3D c = Producto_Vectorial(vector3D(1, 0, 0), vector3D(0, 1, 0));
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 1);
  // Only x and y count; the heights 5 and -7 are ignored.
  EXPECT_DOUBLE_EQ(distancia2D(vector3D(0, 0, 5), vector3D(3, 4, -7)), 5);
  EXPECT_DOUBLE_EQ(distancia(vector3D(0, 0, 0), vector3D(2, 3, 6)), 7);
  vector5D u{{1, 2, 3, 4, 5}}, v{{1, 1, 1, 1, 1}};
  EXPECT_EQ(u * v, 15);
  // The float difference stays in float.
  vector2Df f1{1.5f, 2.0f}, f2{0.5f, 0.0f};
  vector2Df d = f1 - f2;
  EXPECT_EQ(d.x, 1.0f);
  EXPECT_DOUBLE_EQ(distancia(f1, f2), std::sqrt(5.0));
}

TEST(Vectores, IndexOperatorFallsBackToLastComponent) {
  vector3D v(1, 2, 3);
  vector2D w(4, 5);
  // Indexes out of range, negative ones included, give the last component: z in 3D, y in 2D.
  EXPECT_EQ(v[7], 3);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(w[-1], 5);
  w[0] = 9;
  EXPECT_EQ(w.x, 9);
}

TEST(Vectores, NormalizateRefusesTinyVectors) {
  struct Case {
    double x, y;
    bool ok;
  };
  const Case cases[] = {{0, 0, false}, {1e-10, 0, false}, {3, 4, true}};
  for (const Case& c : cases) {
    vector2D v(c.x, c.y);
    EXPECT_EQ(v.Normalizate(), c.ok) << c.x;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v.norma(), 1);
    } else {
      // A refused vector keeps its components, so a caller that ignores the result still holds the
      // original.
      EXPECT_EQ(v.x, c.x);
      EXPECT_EQ(v.y, c.y);
    }
  }
  vector4D q{0, 0, 0, 2};
  EXPECT_TRUE(q.Normalizate());
  EXPECT_EQ(q.w, 1);
}

TEST(Vectores, PolarForm) {
  double l = 9, a = 9;
  // A vector about 1.4e-6 long counts as zero and both outputs are set to 0, replacing the 9s; at
  // 2e-5 the real length and angle come back.
  vector2D(1e-6, -1e-6).Get_Polar(l, a);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(a, 0);
  vector2D(0, 2e-5).Get_Polar(l, a);
  EXPECT_DOUBLE_EQ(l, 2e-5);
  EXPECT_DOUBLE_EQ(a, M_PI / 2);

  vector2Dpolar p(2, M_PI / 2);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_DOUBLE_EQ(p.y, 2);
  vector3D s;
  s.Set_Polar(2, M_PI / 2, M_PI / 6);  // azimuth along +y, 30 degrees up
  // The elevation splits the length 2 into 2 * cos 30 = sqrt(3) on the ground and 2 * sin 30 = 1
  // upwards.
  EXPECT_NEAR(s.x, 0, 1e-15);
  EXPECT_NEAR(s.y, std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(s.z, 1, 1e-15);
}

TEST(Vectores, Rotations) {
  vector2D v(1, 0);
  v.Girate(M_PI / 2);
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  vector2D tiny(1e-8, 0);
  // A vector this short is left unturned.
  tiny.Girate(1);
  EXPECT_EQ(tiny.x, 1e-8);
  EXPECT_EQ(tiny.y, 0);
  vector2D p(2, 1);
  // The offset from the centre, (1, 0), becomes (-1, 0), which lands on (0, 1).
  p.Girate_Desde(vector2D(1, 1), M_PI);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  // perpendicular turns a quarter clockwise.
  vector2D q = vector2D(0, 1).perpendicular();
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 0);
}

TEST(Vectores, AnguloInDegreesWithDeadZone) {
  // The true angle is near 39 degrees, but points this close together give 0.
  EXPECT_EQ(angulo(vector2D(0, 0), vector2D(0.0005, 0.0004)), 0);
  EXPECT_DOUBLE_EQ(angulo(vector2D(1, 1), vector2D(1, 3)), 90);
  EXPECT_DOUBLE_EQ(angulo(vector2D(0, 0), vector2D(-1, 0)), 180);
  // The member function answers in radians, unlike the free function above, which answers in
  // degrees.
  EXPECT_DOUBLE_EQ(vector2D(0, -1).Angulo(), -M_PI / 2);
}

TEST(Vectores, UnaPerpendicular) {
  struct Case {
    vector3D v, want;
  };
  // A vector along z gives (z, 0, 0), otherwise (y, -x, 0). The result keeps the size of the
  // components and is not normalized.
  const Case cases[] = {
      {vector3D(0, 0, 3), vector3D(3, 0, 0)},
      {vector3D(0, 0, 0), vector3D(0, 0, 0)},
      {vector3D(1, 0, 0), vector3D(0, -1, 0)},
      // x below its threshold but y above: (y, -x, 0)
      {vector3D(5e-7, 2e-5, 1), vector3D(2e-5, -5e-7, 0)},
  };
  for (const Case& c : cases) {
    vector3D r = c.v.Una_Perpendicular();
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.z, c.want.z);
  }
}

TEST(Vectores, Escala16bits) {
  // The limit of 32000 is inclusive and applies to both signs.
  EXPECT_TRUE(vector2D(32000, -32000).Escala16bits());
  EXPECT_FALSE(vector2D(32000.5, 0).Escala16bits());
}
