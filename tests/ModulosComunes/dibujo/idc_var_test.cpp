#include "ModulosComunes/dibujo/idc_var.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Oracle.h"

namespace {

// A transform of a fixed scale, drawing nowhere.
struct Transformada : IDCvar {
  float escala = 1;
  float Escala() override { return escala; }
};

TMatriz3 Afin(double s, double tx, double ty) {
  TMatriz3 m;
  m.m[0][0] = s;
  m.m[1][1] = -s;
  m.m[0][2] = tx;
  m.m[1][2] = ty;
  return m;
}

// The bounding box of the pixels drawn over a white bitmap.
struct Caja {
  int izq = 1 << 30, der = -1, arr = 1 << 30, aba = -1;
};
Caja Pintado(TDibIGrasterizable& bmp, int w, int h) {
  Caja c;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (((uint32_t)bmp.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        c.izq = std::min(c.izq, x), c.der = std::max(c.der, x);
        c.arr = std::min(c.arr, y), c.aba = std::max(c.aba, y);
      }
  return c;
}

// The view's UTC clock keeps the fraction of the second (the map view's repaint gate waits
// fractions of a second), and agrees with the system's clock.
TEST(TRelojesVista, UtcConFraccion) {
  TRelojesVista r;
  bool fraccion = false;
  for (int i = 0; i < 3 && !fraccion; i++) {
    const double t = r.utc();
    fraccion = t != std::floor(t);
    EXPECT_NEAR(t, (double)time(nullptr), 2.0);
  }
  EXPECT_TRUE(fraccion);
}

}  // namespace

TEST(Transformada, FlatViewRoundsHalfUpByTruncation) {
  Transformada t;
  struct Case {
    double x, y;
    int px, py;
  } cases[] = {{-0.7, 0.2, 0, 0}, {2.5, -0.4, 3, 0}, {-1.6, 7.49, -1, 7}, {10.2, 10.6, 10, 11}};
  for (const Case& c : cases) {
    TPointIG p;
    EXPECT_TRUE(t.cvar_matrix(vector2D(c.x, c.y), p));
    EXPECT_EQ(p, TPointIG(c.px, c.py)) << c.x << " " << c.y;
    EXPECT_TRUE(t.cvar_matrix(vector2Df{(float)c.x, (float)c.y}, p));
    EXPECT_EQ(p, TPointIG(c.px, c.py));
  }
  // A 3D point in the flat view drops its height.
  t.matriz = Afin(2, 100, 50);
  vector2D v;
  EXPECT_TRUE(t.cvar_matrix(vector3D(10, 5, 999), v));
  EXPECT_DOUBLE_EQ(v.x, 120);
  EXPECT_DOUBLE_EQ(v.y, 40);
  t.matrizInv = Afin(0.5, -50, 25);
  ASSERT_TRUE(t.matriz.Inversa(t.matrizInv));
  vector3D w;
  EXPECT_TRUE(t.cvar_inv_matrix(TPointIG(120, 40), w));
  EXPECT_NEAR(w.x, 10, 1e-12);
  EXPECT_NEAR(w.y, 5, 1e-12);
  EXPECT_EQ(w.z, 0);
}

TEST(Transformada, PerspectiveAnswersBehindTheEyeWithFalse) {
  Transformada t;
  t.modo3D = 1;
  t.matriz.m[2][0] = -1;  // W = 1 - x: points with x above 1 lie behind the eye
  ASSERT_TRUE(t.matriz.Inversa(t.matrizInv));
  TPointIG p;
  vector2D v;
  EXPECT_TRUE(t.cvar_matrix(vector2D(0.5, 1), p));
  EXPECT_EQ(p, TPointIG(1, 2));
  EXPECT_FALSE(t.cvar_matrix(vector2D(2, 1), p));
  EXPECT_EQ(p, TPointIG(-1, 0));  // still written: (2, 1) / -1, rounded
  EXPECT_FALSE(t.cvar_matrix(vector2D(2, 1), v));
  EXPECT_TRUE(t.cvar_matrix(vector2Df{2, 1}, v));
  EXPECT_FALSE(t.cvar_matrix(vector3D(2, 1, 0), p));
  // The inverse of a point behind the eye: false in pixel form, true world to world.
  EXPECT_FALSE(t.cvar_inv_matrix(TPointIG(-2, -1), v));
  EXPECT_TRUE(t.cvar_inv_matrix(vector2D(-2, -1), v));
  EXPECT_TRUE(t.cvar_inv_matrix(TPointIG(1, 2), v));
  EXPECT_NEAR(v.x, 0.5, 1e-12);
  EXPECT_NEAR(v.y, 1, 1e-12);
  // A point at infinity gives an extreme pixel, not a crash.
  EXPECT_FALSE(t.cvar_matrix(vector2D(1, 1), p));
}

TEST(Transformada, StacksRestoreAndPoppingTooFarThrows) {
  Transformada t;
  t.matriz = Afin(2, 10, 20);
  ASSERT_TRUE(t.matriz.Inversa(t.matrizInv));
  const TMatriz3 original = t.matriz;
  t.Empila_Transformacion(TMatriz3Desp(vector2D(5, 0)), false, true, 1);  // world moved first
  vector2D v;
  t.cvar_matrix(vector2D(0, 0), v);
  EXPECT_DOUBLE_EQ(v.x, 20);
  t.Empila_Transformacion(TMatriz3Desp(vector2D(5, 0)), true, true, 1);  // screen moved last
  t.cvar_matrix(vector2D(0, 0), v);
  EXPECT_DOUBLE_EQ(v.x, 25);
  t.cvar_inv_matrix(vector2D(25, 20), v);
  EXPECT_NEAR(v.x, 0, 1e-12);
  t.Empila_Transformacion(Afin(1, 0, 0), false, false, 1);  // replaced
  t.cvar_matrix(vector2D(3, 4), v);
  EXPECT_DOUBLE_EQ(v.y, -4);
  for (int i = 0; i < 3; i++) t.Desempila_Transformacion();
  for (int i = 0; i < 9; i++) EXPECT_EQ(t.matriz.m[i / 3][i % 3], original.m[i / 3][i % 3]);
  try {
    t.Desempila_Transformacion();
    FAIL() << "popped an empty stack";
  } catch (const TXErrorVectoresDG& e) {
    EXPECT_EQ(e.Codigo(), 7);
  }
  // The 4x4 stack pops nothing when empty, and carries the 2D transform on x, y and W.
  t.Desempila_Transformacion4();
  t.Empila_Transformacion4(TMatriz3Desp(vector2D(1, 2)), false, true);
  vector4D h = t.matriz4 * vector4D{0, 0, 7, 1};
  EXPECT_EQ(h.x, 1);
  EXPECT_EQ(h.y, 2);
  EXPECT_EQ(h.z, 7);
  EXPECT_EQ(t.matriz4Profundidad.m[1][3], 2);
  t.Desempila_Transformacion4();
  EXPECT_EQ(t.matriz4.m[0][3], 0);
  EXPECT_EQ(t.matriz4Inv.m[1][3], 0);
}

TEST(Transformada, SavedViewsCarryBothMatrices) {
  Transformada t;
  t.matriz = Afin(3, 1, 2);
  t.matriz.Inversa(t.matrizInv);
  TVistaIDC v;
  t.Guarda_Vista(v);
  t.matriz = TMatriz3();
  t.matrizInv = TMatriz3();
  t.Restaura_Vista(v);
  EXPECT_EQ(t.matriz.m[0][0], 3);
  EXPECT_NEAR(t.matrizInv.m[0][0], 1.0 / 3, 1e-15);
}

TEST(Transformada, FixedPointCopyFollowsTheFloatingPath) {
  Transformada t;
  // 1000 pixels per unit leaves no shift down to the bound: the floating path answers.
  t.matriz = Afin(1000, 3, 4);
  t.CalculaMatrixInts(false);
  EXPECT_EQ(t.matrizIntValida, 0);
  TPointIG a, b;
  EXPECT_TRUE(t.cvar_matrixInt(TPointIG(7, -2), a, 4080));
  t.cvar_matrix(vector2D(7, -2), b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(t.matrizF[0], 1000.0f);
  // 2 pixels per unit: 2 x 2^s x 4080 must stay within 2^30, so the shift is 17.
  t.matriz = Afin(2, 300.25, 211.5);
  t.CalculaMatrixInts(false);
  ASSERT_EQ(t.matrizIntValida, 1);
  EXPECT_EQ(t.desplInt, 17);
  EXPECT_EQ(t.matrizInt[0], 2 << 17);
  EXPECT_EQ(t.matrizInt[2], (int)(300.25 * (1 << 17)));
  varno_test::Azar azar{7};
  for (int i = 0; i < 2000; i++) {
    TPointIG p((int)azar(-4080, 4080), (int)azar(-4080, 4080));
    t.cvar_matrixInt(p, a, 4080);
    t.cvar_matrix(vector2D(p.x, p.y), b);
    EXPECT_LE(std::abs(a.x - b.x), 1) << p.x << " " << p.y;
    EXPECT_LE(std::abs(a.y - b.y), 1) << p.x << " " << p.y;
  }
}

TEST(IDCvar, LinesBehindTheEyeEndOnTheBottomRow) {
  Transformada t;
  t.clientWidth = 200;
  t.clientHeight = 100;
  t.modo3D = 1;
  TPointIG a, b;
  struct Case {
    vector3D p, q;
    bool visible;
  } cases[] = {
      {{10, 20, 1}, {50, 60, 2}, true},     // both in front
      {{10, 20, 0}, {50, 60, -1}, false},   // neither in front
      {{10, 20, -1}, {50, 60, -2}, false},  // both behind
  };
  for (const Case& c : cases) EXPECT_EQ(t.ClipLineW(c.p, c.q, a, b), c.visible);
  // (50, 40) in front, the other end divides to (-10, -30) behind: it slides to row 100.
  ASSERT_TRUE(t.ClipLineW(vector3D(50, 40, 1), vector3D(10, 30, -1), a, b));
  EXPECT_EQ(a, TPointIG(50, 40));
  EXPECT_EQ(b.y, 100);
  EXPECT_EQ(b.x, (int)(50 - 40 * (60.0f / 70) + 100 * (60.0f / 70)));
  // Vertical lines keep their column.
  ASSERT_TRUE(t.ClipLineW(vector3D(-20, 70, -1), vector3D(20, 30, 1), a, b));
  EXPECT_EQ(a, TPointIG(20, 100));
  t.modo3D = 0;
  ASSERT_TRUE(t.ClipLineW(vector3D(1.9, -2.7, 5), vector3D(3, 4, -5), a, b));
  EXPECT_EQ(a, TPointIG(1, -2));
}

TEST(IDCvar, HiddenPointsOfAnOutlineMoveOntoTheLimitRow) {
  Transformada t;
  // A square whose point 2 is hidden: with room it becomes two points on row 100.
  TPointIG p[8] = {{0, 0}, {100, 0}, {300, 300}, {0, 100}};
  char vis[8] = {1, 1, 0, 1};
  int n = 4;
  t.ClipPerspectiveYDownW(n, 100, true, p, vis, true);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(p[2], TPointIG(100 + (int)((300 - 100) / 300.0f * 100), 100));
  EXPECT_EQ(p[3], TPointIG(0, 100));
  EXPECT_EQ(vis[3], 0);
  EXPECT_EQ(p[4], TPointIG(0, 100));
  // Called again without room, the hidden points stay hidden and nothing is inserted.
  t.ClipPerspectiveYDownW(n, 100, true, p, vis, false);
  EXPECT_EQ(n, 5);
  // A polyline: a visible point below the limit is hidden first, ends follow their neighbour.
  TPointIG q[3] = {{0, 0}, {40, 80}, {40, 200}};
  char vq[3] = {0, 1, 1};
  n = 3;
  t.ClipPerspectiveYDownW(n, 100, false, q, vq, true);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(vq[2], 0);
  EXPECT_EQ(q[0], TPointIG((int)(40 - 80 * 0.5f + 100 * 0.5f), 100));
  EXPECT_EQ(q[2], TPointIG(40, 100));
}

TEST(IDCmatrix, WorldRectanglesFitTheWindowAndCirclesScale) {
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(200, -50));
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  IDCmatrix dc;
  dc.BeginPaint(bmp);
  dc.clientWidth = 200;
  dc.clientHeight = 50;
  dc.SetWindow(TRectIGd(0, 100, 50, 0));  // the height limits: 1 pixel per unit
  TPointIG p;
  dc.cvar(vector2D(100, 0), p);
  EXPECT_EQ(p, TPointIG(100, 50));
  dc.cvar(vector2D(0, 50), p);
  EXPECT_EQ(p, TPointIG(0, 0));
  EXPECT_FLOAT_EQ(dc.Escala(), 1);
  dc.PolylineD(nullptr, 0, nullptr, 1);
  vector2D uno(10, 10);
  dc.PolylineD(&uno, 0, nullptr, 1);
  EXPECT_EQ(Pintado(bmp, 200, 50).der, -1);

  // Two pixels per unit: a circle of radius 10 units has a radius of 20 pixels.
  TMatriz3 m;
  m.m[0][0] = 2;
  m.m[1][1] = 2;
  dc.SetMatrizTransf3(m);
  EXPECT_FLOAT_EQ(dc.Escala(), 2);
  dc.SetPen(TColorIG(0), 1, 0);
  dc.CircleD(vector2D(50, 12), 10);
  Caja c = Pintado(bmp, 200, 50);
  EXPECT_NEAR(c.izq, 80, 1);
  EXPECT_NEAR(c.der, 120, 1);
  EXPECT_NEAR(c.arr, 4, 1);

  // A frame moved and turned: the world x axis now points down the screen.
  dc.Empila_Transformacion_Ref_angulo(vector2D(5, 5), M_PI / 2);
  vector2D v;
  dc.cvar(vector2D(1, 0), v);
  EXPECT_NEAR(v.x, 10, 1e-9);
  EXPECT_NEAR(v.y, 12, 1e-9);
  dc.Desempila_Transformacion();
  dc.EndPaint();
}

TEST(IDCvar, PerspectiveWidthsFollowTheRowScale) {
  // The widths in world units become the pixel widths of a trapezoid polyline.
  struct Case {
    float escala, ancho;
    int minimo, pixeles;
  } cases[] = {{3, 4, 1, 12}, {3, 0.1f, 5, 5}, {0.5f, 9, 1, 4}};
  for (const Case& c : cases) {
    TDibIGrasterizable a, b;
    ASSERT_TRUE(a.Crea(100, -100));
    ASSERT_TRUE(b.Crea(100, -100));
    a.SetAllPixels(TColorIG(0xFFFFFF));
    b.SetAllPixels(TColorIG(0xFFFFFF));
    const TPointIG pts[3] = {{10, 50}, {90, 50}, {60, 90}};
    Transformada dc;
    dc.escala = c.escala;
    dc.BeginPaint(a);
    dc.SetPen(TColorIG(0), 1, 0);
    dc.PolylineGvar(pts, 3, c.ancho, c.minimo);
    dc.EndPaint();
    IDC ref;
    ref.BeginPaint(b);
    ref.SetPen(TColorIG(0), 1, 0);
    const int anchos[3] = {c.pixeles, c.pixeles, c.pixeles};
    ref.PolylineTrapz(pts, anchos, 3, false, 65536);
    ref.EndPaint();
    int distintos = 0;
    for (int y = 0; y < 100; y++)
      for (int x = 0; x < 100; x++) distintos += a.GetPixel(x, y) != b.GetPixel(x, y);
    EXPECT_EQ(distintos, 0) << c.escala << " " << c.ancho;
    EXPECT_GT(Pintado(a, 100, 100).der, 0);
  }
}
