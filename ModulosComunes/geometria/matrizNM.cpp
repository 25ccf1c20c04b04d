/*
 * Stores vectors and matrices of run-time size in heap buffers and computes products,
 * determinants, 2x2 inverses and the solution of square linear systems on them. Copies are deep,
 * so two objects do not share a buffer. Constructing by size or calling Init leaves the elements
 * unset, so they must be written before anything reads them. Size errors surface in three ways:
 * products, Elem and the row and column getters throw; Fill, Transpuesta, Inversa and the solver
 * return false; the row setters return without writing.
 */
#include "ModulosComunes/geometria/matrizNM.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/geometria/matrices.h"

// ---- vectorN ----

vectorN::vectorN(int n_) : elems(nullptr), n(n_ > 0 ? n_ : 0) { elems = new double[n]; }

// The allocation reads o.n rather than n because elems is declared before n and is therefore
// initialised first, while n is still unset.
vectorN::vectorN(const vectorN& o) : elems(new double[o.n]), n(o.n) {
  if (n) std::memcpy(elems, o.elems, sizeof(double) * n);
}

vectorN& vectorN::operator=(const vectorN& o) {
  if (this == &o) return *this;
  // The new buffer is filled before the old one is freed, so a failed allocation leaves this
  // vector as it was.
  double* nuevo = new double[o.n];
  if (o.n) std::memcpy(nuevo, o.elems, sizeof(double) * o.n);
  delete[] elems;
  elems = nuevo;
  n = o.n;
  return *this;
}

vectorN::~vectorN() { delete[] elems; }

double vectorN::operator*(const vectorN& b) const {
  if (n != b.n) throw "Error en prod. escalar";
  double s = 0;
  for (int i = 0; i < n; i++) s += elems[i] * b.elems[i];
  return s;
}

void vectorN::Fill3Dmas(const vector3D& p, double w) {
  if (n != 4) throw "Error en vectorN::Fill3Dmas (vector3D)";
  elems[0] = p.x;
  elems[1] = p.y;
  elems[2] = p.z;
  elems[3] = w;
}

void vectorN::Asigna_A(vector2D& v) const {
  if (n < 2) throw "Error en vectorN::Asigna_A (vector2D)";
  v.x = elems[0];
  v.y = elems[1];
}

void vectorN::Asigna_A(vector3D& v) const {
  if (n < 3) throw "Error en vectorN::Asigna_A (vector3D)";
  v.x = elems[0];
  v.y = elems[1];
  v.z = elems[2];
}

// ---- TMatrizNM ----

TMatrizNM::TMatrizNM(int filas_, int columnas_) : filas(0), columnas(0), elems(nullptr) {
  // Init frees the current buffer first, which is why elems has to be null before this call.
  Init(filas_, columnas_);
}

TMatrizNM::TMatrizNM(const TMatrizNM& o) : filas(o.filas), columnas(o.columnas), elems(nullptr) {
  int t = filas * columnas;
  if (t > 0) {
    elems = new double[t];
    std::memcpy(elems, o.elems, sizeof(double) * t);
  }
}

TMatrizNM& TMatrizNM::operator=(const TMatrizNM& o) {
  if (this == &o) return *this;
  delete[] elems;
  elems = nullptr;
  filas = o.filas;
  columnas = o.columnas;
  int t = filas * columnas;
  if (t > 0) {
    elems = new double[t];
    std::memcpy(elems, o.elems, sizeof(double) * t);
  }
  return *this;
}

TMatrizNM::~TMatrizNM() { delete[] elems; }

// Old contents are dropped even when the size stays the same, and row pointers obtained earlier
// become invalid. Negative sizes count as 0; Init(3, 0) keeps filas at 3 with a null buffer.
void TMatrizNM::Init(int filas_, int columnas_) {
  delete[] elems;
  elems = nullptr;
  filas = filas_ > 0 ? filas_ : 0;
  columnas = columnas_ > 0 ? columnas_ : 0;
  if (filas * columnas > 0) elems = new double[filas * columnas];
}

double TMatrizNM::Elem(int r, int c) const {
  if (r < 0 || r >= filas || c < 0 || c >= columnas) throw "Error en TMatrizNM::Elem";
  return elems[r * columnas + c];
}

double& TMatrizNM::Elem(int r, int c) {
  if (r < 0 || r >= filas || c < 0 || c >= columnas) throw "Error en TMatrizNM::Elem";
  return elems[r * columnas + c];
}

double* TMatrizNM::operator[](int r) {
  if (r < 0 || r >= filas) throw "Error en TMatrizNM::Elem";
  return elems + r * columnas;
}

const double* TMatrizNM::operator[](int r) const {
  if (r < 0 || r >= filas) throw "Error en TMatrizNM::Elem";
  return elems + r * columnas;
}

void TMatrizNM::SetTodos(double v) {
  for (int i = 0; i < filas * columnas; i++) elems[i] = v;
}

void TMatrizNM::SetFila(int r, const double* valores) {
  if (r < 0 || r >= filas) return;
  for (int c = 0; c < columnas; c++) elems[r * columnas + c] = valores[c];
}

void TMatrizNM::Set_Fila_2D(int r, const vector2D& p, double w) {
  if (r < 0 || r >= filas || columnas < 2) return;
  double* f = elems + r * columnas;
  f[0] = p.x;
  f[1] = p.y;
  for (int c = 2; c < columnas; c++) f[c] = w;
}

void TMatrizNM::GetFila(int r, vectorN& out) const {
  if (out.n != columnas || r < 0 || r >= filas) throw "Error en TMatrizNM::GetFila";
  for (int c = 0; c < columnas; c++) out.elems[c] = elems[r * columnas + c];
}

void TMatrizNM::GetColm(int c, vectorN& out) const {
  if (out.n != filas || c < 0 || c >= columnas) throw "Error en TMatrizNM::GetColm";
  for (int r = 0; r < filas; r++) out.elems[r] = elems[r * columnas + c];
}

bool TMatrizNM::Asigna_A(TMatriz3& m) const {
  if (filas != 3 || columnas != 3) return false;
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) m.m[r][c] = elems[r * 3 + c];
  return true;
}

bool TMatrizNM::Fill(const TMatriz3& m) {
  if (filas != 3 || columnas != 3) return false;
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) elems[r * 3 + c] = m.m[r][c];
  return true;
}

bool TMatrizNM::Transpuesta(TMatrizNM& out) const {
  if (out.filas != columnas || out.columnas != filas) return false;
  if (&out == this) {
    // Only a square matrix gets here; transpose in place.
    for (int r = 0; r < filas; r++)
      for (int c = r + 1; c < columnas; c++) std::swap(elems[r * columnas + c], elems[c * columnas + r]);
    return true;
  }
  for (int r = 0; r < filas; r++)
    for (int c = 0; c < columnas; c++) out.elems[c * filas + r] = elems[r * columnas + c];
  return true;
}

// The output indices fo and co advance only past kept rows and columns, so with c = 1 the source
// columns 0, 2, 3 land in 0, 1, 2. Writing through Elem makes an out that is too small throw.
void TMatrizNM::Asigna_Submatriz1(TMatrizNM& out, int r, int c) const {
  int fo = 0;
  for (int f = 0; f < filas; f++) {
    if (f == r) continue;
    int co = 0;
    for (int k = 0; k < columnas; k++) {
      if (k == c) continue;
      out.Elem(fo, co++) = elems[f * columnas + k];
    }
    fo++;
  }
}

double TMatrizNM::Determinante() const {
  const TMatrizNM& a = *this;
  switch (filas) {
    case 0: return 0;
    case 1: return a.Elem(0, 0);
    case 2: return a.Elem(0, 0) * a.Elem(1, 1) - a.Elem(0, 1) * a.Elem(1, 0);
    case 3:
      return a.Elem(0, 0) * a.Elem(1, 1) * a.Elem(2, 2) + a.Elem(0, 1) * a.Elem(1, 2) * a.Elem(2, 0) +
             a.Elem(0, 2) * a.Elem(1, 0) * a.Elem(2, 1) - a.Elem(0, 2) * a.Elem(1, 1) * a.Elem(2, 0) -
             a.Elem(0, 0) * a.Elem(1, 2) * a.Elem(2, 1) - a.Elem(0, 1) * a.Elem(1, 0) * a.Elem(2, 2);
  }
  // Expansion along row 0; the minors are square whatever the column count.
  int n = filas;
  // Copying the leading n x n block drops extra columns, and Elem throws when there are fewer
  // columns than rows. The recursion lowers the order by one until the closed formula for 3
  // applies: order 5 evaluates 5 * 4 = 20 determinants of order 3, so the cost grows factorially.
  TMatrizNM cuadrada(n, n);
  for (int r = 0; r < n; r++)
    for (int c = 0; c < n; c++) cuadrada.elems[r * n + c] = a.Elem(r, c);
  TMatrizNM menor(n - 1, n - 1);
  long double suma = 0;
  for (int j = 0; j < n; j++) {
    cuadrada.Asigna_Submatriz1(menor, 0, j);
    double t = cuadrada.elems[j] * menor.Determinante();
    suma += (j % 2) ? -t : t;
  }
  return static_cast<double>(suma);
}

bool TMatrizNM::Inversa(TMatrizNM& out) const {
  if (filas != 2 || columnas != 2) return false;
  double d = Determinante();
  if (std::fabs(d) < 1e-12) return false;
  double h = 1.0 / d;
  // The elements are saved first because out may be this same matrix and Init frees its buffer.
  // For rows (4, 7) and (2, 6), d is 10 and the result is (0.6, -0.7) and (-0.2, 0.4).
  double a00 = elems[0], a01 = elems[1], a10 = elems[2], a11 = elems[3];
  out.Init(2, 2);
  out.elems[0] = a11 * h;
  out.elems[1] = -a01 * h;
  out.elems[2] = -a10 * h;
  out.elems[3] = a00 * h;
  return true;
}

vectorN TMatrizNM::operator*(const vectorN& v) const {
  if (v.n != columnas) throw "Error en TMatrizNM::operator * (const vectorN&";
  vectorN r(filas);
  for (int i = 0; i < filas; i++) {
    double s = 0;
    for (int j = 0; j < columnas; j++) s += elems[i * columnas + j] * v.elems[j];
    r.elems[i] = s;
  }
  return r;
}

TMatrizNM TMatrizNM::operator*(const TMatrizNM& b) const {
  if (b.filas != columnas) throw "Error en TMatrizNM::operator * (const TMatrizNM &";
  TMatrizNM r(filas, b.columnas);
  for (int i = 0; i < filas; i++)
    for (int j = 0; j < b.columnas; j++) {
      double s = 0;
      for (int k = 0; k < columnas; k++) s += elems[i * columnas + k] * b.elems[k * b.columnas + j];
      r.elems[i * b.columnas + j] = s;
    }
  return r;
}

// Doolittle elimination on private copies, with scaled partial pivoting: at step k the row
// whose |a_ik| is largest relative to its own largest original element becomes the pivot.
// A pivot that is negligible against its row's scale means the matrix is singular.
bool Resuelve_Sistema_Equaciones(const TMatrizNM& a, const vectorN& b, vectorN& x) {
  const int n = a.filas;
  if (n <= 0 || a.columnas != n || b.n != n || x.n != n) return false;
  std::vector<double> m(a.elems, a.elems + n * n);
  std::vector<double> y(b.elems, b.elems + n);
  std::vector<double*> fila(n);
  std::vector<double> escala(n);
  for (int i = 0; i < n; i++) {
    fila[i] = m.data() + i * n;
    double s = 0;
    for (int j = 0; j < n; j++) s = std::fmax(s, std::fabs(fila[i][j]));
    if (!(s > 0) || !std::isfinite(s)) return false;
    escala[i] = s;
  }
  const double tolerancia = 1e-12;
  std::vector<int> pivote(n);
  for (int k = 0; k < n; k++) {
    int p = k;
    double mejor = -1;
    for (int i = k; i < n; i++) {
      // With rows (1, 1000) and (1, 1) the ratios are 0.001 and 1, so the second row becomes the
      // pivot although both leading elements are 1.
      double v = std::fabs(fila[i][k]) / escala[i];
      if (v > mejor) {
        mejor = v;
        p = i;
      }
    }
    if (!(mejor > tolerancia)) return false;
    pivote[k] = p;
    if (p != k) {
      std::swap(fila[k], fila[p]);
      std::swap(escala[k], escala[p]);
    }
    for (int i = k + 1; i < n; i++) {
      double f = fila[i][k] / fila[k][k];
      for (int j = k + 1; j < n; j++) fila[i][j] -= f * fila[k][j];
      // The multiplier takes the place of the eliminated element, and later pointer swaps carry it
      // along with its row.
      fila[i][k] = f;
    }
  }
  // The exchanges can all be replayed on y before substitution because the stored multipliers
  // moved with their rows. They must run in the order of k; the last step has no other row to
  // exchange with.
  for (int k = 0; k < n - 1; k++)
    if (pivote[k] != k) std::swap(y[k], y[pivote[k]]);
  for (int i = 1; i < n; i++) {
    double s = y[i];
    for (int j = 0; j < i; j++) s -= fila[i][j] * y[j];
    y[i] = s;
  }
  std::vector<double> r(n);
  // Back substitution starts at the last unknown, and the pivot test above keeps the divisor
  // nonzero. For rows (0, 2) and (4, 4) with b = (6, 8), the rows are exchanged, then r[1] = 6 / 2
  // = 3 and r[0] = (8 - 4 * 3) / 4 = -1.
  for (int i = n - 1; i >= 0; i--) {
    double s = y[i];
    for (int j = i + 1; j < n; j++) s -= fila[i][j] * r[j];
    r[i] = s / fila[i][i];
  }
  // Overflow or a NaN in b shows up here, before x is written, so a failed call leaves x alone.
  for (int i = 0; i < n; i++)
    if (!std::isfinite(r[i])) return false;
  for (int i = 0; i < n; i++) x.elems[i] = r[i];
  return true;
}
