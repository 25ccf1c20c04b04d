#include "ModulosComunes/geometria/poligono2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/rect4d.h"

static TPoligono2D Poligono(std::initializer_list<vector2D> v) {
  TPoligono2D p;
  for (const vector2D& x : v) p.Anyade(x);
  return p;
}

TEST(Poligono2D, PuntoInterior) {
  TPoligono2D cuadrado = Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // A concave "U" whose notch sits on the line of two vertices.
  TPoligono2D u = Poligono({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  struct Case {
    const TPoligono2D* pol;
    vector2D p;
    bool want;
  };
  const Case cases[] = {
      {&cuadrado, {0.25, 0.5}, true},
      {&cuadrado, {0.5, 0.5}, true},  // its diagonal passes through the vertex (1, 1)
      {&cuadrado, {0.1, 0.9}, true},
      {&cuadrado, {2, 2}, false},
      {&cuadrado, {-0.5, 0}, false},  // on the line of the bottom edge, outside
      {&cuadrado, {-0.5, 1}, false},  // on the line of the top edge, outside
      {&u, {0.5, 1}, true},           // ray through the notch's two lower vertices
      {&u, {1.5, 1}, false},          // on the notch's floor, looking out
      {&u, {1.5, 2}, false},          // in the notch
      {&u, {0.5, 3}, false},          // on the line of the top, through the vertices (1, 3), (2, 3)
      {&u, {2.5, 2}, true},
      {&u, {-1, 1}, false},           // left of the U, on the line of two vertices
  };
  for (const Case& c : cases) EXPECT_EQ(c.pol->Punto_Interior(c.p), c.want) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(Poligono({{0, 0}, {1, 1}}).Punto_Interior(vector2D(0.5, 0.5)));
  EXPECT_FALSE(TPoligono2D().Punto_Interior(vector2D(0, 0)));
}

TEST(Poligono2D, Bisectors) {
  TPoligono2D ccw = Poligono({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  TPoligono2D cw = Poligono({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  vector2D out;
  // Anticlockwise the corner turns the negative way: the edge normal replaces the bisector,
  // and it already points out.
  ASSERT_TRUE(ccw.CalculaBisectriz(2, out));
  EXPECT_NEAR(out.x, 1, 1e-15);
  EXPECT_NEAR(out.y, 0, 1e-15);
  EXPECT_FALSE(ccw.CalculaBisectrizOut(2, out));
  EXPECT_NEAR(out.x, 1, 1e-15);
  ASSERT_TRUE(cw.CalculaBisectriz(2, out));
  EXPECT_NEAR(out.x, M_SQRT1_2, 1e-12);
  EXPECT_NEAR(out.y, M_SQRT1_2, 1e-12);
  // At vertex 0 of the clockwise square the bisector points in, and is turned round.
  ASSERT_TRUE(cw.CalculaBisectriz(0, out));
  EXPECT_NEAR(out.x, -M_SQRT1_2, 1e-12);
  EXPECT_NEAR(out.y, -M_SQRT1_2, 1e-12);
  EXPECT_FALSE(cw.CalculaBisectrizOut(0, out));
  // The dent (2, 3) of a clockwise outline turns the negative way; its edge normal points
  // into the polygon and is turned round.
  TPoligono2D dent = Poligono({{0, 0}, {0, 4}, {2, 3}, {4, 4}, {4, 0}});
  EXPECT_TRUE(dent.CalculaBisectrizOut(2, out));
  EXPECT_NEAR(out.x, 1 / std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(out.y, 2 / std::sqrt(5.0), 1e-12);
  // A straight vertex takes the edge normal.
  TPoligono2D recto = Poligono({{0, 0}, {1, 0}, {2, 0}, {1, 1}});
  ASSERT_TRUE(recto.CalculaBisectriz(1, out));
  EXPECT_NEAR(out.x, 0, 1e-15);
  EXPECT_NEAR(out.y, -1, 1e-15);
}

TEST(Poligono2D, CopiesAndRectConstruction) {
  TRect4d r;
  r.Importa(TRectIG(0, 0, 4, 2));
  TPoligono2D p(r);
  ASSERT_EQ(p.Numero(), 4);
  EXPECT_EQ(p[2].x, 4);
  EXPECT_EQ(p.Maximo(), 5);
  TPoligono2D q = Poligono({{9, 9}});
  q = p;
  ASSERT_EQ(q.Numero(), 4);
  p[0].x = 50;
  EXPECT_EQ(q[0].x, 0);
  TPoligono2D c(q);
  EXPECT_EQ(c.Numero(), 4);
}

TEST(Poligono2D, IntersectionWithRectangle) {
  TRectIGd r(0, 10, 10, 0);  // left, right, top, bottom (y up)
  VectorP<TPoligono2D> out;
  // Wholly inside: the same vertices in the same order.
  TPoligono2D dentro = Poligono({{1, 1}, {5, 2}, {4, 6}});
  ASSERT_TRUE(dentro.Inteseccion_Rect(r, out));
  ASSERT_EQ(out.Numero(), 1);
  ASSERT_EQ(out[0].Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(out[0][i].x, dentro[i].x);
    EXPECT_EQ(out[0][i].y, dentro[i].y);
  }
  // Wholly outside: nothing, and the previous content is gone.
  EXPECT_FALSE(Poligono({{20, 20}, {30, 20}, {30, 30}}).Inteseccion_Rect(r, out));
  EXPECT_EQ(out.Numero(), 0);
  // Straddling the right border: cut along x = 10.
  ASSERT_TRUE(Poligono({{8, 2}, {14, 2}, {14, 6}, {8, 6}}).Inteseccion_Rect(r, out));
  ASSERT_EQ(out.Numero(), 1);
  const TPoligono2D& c = out[0];
  double maxx = -1e9, minx = 1e9;
  for (int i = 0; i < c.Numero(); i++) {
    maxx = std::max(maxx, c[i].x);
    minx = std::min(minx, c[i].x);
  }
  EXPECT_EQ(maxx, 10);
  EXPECT_EQ(minx, 8);
  EXPECT_EQ(c.Numero(), 4);
  // A polygon larger than r becomes r itself; the lower-left borders are exclusive, so a
  // vertex exactly on them is replaced by crossings of the edges through it.
  ASSERT_TRUE(Poligono({{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}).Inteseccion_Rect(r, out));
  ASSERT_EQ(out[0].Numero(), 4);
  double area = 0;
  for (int i = 0, j = 3; i < 4; j = i++) area += out[0][j].x * out[0][i].y - out[0][i].x * out[0][j].y;
  EXPECT_DOUBLE_EQ(std::fabs(area) / 2, 100);
  // A polygon touching r only along its left border (exclusive) gives nothing.
  EXPECT_FALSE(Poligono({{-4, 2}, {0, 2}, {0, 6}, {-4, 6}}).Inteseccion_Rect(r, out));
}
