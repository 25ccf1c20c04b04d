#include "ModulosComunes/geometria/matrizNM.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/geometria/matrices.h"

// The text literal a call throws, or "" when it does not throw.
template <typename F>
static std::string Lanza(F f) {
  try {
    f();
  } catch (const char* t) {
    return t;
  }
  return "";
}

static TMatrizNM Matriz(int f, int c, std::initializer_list<double> v) {
  TMatrizNM m(f, c);
  int i = 0;
  for (double x : v) m.elems[i++] = x;
  return m;
}

TEST(MatrizNM, SizeMismatchesThrowTheirTexts) {
  TMatrizNM a(3, 2), b(3, 2);
  a.SetTodos(1);
  b.SetTodos(1);
  vectorN v3(3), v2(2), v4(4);
  EXPECT_EQ(Lanza([&] { a* b; }), "Error en TMatrizNM::operator * (const TMatrizNM &");
  EXPECT_EQ(Lanza([&] { a* v3; }), "Error en TMatrizNM::operator * (const vectorN&");
  EXPECT_EQ(Lanza([&] { v3* v2; }), "Error en prod. escalar");
  EXPECT_EQ(Lanza([&] { a.Elem(3, 0); }), "Error en TMatrizNM::Elem");
  EXPECT_EQ(Lanza([&] { a[-1]; }), "Error en TMatrizNM::Elem");
  EXPECT_EQ(Lanza([&] { a.GetFila(0, v3); }), "Error en TMatrizNM::GetFila");
  EXPECT_EQ(Lanza([&] { a.GetColm(0, v2); }), "Error en TMatrizNM::GetColm");
  EXPECT_EQ(Lanza([&] { v3.Fill3Dmas(vector3D(1, 2, 3), 1); }), "Error en vectorN::Fill3Dmas (vector3D)");
  vector3D p3;
  vector2D p2;
  EXPECT_EQ(Lanza([&] { v2.Asigna_A(p3); }), "Error en vectorN::Asigna_A (vector3D)");
  vectorN v1(1);
  EXPECT_EQ(Lanza([&] { v1.Asigna_A(p2); }), "Error en vectorN::Asigna_A (vector2D)");
  // Shape mismatches that answer false instead.
  TMatrizNM t(3, 3);
  t.SetTodos(5);
  EXPECT_FALSE(a.Transpuesta(t));
  EXPECT_EQ(t.Elem(0, 0), 5);
  TMatriz3 m3;
  EXPECT_FALSE(a.Asigna_A(m3));
  EXPECT_FALSE(a.Fill(m3));
  EXPECT_FALSE(a.Inversa(t));
}

TEST(MatrizNM, ProductsTransposeAndRows) {
  TMatrizNM a = Matriz(2, 3, {1, 2, 3, 4, 5, 6});
  TMatrizNM at(3, 2);
  ASSERT_TRUE(a.Transpuesta(at));
  EXPECT_EQ(at.Elem(2, 1), 6);
  TMatrizNM p = a * at;  // 2x2
  EXPECT_EQ(p.filas, 2);
  EXPECT_EQ(p.Elem(0, 0), 14);
  EXPECT_EQ(p.Elem(0, 1), 32);
  EXPECT_EQ(p.Elem(1, 1), 77);
  vectorN v(3);
  v[0] = 1, v[1] = 0, v[2] = -1;
  vectorN r = a * v;
  EXPECT_EQ(r[0], -2);
  EXPECT_EQ(r[1], -2);
  vectorN col(2);
  a.GetColm(1, col);
  EXPECT_EQ(col[1], 5);
  vectorN fila(3);
  a.GetFila(1, fila);
  EXPECT_EQ(fila * v, -2);

  TMatrizNM w(2, 5);
  w.SetTodos(0);
  w.Set_Fila_2D(1, vector2D(7, 8), 1);
  EXPECT_EQ(w.Elem(1, 0), 7);
  EXPECT_EQ(w.Elem(1, 4), 1);
  w.Set_Fila_2D(2, vector2D(7, 8), 1);  // ignored
  double vals[5] = {1, 2, 3, 4, 5};
  w.SetFila(0, vals);
  w.SetFila(9, vals);  // ignored
  EXPECT_EQ(w[0][4], 5);

  // Deep copies.
  TMatrizNM c = w;
  c.Elem(0, 0) = 99;
  EXPECT_EQ(w.Elem(0, 0), 1);
  c = a;
  EXPECT_EQ(c.columnas, 3);
  vectorN vc = v;
  vc[0] = 5;
  EXPECT_EQ(v[0], 1);

  TMatriz3 m3 = TMatriz3Giro(0.5);
  TMatrizNM n3(3, 3);
  ASSERT_TRUE(n3.Fill(m3));
  TMatriz3 back;
  ASSERT_TRUE(n3.Asigna_A(back));
  EXPECT_EQ(back.m[1][0], m3.m[1][0]);
}

TEST(MatrizNM, Determinants) {
  EXPECT_EQ(Matriz(2, 2, {3, 1, 4, 2}).Determinante(), 2);
  EXPECT_EQ(Matriz(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 1}).Determinante(), 2 * 1 - 0 + 1 * (1 - 3));
  TMatrizNM id4 = Matriz(4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  EXPECT_EQ(id4.Determinante(), 1);
  EXPECT_EQ(Matriz(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 2, 7, 1, 8}).Determinante(), 0);
  // Orders 4 and 5 expand along row 0 down to Sarrus; values from numpy.linalg.det.
  TMatrizNM m5 = Matriz(5, 5, {2, 1, 0, 0, 3, 0, 1, 4, 1, 0, 1, 0, 2, 0, 1, 3, 1, 1, 2, 0, 0, 2, 0, 1, 2});
  EXPECT_NEAR(m5.Determinante(), 17, 1e-12);
  TMatriz4 m4;
  double v4[16] = {1, 4, 1, 0, 0, 2, 0, 1, 1, 1, 2, 0, 2, 0, 1, 1};
  for (int i = 0; i < 16; i++) m4.m[i / 4][i % 4] = v4[i];
  TMatrizNM n4 = Matriz(4, 4, {1, 4, 1, 0, 0, 2, 0, 1, 1, 1, 2, 0, 2, 0, 1, 1});
  EXPECT_DOUBLE_EQ(n4.Determinante(), 13);
  EXPECT_DOUBLE_EQ(m4.Determinante(), 13);
}

TEST(MatrizNM, TwoByTwoInverseThreshold) {
  TMatrizNM out = Matriz(2, 2, {9, 9, 9, 9});
  EXPECT_FALSE(Matriz(2, 2, {1e-13, 0, 0, 1}).Inversa(out));
  EXPECT_EQ(out.Elem(0, 0), 9);
  ASSERT_TRUE(Matriz(2, 2, {1e-12, 0, 0, 1}).Inversa(out));
  EXPECT_DOUBLE_EQ(out.Elem(0, 0), 1e12);
  ASSERT_TRUE(Matriz(2, 2, {4, 7, 2, 6}).Inversa(out));
  EXPECT_DOUBLE_EQ(out.Elem(0, 0), 0.6);
  EXPECT_DOUBLE_EQ(out.Elem(0, 1), -0.7);
}

TEST(MatrizNM, SolverLeavesItsArgumentsAlone) {
  TMatrizNM a = Matriz(3, 3, {0, 2, 1, 1, 1, 1, 2, 1, 3});  // needs a row exchange
  vectorN b(3), x(3);
  b[0] = 7, b[1] = 6, b[2] = 13;  // x = (1, 2, 3)
  TMatrizNM a0 = a;
  ASSERT_TRUE(Resuelve_Sistema_Equaciones(a, b, x));
  EXPECT_NEAR(x[0], 1, 1e-14);
  EXPECT_NEAR(x[1], 2, 1e-14);
  EXPECT_NEAR(x[2], 3, 1e-14);
  for (int i = 0; i < 9; i++) EXPECT_EQ(a.elems[i], a0.elems[i]);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[2], 13);
}

TEST(MatrizNM, SolverRefusesSingularAndMisshapenSystems) {
  struct Case {
    const char* nombre;
    TMatrizNM a;
  };
  const Case cases[] = {
      {"rank 2", Matriz(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"equal rows", Matriz(2, 2, {1, 2, 1, 2})},
      {"zero row", Matriz(3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 1})},
      {"zero column", Matriz(2, 2, {0, 1, 0, 2})},
      {"not square", Matriz(3, 2, {1, 0, 0, 1, 1, 1})},
  };
  for (const Case& c : cases) {
    vectorN b(c.a.filas), x(c.a.filas);
    for (int i = 0; i < b.n; i++) b[i] = 1, x[i] = -7;
    EXPECT_FALSE(Resuelve_Sistema_Equaciones(c.a, b, x)) << c.nombre;
    for (int i = 0; i < x.n; i++) EXPECT_EQ(x[i], -7) << c.nombre;
  }
}
