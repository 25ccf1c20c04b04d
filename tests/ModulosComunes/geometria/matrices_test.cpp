#include "ModulosComunes/geometria/matrices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"

static void ExpectVec(const vector3D& v, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

static void ExpectVec(const vector2D& v, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
}

TEST(Matrices, IdentityAndAffinePointProduct) {
  TMatriz3 m;
  ExpectVec(m * vector2D(3, 4), 3, 4);
  // Translation in the last column; the product applies its right operand first.
  TMatriz3 t = TMatriz3Desp(vector2D(10, 0)) * TMatriz3Giro(M_PI / 2);
  ExpectVec(t * vector2D(1, 0), 10, 1);
  TMatriz3 u = TMatriz3Giro(M_PI / 2);
  u *= TMatriz3Desp(vector2D(10, 0));
  ExpectVec(u * vector2D(1, 0), 0, 11);
  // The third row plays no part in the 2D product.
  m.m[2][0] = 5;
  ExpectVec(m * vector2D(3, 4), 3, 4);
  ExpectVec(m * vector3D(3, 4, 1), 3, 4, 16);
  ExpectVec((TMatrizEscala(2) * 3.0) * vector2D(1, 1), 6, 6);
}

TEST(Matrices, RowsColumnsAndFills) {
  TMatriz3 m;
  m.Set_Fila(0, vector3D(1, 2, 3));
  m.Set_Columna(2, vector3D(7, 8, 9));
  ExpectVec(m.fila(0), 1, 2, 7);
  ExpectVec(m.columna(2), 7, 8, 9);
  m.Set_Fila_2D(1, vector2D(4, 5), 6);
  ExpectVec(m.fila(1), 4, 5, 6);
  m.llena2D(vector2D(10, 11), vector2D(12, 13));
  EXPECT_EQ(m.m[0][0], 10);
  EXPECT_EQ(m.m[1][0], 11);
  EXPECT_EQ(m.m[0][1], 12);
  EXPECT_EQ(m.m[1][1], 13);
  EXPECT_EQ(m.m[0][2], 7);  // kept
  TMatriz3 t = m.Transpuesta();
  EXPECT_EQ(t.m[2][0], 7);
  TMatriz2 s = m.Submatriz(0, 1);  // rows 1, 2 and columns 0, 2
  EXPECT_EQ(s.m[0][0], 11);
  EXPECT_EQ(s.m[0][1], 6);
  EXPECT_EQ((m - m).Determinante(), 0);
}

TEST(Matrices, InversesRespectTheirThresholds) {
  // 2x2 and 3x3: |det| < 1e-12 refused, output untouched.
  TMatriz2 a2;
  a2.m[0][0] = 1e-13;
  TMatriz2 out2;
  out2.m[0][1] = 42;
  EXPECT_FALSE(a2.Inversa(out2));
  EXPECT_EQ(out2.m[0][1], 42);
  a2.Set_Fila(0, vector2D(2, 1));
  a2.Set_Fila(1, vector2D(1, 1));
  ASSERT_TRUE(a2.Inversa(out2));
  ExpectVec(out2 * (a2 * vector2D(3, -7)), 3, -7);

  TMatriz3 a3 = TMatrizEscala(1e-13);  // det = 1e-26
  TMatriz3 out3 = TMatriz3Desp(vector2D(5, 5));
  EXPECT_FALSE(a3.Inversa(out3));
  EXPECT_EQ(out3.m[0][2], 5);
  a3 = TMatriz3Desp(vector2D(3, 4)) * TMatriz3Giro(0.3) * TMatrizEscala(2.5);
  ASSERT_TRUE(a3.Inversa(out3));
  TMatriz3 id = a3 * out3;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_NEAR(id.m[i][j], i == j, 1e-12);

  // 4x4: 1e-11. diag(1, 1, 1, d) has determinant d.
  struct Case {
    double det;
    bool ok;
  };
  const Case cases[] = {{5e-12, false}, {2e-11, true}};
  for (const Case& c : cases) {
    TMatriz4 a4;
    a4.m[3][3] = c.det;
    TMatriz4 out4 = TMatriz4Escala(7);
    EXPECT_EQ(a4.Inversa(out4), c.ok) << c.det;
    EXPECT_NEAR(out4.m[3][3], c.ok ? 1 / c.det : 1, 1e-3);
    EXPECT_NEAR(out4.m[0][0], c.ok ? 1 : 7, 1e-12);
  }
  TMatriz4 g = TMatriz4Desp(vector3D(1, 2, 3)) * TMatriz4Giro(vector3D(0, 0.6, 0.8), 1.1) *
               TMatriz4Escala(3);
  TMatriz4 gi;
  ASSERT_TRUE(g.Inversa(gi));
  TMatriz4 id4 = gi * g;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) EXPECT_NEAR(id4.m[i][j], i == j, 1e-12);
  EXPECT_NEAR(g.Determinante(), 27, 1e-12);

  TMatriz5 f, f_out = TMatriz5Escala(3);
  EXPECT_FALSE(f.Inversa(f_out));
  EXPECT_EQ(f_out.m[0][0], 3);
}

TEST(Matrices, Rotations4x4) {
  ExpectVec(TMatriz4Giro(1, M_PI / 2) * vector3D(1, 0, 0), 0, 0, 1);
  ExpectVec(TMatriz4Giro(2, M_PI / 2) * vector3D(1, 0, 0), 0, 1, 0);
  ExpectVec(TMatriz4Giro(0, M_PI / 2) * vector3D(0, 1, 0), 0, 0, 1);
  ExpectVec(TMatriz4Giro(vector3D(0, 0, 1), M_PI / 2) * vector3D(1, 0, 0), 0, 1, 0);
  ExpectVec(TMatriz4Giro(vector3D(1, 1, 0), vector3D(1, 1, 5), M_PI / 2) * vector3D(2, 1, 0), 1, 2, 0);
  // Right-handed about x: y goes to z.
  ExpectVec(TMatriz4Giro(vector3D(1, 0, 0), M_PI / 2) * vector3D(0, 1, 0), 0, 0, 1);
}

TEST(Matrices, OpenGLOrderAndSubmatrices) {
  TMatriz4 t = TMatriz4Desp(vector3D(1, 2, 3));
  double c[16], h[16];
  float f[16];
  t.llena16(c);
  t.llena16h(h);
  t.llena16f(f);
  EXPECT_EQ(c[12], 1);
  EXPECT_EQ(c[13], 2);
  EXPECT_EQ(c[14], 3);
  EXPECT_EQ(h[3], 1);
  EXPECT_EQ(f[14], 3.0f);
  TMatriz4 back;
  back.Lee16(c);
  EXPECT_EQ(back.m[2][3], 3);

  TMatriz4 g = TMatriz4Giro(2, 0.5) * TMatriz4Desp(vector3D(4, 5, 6));
  TMatriz3 s;
  g.SubMatrix3x3_xyt(s);
  ExpectVec(s * vector2D(1, 2), (g * vector3D(1, 2, 0)).x, (g * vector3D(1, 2, 0)).y);
  TMatriz4 dest = TMatriz4Escala(9);
  dest.Lee_SubMatrix3(s, 0, 0);
  EXPECT_EQ(dest.m[2][2], 9);  // untouched
  EXPECT_EQ(dest.m[0][3], s.m[0][2]);
  EXPECT_EQ(dest.m[3][1], s.m[2][1]);

  vector4D v{1, 2, 3, 1};
  vector4D r = g * v;
  EXPECT_NEAR(r.x, (g * vector3D(1, 2, 3)).x, 1e-12);
  EXPECT_EQ(r.w, 1);
}

TEST(Matrices, FiveByFive) {
  TMatriz5 m = TMatriz5Desp(vector3D(1, 2, 3)) * TMatriz5Escala(2);
  ExpectVec(m * vector4D{1, 1, 1, 1}, 3, 4, 5);
  vector5D p{{1, 0, 0, 0, 1}};
  vector5D q = TMatriz5Giro(3, M_PI / 2) * p;  // plane (0, 3)
  EXPECT_NEAR(q[0], 0, 1e-15);
  EXPECT_NEAR(q[3], 1, 1e-15);
  TMatriz5 imp = TMatriz5Escala(5);
  imp.Importa(TMatriz4Escala(2));
  EXPECT_EQ(imp.m[0][0], 2);
  EXPECT_EQ(imp.m[3][3], 1);
  EXPECT_EQ(imp.m[4][4], 1);
  EXPECT_EQ(imp.fila(0)[0], 2);
  EXPECT_EQ(imp.columna(4)[4], 1);
}

TEST(Matrices, CramerSolver) {
  vector3D x(9, 9, 9);
  ASSERT_TRUE(Resuelve_Sistema(TMatriz3() * 2.0, vector3D(2, 4, 6), x));
  ExpectVec(x, 1, 2, 3);
  TMatriz3 casi = TMatrizEscala(1e-7);
  casi.m[2][2] = 1;  // det 1e-14
  x = vector3D(9, 9, 9);
  EXPECT_FALSE(Resuelve_Sistema(casi, vector3D(1, 1, 1), x));
  ExpectVec(x, 9, 9, 9);
}

TEST(Matrices, RectangleFits) {
  // Zero-width source: identity.
  TMatriz3RodAdv id(TRectIG(0, 0, 100, 100), TRectIG(0, 0, 0, 10), 1.0f);
  ExpectVec(id * vector2D(7, 8), 7, 8);
  // Centre to centre, scaled by the width ratio, turned a quarter.
  TMatriz3RodAdv m(TRectIG(100, 100, 140, 120), TRectIG(0, 0, 20, 10), static_cast<float>(M_PI / 2));
  ExpectVec(m * vector2D(10, 5), 120, 110, 1e-6);
  ExpectVec(m * vector2D(20, 5), 120, 130, 1e-5);

  TRectIG out;
  TMatriz3RodAvd2 p(TPointIG(100, 100), TRectIG(0, 0, 21, 11), 0.0f, 2.0f, out);
  EXPECT_EQ(out, TRectIG(80, 90, 120, 110));
  // Half sizes 10 and 5: the source centre (10, 5) lands on p.
  ExpectVec(p * vector2D(10, 5), 100, 100, 1e-5);
  TRectIG out2;
  TMatriz3RodAvd2 q(TPointIG(5, 5), TRectIG(0, 0, 0, 8), 0.0f, 1.0f, out2);
  EXPECT_EQ(out2, TRectIG(5, 1, 5, 9));
  ExpectVec(q * vector2D(3, 3), 3, 3);
}
