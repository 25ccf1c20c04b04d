// Screen geometry values and the integer point-to-segment tests.
#include "ModulosComunes/dibujo/objetos_idc.h"

#include <wx/gdicmn.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "ModulosComunes/geometria/math_int.h"
#include "ModulosComunes/geometria/numericos.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "ModulosComunes/geometria/vectores.h"

// Implements plain value arithmetic for points, rectangles and interval maps, plus the integer
// test of how far a point lies from a segment. Integer rectangles have y growing down, while the
// double ones grow up unless marked _ydown, so top and bottom swap roles when one is converted
// into the other. The segment test works from lengths and a fixed-point sine at one end, then asks
// the between test whether the foot it found lies inside. Nothing here keeps state between calls,
// and most rectangle methods expect edges in order, which the normalising methods restore.
TPointIG::TPointIG(const vector2D& v) : x(static_cast<int32_t>(v.x)), y(static_cast<int32_t>(v.y)) {}

vector2D TPointIG::vec2D() const { return vector2D(x, y); }

int TPointIG::norma() const { return (int)IsqrtR64((int64_t)x * x + (int64_t)y * y); }

double TPointIG::Modulo() const { return std::sqrt((double)x * x + (double)y * y); }

// Within this limit the 32-bit sum of squares cannot overflow: 2 * 32000 * 32000 is 2048000000,
// below 2^31.
bool TPointIG::Escala16bits() const { return std::abs(x) <= 32000 && std::abs(y) <= 32000; }

// The caller must keep the differences small: 32767 on both axes still fits an int, 32768 on both
// gives 2^31 and does not.
int Distancia2(const TPointIG& a, const TPointIG& b) {
  int dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

double Distancia2f(const TPointIG& a, const TPointIG& b) {
  double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
  return dx * dx + dy * dy;
}

double Distancia2f(const vector2D& a, const vector2D& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

float Distancia2f(const vector2Df& a, const vector2Df& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

int64_t Distancia2_64(const TPointIG& a, const TPointIG& b) {
  return std::llabs((int64_t)a.x - b.x) + std::llabs((int64_t)a.y - b.y);
}

// The unsigned operands make overflow wrap instead of being undefined. The answer is the true
// product while it fits a signed 32-bit integer; (65536, 0) with itself wraps to 0.
int64_t Producto_Escalar_i(const TPointIG& a, const TPointIG& b) {
  return (int64_t)(int32_t)((uint32_t)a.x * (uint32_t)b.x + (uint32_t)a.y * (uint32_t)b.y);
}

// Positive when b is turned clockwise on screen from a, since y grows down: (1, 0) and (0, 1) give
// 1. It wraps like the scalar product.
int64_t Producto_Vectorial_i(const TPointIG& a, const TPointIG& b) {
  return (int64_t)(int32_t)((uint32_t)a.x * (uint32_t)b.y - (uint32_t)a.y * (uint32_t)b.x);
}

// Decides by the sign of the scalar product of a-b and a-p, with a dead band of 100 around the
// perpendicular. With a at the origin and b at (5000, 0), p at (-2000, 0) answers 1, (2000, 0)
// answers 0 and (0, 2000) answers 2.
int Punto_Entre_Medio_i(const TPointIG& p, const TPointIG& a, const TPointIG& b, int tol) {
  int64_t T = 1000, M = 100;
  if (p == b && std::abs(p.y) <= 99) T = M = 0;
  if (tol > 0) T = tol;
  if (Distancia2_64(p, a) < T || Distancia2_64(b, a) < T) return 2;
  int64_t D = ((int64_t)b.x - a.x) * ((int64_t)p.x - a.x) + ((int64_t)b.y - a.y) * ((int64_t)p.y - a.y);
  if (D < -M) return 1;
  if (D < M) return 2;
  return 0;
}

namespace {
// IsqrtR's rounding where it applies, the truncated root beyond.
int64_t RaizR(int64_t v) {
  // Lengths rounded down can push the computed sine above 1 and make the caller's difference of
  // squares negative. With ab = (1, 1) and pb = (1, -1) both lengths are 1, d is 2 and v is -3, so
  // the root is clamped to 0.
  if (v <= 0) return 0;
  if (v <= INT_MAX) return IsqrtR((int)v);
  return Isqrt64(v);
}
}  // namespace

// Takes the triangle p, a, b: d = e * sine is the height and the root of e*e - d*d the distance
// from b to the foot. For a (0, 0), b (10000, 0), p (4000, 3000): e is 6708, the sine 29309, d
// 2999, largo 6000 and the foot (4000, 0).
int Distancia_Punto_Segmento_i(const TPointIG& p, const TPointIG& a, const TPointIG& b, TPointIG* pie) {
  int64_t abx = (int64_t)b.x - a.x, aby = (int64_t)b.y - a.y;
  int64_t pbx = (int64_t)b.x - p.x, pby = (int64_t)b.y - p.y;
  int64_t L = IsqrtR64(abx * abx + aby * aby);
  int64_t e = IsqrtR64(pbx * pbx + pby * pby);
  // Both zero lengths must be handled before the division by e * L below.
  if (L == 0) {
    if (pie) *pie = a;
    return (int)e;
  }
  if (e == 0) {
    if (pie) *pie = b;
    return 0;
  }
  // Sine of the angle at b, 16 fractional bits.
  __int128 cruz = (__int128)pbx * aby - (__int128)pby * abx;
  // The magnitude is enough because the side is not reported. The product is held in 128 bits
  // since the shift by 16 would overflow 64 bits from 2^47 on.
  if (cruz < 0) cruz = -cruz;
  int64_t s = (int64_t)((cruz << 16) / ((__int128)e * L));
  // A sine up to 255/65536 counts as lying on the line, so p is its own foot. At 6000 units from b
  // that covers an offset of about 23 units.
  if (s <= 255) {
    if (Punto_Entre_Medio_i(a, p, b, -1) == 1) {
      if (pie) *pie = p;
      return 0;
    }
    return -1;
  }
  int64_t d = (e * s) >> 16;
  int64_t largo = RaizR(e * e - d * d);
  int64_t ox = abx * largo / L, oy = aby * largo / L;
  // The root has no sign, so the foot may lie on either side of b; the candidate nearer to p is
  // taken.
  TPointIG menos((int32_t)(b.x - ox), (int32_t)(b.y - oy)), mas((int32_t)(b.x + ox), (int32_t)(b.y + oy));
  auto d2 = [&](const TPointIG& q) {
    int64_t dx = (int64_t)q.x - p.x, dy = (int64_t)q.y - p.y;
    return dx * dx + dy * dy;
  };
  TPointIG f = d2(mas) < d2(menos) ? mas : menos;
  // The foot is stored even when the answer is -1, whereas the near-collinear -1 above leaves *pie
  // untouched.
  if (pie) *pie = f;
  // Seen from the foot, a must lie opposite to b. The default limit applies, so a foot less than
  // 1000 Manhattan units from either end also answers -1.
  return Punto_Entre_Medio_i(a, f, b, -1) == 1 ? (int)d : -1;
}

int Distancia_Punto_Segmento_X_i(const TPointIG& p, const TPointIG& a, const TPointIG& b) {
  int d = Distancia_Punto_Segmento_i(p, a, b, nullptr);
  if (d >= 0) return d;
  auto d2 = [&](const TPointIG& q) {
    int64_t dx = (int64_t)q.x - p.x, dy = (int64_t)q.y - p.y;
    return dx * dx + dy * dy;
  };
  int64_t m = std::min(d2(a), d2(b));
  // The fallback is a square, so p at (-3, 4) from the end a can answer 25; it saturates rather
  // than wrapping in the narrowing.
  return m > INT_MAX ? INT_MAX : (int)m;
}

TRectIG::TRectIG(const TPointIG& a, const TPointIG& b)
    : left(std::min(a.x, b.x)), top(std::min(a.y, b.y)), right(std::max(a.x, b.x)), bottom(std::max(a.y, b.y)) {}

// The cast truncates toward zero after adding 0.5, so 2.6 becomes 3 but -2.6 becomes -2.
TRectIG::TRectIG(const TRectIGd& d)
    : left((int32_t)(d.left + 0.5)),
      top((int32_t)(d.bottom + 0.5)),
      right((int32_t)(d.right + 0.5)),
      bottom((int32_t)(d.top + 0.5)) {}

TRectIG& TRectIG::operator=(const wxRect& r) {
  left = r.x;
  top = r.y;
  // Right and bottom are one past the last pixel, unlike wxRect's own GetRight and GetBottom.
  right = r.x + r.width;
  bottom = r.y + r.height;
  return *this;
}

void TRectIG::Normalize() {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
}

void TRectIG::FlipaY(int32_t h) {
  // The old bottom is needed for the new top, so it is used before being overwritten. With h 100,
  // rows 10 to 30 become 70 to 90, still in order.
  int32_t t = h - bottom;
  bottom = h - top;
  top = t;
}

void TRectIG::Crece_Incluyendo(const TPointIG& p) {
  if (p.x < left) left = p.x;
  if (p.x > right) right = p.x;
  if (p.y < top) top = p.y;
  if (p.y > bottom) bottom = p.y;
}

void TRectIG::Crece_Incluyendo(const TRectIG& r) {
  Crece_Incluyendo(TPointIG(r.left, r.top));
  Crece_Incluyendo(TPointIG(r.right, r.bottom));
}

// Both edges of r are compared, so r may have them swapped; this rectangle's own must be in order.
bool TRectIG::Touches(const TRectIG& r) const {
  if (r.left < left && r.right < left) return false;
  if (r.left > right && r.right > right) return false;
  if (r.top < top && r.bottom < top) return false;
  if (r.top > bottom && r.bottom > bottom) return false;
  return true;
}

bool TRectIG::TouchesPs(const int16_t* ltrb) const {
  return Touches(TRectIG(ltrb[0], ltrb[1], ltrb[2], ltrb[3]));
}

double TRectIG::Aspect() const {
  if (right == left) return 10000;
  return (double)(bottom - top) / (double)(right - left);
}

// Only the side that is too short grows, about the centre. A 100 x 100 rectangle copying aspect
// 0.5 has d = 50 and becomes 200 x 100.
void TRectIG::Crece_Copiando_Aspecto(const TRectIG& r) {
  double A = r.Aspect(), propio = Aspect();
  double w = right - left, h = bottom - top;
  if (A < propio && h > 0) {
    double d = (h / A - w) / 2;
    left = (int32_t)(left - d);
    right = (int32_t)(right + d);
  } else if (A > propio) {
    double d = (A * w - h) / 2;
    top = (int32_t)(top - d);
    bottom = (int32_t)(bottom + d);
  }
}

void TRectIG::Reduce_Copiando_Aspecto(const TRectIG& r) {
  double A = r.Aspect(), propio = Aspect();
  double w = right - left, h = bottom - top;
  if (A < propio && h > 0) {
    // d is negative here, so subtracting it moves top down and adding it moves bottom up: 100 x
    // 100 copying aspect 0.5 gives d = -25 and a height of 50.
    double d = (A * w - h) / 2;
    top = (int32_t)(top - d);
    bottom = (int32_t)(bottom + d);
  } else if (A > propio) {
    double d = (h / A - w) / 2;
    left = (int32_t)(left - d);
    right = (int32_t)(right + d);
  }
}

void TRectIG::Reduce_A(int32_t maxW, int32_t maxH, bool centro) {
  int32_t w = right - left, h = bottom - top;
  if (!(maxW < w || h >= maxH) || maxW <= 0 || maxH <= 0 || w <= 0 || h <= 0) return;
  // The whole factor is rounded up, so that the result fits the limit.
  int32_t fw = (w + maxW - 1) / maxW, fh = (h + maxH - 1) / maxH;
  // One factor serves both sides, which keeps the aspect up to truncation. 1000 x 300 into 400 x
  // 200 gives factors 3 and 2, hence 333 x 100.
  int32_t f = std::max(fw, fh);
  int32_t w2 = w / f, h2 = h / f;
  if (centro) {
    Resize_Center(w2, h2);
  } else {
    right = left + w2;
    bottom = top + h2;
  }
}

void TRectIG::Resize_Center(int32_t w2, int32_t h2) {
  int32_t w = right - left, h = bottom - top;
  if (w2 != w) {
    left -= (w2 - w) / 2;
    // The far edge is derived from the moved one, so the size is exact even when the halving
    // truncates: 0 to 10 resized to 13 becomes -1 to 12.
    right = left + w2;
  }
  if (h2 != h) {
    top -= (h2 - h) / 2;
    bottom = top + h2;
  }
}

void TRectIG::Set_Center(const TPointIG& p) { Offset(p.x - (left + right) / 2, p.y - (top + bottom) / 2); }

TRectIG TRectIG::RectCuadradoInscrito() const {
  int32_t cx = (left + right) / 2, cy = (top + bottom) / 2;
  // Halving truncates, so the side of the square is even: a shorter side of 61 gives 60.
  int32_t m = std::min(right - left, bottom - top) / 2;
  return TRectIG(cx - m, cy - m, cx + m, cy + m);
}

void TRectIG::Divide_Rect_V(TRectIG& a, TRectIG& b, double f) const {
  a = b = *this;
  int32_t x = (int32_t)((right - left) * f + left);
  a.right = x;
  b.left = x;
}

// The result is usable only on true; when the columns do not meet, top and bottom of out are not
// written.
bool Interseccion_Rect(const TRectIG& a, const TRectIG& b, TRectIG& out) {
  out.left = std::max(a.left, b.left);
  out.right = std::min(a.right, b.right);
  if (out.right < out.left) return false;
  out.top = std::max(a.top, b.top);
  out.bottom = std::min(a.bottom, b.bottom);
  return out.bottom >= out.top;
}

TRectIGd::TRectIGd(const vector2D& a, const vector2D& b)
    : left(std::min(a.x, b.x)), right(std::max(a.x, b.x)), top(std::max(a.y, b.y)), bottom(std::min(a.y, b.y)) {}

// The corner given is the lower left one, because y grows up.
TRectIGd::TRectIGd(const vector2D& esquina, const TSizeIGd& s)
    : left(esquina.x), right(esquina.x + s.cx), top(esquina.y + s.cy), bottom(esquina.y) {}

void TRectIGd::Crece_Incluyendo(double x, double y) {
  if (x < left) left = x;
  if (x > right) right = x;
  if (y < bottom) bottom = y;
  if (y > top) top = y;
}

void TRectIGd::Crece_Incluyendo(const TRectIGd& r) {
  Crece_Incluyendo(r.left, r.top);
  Crece_Incluyendo(r.right, r.bottom);
}

bool TRectIGd::Contains(const vector2D& v) const {
  return left <= v.x && v.x <= right && bottom <= v.y && v.y <= top;
}

bool TRectIGd::Contains(const vector2Df& v) const {
  return left < v.x && v.x < right && bottom < v.y && v.y < top;
}

namespace {
// Touches for y-up rectangles: a must have its edges in order, r need not, and shared edges count.
template <class R1, class R2>
bool TocaYArriba(const R1& a, const R2& r) {
  if (r.left < a.left && r.right < a.left) return false;
  if (r.left > a.right && r.right > a.right) return false;
  if (r.top < a.bottom && r.bottom < a.bottom) return false;
  if (r.top > a.top && r.bottom > a.top) return false;
  return true;
}
}  // namespace

bool TRectIGd::Touches(const TRectIGd& r) const { return TocaYArriba(*this, r); }
bool TRectIGd::Touches(const TRectIGf& r) const { return TocaYArriba(*this, r); }

void TRectIGd::Normalizate() {
  if (left > right) std::swap(left, right);
  if (top < bottom) std::swap(top, bottom);
}

// With no crossing, as for a segment wholly inside, the answer is 0 and both output points keep
// their values; with one, segundo keeps its own.
int TRectIGd::CalcInterseccion(const vector2D& a, const vector2D& b, vector2D& primero, vector2D& segundo) const {
  segmento2D s;
  s.SetExtremos(a, b);
  const vector2D lados[4][2] = {{vector2D(left, top), vector2D(right, top)},
                                {vector2D(left, bottom), vector2D(right, bottom)},
                                {vector2D(left, top), vector2D(left, bottom)},
                                {vector2D(right, top), vector2D(right, bottom)}};
  int n = 0;
  for (const auto& l : lados) {
    segmento2D lado;
    lado.SetExtremos(l[0], l[1]);
    vector2D p(0, 0);
    if (Interseccion(s, lado, p, 0) != 1) continue;
    if (n++ == 0)
      primero = p;
    else
      segundo = p;
  }
  return n;
}

bool Interseccion_Rect(const TRectIGd& a, const TRectIGd& b, TRectIGd& out) {
  out.left = std::max(a.left, b.left);
  out.right = std::min(a.right, b.right);
  if (out.left > out.right) return false;
  out.bottom = std::max(a.bottom, b.bottom);
  out.top = std::min(a.top, b.top);
  return out.bottom <= out.top;
}

void TRectIGd_ydown::Crece_Incluyendo(const vector2D& p) {
  if (p.x < left) left = p.x;
  if (p.x > right) right = p.x;
  if (p.y < top) top = p.y;
  if (p.y > bottom) bottom = p.y;
}

void TRectIGd_ydown::Rect_Excrito(TRectIG& out) const {
  out.left = RoundIntI(left);
  out.right = RoundIntI(right);
  out.top = RoundIntI(top);
  out.bottom = RoundIntI(bottom);
}

bool TRectIGf::Contains(const vector2Df& v) const {
  return left < v.x && v.x < right && bottom < v.y && v.y < top;
}

bool TRectIGf::Touches(const TRectIGf& r) const { return TocaYArriba(*this, r); }

void TTranformacionIntervals::Init(double a1, double a2, double b1, double b2) {
  slope = offset = 0;
  // The product of both spans is tested, so a constant target interval is degenerate too and maps
  // to 0, not to b1.
  if (std::fabs((a1 - a2) * (b1 - b2)) < 1e-5) return;
  slope = (b1 - b2) / (a1 - a2);
  // Reversed intervals work: 10..20 onto 200..100 gives slope -10 and offset 300, so 15 goes to
  // 150.
  offset = b1 - slope * a1;
}

void TTranformacionIntervals_i::Init(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
  shift = 20;
  slope = 0;
  offset = 0;
  if (std::fabs(((double)a1 - a2) * ((double)b1 - b2)) < 1e-5) return;
  // The factor is 2^20 and must agree with shift and with the shift in the offset below.
  slope = std::llround(((double)b1 - b2) / ((double)a1 - a2) * 1048576.0);
  // Using the same truncating shift as the mapping makes a1 land exactly on b1. a2 can miss by
  // one: 0..3 onto 0..1 has slope 349525, and 3 maps to 0.
  offset = (int32_t)(b1 - (((int64_t)a1 * slope) >> 20));
}
