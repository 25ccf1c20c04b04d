#include "ModulosComunes/geometria/matrices.h"

#include <cmath>

// Shared loops over the n x n element arrays; every size is closed-form and allocates nothing.
template <int N>
static void Identidad(double (&m)[N][N]) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) m[i][j] = (i == j) ? 1.0 : 0.0;
}

template <int N>
static void Producto(const double (&a)[N][N], const double (&b)[N][N], double (&r)[N][N]) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double s = 0;
      for (int k = 0; k < N; k++) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
}

template <int N>
static void PorEscalar(const double (&a)[N][N], double s, double (&r)[N][N]) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) r[i][j] = a[i][j] * s;
}

// ---- TMatriz2 ----

void TMatriz2::SetIdentidad() { Identidad(m); }

void TMatriz2::Set_Fila(int i, const vector2D& v) {
  m[i][0] = v.x;
  m[i][1] = v.y;
}

double TMatriz2::Determinante() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

bool TMatriz2::Inversa(TMatriz2& out) const {
  double d = Determinante();
  if (std::fabs(d) < 1e-12) return false;
  double h = 1.0 / d;
  TMatriz2 r;
  r.m[0][0] = m[1][1] * h;
  r.m[0][1] = -m[0][1] * h;
  r.m[1][0] = -m[1][0] * h;
  r.m[1][1] = m[0][0] * h;
  out = r;
  return true;
}

vector2D TMatriz2::operator*(const vector2D& v) const {
  return vector2D(m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y);
}

TMatriz2 TMatriz2::operator*(double s) const {
  TMatriz2 r;
  PorEscalar(m, s, r.m);
  return r;
}

// ---- TMatriz3 ----

void TMatriz3::SetIdentidad() { Identidad(m); }

vector3D TMatriz3::fila(int i) const { return vector3D(m[i][0], m[i][1], m[i][2]); }
vector3D TMatriz3::columna(int j) const { return vector3D(m[0][j], m[1][j], m[2][j]); }

void TMatriz3::Set_Fila(int i, const vector3D& v) {
  m[i][0] = v.x;
  m[i][1] = v.y;
  m[i][2] = v.z;
}

void TMatriz3::Set_Columna(int j, const vector3D& v) {
  m[0][j] = v.x;
  m[1][j] = v.y;
  m[2][j] = v.z;
}

void TMatriz3::Set_Fila_2D(int i, const vector2D& v, double w) {
  m[i][0] = v.x;
  m[i][1] = v.y;
  m[i][2] = w;
}

void TMatriz3::llena2D(const vector2D& a, const vector2D& b) {
  m[0][0] = a.x;
  m[1][0] = a.y;
  m[0][1] = b.x;
  m[1][1] = b.y;
}

TMatriz2 TMatriz3::Submatriz(int i, int j) const {
  TMatriz2 r;
  int fr = 0;
  for (int f = 0; f < 3; f++) {
    if (f == i) continue;
    int cr = 0;
    for (int c = 0; c < 3; c++) {
      if (c == j) continue;
      r.m[fr][cr++] = m[f][c];
    }
    fr++;
  }
  return r;
}

double TMatriz3::Determinante() const {
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

bool TMatriz3::Inversa(TMatriz3& out) const {
  double d = Determinante();
  if (std::fabs(d) < 1e-12) return false;
  double h = 1.0 / d;
  TMatriz3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      // Transposed cofactor: element (i, j) comes from the minor of (j, i).
      double cof = Submatriz(j, i).Determinante();
      r.m[i][j] = ((i + j) % 2 ? -cof : cof) * h;
    }
  out = r;
  return true;
}

TMatriz3 TMatriz3::Transpuesta() const {
  TMatriz3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r.m[i][j] = m[j][i];
  return r;
}

vector2D TMatriz3::operator*(const vector2D& v) const {
  return vector2D(m[0][0] * v.x + m[0][1] * v.y + m[0][2], m[1][0] * v.x + m[1][1] * v.y + m[1][2]);
}

vector3D TMatriz3::operator*(const vector3D& v) const {
  return vector3D(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                  m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                  m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

TMatriz3 TMatriz3::operator*(const TMatriz3& b) const {
  TMatriz3 r;
  Producto(m, b.m, r.m);
  return r;
}

TMatriz3& TMatriz3::operator*=(const TMatriz3& b) {
  TMatriz3 r = *this * b;
  *this = r;
  return *this;
}

TMatriz3 TMatriz3::operator*(double s) const {
  TMatriz3 r;
  PorEscalar(m, s, r.m);
  return r;
}

TMatriz3 TMatriz3::operator-(const TMatriz3& b) const {
  TMatriz3 r;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r.m[i][j] = m[i][j] - b.m[i][j];
  return r;
}

bool Resuelve_Sistema(const TMatriz3& a, const vector3D& b, vector3D& x) {
  double d = a.Determinante();
  if (std::fabs(d) < 1e-6) return false;
  vector3D r;
  for (int k = 0; k < 3; k++) {
    TMatriz3 ak = a;
    ak.Set_Columna(k, b);
    r[k] = ak.Determinante() / d;
  }
  x = r;
  return true;
}

// ---- TMatriz4 ----

void TMatriz4::SetIdentidad() { Identidad(m); }

vector4D TMatriz4::fila(int i) const { return vector4D{m[i][0], m[i][1], m[i][2], m[i][3]}; }
vector4D TMatriz4::columna(int j) const { return vector4D{m[0][j], m[1][j], m[2][j], m[3][j]}; }

void TMatriz4::Set_Fila(int i, const vector4D& v) {
  m[i][0] = v.x;
  m[i][1] = v.y;
  m[i][2] = v.z;
  m[i][3] = v.w;
}

void TMatriz4::llena16(double* out) const {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[4 * c + r] = m[r][c];
}

void TMatriz4::llena16f(float* out) const {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[4 * c + r] = static_cast<float>(m[r][c]);
}

void TMatriz4::llena16h(double* out) const {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[4 * r + c] = m[r][c];
}

void TMatriz4::Lee16(const double* in) {
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) m[r][c] = in[4 * c + r];
}

// Determinant of the 3x3 left after removing row i and column j.
static double Menor4(const double (&m)[4][4], int i, int j) {
  TMatriz3 s;
  int fr = 0;
  for (int f = 0; f < 4; f++) {
    if (f == i) continue;
    int cr = 0;
    for (int c = 0; c < 4; c++) {
      if (c == j) continue;
      s.m[fr][cr++] = m[f][c];
    }
    fr++;
  }
  return s.Determinante();
}

double TMatriz4::Determinante() const {
  double d = 0;
  for (int j = 0; j < 4; j++) d += ((j % 2) ? -1.0 : 1.0) * m[0][j] * Menor4(m, 0, j);
  return d;
}

bool TMatriz4::Inversa(TMatriz4& out) const {
  double cof[4][4];
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) cof[i][j] = (((i + j) % 2) ? -1.0 : 1.0) * Menor4(m, i, j);
  double d = 0;
  for (int j = 0; j < 4; j++) d += m[0][j] * cof[0][j];
  if (std::fabs(d) < 1e-11) return false;
  double h = 1.0 / d;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) out.m[i][j] = cof[j][i] * h;
  return true;
}

static const int xyt[3] = {0, 1, 3};

void TMatriz4::SubMatrix3x3_xyt(TMatriz3& out) const {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) out.m[i][j] = m[xyt[i]][xyt[j]];
}

void TMatriz4::Lee_SubMatrix3(const TMatriz3& in, int, int) {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[xyt[i]][xyt[j]] = in.m[i][j];
}

vector4D TMatriz4::operator*(const vector4D& v) const {
  return vector4D{fila(0) * v, fila(1) * v, fila(2) * v, fila(3) * v};
}

vector3D TMatriz4::operator*(const vector3D& v) const {
  vector4D h{v.x, v.y, v.z, 1};
  return vector3D(fila(0) * h, fila(1) * h, fila(2) * h);
}

TMatriz4 TMatriz4::operator*(const TMatriz4& b) const {
  TMatriz4 r;
  Producto(m, b.m, r.m);
  return r;
}

TMatriz4& TMatriz4::operator*=(const TMatriz4& b) {
  TMatriz4 r = *this * b;
  *this = r;
  return *this;
}

TMatriz4 TMatriz4::operator*(double s) const {
  TMatriz4 r;
  PorEscalar(m, s, r.m);
  return r;
}

// ---- TMatriz5 ----

void TMatriz5::SetIdentidad() { Identidad(m); }

vector5D TMatriz5::fila(int i) const {
  vector5D r;
  for (int j = 0; j < 5; j++) r.v[j] = m[i][j];
  return r;
}

vector5D TMatriz5::columna(int j) const {
  vector5D r;
  for (int i = 0; i < 5; i++) r.v[i] = m[i][j];
  return r;
}

void TMatriz5::Importa(const TMatriz4& a) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = a.m[i][j];
}

bool TMatriz5::Inversa(TMatriz5&) const { return false; }

vector5D TMatriz5::operator*(const vector5D& v) const {
  vector5D r;
  for (int i = 0; i < 5; i++) r.v[i] = fila(i) * v;
  return r;
}

vector3D TMatriz5::operator*(const vector4D& v) const {
  vector5D h{{v.x, v.y, v.z, v.w, 1}};
  return vector3D(fila(0) * h, fila(1) * h, fila(2) * h);
}

TMatriz5 TMatriz5::operator*(const TMatriz5& b) const {
  TMatriz5 r;
  Producto(m, b.m, r.m);
  return r;
}

TMatriz5& TMatriz5::operator*=(const TMatriz5& b) {
  TMatriz5 r = *this * b;
  *this = r;
  return *this;
}

// ---- Transforms ----

TMatriz3Desp::TMatriz3Desp(const vector2D& t) {
  m[0][2] = t.x;
  m[1][2] = t.y;
}

TMatrizEscala::TMatrizEscala(double s) { m[0][0] = m[1][1] = s; }

TMatriz3Giro::TMatriz3Giro(double a) {
  double c = std::cos(a), s = std::sin(a);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
}

TMatriz4Desp::TMatriz4Desp(const vector3D& t) {
  m[0][3] = t.x;
  m[1][3] = t.y;
  m[2][3] = t.z;
}

TMatriz4Escala::TMatriz4Escala(double s) { m[0][0] = m[1][1] = m[2][2] = s; }

TMatriz4Giro::TMatriz4Giro(const vector3D& u, double a) {
  double c = std::cos(a), s = std::sin(a), C = 1 - c;
  m[0][0] = u.x * u.x * C + c;
  m[0][1] = u.x * u.y * C - u.z * s;
  m[0][2] = u.x * u.z * C + u.y * s;
  m[1][0] = u.x * u.y * C + u.z * s;
  m[1][1] = u.y * u.y * C + c;
  m[1][2] = u.y * u.z * C - u.x * s;
  m[2][0] = u.x * u.z * C - u.y * s;
  m[2][1] = u.y * u.z * C + u.x * s;
  m[2][2] = u.z * u.z * C + c;
}

template <int N>
static void Giro_Plano(double (&m)[N][N], int i, int j, double a) {
  double c = std::cos(a), s = std::sin(a);
  m[i][i] = c;
  m[i][j] = -s;
  m[j][i] = s;
  m[j][j] = c;
}

TMatriz4Giro::TMatriz4Giro(int eje, double a) {
  if (eje == 0)
    Giro_Plano(m, 1, 2, a);
  else if (eje == 1)
    Giro_Plano(m, 0, 2, a);
  else
    Giro_Plano(m, 0, 1, a);
}

TMatriz4Giro::TMatriz4Giro(const vector3D& p1, const vector3D& p2, double a) {
  vector3D u = p2 - p1;
  u.Normalizate();
  TMatriz4::operator=(TMatriz4Desp(p1) * TMatriz4Giro(u, a) * TMatriz4Desp(-p1));
}

TMatriz5Desp::TMatriz5Desp(const vector3D& t) {
  m[0][4] = t.x;
  m[1][4] = t.y;
  m[2][4] = t.z;
}

TMatriz5Escala::TMatriz5Escala(double s) { m[0][0] = m[1][1] = m[2][2] = m[3][3] = s; }

TMatriz5Giro::TMatriz5Giro(int eje, double a) {
  switch (eje) {
    case 0: Giro_Plano(m, 1, 2, a); break;
    case 1: Giro_Plano(m, 0, 2, a); break;
    case 2: Giro_Plano(m, 1, 3, a); break;
    default: Giro_Plano(m, 0, 3, a); break;
  }
}
