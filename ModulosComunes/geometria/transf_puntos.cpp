#include "ModulosComunes/geometria/transf_puntos.h"

#include <cmath>

#include "ModulosComunes/geometria/matrizNM.h"
#include "ModulosComunes/geometria/numericos.h"

// True when the first two points nearly coincide or lie on a line within about 0.57 degrees
// of an axis: a separate-axes fit would be ill-conditioned in one axis.
static bool Puntos_Horiz_o_Vert_2(const vector2D* p) {
  vector2D u = p[0] - p[1];
  if (!u.Normalizate()) return true;
  return std::fabs(u.x * u.y) < 0.01;
}

// True when the first three points make a proper triangle.
static bool Verifica_No_Linealidad_3(const vector2D* p) {
  vector2D v1 = p[0] - p[1], v2 = p[1] - p[2], v3 = p[0] - p[2];
  double n1 = v1.norma(), n2 = v2.norma(), n3 = v3.norma();
  double m = max_i(max_i(n1, n2), n3);
  if (m < 1e-9) return false;
  if (n1 / m < 0.001 || n2 / m < 0.001) return false;
  return std::fabs(Producto_Vectorial(v1 / n1, v2 / n2)) >= 0.001;
}

static bool Crea_Matriz_Transf2_Girando(const vector2D* s, const vector2D* d, TMatriz3& M) {
  TMatriz4 A;
  A.Set_Fila(0, vector4D{s[0].x, -s[0].y, 1, 0});
  A.Set_Fila(1, vector4D{s[1].x, -s[1].y, 1, 0});
  A.Set_Fila(2, vector4D{s[0].y, s[0].x, 0, 1});
  A.Set_Fila(3, vector4D{s[1].y, s[1].x, 0, 1});
  TMatriz4 inv;
  if (!A.Inversa(inv)) return false;
  vector4D k = inv * vector4D{d[0].x, d[1].x, d[0].y, d[1].y};
  TMatriz3 r;
  r.m[0][0] = k.x;
  r.m[0][1] = -k.y;
  r.m[0][2] = k.z;
  r.m[1][0] = k.y;
  r.m[1][1] = k.x;
  r.m[1][2] = k.w;
  M = r;
  return true;
}

static bool Crea_Matriz_Transf2(TModiTransf modo, const vector2D* s, const vector2D* d, TMatriz3& M) {
  if (modo == MODI_TRANSF_GIRANDO || Puntos_Horiz_o_Vert_2(s) || Puntos_Horiz_o_Vert_2(d))
    return Crea_Matriz_Transf2_Girando(s, d, M);
  TMatriz4 A;
  A.Set_Fila(0, vector4D{s[0].x, 0, 1, 0});
  A.Set_Fila(1, vector4D{s[1].x, 0, 1, 0});
  A.Set_Fila(2, vector4D{0, s[0].y, 0, 1});
  A.Set_Fila(3, vector4D{0, s[1].y, 0, 1});
  TMatriz4 inv;
  if (!A.Inversa(inv)) return false;
  vector4D k = inv * vector4D{d[0].x, d[1].x, d[0].y, d[1].y};
  TMatriz3 r;
  r.m[0][0] = k.x;
  r.m[0][2] = k.z;
  r.m[1][1] = k.y;
  r.m[1][2] = k.w;
  M = r;
  return true;
}

static vector2D Centro(int n, const vector2D* p) {
  vector2D c(0, 0);
  for (int i = 0; i < n; i++) c = c + p[i];
  return c / n;
}

// The two fitted rows were computed on points moved by -cs (source) and -cd (target);
// put the shifts back into the translation column.
static TMatriz3 Deshaz_Centrado(const vector3D& fx, const vector3D& fy, const vector2D& cs,
                                const vector2D& cd) {
  TMatriz3 r;
  r.Set_Fila(0, vector3D(fx.x, fx.y, fx.z + cd.x - fx.x * cs.x - fx.y * cs.y));
  r.Set_Fila(1, vector3D(fy.x, fy.y, fy.z + cd.y - fy.x * cs.x - fy.y * cs.y));
  return r;
}

// Exact affine transform through three pairs. The points are centred first: the
// determinant is the same, but large coordinates (UTM metres) lose far less precision.
static bool Crea_Matriz_Transf3(const vector2D* s, const vector2D* d, TMatriz3& M) {
  vector2D cs = Centro(3, s), cd = Centro(3, d);
  TMatriz3 A;
  for (int i = 0; i < 3; i++) A.Set_Fila_2D(i, s[i] - cs, 1);
  TMatriz3 inv;
  if (!A.Inversa(inv)) return false;
  vector3D fx = inv * vector3D(d[0].x - cd.x, d[1].x - cd.x, d[2].x - cd.x);
  vector3D fy = inv * vector3D(d[0].y - cd.y, d[1].y - cd.y, d[2].y - cd.y);
  M = Deshaz_Centrado(fx, fy, cs, cd);
  return true;
}

// Least squares through the normal equations (A^T A) k = A^T X, on centred points.
static bool Crea_Matriz_Transf3N(const vector2D* s, const vector2D* d, TMatriz3& M, int n) {
  if (n < 1) return false;
  vector2D cs = Centro(n, s), cd = Centro(n, d);
  TMatrizNM A(n, 3);
  vectorN X(n), Y(n);
  for (int i = 0; i < n; i++) {
    A.Set_Fila_2D(i, s[i] - cs, 1);
    X[i] = d[i].x - cd.x;
    Y[i] = d[i].y - cd.y;
  }
  TMatrizNM At(3, n);
  A.Transpuesta(At);
  TMatriz3 N, inv;
  (At * A).Asigna_A(N);
  if (!N.Inversa(inv)) return false;
  vectorN ax = At * X, ay = At * Y;
  vector3D fx = inv * vector3D(ax[0], ax[1], ax[2]);
  vector3D fy = inv * vector3D(ay[0], ay[1], ay[2]);
  M = Deshaz_Centrado(fx, fy, cs, cd);
  return true;
}

bool Crea_Matriz_Transf(int n, const vector2D* origen, const vector2D* destino, TModiTransf modo,
                        TMatriz3& M) {
  if (n == 3) {
    if (Verifica_No_Linealidad_3(origen) && Verifica_No_Linealidad_3(destino) &&
        Crea_Matriz_Transf3(origen, destino, M))
      return true;
    return Crea_Matriz_Transf2(modo, origen, destino, M);
  }
  if (n == 2) return Crea_Matriz_Transf2(modo, origen, destino, M);
  return Crea_Matriz_Transf3N(origen, destino, M, n);
}

bool Crea_Matriz_Transf3_3D_2D(const vector3D* P, const vector2D* Q, TMatrizNM& M) {
  vector3D e1 = P[1] - P[0];
  e1.Normalizate();
  vector3D v = P[2] - P[0];
  v.Normalizate();
  vector3D nrm = Producto_Vectorial(e1, v);
  nrm.Normalizate();
  vector3D e2 = Producto_Vectorial(nrm, e1);
  e2.Normalizate();

  TMatrizNM L(3, 4);
  double f0[4] = {e1.x, e1.y, e1.z, -(e1 * P[0])};
  double f1[4] = {e2.x, e2.y, e2.z, -(e2 * P[0])};
  double f2[4] = {0, 0, 0, 1};
  L.SetFila(0, f0);
  L.SetFila(1, f1);
  L.SetFila(2, f2);

  vector2D plano[3];
  for (int i = 0; i < 3; i++) {
    vectorN h(4);
    h.Fill3Dmas(P[i], 1);
    vectorN u = L * h;
    plano[i] = vector2D(u[0], u[1]);
  }
  TMatriz3 T;
  Crea_Matriz_Transf(3, plano, Q, MODI_TRANSF_GIRANDO, T);
  TMatrizNM Tn(3, 3);
  Tn.Fill(T);
  M = Tn * L;
  return true;
}
