#include "ModulosComunes/geometria/polilinea2D.h"

#include <gtest/gtest.h>

static segmento2D Seg(double x0, double y0, double x1, double y1) {
  segmento2D s;
  s.SetExtremos(vector2D(x0, y0), vector2D(x1, y1));
  return s;
}

TEST(PoliLinea2D, BuildCloseAppendAndReverse) {
  TPoliLinea2D p;
  p.Cierrate();
  EXPECT_EQ(p.Numero(), 0);
  vector2D a(0, 0), b(1, 0), c(1, 1);
  p.Anyade(a);
  p.Anyade(b);
  p.Anyade(c);
  a.x = 99;  // copies were kept
  p.Cierrate();
  ASSERT_EQ(p.Numero(), 4);
  EXPECT_EQ(p[3].x, 0);
  EXPECT_EQ(p[3].y, 0);
  p.Invierte();
  EXPECT_EQ(p[1].x, 1);
  EXPECT_EQ(p[1].y, 1);
  TPoliLinea2D q;
  q.Anyade(vector2D(5, 5));
  q << p;
  ASSERT_EQ(q.Numero(), 5);
  EXPECT_EQ(q[2].y, 1);
  q << q;
  EXPECT_EQ(q.Numero(), 10);
}

TEST(PoliLinea2D, Crossings) {
  TPoliLinea2D zig;
  for (vector2D v : {vector2D(0, 0), vector2D(2, 4), vector2D(4, 0), vector2D(6, 4)}) zig.Anyade(v);
  vector2D p1(77, 77), p2(77, 77);
  EXPECT_EQ(zig.Interseccion2(Seg(-1, 2, 7, 2), p1, p2), 2);
  EXPECT_NEAR(p1.x, 1, 1e-12);
  EXPECT_NEAR(p2.x, 3, 1e-12);
  p1 = p2 = vector2D(77, 77);
  EXPECT_EQ(zig.Interseccion2(Seg(-1, 2, 2, 2), p1, p2), 1);
  EXPECT_EQ(p2.x, 77);
  EXPECT_EQ(zig.Interseccion2(Seg(-1, 9, 7, 9), p1, p2), 0);

  vector2D x;
  ASSERT_TRUE(Interseccion(zig, Seg(5, 2, 9, 2), x));
  EXPECT_NEAR(x.x, 5, 1e-12);
  // Touching a vertex counts (code 3) for the first-crossing search.
  ASSERT_TRUE(Interseccion(zig, Seg(2, 4, 2, 8), x));
  EXPECT_NEAR(x.y, 4, 1e-12);
  EXPECT_FALSE(Interseccion(zig, Seg(-5, -5, -4, -5), x));
}
