/*
 * Checks the building of a transform from matched point pairs, by number of pairs: two, three,
 * four or more, and the 3D plane variant. The expected matrices are worked out by hand or come
 * from a known affine map that generates the targets. Refused inputs are tried on a matrix
 * preloaded with a scale, which must survive the failed call.
 */
#include "ModulosComunes/geometria/transf_puntos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/geometria/matrizNM.h"

// The list holds the first two rows, row by row, so element 4 is m[1][1]. The last row must be
// exactly 0, 0, 1, which keeps the matrix affine.
static void ExpectMatriz(const TMatriz3& m, std::initializer_list<double> filas01, double tol = 1e-9) {
  int i = 0;
  for (double v : filas01) {
    EXPECT_NEAR(m.m[i / 3][i % 3], v, tol) << "element " << i;
    i++;
  }
  EXPECT_EQ(m.m[2][0], 0);
  EXPECT_EQ(m.m[2][1], 0);
  EXPECT_EQ(m.m[2][2], 1);
}

TEST(TransfPuntos, TwoPairs) {
  TMatriz3 m;
  {
    vector2D s[] = {{0, 0}, {10, 10}}, d[] = {{100, 200}, {120, 180}};
    ASSERT_TRUE(Crea_Matriz_Transf(2, s, d, MODI_TRANSF_EJES, m));
    // Each axis gets its own scale and offset: x goes from 0..10 to 100..120, scale 2, and y from
    // 0..10 to 200..180, scale -2.
    ExpectMatriz(m, {2, 0, 100, 0, -2, 200});
  }
  {
    // Quarter turn anticlockwise and scale 2.
    vector2D s[] = {{0, 0}, {1, 0}}, d[] = {{0, 0}, {0, 2}};
    ASSERT_TRUE(Crea_Matriz_Transf(2, s, d, MODI_TRANSF_GIRANDO, m));
    ExpectMatriz(m, {0, -2, 0, 2, 0, 0});
  }
  {
    // Near-horizontal pair in separate-axes mode: the similarity is built instead, so the
    // pair maps exactly and x and y keep the same scale.
    vector2D s[] = {{0, 0}, {10, 0.05}}, d[] = {{5, 5}, {25, 5.1}};
    ASSERT_TRUE(Crea_Matriz_Transf(2, s, d, MODI_TRANSF_EJES, m));
    // Equal diagonal entries and opposite off-diagonal ones are the mark of a rotation with a
    // single scale.
    EXPECT_NEAR(m.m[0][0], m.m[1][1], 1e-12);
    EXPECT_NEAR(m.m[0][1], -m.m[1][0], 1e-12);
    vector2D p = m * s[1];
    EXPECT_NEAR(p.x, 25, 1e-9);
    EXPECT_NEAR(p.y, 5.1, 1e-9);
  }
  {
    // Coincident sources define neither scale nor angle, so both modes must refuse them.
    vector2D s[] = {{3, 3}, {3, 3}}, d[] = {{0, 0}, {1, 1}};
    TMatriz3 prev = TMatrizEscala(7);
    for (TModiTransf modo : {MODI_TRANSF_GIRANDO, MODI_TRANSF_EJES}) {
      TMatriz3 r = prev;
      EXPECT_FALSE(Crea_Matriz_Transf(2, s, d, modo, r));
      EXPECT_EQ(r.m[0][0], 7);
    }
  }
}

TEST(TransfPuntos, ThreePairsExactOrFallBack) {
  TMatriz3 m;
  // Exact affine (with shear) through three pairs in UTM-sized coordinates.
  vector2D s[] = {{500000, 4600000}, {510000, 4600500}, {502000, 4611000}};
  TMatriz3 verdad;
  // For the first point this gives x = 100000 + 138000 - 150000 = 88000: small results from large
  // terms, which puts the precision of the solver to the test.
  verdad.Set_Fila(0, vector3D(0.2, 0.03, -150000));
  verdad.Set_Fila(1, vector3D(-0.01, -0.19, 880000));
  vector2D d[3];
  for (int i = 0; i < 3; i++) d[i] = verdad * s[i];
  ASSERT_TRUE(Crea_Matriz_Transf(3, s, d, MODI_TRANSF_GIRANDO, m));
  for (int i = 0; i < 3; i++) {
    vector2D p = m * s[i];
    EXPECT_NEAR(p.x, d[i].x, 1e-6);
    EXPECT_NEAR(p.y, d[i].y, 1e-6);
  }
  // The two-pair similarity would force m[0][1] = -m[1][0]; 0.03 against -0.01 shows that the full
  // affine was solved.
  EXPECT_NEAR(m.m[0][1], 0.03, 1e-12);

  // Collinear sources, and a second point too close to the first: only the first two
  // pairs count, as a similarity in mode 0.
  const vector2D fuentes[][3] = {{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0.0009, 0.0001}, {0, 1}}};
  for (const auto& f : fuentes) {
    // The third target is far from what the first two pairs imply, so using it would visibly
    // change the matrix.
    vector2D t[3] = {{0, 0}, {0, 2}, {50, 50}};
    if (f[1].x < 0.5) t[1] = vector2D(0, 0.002);
    vector2D dos_s[2] = {f[0], f[1]}, dos_t[2] = {t[0], t[1]};
    TMatriz3 esperada;
    ASSERT_TRUE(Crea_Matriz_Transf(2, dos_s, dos_t, MODI_TRANSF_GIRANDO, esperada));
    ASSERT_TRUE(Crea_Matriz_Transf(3, f, t, MODI_TRANSF_GIRANDO, m));
    for (int i = 0; i < 2; i++)
      for (int j = 0; j < 3; j++) EXPECT_NEAR(m.m[i][j], esperada.m[i][j], 1e-9);
  }
}

TEST(TransfPuntos, LeastSquaresReproducesAnExactAffine) {
  vector2D s[] = {{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {400, 300}};
  TMatriz3 verdad;
  verdad.Set_Fila(0, vector3D(1.5, 0.2, 10));
  verdad.Set_Fila(1, vector3D(-0.3, 2.0, -5));
  vector2D d[5];
  for (int i = 0; i < 5; i++) d[i] = verdad * s[i];
  // The targets carry no noise, so the best fit has zero error and must equal the true map for
  // either count.
  for (int n : {4, 5}) {
    TMatriz3 m;
    ASSERT_TRUE(Crea_Matriz_Transf(n, s, d, MODI_TRANSF_GIRANDO, m));
    ExpectMatriz(m, {1.5, 0.2, 10, -0.3, 2.0, -5});
  }
  // Four collinear sources, a single pair and no pairs cannot be fitted.
  vector2D l[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  // One matrix goes through all three refusals, and its scale of 3 must still be there at the end.
  TMatriz3 m = TMatrizEscala(3);
  EXPECT_FALSE(Crea_Matriz_Transf(4, l, d, MODI_TRANSF_GIRANDO, m));
  EXPECT_FALSE(Crea_Matriz_Transf(1, l, d, MODI_TRANSF_GIRANDO, m));
  EXPECT_FALSE(Crea_Matriz_Transf(0, l, d, MODI_TRANSF_GIRANDO, m));
  EXPECT_EQ(m.m[0][0], 3);
}

TEST(TransfPuntos, PlaneOfThree3DPointsOntoThe2DPoints) {
  vector3D P[] = {{1, 2, 3}, {4, 2, 7}, {1, 5, 3}};
  vector2D Q[] = {{10, 10}, {60, 10}, {10, 40}};
  TMatrizNM M;
  // P[0]P[1] has length 5 and P[0]P[2] length 3, at right angles; they map to 50 and 30, a scale
  // of 10 within the plane.
  ASSERT_TRUE(Crea_Matriz_Transf3_3D_2D(P, Q, M));
  ASSERT_EQ(M.filas, 3);
  ASSERT_EQ(M.columnas, 4);
  for (int i = 0; i < 3; i++) {
    vectorN h(4);
    // The 3 x 4 matrix works on homogeneous points, so a fourth component of 1 is needed to bring
    // in the translation.
    h.Fill3Dmas(P[i], 1);
    vectorN r = M * h;
    EXPECT_NEAR(r[0], Q[i].x, 1e-9);
    EXPECT_NEAR(r[1], Q[i].y, 1e-9);
    EXPECT_NEAR(r[2], 1, 1e-12);
  }
}
