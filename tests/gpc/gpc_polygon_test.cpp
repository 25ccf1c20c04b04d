#include "gpc/gpc_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/objetos_idc.h"

namespace {

double Area(const Tgpc_polygon& p) {
  double total = 0;
  for (int c = 0; c < p.Num_Contours(); c++) {
    double a = 0;
    for (int i = 0, j = p.Num_Points(c) - 1; i < p.Num_Points(c); j = i++) {
      vector2D u, v;
      p.GetPoint(c, j, u);
      p.GetPoint(c, i, v);
      a += u.x * v.y - v.x * u.y;
    }
    total += (p.EsHole(c) ? -1 : 1) * std::fabs(a) / 2;
  }
  return total;
}

void Square(Tgpc_polygon& p, double x0, double y0, double x1, double y1) {
  p.CreaRect(TRectIGd(x0, x1, y1, y0));
}

}  // namespace

TEST(GpcPolygon, BuildAndRead) {
  Tgpc_polygon p;
  EXPECT_EQ(p.Num_Contours(), 0);
  TRectIGd r(7, 8, 9, 6);
  p.GetRectExterior(r);  // no vertex: untouched
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 9);

  p.CreaRect(TRectIGd(0, 2, 1, 0));  // left 0, right 2, top 1, bottom 0
  ASSERT_EQ(p.Num_Contours(), 1);
  ASSERT_EQ(p.Num_Points(0), 4);
  const double want[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  for (int i = 0; i < 4; i++) {
    vector2D v;
    p.GetPoint(0, i, v);
    EXPECT_EQ(v.x, want[i][0]);
    EXPECT_EQ(v.y, want[i][1]);
  }

  const int counts[] = {3};
  p.Crea(1, counts);
  EXPECT_FALSE(p.EsHole(0));  // no hole table
  p.Anyade(0, 0, vector2D(1, 5));
  p.SetPoint(0, 1, vector2D(3, 2));
  p.Anyade(0, 2, vector2D(2, 8));
  p.GetRectExterior(r);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 2);
  EXPECT_EQ(r.top, 8);

  Tgpc_polygon q;
  q.Swap(p);
  EXPECT_EQ(p.Num_Contours(), 0);
  EXPECT_EQ(q.Num_Points(0), 3);
}

TEST(GpcPolygon, ClipAndStrips) {
  Tgpc_polygon big, hole, ring;
  Square(big, 0, 0, 10, 10);
  Square(hole, 4, 4, 6, 6);
  ASSERT_TRUE(gpc_polygon_clip(GPC_DIFF, big, hole, ring));
  ASSERT_EQ(ring.Num_Contours(), 2);
  EXPECT_NE(ring.EsHole(0), ring.EsHole(1));
  EXPECT_DOUBLE_EQ(Area(ring), 96);

  // A result that is neither input gives up what it held; one that is an input is replaced.
  ASSERT_TRUE(gpc_polygon_clip(GPC_UNION, big, hole, ring));
  EXPECT_EQ(ring.Num_Contours(), 1);
  ASSERT_TRUE(gpc_polygon_clip(GPC_INT, big, hole, big));
  EXPECT_DOUBLE_EQ(Area(big), 4);

  Tgpc_polygon r2;
  gpc_polygon_clip(GPC_DIFF, ring, hole, r2);
  r2.ConvertToTristrip();
  ASSERT_NE(r2.strips, nullptr);
  double strips = 0;
  for (int s = 0; s < r2.strips->num_strips; s++) {
    EXPECT_FALSE(r2.EsHole(s));
    for (int i = 2; i < r2.strips->strip[s].num_vertices; i++) {
      vector2D a, b, c;
      r2.GetPoint(s, i - 2, a);
      r2.GetPoint(s, i - 1, b);
      r2.GetPoint(s, i, c);
      strips += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  EXPECT_DOUBLE_EQ(strips, 96);
  r2.Free_TT();
  EXPECT_EQ(r2.strips, nullptr);
  EXPECT_TRUE(r2.EsHole(0) || r2.EsHole(1));
}

TEST(GpcPolygon, Inflate) {
  // Listed clockwise with y up, every corner moves along its outward diagonal.
  Tgpc_polygon p;
  const int four = 4;
  p.Crea(1, &four);
  const vector2D cw[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (int i = 0; i < 4; i++) p.SetPoint(0, i, cw[i]);
  p.Inflate(1);
  const double s = M_SQRT1_2;
  const double want[4][2] = {{-s, -s}, {-s, 10 + s}, {10 + s, 10 + s}, {10 + s, -s}};
  for (int i = 0; i < 4; i++) {
    vector2D v;
    p.GetPoint(0, i, v);
    EXPECT_NEAR(v.x, want[i][0], 1e-12) << i;
    EXPECT_NEAR(v.y, want[i][1], 1e-12) << i;
  }
  // Listed the other way the corners take edge normals: still outward, the outline grows.
  Tgpc_polygon q;
  Square(q, 0, 0, 10, 10);
  q.Inflate(1);
  Tgpc_polygon orig, left;
  Square(orig, 0, 0, 10, 10);
  gpc_polygon_clip(GPC_DIFF, orig, q, left);
  EXPECT_EQ(left.Num_Contours(), 0);
  EXPECT_GT(Area(q), 100);
}

TEST(GpcPolygon, EliminaHoles) {
  VectorP<Tgpc_polygon> list;
  Tgpc_polygon* plain = new Tgpc_polygon();
  Square(*plain, 20, 20, 21, 21);
  list.Anyade(*plain);
  Tgpc_polygon big, hole;
  Square(big, 0, 0, 10, 10);
  Square(hole, 4, 4, 6, 6);
  Tgpc_polygon* ring = new Tgpc_polygon();
  gpc_polygon_clip(GPC_DIFF, big, hole, *ring);
  list.Anyade(*ring);

  Elimina_Holes(list);
  ASSERT_EQ(list.Numero(), 3);
  EXPECT_EQ(&list[0], plain);  // hole-free polygons stay as they are
  double total = 0;
  for (int i = 1; i < 3; i++) {
    Tgpc_polygon& piece = list[i];
    for (int c = 0; c < piece.Num_Contours(); c++) EXPECT_FALSE(piece.EsHole(c));
    TRectIGd r;
    piece.GetRectExterior(r);
    // The lower piece first, cut at the hole's mean height 5, each notched by the hole.
    EXPECT_EQ(r.bottom, i == 1 ? 0 : 5);
    EXPECT_EQ(r.top, i == 1 ? 5 : 10);
    EXPECT_DOUBLE_EQ(Area(piece), 48);
    total += Area(piece);
  }
  EXPECT_DOUBLE_EQ(total, 96);

  // Two holes side by side at different heights: split until no piece has one.
  Tgpc_polygon h2, one;
  Square(h2, 7, 1, 8, 3);
  gpc_polygon_clip(GPC_DIFF, big, hole, one);
  Tgpc_polygon* twice = new Tgpc_polygon();
  gpc_polygon_clip(GPC_DIFF, one, h2, *twice);
  VectorP<Tgpc_polygon> l2;
  l2.Anyade(*twice);
  Elimina_Holes(l2);
  double sum = 0;
  for (int i = 0; i < l2.Numero(); i++) {
    for (int c = 0; c < l2[i].Num_Contours(); c++) EXPECT_FALSE(l2[i].EsHole(c));
    sum += Area(l2[i]);
  }
  EXPECT_DOUBLE_EQ(sum, 94);

  // A hole without vertices has no height to cut at.
  VectorP<Tgpc_polygon> l3;
  Tgpc_polygon* bad = new Tgpc_polygon();
  Square(*bad, 0, 0, 1, 1);
  gpc_vertex_list none{0, nullptr};
  gpc_add_contour(bad->polygon, &none, 1);
  l3.Anyade(*bad);
  try {
    Elimina_Holes(l3);
    FAIL() << "no error";
  } catch (const char* e) {
    EXPECT_EQ(std::string(e), "Error !!!!");
  }
}
