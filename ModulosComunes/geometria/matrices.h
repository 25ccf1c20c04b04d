#pragma once
// Square matrices 2x2 to 5x5 and the transforms built from them.
// A matrix acts on column vectors (v' = M*v); A*B applies B first. A 2D point is the
// column (x, y, 1) of a TMatriz3, a 3D point (x, y, z, 1) of a TMatriz4; the translation
// sits in the last column. Applying a matrix never divides by the homogeneous component.
#include "ModulosComunes/geometria/vectores.h"

// Members taking screen types are defined beside them, in ModulosComunes/dibujo/geometria_idc.cpp.
struct TPointIG;
struct TRectIG;

class TMatriz2 {
 public:
  double m[2][2];

  TMatriz2() { SetIdentidad(); }
  void SetIdentidad();
  void Set_Fila(int i, const vector2D& v);
  double Determinante() const;
  // False (out untouched) when |det| < 1e-12.
  bool Inversa(TMatriz2& out) const;

  vector2D operator*(const vector2D& v) const;
  TMatriz2 operator*(double s) const;
};

class TMatriz3 {
 public:
  double m[3][3];

  TMatriz3() { SetIdentidad(); }
  void SetIdentidad();

  vector3D fila(int i) const;
  vector3D columna(int j) const;
  void Set_Fila(int i, const vector3D& v);
  void Set_Columna(int j, const vector3D& v);
  void Set_Fila_2D(int i, const vector2D& v, double w);
  // The two columns of the linear part; the other five elements are kept.
  void llena2D(const vector2D& a, const vector2D& b);

  TMatriz2 Submatriz(int i, int j) const;
  double Determinante() const;
  // False (out untouched) when |det| < 1e-12; otherwise adjugate / det.
  bool Inversa(TMatriz3& out) const;
  TMatriz3 Transpuesta() const;

  // Affine use: (x, y, 1), third row not used.
  vector2D operator*(const vector2D& v) const;
  vector3D operator*(const vector3D& v) const;
  TMatriz3 operator*(const TMatriz3& b) const;
  TMatriz3& operator*=(const TMatriz3& b);
  TMatriz3 operator*(double s) const;
  TMatriz3 operator-(const TMatriz3& b) const;
};

class TMatriz4 {
 public:
  double m[4][4];

  TMatriz4() { SetIdentidad(); }
  void SetIdentidad();

  vector4D fila(int i) const;
  vector4D columna(int j) const;
  void Set_Fila(int i, const vector4D& v);

  // Column by column (out[4c + r] = m[r][c]), the order of OpenGL matrices.
  void llena16(double* out) const;
  void llena16f(float* out) const;
  // Row by row (out[4r + c] = m[r][c]).
  void llena16h(double* out) const;
  // Loads a column-by-column matrix.
  void Lee16(const double* in);

  // False (out untouched) when |det| < 1e-11.
  bool Inversa(TMatriz4& out) const;
  double Determinante() const;

  // Rows and columns 0, 1 and 3 (x, y and translation) as a 3x3, and back.
  void SubMatrix3x3_xyt(TMatriz3& out) const;
  void Lee_SubMatrix3(const TMatriz3& in, int, int);

  vector4D operator*(const vector4D& v) const;
  // (x, y, z, 1), fourth row not used.
  vector3D operator*(const vector3D& v) const;
  TMatriz4 operator*(const TMatriz4& b) const;
  TMatriz4& operator*=(const TMatriz4& b);
  TMatriz4 operator*(double s) const;
};

class TMatriz5 {
 public:
  double m[5][5];

  TMatriz5() { SetIdentidad(); }
  void SetIdentidad();

  vector5D fila(int i) const;
  vector5D columna(int j) const;
  // Copies a 4x4 into the upper-left block; row and column 4 are kept.
  void Importa(const TMatriz4& a);
  // Not available for 5x5: always false, out untouched.
  bool Inversa(TMatriz5& out) const;

  vector5D operator*(const vector5D& v) const;
  // First three rows applied to (v0, v1, v2, v3, 1).
  vector3D operator*(const vector4D& v) const;
  TMatriz5 operator*(const TMatriz5& b) const;
  TMatriz5& operator*=(const TMatriz5& b);
};

// Solves A*x = b by Cramer's rule; false (x untouched) when |det A| < 1e-6.
bool Resuelve_Sistema(const TMatriz3& a, const vector3D& b, vector3D& x);

// Transforms: plain matrices once built.
class TMatriz3Desp : public TMatriz3 {
 public:
  explicit TMatriz3Desp(const vector2D& t);
};

class TMatrizEscala : public TMatriz3 {
 public:
  explicit TMatrizEscala(double s);
};

// Anticlockwise rotation with y upwards.
class TMatriz3Giro : public TMatriz3 {
 public:
  explicit TMatriz3Giro(double angulo);
};

// Maps R2 onto R1 turned by angulo: centre to centre, scaled by the ratio of the widths.
class TMatriz3RodAdv : public TMatriz3 {
 public:
  TMatriz3RodAdv(const TRectIG& r1, const TRectIG& r2, float angulo);
};

// Places R, scaled by factor and turned by angulo, centred on p; out is the placed rectangle.
class TMatriz3RodAvd2 : public TMatriz3 {
 public:
  TMatriz3RodAvd2(const TPointIG& p, const TRectIG& r, float angulo, float factor, TRectIG& out);
};

class TMatriz4Desp : public TMatriz4 {
 public:
  explicit TMatriz4Desp(const vector3D& t);
};

class TMatriz4Escala : public TMatriz4 {
 public:
  explicit TMatriz4Escala(double s);
};

class TMatriz4Giro : public TMatriz4 {
 public:
  // Right-handed rotation about the unit axis u.
  TMatriz4Giro(const vector3D& u, double angulo);
  // Rotation in one coordinate plane: eje 0 -> (1, 2), 1 -> (0, 2), other -> (0, 1).
  TMatriz4Giro(int eje, double angulo);
  // Rotation about the line through p1 and p2.
  TMatriz4Giro(const vector3D& p1, const vector3D& p2, double angulo);
};

// Translates x, y and z; the fourth coordinate is not moved.
class TMatriz5Desp : public TMatriz5 {
 public:
  explicit TMatriz5Desp(const vector3D& t);
};

class TMatriz5Escala : public TMatriz5 {
 public:
  explicit TMatriz5Escala(double s);
};

// Planes: eje 0 -> (1, 2), 1 -> (0, 2), 2 -> (1, 3), other -> (0, 3).
class TMatriz5Giro : public TMatriz5 {
 public:
  TMatriz5Giro(int eje, double angulo);
};
