/*
 * Checks 2D segments and 3D lines and planes against values worked out by hand. Most 2D tests walk
 * a table of cases, call one function per row and compare its return code or distance. Output
 * points are preloaded with a marker such as (77, 77) or (9, 9, 9), so a test can tell a written
 * result from one left alone. Segments are kept as a start point and a direction, and several
 * expectations depend on which end comes first.
 */
#include "ModulosComunes/geometria/segmentos.h"

#include <gtest/gtest.h>

#include <cmath>

static segmento2D Seg_Segmentos(double x0, double y0, double x1, double y1) {
  segmento2D s;
  s.SetExtremos(vector2D(x0, y0), vector2D(x1, y1));
  return s;
}

static void ExpectPunto(const vector2D& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

TEST(Segmentos, PuntoEntreMedio) {
  struct Case {
    vector2D a, b, c;
    double tol;
    int want;
  };
  // The code places b on the stretch from a to c: 1 strictly between, 2 at an end, 0 outside. A
  // tolerance of -1 selects the built-in limits, which depend on the size of the data: an offset
  // of 1e-7 from an end gives 2 on the 10-long stretch but 1 on the 0.001-long one.
  const Case cases[] = {
      {{0, 0}, {5, 0}, {10, 0}, -1, 1},
      {{0, 0}, {10, 0}, {10, 0}, -1, 2},
      {{0, 0}, {11, 0}, {10, 0}, -1, 0},
      {{0, 0}, {0, 0}, {10, 0}, -1, 2},
      {{0, 0}, {-0.1, 0}, {10, 0}, -1, 0},
      // Within the dot-product band of metres (1e-5) at an end.
      {{0, 0}, {1e-7, 0}, {10, 0}, -1, 2},
      // Degrees: a short span in small coordinates uses much finer limits.
      {{2.0, 41.0}, {2.0000001, 41.0}, {2.001, 41.0}, -1, 1},
      // An explicit tolerance widens the end match.
      {{0, 0}, {0.4, 0}, {10, 0}, 0.5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Punto_Entre_Medio(c.a, c.b, c.c, c.tol), c.want) << c.b.x << " " << c.tol;
}

TEST(Segmentos, InterseccionCodes) {
  struct Case {
    const char* nombre;
    segmento2D s1, s2;
    double tol;
    int want;
    double x, y;  // point written (ignored for code 0)
  };
  // Code 1 is a crossing inside both segments, 2 a crossing of their extended lines, 3 a meeting
  // at an end, 0 no point. In the second row the lines y = x and x + y = 10 meet at (5, 5), past
  // the first segment's end at (4, 4). Parallel segments that share an end give 3 only with an
  // explicit tolerance; with -1 they give 0.
  const Case cases[] = {
      {"crossing in the middle", Seg_Segmentos(0, 0, 10, 10), Seg_Segmentos(0, 10, 10, 0), -1, 1, 5, 5},
      {"crossing beyond an end", Seg_Segmentos(0, 0, 4, 4), Seg_Segmentos(0, 10, 10, 0), -1, 2, 5, 5},
      {"T junction", Seg_Segmentos(0, 0, 10, 0), Seg_Segmentos(5, 0, 5, 5), -1, 3, 5, 0},
      {"parallel overlapping", Seg_Segmentos(0, 0, 10, 0), Seg_Segmentos(5, 0, 15, 0), -1, 0, 0, 0},
      {"parallel sharing an end", Seg_Segmentos(0, 0, 10, 0), Seg_Segmentos(10, 0, 20, 0), -1, 0, 0, 0},
      {"parallel shared end, tolerance", Seg_Segmentos(0, 0, 10, 0), Seg_Segmentos(10, 0, 20, 0), 0.5, 3, 10, 0},
      {"parallel start meets start", Seg_Segmentos(3, 3, 5, 5), Seg_Segmentos(3, 3, 1, 1), 0.5, 3, 3, 3},
      {"parallel apart", Seg_Segmentos(0, 0, 10, 0), Seg_Segmentos(0, 1, 10, 1), 0.5, 0, 0, 0},
      {"tiny segment", Seg_Segmentos(0, 0, 1e-10, 0), Seg_Segmentos(0, -1, 0, 1), -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    vector2D out(77, 77);
    EXPECT_EQ(Interseccion(c.s1, c.s2, out, c.tol), c.want) << c.nombre;
    // Code 0 must leave the caller's point as it was.
    if (c.want == 0)
      ExpectPunto(out, 77, 77);
    else
      ExpectPunto(out, c.x, c.y);
  }
}

TEST(Segmentos, DistanciaPuntoSegmento) {
  struct Case {
    vector2D p;
    double want;
    bool pie_escrito;
    double px, py;
  };
  const vector2D a(0, 0), b(10, 0);
  // -1 means that the point has no foot within the segment, yet for (12, 3) the foot on the
  // extended line is still written. The ends are not alike: the point at b gives 0 with a foot,
  // the point at a gives -1 without one.
  const Case cases[] = {
      {{5, 3}, 3, true, 5, 0},    {{12, 3}, -1, true, 12, 0}, {{5, 0}, 0, true, 5, 0},
      {{10, 0}, 0, true, 10, 0},  {{0, 0}, -1, false, 0, 0},  {{5, -4}, 4, true, 5, 0},
      {{-3, 0}, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    vector2D pie(77, 77);
    EXPECT_NEAR(Distancia_Punto_Segmento(c.p, a, b, &pie), c.want, 1e-12) << c.p.x << "," << c.p.y;
    if (c.pie_escrito)
      ExpectPunto(pie, c.px, c.py);
    else
      ExpectPunto(pie, 77, 77);
    // Without a foot the distance is the same.
    EXPECT_NEAR(Distancia_Punto_Segmento(c.p, Seg_Segmentos(0, 0, 10, 0)), c.want, 1e-12);
  }
  // A segment shorter than 1e-5: distance to the second end, foot at the first.
  vector2D pie;
  // The result must be exactly 5, the distance from (3, 4) to (0, 0); measured to the first end it
  // would be about 8e-7 less.
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento(vector2D(3, 4), vector2D(0, 1e-6), vector2D(0, 0), &pie), 5);
  ExpectPunto(pie, 0, 1e-6, 0);

  // This variant falls back to the nearest end instead of returning -1: from (13, 4) to (10, 0) is
  // sqrt(9 + 16) = 5.
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento_X(vector2D(13, 4), Seg_Segmentos(0, 0, 10, 0)), 5);
  EXPECT_DOUBLE_EQ(Distancia_Punto_Segmento_X(vector2D(5, 2), Seg_Segmentos(0, 0, 10, 0)), 2);
}

TEST(Segmentos, PerpendicularConstruction) {
  segmento2D s = Seg_Segmentos(0, 0, 10, 0);
  struct Case {
    vector2D p;
    bool want;
  };
  // Only a point to the left, nearer than the segment is long, gives true.
  const Case cases[] = {{{5, 3}, true}, {{5, -3}, false}, {{5, 30}, false}};
  // The foot is written on false as well, so the return value says nothing about whether pie was
  // set.
  for (const Case& c : cases) {
    vector2D pie(77, 77);
    EXPECT_EQ(s.Proyeccion(c.p, pie), c.want) << c.p.y;
    ExpectPunto(pie, 5, 0);
  }
  // The line distance takes the foot whatever the code.
  EXPECT_DOUBLE_EQ(Distancia_Punto_LineaI(vector2D(50, -30), s), 30);
  EXPECT_DOUBLE_EQ(Separacion_Lineas_Paralelas(Seg_Segmentos(3, 7, 9, 7), s), 7);
  // The second segment stands at right angles to s and still counts, because it starts on the line
  // of s; its direction does not matter.
  EXPECT_TRUE(Alineados(s, Seg_Segmentos(20, 0, 20, 5)));
  EXPECT_FALSE(Alineados(s, Seg_Segmentos(20, 1, 30, 1)));

  // For a segment running along +x the true side is positive y. A point only 1e-12 off the line
  // counts as on it and gives false.
  EXPECT_TRUE(s.Esta_Derecha(vector2D(5, 1)));
  EXPECT_FALSE(s.Esta_Derecha(vector2D(5, -1)));
  EXPECT_FALSE(s.Esta_Derecha(vector2D(5, 1e-12)));
}

TEST(Segmentos, Circles) {
  segmento2D s = Seg_Segmentos(0, 0, 10, 0);
  vector2D p1(77, 77), p2(77, 77);
  struct Case {
    const char* nombre;
    vector2D c;
    double r;
    int want;
  };
  // With the centre 3 away and radius 5 the half chord is sqrt(25 - 9) = 4, so the first row hits
  // x = 1 and 9, and the second 5 and 13, of which 13 is past the end. The last two zeros of reach
  // differ: radius 2 falls short of 3, while the centre at y = -3 is refused for its side alone.
  const Case cases[] = {
      {"two crossings", {5, 3}, 5, 2},
      {"one crossing, the other beyond the end", {9, 3}, 5, 1},
      {"centre's foot at the end", {10, 1}, 2, 0},
      {"too far", {5, 3}, 2, 0},
      {"centre on the right side", {5, -3}, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Interseccion_Segmento_Circulo(s, c.c, c.r, p1, p2), c.want) << c.nombre;
  ASSERT_EQ(Interseccion_Segmento_Circulo(s, vector2D(5, 3), 5, p1, p2), 2);
  // The crossing farther along the segment comes first.
  ExpectPunto(p1, 9, 0);
  ExpectPunto(p2, 1, 0);
  // With one point on the segment it is given in p1.
  ASSERT_EQ(Interseccion_Segmento_Circulo(Seg_Segmentos(10, 0, 0, 0), vector2D(9, -3), 5, p1, p2), 1);
  // Reversing the segment makes negative y the accepted side. The line meets the circle at x = 5
  // and 13, and 13 lies before the start at 10.
  ExpectPunto(p1, 5, 0);
  // Tangent: two equal points.
  ASSERT_TRUE(Interseccion_Linea_Circulo(s, vector2D(5, 2), 2, p1, p2));
  ExpectPunto(p1, 5, 0);
  ExpectPunto(p2, 5, 0);
  // The circle does reach this line; the call fails because a segment 1e-5 long is too short to
  // give a direction.
  EXPECT_FALSE(Interseccion_Linea_Circulo(Seg_Segmentos(0, 0, 1e-5, 0), vector2D(0, 1), 5, p1, p2));
}

TEST(Segmentos, SpaceLinesAndPlanes) {
  TPlano3D suelo(vector3D(0, 0, 2), vector3D(1, 0, 2), vector3D(0, 1, 2));
  vector3D n;
  double d;
  // The plane is n * p + d = 0 with a unit normal, so z = 2 gives n.z = 1 and d = -2.
  suelo.GetEcuacion(n, d);
  EXPECT_NEAR(n.z, 1, 1e-15);
  EXPECT_NEAR(d, -2, 1e-15);

  vector3D x(9, 9, 9);
  // The infinite line, beyond a..b.
  ASSERT_TRUE(Interseccion_Plano_Linea(suelo, vector3D(1, 1, 0), vector3D(2, 3, 1), x));
  // The direction is (1, 2, 1) and z reaches 2 at twice its length, hence (1, 1, 0) + 2 * (1, 2,
  // 1) = (3, 5, 2).
  EXPECT_NEAR(x.x, 3, 1e-12);
  EXPECT_NEAR(x.y, 5, 1e-12);
  EXPECT_NEAR(x.z, 2, 1e-12);
  x = vector3D(9, 9, 9);
  EXPECT_FALSE(Interseccion_Plano_Linea(suelo, vector3D(0, 0, 0), vector3D(1, 1, 0), x));
  EXPECT_EQ(x.x, 9);

  segmento3D eje;
  eje.SetPuntDir(vector3D(0, 0, 0), vector3D(0, 0, 2));
  // The direction has length 2, so the projection must divide by its square: 14 / 4 * 2 = 7.
  vector3D f = eje.Proyeccion(vector3D(3, 4, 7));
  EXPECT_NEAR(f.x, 0, 1e-12);
  EXPECT_NEAR(f.z, 7, 1e-12);
  EXPECT_NEAR(Distancia_Punto_LineaI(vector3D(3, 4, 7), eje), 5, 1e-12);
  segmento3D nulo;
  nulo.SetPuntDir(vector3D(1, 1, 1), vector3D(0, 0, 0));
  // A zero direction defines no line, and the point itself comes back.
  f = nulo.Proyeccion(vector3D(3, 4, 7));
  EXPECT_EQ(f.x, 3);

  segmento3D ex, ey, perp;
  ex.SetPuntDir(vector3D(0, 0, 0), vector3D(1, 0, 0));
  ey.SetPuntDir(vector3D(0, 1, 1), vector3D(0, 1, 0));
  // The result starts at the foot on the first line and points towards the second, so swapping the
  // arguments would change it.
  ASSERT_TRUE(perp.Create_Perpendicular_a(ex, ey));
  EXPECT_NEAR(perp.punt.x, 0, 1e-15);
  EXPECT_NEAR(perp.punt.y, 0, 1e-15);
  EXPECT_NEAR(perp.punt.z, 0, 1e-15);
  EXPECT_NEAR(perp.dir.x, 0, 1e-15);
  EXPECT_NEAR(perp.dir.y, 0, 1e-15);
  EXPECT_NEAR(perp.dir.z, 1, 1e-15);
  segmento3D par;
  par.SetPuntDir(vector3D(0, 5, 0), vector3D(2, 0, 0));
  perp.punt = vector3D(4, 4, 4);
  // Parallel lines have no single common perpendicular; the call fails and perp keeps its old
  // value.
  EXPECT_FALSE(perp.Create_Perpendicular_a(ex, par));
  EXPECT_EQ(perp.punt.x, 4);

  vector3D n1, n2;
  double d1, d2;
  segmento3D s;
  s.SetExtremos(vector3D(1, 2, 3), vector3D(4, 6, 3));
  s.GetEcuaciones(n1, d1, n2, d2);
  // The line is the meeting of two planes, so points on it must satisfy both equations, even seven
  // lengths from the start.
  for (const vector3D& p : {s.punt, s.punt + s.dir, s.punt + s.dir * 7.0}) {
    EXPECT_NEAR(n1 * p + d1, 0, 1e-12);
    EXPECT_NEAR(n2 * p + d2, 0, 1e-12);
  }
}

TEST(Segmentos, FloatEndsAndPolarForm) {
  segmento2D s;
  s.SetExtremos(vector2Df{1.5f, 2.0f}, vector2Df{0.25f, 3.0f});
  EXPECT_EQ(s.punt.x, 1.5);
  EXPECT_EQ(s.dir.x, -1.25);
  s.SetPolar(vector2D(1, 1), 2, M_PI / 2);
  ExpectPunto(s.Fin(), 1, 3, 1e-15);
}
