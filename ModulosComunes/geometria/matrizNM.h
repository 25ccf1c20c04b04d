#pragma once
// Vectors and dense matrices of any size, for the fitting code (normal equations).
// Size mismatches are programming errors and throw a text literal naming the operation.
#include "ModulosComunes/geometria/vectores.h"

class TMatriz3;

class vectorN {
 public:
  double* elems;
  int n;

  // n elements, not cleared.
  explicit vectorN(int n_);
  vectorN(const vectorN& o);
  vectorN& operator=(const vectorN& o);
  ~vectorN();

  int Tamanyo() const { return n; }
  double& operator[](int i) { return elems[i]; }
  double operator[](int i) const { return elems[i]; }
  // Dot product; throws "Error en prod. escalar" when the lengths differ.
  double operator*(const vectorN& b) const;

  // (p.x, p.y, p.z, w); the length must be exactly 4.
  void Fill3Dmas(const vector3D& p, double w);
  void Asigna_A(vector2D& v) const;
  void Asigna_A(vector3D& v) const;
};

class TMatrizNM {
 public:
  int filas;
  int columnas;
  double* elems;  // row-major: (r, c) at r * columnas + c

  TMatrizNM() : filas(0), columnas(0), elems(nullptr) {}
  // Elements not cleared.
  TMatrizNM(int filas_, int columnas_);
  TMatrizNM(const TMatrizNM& o);
  TMatrizNM& operator=(const TMatrizNM& o);
  ~TMatrizNM();

  void Init(int filas_, int columnas_);

  double Elem(int r, int c) const;
  double& Elem(int r, int c);
  double* operator[](int r);
  const double* operator[](int r) const;

  void SetTodos(double v);
  void SetFila(int r, const double* valores);
  // Row r = (p.x, p.y, w, w, ...).
  void Set_Fila_2D(int r, const vector2D& p, double w);
  void GetFila(int r, vectorN& out) const;
  void GetColm(int c, vectorN& out) const;

  bool Asigna_A(TMatriz3& m) const;
  bool Fill(const TMatriz3& m);
  // False (out untouched) unless out is columnas x filas.
  bool Transpuesta(TMatrizNM& out) const;
  // out = the minor without row r and column c; out must be (filas-1) x (columnas-1).
  void Asigna_Submatriz1(TMatrizNM& out, int r, int c) const;
  // Order = row count; cofactor expansion beyond 3.
  double Determinante() const;
  // 2 x 2 only; false (out untouched) when not 2 x 2 or |det| < 1e-12.
  bool Inversa(TMatrizNM& out) const;

  vectorN operator*(const vectorN& v) const;
  TMatrizNM operator*(const TMatrizNM& b) const;
};

// Solves the square system a*x = b by Gaussian elimination with row exchanges.
// x must hold n elements. False, x untouched, when a is not square, the sizes do not
// match or a is singular. a and b are not changed.
bool Resuelve_Sistema_Equaciones(const TMatrizNM& a, const vectorN& b, vectorN& x);
