/*
 * Converts points between drawing coordinates and pixels, then clips and draws with the result.
 * modo3D picks the path: 0 is a plain affine 3x3 matrix, other values divide by W, and 2 adds a
 * 4x4 matrix for points with height. Forward overloads funnel into a few that do the arithmetic,
 * and a false result usually means that W was not positive. The fixed-point paths read tables that
 * CalculaMatrixInts derives from matriz and matriz4, so it has to run again after either changes.
 * The drawing methods at the end convert their points first and then call the pixel primitives.
 */
#include "ModulosComunes/dibujo/idc_var.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <vector>

#include "ModulosComunes/geometria/segmentos.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "ModulosComunes/tiempo/tiempo.h"

namespace {

// Ceiling for a scaled coefficient and for the products of a row: half the positive range of
// int32_t, which leaves room to add the translation.
const double k2a30 = 1073741824.0;

// Truncation toward zero that saturates, so that points at infinity (W = 0) give extreme
// pixels instead of undefined conversions.
int32_t Trunc(double v) {
  // NaN, as from 0/0, fails the range tests below and would reach an undefined cast.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}

// + 0.5 and truncated, as every rounded pixel of the transform.
int32_t Redondea(double v) { return Trunc(v + 0.5); }

// 32-bit arithmetic of the integer paths: products wrap as the fixed-point code expects.
int32_t Envuelve(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

// The result is still homogeneous: callers divide by w themselves, and check its sign where they
// need to know if the point lies in front.
vector4D Aplica(const TMatriz4& m, double x, double y, double z) { return m * vector4D{x, y, z, 1}; }

// Moves the hidden end m towards the visible end v onto row y.
void MueveAFila(TPointIG& m, const TPointIG& v, int y) {
  // A vertical segment keeps its column. It also covers m equal to v, which would otherwise count
  // as horizontal and stay where it is.
  if (m.x == v.x) {
    m = TPointIG(v.x, y);
    return;
  }
  // A horizontal segment crosses no other row, and the slope would divide by zero, so m stays
  // unmoved.
  if (m.y == v.y) return;
  // k is columns per row. With v = (10, 20), m = (30, 60) and y = 40, k = 0.5 and x = 10 - 10 + 20
  // = 20.
  float k = (float)(m.x - v.x) / (float)(m.y - v.y);
  m.y = y;
  m.x = Trunc((float)v.x - (float)v.y * k + (float)y * k);
}

// With the fraction: the repaint gate of the map view waits fractions of a second.
double Utc_Ahora() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The clocks are held as callable members, so a caller can replace them without touching the code
// that reads them.
TRelojesVista::TRelojesVista() : ticks(GetTickCountAdvD), utc(Utc_Ahora) {}

// The stack must hold at least one matrix, since the index is taken without a check.
void TPilaMatrices::Desempila(TMatriz3& m) {
  m = (*this)[Numero() - 1];
  Elimina(Numero() - 1);
}

void TPilaMatrices4::Desempila(TMatriz4& m) {
  m = (*this)[Numero() - 1];
  Elimina(Numero() - 1);
}

// ---- Forward ----

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2D& v, vector2D& p) {
  if (modo3D == 0) {
    p = matriz * v;
    return true;
  }
  // The third component is W. p is written even when the answer is false; with W = 0 it holds
  // infinities or NaN, which Trunc later turns into defined pixels.
  vector3D h = matriz * vector3D(v.x, v.y, 1);
  p = vector2D(h.x / h.z, h.y / h.z);
  return h.z > 0;
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2D& v, TPointIG& p) {
  vector2D q;
  bool ok = cvar_matrix(v, q);
  p = TPointIG(Redondea(q.x), Redondea(q.y));
  return ok;
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector2Df& v, TPointIG& p) { return cvar_matrix(vector2D(v.x, v.y), p); }

// Drops the inner result and reports true, so a caller that must know whether the point is in
// front needs another overload.
bool TInterfaceGraficoCVAR::cvar_matrix(const vector2Df& v, vector2D& p) {
  cvar_matrix(vector2D(v.x, v.y), p);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3D& v, TPointIG& p) {
  if (modo3D == 2) {
    vector4D h = Aplica(matriz4, v.x, v.y, v.z);
    // Truncated, not rounded as in the 2D overloads: 7.8 gives pixel 7 here and 8 there.
    p = TPointIG(Trunc(h.x / h.w), Trunc(h.y / h.w));
    return h.w > 0;
  }
  return cvar_matrix(vector2D(v.x, v.y), p);
}

bool TInterfaceGraficoCVAR::cvar_matrix(const vector3D& v, vector2D& p) {
  if (modo3D == 2 || (Usar4x4 && Raster3D)) {
    vector4D h = Aplica(matriz4, v.x, v.y, v.z);
    p = vector2D(h.x / h.w, h.y / h.w);
    return h.w > 0;
  }
  return cvar_matrix(vector2D(v.x, v.y), p);
}

// Leaves the division undone: w carries X, Y and W, the form ClipLineW expects. The return value
// says nothing about visibility; the sign of w.z does. In mode 2, heights under 1 are treated as
// ground and go through the 3x3 matrix.
bool TInterfaceGraficoCVAR::cvarw_matrix(const vector3D& v, vector3D& w) {
  if (modo3D == 0) {
    vector2D q = matriz * vector2D(v.x, v.y);
    w = vector3D(q.x, q.y, 1);
  } else if (modo3D == 2 && std::fabs(v.z) >= 1) {
    vector4D h = Aplica(matriz4, v.x, v.y, v.z);
    w = vector3D(h.x, h.y, h.w);
  } else {
    w = matriz * vector3D(v.x, v.y, 1);
  }
  return true;
}

bool TInterfaceGraficoCVAR::cvar_matrixInt(const TPointIG& p, TPointIG& q, int cota) {
  const int32_t* m = matrizInt;
  if (modo3D == 0) {
    if (!matrizIntValida) return cvar_matrix(vector2D(p.x, p.y), q);
    // The arithmetic shift rounds down, whereas the double path adds 0.5. At scale 0.5 with
    // desplInt = 19, m[0] is 262144, so x = 101 gives 26476544 >> 19 = 50, while the fallback
    // gives 51.
    q.x = Envuelve((int64_t)p.x * m[0] + (int64_t)p.y * m[1] + m[2]) >> desplInt;
    q.y = Envuelve((int64_t)p.x * m[3] + (int64_t)p.y * m[4] + m[5]) >> desplInt;
    return true;
  }
  // cota is the exclusive upper limit for the integer path. Coordinates outside 4..cota-1 take the
  // double path, which has no 32-bit products to overflow.
  if (p.x < 4 || p.y < 4 || p.x >= cota || p.y >= cota || !matrizIntValida)
    return cvar_matrix(vector2D(p.x, p.y), q);
  int32_t X = Envuelve((int64_t)p.x * m[0] + (int64_t)p.y * m[1] + m[2]);
  int32_t Y = Envuelve((int64_t)p.x * m[3] + (int64_t)p.y * m[4] + m[5]);
  int32_t W = Envuelve((int64_t)p.x * m[6] + (int64_t)p.y * m[7] + m[8]);
  if (W == 0) return false;
  // One division serves both axes: f is 1/W with 30 fractional bits. X, Y and W share the factor
  // 2^desplInt, so it cancels. X = 13107200 and W = 131072 give f = 8192 and x = 100.
  int64_t f = (int64_t)(1 << 30) / W;
  q.x = (int32_t)(((int64_t)X * f) >> 30);
  q.y = (int32_t)(((int64_t)Y * f) >> 30);
  return W > 0;
}

bool TInterfaceGraficoCVAR::cvar_matrixInt4(const TPointIG& p, int z, TPointIG& q, int cota) {
  // Points at height 0 are projected with matriz, not matriz4, so both must agree on the ground or
  // raised points would not line up with it.
  if (modo3D != 2 || z == 0) return cvar_matrixInt(p, q, cota);
  if (p.x < 4 || p.y < 4 || p.x >= cota || p.y >= cota || !Matriz4IntValida) {
    vector4D h = Aplica(matriz4, p.x, p.y, z);
    q = TPointIG(Redondea(h.x / h.w), Redondea(h.y / h.w));
    return h.w > 0;
  }
  const int32_t* m = matriz4Int;
  int32_t X = Envuelve((int64_t)p.x * m[0] + (int64_t)p.y * m[1] + (int64_t)z * m[2] + m[3]);
  int32_t Y = Envuelve((int64_t)p.x * m[4] + (int64_t)p.y * m[5] + (int64_t)z * m[6] + m[7]);
  // Row 3 of the matrix gives W; row 2, the depth, is not needed for a pixel. The common scale
  // cancels in X / W, so despl4Int is not applied.
  int32_t W = Envuelve((int64_t)p.x * m[12] + (int64_t)p.y * m[13] + (int64_t)z * m[14] + m[15]);
  if (W == 0) return false;
  q = TPointIG(X / W, Y / W);
  return W > 0;
}

// ---- Inverse ----

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const TPointIG& p, vector2D& v) {
  if (Usar4x4) {
    if (modo3D == 0) {
      vector4D h = Aplica(matriz4Inv, p.x, p.y, 0);
      v = vector2D(h.x, h.y);
      return true;
    }
    // In perspective a pixel alone does not fix a ground point, so the vector2D overload
    // intersects its ray with z = 0.
    return cvar_inv_matrix(vector2D(p.x, p.y), v);
  }
  if (modo3D == 0) {
    v = matrizInv * vector2D(p.x, p.y);
    return true;
  }
  vector3D h = matrizInv * vector3D(p.x, p.y, 1);
  v = vector2D(h.x / h.z, h.y / h.z);
  return h.z > 0;
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const vector2D& p, vector2D& v) {
  if (!Usar4x4) {
    if (modo3D == 0) {
      v = matrizInv * p;
    } else {
      vector3D h = matrizInv * vector3D(p.x, p.y, 1);
      v = vector2D(h.x / h.z, h.y / h.z);
    }
    // Unlike the TPointIG overload, this branch does not report the sign of h.z.
    return true;
  }
  // The ray through the pixel, from the near plane to the far one, meets the ground.
  vector4D a = Aplica(matriz4Inv, p.x, p.y, 0), b = Aplica(matriz4Inv, p.x, p.y, 1);
  // Each end needs its own division by w before the two can define a straight line in space.
  vector3D A(a.x / a.w, a.y / a.w, a.z / a.w), B(b.x / b.w, b.y / b.w, b.z / b.w);
  TPlano3D suelo;
  suelo.punt = vector3D(0, 0, 0);
  suelo.normal = vector3D(0, 0, 1);
  vector3D X;
  // Without an intersection v is left as the caller had it.
  if (!Interseccion_Plano_Linea(suelo, A, B, X)) return false;
  v = vector2D(X.x, X.y);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const TPointIG& p, vector3D& v) {
  if (modo3D == 0) {
    vector2D q = matrizInv * vector2D(p.x, p.y);
    // The z returned is a constant for the mode, 0 here and 1 in perspective, not a height that
    // was found.
    v = vector3D(q.x, q.y, 0);
    return true;
  }
  vector3D h = matrizInv * vector3D(p.x, p.y, 1);
  v = vector3D(h.x / h.z, h.y / h.z, 1);
  return true;
}

bool TInterfaceGraficoCVAR::cvar_inv_matrix(const vector3D& p, vector3D& v) {
  if (modo3D == 0) {
    // In flat mode p.z is ignored and v.z keeps the caller's value.
    vector4D h = Aplica(matriz4Inv, p.x, p.y, 0);
    v.x = h.x;
    v.y = h.y;
    return true;
  }
  // p.z is the depth that goes with the pixel; together they fix one point, so no plane is needed.
  vector4D h = Aplica(matriz4Inv, p.x, p.y, p.z);
  v = vector3D(h.x / h.w, h.y / h.w, h.z / h.w);
  return h.w > 0;
}

// ---- Scale ----

int TInterfaceGraficoCVAR::EscalaPuntY16(int) { return Trunc(Escala() * 65536.0); }

// Rounds, and has room for scales of 32768 and up, where the 32-bit version saturates. A scale of
// 1.5 gives 98304.
int64_t TInterfaceGraficoCVAR::EscalaPuntY16_64(int) { return std::llround((double)Escala() * 65536.0); }

// The reciprocal of the scale, truncated: 0.3 gives 3, and a scale above 1 gives 0. The reference
// argument is not written.
int TInterfaceGraficoCVAR::EscalaPunt3Dii_mpix(int, int, int, int, int&) { return Trunc(1.0 / Escala()); }

// ---- Temporary transformations ----

void TInterfaceGraficoCVAR::Empila_Transformacion(const TMatriz3& T, bool izquierda, bool compone, float) {
  // The inverse is stacked beside the matrix, so popping restores the exact pair without inverting
  // again.
  pilaMatriz.Empila(matriz);
  pilaMatrizInv.Empila(matrizInv);
  // Points multiply on the right, so with izquierda T acts on the pixels that matriz produces;
  // otherwise it acts on the drawing coordinates before matriz. Without compone, T replaces the
  // matrix.
  if (!compone)
    matriz = T;
  else if (izquierda)
    matriz = T * matriz;
  else
    matriz = matriz * T;
  matriz.Inversa(matrizInv);
}

// Must pair with an earlier Empila_Transformacion: neither stack is checked for being empty.
void TInterfaceGraficoCVAR::Desempila_Transformacion() {
  pilaMatriz.Desempila(matriz);
  pilaMatrizInv.Desempila(matrizInv);
}

// Only the 3x3 pair is kept; the 4x4 matrices and the integer tables are not part of the saved
// view.
void TInterfaceGraficoCVAR::Guarda_Vista(TVistaIDC& v) {
  v.matriz = matriz;
  v.matrizInv = matrizInv;
}

void TInterfaceGraficoCVAR::Restaura_Vista(TVistaIDC& v) {
  matriz = v.matriz;
  matrizInv = v.matrizInv;
}

void TInterfaceGraficoCVAR::Empila_Transformacion4(const TMatriz3& T, bool izquierda, bool compone) {
  TMatriz4 T4;
  T4.Lee_SubMatrix3(T, 0, 0);
  auto aplica = [&](TMatriz4& M, TPilaMatrices4& pila) {
    pila.Empila(M);
    if (!compone)
      M = T4;
    else if (izquierda)
      M = T4 * M;
    else
      M = M * T4;
  };
  // The projection and the depth matrix receive the same change, so depths keep matching the
  // pixels drawn.
  aplica(matriz4, pilaMatriz4);
  aplica(matriz4Profundidad, pilaProfundidad);
  matriz4.Inversa(matriz4Inv);
}

void TInterfaceGraficoCVAR::Desempila_Transformacion4() {
  // An unmatched pop does nothing here, unlike in the 3x3 version.
  if (pilaMatriz4.Numero() == 0) return;
  pilaMatriz4.Desempila(matriz4);
  if (pilaProfundidad.Numero() > 0) pilaProfundidad.Desempila(matriz4Profundidad);
  // The 4x4 inverse is not stacked, so it has to be derived again.
  matriz4.Inversa(matriz4Inv);
}

void TInterfaceGraficoCVAR::CalculaMatrixInts(bool muchosPuntos) {
  const double kCoord = 4080;  // the largest coordinate whose products stay below 2^30
  // The shift must stay above cota, so the least precision accepted is 17 bits in flat mode and 18
  // in perspective, one less with muchosPuntos, which lets larger scales use the integer path.
  int cota = 16 + (modo3D != 0 ? 1 : 0) - (muchosPuntos ? 1 : 0);
  matrizIntValida = 0;
  // Tries the finest precision first and keeps the first that fits. At scale 1 without rotation
  // that is 18, as 2^18 * 4080 = 1069547520 is still below 2^30; at scale 2 it is 17.
  for (int s = 22; s > cota; s--) {
    double f = std::ldexp(1.0, s), e[9];
    bool cabe = true;
    for (int i = 0; i < 9; i++) {
      e[i] = matriz.m[i / 3][i % 3] * f;
      if (std::fabs(e[i]) > k2a30) cabe = false;
    }
    if ((std::fabs(e[0]) + std::fabs(e[1])) * kCoord > k2a30 || (std::fabs(e[3]) + std::fabs(e[4])) * kCoord > k2a30)
      cabe = false;
    if (!cabe) continue;
    desplInt = s;
    matrizIntValida = 1;
    for (int i = 0; i < 9; i++) matrizInt[i] = (int32_t)std::round(e[i]);
    break;
  }
  for (int i = 0; i < 9; i++) matrizF[i] = (float)matriz.m[i / 3][i % 3];
  // Outside mode 2 the 4x4 tables and their flags keep their earlier values.
  if (modo3D != 2) return;
  Matriz4IntValida = false;
  // The 4x4 search has a fixed floor of 16 bits; muchosPuntos does not affect it.
  for (int s = 22; s >= 16; s--) {
    double f = std::ldexp(1.0, s);
    const double(&m)[4][4] = matriz4.m;
    double a00 = std::fabs(m[0][0]) * f * kCoord, a01 = std::fabs(m[0][1]) * f * kCoord;
    double a10 = std::fabs(m[1][0]) * f * kCoord, a11 = std::fabs(m[1][1]) * f * kCoord;
    bool cabe = a00 <= k2a30 && a01 <= k2a30 && a10 <= k2a30 && a11 <= k2a30 && a00 + a01 <= k2a30 &&
                a10 + a11 <= k2a30;
    for (int i = 0; i < 16 && cabe; i++)
      if (std::fabs(m[i / 4][i % 4] * f) > k2a30) cabe = false;
    if (!cabe) continue;
    Matriz4IntValida = true;
    despl4Int = s;
    for (int i = 0; i < 16; i++) matriz4Int[i] = Trunc(m[i / 4][i % 4] * f + 0.5);
    break;
  }
  IntsCalculados = true;
  // Depth row with 8 fractional bits: a coefficient of 1.5 becomes 384.
  for (int k = 0; k < 4; k++) profundidadInt[k] = Trunc(256 * matriz4Profundidad.m[2][k]);
}

void TInterfaceGraficoCVAR::ResetCountsTimers() {
  contadorPintado = 0;
  // Going through 64 bits keeps the low 32 bits of a large tick count.
  tickInicioPintado = (int32_t)(int64_t)relojes.ticks();
}

// ---- IDCvar ----

bool IDCvar::ClipLineW(const vector3D& a, const vector3D& b, TPointIG& pa, TPointIG& pb) {
  if (modo3D == 0) {
    pa = TPointIG(Trunc(a.x), Trunc(a.y));
    pb = TPointIG(Trunc(b.x), Trunc(b.y));
    return true;
  }
  // Here z holds W, so a negative value is a point behind the viewer.
  if (a.z < 0 && b.z < 0) return false;
  pa = TPointIG(Trunc(a.x / a.z), Trunc(a.y / a.z));
  pb = TPointIG(Trunc(b.x / b.z), Trunc(b.y / b.z));
  if (a.z <= 0 && b.z <= 0) return false;
  if (a.z > 0 && b.z > 0) return true;
  // One end is behind. Its projected pixel still lies on the same screen line, so it can be slid
  // along that line to the bottom edge of the view.
  int fondo = GetClientRectV().bottom;
  if (a.z > 0)
    MueveAFila(pb, pa, fondo);
  else
    MueveAFila(pa, pb, fondo);
  return true;
}

void IDCvar::ClipPerspectiveYDownW(int& n, int yLimite, bool cerrado, TPointIG* puntos, char* visibles,
                                   bool puedeInsertar) {
  // In an open line, visible points below the limit are treated as hidden too, so the loop below
  // brings them to the limit row.
  if (!cerrado)
    for (int i = 0; i < n; i++)
      if (visibles[i] == 1 && puntos[i].y > yLimite) visibles[i] = 0;
  for (int i = 0; i < n; i++) {
    if (visibles[i]) continue;
    int ant = i - 1, sig = i + 1;
    if (cerrado) {
      if (ant < 0) ant = n - 1;
      if (sig >= n) sig = 0;
    } else {
      if (sig >= n) sig = -1;
    }
    // Only the value 1 counts as a visible neighbour; other nonzero values are left alone but do
    // not anchor a move.
    bool cuentaAnt = ant >= 0 && visibles[ant] == 1;
    bool cuentaSig = sig >= 0 && visibles[sig] == 1;
    // A lone hidden corner of a closed shape has two sides crossing the row, so it becomes two
    // points. An open line uses just the previous neighbour in this case.
    if (cuentaAnt && cuentaSig && cerrado) {
      TPointIG A = puntos[i], B = puntos[i];
      MueveAFila(A, puntos[ant], yLimite);
      MueveAFila(B, puntos[sig], yLimite);
      if (!puedeInsertar) {
        // With no room for a second point, the corner goes midway between the crossings: columns
        // 10 and 21 give 15.
        puntos[i] = TPointIG((A.x + B.x) >> 1, (A.y + B.y) >> 1);
        continue;
      }
      // Shifts from the end backwards so that nothing is overwritten before it is copied; the
      // arrays need space for n + 1 entries.
      for (int k = n; k > i + 1; k--) {
        puntos[k] = puntos[k - 1];
        visibles[k] = visibles[k - 1];
      }
      puntos[i] = A;
      puntos[i + 1] = B;
      visibles[i + 1] = 0;
      n++;
      // Room is guaranteed for one extra point only, so later corners fall back to the midpoint.
      // The added i++ skips the point just inserted.
      puedeInsertar = false;
      i++;
    } else if (cuentaAnt) {
      MueveAFila(puntos[i], puntos[ant], yLimite);
    } else if (cuentaSig) {
      MueveAFila(puntos[i], puntos[sig], yLimite);
    } else {
      // Inside a hidden run there is no visible end to slide towards, so the point drops straight
      // onto the row.
      puntos[i].y = yLimite;
    }
  }
}

// Reads points and flags already present in the scratch buffers and edits them in place. n may
// come back one larger, which is why insertion needs n below the capacity.
void IDCvar::BuffersClipPerspectiveYDownW(int& n, int yLimite, bool cerrado) {
  TPointIG* puntos = SetBufferPoints(n);
  char* visibles = (char*)SetBufferAuxW(n);
  ClipPerspectiveYDownW(n, yLimite, cerrado, puntos, visibles, cerrado && n < CapacidadBufferPoints());
}

void IDCvar::PolylineGvar(const TPointIG* puntos, int n, float ancho, int anchoMin) {
  if (!puntos || n < 2) return;
  std::vector<int> anchos((size_t)n);
  // The width follows the scale at each point's row: scale 0.5 and ancho 9 give 4 pixels, never
  // less than anchoMin.
  for (int i = 0; i < n; i++) anchos[i] = std::max(Trunc(EscalaPuntY(puntos[i].y) * ancho), anchoMin);
  PolylineTrapz(puntos, anchos.data(), n, false, 65536);
}

// ---- Contexts in world units ----

TPointIG* IDCvector2D::Convierte(const vector2D* puntos, int n) {
  // Needs n of at least 1, because the last point is repeated in an extra slot. The result is the
  // shared scratch buffer, so it must be used or copied before that is requested again.
  TPointIG* p = SetBufferPoints(n + 1);
  for (int i = 0; i < n; i++) cvar(puntos[i], p[i]);
  p[n] = p[n - 1];
  return p;
}

void IDCvector2D::LineD(const vector2D& a, const vector2D& b) {
  TPointIG pa, pb;
  cvar(a, pa);
  cvar(b, pb);
  Line(pa, pb, 0);
}

void IDCvector2D::MoveToD(double x, double y) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  MoveTo(p);
}

void IDCvector2D::LineToD(double x, double y) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  LineTo(p);
}

void IDCvector2D::SetPixelD(double x, double y, TColorIG color) {
  TPointIG p;
  cvar(vector2D(x, y), p);
  SetPixel(p, color);
}

// Only two opposite corners are converted, so the rectangle stays upright even if the matrix
// rotates.
void IDCvector2D::RectangleD(const TRectIGd& r) {
  TPointIG a, b;
  cvar(vector2D(r.left, r.top), a);
  cvar(vector2D(r.right, r.bottom), b);
  Rectangle(a, b);
}

void IDCvector2D::CircleD(const vector2D& c, double radio) {
  TPointIG p;
  cvar(c, p);
  // A single scale is applied to the radius, so the figure stays a circle under any matrix.
  Circle(p, (float)(Escala() * radio));
}

void IDCvector2D::CircleSolidD(const vector2D& c, double radio) {
  TPointIG p;
  cvar(c, p);
  CircleSolid(p, (float)(Escala() * radio));
}

void IDCvector2D::PolylineD(const vector2D* puntos, int n, const TColorIG* colores, int ancho) {
  if (!puntos || n < 1) return;
  // The scratch buffer is handed on, so the pixels go to an array of their own.
  TPointIG* p = Convierte(puntos, n);
  std::vector<TPointIG> copia(p, p + n + 1);
  Polyline(copia.data(), n, colores, ancho, false);
}

void IDCvector2D::PolygonD(const vector2D* puntos, int n) {
  if (!puntos || n < 1) return;
  TPointIG* p = Convierte(puntos, n);
  // Copied for the same reason as in PolylineD, including the repeated last point.
  std::vector<TPointIG> copia(p, p + n + 1);
  Polygon(copia.data(), n, false);
}

// Measures how long a 10000-unit vertical segment from the origin becomes in pixels. Using the
// distance makes it hold under rotation and a flipped Y axis: 5000 pixels give 0.5.
float IDCmatrix::Escala() {
  vector2D a, b;
  cvar(vector2D(0, 0), a);
  cvar(vector2D(0, 10000), b);
  return (float)(distancia(a, b) / 10000);
}

void IDCmatrix::Empila_Transformacion_Ref_angulo(const vector2D& origen, double angulo) {
  // Composed on the right, so coordinates are turned first, then moved to origen, then taken
  // through matriz. Undone with Desempila_Transformacion.
  Empila_Transformacion(TMatriz3Desp(origen) * TMatriz3Giro(angulo), false, true, 1.0f);
}

void IDCmatrix::SetWindow(const TRectIGd& r) {
  double w = std::fabs(r.right - r.left), h = std::fabs(r.top - r.bottom);
  // The smaller ratio makes the whole window fit without distortion. A 1000 x 1000 window on 800 x
  // 600 pixels gives 0.6, leaving part of the width unused.
  double s = std::min(clientWidth / w, clientHeight / h);
  TMatriz3 S;
  S.m[0][0] = s;
  // Negative because pixel rows grow downwards; the window's top left corner lands on pixel (0,
  // 0).
  S.m[1][1] = -s;
  matriz = S * TMatriz3Desp(vector2D(-r.left, -r.top));
}
